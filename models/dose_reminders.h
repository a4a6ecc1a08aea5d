// The dose reminders as the program and its timer run use them: the owner's
// choice from the settings, and the reminders that stand now for the dog's
// profile and the dose log as they are on disk.
#pragma once

#include "care/reminders.h"

#include <QDateTime>
#include <QList>
#include <QTime>
#include <optional>

namespace dose_reminders {

// The choice stored in the settings (both off when never chosen).
reminders::Choice choice();

// Whether any reminder is turned on.
bool any_on();

// Whether the profile has a dose time to remind of.
bool has_dose_times();

// What stands at `now` and when the next reminder starts, from one reading
// of the settings and the profile (nothing more while reminders are off).
// Throws StoreError when the profile, the settings or the dose log can't be
// read.
struct Moment {
    QList<reminders::Reminder> standing;
    std::optional<QDateTime> next;
};
Moment at(const QDateTime& now);

// The times of day the timer wakes the program at.
QList<QTime> start_times();

// Turns the "before" reminder to `minutes`; the first time reminders are
// turned on, the "not logged" one comes on at 30 minutes too, unless the
// owner already chose it. Throws StoreError, and nothing is changed then.
void set_before(int minutes);
void set_missed(int minutes);

} // namespace dose_reminders
