// What each hand-painted chart draws, in one sentence for a screen reader.
// Pure functions of the data the chart is given, so each can be checked
// without painting anything.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

struct CurvePoint;

namespace chart_text {

// The weight chart: (date label, weight) oldest first, in `unit`. For example
// "Weight over time, 12 weigh-ins from 5 Mar to 2 Dec, latest 20.1 kg, ideal
// 20.0 kg". An ideal that is missing, zero or negative is left out, as the
// chart draws no line for it.
QString weight_chart(const QList<QPair<QString, double>>& points, std::optional<double> ideal,
                     const QString& unit);

// One reading of a glucose curve as the chart holds it.
struct CurveReading {
    QString time; // "HH:mm"
    double value = 0;
};

// The glucose curve: readings in time order, values in `unit`, shown with
// `decimals`. The nadir is the first lowest reading, as the chart marks it:
// "Glucose curve, 7 readings from 07:00 to 19:00, nadir 5.2 mmol/L at 11:30".
QString glucose_curve(const QList<CurveReading>& readings, const QString& unit, int decimals);
// The same for the points the curve chart holds (GlucoseCurveChart::points()).
QString glucose_curve(const QList<CurvePoint>& points, const QString& unit, int decimals);
// The curve with another day drawn behind it, naming both days and both
// nadirs: "Glucose curve for 21 Dec, 7 readings from 07:30 to 19:30, nadir
// 5.2 mmol/L at 11:30; compared with 7 Dec, 6 readings from 07:30 to 17:30,
// nadir 4.1 mmol/L at 13:30".
QString glucose_curve_compared(const QList<CurvePoint>& points, const QString& day,
                               const QList<CurvePoint>& compared, const QString& compared_day,
                               const QString& unit, int decimals);

// The part-meal dose chart with its dot at `meal_percent` eaten.
QString dose_curve(double meal_percent, double dose_percent);

} // namespace chart_text
