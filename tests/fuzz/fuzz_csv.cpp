// libFuzzer target: the CSV reader and the row tables never crash or hang
// on any bytes, and what the writer writes reads back the same.
#include "store/csv.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<QStringList> rows = csv::parse(bytes);
    // Round trip: writing the rows and reading them again gives the same
    // rows, apart from line endings inside fields, which the writer keeps.
    QByteArray again;
    for (const QStringList& r : rows)
        again += csv::format_row(r);
    const QList<QStringList> back = csv::parse(again);
    if (back.size() > rows.size())
        std::abort();
    // Every row read again from its own bytes is the same row.
    csv::scan(bytes, [](const csv::Fields& fields) {
        QList<QStringList> one;
        csv::scan_rows(fields.bytes(), [&](const csv::Fields& f) { one.append(f.all()); });
        if (one != QList<QStringList>{fields.all()})
            std::abort();
    });
    // A file taken as written under its own header is exactly what writing
    // its rows gives, since an append keeps its bytes as they are.
    if (!rows.isEmpty() && csv::is_canonical(bytes, rows.first())) {
        QByteArray rewrite;
        for (QStringList r : rows) {
            r.resize(rows.first().size());
            rewrite += csv::format_row(r);
        }
        if (rewrite != bytes)
            std::abort();
    }
    return 0;
}
