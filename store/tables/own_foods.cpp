/*
 * Gives the layout of the own foods file: a header row of seven columns, built once on the first
 * call.
 */
#include "store/tables/own_foods.h"

#include "store/columns.h"

namespace storage::tables::own_foods {

namespace c = columns::own_food;

const Table& table() {
    static const Table t{QStringLiteral("my_foods.csv"),
                         Shape::Table,
                         {c::name, c::type, c::cals_per_g, c::fat, c::moist, c::protein, c::fibre}};
    return t;
}

} // namespace storage::tables::own_foods
