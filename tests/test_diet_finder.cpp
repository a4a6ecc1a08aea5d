// The Diet & weight page, part two: the food finder, the pickers, own foods,
// the fat & carb checker and the food swap.
#include "food/foods.h"
#include "pages/diet/food_finder_list.h"
#include "pages/diet_page.h"
#include "store/settings_keys.h"
#include "store/storage.h"
#include "test_support.h"
#include "ui/dialogs.h"
#include "ui/widgets.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <memory>

using testing_support::by_role;
using testing_support::click;
using testing_support::line_of;
using testing_support::picker;
using testing_support::set_ideal_weight;
using testing_support::spin;

namespace {

// Calories are stored per gram, while the page shows them per 100 g: 3.070 here is 307 there. An
// empty field means the figure is missing, which is not the same as a stored 0. The line ends in a
// newline so that food rows can be appended to it directly.
const QByteArray HEADER = "name,type,cals_per_g,fat,moist,protein,fibre\n";

// Own foods standing in for list foods with telling figures.
const QByteArray FIXTURE = HEADER + "My Light & Fit Recipe,Dry,3.070,11.5,8.0,35.0,8.0\n"
                                    "My Grange Light,Dry,3.410,,,18.0,3.5\n"
                                    "My Grange Sensitive (wet),Wet,0.780,2.2,78.0,11.0,0.5\n"
                                    "My GF Mature,Dry,3.500,9.2,8.0,26.0,3.0\n"
                                    "Atún en agua,Fish,1.160,1.0,70.0,26.0,0\n"
                                    "My celery (raw),Veg,0.160,0.2,95.0,0.7,1.6\n"
                                    "Rex & <Max> mix,Wet,1.000,4.0,78.0,,\n"
                                    "Mystery biscuit,Treat,,30.0,10.0,,\n";

// Searches the whole widget tree below the page, so the list may sit at any depth. The callers use
// the result without a null check, so the page must hold such a list.
FoodFinderList* finder(QWidget* page) {
    return page->findChild<FoodFinderList*>();
}

// Reads the model rather than the painted list, so the names come in the order that the filters
// and the sort left them. Own foods carry the suffix "  · your food" here.
QStringList shown_names(QWidget* page) {
    QStringList out;
    for (const FoodRow& r : finder(page)->rows_model()->rows())
        out << r.name;
    return out;
}

// Matches by prefix because own foods have a suffix after their name; the first match in the
// current order wins. The pointer leads into the model's own rows, so look the food up again after
// anything that refills them, such as a new target or number of meals.
const FoodRow* row_named(QWidget* page, const QString& start) {
    for (const FoodRow& r : finder(page)->rows_model()->rows())
        if (r.name.startsWith(start))
            return &r;
    return nullptr;
}

// Finds a combo box by its dynamic "role" property, not its object name. A box without that
// property yields an empty string and is passed over.
QComboBox* by_role_combo(QWidget* page, const char* role) {
    for (QComboBox* c : page->findChildren<QComboBox*>())
        if (c->property("role").toString() == QLatin1String(role))
            return c;
    return nullptr;
}

QStringList lines(QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// What a screen reader does to a chip: its accessibility action, not a click.
void toggle_by_reader(QWidget* within, const QString& text) {
    QAbstractButton* b = testing_support::find_button(within, text);
    if (!b)
        qFatal("no button %s", qPrintable(text));
    // Qt owns and caches this interface, so it must not be deleted here.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(b);
    QVERIFY(iface && iface->actionInterface());
    QVERIFY(iface->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::toggleAction()));
    // Qt's button interface carries this out by flipping the checked state, which emits toggled
    // but not clicked. A chip row that listened to clicked alone would change its look and leave
    // the filter as it was.
    iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
}

// Returns the container of one chip row, looked up by object name. Clicks are made within a
// container because captions repeat: "All" is both a type and a fat chip.
QWidget* chips(QWidget* page, const char* name) {
    return page->findChild<QWidget*>(QString::fromLatin1(name));
}

QStringList saved_chips(QWidget* page) {
    QStringList out;
    // isHidden() tells whether a widget was hidden explicitly, so it works on a page that is never
    // shown, where isVisible() would be false for every chip. The texts are returned as the
    // buttons hold them, with "&" doubled so that Qt doesn't take it for a shortcut mark.
    for (QPushButton* b : chips(page, "savedFoodChips")->findChildren<QPushButton*>())
        if (b->parent() && !b->isHidden())
            out << b->text();
    return out;
}

} // namespace

// Drives a whole DietPage through its widgets, with own foods supplied as a file. Tests that need
// foods write the file before they build the page, since the page takes its lists from it then.
// Expected figures are worked out from FIXTURE, so changing a food there changes results in many
// tests.
class TestDietFinder final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init() and cleanup() around every test function and around every data row, so a
    // food saved or removed by one case can't reach the next.
    void init() { m_dir.start(); }
    void cleanup() { m_dir.stop(); }

    void finder_starts_closed_and_counts_the_region_list();
    void filters_data();
    void filters();
    void sorts_data();
    void sorts();
    void nothing_matches_shows_one_inert_item();
    void row_content_and_grams_line();
    void small_amount_types_have_no_meal_grams();
    void unreadable_figures_count_as_missing();
    void pick_flow_fills_the_form();
    void pick_without_fat_or_moisture();
    void removing_an_own_food();
    void chips_ignore_the_pickers_fat_filter();
    void chips_answer_a_readers_toggle_as_a_click();
    void pickers_open_with_full_names();
    void checker_data();
    void checker();
    void checker_hides_an_earlier_carb_line();
    void swap();
    void swap_refusals_and_lists();

private:
    testing_support::DataFixture m_dir;
};

void TestDietFinder::finder_starts_closed_and_counts_the_region_list() {
    m_dir->write(storage::USER_FOODS_FILE, FIXTURE);
    DietPage page;
    auto* card = finder(&page)->parentWidget();
    // Climbs from the list to the card around it, so the test doesn't depend on how many layout
    // widgets lie between. Without such a card the climb ends at null and the QVERIFY below fails.
    while (card && !qobject_cast<widgets::CollapsibleCard*>(card))
        card = card->parentWidget();
    auto* finder_card = qobject_cast<widgets::CollapsibleCard*>(card);
    QVERIFY(finder_card);
    QVERIFY(!finder_card->isOpen());
    // Own foods are not counted in the title.
    QCOMPARE(finder_card->header()->text(),
             QStringLiteral("▶  Food finder (%1 foods)").arg(foods::FOODS().size()));
    // The rows do include the own foods, and FIXTURE has eight of them.
    QCOMPARE(finder(&page)->rows_model()->rows().size(), foods::FOODS().size() + 8);
}

void TestDietFinder::filters_data() {
    // Column names and types must agree with the QFETCH calls in filters(), and each row must
    // supply its values in this order.
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("fat");
    QTest::addColumn<QStringList>("expected");
    // Adds the tag that the finder puts after an own food's name, so the tables can list plain
    // names.
    auto own = [](QStringList names) {
        for (QString& n : names)
            n += QStringLiteral("  · your food");
        return names;
    };
    // The file starts with "My Light & Fit Recipe", so this order shows that the finder sorts by
    // name when nothing is chosen.
    QTest::newRow("everything, A-Z")
        << ""
        << "All"
        << "All"
        << own({"Atún en agua", "My celery (raw)", "My GF Mature", "My Grange Light",
                "My Grange Sensitive (wet)", "My Light & Fit Recipe", "Mystery biscuit",
                "Rex & <Max> mix"});
    QTest::newRow("upper-case query")
        << "GRANGE"
        << "All"
        << "All" << own({"My Grange Light", "My Grange Sensitive (wet)"});
    // Lower-casing folds no accents.
    QTest::newRow("atun misses Atún") << "atun"
                                      << "All"
                                      << "All" << QStringList{};
    QTest::newRow("atún finds it") << "atún"
                                   << "All"
                                   << "All" << own({"Atún en agua"});
    QTest::newRow("type Wet") << ""
                              << "Wet"
                              << "All" << own({"My Grange Sensitive (wet)", "Rex & <Max> mix"});
    // 2.2 % at 78 % and 9.2 % at 8 % are exactly 10.0 % dry matter; a food
    // with no fat figure drops out.
    QTest::newRow("fat 10") << ""
                            << "All"
                            << "≤10% (conservative, pancreatitis history)"
                            << own({"Atún en agua", "My celery (raw)", "My GF Mature",
                                    "My Grange Sensitive (wet)"});
    // The looser limit adds only My Light & Fit Recipe: 11.5 / (100 - 8) is 12.5 %. Rex at 4 / 22
    // = 18.2 % and the biscuit at 30 / 90 = 33.3 % stay out, as does My Grange Light, which has no
    // fat figure.
    QTest::newRow("fat 14") << ""
                            << "All"
                            << "≤14% (lower fat)"
                            << own({"Atún en agua", "My celery (raw)", "My GF Mature",
                                    "My Grange Sensitive (wet)", "My Light & Fit Recipe"});
    // The two filters must both hold. Of the three dry foods, one is at 12.5 % and one has no fat
    // figure, which leaves My GF Mature at 10.0 %.
    QTest::newRow("Dry and fat 10")
        << ""
        << "Dry"
        << "≤10% (conservative, pancreatitis history)" << own({"My GF Mature"});
}

void TestDietFinder::filters() {
    QFETCH(QString, query);
    QFETCH(QString, type);
    QFETCH(QString, fat);
    QFETCH(QStringList, expected);
    m_dir->write(storage::USER_FOODS_FILE, FIXTURE);
    DietPage page;
    // (keyClicks types ASCII only.)
    page.findChild<QLineEdit*>(QStringLiteral("foodSearch"))->setText(query);
    click(chips(&page, "finderTypeChips"), type);
    click(chips(&page, "finderFatChips"), fat);
    QStringList names = shown_names(&page);
    // Only the own foods: the region's list is checked where it is filled.
    names.removeIf([](const QString& n) { return !n.endsWith(QStringLiteral("· your food")); });
    QCOMPARE(names, expected);
}

// Sorting goes by dry matter, not by the figure on the label. Tuna has 26 % protein in 30 % dry
// matter, so 86.7 %, and comes before the recipe, whose 35 % in 92 % makes only 38 %.
void TestDietFinder::sorts_data() {
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QStringList>("expected");
    // Ties keep list order; missing values come last, in list order.
    QTest::newRow("lowest fat")
        << "Lowest fat"
        << QStringList{"Atún en agua",    "My celery (raw)",       "My Grange Sensitive (wet)",
                       "My GF Mature",    "My Light & Fit Recipe", "Rex & <Max> mix",
                       "Mystery biscuit", "My Grange Light"};
    // My Grange Light has a protein figure of 18 but no moisture, so its dry-matter share can't be
    // worked out and it joins the foods with no protein figure at the end.
    QTest::newRow("highest protein")
        << "Highest protein" << QStringList{"Atún en agua",          "My Grange Sensitive (wet)",
                                            "My Light & Fit Recipe", "My GF Mature",
                                            "My celery (raw)",       "My Grange Light",
                                            "Rex & <Max> mix",       "Mystery biscuit"};
    // Tuna's fibre is a stored 0, which is a real value: it ranks last among the known figures but
    // ahead of the missing ones.
    QTest::newRow("highest fibre")
        << "Highest fibre"
        << QStringList{"My celery (raw)",           "My Light & Fit Recipe", "My GF Mature",
                       "My Grange Sensitive (wet)", "Atún en agua",          "My Grange Light",
                       "Rex & <Max> mix",           "Mystery biscuit"};
}

void TestDietFinder::sorts() {
    QFETCH(QString, sort);
    QFETCH(QStringList, expected);
    m_dir->write(storage::USER_FOODS_FILE, FIXTURE);
    DietPage page;
    click(chips(&page, "finderSortChips"), sort);
    QStringList names = shown_names(&page);
    // Built-in foods are dropped before the comparison, so the expected order holds whatever the
    // region's list contains. The tag is then cut off, two leading spaces included.
    names.removeIf([](const QString& n) { return !n.endsWith(QStringLiteral("· your food")); });
    for (QString& n : names)
        n.chop(QStringLiteral("  · your food").size());
    QCOMPARE(names, expected);
}

void TestDietFinder::nothing_matches_shows_one_inert_item() {
    m_dir->write(storage::USER_FOODS_FILE, FIXTURE);
    DietPage page;
    QTest::keyClicks(page.findChild<QLineEdit*>(QStringLiteral("foodSearch")),
                     QStringLiteral("zzz"));
    FoodRowModel* model = finder(&page)->rows_model();
    // The message takes the place of the foods as a single model row, so the view has one line
    // although no food matched.
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(model->index(0).data().toString(),
             QStringLiteral("No foods match — try a different search or filter."));
    // With no flags the line is neither enabled nor selectable, so it can't be picked as if it
    // were a food.
    QCOMPARE(model->flags(model->index(0)), Qt::NoItemFlags);
    // Clearing the search brings the foods back.
    page.findChild<QLineEdit*>(QStringLiteral("foodSearch"))->clear();
    QVERIFY(model->message().isEmpty());
    // At least the eight own foods; the built-in ones come on top, and their number isn't fixed
    // here.
    QVERIFY(model->rowCount() >= 8);
}

void TestDietFinder::row_content_and_grams_line() {
    m_dir->write(storage::USER_FOODS_FILE, FIXTURE);
    // Set before the page is built, so the daily target is already there when the rows are first
    // filled.
    set_ideal_weight(QStringLiteral("20")); // 851 kcal a day
    DietPage page;
    const FoodRow* acana = row_named(&page, QStringLiteral("My Light"));
    QVERIFY(acana);
    QVERIFY(acana->own);
    QCOMPARE(acana->name, QStringLiteral("My Light & Fit Recipe  · your food"));
    QCOMPARE(acana->type, QStringLiteral("Dry"));
    QCOMPARE(acana->kcal, QStringLiteral("307 kcal/100g"));
    // The badges have fixed places: fat, protein, fibre, estimated carb. The first three are the
    // label figure divided by the dry matter, here 0.92. The carb figure is what remains, (100 -
    // 11.5 - 8 - 35 - 8) / 0.92 = 40.8, less 7 for ash, so 33.8, shown as 34.
    QCOMPARE(acana->badges.size(), 4);
    QCOMPARE(acana->badges.at(0).text, QStringLiteral("12.5% DMB"));
    QCOMPARE(acana->badges.at(0).color, QStringLiteral("#1f5fa6"));
    QCOMPARE(acana->badges.at(1).text, QStringLiteral("P 38%"));
    QCOMPARE(acana->badges.at(2).text, QStringLiteral("F 8.7%"));
    QCOMPARE(acana->badges.at(3).text, QStringLiteral("Est. carb (NFE) 34%"));
    // 851 / 3.07 = 277.2 -> 277 a day; 277 / 2 = 138.5 -> the even 138.
    QCOMPARE(acana->grams, QStringLiteral("277g/day · 138g per meal (÷2)"));
    const FoodRow* wet = row_named(&page, QStringLiteral("My Grange Sensitive"));
    QCOMPARE(wet->badges.at(0).text, QStringLiteral("10.0% DMB"));
    // The colour follows the fat band: green up to 10 %, blue for the 12.5 % above. This food sits
    // exactly on the limit, 2.2 / 22, and must still be green.
    QCOMPARE(wet->badges.at(0).color, QStringLiteral("#1f7a4d"));

    spin(&page, "mealsPerDay")->setValue(3);
    // The row is looked up afresh, because the new number of meals changed the grams line. The
    // day's amount stays and is split in three: 277 / 3 = 92.3, shown as 92.
    QCOMPARE(row_named(&page, QStringLiteral("My Light"))->grams,
             QStringLiteral("277g/day · 92g per meal (÷3)"));
    // A food stored without calories reads as 0: no kcal item, no grams line.
    const FoodRow* mystery = row_named(&page, QStringLiteral("Mystery"));
    QVERIFY(mystery->kcal.isEmpty());
    QVERIFY(mystery->grams.isEmpty());
    QCOMPARE(mystery->badges.at(1).text, QStringLiteral("P ?"));
    // The carb estimate subtracts protein from the rest, so a missing protein figure leaves it
    // unknown even though fat and moisture are there.
    QCOMPARE(mystery->badges.at(3).text, QStringLiteral("Est. carb (NFE) ?"));
    // No target: no grams lines at all.
    spin(&page, "dailyTarget")->setValue(0);
    QVERIFY(row_named(&page, QStringLiteral("My Light"))->grams.isEmpty());
}

// Topper, Treat and Veg foods get a fixed note instead of grams. The broth shows why: at 0.04 kcal
// a gram, 851 kcal would come to more than 21 kg a day.
void TestDietFinder::small_amount_types_have_no_meal_grams() {
    m_dir->write(storage::USER_FOODS_FILE, HEADER + "My bone broth,Topper,0.040,0.1,96,2.6,0.1\n"
                                                    "My liver bites,Treat,3.200,9,18,40,1\n"
                                                    "My carrot,Veg,0.400,0.2,88,0.9,2.8\n"
                                                    "My tinned chicken,Wet,1.000,4,78,,\n"
                                                    "My white fish,Fish,0.800,0.7,80,18,0\n"
                                                    "My turkey mince,Fresh,1.500,7,65,20,0\n");
    set_ideal_weight(QStringLiteral("20")); // 851 kcal a day
    DietPage page;
    const QString small = QStringLiteral("small amounts only — not a meal");
    QCOMPARE(row_named(&page, QStringLiteral("My bone broth"))->grams, small);
    QCOMPARE(row_named(&page, QStringLiteral("My liver bites"))->grams, small);
    QCOMPARE(row_named(&page, QStringLiteral("My carrot"))->grams, small);
    // Foods that can make up a meal keep their grams.
    QCOMPARE(row_named(&page, QStringLiteral("My tinned chicken"))->grams,
             QStringLiteral("851g/day · 426g per meal (÷2)"));
    QCOMPARE(row_named(&page, QStringLiteral("My white fish"))->grams,
             QStringLiteral("1064g/day · 532g per meal (÷2)"));
    // 851 / 1.5 = 567.3, so 567 a day, and its half of 283.5 goes to the even 284.
    QCOMPARE(row_named(&page, QStringLiteral("My turkey mince"))->grams,
             QStringLiteral("567g/day · 284g per meal (÷2)"));
    // The built-in toppers read the same: no day's grams for any of them.
    for (const FoodRow& r : finder(&page)->rows_model()->rows())
        if (r.type == QLatin1String("Topper") && !r.grams.isEmpty())
            QCOMPARE(r.grams, small);

    // A screen reader hears the whole painted row, not just the name.
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    FoodFinderList* list = finder(&page);
    const QList<FoodRow>& rows = list->rows_model()->rows();
    qsizetype at = -1;
    for (qsizetype i = 0; i < rows.size() && at < 0; ++i)
        if (rows.at(i).name.startsWith(QStringLiteral("My bone broth")))
            at = i;
    // Settles first that the food is in the model, so a failure further down points to what the
    // accessible view says and not to a food that was never loaded.
    QVERIFY(at >= 0);
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(list);
    QVERIFY(view);
    QString heard;
    // Looks through the children by text instead of assuming that a child's index equals the model
    // row.
    for (int i = 0; i < view->childCount(); ++i)
        if (QAccessibleInterface* child = view->child(i);
            child && child->text(QAccessible::Name).startsWith(QStringLiteral("My bone broth")))
            heard = child->text(QAccessible::Name);
    // Only the parts are checked, not their order or the marks between them. 0.040 kcal a gram is
    // read out as 4 kcal/100g, and on failure the whole spoken text is printed.
    QVERIFY2(heard.contains(QStringLiteral("4 kcal/100g")) && heard.contains(small) &&
                 heard.contains(QStringLiteral("Topper")),
             qPrintable(heard));
}

void TestDietFinder::unreadable_figures_count_as_missing() {
    // Hand-edited figures that Qt would read as numbers but no food has.
    m_dir->write(storage::USER_FOODS_FILE, HEADER + "Odd food,Dry,inf,nan,1e400,-inf,\n");
    set_ideal_weight(QStringLiteral("20"));
    DietPage page;
    const FoodRow* odd = row_named(&page, QStringLiteral("Odd food"));
    QVERIFY(odd);
    QVERIFY(odd->kcal.isEmpty());
    QVERIFY(odd->grams.isEmpty());
    QCOMPARE(odd->badges.at(0).text, QStringLiteral("fat unknown"));
    QCOMPARE(odd->badges.at(1).text, QStringLiteral("P ?"));
    QComboBox* dry = picker(&page, "dry");
    dry->setCurrentIndex(line_of(dry, QStringLiteral("Odd food")));
    QCOMPARE(spin(&page, "kcalPer100")->value(), 0.0);
    // The unusable moisture is replaced by the typical value for Dry, just as a blank one would
    // be.
    QCOMPARE(spin(&page, "foodMoisture")->value(), 8.0);
    QVERIFY(by_role(&page, "nutrition")->text().isEmpty());
    QTest::mouseClick(testing_support::find_button(&page, QStringLiteral("Odd food")),
                      Qt::LeftButton);
    // The food's chip still adds it to the meal, but with no calories there is nothing to divide
    // the target by, so it goes in at 0 g and the note explains why.
    QCOMPARE(page.components().at(0).grams, 0.0);
    QVERIFY(by_role(&page, "baseNote")
                ->text()
                .startsWith(QStringLiteral("This food has no calorie figure")));
}

void TestDietFinder::pick_flow_fills_the_form() {
    m_dir->write(storage::USER_FOODS_FILE, FIXTURE);
    set_ideal_weight(QStringLiteral("20"));
    DietPage page;
    QComboBox* dry = picker(&page, "dry");
    QComboBox* wet = picker(&page, "wet");
    QCOMPARE(dry->itemText(0), QStringLiteral("— choose a dry food (or type its first letters) —"));
    QCOMPARE(wet->itemText(0), QStringLiteral("— choose a wet / fresh / veg / fish —"));
    // Own foods are tagged; a stored blank calorie figure reads as 0 and is not
    // tagged as missing.
    QVERIFY(lines(dry).contains(QStringLiteral("My Light & Fit Recipe  (your food)")));
    QVERIFY(lines(wet).contains(QStringLiteral("Mystery biscuit  (your food)")));

    // A wet food is picked first so that the later dry pick has something to reset, both in the
    // other picker and in the type box.
    wet->setCurrentIndex(line_of(wet, QStringLiteral("Rex")));
    QCOMPARE(page.findChild<QComboBox*>(QStringLiteral("foodType"))->currentText(),
             QStringLiteral("Wet"));
    dry->setCurrentIndex(line_of(dry, QStringLiteral("My Light")));
    QCOMPARE(wet->currentIndex(), 0); // the other picker goes back to its placeholder
    QCOMPARE(spin(&page, "kcalPer100")->value(), 307.0);
    // The finder says 138 g for the same food. It halves a day's amount that is already rounded,
    // while the form divides the meal's own calories: 425.6 / 3.07 = 138.6, so 139.
    QCOMPARE(spin(&page, "gramsFed")->value(), 139.0); // 425.6 kcal a meal / 3.07
    QCOMPARE(spin(&page, "foodFat")->value(), 11.5);
    QCOMPARE(spin(&page, "foodMoisture")->value(), 8.0);
    // The protein box isn't filled although the food has 35 %. The stored figure shows up in the
    // nutrition line below and goes along with the food into the meal.
    QCOMPARE(spin(&page, "foodProtein")->value(), 0.0);
    QCOMPARE(page.findChild<QComboBox*>(QStringLiteral("foodType"))->currentText(),
             QStringLiteral("Dry"));
    QCOMPARE(by_role(&page, "nutrition")->text(),
             QStringLiteral("protein 38% · fibre 8.7% (dry matter) — high protein, high fibre. "
                            "Higher fibre and protein are linked with steadier glucose."));
    auto* remove = qobject_cast<QPushButton*>(testing_support::find_button(
        &page, QStringLiteral("Remove “My Light & Fit Recipe” from your foods")));
    QVERIFY(remove && !remove->isHidden());
    // The caption doubles "&" because a button would otherwise swallow it and underline the next
    // character. The lookup above uses the name as it is read.
    QCOMPARE(remove->text(), QStringLiteral("Remove “My Light && Fit Recipe” from your foods"));

    // The picked food travels with its protein and fibre into the meal.
    click(&page, QStringLiteral("Add to meal"));
    QCOMPARE(page.components().at(0).name, QStringLiteral("My Light & Fit Recipe"));
    QCOMPARE(page.components().at(0).protein, std::optional<double>(35.0));
    // A food taken from a picker counts as a list food, even when it is one of the user's own.
    QVERIFY(!page.components().at(0).custom);
    QVERIFY(remove->isHidden());

    // Back to the placeholder: the form stays, the nutrition line empties.
    dry->setCurrentIndex(line_of(dry, QStringLiteral("My GF")));
    QVERIFY(!by_role(&page, "nutrition")->text().isEmpty());
    dry->setCurrentIndex(0);
    QVERIFY(by_role(&page, "nutrition")->text().isEmpty());
    // 350 is My GF Mature at 3.500 kcal a gram: going back to the placeholder keeps the last
    // pick's figures in the form.
    QCOMPARE(spin(&page, "kcalPer100")->value(), 350.0);
}

void TestDietFinder::pick_without_fat_or_moisture() {
    m_dir->write(storage::USER_FOODS_FILE, FIXTURE);
    DietPage page;
    // Type, fat and grams are given telling values beforehand, so that the checks can tell what
    // the pick overwrites from what it leaves alone.
    page.findChild<QComboBox*>(QStringLiteral("foodType"))->setCurrentText(QStringLiteral("Wet"));
    spin(&page, "foodFat")->setValue(5);
    spin(&page, "gramsFed")->setValue(77);
    QComboBox* dry = picker(&page, "dry");
    dry->setCurrentIndex(line_of(dry, QStringLiteral("My Grange Light")));
    QCOMPARE(spin(&page, "foodMoisture")->value(), 8.0); // typical for Dry
    // The 5 is cleared, so the missing fat figure doesn't inherit an amount typed for some other
    // food.
    QCOMPARE(spin(&page, "foodFat")->value(), 0.0);
    // Protein and fibre are stored for this food, but without its moisture they can't be turned
    // into dry-matter shares, so nothing is shown.
    QVERIFY(by_role(&page, "nutrition")->text().isEmpty());
    // No target: the suggestion asks for the weight and the grams stay.
    QCOMPARE(spin(&page, "gramsFed")->value(), 77.0);
    QCOMPARE(by_role(&page, "suggestion")->text(),
             QStringLiteral("Set the ideal weight above to see a suggested quantity."));
}

void TestDietFinder::removing_an_own_food() {
    m_dir->write(storage::USER_FOODS_FILE, FIXTURE);
    DietPage page;
    QComboBox* wet = picker(&page, "wet");
    QComboBox* swap_new = by_role_combo(&page, "swapNew");
    // The swap list is set to the food that will go, because a removal shifts the lines after it
    // and a kept index would silently point at another food.
    swap_new->setCurrentIndex(line_of(swap_new, QStringLiteral("Rex")));
    wet->setCurrentIndex(line_of(wet, QStringLiteral("Rex")));
    const QString button = QStringLiteral("Remove “Rex & <Max> mix” from your foods");
    QVERIFY(testing_support::find_button(&page, button));

    // Answers are queued before the click, since the question is asked and answered while the
    // click is being handled.
    dialogs::queue_answer(false);
    click(&page, button);
    QCOMPARE(dialogs::shown().last().kind, QStringLiteral("question"));
    QCOMPARE(dialogs::shown().last().title, QStringLiteral("Remove food"));
    QCOMPARE(dialogs::shown().last().text,
             QStringLiteral("Remove “Rex & <Max> mix” from your saved foods?\n\nThis only removes "
                            "it from the lists — it won't change any meal or diet you've already "
                            "saved."));
    QVERIFY(saved_chips(&page).contains(QStringLiteral("Rex && <Max> mix")));
    // After a no, the file must be the same byte for byte, so it wasn't even rewritten in another
    // format.
    QCOMPARE(m_dir->read(storage::USER_FOODS_FILE), FIXTURE);

    dialogs::queue_answer(true);
    click(&page, button);
    QVERIFY(!saved_chips(&page).contains(QStringLiteral("Rex && <Max> mix")));
    QCOMPARE(saved_chips(&page).size(), 7);
    QCOMPARE(line_of(wet, QStringLiteral("Rex")), -1);
    QVERIFY(!m_dir->read(storage::USER_FOODS_FILE).contains("Rex"));
    // The button may be gone or merely hidden; either will do.
    QVERIFY(!testing_support::find_button(&page, button) ||
            testing_support::find_button(&page, button)->isHidden());
    // The swap list that showed it is back on its placeholder, not on the next food.
    QCOMPARE(swap_new->currentIndex(), 0);
    QCOMPARE(line_of(swap_new, QStringLiteral("Rex")), -1);
    // Later picks still mean the food they name.
    wet->setCurrentIndex(line_of(wet, QStringLiteral("My celery")));
    // Celery stands after Rex's neighbours in the lists, and 0.160 kcal a gram is 16 per 100 g. A
    // picker whose lines no longer matched its foods after the removal would fill in another
    // food's calories.
    QCOMPARE(spin(&page, "kcalPer100")->value(), 16.0);
}

void TestDietFinder::chips_answer_a_readers_toggle_as_a_click() {
    m_dir->write(storage::USER_FOODS_FILE, FIXTURE);
    DietPage page;
    QWidget* types = chips(&page, "finderTypeChips");
    QWidget* fats = chips(&page, "finderFatChips");
    const QString ten = QStringLiteral("≤10% (conservative, pancreatitis history)");
    // Both rows are toggled so that the result depends on both filters: My GF Mature is the only
    // own food that is dry and at most 10 % fat.
    toggle_by_reader(types, QStringLiteral("Dry"));
    toggle_by_reader(fats, ten);
    auto shown_own = [&page] {
        QStringList names = shown_names(&page);
        names.removeIf([](const QString& n) { return !n.endsWith(QStringLiteral("· your food")); });
        return names;
    };
    QCOMPARE(shown_own(), QStringList{QStringLiteral("My GF Mature  · your food")});
    // Toggling the chosen chip again keeps it chosen, as a second click does.
    toggle_by_reader(fats, ten);
    // A bare toggle would have unchecked the chosen chip and left the row with no choice at all,
    // so the row has to check it again.
    QVERIFY(testing_support::find_button(fats, ten)->isChecked());
    QVERIFY(!testing_support::find_button(fats, QStringLiteral("All"))->isChecked());
    QCOMPARE(shown_own(), QStringList{QStringLiteral("My GF Mature  · your food")});
    // Back to all fats: the earlier chip is let go.
    toggle_by_reader(fats, QStringLiteral("All"));
    QVERIFY(!testing_support::find_button(fats, ten)->isChecked());
    QVERIFY(shown_own().size() > 1);
    // The pickers' chips filter the pickers the same way.
    toggle_by_reader(chips(&page, "pickerFatChips"), ten);
    // At 12.5 % the recipe is over the limit, so -1 shows that the reader's toggle reached the
    // picker and not just the chip.
    QCOMPARE(line_of(picker(&page, "dry"), QStringLiteral("My Light")), -1);
}

// The open list of a picker shows every name whole, measured in the font
// the list is drawn in once the style sheet has reached it.
void TestDietFinder::pickers_open_with_full_names() {
    // The name must not contain a comma, as it goes into a comma-separated line unquoted.
    const QByteArray long_name = "Our Very Own Slow-Cooked Turkey with Brown Rice and Pumpkin "
                                 "with Green Beans as a Supper for Older Dogs";
    m_dir->write(storage::USER_FOODS_FILE, HEADER + long_name + ",Dry,,9.0,8.0,,\n" + long_name +
                                               " (wet),Wet,0.9,3.0,78.0,,\n");
    DietPage page;
    page.resize(1100, 800);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    for (const char* which : {"dry", "wet"}) {
        QComboBox* combo = picker(&page, which);
        const int row = line_of(combo, QString::fromUtf8(long_name));
        QVERIFY(row > 0);
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        // Waits for the popup, as the lines can only be measured once the list has been laid out.
        QTRY_VERIFY(view->isVisible());
        // A picker's list draws its lines as menu items in the picker's
        // font: the text, an icon column before it and a margin after.
        const int text = combo->fontMetrics().horizontalAdvance(combo->itemText(row));
        // A view without an icon size of its own uses the style's small icon size, so the same
        // value is taken here.
        const int icon = view->iconSize().isValid()
                             ? view->iconSize().width()
                             : view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
        const int needed = text + icon + 4 + 24;
        const QRect line = view->visualRect(view->model()->index(row, 0));
        // visualRect() is in viewport coordinates, so the second check makes sure that the line
        // ends inside the visible part and isn't merely wide enough behind a horizontal scroll.
        // right() is the last pixel within the line, hence the strict comparison.
        QVERIFY2(line.width() >= needed && line.right() < view->viewport()->width(),
                 qPrintable(QStringLiteral("%1: needs %2 px, has %3")
                                .arg(QString::fromLatin1(which))
                                .arg(needed)
                                .arg(line.width())));
        combo->hidePopup();
    }
}

void TestDietFinder::chips_ignore_the_pickers_fat_filter() {
    m_dir->write(storage::USER_FOODS_FILE, FIXTURE);
    DietPage page;
    click(chips(&page, "pickerFatChips"),
          QStringLiteral("≤10% (conservative, pancreatitis history)"));
    QCOMPARE(line_of(picker(&page, "dry"), QStringLiteral("My Light")), -1);
    QVERIFY(line_of(picker(&page, "dry"), QStringLiteral("My GF")) > 0);
    // Dropped for its missing fat figure: under a fat limit, unknown doesn't count as low.
    QCOMPARE(line_of(picker(&page, "dry"), QStringLiteral("My Grange Light")), -1);
    // The chips still offer all eight own foods, including those that the pickers now leave out.
    QCOMPARE(saved_chips(&page).size(), 8);
    QVERIFY(saved_chips(&page).contains(QStringLiteral("My Light && Fit Recipe")));
    // The finder keeps its own filter.
    QVERIFY(row_named(&page, QStringLiteral("My Light")));
}

void TestDietFinder::checker_data() {
    QTest::addColumn<double>("fat");
    QTest::addColumn<double>("moist");
    QTest::addColumn<double>("protein");
    QTest::addColumn<double>("fibre");
    QTest::addColumn<QString>("fat_line");
    QTest::addColumn<QString>("fat_colour");
    QTest::addColumn<QString>("carb_line"); // empty: hidden

    // Protein and fibre left at 0 count as not filled in, so only the fat line appears: 11.5 /
    // 0.92 = 12.5.
    QTest::newRow("fat only") << 11.5 << 8.0 << 0.0 << 0.0
                              << "12.5% fat (DMB) — within the common ≤14% working threshold"
                              << "#1f5fa6"
                              << "";
    QTest::newRow("all four") << 11.5 << 8.0 << 35.0 << 8.0
                              << "12.5% fat (DMB) — within the common ≤14% working threshold"
                              << "#1f5fa6"
                              << "Est. carb (NFE) 34% DMB — moderate carb (estimated 30–55% DMB)";
    // Always the 7 % ash allowance: 31.6, where a "Wet" food would give 35.6.
    QTest::newRow("wet label") << 5.0 << 78.0 << 8.0 << 0.5
                               << "22.7% fat (DMB) — above the commonly used 14% working threshold "
                                  "— not necessarily unsuitable, ask your vet"
                               << "#8b5a00"
                               << "Est. carb (NFE) 32% DMB — moderate carb (estimated 30–55% DMB)";
    // Fat is treated differently from protein: a 0 is taken as the label's figure and gets a
    // result.
    QTest::newRow("fat 0 is a real 0")
        << 0.0 << 10.0 << 0.0 << 0.0 << "0.0% fat (DMB) — very low fat (within the ≤10% target)"
        << "#1f7a4d"
        << "";
    // What remains is 100 - 5 - 10 - 60 - 3 = 22, which is 24.4 % of the 90 g dry matter; less 7
    // for ash that gives 17.
    QTest::newRow("lower carb") << 5.0 << 10.0 << 60.0 << 3.0
                                << "5.6% fat (DMB) — very low fat (within the ≤10% target)"
                                << "#1f7a4d"
                                << "Est. carb (NFE) 17% DMB — lower carb (estimated <30% DMB)";
    // Figures no label can have: more than 100 g in every 100 g.
    const QString over =
        QStringLiteral("These figures add up to more than 100 g in every 100 g — check the label.");
    // 30 + 80 is already 110, without any protein or fibre.
    QTest::newRow("fat and moisture past 100") << 30.0 << 80.0 << 0.0 << 0.0 << over << "#c0392b"
                                               << "";
    // Moisture below 100 isn't enough to pass, as the sum is what counts: 5 + 99 + 8 + 0.5 =
    // 112.5.
    QTest::newRow("moisture 99") << 5.0 << 99.0 << 8.0 << 0.5 << over << "#c0392b"
                                 << "";
    // Fat and moisture alone make 70 and would pass, so protein and fibre must be part of the sum:
    // 103.
    QTest::newRow("protein and fibre push it past 100")
        << 10.0 << 60.0 << 25.0 << 8.0 << over << "#c0392b"
        << "";
    // Exactly 100 is a label's figures still, though one made of tenths adds
    // up to a hair over 100 in binary.
    QTest::newRow("tenths making exactly 100")
        << 5.2 << 78.0 << 15.4 << 1.4
        << "23.6% fat (DMB) — above the commonly used 14% working threshold — not necessarily "
           "unsuitable, ask your vet"
        << "#8b5a00"
        << "Est. carb (NFE) 0% DMB — lower carb (estimated <30% DMB)";
}

void TestDietFinder::checker() {
    QFETCH(double, fat);
    QFETCH(double, moist);
    QFETCH(double, protein);
    QFETCH(double, fibre);
    QFETCH(QString, fat_line);
    QFETCH(QString, fat_colour);
    QFETCH(QString, carb_line);
    DietPage page;
    auto* fat_result = page.findChild<QLabel*>(QStringLiteral("checkFatResult"));
    auto* carb_result = page.findChild<QLabel*>(QStringLiteral("checkCarbResult"));
    // Both results start hidden, so a line seen after the click must come from that check.
    QVERIFY(fat_result->isHidden() && carb_result->isHidden());
    spin(&page, "checkFat")->setValue(fat);
    spin(&page, "checkMoisture")->setValue(moist);
    spin(&page, "checkProtein")->setValue(protein);
    spin(&page, "checkFibre")->setValue(fibre);
    click(&page, QStringLiteral("Check fat & carb %"));
    QVERIFY(!fat_result->isHidden());
    QCOMPARE(fat_result->text(), fat_line);
    // The fat band's colour is part of the label's style sheet, so it is looked for there as text.
    QVERIFY(fat_result->styleSheet().contains(QStringLiteral("color:%1;").arg(fat_colour)));
    // The carb line must be visible exactly when the data row expects one; an empty carb_line
    // stands for hidden.
    QCOMPARE(!carb_result->isHidden(), !carb_line.isEmpty());
    if (!carb_line.isEmpty())
        QCOMPARE(carb_result->text(), carb_line);
}

void TestDietFinder::checker_hides_an_earlier_carb_line() {
    DietPage page;
    spin(&page, "checkFat")->setValue(11.5);
    spin(&page, "checkMoisture")->setValue(8);
    spin(&page, "checkProtein")->setValue(35);
    spin(&page, "checkFibre")->setValue(8);
    click(&page, QStringLiteral("Check fat & carb %"));
    auto* carb_result = page.findChild<QLabel*>(QStringLiteral("checkCarbResult"));
    QVERIFY(!carb_result->isHidden());
    // Fibre stays at 8, so a missing protein figure is enough by itself to take the carb line
    // away. The fat result is still shown.
    spin(&page, "checkProtein")->setValue(0);
    click(&page, QStringLiteral("Check fat & carb %"));
    QVERIFY(carb_result->isHidden());
    QVERIFY(!page.findChild<QLabel*>(QStringLiteral("checkFatResult"))->isHidden());
    // Refused figures leave no carb line from the check before.
    spin(&page, "checkProtein")->setValue(35);
    click(&page, QStringLiteral("Check fat & carb %"));
    // The carb line has to be back before the next step, or its being hidden there would prove
    // nothing.
    QVERIFY(!carb_result->isHidden());
    spin(&page, "checkMoisture")->setValue(60); // 11.5 + 60 + 35 + 8
    click(&page, QStringLiteral("Check fat & carb %"));
    QVERIFY(carb_result->isHidden());
}

// The swap keeps the calories of one portion equal, then rounds the grams of the new food. The
// result label holds rich text, so food names are escaped in it and "&" reads "&amp;".
void TestDietFinder::swap() {
    m_dir->write(storage::USER_FOODS_FILE, FIXTURE);
    DietPage page;
    QComboBox* current = by_role_combo(&page, "swapCurrent");
    QComboBox* next = by_role_combo(&page, "swapNew");
    auto* result = by_role(&page, "swapResult");
    current->setCurrentIndex(line_of(current, QStringLiteral("My Light")));
    next->setCurrentIndex(line_of(next, QStringLiteral("My Grange Sensitive")));
    spin(&page, "swapGrams")->setValue(146);
    click(&page, QStringLiteral("Work out the swap →"));
    // 146 * 3.07 = 448.2 kcal, and 448.2 / 0.78 = 574.6, so 575 g. The fat figures are shares of
    // dry matter: 11.5 / 92 and 2.2 / 22.
    QCOMPARE(result->text(),
             QStringLiteral("<b>146 g of My Light &amp; Fit Recipe</b> = 448 kcal<br>Feed "
                            "<b>575 g of My Grange Sensitive (wet)</b> to give the same "
                            "calories.<br><br>Current food true fat: 12.5%<br>New food true fat: "
                            "10.0%"));
    // The same food both sides gives the same grams.
    next->setCurrentIndex(line_of(next, QStringLiteral("My Light")));
    click(&page, QStringLiteral("Work out the swap →"));
    QVERIFY(result->text().contains(QStringLiteral("Feed <b>146 g of My Light")));
    // A food with no moisture figure swaps, without a true-fat line.
    next->setCurrentIndex(line_of(next, QStringLiteral("My Grange Light")));
    click(&page, QStringLiteral("Work out the swap →"));
    // 448.2 / 3.41 = 131.4. Only calories are needed for the grams, so missing fat and moisture
    // don't stop the swap.
    QVERIFY(result->text().contains(QStringLiteral("Feed <b>131 g of My Grange Light</b>")));
    QVERIFY(result->text().contains(QStringLiteral("Current food true fat: 12.5%")));
    QVERIFY(!result->text().contains(QStringLiteral("New food true fat")));
    // Changing a list leaves the result until the button is pressed again.
    current->setCurrentIndex(0);
    QVERIFY(result->text().contains(QStringLiteral("My Grange Light")));
}

void TestDietFinder::swap_refusals_and_lists() {
    m_dir->write(storage::USER_FOODS_FILE, FIXTURE);
    DietPage page;
    QComboBox* current = by_role_combo(&page, "swapCurrent");
    QComboBox* next = by_role_combo(&page, "swapNew");
    auto* result = by_role(&page, "swapResult");
    QCOMPARE(current->itemText(0), QStringLiteral("— choose current food —"));
    QCOMPARE(next->itemText(0), QStringLiteral("— choose new food —"));
    // Only foods with calories.
    QCOMPARE(line_of(current, QStringLiteral("Mystery")), -1);
    QVERIFY(line_of(current, QStringLiteral("My celery (raw)")) > 0);
    click(&page, QStringLiteral("Work out the swap →"));
    // The grams are missing here too, but the foods are asked for first.
    QCOMPARE(result->text(), QStringLiteral("Pick both foods first."));
    current->setCurrentIndex(1);
    next->setCurrentIndex(2);
    click(&page, QStringLiteral("Work out the swap →"));
    QCOMPARE(result->text(), QStringLiteral("Enter the grams you currently feed per meal."));
    // An own food saved on the page joins the swap lists only on a new page.
    QTest::keyClicks(page.findChild<QLineEdit*>(QStringLiteral("foodName")),
                     QStringLiteral("Fresh stew"));
    spin(&page, "kcalPer100")->setValue(120);
    spin(&page, "gramsFed")->setValue(100);
    // Adding a typed food to the meal also saves it as an own food, and the pickers take it up at
    // once.
    click(&page, QStringLiteral("Add to meal"));
    QVERIFY(line_of(picker(&page, "dry"), QStringLiteral("Fresh stew")) > 0);
    QCOMPARE(line_of(current, QStringLiteral("Fresh stew")), -1);
    // A second page on the same data directory reads the saved file afresh, which is how the new
    // food gets into its swap lists.
    DietPage rebuilt;
    QVERIFY(line_of(by_role_combo(&rebuilt, "swapCurrent"), QStringLiteral("Fresh stew")) > 0);
}

TAVIMOR_TEST_MAIN(TestDietFinder)
#include "test_diet_finder.moc"
