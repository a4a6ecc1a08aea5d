// The dose log: the file as written, the guard before a second dose, the
// rows of Home's "Insulin today", the list's words and the report's count.
#include "care/dose_log.h"
#include "store/clock.h"
#include "test_support_core.h"

#include <QTest>

using storage::DoseGiven;
using storage::Profile;
using testing_support::ProfileBuilder;

namespace {
const QString TWICE = QStringLiteral("Twice a day, with meals (Caninsulin, Vetsulin, and similar)");
const QString ONCE = QStringLiteral("Once a day, with a meal (ProZinc)");
const QString BASAL = QStringLiteral("Once a day, not tied to meals (Toujeo, Tresiba)");

Profile twice() {
    return ProfileBuilder().insulin(TWICE).schedule(QStringLiteral("Twice daily")).build();
}
Profile once() {
    return ProfileBuilder().insulin(ONCE).schedule(QStringLiteral("Once daily")).build();
}

DoseGiven row(const QString& date, const QString& time,
              const QString& units = QStringLiteral("4.5"),
              const QString& by = QStringLiteral("Sam"), const QString& note = QString()) {
    return {date, time, units, by, note};
}

QDateTime at(int day, const QString& hhmm) {
    return QDateTime(QDate(2026, 12, day), QTime::fromString(hhmm, QStringLiteral("HH:mm")));
}
} // namespace

class TestDoseLog : public QObject {
    Q_OBJECT
    testing_support::DataFixture m_dir;

private Q_SLOTS:
    void init() { m_dir.start(at(21, QStringLiteral("09:00"))); }
    void cleanup() { m_dir.stop(); }

    void file_is_written_in_logging_order_and_read_back() {
        storage::add_dose_given(QStringLiteral("2026-12-21"), QStringLiteral("07:32"), 4.5,
                                QStringLiteral("  Sam "), QStringLiteral(" left, then \"right\" "));
        storage::add_dose_given(QStringLiteral("2026-12-20"), QStringLiteral("19:31"), 4.25,
                                QString(), QStringLiteral("line\nbreak"));
        QCOMPARE(m_dir->read(storage::DOSES_GIVEN_FILE),
                 QByteArray("date,time,units,given_by,note\r\n"
                            "2026-12-21,07:32,4.5,Sam,\"left, then \"\"right\"\"\"\r\n"
                            "2026-12-20,19:31,4.2,,\"line\nbreak\"\r\n"));
        const QList<dose_log::LoggedDose> doses = dose_log::read(storage::load_doses_given());
        QCOMPARE(doses.size(), 2);
        QCOMPARE(doses.at(0).note, QStringLiteral("left, then \"right\""));
        QCOMPARE(doses.at(1).units, QStringLiteral("4.2"));

        // Of two equal rows only the first goes.
        storage::add_dose_given(QStringLiteral("2026-12-21"), QStringLiteral("07:32"), 4.5,
                                QStringLiteral("Sam"), QStringLiteral("left, then \"right\""));
        storage::delete_dose_given(doses.at(0).stored);
        QCOMPARE(m_dir->read(storage::DOSES_GIVEN_FILE),
                 QByteArray("date,time,units,given_by,note\r\n"
                            "2026-12-20,19:31,4.2,,\"line\nbreak\"\r\n"
                            "2026-12-21,07:32,4.5,Sam,\"left, then \"\"right\"\"\"\r\n"));
        QVERIFY_THROWS_EXCEPTION(storage::StoreError,
                                 storage::add_dose_given(QStringLiteral("2026-12-21"),
                                                         QStringLiteral("08:00"), qQNaN(),
                                                         QString(), QString()));
    }

    void guard_window_data() {
        QTest::addColumn<bool>("twice_daily");
        QTest::addColumn<QString>("logged"); // day 21 unless "20 " / "22 " leads
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("asks");
        QTest::newRow("twice: same time") << true << "07:30"
                                          << "07:30" << true;
        QTest::newRow("twice: 5 h 59 min after") << true << "07:30"
                                                 << "13:29" << true;
        QTest::newRow("twice: 6 h 0 min after") << true << "07:30"
                                                << "13:30" << false;
        QTest::newRow("twice: 5 h 59 min before") << true << "13:29"
                                                  << "07:30" << true;
        QTest::newRow("twice: 6 h 0 min before") << true << "13:30"
                                                 << "07:30" << false;
        QTest::newRow("twice: the evening dose") << true << "07:30"
                                                 << "19:30" << false;
        QTest::newRow("once: 11 h 59 min") << false << "07:30"
                                           << "19:29" << true;
        QTest::newRow("once: 12 h 0 min") << false << "07:30"
                                          << "19:30" << false;
        QTest::newRow("once: 12 h 0 min before") << false << "19:30"
                                                 << "07:30" << false;
        // The window spans midnight: 23:50 and 00:10 are 20 minutes apart.
        QTest::newRow("across midnight, logged the evening before") << true << "20 23:50"
                                                                    << "00:10" << true;
        QTest::newRow("across midnight, logged the morning after") << true << "22 00:10"
                                                                   << "23:50" << true;
        QTest::newRow("yesterday's evening dose, a day apart") << true << "20 19:30"
                                                               << "19:30" << false;
        QTest::newRow("once: yesterday 20:00, now 07:30") << false << "20 20:00"
                                                          << "07:30" << true;
    }
    void guard_window() {
        QFETCH(bool, twice_daily);
        QFETCH(QString, logged);
        QFETCH(QString, chosen);
        QFETCH(bool, asks);
        QString date = QStringLiteral("2026-12-21");
        if (logged.contains(QLatin1Char(' '))) {
            date = QStringLiteral("2026-12-") + logged.section(QLatin1Char(' '), 0, 0);
            logged = logged.section(QLatin1Char(' '), 1);
        }
        const int window = dose_log::guard_minutes(twice_daily ? twice() : once());
        QCOMPARE(window, twice_daily ? 360 : 720);
        const auto doses = dose_log::read({row(date, logged)});
        const auto hit = dose_log::conflict(
            doses, QDate(2026, 12, 21), QTime::fromString(chosen, QStringLiteral("HH:mm")), window);
        QCOMPARE(bool(hit), asks);
    }

    void the_day_a_dose_counts_for() {
        const QDateTime after_midnight(QDate(2026, 12, 22), QTime(0, 10));
        QCOMPARE(dose_log::log_date(after_midnight, QTime(23, 50)), QDate(2026, 12, 21));
        QCOMPARE(dose_log::log_date(after_midnight, QTime(12, 10)), QDate(2026, 12, 22));
        QCOMPARE(dose_log::log_date(after_midnight, QTime(12, 11)), QDate(2026, 12, 21));
        QCOMPARE(dose_log::log_date(at(21, QStringLiteral("07:30")), QTime(19, 30)),
                 QDate(2026, 12, 21));
        QCOMPARE(dose_log::log_date(at(21, QStringLiteral("23:50")), QTime(0, 5)),
                 QDate(2026, 12, 21));
    }

    void guard_names_the_nearest_dose_and_its_giver() {
        const auto doses =
            dose_log::read({row(QStringLiteral("2026-12-21"), QStringLiteral("07:32")),
                            row(QStringLiteral("2026-12-21"), QStringLiteral("09:10"),
                                QStringLiteral("2.0"), QString())});
        const auto hit = dose_log::conflict(doses, QDate(2026, 12, 21), QTime(9, 0), 360);
        QVERIFY(hit);
        QCOMPARE(dose_log::guard_text(*hit, at(21, QStringLiteral("09:30"))),
                 QStringLiteral("A dose was logged 0 h 20 min ago (09:10, 2.0 units). A second "
                                "dose can cause a dangerous low. If you haven't injected yet and "
                                "aren't sure the first was given, don't give another \u2014 ask "
                                "your vet. If you have already given this second dose, log it, "
                                "watch closely for hypo signs, keep honey within reach and phone "
                                "your vet now."));
        const auto first = dose_log::conflict(doses, QDate(2026, 12, 21), QTime(7, 0), 360);
        QVERIFY(dose_log::guard_text(*first, at(21, QStringLiteral("10:47")))
                    .startsWith(QStringLiteral("A dose was logged 3 h 15 min ago (07:32, Sam, 4.5 "
                                               "units). ")));
        // Across midnight the hours run on.
        QVERIFY(dose_log::guard_text(*first, at(22, QStringLiteral("00:02")))
                    .startsWith(QStringLiteral("A dose was logged 16 h 30 min ago")));
        QCOMPARE(dose_log::LOG_IT, QStringLiteral("Log it \u2014 it was given"));
        QCOMPARE(dose_log::DONT_LOG_IT, QStringLiteral("Don't log it"));
        // A basal insulin stored with a twice-daily frequency is still dosed once.
        QCOMPARE(
            dose_log::guard_minutes(
                ProfileBuilder().insulin(BASAL).schedule(QStringLiteral("Twice daily")).build()),
            720);
    }

    void home_rows_data() {
        QTest::addColumn<Profile>("profile");
        QTest::addColumn<QList<DoseGiven>>("rows");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<int>>("states"); // 0 logged, 1 due, 2 missed, 3 two doses
        const QString d21 = QStringLiteral("2026-12-21");
        QTest::newRow("nothing logged, morning not yet two hours past")
            << twice() << QList<DoseGiven>{} << "09:30"
            << QStringList{"07:30 \u2014 not logged yet", "19:30 \u2014 not logged yet"}
            << QList<int>{1, 1};
        QTest::newRow("two hours and a minute past turns amber")
            << twice() << QList<DoseGiven>{} << "09:31"
            << QStringList{"07:30 \u2014 not logged (2 h 1 min ago)", "19:30 \u2014 not logged yet"}
            << QList<int>{2, 1};
        QTest::newRow("morning logged, evening missed")
            << twice() << QList<DoseGiven>{row(d21, "07:32")} << "21:45"
            << QStringList{"07:32 \u2014 4.5 units, given by Sam \u2713",
                           "19:30 \u2014 not logged (2 h 15 min ago)"}
            << QList<int>{0, 2};
        QTest::newRow("both logged; the evening one with no name")
            << twice() << QList<DoseGiven>{row(d21, "19:40", "4.0", ""), row(d21, "07:20")}
            << "22:00"
            << QStringList{"07:20 \u2014 4.5 units, given by Sam \u2713",
                           "19:40 \u2014 4.0 units \u2713"}
            << QList<int>{0, 0};
        QTest::newRow("a second dose for the same time is told in red")
            << twice() << QList<DoseGiven>{row(d21, "07:32"), row(d21, "12:40", "2.0", "Alex")}
            << "13:00"
            << QStringList{"07:30 \u2014 2 doses logged \u2014 phone your vet",
                           "19:30 \u2014 not logged yet"}
            << QList<int>{3, 1};
        QTest::newRow("yesterday's dose does not count for today")
            << twice() << QList<DoseGiven>{row("2026-12-20", "07:30")} << "08:00"
            << QStringList{"07:30 \u2014 not logged yet", "19:30 \u2014 not logged yet"}
            << QList<int>{1, 1};
        QTest::newRow("once daily: one row")
            << once() << QList<DoseGiven>{} << "12:00"
            << QStringList{"07:30 \u2014 not logged (4 h 30 min ago)"} << QList<int>{2};
        QTest::newRow("basal: one row")
            << ProfileBuilder().insulin(BASAL).schedule(QStringLiteral("Twice daily")).build()
            << QList<DoseGiven>{row(d21, "07:45")} << "12:00"
            << QStringList{"07:45 \u2014 4.5 units, given by Sam \u2713"} << QList<int>{0};
        QTest::newRow("no dose times") << Profile() << QList<DoseGiven>{row(d21, "07:45")}
                                       << "12:00" << QStringList{} << QList<int>{};
    }
    void home_rows() {
        QFETCH(Profile, profile);
        QFETCH(QList<DoseGiven>, rows);
        QFETCH(QString, now);
        QFETCH(QStringList, texts);
        QFETCH(QList<int>, states);
        const auto got = dose_log::home_rows(profile, dose_log::read(rows), at(21, now));
        QStringList got_texts;
        QList<int> got_states;
        for (const dose_log::HomeRow& r : got) {
            got_texts.append(r.text);
            got_states.append(r.state == dose_log::RowState::Logged   ? 0
                              : r.state == dose_log::RowState::Due    ? 1
                              : r.state == dose_log::RowState::Missed ? 2
                                                                      : 3);
        }
        QCOMPARE(got_texts, texts);
        QCOMPARE(got_states, states);
    }

    // Each dose time owns the doses from two hours before it until two hours
    // before the next one; a dose more than two hours after its time was
    // given late, and the next row says so until it has a dose of its own.
    void a_dose_counts_for_the_time_whose_window_holds_it_data() {
        QTest::addColumn<bool>("twice_daily");
        QTest::addColumn<QList<DoseGiven>>("rows");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QStringList>("texts");
        const QString d20 = QStringLiteral("2026-12-20"), d21 = QStringLiteral("2026-12-21");
        const QString late_am = QStringLiteral(
            "19:30 \u2014 The 07:30 dose was given late (13:40) \u2014 ask your vet whether to "
            "give this one.");
        QTest::newRow("twice: early, within two hours before")
            << true << QList<DoseGiven>{row(d21, "05:30")} << "14:00"
            << QStringList{"05:30 \u2014 4.5 units, given by Sam \u2713",
                           "19:30 \u2014 not logged yet"};
        QTest::newRow("twice: on time, two hours after")
            << true << QList<DoseGiven>{row(d21, "09:30")} << "14:00"
            << QStringList{"09:30 \u2014 4.5 units, given by Sam \u2713",
                           "19:30 \u2014 not logged yet"};
        QTest::newRow("twice: late, more than two hours after")
            << true << QList<DoseGiven>{row(d21, "09:31")} << "14:00"
            << QStringList{"09:31 \u2014 4.5 units, given by Sam \u2713",
                           "19:30 \u2014 The 07:30 dose was given late (09:31) \u2014 ask your "
                           "vet whether to give this one."};
        QTest::newRow("twice: 13:40 is the morning's, late, not the evening's")
            << true << QList<DoseGiven>{row(d21, "13:40")} << "14:00"
            << QStringList{"13:40 \u2014 4.5 units, given by Sam \u2713", late_am};
        QTest::newRow("twice: from two hours before the evening on, the evening's")
            << true << QList<DoseGiven>{row(d21, "17:30")} << "18:00"
            << QStringList{"07:30 \u2014 not logged (10 h 30 min ago)",
                           "17:30 \u2014 4.5 units, given by Sam \u2713"};
        QTest::newRow("twice: once the late evening row has its dose, no warning")
            << true << QList<DoseGiven>{row(d21, "13:40"), row(d21, "19:35")} << "20:00"
            << QStringList{"13:40 \u2014 4.5 units, given by Sam \u2713",
                           "19:35 \u2014 4.5 units, given by Sam \u2713"};
        QTest::newRow("twice: last night's dose after midnight, late")
            << true << QList<DoseGiven>{row(d20, "07:30"), row(d21, "00:30")} << "06:00"
            << QStringList{"07:30 \u2014 The 19:30 dose was given late (00:30) \u2014 ask your "
                           "vet whether to give this one.",
                           "19:30 \u2014 not logged yet"};
        QTest::newRow("twice: just before two hours before the morning, still last night's")
            << true << QList<DoseGiven>{row(d21, "05:29")} << "06:00"
            << QStringList{"07:30 \u2014 The 19:30 dose was given late (05:29) \u2014 ask your "
                           "vet whether to give this one.",
                           "19:30 \u2014 not logged yet"};
        QTest::newRow("twice: last night's on time leaves the morning alone")
            << true << QList<DoseGiven>{row(d20, "21:00")} << "06:00"
            << QStringList{"07:30 \u2014 not logged yet", "19:30 \u2014 not logged yet"};
        QTest::newRow("twice: a late morning row past its time is still amber")
            << true << QList<DoseGiven>{row(d20, "23:00")} << "09:45"
            << QStringList{"07:30 \u2014 The 19:30 dose was given late (23:00) \u2014 ask your "
                           "vet whether to give this one.",
                           "19:30 \u2014 not logged yet"};
        QTest::newRow("once: yesterday's late dose")
            << false << QList<DoseGiven>{row(d20, "10:00")} << "06:00"
            << QStringList{"07:30 \u2014 The 07:30 dose was given late (10:00) \u2014 ask your "
                           "vet whether to give this one."};
        QTest::newRow("once: yesterday's on time")
            << false << QList<DoseGiven>{row(d20, "09:00")} << "06:00"
            << QStringList{"07:30 \u2014 not logged yet"};
        QTest::newRow("once: before two hours before today's time, yesterday's, very late")
            << false << QList<DoseGiven>{row(d21, "04:00")} << "06:00"
            << QStringList{"07:30 \u2014 The 07:30 dose was given late (04:00) \u2014 ask your "
                           "vet whether to give this one."};
        QTest::newRow("once: today's, early")
            << false << QList<DoseGiven>{row(d21, "05:31")} << "06:00"
            << QStringList{"05:31 \u2014 4.5 units, given by Sam \u2713"};
    }
    void a_dose_counts_for_the_time_whose_window_holds_it() {
        QFETCH(bool, twice_daily);
        QFETCH(QList<DoseGiven>, rows);
        QFETCH(QString, now);
        QFETCH(QStringList, texts);
        QStringList got;
        for (const dose_log::HomeRow& r :
             dose_log::home_rows(twice_daily ? twice() : once(), dose_log::read(rows), at(21, now)))
            got.append(r.text);
        QCOMPARE(got, texts);
    }

    void unreadable_rows_name_no_moment() {
        const auto doses = dose_log::read(
            {row(QStringLiteral("soon"), QStringLiteral("07:30")),
             row(QStringLiteral("2026-12-21"), QStringLiteral("25:00")),
             row(QStringLiteral("2026-12-21"), QStringLiteral("7:5"), QStringLiteral("lots"))});
        QCOMPARE(doses.size(), 1);
        QCOMPARE(doses.at(0).time, QTime(7, 5));
        QCOMPARE(doses.at(0).units, QStringLiteral("?"));
    }

    void list_and_the_curve_day_times() {
        const auto doses = dose_log::read({
            row(QStringLiteral("2026-12-21"), QStringLiteral("19:31"), QStringLiteral("4.5"),
                QStringLiteral("Sam"), QStringLiteral("ate half")),
            row(QStringLiteral("2026-12-21"), QStringLiteral("07:32")),
            row(QStringLiteral("2026-12-07"), QStringLiteral("07:30")), // 15 days back
            row(QStringLiteral("2026-12-08"), QStringLiteral("07:30"), QStringLiteral("4.5"),
                QString()),
            row(QStringLiteral("2026-12-21"), QStringLiteral("07:32"), QStringLiteral("5.0"),
                QStringLiteral("sam")),
        });
        QStringList texts;
        for (const auto& d : dose_log::recent(doses, QDate(2026, 12, 21)))
            texts.append(dose_log::list_text(d));
        QCOMPARE(texts, (QStringList{
                            "21 Dec 19:31 \u2014 4.5 units \u00b7 Sam \u00b7 ate half",
                            "21 Dec 07:32 \u2014 5.0 units \u00b7 sam",
                            "21 Dec 07:32 \u2014 4.5 units \u00b7 Sam",
                            "8 Dec 07:30 \u2014 4.5 units",
                        }));
        QCOMPARE(dose_log::logged_times(doses, QDate(2026, 12, 21)),
                 (QList<QTime>{QTime(7, 32), QTime(7, 32), QTime(19, 31)}));
        QVERIFY(dose_log::logged_times(doses, QDate(2026, 12, 20)).isEmpty());
        storage::add_dose_given(QStringLiteral("2026-12-21"), QStringLiteral("19:31"), 4.5, {}, {});
        storage::add_dose_given(QStringLiteral("2026-12-21"), QStringLiteral("07:32"), 4.5, {}, {});
        QCOMPARE(dose_log::logged_times(dose_log::read(storage::load_doses_given()),
                                        QDate(2026, 12, 21)),
                 (QList<QTime>{QTime(7, 32), QTime(19, 31)}));
        QCOMPARE(dose_log::names_used(doses), QStringList{"sam"});
    }

    void unlogged_count_data() {
        QTest::addColumn<Profile>("profile");
        QTest::addColumn<QList<DoseGiven>>("rows");
        QTest::addColumn<QString>("now"); // on 21 Dec
        QTest::addColumn<int>("count");
        QTest::newRow("nothing logged counts nothing")
            << twice() << QList<DoseGiven>{} << "22:00" << 0;
        // From the 19 Dec evening dose on: 20 Dec morning and evening are
        // missing; 21 Dec's evening is not yet two hours past.
        QTest::newRow("from the first logged dose")
            << twice() << QList<DoseGiven>{row("2026-12-19", "19:35"), row("2026-12-21", "07:30")}
            << "21:00" << 2;
        QTest::newRow("the evening counts once two hours past")
            << twice() << QList<DoseGiven>{row("2026-12-19", "19:35"), row("2026-12-21", "07:30")}
            << "21:31" << 3;
        // Logged since long ago: only the 14 days count (8 Dec to 21 Dec).
        QTest::newRow("only the last 14 days, once daily")
            << once() << QList<DoseGiven>{row("2026-11-01", "07:30"), row("2026-12-20", "07:30")}
            << "10:00" << 13;
    }
    void unlogged_count() {
        QFETCH(Profile, profile);
        QFETCH(QList<DoseGiven>, rows);
        QFETCH(QString, now);
        QFETCH(int, count);
        QCOMPARE(dose_log::unlogged_count(profile, dose_log::read(rows), at(21, now)), count);
    }
};

TAVIMOR_GUILESS_TEST_MAIN(TestDoseLog)
#include "test_dose_log.moc"
