// The four built-in food lists. The checks every list must pass run once per
// region from one table; the rows, superlatives and searches that tell one
// list from another follow in their own tables. If a figure is corrected
// later, these still hold each list to its intended shape.
#include "food/food_finder.h"
#include "food/food_region.h"
#include "food/food_types.h"
#include "food/foods.h"
#include "food/nutrition.h"
#include "food/standard_foods.h"
#include "test_support_core.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <optional>

using nutrition::Figure;

namespace {

// The text expected on the branded rows of the uk list, where the other lists carry a link per
// row. Both sources() and telling_rows() compare against it, so a rewording in the list has to be
// matched here.
const QString UK_BRANDED_SOURCE =
    QStringLiteral("Manufacturer published nutritional data (see Sources)");

// Positions in this list carry meaning: order_and_counts() uses them as indexes of its counts and
// as the order of the blocks, and is_standard_type() counts on the standard types starting at 4.
// Adding or moving a type shifts all of these, and the per_type columns with them.
const QStringList& TYPES = food_types::FOOD_TYPES();
// 5 Fresh + 16 Veg + 9 Fish. Taken from a list's total it gives the position of the first standard
// row: 175 - 30 = 145 for uk, 196 - 30 = 166 for es.
constexpr int STANDARD_ROWS = 30; // every list ends with them

// Gives the region table's own list by reference, not a copy, so that a record found in it can
// later be recognised by its address, as extremes_across_all_lists() does.
const QList<FoodRecord>& list_of(const QString& key) {
    return *food_region::region_for(key).foods;
}

const QList<FoodRecord>& uk() {
    return foods::FOODS();
}

const QList<FoodRecord>& es() {
    return foods_es::FOODS();
}

// The list module's own list and credit, to check the region table against.
std::pair<const QList<FoodRecord>*, QString> module_of(const QString& key) {
    // The address of the list is returned, so region_entry() can ask for the very same object and
    // not merely for equal rows. The uk module is the fall-through: a key without a branch here,
    // such as one for a new region, would be checked against the uk list.
    if (key == QLatin1String("us"))
        return {&foods_us::FOODS(), foods_us::CREDIT};
    if (key == QLatin1String("au"))
        return {&foods_au::FOODS(), foods_au::CREDIT};
    if (key == QLatin1String("es"))
        return {&foods_es::FOODS(), foods_es::CREDIT};
    return {&foods::FOODS(), foods::CREDIT};
}

// Must agree with the order each list module asks for, since the tail of the list is compared row
// by row with it. The uk list alone keeps the table's order, so its standard rows are not A–Z; us
// and au take the last return.
standard_foods::Order standard_order(const QString& key) {
    if (key == QLatin1String("uk"))
        return standard_foods::Order::Table;
    if (key == QLatin1String("es"))
        return standard_foods::Order::BySpanishName;
    return standard_foods::Order::ByName;
}

const QString& standard_source(const QString& key) {
    return key == QLatin1String("es") ? standard_foods::SOURCE_ES : standard_foods::SOURCE;
}

// A type that is not in the table has index -1 and so counts as branded. order_and_counts() rules
// such types out for the built-in lists.
bool is_standard_type(const QString& type) {
    return TYPES.indexOf(type) >= 4; // Fresh, Veg, Fish
}

// The lists keep A–Z by a case-insensitive compare and the finder sorts A–Z
// by the lower-cased name: a list stays in order only if both agree.
bool in_order(const QString& a, const QString& b) {
    // Both compares are strict, so two names that differ only in case are out of order as well,
    // whichever comes first.
    return a.compare(b, Qt::CaseInsensitive) < 0 && a.toLower() < b.toLower();
}

// The type is part of the key because a dry and a wet food may share a name. The pointer leads
// into the list itself and is null when nothing matches, so callers check it or make sure of a
// match first.
const FoodRecord* find_food(const QList<FoodRecord>& list, const QString& name,
                            const QString& type) {
    for (const FoodRecord& f : list)
        if (f.name == name && f.type == type)
            return &f;
    return nullptr;
}

// Returns positions in the given list, which are of use only with that same list. An empty fat_max
// sets no limit. The query is passed on as it stands, so a caller with typed text lower-cases it
// first, as es_search() does.
QList<int> finder(const QList<FoodRecord>& list, const QString& type, Figure fat_max,
                  const QString& sort = "az", const QString& query = QString()) {
    return food_finder::find(list,
                             {.type = type, .query = query, .fat_max = fat_max, .sort = sort});
}

// The positions have to come from a search of the uk list; those of another region would name the
// wrong foods or run past the end.
QStringList uk_names_at(const QList<int>& positions) {
    QStringList out;
    for (int i : positions)
        out << uk()[i].name;
    return out;
}

} // namespace

// Qt Test calls a slot named x_data() before x() and then runs x() once for each row it added, so
// the names of such a pair have to stay matched. A failed check returns from the running slot at
// once, which is why later lines may rely on earlier checks.
class TestFoodLists final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every list.
    void order_and_counts_data();
    void order_and_counts();
    void fields_data();
    void fields();
    void names_data();
    void names();
    void sources_data();
    void sources();
    void fat_filters_data();
    void fat_filters();
    void region_entry_data();
    void region_entry();
    // Rows and extremes, named per region.
    void telling_rows_data();
    void telling_rows();
    void extremes_across_all_lists_data();
    void extremes_across_all_lists();
    // United Kingdom.
    void uk_superlatives();
    void uk_lowest_fat();
    void uk_highest_protein_and_fibre();
    void uk_foods_at_exactly_ten_percent();
    void uk_search_salmon();
    // Spain.
    void es_standard_rows();
    void es_only_the_boiled_egg_lacks_protein_or_fibre();
    void es_figures_add_up();
    void es_no_fat_figure_on_a_limit();
    void es_search_data();
    void es_search();
};

// Adding or dropping a food changes its total and one per_type entry together. For uk, 84 + 46 +
// 11 + 4 = 145 branded rows and 5 + 16 + 9 = 30 standard ones make 175. The last three entries are
// the same in each row, as the standard foods are shared.
void TestFoodLists::order_and_counts_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("total");
    QTest::addColumn<QList<int>>("per_type"); // in FOOD_TYPES order
    QTest::addColumn<QString>("first");
    QTest::newRow("uk") << "uk" << 175 << QList<int>{84, 46, 11, 4, 5, 16, 9}
                        << "Acana Light & Fit Recipe";
    QTest::newRow("us") << "us" << 184 << QList<int>{120, 16, 7, 11, 5, 16, 9}
                        << "4health Grain Free Beef & Potato Formula";
    QTest::newRow("au") << "au" << 127 << QList<int>{78, 9, 2, 8, 5, 16, 9}
                        << "Acana Classics Red Meat Recipe";
    QTest::newRow("es") << "es" << 196 << QList<int>{135, 17, 6, 8, 5, 16, 9}
                        << "Acana Adult Dog Recipe";
}

// Checks the layout in steps that build on each other: size, known types, the split between
// branded and standard rows, the order inside the blocks, and last the standard rows themselves.
// The size comes first because first() needs a list that is not empty and the loops below run up
// to total.
void TestFoodLists::order_and_counts() {
    QFETCH(QString, key);
    QFETCH(int, total);
    QFETCH(QList<int>, per_type);
    QFETCH(QString, first);
    const QList<FoodRecord>& list = list_of(key);
    QCOMPARE(list.size(), total);
    QCOMPARE(list.first().name, first);

    QList<int> counts(TYPES.size(), 0);
    for (const FoodRecord& f : list) {
        // indexOf() gives -1 for an unknown type, so the check has to stand before the count is
        // raised.
        const int t = int(TYPES.indexOf(f.type));
        QVERIFY2(t >= 0, qPrintable(f.name + " has type " + f.type));
        ++counts[t];
    }
    QCOMPARE(counts, per_type);

    // Branded rows grouped Dry, Wet, Topper, Treat, then the standard rows
    // Fresh, Veg, Fish: one block per type, in FOOD_TYPES order.
    const int branded = total - STANDARD_ROWS;
    // For uk, rows 0 to 144 must be of a branded type and rows 145 to 174 of a standard one; a
    // single row on the wrong side fails.
    for (int i = 0; i < total; ++i)
        QVERIFY2(is_standard_type(list[i].type) == (i >= branded), qPrintable(list[i].name));
    // A–Z ignoring case within a type: the branded rows everywhere; the whole
    // list where the standard rows are sorted by name too.
    const standard_foods::Order order = standard_order(key);
    // For uk the name check ends at row 145, as the table's order is not A–Z; for the others it
    // runs to the end of the list.
    const int sorted_until = order == standard_foods::Order::Table ? branded : total;
    for (int i = 1; i < total; ++i) {
        const FoodRecord& a = list[i - 1];
        const FoodRecord& b = list[i];
        // An index may repeat or rise but not fall, which leaves one unbroken block per type.
        // Names are then compared only inside a block, as A–Z starts afresh with each type.
        QVERIFY2(TYPES.indexOf(a.type) <= TYPES.indexOf(b.type),
                 qPrintable(b.name + " stands outside its type's group"));
        if (i < sorted_until && a.type == b.type)
            QVERIFY2(in_order(a.name, b.name),
                     qPrintable("“" + a.name + "” before “" + b.name + "”"));
    }
    // Compares whole records, so a standard row whose figures or source were altered in one list
    // alone fails here, not just one that is missing or moved.
    QCOMPARE(list.mid(branded), standard_foods::rows(order));
}

// The number of rows that lack each figure. It guards against a figure lost or made up by
// accident: filling in one missing moisture for uk turns the 11 into 10, and this row has to
// change with it.
void TestFoodLists::fields_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QList<int>>("empty"); // kcal, fat, moisture, protein, fibre
    QTest::newRow("uk") << "uk" << QList<int>{4, 9, 11, 7, 8};
    QTest::newRow("us") << "us" << QList<int>{24, 0, 8, 2, 6};
    QTest::newRow("au") << "au" << QList<int>{18, 0, 33, 1, 27};
    QTest::newRow("es") << "es" << QList<int>{43, 0, 44, 1, 1};
}

// Counts the gaps while checking the figures that are present. An empty figure passes the range
// checks, so only the final compare notices one that went missing.
void TestFoodLists::fields() {
    QFETCH(QString, key);
    QFETCH(QList<int>, empty);
    QList<int> counted(5, 0);
    for (const FoodRecord& f : list_of(key)) {
        QVERIFY(!f.name.trimmed().isEmpty());
        QCOMPARE(f.name, f.name.trimmed());
        QVERIFY(!f.type.isEmpty());
        QVERIFY(!f.source.isEmpty());
        // The order must be that of the "empty" column, because the counts are compared by
        // position.
        const QList<Figure> figures = {f.cals_per_g, f.fat, f.moisture, f.protein, f.fibre};
        // Adds 1 when the figure is missing. A figure of 0 is present and adds nothing.
        for (int c = 0; c < 5; ++c)
            counted[c] += !figures[c];
        // Present figures are plausible: finite, calories above 0, each
        // percentage within 0–100.
        for (const Figure& v : figures)
            QVERIFY2(!v || std::isfinite(*v), qPrintable(f.name));
        QVERIFY2(!f.cals_per_g || *f.cals_per_g > 0, qPrintable(f.name));
        // 0 is allowed, as plain foods may hold no fibre, but 100 is not: a moisture of 100 would
        // leave no dry matter to take a share of.
        for (const Figure& v : {f.fat, f.moisture, f.protein, f.fibre})
            QVERIFY2(!v || (*v >= 0 && *v < 100), qPrintable(f.name));
    }
    QCOMPARE(counted, empty);
}

void TestFoodLists::names_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("dry_and_wet"); // names a dry and a wet food share
    QTest::addColumn<QString>("one_of_them");
    QTest::newRow("uk") << "uk" << 0 << QString();
    QTest::newRow("us") << "us" << 8 << "Hill's Prescription Diet w/d Multi-Benefit Chicken Flavor";
    QTest::newRow("au") << "au" << 2
                        << "Hill's Prescription Diet Metabolic Weight Management Chicken Flavour";
    QTest::newRow("es") << "es" << 4 << "Hill's Prescription Diet r/d Weight Reduction";
}

// Gathers the names of each type in a set, then intersects the sets. Within a type a name must be
// unique, or find_food() could not tell two records apart; across types only Dry and Wet may
// overlap.
void TestFoodLists::names() {
    QFETCH(QString, key);
    QFETCH(int, dry_and_wet);
    QFETCH(QString, one_of_them);
    QHash<QString, QSet<QString>> names_by_type;
    for (const FoodRecord& f : list_of(key)) {
        // operator[] creates the empty set the first time a type turns up, so no set-up is needed
        // before the loop.
        QVERIFY2(!names_by_type[f.type].contains(f.name),
                 qPrintable(f.name + " twice among " + f.type));
        names_by_type[f.type].insert(f.name);
    }
    const QSet<QString> shared = names_by_type["Dry"] & names_by_type["Wet"];
    QCOMPARE(shared.size(), dry_and_wet);
    // uk expects no shared name and so has no example to look for.
    if (!one_of_them.isEmpty())
        QVERIFY(shared.contains(one_of_them));
    // No other pair of types shares a name.
    for (const QString& a : TYPES)
        for (const QString& b : TYPES)
            if (a < b && !(a == "Dry" && b == "Wet") && !(a == "Wet" && b == "Dry"))
                QVERIFY2((names_by_type[a] & names_by_type[b]).isEmpty(), qPrintable(a + "/" + b));
}

void TestFoodLists::sources_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("branded_source"); // empty: each row links its own listing
    QTest::addColumn<int>("links");
    QTest::newRow("uk") << "uk" << UK_BRANDED_SOURCE << 0;
    QTest::newRow("us") << "us" << QString() << 154;
    QTest::newRow("au") << "au" << QString() << 97;
    // One listing per product, a dry and a wet one of the same name included.
    QTest::newRow("es") << "es" << QString() << 166;
}

// Each row takes one of three paths: standard rows must carry the shared credit, branded rows of a
// list with a common source must carry that text, and the rest must each have a link of their own.
// Only the third path fills the set, which is why uk ends with 0 links.
void TestFoodLists::sources() {
    QFETCH(QString, key);
    QFETCH(QString, branded_source);
    QFETCH(int, links);
    QSet<QString> seen;
    for (const FoodRecord& f : list_of(key)) {
        // This is the source the finder's test gives to a food of the user's own; a built-in row
        // must not pass for one.
        QVERIFY(f.source != QStringLiteral("Your own entry"));
        if (is_standard_type(f.type)) {
            QCOMPARE(f.source, standard_source(key));
            continue;
        }
        if (!branded_source.isEmpty()) {
            QCOMPARE(f.source, branded_source);
            continue;
        }
        // Strict mode rejects a malformed address where the tolerant default would try to repair
        // it. The path must be longer than "/", so a link to a site's front page is not enough.
        const QUrl url(f.source, QUrl::StrictMode);
        QVERIFY2(url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty() &&
                     url.path().size() > 1,
                 qPrintable(f.name + ": " + f.source));
        QVERIFY2(!seen.contains(f.source), qPrintable(f.source));
        seen.insert(f.source);
    }
    // Equals the branded rows of the list: 184 - 30 = 154 for us, 127 - 30 = 97 for au, 196 - 30 =
    // 166 for es.
    QCOMPARE(seen.size(), links);
}

// An empty Figure means no limit, so "uk all foods" must give the full 175, foods without a
// dry-matter fat included. With a limit those foods drop out, however low the fat on their label.
void TestFoodLists::fat_filters_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("type");
    QTest::addColumn<Figure>("fat_max");
    QTest::addColumn<int>("count");
    QTest::newRow("uk all foods") << "uk"
                                  << "All" << Figure() << 175;
    QTest::newRow("uk <=14% (lower fat)") << "uk"
                                          << "All" << Figure(14) << 92;
    QTest::newRow("uk <=10% (conservative)") << "uk"
                                             << "All" << Figure(10) << 52;
    QTest::newRow("uk Dry <=10%") << "uk"
                                  << "Dry" << Figure(10) << 15;
    QTest::newRow("uk Veg") << "uk"
                            << "Veg" << Figure() << 16;
    QTest::newRow("us <=14%") << "us"
                              << "All" << Figure(14) << 95;
    QTest::newRow("us <=10%") << "us"
                              << "All" << Figure(10) << 67;
    QTest::newRow("au <=14%") << "au"
                              << "All" << Figure(14) << 37;
    QTest::newRow("au <=10%") << "au"
                              << "All" << Figure(10) << 26;
    QTest::newRow("es <=14%") << "es"
                              << "All" << Figure(14) << 72;
    QTest::newRow("es <=10%") << "es"
                              << "All" << Figure(10) << 41;
}

// Gets the count twice, once with a plain loop over calc_dmb() and once through the finder. If the
// first compare fails, the figures or the arithmetic have changed; if only the second does, the
// finder's filter has.
void TestFoodLists::fat_filters() {
    QFETCH(QString, key);
    QFETCH(QString, type);
    QFETCH(Figure, fat_max);
    QFETCH(int, count);
    const QList<FoodRecord>& list = list_of(key);
    // The list's own dry-matter figures give the count...
    int left = 0;
    for (const FoodRecord& f : list) {
        const Figure dmb = nutrition::calc_dmb(f.fat, f.moisture);
        // Adds 1 for a row that passes. The dry-matter figure is tested before it is read, so a
        // row lacking one fails any limit; a figure equal to the limit passes.
        left += (type == QLatin1String("All") || f.type == type) &&
                (!fat_max || (dmb && *dmb <= *fat_max));
    }
    QCOMPARE(left, count);
    // ...and the finder keeps just as many, none without a fat and moisture.
    const QList<int> kept = finder(list, type, fat_max);
    QCOMPARE(int(kept.size()), count);
    if (fat_max)
        for (int i : kept)
            QVERIFY(list[i].fat && list[i].moisture);
}

void TestFoodLists::region_entry_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("credit_names"); // besides "as-fed" and the closing advice
    QTest::newRow("uk") << "uk"
                        << "United Kingdom" << QStringList{"standard nutrition data"};
    QTest::newRow("us") << "us"
                        << "United States"
                        << QStringList{"United States", "Hill's", "assumed moisture"};
    // The one maker whose figures were converted from dry matter is named.
    QTest::newRow("au") << "au"
                        << "Australia / NZ"
                        << QStringList{"Australia and New Zealand", "Hill's", "assumed moisture"};
    QTest::newRow("es") << "es"
                        << "Spain" << QStringList{};
}

// Checks that the region table ties each key to the right label, list and credit. The fixed
// phrases hold for each credit; credit_names adds what a region must mention besides, and for es
// that is nothing.
void TestFoodLists::region_entry() {
    QFETCH(QString, key);
    QFETCH(QString, label);
    QFETCH(QStringList, credit_names);
    const food_region::Region& r = food_region::region_for(key);
    const auto [foods, credit] = module_of(key);
    QCOMPARE(r.key, key);
    QCOMPARE(r.label, label);
    // Both sides are pointers: the table must lead to the module's own list, and a copy with equal
    // rows would fail.
    QCOMPARE(r.foods, foods);
    QCOMPARE(r.credit, credit);
    QVERIFY(credit.contains(QLatin1String("as-fed")));
    for (const QString& name : credit_names)
        QVERIFY2(credit.contains(name), qPrintable(name));
    QVERIFY(credit.endsWith(QLatin1String("check the current pack.")));
    // The credit has to stay a single line of text, with the advice about the pack at its very
    // end.
    QVERIFY(!credit.contains('\n'));
}

// Sample rows with their exact figures, picked to cover full rows, each kind of gap and the
// extremes used further down. Names must match the list to the letter, as the lookup neither trims
// nor ignores case. When a listed figure is corrected, its row here changes too.
void TestFoodLists::telling_rows_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::addColumn<Figure>("cals");
    QTest::addColumn<Figure>("fat");
    QTest::addColumn<Figure>("moisture");
    QTest::addColumn<Figure>("protein");
    QTest::addColumn<Figure>("fibre");
    const Figure none;

    QTest::newRow("uk complete row")
        << "uk"
        << "Acana Light & Fit Recipe"
        << "Dry" << Figure(3.07) << Figure(11.5) << Figure(8) << Figure(35) << Figure(8);
    QTest::newRow("uk fat and moisture empty")
        << "uk"
        << "Arden Grange Light"
        << "Dry" << Figure(3.41) << none << none << Figure(18) << Figure(3.5);
    QTest::newRow("uk calories empty")
        << "uk"
        << "Hill's Prescription Diet Metabolic Mini"
        << "Dry" << none << Figure(10.7) << Figure(8) << Figure(26.6) << Figure(12.9);
    QTest::newRow("uk typical wet")
        << "uk"
        << "Arden Grange Sensitive (wet)"
        << "Wet" << Figure(0.78) << Figure(2.2) << Figure(78) << Figure(11) << Figure(0.5);
    QTest::newRow("uk highest fat and calories")
        << "uk"
        << "Millies Wolfheart Peak Performance"
        << "Dry" << Figure(4.315) << Figure(26) << Figure(8) << Figure(24) << Figure(2.5);

    // The same name stands for a dry and a wet food with quite different figures, so these two
    // rows show that a lookup by name and type gets the right one.
    const QString wd = QStringLiteral("Hill's Prescription Diet w/d Multi-Benefit Chicken Flavor");
    QTest::newRow("us w/d dry") << "us" << wd << "Dry" << Figure(3.1) << Figure(11.96) << Figure(8)
                                << Figure(19.04) << Figure(14.72);
    QTest::newRow("us w/d wet") << "us" << wd << "Wet" << Figure(0.824) << Figure(2.51)
                                << Figure(78) << Figure(4.25) << Figure(3.01);
    QTest::newRow("us bone broth")
        << "us"
        << "Nulo FreeStyle Bone Broth, Beef Recipe"
        << "Topper" << Figure(0.043) << Figure(0.1) << Figure(99) << Figure(0.5) << Figure(0.3);
    QTest::newRow("us no calories")
        << "us"
        << "4health Healthy Weight Formula Adult Chicken"
        << "Dry" << none << Figure(15) << Figure(10) << Figure(27) << Figure(3);

    QTest::newRow("au air-dried beef")
        << "au"
        << "The NZ Natural Pet Food Co (WOOF) WOOF Air Dried Beef Dog Food"
        << "Dry" << Figure(5.526) << Figure(38) << Figure(8) << Figure(30) << Figure(5);
    QTest::newRow("au freeze-dried sardines")
        << "au"
        << "FurFresh Australian Whole Raw Sardines (Freeze Dried)"
        << "Treat" << Figure(6.84) << Figure(4.3) << none << Figure(70.9) << none;
    QTest::newRow("au bone broth")
        << "au"
        << "Open Farm Grass-Fed Beef Bone Broth (Meal Topper)"
        << "Topper" << none << Figure(0.1) << Figure(97) << Figure(2.2) << Figure(1);

    const QString rd = QStringLiteral("Hill's Prescription Diet r/d Weight Reduction");
    QTest::newRow("es r/d dry") << "es" << rd << "Dry" << Figure(3.118) << Figure(10.3) << Figure(8)
                                << Figure(31.1) << Figure(12.2);
    QTest::newRow("es r/d wet") << "es" << rd << "Wet" << Figure(0.806) << Figure(2.2) << Figure(75)
                                << Figure(8.4) << Figure(3.4);
    QTest::newRow("es freeze-dried chicken")
        << "es"
        << "Naturextra Snack de Pechuga de Pollo Liofilizada"
        << "Treat" << none << Figure(6.5) << Figure(1.8) << Figure(86.7) << Figure(0.3);
    QTest::newRow("es typical wet")
        << "es"
        << "Specific CRW-1 Weight Reduction"
        << "Wet" << Figure(0.78) << Figure(2) << Figure(77.7) << Figure(7.1) << Figure(4);
    QTest::newRow("es chicken breast")
        << "es"
        << "Pechuga de pollo cocida (sin piel)"
        << "Fresh" << Figure(1.65) << Figure(3.6) << Figure(65) << Figure(31) << Figure(0);
    QTest::newRow("es boiled egg")
        << "es"
        << "Huevo cocido"
        << "Fresh" << Figure(1.55) << Figure(11) << Figure(75) << none << none;
}

void TestFoodLists::telling_rows() {
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(QString, type);
    const QList<FoodRecord>& list = list_of(key);
    const qsizetype matches = std::count_if(list.begin(), list.end(), [&](const FoodRecord& f) {
        return f.name == name && f.type == type;
    });
    // Rules out a duplicate as well as a missing row, and so guarantees that find_food() below
    // does not return null.
    QCOMPARE(matches, 1);
    const FoodRecord* f = find_food(list, name, type);
    // The figures are compared as optionals: an expected gap matches only a gap, not a 0.
    QTEST(f->cals_per_g, "cals");
    QTEST(f->fat, "fat");
    QTEST(f->moisture, "moisture");
    QTEST(f->protein, "protein");
    QTEST(f->fibre, "fibre");
    if (is_standard_type(type))
        QCOMPARE(f->source, standard_source(key));
    else if (key == QLatin1String("uk"))
        QCOMPARE(f->source, UK_BRANDED_SOURCE);
    else
        QVERIFY(f->source.startsWith(QLatin1String("https://")));
}

// The value, the region and the food are all fixed, so a new food that beats or equals an extreme
// fails until its row here is rewritten. The calories and fat of the holders also appear in
// telling_rows_data() and have to agree with it.
void TestFoodLists::extremes_across_all_lists_data() {
    QTest::addColumn<QString>("figure"); // "cals", "fat" or "moisture"
    QTest::addColumn<bool>("highest");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    const QString beef =
        QStringLiteral("The NZ Natural Pet Food Co (WOOF) WOOF Air Dried Beef Dog Food");
    const QString sardines =
        QStringLiteral("FurFresh Australian Whole Raw Sardines (Freeze Dried)");
    const QString broth = QStringLiteral("Nulo FreeStyle Bone Broth, Beef Recipe");
    const QString chicken = QStringLiteral("Naturextra Snack de Pechuga de Pollo Liofilizada");
    QTest::newRow("most fat: au air-dried beef") << "fat" << true << 38.0 << "au" << beef << "Dry";
    QTest::newRow("most calories: au freeze-dried sardines")
        << "cals" << true << 6.84 << "au" << sardines << "Treat";
    QTest::newRow("fewest calories: us bone broth")
        << "cals" << false << 0.043 << "us" << broth << "Topper";
    QTest::newRow("most water: us bone broth")
        << "moisture" << true << 99.0 << "us" << broth << "Topper";
    QTest::newRow("least water: es freeze-dried chicken")
        << "moisture" << false << 1.8 << "es" << chicken << "Treat";
}

void TestFoodLists::extremes_across_all_lists() {
    QFETCH(QString, figure);
    QFETCH(bool, highest);
    QFETCH(double, value);
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(QString, type);
    // Any text other than "cals" or "fat" selects moisture, so a misspelt name in the table would
    // test the wrong column.
    const auto figure_of = [&](const FoodRecord& f) {
        return figure == QLatin1String("cals")  ? f.cals_per_g
               : figure == QLatin1String("fat") ? f.fat
                                                : f.moisture;
    };
    // Looked up in the region's own list, so that its address can be met again in the loop over
    // all regions.
    const FoodRecord* holder = find_food(list_of(key), name, type);
    QVERIFY(holder);
    QCOMPARE(figure_of(*holder), Figure(value));
    // Every other food of every list stays strictly inside the extreme.
    for (const food_region::Region& r : food_region::REGIONS())
        for (const FoodRecord& f : *r.foods) {
            const Figure v = figure_of(f);
            // Skips the holder by address, not by name. The same food in another list is a
            // different record and is still compared, so a standard row could not be a holder: its
            // copies in the other lists would tie with it.
            if (&f == holder || !v)
                continue;
            // Strict both ways: a second food at 38 % fat, or another at 1.8 % moisture, fails.
            // Rows without the figure have been skipped above and can neither hold nor break an
            // extreme.
            QVERIFY2(highest ? *v < value : *v > value, qPrintable(r.key + ": " + f.name));
        }
}

// One food leads the uk list in both fat and calories, with no tie in either. These are label
// figures, not shares of dry matter, so a food without moisture still takes part.
void TestFoodLists::uk_superlatives() {
    const FoodRecord* top = find_food(uk(), "Millies Wolfheart Peak Performance", "Dry");
    QVERIFY(top);
    for (const FoodRecord& f : uk()) {
        if (&f == top)
            continue;
        QVERIFY2(!f.fat || *f.fat < *top->fat, qPrintable(f.name));
        QVERIFY2(!f.cals_per_g || *f.cals_per_g < *top->cals_per_g, qPrintable(f.name));
    }
    // A row with fat but no moisture has no dry-matter fat.
    const FoodRecord* bulldog = find_food(uk(), "Royal Canin Bulldog Adult", "Dry");
    // The label gives 14 % fat, but without moisture its share of dry matter cannot be worked out,
    // so the badge must say so and not show the 14.
    QVERIFY(bulldog);
    QCOMPARE(bulldog->fat, Figure(14));
    QCOMPARE(bulldog->moisture, Figure());
    QCOMPARE(nutrition::fat_badge(nutrition::calc_dmb(bulldog->fat, bulldog->moisture)).text,
             QStringLiteral("fat unknown"));
}

// With no limit set the sort must keep all 175 foods: it only moves those without a dry-matter fat
// to the end and does not drop them.
void TestFoodLists::uk_lowest_fat() {
    const QStringList sorted = uk_names_at(finder(uk(), "All", Figure(), "fat"));
    QCOMPARE(sorted.size(), 175);
    QCOMPARE(sorted.mid(0, 3), QStringList({"Sweet potato (boiled, plain — moderate GI)",
                                            "White rice (boiled, plain — high GI)",
                                            "Pumpkin (plain cooked or tinned, no additives)"}));
    // Foods without a dry-matter fat close the list, in list order.
    QStringList unknown;
    for (const FoodRecord& f : uk())
        if (!nutrition::calc_dmb(f.fat, f.moisture))
            unknown << f.name;
    // Without this, the check on the tail would compare two empty lists and prove nothing.
    QVERIFY(!unknown.isEmpty());
    // With n unknown foods, the last n names must equal those gathered in list order, so neither a
    // known food nor another order among the unknown ones gets through.
    QCOMPARE(sorted.mid(sorted.size() - unknown.size()), unknown);
}

// Both sorts rank by dry matter, so a food that is mostly water can lead although its label figure
// is small. The first position each sort returns is looked up in the list and its figure worked
// out again as a check on the ranking.
void TestFoodLists::uk_highest_protein_and_fibre() {
    const FoodRecord& protein = uk()[finder(uk(), "All", Figure(), "protein").first()];
    QCOMPARE(protein.name, QStringLiteral("Cooked white fish (cod / pollock)"));
    QCOMPARE(nutrition::protein_badge(nutrition::calc_dmb(protein.protein, protein.moisture)).text,
             QStringLiteral("P 90%"));
    const FoodRecord& fibre = uk()[finder(uk(), "All", Figure(), "fibre").first()];
    QCOMPARE(fibre.name, QStringLiteral("Celery (raw)"));
    QCOMPARE(nutrition::calc_dmb(fibre.fibre, fibre.moisture), Figure(32.0));
}

// The limit itself belongs to the conservative group, and these foods sit right on it. For Arden
// Grange Sensitive, 2.2 fat with 78 moisture is 2.2 of 22, or 10 %. They must get the green badge,
// pass the 10 % filter and stay together in the sort by fat.
void TestFoodLists::uk_foods_at_exactly_ten_percent() {
    const QStringList expected = {
        "Jollyes Lifestage GF Senior Low Cal Turkey/Sweet Potato/Cranberry",
        "Wainwrights GF Mature Turkey & Veg", "Arden Grange Sensitive (wet)",
        "Hills Light (Adult 1-6) with Chicken"};
    QStringList at_ten;
    for (const FoodRecord& f : uk()) {
        const Figure dmb = nutrition::calc_dmb(f.fat, f.moisture);
        // The compare is exact on purpose. Were the arithmetic reordered so that a result came out
        // a hair above 10, the food would miss this list, and the filter would drop it too.
        if (dmb && *dmb == 10.0) {
            at_ten << f.name;
            const nutrition::Badge b = nutrition::fat_badge(dmb);
            QCOMPARE(b.text, QStringLiteral("10.0% DMB"));
            QCOMPARE(b.color, nutrition::GREEN.color);
        }
    }
    QCOMPARE(at_ten, expected);
    const QStringList conservative = uk_names_at(finder(uk(), "All", Figure(10)));
    // Membership is enough here, as this result is sorted by name and the four need not be
    // neighbours in it.
    for (const QString& name : expected)
        QVERIFY2(conservative.contains(name), qPrintable(name));
    // Equal fat keeps list order under "Lowest fat".
    const QStringList by_fat = uk_names_at(finder(uk(), "All", Figure(), "fat"));
    // at_ten has shown that no other food has exactly this figure, so the sort must place the four
    // side by side, in the order the list has them.
    const int first = int(by_fat.indexOf(expected.first()));
    QCOMPARE(by_fat.mid(first, 4), expected);
}

// The search text is lower case while the names are not, so both "Salmon in brine" and "Scottish
// Salmon" show that case is ignored in the names. The count of 14 moves with each uk food that has
// salmon in its name.
void TestFoodLists::uk_search_salmon() {
    const QStringList found = uk_names_at(finder(uk(), "All", Figure(), "az", "salmon"));
    QCOMPARE(found.size(), 14);
    QVERIFY(found.contains("Salmon in brine, tinned (drained)"));
    QVERIFY(found.contains("Canagan Scottish Salmon"));
}

void TestFoodLists::es_standard_rows() {
    // The list ends with the shared standard rows under their Spanish names,
    // A–Z within each type, figures identical to every other region's.
    const QList<FoodRecord> standard = standard_foods::rows(standard_foods::Order::BySpanishName);
    QCOMPARE(standard.size(), 30);
    // 196 - 30 = 166, the first row after the branded ones.
    QCOMPARE(es()[166].name, QStringLiteral("Huevo cocido"));
    QCOMPARE(es().last().name,
             QStringLiteral("Sardinas grandes en salsa de tomate, en lata (escurridas)"));
    QStringList veg;
    for (const FoodRecord& f : standard)
        if (f.type == "Veg")
            veg << f.name;
    QCOMPARE(veg.first(), QStringLiteral("Apio (crudo)"));
    // The two names part at their seventh letter, c before z, so Calabacín comes first. The accent
    // further on plays no role.
    QCOMPARE(veg[6], QStringLiteral("Calabacín (crudo)"));
    QCOMPARE(veg[7], QStringLiteral("Calabaza (cocida o en lata, sin aditivos)"));
    QCOMPARE(veg.last(), QStringLiteral("Zanahoria (cruda)"));
    // The uk list keeps the table's order, so the table's first row serves as the English side of
    // the comparison.
    const FoodRecord uk_chicken = standard_foods::rows(standard_foods::Order::Table).first();
    QCOMPARE(uk_chicken.name, QStringLiteral("Cooked chicken breast (skinless)"));
    const FoodRecord* es_chicken = find_food(es(), "Pechuga de pollo cocida (sin piel)", "Fresh");
    QVERIFY(es_chicken);
    // The names differ by language, so the records as a whole cannot be equal; only the five
    // figures are compared.
    QVERIFY(es_chicken->cals_per_g == uk_chicken.cals_per_g && es_chicken->fat == uk_chicken.fat &&
            es_chicken->moisture == uk_chicken.moisture &&
            es_chicken->protein == uk_chicken.protein && es_chicken->fibre == uk_chicken.fibre);
}

// The check goes from gap to name: any other food that loses its protein or fibre is reported by
// name, where fields() would show only a changed count.
void TestFoodLists::es_only_the_boiled_egg_lacks_protein_or_fibre() {
    for (const FoodRecord& f : es())
        if (!f.protein || !f.fibre)
            QCOMPARE(f.name, QStringLiteral("Huevo cocido"));
}

void TestFoodLists::es_figures_add_up() {
    // The percentages make no more than the whole food. (A guaranteed
    // analysis gives minimums and maximums, so other lists' labels may not.)
    for (const FoodRecord& f : es()) {
        // A missing figure counts as 0, so a gap can only lower the sum. The freeze-dried chicken
        // gives 6.5 + 1.8 + 86.7 + 0.3 = 95.3; the rest is ash and carbohydrate.
        const double sum = f.fat.value_or(0) + f.moisture.value_or(0) + f.protein.value_or(0) +
                           f.fibre.value_or(0);
        QVERIFY2(sum <= 100, qPrintable(f.name));
    }
    // A misplaced decimal in the calories shows against the energy the other
    // figures give (3.5 kcal/g protein and carbohydrate, 8.5 fat; ash taken
    // as 3 % in wet food and 7 % in others).
    for (const FoodRecord& f : es()) {
        // The estimate needs all five figures, so rows with a gap are left out, as are the
        // standard foods, for which the ash values are not meant.
        if (!f.cals_per_g || !f.fat || !f.moisture || !f.protein || !f.fibre ||
            is_standard_type(f.type))
            continue;
        const double ash = f.type == "Wet" ? 3 : 7;
        // Carbohydrate is whatever the other parts leave. The assumed ash can push their sum past
        // 100, and the floor at 0 then keeps a negative rest from lowering the estimate.
        const double carb = std::max(0.0, 100 - *f.protein - *f.fat - *f.fibre - *f.moisture - ash);
        const double estimate = (3.5 * *f.protein + 8.5 * *f.fat + 3.5 * carb) / 100;
        // The margin is a quarter of the listed value. Specific CRW-1 leaves 6.2 carbohydrate,
        // which gives (3.5 × 7.1 + 8.5 × 2 + 3.5 × 6.2) / 100 = 0.64 against 0.78 listed: 0.14
        // apart, with 0.195 allowed. Listed as 7.8 it would be 7.16 apart with 1.95 allowed, and
        // fail.
        QVERIFY2(std::abs(estimate - *f.cals_per_g) <= 0.25 * *f.cals_per_g,
                 qPrintable(QStringLiteral("%1: %2 kcal/g listed, about %3 expected")
                                .arg(f.name)
                                .arg(*f.cals_per_g)
                                .arg(estimate)));
    }
}

// The uk list does have foods right on 10 %, and uk_foods_at_exactly_ten_percent() deals with
// them. Foods without a dry-matter fat are skipped, as no limit applies to them. A new es food
// that lands on 10 or 14 fails here even if its figures are right.
void TestFoodLists::es_no_fat_figure_on_a_limit() {
    // Borderline values would flip with the smallest change of arithmetic:
    // no food of this list sits within a hair of either fat limit.
    for (const double limit : {14.0, 10.0})
        for (const FoodRecord& f : es())
            if (const Figure d = nutrition::calc_dmb(f.fat, f.moisture))
                QVERIFY2(std::abs(*d - limit) > 1e-6, qPrintable(f.name));
}

// Only the types are compared, in result order, so a doubled type means two foods: "Atún" must
// find exactly two, both Fish. The r/d pair ties on name and keeps list order, dry before wet.
void TestFoodLists::es_search_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("types");
    QTest::newRow("r/d dry and wet")
        << "Hill's Prescription Diet r/d Weight Reduction" << QStringList{"Dry", "Wet"};
    QTest::newRow("accents are not folded") << "atun" << QStringList{};
    QTest::newRow("with the accent") << "Atún" << QStringList{"Fish", "Fish"};
    QTest::newRow("upper case typed") << "NATUREXTRA" << QStringList{"Treat"};
}

void TestFoodLists::es_search() {
    QFETCH(QString, typed);
    QStringList types;
    // Lower-cased here because the finder looks for the text as given in the lower-cased names:
    // "NATUREXTRA" would match nothing until it becomes "naturextra". Lower-casing keeps accents,
    // so "Atún" still finds its foods and "atun" does not.
    for (int i : finder(es(), "All", Figure(), "az", typed.toLower()))
        types << es()[i].type;
    QTEST(types, "types");
}

// As the class is declared in this .cpp file, the moc output included below is what defines its
// meta-object; without it the test does not link.
TAVIMOR_GUILESS_TEST_MAIN(TestFoodLists)
#include "test_food_lists.moc"
