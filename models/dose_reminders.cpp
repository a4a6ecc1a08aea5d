/*
 * Joins the stored reminder choice, the dog's profile and the recent doses, and leaves the working
 * out to the reminders code. Nothing is kept here, so a changed setting counts from the next call.
 */
#include "models/dose_reminders.h"

#include "models/dose_book.h"
#include "models/dog_details.h"
#include "store/settings.h"

namespace dose_reminders {

reminders::Choice choice() {
    return {settings::get(settings::remind_before_minutes),
            settings::get(settings::remind_missed_minutes)};
}

bool any_on() {
    const reminders::Choice c = choice();
    return c.before_minutes > 0 || c.missed_minutes > 0;
}

bool has_dose_times() {
    return !dog_details::load().dose_times().isEmpty();
}

Moment at(const QDateTime& now) {
    const reminders::Choice c = choice();
    // With both reminders off, neither the profile nor the dose log is read.
    if (c.before_minutes <= 0 && c.missed_minutes <= 0)
        return {};
    const storage::DogProfile profile = dog_details::load();
    return {reminders::standing(profile, dose_book::recent(now.date()), c, now),
            reminders::next_start(profile, c, now)};
}

QList<QTime> start_times() {
    return reminders::start_times(dog_details::load(), choice());
}

void set_before(int minutes) {
    // Must be worked out before the first set, since any_on() would then already see the new
    // minutes. A stored 0 for the missed reminder counts as the owner's choice and stays.
    const bool first_on = minutes > 0 && !any_on() &&
                          !settings::is_stored(settings::remind_missed_minutes);
    settings::set(settings::remind_before_minutes, minutes);
    if (first_on)
        settings::set(settings::remind_missed_minutes, 30);
}

void set_missed(int minutes) {
    settings::set(settings::remind_missed_minutes, minutes);
}

} // namespace dose_reminders
