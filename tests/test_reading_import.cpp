// Readings brought in from a sensor's or a meter's export: the files as
// they come (encodings, delimiters, languages, date orders), what is kept
// of them, and what the import would add to the readings already stored.
#include "care/glucose.h"
#include "care/reading_import.h"
#include "store/columns.h"
#include "store/import_file.h"
#include "store/storage.h"
#include "test_support_core.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace reading_import;
namespace c = columns::reading;

namespace {

// QFINDTESTDATA looks in several places, among them beside the test program and the source file,
// so the tests don't depend on the working directory. A file it can't find gives an empty path,
// not a failure at this point. Names must be Latin-1, as they are converted with fromLatin1.
QString fixture(const char* name) {
    return QFINDTESTDATA(QStringLiteral("data/import/") + QString::fromLatin1(name));
}

// Fixtures go through the whole chain, bytes to text to File, so their encoding is tested along
// the way. Tests that call open(text) themselves start after the decoding.
File open_path(const QString& path) {
    return open(import_file::decode(import_file::read_bytes(path)));
}

// There is no default label, so a compiler that warns of unhandled enumerators will point here
// when Source grows. Other leaves the switch and shares the last return with any value that has no
// case.
QString kind(Source s) {
    switch (s) {
    case Source::Sensor:
        return QStringLiteral("sensor");
    case Source::Scan:
        return QStringLiteral("scan");
    case Source::Strip:
        return QStringLiteral("strip");
    case Source::Other:
        break;
    }
    return QStringLiteral("other");
}

// "2021-09-14 00:05 132 mg/dL sensor" per reading, in file order.
QStringList lines(const QList<Reading>& readings) {
    // QString::number drops trailing zeros, so 132.0 is written "132" and 7.8 stays "7.8";
    // expected strings must follow suit. Seconds are cut off, not rounded: 19:09:59 shows as
    // 19:09.
    QStringList out;
    for (const Reading& r : readings)
        out.append(QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(r.date.toString(Qt::ISODate), r.time.toString(QStringLiteral("HH:mm")),
                            QString::number(r.value), r.unit, kind(r.source)));
    return out;
}

// With the default order the dates themselves must settle which part is the day. If they can't,
// the Result comes back with needs_order set and no readings, so callers that only look at
// readings need a fixture with clear dates or must pass an order.
Result read_fixture(const char* name, DateOrder order = DateOrder::Unknown) {
    const File file = open_path(fixture(name));
    return read(file, guess_mapping(file), order);
}

// The sine alone would bottom out at 100 at 13:00 (m = 780) and peak at 300 at 01:00 (m = 60),
// both the first reading of their slot. The two overrides below move the extremes five minutes on.
// They are reached only if every_minutes divides both 785 and 65, which 5 does and 10 or 15 do
// not. It must be above zero, or the loop never ends.
QList<Reading> day_of_sensor(const QDate& day, int every_minutes) {
    QList<Reading> out;
    for (int m = 0; m < 24 * 60; m += every_minutes) {
        // A slow swing, with its low at 13:05 and its high at 01:05: both
        // inside a slot whose first reading is another.
        double v = 200 - 100 * std::sin((m - 420) * M_PI / 720.0);
        // 60 is below everything the swing gives, and also below the blood reading of 62 that the
        // thinning test adds at 13:09, so the lowest value of the day is a sensor's.
        if (m == 13 * 60 + 5)
            v = 60;
        if (m == 65)
            v = 320;
        out.append({day, QTime(m / 60, m % 60), std::round(v), glucose::MGDL, Source::Sensor});
    }
    return out;
}

} // namespace

class TestReadingImport final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init and cleanup around each row of a data table as well as around each plain
    // test. one_write_for_all leans on this: it compares the whole readings file, so a row left
    // over from another test would fail it.
    void init() { m_data.start(QDateTime(QDate(2021, 9, 20), QTime(9, 0))); }
    void cleanup() { m_data.stop(); }

    // Qt Test takes a slot ending in _data as the table for the slot named before the ending and
    // doesn't run it as a test. Rename the two together, or the QFETCH calls find no table.
    void exports_data();
    void exports();
    void ambiguous_dates_are_asked();
    void unit_told_from_values_data();
    void unit_told_from_values();
    void junk_gives_nothing();
    void reader_encodings_and_delimiters();
    void size_limit_and_cancel();
    void spot_checks_with_notes();
    void curve_is_thinned_keeping_lowest_highest_and_blood();
    void second_import_finds_duplicates();
    void one_write_for_all();
    void real_exports_data();
    void real_exports();
    void dexcom_low_and_high();
    void stamps_with_zones_data();
    void stamps_with_zones();
    void header_found_not_assumed_data();
    void header_found_not_assumed();
    void only_glucose_values();
    void words_that_mean_what_they_count();

private:
    testing_support::DataFixture m_data;
};

// Each row must stream its values in the order the columns are added here, with the same types,
// and QFETCH must use the same names; a mismatch shows only when the test runs. The readings are
// in the format that lines() writes.
void TestReadingImport::exports_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("libreview");
    QTest::addColumn<QStringList>("readings");
    QTest::addColumn<int>("not_readings");
    QTest::addColumn<int>("unreadable");

    // spot_checks_with_notes and real_exports also depend on this fixture: the first expects notes
    // for these eight readings, the second compares a padded file with them. A change to the file
    // has to be carried through to both.
    QTest::newRow("mg/dL, day first, limits, a note row and an empty value")
        << "libreview_mgdl.csv" << true
        << QStringList{"2021-09-13 23:50 140 mg/dL sensor", "2021-09-14 00:05 132 mg/dL sensor",
                       "2021-09-14 00:20 120 mg/dL sensor", "2021-09-14 00:21 118 mg/dL scan",
                       "2021-09-14 00:35 40 mg/dL sensor",  "2021-09-14 00:50 75 mg/dL sensor",
                       "2021-09-14 07:31 98 mg/dL strip",   "2021-09-14 08:00 500 mg/dL sensor"}
        << 1 << 1;
    // second_import_finds_duplicates builds on these five readings too, and on how they fall into
    // half hours: three from 06:00 and two from 09:00.
    QTest::newRow("mmol/L with a decimal comma")
        << "libreview_mmol_comma.csv" << true
        << QStringList{"2021-09-14 06:00 7.8 mmol/L sensor", "2021-09-14 06:15 4.3 mmol/L sensor",
                       "2021-09-14 06:16 4.4 mmol/L scan", "2021-09-14 09:00 5.6 mmol/L strip",
                       "2021-09-14 09:15 12.5 mmol/L sensor"}
        << 0 << 0;
    // The 14 can't be a month, so the order is settled without asking. The times cover both
    // awkward hours of a 12-hour clock: twelve at night must become 00:10, while twelve at noon
    // stays 12:05 and must not become 00:05 or 24:05.
    QTest::newRow("clinic export: patient line, month first, AM/PM")
        << "libreview_pro.csv" << true
        << QStringList{"2021-09-14 00:10 180 mg/dL sensor", "2021-09-14 07:32 95 mg/dL sensor",
                       "2021-09-14 12:05 110 mg/dL sensor", "2021-09-14 19:32 210 mg/dL strip"}
        << 0 << 0;
    QTest::newRow("UTF-16 with its mark")
        << "libreview_utf16.csv" << true
        << QStringList{"2021-09-14 00:05 132 mg/dL sensor", "2021-09-14 00:20 128 mg/dL scan"} << 0
        << 0;
    // With no unit in the header, mg/dL has to come from the values: all are whole and above 40,
    // the case that unit_told_from_values tests by itself.
    QTest::newRow("German header without a unit")
        << "libreview_german.csv" << true
        << QStringList{"2021-09-14 00:05 132 mg/dL sensor", "2021-09-14 00:20 126 mg/dL sensor",
                       "2021-09-14 07:31 101 mg/dL strip"}
        << 1 << 0;
    QTest::newRow("newest sensor: scans are views")
        << "libreview_libre3.csv" << true
        << QStringList{"2021-09-14 00:05 132 mg/dL sensor", "2021-09-14 00:20 126 mg/dL sensor"}
        << 2 << 0;
    // One file gives readings in both units, so the unit belongs to each reading and not to the
    // file. The kind is "other" because nothing here is known to be a sensor, a scan or a strip.
    QTest::newRow("meter: semicolons, unit column, control tests")
        << "meter_semicolon.csv" << false
        << QStringList{"2021-09-14 07:30 5.6 mmol/L other", "2021-09-14 12:00 8.2 mmol/L other",
                       "2021-09-15 07:30 110 mg/dL other"}
        << 2 << 1;
}

void TestReadingImport::exports() {
    QFETCH(QString, file);
    QFETCH(bool, libreview);
    QFETCH(QStringList, readings);
    QFETCH(int, not_readings);
    QFETCH(int, unreadable);
    const File f = open_path(fixture(qPrintable(file)));
    QCOMPARE(f.libreview, libreview);
    const Result r = read(f, guess_mapping(f), DateOrder::Unknown);
    // Checked ahead of the readings, so that a refused file fails with the refusal's own words and
    // not with a bare difference between two lists.
    QVERIFY2(r.refusal.isEmpty(), qPrintable(r.refusal));
    QVERIFY(!r.needs_order);
    QCOMPARE(lines(r.readings), readings);
    QCOMPARE(r.not_readings, not_readings);
    QCOMPARE(r.unreadable, unreadable);
}

// Each date in the fixture has both parts at 12 or below, so each is a real date in either order.
// The import must then give no readings at all and ask, because a guess would put readings in the
// wrong month.
void TestReadingImport::ambiguous_dates_are_asked() {
    const Result asked = read_fixture("libreview_ambiguous.csv");
    QVERIFY(asked.needs_order);
    QVERIFY(asked.readings.isEmpty());
    QCOMPARE(order_question(asked.ambiguous_date),
             QStringLiteral("Is 04-09-2021 the 4th of September or the 9th of April?"));
    QCOMPARE(order_answers(asked.ambiguous_date),
             (QStringList{"The 4th of September", "The 9th of April"}));

    // The same rows under the two orders: 04-09-2021 is the 4th of September here and the 9th of
    // April below, and the last row moves from the 5th of September to the 9th of May.
    QCOMPARE(lines(read_fixture("libreview_ambiguous.csv", DateOrder::DayMonthYear).readings),
             (QStringList{"2021-09-04 07:00 150 mg/dL sensor", "2021-09-04 07:15 144 mg/dL sensor",
                          "2021-09-05 07:00 160 mg/dL sensor"}));
    QCOMPARE(lines(read_fixture("libreview_ambiguous.csv", DateOrder::MonthDayYear).readings),
             (QStringList{"2021-04-09 07:00 150 mg/dL sensor", "2021-04-09 07:15 144 mg/dL sensor",
                          "2021-05-09 07:00 160 mg/dL sensor"}));
    // The first answer is the day-first reading and the second the month-first one, here as above.
    // Code that turns the chosen answer into a DateOrder by its position depends on that.
    QCOMPARE(order_answers(QStringLiteral("02-11-2021")),
             (QStringList{"The 2nd of November", "The 11th of February"}));

    // A stamp that is no date in either order is never the one asked about:
    // the question is put with the first real ambiguous date.
    const QString text = QStringLiteral("date,time,value\n04-00-2021,07:00,6.1\n"
                                        "04-09-2021,07:15,6.4\n");
    const File f = open(text);
    const Result r = read(f, guess_mapping(f), DateOrder::Unknown);
    QVERIFY(r.needs_order);
    QCOMPARE(r.ambiguous_date, QStringLiteral("04-09-2021"));
    QVERIFY(!order_question(r.ambiguous_date).isEmpty());
}

void TestReadingImport::unit_told_from_values_data() {
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("refusal");
    // An empty refusal marks a row that must be accepted, and only then is the unit compared. 33
    // sits close under the highest mmol/L value that counts as glucose, 33.3, so all three values
    // must come through as readings.
    QTest::newRow("all at most 35: mmol/L") << QStringList{"5.6", "33", "3.1"} << "mmol/L"
                                            << "";
    // No reading in mmol/L is above 35: asked, never stored as mmol/L.
    QTest::newRow("whole, one above 35: refused")
        << QStringList{"5", "38", "12"} << "" << UNIT_UNKNOWN;
    // One value above 40 settles the unit for the whole file. The 12 is then taken as mg/dL,
    // although by itself it would pass for mmol/L, and it is still kept, as the lower limit is 10.
    QTest::newRow("whole and above 40: mg/dL") << QStringList{"41", "120", "12"} << "mg/dL"
                                               << "";
    // The two values contradict each other: 120 is far too high for mmol/L, while the decimal in
    // 5.6 speaks against mg/dL. The whole file is refused; neither value is dropped to save the
    // other.
    QTest::newRow("above 40 with a decimal: refused")
        << QStringList{"120", "5.6"} << "" << UNIT_UNKNOWN;
}

void TestReadingImport::unit_told_from_values() {
    QFETCH(QStringList, values);
    QFETCH(QString, unit);
    QFETCH(QString, refusal);
    // A LibreView layout whose column names say nothing of a unit. Each value goes under Hist with
    // type 0, so only the numbers themselves are left to tell mmol/L from mg/dL.
    QString text = QStringLiteral("Glucose Data,Generated on\n"
                                  "A,B,Time,Type,Hist,Scan,G,H,I,J,K,L,M,N,Strip,P,Q,R,S\n");
    // Starting at 10 keeps the minutes at two digits without padding and gives each reading its
    // own time. The numbering has room for 50 values before it would reach 07:60.
    int minute = 10;
    for (const QString& v : values)
        text += QStringLiteral("Meter,1,2021-09-14 07:%1,0,\"%2\",,,,,,,,,,,,,,\n")
                    .arg(minute++)
                    .arg(v);
    const File f = open(text);
    QVERIFY(f.libreview);
    const Result r = read(f, guess_mapping(f), DateOrder::Unknown);
    QCOMPARE(r.refusal, refusal);
    if (refusal.isEmpty()) {
        QCOMPARE(r.unit, unit);
        QCOMPARE(r.readings.size(), values.size());
    }
}

// looks_like_text already turns this input down, yet open, guess_mapping and read must still get
// through it without throwing and without finding a reading. Nothing here catches an exception.
void TestReadingImport::junk_gives_nothing() {
    const QString text = import_file::decode(import_file::read_bytes(fixture("junk.csv")));
    QVERIFY(!import_file::looks_like_text(text));
    // Tab, carriage return and line feed are control characters too, but they belong in an export
    // and must not make it look like junk.
    QVERIFY(import_file::looks_like_text(u"Date;Time\tValue\r\n"));
    const File f = open(text);
    QVERIFY(!f.libreview);
    const Result r = read(f, guess_mapping(f), DateOrder::Unknown);
    QVERIFY(r.readings.isEmpty());
    // An empty Plan gives the shortest form of the sentence: the parts about repeated readings and
    // about values below the sensor's range are left out when their counts are zero.
    QCOMPARE(preview_sentence(Plan{}, r.not_readings, r.unreadable),
             QStringLiteral("0 readings will be added; 0 are already here; %1 rows are not "
                            "readings; %2 rows couldn't be read.")
                 .arg(r.not_readings)
                 .arg(r.unreadable));
}

void TestReadingImport::reader_encodings_and_delimiters() {
    const QString text = QStringLiteral("Date;Wert\n1.2.2021;\"5,6\"\n");
    // UTF-16 built by hand with the high byte first, behind its byte order mark. decode must use
    // the mark to find the byte order and then drop it; if it stayed, it would stick to the first
    // header cell, "Date". The same holds for the UTF-8 mark below.
    QByteArray be("\xFE\xFF", 2);
    for (QChar ch : text) {
        be.append(char(ch.unicode() >> 8));
        be.append(char(ch.unicode() & 0xFF));
    }
    QCOMPARE(import_file::decode(be), text);
    QCOMPARE(import_file::decode(QByteArray(QByteArray("\xEF\xBB\xBF") + text.toUtf8())), text);

    QCOMPARE(import_file::detect_delimiter(text), QLatin1Char(';'));
    // The comma in "1,2" is a decimal comma. Tabs split both lines into three cells, while the
    // comma appears in one line only.
    QCOMPARE(import_file::detect_delimiter(u"a\tb\tc\n1,2\t3\t4"), QLatin1Char('\t'));
    // There are two semicolons against one comma, but both semicolons stand inside quotes and must
    // not count.
    QCOMPARE(import_file::detect_delimiter(u"\"a;b;c\",d\n"), QLatin1Char(','));

    QList<QStringList> rows;
    // One input for four rules: a delimiter and a line break inside quotes belong to the cell, a
    // doubled quote stands for one, an empty line gives no row, and a line of delimiters alone
    // gives a row of empty cells. That empty lines give no row also matters for header_row, as the
    // first case of header_found_not_assumed shows.
    import_file::scan(u"a;\"x;\"\"y\"\"\nz\";c\r\n\r\n;;\n", QLatin1Char(';'),
                      [&](const QStringList& row) {
                          rows.append(row);
                          return true;
                      });
    QCOMPARE(rows, (QList<QStringList>{{"a", "x;\"y\"\nz", "c"}, {"", "", ""}}));
}

void TestReadingImport::size_limit_and_cancel() {
    QTemporaryDir dir;
    const QString big = dir.filePath(QStringLiteral("big.csv"));
    {
        QFile f(big);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(import_file::MAX_BYTES + 1)); // sparse: no 50 MB on disk
    }
    try {
        import_file::read_bytes(big);
        QFAIL("a file above the limit was read");
    } catch (const storage::StoreError& e) {
        // The file is one byte above the limit, yet the message says 50.1 MB: the size is rounded
        // up. Rounded to the nearest tenth it would read 50.0 MB, and the sentence would
        // contradict itself.
        QCOMPARE(e.description(),
                 QStringLiteral("This file is 50.1 MB, too large to be an export of readings: "
                                "files of up to 50 MB can be imported."));
    }
    // Exactly the limit is still accepted; the refusal starts one byte above it. The same file
    // then serves the cancel test and the full read.
    QVERIFY(QFile(big).resize(import_file::MAX_BYTES));
    bool cancelled = false;
    try {
        // The callback returns false from ten percent on, which asks for the reading to stop. That
        // must end in Cancelled being thrown, so a caller can't take a half-read file for a whole
        // one.
        import_file::read_bytes(big, [](int percent) { return percent < 10; });
    } catch (const import_file::Cancelled&) {
        cancelled = true;
    }
    QVERIFY(cancelled);
    QCOMPARE(import_file::read_bytes(big).size(), import_file::MAX_BYTES);
}

void TestReadingImport::spot_checks_with_notes() {
    const Result r = read_fixture("libreview_mgdl.csv");
    // The mode is left at its default, which gives spot checks: context Random and no curve. Both
    // ends of the range count, so the single reading of the 13th is in the plan along with those
    // of the 14th.
    Choice all;
    all.from = QDate(2021, 9, 13);
    all.to = QDate(2021, 9, 14);
    const Plan p = plan(r.readings, all, {});
    QStringList got;
    for (const storage::Reading& row : p.rows) {
        QCOMPARE(row.context, QStringLiteral("Random"));
        QCOMPARE(row.curve, QString());
        got.append(row.time + u' ' + row.value + u' ' + row.note);
    }
    // A note has the source first, then the limit, then the caution. 40 earns both additions, 75
    // only the caution and 500 only the limit. Values are stored as text with one decimal, hence
    // "140.0".
    QCOMPARE(got, (QStringList{
                      "23:50 140.0 LibreView sensor",
                      "00:05 132.0 LibreView sensor",
                      "00:20 120.0 LibreView sensor",
                      "00:21 118.0 LibreView scan",
                      "00:35 40.0 LibreView sensor; at the sensor's limit; low sensor reading "
                      "\u2014 confirm with a blood meter",
                      "00:50 75.0 LibreView sensor; low sensor reading \u2014 confirm with a "
                      "blood meter",
                      "07:31 98.0 LibreView strip",
                      "08:00 500.0 LibreView sensor; at the sensor's limit",
                  }));
    QVERIFY(p.low_sensor);

    Choice one_day = all;
    // With both ends on the same day the plan covers that day alone. Its one reading is 140, so
    // low_sensor must follow the rows chosen and not the whole file.
    one_day.from = one_day.to = QDate(2021, 9, 13);
    const Plan first = plan(r.readings, one_day, {});
    QCOMPARE(first.rows.size(), 1);
    QVERIFY(!first.low_sensor);

    // A low blood reading carries no sensor caution.
    const QList<Reading> blood = {
        {QDate(2021, 9, 14), QTime(7, 0), 3.9, glucose::MMOL, Source::Strip}};
    // 3.9 mmol/L is about 70 mg/dL, lower than the 75 that got the caution above. The source makes
    // the difference, not the value.
    QVERIFY(!plan(blood, all, {}).low_sensor);
}

void TestReadingImport::curve_is_thinned_keeping_lowest_highest_and_blood() {
    const QDate day(2021, 9, 14);
    QList<Reading> readings = day_of_sensor(day, 5);
    readings.append({day, QTime(13, 9), 62, glucose::MGDL, Source::Strip});
    // A reading of the next day, to show that a curve takes its own day only. If it slipped in,
    // the check on row.date below would fail.
    readings.append({day.addDays(1), QTime(7, 0), 150, glucose::MGDL, Source::Sensor});

    // The day has 288 sensor readings. Half-hour slots leave 48 of them and hourly slots 24, and
    // the blood reading comes on top without using up a slot: 49 and 25 rows.
    for (const int minutes : {30, 60}) {
        Choice curve;
        curve.mode = Mode::Curve;
        curve.day = day;
        curve.thin_minutes = minutes;
        const Plan p = plan(readings, curve, {});
        QStringList times;
        for (const storage::Reading& row : p.rows) {
            QCOMPARE(row.date, QStringLiteral("2021-09-14"));
            QCOMPARE(row.context, QStringLiteral("Curve"));
            QCOMPARE(row.curve, QStringLiteral("2021-09-14"));
            times.append(row.time);
        }
        // One per slot, the lowest and the highest standing for theirs,
        // and the blood reading, in time order.
        QCOMPARE(times.size(), 24 * 60 / minutes + 1);
        // 13:05 holds the lowest value and takes the place of 13:00, which would otherwise stand
        // for the slot as its first reading. The slot still gives one sensor row, not two.
        QVERIFY(!times.contains(QStringLiteral("13:00")));
        QVERIFY(times.contains(QStringLiteral("13:05")));
        QVERIFY(times.contains(QStringLiteral("01:05")));
        QVERIFY(times.contains(QStringLiteral("13:09")));
        // Comparing the times as text works because HH:mm has leading zeros, so the order of the
        // strings is the order of the clock.
        QVERIFY(std::is_sorted(times.begin(), times.end()));
        QCOMPARE(times.first(), QStringLiteral("00:00"));
        // With half-hour slots the second row is 00:30 and the highest value comes third. With
        // hourly slots the second slot starts at 01:00 and the highest, at 01:05, stands for it.
        QCOMPARE(times.at(1), minutes == 30 ? QStringLiteral("00:30") : QStringLiteral("01:05"));
    }
}

void TestReadingImport::second_import_finds_duplicates() {
    const Result r = read_fixture("libreview_mmol_comma.csv");
    Choice all;
    all.from = all.to = QDate(2021, 9, 14);
    const Plan first = plan(r.readings, all, storage::load_readings());
    QCOMPARE(first.rows.size(), 5);
    QCOMPARE(first.duplicates, 0);
    storage::add_readings(first.rows);

    const Plan again = plan(r.readings, all, storage::load_readings());
    QVERIFY(again.rows.isEmpty());
    QCOMPARE(again.duplicates, 5);

    // The same day as a curve is not a duplicate of the spot checks, but a
    // stored value written another way ("4.30") is the same reading. The
    // curve keeps the lowest (06:15, standing for its half hour with 06:00
    // and the scan at 06:16), the blood reading and the highest (09:15).
    storage::add_reading(QStringLiteral("2021-09-14"), QStringLiteral("06:15"), 4.3, glucose::MMOL,
                         QStringLiteral("Curve"), QString(), QStringLiteral("2021-09-14"));
    QList<storage::Reading> stored = storage::load_readings();
    // Only this copy in memory changes; the stored file keeps its value. last() is the curve row
    // just added as long as load_readings gives the rows in the order they were stored.
    stored.last().value = QStringLiteral("4.30");
    Choice curve;
    curve.mode = Mode::Curve;
    curve.day = QDate(2021, 9, 14);
    const Plan as_curve = plan(r.readings, curve, stored);
    // The counting comes after the thinning: five readings become three, of which 06:15 is already
    // stored as a curve, so two rows are left. The five spot checks stored earlier share these
    // times and values but don't count, because they belong to no curve.
    QCOMPARE(as_curve.duplicates, 1);
    QStringList times;
    for (const storage::Reading& row : as_curve.rows)
        times.append(row.time);
    QCOMPARE(times, (QStringList{"09:00", "09:15"}));
}

void TestReadingImport::one_write_for_all() {
    storage::add_reading(QStringLiteral("2021-09-01"), QStringLiteral("07:00"), 6.1, glucose::MMOL,
                         QStringLiteral("Random"));
    const Result r = read_fixture("libreview_pro.csv");
    Choice all;
    all.from = all.to = QDate(2021, 9, 14);
    storage::add_readings(plan(r.readings, all, {}).rows);
    // The comparison is byte for byte: one header, CRLF line ends, the older row untouched and the
    // new ones after it in time order. The comma at the end of each row is the empty curve column,
    // which a spot check still has to write.
    QCOMPARE(m_data->read(storage::READINGS_FILE),
             QByteArray("date,time,value,unit,context,note,curve\r\n"
                        "2021-09-01,07:00,6.1,mmol/L,Random,,\r\n"
                        "2021-09-14,00:10,180.0,mg/dL,Random,LibreView sensor,\r\n"
                        "2021-09-14,07:32,95.0,mg/dL,Random,LibreView sensor,\r\n"
                        "2021-09-14,12:05,110.0,mg/dL,Random,LibreView sensor,\r\n"
                        "2021-09-14,19:32,210.0,mg/dL,Random,LibreView strip,\r\n"));
}

// Exports as their programs write them (hand-made, no real person's data):
// recognised by their layout, read from the right section and the right
// rows, their times on this computer's clock (the tests run in
// Europe/Berlin, two hours ahead of UTC in April).
void TestReadingImport::real_exports_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("format");
    // The counts follow from the times. Readings every five minutes from 06:00 to 08:55 make 36,
    // and the Dexcom file has 37 because of its blood calibration at 06:46. The app's file runs
    // from 06:00 to 15:45 in steps of 15 minutes, which makes 40.
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("first_and_last");
    QTest::addColumn<int>("not_readings");
    QTest::addColumn<int>("unreadable");
    QTest::addColumn<bool>("zone");

    // Patient, device and alert rows (whose values are thresholds) and the
    // carbs and insulin rows are not readings; the calibration is a blood
    // reading.
    QTest::newRow("Dexcom Clarity: mark, quoted cells, EGV and calibration")
        << "dexcom_clarity.csv" << int(Format::Dexcom) << 37
        << QStringList{"2026-04-05 06:00 182 mg/dL sensor", "2026-04-05 08:55 390 mg/dL sensor"}
        << 9 << 0 << false;
    // In UTC these readings run from 20:30 to 22:55 on one day. Only on the local clock, two hours
    // ahead, do they cross midnight, so the date has to be converted along with the time.
    QTest::newRow("Nightscout entries: no header, tabs, UTC")
        << "nightscout_entries.tsv" << int(Format::Nightscout) << 30
        << QStringList{"2026-04-05 22:30 100 mg/dL sensor", "2026-04-06 00:55 103 mg/dL sensor"}
        << 0 << 0 << true;
    // The treatments section after the entries is not read.
    QTest::newRow("Nightscout report: sections, the entries only")
        << "nightscout_report.csv" << int(Format::Nightscout) << 24
        << QStringList{"2026-04-05 22:30 100 mg/dL sensor", "2026-04-06 00:25 123 mg/dL sensor"}
        << 0 << 0 << true;
    // The sensor section, after a patient block and the pump's section;
    // its values of 40 to 60 are mg/dL as its header says.
    QTest::newRow("CareLink: semicolons, decimal commas, two sections")
        << "carelink.csv" << int(Format::Other) << 36
        << QStringList{"2026-04-05 06:00 60 mg/dL sensor", "2026-04-05 08:55 46 mg/dL sensor"} << 0
        << 0 << false;
    QTest::newRow("LibreView whose title a spreadsheet padded")
        << "libreview_padded.csv" << int(Format::LibreView) << 8
        << QStringList{"2021-09-13 23:50 140 mg/dL sensor", "2021-09-14 08:00 500 mg/dL sensor"}
        << 1 << 1 << false;
    // Meals, steps and running distances share the value column.
    QTest::newRow("a CGM app's file of many kinds")
        << "cgm_app_mixed.csv" << int(Format::Other) << 40
        << QStringList{"2026-04-05 06:00 120 mg/dL sensor", "2026-04-05 15:45 129 mg/dL sensor"}
        << 10 << 0 << false;
}

void TestReadingImport::real_exports() {
    QFETCH(QString, file);
    QFETCH(int, format);
    QFETCH(int, count);
    QFETCH(QStringList, first_and_last);
    QFETCH(int, not_readings);
    QFETCH(int, unreadable);
    QFETCH(bool, zone);
    const File f = open_path(fixture(qPrintable(file)));
    QCOMPARE(int(f.format), format);
    const Result r = read(f, guess_mapping(f), DateOrder::Unknown);
    QVERIFY2(r.refusal.isEmpty(), qPrintable(r.refusal));
    QVERIFY(!r.needs_order);
    const QStringList got = lines(r.readings);
    // This has to come before the next check: first() and last() must not be called on an empty
    // list, and a failed QCOMPARE leaves the test here.
    QCOMPARE(got.size(), count);
    QCOMPARE((QStringList{got.first(), got.last()}), first_and_last);
    QCOMPARE(r.not_readings, not_readings);
    QCOMPARE(r.unreadable, unreadable);
    QCOMPARE(r.zone_converted, zone);
    // Every one of these is a sensor's: readings every 20 minutes or less.
    QCOMPARE(r.sensor_days, file != QLatin1StringView("libreview_padded.csv"));
    // For this file the ends are not enough: every reading must match the unpadded export, so the
    // padding may change nothing.
    if (file == QLatin1StringView("libreview_padded.csv"))
        QCOMPARE(got, lines(read_fixture("libreview_mgdl.csv").readings));
}

void TestReadingImport::dexcom_low_and_high() {
    // "Low" and "High" are kept at the ends of the sensor's range, told
    // apart in their notes and counted, never as rows that couldn't be read.
    const Result r = read_fixture("dexcom_clarity.csv");
    QCOMPARE(r.unreadable, 0);
    Choice curve;
    curve.mode = Mode::Curve;
    curve.day = QDate(2026, 4, 5);
    // Zero turns the thinning off, so all 37 readings become rows and thinned_out stays at 0.
    curve.thin_minutes = 0;
    // The name in the notes comes from the Choice, not from the readings, which carry only their
    // source. It has to be set here to get "Dexcom sensor" and "Dexcom blood meter".
    curve.format = Format::Dexcom;
    const Plan p = plan(r.readings, curve, {});
    QCOMPARE(p.rows.size(), 37);
    QCOMPARE(p.thinned_out, 0);
    QCOMPARE(p.below_range, 2);
    QVERIFY(p.low_sensor);
    QStringList notes;
    for (const storage::Reading& row : p.rows)
        if (row.note.contains(QLatin1StringView("sensor's range")) ||
            row.note.contains(QLatin1StringView("Dexcom blood")))
            notes.append(row.time + u' ' + row.value + u' ' + row.note);
    QCOMPARE(notes, (QStringList{"06:46 81.0 Dexcom blood meter",
                                 "07:10 40.0 Dexcom sensor; below the sensor's range (Low)",
                                 "07:15 40.0 Dexcom sensor; below the sensor's range (Low)",
                                 "08:50 400.0 Dexcom sensor; above the sensor's range (High)"}));
    // Only the two "Low" readings get a sentence of their own. The "High" one has its note in the
    // row but isn't mentioned in the preview.
    QCOMPARE(preview_sentence(p, r.not_readings, r.unreadable),
             QStringLiteral("37 readings will be added; 0 are already here; 9 rows are not "
                            "readings; 0 rows couldn't be read. 2 were below the sensor's range."));

    // In mmol/L the ends are 2.2 and 22.2.
    const QString text = QStringLiteral(
        "Index,Timestamp (YYYY-MM-DDThh:mm:ss),Event Type,Event Subtype,Glucose Value (mmol/L)\n"
        "1,2026-04-05T06:00:00,EGV,,Low\n2,2026-04-05T06:05:00,EGV,,4.1\n"
        "3,2026-04-05T06:10:00,EGV,,High\n");
    const File f = open(text);
    QCOMPARE(f.format, Format::Dexcom);
    // These are 40 and 400 mg/dL divided by 18 and rounded to one decimal. The header's unit
    // decides which pair of ends is used.
    QCOMPARE(
        lines(read(f, guess_mapping(f), DateOrder::Unknown).readings),
        (QStringList{"2026-04-05 06:00 2.2 mmol/L sensor", "2026-04-05 06:05 4.1 mmol/L sensor",
                     "2026-04-05 06:10 22.2 mmol/L sensor"}));
}

void TestReadingImport::stamps_with_zones_data() {
    QTest::addColumn<QString>("stamp");
    QTest::addColumn<QString>("local");
    QTest::addColumn<bool>("converted");
    QTest::newRow("no zone: taken as local") << "2021-06-20T19:09:59"
                                             << "2021-06-20 19:09" << false;
    QTest::newRow("fractions, no zone") << "2021-06-20T19:09:59.250"
                                        << "2021-06-20 19:09" << false;
    QTest::newRow("UTC in summer") << "2021-06-20T19:09:59.000Z"
                                   << "2021-06-20 21:09" << true;
    QTest::newRow("UTC in winter") << "2021-12-20T19:09:59Z"
                                   << "2021-12-20 20:09" << true;
    // The flag is true although the clock time stays the same: it tells that the stamp named a
    // zone, not that the hour moved.
    QTest::newRow("the computer's own offset") << "2021-06-20T19:09:59+02:00"
                                               << "2021-06-20 19:09" << true;
    // 23:30 at five hours behind UTC is 04:30 UTC on the 21st, and two hours more make 06:30 local
    // time.
    QTest::newRow("behind UTC, into the next day") << "2021-06-20T23:30:00-05:00"
                                                   << "2021-06-21 06:30" << true;
    // 08:00 less five and a half hours is 02:30 UTC, so 04:30 local time. An offset read as whole
    // hours would be half an hour out.
    QTest::newRow("offset without a colon") << "2021-06-20T08:00:00+0530"
                                            << "2021-06-20 04:30" << true;
}

void TestReadingImport::stamps_with_zones() {
    QFETCH(QString, stamp);
    QFETCH(QString, local);
    QFETCH(bool, converted);
    const File f = open(QStringLiteral("Time stamp,Glucose mg/dL\n%1,120\n").arg(stamp));
    const Result r = read(f, guess_mapping(f), DateOrder::Unknown);
    QCOMPARE(lines(r.readings), QStringList{local + QStringLiteral(" 120 mg/dL other")});
    QCOMPARE(r.zone_converted, converted);
}

void TestReadingImport::header_found_not_assumed_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("header_row");
    // Rows are counted without the empty line, so the header is row 2 although it is the fourth
    // line of the text.
    QTest::newRow("title lines and a blank one")
        << "Levels,Name Sam Sample\nExported,today\n\nDate,Time,Glucose mg/dL\n"
           "2026-04-05,07:00,110\n2026-04-05,07:30,104\n"
        << 2;
    // Padding gives the title as many cells as the table has, so the number of cells alone can't
    // tell the header from it.
    QTest::newRow("a first line padded to the table's width")
        << "Glucose readings,,\nDate,Time,Glucose mg/dL\n2026-04-05,07:00,110\n"
           "2026-04-05,07:30,104\n"
        << 1;
    // The date of birth must not make the patient line count as data. It could also be read in two
    // orders, and still no question about the date order may follow from it.
    QTest::newRow("a patient block with a date, then the table")
        << "Patient;Sam Sample;Born;01.02.2020\nDate;Time;Glucose mg/dL\n"
           "2026-04-05;07:00;110\n2026-04-05;07:30;104\n"
        << 1;
    // header_row is 0 here as well, yet the first line must come out as a reading, so 0 doesn't
    // prove that a header exists. The unit is told from the values, both whole and above 40.
    QTest::newRow("no header at all") << "2026-04-05,07:00,110\n2026-04-05,07:30,104\n" << 0;
}

void TestReadingImport::header_found_not_assumed() {
    QFETCH(QString, text);
    QFETCH(int, header_row);
    const File f = open(text);
    QCOMPARE(f.header_row, header_row);
    const Result r = read(f, guess_mapping(f), DateOrder::Unknown);
    QCOMPARE(lines(r.readings),
             (QStringList{"2026-04-05 07:00 110 mg/dL other", "2026-04-05 07:30 104 mg/dL other"}));
    QCOMPARE(r.unreadable, 0);
}

void TestReadingImport::only_glucose_values() {
    // No meter or sensor reads below 0.6 mmol/L (10 mg/dL) or above
    // 33.3 mmol/L (600 mg/dL): such values are not glucose.
    const File f = open(QStringLiteral("Date,Time,Glucose mg/dL\n2026-04-05,07:00,9\n"
                                       "2026-04-05,07:10,10\n2026-04-05,07:20,600\n"
                                       "2026-04-05,07:30,601\n2026-04-05,07:40,5230\n"));
    // Both limits are inclusive: 10 and 600 are kept, while 9, 601 and 5230 are dropped. The
    // dropped ones count as rows that are not readings, since their numbers could be read well
    // enough.
    const Result r = read(f, guess_mapping(f), DateOrder::Unknown);
    QCOMPARE(lines(r.readings),
             (QStringList{"2026-04-05 07:10 10 mg/dL other", "2026-04-05 07:20 600 mg/dL other"}));
    QCOMPARE(r.not_readings, 3);
    QCOMPARE(r.unreadable, 0);
}

void TestReadingImport::words_that_mean_what_they_count() {
    // A reading twice in the file is counted as such, apart from those
    // already stored.
    const QList<Reading> readings = {
        {QDate(2026, 4, 5), QTime(7, 0), 6.1, glucose::MMOL, Source::Other},
        {QDate(2026, 4, 5), QTime(8, 0), 7.2, glucose::MMOL, Source::Other},
        {QDate(2026, 4, 5), QTime(8, 0), 7.2, glucose::MMOL, Source::Other},
        {QDate(2026, 4, 5), QTime(9, 0), 8.4, glucose::MMOL, Source::Other}};
    storage::add_reading(QStringLiteral("2026-04-05"), QStringLiteral("07:00"), 6.1, glucose::MMOL,
                         QStringLiteral("Random"));
    Choice all;
    all.from = all.to = QDate(2026, 4, 5);
    all.format = Format::Other;
    const Plan p = plan(readings, all, storage::load_readings());
    // The four readings are all accounted for: 07:00 is already stored, 08:00 is added once and
    // counted once as repeated, and 09:00 is added. Rows, duplicates and repeated sum to four.
    QCOMPARE(p.rows.size(), 2);
    QCOMPARE(p.duplicates, 1);
    QCOMPARE(p.repeated, 1);
    // The 3 and the 1 are simply handed in, as these readings came from no file. They show that
    // the sentence takes those two counts from the caller and the rest from the plan.
    QCOMPARE(preview_sentence(p, 3, 1),
             QStringLiteral("2 readings will be added; 1 are already here; 1 appear twice in the "
                            "file (kept once); 3 rows are not readings; 1 rows couldn't be read."));
}

// Because the Q_OBJECT class is defined in this .cpp, the moc output must be included after it;
// without that the class has no meta-object and the program doesn't link.
TAVIMOR_GUILESS_TEST_MAIN(TestReadingImport)
#include "test_reading_import.moc"
