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
    QList<CurveReading> shown;
    for (const CurveReading& r : readings) {
        if (std::isfinite(r.value))
            shown.append(r);
    }
    if (shown.isEmpty())
        return QStringLiteral("Glucose curve, no readings yet");
    qsizetype low = 0;
    for (qsizetype i = 1; i < shown.size(); ++i) {
        if (shown[i].value < shown[low].value)
            low = i;
    }
    QString text = QStringLiteral("Glucose curve, ") +
                   count(shown.size(), QStringLiteral("reading"), QStringLiteral("readings"));
    if (shown.size() == 1)
        text += QStringLiteral(" at ") + shown.first().time;
    else
        text += QStringLiteral(" from ") + shown.first().time + QStringLiteral(" to ") +
                shown.last().time;
    text += QStringLiteral(", nadir ") + num::fixed(shown[low].value, decimals) + QLatin1Char(' ') +
            unit + QStringLiteral(" at ") + shown[low].time;
    return text;
}

QString glucose_curve(const QList<CurvePoint>& points, const QString& unit, int decimals) {
    QList<CurveReading> readings;
    readings.reserve(points.size());
    for (const CurvePoint& p : points)
        readings.append({p.time, p.value});
    return glucose_curve(readings, unit, decimals);
}

QString dose_curve(double meal_percent, double dose_percent) {
    return QStringLiteral("Share of the dose against the share of the meal eaten: a third of the "
                          "dose at 0 % eaten, rising to half at 50 %, then in step with the meal "
                          "to the whole dose at 100 %. Marked: ") +
           num::whole(meal_percent) + QStringLiteral(" % eaten, ") + num::whole(dose_percent) +
           QStringLiteral(" % of the dose");
}

} // namespace chart_text
