#include "models/curve_day_source.h"

#include "care/dose_log.h"
#include "models/dose_book.h"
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
        storage::curve_readings(date) + storage::spot_readings_on(date);
    return make(date,
                sources_for(date, readings, storage::load_exercise(date),
                            settings::get(settings::target_low), settings::get(settings::target_high),
                            storage::load_dog_profile(), dose_book::logged()),
                unit);
}

} // namespace curve_day
