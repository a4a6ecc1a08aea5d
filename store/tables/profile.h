// dog_profile.csv: the dog's details, a key and its value on each line (store/profile_keys.h).
#pragma once

#include "store/tables/table.h"

namespace storage::tables::profile {

const Table& table();

} // namespace storage::tables::profile
