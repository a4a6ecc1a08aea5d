// The dose curve chart, checked on its pixels: the dot must sit on the rule
// where the meal puts it, and the line must have the rule's shape.
#include "test_support.h"
#include "ui/dose_curve_chart.h"

#include <QImage>

namespace {

// The plot area of a 400 × 120 chart: margins 34 left, 12 right, 10 top,
// 20 bottom.
constexpr double PLOT_W = 400 - 34 - 12;
constexpr double PLOT_H = 120 - 10 - 20;

QPointF expected(double meal, double dose_share) {
    return {34 + PLOT_W * meal / 100.0, 10 + PLOT_H * (1.0 - dose_share)};
}

QImage render(DoseCurveChart& chart) {
    chart.resize(400, 120);
    QImage image(chart.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    chart.render(&image);
    return image;
}

bool near(const QColor& c, const QColor& want, int tolerance = 40) {
    return std::abs(c.red() - want.red()) <= tolerance &&
           std::abs(c.green() - want.green()) <= tolerance &&
           std::abs(c.blue() - want.blue()) <= tolerance;
}

const QColor ORANGE(0xd8, 0x5a, 0x30);
const QColor GREEN(0x1b, 0xaf, 0x7a);

} // namespace

class TestDoseCurveChart final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void marker_sits_on_the_rule_data();
    void marker_sits_on_the_rule();
    void line_has_the_rule_shape();
    void grid_crisp_and_labels_apart();
};

void TestDoseCurveChart::marker_sits_on_the_rule_data() {
    QTest::addColumn<double>("meal");
    QTest::addColumn<double>("share");
    QTest::newRow("start: top-right end") << 100.0 << 1.0;
    QTest::newRow("nothing eaten: a third up, not the bottom") << 0.0 << 1.0 / 3.0;
    QTest::newRow("half: on the bend") << 50.0 << 0.5;
    QTest::newRow("a quarter") << 25.0 << 5.0 / 12.0;
    QTest::newRow("weighed food between whole percents") << 85.714 << 0.85714;
}

void TestDoseCurveChart::marker_sits_on_the_rule() {
    QFETCH(double, meal);
    QFETCH(double, share);
    DoseCurveChart chart;
    chart.set_meal(meal);
    const QImage image = render(chart);
    const QPointF centre = expected(meal, share);
    QVERIFY(std::abs(chart.marker_centre().x() - centre.x()) < 1e-6);
    QVERIFY(std::abs(chart.marker_centre().y() - centre.y()) < 1e-6);
    // The dot is 10 pixels across: orange at its centre and 3 pixels off it.
    for (QPointF d :
         {QPointF(0, 0), QPointF(3, 0), QPointF(-3, 0), QPointF(0, 3), QPointF(0, -3)}) {
        const QPoint at = (centre + d).toPoint();
        QVERIFY2(near(image.pixelColor(at), ORANGE),
                 qPrintable(QStringLiteral("at %1,%2: %3")
                                .arg(at.x())
                                .arg(at.y())
                                .arg(image.pixelColor(at).name())));
    }
}

void TestDoseCurveChart::line_has_the_rule_shape() {
    DoseCurveChart chart;
    chart.set_meal(100);
    const QImage image = render(chart);
    // Points on each segment, away from the dot.
    for (double meal : {10.0, 30.0, 60.0, 80.0}) {
        const double share = meal >= 50 ? meal / 100 : 1.0 / 3 + meal / 50 * (0.5 - 1.0 / 3);
        const QPoint at = expected(meal, share).toPoint();
        bool found = false;
        for (int dy = -1; dy <= 1 && !found; ++dy)
            found = near(image.pixelColor(at.x(), at.y() + dy), GREEN, 60);
        QVERIFY2(found, qPrintable(QStringLiteral("no line at %1%").arg(meal)));
    }
    // Nothing green at the bottom-left corner: the rule never goes below a third.
    const QPoint corner = expected(5, 0.05).toPoint();
    QVERIFY(!near(image.pixelColor(corner), GREEN, 60));
}

// At any width the grid's rules stay one pixel wide at full strength, and
// no two axis labels (the two "0%" at the corner above all) touch.
void TestDoseCurveChart::grid_crisp_and_labels_apart() {
    for (int width : {400, 517, 731}) {
        DoseCurveChart chart;
        chart.resize(width, 120);
        chart.set_meal(100);
        QImage image(chart.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        chart.render(&image);
        const QRectF plot = chart.plot_area();
        // The middle rules, away from the line and the dot.
        const int x = int(chart.point_at(50, 0).x()), y = int(chart.point_at(0, 50).y());
        const int below = int(plot.bottom()) - 5, left = int(plot.left()) + 5;
        const QColor ground = image.pixelColor(x - 4, below), rule = image.pixelColor(x, below);
        QVERIFY2(rule != ground, qPrintable(QString::number(width)));
        QCOMPARE(image.pixelColor(x - 1, below), ground);
        QCOMPARE(image.pixelColor(x + 1, below), ground);
        QCOMPARE(image.pixelColor(left, y), rule);
        QCOMPARE(image.pixelColor(left, y - 1), ground);
        QCOMPARE(image.pixelColor(left, y + 1), ground);

        const QList<QRectF> labels = chart.axis_label_extents();
        QCOMPARE(labels.size(), 6);
        for (qsizetype a = 0; a < labels.size(); ++a)
            for (qsizetype b = a + 1; b < labels.size(); ++b)
                QVERIFY2(!labels.at(a).intersects(labels.at(b)),
                         qPrintable(
                             QStringLiteral("%1 wide: labels %2 and %3").arg(width).arg(a).arg(b)));
    }
}

TAVIMOR_TEST_MAIN(TestDoseCurveChart)
#include "test_dose_curve_chart.moc"
