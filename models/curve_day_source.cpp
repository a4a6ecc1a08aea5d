#include "models/curve_day_source.h"

#include "care/dose_log.h"
#include "models/dose_book.h"
#include "models/readings_log.h"
#include "care/glucose.h"
#include "store/profile.h"
#include "store/settings.h"
#include "store/storage.h"

namespace curve_day {

CurveDay load(const QString& date, const QString& unit) {
    if (date.isEmpty())
        return make(date, {}, unit);
    // The day's own rows only, read by date rather than the whole files.
    const QList<storage::Reading> readings =
        readings_log::curve(date) + readings_log::spots_on(date);
    return make(date,
                sources_for(date, readings, readings_log::walks(date),
                            settings::get(settings::target_low), settings::get(settings::target_high),
                            storage::load_dog_profile(), dose_book::on(date)),
                unit);
}

} // namespace curve_day
