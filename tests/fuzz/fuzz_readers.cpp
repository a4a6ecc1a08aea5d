// libFuzzer target: the number, time and dose-time readers accept any text
// and give a usable value (finite numbers, valid times) or nothing; the
// dose log's rules take any rows of the doses file.
#include "care/dose_log.h"
#include "care/dosing.h"
#include "care/typed_time.h"
#include "store/csv.h"
#include "store/numbers.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const auto v = num::parse(text)) {
        if (!std::isfinite(*v))
            std::abort();
        (void)num::fixed(*v, 1);
        (void)num::shortest(*v);
        (void)num::general(*v);
        (void)num::whole(std::fmod(*v, 1e15));
    }
    if (!typed_time::parse(text).value_or(QTime(0, 0)).isValid())
        std::abort();
    if (const auto t = dosing::read_dose_time(text); t && !t->isValid())
        std::abort();
    storage::Profile p;
    p.set(QStringLiteral("time_am"), text);
    p.set(QStringLiteral("time_pm"), text.left(5));
    p.set(QStringLiteral("frequency"), text.right(6));
    const QDateTime noon(QDate(2025, 3, 5), QTime(12, 0));
    (void)dosing::chip_text(p, noon);

    // The same bytes as the doses file: every row a dose, the columns in
    // the order the program writes them.
    QList<storage::DoseGiven> rows;
    const QList<QStringList> lines =
        csv::parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    for (const QStringList& line : lines) {
        storage::Row row;
        for (qsizetype i = 0; i < line.size() && i < storage::DOSES_GIVEN_FIELDS().size(); ++i)
            row.insert(storage::DOSES_GIVEN_FIELDS().at(i), line.at(i));
        rows.append(storage::tables::doses_given::from_row(row));
    }
    const QList<dose_log::LoggedDose> doses = dose_log::read(rows);
    for (const dose_log::LoggedDose& d : doses)
        if (!d.date.isValid() || !d.time.isValid() || d.units.isEmpty())
            std::abort();
    if (dose_log::home_rows(p, doses, noon).size() > 2)
        std::abort();
    const int missing = dose_log::unlogged_count(p, doses, noon);
    if (missing < 0 || missing > 28)
        std::abort();
    for (const dose_log::LoggedDose& d : dose_log::recent(doses, noon.date()))
        (void)dose_log::list_text(d);
    if (const auto hit = dose_log::conflict(doses, noon.date(), noon.time(), 720))
        (void)dose_log::guard_text(*hit, noon);
    (void)dose_log::logged_times(doses, noon.date());
    (void)dose_log::names_used(doses);
    return 0;
}
