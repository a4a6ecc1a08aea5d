// The tidy value axis shared by the charts, and its tick labels.
#include "care/nice_scale.h"
#include "test_support_core.h"

#include <QTest>
#include <cmath>
#include <limits>

// Checks the axis maths behind the charts by table: rows of inputs and expected results go through
// nice_scale and tick_label, and the answers are compared. Ordinary ranges are held to exact
// bounds, step and ticks, while extreme ones only have to return a tick list of reasonable size.
// The tests share no state, so rows can be added or reordered freely.
class TestNiceScale : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs slots by name: a slot ending in _data fills the table, and its namesake then
    // runs once per row.
    void worked_examples_data();
    void worked_examples();
    void huge_or_broken_ranges_finish_data();
    void huge_or_broken_ranges_finish();
    void tick_labels_data();
    void tick_labels();
};

using Ticks = QList<double>;

void TestNiceScale::worked_examples_data() {
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::addColumn<double>("step");
    QTest::addColumn<Ticks>("ticks");
    // Bounds are multiples of the step lying strictly outside the data. A tick at 18 would already
    // cover 18.2, yet the axis is expected to start at 16.
    QTest::newRow("18.2-22.6") << 18.2 << 22.6 << 16.0 << 24.0 << 2.0 << Ticks{16, 18, 20, 22, 24};
    QTest::newRow("44.1-48.5") << 44.1 << 48.5 << 42.0 << 50.0 << 2.0 << Ticks{42, 44, 46, 48, 50};
    // A single value gets the same shape as a span of one: 20 is drawn as if it ran to 21, with
    // half a unit beyond each end.
    QTest::newRow("20-20 one value")
        << 20.0 << 20.0 << 19.5 << 21.5 << 0.5 << Ticks{19.5, 20.0, 20.5, 21.0, 21.5};
    QTest::newRow("20.0-20.4") << 20.0 << 20.4 << 19.8 << 20.6 << 0.2
                               << Ticks{19.8, 20.0, 20.2, 20.4, 20.6};
    QTest::newRow("8.0-9.5") << 8.0 << 9.5 << 7.5 << 10.0 << 0.5
                             << Ticks{7.5, 8.0, 8.5, 9.0, 9.5, 10.0};
    QTest::newRow("4.2-18.5") << 4.2 << 18.5 << 0.0 << 25.0 << 5.0 << Ticks{0, 5, 10, 15, 20, 25};
    QTest::newRow("3.1-22.0 goes below zero")
        << 3.1 << 22.0 << -10.0 << 30.0 << 10.0 << Ticks{-10, 0, 10, 20, 30};
    QTest::newRow("100.8-250.2") << 100.8 << 250.2 << 50.0 << 300.0 << 50.0
                                 << Ticks{50, 100, 150, 200, 250, 300};
    QTest::newRow("72-400") << 72.0 << 400.0 << 0.0 << 600.0 << 200.0 << Ticks{0, 200, 400, 600};
    QTest::newRow("reversed range reads as lo to lo+1")
        << 5.0 << 4.0 << 4.5 << 6.5 << 0.5 << Ticks{4.5, 5.0, 5.5, 6.0, 6.5};
}

void TestNiceScale::worked_examples() {
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(double, step);
    QFETCH(Ticks, ticks);
    const NiceScale s = nice_scale(lo, hi);
    QVERIFY2(std::fabs(s.lower - lower) < 1e-9, qPrintable(QString::number(s.lower)));
    QVERIFY2(std::fabs(s.upper - upper) < 1e-9, qPrintable(QString::number(s.upper)));
    // QFETCH looks columns up by name and type, so both must match the addColumn calls.
    QVERIFY2(std::fabs(s.step - step) < 1e-12, qPrintable(QString::number(s.step)));
    // Stored ticks are rounded to four places, so they compare exactly.
    QCOMPARE(s.ticks, ticks);
}

void TestNiceScale::huge_or_broken_ranges_finish_data() {
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    const double inf = std::numeric_limits<double>::infinity();
    // At this size 1e300 + 1 equals 1e300, so widening by one leaves the span at zero.
    QTest::newRow("1e300 against itself") << 1e300 << 1e300;
    QTest::newRow("1e300 to 1.5e300") << 1e300 << 1.5e300;
    QTest::newRow("infinity") << 0.0 << inf;
    // Every ordered comparison with NaN is false, so a plain hi <= lo test does not catch it.
    QTest::newRow("not a number") << std::nan("") << 20.0;
}

void TestNiceScale::huge_or_broken_ranges_finish() {
    QFETCH(double, lo);
    QFETCH(double, hi);
    // Adding the step to 1e300 no longer changes it; the loop must still end.
    const NiceScale s = nice_scale(lo, hi);
    QVERIFY(!s.ticks.isEmpty());
    // A truly endless loop would never get here; this catches one that ends with far too many
    // ticks.
    QVERIFY(s.ticks.size() <= 1000);
}

void TestNiceScale::tick_labels_data() {
    QTest::addColumn<double>("tick");
    QTest::addColumn<double>("step");
    QTest::addColumn<QString>("label");
    QTest::newRow("whole step, whole tick") << 16.0 << 2.0 << "16";
    // The step sets the decimals, not the tick, so labels along one axis match: 5.0 beside 7.5.
    QTest::newRow("step 2.5 labels 5 as 5.0") << 5.0 << 2.5 << "5.0";
    QTest::newRow("step 2.5 labels 7.5") << 7.5 << 2.5 << "7.5";
    QTest::newRow("step 0.5 labels 20 as 20.0") << 20.0 << 0.5 << "20.0";
    QTest::newRow("negative whole") << -10.0 << 10.0 << "-10";
}

void TestNiceScale::tick_labels() {
    QFETCH(double, tick);
    QFETCH(double, step);
    QFETCH(QString, label);
    QCOMPARE(tick_label(tick, step), label);
}

TAVIMOR_GUILESS_TEST_MAIN(TestNiceScale)
#include "test_nice_scale.moc"
