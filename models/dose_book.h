// The dose log as the pages use it: every logged dose read back through the
// store, the dose that lies too near a new one, and logging and removing a
// dose. One place reads the log for Home, the Insulin page, the Log a dose
// dialog, the emergency steps, the curve day and the vet report.
#pragma once

#include "care/dose_log.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>

namespace dose_book {

// Every logged dose with a readable moment, in order of logging. Throws
// StoreError when the log can't be read.
QList<dose_log::LoggedDose> logged();

// The doses logged for the last RECENT_DAYS days up to today and any later,
// in order of logging: what Home, the header's reminders and the Insulin
// page's fortnight show. Years of the log are never built for them.
inline constexpr int RECENT_DAYS = 16;
QList<dose_log::LoggedDose> recent(const QDate& today);

// The doses logged for `date` (ISO), in order of logging, as a curve day
// marks them.
QList<dose_log::LoggedDose> on(const QString& date);

// The logged dose that would make one at `date` `time` a second dose for the
// profile's insulin, or nothing.
std::optional<dose_log::LoggedDose> too_near(const QDate& date, const QTime& time);

// Logs a dose; the units with one decimal, the name and the note trimmed.
// Throws StoreError with the reason, and nothing is logged.
void log(const QDate& date, const QTime& time, double units, const QString& given_by,
         const QString& note);

// Removes that logged dose (the first like it in the log).
void remove(const dose_log::LoggedDose& dose);

} // namespace dose_book
