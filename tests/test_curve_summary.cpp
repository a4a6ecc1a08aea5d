// The curve summary as a vet reads it: figures tied to the injection and the
// notes worth showing the vet, from curve days stored as the page stores them.
#include "care/curve_day.h"
#include "care/curve_summary.h"
#include "models/curve_day_source.h"
#include "store/storage.h"
#include "test_support_core.h"

#include <QTest>

using testing_support::DataFixture;
using testing_support::ProfileBuilder;

namespace {

const QString DAY = QStringLiteral("2026-12-21");

// Readings "HH:mm value" (mmol/L) or "HH:mm value unit", stored on DAY in
// the order given.
void store(const QStringList& readings) {
    for (const QString& r : readings) {
        const QStringList f = r.split(QLatin1Char(' '));
        // The unit is optional: "07:30 12.0" splits into two parts and is stored as mmol/L, "07:30
        // 216 mg/dL" into three. The last argument is the curve date, which makes the reading part
        // of DAY's curve; the spot checks further down leave it out.
        storage::add_reading(DAY, f.at(0), f.at(1).toDouble(),
                             f.size() > 2 ? f.at(2) : glucose::MMOL, glucose::CURVE_CONTEXT,
                             QString(), DAY);
    }
}

// Turns "07:30" into 450 and keeps the order given, so a test can hand over unsorted dose times.
QList<int> minutes_of(const QStringList& times) {
    QList<int> out;
    for (const QString& t : times)
        out.append(glucose::to_min(t).value());
    return out;
}

// "Label: value" for every row, in order.
QStringList described(const curve_summary::Summary& s) {
    QStringList out;
    for (const curve_summary::Row& r : curve_summary::rows(s))
        out << r.label + QStringLiteral(": ") + r.value;
    return out;
}

// Keeps the text and drops the tone, which has its own tests. No reader is passed, so these are
// the notes with the owner's instructions in them.
QStringList note_texts(const curve_summary::Summary& s) {
    QStringList out;
    for (const curve_summary::Note& n : curve_summary::notes(s))
        out << n.text;
    return out;
}

const QStringList EXAMPLE = {"07:30 12.0", "09:30 8.5",  "11:30 5.2", "13:30 6.8",
                             "15:30 9.9",  "17:30 13.1", "19:30 14.2"};

// Values between readings lie on straight lines. Below 5.6: 0.4/3.3 of 120 min before 11:30 and
// 0.4/1.6 of 120 min after it, about 45 of 720 min, or 6 %. Above 13.9: 0.3/1.1 of the last 120
// min, about 33 min, or 5 %. The line crosses 13.9 about 87 min after 17:30, which is 11 h 27 min
// after the 07:30 dose and is shown to the nearest 5 minutes as 11 h 25 min.
const QStringList EXAMPLE_ROWS = {
    "Before insulin: 12.0 mmol/L at 07:30",
    "Lowest (nadir): 5.2 mmol/L at 11:30, 4 h 0 min after the injection",
    "Highest: 14.2 mmol/L at 19:30",
    "Spread: 9.0 mmol/L (highest \u2212 lowest)",
    "Time in target: 89 % within 5.6\u201313.9 mmol/L, 6 % below, 5 % above",
    "Back above 13.9 mmol/L: about 11 h 25 min after the injection",
};

const QString HYPO = QStringLiteral(
    "The lowest reading is in the hypo range. If this reading is from now, or your dog shows any "
    "signs, treat it now \u2014 press Emergency. Either way, phone your vet today, and don't give "
    "the next dose until your vet has said so.");
// The middle of three notes on a low nadir. The rows below expect a single one of them at a time,
// the most serious that applies.
const QString LOW_MMOL = QStringLiteral(
    "The lowest reading is below 4.4 mmol/L \u2014 a nadir this low is worth a call to your vet.");
const QString BELOW_GOAL = QStringLiteral(
    "The lowest reading is below the usual nadir goal of 5.6\u20138.3 \u2014 worth showing your "
    "vet \u2014 don't change the dose yourself.");
const QString HIGH_MMOL =
    QStringLiteral("The lowest reading is above 8.3 mmol/L, above the usual nadir goal of "
                   "5.6\u20138.3 \u2014 worth showing your vet \u2014 don't change the dose "
                   "yourself.");
const QString SHORT = QStringLiteral(
    "Glucose was back above 13.9 mmol/L within 8 hours of the injection \u2014 a short effect is "
    "worth showing your vet \u2014 don't change the dose yourself.");
// Differs from SHORT in the hours alone: the window is 16 hours for once-daily insulin and 8 for
// twice daily.
const QString SHORT_ONCE = QStringLiteral(
    "Glucose was back above 13.9 mmol/L within 16 hours of the injection \u2014 a short effect "
    "is worth showing your vet \u2014 don't change the dose yourself.");
const QString FEW =
    QStringLiteral("With fewer than 4 readings this summary is only a rough guide.");
const QString REBOUND = QStringLiteral(
    "A low followed by a high can be a rebound \u2014 show your vet both readings \u2014 don't "
    "change the dose yourself.");
// Takes the two readings on either side of the gap, as they are written in the data.
QString gap(const char* from, const char* to) {
    return QStringLiteral("No reading between %1 and %2: the true lowest point may have been "
                          "missed.")
        .arg(QLatin1String(from), QLatin1String(to));
}

} // namespace

// Each test stores readings on DAY, loads them as a curve day, summarises that day and compares
// the rows and notes as text. The store is the state they share, so readings must be written
// before the day is loaded. Most of the cases sit in one table, where each row is built to trigger
// the notes it names and no others.
class TestCurveSummary : public QObject {
    Q_OBJECT
    DataFixture m_data;

    // Dose times and the twice-daily flag come in as arguments, so a test can vary them without
    // saving a profile. The result is empty when DAY has no readings, so check it before
    // dereferencing.
    std::optional<curve_summary::Summary> summary_of(const QString& unit, const QStringList& doses,
                                                     bool twice) {
        const curve_day::CurveDay day = curve_day::load(DAY, unit);
        return curve_summary::summarise(day, minutes_of(doses), twice);
    }

private Q_SLOTS:
    // Qt Test runs init and cleanup around every data row as well as every plain test. The rows
    // all store on the same DAY, so readings left over from one would join the curve of the next.
    void init() { m_data.start(); }
    void cleanup() { m_data.stop(); }

    void the_worked_example() {
        // The profile has to be saved before the day is loaded, because loading is what turns its
        // dose times into marks.
        ProfileBuilder().schedule(QStringLiteral("Twice daily")).save();
        store(EXAMPLE);
        const curve_day::CurveDay day = curve_day::load(DAY, glucose::MMOL);
        // The profile's dose times reach the summary through the day's marks.
        QCOMPARE(curve_summary::dose_times(day), (QList<int>{450, 1170}));
        QVERIFY(curve_summary::twice_daily(storage::load_profile()));
        const auto s = curve_summary::summarise(day, curve_summary::dose_times(day), true);
        // QVERIFY leaves the test on failure, so the dereferences below are not reached with an
        // empty summary.
        QVERIFY(s);
        QCOMPARE(described(*s), EXAMPLE_ROWS);
        // Nothing else applies: 5.2 is not below 4.4, the return above 13.9 comes after the 8-hour
        // window, the readings are exactly 2 hours apart and there are more than 4.
        QCOMPARE(note_texts(*s), QStringList{BELOW_GOAL}); // a nadir of 5.2
        // The cells follow the order of the rows but leave out the spread, and the nadir cell
        // gives the time since the injection instead of the clock time.
        QCOMPARE(curve_summary::table_cells(*s),
                 (QStringList{"12.0 mmol/L", "5.2 mmol/L (4 h 0 min)", "14.2 mmol/L", "89 %",
                              "about 11 h 25 min"}));
    }

    // A dose time alone is not enough to make a summary.
    void an_empty_day_has_no_summary() { QVERIFY(!summary_of(glucose::MMOL, {"07:30"}, true)); }

    // Each note alone where it can be, and the edges of the figures. Rows
    // lists the rows checked (every row when `all_rows`).
    void notes_and_edges_data() {
        QTest::addColumn<QStringList>("readings");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QStringList>("doses");
        QTest::addColumn<bool>("twice");
        QTest::addColumn<QStringList>("rows");
        // When false, the figures listed in "rows" must be present but others may be too; an empty
        // list then checks no figures. The notes are compared in full either way.
        QTest::addColumn<bool>("all_rows");
        QTest::addColumn<QStringList>("notes");

        const QString mmol = glucose::MMOL, mg = glucose::MGDL;
        const QStringList am = {"07:30"}, both = {"07:30", "19:30"};

        // Readings and doses are both out of order here, yet the result must equal the sorted
        // example.
        QTest::newRow("unsorted file")
            << QStringList{"15:30 9.9", "07:30 12.0", "19:30 14.2", "11:30 5.2",
                           "09:30 8.5", "17:30 13.1", "13:30 6.8"}
            << mmol << QStringList{"19:30", "07:30"} << true << EXAMPLE_ROWS << true
            << QStringList{BELOW_GOAL};
        // One curve may mix units. At 18 mg/dL to 1 mmol/L, 216 is 12.0, 153 is 8.5, 93.6 is 5.2
        // and 255.6 is 14.2, so the rows match the example exactly.
        QTest::newRow("readings in mg/dL shown in mmol/L")
            << QStringList{"07:30 216 mg/dL", "09:30 153 mg/dL", "11:30 93.6 mg/dL", "13:30 6.8",
                           "15:30 9.9",       "17:30 13.1",      "19:30 255.6 mg/dL"}
            << mmol << both << true << EXAMPLE_ROWS << true << QStringList{BELOW_GOAL};
        // The target range is converted and rounded, 5.6 to 101 and 13.9 to 250, while the nadir
        // goal uses round mg/dL figures of its own, 100 to 150. The percentages must not change
        // with the unit.
        QTest::newRow("shown in mg/dL")
            << EXAMPLE << mg << both << true
            << QStringList{"Before insulin: 216 mg/dL at 07:30",
                           "Lowest (nadir): 94 mg/dL at 11:30, 4 h 0 min after the injection",
                           "Spread: 162 mg/dL (highest \u2212 lowest)",
                           "Time in target: 89 % within 101\u2013250 mg/dL, 6 % below, 5 % above",
                           "Back above 250 mg/dL: about 11 h 25 min after the injection"}
            << false
            << QStringList{QStringLiteral("The lowest reading is below the usual nadir goal of "
                                          "100\u2013150 \u2014 worth showing your vet \u2014 "
                                          "don't change the dose yourself.")};

        // 3.0 is also below 4.4 and below the goal, but the hypo note stands in for both. The
        // curve peaks at 10.0, so there is no return above 13.9 to time.
        QTest::newRow("hypo, never back")
            << QStringList{"07:30 10.0", "09:30 6.0", "11:30 3.0", "13:30 8.0"} << mmol << am
            << false << QStringList{"Back above 13.9 mmol/L: Not within this curve"} << false
            << QStringList{HYPO};
        QTest::newRow("nadir of 3.3 is low, not hypo")
            << QStringList{"07:30 10.0", "09:30 6.0", "11:30 3.3", "13:30 8.0"} << mmol << am
            << false << QStringList() << false << QStringList{LOW_MMOL};
        // The limit itself does not count as below it: 4.4 drops to the milder note.
        QTest::newRow("nadir of 4.4 is below the goal, not low")
            << QStringList{"07:30 10.0", "09:30 6.0", "11:30 4.4", "13:30 8.0"} << mmol << am
            << false << QStringList() << false << QStringList{BELOW_GOAL};
        QTest::newRow("nadir of 5.5 is below the goal")
            << QStringList{"07:30 10.0", "09:30 6.0", "11:30 5.5", "13:30 8.0"} << mmol << am
            << false << QStringList() << false << QStringList{BELOW_GOAL};
        // The goal includes its lower end, so 5.6 is within it while 5.5 in the row before is not.
        QTest::newRow("nadir of 5.6 needs no note")
            << QStringList{"07:30 10.0", "09:30 6.0", "11:30 5.6", "13:30 8.0"} << mmol << am
            << false << QStringList() << false << QStringList();
        QTest::newRow("nadir of 90 mg/dL is below the goal")
            << QStringList{"07:30 180 mg/dL", "09:30 120 mg/dL", "11:30 90 mg/dL",
                           "13:30 150 mg/dL"}
            << mg << am << false << QStringList() << false
            << QStringList{QStringLiteral("The lowest reading is below the usual nadir goal of "
                                          "100\u2013150 \u2014 worth showing your vet \u2014 "
                                          "don't change the dose yourself.")};
        // In mg/dL the low limit is 80, not 4.4 converted, which would be 79.2.
        QTest::newRow("low nadir in mg/dL")
            << QStringList{"07:30 180 mg/dL", "09:30 120 mg/dL", "11:30 75 mg/dL",
                           "13:30 150 mg/dL"}
            << mg << am << false << QStringList() << false
            << QStringList{QStringLiteral("The lowest reading is below 80 mg/dL \u2014 a nadir "
                                          "this low is worth a call to your vet.")};
        // The goal includes its upper end too. The curve starts at 15.0, above the target, but
        // never climbs back over 13.9, so a high start alone is no short effect.
        QTest::newRow("nadir of 8.3 needs no note")
            << QStringList{"07:30 15.0", "09:30 12.0", "11:30 8.3", "13:30 12.0"} << mmol << am
            << false << QStringList() << false << QStringList();
        // Back above the upper target 6 h after the injection: a short
        // effect within 8 hours for a twice-daily insulin, 16 for once daily.
        QTest::newRow("high nadir, short effect twice daily")
            << QStringList{"07:30 15.0", "09:30 12.0", "11:30 9.0", "13:30 14.0"} << mmol << both
            << true << QStringList{"Back above 13.9 mmol/L: about 6 h 0 min after the injection"}
            << false << QStringList{HIGH_MMOL, SHORT};
        // Same readings as the row before. The return after about 6 hours lies inside both
        // windows, so the flag changes just the hours named in the note.
        QTest::newRow("high nadir, short effect once daily")
            << QStringList{"07:30 15.0", "09:30 12.0", "11:30 9.0", "13:30 14.0"} << mmol << am
            << false << QStringList() << false << QStringList{HIGH_MMOL, SHORT_ONCE};
        // From 12.0 at 15:30 to 14.5 at 16:30 the line crosses 13.9 after about 46 min. That is 8
        // h 45 min after the injection, past the 8-hour window even though the crossing comes
        // before the 16:30 reading.
        QTest::newRow("back above the target after 9 hours: no short effect twice daily")
            << QStringList{"07:30 15.0", "09:30 12.0", "11:30 9.0",
                           "13:30 10.0", "15:30 12.0", "16:30 14.5"}
            << mmol << both << true
            << QStringList{"Back above 13.9 mmol/L: about 8 h 45 min after the injection"} << false
            << QStringList{HIGH_MMOL};
        // Low-normal all day, never back above the upper target: the insulin
        // has not worn off, whatever the start was.
        QTest::newRow("low-normal curve, no short effect")
            << QStringList{"07:30 6.0", "09:30 5.2", "11:30 4.8", "13:30 6.0", "15:30 7.5"} << mmol
            << both << true << QStringList{"Back above 13.9 mmol/L: Not within this curve"} << false
            << QStringList{BELOW_GOAL};
        // 150 mg/dL typed is not above the 150 it is judged by.
        QTest::newRow("nadir of 150 mg/dL needs no note")
            << QStringList{"07:30 250 mg/dL", "09:30 200 mg/dL", "11:30 150 mg/dL",
                           "13:30 200 mg/dL"}
            << mg << am << false << QStringList() << false << QStringList();
        // 160 is above the mg/dL goal. The 150 of the row before is 8.33 mmol/L, so an unrounded
        // comparison with 8.3 would have flagged it.
        QTest::newRow("high nadir in mg/dL")
            << QStringList{"07:30 250 mg/dL", "09:30 200 mg/dL", "11:30 160 mg/dL",
                           "13:30 200 mg/dL"}
            << mg << am << false << QStringList() << false
            << QStringList{QStringLiteral("The lowest reading is above 150 mg/dL, above the usual "
                                          "nadir goal of 100\u2013150 \u2014 worth showing your "
                                          "vet \u2014 don't change the dose yourself.")};

        // 07:30 to 09:31 is 121 minutes, one over the limit; the 120 minutes from 11:00 to 13:00
        // raise no note.
        QTest::newRow("gap of more than 2 hours")
            << QStringList{"07:30 12.0", "09:31 6.0", "11:00 7.0", "13:00 12.5"} << mmol << am
            << false << QStringList() << false << QStringList{gap("07:30", "09:31")};
        QTest::newRow("gap of exactly 2 hours")
            << QStringList{"07:30 12.0", "09:30 6.0", "11:30 7.0", "13:30 12.5"} << mmol << am
            << false << QStringList() << false << QStringList();
        // Three readings give the rough-guide note; the rows with four do not.
        QTest::newRow("three readings")
            << QStringList{"07:30 12.0", "09:30 6.0", "11:30 9.0"} << mmol << am << false
            << QStringList() << false << QStringList{FEW};
        // The low of 3.0 is followed by 18.0 two hours later. The line passes 13.9 about 3 h 27
        // min after the injection, so the short-effect note appears as well, between the other
        // two.
        QTest::newRow("rebound within 12 hours")
            << QStringList{"07:30 10.0", "09:30 3.0", "11:30 18.0", "13:30 12.0"} << mmol << am
            << true << QStringList() << false << QStringList{HYPO, SHORT, REBOUND};
        // 07:00 to 19:01 is 12 hours and 1 minute, just too long for a rebound. The readings stay
        // at or below 13.8 until 18:00, which puts the return above 13.9 more than 11 hours after
        // the 06:45 dose and keeps the short-effect note away too.
        QTest::newRow("high more than 12 hours after the low")
            << QStringList{"07:00 3.0",  "09:00 8.0",  "11:00 12.0", "13:00 13.0",
                           "15:00 13.5", "17:00 13.8", "18:00 13.8", "19:01 18.0"}
            << mmol << QStringList{"06:45"} << true << QStringList() << false << QStringList{HYPO};

        // Without a dose the first reading, 08:00, stands in for the injection: it fills the
        // "Before insulin" row and the times count from it. The nadir row has to say so.
        QTest::newRow("no dose time")
            << QStringList{"08:00 12.0", "10:00 8.0", "12:00 5.2", "14:00 9.0"} << mmol
            << QStringList() << true
            << QStringList{"Before insulin: 12.0 mmol/L at 08:00",
                           "Lowest (nadir): 5.2 mmol/L at 12:00, 4 h 0 min after the injection "
                           "(no dose time before the lowest reading \u2014 times are counted from "
                           "the first reading)"}
            << false << QStringList{BELOW_GOAL};
        // A dose at 19:30 cannot explain a low at 12:00, so it is passed over and the first
        // reading is used, as with no dose at all.
        QTest::newRow("dose time only after the readings")
            << QStringList{"08:00 12.0", "10:00 8.0", "12:00 5.2", "14:00 9.0"} << mmol
            << QStringList{"19:30"} << true
            << QStringList{"Lowest (nadir): 5.2 mmol/L at 12:00, 4 h 0 min after the injection "
                           "(no dose time before the lowest reading \u2014 times are counted from "
                           "the first reading)"}
            << false << QStringList{BELOW_GOAL};
        // An evening curve counts from the evening dose; the reading before
        // the hour before it is drawn, not counted.
        QTest::newRow("evening injection")
            << QStringList{"17:00 9.0", "19:00 13.0", "20:30 10.0",
                           "21:30 9.0", "23:00 6.0",  "23:50 6.5"}
            << mmol << both << true
            << QStringList{"Before insulin: 13.0 mmol/L at 19:00",
                           "Lowest (nadir): 6.0 mmol/L at 23:00, 3 h 30 min after the injection",
                           "Highest: 10.0 mmol/L at 20:30"}
            << false << QStringList();
        // 06:29 is 61 minutes before the dose, one too many to count as the value before insulin,
        // and 07:46 is already after it. The 224 minutes from 07:46 to 11:30 give the gap note.
        QTest::newRow("no reading near the injection")
            << QStringList{"06:29 12.0", "07:46 11.0", "11:30 6.0",
                           "13:30 9.0",  "15:30 12.9", "17:30 14.0"}
            << mmol << am << false
            << QStringList{"Before insulin: no reading before the injection",
                           "Back above 13.9 mmol/L: about 9 h 50 min after the injection"}
            << false << QStringList{SHORT_ONCE, gap("07:46", "11:30")};
        // The latest reading before the dose wins. 06:30 is earlier than 07:10, and 07:45, though
        // closer to 07:30, comes after the injection.
        QTest::newRow("the last reading in the hour before the injection")
            << QStringList{"06:30 12.0", "07:10 11.5", "07:45 11.0",
                           "09:30 8.0",  "11:30 6.0",  "13:30 9.0"}
            << mmol << am << false << QStringList{"Before insulin: 11.5 mmol/L at 07:10"} << false
            << QStringList();
        // 11:30 is stored first, but the earlier time is named, so the tie is settled by the clock
        // and not by file order.
        QTest::newRow("equal lowest values")
            << QStringList{"07:30 12.0", "11:30 5.0", "09:30 5.0", "13:30 9.0"} << mmol << am
            << false
            << QStringList{"Lowest (nadir): 5.0 mmol/L at 09:30, 2 h 0 min after the injection"}
            << false << QStringList{BELOW_GOAL};
        // All rows are compared here, which shows that spread, time in target and the return above
        // the target are left out for a single reading.
        QTest::newRow("one reading")
            << QStringList{"11:30 6.2"} << mmol << am << true
            << QStringList{"Before insulin: no reading before the injection",
                           "Lowest (nadir): 6.2 mmol/L at 11:30, 4 h 0 min after the injection",
                           "Highest: 6.2 mmol/L at 11:30"}
            << true << QStringList{FEW};
        // A sensor's whole day: the night before the injection is drawn but
        // not counted, so its low is not the nadir of the dose.
        QTest::newRow("sensor day from midnight")
            << QStringList{"00:00 9.0",  "02:00 5.0",  "03:00 4.6",  "05:00 8.0", "06:50 12.0",
                           "07:25 13.0", "09:30 10.0", "11:30 7.0",  "13:30 8.0", "15:30 11.0",
                           "17:30 12.0", "19:25 14.5", "21:20 11.0", "23:20 10.0"}
            << mmol << both << true
            << QStringList{"Before insulin: 13.0 mmol/L at 07:25",
                           "Lowest (nadir): 7.0 mmol/L at 11:30, 4 h 0 min after the injection"}
            << false << QStringList();
    }

    void notes_and_edges() {
        QFETCH(QStringList, readings);
        QFETCH(QString, unit);
        QFETCH(QStringList, doses);
        QFETCH(bool, twice);
        QFETCH(QStringList, rows);
        QFETCH(bool, all_rows);
        QFETCH(QStringList, notes);

        store(readings);
        const auto s = summary_of(unit, doses, twice);
        QVERIFY(s);
        const QStringList got = described(*s);
        // With all_rows the whole list must match in order, so an extra or missing row fails as
        // well.
        if (all_rows)
            QCOMPARE(got, rows);
        // On failure the message prints every row the summary gave, since the missing text alone
        // would not show what came instead.
        for (const QString& row : rows)
            QVERIFY2(got.contains(row), qPrintable(got.join(QLatin1Char('\n'))));
        QCOMPARE(note_texts(*s), notes);
    }

    // A spot check of the day lower than the whole curve is named, in the
    // colour of its level.
    void spot_check_lower_than_the_curve() {
        store(EXAMPLE);
        // No curve date is passed, which makes this a spot check. At 2.9 it is under the curve's
        // lowest, 5.2.
        storage::add_reading(DAY, QStringLiteral("14:10"), 2.9, glucose::MMOL,
                             QStringLiteral("Hypo episode"));
        storage::add_reading(DAY, QStringLiteral("16:00"), 6.0, glucose::MMOL,
                             QStringLiteral("Random")); // not lower: no note of its own
        // At 1.5 this is the lowest value stored, so it would be the one named if the date were
        // ignored.
        storage::add_reading(QStringLiteral("2026-12-20"), QStringLiteral("14:00"), 1.5,
                             glucose::MMOL, QStringLiteral("Random")); // another day
        const auto s = summary_of(glucose::MMOL, {"07:30"}, true);
        QVERIFY(s);
        const QList<curve_summary::Note> n = curve_summary::notes(*s);
        // The spot-check note comes after the notes on the curve itself, here the one on the nadir
        // goal, so it is read from the end of the list.
        QCOMPARE(n.last().text, QStringLiteral("A spot check at 14:10 read 2.9 mmol/L \u2014 "
                                               "lower than any curve reading."));
        QCOMPARE(n.last().tone, curve_summary::Tone::Red);
        // The curve's own figures are the curve's.
        QVERIFY(described(*s).contains(
            QStringLiteral("Lowest (nadir): 5.2 mmol/L at 11:30, 4 h 0 min after the injection")));
    }

    // The report prints what the readings show, not what the owner should
    // do: no "press Emergency", no "phone your vet", no "worth showing".
    void notes_for_the_vet_carry_no_instructions() {
        // Chosen to raise several kinds of note at once: a hypo nadir, a quick return above 13.9,
        // a rebound and a gap of 241 minutes at the end. Each has to lose its instructions.
        store({"07:30 10.0", "09:30 3.0", "11:30 18.0", "13:30 12.0", "17:31 14.0"});
        const auto s = summary_of(glucose::MMOL, {"07:30"}, true);
        QVERIFY(s);
        const QList<curve_summary::Note> vet = curve_summary::notes(*s, curve_summary::Reader::Vet);
        QVERIFY(!vet.isEmpty());
        QCOMPARE(vet.first().text, QStringLiteral("The lowest reading is in the hypo range."));
        // The search is case-sensitive and looks for parts of words, so "call" would also match
        // inside "called".
        for (const curve_summary::Note& n : vet)
            for (const char* instruction :
                 {"Emergency", "phone", "worth", "don't change", "treat it", "call"})
                QVERIFY2(!n.text.contains(QLatin1String(instruction)), qPrintable(n.text));
        // Shortening a note for the vet must not drop it, so the count has to equal the owner's.
        QCOMPARE(vet.size(), curve_summary::notes(*s).size()); // the same findings
    }

    void only_the_hypo_note_is_red_and_the_low_one_amber() {
        store({"07:30 10.0", "09:30 3.0", "11:30 18.0", "13:30 12.0"});
        QList<curve_summary::Tone> tones;
        for (const curve_summary::Note& n :
             curve_summary::notes(*summary_of(glucose::MMOL, {"07:30"}, false)))
            tones << n.tone;
        // In order: the hypo nadir, the short effect (13.9 is passed well inside 16 hours) and the
        // rebound.
        QCOMPARE(tones,
                 (QList<curve_summary::Tone>{curve_summary::Tone::Red, curve_summary::Tone::Plain,
                                             curve_summary::Tone::Plain}));
        // init does not run between two halves of one test, so the readings are emptied by hand.
        // Otherwise the 3.0 would still be DAY's lowest and the first note would stay red.
        storage::write_table(storage::READINGS_FILE, storage::READING_FIELDS(), {});
        // 4.0 is below 4.4 but out of the hypo range, so the note on the low nadir comes first.
        store({"07:30 10.0", "09:30 4.0", "11:30 8.0", "13:30 12.0"});
        QCOMPARE(curve_summary::notes(*summary_of(glucose::MMOL, {"07:30"}, false)).first().tone,
                 curve_summary::Tone::Amber);
    }
};

TAVIMOR_GUILESS_TEST_MAIN(TestCurveSummary)
#include "test_curve_summary.moc"
