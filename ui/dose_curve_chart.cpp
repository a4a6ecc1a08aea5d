/*
 * Draws dose share against meal eaten as a two-segment line, with a dot for the current meal, and
 * keeps an accessible description in step. Painting and label geometry share one mapping from
 * percentages to widget pixels, worked out from the current size on each call, so a resize leaves
 * nothing stale. The meal percentage is the only state; setting it rewrites the description and
 * asks for a repaint.
 */
#include "ui/dose_curve_chart.h"

#include "care/chart_descriptions.h"
#include "store/numbers.h"
#include "ui/fonts.h"
#include "ui/palette.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

DoseCurveChart::DoseCurveChart(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(120);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAccessibleName(QStringLiteral("Dose share chart"));
    describe();
}

void DoseCurveChart::set_meal(double meal_percent) {
    m_meal = meal_percent;
    describe();
    update();
}

void DoseCurveChart::describe() {
    // The finite test comes first because clamping a NaN gives NaN back. A NaN or an infinity is
    // described as 0, and 130 as 100; the stored meal stays as given.
    const double shown = std::clamp(std::isfinite(m_meal) ? m_meal : 0.0, 0.0, 100.0);
    setAccessibleDescription(chart_text::dose_curve(shown, dose_rule::dose_frac(shown) * 100.0));
}

QRectF DoseCurveChart::plot_area() const {
    return QRectF(LEFT, TOP, width() - LEFT - RIGHT, height() - TOP - BOTTOM);
}

// Dose runs upwards while widget y runs downwards, hence the 1 minus. At 400 by 120 the plot is
// 354 by 90, so (50, 50) lands at x 34 + 177 = 211 and y 10 + 45 = 55.
QPointF DoseCurveChart::point_at(double meal_percent, double dose_percent) const {
    const QRectF plot = plot_area();
    return {LEFT + plot.width() * meal_percent / 100.0,
            TOP + plot.height() * (1.0 - dose_percent / 100.0)};
}

QPointF DoseCurveChart::marker_centre() const {
    return point_at(m_meal, dose_rule::dose_frac(m_meal) * 100.0);
}

QList<DoseCurveChart::AxisLabel> DoseCurveChart::axis_labels() const {
    QList<AxisLabel> out;
    const QRectF plot = plot_area();
    const QFontMetricsF metrics(fonts::at_points(8));
    for (int pct : {0, 50, 100}) {
        const QString text = QString::number(pct) + QLatin1Char('%');
        const double x = point_at(pct, 0).x();
        const int across = pct == 0     ? Qt::AlignLeft
                           : pct == 100 ? Qt::AlignRight
                                        : Qt::AlignHCenter;
        // The end labels are pushed inwards: centred on 100%, a 36-pixel box would reach 18 pixels
        // past the plot, more than the 12 kept on the right.
        const double left = pct == 0 ? x : pct == 100 ? x - 36 : x - 18;
        out.append({text, QRectF(left, plot.bottom() + 2, 36, 14), across | int(Qt::AlignTop)});
        // Right-aligned against the plot; a stand-in font wider than the
        // intended one starts at the left edge instead of running off it.
        const double y = point_at(0, pct).y();
        const QRectF box(0, y - 7, LEFT - 6, 14);
        const bool fits = metrics.horizontalAdvance(text) <= box.width();
        out.append({text, box, int((fits ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter)});
    }
    return out;
}

QList<QRectF> DoseCurveChart::axis_label_extents() const {
    // Has to be the font paintEvent sets, or these extents would not match the painted text.
    const QFontMetricsF metrics(fonts::at_points(8));
    QList<QRectF> out;
    for (const AxisLabel& l : axis_labels())
        out.append(metrics.boundingRect(l.box, l.align, l.text));
    return out;
}

void DoseCurveChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(fonts::at_points(8));

    // The grid's 1-pixel rules sit on whole pixels and are drawn without
    // antialiasing, so none smears over two columns at half strength.
    const QRectF plot = plot_area();
    p.setPen(QPen(QColor(120, 120, 120, 60), 1));
    for (int pct : {0, 50, 100}) {
        const int x = int(point_at(pct, 0).x());
        p.drawLine(x, int(plot.top()), x, int(plot.bottom()));
        const int y = int(point_at(0, pct).y());
        p.drawLine(int(plot.left()), y, int(plot.right()), y);
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(120, 120, 120));
    for (const AxisLabel& l : axis_labels())
        p.drawText(l.box, l.align, l.text);

    // The ends are cut to whole pixels so the 2-pixel line sits crisply.
    auto whole = [](QPointF pt) { return QPoint(int(pt.x()), int(pt.y())); };
    const QPoint start = whole(point_at(0, dose_rule::FLOOR * 100.0));
    // The bend is fixed here while the dot follows dose_frac, so both must change together or the
    // dot leaves the line.
    const QPoint bend = whole(point_at(50, 50));
    const QPoint end = whole(point_at(100, 100));
    p.setPen(QPen(QColor(QStringLiteral(PALETTE_DOSE_CURVE)), 2));
    p.drawLine(start, bend);
    p.drawLine(bend, end);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(QStringLiteral(PALETTE_DOSE_MARK)));
    // Painted last, so the dot lies over the line.
    p.drawEllipse(marker_centre(), 5.0, 5.0);
}
