#include "store/tables/diet.h"

#include "store/columns.h"

namespace storage::tables::diet {

namespace c = columns::diet;

const Table& table() {
    static const Table t{QStringLiteral("diet_plan.csv"),
                         Shape::Table,
                         {c::name, c::grams, c::kcal, c::fat, c::moist, c::protein, c::fibre}};
    return t;
}

} // namespace storage::tables::diet
