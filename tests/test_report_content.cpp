// The vet report's content, read once: each curve day made from it is the
// day the Monitoring page reads from the store, on a hand-edited file whose
// curves, spot checks, walks and doses lie mixed together.
#include "models/curve_day_source.h"
#include "models/report_content.h"
#include "store/settings.h"
#include "store/storage.h"
#include "test_support_core.h"

#include <QTest>

class TestReportContent final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_data.start(QDateTime(QDate(2025, 3, 6), QTime(9, 0))); }
    void cleanup() { m_data.stop(); }

    void curve_days_as_the_store_reads_them() {
        testing_support::ProfileBuilder()
            .name(QStringLiteral("Pelko"))
            .schedule(QStringLiteral("Twice daily"), QStringLiteral("07:30"),
                      QStringLiteral("19:30"))
            .save();
        settings::set(settings::target_low, 4.4);
        // Columns out of order, a quoted curve date, a spot check on a
        // curve day, one on another day, a reading with no number.
        m_data->write(storage::READINGS_FILE,
                      "curve,time,value,unit,date,context,note\r\n"
                      "2025-03-05,07:30,12.0,mmol/L,2025-03-05,Curve,\r\n"
                      ",06:10,3.1,mmol/L,2025-03-05,Fasting,shaky\r\n"
                      "\"2025-03-04\",08:00,180,mg/dL,2025-03-04,Curve,\r\n"
                      "2025-03-05,11:30,x,mmol/L,2025-03-05,Curve,\r\n"
                      "2025-03-05,09:30,5.2,mmol/L,2025-03-05,Curve,ate late\r\n"
                      ",12:00,9.9,mmol/L,2025-03-06,Random,\r\n"
                      "2025-03-04,10:00,90,mg/dL,2025-03-04,Curve,\r\n");
        storage::add_exercise(QStringLiteral("2025-03-05"), QStringLiteral("10:00"),
                              QStringLiteral("10:40"));
        storage::add_exercise(QStringLiteral("2025-03-04"), QStringLiteral("09:00"),
                              QStringLiteral("09:20"));
        storage::add_dose_given(QStringLiteral("2025-03-05"), QStringLiteral("07:40"), 4.5,
                                QStringLiteral("Sam"), QString());
        storage::add_dose_given(QStringLiteral("2025-03-04"), QStringLiteral("19:35"), 4.5,
                                QString(), QString());

        const report_content::Content content = report_content::load();
        QCOMPARE(report_content::curve_dates(content), storage::curve_dates());
        QCOMPARE(report_content::spot_readings(content), storage::spot_readings());
        for (const QString& date : {QStringLiteral("2025-03-05"), QStringLiteral("2025-03-04"),
                                    QStringLiteral("2025-03-06"), QString()}) {
            QCOMPARE(report_content::curve_readings(content, date), storage::curve_readings(date));
            for (const QString& unit : {QStringLiteral("mmol/L"), QStringLiteral("mg/dL")}) {
                const curve_day::CurveDay made = report_content::curve_day(content, date, unit);
                const curve_day::CurveDay read = curve_day::load(date, unit);
                QCOMPARE(made.points, read.points);
                QCOMPARE(made.spots, read.spots);
                QCOMPARE(made.walks, read.walks);
                QCOMPARE(made.doses_logged, read.doses_logged);
                QCOMPARE(made.readings.size(), read.readings.size());
                QCOMPARE(made.low, read.low);
                QCOMPARE(made.marks.size(), read.marks.size());
            }
        }
        // The day has its two drawable readings, its spot check and its walk.
        const curve_day::CurveDay day =
            report_content::curve_day(content, QStringLiteral("2025-03-05"), glucose::MMOL);
        QCOMPARE(day.points.size(), 2);
        QCOMPARE(day.spots.size(), 1);
        QCOMPARE(day.bands.size(), 1);
        QCOMPARE(day.doses_logged, QList<QTime>{QTime(7, 40)});
    }

private:
    testing_support::DataFixture m_data;
};

QTEST_GUILESS_MAIN(TestReportContent)
#include "test_report_content.moc"
