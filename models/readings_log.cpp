#include "models/readings_log.h"

#include "care/glucose.h"
#include "store/storage.h"

namespace readings_log {

QList<storage::Reading> latest_spots(qsizetype count) {
    return storage::latest_spot_readings(count);
}

QList<storage::Reading> latest(qsizetype count) {
    return storage::latest_readings(count);
}

QList<storage::Reading> all() {
    return storage::load_readings();
}

QStringList curve_dates() {
    return storage::curve_dates();
}

bool has_curve(const QString& date) {
    return !storage::curve_readings(date).isEmpty();
}

void add_spot(const QDate& date, const QString& time, double value, const QString& unit,
              const QString& context, const QString& note) {
    storage::add_reading(date.toString(Qt::ISODate), time, value, unit, context, note, QString());
}

void add_curve_reading(const QString& date, const QString& time, double value,
                       const QString& unit, const QString& note) {
    storage::add_reading(date, time, value, unit, glucose::CURVE_CONTEXT, note, date);
}

void add_imported(const QList<storage::Reading>& readings) {
    storage::add_readings(readings);
}

void remove(const storage::Reading& reading) {
    storage::delete_reading(reading);
}

void add_walk(const QString& date, const QString& start, const QString& end) {
    storage::add_exercise(date, start, end);
}

void remove_walk(const storage::Walk& walk) {
    storage::delete_exercise(walk);
}

} // namespace readings_log
