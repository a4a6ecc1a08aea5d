// The finder's search, filters and sorts on a small list that shows ties,
// missing figures and accents.
#include "food/food_finder.h"
#include "test_support_core.h"

#include <QObject>
#include <QTest>

namespace {
// Marks a figure the label does not give. It must stay apart from 0: the fibre row below expects a
// 0 to sort ahead of a missing figure.
constexpr std::nullopt_t N = std::nullopt;

// name, type, kcal/g, fat, moisture, source, protein, fibre
const QList<FoodRecord> FIXTURE = {
    {"beta Dry", "Dry", 3.5, 9.2, 8, "s", 20, 3},      // 0: fat 10.0
    {"Alpha Wet", "Wet", 0.8, 2.2, 78, "s", 11, 0.5},  // 1: fat 10.0, protein 50
    {"Atún en agua", "Fish", 1.2, 1, 70, "s", 26, 0},  // 2: fat 3.33
    {"No moisture", "Dry", 3.4, 14, N, "s", 24, 3},    // 3: no dry matter at all
    {"gamma fresh", "Fresh", 1.6, 3.6, 65, "s", N, N}, // 4: fat 10.29
    {"Own treat", "Biscuit", 0, 12, 10, "Your own entry", 10,
     2}, // 5: fat 13.3, type outside the seven
};

// Returns positions in FIXTURE in sorted order, not records, so the expected lists below are made
// of the numbers in the remarks beside the rows.
QList<int> run(const QString& type, const QString& query, std::optional<double> fat_max,
               const QString& sort) {
    food_finder::Filter f;
    f.type = type;
    f.query = query;
    f.fat_max = fat_max;
    f.sort = sort;
    return food_finder::find(FIXTURE, f);
}
} // namespace

class TestFoodFinder final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void find_data();
    void find();
};

void TestFoodFinder::find_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("query");
    QTest::addColumn<std::optional<double>>("fat_max");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QList<int>>("expected");
    const std::optional<double> none;
    QTest::newRow("all, A–Z ignoring case") << "All"
                                            << "" << none << "az" << QList<int>{1, 2, 0, 4, 3, 5};
    QTest::newRow("type matches exactly") << "Dry"
                                          << "" << none << "az" << QList<int>{0, 3};
    QTest::newRow("own type only under All") << "Fresh"
                                             << "" << none << "az" << QList<int>{4};
    QTest::newRow("search in lower-cased name") << "All"
                                                << "wet" << none << "az" << QList<int>{1};
    QTest::newRow("no accent folding") << "All"
                                       << "atun" << none << "az" << QList<int>{};
    QTest::newRow("accented search") << "All"
                                     << "atún" << none << "az" << QList<int>{2};
    // The trailing space counts: "beta dry" ends at the y, so "dry " occurs in no name.
    QTest::newRow("search text is not trimmed") << "All"
                                                << "dry " << none << "az" << QList<int>{};
    // 9.2 of 92 and 2.2 of 22 both make 10.0 and stay; 3.6 of 35 makes 10.29 and goes. Row 3 has
    // no moisture, hence no figure to hold against the limit.
    QTest::newRow("<=10 keeps exactly 10, drops unknown")
        << "All"
        << "" << std::optional<double>(10) << "az" << QList<int>{1, 2, 0};
    QTest::newRow("<=14") << "All"
                          << "" << std::optional<double>(14) << "fat" << QList<int>{2, 0, 1, 4, 5};
    QTest::newRow("lowest fat: ties keep list order, unknown last")
        << "All"
        << "" << none << "fat" << QList<int>{2, 0, 1, 4, 5, 3};
    // The ranking goes by share of dry matter, not by the label: 26/30 = 86.7, 11/22 = 50, 20/92 =
    // 21.7, 10/90 = 11.1. By label, row 0 with 20 would stand before row 1 with 11.
    QTest::newRow("highest protein: missing last")
        << "All"
        << "" << none << "protein" << QList<int>{2, 1, 0, 5, 3, 4};
    // 3/92 = 3.26, 0.5/22 = 2.27, 2/90 = 2.22, then the 0. Rows 3 and 4 both lack a dry-matter
    // figure and keep list order.
    QTest::newRow("highest fibre: 0 is a figure, missing last")
        << "All"
        << "" << none << "fibre" << QList<int>{0, 1, 5, 2, 3, 4};
    QTest::newRow("nothing matches") << "Veg"
                                     << "" << none << "az" << QList<int>{};
}

void TestFoodFinder::find() {
    QFETCH(QString, type);
    QFETCH(QString, query);
    QFETCH(std::optional<double>, fat_max);
    QFETCH(QString, sort);
    QTEST(run(type, query, fat_max, sort), "expected");
}

// Q_OBJECT in a .cpp file needs the moc output included after the class, so the next line has to
// stay.
TAVIMOR_GUILESS_TEST_MAIN(TestFoodFinder)
#include "test_food_finder.moc"
