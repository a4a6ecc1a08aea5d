/*
 * Gives the profile file's layout, without columns because its lines are key-value pairs.
 */
#include "store/tables/profile.h"

namespace storage::tables::profile {

const Table& table() {
    static const Table t{QStringLiteral("dog_profile.csv"), Shape::KeyValues, {}};
    return t;
}

} // namespace storage::tables::profile
