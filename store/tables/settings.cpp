/*
 * Gives the settings file's layout: key-value lines, so the column list stays empty.
 */
#include "store/tables/settings.h"

namespace storage::tables::settings {

const Table& table() {
    static const Table t{QStringLiteral("app_settings.csv"), Shape::KeyValues, {}};
    return t;
}

} // namespace storage::tables::settings
