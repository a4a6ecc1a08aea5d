// The region table and the active-region setting.
#include "food/food_region.h"
#include "food/foods.h"
#include "store/settings_keys.h"
#include "store/storage.h"
#include "test_support_core.h"

#include <QObject>
#include <QTest>
#include <memory>
#include <stdexcept>

class TestFoodRegion final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_dir.start(); }
    void cleanup() { m_dir.stop(); }

    void table();
    void stored_key_data();
    void stored_key();
    void set_known_key();
    void unknown_key_is_refused();

private:
    testing_support::DataFixture m_dir;
};

void TestFoodRegion::table() {
    using food_region::REGIONS;
    QCOMPARE(REGIONS().size(), 4);
    const QStringList keys = {"uk", "us", "au", "es"};
    const QStringList labels = {"United Kingdom", "United States", "Australia / NZ", "Spain"};
    const QStringList units = {"kg", "lbs", "kg", "kg"};
    const QList<const QList<FoodRecord>*> lists = {&foods::FOODS(), &foods_us::FOODS(),
                                                   &foods_au::FOODS(), &foods_es::FOODS()};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(REGIONS()[i].key, keys[i]);
        QCOMPARE(REGIONS()[i].label, labels[i]);
        QCOMPARE(REGIONS()[i].default_unit, units[i]);
        QCOMPARE(REGIONS()[i].foods, lists[i]);
    }
    QCOMPARE(REGIONS()[0].credit, foods::CREDIT);
    QVERIFY(!REGIONS()[0].credit.isEmpty());
    QCOMPARE(food_region::DEFAULT_REGION, QStringLiteral("uk"));
}

void TestFoodRegion::stored_key_data() {
    QTest::addColumn<QString>("stored"); // "-" for no setting at all
    QTest::addColumn<QString>("active");
    QTest::newRow("absent") << "-"
                            << "uk";
    QTest::newRow("empty") << ""
                           << "uk";
    QTest::newRow("unknown") << "fr"
                             << "uk";
    QTest::newRow("other case") << "US"
                                << "uk";
    QTest::newRow("spain") << "es"
                           << "es";
}

void TestFoodRegion::stored_key() {
    QFETCH(QString, stored);
    QFETCH(QString, active);
    if (stored != QLatin1String("-"))
        storage::set_setting(settings_keys::food_region, stored);
    QCOMPARE(food_region::get_active_region_key(), active);
    QCOMPARE(food_region::get_active_region().key, active);
    QCOMPARE(food_region::get_active_region().foods->size(),
             food_region::region_for(active).foods->size());
    // Reading never rewrites what is stored.
    if (stored != QLatin1String("-"))
        QCOMPARE(storage::get_setting(settings_keys::food_region), stored);
}

void TestFoodRegion::set_known_key() {
    food_region::set_active_region(QStringLiteral("au"));
    QCOMPARE(storage::get_setting(settings_keys::food_region), QStringLiteral("au"));
    QCOMPARE(food_region::get_active_region().label, QStringLiteral("Australia / NZ"));
}

void TestFoodRegion::unknown_key_is_refused() {
    food_region::set_active_region(QStringLiteral("es"));
    try {
        food_region::set_active_region(QStringLiteral("fr"));
        QFAIL("an unknown region was accepted");
    } catch (const std::invalid_argument& e) {
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Unknown food region: fr"));
    }
    QCOMPARE(storage::get_setting(settings_keys::food_region), QStringLiteral("es"));
}

TAVIMOR_GUILESS_TEST_MAIN(TestFoodRegion)
#include "test_food_region.moc"
