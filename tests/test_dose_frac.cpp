// The dose-fraction rule and the amount for a part-eaten meal: the one piece
// of arithmetic on an insulin dose, so every figure is checked exactly.
#include "care/dose_rule.h"
#include "store/numbers.h"
#include "test_support_core.h"

#include <QTest>
#include <cmath>
#include <limits>

class TestDoseFrac final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fraction_data();
    void fraction();
    void fraction_stays_between_a_third_and_one();
    void amount_data();
    void amount();
    void amount_never_above_dose_nor_below_a_third();
    void rough_percentage_data();
    void rough_percentage();
};

void TestDoseFrac::fraction_data() {
    QTest::addColumn<double>("meal");
    QTest::addColumn<double>("expected");
    QTest::newRow("nothing eaten: a third") << 0.0 << 1.0 / 3.0;
    QTest::newRow("a quarter: 5/12") << 25.0 << 5.0 / 12.0;
    QTest::newRow("just under half") << 49.0 << 0.49666666666666665;
    QTest::newRow("half: exactly one half") << 50.0 << 0.5;
    QTest::newRow("three quarters: proportional") << 75.0 << 0.75;
    QTest::newRow("all of it: the whole dose") << 100.0 << 1.0;
    QTest::newRow("weighed food, fractional") << 85.71428571428571 << 0.8571428571428571;
    // Out-of-range input is held to the range, never extrapolated.
    QTest::newRow("below 0 held at 0") << -20.0 << 1.0 / 3.0;
    QTest::newRow("above 100 held at 100") << 140.0 << 1.0;
    QTest::newRow("not a number takes the floor")
        << std::numeric_limits<double>::quiet_NaN() << 1.0 / 3.0;
}

void TestDoseFrac::fraction() {
    QFETCH(double, meal);
    QFETCH(double, expected);
    const double got = dose_rule::dose_frac(meal);
    QVERIFY2(std::abs(got - expected) < 1e-12,
             qPrintable(QStringLiteral("got %1").arg(got, 0, 'g', 17)));
    if (meal == 50.0)
        QCOMPARE(got, 0.5); // the two pieces meet exactly
}

void TestDoseFrac::fraction_stays_between_a_third_and_one() {
    QCOMPARE(dose_rule::FLOOR, 1.0 / 3.0);
    double previous = 0;
    for (int i = 0; i <= 10000; ++i) {
        const double m = i / 100.0;
        const double f = dose_rule::dose_frac(m);
        QVERIFY2(f >= dose_rule::FLOOR && f <= 1.0, qPrintable(QString::number(m)));
        QVERIFY2(f >= previous, qPrintable(QString::number(m))); // more food, never less insulin
        previous = f;
    }
}

void TestDoseFrac::amount_data() {
    QTest::addColumn<double>("dose");
    QTest::addColumn<double>("meal");
    QTest::addColumn<QString>("shown");
    QTest::newRow("4.5 at 50: 2.25 halves to even") << 4.5 << 50.0 << "2.2";
    QTest::newRow("1.5 at 50: 0.75 halves to even") << 1.5 << 50.0 << "0.8";
    QTest::newRow("2.5 at 50: 1.25 halves to even") << 2.5 << 50.0 << "1.2";
    QTest::newRow("6 at 0: a third") << 6.0 << 0.0 << "2";
    QTest::newRow("10 at 25") << 10.0 << 25.0 << "4.2";
    QTest::newRow("1 at 0: a hair under a third, not rounded up") << 1.0 << 0.0 << "0.3";
    QTest::newRow("0.5 at 0") << 0.5 << 0.0 << "0.2";
    QTest::newRow("4.5 at 100: the dose itself") << 4.5 << 100.0 << "4.5";
    QTest::newRow("60 at 100") << 60.0 << 100.0 << "60";
    QTest::newRow("4.5 at weighed 85.714") << 4.5 << 85.71428571428571 << "3.9";
    // A hand-edited dose with two decimals must not round up past itself.
    QTest::newRow("4.56 at 100 stays under the dose") << 4.56 << 100.0 << "4.5";
    QTest::newRow("4.56 at 99") << 4.56 << 99.0 << "4.5";
}

void TestDoseFrac::amount() {
    QFETCH(double, dose);
    QFETCH(double, meal);
    QFETCH(QString, shown);
    QCOMPARE(num::general(dose_rule::amount(dose, meal)), shown);
}

void TestDoseFrac::amount_never_above_dose_nor_below_a_third() {
    // Every dose the profile form can hold (0.5 steps up to 60), every
    // whole percentage.
    for (int d = 1; d <= 120; ++d) {
        const double dose = d * 0.5;
        for (int m = 0; m <= 100; ++m) {
            const double a = dose_rule::amount(dose, m);
            const QString where = QStringLiteral("dose %1 at %2%").arg(dose).arg(m);
            QVERIFY2(a <= dose, qPrintable(where));
            // One decimal of rounding is the only way under a third.
            QVERIFY2(a >= dose / 3.0 - 0.05 - 1e-9, qPrintable(where));
            QCOMPARE(num::fixed(a, 1), num::fixed(dose * dose_rule::dose_frac(m), 1));
        }
    }
}

void TestDoseFrac::rough_percentage_data() {
    QTest::addColumn<double>("meal");
    QTest::addColumn<QString>("percent");
    QTest::newRow("1% gives 34") << 1.0 << "34";
    QTest::newRow("25% gives 42") << 25.0 << "42";
    QTest::newRow("49% gives 50") << 49.0 << "50";
    QTest::newRow("62.5% halves to 62") << 62.5 << "62";
    QTest::newRow("63.5% halves to 64") << 63.5 << "64";
}

void TestDoseFrac::rough_percentage() {
    QFETCH(double, meal);
    QFETCH(QString, percent);
    QCOMPARE(num::whole(dose_rule::dose_frac(meal) * 100.0), percent);
}

TAVIMOR_GUILESS_TEST_MAIN(TestDoseFrac)
#include "test_dose_frac.moc"
