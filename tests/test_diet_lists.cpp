// The Diet & weight page over the built-in regional lists: the finder's
// counts, sorts and search, and the pick flow on telling rows.
#include "food/food_region.h"
#include "pages/diet/food_finder_list.h"
#include "pages/diet_page.h"
#include "store/settings_keys.h"
#include "store/storage.h"
#include "test_support.h"
#include "ui/dialogs.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

using testing_support::by_role;
using testing_support::click;
using testing_support::line_exactly;
using testing_support::picker;
using testing_support::spin;

namespace {

// The finder is looked up by type alone, so a page needs to hold one FoodFinderList; the helpers
// below use the pointer without a null check.
FoodFinderList* finder(QWidget* page) {
    return page->findChild<FoodFinderList*>();
}

// The names come in the order the finder shows them, so the position in this list is the place
// after sorting and filtering. It is a copy and keeps its contents when a later click rebuilds the
// rows.
QStringList shown_names(QWidget* page) {
    QStringList out;
    for (const FoodRow& r : finder(page)->rows_model()->rows())
        out << r.name;
    return out;
}

// A message in the model means there is nothing to show, so it counts as 0 whatever rows() still
// holds.
int shown_count(QWidget* page) {
    FoodRowModel* m = finder(page)->rows_model();
    return m->message().isEmpty() ? static_cast<int>(m->rows().size()) : 0;
}

// The result points into the model's own list. Look the row up again after a step that may rebuild
// the list, as the grams case does once the meals per day change. A name that is filtered out
// gives nullptr.
const FoodRow* row_named(QWidget* page, const QString& name) {
    for (const FoodRow& r : finder(page)->rows_model()->rows())
        if (r.name == name)
            return &r;
    return nullptr;
}

QWidget* chips(QWidget* page, const char* name) {
    return page->findChild<QWidget*>(QString::fromLatin1(name));
}

// Every case starts by checking that its list holds the rows it expects.
#define NEED_LIST(key, rows) QCOMPARE(food_region::region_for(key).foods->size(), (rows))

// First food of the UK list. Its name contains an "&", which the swap result has to show escaped
// as "&amp;".
const QString ACANA = QStringLiteral("Acana Light & Fit Recipe");

} // namespace

// Qt Test runs the private slots in the order they are declared, and filter_counts once for each
// row of filter_counts_data. The last of those rows leaves the "es" region active, while the uk_
// cases choose no region, so they count on the UK list being in force again by the time they build
// their page.
class TestDietLists final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init and cleanup around each case and each data row, so what one case saves in
    // its profile, diet or own foods is not there for the next.
    void init() { m_dir.start(); }
    void cleanup() { m_dir.stop(); }

    void filter_counts_data();
    void filter_counts();
    void uk_sort_leaders_and_ten_percent_ties();
    void uk_search_salmon();
    void uk_acana_grams_line();
    void uk_food_without_calories();
    void uk_pick_acana_and_arden_grange_light();
    void uk_swap_acana_for_a_wet_food();
    void own_foods_follow_the_region_list();
    void new_owner_end_to_end();

private:
    testing_support::DataFixture m_dir;
};

// For each region: the full length of its list, then how many foods remain under the 14% and the
// 10% fat chips. A change to a built-in list means new numbers here and in the NEED_LIST lines.
void TestDietLists::filter_counts_data() {
    QTest::addColumn<QString>("region");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("fat14");
    QTest::addColumn<int>("fat10");
    QTest::newRow("uk") << "uk" << 175 << 92 << 52;
    QTest::newRow("us") << "us" << 184 << 95 << 67;
    QTest::newRow("au") << "au" << 127 << 37 << 26;
    QTest::newRow("es") << "es" << 196 << 72 << 41;
}

void TestDietLists::filter_counts() {
    QFETCH(QString, region);
    QFETCH(int, rows);
    QFETCH(int, fat14);
    QFETCH(int, fat10);
    // NEED_LIST expands to QCOMPARE, which returns from the function on a mismatch. A list that
    // has changed length therefore stops the case here, before the counts that depend on it. The
    // region is set before the page is built so that the page starts on that list.
    NEED_LIST(region, rows);
    food_region::set_active_region(region);
    DietPage page;
    // The finder sits two levels below its card. If the nesting changes, the cast gives null and
    // the check below stops the case before the header is used.
    auto* card =
        qobject_cast<widgets::CollapsibleCard*>(finder(&page)->parentWidget()->parentWidget());
    QVERIFY(card);
    QCOMPARE(card->header()->text(), QStringLiteral("▶  Food finder (%1 foods)").arg(rows));
    QCOMPARE(shown_count(&page), rows);
    // Fat chips replace each other: for "uk" the count goes from 175 to 92 and then to 52, not to
    // a mix of both limits.
    click(chips(&page, "finderFatChips"), QStringLiteral("≤14% (lower fat)"));
    QCOMPARE(shown_count(&page), fat14);
    click(chips(&page, "finderFatChips"),
          QStringLiteral("≤10% (conservative, pancreatitis history)"));
    QCOMPARE(shown_count(&page), fat10);
    // The type chip works together with the fat chip still chosen, so 15 is the number of dry
    // foods among the 52 at 10% or less.
    if (region == QStringLiteral("uk")) {
        click(chips(&page, "finderTypeChips"), QStringLiteral("Dry"));
        QCOMPARE(shown_count(&page), 15);
    }
}

void TestDietLists::uk_sort_leaders_and_ten_percent_ties() {
    NEED_LIST(QStringLiteral("uk"), 175);
    DietPage page;
    click(chips(&page, "finderSortChips"), QStringLiteral("Lowest fat"));
    QStringList names = shown_names(&page);
    QCOMPARE(names.mid(0, 3), (QStringList{"Sweet potato (boiled, plain — moderate GI)",
                                           "White rice (boiled, plain — high GI)",
                                           "Pumpkin (plain cooked or tinned, no additives)"}));
    // The foods without a dry-matter fat come last, in list order.
    const QList<FoodRow>& rows = finder(&page)->rows_model()->rows();
    // Finds where the run of "fat unknown" rows starts. The loop after it checks that each row
    // from there to the end is also unknown, so no known fat can sit among them.
    int first_unknown = 0;
    while (first_unknown < rows.size() && rows.at(first_unknown).badges.at(0).text != "fat unknown")
        ++first_unknown;
    QVERIFY(first_unknown > 100);
    QVERIFY(names.indexOf(QStringLiteral("Arden Grange Light")) >= first_unknown);
    // Starting at -1 lets the first food sit at index 0 of the full list. A name that isn't found
    // leaves "at" at -1 and fails the check, and so does a repeated name, because the search stops
    // at the first match and gives the same index twice.
    int previous = -1;
    for (int k = first_unknown; k < rows.size(); ++k) {
        QCOMPARE(rows.at(k).badges.at(0).text, QStringLiteral("fat unknown"));
        int at = -1;
        for (int i = 0; i < page.all_foods().size() && at < 0; ++i)
            if (page.all_foods().at(i).name == rows.at(k).name)
                at = i;
        QVERIFY(at > previous);
        previous = at;
    }
    // The four at exactly 10.0 % keep their list order and show green.
    const QStringList ties = {"Jollyes Lifestage GF Senior Low Cal Turkey/Sweet Potato/Cranberry",
                              "Wainwrights GF Mature Turkey & Veg", "Arden Grange Sensitive (wet)",
                              "Hills Light (Adult 1-6) with Chicken"};
    // Place of each tie in the finder, in the order of "ties". in_list below holds the matching
    // places in the full list, so the two line up index by index as long as each name occurs once
    // there.
    QList<int> where;
    for (const QString& t : ties) {
        const FoodRow* r = row_named(&page, t);
        QVERIFY2(r, qPrintable(t));
        QCOMPARE(r->badges.at(0).text, QStringLiteral("10.0% DMB"));
        QCOMPARE(r->badges.at(0).color, QStringLiteral("#1f7a4d"));
        where << static_cast<int>(names.indexOf(t));
    }
    QList<int> in_list;
    for (const QString& t : ties)
        for (int i = 0; i < page.all_foods().size(); ++i)
            if (page.all_foods().at(i).name == t)
                in_list << i;
    // The sorted copies give the expected order while the originals keep the pairing. If where
    // were 7, 5, 6, 8 and in_list 40, 12, 30, 90, the smallest place, 5, is at index 1 and leads
    // to 12, which is also the smallest list place.
    QList<int> sorted_where = where, sorted_list = in_list;
    std::sort(sorted_where.begin(), sorted_where.end());
    std::sort(sorted_list.begin(), sorted_list.end());
    // Sorted by place in the finder, they are in list order.
    for (int k = 0; k < 4; ++k)
        QCOMPARE(in_list.at(where.indexOf(sorted_where.at(k))), sorted_list.at(k));
    // The limit includes its own value: foods at exactly 10.0% must stay when the 10% chip is on.
    click(chips(&page, "finderFatChips"),
          QStringLiteral("≤10% (conservative, pancreatitis history)"));
    for (const QString& t : ties)
        QVERIFY(row_named(&page, t));

    // The sort is chosen while the 10% filter is still on, and "All" then widens the list. The
    // chosen sort has to survive that change for the fish to come first.
    click(chips(&page, "finderSortChips"), QStringLiteral("Highest protein"));
    click(chips(&page, "finderFatChips"), QStringLiteral("All"));
    QCOMPARE(shown_names(&page).first(), QStringLiteral("Cooked white fish (cod / pollock)"));
    click(chips(&page, "finderSortChips"), QStringLiteral("Highest fibre"));
    QCOMPARE(shown_names(&page).first(), QStringLiteral("Celery (raw)"));
}

void TestDietLists::uk_search_salmon() {
    NEED_LIST(QStringLiteral("uk"), 175);
    DietPage page;
    // The keys go in one at a time and the count is read straight after the last, so the finder
    // has to filter as the text changes, without a delay.
    QTest::keyClicks(page.findChild<QLineEdit*>(QStringLiteral("foodSearch")),
                     QStringLiteral("salmon"));
    QCOMPARE(shown_count(&page), 14);
    QVERIFY(row_named(&page, QStringLiteral("Salmon in brine, tinned (drained)")));
}

void TestDietLists::uk_acana_grams_line() {
    NEED_LIST(QStringLiteral("uk"), 175);
    // The profile is saved before the page is built, because the page's daily target comes from
    // the stored ideal weight.
    storage::Profile p;
    p.set(QStringLiteral("weight_ideal"), QStringLiteral("20"));
    storage::save_profile(p);
    DietPage page;
    QCOMPARE(page.all_foods().first().name, ACANA);
    QCOMPARE(page.daily_target(), 851.0);
    // 851 kcal a day at 277 g means about 3.07 kcal per gram. Half of 277 is 138.5 and the row is
    // expected to say 138; a third is 92.3, shown as 92.
    QCOMPARE(row_named(&page, ACANA)->grams, QStringLiteral("277g/day · 138g per meal (÷2)"));
    spin(&page, "mealsPerDay")->setValue(3);
    QCOMPARE(row_named(&page, ACANA)->grams, QStringLiteral("277g/day · 92g per meal (÷3)"));
}

void TestDietLists::uk_food_without_calories() {
    NEED_LIST(QStringLiteral("uk"), 175);
    const QString name = QStringLiteral("Hill's Prescription Diet Metabolic Mini");
    storage::Profile p;
    p.set(QStringLiteral("weight_ideal"), QStringLiteral("20"));
    storage::save_profile(p);
    DietPage page;
    const FoodRow* row = row_named(&page, name);
    QVERIFY(row);
    QVERIFY(row->kcal.isEmpty());
    QVERIFY(row->grams.isEmpty());
    QComboBox* dry = picker(&page, "dry");
    const int line = line_exactly(dry, name + QStringLiteral("  (no calories listed — add them)"));
    // line_exactly gives -1 for a missing entry, and 0 is the picker's top entry, so a real food
    // has to be above 0.
    QVERIFY(line > 0);
    // Both boxes get values first so that the pick has something to change: the 300 kcal must drop
    // to 0, as the food lists none, while the 55 g already typed must stay.
    spin(&page, "gramsFed")->setValue(55);
    spin(&page, "kcalPer100")->setValue(300);
    dry->setCurrentIndex(line);
    QCOMPARE(spin(&page, "kcalPer100")->value(), 0.0);
    QCOMPARE(spin(&page, "gramsFed")->value(), 55.0);
}

// The remove button may be absent or merely hidden. The check uses isHidden because the page is
// never shown here, and on an unshown page isVisible would be false for every child.
void TestDietLists::uk_pick_acana_and_arden_grange_light() {
    NEED_LIST(QStringLiteral("uk"), 175);
    DietPage page;
    QComboBox* dry = picker(&page, "dry");
    dry->setCurrentIndex(line_exactly(dry, ACANA));
    QCOMPARE(by_role(&page, "nutrition")->text(),
             QStringLiteral("protein 38% · fibre 8.7% (dry matter) — high protein, high fibre. "
                            "Higher fibre and protein are linked with steadier glucose."));
    // A list food is never offered for removal.
    QVERIFY(!testing_support::find_button(
                &page, QStringLiteral("Remove “%1” from your foods").arg(ACANA)) ||
            testing_support::find_button(&page,
                                         QStringLiteral("Remove “%1” from your foods").arg(ACANA))
                ->isHidden());
    // This food has a moisture figure but no fat, so the fat box reads 0. Picking it must also
    // clear the nutrition text left by the Acana pick.
    dry->setCurrentIndex(line_exactly(dry, QStringLiteral("Arden Grange Light")));
    QCOMPARE(spin(&page, "foodMoisture")->value(), 8.0);
    QCOMPARE(spin(&page, "foodFat")->value(), 0.0);
    QVERIFY(by_role(&page, "nutrition")->text().isEmpty());
}

void TestDietLists::uk_swap_acana_for_a_wet_food() {
    NEED_LIST(QStringLiteral("uk"), 175);
    DietPage page;
    QComboBox* current = nullptr;
    QComboBox* next = nullptr;
    // The two swap pickers are told apart by their "role" property.
    for (QComboBox* c : page.findChildren<QComboBox*>()) {
        if (c->property("role") == QStringLiteral("swapCurrent"))
            current = c;
        if (c->property("role") == QStringLiteral("swapNew"))
            next = c;
    }
    // A food without calories can't be converted, so it is not offered as the current food.
    QCOMPARE(line_exactly(current, QStringLiteral("Hill's Prescription Diet Metabolic Mini")), -1);
    current->setCurrentIndex(line_exactly(current, ACANA));
    next->setCurrentIndex(line_exactly(next, QStringLiteral("Arden Grange Sensitive (wet)")));
    // 146 g at about 3.07 kcal per gram gives 448 kcal, and 575 g of the wet food supplies the
    // same at about 0.78 kcal per gram.
    spin(&page, "swapGrams")->setValue(146);
    click(&page, QStringLiteral("Work out the swap →"));
    QCOMPARE(by_role(&page, "swapResult")->text(),
             QStringLiteral("<b>146 g of Acana Light &amp; Fit Recipe</b> = 448 kcal<br>Feed "
                            "<b>575 g of Arden Grange Sensitive (wet)</b> to give the same "
                            "calories.<br><br>Current food true fat: 12.5%<br>New food true fat: "
                            "10.0%"));
}

void TestDietLists::own_foods_follow_the_region_list() {
    // The file is written before the first page is built and stays in place through the loop, so
    // each region's page reads the same own food and puts it after the region's list.
    m_dir->write(storage::USER_FOODS_FILE, "name,type,cals_per_g,fat,moist,protein,fibre\n"
                                           "My stew,Fresh,1.200,3,65,20,1\n");
    for (const food_region::Region& r : food_region::REGIONS()) {
        food_region::set_active_region(r.key);
        DietPage page;
        QCOMPARE(page.all_foods().size(), r.foods->size() + 1);
        QCOMPARE(page.all_foods().last().name, QStringLiteral("My stew"));
    }
}

// Find a low-fat dry food, build a two-food meal from the pickers, add a
// food of one's own, save the diet, reuse the own food from its chip, remove
// it, check a label and work out a swap.
void TestDietLists::new_owner_end_to_end() {
    NEED_LIST(QStringLiteral("uk"), 175);
    storage::Profile p;
    p.set(QStringLiteral("weight_ideal"), QStringLiteral("20"));
    storage::save_profile(p);
    DietPage page;
    auto* card =
        qobject_cast<widgets::CollapsibleCard*>(finder(&page)->parentWidget()->parentWidget());
    QTest::mouseClick(card->header(), Qt::LeftButton);
    QVERIFY(card->isOpen());
    click(chips(&page, "finderTypeChips"), QStringLiteral("Dry"));
    click(chips(&page, "finderFatChips"),
          QStringLiteral("≤10% (conservative, pancreatitis history)"));
    click(chips(&page, "finderSortChips"), QStringLiteral("Lowest fat"));
    QCOMPARE(shown_count(&page), 15);
    // The name is copied, since the later steps need it in the pickers and the swap after the
    // finder has moved on.
    const QString dry_food = shown_names(&page).first();

    QComboBox* dry = picker(&page, "dry");
    QComboBox* wet = picker(&page, "wet");
    dry->setCurrentIndex(line_exactly(dry, dry_food));
    // No grams are typed for the dry food: the meal takes whatever the page has in the grams box
    // after the pick.
    click(&page, QStringLiteral("Add to meal"));
    wet->setCurrentIndex(line_exactly(wet, QStringLiteral("Arden Grange Sensitive (wet)")));
    spin(&page, "gramsFed")->setValue(100);
    click(&page, QStringLiteral("Add to meal"));
    QCOMPARE(page.components().size(), 2);
    QCOMPARE(page.components().at(0).name, dry_food);
    auto* total = page.findChild<QLabel*>(QStringLiteral("mealTotal"));
    QVERIFY(total->text().endsWith(QStringLiteral("— on target.")));

    // Typed keys are added to what the box holds, so this step needs the name box to be empty
    // after the last "Add to meal". The exact name is looked up again further down.
    QTest::keyClicks(page.findChild<QLineEdit*>(QStringLiteral("foodName")),
                     QStringLiteral("Chicken & rice (home)"));
    spin(&page, "kcalPer100")->setValue(120);
    // 30 g at 120 kcal per 100 g is 36 kcal, about 4% of the 851 kcal target, and the total must
    // still read as on target.
    spin(&page, "gramsFed")->setValue(30);
    click(&page, QStringLiteral("Add to meal"));
    QCOMPARE(page.components().size(), 3);
    QVERIFY(total->text().endsWith(QStringLiteral("— on target.")));
    click(&page, QStringLiteral("Save this diet"));
    QCOMPARE(storage::load_diet().components.size(), 3);

    // Reuse it from its chip after taking it out of the meal.
    QList<QAbstractButton*> crosses;
    for (QAbstractButton* b : page.findChildren<QAbstractButton*>())
        if (b->text() == QStringLiteral("✕"))
            crosses << b;
    // The last cross found is taken to belong to the newest meal row, the own food. The chip then
    // adds the food again with 0 g: the 30 g typed earlier do not come back.
    QTest::mouseClick(crosses.last(), Qt::LeftButton);
    QCOMPARE(page.components().size(), 2);
    click(chips(&page, "savedFoodChips"), QStringLiteral("Chicken & rice (home)"));
    QCOMPARE(page.components().size(), 3);
    QCOMPARE(page.components().at(2).grams, 0.0);

    // Remove it from the saved foods: the meal and the saved diet keep it.
    // Typed after the wet food, it took the type still chosen: "Wet".
    QCOMPARE(page.all_foods().last().type, QStringLiteral("Wet"));
    // The remove button carries the name of the picked food, so the food has to be picked first.
    // Only the picker entry has the "(your food)" ending; the chip and the button use the bare
    // name.
    wet->setCurrentIndex(line_exactly(wet, QStringLiteral("Chicken & rice (home)  (your food)")));
    // The answer is queued before the click, because the question comes up during the click
    // itself.
    dialogs::queue_answer(true);
    click(&page, QStringLiteral("Remove “Chicken & rice (home)” from your foods"));
    QVERIFY(!testing_support::find_button(chips(&page, "savedFoodChips"),
                                          QStringLiteral("Chicken & rice (home)")));
    QCOMPARE(line_exactly(wet, QStringLiteral("Chicken & rice (home)  (your food)")), -1);
    QCOMPARE(page.components().size(), 3);
    QCOMPARE(storage::load_diet().components.at(2).name, QStringLiteral("Chicken & rice (home)"));
    QVERIFY(storage::load_user_foods().isEmpty());

    // Check a label, then work out a swap.
    spin(&page, "checkFat")->setValue(11.5);
    // With 8% moisture, 92% of the food is dry matter, so 11.5 / 92 gives 12.5% fat, under the 14%
    // limit.
    spin(&page, "checkMoisture")->setValue(8);
    click(&page, QStringLiteral("Check fat & carb %"));
    QCOMPARE(page.findChild<QLabel*>(QStringLiteral("checkFatResult"))->text(),
             QStringLiteral("12.5% fat (DMB) — within the common ≤14% working threshold"));
    QComboBox* current = nullptr;
    QComboBox* next = nullptr;
    for (QComboBox* c : page.findChildren<QComboBox*>()) {
        if (c->property("role") == QStringLiteral("swapCurrent"))
            current = c;
        if (c->property("role") == QStringLiteral("swapNew"))
            next = c;
    }
    current->setCurrentIndex(line_exactly(current, dry_food));
    next->setCurrentIndex(line_exactly(next, ACANA));
    spin(&page, "swapGrams")->setValue(100);
    click(&page, QStringLiteral("Work out the swap →"));
    // Only the closing words are checked, because the figures depend on which food came first in
    // the finder.
    QVERIFY(by_role(&page, "swapResult")
                ->text()
                .contains(QStringLiteral("to give the same calories.")));
}

// The moc file is included below because the Q_OBJECT class is defined in this .cpp and not in a
// header.
TAVIMOR_TEST_MAIN(TestDietLists)
#include "test_diet_lists.moc"
