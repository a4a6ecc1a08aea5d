/*
 * Turns one day's readings into a painted curve. The setters keep finite points in time order and
 * ask for a repaint, and the paint handler works everything out afresh from those lists and the
 * widget's present size. A single geometry, covering both days, the bands and the targets, maps
 * minutes and values to pixels, so the lines, dots, labels and target names all agree. The
 * functions that choose labels, boxes, ticks and dot sizes only read state, and the paint handler
 * draws from their answers. Layers are painted back to front, so the order of drawing decides what
 * covers what.
 */
#include "ui/glucose_curve_chart.h"

#include "store/numbers.h"
#include "ui/fonts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {
const QColor TEXT_DARK(0x16, 0x29, 0x3b);
const QColor TEXT_GREY(0x5d, 0x74, 0x88);
// Besides colouring the curve, this is what colour_of returns for a value in range; paintEvent
// compares against it to decide the colour of the written value.
const QColor LINE_BLUE(0x1f, 0x5f, 0xa6);
const QColor GRID(0xe2, 0xe9, 0xf1);
const QColor BAND(0xfb, 0xee, 0xde);
const QColor RED(0xc0, 0x39, 0x2b);
const QColor AMBER(0xb9, 0x77, 0x0f);
const QColor MARK_GREEN(0x3f, 0x8f, 0x5f);

QFont ui_font(int points) {
    return fonts::at_points(points);
}
} // namespace

GlucoseCurveChart::GlucoseCurveChart(QWidget* parent) : QWidget(parent) {
    // With the top and bottom margins of 26 and 30 taken off, the plot keeps at least 224 pixels
    // of height.
    setMinimumHeight(280);
}

namespace {
// Non-finite points have to go before the sort: a NaN time would break the strict ordering the
// comparison must give, and an infinite value or time would leave the axes without a usable range.
QList<CurvePoint> drawable_in_time_order(const QList<CurvePoint>& points) {
    QList<CurvePoint> out;
    for (const CurvePoint& p : points)
        if (std::isfinite(p.value) && std::isfinite(p.minutes))
            out.append(p);
    // Stable, so readings with the same minute stay in the order they were given, which also
    // settles which of two equal lowest readings counts as the first.
    std::stable_sort(out.begin(), out.end(), [](const CurvePoint& a, const CurvePoint& b) {
        return a.minutes < b.minutes;
    });
    return out;
}
} // namespace

// The compared day is not touched here; it stays on the chart until set_compared replaces it. The
// closing update only schedules a paint, so several setters called in a row can share one.
void GlucoseCurveChart::set_data(const curve_day::CurveDay& day) {
    m_points = drawable_in_time_order(day.points);
    m_bands = day.bands;
    m_low = day.low;
    m_high = day.high;
    m_smooth = day.smooth;
    m_decimals = day.decimals;
    m_unit = day.unit;
    m_marks = day.marks;
    update();
}

void GlucoseCurveChart::set_compared(const QList<CurvePoint>& points) {
    m_compared = drawable_in_time_order(points);
    update();
}

// The index counts into m_compared after filtering and sorting, not into the list the caller
// passed.
int GlucoseCurveChart::compared_nadir_index() const {
    return int(curve_day::first_lowest(m_compared));
}

// Linear from the padded start at the left edge of the plot. It divides by time_span, which
// geometry leaves at 0 when there are no points, so callers check for an empty day first.
double GlucoseCurveChart::Geometry::x(double minutes) const {
    return plot.left() + plot.width() * (minutes - time_start) / time_span;
}

// Screen y grows downwards, hence the 1 minus: scale.upper lands on the top edge of the plot and
// scale.lower on the bottom edge.
double GlucoseCurveChart::Geometry::y(double value) const {
    return plot.top() + plot.height() * (1 - (value - scale.lower) / (scale.upper - scale.lower));
}

GlucoseCurveChart::Geometry GlucoseCurveChart::geometry() const {
    Geometry g;
    g.plot = QRectF(LEFT, TOP, width() - LEFT - RIGHT, height() - TOP - BOTTOM);
    if (m_points.isEmpty())
        return g;

    // The first and last points are the earliest and latest only because set_data sorted them.
    double t0 = m_points.first().minutes, t1 = m_points.last().minutes;
    double lo = m_points.first().value, hi = lo;
    for (const CurvePoint& p : m_points) {
        lo = std::min(lo, p.value);
        hi = std::max(hi, p.value);
    }
    // The compared day shares the axes, so both lines fit whole.
    for (const CurvePoint& p : m_compared) {
        t0 = std::min(t0, p.minutes);
        t1 = std::max(t1, p.minutes);
        lo = std::min(lo, p.value);
        hi = std::max(hi, p.value);
    }
    // Both ends of a band go into both the minimum and the maximum, so a band reaching past the
    // readings widens the axis, whichever end comes first.
    for (const CurveBand& b : m_bands) {
        t0 = std::min({t0, b.start, b.end});
        t1 = std::max({t1, b.start, b.end});
    }
    if (t1 - t0 == 0)
        t1 = t0 + 60; // one moment still gets an hour of room
    const double span = t1 - t0;
    // Pads the time axis by 6 % on each side, so the total is 1.12 spans. Readings from 480 to
    // 1080 minutes span 600, giving a start of 444 and a length of 672, which ends at 1116, 36
    // minutes past the last reading.
    g.time_start = t0 - 0.06 * span;
    g.time_span = span * 1.12;
    // The targets take part in the range even when every reading lies between them: readings of 6
    // to 9 with targets 5.6 and 13.9 ask for a scale over 5.6 to 13.9.
    g.scale = nice_scale(std::min(lo, m_low), std::max(hi, m_high));
    return g;
}

int GlucoseCurveChart::nadir_index() const {
    // The points are already in time order.
    return int(curve_day::first_lowest(m_points));
}

bool GlucoseCurveChart::is_nadir(int index) const {
    const int n = nadir_index();
    // Compares whole points rather than values, so an equal value alone is not the test. The check
    // on n covers a day without points.
    return n >= 0 && index >= 0 && index < m_points.size() && m_points.at(index) == m_points.at(n);
}

QList<int> GlucoseCurveChart::labelled_points() const {
    QList<int> out;
    if (m_points.isEmpty())
        return out;
    if (!dense()) {
        for (int i = 0; i < m_points.size(); ++i)
            out.append(i);
        return out;
    }
    // Strictly greater, so the first of several equal highest readings is the one labelled.
    int highest = 0;
    for (int i = 1; i < m_points.size(); ++i)
        if (m_points.at(i).value > m_points.at(highest).value)
            highest = i;
    out = {0, nadir_index(), highest, int(m_points.size()) - 1};
    std::sort(out.begin(), out.end());
    // unique drops only neighbouring repeats, so the sort has to come first. With 30 readings, the
    // lowest at 0 and the highest at 12, the list 0, 0, 12, 29 becomes 0, 12, 29.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

GlucoseCurveChart::TextBoxes GlucoseCurveChart::text_boxes() const {
    TextBoxes out;
    if (m_points.isEmpty())
        return out;
    const Geometry g = geometry();
    // Must stay the font paintEvent uses for these texts, or the measured boxes would no longer
    // match what is drawn.
    const QFontMetricsF fm(ui_font(9)); // the values and the names alike
    // Measures the words themselves inside each 48-pixel box, so a short value blocks less room
    // for the line names.
    for (int i : labelled_points())
        out.values.append(fm.boundingRect(value_box(g, i), Qt::AlignHCenter | Qt::AlignVCenter,
                                          num::fixed(m_points.at(i).value, m_decimals)));
    auto within_axis = [&](double v) { return v >= g.scale.lower && v <= g.scale.upper; };
    // What a line's name must not cover: the written values, the dots and
    // the curve between them (taken every few pixels along it).
    QList<QRectF> taken = out.values;
    for (int i = 0; i < m_points.size(); ++i) {
        const QPointF at(g.x(m_points.at(i).minutes), g.y(m_points.at(i).value));
        // One pixel wider than the dot: the lowest reading on a sparse day, radius 5.5, blocks a
        // square 13 pixels wide.
        const double r = dot_radius(i) + 1;
        taken.append(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r));
        if (i + 1 < m_points.size()) {
            const QPointF next(g.x(m_points.at(i + 1).minutes), g.y(m_points.at(i + 1).value));
            // One small box about every 4 pixels: dots 40 pixels apart give 10 steps and 9 boxes
            // between them. The dots' own squares cover the ends, so k runs from 1 to steps - 1.
            const int steps = std::max(1, int(QLineF(at, next).length() / 4));
            for (int k = 1; k < steps; ++k) {
                const QPointF on = at + (next - at) * (double(k) / steps);
                taken.append(QRectF(on.x() - 2, on.y() - 2, 4, 4));
            }
        }
    }
    // A name above its line (low) or below it (high), at the right end, or
    // further left where a value or a dot is in the way, then the same on
    // the line's other side; where no place is clear, at the right end.
    auto place = [&](double value, bool above, const QString& text, QRectF& box, int& align) {
        if (!within_axis(value))
            return;
        const int y = static_cast<int>(g.y(value));
        auto candidate = [&](bool on_top, double right) {
            // The box is 76 by 14 pixels, ends 4 pixels short of the given right edge, and keeps 2
            // pixels away from the line on either side.
            const QRectF r(right - 80, on_top ? y - 16 : y + 2, 76, 14);
            return std::pair{r, int(Qt::AlignRight | (on_top ? Qt::AlignBottom : Qt::AlignTop))};
        };
        auto clear = [&](const std::pair<QRectF, int>& c) {
            // Tests the area of the words plus a small margin, not the whole 76-pixel box, so a
            // name may sit close to a dot that only its empty part would touch.
            const QRectF words = fm.boundingRect(c.first, c.second, text).adjusted(-2, -1, 2, 1);
            return std::none_of(taken.cbegin(), taken.cend(),
                                [&](const QRectF& v) { return v.intersects(words); });
        };
        const auto first = candidate(above, g.plot.right());
        std::optional<std::pair<QRectF, int>> found;
        // The usual side is tried along its whole length, 8 pixels at a time, before the other
        // side. Once found is set both loops do nothing more, so the first clear place wins.
        for (bool on_top : {above, !above})
            for (double right = g.plot.right(); !found && right >= g.plot.left() + 80; right -= 8)
                if (const auto c = candidate(on_top, right); clear(c))
                    found = c;
        box = found ? found->first : first.first;
        align = found ? found->second : first.second;
    };
    place(m_low, true, QStringLiteral("low ") + target_text(m_low), out.low, out.low_align);
    place(m_high, false, QStringLiteral("high ") + target_text(m_high), out.high, out.high_align);
    return out;
}

QRectF GlucoseCurveChart::value_box(const Geometry& g, int index) const {
    const CurvePoint& pt = m_points.at(index);
    // Centred on the point, from 23 to 7 pixels above it, so the largest dot, radius 5.5, stays
    // 1.5 pixels clear of the box.
    return {g.x(pt.minutes) - 24, g.y(pt.value) - 23, 48, 16};
}

QString GlucoseCurveChart::target_text(double value) const {
    // A target reads as its box shows it: 101 in mg/dL, not 100.98.
    return num::general(num::parse(num::fixed(value, m_decimals)).value_or(value));
}

QList<double> GlucoseCurveChart::time_ticks() const {
    QList<double> out;
    if (m_points.isEmpty())
        return out;
    if (!dense()) {
        for (const CurvePoint& pt : m_points)
            out.append(pt.minutes);
        return out;
    }
    constexpr double STEP = 120;
    const Geometry g = geometry();
    // Starts at the first multiple of 120 inside the padded axis: a start of 444 gives 480, and
    // with a length of 672 the last tick is 1080.
    for (double t = std::ceil(g.time_start / STEP) * STEP; t <= g.time_start + g.time_span;
         t += STEP)
        out.append(t);
    return out;
}

double GlucoseCurveChart::dot_radius(int index) const {
    if (dense())
        return is_nadir(index) ? 4.0 : 1.8;
    return is_nadir(index) ? 5.5 : 4.0;
}

QColor GlucoseCurveChart::colour_of(double value) const {
    if (value < m_low)
        return RED;
    if (value > m_high)
        return AMBER;
    return LINE_BLUE;
}

QPainterPath GlucoseCurveChart::smooth_path(const QList<QPointF>& pts) {
    QPainterPath path;
    if (pts.isEmpty())
        return path;
    path.moveTo(pts.first());
    const qsizetype n = pts.size();
    // Each pair of neighbours becomes one cubic whose control points lie a sixth of the way along
    // the chord between the points on either side, so neighbouring segments meet with the same
    // direction. At the two ends, where there is no outer neighbour, the end point stands in for
    // it.
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const QPointF p0 = pts.at(i > 0 ? i - 1 : i);
        const QPointF p1 = pts.at(i);
        const QPointF p2 = pts.at(i + 1);
        const QPointF p3 = pts.at(i + 2 < n ? i + 2 : i + 1);
        path.cubicTo(p1 + (p2 - p0) / 6.0, p2 - (p3 - p1) / 6.0, p2);
    }
    return path;
}

void GlucoseCurveChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    if (m_points.isEmpty()) {
        p.setFont(ui_font(11));
        p.setPen(TEXT_GREY);
        p.drawText(rect(), Qt::AlignCenter, EMPTY_TEXT);
        return;
    }

    const Geometry g = geometry();
    const QRectF& plot = g.plot;

    for (const CurveBand& b : m_bands) {
        const double x0 = g.x(b.start);
        // At least 2 pixels wide, so a very short band still shows.
        p.fillRect(QRectF(x0, plot.top(), std::max(g.x(b.end) - x0, 2.0), plot.height()), BAND);
    }

    // The 1-pixel rules (grid, targets, marks) sit on whole pixels and are
    // drawn without antialiasing: antialiased, a line on a pixel boundary
    // smears over two rows at half strength.
    auto crisp_line = [&](const QPen& pen, QPoint from, QPoint to) {
        // Save and restore confine the pen and the switched-off antialiasing to this line; callers
        // set their own pen for the text that follows.
        p.save();
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(pen);
        p.drawLine(from, to);
        p.restore();
    };
    const int plot_left = LEFT, plot_right = width() - RIGHT;

    p.setFont(ui_font(9));
    for (double tick : g.scale.ticks) {
        const int y = static_cast<int>(g.y(tick));
        crisp_line(QPen(GRID, 1), QPoint(plot_left, y), QPoint(plot_right, y));
        p.setPen(TEXT_GREY);
        p.drawText(QRectF(0, y - 9, LEFT - 8, 18), Qt::AlignRight | Qt::AlignVCenter,
                   tick_label(tick, g.scale.step));
    }

    // The value axis names its unit, written up its left edge.
    p.save();
    // Moves the origin to the middle of the plot's height and turns the text a quarter
    // anticlockwise, so the box's width runs along the plot's height. The font and grey pen are
    // those left by the tick labels.
    p.translate(10, plot.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-plot.height() / 2, -7, plot.height(), 14), Qt::AlignCenter, m_unit);
    p.restore();

    auto within_axis = [&](double v) { return v >= g.scale.lower && v <= g.scale.upper; };
    const TextBoxes boxes = text_boxes();
    // The same test as in text_boxes, which leaves the box empty for a target off the axis.
    if (within_axis(m_low)) {
        const int y = static_cast<int>(g.y(m_low));
        crisp_line(QPen(RED, 1, Qt::DashLine), QPoint(plot_left, y), QPoint(plot_right, y));
        p.setPen(RED);
        p.drawText(boxes.low, boxes.low_align, QStringLiteral("low ") + target_text(m_low));
    }
    if (within_axis(m_high)) {
        const int y = static_cast<int>(g.y(m_high));
        crisp_line(QPen(AMBER, 1, Qt::DashLine), QPoint(plot_left, y), QPoint(plot_right, y));
        p.setPen(AMBER);
        p.drawText(boxes.high, boxes.high_align, QStringLiteral("high ") + target_text(m_high));
    }

    p.setFont(ui_font(8));
    for (const glucose::Mark& m : m_marks) {
        // Marks do not widen the axis in geometry, so one outside the padded time range is left
        // out instead of being drawn in the margins.
        if (m.minutes < g.time_start || m.minutes > g.time_start + g.time_span)
            continue;
        const int x = static_cast<int>(g.x(m.minutes));
        crisp_line(QPen(MARK_GREEN, 1, Qt::DashLine), QPoint(x, int(plot.top())),
                   QPoint(x, int(plot.bottom())));
        p.setPen(MARK_GREEN);
        // Sits in the 26-pixel top margin, above the plot.
        p.drawText(QRectF(x - 30, 1, 60, 13), Qt::AlignHCenter | Qt::AlignVCenter, m.label);
    }

    // The compared day sits behind this one: the eye follows the blue line.
    if (!m_compared.isEmpty()) {
        QList<QPointF> grey;
        for (const CurvePoint& pt : m_compared)
            grey.append(QPointF(g.x(pt.minutes), g.y(pt.value)));
        p.setPen(QPen(COMPARED_GREY, 2));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(grey.constData(), int(grey.size()));
        p.setPen(Qt::NoPen);
        p.setBrush(COMPARED_GREY);
        for (const QPointF& at : grey)
            p.drawEllipse(at, 3.5, 3.5);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(COMPARED_GREY, 2));
        // grey holds one position per compared point in the same order, so the index fits it, and
        // the enclosing check ensures there is a lowest reading.
        p.drawEllipse(grey.at(compared_nadir_index()), 7.0, 7.0);
    }

    // Kept in step with m_points: the dots and time labels below look positions up by the same
    // index.
    QList<QPointF> positions;
    for (const CurvePoint& pt : m_points)
        positions.append(QPointF(g.x(pt.minutes), g.y(pt.value)));
    p.setPen(QPen(LINE_BLUE, 2));
    p.setBrush(Qt::NoBrush);
    // With fewer than three points a spline has nothing to bend round, so straight lines serve.
    if (m_smooth && positions.size() >= 3)
        p.drawPath(smooth_path(positions));
    else
        p.drawPolyline(positions.constData(), int(positions.size()));

    // Back from the marks' 8 points to the 9 that text_boxes measured with.
    p.setFont(ui_font(9));
    const double time_row = height() - BOTTOM + 6;
    const QList<int> labelled = labelled_points();
    for (int i = 0; i < m_points.size(); ++i) {
        const CurvePoint& pt = m_points.at(i);
        const QPointF at = positions.at(i);
        const QColor colour = colour_of(pt.value);
        const double r = dot_radius(i);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(at, r, r);
        if (!labelled.contains(i))
            continue;
        p.setBrush(Qt::NoBrush);
        // A value in range is written in dark text rather than the curve's blue; one out of range
        // keeps its red or amber.
        p.setPen(colour == LINE_BLUE ? TEXT_DARK : colour);
        p.drawText(value_box(g, i), Qt::AlignHCenter | Qt::AlignVCenter,
                   num::fixed(pt.value, m_decimals));
    }
    p.setPen(TEXT_GREY);
    p.setBrush(Qt::NoBrush);
    // A sparse day writes each reading's own time text under its dot and ends here; the two-hourly
    // ticks are for dense days.
    if (!dense()) {
        for (int i = 0; i < m_points.size(); ++i)
            p.drawText(QRectF(positions.at(i).x() - 28, time_row, 56, 16),
                       Qt::AlignHCenter | Qt::AlignVCenter, m_points.at(i).time);
        return;
    }
    for (double t : time_ticks()) {
        const double x = g.x(t);
        // The padded axis can run past midnight, so the hour wraps: a tick at 1440 minutes reads
        // 00:00, not 24:00.
        const int minutes = int(std::lround(t)) % (24 * 60);
        crisp_line(QPen(GRID, 1), QPoint(int(x), int(plot.bottom())),
                   QPoint(int(x), int(plot.bottom()) + 4));
        p.setPen(TEXT_GREY);
        p.drawText(QRectF(x - 28, time_row, 56, 16), Qt::AlignHCenter | Qt::AlignVCenter,
                   QStringLiteral("%1:00").arg(minutes / 60, 2, 10, QLatin1Char('0')));
    }
}
