#include "models/readings_log.h"

#include "care/glucose.h"
#include "store/import_file.h"
#include "store/file_stamp.h"
#include "store/storage.h"

namespace readings_log {

namespace {
// Home and Monitoring ask the same few questions of years of readings on
// every arrival; each answer is kept until the readings file changes.
template <class T, class Read> T kept(const QString& key, Read read) {
    static storage::KeptReads<T> answers;
    return answers.get(storage::data_path(storage::READINGS_FILE), key, read);
}
} // namespace

QList<storage::Reading> latest_spots(qsizetype count) {
    return kept<QList<storage::Reading>>(QStringLiteral("spots %1").arg(count),
                                         [&] { return storage::latest_spot_readings(count); });
}

QList<storage::Reading> latest(qsizetype count) {
    return kept<QList<storage::Reading>>(QStringLiteral("latest %1").arg(count),
                                         [&] { return storage::latest_readings(count); });
}

QList<storage::Reading> curve(const QString& date) {
    return kept<QList<storage::Reading>>(QStringLiteral("curve ") + date,
                                         [&] { return storage::curve_readings(date); });
}

QList<storage::Reading> all() {
    return storage::load_readings();
}

namespace {
std::optional<storage::FileStamp> readings_stamp() {
    return storage::file_stamp(storage::data_path(storage::READINGS_FILE));
}
} // namespace

const QList<storage::Reading>& StoredReadings::get() {
    const std::optional<storage::FileStamp> now = readings_stamp();
    if (!now || now != m_stamp) {
        m_stamp.reset();
        m_readings = storage::load_readings();
        m_stamp = now;
    }
    return m_readings;
}

bool StoredReadings::unchanged() const {
    const std::optional<storage::FileStamp> now = readings_stamp();
    return now && now == m_stamp;
}

QList<storage::Reading> spots_on(const QString& date) {
    return kept<QList<storage::Reading>>(QStringLiteral("spots on ") + date,
                                         [&] { return storage::spot_readings_on(date); });
}

QList<storage::Walk> walks(const QString& date) {
    static storage::KeptReads<QList<storage::Walk>> kept_walks;
    return kept_walks.get(storage::data_path(storage::EXERCISE_FILE), date,
                       [&] { return storage::load_exercise(date); });
}

QStringList curve_dates() {
    return kept<QStringList>(QStringLiteral("curve dates"), [] { return storage::curve_dates(); });
}

bool has_curve(const QString& date) {
    return !curve(date).isEmpty();
}

void add_spot(const QDate& date, const QString& time, double value, const QString& unit,
              const QString& context, const QString& note) {
    storage::add_reading(date.toString(Qt::ISODate), time, value, unit, context, note, QString());
}

void add_curve_reading(const QString& date, const QString& time, double value,
                       const QString& unit, const QString& note) {
    storage::add_reading(date, time, value, unit, glucose::CURVE_CONTEXT, note, date);
}

storage::ReadingLines lay_out(const QList<storage::Reading>& readings,
                              const std::function<bool(int percent)>& progress) {
    std::optional<storage::ReadingLines> lines = storage::lay_out_readings(readings, progress);
    if (!lines)
        throw import_file::Cancelled();
    return std::move(*lines);
}

void add_imported(const storage::ReadingLines& lines) {
    storage::add_readings(lines);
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
