// Settings declared once: each reads back as its type, with its default
// when absent or unreadable, and is written as the file has always held it.
#include "store/settings.h"
#include "store/storage.h"
#include "test_support_core.h"

#include <QTest>

class TestSettings final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_data.start(QDateTime(QDate(2026, 4, 5), QTime(9, 0))); }
    void cleanup() { m_data.stop(); }

    void read_as_their_type_data() {
        QTest::addColumn<QString>("stored"); // "-": absent
        QTest::addColumn<bool>("smooth");
        QTest::addColumn<double>("low");
        QTest::newRow("absent: the defaults") << "-" << false << 5.6;
        QTest::newRow("as written") << "1" << true << 4.4;
        QTest::newRow("unreadable") << "yes" << false << 5.6;
        QTest::newRow("out of range") << "0" << false << 5.6;
    }
    void read_as_their_type() {
        QFETCH(QString, stored);
        QFETCH(bool, smooth);
        QFETCH(double, low);
        if (stored != QLatin1StringView("-")) {
            storage::set_setting(settings::smooth_curve.key, stored);
            storage::set_setting(settings::target_low.key,
                                 stored == QLatin1StringView("1")   ? QStringLiteral("4.40")
                                 : stored == QLatin1StringView("0") ? QStringLiteral("75")
                                                                    : stored);
        }
        QCOMPARE(settings::get(settings::smooth_curve), smooth);
        QCOMPARE(settings::get(settings::target_low), low);
        QCOMPARE(settings::is_stored(settings::smooth_curve), stored != QLatin1StringView("-"));
        QCOMPARE(settings::get(settings::weight_unit), QStringLiteral("kg"));
    }

    // The reminder choices are one of their offered values or off: a missing
    // key, a figure the card never offers and any other text read as 0.
    void reminder_minutes_only_as_offered() {
        QCOMPARE(settings::get(settings::remind_before_minutes), 0);
        QCOMPARE(settings::get(settings::remind_missed_minutes), 0);
        QCOMPARE(settings::get(settings::remind_when_closed), false);
        settings::set(settings::remind_before_minutes, 15);
        settings::set(settings::remind_missed_minutes, 60);
        QCOMPARE(storage::get_setting(QStringLiteral("remind_before_minutes")),
                 QStringLiteral("15"));
        QCOMPARE(settings::get(settings::remind_before_minutes), 15);
        QCOMPARE(settings::get(settings::remind_missed_minutes), 60);
        for (const char* stored : {"20", "15.0", "-15", "soon"}) {
            storage::set_setting(QStringLiteral("remind_before_minutes"),
                                 QString::fromLatin1(stored));
            QCOMPARE(settings::get(settings::remind_before_minutes), 0);
        }
        storage::set_setting(QStringLiteral("remind_missed_minutes"), QStringLiteral("15"));
        QCOMPARE(settings::get(settings::remind_missed_minutes), 0); // offered before, not after
    }

    void written_as_before() {
        settings::set(settings::target_high, 13.9);
        settings::set(settings::smooth_curve, true);
        settings::set(settings::sitter_part_meal_agreed, false);
        QCOMPARE(storage::get_setting(QStringLiteral("target_high")), QStringLiteral("13.90"));
        QCOMPARE(storage::get_setting(QStringLiteral("smooth_curve")), QStringLiteral("1"));
        QCOMPARE(storage::get_setting(QStringLiteral("sitter_part_meal_agreed")),
                 QStringLiteral("0"));
    }

private:
    testing_support::DataFixture m_data;
};

TAVIMOR_GUILESS_TEST_MAIN(TestSettings)
#include "test_settings.moc"
