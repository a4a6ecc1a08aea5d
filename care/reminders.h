// The dose reminders: which stand at a moment, and when the next one
// starts. A "due" reminder stands from its lead time before a dose time
// until the dose time; a "not logged" one from its delay after the dose
// time for two hours, or until the next dose's "due" reminder starts; each
// only while that dose time has no dose logged in its window (the dose
// log's matching). Times are the owner's wall clock, so a clock-change
// night moves nothing. No widgets; the present moment is passed in.
#pragma once

#include "care/dose_log.h"
#include "store/profile.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>

namespace reminders {

// The owner's choice: minutes before each dose time, and after it with
// nothing logged; 0 is off.
struct Choice {
    int before_minutes = 0;
    int missed_minutes = 0;
};

// A "not logged" reminder stands this long at most.
inline constexpr int NOT_LOGGED_FOR_MINUTES = 120;

enum class Kind { Due, NotLogged };

struct Reminder {
    Kind kind = Kind::Due;
    QDate date; // the dose time it is about
    QTime time;
    QString title; // "Pelko's insulin is due at 19:30"
    QString body;  // "4.5 units on a U-40 syringe, after the meal."
    friend bool operator==(const Reminder&, const Reminder&) = default;
};

// The reminders that stand at `now`, earliest dose time first.
QList<Reminder> standing(const storage::DogProfile& profile,
                         const QList<dose_log::LoggedDose>& doses, const Choice& choice,
                         const QDateTime& now);

// When the next reminder starts after `now` (whatever is logged by then),
// or nothing when reminders are off or the profile has no dose times.
std::optional<QDateTime> next_start(const storage::DogProfile& profile, const Choice& choice,
                                    const QDateTime& now);

// The wall-clock times of day at which a reminder starts (each dose time
// less the lead, and plus the delay), earliest first and each once: when
// the timer wakes the program with it closed.
QList<QTime> start_times(const storage::DogProfile& profile, const Choice& choice);

} // namespace reminders
