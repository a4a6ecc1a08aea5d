// Dry-matter arithmetic, bands and badges, checked on the figures that show
// where rounding, thresholds and missing values can go wrong.
#include "food/food_types.h"
#include "food/nutrition.h"
#include "test_support_core.h"

#include <QObject>
#include <QTest>
#include <cmath>

using nutrition::Badge;
using nutrition::Figure;

// Qt's meta-type system must know both types before they can serve as table columns and be fetched
// with QFETCH.
Q_DECLARE_METATYPE(Figure)
Q_DECLARE_METATYPE(Badge)

namespace {
// A missing figure, which the tables keep apart from a real 0: a missing fat reads "fat unknown",
// while a fibre of 0 reads "F 0.0%".
const Figure none = std::nullopt;
// Builds an expected badge by copying one of the colour constants and replacing its text, so a row
// states colours and wording together.
Badge badge(const Badge& colours, const char* text) {
    Badge b = colours;
    b.text = QString::fromUtf8(text);
    return b;
}
} // namespace

namespace nutrition {
// Readable failure messages for badges.
char* toString(const Badge& b) {
    // Qt Test finds this overload by argument-dependent lookup, which is why it sits in Badge's
    // own namespace. It returns a newly allocated string that Qt Test frees.
    return QTest::toString(QStringLiteral("%1 [%2 on %3]").arg(b.text, b.color, b.background));
}
} // namespace nutrition

// The table-driven slots feed as-fed figures through the nutrition functions and compare with
// worked results; the other slots check single relations between calls, such as wet against dry
// ash.
class TestNutrition final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dry_matter_data();
    void dry_matter();
    void food_badges_data();
    void food_badges();
    void wet_and_dry_ash_differ_by_four();
    void other_conversions();
    void bands_data();
    void bands();
    void meal_fat_badge_data();
    void meal_fat_badge();
    void daily_energy_data();
    void daily_energy();
    void badge_style();
    void food_types();
};

void TestNutrition::dry_matter_data() {
    QTest::addColumn<Figure>("as_fed");
    QTest::addColumn<Figure>("moisture");
    QTest::addColumn<Figure>("expected");
    // The as-fed figure is divided by the share that isn't water: 11.5 / (1 - 0.08) = 11.5 / 0.92
    // = 12.5.
    QTest::newRow("11.5 at 8") << Figure(11.5) << Figure(8) << Figure(12.5);
    QTest::newRow("2.2 at 78 is exactly 10") << Figure(2.2) << Figure(78) << Figure(10.0);
    // On paper 12.88 / 0.92 is exactly 14, but in doubles it lands one step above. The long
    // literal pins that down, because the badge for this food depends on being over 14.
    QTest::newRow("12.88 at 8 just above 14")
        << Figure(12.88) << Figure(8) << Figure(14.000000000000002);
    QTest::newRow("0 is a real figure") << Figure(0) << Figure(65) << Figure(0);
    // At 100 there is no dry matter left to divide by, and above 100 the result would turn
    // negative, so both give no figure.
    QTest::newRow("moisture 100") << Figure(5) << Figure(100) << none;
    QTest::newRow("moisture above 100") << Figure(5) << Figure(120) << none;
    QTest::newRow("moisture missing") << Figure(5) << none << none;
    QTest::newRow("figure missing") << none << Figure(8) << none;
}

void TestNutrition::dry_matter() {
    QFETCH(Figure, as_fed);
    QFETCH(Figure, moisture);
    QFETCH(Figure, expected);
    // Exact comparison on purpose: bands are judged on the unrounded value.
    QCOMPARE(nutrition::calc_dmb(as_fed, moisture), expected);
}

// One food's figures through all four finder badges.
void TestNutrition::food_badges_data() {
    QTest::addColumn<Figure>("fat");
    QTest::addColumn<Figure>("moisture");
    QTest::addColumn<Figure>("protein");
    QTest::addColumn<Figure>("fibre");
    QTest::addColumn<QString>("type");
    QTest::addColumn<Badge>("fat_badge");
    QTest::addColumn<Badge>("protein_badge");
    QTest::addColumn<Badge>("fibre_badge");
    QTest::addColumn<Badge>("carb_badge");
    QTest::addColumn<QString>("band");

    using namespace nutrition;
    // The carb figure is what remains of 100 after the dry-matter figures and an ash allowance of
    // 7: 100 - 12.5 - 38.04 - 8.70 - 7 = 33.76, shown as 34.
    QTest::newRow("Acana Light & Fit: 12.5 blue, carb 33.76 moderate")
        << Figure(11.5) << Figure(8) << Figure(35) << Figure(8) << "Dry" << badge(BLUE, "12.5% DMB")
        << badge(GREEN, "P 38%") << badge(TEAL, "F 8.7%") << badge(BLUE, "Est. carb (NFE) 34%")
        << "moderate";
    // Fat 3.6 / 0.35 = 10.29 and protein 31 / 0.35 = 88.57 leave 1.14 of 100, less than the ash
    // allowance, so the remainder would fall below 0.
    QTest::newRow("chicken breast: negative carb floored at 0, fibre 0 shown")
        << Figure(3.6) << Figure(65) << Figure(31) << Figure(0) << "Fresh"
        << badge(BLUE, "10.3% DMB") << badge(GREEN, "P 89%") << badge(TEAL, "F 0.0%")
        << badge(GREEN, "Est. carb (NFE) 0%") << "lower";
    // Green includes its limit of 10. The wet ash allowance is 3, not 7: 100 - 10 - 50 - 2.27 - 3
    // = 34.73, shown as 35.
    QTest::newRow("typical wet food: exactly 10.0 is green")
        << Figure(2.2) << Figure(78) << Figure(11) << Figure(0.5) << "Wet"
        << badge(GREEN, "10.0% DMB") << badge(GREEN, "P 50%") << badge(TEAL, "F 2.3%")
        << badge(BLUE, "Est. carb (NFE) 35%") << "moderate";
    // Colours come from the unrounded value and text from the rounded one: protein is 18 / 0.92 =
    // 19.57, which reads 20 but keeps the colour below that limit.
    QTest::newRow("12.88 at 8 shows 14.0 but bands amber; P 19.6 shows 20 but is amber")
        << Figure(12.88) << Figure(8) << Figure(18) << Figure(3) << "Dry"
        << badge(AMBER, "14.0% DMB") << badge(AMBER, "P 20%") << badge(TEAL, "F 3.3%")
        << badge(AMBER, "Est. carb (NFE) 56%") << "higher";
    QTest::newRow("protein 27.6 rounds to 28 but stays blue")
        << Figure(5) << Figure(0) << Figure(27.6) << Figure(2) << "Dry" << badge(GREEN, "5.0% DMB")
        << badge(BLUE, "P 28%") << badge(TEAL, "F 2.0%") << badge(AMBER, "Est. carb (NFE) 58%")
        << "higher";
    // Without moisture no figure converts, not even those that are given. The fibre badge keeps
    // its usual colour when unknown, unlike the three that turn grey.
    QTest::newRow("no moisture: every badge unknown")
        << Figure(14) << none << Figure(18) << Figure(3.5) << "Dry" << badge(GREY, "fat unknown")
        << badge(GREY, "P ?") << badge(TEAL, "F ?") << badge(GREY, "Est. carb (NFE) ?") << "";
    // Fat still converts by itself, 11 / 0.25 = 44, but the carb estimate needs protein and fibre
    // too, so one missing part leaves it and its band empty.
    QTest::newRow("no protein or fibre: carb unknown")
        << Figure(11) << Figure(75) << none << none << "Fresh" << badge(AMBER, "44.0% DMB")
        << badge(GREY, "P ?") << badge(TEAL, "F ?") << badge(GREY, "Est. carb (NFE) ?") << "";
}

void TestNutrition::food_badges() {
    QFETCH(Figure, fat);
    QFETCH(Figure, moisture);
    QFETCH(Figure, protein);
    QFETCH(Figure, fibre);
    QFETCH(QString, type);
    using namespace nutrition;
    // QTEST compares with the column named in its last argument, so the expected badges need no
    // QFETCH.
    QTEST(fat_badge(calc_dmb(fat, moisture)), "fat_badge");
    QTEST(protein_badge(calc_dmb(protein, moisture)), "protein_badge");
    QTEST(fibre_badge(calc_dmb(fibre, moisture)), "fibre_badge");
    // This call takes the as-fed figures and the moisture and converts them itself; passing
    // converted figures would apply the moisture twice.
    const Figure carb = calc_dmb_carb(fat, protein, fibre, moisture, type);
    QTEST(carb_badge(carb), "carb_badge");
    QTEST(carb_band(carb), "band");
}

void TestNutrition::wet_and_dry_ash_differ_by_four() {
    using nutrition::calc_dmb_carb;
    const Figure dry = calc_dmb_carb(2.2, 11, 0.5, 78, QStringLiteral("Dry"));
    // The type is matched without regard to case or surrounding blanks, so this still counts as
    // wet.
    const Figure wet = calc_dmb_carb(2.2, 11, 0.5, 78, QStringLiteral("  wET "));
    const Figure untyped = calc_dmb_carb(2.2, 11, 0.5, 78);
    // All three must hold a value before they are dereferenced below.
    QVERIFY(dry && wet && untyped);
    // Here dry gives 30.73 and wet 34.73, both well above 0, so the full difference between the
    // ash allowances of 7 and 3 shows. The tolerance absorbs floating-point error.
    QVERIFY(std::abs(*wet - *dry - 4.0) < 1e-9);
    QCOMPARE(*untyped, *dry); // no type counts as dry
    // Near the floor the difference shrinks: both are cut at 0.
    QCOMPARE(calc_dmb_carb(3.6, 31, 0, 65, QStringLiteral("Wet")), Figure(0.0));
    QCOMPARE(calc_dmb_carb(3.6, 31, 0, 65, QStringLiteral("Fresh")), Figure(0.0));
}

// The meal rows, the swap and the fat checker each treat edge figures their own way.
void TestNutrition::other_conversions() {
    using namespace nutrition;
    QCOMPARE(meal_dmb(11.5, 8), 12.5);
    QCOMPARE(meal_dmb(5, 0), 5.0);       // no moisture: the as-fed figure
    QCOMPARE(meal_dmb(5, 100), 5.0);     // never a division by zero
    QCOMPARE(meal_fat_dmb(0, 78), none); // fat 0 shows "fat unknown" in a meal row
    QCOMPARE(meal_fat_dmb(2.2, 78), Figure(10.0));
    // Only the presence of a result is checked here; the next four lines cover the cases that give
    // none. Moisture 0 is one of them, although calc_dmb accepts it.
    QCOMPARE(true_fat(7.2, 74).has_value(), true);
    QCOMPARE(true_fat(7.2, 0), none);
    QCOMPARE(true_fat(7.2, 100), none);
    QCOMPARE(true_fat(7.2, none), none);
    QCOMPARE(true_fat(none, 74), none);
    QCOMPARE(checker_dmb(0, 78), 0.0); // a real 0 in the checker
    QCOMPARE(checker_dmb(2.2, 78), 10.0);
    QCOMPARE(checker_dmb(1, 120), 100.0); // moisture held at 99
}

void TestNutrition::bands_data() {
    QTest::addColumn<QString>("function");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    // Values sit in pairs around each limit, and a limit belongs to the band above it: 29.99 is
    // lower, 30 already moderate.
    QTest::newRow("carb 29.99") << "carb" << 29.99 << "lower";
    QTest::newRow("carb 30") << "carb" << 30.0 << "moderate";
    QTest::newRow("carb 54.99") << "carb" << 54.99 << "moderate";
    QTest::newRow("carb 55") << "carb" << 55.0 << "higher";
    QTest::newRow("protein 35") << "protein" << 35.0 << "high";
    QTest::newRow("protein 34.99") << "protein" << 34.99 << "good";
    QTest::newRow("protein 25") << "protein" << 25.0 << "good";
    QTest::newRow("protein 24.99") << "protein" << 24.99 << "moderate";
    // Fibre words start where the Diet targets' High (≥5%) and Moderate (≥3%) do.
    QTest::newRow("fibre 15") << "fibre" << 15.0 << "very high";
    QTest::newRow("fibre 14.99") << "fibre" << 14.99 << "high";
    // No limit lies at 8: it gets the same word as 5 and 14.99.
    QTest::newRow("fibre 8") << "fibre" << 8.0 << "high";
    QTest::newRow("fibre 5") << "fibre" << 5.0 << "high";
    QTest::newRow("fibre 4.99") << "fibre" << 4.99 << "moderate";
    QTest::newRow("fibre 4") << "fibre" << 4.0 << "moderate";
    QTest::newRow("fibre 3") << "fibre" << 3.0 << "moderate";
    QTest::newRow("fibre 2.99") << "fibre" << 2.99 << "low";
}

void TestNutrition::bands() {
    QFETCH(QString, function);
    QFETCH(double, value);
    QFETCH(QString, expected);
    // The function column picks the call. Whatever is neither "carb" nor "protein" falls through
    // to the fibre check, so a new function needs its own branch.
    if (function == QLatin1String("carb")) {
        QCOMPARE(nutrition::carb_band(value), expected);
        QCOMPARE(nutrition::carb_band(none), QString());
    } else if (function == QLatin1String("protein")) {
        QCOMPARE(nutrition::protein_level(value), expected);
    } else {
        QCOMPARE(nutrition::fibre_level(value), expected);
    }
}

void TestNutrition::meal_fat_badge_data() {
    QTest::addColumn<Figure>("fat");
    QTest::addColumn<Badge>("expected");
    using namespace nutrition;
    // Meal rows use their own colours: 14 is still green here, while the finder's fat badge is
    // already blue at 12.5.
    QTest::newRow("14 green") << Figure(14) << badge(GREEN, "14.0% fat");
    // 14.05 is stored slightly above its decimal value, so it rounds to 14.1 and isn't a tie; 0.25
    // below is a true tie and goes to the even 0.2.
    QTest::newRow("14.05 meal amber") << Figure(14.05) << badge(MEAL_AMBER, "14.1% fat");
    QTest::newRow("18 meal amber") << Figure(18) << badge(MEAL_AMBER, "18.0% fat");
    QTest::newRow("mackerel in brine red") << calc_dmb(7.2, 74) << badge(RED, "27.7% fat");
    QTest::newRow("half to even") << Figure(0.25) << badge(GREEN, "0.2% fat");
    QTest::newRow("missing") << none << badge(GREY, "fat unknown");
}

void TestNutrition::meal_fat_badge() {
    QFETCH(Figure, fat);
    QTEST(nutrition::meal_fat_badge(fat), "expected");
}

void TestNutrition::daily_energy_data() {
    QTest::addColumn<double>("weight");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("expected");
    // Energy is the factor times the weight in kg to the power 0.75: 20^0.75 = 9.4574, times 90
    // gives 851.167. Pounds are divided by 2.20462 first, so 44.1 lbs is 20.0034 kg.
    QTest::newRow("20 kg, factor 90") << 20.0 << "kg" << 90.0 << 851.1670;
    QTest::newRow("44.1 lbs, factor 90") << 44.1 << "lbs" << 90.0 << 851.2776;
    QTest::newRow("weight 0") << 0.0 << "kg" << 130.0 << 0.0;
    // A negative number has no real power of 0.75, so weights of 0 or less must give 0 instead of
    // reaching the formula.
    QTest::newRow("negative weight") << -3.0 << "lbs" << 90.0 << 0.0;
}

void TestNutrition::daily_energy() {
    QFETCH(double, weight);
    QFETCH(QString, unit);
    QFETCH(double, factor);
    QFETCH(double, expected);
    // The expected values carry four decimals, hence the tolerance of 0.001. The message prints
    // the computed value, which a plain QVERIFY wouldn't show.
    QVERIFY2(std::abs(nutrition::daily_energy(weight, unit, factor) - expected) < 1e-3,
             qPrintable(QString::number(nutrition::daily_energy(weight, unit, factor), 'f', 6)));
}

void TestNutrition::badge_style() {
    QCOMPARE(nutrition::fat_badge(10.0).style(),
             QStringLiteral("background:#e6f0eb; color:#1f7a4d; border-radius:8px; "
                            "padding:2px 8px; font-size:12px; font-weight:700;"));
}

void TestNutrition::food_types() {
    using namespace food_types;
    QCOMPARE(FOOD_TYPES(), QStringList({"Dry", "Wet", "Topper", "Treat", "Fresh", "Veg", "Fish"}));
    QCOMPARE(typical_moisture(QStringLiteral("Wet")), 78.0);
    QCOMPARE(typical_moisture(QStringLiteral("Fish")), 70.0);
    // A type outside the list falls back to 8.
    QCOMPARE(typical_moisture(QStringLiteral("Biscuit")), 8.0);
    // Joined in this order, the two lists must equal the full list, so a new type has to go into
    // exactly one of them and keep its place.
    QCOMPARE(DRY_TYPES() + WET_TYPES(), FOOD_TYPES());
}

TAVIMOR_GUILESS_TEST_MAIN(TestNutrition)
#include "test_nutrition.moc"
