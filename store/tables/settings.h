// app_settings.csv: the program's settings, a key and its value on each line (store/settings.h).
#pragma once

#include "store/tables/table.h"

namespace storage::tables::settings {

const Table& table();

} // namespace storage::tables::settings
