// The rough ideal weight a body-condition score suggests.
#include "care/body_condition.h"
#include "test_support_core.h"

#include <QTest>
#include <cmath>

// Runs the ideal-weight estimate over a table: the _data slot lists weight, score and expected
// ideal, and Qt Test calls the slot of the same name once per row.
class TestBodyCondition : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void estimate_ideal_data();
    void estimate_ideal();
};

void TestBodyCondition::estimate_ideal_data() {
    QTest::addColumn<double>("current");
    QTest::addColumn<int>("score");
    QTest::addColumn<double>("ideal");
    // Zero or a negative weight gives 0.0.
    QTest::newRow("no weight") << 0.0 << 7 << 0.0;
    QTest::newRow("negative weight") << -4.0 << 7 << 0.0;
    QTest::newRow("score 4 is ideal") << 20.0 << 4 << 20.0;
    QTest::newRow("score 5 is ideal") << 20.0 << 5 << 20.0;
    // The divisor moves by 0.1 for each point away from 5. Score 4 would give 0.9 by that rule,
    // but counts as ideal.
    QTest::newRow("score 7 divides by 1.2") << 24.0 << 7 << 20.0;
    QTest::newRow("score 9 divides by 1.4") << 28.0 << 9 << 20.0;
    QTest::newRow("score 3 divides by 0.8") << 16.0 << 3 << 20.0;
    QTest::newRow("score 1 divides by 0.6") << 12.0 << 1 << 20.0;
}

void TestBodyCondition::estimate_ideal() {
    QFETCH(double, current);
    QFETCH(int, score);
    QFETCH(double, ideal);
    QVERIFY(std::fabs(weight::estimate_ideal(current, score) - ideal) < 1e-9);
}

TAVIMOR_GUILESS_TEST_MAIN(TestBodyCondition)
#include "test_body_condition.moc"
