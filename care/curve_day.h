// One glucose curve day as the screen and the vet report show it: the day's
// readings converted to the shown unit, its walks, the target range and the
// feed marks, made from values (models/curve_day_source.h reads them).
#pragma once

#include "care/dose_log.h"
#include "care/glucose.h"
#include "store/records.h"

#include <QList>
#include <QString>
#include <optional>

struct CurvePoint {
    double minutes = 0; // after midnight
    double value = 0;   // already in the unit shown
    QString time;       // drawn as the point's label
    friend bool operator==(const CurvePoint&, const CurvePoint&) = default;
};

struct CurveBand {
    double start = 0; // minutes after midnight
    double end = 0;
};

namespace curve_day {

// One stored reading of the day whose value could be read and shown.
struct Reading {
    storage::Reading stored;    // as stored, for listing and removing it
    double value = 0;           // in the shown unit
    std::optional<int> minutes; // nothing when its time is unreadable
};

struct CurveDay {
    QString date; // ISO
    QString unit = glucose::MMOL;
    int decimals = 1; // of the shown values: 0 for mg/dL, 1 otherwise
    // Readings in file order; a value that is not a number, or too large to
    // convert, is left out.
    QList<Reading> readings;
    QList<CurvePoint> points;   // the readings with a readable time, same order
    QList<storage::Walk> walks; // as entered
    QList<CurveBand> bands;     // the walks with readable times
    // The target lines, in the shown unit; the value axis always takes both in.
    double low = 5.6, high = 13.9;
    QList<glucose::Mark> marks; // feed or injection times of the profile
    bool smooth = false;        // the screen's choice; the report never smooths
    // The spot checks taken on the day (not part of the curve), with a
    // readable time and value, in the shown unit: a low one the curve
    // missed is worth naming.
    QList<CurvePoint> spots;
    // The times of the doses logged that day, in order: when the insulin
    // actually went in.
    QList<QTime> doses_logged;
};

// What a curve day is made of, as stored.
struct Sources {
    QList<storage::Reading> curve_readings; // the day's curve, in file order
    QList<storage::Reading> spot_readings;  // the day's spot checks
    QList<storage::Walk> walks;
    double low_mmol = 5.6, high_mmol = 13.9; // the targets
    QList<glucose::Mark> marks;              // the profile's feed or injection times
    QList<QTime> doses_logged;               // the times of the day's logged doses
};

// The sources of the curve day `date` picked from whole lists: its curve
// readings, that date's spot checks and its walks, each in the order given;
// the targets; the profile's feed or injection marks; the times of the doses
// logged that date.
Sources sources_for(const QString& date, const QList<storage::Reading>& readings,
                    const QList<storage::Walk>& walks, double low_mmol, double high_mmol,
                    const storage::DogProfile& profile, const QList<dose_log::LoggedDose>& doses);

// The curve day `date` in `unit`. An empty date makes an empty day.
CurveDay make(const QString& date, const Sources& from, const QString& unit);

// The day with its readings and points stably sorted by their stored time
// text: the order the screen lists and shares them in.
CurveDay listed(CurveDay day);

// The index of the first point with the lowest value in the order given, or
// -1 with none.
qsizetype first_lowest(const QList<CurvePoint>& points);

// The nadir, one rule (the first of the lowest) over two orders. They
// differ only when two readings share the lowest value:
// - the chart (and its description), the curve summary and the report take
//   the earliest in time, since it is the dot a person sees first along the
//   curve, so the report's sentence and its summary name the same reading;
// - the screen's nadir line takes the earliest in the listed order (stored
//   time text), the line beside that list.
// For times stored as "HH:mm" the two agree. screen_nadir and report_nadir
// take the day as load() returns it.
std::optional<CurvePoint> chart_nadir(const QList<CurvePoint>& points);
std::optional<CurvePoint> screen_nadir(const CurveDay& day);
std::optional<CurvePoint> report_nadir(const CurveDay& day);

// "Nadir (lowest): 5.2 mmol/L at 11:30", with the day's decimals and unit.
QString nadir_text(const CurvePoint& nadir, const CurveDay& day);

} // namespace curve_day
