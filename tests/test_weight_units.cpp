// Kilograms and pounds.
#include "store/numbers.h"
#include "store/weight_units.h"
#include "test_support_core.h"

#include <QTest>
#include <stdexcept>

// Checks weight conversion between kilograms and pounds: results rounded to one decimal in both
// directions, the exception for an unknown unit, and the more lenient shortcut to kilograms, which
// takes an empty unit as kilograms instead of failing.
class TestWeightUnits : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void convert_weight() {
        QCOMPARE(
            num::fixed(weight_units::convert(66.0, QStringLiteral("lbs"), QStringLiteral("kg")), 1),
            QStringLiteral("29.9"));
        // 29.9 * 2.20462 is about 65.92, so the way back gives 65.9 and not the 66.0 above:
        // rounding to one decimal loses the tenth.
        QCOMPARE(
            num::fixed(weight_units::convert(29.9, QStringLiteral("kg"), QStringLiteral("lbs")), 1),
            QStringLiteral("65.9"));
        QCOMPARE(weight_units::convert(12.34, QStringLiteral("kg"), QStringLiteral("kg")), 12.34);
        try {
            weight_units::convert(1, QStringLiteral("kg"), QStringLiteral("stone"));
            // Reached only when convert returns instead of throwing.
            QFAIL("no failure");
        } catch (const std::invalid_argument& e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral("Unknown weight unit conversion: kg -> stone"));
        }
    }

    // The calorie figure takes the ideal weight in kilograms from whatever
    // the screen shows; any unit but "lbs" is kilograms already.
    void converts_to_kg() {
        QCOMPARE(weight_units::to_kg(66.0, QStringLiteral("lbs")), 66.0 / 2.20462);
        QCOMPARE(weight_units::to_kg(29.9, QStringLiteral("kg")), 29.9);
        QCOMPARE(weight_units::to_kg(29.9, QString()), 29.9);
    }
};

TAVIMOR_GUILESS_TEST_MAIN(TestWeightUnits)
#include "test_weight_units.moc"
