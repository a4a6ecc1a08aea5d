// libFuzzer target: any bytes given as a readings export are read without
// a crash, and every reading that comes out has a real date and time, a
// finite value above zero and a known unit; the plan made of them stores
// only the columns of the readings file.
#include "care/glucose.h"
#include "care/reading_import.h"
#include "store/columns.h"
#include "store/import_file.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace reading_import;

namespace {
void check(const Result& r) {
    for (const Reading& reading : r.readings) {
        if (!reading.date.isValid() || !reading.time.isValid() || !std::isfinite(reading.value) ||
            reading.value <= 0)
            std::abort();
        if (reading.unit != glucose::MMOL && reading.unit != glucose::MGDL)
            std::abort();
    }
    if (r.needs_order && (!r.readings.isEmpty() || order_question(r.ambiguous_date).isEmpty()))
        std::abort();
    const QList<QDate> all = days(r.readings);
    if (all.isEmpty())
        return;
    Choice spot;
    spot.from = all.first();
    spot.to = all.last();
    Choice curve;
    curve.mode = Mode::Curve;
    curve.day = all.last();
    for (const Choice& c : {spot, curve}) {
        const Plan p = plan(r.readings, c, {});
        if (p.rows.size() != p.added.size() ||
            p.rows.size() + p.duplicates + p.repeated + p.thinned_out > r.readings.size())
            std::abort();
        // A curve's readings carry its date; spot checks none.
        const bool curve_plan = c.mode == reading_import::Mode::Curve;
        for (const storage::Reading& row : p.rows)
            if (row.curve.isEmpty() == curve_plan || row.value.isEmpty())
                std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const File file = open(import_file::decode(bytes));
    Mapping mapping = guess_mapping(file);
    Result r = read(file, mapping, DateOrder::Unknown);
    check(r);
    if (r.needs_order)
        check(read(file, mapping, DateOrder::MonthDayYear));
    // Another mapping, as an owner might pick it.
    mapping.time = -1;
    mapping.unit = 1;
    mapping.control = 0;
    check(read(file, mapping, DateOrder::YearMonthDay));
    return 0;
}
