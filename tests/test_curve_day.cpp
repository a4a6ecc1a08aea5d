// One curve day read from the store: what the screen lists and draws, what
// the report draws, and the nadir each of them names.
#include "care/curve_day.h"
#include "models/curve_day_source.h"
#include "store/numbers.h"
#include "store/settings_keys.h"
#include "store/storage.h"
#include "test_support_core.h"

#include <QTest>

namespace {

const QString DAY = QStringLiteral("2025-03-05");

// "time|value|unit" as stored on DAY, in file order.
void store_readings(const QStringList& readings) {
    QList<storage::Reading> rows;
    for (const QString& r : readings) {
        const QStringList f = r.split(QLatin1Char('|'));
        rows.append({.date = DAY,
                     .time = f.at(0),
                     .value = f.at(1),
                     .unit = f.at(2),
                     .context = QStringLiteral("Curve"),
                     .curve = DAY});
    }
    // A spot check on the same date is no part of the curve.
    rows.append({.date = DAY,
                 .time = QStringLiteral("06:00"),
                 .value = QStringLiteral("1.0"),
                 .unit = QStringLiteral("mmol/L"),
                 .context = QStringLiteral("Fasting")});
    storage::add_readings(rows);
}

// "HH:mm value" with the day's decimals, in the order given.
QStringList described(const QList<CurvePoint>& points, int decimals) {
    QStringList out;
    for (const CurvePoint& p : points)
        out << p.time + QLatin1Char(' ') + num::fixed(p.value, decimals);
    return out;
}

QString described(const std::optional<CurvePoint>& nadir, const curve_day::CurveDay& day) {
    return nadir ? curve_day::nadir_text(*nadir, day) : QString();
}

} // namespace

class TestCurveDay : public QObject {
    Q_OBJECT
    testing_support::DataFixture m_dir;

private Q_SLOTS:
    void init() { m_dir.start(); }
    void cleanup() { m_dir.stop(); }

    void builds_the_day_data() {
        QTest::addColumn<QStringList>("readings");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QStringList>("listed");   // the screen's order
        QTest::addColumn<QStringList>("stored");   // the report's order
        QTest::addColumn<int>("unreadable_times"); // listed, never drawn
        QTest::addColumn<QString>("chart_nadir");
        QTest::addColumn<QString>("screen_nadir");
        QTest::addColumn<QString>("report_nadir");

        QTest::newRow("unsorted file")
            << QStringList{"11:30|5.2|mmol/L", "07:30|12.0|mmol/L", "09:30|8.5|mmol/L"} << "mmol/L"
            << QStringList{"07:30 12.0", "09:30 8.5", "11:30 5.2"}
            << QStringList{"11:30 5.2", "07:30 12.0", "09:30 8.5"} << 0
            << "Nadir (lowest): 5.2 mmol/L at 11:30"
            << "Nadir (lowest): 5.2 mmol/L at 11:30"
            << "Nadir (lowest): 5.2 mmol/L at 11:30";
        QTest::newRow("mg/dL readings shown in mmol/L")
            << QStringList{"07:00|216|mg/dL", "11:00|110|mg/dL", "15:00|7.0|mmol/L"} << "mmol/L"
            << QStringList{"07:00 12.0", "11:00 6.1", "15:00 7.0"}
            << QStringList{"07:00 12.0", "11:00 6.1", "15:00 7.0"} << 0
            << "Nadir (lowest): 6.1 mmol/L at 11:00"
            << "Nadir (lowest): 6.1 mmol/L at 11:00"
            << "Nadir (lowest): 6.1 mmol/L at 11:00";
        QTest::newRow("mmol/L readings shown in mg/dL")
            << QStringList{"08:00|5.0|mmol/L", "10:00|200|mg/dL"} << "mg/dL"
            << QStringList{"08:00 90", "10:00 200"} << QStringList{"08:00 90", "10:00 200"} << 0
            << "Nadir (lowest): 90 mg/dL at 08:00"
            << "Nadir (lowest): 90 mg/dL at 08:00"
            << "Nadir (lowest): 90 mg/dL at 08:00";
        // Equal lowest values: the screen names the earlier time, the report
        // the reading stored first.
        QTest::newRow("equal lowest values")
            << QStringList{"07:00|16.2|mmol/L", "13:00|4.2|mmol/L", "11:00|4.2|mmol/L"} << "mmol/L"
            << QStringList{"07:00 16.2", "11:00 4.2", "13:00 4.2"}
            << QStringList{"07:00 16.2", "13:00 4.2", "11:00 4.2"} << 0
            << "Nadir (lowest): 4.2 mmol/L at 11:00"
            << "Nadir (lowest): 4.2 mmol/L at 11:00"
            << "Nadir (lowest): 4.2 mmol/L at 11:00"; // as the summary names it
        // A time not written as "HH:mm" lists by its text but draws by its
        // minutes: "10:00" lists before "9:00", the chart puts 9:00 first.
        QTest::newRow("equal lows, a time without its leading zero")
            << QStringList{"9:00|4.0|mmol/L", "10:00|4.0|mmol/L"} << "mmol/L"
            << QStringList{"10:00 4.0", "9:00 4.0"} << QStringList{"9:00 4.0", "10:00 4.0"} << 0
            << "Nadir (lowest): 4.0 mmol/L at 9:00"
            << "Nadir (lowest): 4.0 mmol/L at 10:00"
            << "Nadir (lowest): 4.0 mmol/L at 9:00";
        // Text where the number belongs, an empty value and one too large to
        // convert are left out; a reading at an unreadable time is listed
        // but has no place on the curve.
        QTest::newRow("hand-edited rows")
            << QStringList{"08:00|high|mmol/L", "09:00||mmol/L", "10:00|1e308|mmol/L",
                           "noon|3.0|mmol/L", "12:00|6.5|mmol/L"}
            << "mg/dL" << QStringList{"12:00 117"} << QStringList{"12:00 117"} << 1
            << "Nadir (lowest): 117 mg/dL at 12:00"
            << "Nadir (lowest): 117 mg/dL at 12:00"
            << "Nadir (lowest): 117 mg/dL at 12:00";
        QTest::newRow("no readings") << QStringList{} << "mmol/L" << QStringList{} << QStringList{}
                                     << 0 << QString() << QString() << QString();
    }
    void builds_the_day() {
        QFETCH(QStringList, readings);
        QFETCH(QString, unit);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, stored);
        QFETCH(int, unreadable_times);
        QFETCH(QString, chart_nadir);
        QFETCH(QString, screen_nadir);
        QFETCH(QString, report_nadir);
        store_readings(readings);

        const curve_day::CurveDay day = curve_day::load(DAY, unit);
        QCOMPARE(day.unit, unit);
        QCOMPARE(day.decimals, unit == QLatin1String("mg/dL") ? 0 : 1);
        QCOMPARE(described(day.points, day.decimals), stored);
        QCOMPARE(day.readings.size(), stored.size() + unreadable_times);

        const curve_day::CurveDay shown = curve_day::listed(day);
        QCOMPARE(described(shown.points, day.decimals), listed);
        QCOMPARE(shown.readings.size(), day.readings.size());

        QCOMPARE(described(curve_day::chart_nadir(day.points), day), chart_nadir);
        QCOMPARE(described(curve_day::chart_nadir(shown.points), day), chart_nadir);
        QCOMPARE(described(curve_day::screen_nadir(day), day), screen_nadir);
        QCOMPARE(described(curve_day::report_nadir(day), day), report_nadir);
    }

    // Walks are kept in the order entered; one with an unreadable time is
    // listed but draws no band. Targets, stored in mmol/L, come in the shown
    // unit; feed marks come from the profile.
    void walks_targets_and_marks() {
        storage::add_exercise(DAY, "10:00", "10:45");
        storage::add_exercise(DAY, "later", "11:00");
        storage::add_exercise(DAY, "08:00", "08:30");
        storage::add_exercise("2025-03-06", "09:00", "09:30");
        storage::set_setting(settings_keys::target_low, "4.5");
        storage::Profile profile;
        profile.set("frequency", "Twice daily");
        profile.set("time_am", "07:30");
        profile.set("time_pm", "19:30");
        storage::save_profile(profile);

        const curve_day::CurveDay day = curve_day::load(DAY, "mg/dL");
        QVERIFY(day.points.isEmpty());
        QCOMPARE(day.walks.size(), 3);
        QCOMPARE(day.bands.size(), 2);
        QCOMPARE(day.bands.at(0).start, 600.0);
        QCOMPARE(day.bands.at(0).end, 645.0);
        QCOMPARE(day.bands.at(1).start, 480.0);
        QCOMPARE(day.low, 81.0);
        QCOMPARE(day.high, glucose::convert(settings_keys::default_target_high, "mmol/L", "mg/dL"));
        QCOMPARE(day.marks.size(), 2);
        QCOMPARE(day.marks.at(1).minutes, 19 * 60 + 30);
        QVERIFY(!day.smooth);

        // No date, no day: nothing is read, not even the spot checks that
        // carry no curve date.
        store_readings({"08:00|5.0|mmol/L"});
        const curve_day::CurveDay none = curve_day::load(QString(), "mmol/L");
        QVERIFY(none.readings.isEmpty());
        QVERIFY(none.walks.isEmpty());
    }

    // The day made from values alone, no file written: the nadir, the
    // targets in the shown unit and the doses logged, in order.
    void made_from_values() {
        auto reading = [](const char* time, const char* value) {
            return storage::Reading{.time = QString::fromLatin1(time),
                                    .value = QString::fromLatin1(value),
                                    .unit = QStringLiteral("mmol/L")};
        };
        curve_day::Sources from;
        from.curve_readings = {reading("07:30", "12.0"), reading("11:30", "5.2"),
                               reading("09:30", "8.5"), reading("13:30", "5.2")};
        from.spot_readings = {reading("12:10", "4.1")};
        from.low_mmol = 5.0;
        from.high_mmol = 15.0;
        from.doses_logged = {QTime(19, 40), QTime(7, 35)};
        const curve_day::CurveDay day = curve_day::make(DAY, from, QStringLiteral("mg/dL"));
        QCOMPARE(day.points.size(), 4);
        QCOMPARE(day.decimals, 0);
        QCOMPARE(day.low, 90.0);
        QCOMPARE(day.high, 270.0);
        const auto nadir = curve_day::report_nadir(day);
        QVERIFY(nadir);
        QCOMPARE(nadir->time, QStringLiteral("11:30"));
        QCOMPARE(day.spots.size(), 1);
        QCOMPARE(day.doses_logged, (QList<QTime>{QTime(7, 35), QTime(19, 40)}));
    }
};

TAVIMOR_GUILESS_TEST_MAIN(TestCurveDay)
#include "test_curve_day.moc"
