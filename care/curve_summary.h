// What a vet reads off a glucose curve day, tied to the injection: the
// reading before insulin, the nadir and how long after the injection it came,
// the highest reading, the share of the day in the target range and when
// glucose was back to its starting level, with plain notes on what is worth
// showing the vet. It describes the readings and never proposes a dose.
#pragma once

#include "care/curve_day.h"
#include "store/profile.h"

#include <QList>
#include <QString>
#include <optional>

namespace curve_summary {

// One reading the summary names: its value in the day's unit and its time.
struct Moment {
    double value = 0;
    int minutes = 0; // after midnight
};

struct Summary {
    QString unit = glucose::MMOL;
    int readings = 0; // with a readable time and value
    // The injection the times are counted from; when no dose time comes at
    // or before the nadir it is the first reading's time.
    int injection = 0;
    bool injection_is_first_reading = false;
    bool twice_daily = false;
    std::optional<Moment> before;  // before insulin
    Moment nadir;                  // the earliest of the lowest values
    Moment highest;                // the earliest of the highest values
    int first = 0, last = 0;       // the span of the readings, minutes
    double low = 5.6, high = 13.9; // the target range, in `unit`
    // Whole per cent of the span with the line inside the range, below it
    // and above it (the three add up to 100); nothing when the readings
    // span no time.
    std::optional<long long> time_in_target;
    std::optional<long long> time_below, time_above;
    // Minutes from the injection, rounded to 5, until the line is back above
    // the upper target (the insulin's duration as the makers define it);
    // nothing when it never is.
    std::optional<int> back;
    // The times around every stretch of more than two hours with no reading.
    QList<std::pair<int, int>> gaps;
    bool rebound = false; // a hypo followed within 12 hours by a high
    // The lowest spot check of the day, when it is lower than every reading
    // of the curve.
    std::optional<Moment> lower_spot;
};

// The profile's dose times the day carries as its marks (minutes after midnight).
QList<int> dose_times(const curve_day::CurveDay& day);
// The day's candidate injection times: the doses logged that day when there
// are any (a logged time is when the insulin actually went in), otherwise the
// profile's dose times.
QList<int> injection_times(const curve_day::CurveDay& day);
// Whether the profile's insulin is given twice a day.
bool twice_daily(const storage::DogProfile& profile);

// The summary of `day`'s points (any order; they are taken in time order),
// with `injection_times` the day's candidate injection times in any order.
// The injection counted from is the latest candidate from six hours
// before the first reading to an hour after it, else the first candidate
// after that, else the first reading; readings before it (a sensor's night)
// are drawn but not counted, and "before insulin" is the last reading in
// the hour before it. Nothing when the day has no point.
std::optional<Summary> summarise(const curve_day::CurveDay& day, const QList<int>& injection_times,
                                 bool twice_daily);

// The rows of the card and the report, in order.
enum class RowKind { Before, Lowest, Highest, Spread, TimeInTarget, Back };
struct Row {
    RowKind kind;
    QString label;
    QString value;
};
// A day with one reading has only the first three rows.
QList<Row> rows(const Summary& summary);
// The label of a row ("Back above 13.9 mmol/L" names the day's upper target).
QString label(RowKind kind, const Summary& summary);

enum class Tone { Plain, Amber, Red };
struct Note {
    Tone tone = Tone::Plain;
    QString text;
};
// The notes that hold for the day, in the order they are shown; the closing
// line is not among them. For the owner they say what to do; for the vet
// (the report) only what the readings show.
enum class Reader { Owner, Vet };
QList<Note> notes(const Summary& summary, Reader reader = Reader::Owner);

// The short cells of one day in the report's table of recent curves:
// before insulin, lowest (time after the injection), highest, time in target
// and back to the starting level.
QStringList table_cells(const Summary& summary);

// "4 h 0 min"
QString duration(int minutes);
// "07:30"
QString clock(int minutes);

inline const QString TITLE = QStringLiteral("Curve summary");
inline const QString EMPTY = QStringLiteral("Add readings to see the summary.");
inline const QString CLOSING = QStringLiteral(
    "Don't change the dose because of this summary: show it to your vet, who decides.");
// The same line's place in the report, where the vet reads it.
inline const QString REPORT_CLOSING =
    QStringLiteral("These figures describe the day's readings as the owner recorded them.");
inline const QString RECENT_TITLE = QStringLiteral("Recent curves");

} // namespace curve_summary
