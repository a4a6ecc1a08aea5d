// What more than one of the Diet page's cards show: the dry-matter fat
// filter of the food finder and the meal builder's pickers, and the warning
// for a label whose figures add up to more than the whole food.
#pragma once

#include "ui/chip_row.h"

#include <QString>

namespace diet_common {

// "All", "≤14%", "≤10%"; each chip's value is its limit ("" for none).
const ChipRow::Options& FAT_OPTIONS();

// Told by the checker, and when a typed food is refused.
QString exceeds_whole_text();

} // namespace diet_common
