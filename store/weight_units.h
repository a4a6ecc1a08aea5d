// Weights are stored in kilograms and shown in the weight unit chosen on the
// profile form, "kg" or "lbs".
#pragma once

#include <QString>

namespace weight_units {

inline constexpr double LBS_PER_KG = 2.20462;

// `value` in `from_unit` as `to_unit`; equal units leave it as it is. Throws
// std::invalid_argument for a unit other than "kg" or "lbs".
double convert(double value, const QString& from_unit, const QString& to_unit);

// A weight in the shown unit as kilograms: anything but "lbs" is kilograms
// already.
double to_kg(double value, const QString& shown_unit);

} // namespace weight_units
