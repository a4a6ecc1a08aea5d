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
    Sources from;
    from.curve_readings = storage::curve_readings(date);
    from.spot_readings = storage::spot_readings_on(date);
    from.walks = storage::load_exercise(date);
    from.low_mmol = settings::get(settings::target_low);
    from.high_mmol = settings::get(settings::target_high);
    from.marks = glucose::feed_marks(storage::load_dog_profile());
    from.doses_logged = dose_log::logged_times(dose_book::logged(),
                                               QDate::fromString(date, Qt::ISODate));
    return make(date, from, unit);
}

} // namespace curve_day
