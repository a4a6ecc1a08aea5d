// The shared home-cooked and fresh rows: same figures in every order, the
// orders each region needs.
#include "food/standard_foods.h"
#include "test_support_core.h"

#include <QObject>
#include <QTest>

using standard_foods::Order;

class TestStandardFoods final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void orders_data();
    void orders();
    void same_figures_under_both_names();
};

void TestStandardFoods::orders_data() {
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("source");
    QTest::newRow("table") << int(Order::Table) << standard_foods::SOURCE;
    QTest::newRow("by name") << int(Order::ByName) << standard_foods::SOURCE;
    QTest::newRow("by Spanish name") << int(Order::BySpanishName) << standard_foods::SOURCE_ES;
}

void TestStandardFoods::orders() {
    QFETCH(int, order);
    QFETCH(QString, source);
    const QList<FoodRecord> rows = standard_foods::rows(Order(order));
    QCOMPARE(rows.size(), 30);
    QStringList types;
    for (const FoodRecord& r : rows) {
        types << r.type;
        QCOMPARE(r.source, source);
    }
    QCOMPARE(types.count("Fresh"), 5);
    QCOMPARE(types.count("Veg"), 16);
    QCOMPARE(types.count("Fish"), 9);
    QCOMPARE(types.lastIndexOf("Fresh"), 4); // grouped Fresh, Veg, Fish
    QCOMPARE(types.indexOf("Fish"), 21);
    for (int i = 1; i < rows.size(); ++i) {
        if (rows[i].type != rows[i - 1].type || Order(order) == Order::Table)
            continue;
        QVERIFY2(rows[i - 1].name.compare(rows[i].name, Qt::CaseInsensitive) < 0,
                 qPrintable(rows[i].name));
    }
    if (Order(order) == Order::Table) {
        QCOMPARE(rows.first().name, QStringLiteral("Cooked chicken breast (skinless)"));
        QCOMPARE(rows[5].name,
                 QStringLiteral("Broccoli (lightly cooked, plain — small amounts only)"));
        QCOMPARE(rows.last().name, QStringLiteral("Tuna in sunflower oil, tinned (drained)"));
    }
    // Boiled egg is the one row without protein and fibre.
    int no_protein = 0, no_fibre = 0;
    for (const FoodRecord& r : rows) {
        no_protein += !r.protein;
        no_fibre += !r.fibre;
        QVERIFY(r.cals_per_g && r.fat && r.moisture);
    }
    QCOMPARE(no_protein, 1);
    QCOMPARE(no_fibre, 1);
}

void TestStandardFoods::same_figures_under_both_names() {
    const QList<FoodRecord> en = standard_foods::rows(Order::ByName);
    const QList<FoodRecord> es = standard_foods::rows(Order::BySpanishName);
    auto find = [](const QList<FoodRecord>& list, const QString& name) {
        for (const FoodRecord& r : list)
            if (r.name == name)
                return r;
        return FoodRecord{};
    };
    const FoodRecord a = find(en, QStringLiteral("Cooked chicken breast (skinless)"));
    const FoodRecord b = find(es, QStringLiteral("Pechuga de pollo cocida (sin piel)"));
    for (const FoodRecord& r : {a, b}) {
        QCOMPARE(r.cals_per_g, std::optional<double>(1.65));
        QCOMPARE(r.fat, std::optional<double>(3.6));
        QCOMPARE(r.moisture, std::optional<double>(65));
        QCOMPARE(r.protein, std::optional<double>(31));
        QCOMPARE(r.fibre, std::optional<double>(0));
    }
}

TAVIMOR_GUILESS_TEST_MAIN(TestStandardFoods)
#include "test_standard_foods.moc"
