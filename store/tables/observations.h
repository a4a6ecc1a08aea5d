// observations.csv: the daily check, at most one row per date.
#pragma once

#include "store/records.h"
#include "store/tables/table.h"

namespace storage::tables::observations {

const Table& table();
Observation from_row(const Row& row);
Row to_row(const Observation& observation);

} // namespace storage::tables::observations
