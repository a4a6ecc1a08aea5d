// The Diet & weight page, part one: daily calories, diet targets, the meal
// builder with its self-balancing main food, and the saved diet.
#include "app/dog_app.h"
#include "app/main_window.h"
#include "food/foods.h"
#include "pages/diet_page.h"
#include "store/settings_keys.h"
#include "store/storage.h"
#include "test_support.h"
#include "ui/dialogs.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <memory>

using testing_support::all_by_role;
using testing_support::by_role;
using testing_support::click;
using testing_support::line_of;
using testing_support::picker;
using testing_support::set_ideal_weight;
using testing_support::spin;

namespace {

// An own food with the figures of a well-known light dry food, so the meal
// builder can be driven through its picker without a built-in list.
const QByteArray ACANA_FIXTURE = "name,type,cals_per_g,fat,moist,protein,fibre\n"
                                 "Acana Light & Fit Recipe,Dry,3.070,11.5,8.0,35.0,8.0\n";

// Types into a number box as a person would: select all, type, one
// change per keystroke.
void type_into(QDoubleSpinBox* box, const QString& text) {
    // Keys go to the spin box's inner line edit, so the page sees each partial value: typing "700"
    // passes through 7 and 70 first. Calling setValue would give it a single change.
    auto* edit = box->findChild<QLineEdit*>();
    // With the old text selected, the first key replaces it. Otherwise the digits would be
    // inserted into the number already there.
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

} // namespace

// Drives real DietPage objects through their widgets and checks labels, component figures and
// stored files. Most tests follow one order: store settings or a food file, build the page, set a
// daily target, fill in the food form, click "Add to meal", then read the rows and the total.
// Widgets are found by object name, role or button text, so renaming one in the page breaks the
// lookups here.
class TestDietPage final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row. The fixed clock
    // gives the "on 2024-05-01" that the saved-diet test expects.
    void init() { m_dir.start(QDateTime(QDate(2024, 5, 1), QTime(9, 0))); }
    // Runs after each test or data row, even one that failed, so stored settings and food files do
    // not reach the next one.
    void cleanup() { m_dir.stop(); }

    // Qt Test pairs a slot with the slot of the same name plus "_data", and runs the test once for
    // each row that one adds. Renaming one of the two breaks the pairing.
    void daily_calories_data();
    void daily_calories();
    void no_ideal_weight_asks_for_it();
    void target_reverts_to_suggestion_on_return();
    void ideal_box_filled_only_while_zero();
    void unit_or_region_change_makes_page_stale();
    void main_window_rebuilds_in_the_new_unit();
    void help_card_and_targets_chips();
    void meal_scenario_900_kcal_two_meals();
    void keyboard_stays_in_the_card_after_a_rebuild();
    void meal_row_badges_data();
    void meal_row_badges();
    void fourth_food_refused_and_refusals();
    void removing_main_food_rebalances_the_next();
    void no_target_keeps_grams_and_asks_for_weight();
    void main_food_that_cannot_make_a_meal_data();
    void main_food_that_cannot_make_a_meal();
    void saved_food_that_cannot_make_a_meal_joins_at_zero();
    void typed_figures_past_100_are_refused();
    void typed_name_matching_a_food_is_not_remembered();
    void saved_food_chips_add_at_meal_amount_then_zero();
    void save_diet_writes_plan_and_line();
    void failed_writes_warn_and_keep_the_form();

private:
    // Shared by all the tests and restarted around each one. Besides the clock, it gives access to
    // the data folder, for planting a food file before a page is built or reading one back
    // afterwards.
    testing_support::DataFixture m_dir;
};

// The ideal_kg column is the stored text and is in kilograms even when the unit is lbs. The box
// column is what the page should show after conversion. The suggested column is the text of the
// result line, and target is the value put in the daily target box.
void TestDietPage::daily_calories_data() {
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("ideal_kg");
    QTest::addColumn<int>("activity");
    QTest::addColumn<double>("box");
    QTest::addColumn<QString>("suggested");
    QTest::addColumn<double>("target");

    // The expected figures match 90, 110 and 175 kcal times kg to the power 0.75 for activity 0, 1
    // and 3. For 20 kg the power is 9.457, which gives 851 and 1655; for 10 kg it is 5.623, which
    // gives 619.
    QTest::newRow("20 kg inactive") << "kg"
                                    << "20" << 0 << 20.0 << "851" << 851.0;
    QTest::newRow("20 kg highly active") << "kg"
                                         << "20" << 3 << 20.0 << "1655" << 1655.0;
    QTest::newRow("10 kg typical") << "kg"
                                   << "10" << 1 << 10.0 << "619" << 619.0;
    // 44.1 lbs is 20.0034 kg: still 851.
    QTest::newRow("20 kg shown in lbs") << "lbs"
                                        << "20.0" << 0 << 44.1 << "851" << 851.0;
    // The calories come from the stored kg, not from the box's rounded
    // pounds: 11.5 lbs would be 5.216 kg and 311 kcal.
    QTest::newRow("5.2 kg shown in lbs") << "lbs"
                                         << "5.2" << 0 << 11.5 << "310" << 310.0;
    // The result line keeps the full figure; the box stops at 6000.
    QTest::newRow("120 kg highly active") << "kg"
                                          << "120" << 3 << 120.0 << "6345" << 6000.0;
}

void TestDietPage::daily_calories() {
    QFETCH(QString, unit);
    QFETCH(QString, ideal_kg);
    QFETCH(int, activity);
    QFETCH(double, box);
    QFETCH(QString, suggested);
    QFETCH(double, target);
    // The unit and the weight are stored before the page is built, because a page keeps the unit
    // it was built with and turns stale when the setting changes later.
    storage::set_setting(settings_keys::weight_unit, unit);
    set_ideal_weight(ideal_kg);
    DietPage page;
    // The data rows give the activity as a position in this list, so reordering its entries would
    // change which level each row tests.
    page.findChild<QComboBox*>(QStringLiteral("activity"))->setCurrentIndex(activity);
    // In pounds, 20 kg is 44.09, which the box shows as 44.1.
    QCOMPARE(spin(&page, "idealWeight")->value(), box);
    QCOMPARE(spin(&page, "idealWeight")->suffix(),
             unit == "lbs" ? QString(" lbs") : QString(" kg"));
    QVERIFY(testing_support::find_label_containing(
        &page, QStringLiteral("Suggested daily calories ≈ <b>%1 kcal</b>.").arg(suggested)));
    // The box can hold less than the line above suggests: 6345 in the label, 6000 here.
    QCOMPARE(spin(&page, "dailyTarget")->value(), target);
}

// Without a usable weight both halves of the page must ask for one: the calculator with its own
// hint, and the meal builder with a line saying the target is missing.
void TestDietPage::no_ideal_weight_asks_for_it() {
    // An unreadable stored weight counts as none.
    set_ideal_weight(QStringLiteral("inf"));
    DietPage page;
    QCOMPARE(spin(&page, "idealWeight")->value(), 0.0);
    QVERIFY(testing_support::find_label_containing(
        &page, QStringLiteral("Enter the ideal weight above to see a suggestion (or set it in My "
                              "dog → Weight).")));
    // A target of 0 stands for "no target", and the meal builder reads it that way too.
    QCOMPARE(page.daily_target(), 0.0);
    QVERIFY(testing_support::find_label_containing(
        &page, QStringLiteral("Set the ideal weight / daily target above first.")));
}

// A typed target lasts until the page is next reloaded; it is then worked out again from the ideal
// weight.
void TestDietPage::target_reverts_to_suggestion_on_return() {
    set_ideal_weight(QStringLiteral("20"));
    DietPage page;
    // At two meals a day, 700 kcal becomes 350 per meal in the line checked below.
    type_into(spin(&page, "dailyTarget"), QStringLiteral("700"));
    QCOMPARE(page.daily_target(), 700.0);
    // The typed target reaches the meal builder at once.
    QVERIFY(testing_support::find_label_containing(
        &page, QStringLiteral("<b>350 kcal per meal</b> (2× daily, from a 700 kcal/day target)")));
    // Calling reload() directly takes the place of leaving the page and coming back; the main
    // window test covers the same rule through the navigation list.
    page.reload();
    QCOMPARE(page.daily_target(), 851.0);
}

// The box counts as empty at 0 and takes the stored weight then. Once it shows a weight, a reload
// leaves it alone, so a figure being tried out is not overwritten.
void TestDietPage::ideal_box_filled_only_while_zero() {
    DietPage page;
    QCOMPARE(spin(&page, "idealWeight")->value(), 0.0);
    set_ideal_weight(QStringLiteral("20"));
    page.reload(); // the box still showed 0: filled
    QCOMPARE(spin(&page, "idealWeight")->value(), 20.0);
    set_ideal_weight(QStringLiteral("30"));
    page.reload(); // now it shows a weight: kept
    QCOMPARE(spin(&page, "idealWeight")->value(), 20.0);
    // The target follows the box, not the store: 20 kg gives 851, where the stored 30 kg would
    // give about 1154.
    QCOMPARE(page.daily_target(), 851.0);
}

// stale() tells whether the unit or food region in the settings still matches what the page was
// built with. It only reports; replacing the page is up to the window that owns it.
void TestDietPage::unit_or_region_change_makes_page_stale() {
    set_ideal_weight(QStringLiteral("20"));
    DietPage kg_page;
    QVERIFY(!kg_page.stale());
    storage::set_setting(settings_keys::weight_unit, QStringLiteral("lbs"));
    QVERIFY(kg_page.stale());

    // A page built after the change picks up the new unit from the start and is not stale, even
    // while the older page still is.
    DietPage lbs_page;
    QVERIFY(!lbs_page.stale());
    auto* ideal = spin(&lbs_page, "idealWeight");
    QCOMPARE(ideal->suffix(), QStringLiteral(" lbs"));
    // The limit is in the unit shown, so it has to be converted along with the value; 264 lbs is a
    // little under 120 kg.
    QCOMPARE(ideal->maximum(), 264.0);
    QCOMPARE(ideal->value(), 44.1);
    // Converting the display must not move the calories: 20 kg stored still gives 851.
    QCOMPARE(lbs_page.daily_target(), 851.0);

    storage::set_setting(settings_keys::food_region, QStringLiteral("es"));
    QVERIFY(lbs_page.stale());
    // An unknown key reads as "uk", which is what the page was built with.
    storage::set_setting(settings_keys::food_region, QStringLiteral("fr"));
    // Staleness is not a flag that sticks. It is judged against the current settings, so a setting
    // that comes to mean the old value again clears it.
    QVERIFY(!lbs_page.stale());
}

// Coming back to the diet row either reloads the existing page or, if the unit changed meanwhile,
// puts a new page in its place. Both paths are walked here, and both end with the target at the
// suggestion.
void TestDietPage::main_window_rebuilds_in_the_new_unit() {
    set_ideal_weight(QStringLiteral("20"));
    MainWindow window;
    window.nav()->setCurrentRow(DIET);
    auto* first = qobject_cast<DietPage*>(window.dietPage());
    QVERIFY(first);
    QCOMPARE(window.stack()->currentWidget(), first);
    QCOMPARE(spin(first, "idealWeight")->suffix(), QStringLiteral(" kg"));
    type_into(spin(first, "dailyTarget"), QStringLiteral("700"));
    // The detour through another row is needed because a list widget sends no change signal when
    // the row already current is selected again.
    window.nav()->setCurrentRow(HOME);
    window.nav()->setCurrentRow(DIET);
    // Same page, target back at the suggestion.
    QCOMPARE(window.dietPage(), first);
    QCOMPARE(first->daily_target(), 851.0);

    storage::set_setting(settings_keys::weight_unit, QStringLiteral("lbs"));
    window.nav()->setCurrentRow(HOME);
    window.nav()->setCurrentRow(DIET);
    // The page is fetched from the window again, since the pointer taken earlier belongs to the
    // page that was replaced and must not be used after this.
    auto* second = qobject_cast<DietPage*>(window.dietPage());
    QVERIFY(second && second != first);
    // A new page must also be the one on show, not merely exist beside the old one.
    QCOMPARE(window.stack()->currentWidget(), second);
    QCOMPARE(spin(second, "idealWeight")->suffix(), QStringLiteral(" lbs"));
    QCOMPARE(spin(second, "idealWeight")->value(), 44.1);
    QCOMPARE(second->daily_target(), 851.0);
}

// Covers the help card, whose closed state is stored, and the row of profile chips, which fills a
// guidance table for the chosen profile.
void TestDietPage::help_card_and_targets_chips() {
    {
        // The inner block destroys this page before the next one is built, so the second page can
        // learn that the card was closed only from the stored setting.
        DietPage page;
        auto* help = page.findChild<widgets::HelpCard*>();
        QVERIFY(help && help->isOpen());
        QVERIFY(testing_support::find_label_containing(help,
                                                       QStringLiteral("<b>Two golden rules.</b>")));
        QCOMPARE(testing_support::find_label_containing(help, QStringLiteral("<ol"))
                     ->text()
                     .count(QStringLiteral("<li")),
                 8);
        QTest::mouseClick(help->hideButton(), Qt::LeftButton);
        QVERIFY(!help->isOpen());
    }
    QCOMPARE(storage::get_setting(settings_keys::diet_help_hidden), QStringLiteral("1"));
    DietPage page;
    auto* help = page.findChild<widgets::HelpCard*>();
    QVERIFY(!help->isOpen());
    // The heading opens a closed card again, which is the way back once the hide button has been
    // used.
    QTest::mouseClick(help->header(), Qt::LeftButton);
    QVERIFY(help->isOpen());

    auto* guidance = page.findChild<QLabel*>(QStringLiteral("targetsGuidance"));
    // isHidden() is used because the page is never shown in this test: isVisible() would be false
    // for every widget on it, whatever its own state.
    QVERIFY(guidance->isHidden());
    // With no chip chosen there is no profile to give advice for, which is why the guidance starts
    // hidden.
    for (QPushButton* chip :
         page.findChild<QWidget*>(QStringLiteral("profileChips"))->findChildren<QPushButton*>())
        QVERIFY(!chip->isChecked());
    click(&page, QStringLiteral("Underweight"));
    QVERIFY(!guidance->isHidden());
    QVERIFY(guidance->text().contains(QStringLiteral("<td>Protein</td><td>≥30%</td>")));
    QVERIFY(guidance->text().contains(QStringLiteral("<td>Fibre</td><td>Keep lower</td>")));
    QVERIFY(guidance->text().contains(QStringLiteral("<td>Fat</td><td>Not a priority</td>")));
    QVERIFY(guidance->text().contains(
        QStringLiteral("<td>Carbohydrate (Est., NFE)</td><td>Not a priority</td>")));
    // Choosing another chip rewrites the whole table. The check that "Keep lower" is gone proves
    // that no row of the previous profile is left behind.
    click(&page, QStringLiteral("Overweight"));
    QVERIFY(guidance->text().contains(QStringLiteral("<td>Fat</td><td>≤10%</td>")));
    QVERIFY(!guidance->text().contains(QStringLiteral("Keep lower")));
    auto* over = testing_support::find_button(&page, QStringLiteral("Overweight"));
    auto* under = testing_support::find_button(&page, QStringLiteral("Underweight"));
    // The chips exclude each other, so picking one has to release the other.
    QVERIFY(over->isChecked() && !under->isChecked());
    // Clicking the checked chip again keeps it checked.
    QTest::mouseClick(over, Qt::LeftButton);
    QVERIFY(over->isChecked());
}

// Daily target 900, two meals: 450 kcal per meal.
void TestDietPage::meal_scenario_900_kcal_two_meals() {
    // The food file is in place before the page is built, so the food is already a line in the dry
    // picker when the test looks for it.
    m_dir->write(storage::USER_FOODS_FILE, ACANA_FIXTURE);
    DietPage page;
    type_into(spin(&page, "dailyTarget"), QStringLiteral("900"));
    QCOMPARE(spin(&page, "mealsPerDay")->value(), 2.0);

    QComboBox* dry = picker(&page, "dry");
    const int acana = line_of(dry, QStringLiteral("Acana Light & Fit Recipe"));
    QVERIFY(acana > 0);
    dry->setCurrentIndex(acana);
    // Picking a food fills the form: 3.070 kcal per gram becomes 307 per 100 g, and 450 / 3.07 =
    // 146.58 g is rounded to 147 in the grams box.
    QCOMPARE(spin(&page, "kcalPer100")->value(), 307.0);
    QCOMPARE(spin(&page, "gramsFed")->value(), 147.0);
    QCOMPARE(by_role(&page, "suggestion")->text(),
             QStringLiteral("Suggested for your dog's 450 kcal/meal target: <b>147 g</b> of this "
                            "food — adjust if mixing with another food."));
    click(&page, QStringLiteral("Add to meal"));
    QCOMPARE(page.components().size(), 1);
    // The component keeps the unrounded 146.58 g, which makes exactly 450 kcal. The 147 in the row
    // is only for display; fed as it stands, it would be 451.29 kcal.
    QVERIFY(qAbs(page.components().at(0).grams - 146.58) < 0.01);
    QCOMPARE(by_role(&page, "rowGrams")->text(), QStringLiteral("147 g"));
    QCOMPARE(by_role(&page, "rowKcal")->text(), QStringLiteral("— 450 kcal"));
    // This label is looked up once and read throughout the test, because the page updates it in
    // place. The widgets in the meal rows are replaced and have to be found again.
    auto* total = page.findChild<QLabel*>(QStringLiteral("mealTotal"));
    QCOMPARE(total->text(), QStringLiteral("This meal: <b>450 kcal</b> — on target."));
    QCOMPARE(total->styleSheet(), QStringLiteral("color:#1f7a4d; font-size:14px;"));
    QCOMPARE(by_role(&page, "baseNote")->text(),
             QStringLiteral("The main food's amount fills the meal automatically. Add another "
                            "food and it will adjust."));
    // The form is reset for the next food.
    QCOMPARE(dry->currentIndex(), 0);
    QCOMPARE(spin(&page, "gramsFed")->value(), 0.0);
    QVERIFY(by_role(&page, "suggestion")->text().isEmpty());

    // A typed topper of 100 kcal per 100 g, 60 g.
    QTest::keyClicks(page.findChild<QLineEdit*>(QStringLiteral("foodName")),
                     QStringLiteral("Chicken topper"));
    spin(&page, "kcalPer100")->setValue(100);
    spin(&page, "gramsFed")->setValue(60);
    // The topper brings 60 kcal, which leaves 390 of the 450 for the main food: 390 / 3.07 =
    // 127.04 g. The first food gives way and the added one keeps its 60 g.
    click(&page, QStringLiteral("Add to meal"));
    QCOMPARE(page.components().size(), 2);
    // Rows follow the order of the components, so index 0 is the main food. Its tag appears now
    // that there is a second food to tell it from.
    const QList<QLabel*> names = all_by_role(&page, "rowName");
    QCOMPARE(names.at(0)->text(), QStringLiteral("Acana Light & Fit Recipe · main food"));
    QVERIFY(!names.at(0)->styleSheet().contains(QStringLiteral("italic")));
    QCOMPARE(names.at(1)->text(), QStringLiteral("Chicken topper"));
    QVERIFY(names.at(1)->styleSheet().contains(QStringLiteral("italic")));
    QCOMPARE(all_by_role(&page, "rowGrams").at(0)->text(), QStringLiteral("127 g"));
    QCOMPARE(all_by_role(&page, "rowKcal").at(0)->text(), QStringLiteral("— 390 kcal"));
    // The note compares the balanced amount with the 147 g the form held when the food was added,
    // so that figure has to be kept beside the calculated one.
    QCOMPARE(by_role(&page, "rowNote")->text(),
             QStringLiteral("You entered <b>147 g</b> (451 kcal), but your meal allowance works "
                            "out at a different amount — so this has been set to <b>127 g</b> "
                            "to match your target."));
    QVERIFY(total->text().endsWith(QStringLiteral("— on target.")));
    QVERIFY(by_role(&page, "baseNote")->isHidden()); // the row's note speaks
    // A food typed by name is also remembered: 100 kcal per 100 g is written as 1.000 per gram,
    // Dry supplies the 8.0 moisture, and the untouched protein and fibre stay blank instead of
    // turning into 0.
    QVERIFY(
        m_dir->read(storage::USER_FOODS_FILE).contains("Chicken topper,Dry,1.000,0.0,8.0,,\r\n"));
    QCOMPARE(page.all_foods().last().name, QStringLiteral("Chicken topper"));

    // Use my amount: back to 147 g, 511 kcal, red.
    auto* tick = page.findChild<QCheckBox*>(QStringLiteral("useMyAmount"));
    QCOMPARE(tick->text(), QStringLiteral("Use my amount instead"));
    tick->click();
    // The click rebuilds the row, so the old tick box may be gone and the new one is looked up
    // before it is read.
    tick = page.findChild<QCheckBox*>(QStringLiteral("useMyAmount"));
    QCOMPARE(tick->text(), QStringLiteral("Using your own amount"));
    QVERIFY(tick->isChecked());
    auto* locked = page.findChild<widgets::EasySpin*>(QStringLiteral("lockedGrams"));
    QVERIFY(locked);
    // Locking starts from the 147 g first entered, not from the balanced 127. The total is then
    // 451.29 + 60 = 511 kcal, 61 above the target.
    QCOMPARE(locked->value(), 147.0);
    QVERIFY(qAbs(page.components().at(0).kcal - 451.29) < 0.01);
    QCOMPARE(total->text(),
             QStringLiteral("This meal: <b>511 kcal</b> — about 61 kcal over the 450 target."));
    QCOMPARE(total->styleSheet(), QStringLiteral("color:#c0392b; font-size:14px;"));
    QVERIFY(by_role(&page, "rowNote")
                ->text()
                .startsWith(QStringLiteral(
                    "You're feeding <b>147 g</b> (451 kcal). The calculated amount for your "
                    "meal target would be <b>127 g</b>.")));

    // Typing 120 updates the row in place: the same box, 368 kcal, 428 on target.
    type_into(locked, QStringLiteral("120"));
    QCOMPARE(page.findChild<widgets::EasySpin*>(QStringLiteral("lockedGrams")), locked);
    QCOMPARE(all_by_role(&page, "rowKcal").at(0)->text(), QStringLiteral("— 368 kcal"));
    QCOMPARE(total->text(), QStringLiteral("This meal: <b>428 kcal</b> — on target."));

    // Unticking goes back to the balanced amount.
    page.findChild<QCheckBox*>(QStringLiteral("useMyAmount"))->click();
    QCOMPARE(all_by_role(&page, "rowGrams").at(0)->text(), QStringLiteral("127 g"));
}

// A rebuilt meal row, or a help card closed from its own button, keeps the
// keyboard in the card: a second Space acts there again, never on a control
// outside it (the header's Emergency button).
void TestDietPage::keyboard_stays_in_the_card_after_a_rebuild() {
    m_dir->write(storage::USER_FOODS_FILE, ACANA_FIXTURE);
    DietPage page;
    page.resize(1100, 800);
    page.show();
    page.activateWindow();
    // Keyboard focus is only given inside an active window, so unlike the other tests this one
    // shows the page and waits for it to become active.
    QVERIFY(QTest::qWaitForWindowActive(&page));
    // Asked afresh each time, because the widget holding the focus changes with every step below.
    auto focused = [] { return QApplication::focusWidget(); };

    auto* help = page.findChild<widgets::HelpCard*>();
    help->hideButton()->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(focused(), help->hideButton());
    // Keys are sent to whatever has the focus, as a real keyboard would do, so a focus that
    // strayed elsewhere would show up as the wrong control reacting.
    QTest::keyClick(focused(), Qt::Key_Space);
    QVERIFY(!help->isOpen());
    // Closing the card takes its hide button away while it holds the focus. The heading is the
    // control of the card that remains, so the focus has to move there; the wait allows for a move
    // that comes a little later.
    QTRY_COMPARE(focused(), help->header());
    QTest::keyClick(focused(), Qt::Key_Space); // the heading opens it again
    QVERIFY(help->isOpen());

    type_into(spin(&page, "dailyTarget"), QStringLiteral("900"));
    QComboBox* dry = picker(&page, "dry");
    dry->setCurrentIndex(line_of(dry, QStringLiteral("Acana Light & Fit Recipe")));
    click(&page, QStringLiteral("Add to meal"));
    QTest::keyClicks(page.findChild<QLineEdit*>(QStringLiteral("foodName")),
                     QStringLiteral("Chicken topper"));
    spin(&page, "kcalPer100")->setValue(100);
    spin(&page, "gramsFed")->setValue(60);
    click(&page, QStringLiteral("Add to meal"));
    QCOMPARE(page.components().size(), 2);

    // Two foods are needed here: the tick box appears once the main food's amount has been changed
    // from the one entered.
    auto* tick = page.findChild<QCheckBox*>(QStringLiteral("useMyAmount"));
    tick->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(focused(), tick);
    QTest::keyClick(tick, Qt::Key_Space);
    QVERIFY(page.components().at(0).locked);
    // The row was rebuilt: the keyboard is on the new row's tick box.
    QTRY_VERIFY(focused() && focused()->objectName() == QStringLiteral("useMyAmount"));
    // Comparing with the old pointer proves that this is a new widget and that the focus was
    // handed over on purpose.
    QVERIFY(focused() != tick);
    QTest::keyClick(focused(), Qt::Key_Space);
    QVERIFY(!page.components().at(0).locked);
    QTRY_VERIFY(focused() && focused()->objectName() == QStringLiteral("useMyAmount"));

    // Removing the second food leaves the keyboard on the remaining row's
    // remove button.
    QList<QAbstractButton*> removes;
    // findChildren also returns hidden buttons, so only visible ones are counted, which works here
    // because the page is on screen.
    for (QAbstractButton* b : page.findChildren<QAbstractButton*>())
        if (b->text() == QStringLiteral("✕") && b->isVisible())
            removes.append(b);
    QCOMPARE(removes.size(), 2);
    // The last button belongs to the second food. Removing that row destroys the focused widget,
    // so the focus must pass to the row that is left.
    removes.last()->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(focused(), removes.last());
    QTest::keyClick(focused(), Qt::Key_Space);
    QCOMPARE(page.components().size(), 1);
    QTRY_VERIFY(focused() && qobject_cast<QAbstractButton*>(focused()) &&
                static_cast<QAbstractButton*>(focused())->text() == QStringLiteral("✕"));
}

// Badge figures are shares of the dry matter, not of the food as served: 11.5 g of fat at 8%
// moisture is 11.5 / 92 = 12.5%. In a wet food the same step turns 3.5 at 78% moisture into 3.5 /
// 22 = 15.9%.
void TestDietPage::meal_row_badges_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<double>("fat");
    QTest::addColumn<double>("moist");
    QTest::addColumn<double>("protein");
    QTest::addColumn<QStringList>("badges"); // text:colour
    // A fat of 0 is read as not given and gets a grey badge, while a protein of 0 gets no badge at
    // all.
    QTest::newRow("fat 0 is unknown")
        << "Dry" << 0.0 << 8.0 << 0.0 << QStringList{"fat unknown:#6b7d8d"};
    QTest::newRow("low fat, green")
        << "Dry" << 11.5 << 8.0 << 35.0 << QStringList{"12.5% fat:#1f7a4d", "P 38%:#1f7a4d"};
    QTest::newRow("meal amber") << "Wet" << 3.5 << 78.0 << 0.0 << QStringList{"15.9% fat:#b9770f"};
    // Mackerel in brine stands out in red.
    QTest::newRow("red") << "Fish" << 7.2 << 74.0 << 17.0
                         << QStringList{"27.7% fat:#c0392b", "P 65%:#1f7a4d"};
}

void TestDietPage::meal_row_badges() {
    QFETCH(QString, type);
    QFETCH(double, fat);
    QFETCH(double, moist);
    QFETCH(double, protein);
    QFETCH(QStringList, badges);
    DietPage page;
    // The type is chosen before the moisture because a type brings its own moisture figure, as Wet
    // does with 78, which could otherwise replace the row's value.
    page.findChild<QComboBox*>(QStringLiteral("foodType"))->setCurrentText(type);
    spin(&page, "kcalPer100")->setValue(100);
    spin(&page, "gramsFed")->setValue(100);
    spin(&page, "foodFat")->setValue(fat);
    spin(&page, "foodMoisture")->setValue(moist);
    spin(&page, "foodProtein")->setValue(protein);
    QTest::keyClicks(page.findChild<QLineEdit*>(QStringLiteral("foodName")), QStringLiteral("X"));
    click(&page, QStringLiteral("Add to meal"));
    QStringList shown;
    auto* row = page.findChild<QFrame*>(QStringLiteral("mealRow"));
    // Badges have no name of their own here, so they are recognised by a style sheet that starts
    // with a background. The text colour is the seven characters, such as #1f7a4d, after the six
    // of "color:". Their order counts too, fat before protein.
    for (QLabel* l : row->findChildren<QLabel*>()) {
        const QString style = l->styleSheet();
        const qsizetype at = style.indexOf(QStringLiteral("color:"));
        if (style.startsWith(QStringLiteral("background:")) && at > 0)
            shown << l->text() + QStringLiteral(":") + style.mid(at + 6, 7);
    }
    QCOMPARE(shown, badges);
}

// Walks through the refusals in turn: saving an empty meal, adding a food without grams, and
// adding a fourth food. Each shows a dialog and leaves the meal as it was.
void TestDietPage::fourth_food_refused_and_refusals() {
    DietPage page;
    type_into(spin(&page, "dailyTarget"), QStringLiteral("900"));
    click(&page, QStringLiteral("Save this diet"));
    QCOMPARE(dialogs::shown().last().title, QStringLiteral("Nothing to save yet"));
    // Calories alone are not enough; the grams are still 0, so the food is turned away.
    spin(&page, "kcalPer100")->setValue(100);
    click(&page, QStringLiteral("Add to meal"));
    QCOMPARE(dialogs::shown().last().title, QStringLiteral("A bit more needed"));
    QCOMPARE(dialogs::shown().last().text,
             QStringLiteral("Enter the food's calories per 100 g and the grams fed before adding "
                            "it."));
    QVERIFY(page.components().isEmpty());
    for (int i = 0; i < 3; ++i) {
        // Both figures are entered again on each pass because a successful add clears the form.
        spin(&page, "kcalPer100")->setValue(100);
        spin(&page, "gramsFed")->setValue(50);
        click(&page, QStringLiteral("Add to meal"));
    }
    QCOMPARE(page.components().size(), 3);
    // No name typed and nothing picked: "Food", not remembered.
    QCOMPARE(page.components().at(1).name, QStringLiteral("Food"));
    QVERIFY(!m_dir->exists(storage::USER_FOODS_FILE));
    // The earlier dialogs are cleared so that the count below covers the fourth food alone.
    dialogs::clear();
    spin(&page, "kcalPer100")->setValue(100);
    spin(&page, "gramsFed")->setValue(50);
    click(&page, QStringLiteral("Add to meal"));
    QCOMPARE(page.components().size(), 3);
    QCOMPARE(dialogs::shown().size(), 1);
    QCOMPARE(dialogs::shown().at(0).title, QStringLiteral("Meal is full"));
    QCOMPARE(dialogs::shown().at(0).text,
             QStringLiteral("A meal already has 3 foods — remove one first."));
    // The refused food stays in the form.
    QCOMPARE(spin(&page, "gramsFed")->value(), 50.0);
}

// The first component is the main food by its position, so removing it hands that part to the next
// one, which is then balanced afresh.
void TestDietPage::removing_main_food_rebalances_the_next() {
    DietPage page;
    type_into(spin(&page, "dailyTarget"), QStringLiteral("900"));
    spin(&page, "kcalPer100")->setValue(300);
    spin(&page, "gramsFed")->setValue(150);
    click(&page, QStringLiteral("Add to meal"));
    spin(&page, "kcalPer100")->setValue(100);
    spin(&page, "gramsFed")->setValue(60);
    click(&page, QStringLiteral("Add to meal"));
    // The topper takes 60 of the 450 kcal, and the remaining 390 at 3 kcal per gram make 130 g,
    // not the 150 typed.
    QCOMPARE(page.components().at(0).grams, 130.0);
    QCOMPARE(page.components().at(1).grams, 60.0);
    // The search returns the first matching button, which is the one in the main food's row.
    auto* remove =
        qobject_cast<QPushButton*>(testing_support::find_button(&page, QStringLiteral("✕")));
    QVERIFY(remove);
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(page.components().size(), 1);
    // The topper is now the main food, filling the whole 450 kcal.
    QCOMPARE(page.components().at(0).grams, 450.0);
    QCOMPARE(by_role(&page, "rowGrams")->text(), QStringLiteral("450 g"));
    // A food on its own needs no tag to tell it from others, so the name stands plain.
    QVERIFY(!by_role(&page, "rowName")->text().contains(QStringLiteral("main food")));
}

// With no target there is nothing to balance against: the typed grams stand, and the total gives
// the 450 kcal without a verdict and in a neutral colour.
void TestDietPage::no_target_keeps_grams_and_asks_for_weight() {
    DietPage page;
    QCOMPARE(page.daily_target(), 0.0);
    spin(&page, "kcalPer100")->setValue(300);
    spin(&page, "gramsFed")->setValue(150);
    click(&page, QStringLiteral("Add to meal"));
    QCOMPARE(page.components().at(0).grams, 150.0);
    QCOMPARE(by_role(&page, "rowGrams")->text(), QStringLiteral("150 g"));
    QVERIFY(by_role(&page, "baseNote")
                ->text()
                .startsWith(QStringLiteral("Set your dog's weight in the calculator above")));
    auto* total = page.findChild<QLabel*>(QStringLiteral("mealTotal"));
    QCOMPARE(total->text(), QStringLiteral("This meal: <b>450 kcal</b>"));
    QCOMPARE(total->styleSheet(), QStringLiteral("color:#16293b; font-size:14px;"));
}

// Two things rule a food out as the whole meal: needing more grams than the boxes allow, or being
// of a type fed in small amounts. Such a food keeps the typed grams, and the note asks for a main
// food instead of the amount being raised.
void TestDietPage::main_food_that_cannot_make_a_meal_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("kcal_100");
    QTest::addColumn<QString>("grams"); // typed in the form
    QTest::addColumn<QString>("row");   // grams the row shows
    QTest::addColumn<QString>("total"); // the meal total, 450 kcal a meal
    QTest::addColumn<bool>("balanced"); // else the can't-make-a-meal note
    // A broth would need 11,250 g, far past the 2000 g the boxes allow.
    QTest::newRow("broth typed as wet") << "Wet" << 4 << "300"
                                        << "300 g"
                                        << "This meal: <b>12 kcal</b> — about 438 kcal under the "
                                           "450 target."
                                        << false;
    // As much as the grams box takes is still not a meal.
    QTest::newRow("broth at the most the box takes")
        << "Wet" << 4 << "2000"
        << "2000 g"
        << "This meal: <b>80 kcal</b> — about 370 kcal under the 450 target." << false;
    // Within reach (1800 g) a wet food is balanced as usual.
    QTest::newRow("thin wet food within the box")
        << "Wet" << 25 << "1800"
        << "1800 g"
        << "This meal: <b>450 kcal</b> — on target." << true;
    // Fed in small amounts only, whatever the calories.
    QTest::newRow("topper") << "Topper" << 110 << "60"
                            << "60 g"
                            << "This meal: <b>66 kcal</b> — about 384 kcal under the 450 target."
                            << false;
    // At 3.2 kcal per gram, 140.6 g would reach 450 kcal, well within the box, so it is the type
    // that decides here.
    QTest::newRow("treat") << "Treat" << 320 << "20"
                           << "20 g"
                           << "This meal: <b>64 kcal</b> — about 386 kcal under the 450 target."
                           << false;
    // This one would need 562.5 g, also within reach, and is refused by its type in the same way.
    QTest::newRow("veg") << "Veg" << 80 << "100"
                         << "100 g"
                         << "This meal: <b>80 kcal</b> — about 370 kcal under the 450 target."
                         << false;
}

void TestDietPage::main_food_that_cannot_make_a_meal() {
    QFETCH(QString, type);
    QFETCH(int, kcal_100);
    QFETCH(QString, grams);
    QFETCH(QString, row);
    QFETCH(QString, total);
    QFETCH(bool, balanced);
    DietPage page;
    type_into(spin(&page, "dailyTarget"), QStringLiteral("900"));
    QTest::keyClicks(page.findChild<QLineEdit*>(QStringLiteral("foodName")),
                     QStringLiteral("Bone broth"));
    // The type has to be set before adding, since it is part of what decides whether the food may
    // be balanced.
    page.findChild<QComboBox*>(QStringLiteral("foodType"))->setCurrentText(type);
    type_into(spin(&page, "kcalPer100"), QString::number(kcal_100));
    type_into(spin(&page, "gramsFed"), grams);
    click(&page, QStringLiteral("Add to meal"));
    QCOMPARE(page.components().size(), 1);
    QCOMPARE(by_role(&page, "rowGrams")->text(), row);
    QCOMPARE(page.findChild<QLabel*>(QStringLiteral("mealTotal"))->text(), total);
    // Nothing was changed behind the user's back, so there is no note about it and no tick box to
    // undo it. In the balanced row the typed 1800 g already equals 450 / 0.25.
    QVERIFY(!by_role(&page, "rowNote")); // no "set to … g to match your target"
    QVERIFY(!page.findChild<QCheckBox*>(QStringLiteral("useMyAmount")));
    const QString note = by_role(&page, "baseNote")->text();
    if (balanced)
        QVERIFY2(note.startsWith(QStringLiteral("The main food's amount fills the meal")),
                 qPrintable(note));
    else
        QCOMPARE(note, QStringLiteral("Bone broth can't make up a meal on its own — add your "
                                      "dog's main food first."));
}

// A food added from its chip has no typed grams to fall back on. If it cannot be the whole meal it
// therefore enters at 0 g, not at an impossible or misleading amount.
void TestDietPage::saved_food_that_cannot_make_a_meal_joins_at_zero() {
    m_dir->write(storage::USER_FOODS_FILE, "name,type,cals_per_g,fat,moist,protein,fibre\n"
                                           "Beef broth,Wet,0.040,0.1,96,2.6,0.1\n"
                                           "Chicken topper,Topper,1.100,5,78,14,0.5\n"
                                           "Light dry,Dry,3.000,9,8,30,4\n");
    DietPage page;
    type_into(spin(&page, "dailyTarget"), QStringLiteral("900"));
    auto* total = page.findChild<QLabel*>(QStringLiteral("mealTotal"));
    // Looked up at each use, because the remove button belongs to a row that goes away with its
    // food.
    auto remove = [&page] { return testing_support::find_button(&page, QStringLiteral("✕")); };
    // The two foods cover both grounds: the broth would need 11,250 g, and the topper is ruled out
    // by its type although 409 g would do.
    for (const QString& name : {QStringLiteral("Beef broth"), QStringLiteral("Chicken topper")}) {
        QTest::mouseClick(testing_support::find_button(&page, name), Qt::LeftButton);
        QCOMPARE(page.components().size(), 1);
        QCOMPARE(by_role(&page, "rowGrams")->text(), QStringLiteral("0 g"));
        QCOMPARE(total->text(),
                 QStringLiteral("This meal: <b>0 kcal</b> — about 450 kcal under the 450 target."));
        QCOMPARE(by_role(&page, "baseNote")->text(),
                 name + QStringLiteral(" can't make up a meal on its own — add your dog's main "
                                       "food first."));
        // The meal is emptied each time so that the next food comes in first and is judged as the
        // main food.
        QTest::mouseClick(remove(), Qt::LeftButton);
    }
    // A food that can make up the meal still comes in at the meal's amount.
    QTest::mouseClick(testing_support::find_button(&page, QStringLiteral("Light dry")),
                      Qt::LeftButton);
    // 450 kcal at 3 kcal per gram is 150 g.
    QCOMPARE(by_role(&page, "rowGrams")->text(), QStringLiteral("150 g"));
    QCOMPARE(total->text(), QStringLiteral("This meal: <b>450 kcal</b> — on target."));
}

// Fat, protein and moisture are shares of the same 100 g, so together they cannot pass 100. The
// check comes before anything is added or written.
void TestDietPage::typed_figures_past_100_are_refused() {
    DietPage page;
    type_into(spin(&page, "dailyTarget"), QStringLiteral("900"));
    auto* name = page.findChild<QLineEdit*>(QStringLiteral("foodName"));
    QTest::keyClicks(name, QStringLiteral("Home-made stew"));
    // Choosing Wet also supplies the 78 moisture, which counts towards the sum although nobody
    // typed it.
    page.findChild<QComboBox*>(QStringLiteral("foodType"))->setCurrentText(QStringLiteral("Wet"));
    type_into(spin(&page, "kcalPer100"), QStringLiteral("90"));
    type_into(spin(&page, "gramsFed"), QStringLiteral("400"));
    type_into(spin(&page, "foodFat"), QStringLiteral("6"));
    // The sum is 102, just over the limit.
    type_into(spin(&page, "foodProtein"), QStringLiteral("18")); // 6 + 18 + 78 moisture
    dialogs::clear();
    click(&page, QStringLiteral("Add to meal"));
    QCOMPARE(dialogs::shown().size(), 1);
    QCOMPARE(dialogs::shown().at(0).kind, QStringLiteral("warning"));
    QCOMPARE(dialogs::shown().at(0).text,
             QStringLiteral("These figures add up to more than 100 g in every 100 g — check the "
                            "label."));
    QVERIFY(page.components().isEmpty());
    QVERIFY(!m_dir->exists(storage::USER_FOODS_FILE));
    // Nothing typed is lost: mending the protein adds the food.
    QCOMPARE(name->text(), QStringLiteral("Home-made stew"));
    QCOMPARE(spin(&page, "gramsFed")->value(), 400.0);
    // Now 6 + 12 + 78 = 96, which passes, and the same form is accepted without retyping the rest.
    type_into(spin(&page, "foodProtein"), QStringLiteral("12"));
    click(&page, QStringLiteral("Add to meal"));
    QCOMPARE(page.components().size(), 1);
    QVERIFY(
        m_dir->read(storage::USER_FOODS_FILE).contains("Home-made stew,Wet,0.900,6.0,78.0,12.0,"));
}

// A typed name is compared with the known foods without regard to capitals or outer spaces. A
// match is added to the meal but not stored a second time.
void TestDietPage::typed_name_matching_a_food_is_not_remembered() {
    m_dir->write(storage::USER_FOODS_FILE, ACANA_FIXTURE);
    DietPage page;
    QTest::keyClicks(page.findChild<QLineEdit*>(QStringLiteral("foodName")),
                     QStringLiteral("  ACANA light & fit recipe "));
    spin(&page, "kcalPer100")->setValue(307);
    spin(&page, "gramsFed")->setValue(100);
    click(&page, QStringLiteral("Add to meal"));
    QCOMPARE(page.components().size(), 1);
    // The spaces are trimmed but the typed capitals stay; the name is not swapped for the stored
    // spelling.
    QCOMPARE(page.components().at(0).name, QStringLiteral("ACANA light & fit recipe"));
    QVERIFY(page.components().at(0).custom);
    // Comparing the whole file also catches a rewrite with the same foods: the fixture ends its
    // lines with \n, while the page writes \r\n.
    QCOMPARE(m_dir->read(storage::USER_FOODS_FILE), ACANA_FIXTURE);
    // One more than the built-in list: the food from the file is there once.
    QCOMPARE(page.all_foods().size(), foods::FOODS().size() + 1);
}

// The first chip fills the meal, and a later one joins at 0 g for the user to set. The food file
// also leaves some figures blank, which must not keep a food from being offered.
void TestDietPage::saved_food_chips_add_at_meal_amount_then_zero() {
    m_dir->write(storage::USER_FOODS_FILE, "name,type,cals_per_g,fat,moist,protein,fibre\n"
                                           "Rex & <Max> mix,Wet,1.000,4,78,,\n"
                                           "Plain rice,Veg,,0.3,68,2.7,0.4\n");
    DietPage page;
    type_into(spin(&page, "dailyTarget"), QStringLiteral("900"));
    auto* chip = testing_support::find_button(&page, QStringLiteral("Rex & <Max> mix"));
    QVERIFY(chip);
    // A button reads a single & as the mark of a shortcut key, so the chip doubles it. The row's
    // label below shows the name with one.
    QCOMPARE(chip->text(), QStringLiteral("Rex && <Max> mix"));
    QTest::mouseClick(chip, Qt::LeftButton);
    QCOMPARE(page.components().at(0).grams, 450.0);
    QCOMPARE(by_role(&page, "rowName")->text(), QStringLiteral("Rex & <Max> mix"));
    QTest::mouseClick(testing_support::find_button(&page, QStringLiteral("Plain rice")),
                      Qt::LeftButton);
    // The meal is already full, so the second food takes nothing from it. Its calories are blank
    // in the file and count as 0, while its protein of 2.7 still comes along.
    QCOMPARE(page.components().at(1).grams, 0.0);
    QCOMPARE(page.components().at(1).kcal, 0.0);
    QCOMPARE(page.components().at(1).protein, std::optional<double>(2.7));
    QVERIFY(page.components().at(1).custom);
}

// What is saved is the meal as balanced, not as typed: 147 g goes in and 134 g comes out. The plan
// is read back from storage to check the file and not only the page.
void TestDietPage::save_diet_writes_plan_and_line() {
    DietPage page;
    QCOMPARE(by_role(&page, "savedDiet")->text(), QStringLiteral("No diet saved yet."));
    type_into(spin(&page, "dailyTarget"), QStringLiteral("900"));
    spin(&page, "kcalPer100")->setValue(307);
    spin(&page, "gramsFed")->setValue(147);
    spin(&page, "foodFat")->setValue(11.5);
    spin(&page, "foodProtein")->setValue(35);
    QTest::keyClicks(page.findChild<QLineEdit*>(QStringLiteral("foodName")),
                     QStringLiteral("Light dry"));
    click(&page, QStringLiteral("Add to meal"));
    // The moisture is left alone after this, so the 78.0 found in the saved plan comes from
    // choosing Wet.
    page.findChild<QComboBox*>(QStringLiteral("foodType"))->setCurrentText(QStringLiteral("Wet"));
    spin(&page, "kcalPer100")->setValue(80);
    // 50 g at 80 kcal per 100 g is 40 kcal, which the main food gives up.
    spin(&page, "gramsFed")->setValue(50);
    click(&page, QStringLiteral("Add to meal"));
    dialogs::clear();
    click(&page, QStringLiteral("Save this diet"));
    QCOMPARE(dialogs::shown().size(), 1);
    QCOMPARE(dialogs::shown().at(0).title, QStringLiteral("Diet saved"));
    QCOMPARE(dialogs::shown().at(0).text,
             QStringLiteral("This diet has been saved to your vet report."));
    QCOMPARE(by_role(&page, "savedDiet")->text(),
             QStringLiteral("Saved: 2 food(s), on 2024-05-01."));
    // The plan holds text: target, meals, grams and kcal as whole numbers, fat, moisture and
    // protein with one decimal. A figure that was not given, like the fibre here, is an empty
    // string and not "0.0".
    const storage::Diet diet = storage::load_diet();
    QCOMPARE(diet.daily_target, QStringLiteral("900"));
    QCOMPARE(diet.meals_per_day, QStringLiteral("2"));
    QCOMPARE(diet.components.size(), 2);
    // Main food: (450 - 40) / 3.07 = 133.55 g.
    QCOMPARE(diet.components.at(0).name, QStringLiteral("Light dry"));
    QCOMPARE(diet.components.at(0).grams, QStringLiteral("134"));
    QCOMPARE(diet.components.at(0).kcal, QStringLiteral("410"));
    QCOMPARE(diet.components.at(0).fat, QStringLiteral("11.5"));
    QCOMPARE(diet.components.at(0).moist, QStringLiteral("8.0"));
    QCOMPARE(diet.components.at(0).protein, QStringLiteral("35.0"));
    QCOMPARE(diet.components.at(0).fibre, QString());
    QCOMPARE(diet.components.at(1).moist, QStringLiteral("78.0"));
    QCOMPARE(diet.components.at(1).kcal, QStringLiteral("40"));
    // The meal stays on screen; a new page shows the saved line too.
    QCOMPARE(page.components().size(), 2);
    DietPage again;
    QCOMPARE(by_role(&again, "savedDiet")->text(),
             QStringLiteral("Saved: 2 food(s), on 2024-05-01."));
    // A new page reports that a diet is saved but does not load its foods back into the builder.
    QVERIFY(again.components().isEmpty());
}

// Covers both writes the page makes, remembering a food and saving the diet. When either fails, a
// warning appears and what the user entered stays in place.
void TestDietPage::failed_writes_warn_and_keep_the_form() {
    DietPage page;
    // A folder where the file belongs: every write to it fails.
    QDir(m_dir->data_dir()).mkpath(storage::USER_FOODS_FILE);
    QDir(m_dir->data_dir()).mkpath(storage::DIET_FILE);
    auto* name = page.findChild<QLineEdit*>(QStringLiteral("foodName"));
    QTest::keyClicks(name, QStringLiteral("Home-made stew"));
    spin(&page, "kcalPer100")->setValue(120);
    spin(&page, "gramsFed")->setValue(200);
    click(&page, QStringLiteral("Add to meal"));
    QCOMPARE(dialogs::shown().last().kind, QStringLiteral("warning"));
    QCOMPARE(dialogs::shown().last().title, QStringLiteral("Couldn't save your food"));
    // A food that could not be remembered is not added to the meal either, so both succeed or
    // neither does and a second try cannot add it twice.
    QVERIFY(page.components().isEmpty());
    QCOMPARE(name->text(), QStringLiteral("Home-made stew"));
    QCOMPARE(spin(&page, "gramsFed")->value(), 200.0);
    QVERIFY(!testing_support::find_button(&page, QStringLiteral("Home-made stew")));

    // Without a name there is nothing to remember, so no write is tried and the same figures now
    // go into the meal.
    name->clear();
    click(&page, QStringLiteral("Add to meal"));
    QCOMPARE(page.components().size(), 1);
    dialogs::clear();
    click(&page, QStringLiteral("Save this diet"));
    QCOMPARE(dialogs::shown().size(), 1);
    QCOMPARE(dialogs::shown().at(0).kind, QStringLiteral("warning"));
    QVERIFY(dialogs::shown().at(0).text.contains(QStringLiteral("\n\n")));
    // The saved line is refreshed after the failed save. What sits at the diet's path cannot be
    // read as a file, and the page says so instead of claiming that no diet was saved.
    QCOMPARE(by_role(&page, "savedDiet")->text(),
             QStringLiteral("Your saved diet couldn't be read."));
    QCOMPARE(page.components().size(), 1);
}

// The class is declared with Q_OBJECT in a .cpp file, so the moc file has to be included here,
// after the declaration; without it the slots that Qt Test looks up would not be defined.
TAVIMOR_TEST_MAIN(TestDietPage)
#include "test_diet_page.moc"
