// The vet report's content, read once, and the words the report makes of
// it: dates, a diet row's dry-matter figures and the diet's summary line;
// each curve day made from the content is the day the Monitoring page reads
// from the store, on a hand-edited file whose curves, spot checks, walks and
// doses lie mixed together.
#include "models/curve_day_source.h"
#include "models/report_content.h"
#include "store/settings.h"
#include "store/storage.h"
#include "test_support_core.h"

#include <QTest>

// Checks the report's wording against exact strings, then checks its data against the store's own
// reading of the same files. The wording tests build their foods and diets in memory. The last
// test writes a profile, a setting, readings, walks and doses, loads the content once, and asks
// the same questions of report_content and of the store for several dates and both units. The data
// fixture is started afresh before each test function and each data row, and stopped after it.
Q_DECLARE_METATYPE(storage::DietFood)

namespace {
// The parameters follow the field order of DietFood, with moisture between fat and protein. All
// are text, so the compiler won't notice two that are swapped.
storage::DietFood component(const QString& name, const QString& grams, const QString& kcal,
                            const QString& fat, const QString& moist, const QString& protein,
                            const QString& fibre) {
    return {name, grams, kcal, fat, moist, protein, fibre};
}
} // namespace

class TestReportContent final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_data.start(QDateTime(QDate(2025, 3, 6), QTime(9, 0))); }
    void cleanup() { m_data.stop(); }

    void dates() {
        QCOMPARE(report_content::day_month_year("2025-03-05"), QStringLiteral("5 Mar 2025"));
        // A date that can't exist, such as 30 February, comes back as it was typed, just as free
        // text does.
        QCOMPARE(report_content::day_month_year("2025-02-30"), QStringLiteral("2025-02-30"));
        QCOMPARE(report_content::day_month_year("last Tuesday"), QStringLiteral("last Tuesday"));
        // This form pads the day to two digits, where day_month_year doesn't.
        QCOMPARE(report_content::report_date(QDate(2025, 3, 5)), QStringLiteral("05 Mar 2025"));
    }

    void nutrient_text_data() {
        QTest::addColumn<storage::DietFood>("food");
        QTest::addColumn<QString>("expected");
        // Moisture of 78 leaves 22 parts dry matter: fat 5 / 22 is 22.7%, protein 9 / 22 is 40.9%,
        // shown as 41%, and fibre 0.5 / 22 is 2.3%. Fat keeps its one decimal even when it is 0,
        // as the next row's 13.0% shows.
        QTest::newRow("wet food")
            << component("W", "200", "150", "5", "78", "9", "0.5")
            << "22.7% true fat \u00B7 41% protein \u00B7 2.3% fibre (dry matter)";
        QTest::newRow("no protein or fibre figure")
            << component("D", "100", "350", "12.0", "8.0", "", "") << "13.0% true fat (dry matter)";
        QTest::newRow("moisture 0 leaves figures as stored")
            << component("D", "1", "1", "5", "0", "9", "0.5")
            << "5.0% true fat \u00B7 9% protein \u00B7 0.5% fibre (dry matter)";
        // Here the dry matter would be 0 and can't be divided by, so the figures stay unscaled, as
        // they do for unreadable moisture.
        QTest::newRow("moisture 100 leaves figures as stored")
            << component("D", "1", "1", "5", "100", "9", "")
            << "5.0% true fat \u00B7 9% protein (dry matter)";
        QTest::newRow("unreadable moisture")
            << component("D", "1", "1", "5", "wet", "", "") << "5.0% true fat (dry matter)";
        QTest::newRow("fat 0 leaves out the fat")
            << component("Veg", "1", "1", "0", "90", "2", "") << "20% protein (dry matter)";
        // With no figure to show, the whole text is empty and "(dry matter)" doesn't stand alone.
        QTest::newRow("nothing to say") << component("Water", "1", "0", "0", "100", "", "") << "";
        // An empty protein field is left out, but one holding text that isn't a number is shown as
        // 0%. The empty fat is left out, like a fat of 0.
        QTest::newRow("unreadable protein counts as 0")
            << component("D", "1", "1", "", "50", "n/a", "") << "0% protein (dry matter)";
    }
    void nutrient_text() {
        QFETCH(storage::DietFood, food);
        QFETCH(QString, expected);
        QCOMPARE(report_content::nutrient_text(food), expected);
    }

    void diet_summary_data() {
        QTest::addColumn<QString>("meals");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two meals")
            << "2"
            << "900"
            << "2025-03-01"
            << "Per meal \u2248 448 kcal \u00B7 2\u00D7 a day \u2248 897 kcal/day \u00B7 daily "
               "target 900 kcal \u00B7 saved 1 Mar 2025.";
        // Without a usable number of meals the daily total is dropped, while the target and the
        // saved date still appear if they are set. The rows for 2.5 and 0 meals follow the same
        // rule.
        QTest::newRow("no meals per day")
            << ""
            << "900"
            << ""
            << "Per meal \u2248 448 kcal \u00B7 daily target 900 kcal.";
        QTest::newRow("meals not a whole number") << "2.5"
                                                  << ""
                                                  << ""
                                                  << "Per meal \u2248 448 kcal.";
        QTest::newRow("zero meals") << "0"
                                    << ""
                                    << "2025-03-01"
                                    << "Per meal \u2248 448 kcal \u00B7 saved 1 Mar 2025.";
    }
    void diet_summary() {
        QFETCH(QString, meals);
        QFETCH(QString, target);
        QFETCH(QString, saved);
        QFETCH(QString, expected);
        storage::Diet diet;
        diet.meals_per_day = meals;
        diet.daily_target = target;
        diet.saved_date = saved;
        // 448.5 per meal: shown as 448 (half to even), 897 a day.
        diet.components = {component("A", "100", "300.5", "1", "1", "", ""),
                           component("B", "50", "148", "1", "1", "", ""),
                           component("C", "5", "bad", "1", "1", "", "")};
        QCOMPARE(report_content::diet_summary(diet), expected);
    }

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
        // Walks and doses are added for both days, so each curve day has to pick out its own by
        // date.
        storage::add_exercise(QStringLiteral("2025-03-05"), QStringLiteral("10:00"),
                              QStringLiteral("10:40"));
        storage::add_exercise(QStringLiteral("2025-03-04"), QStringLiteral("09:00"),
                              QStringLiteral("09:20"));
        storage::add_dose_given(QStringLiteral("2025-03-05"), QStringLiteral("07:40"), 4.5,
                                QStringLiteral("Sam"), QString());
        storage::add_dose_given(QStringLiteral("2025-03-04"), QStringLiteral("19:35"), 4.5,
                                QString(), QString());

        // Loaded after all the writing, so that the content and the store's functions describe the
        // same files.
        const report_content::Content content = report_content::load();
        QCOMPARE(report_content::curve_dates(content), storage::curve_dates());
        QCOMPARE(report_content::spot_readings(content), storage::spot_readings());
        // The 6th has a spot check but no curve. The empty date matters because it equals the
        // empty curve column of the spot checks, and both routes must treat it alike.
        for (const QString& date : {QStringLiteral("2025-03-05"), QStringLiteral("2025-03-04"),
                                    QStringLiteral("2025-03-06"), QString()}) {
            QCOMPARE(report_content::curve_readings(content, date), storage::curve_readings(date));
            // One curve is stored in mmol/L and the other in mg/dL, so asking for both units makes
            // each day go through a conversion once.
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
        // The comparisons above would also hold if both sides were empty, so these figures are
        // fixed by hand. The points are 07:30 and 09:30, as 11:30 has "x" for a value; the spot
        // check is 06:10, the band is the walk from 10:00 to 10:40, and the 19:35 dose belongs to
        // the day before.
        QCOMPARE(day.points.size(), 2);
        QCOMPARE(day.spots.size(), 1);
        QCOMPARE(day.bands.size(), 1);
        QCOMPARE(day.doses_logged, QList<QTime>{QTime(7, 40)});
    }

private:
    testing_support::DataFixture m_data;
};

// Runs the tests with a core application, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestReportContent)
#include "test_report_content.moc"
