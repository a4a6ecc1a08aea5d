// The dose reminders: which stand at a moment, in the owner's words, never
// for a dose already logged, and when the next one starts, on ordinary days
// and on the nights the clocks change.
#include "care/reminders.h"
#include "test_support_core.h"

#include <QScopeGuard>
#include <QTest>
#include <ctime>

using reminders::Choice;
using reminders::Kind;
using storage::DoseGiven;
using testing_support::ProfileBuilder;

// Feeds fixed profiles and wall-clock moments to the functions in reminders and compares what
// comes back as short strings, exact texts or exact times. The moment is an argument in each call,
// so a case can sit right on the edge of a reminder's window. Logged doses go through
// dose_log::read before reminders::standing sees them, and what_stands flattens the answer to kind
// and time so that a table row can state it as a list. One test changes process state, the TZ
// variable, and puts it back through a scope guard.
Q_DECLARE_METATYPE(reminders::Choice)

namespace {
const QString TWICE = QStringLiteral("Twice a day, with meals (Caninsulin, Vetsulin, and similar)");
const QString BASAL = QStringLiteral("Once a day, not tied to meals (Toujeo, Tresiba)");

// Most cases rest on these two times. With a choice of {15, 30}, the evening dose is "due" from
// 19:15 up to 19:30 and "not logged" from 20:00 up to 22:00, with nothing standing between the
// two.
storage::DogProfile pelko() {
    return ProfileBuilder()
        .name(QStringLiteral("Pelko"))
        .insulin(TWICE)
        .dose(QStringLiteral("4.5"))
        .schedule(QStringLiteral("Twice daily"), QStringLiteral("07:30"), QStringLiteral("19:30"))
        .build();
}

// The text carries no offset, so it is read in the zone in force at the time of the call. An hour
// that comes twice can't be told apart this way, which is why the autumn case starts from UTC
// instead.
QDateTime at(const QString& local) {
    return QDateTime::fromString(local, Qt::ISODate);
}

// "Due 19:30" / "NotLogged 07:30" for each reminder standing.
QStringList what_stands(const storage::DogProfile& profile, const QList<DoseGiven>& doses,
                        const Choice& choice, const QDateTime& now) {
    QStringList out;
    // The order that standing returns is kept, so a comparison with the expected list checks the
    // order and the number of reminders as well as their kinds.
    for (const reminders::Reminder& r :
         reminders::standing(profile, dose_log::read(doses), choice, now))
        out.append((r.kind == Kind::Due ? QStringLiteral("Due ") : QStringLiteral("NotLogged ")) +
                   r.time.toString(QStringLiteral("HH:mm")));
    return out;
}
} // namespace

class TestReminders final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void what_stands_when_data() {
        // Choice can be a column type because of the metatype declaration at the top; the type
        // named here must match the one QFETCH uses.
        QTest::addColumn<Choice>("choice");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QStringList>("logged"); // times logged on 2026-03-05
        QTest::addColumn<QStringList>("stands");
        // Minutes before the dose, then minutes after it. A 0 turns that kind of reminder off, as
        // the {0, 0} and {0, 60} rows show.
        const Choice both{15, 30};
        QTest::newRow("before the lead time")
            << both << "2026-03-05T19:14:00" << QStringList() << QStringList();
        QTest::newRow("from the lead time")
            << both << "2026-03-05T19:15:00" << QStringList() << QStringList{"Due 19:30"};
        // Windows take in their first minute and leave out their last: 19:15 stands and 19:30
        // doesn't, 20:00 stands and 22:00 doesn't.
        QTest::newRow("the dose time itself ends it")
            << both << "2026-03-05T19:30:00" << QStringList() << QStringList();
        // A dose given before its time still counts for it: 19:18 settles the 19:30 dose, so two
        // minutes later nothing stands.
        QTest::newRow("logged early, in its window")
            << both << "2026-03-05T19:20:00" << QStringList{"19:18"} << QStringList();
        QTest::newRow("not logged, from its delay")
            << both << "2026-03-05T20:00:00" << QStringList() << QStringList{"NotLogged 19:30"};
        QTest::newRow("not logged, still at two hours less a minute")
            << both << "2026-03-05T21:59:00" << QStringList() << QStringList{"NotLogged 19:30"};
        QTest::newRow("not logged, gone after two hours")
            << both << "2026-03-05T22:00:00" << QStringList() << QStringList();
        QTest::newRow("logged late, then no reminder")
            << both << "2026-03-05T20:10:00" << QStringList{"20:05"} << QStringList();
        QTest::newRow("the morning's dose counts for the morning only")
            << both << "2026-03-05T19:20:00" << QStringList{"07:35"} << QStringList{"Due 19:30"};
        QTest::newRow("reminders off")
            << Choice{0, 0} << "2026-03-05T19:20:00" << QStringList() << QStringList();
        QTest::newRow("only the missed one chosen")
            << Choice{0, 60} << "2026-03-05T19:20:00" << QStringList() << QStringList();
        // The delay of 60 minutes starts this one at 20:30, so 21:00 is inside its two hours. The
        // date moves on while the schedule stays the same.
        QTest::newRow("another day's dose, nothing logged that day")
            << Choice{0, 60} << "2026-03-06T21:00:00" << QStringList()
            << QStringList{"NotLogged 19:30"};
    }
    void what_stands_when() {
        QFETCH(Choice, choice);
        QFETCH(QString, now);
        QFETCH(QStringList, logged);
        QFETCH(QStringList, stands);
        QList<DoseGiven> doses;
        // Each logged time gets the same date, so a row whose moment is on another day has to
        // leave its list empty.
        for (const QString& t : logged)
            doses.append({QStringLiteral("2026-03-05"), t, QStringLiteral("4.5"), {}, {}});
        QCOMPARE(what_stands(pelko(), doses, choice, at(now)), stands);
    }

    // A "not logged" reminder gives way to the next dose's "due" one.
    void not_logged_ends_where_the_next_due_begins() {
        const storage::DogProfile close_times =
            ProfileBuilder()
                .insulin(TWICE)
                .schedule(QStringLiteral("Twice daily"), QStringLiteral("07:30"),
                          QStringLiteral("09:30"))
                .build();
        // The 07:30 dose is "not logged" from 08:00 and would stand until 10:00 by the two-hour
        // rule. The lead of 30 minutes starts the 09:30 one at 09:00, and from that minute it
        // stands alone.
        const Choice choice{30, 30};
        QCOMPARE(what_stands(close_times, {}, choice, at("2026-03-05T08:59:00")),
                 QStringList{"NotLogged 07:30"});
        QCOMPARE(what_stands(close_times, {}, choice, at("2026-03-05T09:00:00")),
                 QStringList{"Due 09:30"});
    }

    void in_the_owners_words() {
        // Gives the first reminder standing, or a default one with an empty title when there is
        // none, so a caller can test for "nothing" by comparing the title with QString().
        const auto one = [](const storage::DogProfile& p, const QString& now) {
            const auto all = reminders::standing(p, {}, Choice{15, 30}, at(now));
            return all.isEmpty() ? reminders::Reminder() : all.first();
        };
        const reminders::Reminder due = one(pelko(), QStringLiteral("2026-03-05T19:20:00"));
        QCOMPARE(due.title, QStringLiteral("Pelko's insulin is due at 19:30"));
        QCOMPARE(due.body, QStringLiteral("4.5 units on a U-40 syringe, after the meal."));
        const reminders::Reminder missed = one(pelko(), QStringLiteral("2026-03-05T20:05:00"));
        QCOMPARE(missed.title, QStringLiteral("Pelko's 19:30 dose isn't logged yet"));
        QCOMPARE(missed.body, QStringLiteral("If you aren't sure it was given, don't give another "
                                             "\u2014 ask your vet."));
        // A basal insulin: one dose time a day, and not given with a meal.
        const storage::DogProfile basal =
            ProfileBuilder()
                .insulin(BASAL)
                .dose(QStringLiteral("6"), QString())
                .schedule(QStringLiteral("Twice daily"), QStringLiteral("07:30"),
                          QStringLiteral("19:30"))
                .build();
        // The schedule still holds 19:30 and says "Twice daily", but the insulin's kind decides:
        // the evening time gives no reminder and the morning one does.
        QCOMPARE(one(basal, QStringLiteral("2026-03-05T19:20:00")).title, QString());
        const reminders::Reminder b = one(basal, QStringLiteral("2026-03-05T07:20:00"));
        // No name was set on this profile, so the title falls back to "Your dog's"; the body
        // likewise leaves out the syringe and the meal.
        QCOMPARE(b.title, QStringLiteral("Your dog's insulin is due at 07:30"));
        QCOMPARE(b.body, QStringLiteral("6 units."));
    }

    void next_start() {
        const Choice both{15, 30};
        QCOMPARE(reminders::next_start(pelko(), both, at("2026-03-05T12:00:00")),
                 at("2026-03-05T19:15:00"));
        // The answer is strictly later than the moment asked about. Asked at 19:15:00, the start
        // of one reminder, it gives 20:00, so a caller that asks again on waking moves forward.
        QCOMPARE(reminders::next_start(pelko(), both, at("2026-03-05T19:15:00")),
                 at("2026-03-05T20:00:00"));
        QCOMPARE(reminders::next_start(pelko(), both, at("2026-03-05T20:00:00")),
                 at("2026-03-06T07:15:00"));
        QCOMPARE(reminders::next_start(pelko(), Choice{}, at("2026-03-05T12:00:00")), std::nullopt);
        QCOMPARE(reminders::next_start(storage::DogProfile(), both, at("2026-03-05T12:00:00")),
                 std::nullopt);
    }

    // The nights the clocks change, on the owner's wall clock: a dose at
    // 01:30 on the night the hour from 01:00 is lost is reminded at the
    // first moment after the lost hour; on the night an hour comes twice,
    // the reminder is not given twice for one dose.
    void clock_change_nights() {
        const QByteArray old_tz = qgetenv("TZ");
        // qgetenv returns an empty array both for an unset variable and for an empty one, so this
        // flag is needed to restore the right state.
        const bool had_tz = qEnvironmentVariableIsSet("TZ");
        qputenv("TZ", "Europe/London");
        tzset();
        // A failing QCOMPARE returns from the function at once; the guard still runs then, and
        // London time doesn't outlast the test.
        const auto restore = qScopeGuard([&] {
            if (had_tz)
                qputenv("TZ", old_tz);
            else
                qunsetenv("TZ");
            tzset();
        });
        const storage::DogProfile night =
            ProfileBuilder()
                .insulin(TWICE)
                .schedule(QStringLiteral("Twice daily"), QStringLiteral("01:30"),
                          QStringLiteral("13:30"))
                .build();
        const Choice choice{10, 30};
        // Spring, 29 March 2026: 01:00 GMT becomes 02:00 BST.
        const QDateTime spring =
            reminders::next_start(night, choice, at("2026-03-29T00:30:00")).value();
        // The lead would start at 01:20, which doesn't exist that night. The first moment after
        // the gap is 02:00 BST, which is 01:00 UTC.
        QCOMPARE(spring.toUTC(), QDateTime(QDate(2026, 3, 29), QTime(1, 0), Qt::UTC));
        // The delay is counted on the wall clock: 01:30 plus 30 minutes is 02:00, so at 02:05 the
        // dose is already "not logged".
        QCOMPARE(what_stands(night, {}, choice, at("2026-03-29T02:05:00")),
                 QStringList{"NotLogged 01:30"});
        // Autumn, 25 October 2026: 01:00–02:00 comes twice. A dose logged in
        // the first pass is logged in the second; and the reminder after the
        // first pass's is the "not logged" one at 02:00, not the second 01:20.
        const QList<DoseGiven> given = {{"2026-10-25", "01:24", "4.5", {}, {}}};
        const QDateTime second_pass =
            QDateTime(QDate(2026, 10, 25), QTime(1, 25), Qt::UTC).toLocalTime();
        QCOMPARE(second_pass.time(), QTime(1, 25));
        QCOMPARE(what_stands(night, given, choice, second_pass), QStringList());
        const QDateTime first_pass =
            QDateTime(QDate(2026, 10, 25), QTime(0, 20), Qt::UTC).toLocalTime();
        // This shows that the zone took hold: 00:20 UTC reads 01:20 only with summer time in
        // force, while the 01:25 above would read the same in plain UTC.
        QCOMPARE(first_pass.time(), QTime(1, 20));
        // 02:00 GMT comes once that night and is 1 hour 40 minutes of real time after the first
        // 01:20.
        QCOMPARE(reminders::next_start(night, choice, first_pass).value().toUTC(),
                 QDateTime(QDate(2026, 10, 25), QTime(2, 0), Qt::UTC));
    }
};

QTEST_GUILESS_MAIN(TestReminders)
#include "test_reminders.moc"
