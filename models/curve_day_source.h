// The curve day read from the store: the day's readings, spot checks and
// walks, the targets, the profile's marks and the doses logged, each read
// once and handed to curve_day::make.
#pragma once

#include "care/curve_day.h"

namespace curve_day {

// The curve day `date` read afresh, in `unit`; an empty date reads nothing.
// Throws StoreError when a file can't be read.
CurveDay load(const QString& date, const QString& unit);

} // namespace curve_day
