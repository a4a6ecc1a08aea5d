/*
 * Works out the figures of a glucose curve day counted from an injection, and words them as card
 * rows, notes and table cells. summarise does the calculation: it fixes the injection first, keeps
 * the readings from there on, and derives the nadir, shares, duration of effect, gaps and rebound
 * from that list. rows, notes and table_cells read only the finished Summary, so the card and the
 * report cannot disagree on a figure. Values stay in the day's unit throughout, and times are
 * minutes after midnight.
 */
#include "care/curve_summary.h"

#include "care/dose_log.h"
#include "store/numbers.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace curve_summary {

namespace {

// Thresholds in the round figures of each unit (glucose::Threshold): a nadir
// typed as 150 mg/dL is not "above 150 mg/dL".
using glucose::Threshold;
constexpr Threshold HYPO = glucose::HYPO;
constexpr Threshold LOW_NADIR = glucose::LOW;
// The two figures are the same limit in mmol/L and mg/dL; in() and text() pick by unit, so change
// both together.
constexpr Threshold NADIR_GOAL_LOW{5.6, 100};
constexpr Threshold HIGH_NADIR{8.3, 150};
constexpr Threshold REBOUND_HIGH{16.7, 300};

constexpr int BEFORE_WINDOW = 60; // minutes before the injection
constexpr int LEAD_IN = 6 * 60;   // an injection this long before the first reading still counts
constexpr int LONG_GAP = 2 * 60;  // more than this between readings (makers ask for 1-2 hours)
constexpr int REBOUND_SPAN = 12 * 60;
constexpr int SHORT_EFFECT_TWICE = 8 * 60;
constexpr int SHORT_EFFECT_ONCE = 16 * 60;
constexpr int FEW_READINGS = 4;
// Starts with a space and a dash because it is appended to an unfinished sentence.
const QString NO_CHANGE = QStringLiteral(" \u2014 don't change the dose yourself.");

QString value_text(double value, const QString& unit) {
    return glucose::disp(value, unit) + QLatin1Char(' ') + unit;
}

QString moment_text(const Moment& m, const QString& unit) {
    return value_text(m.value, unit) + QStringLiteral(" at ") + clock(m.minutes);
}

// The minutes of a straight segment from a to b that lie within [low, high].
double minutes_within(const CurvePoint& a, const CurvePoint& b, double low, double high) {
    // Finds the fractions of the segment where the line meets low and high, and keeps the part
    // between them. From 4 to 10 in 60 minutes with a range of 5.6 to 13.9, t0 is 0.267 and t1 is
    // cut from 1.65 to 1, which gives 44 minutes.
    const double span = b.minutes - a.minutes;
    if (span <= 0)
        return 0;
    // A flat segment would divide by zero below; it lies wholly inside the range, limits included,
    // or wholly outside.
    if (a.value == b.value)
        return a.value >= low && a.value <= high ? span : 0;
    double t0 = (low - a.value) / (b.value - a.value);
    double t1 = (high - a.value) / (b.value - a.value);
    // A falling line meets high before low, so the fractions are swapped into time order.
    if (t0 > t1)
        std::swap(t0, t1);
    t0 = std::max(t0, 0.0);
    t1 = std::min(t1, 1.0);
    // A segment wholly outside the range leaves t1 at or below t0 after the clamping, and counts
    // nothing.
    return t1 > t0 ? (t1 - t0) * span : 0;
}

// The minutes of a straight segment from a to b strictly above `level`.
double minutes_above(const CurvePoint& a, const CurvePoint& b, double level) {
    const double span = b.minutes - a.minutes;
    if (span <= 0)
        return 0;
    if (a.value == b.value)
        return a.value > level ? span : 0;
    const double t = (level - a.value) / (b.value - a.value); // where it crosses
    // No crossing strictly inside the segment means it stays on one side of the level, and its
    // midpoint tells which.
    if (t <= 0 || t >= 1)
        return (a.value + b.value) / 2 > level ? span : 0;
    // A rising line is above after the crossing, a falling one before it. From 10 to 16 in 60
    // minutes with level 13.9, t is 0.65, so 0.35 of the hour, 21 minutes, is above.
    return (b.value > a.value ? 1 - t : t) * span;
}

} // namespace

QString duration(int minutes) {
    return QString::number(minutes / 60) + QStringLiteral(" h ") + QString::number(minutes % 60) +
           QStringLiteral(" min");
}

QString clock(int minutes) {
    const QString sign = minutes < 0 ? QStringLiteral("-") : QString();
    // The sign is written separately, since the remainder of a negative number is negative in C++:
    // -30 becomes "-00:30".
    const int m = std::abs(minutes);
    return sign + QStringLiteral("%1:%2")
                      .arg(m / 60, 2, 10, QLatin1Char('0'))
                      .arg(m % 60, 2, 10, QLatin1Char('0'));
}

QList<int> dose_times(const curve_day::CurveDay& day) {
    QList<int> times;
    for (const glucose::Mark& m : day.marks)
        times.append(m.minutes);
    return times;
}

QList<int> injection_times(const curve_day::CurveDay& day) {
    const QList<QTime>& logged = day.doses_logged;
    // One logged dose is enough to set the profile's times aside for the whole day; the two are
    // not mixed.
    if (logged.isEmpty())
        return dose_times(day);
    QList<int> times;
    // Seconds are dropped, so a logged dose compares in whole minutes like the readings.
    for (const QTime& t : logged)
        times.append(t.hour() * 60 + t.minute());
    return times;
}

bool twice_daily(const storage::DogProfile& profile) {
    return profile.twice_daily();
}

// The order of the steps matters: the injection decides which readings are counted, and the
// figures after it use those. The points' values, the targets and the spot checks must already be
// in day.unit, as curve_day::make leaves them.
std::optional<Summary> summarise(const curve_day::CurveDay& day, const QList<int>& injection_times,
                                 bool twice) {
    QList<CurvePoint> all;
    for (const CurvePoint& p : day.points)
        if (std::isfinite(p.value) && std::isfinite(p.minutes))
            all.append(p);
    if (all.isEmpty())
        return std::nullopt;
    std::stable_sort(all.begin(), all.end(), [](const CurvePoint& a, const CurvePoint& b) {
        return a.minutes < b.minutes;
    });
    auto moment = [](const CurvePoint& p) { return Moment{p.value, int(p.minutes)}; };

    Summary s;
    s.unit = day.unit;
    s.twice_daily = twice;
    s.low = day.low;
    s.high = day.high;

    // The injection counted from: the latest candidate from six hours
    // before the first reading to an hour after it (a curve that starts
    // just before or some time after its dose), else the first one after
    // that (a sensor day that starts in the night), else the first reading.
    const int first_reading = int(all.first().minutes);
    std::optional<int> injection;
    QList<int> candidates = injection_times;
    // Sorted so that the first loop, where a later match overwrites an earlier one, ends on the
    // latest candidate, and the second can stop at its first match. With a first reading at 07:30
    // (450) the window is 90 to 510, so a dose at 07:00 (420) is taken and one at 19:00 is not.
    std::sort(candidates.begin(), candidates.end());
    for (int t : candidates)
        if (t >= first_reading - LEAD_IN && t <= first_reading + BEFORE_WINDOW)
            injection = t;
    if (!injection)
        for (int t : candidates)
            if (t > first_reading + BEFORE_WINDOW && t <= int(all.last().minutes)) {
                injection = t;
                break;
            }
    // Kept as a flag because the injection time alone cannot show that it was borrowed from the
    // first reading; rows() tells the reader so.
    s.injection_is_first_reading = !injection;
    s.injection = injection.value_or(first_reading);

    // "Before insulin": the last reading in the hour before the injection.
    for (const CurvePoint& p : all)
        if (p.minutes >= s.injection - BEFORE_WINDOW && p.minutes <= s.injection)
            s.before = moment(p);

    // What is counted: the readings from the injection on.
    QList<CurvePoint> pts;
    for (const CurvePoint& p : all)
        if (p.minutes >= s.injection)
            pts.append(p);
    // A dose can fall shortly after the last reading, for example a single reading at 07:00 and a
    // dose at 07:30. Counting all readings then keeps the list from being empty, which first(),
    // last() and at() below need.
    if (pts.isEmpty())
        pts = all;
    s.readings = int(pts.size());
    s.first = int(pts.first().minutes);
    s.last = int(pts.last().minutes);

    const qsizetype nadir_at = curve_day::first_lowest(pts);
    s.nadir = moment(pts.at(nadir_at));
    qsizetype highest_at = 0;
    // The strict comparison keeps the earliest of equal highest values, matching the rule for the
    // nadir.
    for (qsizetype i = 1; i < pts.size(); ++i)
        if (pts.at(i).value > pts.at(highest_at).value)
            highest_at = i;
    s.highest = moment(pts.at(highest_at));

    const int span = s.last - s.first;
    // One reading, or several at the same minute, spans no time; the shares then stay unset rather
    // than dividing by zero.
    if (span > 0) {
        double within = 0;
        for (qsizetype i = 0; i + 1 < pts.size(); ++i)
            within += minutes_within(pts.at(i), pts.at(i + 1), s.low, s.high);
        double above = 0;
        for (qsizetype i = 0; i + 1 < pts.size(); ++i)
            above += minutes_above(pts.at(i), pts.at(i + 1), s.high);
        // What is neither within nor above must be below; the floor at zero absorbs small rounding
        // errors in the two sums.
        const double below = std::max(0.0, span - within - above);
        // Whole per cents that add up to 100: each share rounded down, the
        // rest to the largest remainders.
        const std::array<double, 3> shares = {100.0 * within / span, 100.0 * below / span,
                                              100.0 * above / span};
        std::array<long long, 3> whole{};
        long long used = 0;
        // The tiny addition keeps a share such as 29.9999999999, meant as 30, from being rounded
        // down to 29.
        for (size_t i = 0; i < 3; ++i)
            used += whole[i] = static_cast<long long>(std::floor(shares[i] + 1e-9));
        std::array<size_t, 3> order = {0, 1, 2};
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return shares[a] - double(whole[a]) > shares[b] - double(whole[b]);
        });
        // Shares of 61.6, 8.7 and 29.7 round down to 61, 8 and 29, which is 98; the two missing
        // points go to the largest remainders, giving 61, 9 and 30. Equal remainders are served in
        // the order within, below, above, as the sort is stable.
        for (size_t k = 0; used < 100 && k < 3; ++k, ++used)
            ++whole[order[k]];
        s.time_in_target = whole[0];
        s.time_below = whole[1];
        s.time_above = whole[2];
    }

    // Back above the upper target after the nadir: the insulin's duration
    // as the makers and the textbooks measure it.
    const double level = s.high;
    std::optional<double> back_at;
    if (pts.size() > 1) {
        // When even the nadir is above the target, the line never came down to it, so the nadir's
        // own time is taken.
        if (s.nadir.value > level)
            back_at = s.nadir.minutes;
        // The search starts at the nadir, so high readings before it do not count, and it stops at
        // the first rise above the target.
        for (qsizetype i = nadir_at; !back_at && i + 1 < pts.size(); ++i) {
            const CurvePoint& a = pts.at(i);
            const CurvePoint& b = pts.at(i + 1);
            if (b.value > level)
                back_at = b.value == a.value
                              ? a.minutes
                              : a.minutes + (b.minutes - a.minutes) * (level - a.value) /
                                                (b.value - a.value);
        }
    }
    if (back_at)
        s.back = int(num::round_half_even((*back_at - s.injection) / 5.0) * 5);

    for (qsizetype i = 0; i + 1 < pts.size(); ++i)
        if (pts.at(i + 1).minutes - pts.at(i).minutes > LONG_GAP)
            s.gaps.append({int(pts.at(i).minutes), int(pts.at(i + 1).minutes)});

    const double hypo = HYPO.in(s.unit), high = REBOUND_HIGH.in(s.unit);
    // Tries each hypo in turn, not just the nadir, against the readings after it, and stops at the
    // first pair found. The high must come within 12 hours, that limit included.
    for (qsizetype i = 0; i < pts.size() && !s.rebound; ++i) {
        if (!(pts.at(i).value < hypo))
            continue;
        for (qsizetype j = i + 1; j < pts.size(); ++j)
            if (pts.at(j).minutes - pts.at(i).minutes <= REBOUND_SPAN && pts.at(j).value > high) {
                s.rebound = true;
                break;
            }
    }

    // A spot check of the day lower than anything on the curve.
    double curve_lowest = all.first().value;
    // Uses all the readings, also those before the injection, so a spot check is not called lower
    // than the curve when an uncounted reading was as low.
    for (const CurvePoint& p : all)
        curve_lowest = std::min(curve_lowest, p.value);
    for (const CurvePoint& p : day.spots)
        if (std::isfinite(p.value) && p.value < curve_lowest &&
            (!s.lower_spot || p.value < s.lower_spot->value))
            s.lower_spot = moment(p);
    return s;
}

QString label(RowKind kind, const Summary& summary) {
    // Handled before the switch because its text carries the day's upper target; the other labels
    // are fixed.
    if (kind == RowKind::Back)
        return QStringLiteral("Back above ") + value_text(summary.high, summary.unit);
    switch (kind) {
    case RowKind::Before:
        return QStringLiteral("Before insulin");
    case RowKind::Lowest:
        return QStringLiteral("Lowest (nadir)");
    case RowKind::Highest:
        return QStringLiteral("Highest");
    case RowKind::Spread:
        return QStringLiteral("Spread");
    case RowKind::TimeInTarget:
        return QStringLiteral("Time in target");
    case RowKind::Back:
        break;
    }
    return QString();
}

QList<Row> rows(const Summary& s) {
    QList<Row> out;
    auto add = [&](RowKind kind, const QString& value) {
        out.append({kind, label(kind, s), value});
    };
    add(RowKind::Before, s.before ? moment_text(*s.before, s.unit)
                                  : QStringLiteral("no reading before the injection"));
    QString lowest = moment_text(s.nadir, s.unit) + QStringLiteral(", ") +
                     duration(s.nadir.minutes - s.injection) +
                     QStringLiteral(" after the injection");
    if (s.injection_is_first_reading)
        lowest += QStringLiteral(" (no dose time before the lowest reading \u2014 times are "
                                 "counted from the first reading)");
    add(RowKind::Lowest, lowest);
    add(RowKind::Highest, moment_text(s.highest, s.unit));
    // A spread, a share of time or a return above the target needs at least two readings, so a
    // single one ends the rows here.
    if (s.readings < 2)
        return out;
    add(RowKind::Spread, value_text(s.highest.value - s.nadir.value, s.unit) +
                             QStringLiteral(" (highest \u2212 lowest)"));
    // The row is left out when the readings span no time, since there is no share to show.
    if (s.time_in_target)
        add(RowKind::TimeInTarget,
            QString::number(*s.time_in_target) + QStringLiteral(" % within ") +
                glucose::disp(s.low, s.unit) + QStringLiteral("\u2013") +
                glucose::disp(s.high, s.unit) + QLatin1Char(' ') + s.unit + QStringLiteral(", ") +
                QString::number(s.time_below.value_or(0)) + QStringLiteral(" % below, ") +
                QString::number(s.time_above.value_or(0)) + QStringLiteral(" % above"));
    add(RowKind::Back, s.back ? QStringLiteral("about ") + duration(*s.back) +
                                    QStringLiteral(" after the injection")
                              : QStringLiteral("Not within this curve"));
    return out;
}

// The conditions are the same for both readers; only the wording differs, with the advice on what
// to do kept for the owner. The notes are appended in the order shown, starting with those on the
// nadir.
QList<Note> notes(const Summary& s, Reader reader) {
    QList<Note> out;
    const QString unit = s.unit;
    const bool owner = reader == Reader::Owner;
    if (s.nadir.value < HYPO.in(unit))
        out.append(
            {Tone::Red,
             owner ? QStringLiteral("The lowest reading is in the hypo range. If this reading is "
                                    "from now, or your dog shows any signs, treat it now \u2014 "
                                    "press Emergency. Either way, phone your vet today, and don't "
                                    "give the next dose until your vet has said so.")
                   : QStringLiteral("The lowest reading is in the hypo range.")});
    else if (s.nadir.value < LOW_NADIR.in(unit))
        out.append({Tone::Amber, QStringLiteral("The lowest reading is below ") +
                                     LOW_NADIR.text(unit) + QLatin1Char(' ') + unit +
                                     (owner ? QStringLiteral(" \u2014 a nadir this low is worth a "
                                                             "call to your vet.")
                                            : QStringLiteral("."))});
    const QString goal =
        NADIR_GOAL_LOW.text(unit) + QStringLiteral("\u2013") + HIGH_NADIR.text(unit);
    // Starts exactly where the amber note above stops, so a nadir does not get both.
    if (s.nadir.value >= LOW_NADIR.in(unit) && s.nadir.value < NADIR_GOAL_LOW.in(unit))
        out.append({Tone::Plain,
                    QStringLiteral("The lowest reading is below the usual nadir goal of ") + goal +
                        (owner ? QStringLiteral(" \u2014 worth showing your vet") + NO_CHANGE
                               : QStringLiteral("."))});
    if (s.nadir.value > HIGH_NADIR.in(unit))
        out.append(
            {Tone::Plain, QStringLiteral("The lowest reading is above ") + HIGH_NADIR.text(unit) +
                              QLatin1Char(' ') + unit +
                              QStringLiteral(", above the usual nadir goal of ") + goal +
                              (owner ? QStringLiteral(" \u2014 worth showing your vet") + NO_CHANGE
                                     : QStringLiteral("."))});
    // The limit follows the dosing: 8 hours when insulin is given twice a day, 16 otherwise.
    const int short_effect = s.twice_daily ? SHORT_EFFECT_TWICE : SHORT_EFFECT_ONCE;
    // The limit itself counts as short, and back is already rounded to 5 minutes, so a return
    // after 482 minutes is stored as 480 and gets the note at 8 hours.
    if (s.back && *s.back <= short_effect)
        out.append({Tone::Plain,
                    QStringLiteral("Glucose was back above ") + value_text(s.high, unit) +
                        QStringLiteral(" within %1 hours of the injection").arg(short_effect / 60) +
                        (owner ? QStringLiteral(" \u2014 a short effect is worth showing your "
                                                "vet") +
                                     NO_CHANGE
                               : QStringLiteral(": a short effect."))});
    for (const auto& [from, to] : s.gaps)
        out.append({Tone::Plain, QStringLiteral("No reading between ") + clock(from) +
                                     QStringLiteral(" and ") + clock(to) +
                                     QStringLiteral(": the true lowest point may have been "
                                                    "missed.")});
    // The text spells out the 4, so it must change together with FEW_READINGS.
    if (s.readings < FEW_READINGS)
        out.append({Tone::Plain, QStringLiteral("With fewer than 4 readings this summary is only "
                                                "a rough guide.")});
    if (s.rebound)
        out.append({Tone::Plain,
                    owner ? QStringLiteral("A low followed by a high can be a rebound \u2014 show "
                                           "your vet both readings") +
                                NO_CHANGE
                          : QStringLiteral("A low followed by a high: a possible rebound.")});
    if (s.lower_spot) {
        // The colour comes from the spot check's own level, so a low check can be red or amber
        // even when the curve's nadir raised no such note.
        const glucose::Level level = glucose::level(s.lower_spot->value, unit);
        out.append({level == glucose::Level::Hypo  ? Tone::Red
                    : level == glucose::Level::Low ? Tone::Amber
                                                   : Tone::Plain,
                    QStringLiteral("A spot check at ") + clock(s.lower_spot->minutes) +
                        QStringLiteral(" read ") + value_text(s.lower_spot->value, unit) +
                        QStringLiteral(" \u2014 lower than any curve reading.")});
    }
    return out;
}

// Gives five cells whatever the day holds, with a dash or words for a missing figure, so that the
// columns of the table stay aligned.
QStringList table_cells(const Summary& s) {
    const QString none = QStringLiteral("\u2014");
    QStringList cells;
    cells << (s.before ? value_text(s.before->value, s.unit) : QStringLiteral("no reading"));
    cells << value_text(s.nadir.value, s.unit) + QStringLiteral(" (") +
                 duration(s.nadir.minutes - s.injection) + QLatin1Char(')');
    cells << value_text(s.highest.value, s.unit);
    cells << (s.time_in_target ? QString::number(*s.time_in_target) + QStringLiteral(" %") : none);
    // With one reading there is no line to follow, so the cell is a dash; "Not within this curve"
    // is for a curve that was followed and did not come back above the target.
    if (s.readings < 2)
        cells << none;
    else
        cells << (s.back ? QStringLiteral("about ") + duration(*s.back)
                         : QStringLiteral("Not within this curve"));
    return cells;
}

} // namespace curve_summary
