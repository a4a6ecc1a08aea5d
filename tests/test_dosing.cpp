// The next-dose rule and the chip's words.
#include "care/dosing.h"
#include "test_support_core.h"

#include <QScopeGuard>
#include <QTest>
#include <ctime>

using storage::Profile;

namespace {
Profile profile(const QString& freq, const QString& am, const QString& pm) {
    return testing_support::ProfileBuilder().schedule(freq, am, pm).build();
}
// The format demands milliseconds: "18:00:00" without ".000" would give an invalid time.
QDateTime at(const QString& hms, int day = 5) {
    return QDateTime(QDate(2025, 3, day), QTime::fromString(hms, QStringLiteral("HH:mm:ss.zzz")));
}
} // namespace

// Most tests here are tables: a `_data` function fills the rows, and the function of the same name
// runs once for each. The current time is passed in, so no result depends on when the tests run.
class TestDosing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The values in each row must follow the order of these columns. `time` is the text shown, so
    // it includes the word "tomorrow" when the dose falls on the next day.
    void parts_data() {
        QTest::addColumn<QString>("freq");
        QTest::addColumn<QString>("am");
        QTest::addColumn<QString>("pm");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("rel");
        const QString twice = QStringLiteral("Twice daily"), once = QStringLiteral("Once daily");
        QTest::newRow("before evening") << twice << "07:30"
                                        << "19:30"
                                        << "18:00:00.000"
                                        << "19:30"
                                        << "in 1h 30m";
        QTest::newRow("after evening") << twice << "07:30"
                                       << "19:30"
                                       << "20:00:00.000"
                                       << "tomorrow 07:30"
                                       << "in 11h 30m";
        // Thirty seconds are left. The wait is cut down to whole minutes, giving "0m", but the
        // dose still counts as the next one.
        QTest::newRow("seconds before") << twice << "07:30"
                                        << "19:30"
                                        << "19:29:30.000"
                                        << "19:30"
                                        << "in 0m";
        // A dose due at this very moment is no longer the next one, so the wait runs on to 07:30:
        // 12 hours.
        QTest::newRow("exactly at dose") << twice << "07:30"
                                         << "19:30"
                                         << "19:30:00.000"
                                         << "tomorrow 07:30"
                                         << "in 12h 0m";
        // 19:30 is still ahead at 08:00 but is ignored, as the morning time alone counts for a
        // dose once a day.
        QTest::newRow("once uses morning") << once << "07:30"
                                           << "19:30"
                                           << "08:00:00.000"
                                           << "tomorrow 07:30"
                                           << "in 23h 30m";
        // "7h30" has no colon and can't be read, so the evening time takes its place instead of
        // the dog having no next dose.
        QTest::newRow("once falls back to evening") << once << "7h30"
                                                    << "19:30"
                                                    << "08:00:00.000"
                                                    << "19:30"
                                                    << "in 11h 30m";
        // The one readable time serves for both days: 19:30 has passed at 20:00, so it comes round
        // again in 23h 30m.
        QTest::newRow("twice one readable") << twice << ""
                                            << "19:30"
                                            << "20:00:00.000"
                                            << "tomorrow 19:30"
                                            << "in 23h 30m";
        // Midnight is zero hours and zero minutes, so a check that took zero to mean "no time"
        // would lose it.
        QTest::newRow("midnight is real") << once << "00:00"
                                          << ""
                                          << "23:50:00.000"
                                          << "tomorrow 00:00"
                                          << "in 10m";
        // Neither the capitals nor the words after "twice" matter. Read as once a day, this would
        // give tomorrow 07:30 instead of 19:30.
        QTest::newRow("case of twice") << "TWICE a day"
                                       << "07:30"
                                       << "19:30"
                                       << "12:00:00.000"
                                       << "19:30"
                                       << "in 7h 30m";
        // A single minute digit is a count of minutes, not tens: taken as 07:50, the wait would be
        // 50m.
        QTest::newRow("7:5 reads 07:05") << once << "7:5"
                                         << ""
                                         << "07:00:00.000"
                                         << "07:05"
                                         << "in 5m";
        QTest::newRow("blanks allowed") << once << " 7 : 05 "
                                        << ""
                                        << "07:00:00.000"
                                        << "07:05"
                                        << "in 5m";
    }
    void parts() {
        QFETCH(QString, freq);
        QFETCH(QString, am);
        QFETCH(QString, pm);
        QFETCH(QString, now);
        QFETCH(QString, time);
        QFETCH(QString, rel);
        const auto p = dosing::parts(profile(freq, am, pm), at(now));
        // Stops the test when no dose was found, so the empty result isn't dereferenced below.
        QVERIFY(p);
        QCOMPARE(p->first, time);
        QCOMPARE(p->second, rel);
    }

    void unreadable_times_data() {
        QTest::addColumn<QString>("text");
        // The text doubles as the row's name, so a failure shows which one was accepted. "24:00"
        // and "7:60" are one past the top of their ranges.
        for (const char* t : {"", "730", "7:30:00", "x:30", "24:00", "7:60", "-1:30", "7:"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }
    void unreadable_times() {
        QFETCH(QString, text);
        QVERIFY(!dosing::read_dose_time(text));
        // The same bad text goes in for morning and evening, because a readable time in either
        // would be used as the fallback.
        QVERIFY(!dosing::next_dose_dt(profile(QStringLiteral("Twice daily"), text, text),
                                      at("12:00:00.000")));
    }

    // Dose times on the nights the clocks change, under a real zone rule:
    // in London the clocks jump from 01:00 to 02:00 on 29 Mar 2026 and go
    // back from 02:00 to 01:00 on 25 Oct 2026. `now_utc` is the moment.
    void clock_change_data() {
        // The moments are given in UTC because a local time such as 01:10 on 25 Oct happens twice
        // and wouldn't say which one is meant.
        QTest::addColumn<QString>("now_utc");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("rel");
        // 01:30 does not exist that night: the dose falls at 02:00.
        QTest::newRow("skipped time counts after the jump") << "2026-03-29T00:30:00Z"
                                                            << "02:00"
                                                            << "in 1h 30m";
        // 01:10 UTC is 02:10 on the London clock, past the 02:00 that stood in for the skipped
        // time. From 02:10 to 01:30 the next day is 23h 20m.
        QTest::newRow("skipped time once past") << "2026-03-29T01:10:00Z"
                                                << "tomorrow 01:30"
                                                << "in 23h 20m";
        // 01:30 happens twice: the first time is the dose.
        QTest::newRow("repeated time before its first pass") << "2026-10-25T00:10:00Z"
                                                             << "01:30"
                                                             << "in 20m";
        QTest::newRow("repeated time between its passes") << "2026-10-25T00:45:00Z"
                                                          << "tomorrow 01:30"
                                                          << "in 23h 45m";
        // It is 01:10 for the second time, and another 01:30 is twenty minutes off. The dose was
        // due on the first pass, at 00:30 UTC, so the next one is tomorrow's.
        QTest::newRow("repeated time in the second hour") << "2026-10-25T01:10:00Z"
                                                          << "tomorrow 01:30"
                                                          << "in 24h 20m";
    }
    void clock_change() {
        QFETCH(QString, now_utc);
        QFETCH(QString, time);
        QFETCH(QString, rel);
        const QByteArray old_tz = qgetenv("TZ");
        // Kept apart from the value, since `qgetenv` returns an empty array both for a variable
        // that is unset and for one set to nothing.
        const bool had_tz = qEnvironmentVariableIsSet("TZ");
        qputenv("TZ", "Europe/London");
        // Has the C library read TZ again; changing the variable alone may leave the old zone in
        // use.
        tzset();
        // Runs on the way out even when a check below fails and returns early, so later rows and
        // tests don't inherit London time.
        const auto restore = qScopeGuard([&] {
            if (had_tz)
                qputenv("TZ", old_tz);
            else
                qunsetenv("TZ");
            tzset();
        });
        // Converted after the zone is switched, or the local time would be worked out under the
        // machine's own rules.
        const QDateTime now = QDateTime::fromString(now_utc, Qt::ISODate).toLocalTime();
        const auto p = dosing::parts(profile(QStringLiteral("Once daily"), "01:30", ""), now);
        QVERIFY(p);
        QCOMPARE(p->first, time);
        QCOMPARE(p->second, rel);
    }

    void chip() {
        // A default profile has no dose times, so the chip asks for them instead of showing a
        // wait.
        QCOMPARE(dosing::chip_text(Profile()), QStringLiteral("Set dose times in My dog"));
        // The same case as the "before evening" row, now as one line. Two spaces stand on each
        // side of the dot, and the comparison counts them.
        QCOMPARE(dosing::chip_text(profile("Twice daily", "07:30", "19:30"), at("18:00:00.000")),
                 QStringLiteral("Next dose 19:30  \u00B7  in 1h 30m"));
    }
};

TAVIMOR_GUILESS_TEST_MAIN(TestDosing)
#include "test_dosing.moc"
