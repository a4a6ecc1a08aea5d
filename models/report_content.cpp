#include "models/report_content.h"

#include "care/dose_log.h"
#include "care/glucose.h"
#include "store/clock.h"
#include "store/settings.h"

#include <QSet>

namespace report_content {

Content load() {
    Content c;
    c.profile = storage::load_dog_profile();
    c.unit = glucose::unit_from_setting(settings::get(settings::glucose_unit));
    c.diet = storage::load_diet();
    c.weights = storage::load_weights();
    c.readings = storage::load_readings();
    c.walks = storage::load_walks();
    c.doses = storage::load_doses_given();
    c.observations = storage::load_observations();
    c.low_mmol = settings::get(settings::target_low);
    c.high_mmol = settings::get(settings::target_high);
    c.now = appclock::now();
    return c;
}

QStringList curve_dates(const Content& content) {
    QStringList out;
    QSet<QString> seen;
    for (const storage::Reading& r : content.readings)
        if (!r.curve.isEmpty() && !seen.contains(r.curve)) {
            seen.insert(r.curve);
            out.append(r.curve);
        }
    return out;
}

QList<storage::Reading> curve_readings(const Content& content, const QString& date) {
    QList<storage::Reading> out;
    for (const storage::Reading& r : content.readings)
        if (r.curve == date)
            out.append(r);
    return out;
}

QList<storage::Reading> spot_readings(const Content& content) {
    QList<storage::Reading> out;
    for (const storage::Reading& r : content.readings)
        if (r.is_spot())
            out.append(r);
    return out;
}

Period period(const Content& content) {
    Period out;
    auto take = [&out](const QString& iso) {
        const QDate d = QDate::fromString(iso, Qt::ISODate);
        if (!d.isValid())
            return;
        if (!out.first.isValid() || d < out.first)
            out.first = d;
        if (!out.last.isValid() || d > out.last)
            out.last = d;
    };
    for (const storage::WeighIn& w : content.weights)
        take(w.date);
    for (const storage::Reading& r : content.readings)
        take(r.date);
    for (const storage::DoseGiven& d : content.doses)
        take(d.date);
    for (const storage::Observation& o : content.observations)
        take(o.date);
    return out;
}

curve_day::CurveDay curve_day(const Content& content, const QString& date, const QString& unit) {
    if (date.isEmpty())
        return curve_day::make(date, {}, unit);
    return curve_day::make(date,
                           curve_day::sources_for(date, content.readings, content.walks,
                                                  content.low_mmol, content.high_mmol,
                                                  content.profile, dose_log::read(content.doses)),
                           unit);
}

} // namespace report_content
