/*
 * Describes the daily check's file and converts its rows to records and back, leaving every value
 * as text.
 */
#include "store/tables/observations.h"

#include "store/columns.h"

namespace storage::tables::observations {

namespace c = columns::observation;

const Table& table() {
    static const Table t{QStringLiteral("observations.csv"),
                         Shape::Table,
                         {c::date, c::eating, c::drinking, c::weeing, c::energy, c::notes}};
    return t;
}

Observation from_row(const Row& row) {
    // Matched to Observation's members by position: swapping two values here would still compile,
    // since all are strings, but would mix up the fields.
    return {row.value(c::date),   row.value(c::eating), row.value(c::drinking),
            row.value(c::weeing), row.value(c::energy), row.value(c::notes)};
}

Row to_row(const Observation& o) {
    return {{c::date, o.date},     {c::eating, o.eating}, {c::drinking, o.drinking},
            {c::weeing, o.weeing}, {c::energy, o.energy}, {c::notes, o.notes}};
}

} // namespace storage::tables::observations
