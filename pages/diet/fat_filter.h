// The dry-matter fat filter shared by the food finder and the meal
// builder's pickers.
#pragma once

#include "ui/chip_row.h"

namespace diet_fat {

// "All", "≤14%", "≤10%"; each chip's value is its limit ("" for none).
const ChipRow::Options& OPTIONS();

} // namespace diet_fat
