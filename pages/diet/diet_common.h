// What more than one of the Diet page's cards show: the dry-matter fat
// filter of the food finder and the meal builder's pickers, and the warning
// for a label whose figures add up to more than the whole food, and the
// number boxes the checker and the swap calculator are made of.
#pragma once

#include "ui/chip_row.h"
#include "ui/widgets.h"

#include <QString>

namespace diet_common {

// "All", "≤14%", "≤10%"; each chip's value is its limit ("" for none).
const ChipRow::Options& FAT_OPTIONS();

// Told by the checker, and when a typed food is refused.
QString exceeds_whole_text();

// A number box from 0 to `hi`, named for the tests and the screen reader.
widgets::EasySpin* spin(const QString& name, double hi, int decimals, double step,
                        const QString& suffix);

} // namespace diet_common
