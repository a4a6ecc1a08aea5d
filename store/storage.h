// The data store: nine small CSV files in the folder "data" beside the
// program. No cache: every load reads its file afresh and every change
// rereads, changes and rewrites the whole file through the safe write.
#pragma once

#include "store/columns.h"
#include "store/food_record.h"
#include "store/records.h"
#include "store/tables/diet.h"
#include "store/tables/doses_given.h"
#include "store/tables/observations.h"
#include "store/tables/own_foods.h"
#include "store/tables/profile.h"
#include "store/tables/readings.h"
#include "store/tables/settings.h"
#include "store/tables/table.h"
#include "store/tables/walks.h"
#include "store/tables/weigh_ins.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

namespace storage {

// A file-system failure, with a description fit to show the owner.
class StoreError : public std::runtime_error {
public:
    explicit StoreError(const QString& description)
        : std::runtime_error(description.toStdString()), m_description(description) {}
    QString description() const { return m_description; }

private:
    QString m_description;
};

// An ordered map of text to text: the Profile and the Settings.
class KeyValues {
public:
    KeyValues() = default;
    // Items in order, each key once.
    explicit KeyValues(QList<QPair<QString, QString>> items) : m_items(std::move(items)) {}
    QString value(const QString& key, const QString& fallback = QString()) const;
    bool contains(const QString& key) const;
    // Replaces the value in place, or appends the key at the end.
    void set(const QString& key, const QString& value);
    void remove(const QString& key);
    QStringList keys() const;
    const QList<QPair<QString, QString>>& items() const { return m_items; }
    bool isEmpty() const { return m_items.isEmpty(); }
    qsizetype size() const { return m_items.size(); }
    friend bool operator==(const KeyValues&, const KeyValues&) = default;

private:
    QList<QPair<QString, QString>> m_items;
};

// A change refused because the data file would be larger than the store
// reads back (MAX_DATA_FILE_BYTES); nothing was written.
class FileTooLarge : public StoreError {
public:
    using StoreError::StoreError;
};

using Profile = KeyValues;

struct WeighIn {
    QString date;
    double weight_kg = 0;
};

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
// The nine known data files, in the order above.
const QStringList& known_files();

// Columns.
const QStringList& WEIGHT_FIELDS();
const QStringList& OBS_FIELDS();
const QStringList& READING_FIELDS();
const QStringList& EXERCISE_FIELDS();
const QStringList& DIET_FIELDS();
const QStringList& USER_FOODS_FIELDS();
const QStringList& DOSES_GIVEN_FIELDS();

// Folders.
QString app_dir();
QString data_dir(); // created when missing
QString data_path(const QString& file_name);

// Tests only: point the store at another program folder ("data" goes
// inside it). An empty path restores the executable's folder.
void set_app_dir_for_tests(const QString& dir);

// The safe write: a temporary "*.tmp" file in the target's folder, filled by
// `writer`, flushed, synced, renamed over the target, folder synced. The
// rename is the commit point. A failure before it removes the temporary
// file, leaves the target as it was and throws StoreError. After it the
// new content is in place: when the folder sync fails twice, the save
// still counts as made and the reason is noted for take_unconfirmed().
void atomic_write(const QString& target, const std::function<void(QByteArray&)>& writer);

// The reasons noted since the last call for changes that were made but
// whose folder sync failed (each reason once), then forgotten.
QStringList take_unconfirmed();
// Notes such a reason (the store's own rooms: a restore's swap).
void note_unconfirmed(const QString& reason);

// A change of this session that could not be settled on disk: a restore
// whose journal could not be closed, or a two-file save that could not be
// undone. Until `settle` succeeds, every change of a data file first tries
// it again and, while it fails, is refused with `why`: nothing is written
// into a folder that the next start would put back. Held under `key`; a
// second hold under the same key replaces the first.
void hold_changes(const QString& key, const std::function<bool()>& settle, const QString& why);
// Settles every hold, or throws StoreError with the first one's reason.
void settle_held_changes();

// No data file the program writes comes near this (ten years of records
// make about 1 MB); a larger one is not read.
inline constexpr qint64 MAX_DATA_FILE_BYTES = qint64{64} * 1024 * 1024;

// What reading found and left out since the last call, once each per file
// and session: lines of a data file that are no record of its table (far
// more fields than any record has), in words for the owner.
QStringList take_read_notes();

// Reads a whole data file; only a file that does not exist gives an empty
// array. Throws StoreError with the reason when the file cannot be opened,
// looked at or read, is not a regular file, or is above the size cap.
QByteArray read_file(const QString& path);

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
void add_exercise(const QString& curve_date, const QString& start, const QString& end);
// Each removes the first record that matches (a reading by its date, time,
// value and curve; a walk whole); the file is rewritten even when nothing
// matched.
void delete_reading(const Reading& reading);
void delete_exercise(const Walk& walk);

// Diet.
struct Diet {
    QString daily_target;
    QString meals_per_day;
    QString saved_date;
    QList<DietFood> components;
};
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
