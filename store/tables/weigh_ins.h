// weight_log.csv: the weigh-ins, read by position: a date, then the weight in kg.
#pragma once

#include "store/tables/table.h"

namespace storage::tables::weigh_ins {

const Table& table();

} // namespace storage::tables::weigh_ins
