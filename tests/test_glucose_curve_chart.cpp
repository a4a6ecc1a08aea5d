// The curve chart's arithmetic (time axis, value axis, nadir, colours) on
// its own computed positions, and what a rendered image shows at the few
// places that matter.
#include "test_support.h"
#include "ui/fonts.h"
#include "ui/glucose_curve_chart.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainterPath>
#include <QTest>
#include <memory>
#include <tuple>

namespace {
// Plot 700 x 300 inside the margins.
constexpr int W = 772, H = 356;

const QColor RED(0xc0, 0x39, 0x2b), AMBER(0xb9, 0x77, 0x0f), BLUE(0x1f, 0x5f, 0xa6);
const QColor BAND(0xfb, 0xee, 0xde);

// A day as the chart is handed it; both callers take the targets as the range
// the value axis must include.
curve_day::CurveDay day_of(const QList<CurvePoint>& points, const QList<CurveBand>& bands,
                           double low, double high, bool smooth, int decimals,
                           const QList<glucose::Mark>& marks = {}) {
    curve_day::CurveDay day;
    day.points = points;
    day.bands = bands;
    day.low = low;
    day.high = high;
    day.smooth = smooth;
    day.decimals = decimals;
    day.marks = marks;
    return day;
}

CurvePoint pt(int h, int m, double value) {
    return {double(h * 60 + m), value,
            QStringLiteral("%1:%2").arg(h, 2, 10, QChar('0')).arg(m, 2, 10, QChar('0'))};
}

// The worked day: 07:30 to 19:30 every two hours.
QList<CurvePoint> seven(double factor = 1) {
    const double values[] = {12.0, 8.5, 5.2, 6.8, 9.9, 13.1, 14.2};
    QList<CurvePoint> out;
    for (int i = 0; i < 7; ++i)
        out.append(pt(7 + 2 * i, 30, values[i] * factor));
    return out;
}

QImage render(GlucoseCurveChart& chart) {
    QImage img(chart.size(), QImage::Format_ARGB32);
    img.fill(Qt::white);
    chart.render(&img);
    return img;
}

bool near(const QColor& a, const QColor& b, int tolerance = 12) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Thin antialiased lines blend with the background, so lines are found by
// their hue rather than their exact colour.
bool greenish(const QColor& c) {
    return c.green() > c.red() + 25 && c.green() > c.blue() + 10;
}
bool reddish(const QColor& c) {
    return c.red() > c.green() + 40 && c.red() > c.blue() + 40;
}
bool amberish(const QColor& c) {
    return c.red() > c.blue() + 60 && c.green() > c.blue() + 20;
}

// Pixels of the columns x-1..x+1 over the plot's height that pass `test`.
int column_hits(const QImage& img, int x, bool (*test)(const QColor&)) {
    int hits = 0;
    for (int y = GlucoseCurveChart::TOP; y < H - GlucoseCurveChart::BOTTOM; ++y)
        for (int dx = -1; dx <= 1; ++dx)
            hits += test(img.pixelColor(x + dx, y)) ? 1 : 0;
    return hits;
}

// The rows (or, with `columns`, the columns) of `box` holding anything but
// the background, and whether every such pixel is exactly `colour`: a crisp 1-pixel
// line touches one row and draws it at full strength.
struct Touched {
    QList<int> lines;
    bool pure = true;
};
Touched touched(const QImage& img, const QRect& box, const QColor& colour, bool columns = false) {
    Touched t;
    const QColor background = img.pixelColor(img.width() - 2, 2); // an empty corner
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c == background)
                continue;
            const int line = columns ? x : y;
            if (!t.lines.contains(line))
                t.lines.append(line);
            t.pure = t.pure && near(c, colour, 2);
        }
    std::sort(t.lines.begin(), t.lines.end());
    return t;
}

// Pixels of the rows y-1..y+1 across the plot that pass `test`.
int row_hits(const QImage& img, int y, bool (*test)(const QColor&)) {
    int hits = 0;
    for (int x = GlucoseCurveChart::LEFT; x < W - GlucoseCurveChart::RIGHT; ++x)
        for (int dy = -1; dy <= 1; ++dy)
            hits += test(img.pixelColor(x, y + dy)) ? 1 : 0;
    return hits;
}
} // namespace

class TestGlucoseCurveChart final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void worked_day_axes_and_colours();
    void worked_day_in_mg_dl();
    void single_reading_sits_near_the_left();
    void walk_after_the_readings_widens_the_axis();
    void nadir_is_first_lowest_and_its_duplicates();
    void value_on_a_target_is_in_range();
    void points_kept_in_time_order();
    void unplaceable_values_are_dropped();
    void rendered_dots_bands_and_marks();
    void empty_day_draws_only_the_text();
    void thin_lines_are_crisp();
    void target_labels_as_the_unit_shows_them_data();
    void target_labels_as_the_unit_shows_them();
    void smooth_path_passes_through_every_point();
    void smoothing_needs_three_points();
    void compared_day_shares_the_axes_in_grey();
    void dense_day_reads_well();
    void target_names_clear_of_values();

private:
    std::unique_ptr<GlucoseCurveChart> m_chart;
};

void TestGlucoseCurveChart::init() {
    m_chart = std::make_unique<GlucoseCurveChart>();
    m_chart->resize(W, H);
}

void TestGlucoseCurveChart::worked_day_axes_and_colours() {
    m_chart->set_data(day_of(seven(), {}, 5.6, 13.9, false, 1));
    const auto g = m_chart->geometry();
    QCOMPARE(g.plot, QRectF(54, 26, 700, 300));
    QCOMPARE(g.scale.lower, 0.0);
    QCOMPARE(g.scale.upper, 20.0);
    QCOMPARE(g.scale.step, 5.0);
    // 720 minutes of readings plus 43.2 at each side.
    QCOMPARE(g.time_start, 406.8);
    QCOMPARE(g.time_start + g.time_span, 1213.2);
    QCOMPARE(g.x(406.8), 54.0);
    QCOMPARE(g.x(1213.2), 754.0);
    QCOMPARE(g.y(0), 326.0);
    QCOMPARE(g.y(20), 26.0);

    QCOMPARE(m_chart->nadir_index(), 2);
    QCOMPARE(m_chart->points().at(2).time, QString("11:30"));
    QCOMPARE(m_chart->colour_of(5.2), RED);
    QCOMPARE(m_chart->colour_of(14.2), AMBER);
    QCOMPARE(m_chart->colour_of(12.0), BLUE);
}

void TestGlucoseCurveChart::worked_day_in_mg_dl() {
    curve_day::CurveDay day = day_of(seven(18), {}, 100.8, 250.2, false, 0);
    day.unit = glucose::MGDL;
    m_chart->set_data(day);
    const auto g = m_chart->geometry();
    QCOMPARE(g.scale.lower, 0.0);
    QCOMPARE(g.scale.upper, 300.0);
    QCOMPARE(g.scale.step, 100.0);
    QCOMPARE(g.scale.ticks, (QList<double>{0, 100, 200, 300}));
    // The dashed target lines are drawn where the targets fall.
    const QImage img = render(*m_chart);
    QVERIFY(row_hits(img, int(g.y(100.8)), reddish) > 200);
    QVERIFY(row_hits(img, int(g.y(250.2)), amberish) > 200);
    // and nowhere near a target there is no dashed line
    QCOMPARE(row_hits(img, int(g.y(180)), reddish), 0);

    // The value axis names its unit up its left edge, left of the tick
    // labels: the strip holds upright writing, and a different unit
    // writes something else there.
    const QRect strip(0, GlucoseCurveChart::TOP, 18, int(g.plot.height()));
    const Touched mg = touched(img, strip, QColor(0x5d, 0x74, 0x88));
    QVERIFY(mg.lines.size() > 20);
    curve_day::CurveDay mmol = day_of(seven(), {}, 5.6, 13.9, false, 1);
    mmol.unit = glucose::MMOL;
    m_chart->set_data(mmol);
    QVERIFY(render(*m_chart).copy(strip) != img.copy(strip));
}

void TestGlucoseCurveChart::single_reading_sits_near_the_left() {
    m_chart->set_data(day_of({pt(7, 30, 6.0)}, {}, 5.6, 13.9, false, 1));
    const auto g = m_chart->geometry();
    // 07:26.4 to 08:33.6.
    QCOMPARE(g.time_start, 446.4);
    QCOMPARE(g.time_span, 67.2);
    const double share = (g.x(450) - g.plot.left()) / g.plot.width();
    QVERIFY2(std::abs(share - 0.0536) < 0.0005, qPrintable(QString::number(share)));
}

void TestGlucoseCurveChart::walk_after_the_readings_widens_the_axis() {
    QList<CurvePoint> morning = {pt(7, 30, 9), pt(9, 30, 7)};
    m_chart->set_data(day_of(morning, {{600, 645}}, 5.6, 13.9, false, 1));
    const auto g = m_chart->geometry();
    // 450 to 645 is 195 minutes; 11.7 of margin at each side.
    QCOMPARE(g.time_start, 450 - 11.7);
    QCOMPARE(g.time_start + g.time_span, 645 + 11.7);
}

void TestGlucoseCurveChart::nadir_is_first_lowest_and_its_duplicates() {
    m_chart->set_data(day_of({pt(8, 0, 9), pt(10, 0, 4.5), pt(12, 0, 4.5), pt(10, 0, 4.5)}, {}, 5.6,
                             13.9, false, 1));
    // Sorted by minutes (stable): 08:00, 10:00, 10:00 (duplicate), 12:00.
    QCOMPARE(m_chart->nadir_index(), 1);
    QVERIFY(m_chart->is_nadir(1));
    QVERIFY(m_chart->is_nadir(2));  // the exact duplicate is flagged too
    QVERIFY(!m_chart->is_nadir(3)); // same value, later time: a normal dot
    QVERIFY(!m_chart->is_nadir(0));
}

void TestGlucoseCurveChart::value_on_a_target_is_in_range() {
    m_chart->set_data(day_of(seven(), {}, 5.6, 13.9, false, 1));
    QCOMPARE(m_chart->colour_of(5.6), BLUE);
    QCOMPARE(m_chart->colour_of(13.9), BLUE);
    QCOMPARE(m_chart->colour_of(5.59), RED);
    QCOMPARE(m_chart->colour_of(13.91), AMBER);
}

void TestGlucoseCurveChart::points_kept_in_time_order() {
    m_chart->set_data(
        day_of({pt(12, 0, 1), pt(8, 0, 2), pt(10, 0, 3), pt(8, 0, 4)}, {}, 5.6, 13.9, false, 1));
    QList<double> values;
    for (const CurvePoint& p : m_chart->points())
        values.append(p.value);
    QCOMPARE(values, (QList<double>{2, 4, 3, 1}));
}

void TestGlucoseCurveChart::unplaceable_values_are_dropped() {
    m_chart->set_data(
        day_of({pt(8, 0, 7), pt(9, 0, qInf()), pt(10, 0, qQNaN())}, {}, 5.6, 13.9, false, 1));
    QCOMPARE(m_chart->points().size(), 1);
    QCOMPARE(m_chart->geometry().scale.upper, 20.0);
    render(*m_chart); // and painting finishes
}

void TestGlucoseCurveChart::rendered_dots_bands_and_marks() {
    // Readings 07:30-15:30, a walk 10:00-10:45, feed marks at 07:30 and 19:30.
    QList<CurvePoint> day = seven().mid(0, 5);
    m_chart->set_data(
        day_of(day, {{600, 645}}, 5.6, 13.9, false, 1, {{450, "fed 07:30"}, {1170, "fed 19:30"}}));
    const auto g = m_chart->geometry();
    const QImage img = render(*m_chart);

    // The walk band is shaded over the plot's height between its ends.
    const int band_x = qRound(g.x(620));
    QVERIFY(near(img.pixelColor(band_x, 40), BAND, 3));
    QVERIFY(near(img.pixelColor(band_x, 310), BAND, 3));

    // The morning mark is inside the span; one at 19:30 lies beyond 15:30
    // plus the margin and is not drawn at all.
    QVERIFY(column_hits(img, int(g.x(450)), greenish) > 100);
    QCOMPARE(column_hits(img, int(g.x(900)), greenish), 0);
    m_chart->set_data(day_of(day, {{600, 645}}, 5.6, 13.9, false, 1, {{1170, "fed 19:30"}}));
    const QImage evening_only = render(*m_chart);
    int green = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            green += greenish(evening_only.pixelColor(x, y)) ? 1 : 0;
    QCOMPARE(green, 0);

    // The nadir (5.2 at 11:30) is red and larger: the pixel straight below
    // its centre at about 4.75 px (outside a normal dot's radius of 4,
    // inside the nadir's 5.5) is still dot; below a normal dot it is not.
    auto below = [&](const QPointF& centre) {
        const int x = int(std::floor(centre.x()));
        const int y = int(std::floor(centre.y() + 4.75));
        return img.pixelColor(x, y);
    };
    const QPointF nadir(g.x(690), g.y(5.2));
    QVERIFY(near(img.pixelColor(QPoint(int(nadir.x()), int(nadir.y()))), RED, 3));
    QVERIFY(reddish(below(nadir)));
    const QPointF normal(g.x(570), g.y(8.5)); // 09:30, in range
    QVERIFY(near(img.pixelColor(QPoint(int(normal.x()), int(normal.y()))), BLUE, 3));
    QVERIFY(!near(below(normal), BLUE, 60));
}

void TestGlucoseCurveChart::thin_lines_are_crisp() {
    const QColor GRID(0xe2, 0xe9, 0xf1), MARK(0x3f, 0x8f, 0x5f);
    m_chart->set_data(day_of(seven(), {}, 5.6, 13.9, false, 1, {{450, "fed 07:30"}}));
    const auto g = m_chart->geometry();
    const QImage img = render(*m_chart);
    // Left of the first reading the plot holds only the rules: a strip of
    // columns 56-80 around each horizontal one, a few rows around the mark.
    const struct {
        const char* what;
        double y;
        QColor colour;
    } rows[] = {{"grid at 10", g.y(10), GRID},
                {"low target", g.y(5.6), RED},
                {"high target", g.y(13.9), AMBER}};
    for (const auto& row : rows) {
        const int y = int(row.y);
        const Touched t = touched(img, QRect(56, y - 3, 25, 7), row.colour);
        QVERIFY2(t.lines == QList<int>{y} && t.pure, row.what);
    }
    const int x = int(g.x(450));
    const Touched mark = touched(img, QRect(x - 3, 280, 7, 30), MARK, true);
    QVERIFY(mark.lines == QList<int>{x} && mark.pure);
}

void TestGlucoseCurveChart::target_labels_as_the_unit_shows_them_data() {
    // Targets as stored, and as their boxes show them in the unit: the two
    // charts fall on the same rows, so they differ only if a label does.
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<double>("shown_low");
    QTest::addColumn<double>("shown_high");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("factor");
    QTest::newRow("mg/dL") << 100.98 << 259.92 << 101.0 << 260.0 << 0 << 18.0;
    QTest::newRow("mmol/L") << 5.58 << 13.87 << 5.6 << 13.9 << 1 << 1.0;
    QTest::newRow("mmol/L, a whole target") << 4.96 << 13.87 << 5.0 << 13.9 << 1 << 1.0;
}

void TestGlucoseCurveChart::target_labels_as_the_unit_shows_them() {
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(double, shown_low);
    QFETCH(double, shown_high);
    QFETCH(int, decimals);
    QFETCH(double, factor);
    m_chart->set_data(day_of(seven(factor), {}, low, high, false, decimals));
    const auto g = m_chart->geometry();
    const QImage stored = render(*m_chart);
    m_chart->set_data(day_of(seven(factor), {}, shown_low, shown_high, false, decimals));
    const auto shown_g = m_chart->geometry();
    QCOMPARE(int(g.y(low)), int(shown_g.y(shown_low)));
    QCOMPARE(int(g.y(high)), int(shown_g.y(shown_high)));
    QVERIFY(stored == render(*m_chart));
}

void TestGlucoseCurveChart::empty_day_draws_only_the_text() {
    m_chart->set_data(day_of({}, {{600, 645}}, 5.6, 13.9, false, 1, {{450, "fed 07:30"}}));
    const QImage img = render(*m_chart);
    int band = 0, grey = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const QColor c = img.pixelColor(x, y);
            band += near(c, BAND, 2) || greenish(c) ? 1 : 0;
            grey += near(c, QColor(0x5d, 0x74, 0x88), 20) ? 1 : 0;
        }
    QCOMPARE(band, 0);
    QVERIFY(grey > 20); // the empty-state text
}

void TestGlucoseCurveChart::smooth_path_passes_through_every_point() {
    const QList<QPointF> pts = {{0, 0}, {60, 30}, {120, 0}, {180, 60}};
    const QPainterPath path = GlucoseCurveChart::smooth_path(pts);
    // moveTo + three cubic segments of three elements each.
    QCOMPARE(path.elementCount(), 1 + 3 * 3);
    QCOMPARE(QPointF(path.elementAt(0)), pts.at(0));
    for (int seg = 0; seg < 3; ++seg)
        QCOMPARE(QPointF(path.elementAt(3 + 3 * seg)), pts.at(seg + 1));
    // First segment: p0 is the first point itself.
    QCOMPARE(QPointF(path.elementAt(1)), pts.at(0) + (pts.at(1) - pts.at(0)) / 6.0);
    QCOMPARE(QPointF(path.elementAt(2)), pts.at(1) - (pts.at(2) - pts.at(0)) / 6.0);
    // Middle segment uses both neighbours.
    QCOMPARE(QPointF(path.elementAt(4)), pts.at(1) + (pts.at(2) - pts.at(0)) / 6.0);
    QCOMPARE(QPointF(path.elementAt(5)), pts.at(2) - (pts.at(3) - pts.at(1)) / 6.0);
    // Last segment: p3 is the last point itself.
    QCOMPARE(QPointF(path.elementAt(8)), pts.at(3) - (pts.at(3) - pts.at(2)) / 6.0);
}

void TestGlucoseCurveChart::smoothing_needs_three_points() {
    const QList<CurvePoint> two = {pt(8, 0, 12), pt(12, 0, 6)};
    m_chart->set_data(day_of(two, {}, 5.6, 13.9, false, 1));
    const QImage straight = render(*m_chart);
    m_chart->set_data(day_of(two, {}, 5.6, 13.9, true, 1));
    QCOMPARE(render(*m_chart), straight);
    // With three points smoothing does change the drawing.
    const QList<CurvePoint> three = {pt(8, 0, 12), pt(10, 0, 6), pt(12, 0, 10)};
    m_chart->set_data(day_of(three, {}, 5.6, 13.9, false, 1));
    const QImage three_straight = render(*m_chart);
    m_chart->set_data(day_of(three, {}, 5.6, 13.9, true, 1));
    QVERIFY(render(*m_chart) != three_straight);
}

void TestGlucoseCurveChart::compared_day_shares_the_axes_in_grey() {
    const QColor GREY = GlucoseCurveChart::COMPARED_GREY;
    m_chart->set_data(day_of(seven(), {}, 5.6, 13.9, false, 1));
    // Earlier, later and higher than this day, its lowest (9.0) at 13:30.
    const QList<CurvePoint> other = {pt(20, 30, 21.0), pt(6, 30, 16.0), pt(9, 30, 12.0),
                                     pt(13, 30, 9.0), pt(17, 30, 18.0)};
    m_chart->set_compared(other);
    QCOMPARE(m_chart->compared().first().minutes, 390.0); // kept in time order
    QCOMPARE(m_chart->compared_nadir_index(), 2);
    const auto g = m_chart->geometry();
    QVERIFY(g.time_start < 390 && g.time_start + g.time_span > 1230);
    QVERIFY(g.scale.upper >= 21.0);
    QCOMPARE(m_chart->nadir_index(), 2); // this day's nadir is unchanged

    const QImage img = render(*m_chart);
    const QPointF dot(g.x(570), g.y(12.0)), low(g.x(810), g.y(9.0));
    QVERIFY(near(img.pixelColor(dot.toPoint()), GREY, 3));
    // The compared nadir wears a ring a little wider than a dot; the other
    // dots have none.
    auto ring_at = [&](const QPointF& c) {
        return near(img.pixelColor(QPoint(int(c.x()), int(std::floor(c.y() - 7)))), GREY, 40);
    };
    QVERIFY(ring_at(low));
    QVERIFY(!ring_at(dot));

    m_chart->set_compared({});
    QCOMPARE(m_chart->geometry().time_start, 406.8);
    QCOMPARE(m_chart->geometry().scale.upper, 20.0);
}

void TestGlucoseCurveChart::dense_day_reads_well() {
    // A sensor's day every 15 minutes: values only at the first, last,
    // lowest and highest; the time axis every two hours; small dots.
    QList<CurvePoint> day;
    for (int m = 0; m < 24 * 60; m += 15) {
        double v = 10 + 4 * std::sin(m * M_PI / 720.0);
        if (m == 13 * 60)
            v = 3.1;
        if (m == 3 * 60)
            v = 19.5;
        day.append(pt(m / 60, m % 60, v));
    }
    m_chart->set_data(day_of(day, {}, 5.6, 13.9, false, 1));
    QVERIFY(m_chart->dense());
    QCOMPARE(m_chart->labelled_points(), (QList<int>{0, 12, 52, 95}));
    const QList<double> ticks = m_chart->time_ticks();
    QVERIFY(ticks.size() >= 12);
    for (qsizetype i = 0; i < ticks.size(); ++i) {
        QCOMPARE(std::fmod(ticks.at(i), 120.0), 0.0);
        if (i > 0)
            QCOMPARE(ticks.at(i) - ticks.at(i - 1), 120.0);
    }
    QVERIFY(m_chart->dot_radius(0) < 2.5);
    QVERIFY(m_chart->dot_radius(52) > m_chart->dot_radius(0));

    // The worked day keeps every value and time.
    m_chart->set_data(day_of(seven(), {}, 5.6, 13.9, false, 1));
    QVERIFY(!m_chart->dense());
    QCOMPARE(m_chart->labelled_points(), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
    QCOMPARE(m_chart->time_ticks(), (QList<double>{450, 570, 690, 810, 930, 1050, 1170}));
    QCOMPARE(m_chart->dot_radius(0), 4.0);
}

// A value or a dot by the right end of a target line moves that line's
// name along, so "15.1" never sits on "high 13.9"; with nothing there the
// names stay at the right end.
void TestGlucoseCurveChart::target_names_clear_of_values() {
    QList<CurvePoint> flat = seven();
    for (CurvePoint& p : flat)
        p.value = 9.0;
    m_chart->set_data(day_of(flat, {}, 5.6, 13.9, false, 1));
    const auto plain = m_chart->text_boxes();
    QVERIFY(plain.high.right() > W - GlucoseCurveChart::RIGHT - 10);
    QVERIFY(plain.low.right() > W - GlucoseCurveChart::RIGHT - 10);

    QList<CurvePoint> day = seven();
    for (double last : {15.1, 14.6, 13.8, 13.2, 6.1, 5.0}) {
        day.last().value = last;
        m_chart->set_data(day_of(day, {}, 5.6, 13.9, false, 1));
        const auto boxes = m_chart->text_boxes();
        const QFontMetricsF fm(fonts::at_points(9));
        for (const auto& [box, align, text] :
             {std::tuple{boxes.high, boxes.high_align, QStringLiteral("high 13.9")},
              std::tuple{boxes.low, boxes.low_align, QStringLiteral("low 5.6")}}) {
            const QRectF words = fm.boundingRect(box, align, text);
            QList<QRectF> taken = boxes.values;
            const auto g = m_chart->geometry();
            for (const CurvePoint& p : day)
                taken.append(QRectF(g.x(p.minutes) - 5, g.y(p.value) - 5, 10, 10));
            for (const QRectF& other : taken)
                QVERIFY2(!other.intersects(words),
                         qPrintable(QStringLiteral("%1 with the last at %2").arg(text).arg(last)));
        }
    }
}

TAVIMOR_TEST_MAIN(TestGlucoseCurveChart)
#include "test_glucose_curve_chart.moc"
