#include "care/dose_log.h"

#include "care/dosing.h"
#include "store/numbers.h"
#include "store/profile_keys.h"

#include <QLocale>
#include <QSet>
#include <algorithm>
#include <cstdlib>

namespace dose_log {

namespace {

const QString HHMM = QStringLiteral("HH:mm");

// Minutes on the wall clock from the start of the epoch: a dose logged at
// 23:50 and one at 00:10 the next day are 20 minutes apart, whatever a
// daylight-saving change in between did.
qint64 wall_minutes(const QDate& date, const QTime& time) {
    return date.toJulianDay() * 24 * 60 + qint64{time.hour()} * 60 + time.minute();
}

qint64 wall_minutes(const LoggedDose& dose) {
    return wall_minutes(dose.date, dose.time);
}

QString english_date(const QDate& date, const QString& format) {
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(date, format);
}

bool twice_daily(const storage::Profile& profile) {
    return profile.value(profile_keys::frequency)
               .contains(QStringLiteral("twice"), Qt::CaseInsensitive) &&
           !is_basal(profile);
}

// For each dose time of the day, the index (into `doses`) of the first dose
// logged on `date` that counts for it, or -1; `counts` gets how many do.
QList<qsizetype> match(const QList<QTime>& times, const QList<LoggedDose>& doses, const QDate& date,
                       QList<int>* counts = nullptr) {
    QList<qsizetype> found(times.size(), -1);
    if (counts)
        *counts = QList<int>(times.size(), 0);
    for (qsizetype d = 0; d < doses.size(); ++d) {
        if (doses.at(d).date != date)
            continue;
        const qint64 at = wall_minutes(doses.at(d));
        qsizetype best = -1;
        qint64 best_gap = 0;
        for (qsizetype t = 0; t < times.size(); ++t) {
            const qint64 gap = std::llabs(at - wall_minutes(date, times.at(t)));
            if (best < 0 || gap < best_gap) {
                best = t;
                best_gap = gap;
            }
        }
        if (best >= 0 && found.at(best) < 0)
            found[best] = d;
        if (best >= 0 && counts)
            ++(*counts)[best];
    }
    return found;
}

} // namespace

QList<LoggedDose> read(const QList<storage::Row>& rows) {
    namespace c = columns::dose_given;
    QList<LoggedDose> out;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const storage::Row& row = rows.at(i);
        const QDate date = QDate::fromString(row.value(c::date).trimmed(), Qt::ISODate);
        const std::optional<QTime> time = dosing::read_dose_time(row.value(c::time));
        if (!date.isValid() || !time)
            continue;
        LoggedDose dose;
        dose.date = date;
        dose.time = *time;
        const std::optional<double> units = num::parse(row.value(c::units));
        dose.units = units ? num::fixed(*units, 1) : QStringLiteral("?");
        dose.given_by = row.value(c::given_by).trimmed();
        dose.note = row.value(c::note).trimmed();
        dose.index = i;
        dose.row = row;
        out.append(dose);
    }
    return out;
}

int guard_minutes(const storage::Profile& profile) {
    return twice_daily(profile) ? 6 * 60 : 12 * 60;
}

std::optional<LoggedDose> conflict(const QList<LoggedDose>& doses, const QDate& date,
                                   const QTime& time, int minutes) {
    const qint64 at = wall_minutes(date, time);
    std::optional<LoggedDose> best;
    qint64 best_gap = 0;
    for (const LoggedDose& dose : doses) {
        const qint64 gap = std::llabs(wall_minutes(dose) - at);
        if (gap < minutes && (!best || gap < best_gap)) {
            best = dose;
            best_gap = gap;
        }
    }
    return best;
}

QDate log_date(const QDateTime& now, const QTime& time) {
    const qint64 ahead = wall_minutes(now.date(), time) - wall_minutes(now.date(), now.time());
    return ahead > qint64{12} * 60 ? now.date().addDays(-1) : now.date();
}

QString guard_text(const LoggedDose& dose) {
    QString text = QStringLiteral("A dose was logged at ") + dose.time.toString(HHMM);
    if (!dose.given_by.isEmpty())
        text += QStringLiteral(" by ") + dose.given_by;
    text += QStringLiteral(" (") + dose.units +
            QStringLiteral(" units). A second dose can cause a dangerous low. If you aren't sure "
                           "whether it was given, don't give another \u2014 ask your vet.\n\n"
                           "Log another dose anyway?");
    return text;
}

bool is_basal(const storage::Profile& profile) {
    return profile.value(profile_keys::insulin_type).contains(QStringLiteral("not tied"));
}

QList<QTime> day_dose_times(const storage::Profile& profile) {
    const auto am = dosing::read_dose_time(profile.value(profile_keys::time_am));
    const auto pm = dosing::read_dose_time(profile.value(profile_keys::time_pm));
    QList<QTime> times;
    if (am)
        times.append(*am);
    if (pm && (!am || twice_daily(profile)))
        times.append(*pm);
    std::sort(times.begin(), times.end());
    return times;
}

QList<HomeRow> home_rows(const storage::Profile& profile, const QList<LoggedDose>& doses,
                         const QDateTime& now) {
    const QDate today = now.date();
    const QList<QTime> times = day_dose_times(profile);
    QList<int> counts;
    const QList<qsizetype> found = match(times, doses, today, &counts);
    const qint64 now_minutes = wall_minutes(today, now.time());
    QList<HomeRow> rows;
    for (qsizetype t = 0; t < times.size(); ++t) {
        HomeRow row;
        row.due = times.at(t);
        if (found.at(t) >= 0) {
            const LoggedDose& dose = doses.at(found.at(t));
            row.state = RowState::Logged;
            row.dose = dose;
            row.text = dose.time.toString(HHMM) + QStringLiteral(" \u2014 ") + dose.units +
                       QStringLiteral(" units");
            if (!dose.given_by.isEmpty())
                row.text += QStringLiteral(", given by ") + dose.given_by;
            row.text += QStringLiteral(" \u2713");
            // A second dose for the same time must not hide behind the first.
            if (counts.at(t) > 1)
                row.text += QStringLiteral(" (%1 doses logged)").arg(counts.at(t));
        } else {
            const qint64 past = now_minutes - wall_minutes(today, row.due);
            row.text = row.due.toString(HHMM) + QStringLiteral(" \u2014 ");
            if (past > MISSED_AFTER_MINUTES) {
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

QList<QTime> logged_times(const QDate& date) {
    return logged_times(read(storage::load_doses_given()), date);
}

QList<LoggedDose> recent(const QList<LoggedDose>& doses, const QDate& today, int days) {
    const QDate first = today.addDays(1 - days);
    QList<LoggedDose> out;
    for (const LoggedDose& dose : doses)
        if (dose.date >= first && dose.date <= today)
            out.append(dose);
    std::stable_sort(out.begin(), out.end(), [](const LoggedDose& a, const LoggedDose& b) {
        const qint64 ma = wall_minutes(a), mb = wall_minutes(b);
        if (ma != mb)
            return ma > mb;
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

int unlogged_count(const storage::Profile& profile, const QList<LoggedDose>& doses,
                   const QDateTime& now, int days) {
    if (doses.isEmpty())
        return 0;
    const auto first = std::min_element(
        doses.cbegin(), doses.cend(),
        [](const LoggedDose& a, const LoggedDose& b) { return wall_minutes(a) < wall_minutes(b); });
    // A dose time well before the first logged dose was never meant to be
    // in the log; the one the first dose was given for is.
    const qint64 counted_from = wall_minutes(*first) - guard_minutes(profile);
    const QList<QTime> times = day_dose_times(profile);
    const qint64 now_minutes = wall_minutes(now.date(), now.time());
    const QDate start = std::max(now.date().addDays(1 - days), first->date);
    int count = 0;
    for (QDate day = start; day <= now.date(); day = day.addDays(1)) {
        const QList<qsizetype> found = match(times, doses, day);
        for (qsizetype t = 0; t < times.size(); ++t) {
            const qint64 due = wall_minutes(day, times.at(t));
            if (found.at(t) < 0 && due > counted_from && now_minutes - due > MISSED_AFTER_MINUTES)
                ++count;
        }
    }
    return count;
}

QStringList names_used(const QList<LoggedDose>& doses) {
    QStringList out;
    QSet<QString> seen;
    // Newest first: the log is kept in order of logging.
    for (qsizetype i = doses.size() - 1; i >= 0; --i) {
        const LoggedDose& dose = doses.at(i);
        const QString key = dose.given_by.toCaseFolded();
        if (dose.given_by.isEmpty() || seen.contains(key))
            continue;
        seen.insert(key);
        out.append(dose.given_by);
    }
    return out;
}

} // namespace dose_log
