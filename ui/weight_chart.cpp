/*
 * Paints weigh-ins as a line chart, working the layout out afresh from the stored points and the
 * widget's present size. set_data stores the input and asks for a repaint; paintEvent then draws
 * from back to front: grid, ideal line, trend, data line, dots and text. The label helpers redo
 * the same geometry from the same margins and the same nice_scale range, so the rectangles they
 * report match what is painted. No layout is cached, so a resize needs no extra step, but a change
 * to the geometry has to be made in both places.
 */
#include "ui/weight_chart.h"

#include "care/nice_scale.h"
#include "store/numbers.h"
#include "ui/fonts.h"
#include "ui/palette.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace {
const QColor TEXT_DARK(QStringLiteral(PALETTE_INK));
const QColor TEXT_SOFT(QStringLiteral(PALETTE_MUTED));
const QColor LINE(QStringLiteral(PALETTE_BLUE));
const QColor GRID(QStringLiteral(PALETTE_GRID));
const QColor GOOD(QStringLiteral(PALETTE_GOOD));

QFont chart_font(int points) {
    return fonts::at_points(points);
}

// Room kept clear between two value labels, so neighbours never touch.
constexpr double LABEL_GAP = 2;
} // namespace

// Works in two passes: the first finds the earliest and latest valid dates, the second formats
// every entry. An invalid date is left out of the span but still gives a point, with an empty
// label, so the result has one point per weigh-in.
WeightChart::Points WeightChart::dated_points(const QList<QPair<QDate, double>>& weighins) {
    QDate first, last;
    for (const auto& [date, value] : weighins) {
        if (!date.isValid())
            continue;
        if (!first.isValid() || date < first)
            first = date;
        if (!last.isValid() || date > last)
            last = date;
    }
    // A span of exactly a year counts too: its two ends would read the same.
    const bool with_year = first.isValid() && last >= first.addYears(1);
    // From 5 Mar 2024 to 5 Mar 2025 the year is shown; ending on 4 Mar 2025 it is not.
    const QString format = with_year ? QStringLiteral("d MMM yyyy") : QStringLiteral("d MMM");
    Points out;
    out.reserve(weighins.size());
    for (const auto& [date, value] : weighins)
        out.append({QLocale::c().toString(date, format), value});
    return out;
}

WeightChart::WeightChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("weightChart"));
    setMinimumHeight(210);
}

void WeightChart::set_data(const Points& points, std::optional<double> ideal,
                           const QList<QDate>& dates) {
    m_points = points;
    // date_labels looks dates up by point index, so a list of another length is dropped whole.
    m_dates = dates.size() == points.size() ? dates : QList<QDate>();
    // The finite check comes first because a NaN or infinite ideal would spoil the scale that
    // every point is placed on.
    m_ideal = (ideal && std::isfinite(*ideal) && *ideal > 0) ? ideal : std::nullopt;
    update();
}

void WeightChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const int w = width();
    const int h = height();
    const double plot_w = w - (LEFT + RIGHT);
    const double plot_h = h - (TOP + BOTTOM);

    // Has to return here: the range below starts from the first point, which an empty list lacks.
    if (m_points.isEmpty()) {
        p.setFont(chart_font(11));
        p.setPen(TEXT_SOFT);
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Add a weigh-in to see the chart."));
        return;
    }

    double lo = m_points.first().second;
    double hi = lo;
    for (const auto& pt : m_points) {
        lo = std::min(lo, pt.second);
        hi = std::max(hi, pt.second);
    }
    // The ideal widens the range, so its line stays inside the plot even when it is far from every
    // weigh-in.
    if (m_ideal) {
        lo = std::min(lo, *m_ideal);
        hi = std::max(hi, *m_ideal);
    }
    const NiceScale scale = nice_scale(lo, hi);
    const double span = scale.upper - scale.lower;
    // Pixel rows grow downwards, hence the 1 minus. At height 210 plot_h is 158, so on a scale
    // from 4 to 6 the value 5 lands at 24 + 158 * 0.5 = 103. The scale's upper end must lie above
    // its lower one, or this divides by zero.
    auto y_of = [&](double v) { return TOP + plot_h * (1 - (v - scale.lower) / span); };
    const int n = int(m_points.size());

    // Horizontal rules sit on whole pixel rows, so they are drawn crisp.
    p.setFont(chart_font(10));
    for (double tick : scale.ticks) {
        const double y = y_of(tick);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(GRID, 1));
        p.drawLine(LEFT, int(y), w - RIGHT, int(y));
        // The painter keeps its hints, so smoothing is put back for the sloping lines and the dots
        // that follow.
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(TEXT_SOFT);
        p.drawText(QRectF(0, y - 9, LEFT - 8, 18), Qt::AlignRight | Qt::AlignVCenter,
                   tick_label(tick, scale.step));
    }

    if (m_ideal) {
        // labels() cuts the ideal's row to a whole pixel in the same way, to reserve the very spot
        // this text takes.
        const int y = int(y_of(*m_ideal));
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(GOOD, 1, Qt::DashLine));
        p.drawLine(LEFT, y, w - RIGHT, y);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(GOOD);
        p.drawText(QRectF(LEFT + plot_w - 86, y - 18, 82, 15), Qt::AlignRight | Qt::AlignBottom,
                   QStringLiteral("ideal ") + num::fixed(*m_ideal, 1));
    }

    // The trend, thin and soft, under the weigh-ins themselves.
    if (const auto t = trend()) {
        // Two ends are enough, as both the trend and x_of are linear in the point's position.
        p.setPen(QPen(TEXT_SOFT, 1));
        p.drawLine(QPointF(x_of(0), y_of(t->first)), QPointF(x_of(n - 1), y_of(t->second)));
    }

    QPolygonF line;
    for (int i = 0; i < n; ++i)
        line.append(QPointF(x_of(i), y_of(m_points.at(i).second)));
    const bool dense = this->dense();
    p.setPen(QPen(LINE, dense ? 1.5 : 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(line);

    // Without a pen the dots have no outline, so the radius alone sets their size.
    p.setPen(Qt::NoPen);
    p.setBrush(LINE);
    const double radius = dense ? 2 : 4;
    for (const QPointF& pt : line)
        p.drawEllipse(pt, radius, radius);
    p.setBrush(Qt::NoBrush);

    p.setPen(TEXT_DARK);
    for (const Label& label : labels())
        p.drawText(label.box, label.align, num::fixed(m_points.at(label.index).second, 1));

    p.setPen(TEXT_SOFT);
    for (const DateLabel& label : date_labels())
        p.drawText(label.box, label.align, label.label);
}

// With a plot 400 wide, 51 points are 400 / 50 = 8 apart and not dense, while 52 points are about
// 7.8 apart and dense. The n > 1 test also keeps the division away from zero.
bool WeightChart::dense() const {
    const int n = int(m_points.size());
    return n > 1 && (width() - (LEFT + RIGHT)) / double(n - 1) < DENSE_SPACING;
}

// Points are spaced evenly by position, not by date. With a plot 400 wide and 5 points, point 2
// sits at 48 + 400 * 2 / 4 = 248; a single point sits at the left edge.
double WeightChart::x_of(int i) const {
    const int n = int(m_points.size());
    const double plot_w = width() - (LEFT + RIGHT);
    return n > 1 ? LEFT + plot_w * i / (n - 1) : double(LEFT);
}

std::optional<QPair<double, double>> WeightChart::trend() const {
    const qsizetype n = m_points.size();
    if (n < 3)
        return std::nullopt;
    // Least squares of value on position 0..n-1.
    double sum_i = 0, sum_v = 0, sum_ii = 0, sum_iv = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const double v = m_points.at(i).second;
        sum_i += double(i);
        sum_v += v;
        sum_ii += double(i) * double(i);
        sum_iv += double(i) * v;
    }
    const double count = double(n);
    // For the values 4, 5 and 9 the sums are 3, 18, 5 and 23, so the slope is (69 - 54) / (15 - 9)
    // = 2.5 and the start (18 - 7.5) / 3 = 3.5, giving ends of 3.5 and 8.5. With three or more
    // points the divisor is above zero.
    const double slope = (count * sum_iv - sum_i * sum_v) / (count * sum_ii - sum_i * sum_i);
    const double start = (sum_v - slope * sum_i) / count;
    // A value that isn't finite, or sums that overflow, end here as no trend instead of reaching
    // the painter as coordinates.
    if (!std::isfinite(slope) || !std::isfinite(start))
        return std::nullopt;
    return QPair<double, double>{start, start + slope * double(n - 1)};
}

// Places the two end labels first, then tries ever larger month steps and returns the first set
// whose labels stand apart. If even the largest step is too crowded, the ends are returned alone.
QList<WeightChart::DateLabel> WeightChart::date_labels() const {
    QList<DateLabel> out;
    const int n = int(m_points.size());
    if (n == 0)
        return out;
    // Must be the font paintEvent sets for the dates, measured for this widget, or the clash tests
    // would judge other widths than those drawn.
    const QFontMetricsF metrics(chart_font(10), this);
    const double plot_w = width() - (LEFT + RIGHT);
    const double date_y = height() - BOTTOM + 7;
    auto make = [&](const QString& text, const QRectF& box, int align) {
        return DateLabel{text, box, align, metrics.boundingRect(box, align, text)};
    };
    const int align_v = Qt::AlignVCenter;
    out.append(
        make(m_points.first().first, QRectF(LEFT, date_y, 150, 18), Qt::AlignLeft | align_v));
    if (n > 1)
        out.append(make(m_points.last().first, QRectF(LEFT + plot_w - 150, date_y, 150, 18),
                        Qt::AlignRight | align_v));
    if (m_dates.isEmpty() || n < 3)
        return out;
    // One invalid date turns month labels off altogether, since each month is found by comparing
    // neighbouring dates.
    if (!std::all_of(m_dates.cbegin(), m_dates.cend(), [](const QDate& d) { return d.isValid(); }))
        return out;

    // Labels keep this much clear between them and the two ends.
    constexpr double GAP = 10;
    const bool years = m_dates.last() >= m_dates.first().addYears(1);
    const QList<DateLabel> ends = out;
    for (int step : {1, 2, 3, 6, 12, 24, 60}) {
        QList<DateLabel> months;
        QList<QRectF> taken;
        // Only the placed labels are widened, so the clear space between two labels is 10, not 20.
        for (const DateLabel& e : ends)
            taken.append(e.text.adjusted(-GAP, 0, GAP, 0));
        bool apart = true;
        for (int i = 1; i < n - 1 && apart; ++i) {
            const QDate d = m_dates.at(i), before = m_dates.at(i - 1);
            const bool new_month = d.year() != before.year() || d.month() != before.month();
            // Months are counted from year 0, so the choice doesn't depend on where the chart
            // starts: step 3 keeps January, April, July and October, and step 24 the Januaries of
            // even years. April 2025 is 2025 * 12 + 3 = 24303, which divides by 3.
            if (!new_month || (d.year() * 12 + d.month() - 1) % step != 0)
                continue;
            // From step 12 up only Januaries are left, so the year alone names them.
            const QString text = step >= 12 ? QString::number(d.year())
                                 : years    ? QLocale::c().toString(d, QStringLiteral("MMM yyyy"))
                                            : QLocale::c().toString(d, QStringLiteral("MMM"));
            const double x = x_of(i);
            const DateLabel label =
                make(text, QRectF(x - 75, date_y, 150, 18), Qt::AlignHCenter | align_v);
            auto clashes = [&](const QRectF& r) { return r.intersects(label.text); };
            // One that would touch an end's label is left out; two months
            // that touch mean the step is too small.
            if (std::any_of(taken.cbegin(), taken.cbegin() + ends.size(), clashes))
                continue;
            // A clash ends the inner loop, and the months gathered for this step are thrown away.
            apart = std::none_of(taken.cbegin() + ends.size(), taken.cend(), clashes);
            taken.append(label.text.adjusted(-GAP, 0, GAP, 0));
            months.append(label);
        }
        if (apart)
            return out + months;
    }
    return out;
}

QList<QPair<int, QRectF>> WeightChart::value_labels() const {
    QList<QPair<int, QRectF>> out;
    for (const Label& label : labels())
        out.append({label.index, label.text});
    return out;
}

// Candidates are queued by importance and placed in turn, each optional one giving way to the text
// placed before it. The range must be built just as in paintEvent, ideal included, or the labels
// would drift from their dots.
QList<WeightChart::Label> WeightChart::labels() const {
    QList<Label> out;
    const int n = int(m_points.size());
    if (n == 0)
        return out;
    double lo = m_points.first().second;
    double hi = lo;
    int lowest = 0, highest = 0;
    for (int i = 0; i < n; ++i) {
        const double v = m_points.at(i).second;
        // Strict comparisons let the earliest of equal values keep the label.
        if (v < m_points.at(lowest).second)
            lowest = i;
        if (v > m_points.at(highest).second)
            highest = i;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    if (m_ideal) {
        lo = std::min(lo, *m_ideal);
        hi = std::max(hi, *m_ideal);
    }
    const NiceScale scale = nice_scale(lo, hi);
    const double plot_w = width() - (LEFT + RIGHT);
    const double plot_h = height() - (TOP + BOTTOM);
    const QFontMetricsF metrics(chart_font(10), this);

    // Where point i's text lands: a 42 x 18 box beside the dot, flipped to
    // the left of it near the right edge, and the text inside that box.
    auto place = [&](int i) {
        const double v = m_points.at(i).second;
        const double x = x_of(i);
        const double y = TOP + plot_h * (1 - (v - scale.lower) / (scale.upper - scale.lower));
        double left = x + 9;
        int align = Qt::AlignLeft | Qt::AlignVCenter;
        // At width 500 the limit is 438: a dot at x 430 would start its box at 439, so the box
        // moves to 379 and ends at 421, again 9 pixels from the dot.
        if (left > width() - RIGHT - 44) {
            left = x - 51;
            align = Qt::AlignRight | Qt::AlignVCenter;
        }
        const QRectF box(left, y - 9, 42, 18);
        return Label{i, box, align, metrics.boundingRect(box, align, num::fixed(v, 1))};
    };

    // Points that hold several roles are queued once; with a single weigh-in the queue is just
    // that point.
    QList<int> order = {0};
    for (int must : {n - 1, lowest, highest})
        if (!order.contains(must))
            order.append(must);
    const qsizetype always = order.size();
    // Dense points are labelled only at those four: a label for every
    // weigh-in that finds room would stack a wall of numbers on the line.
    const bool dense = this->dense();
    for (int i = 1; i < n - 1 && !dense; ++i)
        if (i != lowest && i != highest)
            order.append(i);

    QList<QRectF> taken;
    // The ideal line's own text is kept clear as well.
    if (m_ideal) {
        const int y =
            int(TOP + plot_h * (1 - (*m_ideal - scale.lower) / (scale.upper - scale.lower)));
        taken.append(metrics.boundingRect(QRectF(LEFT + plot_w - 86, y - 18, 82, 15),
                                          Qt::AlignRight | Qt::AlignBottom,
                                          QStringLiteral("ideal ") + num::fixed(*m_ideal, 1)));
    }
    for (qsizetype k = 0; k < order.size(); ++k) {
        const int i = order.at(k);
        const Label label = place(i);
        // Growing only the candidate leaves 2 pixels between it and the bare rectangles in taken.
        const QRectF clear = label.text.adjusted(-LABEL_GAP, -LABEL_GAP, LABEL_GAP, LABEL_GAP);
        // The first entries skip this test and are placed even where they touch other text; the
        // optional ones after them still keep clear of them.
        if (k >= always && std::any_of(taken.cbegin(), taken.cend(),
                                       [&](const QRectF& r) { return r.intersects(clear); }))
            continue;
        taken.append(label.text);
        out.append(label);
    }
    return out;
}
