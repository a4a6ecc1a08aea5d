/*
 * Describes the file of walks and converts its rows to records and back.
 */
#include "store/tables/walks.h"

#include "store/columns.h"

namespace storage::tables::walks {

namespace c = columns::walk;

const Table& table() {
    static const Table t{
        QStringLiteral("curve_exercise.csv"), Shape::Table, {c::curve, c::start, c::end}};
    return t;
}

Walk from_row(const Row& row) {
    // By position: curve date, start, end. A missing column becomes an empty string.
    return {row.value(c::curve), row.value(c::start), row.value(c::end)};
}

Row to_row(const Walk& w) {
    return {{c::curve, w.curve}, {c::start, w.start}, {c::end, w.end}};
}

} // namespace storage::tables::walks
