/*
 * Turns stored readings, walks, targets and logged doses into one curve day in the shown unit,
 * then finds its nadir. sources_for picks what belongs to a date, and make converts those sources.
 * listed reorders a copy for the screen. Both nadir rules end in first_lowest, so they differ only
 * in the order they sort the points into first.
 */
#include "care/curve_day.h"

#include "store/numbers.h"

#include <algorithm>
#include <cmath>

namespace curve_day {

Sources sources_for(const QString& date, const QList<storage::Reading>& readings,
                    const QList<storage::Walk>& walks, double low_mmol, double high_mmol,
                    const storage::DogProfile& profile, const QList<dose_log::LoggedDose>& doses) {
    Sources from;
    for (const storage::Reading& r : readings) {
        // The curve's own date is tested first, so a reading of this curve is not taken again as a
        // spot check.
        if (r.curve == date)
            from.curve_readings.append(r);
        else if (r.is_spot() && r.date == date)
            from.spot_readings.append(r);
    }
    for (const storage::Walk& w : walks)
        if (w.curve == date)
            from.walks.append(w);
    from.low_mmol = low_mmol;
    from.high_mmol = high_mmol;
    from.marks = glucose::feed_marks(profile);
    from.doses_logged = dose_log::logged_times(doses, QDate::fromString(date, Qt::ISODate));
    return from;
}

CurveDay make(const QString& date, const Sources& from, const QString& unit) {
    CurveDay day;
    day.date = date;
    day.unit = unit;
    day.decimals = unit == glucose::MGDL ? 0 : 1;
    // Unit and decimals are set before this return, so even an empty day says how to show values.
    if (date.isEmpty())
        return day;

    for (const storage::Reading& r : from.curve_readings) {
        const std::optional<double> value = r.number();
        if (!value)
            continue;
        // Each reading converts from its own stored unit, so a day may mix units.
        const double shown = glucose::convert(*value, r.unit, unit);
        if (!std::isfinite(shown))
            continue; // too large to convert: as unreadable as text
        const std::optional<int> minutes = glucose::to_min(r.time);
        // A reading without a readable time is still listed, but gets no point because it has no
        // place on the time axis.
        day.readings.append({r, shown, minutes});
        if (minutes)
            day.points.append({double(*minutes), shown, r.time});
    }

    for (const storage::Reading& r : from.spot_readings) {
        const std::optional<double> value = r.number();
        const std::optional<int> minutes = glucose::to_min(r.time);
        if (!value || !minutes)
            continue;
        const double shown = glucose::convert(*value, r.unit, unit);
        if (std::isfinite(shown))
            day.spots.append({double(*minutes), shown, r.time});
    }

    day.walks = from.walks;
    for (const storage::Walk& w : day.walks) {
        const std::optional<int> start = glucose::to_min(w.start);
        // A band needs both ends; a walk missing either stays in day.walks but is not drawn.
        const std::optional<int> end = glucose::to_min(w.end);
        if (start && end)
            day.bands.append({double(*start), double(*end)});
    }

    day.low = glucose::convert(from.low_mmol, glucose::MMOL, unit);
    day.high = glucose::convert(from.high_mmol, glucose::MMOL, unit);
    day.marks = from.marks;
    day.doses_logged = from.doses_logged;
    std::sort(day.doses_logged.begin(), day.doses_logged.end());
    return day;
}

CurveDay listed(CurveDay day) {
    std::stable_sort(
        day.readings.begin(), day.readings.end(),
        [](const Reading& a, const Reading& b) { return a.stored.time < b.stored.time; });
    // The points are rebuilt from the sorted readings, so both lists keep the same order.
    day.points.clear();
    for (const Reading& r : day.readings)
        if (r.minutes)
            day.points.append({double(*r.minutes), r.value, r.stored.time});
    return day;
}

qsizetype first_lowest(const QList<CurvePoint>& points) {
    qsizetype best = -1;
    // The strict comparison keeps the earlier of equal values: 5.2, 4.1, 4.1 gives index 1.
    for (qsizetype i = 0; i < points.size(); ++i)
        if (best < 0 || points.at(i).value < points.at(best).value)
            best = i;
    return best;
}

namespace {
std::optional<CurvePoint> lowest_of(const QList<CurvePoint>& points) {
    const qsizetype i = first_lowest(points);
    // An empty list gives index -1, which must not reach at().
    if (i < 0)
        return std::nullopt;
    return points.at(i);
}
} // namespace

std::optional<CurvePoint> chart_nadir(const QList<CurvePoint>& points) {
    // Sorts a copy, and stably, so points at the same minute keep their given order.
    QList<CurvePoint> in_time = points;
    std::stable_sort(in_time.begin(), in_time.end(), [](const CurvePoint& a, const CurvePoint& b) {
        return a.minutes < b.minutes;
    });
    return lowest_of(in_time);
}

std::optional<CurvePoint> screen_nadir(const CurveDay& day) {
    // Text order puts "10:00" before "9:30", so with equal lowest values this can name a different
    // reading from chart_nadir.
    return lowest_of(listed(day).points);
}

std::optional<CurvePoint> report_nadir(const CurveDay& day) {
    return chart_nadir(day.points);
}

QString nadir_text(const CurvePoint& nadir, const CurveDay& day) {
    return QStringLiteral("Nadir (lowest): ") + num::fixed(nadir.value, day.decimals) +
           QLatin1Char(' ') + day.unit + QStringLiteral(" at ") + nadir.time;
}

} // namespace curve_day
