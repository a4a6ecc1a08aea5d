// The doses the owner logged: who gave the insulin and when, the guard that
// asks before a second dose, and what Home, the dose list and the vet
// report say about them. No widgets; the present moment is passed in.
#pragma once

#include "store/profile.h"
#include "store/records.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

namespace dose_log {

// A logged dose as read back. Rows whose date or time can't be read are
// left out everywhere: they name no moment.
struct LoggedDose {
    QDate date;
    QTime time;
    QString units;             // "4.5", or "?" when the stored text isn't a number
    QString given_by;          // may be empty
    QString note;              // may be empty
    qsizetype index = 0;       // place in the file
    storage::DoseGiven stored; // as loaded, for removing it again
};

QList<LoggedDose> read(const QList<storage::DoseGiven>& stored);

// Minutes on the wall clock from the start of the epoch: a dose logged at
// 23:50 and one at 00:10 the next day are 20 minutes apart, whatever a
// daylight-saving change in between did. Every window of the dose log and
// of the reminders is counted so.
qint64 wall_minutes(const QDate& date, const QTime& time);

// A dose is "already given" when another lies less than half the dose
// interval away: 6 hours for a twice-daily insulin, 12 hours otherwise.
int guard_minutes(const storage::DogProfile& profile);

// The logged dose nearest to `date` `time` that lies less than `minutes`
// before or after it on the wall clock (the window spans midnight), or
// nothing. Of two equally near, the one logged first.
std::optional<LoggedDose> conflict(const QList<LoggedDose>& doses, const QDate& date,
                                   const QTime& time, int minutes);

// The day a dose given at `time` counts for, logged at `now`: today, or
// yesterday when the time lies more than 12 hours ahead (23:50 typed just
// after midnight is last night's dose, not one tonight).
QDate log_date(const QDateTime& now, const QTime& time);

// The "Already given?" question's text for that dose, asked at `now`, and
// its answers: the first logs the dose, the second (Escape) doesn't.
QString guard_text(const LoggedDose& dose, const QDateTime& now);
inline const QString LOG_IT = QStringLiteral("Log it \u2014 it was given");
inline const QString DONT_LOG_IT = QStringLiteral("Don't log it");

// A once-daily insulin not tied to meals.
bool is_basal(const storage::DogProfile& profile);

// The day's dose times from the profile, in order: the morning time, and
// the evening one for a twice-daily (not basal) insulin; the evening time
// alone when the morning one can't be read.
QList<QTime> day_dose_times(const storage::DogProfile& profile);

// A dose time more than this long past with nothing logged is missed, and
// a dose given more than this long after its time was given late. Each dose
// time owns the doses logged from this long before it until this long
// before the next dose time.
inline constexpr int MISSED_AFTER_MINUTES = 120;

enum class RowState {
    Logged,
    Due,
    Missed,
    Twice, // more than one dose logged for the time: red
};

// One row of Home's "Insulin today" card.
struct HomeRow {
    QTime due;
    RowState state = RowState::Due;
    std::optional<LoggedDose> dose; // when logged
    QString text;
};

// One row per dose time of `now`'s date. Each dose counts for the dose time
// whose window holds it (from two hours before the time until two hours
// before the next one, across midnight too); a time with several says so in
// red. A row whose dose time comes after one that was given late, and that
// has no dose of its own yet, says so.
QList<HomeRow> home_rows(const storage::DogProfile& profile, const QList<LoggedDose>& doses,
                         const QDateTime& now);

// Whether a dose is logged for the dose time `time` of `date`: one lies in
// the window that time owns, as on Home.
bool logged_for(const storage::DogProfile& profile, const QList<LoggedDose>& doses,
                const QDate& date, const QTime& time);

// The times of the doses logged on `date`, earliest first: the injection
// times a curve day counts from when there are any.
QList<QTime> logged_times(const QList<LoggedDose>& doses, const QDate& date);

// The doses of the `days` days up to `today`, newest first (the later
// logged first among equal times).
QList<LoggedDose> recent(const QList<LoggedDose>& doses, const QDate& today, int days = 14);

// "21 Dec 07:32 — 4.5 units · Sam · note", empty parts left out.
QString list_text(const LoggedDose& dose);

// How many dose times of the `days` days up to `now` have nothing logged,
// counted from the first logged dose onwards; a time counts once it is
// missed (as on Home).
int unlogged_count(const storage::DogProfile& profile, const QList<LoggedDose>& doses,
                   const QDateTime& now, int days = 14);

// The names that gave doses, newest first, each once (whatever its case).
QStringList names_used(const QList<LoggedDose>& doses);

} // namespace dose_log
