/*
 * Converts weights between kilograms and pounds with one shared factor, strictly in one function
 * and leniently in the other.
 */
#include "store/weight_units.h"

#include "store/storage.h"

#include <stdexcept>

namespace weight_units {

double convert(double value, const QString& from_unit, const QString& to_unit) {
    const QString kg = QStringLiteral("kg"), lbs = QStringLiteral("lbs");
    if (from_unit == to_unit)
        return value;
    // For example, 10 kg becomes 22.0462 lbs. Unit names are compared case included, so "KG" to
    // "lbs" ends in the throw below.
    if (from_unit == kg && to_unit == lbs)
        return value * LBS_PER_KG;
    if (from_unit == lbs && to_unit == kg)
        return value / LBS_PER_KG;
    throw std::invalid_argument(QStringLiteral("Unknown weight unit conversion: %1 -> %2")
                                    .arg(from_unit, to_unit)
                                    .toStdString());
}

double to_kg(double value, const QString& shown_unit) {
    return shown_unit == QLatin1String("lbs") ? value / LBS_PER_KG : value;
}

} // namespace weight_units
