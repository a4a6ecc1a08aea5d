/*
 * Describes the dose log's file, converts its rows to records and back, and reads a dose's units
 * as a number on request.
 */
#include "store/tables/doses_given.h"

#include "store/columns.h"
#include "store/numbers.h"

namespace storage {

std::optional<double> DoseGiven::units_number() const {
    // The record keeps the units as text; they are parsed anew at each call.
    return num::parse(units);
}

namespace tables::doses_given {

namespace c = columns::dose_given;

const Table& table() {
    static const Table t{QStringLiteral("doses_given.csv"),
                         Shape::Table,
                         {c::date, c::time, c::units, c::given_by, c::note}};
    return t;
}

DoseGiven from_row(const Row& row) {
    return {row.value(c::date), row.value(c::time), row.value(c::units), row.value(c::given_by),
            row.value(c::note)};
}

Row to_row(const DoseGiven& d) {
    // Row is a map sorted by key, so the order written here doesn't set the file's column order;
    // the table's column list holds that.
    return {{c::date, d.date},
            {c::time, d.time},
            {c::units, d.units},
            {c::given_by, d.given_by},
            {c::note, d.note}};
}

} // namespace tables::doses_given
} // namespace storage
