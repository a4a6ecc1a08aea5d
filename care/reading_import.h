// Readings from another program's export, made ready for the readings file:
// a LibreView "Glucose Data" export (its columns by position, whatever the
// language of the header), a Dexcom Clarity export and a Nightscout
// download (their columns by name), or any file of date, time and value
// through a column mapping. The header is found rather than assumed: title
// lines, patient blocks and padded lines before it are passed over, and a
// file in sections is read from the one that holds glucose. Nothing here
// writes: the page shows the plan, then stores its rows in one safe write.
#pragma once

#include "store/import_file.h"
#include "store/records.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

namespace reading_import {

enum class DateOrder { Unknown, YearMonthDay, DayMonthYear, MonthDayYear };
// The exports recognised by their layout; Other goes through the mapping.
enum class Format { LibreView, Dexcom, Nightscout, Other };
// Where a reading came from: the sensor's own record every few minutes, a
// scan of the sensor, a blood (strip) reading on the sensor's reader, or a
// line of some other file.
enum class Source { Sensor, Scan, Strip, Other };

inline const QString LIMIT_NOTE = QStringLiteral("at the sensor's limit");
inline const QString LOW_SENSOR_NOTE =
    QStringLiteral("low sensor reading \u2014 confirm with a blood meter");
inline const QString UNIT_UNKNOWN =
    QStringLiteral("The unit of these readings can't be told for sure.");
// A value no mmol/L reading can have was about to be read as one.
inline const QString NOT_MMOL = QStringLiteral(
    "Some values are above 35, which no reading in mmol/L can be: check the unit of the values.");
inline const QString BELOW_RANGE_NOTE = QStringLiteral("below the sensor's range (Low)");
inline const QString ABOVE_RANGE_NOTE = QStringLiteral("above the sensor's range (High)");
inline const QString ZONE_CONVERTED =
    QStringLiteral("Times converted to this computer's time zone");

// "LibreView sensor", "LibreView scan", "LibreView strip", "Dexcom
// sensor", "Dexcom blood meter", "Nightscout sensor", "imported sensor" or
// "imported".
QString source_note(Source source, Format format = Format::LibreView);

// The columns of a file that is not a sensor export; -1 where there is none.
struct Mapping {
    int date = -1;
    int time = -1; // none: the date column holds the time too
    int value = -1;
    int unit = -1;
    // A column that marks control-solution tests, which are not readings.
    int control = -1;
    // A column naming each row's kind (an event type): only its glucose
    // rows are readings.
    int type = -1;
    bool has_header = true;
    // The unit when there is no unit column; empty: told from the file.
    QString unit_choice;
};

// A file of readings as first seen.
struct File {
    QString text;
    QChar delimiter = QLatin1Char(',');
    Format format = Format::Other;
    bool libreview = false; // format == LibreView
    // The header's row (as import_file::scan counts rows); the rows before
    // it are title lines, a patient block or other sections.
    int header_row = 0;
    // The first row of a later section, which is not read; -1: none.
    int end_row = -1;
    QStringList header; // empty when the file has none
    // The first rows from the header on (eleven at most), for the mapping
    // step, and the first row after the header that holds a date.
    QList<QStringList> first_rows;
    QStringList sample;
};

// Looks at the start of `text` (decoded): the delimiter, whether it is a
// sensor export, its header and first rows.
// Throws import_file::Cancelled when stopped.
File open(QString text, const import_file::Progress& progress = {});
// "LibreView", "Dexcom Clarity", "Nightscout" or empty.
QString format_name(Format format);
// The columns a file's header suggests.
Mapping guess_mapping(const File& file);

struct Reading {
    QDate date;
    QTime time;
    double value = 0;
    QString unit;
    Source source = Source::Other;
    // Outside the sensor's range ("Low" -1, "High" +1): the value is the
    // range's end.
    int beyond = 0;
    friend bool operator==(const Reading&, const Reading&) = default;
};

struct Result {
    QList<Reading> readings; // in file order
    int not_readings = 0;    // rows of other kinds: notes, alerts, treatments, settings,
                             // control tests, values no meter reads
    int unreadable = 0;      // rows whose date, time or value could not be read
    QString unit;            // the file's unit once told (empty with a unit column)
    // Readings every 20 minutes or less on most days: a sensor's, whatever
    // the file; such readings count as sensor readings.
    bool sensor_days = false;
    bool zone_converted = false; // stamps with a zone, now on this computer's clock
    QString refusal;             // when not empty, the file cannot be imported as it is
    // The date order could not be told from the file and was not given:
    // no readings; the owner is asked about `ambiguous_date`.
    bool needs_order = false;
    QString ambiguous_date;
    DateOrder order = DateOrder::Unknown; // the order used
};

// Reads every row. `order` Unknown takes the order the file proves (a year
// first, or a day above 12). Throws import_file::Cancelled when stopped.
Result read(const File& file, const Mapping& mapping, DateOrder order,
            const import_file::Progress& progress = {});

// The question for a date whose order the file does not prove, and the
// two answers in the order (day-month-year, month-day-year):
// "Is 04-09-2021 the 4th of September or the 9th of April?"
QString order_question(const QString& date_text);
QStringList order_answers(const QString& date_text);

// The days with readings, oldest first.
QList<QDate> days(const QList<Reading>& readings);

enum class Mode { Spot, Curve };
struct Choice {
    Mode mode = Mode::Spot;
    QDate from, to;                    // spot checks: every reading in this range
    QDate day;                         // curve: this one day
    int thin_minutes = 30;             // curve: one sensor reading per this many minutes; 0: all
    Format format = Format::LibreView; // for the notes: where the readings came from
    friend bool operator==(const Choice&, const Choice&) = default;
};

struct Plan {
    QList<storage::Reading> rows; // what will be added, oldest first
    QList<Reading> added;         // the same readings, for the chart
    int duplicates = 0;           // already stored
    int repeated = 0;             // twice in the file, kept once
    int thinned_out = 0;          // sensor readings the thinning left out
    int below_range = 0;          // "Low": below the sensor's range
    bool low_sensor = false;      // a sensor reading below 4.4 mmol/L is among them
};

// What the choice would add to the `stored` readings. A reading whose
// date, time, value and curve are stored already is left out. `progress`
// hears how far it has come; throws import_file::Cancelled when it says
// stop.
Plan plan(const QList<Reading>& readings, const Choice& choice,
          const QList<storage::Reading>& stored, const import_file::Progress& progress = {});

// "{n} readings will be added; {d} are already here; {s} rows are not
// readings; {u} rows couldn't be read.", with "{t} appear twice in the
// file (kept once)" and "{b} were below the sensor's range" when there are
// any.
QString preview_sentence(const Plan& plan, int not_readings, int unreadable);
inline const QString LOW_SENSOR_CAUTION = QStringLiteral(
    "Some of these readings are low. Sensors on dogs are least reliable when glucose is low, in "
    "both directions: show these readings to your vet, and if your dog ever shows hypo signs, "
    "treat it whatever the sensor says.");

} // namespace reading_import
