#include "care/reminders.h"

#include "care/syringe.h"
#include "store/numbers.h"

#include <algorithm>

namespace reminders {

namespace {

using dose_log::wall_minutes;

QDateTime moment(qint64 wall) {
    // A wall time that the clock skips (the hour lost in spring) comes at the
    // first moment after it: Qt would move it on by the whole lost hour.
    constexpr qint64 day = qint64{24} * 60;
    for (qint64 m = wall; m < wall + day; ++m) {
        const QDate date = QDate::fromJulianDay(m / day);
        const auto minute = int(m % day);
        const QTime time(minute / 60, minute % 60);
        QDateTime at(date, time);
        if (at.isValid() && at.time() == time)
            return at;
    }
    return {};
}

struct Slot {
    QDate date;
    QTime time;
    qint64 at = 0;
};

// The dose times from the day before `date` to the day after, in order.
QList<Slot> slots_around(const QList<QTime>& times, const QDate& date) {
    QList<Slot> out;
    for (int d = -1; d <= 1; ++d)
        for (const QTime& t : times)
            out.append({date.addDays(d), t, wall_minutes(date.addDays(d), t)});
    std::sort(out.begin(), out.end(), [](const Slot& a, const Slot& b) { return a.at < b.at; });
    return out;
}

// When each kind of reminder of `slot` stands: [from, until).
struct Window {
    qint64 from = 0, until = 0;
};
Window due_window(const Slot& slot, const Choice& choice) {
    return {slot.at - choice.before_minutes, slot.at};
}
Window not_logged_window(const Slot& slot, const Slot* next, const Choice& choice) {
    Window w{slot.at + choice.missed_minutes,
             slot.at + choice.missed_minutes + NOT_LOGGED_FOR_MINUTES};
    if (next)
        w.until = std::min(w.until, next->at - std::max(choice.before_minutes, 0));
    return w;
}

QString dog_name(const storage::DogProfile& profile) {
    const QString name = profile.name();
    return name.isEmpty() ? QStringLiteral("Your dog") : name;
}

// The dose line's words: "4.5 units on a U-40 syringe, after the meal."; a
// basal insulin is not given with a meal.
QString dose_words(const storage::DogProfile& profile) {
    const double dose = profile.dose_units().value_or(0.0);
    QString text;
    if (dose > 0) {
        text =
            num::general(dose) + (dose == 1 ? QStringLiteral(" unit") : QStringLiteral(" units"));
        const QString kind = syringe::name(profile.syringe());
        if (!kind.isEmpty())
            text += QStringLiteral(" on a ") + kind + QStringLiteral(" syringe");
    } else {
        text = QStringLiteral("The dose your vet set");
    }
    if (!profile.basal())
        text += QStringLiteral(", after the meal");
    return text + QLatin1Char('.');
}

} // namespace

QList<Reminder> standing(const storage::DogProfile& profile,
                         const QList<dose_log::LoggedDose>& doses, const Choice& choice,
                         const QDateTime& now) {
    QList<Reminder> out;
    const QList<Slot> all = slots_around(profile.dose_times(), now.date());
    const qint64 here = wall_minutes(now.date(), now.time());
    const QString name = dog_name(profile);
    for (qsizetype i = 0; i < all.size(); ++i) {
        const Slot& slot = all.at(i);
        const Slot* next = i + 1 < all.size() ? &all.at(i + 1) : nullptr;
        const QString time = slot.time.toString(QStringLiteral("HH:mm"));
        std::optional<Reminder> r;
        if (choice.before_minutes > 0) {
            const Window w = due_window(slot, choice);
            if (here >= w.from && here < w.until)
                r = Reminder{Kind::Due, slot.date, slot.time,
                             name + QStringLiteral("'s insulin is due at ") + time,
                             dose_words(profile)};
        }
        if (!r && choice.missed_minutes > 0) {
            const Window w = not_logged_window(slot, next, choice);
            if (here >= w.from && here < w.until)
                r = Reminder{Kind::NotLogged, slot.date, slot.time,
                             name + QStringLiteral("'s ") + time +
                                 QStringLiteral(" dose isn't logged yet"),
                             QStringLiteral("If you aren't sure it was given, don't give another "
                                            "\u2014 ask your vet.")};
        }
        if (r && !dose_log::logged_for(profile, doses, slot.date, slot.time))
            out.append(*r);
    }
    return out;
}

std::optional<QDateTime> next_start(const storage::DogProfile& profile, const Choice& choice,
                                    const QDateTime& now) {
    const qint64 here = wall_minutes(now.date(), now.time());
    std::optional<qint64> best;
    // Yesterday's, today's and tomorrow's dose times hold the next start:
    // every dose time comes again within a day.
    const QList<Slot> all = slots_around(profile.dose_times(), now.date());
    for (qsizetype i = 0; i < all.size(); ++i) {
        const Slot* next = i + 1 < all.size() ? &all.at(i + 1) : nullptr;
        QList<qint64> starts;
        if (choice.before_minutes > 0)
            starts.append(due_window(all.at(i), choice).from);
        if (choice.missed_minutes > 0) {
            const Window w = not_logged_window(all.at(i), next, choice);
            if (w.from < w.until)
                starts.append(w.from);
        }
        for (qint64 s : starts)
            if (s > here && (!best || s < *best))
                best = s;
    }
    if (!best)
        return std::nullopt;
    return moment(*best);
}

QList<QTime> start_times(const storage::DogProfile& profile, const Choice& choice) {
    QList<QTime> out;
    const auto add = [&](const QTime& time, int minutes) {
        const QTime at = time.addSecs(qint64{minutes} * 60); // wraps round midnight
        if (!out.contains(at))
            out.append(at);
    };
    for (const QTime& t : profile.dose_times()) {
        if (choice.before_minutes > 0)
            add(t, -choice.before_minutes);
        if (choice.missed_minutes > 0)
            add(t, choice.missed_minutes);
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace reminders
