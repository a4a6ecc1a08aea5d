// The weight chart, rendered offscreen and looked at where it matters: the
// empty state, where dots sit, the ideal line and labels near the edge.
#include "care/nice_scale.h"
#include "test_support.h"
#include "ui/weight_chart.h"

#include <QImage>

namespace {
const QColor LINE(0x1f, 0x5f, 0xa6);
const QColor GOOD(0x1f, 0x7a, 0x4d);
const QColor DARK(0x16, 0x29, 0x3b);
const QColor SOFT(0x5d, 0x74, 0x88);

constexpr int W = 600;
constexpr int H = 230;

bool close_to(QRgb pixel, const QColor& c, int tolerance = 24) {
    return std::abs(qRed(pixel) - c.red()) <= tolerance &&
           std::abs(qGreen(pixel) - c.green()) <= tolerance &&
           std::abs(qBlue(pixel) - c.blue()) <= tolerance;
}

// Pixels of about colour `c` inside `r`.
int count(const QImage& img, const QRect& r, const QColor& c, int tolerance = 24) {
    int n = 0;
    const QRect box = r.intersected(img.rect());
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            n += close_to(img.pixel(x, y), c, tolerance);
    return n;
}

QImage render(const WeightChart::Points& points, std::optional<double> ideal = std::nullopt) {
    WeightChart chart;
    chart.resize(W, H);
    chart.set_data(points, ideal);
    return chart.grab().toImage();
}

// Where the chart puts a value, for the values of one chart.
double y_for(double value, double lo, double hi) {
    const NiceScale s = nice_scale(lo, hi);
    return WeightChart::TOP + (H - 52) * (1 - (value - s.lower) / (s.upper - s.lower));
}
} // namespace

class TestWeightChart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void empty_chart_shows_only_its_text();
    void single_point_sits_at_left_margin();
    void points_spread_evenly();
    void ideal_line_present_and_stretches_axis();
    void no_ideal_line_data();
    void no_ideal_line();
    void label_near_right_edge_flips_left();
    void value_labels_only_where_they_fit();
    void dated_points_data();
    void dated_points();
    void minimum_height();
    void date_axis_labels_months_apart_data();
    void date_axis_labels_months_apart();
    void trend_line_fits_the_weigh_ins();
};

void TestWeightChart::empty_chart_shows_only_its_text() {
    const QImage img = render({}, 20.0);
    // Text in the middle, in the soft colour...
    QVERIFY(count(img, QRect(150, 100, 300, 30), SOFT, 40) > 30);
    // ...and nothing else: no line, no dots, no ideal, no axis labels.
    QCOMPARE(count(img, img.rect(), LINE, 10), 0);
    QCOMPARE(count(img, img.rect(), GOOD, 10), 0);
    QCOMPARE(count(img, QRect(0, 0, 44, H), SOFT, 40), 0);
}

void TestWeightChart::single_point_sits_at_left_margin() {
    const QImage img = render({{QStringLiteral("5 Mar"), 20.0}});
    const int y = int(y_for(20, 20, 20)); // 19.5 to 21.5: the middle of the lower half
    QVERIFY(close_to(img.pixel(WeightChart::LEFT, y), LINE, 8));
    // Its value label to the right of the dot.
    QVERIFY(count(img, QRect(WeightChart::LEFT + 9, y - 9, 42, 18), DARK, 40) > 10);
    // The first date label only.
    const int date_y = H - WeightChart::BOTTOM + 7;
    QVERIFY(count(img, QRect(WeightChart::LEFT, date_y, 80, 18), SOFT, 40) > 5);
    QCOMPARE(count(img, QRect(W - WeightChart::RIGHT - 100, date_y, 100, 18), SOFT, 40), 0);
    // Axis labels at the left.
    QVERIFY(count(img, QRect(0, WeightChart::TOP - 9, 40, H - 52 + 18), SOFT, 40) > 20);
}

void TestWeightChart::points_spread_evenly() {
    // Months apart or a day apart, the chart only knows their order.
    const QImage img = render({{QStringLiteral("1 Jan"), 20.0},
                               {QStringLiteral("1 Jun"), 20.0},
                               {QStringLiteral("2 Jun"), 20.0}});
    const int y = int(y_for(20, 20, 20));
    const int plot_w = W - WeightChart::LEFT - WeightChart::RIGHT;
    for (int i = 0; i < 3; ++i)
        QVERIFY2(close_to(img.pixel(WeightChart::LEFT + plot_w * i / 2, y), LINE, 8),
                 qPrintable(QString::number(i)));
    // The last date label is drawn at the right end.
    const int date_y = H - WeightChart::BOTTOM + 7;
    QVERIFY(count(img, QRect(W - WeightChart::RIGHT - 60, date_y, 60, 18), SOFT, 40) > 5);
}

void TestWeightChart::ideal_line_present_and_stretches_axis() {
    // An ideal far below the weigh-ins widens the axis down to include it.
    const QImage img =
        render({{QStringLiteral("1 Jan"), 20.0}, {QStringLiteral("8 Jan"), 20.4}}, 10.0);
    const int y = int(y_for(10, 10, 20.4));
    QVERIFY(y > WeightChart::TOP && y < H - WeightChart::BOTTOM);
    const int green_on_row = count(img, QRect(WeightChart::LEFT, y, W - 66, 1), GOOD, 10);
    QVERIFY2(green_on_row > 150, qPrintable(QString::number(green_on_row)));
    // Dashed, not solid.
    QVERIFY(green_on_row < W - 66 - 20);
    // "ideal 10.0" just above the right end of the line.
    QVERIFY(count(img, QRect(W - WeightChart::RIGHT - 86, y - 18, 82, 15), GOOD, 40) > 10);
}

void TestWeightChart::no_ideal_line_data() {
    QTest::addColumn<std::optional<double>>("ideal");
    QTest::newRow("none") << std::optional<double>();
    QTest::newRow("zero") << std::optional<double>(0.0);
    QTest::newRow("negative") << std::optional<double>(-3.0);
}

void TestWeightChart::no_ideal_line() {
    QFETCH(std::optional<double>, ideal);
    const QImage img =
        render({{QStringLiteral("1 Jan"), 20.0}, {QStringLiteral("8 Jan"), 21.0}}, ideal);
    QCOMPARE(count(img, img.rect(), GOOD, 10), 0);
}

void TestWeightChart::label_near_right_edge_flips_left() {
    const QImage img = render({{QStringLiteral("1 Jan"), 20.0}, {QStringLiteral("8 Jan"), 22.0}});
    const int last_x = W - WeightChart::RIGHT;
    const int y = int(y_for(22, 20, 22));
    QVERIFY(close_to(img.pixel(last_x, y), LINE, 8));
    // The last value label stands left of its dot, ending 9 pixels before it.
    QVERIFY(count(img, QRect(last_x - 51, y - 9, 42, 18), DARK, 40) > 10);
    QCOMPARE(count(img, QRect(last_x + 5, y - 9, W - last_x - 5, 18), DARK, 40), 0);
    // The first one stays right of its dot.
    const int y0 = int(y_for(20, 20, 22));
    QVERIFY(count(img, QRect(WeightChart::LEFT + 9, y0 - 9, 42, 18), DARK, 40) > 10);
}

void TestWeightChart::value_labels_only_where_they_fit() {
    // A year of weekly weigh-ins in the report's size: a slow saw from
    // 28.0 to 30.4 and back, the lowest and highest somewhere in the middle.
    WeightChart::Points points;
    for (int i = 0; i < 52; ++i)
        points.append({QStringLiteral("w%1").arg(i), 28.0 + (i % 25) * 0.1});
    points[30].second = 27.1;
    points[31].second = 31.3;
    WeightChart chart;
    chart.resize(700, H);
    chart.set_data(points, 28.0);
    const auto labels = chart.value_labels();
    QList<int> labelled;
    for (const auto& label : labels)
        labelled.append(label.first);

    const QList<int> always = {0, 51, 30, 31};
    for (int i : always)
        QVERIFY2(labelled.contains(i), qPrintable(QString::number(i)));
    QVERIFY2(labels.size() > 8 && labels.size() < 52, qPrintable(QString::number(labels.size())));
    // The ideal's own text ("ideal 28.0", right-aligned above the line's
    // end) is kept clear too; its right 50 pixels are surely text.
    const double ideal_y = y_for(28.0, 27.1, 31.3); // the chart is H high
    const QRectF ideal_text(700 - WeightChart::RIGHT - 4 - 50, int(ideal_y) - 16, 50, 12);
    for (qsizetype a = 0; a < labels.size(); ++a) {
        const bool a_always = always.contains(labels.at(a).first);
        if (!a_always)
            QVERIFY2(!labels.at(a).second.intersects(ideal_text),
                     qPrintable(QString::number(labels.at(a).first)));
        for (qsizetype b = a + 1; b < labels.size(); ++b)
            if (!a_always || !always.contains(labels.at(b).first))
                QVERIFY2(!labels.at(a).second.intersects(labels.at(b).second),
                         qPrintable(QStringLiteral("%1 and %2")
                                        .arg(labels.at(a).first)
                                        .arg(labels.at(b).first)));
    }

    // What is drawn is what was placed: no dark text outside those boxes.
    const QImage img = chart.grab().toImage();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (!close_to(img.pixel(x, y), DARK, 30))
                continue;
            const bool inside = std::any_of(labels.cbegin(), labels.cend(), [&](const auto& l) {
                return l.second.adjusted(-2, -2, 2, 2).contains(QPointF(x, y));
            });
            QVERIFY2(inside, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }

    // A short series has room for every label.
    chart.set_data({{"1 Jan", 20.0}, {"8 Jan", 20.6}, {"15 Jan", 21.4}, {"22 Jan", 20.2}});
    QCOMPARE(chart.value_labels().size(), 4);

    // Ten years of weekly weigh-ins are dense: only the first, the last,
    // the lowest and the highest are labelled, not a wall of numbers.
    WeightChart::Points years;
    for (int i = 0; i < 520; ++i)
        years.append({QStringLiteral("w%1").arg(i), 28.0 + (i % 25) * 0.1});
    years[300].second = 27.1;
    years[301].second = 31.3;
    chart.set_data(years, 28.0);
    QList<int> dense;
    for (const auto& label : chart.value_labels())
        dense.append(label.first);
    std::sort(dense.begin(), dense.end());
    QCOMPARE(dense, (QList<int>{0, 300, 301, 519}));
}

void TestWeightChart::date_axis_labels_months_apart_data() {
    QTest::addColumn<int>("weeks");
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("some"); // labels that must be there
    QTest::addColumn<int>("fewest");       // at least this many labels in all
    QTest::newRow("three weeks: the two ends") << 3 << 700 << QStringList{"1 Mar", "22 Mar"} << 2;
    QTest::newRow("half a year: each month")
        << 26 << 700 << QStringList{"1 Mar", "Apr", "May", "Jun", "Jul", "Aug"} << 7;
    QTest::newRow("half a year, narrow") << 26 << 300 << QStringList{"1 Mar"} << 3;
    QTest::newRow("two years: months with years")
        << 104 << 700 << QStringList{"1 Mar 2024", "Jan 2025"} << 5;
    QTest::newRow("ten years: years") << 520 << 700 << QStringList{"2026", "2030"} << 8;
}

// Weekly weigh-ins from 1 March 2024: the date axis labels more than its
// ends, about one a month or as many as fit, and no two touch.
void TestWeightChart::date_axis_labels_months_apart() {
    QFETCH(int, weeks);
    QFETCH(int, width);
    QFETCH(QStringList, some);
    QFETCH(int, fewest);
    QList<QPair<QDate, double>> weighins;
    QList<QDate> dates;
    for (int i = 0; i <= weeks; ++i) {
        const QDate d = QDate(2024, 3, 1).addDays(qint64{7} * i);
        weighins.append({d, 20.0 + (i % 5) * 0.1});
        dates.append(d);
    }
    WeightChart chart;
    chart.resize(width, H);
    chart.set_data(WeightChart::dated_points(weighins), std::nullopt, dates);
    const auto labels = chart.date_labels();
    QStringList texts;
    for (const auto& l : labels)
        texts << l.label;
    for (const QString& want : some)
        QVERIFY2(texts.contains(want), qPrintable(want + QStringLiteral(" in ") + texts.join('|')));
    QVERIFY2(labels.size() >= fewest, qPrintable(texts.join('|')));
    for (qsizetype a = 0; a < labels.size(); ++a) {
        QVERIFY(labels.at(a).text.left() >= 0 && labels.at(a).text.right() <= width);
        for (qsizetype b = a + 1; b < labels.size(); ++b)
            QVERIFY2(!labels.at(a).text.intersects(labels.at(b).text),
                     qPrintable(labels.at(a).label + QStringLiteral(" and ") + labels.at(b).label));
    }
    // What is drawn is what was placed: soft text under the plot only there.
    const QImage img = chart.grab().toImage();
    const int date_y = H - WeightChart::BOTTOM + 7;
    for (int y = date_y; y < H; ++y)
        for (int x = 0; x < width; ++x)
            if (close_to(img.pixel(x, y), SOFT, 30))
                QVERIFY2(
                    std::any_of(labels.cbegin(), labels.cend(),
                                [&](const auto& l) {
                                    return l.text.adjusted(-2, -2, 2, 2).contains(QPointF(x, y));
                                }),
                    qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
}

void TestWeightChart::trend_line_fits_the_weigh_ins() {
    WeightChart chart;
    chart.resize(W, H);
    // Two points make no trend.
    chart.set_data({{"1 Jan", 20.0}, {"8 Jan", 21.0}});
    QVERIFY(!chart.trend());
    // On a straight line the trend is that line.
    chart.set_data({{"1 Jan", 20.0}, {"8 Jan", 20.5}, {"15 Jan", 21.0}, {"22 Jan", 21.5}});
    QVERIFY(chart.trend());
    QCOMPARE(chart.trend()->first, 20.0);
    QCOMPARE(chart.trend()->second, 21.5);
    // Noise around a level: the trend is flat at the mean.
    chart.set_data({{"1 Jan", 20.0},
                    {"8 Jan", 22.0},
                    {"15 Jan", 20.0},
                    {"22 Jan", 22.0},
                    {"29 Jan", 20.0},
                    {"5 Feb", 22.0},
                    {"12 Feb", 20.0}});
    QVERIFY(std::abs(chart.trend()->first - chart.trend()->second) < 0.6);
    QVERIFY(std::abs((chart.trend()->first + chart.trend()->second) / 2 - 20.857) < 0.01);
    // It is drawn: soft pixels along the line's middle, away from the dots.
    chart.set_data({{"1 Jan", 20.0}, {"8 Jan", 22.0}, {"15 Jan", 20.0}, {"22 Jan", 22.0}});
    const auto t = chart.trend();
    const QImage img = chart.grab().toImage();
    const double x = WeightChart::LEFT + (W - 66) * 0.25;
    const double mid = t->first + (t->second - t->first) * 0.25 / 1.0;
    const double y = y_for(mid, 20.0, 22.0);
    QVERIFY(count(img, QRect(int(x) - 2, int(y) - 2, 5, 5), SOFT, 50) > 0);
}

void TestWeightChart::dated_points_data() {
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QString>("first_label");
    QTest::addColumn<QString>("last_label");
    QTest::newRow("a few months") << QDate(2024, 6, 1) << QDate(2025, 3, 5) << "1 Jun"
                                  << "5 Mar";
    QTest::newRow("a day short of a year") << QDate(2024, 3, 6) << QDate(2025, 3, 5) << "6 Mar"
                                           << "5 Mar";
    QTest::newRow("exactly a year") << QDate(2024, 3, 5) << QDate(2025, 3, 5) << "5 Mar 2024"
                                    << "5 Mar 2025";
    QTest::newRow("ten years") << QDate(2016, 12, 23) << QDate(2026, 12, 18) << "23 Dec 2016"
                               << "18 Dec 2026";
    QTest::newRow("one weigh-in") << QDate(2025, 3, 5) << QDate() << "5 Mar"
                                  << "";
}

void TestWeightChart::dated_points() {
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(QString, first_label);
    QFETCH(QString, last_label);
    QList<QPair<QDate, double>> weighins = {{first, 20.0}, {first.addDays(1), 20.5}};
    if (last.isValid())
        weighins.append({last, 21.0});
    const WeightChart::Points points = WeightChart::dated_points(weighins);
    QCOMPARE(points.size(), weighins.size());
    QCOMPARE(points.first(), qMakePair(first_label, 20.0));
    if (last.isValid())
        QCOMPARE(points.last(), qMakePair(last_label, 21.0));
}

void TestWeightChart::minimum_height() {
    WeightChart chart;
    QCOMPARE(chart.minimumHeight(), 210);
    chart.set_data({{QStringLiteral("1 Jan"), 20.0}}, 0.0);
    QVERIFY(!chart.ideal());
}

TAVIMOR_TEST_MAIN(TestWeightChart)
#include "test_weight_chart.moc"
