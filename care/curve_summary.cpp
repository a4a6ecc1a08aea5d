#include "care/curve_summary.h"

#include "care/dose_log.h"
#include "store/numbers.h"
#include "store/profile_keys.h"

#include <algorithm>
#include <cmath>

namespace curve_summary {

namespace {

// A threshold as owners and vets write it in each unit. The mg/dL figures
// are the round ones in use (60, not 18 × 3.3 = 59.4), so a note's number is
// exactly the line it is judged by: a nadir typed as 150 mg/dL is not "above
// 150 mg/dL".
struct Threshold {
    double mmol;
    double mgdl;
    double in(const QString& unit) const { return unit == glucose::MGDL ? mgdl : mmol; }
    QString text(const QString& unit) const {
        return unit == glucose::MGDL ? num::general(mgdl) : num::fixed(mmol, 1);
    }
};
constexpr Threshold HYPO{3.3, 60};
constexpr Threshold LOW_NADIR{4.4, 80};
constexpr Threshold NADIR_GOAL_LOW{5.6, 100};
constexpr Threshold HIGH_NADIR{8.3, 150};
constexpr Threshold REBOUND_HIGH{16.7, 300};

constexpr int BEFORE_WINDOW = 60; // minutes before the injection
constexpr int BEFORE_GRACE = 15;  // minutes after it, for a reading taken just after
constexpr int LONG_GAP = 3 * 60;  // more than this between readings
constexpr int REBOUND_SPAN = 12 * 60;
constexpr int SHORT_EFFECT = 8 * 60;
constexpr int FEW_READINGS = 4;

QString value_text(double value, const QString& unit) {
    return glucose::disp(value, unit) + QLatin1Char(' ') + unit;
}

QString moment_text(const Moment& m, const QString& unit) {
    return value_text(m.value, unit) + QStringLiteral(" at ") + clock(m.minutes);
}

// The minutes of a straight segment from a to b that lie within [low, high].
double minutes_within(const CurvePoint& a, const CurvePoint& b, double low, double high) {
    const double span = b.minutes - a.minutes;
    if (span <= 0)
        return 0;
    if (a.value == b.value)
        return a.value >= low && a.value <= high ? span : 0;
    double t0 = (low - a.value) / (b.value - a.value);
    double t1 = (high - a.value) / (b.value - a.value);
    if (t0 > t1)
        std::swap(t0, t1);
    t0 = std::max(t0, 0.0);
    t1 = std::min(t1, 1.0);
    return t1 > t0 ? (t1 - t0) * span : 0;
}

} // namespace

QString duration(int minutes) {
    return QString::number(minutes / 60) + QStringLiteral(" h ") + QString::number(minutes % 60) +
           QStringLiteral(" min");
}

QString clock(int minutes) {
    const QString sign = minutes < 0 ? QStringLiteral("-") : QString();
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
    const QList<QTime> logged = dose_log::logged_times(QDate::fromString(day.date, Qt::ISODate));
    if (logged.isEmpty())
        return dose_times(day);
    QList<int> times;
    for (const QTime& t : logged)
        times.append(t.hour() * 60 + t.minute());
    return times;
}

bool twice_daily(const storage::Profile& profile) {
    return profile.value(profile_keys::frequency)
        .contains(QLatin1String("twice"), Qt::CaseInsensitive);
}

std::optional<Summary> summarise(const curve_day::CurveDay& day, const QList<int>& injection_times,
                                 bool twice) {
    QList<CurvePoint> pts;
    for (const CurvePoint& p : day.points)
        if (std::isfinite(p.value) && std::isfinite(p.minutes))
            pts.append(p);
    if (pts.isEmpty())
        return std::nullopt;
    std::stable_sort(pts.begin(), pts.end(), [](const CurvePoint& a, const CurvePoint& b) {
        return a.minutes < b.minutes;
    });
    auto moment = [](const CurvePoint& p) { return Moment{p.value, int(p.minutes)}; };

    Summary s;
    s.unit = day.unit;
    s.readings = int(pts.size());
    s.twice_daily = twice;
    s.low = day.low;
    s.high = day.high;
    s.first = int(pts.first().minutes);
    s.last = int(pts.last().minutes);

    const qsizetype nadir_at = curve_day::first_lowest(pts);
    s.nadir = moment(pts.at(nadir_at));
    qsizetype highest_at = 0;
    for (qsizetype i = 1; i < pts.size(); ++i)
        if (pts.at(i).value > pts.at(highest_at).value)
            highest_at = i;
    s.highest = moment(pts.at(highest_at));

    // The injection behind the nadir: the latest dose time at or before it.
    std::optional<int> injection;
    for (int t : injection_times)
        if (t <= s.nadir.minutes && (!injection || t > *injection))
            injection = t;
    s.injection_is_first_reading = !injection;
    s.injection = injection.value_or(s.first);

    for (const CurvePoint& p : pts)
        if (p.minutes >= s.injection - BEFORE_WINDOW && p.minutes <= s.injection + BEFORE_GRACE)
            s.before = moment(p);

    const int span = s.last - s.first;
    if (span > 0) {
        double within = 0;
        for (qsizetype i = 0; i + 1 < pts.size(); ++i)
            within += minutes_within(pts.at(i), pts.at(i + 1), s.low, s.high);
        s.time_in_target = num::round_half_even(100.0 * within / span);
    }

    // Back where it started: the before-insulin value, or the upper target
    // when that is lower (or there is no reading before the injection).
    const double level = s.before ? std::min(s.before->value, s.high) : s.high;
    std::optional<double> back_at;
    if (pts.size() > 1) {
        if (s.nadir.value >= level)
            back_at = s.nadir.minutes;
        for (qsizetype i = nadir_at; !back_at && i + 1 < pts.size(); ++i) {
            const CurvePoint& a = pts.at(i);
            const CurvePoint& b = pts.at(i + 1);
            if (b.value >= level)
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
    for (qsizetype i = 0; i < pts.size() && !s.rebound; ++i) {
        if (!(pts.at(i).value < hypo))
            continue;
        for (qsizetype j = i + 1; j < pts.size(); ++j)
            if (pts.at(j).minutes - pts.at(i).minutes <= REBOUND_SPAN && pts.at(j).value > high) {
                s.rebound = true;
                break;
            }
    }
    return s;
}

QString label(RowKind kind) {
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
        return QStringLiteral("Back to the starting level");
    }
    return QString();
}

QList<Row> rows(const Summary& s) {
    QList<Row> out;
    auto add = [&](RowKind kind, const QString& value) { out.append({kind, label(kind), value}); };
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
    if (s.readings < 2)
        return out;
    add(RowKind::Spread, value_text(s.highest.value - s.nadir.value, s.unit) +
                             QStringLiteral(" (highest \u2212 lowest)"));
    if (s.time_in_target)
        add(RowKind::TimeInTarget, QString::number(*s.time_in_target) + QStringLiteral(" % of ") +
                                       clock(s.first) + QStringLiteral("\u2013") + clock(s.last) +
                                       QStringLiteral(" within ") + glucose::disp(s.low, s.unit) +
                                       QStringLiteral("\u2013") + glucose::disp(s.high, s.unit) +
                                       QLatin1Char(' ') + s.unit);
    add(RowKind::Back, s.back ? QStringLiteral("about ") + duration(*s.back) +
                                    QStringLiteral(" after the injection")
                              : QStringLiteral("not within this curve"));
    return out;
}

QList<Note> notes(const Summary& s) {
    QList<Note> out;
    const QString unit = s.unit;
    if (s.nadir.value < HYPO.in(unit))
        out.append(
            {Tone::Red, QStringLiteral("The lowest reading is in the hypo range. If your dog shows "
                                       "signs now, press Emergency; either way, phone your vet "
                                       "today.")});
    else if (s.nadir.value < LOW_NADIR.in(unit))
        out.append({Tone::Amber, QStringLiteral("The lowest reading is below ") +
                                     LOW_NADIR.text(unit) + QLatin1Char(' ') + unit +
                                     QStringLiteral(" \u2014 a nadir this low is worth a call to "
                                                    "your vet.")});
    if (s.nadir.value > HIGH_NADIR.in(unit))
        out.append({Tone::Plain, QStringLiteral("The lowest reading is above ") +
                                     HIGH_NADIR.text(unit) + QLatin1Char(' ') + unit +
                                     QStringLiteral(", above the usual nadir goal of ") +
                                     NADIR_GOAL_LOW.text(unit) + QStringLiteral("\u2013") +
                                     HIGH_NADIR.text(unit) +
                                     QStringLiteral(" \u2014 worth showing your vet.")});
    if (s.twice_daily && s.back && *s.back <= SHORT_EFFECT)
        out.append({Tone::Plain, QStringLiteral("Glucose was back to its starting level within 8 "
                                                "hours of the injection \u2014 a short effect is "
                                                "worth showing your vet.")});
    for (const auto& [from, to] : s.gaps)
        out.append({Tone::Plain, QStringLiteral("No reading between ") + clock(from) +
                                     QStringLiteral(" and ") + clock(to) +
                                     QStringLiteral(": the true lowest point may have been "
                                                    "missed.")});
    if (s.readings < FEW_READINGS)
        out.append({Tone::Plain, QStringLiteral("With fewer than 4 readings this summary is only "
                                                "a rough guide.")});
    if (s.rebound)
        out.append({Tone::Plain, QStringLiteral("A low followed by a high can be a rebound \u2014 "
                                                "show your vet both readings, and don't change "
                                                "the dose yourself.")});
    return out;
}

QStringList table_cells(const Summary& s) {
    const QString none = QStringLiteral("\u2014");
    QStringList cells;
    cells << (s.before ? value_text(s.before->value, s.unit) : QStringLiteral("no reading"));
    cells << value_text(s.nadir.value, s.unit) + QStringLiteral(" (") +
                 duration(s.nadir.minutes - s.injection) + QLatin1Char(')');
    cells << value_text(s.highest.value, s.unit);
    cells << (s.time_in_target ? QString::number(*s.time_in_target) + QStringLiteral(" %") : none);
    if (s.readings < 2)
        cells << none;
    else
        cells << (s.back ? QStringLiteral("about ") + duration(*s.back)
                         : QStringLiteral("not within this curve"));
    return cells;
}

} // namespace curve_summary
