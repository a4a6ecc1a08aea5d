#include "care/dosing.h"

#include "store/clock.h"
#include "store/numbers.h"

#include <QStringList>
#include <algorithm>
#include <utility>

namespace dosing {

std::optional<QTime> read_dose_time(const QString& text) {
    return num::read_clock_time(text);
}

namespace {

// The moment a dose time falls at on `date` on the local clock. A time the
// clocks skip (01:30 on a night that jumps from 01:00 to 02:00) falls at the
// first moment after the jump; a time the clocks pass twice (01:30 on a night
// that goes back from 02:00 to 01:00) falls at its first pass, so a dose is
// neither lost nor counted an hour late.
QDateTime local_moment(const QDate& date, const QTime& time) {
    QDateTime moment(date, time);
    if (!moment.isValid()) {
        // In the gap: step on a minute at a time to the first wall time that
        // exists (transitions fall on whole minutes; a skipped day is the
        // longest gap there has been).
        const QDateTime wall(date, time, Qt::UTC);
        for (int minutes = 1; minutes <= 26 * 60; ++minutes) {
            const QDateTime later = wall.addSecs(60LL * minutes);
            QDateTime candidate(later.date(), later.time());
            if (candidate.isValid())
                return candidate;
        }
        return moment;
    }
    // A repeated hour shows as a change of offset within the hours before;
    // only then look for an earlier instant with the same wall time.
    constexpr int look_back_minutes = 3 * 60;
    const QDateTime before = moment.addSecs(-60LL * look_back_minutes);
    if (before.offsetFromUtc() == moment.offsetFromUtc())
        return moment;
    for (int minutes = look_back_minutes; minutes >= 1; --minutes) {
        QDateTime earlier = moment.addSecs(-60LL * minutes);
        if (earlier.date() == date && earlier.time() == time)
            return earlier;
    }
    return moment;
}

} // namespace

std::optional<QDateTime> next_dose_dt(const storage::DogProfile& profile,
                                      std::optional<QDateTime> now) {
    const QDateTime at = now ? *now : appclock::now();
    const QList<QTime> times = profile.dose_times();
    if (times.isEmpty())
        return std::nullopt;

    std::optional<QDateTime> best;
    for (int day = 0; day < 2; ++day) {
        const QDate date = at.date().addDays(day);
        for (const QTime& t : times) {
            const QDateTime candidate = local_moment(date, t);
            if (candidate > at && (!best || candidate < *best))
                best = candidate;
        }
    }
    return best;
}

std::optional<QPair<QString, QString>> parts(const storage::DogProfile& profile,
                                             std::optional<QDateTime> now) {
    const QDateTime at = now ? *now : appclock::now();
    const auto next = next_dose_dt(profile, at);
    if (!next)
        return std::nullopt;
    // Whole minutes on the wall clock, rounded down: the local times are
    // compared as if no daylight-saving change lay between them.
    const QDateTime a(at.date(), at.time(), Qt::UTC);
    const QDateTime b(next->date(), next->time(), Qt::UTC);
    const qint64 minutes = std::max<qint64>(0, a.msecsTo(b) / 60000);
    const qint64 h = minutes / 60, m = minutes % 60;
    const QString rel =
        h >= 1 ? QStringLiteral("in %1h %2m").arg(h).arg(m) : QStringLiteral("in %1m").arg(m);
    QString time = next->time().toString(QStringLiteral("HH:mm"));
    if (next->date() != at.date())
        time = QStringLiteral("tomorrow ") + time;
    return QPair<QString, QString>(time, rel);
}

QString chip_text(const storage::DogProfile& profile, std::optional<QDateTime> now) {
    const auto p = parts(profile, std::move(now));
    if (!p)
        return QStringLiteral("Set dose times in My dog");
    return QStringLiteral("Next dose %1  \u00B7  %2").arg(p->first, p->second);
}

} // namespace dosing
