// The glucose readings and walks as the Monitoring page and the import keep
// them: spot checks, curve days with their readings and walks, read and
// changed through the store. Each call throws StoreError with the reason.
#pragma once

#include "store/file_stamp.h"
#include "store/records.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace readings_log {

// The `count` latest spot checks, newest first.
QList<storage::Reading> latest_spots(qsizetype count);
// The `count` latest readings, curve readings too, newest first.
QList<storage::Reading> latest(qsizetype count);
// Every reading, in file order.
QList<storage::Reading> all();
// The stored readings as an import window compares with them, read again
// only when the file has changed since the last look.
class StoredReadings {
public:
    // Every reading, in file order. Throws StoreError.
    const QList<storage::Reading>& get();
    // True when the file is as it was at the last get() that read it (false
    // when that can't be told).
    bool unchanged() const;

private:
    QList<storage::Reading> m_readings;
    std::optional<storage::FileStamp> m_stamp;
};
// Every curve date, once each, in file order.
QStringList curve_dates();
// The readings of the curve day `date`, in file order.
QList<storage::Reading> curve(const QString& date);
// The spot checks of `date`, in file order.
QList<storage::Reading> spots_on(const QString& date);
// The walks of the curve day `date`, in file order.
QList<storage::Walk> walks(const QString& date);
// Whether the curve day `date` has a reading.
bool has_curve(const QString& date);

// A spot check of `value` in `unit`, its kind `context`, with a note.
void add_spot(const QDate& date, const QString& time, double value, const QString& unit,
              const QString& context, const QString& note);
// A reading of the curve day `date`.
void add_curve_reading(const QString& date, const QString& time, double value,
                       const QString& unit, const QString& note);
// Readings an import adds, in two steps: laid out as the file's lines
// (nothing of the store touched: a long import does this under its progress
// bar, and `progress` saying stop throws import_file::Cancelled), then
// added, all of them in one write or none.
storage::ReadingLines lay_out(const QList<storage::Reading>& readings,
                              const std::function<bool(int percent)>& progress = {});
void add_imported(const storage::ReadingLines& lines);
void remove(const storage::Reading& reading);

void add_walk(const QString& date, const QString& start, const QString& end);
void remove_walk(const storage::Walk& walk);

} // namespace readings_log
