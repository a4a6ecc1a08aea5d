#include "care/chart_descriptions.h"

#include "care/curve_day.h"
#include "store/numbers.h"

#include <cmath>

namespace chart_text {

namespace {
QString count(qsizetype n, const QString& one, const QString& many) {
    return QString::number(n) + QLatin1Char(' ') + (n == 1 ? one : many);
}
} // namespace

QString weight_chart(const QList<QPair<QString, double>>& points, std::optional<double> ideal,
                     const QString& unit) {
    QString text = QStringLiteral("Weight over time, ");
    if (points.isEmpty()) {
        text += QStringLiteral("no weigh-ins yet");
    } else {
        text += count(points.size(), QStringLiteral("weigh-in"), QStringLiteral("weigh-ins"));
        if (points.size() == 1)
            text += QStringLiteral(" on ") + points.first().first;
        else
            text += QStringLiteral(" from ") + points.first().first + QStringLiteral(" to ") +
                    points.last().first;
        text += QStringLiteral(", latest ") + num::fixed(points.last().second, 1) +
                QLatin1Char(' ') + unit;
    }
    if (ideal && *ideal > 0 && std::isfinite(*ideal))
        text += QStringLiteral(", ideal ") + num::fixed(*ideal, 1) + QLatin1Char(' ') + unit;
    return text;
}

QString glucose_curve(const QList<CurveReading>& readings, const QString& unit, int decimals) {
    QList<CurvePoint> points;
    points.reserve(readings.size());
    for (const CurveReading& r : readings)
        points.append({0, r.value, r.time});
    return glucose_curve(points, unit, decimals);
}

QString glucose_curve(const QList<CurvePoint>& points, const QString& unit, int decimals) {
    QList<CurvePoint> shown;
    for (const CurvePoint& p : points) {
        if (std::isfinite(p.value))
            shown.append(p);
    }
    if (shown.isEmpty())
        return QStringLiteral("Glucose curve, no readings yet");
    // The points come in time order, so this is the dot the chart flags.
    const CurvePoint& low = shown.at(curve_day::first_lowest(shown));
    QString text = QStringLiteral("Glucose curve, ") +
                   count(shown.size(), QStringLiteral("reading"), QStringLiteral("readings"));
    if (shown.size() == 1)
        text += QStringLiteral(" at ") + shown.first().time;
    else
        text += QStringLiteral(" from ") + shown.first().time + QStringLiteral(" to ") +
                shown.last().time;
    text += QStringLiteral(", nadir ") + num::fixed(low.value, decimals) + QLatin1Char(' ') + unit +
            QStringLiteral(" at ") + low.time;
    return text;
}

QString glucose_curve_compared(const QList<CurvePoint>& points, const QString& day,
                               const QList<CurvePoint>& compared, const QString& compared_day,
                               const QString& unit, int decimals) {
    const QString lead = QStringLiteral("Glucose curve, ");
    auto rest = [&](const QList<CurvePoint>& pts) {
        return glucose_curve(pts, unit, decimals).mid(lead.size());
    };
    return QStringLiteral("Glucose curve for ") + day + QStringLiteral(", ") + rest(points) +
           QStringLiteral("; compared with ") + compared_day + QStringLiteral(", ") +
           rest(compared);
}

QString dose_curve(double meal_percent, double dose_percent) {
    return QStringLiteral("Share of the dose against the share of the meal eaten: a third of the "
                          "dose at 0 % eaten, rising to half at 50 %, then in step with the meal "
                          "to the whole dose at 100 %. Marked: ") +
           num::whole(meal_percent) + QStringLiteral(" % eaten, ") + num::whole(dose_percent) +
           QStringLiteral(" % of the dose");
}

} // namespace chart_text
