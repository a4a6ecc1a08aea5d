// The columns of the seven row tables, in one place, in the order each file's
// header lists them. Every value is text; beside each column, its form as
// the store writes it. Dates are ISO dates, times "HH:mm".
#pragma once

#include <QString>

namespace columns {

// weight_log.csv, read by position: date, then weight.
namespace weigh_in {
inline const QString date = QStringLiteral("date");
inline const QString weight_kg = QStringLiteral("weight_kg"); // kg, one decimal
} // namespace weigh_in

// observations.csv: at most one row per date. The four checks each hold
// "Normal", "A bit off" or "Worse".
namespace observation {
inline const QString date = QStringLiteral("date");
inline const QString eating = QStringLiteral("eating");
inline const QString drinking = QStringLiteral("drinking");
inline const QString weeing = QStringLiteral("weeing");
inline const QString energy = QStringLiteral("energy");
inline const QString notes = QStringLiteral("notes"); // free text, trimmed, may be empty
} // namespace observation

// glucose_readings.csv: spot checks and curve readings.
namespace reading {
inline const QString date = QStringLiteral("date");
inline const QString time = QStringLiteral("time");
inline const QString value = QStringLiteral("value"); // one decimal, in the row's unit
inline const QString unit = QStringLiteral("unit");   // "mmol/L" or "mg/dL"
// A spot check's kind, or "Curve" for a curve reading.
inline const QString context = QStringLiteral("context");
inline const QString note = QStringLiteral("note"); // free text, may be empty
// Empty for a spot check; the curve day's date for a curve reading.
inline const QString curve = QStringLiteral("curve");
} // namespace reading

// curve_exercise.csv: the walks shaded on a curve day.
namespace walk {
inline const QString curve = QStringLiteral("curve"); // the curve day's date
inline const QString start = QStringLiteral("start");
inline const QString end = QStringLiteral("end");
} // namespace walk

// diet_plan.csv: one row per food of the saved meal, the main food first.
namespace diet {
inline const QString name = QStringLiteral("name");
inline const QString grams = QStringLiteral("grams"); // per meal, whole number
inline const QString kcal = QStringLiteral("kcal");   // per meal, whole number
// As-fed percentages, the shortest decimal that reads back the same;
// protein and fibre empty when the food has no such figure.
inline const QString fat = QStringLiteral("fat");
inline const QString moist = QStringLiteral("moist");
inline const QString protein = QStringLiteral("protein");
inline const QString fibre = QStringLiteral("fibre");
} // namespace diet

// my_foods.csv: the owner's own foods.
namespace own_food {
inline const QString name = QStringLiteral("name");             // as typed
inline const QString type = QStringLiteral("type");             // a food type text, such as "Dry"
inline const QString cals_per_g = QStringLiteral("cals_per_g"); // kcal per gram, three decimals
// As-fed percentages, the shortest decimal that reads back the same, or
// empty when not given.
inline const QString fat = QStringLiteral("fat");
inline const QString moist = QStringLiteral("moist");
inline const QString protein = QStringLiteral("protein");
inline const QString fibre = QStringLiteral("fibre");
} // namespace own_food

// doses_given.csv: each insulin dose the owner logged, in order of logging.
namespace dose_given {
inline const QString date = QStringLiteral("date");         // the day the dose counts for
inline const QString time = QStringLiteral("time");         // when it was given, "HH:mm"
inline const QString units = QStringLiteral("units");       // one decimal
inline const QString given_by = QStringLiteral("given_by"); // free text, trimmed, may be empty
inline const QString note = QStringLiteral("note");         // free text, trimmed, may be empty
} // namespace dose_given

} // namespace columns
