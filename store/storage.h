// The data store: nine small CSV files in the folder "data" beside the
// program. No cache: every load reads its file afresh and every change
// rereads, changes and rewrites the whole file through the safe write.
#pragma once

#include "store/columns.h"
#include "store/data_folder.h"
#include "store/food_record.h"
#include "store/key_values.h"
#include "store/records.h"
#include "store/safe_write.h"
#include "store/store_error.h"
#include "store/tables/diet.h"
#include "store/tables/doses_given.h"
#include "store/tables/observations.h"
#include "store/tables/own_foods.h"
#include "store/tables/profile.h"
#include "store/tables/readings.h"
#include "store/tables/registry.h"
#include "store/tables/settings.h"
#include "store/tables/table.h"
#include "store/tables/walks.h"
#include "store/tables/weigh_ins.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

namespace storage {

using Profile = KeyValues;

// File names, as their tables (store/tables/) name them.
inline const QString PROFILE_FILE = tables::profile::table().file;
inline const QString WEIGHT_FILE = tables::weigh_ins::table().file;
inline const QString OBS_FILE = tables::observations::table().file;
inline const QString READINGS_FILE = tables::readings::table().file;
inline const QString EXERCISE_FILE = tables::walks::table().file;
inline const QString DIET_FILE = tables::diet::table().file;
inline const QString USER_FOODS_FILE = tables::own_foods::table().file;
inline const QString SETTINGS_FILE = tables::settings::table().file;
inline const QString DOSES_GIVEN_FILE = tables::doses_given::table().file;

// Columns.
const QStringList& WEIGHT_FIELDS();
const QStringList& OBS_FIELDS();
const QStringList& READING_FIELDS();
const QStringList& EXERCISE_FIELDS();
const QStringList& DIET_FIELDS();
const QStringList& USER_FOODS_FIELDS();
const QStringList& DOSES_GIVEN_FIELDS();

// What reading found and left out since the last call, once each per file
// and session: lines of a data file that are no record of its table (far
// more fields than any record has), in words for the owner.
QStringList take_read_notes();

// Whether the bytes are laid out as that data file's records: what a
// restore checks of every file before it swaps them in.
bool data_in_layout(const QString& file_name, const QByteArray& bytes);

// Row tables read by name.
QList<Row> load_table(const QString& file_name);
void write_table(const QString& file_name, const QStringList& fields, const QList<Row>& rows);

// Profile.
Profile load_profile();
void save_profile(const Profile& profile);

// Weigh-ins.
QList<WeighIn> load_weights();
void add_weight(const QString& date, double weight_kg);
void add_weight(const QString& date, const QString& weight_kg); // throws when not a number
// Removes the first weigh-in of that date and weight, in file order.
void remove_weight(const WeighIn& weighin);
// Every weigh-in of `date` gives way to this one, in one write.
void replace_weight(const QString& date, double weight_kg);
void clear_weights();

// Observations.
// Newest date first.
QList<Observation> load_observations();
std::optional<Observation> load_observation(const QString& date);
// Replaces the record of its date, or adds it.
void save_observation(const Observation& observation);

// Readings and walks.
QList<Reading> load_readings();
void add_reading(const QString& date, const QString& time, double value, const QString& unit,
                 const QString& context, const QString& note = QString(),
                 const QString& curve = QString());
// Appends every reading in one safe write: all of them are stored or, when
// the write fails, none.
void add_readings(const QList<Reading>& readings);
// Readings laid out as the file's lines, for add_readings below. `progress`
// hears how far it has come; nothing when it says stop.
std::optional<ReadingLines> lay_out_readings(const QList<Reading>& readings,
                                             const std::function<bool(int percent)>& progress = {});
// Those readings added, all in one write or none: the lines as they are
// when the file is as the program writes it, else the whole file rewritten.
void add_readings(const ReadingLines& lines);
QList<Reading> spot_readings();
// The `count` latest spot readings by date and time text, newest first;
// equal ones keep their file order.
QList<Reading> latest_spot_readings(qsizetype count);
// The same over every reading, curve readings too.
QList<Reading> latest_readings(qsizetype count);
QList<Reading> curve_readings(const QString& curve_date);
// The spot checks (no curve) dated `date`, in file order.
QList<Reading> spot_readings_on(const QString& date);
// Every curve date of the readings, once each, in file order.
QStringList curve_dates();
QList<Walk> load_exercise(const QString& curve_date);
// Every walk, in file order.
QList<Walk> load_walks();
void add_exercise(const QString& curve_date, const QString& start, const QString& end);
// Each removes the first record that matches (a reading by its date, time,
// value and curve; a walk whole); the file is rewritten even when nothing
// matched.
void delete_reading(const Reading& reading);
void delete_exercise(const Walk& walk);

// Diet.
// The grams and calories are stored as whole numbers.
void save_diet(double daily_target, double meals_per_day, const QList<DietFood>& components);
Diet load_diet();

// Own foods.
QList<FoodRecord> load_user_foods();
void save_user_food(const QString& name, const QString& type, double cals_per_g,
                    std::optional<double> fat, std::optional<double> moisture,
                    std::optional<double> protein = std::nullopt,
                    std::optional<double> fibre = std::nullopt);
void delete_user_food(const QString& name);

// Doses given: who gave the insulin and when, in order of logging.
QList<DoseGiven> load_doses_given();
// The doses whose date (ISO, as the log writes it) is from `first` to
// `last` (to any later date when `last` is null), in order of logging; rows
// outside are never built, which counts with years of doses. A row whose
// date can't be read is left out, as a reader of the whole log leaves it out.
QList<DoseGiven> load_doses_given_between(const QDate& first, const QDate& last = {});
// Appends a dose; the units are written with one decimal, the name and the
// note trimmed. Throws before writing when the units are not a number.
void add_dose_given(const QString& date, const QString& time, double units, const QString& given_by,
                    const QString& note);
// Removes the first record equal to `dose`; the file is rewritten even
// when nothing matched.
void delete_dose_given(const DoseGiven& dose);

// The weight unit setting: "lbs", or "kg" for anything else. Conversion is
// weight_units::convert.
QString get_weight_unit();

// Settings.
QString get_setting(const QString& key, const QString& fallback = QString());
std::optional<QString> find_setting(const QString& key); // nothing when absent
void set_setting(const QString& key, const QString& value);

// Today's date as the store sees it (tests may set it).
QString today_iso();

} // namespace storage
