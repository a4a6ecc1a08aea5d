// doses_given.csv: each insulin dose the owner logged, in order of logging.
#pragma once

#include "store/records.h"
#include "store/tables/table.h"

namespace storage::tables::doses_given {

const Table& table();
DoseGiven from_row(const Row& row);
Row to_row(const DoseGiven& dose);

} // namespace storage::tables::doses_given
