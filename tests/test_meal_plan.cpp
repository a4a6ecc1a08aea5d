// The meal plan without widgets: the main food's balancing, the day, the
// food list and the diet record. Links the core library only.
#include "models/meal_plan.h"
#include "test_support_core.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// A food as the meal builder adds it: the grams typed are also its own amount.
MealComponent food(const QString& type, double kcal_g, double grams) {
    MealComponent c;
    c.name = type + QStringLiteral(" food");
    c.ftype = type;
    c.kcal_g = kcal_g;
    c.grams = grams;
    c.typed_grams = grams;
    c.kcal = grams * kcal_g;
    return c;
}

FoodRecord record(const QString& name, const QString& type, std::optional<double> kcal_g,
                  const QString& source = meal_plan::OWN_SOURCE) {
    FoodRecord f;
    f.name = name;
    f.type = type;
    f.cals_per_g = kcal_g;
    f.source = source;
    return f;
}

} // namespace

class TestMealPlan final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The main food fills what the others leave of 450 kcal a meal (900 a
    // day in two meals), unless it cannot make up a meal.
    void main_food_balance_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("kcal_g");
        QTest::addColumn<double>("typed");
        QTest::addColumn<double>("other_kcal"); // a second food's calories, 0 for none
        QTest::addColumn<double>("grams");      // the main food's grams afterwards
        QTest::addColumn<bool>("cannot");       // told it can't make up a meal

        QTest::newRow("alone, not rounded") << "Dry" << 3.07 << 147.0 << 0.0 << 450 / 3.07 << false;
        QTest::newRow("beside a topper") << "Dry" << 3.0 << 150.0 << 60.0 << 130.0 << false;
        QTest::newRow("others already over: 0 g, never less")
            << "Dry" << 3.0 << 150.0 << 500.0 << 0.0 << false;
        // 1800 g is within what the grams boxes take.
        QTest::newRow("thin wet food within the ceiling")
            << "Wet" << 0.25 << 300.0 << 0.0 << 1800.0 << false;
        // A broth would need 11,250 g: left at the typed amount.
        QTest::newRow("broth past the ceiling") << "Wet" << 0.04 << 300.0 << 0.0 << 300.0 << true;
        QTest::newRow("just past the ceiling") << "Wet" << 0.2 << 100.0 << 0.0 << 100.0 << true;
        // Toppers, treats and vegetables are never balanced, whatever the
        // calories, nor is a type written in another case.
        QTest::newRow("topper") << "Topper" << 3.0 << 60.0 << 0.0 << 60.0 << true;
        QTest::newRow("treat") << "Treat" << 3.2 << 20.0 << 0.0 << 20.0 << true;
        QTest::newRow("veg") << "Veg" << 0.8 << 100.0 << 0.0 << 100.0 << true;
        QTest::newRow("veg, hand-edited case") << " veg " << 0.8 << 100.0 << 0.0 << 100.0 << true;
        // Without calories there is nothing to balance on.
        QTest::newRow("no calories") << "Dry" << 0.0 << 120.0 << 0.0 << 120.0 << false;
    }
    void main_food_balance() {
        QFETCH(QString, type);
        QFETCH(double, kcal_g);
        QFETCH(double, typed);
        QFETCH(double, other_kcal);
        QFETCH(double, grams);
        QFETCH(bool, cannot);
        MealPlan plan({});
        plan.set_daily_target(900);
        plan.add(food(type, kcal_g, typed));
        if (other_kcal > 0)
            plan.add(food(QStringLiteral("Topper"), 1.0, other_kcal));
        const MealComponent& main = plan.components().first();
        QCOMPARE(main.grams, grams);
        QCOMPARE(main.kcal, grams * kcal_g);
        QCOMPARE(main.typed_grams, typed); // the owner's amount is kept for "use my amount"
        QCOMPARE(plan.main_cannot_make_meal(), cannot);
        QCOMPARE(plan.unlocked_main_grams().has_value(), !cannot && kcal_g > 0);
        if (other_kcal > 0)
            QCOMPARE(plan.components().at(1).grams, other_kcal); // never balanced
    }

    void locked_main_keeps_the_owners_amount() {
        MealPlan plan({});
        plan.set_daily_target(900);
        plan.add(food(QStringLiteral("Dry"), 3.0, 147));
        plan.add(food(QStringLiteral("Topper"), 1.0, 60));
        QCOMPARE(plan.components().first().grams, 130.0);
        plan.set_main_locked(true);
        QCOMPARE(plan.components().first().grams, 147.0);
        QCOMPARE(plan.total_kcal(), 147 * 3.0 + 60);
        // The balanced amount is still worked out, to be offered back.
        QCOMPARE(plan.unlocked_main_grams(), std::optional<double>(130.0));
        QSignalSpy meal(&plan, &MealPlan::meal_changed);
        plan.set_main_typed_grams(100); // only the totals follow: the row stays
        QCOMPARE(meal.count(), 0);
        QCOMPARE(plan.components().first().kcal, 300.0);
        plan.set_daily_target(1000); // a new day keeps the lock
        QCOMPARE(plan.components().first().grams, 100.0);
        plan.set_main_locked(false);
        QCOMPARE(plan.components().first().grams, (500 - 60) / 3.0);
    }

    void rebalances_on_a_new_day_and_after_a_removal() {
        MealPlan plan({});
        plan.add(food(QStringLiteral("Dry"), 3.0, 150));
        plan.add(food(QStringLiteral("Dry"), 1.0, 60));
        // No target yet: the typed amounts stand.
        QCOMPARE(plan.needed_main_grams(), std::nullopt);
        QCOMPARE(plan.components().first().grams, 150.0);
        QSignalSpy day(&plan, &MealPlan::day_changed);
        plan.set_daily_target(900);
        QCOMPARE(plan.components().first().grams, 130.0);
        plan.set_meals(3); // 300 kcal a meal
        QCOMPARE(plan.per_meal_target(), 300.0);
        QCOMPARE(plan.components().first().grams, 80.0);
        plan.set_meals(0); // never fewer than one meal
        QCOMPARE(plan.meals(), 1);
        QCOMPARE(day.count(), 3);
        plan.set_meals(2);
        // The second food becomes the main food and fills the whole meal.
        plan.remove(0);
        QCOMPARE(plan.components().size(), 1);
        QCOMPARE(plan.components().first().grams, 450.0);
        plan.remove(5); // out of range: nothing
        QCOMPARE(plan.components().size(), 1);
    }

    // A saved food from its chip: the first comes in at a whole meal's grams,
    // rounded; one that cannot make up a meal, and any later one, at 0 g.
    void remembered_food_grams_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("kcal_g");
        QTest::addColumn<bool>("first");
        QTest::addColumn<double>("grams");
        QTest::newRow("first, rounded") << "Dry" << 3.07 << true << 147.0;
        QTest::newRow("second") << "Dry" << 3.07 << false << 0.0;
        QTest::newRow("topper first") << "Topper" << 1.1 << true << 0.0;
        QTest::newRow("broth first, past the ceiling") << "Wet" << 0.04 << true << 0.0;
        QTest::newRow("stored without calories") << "Dry" << 0.0 << true << 0.0;
    }
    void remembered_food_grams() {
        QFETCH(QString, type);
        QFETCH(double, kcal_g);
        QFETCH(bool, first);
        QFETCH(double, grams);
        MealPlan plan({});
        plan.set_daily_target(900);
        if (!first)
            plan.add(food(QStringLiteral("Dry"), 3.0, 150));
        plan.add_remembered(record(QStringLiteral("Saved"), type,
                                   kcal_g > 0 ? std::optional<double>(kcal_g) : std::nullopt));
        // The amount it came in at; a main food that can make up the meal
        // is then balanced as usual.
        const MealComponent& c = plan.components().last();
        QCOMPARE(c.typed_grams, grams);
        QCOMPARE(c.grams, first && grams > 0 ? 450 / kcal_g : grams);
        QVERIFY(c.custom);
    }

    void meal_is_full_at_three_foods() {
        MealPlan plan({});
        for (int i = 0; i < 3; ++i) {
            QVERIFY(!plan.full());
            plan.add(food(QStringLiteral("Dry"), 3.0, 50));
        }
        QVERIFY(plan.full());
    }

    void own_foods_are_forgotten_by_name_ignoring_case_and_blanks() {
        const QString builtin = QStringLiteral("Built-in source");
        MealPlan plan({record(QStringLiteral("Stew"), QStringLiteral("Wet"), 0.9, builtin),
                       record(QStringLiteral(" stew "), QStringLiteral("Wet"), 1.0),
                       record(QStringLiteral("STEW"), QStringLiteral("Wet"), 1.1),
                       record(QStringLiteral("Kibble"), QStringLiteral("Dry"), 3.5)});
        QVERIFY(plan.has_food(QStringLiteral("kibble")));
        QSignalSpy removed(&plan, &MealPlan::own_food_removed);
        QSignalSpy foods(&plan, &MealPlan::foods_changed);
        plan.remove_own_food(QStringLiteral("Stew"));
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.at(0).at(0).toString(), QStringLiteral("stew"));
        QCOMPARE(foods.count(), 1);
        QCOMPARE(plan.foods().size(), 2);
        QCOMPARE(plan.foods().at(0).source, builtin); // the built-in food stays
        QCOMPARE(plan.foods().at(1).name, QStringLiteral("Kibble"));
    }

    void diet_rows_hold_each_food() {
        MealPlan plan({});
        plan.set_daily_target(900);
        MealComponent main = food(QStringLiteral("Dry"), 3.07, 147);
        main.name = QStringLiteral("Light dry");
        main.fat = 11.5;
        main.moist = 8;
        main.protein = 35;
        plan.add(main);
        plan.add(food(QStringLiteral("Wet"), 0.8, 50));
        const QList<storage::DietFood> rows = plan.diet_rows();
        QCOMPARE(rows.size(), 2);
        // The balanced (450 - 40) / 3.07 g, unrounded: the store rounds it.
        QCOMPARE(rows.at(0).name, QStringLiteral("Light dry"));
        QVERIFY(qAbs(rows.at(0).grams.toDouble() - 410 / 3.07) < 1e-9);
        QVERIFY(qAbs(rows.at(0).kcal.toDouble() - 410) < 1e-9);
        QCOMPARE(rows.at(0).fat, QStringLiteral("11.5"));
        QCOMPARE(rows.at(0).moist, QStringLiteral("8.0"));
        QCOMPARE(rows.at(0).protein, QStringLiteral("35.0"));
        QCOMPARE(rows.at(0).fibre, QString()); // unknown: empty
        QCOMPARE(rows.at(1).kcal, QStringLiteral("40.0"));
    }
};

TAVIMOR_GUILESS_TEST_MAIN(TestMealPlan)
#include "test_meal_plan.moc"
