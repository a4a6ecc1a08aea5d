// diet_plan.csv: one row per food of the saved meal, the main food first.
#pragma once

#include "store/records.h"
#include "store/tables/table.h"

namespace storage::tables::diet {

const Table& table();
DietFood from_row(const Row& row);
Row to_row(const DietFood& food);

} // namespace storage::tables::diet
