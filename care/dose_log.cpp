/*
 * Turns stored dose rows into doses with a real date and time, then works out from them whether a
 * new dose comes too soon, which of the day's dose times are covered and how many went by
 * unlogged. Stored rows pass through read() first; the functions that take doses expect its list,
 * in order of logging. Times are compared as wall-clock minutes, and questions about dose times go
 * through slots_for(), which places a dose in one slot at most. Nothing is kept between calls, and
 * the present moment is passed in.
 */
#include "care/dose_log.h"

#include "care/dosing.h"
#include "store/numbers.h"

#include <QLocale>
#include <QSet>
#include <algorithm>
#include <cstdlib>

namespace dose_log {

namespace {

const QString HHMM = QStringLiteral("HH:mm");

using dose_log::wall_minutes; // the date-and-time one, beside the dose's below

// A function of this name in the unnamed namespace hides the outer one, so the using line above is
// what lets this body find the date-and-time version.
qint64 wall_minutes(const LoggedDose& dose) {
    return wall_minutes(dose.date, dose.time);
}

QString english_date(const QDate& date, const QString& format) {
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(date, format);
}

bool twice_daily(const storage::DogProfile& profile) {
    return profile.twice_daily();
}

// A dose time on a given day, and the doses whose window it is.
struct Slot {
    QDate date;
    QTime time;
    qint64 at = 0;          // wall minutes
    // They hold for the list given to slots_for(), so a caller must look them up in that same
    // list.
    QList<qsizetype> doses; // indexes into the doses, in order of logging
};

// The dose times from the day before `first` to the day after `last`, each
// with the doses of its window: from two hours before it until two hours
// before the next slot.
QList<Slot> slots_for(const QList<QTime>& times, const QList<LoggedDose>& doses, const QDate& first,
                      const QDate& last) {
    QList<Slot> owned;
    if (times.isEmpty())
        return owned;
    // The extra day at each end gives the asked days real neighbours: home_rows() looks back to
    // yesterday's last slot, and today's last slot closes where tomorrow's first opens. The times
    // must be in ascending order, as a window's end comes from the next entry.
    for (QDate day = first.addDays(-1); day <= last.addDays(1); day = day.addDays(1))
        for (const QTime& t : times)
            owned.append({day, t, wall_minutes(day, t), {}});
    constexpr qint64 lead = MISSED_AFTER_MINUTES;
    for (qsizetype d = 0; d < doses.size(); ++d) {
        const qint64 at = wall_minutes(doses.at(d));
        for (qsizetype i = 0; i < owned.size(); ++i) {
            const qint64 from = owned.at(i).at - lead;
            // With dose times 07:30 and 19:30 the morning window runs from 05:30 up to but not
            // including 17:30; a dose at 17:30 belongs to the evening. The last slot has no next
            // one and gets 24 hours.
            const qint64 to = i + 1 < owned.size() ? owned.at(i + 1).at - lead
                                                   : owned.at(i).at + qint64{24} * 60 - lead;
            if (at >= from && at < to) {
                owned[i].doses.append(d);
                break;
            }
        }
    }
    return owned;
}

} // namespace

// No time zone is involved: a gap across a clock change is counted as the clock shows it, and
// seconds are dropped. The sum needs 64 bits, as present-day results pass 3.5 billion.
qint64 wall_minutes(const QDate& date, const QTime& time) {
    return date.toJulianDay() * 24 * 60 + qint64{time.hour()} * 60 + time.minute();
}

QList<LoggedDose> read(const QList<storage::DoseGiven>& stored) {
    QList<LoggedDose> out;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const storage::DoseGiven& row = stored.at(i);
        const QDate date = QDate::fromString(row.date.trimmed(), Qt::ISODate);
        const std::optional<QTime> time = dosing::read_dose_time(row.time);
        if (!date.isValid() || !time)
            continue;
        LoggedDose dose;
        dose.date = date;
        dose.time = *time;
        const std::optional<double> units = row.units_number();
        // A dose with unreadable units stays in the list with a question mark, since leaving it
        // out would hide an injection from conflict() and the slots.
        dose.units = units ? num::fixed(*units, 1) : QStringLiteral("?");
        dose.given_by = row.given_by.trimmed();
        dose.note = row.note.trimmed();
        // The place in the stored list, not in this one. They part once a row is skipped: if row 0
        // has no valid date, row 1 comes first here with index 1.
        dose.index = i;
        dose.stored = row;
        out.append(dose);
    }
    return out;
}

int guard_minutes(const storage::DogProfile& profile) {
    // Half the gap between doses: 6 of 12 hours for twice daily, and 12 of 24 for anything else.
    return twice_daily(profile) ? 6 * 60 : 12 * 60;
}

std::optional<LoggedDose> conflict(const QList<LoggedDose>& doses, const QDate& date,
                                   const QTime& time, int minutes) {
    const qint64 at = wall_minutes(date, time);
    std::optional<LoggedDose> best;
    qint64 best_gap = 0;
    for (const LoggedDose& dose : doses) {
        const qint64 gap = std::llabs(wall_minutes(dose) - at);
        // Doses before and after the asked time both count, and the nearest wins; on a tie the
        // earlier in the list stays. The limit itself is free: with 360 minutes a dose at 07:30
        // conflicts with 13:29 but not with 13:30.
        if (gap < minutes && (!best || gap < best_gap)) {
            best = dose;
            best_gap = gap;
        }
    }
    return best;
}

QDate log_date(const QDateTime& now, const QTime& time) {
    // A time more than 12 hours ahead is taken as yesterday's. At 00:10, 23:50 is 1420 minutes
    // ahead, so it goes to the day before; at 08:00, 19:30 is 690 ahead and stays today.
    const qint64 ahead = wall_minutes(now.date(), time) - wall_minutes(now.date(), now.time());
    return ahead > qint64{12} * 60 ? now.date().addDays(-1) : now.date();
}

QString guard_text(const LoggedDose& dose, const QDateTime& now) {
    const qint64 ago =
        std::max<qint64>(0, wall_minutes(now.date(), now.time()) - wall_minutes(dose));
    QStringList what = {dose.time.toString(HHMM)};
    if (!dose.given_by.isEmpty())
        what.append(dose.given_by);
    what.append(dose.units + QStringLiteral(" units"));
    return QStringLiteral("A dose was logged %1 h %2 min ago (").arg(ago / 60).arg(ago % 60) +
           what.join(QStringLiteral(", ")) +
           QStringLiteral("). A second dose can cause a dangerous low. If you haven't injected "
                          "yet and aren't sure the first was given, don't give another \u2014 ask "
                          "your vet. If you have already given this second dose, log it, watch "
                          "closely for hypo signs, keep honey within reach and phone your vet "
                          "now.");
}

bool is_basal(const storage::DogProfile& profile) {
    return profile.basal();
}

QList<QTime> day_dose_times(const storage::DogProfile& profile) {
    return profile.dose_times();
}

bool logged_for(const storage::DogProfile& profile, const QList<LoggedDose>& doses,
                const QDate& date, const QTime& time) {
    for (const Slot& slot : slots_for(day_dose_times(profile), doses, date, date))
        if (slot.date == date && slot.time == time)
            return !slot.doses.isEmpty();
    return false;
}

QList<HomeRow> home_rows(const storage::DogProfile& profile, const QList<LoggedDose>& doses,
                         const QDateTime& now) {
    const QDate today = now.date();
    const QList<QTime> times = day_dose_times(profile);
    const QList<Slot> owned = slots_for(times, doses, today, today);
    const qint64 now_minutes = wall_minutes(today, now.time());
    QList<HomeRow> rows;
    // The slot before today's first: yesterday's last, whose lateness today's
    // first row tells.
    for (qsizetype i = 0; i < owned.size(); ++i) {
        const Slot& slot = owned.at(i);
        if (slot.date != today)
            continue;
        HomeRow row;
        row.due = slot.time;
        if (!slot.doses.isEmpty()) {
            const LoggedDose& dose = doses.at(slot.doses.first());
            row.dose = dose;
            if (slot.doses.size() > 1) {
                // A second dose for the same time must not hide behind the first.
                row.state = RowState::Twice;
                row.text = row.due.toString(HHMM) +
                           QStringLiteral(" \u2014 %1 doses logged \u2014 phone your vet")
                               .arg(slot.doses.size());
            } else {
                row.state = RowState::Logged;
                row.text = dose.time.toString(HHMM) + QStringLiteral(" \u2014 ") + dose.units +
                           QStringLiteral(" units");
                if (!dose.given_by.isEmpty())
                    row.text += QStringLiteral(", given by ") + dose.given_by;
                row.text += QStringLiteral(" \u2713");
            }
        } else {
            const qint64 past = now_minutes - slot.at;
            row.text = row.due.toString(HHMM) + QStringLiteral(" \u2014 ");
            const Slot* before = i > 0 ? &owned.at(i - 1) : nullptr;
            // Late is judged by the previous slot's first logged dose: 07:30 given at 11:00 is 210
            // minutes late, so the 19:30 row says to ask the vet. That text takes the place of the
            // plain missed one, and the state alone then tells whether this time has gone by.
            const LoggedDose* late =
                before && !before->doses.isEmpty() &&
                        wall_minutes(doses.at(before->doses.first())) - before->at >
                            MISSED_AFTER_MINUTES
                    ? &doses.at(before->doses.first())
                    : nullptr;
            if (late) {
                row.state = past > MISSED_AFTER_MINUTES ? RowState::Missed : RowState::Due;
                row.text += QStringLiteral("The ") + before->time.toString(HHMM) +
                            QStringLiteral(" dose was given late (") + late->time.toString(HHMM) +
                            QStringLiteral(") \u2014 ask your vet whether to give this one.");
            } else if (past > MISSED_AFTER_MINUTES) {
                row.state = RowState::Missed;
                row.text +=
                    QStringLiteral("not logged (%1 h %2 min ago)").arg(past / 60).arg(past % 60);
            } else {
                row.text += QStringLiteral("not logged yet");
            }
        }
        rows.append(row);
    }
    return rows;
}

QList<QTime> logged_times(const QList<LoggedDose>& doses, const QDate& date) {
    QList<QTime> out;
    for (const LoggedDose& dose : doses)
        if (dose.date == date)
            out.append(dose.time);
    std::sort(out.begin(), out.end());
    return out;
}

QList<LoggedDose> recent(const QList<LoggedDose>& doses, const QDate& today, int days) {
    // Today counts as one of the days: 7 gives today and the six before it.
    const QDate first = today.addDays(1 - days);
    QList<LoggedDose> out;
    for (const LoggedDose& dose : doses)
        if (dose.date >= first && dose.date <= today)
            out.append(dose);
    std::stable_sort(out.begin(), out.end(), [](const LoggedDose& a, const LoggedDose& b) {
        const qint64 ma = wall_minutes(a), mb = wall_minutes(b);
        if (ma != mb)
            return ma > mb;
        // Within the same minute the dose logged later comes first.
        return a.index > b.index;
    });
    return out;
}

QString list_text(const LoggedDose& dose) {
    QString text = english_date(dose.date, QStringLiteral("d MMM")) + QLatin1Char(' ') +
                   dose.time.toString(HHMM) + QStringLiteral(" \u2014 ") + dose.units +
                   QStringLiteral(" units");
    for (const QString& part : {dose.given_by, dose.note})
        if (!part.isEmpty())
            text += QStringLiteral(" \u00b7 ") + part;
    return text;
}

int unlogged_count(const storage::DogProfile& profile, const QList<LoggedDose>& doses,
                   const QDateTime& now, int days) {
    // Without a first dose there is nothing to count from, and min_element would return the end,
    // which must not be dereferenced below.
    if (doses.isEmpty())
        return 0;
    const auto first = std::min_element(
        doses.cbegin(), doses.cend(),
        [](const LoggedDose& a, const LoggedDose& b) { return wall_minutes(a) < wall_minutes(b); });
    // A dose time well before the first logged dose was never meant to be
    // in the log; the one the first dose was given for is.
    const qint64 counted_from = wall_minutes(*first) - guard_minutes(profile);
    const qint64 now_minutes = wall_minutes(now.date(), now.time());
    // Days before the first dose are left out, and on its own day the guard span decides. Twice
    // daily, a first dose at 19:35 counts from 13:35, so that day's 07:30 is not held as unlogged.
    const QDate start = std::max(now.date().addDays(1 - days), first->date);
    int count = 0;
    // slots_for() adds a day at each end, so the dates are checked again here. A slot still inside
    // the missed limit is not counted yet.
    for (const Slot& slot : slots_for(day_dose_times(profile), doses, start, now.date()))
        if (slot.date >= start && slot.date <= now.date() && slot.doses.isEmpty() &&
            slot.at > counted_from && now_minutes - slot.at > MISSED_AFTER_MINUTES)
            ++count;
    return count;
}

QStringList names_used(const QList<LoggedDose>& doses) {
    QStringList out;
    QSet<QString> seen;
    // Newest first: the log is kept in order of logging.
    for (qsizetype i = doses.size() - 1; i >= 0; --i) {
        const LoggedDose& dose = doses.at(i);
        // Case is folded for comparing only, so Sam and sam make one entry, spelt as in the newest
        // dose.
        const QString key = dose.given_by.toCaseFolded();
        if (dose.given_by.isEmpty() || seen.contains(key))
            continue;
        seen.insert(key);
        out.append(dose.given_by);
    }
    return out;
}

} // namespace dose_log
