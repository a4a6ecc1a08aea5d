// The weigh-ins without a page: which ones a range shows, and the current
// weight that follows the newest-dated one however they were entered.
#include "models/weight_log.h"
#include "store/profile.h"
#include "store/storage.h"
#include "test_support_core.h"

#include <QTest>

class TestWeightLog final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_data.start(QDateTime(QDate(2025, 3, 5), QTime(10, 0))); }
    void cleanup() { m_data.stop(); }

    void range_cutoff_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("range");
        QTest::addColumn<QDate>("first_day"); // invalid: no limit
        QTest::newRow("all") << QDate(2025, 3, 5) << "All" << QDate();
        QTest::newRow("12 months") << QDate(2025, 3, 5) << "Last 12 months" << QDate(2024, 3, 5);
        QTest::newRow("6 months") << QDate(2025, 3, 5) << "Last 6 months" << QDate(2024, 9, 5);
        QTest::newRow("3 months") << QDate(2025, 3, 5) << "Last 3 months" << QDate(2024, 12, 5);
        QTest::newRow("31 May less 3 months")
            << QDate(2025, 5, 31) << "Last 3 months" << QDate(2025, 2, 28);
        QTest::newRow("leap year") << QDate(2024, 5, 31) << "Last 3 months" << QDate(2024, 2, 29);
        QTest::newRow("29 Feb less 12 months")
            << QDate(2024, 2, 29) << "Last 12 months" << QDate(2023, 2, 28);
    }

    void range_cutoff() {
        QFETCH(QDate, today);
        QFETCH(QString, range);
        QFETCH(QDate, first_day);
        QCOMPARE(weight::range_cutoff(range, today).value_or(QDate()), first_day);
    }

    void current_weight_follows_the_newest_date() {
        testing_support::ProfileBuilder().name(QStringLiteral("Pelko")).save();
        // Nothing with a readable date: the profile is left alone.
        m_data->write(storage::WEIGHT_FILE, "date,weight_kg\r\nnot a date,30.0\r\n");
        weight::follow_newest();
        QVERIFY(!storage::load_dog_profile().weight_now_kg());
        // Entered out of order, two on the newest date, one unreadable date.
        m_data->write(storage::WEIGHT_FILE, "date,weight_kg\r\n2025-03-01,21.0\r\n"
                                            "2025-03-04,22.5\r\n2025-03-04,22.0\r\n"
                                            "2024-12-01,20.0\r\nnot a date,30.0\r\n");
        weight::follow_newest();
        QCOMPARE(storage::load_dog_profile().weight_now_kg(), std::optional<double>(22.5));
        // A weigh-in dated in the past leaves it alone.
        weight::add(QDate(2025, 1, 1), 19.0);
        weight::follow_newest();
        QCOMPARE(storage::load_dog_profile().weight_now_kg(), std::optional<double>(22.5));
        weight::add(QDate(2025, 3, 5), 23.0);
        weight::follow_newest();
        QCOMPARE(storage::load_dog_profile().weight_now_kg(), std::optional<double>(23.0));
        // Sorted for the chart: readable dates only, the same date in file order.
        QStringList order;
        for (const storage::WeighIn& w : weight::sorted_weighins(weight::load()))
            order << w.date + QLatin1Char(' ') + QString::number(w.weight_kg);
        QCOMPARE(order, (QStringList{"2024-12-01 20", "2025-01-01 19", "2025-03-01 21",
                                     "2025-03-04 22.5", "2025-03-04 22", "2025-03-05 23"}));
    }

private:
    testing_support::DataFixture m_data;
};

QTEST_GUILESS_MAIN(TestWeightLog)
#include "test_weight_log.moc"
