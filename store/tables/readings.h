// glucose_readings.csv: spot checks and curve readings, in order of entry.
#pragma once

#include "store/records.h"
#include "store/tables/table.h"

namespace storage::tables::readings {

const Table& table();
Reading from_row(const Row& row);
Row to_row(const Reading& reading);

} // namespace storage::tables::readings
