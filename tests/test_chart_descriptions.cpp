// What each chart says to a screen reader, from the data it is given.
#include "care/chart_descriptions.h"
#include "test_support_core.h"

#include <QTest>
#include <cmath>

using WeightPoints = QList<QPair<QString, double>>;

// Each _data slot fills a table whose rows Qt Test passes to the slot of the same name, one call
// per row. Whole sentences are compared, so wording, order of parts and rounding are all pinned.
class TestChartDescriptions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void weight_summary_data() {
        QTest::addColumn<WeightPoints>("points");
        QTest::addColumn<double>("ideal");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("expected");
        using P = WeightPoints;
        QTest::newRow("none") << P{} << 0.0 << "kg"
                              << "Weight over time, no weigh-ins yet";
        // An ideal above 0 is spoken even with no points, so it must not depend on the list being
        // filled.
        QTest::newRow("none, ideal set") << P{} << 20.0 << "kg"
                                         << "Weight over time, no weigh-ins yet, ideal 20.0 kg";
        // One point takes the singular and a single date, where two or more give "from first to
        // last".
        QTest::newRow("one") << P{{"5 Mar", 21.6}} << 0.0 << "kg"
                             << "Weight over time, 1 weigh-in on 5 Mar, latest 21.6 kg";
        QTest::newRow("many, ideal")
            << P{{"5 Mar", 22.4}, {"4 Jun", 21.0}, {"2 Dec", 20.1}} << 20.0 << "kg"
            << "Weight over time, 3 weigh-ins from 5 Mar to 2 Dec, latest 20.1 kg, ideal 20.0 kg";
        // Halves go to the even neighbour, as everywhere else on screen.
        QTest::newRow("halves to even, pounds")
            << P{{"1 Jan", 44.0}, {"8 Jan", 44.25}} << -1.0 << "lbs"
            << "Weight over time, 2 weigh-ins from 1 Jan to 8 Jan, latest 44.2 lbs";
        // With points present, an ideal of 0 still adds nothing, just as -1.0 does in the row
        // before.
        QTest::newRow("no ideal line for 0")
            << P{{"1 Jan", 9.0}, {"8 Jan", 9.5}} << 0.0 << "kg"
            << "Weight over time, 2 weigh-ins from 1 Jan to 8 Jan, latest 9.5 kg";
    }
    void weight_summary() {
        QFETCH(WeightPoints, points);
        QFETCH(double, ideal);
        QFETCH(QString, unit);
        QFETCH(QString, expected);
        QCOMPARE(chart_text::weight_chart(points, ideal, unit), expected);
    }

    void glucose_summary_data() {
        using R = QList<chart_text::CurveReading>;
        QTest::addColumn<R>("readings");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << R{} << "mmol/L" << 1 << "Glucose curve, no readings yet";
        QTest::newRow("one") << R{{"07:00", 14.2}} << "mmol/L" << 1
                             << "Glucose curve, 1 reading at 07:00, nadir 14.2 mmol/L at 07:00";
        // The first of two equal lows is the nadir the chart marks.
        QTest::newRow("first lowest")
            << R{{"07:00", 18.0}, {"09:00", 9.1}, {"11:30", 5.2}, {"13:00", 5.2}, {"19:00", 16.4}}
            << "mmol/L" << 1
            << "Glucose curve, 5 readings from 07:00 to 19:00, nadir 5.2 mmol/L at 11:30";
        // 92.5 at 0 decimals reads 92, not 93: the half goes to the even neighbour.
        QTest::newRow("mg/dL whole")
            << R{{"08:00", 250.0}, {"12:00", 92.5}} << "mg/dL" << 0
            << "Glucose curve, 2 readings from 08:00 to 12:00, nadir 92 mg/dL at 12:00";
        // The NaN is dropped before counting, so two entries give "1 reading" and the range starts
        // at 09:00. Every "less than" test against NaN is false, so one kept as the first lowest
        // would never give way to 8.0.
        QTest::newRow("unreadable value left out")
            << R{{"07:00", std::nan("")}, {"09:00", 8.0}} << "mmol/L" << 1
            << "Glucose curve, 1 reading at 09:00, nadir 8.0 mmol/L at 09:00";
    }
    void glucose_summary() {
        QFETCH(QList<chart_text::CurveReading>, readings);
        QFETCH(QString, unit);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        QCOMPARE(chart_text::glucose_curve(readings, unit, decimals), expected);
    }
};

// The .moc include below is needed because the Q_OBJECT class is defined in a .cpp file.
TAVIMOR_GUILESS_TEST_MAIN(TestChartDescriptions)
#include "test_chart_descriptions.moc"
