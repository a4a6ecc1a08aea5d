/*
 * Describes the saved meal's file and converts its rows to food records and back, both ways
 * through the same column names.
 */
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

DietFood from_row(const Row& row) {
    // Values fill the record by position, so their order must follow DietFood's members; a column
    // missing from the row gives an empty string.
    return {row.value(c::name),  row.value(c::grams),   row.value(c::kcal), row.value(c::fat),
            row.value(c::moist), row.value(c::protein), row.value(c::fibre)};
}

Row to_row(const DietFood& f) {
    return {{c::name, f.name},   {c::grams, f.grams},     {c::kcal, f.kcal},  {c::fat, f.fat},
            {c::moist, f.moist}, {c::protein, f.protein}, {c::fibre, f.fibre}};
}

} // namespace storage::tables::diet
