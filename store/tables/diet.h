// diet_plan.csv: one row per food of the saved meal, the main food first.
#pragma once

#include "store/tables/table.h"

namespace storage::tables::diet {

const Table& table();

} // namespace storage::tables::diet
