// curve_exercise.csv: the walks shaded on curve days.
#pragma once

#include "store/records.h"
#include "store/tables/table.h"

namespace storage::tables::walks {

const Table& table();
Walk from_row(const Row& row);
Row to_row(const Walk& walk);

} // namespace storage::tables::walks
