// Today's daily check without a window: how its answers read, and the
// record of the day kept once per date.
#include "models/daily_check.h"
#include "store/clock.h"
#include "store/storage.h"
#include "test_support_core.h"

#include <QTest>

using daily_check::Status;

// Each case gets its own data folder and a clock fixed at 17:25 on 5 March 2025, so "today" is a
// known date until a case moves it.
class TestDailyCheck : public QObject {
    Q_OBJECT
    testing_support::DataFixture m_dir;

private Q_SLOTS:
    void init() { m_dir.start(QDateTime(QDate(2025, 3, 5), QTime(17, 25))); }
    void cleanup() { m_dir.stop(); }

    // The levels follow the order of daily_check::answers(): 0 is normal, 1 a bit off, 2 worse,
    // with -1 for a box without an answer. The status travels as an int, so the enum needs no
    // registration with the test data.
    void status_rule_data() {
        QTest::addColumn<QList<int>>("levels"); // eating, drinking, weeing, energy
        QTest::addColumn<bool>("answered");
        QTest::addColumn<int>("status");
        QTest::newRow("nothing answered")
            << QList<int>{0, 0, 0, 0} << false << int(Status::Unchecked);
        // Same levels as the row before. Only the answered flag tells a day found normal from one
        // nobody has looked at.
        QTest::newRow("all normal") << QList<int>{0, 0, 0, 0} << true << int(Status::Good);
        QTest::newRow("one a bit off") << QList<int>{0, 1, 0, 0} << true << int(Status::Warn);
        // The flag matters only while nothing is off: a single 1 gives Warn even when answered is
        // false.
        QTest::newRow("a bit off, not yet chosen as such")
            << QList<int>{0, 1, 0, 0} << false << int(Status::Warn);
        // The worst level decides, not the sum or the first one found: 1 and 2 together give Bad.
        QTest::newRow("a bit off and worse") << QList<int>{1, 0, 0, 2} << true << int(Status::Bad);
        QTest::newRow("worse only on weeing") << QList<int>{0, 0, 2, 0} << true << int(Status::Bad);
        // A level of -1 counts as nothing wrong, so an answered day of blanks comes out Good.
        QTest::newRow("no answer in a box")
            << QList<int>{-1, -1, -1, -1} << true << int(Status::Good);
    }

    void status_rule() {
        QFETCH(QList<int>, levels);
        QFETCH(bool, answered);
        QFETCH(int, status);
        QCOMPARE(int(daily_check::status(levels, answered)), status);
    }

    // The one appetite rule the guidance uses everywhere, in the amber words.
    void each_status_in_words() {
        QCOMPARE(daily_check::message(Status::Unchecked), QStringLiteral("Not checked yet today."));
        QCOMPARE(daily_check::message(Status::Good),
                 QStringLiteral("All normal today \u2014 lovely. Keep to the routine."));
        QCOMPARE(daily_check::message(Status::Warn),
                 QStringLiteral("Something's a little off. Keep a close eye today. If your dog "
                                "refuses a whole meal, eats poorly at a second meal in a row, or "
                                "seems at all unwell, phone your vet."));
        QCOMPARE(daily_check::message(Status::Bad),
                 QStringLiteral("You've noted something worse. Test if you can, watch closely, "
                                "and contact your vet for advice."));
        // The order is part of the contract, as an answer's place in the list is its level.
        QCOMPARE(daily_check::answers(),
                 (QStringList{QStringLiteral("Normal"), QStringLiteral("A bit off"),
                              QStringLiteral("Worse")}));
    }

    // Saved twice in a day, one record; the next day, a record of its own.
    void one_record_per_date() {
        storage::Observation record;
        record.eating = QStringLiteral("A bit off");
        daily_check::save(record, appclock::now());
        record.eating = QStringLiteral("Normal");
        record.energy = QStringLiteral("Worse");
        // The second save comes 100 seconds after the first and replaces the record whole. Seconds
        // are dropped, so 17:26:40 is returned as 17:26, and load() gives the same time back as
        // saved_at.
        const QDateTime at =
            daily_check::save(record, QDateTime(QDate(2025, 3, 5), QTime(17, 26, 40)));
        QCOMPARE(at, QDateTime(QDate(2025, 3, 5), QTime(17, 26)));
        const daily_check::Today today = daily_check::load();
        QVERIFY(today.record);
        QCOMPARE(today.record->eating, QStringLiteral("Normal"));
        QCOMPARE(today.record->energy, QStringLiteral("Worse"));
        QCOMPARE(today.saved_at, at);
        QCOMPARE(storage::load_observations().size(), 1);

        // Moving the clock past midnight is enough for load() to find no record for today.
        // Yesterday's stays in the store, which is why the next save brings the count to 2.
        testing_support::DataFixture::set_now(QDateTime(QDate(2025, 3, 6), QTime(8, 0)));
        QVERIFY(!daily_check::load().record);
        daily_check::save(record, appclock::now());
        QCOMPARE(storage::load_observations().size(), 2);
    }
};

// Runs on a QCoreApplication, so nothing in this test may create a widget.
QTEST_GUILESS_MAIN(TestDailyCheck)
#include "test_daily_check.moc"
