/*
 * Describes the glucose readings' file, converts its rows to records and back, and gives a
 * reading's value as a number on request.
 */
#include "store/tables/readings.h"

#include "store/columns.h"
#include "store/numbers.h"

namespace storage {

std::optional<double> Reading::number() const {
    return num::parse(value);
}

namespace tables::readings {

namespace c = columns::reading;

const Table& table() {
    // Built on the first call, so the file-name constants that storage.h initialises from it at
    // program start find it ready.
    static const Table t{QStringLiteral("glucose_readings.csv"),
                         Shape::Table,
                         {c::date, c::time, c::value, c::unit, c::context, c::note, c::curve}};
    return t;
}

Reading from_row(const Row& row) {
    return {row.value(c::date),    row.value(c::time), row.value(c::value), row.value(c::unit),
            row.value(c::context), row.value(c::note), row.value(c::curve)};
}

Row to_row(const Reading& r) {
    // Uses the same column names as from_row, so a reading survives the trip to a row and back
    // unchanged.
    return {{c::date, r.date},       {c::time, r.time}, {c::value, r.value}, {c::unit, r.unit},
            {c::context, r.context}, {c::note, r.note}, {c::curve, r.curve}};
}

} // namespace tables::readings
} // namespace storage
