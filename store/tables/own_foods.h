// my_foods.csv: the owner's own foods.
#pragma once

#include "store/tables/table.h"

namespace storage::tables::own_foods {

const Table& table();

} // namespace storage::tables::own_foods
