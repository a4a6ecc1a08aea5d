// The records of the data folder, section by section: each data file read
// as its records and changed through the safe write (store/table_io.h).
#include "store/storage.h"

#include "store/clock.h"
#include "store/csv.h"
#include "store/file_stamp.h"
#include "store/numbers.h"
#include "store/settings_keys.h"
#include "store/store.h"
#include "store/table_io.h"
#include "store/tables/registry.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <utility>
#include <vector>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace storage {

// ---------------------------------------------------------------- constants

const QStringList& WEIGHT_FIELDS() {
    return tables::weigh_ins::table().columns;
}
const QStringList& OBS_FIELDS() {
    return tables::observations::table().columns;
}
const QStringList& READING_FIELDS() {
    return tables::readings::table().columns;
}
const QStringList& EXERCISE_FIELDS() {
    return tables::walks::table().columns;
}
const QStringList& DIET_FIELDS() {
    return tables::diet::table().columns;
}
const QStringList& USER_FOODS_FIELDS() {
    return tables::own_foods::table().columns;
}
const QStringList& DOSES_GIVEN_FIELDS() {
    return tables::doses_given::table().columns;
}

// The file-as-table pieces every record below is read and written with.
using table_io::append_row;
using table_io::append_rows;
using table_io::Layout;
using table_io::load_records;
using table_io::load_rows_where;
using table_io::read_data;
using table_io::read_key_values;
using table_io::read_rows;
using table_io::rows_bytes;
using table_io::scan_data;
using table_io::table_bytes;
using table_io::write_rows;

QStringList take_read_notes() {
    return Store::current().take_read_notes();
}

bool data_in_layout(const QString& file_name, const QByteArray& bytes) {
    return table_io::in_layout(file_name, bytes);
}

QList<Row> load_table(const QString& file_name) {
    return table_io::load_table(file_name);
}

void write_table(const QString& file_name, const QStringList& fields, const QList<Row>& rows) {
    table_io::write_table(file_name, fields, rows);
}

// ---------------------------------------------------------------- profile

Profile load_profile() {
    return read_key_values(PROFILE_FILE, true);
}

void save_profile(const Profile& profile) {
    settle_held_changes(); // before anything is read for the change
    // A profile that exists but cannot be read is not replaced unseen.
    read_data(PROFILE_FILE);
    QList<QStringList> rows;
    for (const auto& item : profile.items())
        rows.append({item.first, item.second});
    write_rows(PROFILE_FILE, rows);
}

// ---------------------------------------------------------------- weights

QList<WeighIn> load_weights() {
    QList<WeighIn> out;
    // Read by position. Only a line whose weight does not read as a number
    // is skipped, which takes care of the header without losing a real
    // weigh-in that stands on the first line.
    for (const QStringList& row : read_rows(WEIGHT_FILE)) {
        if (row.size() < 2)
            continue;
        const auto kg = num::parse(row.at(1));
        if (!kg)
            continue;
        out.append({row.at(0), *kg});
    }
    return out;
}

namespace {
// "29.3", "0.5", "100.0": plainly a weight in its stored form, which reads
// back and formats as itself. With at most 14 digits before the point
// (15 in all, as many as a double always keeps) the number read is within
// far less than 0.05 of the text, so rounding it to one place gives the
// text again. Anything else is worked out the long way.
bool plainly_stored(const QString& kg) {
    const qsizetype n = kg.size();
    if (n < 3 || n > 16 || kg.at(n - 2) != QLatin1Char('.') || !kg.at(n - 1).isDigit())
        return false;
    if (kg.at(0) == QLatin1Char('0') && n != 3)
        return false; // a leading zero is dropped when written
    for (qsizetype i = 0; i < n - 2; ++i)
        if (kg.at(i) < QLatin1Char('0') || kg.at(i) > QLatin1Char('9'))
            return false;
    return true;
}

// True when rewriting the log from load_weights() would give these very
// bytes: the file as written, every weight already in its stored form.
bool weights_as_written(const QByteArray& bytes) {
    if (!csv::is_canonical(bytes, WEIGHT_FIELDS()))
        return false;
    bool header = true, same = true;
    csv::scan(bytes, [&](const csv::Fields& fields) {
        if (std::exchange(header, false) || !same)
            return;
        const QString kg = fields.at(1);
        if (plainly_stored(kg))
            return;
        const auto value = num::parse(kg);
        same = value && num::fixed(*value, 1) == kg;
    });
    return same;
}
} // namespace

namespace {
void write_weights(const QList<WeighIn>& all) {
    QList<QStringList> rows;
    rows.append(WEIGHT_FIELDS());
    for (const WeighIn& w : all)
        rows.append({w.date, num::fixed(w.weight_kg, 1)});
    write_rows(WEIGHT_FILE, rows);
}
} // namespace

void add_weight(const QString& date, double weight_kg) {
    settle_held_changes(); // before anything is read for the change
    if (!std::isfinite(weight_kg))
        throw StoreError(QStringLiteral("The weight is not a number."));
    const QString path = data_path(WEIGHT_FILE);
    const QByteArray bytes = read_data(WEIGHT_FILE);
    if (weights_as_written(bytes)) {
        // Years of weigh-ins are not rebuilt only to be written back unchanged.
        atomic_write(path, [&](QByteArray& out) {
            out = bytes;
            out += csv::format_row({date, num::fixed(weight_kg, 1)});
        });
        return;
    }
    QList<WeighIn> all = load_weights();
    all.append({date, weight_kg});
    write_weights(all);
}

void remove_weight(const WeighIn& weighin) {
    settle_held_changes(); // before anything is read for the change
    QList<WeighIn> all = load_weights();
    const auto at = std::find_if(all.cbegin(), all.cend(), [&](const WeighIn& w) {
        return w.date == weighin.date && w.weight_kg == weighin.weight_kg;
    });
    if (at == all.cend())
        return; // already gone
    all.erase(at);
    write_weights(all);
}

void replace_weight(const QString& date, double weight_kg) {
    settle_held_changes(); // before anything is read for the change
    if (!std::isfinite(weight_kg))
        throw StoreError(QStringLiteral("The weight is not a number."));
    QList<WeighIn> all = load_weights();
    const QDate day = QDate::fromString(date, Qt::ISODate);
    all.removeIf([&](const WeighIn& w) { return QDate::fromString(w.date, Qt::ISODate) == day; });
    all.append({date, weight_kg});
    write_weights(all);
}

void add_weight(const QString& date, const QString& weight_kg) {
    const auto kg = num::parse(weight_kg);
    if (!kg)
        throw StoreError(QStringLiteral("The weight \"%1\" is not a number.").arg(weight_kg));
    add_weight(date, *kg);
}

void clear_weights() {
    settle_held_changes();
    // A log that isn't in Tavimor's layout is not the owner's weigh-ins to
    // clear: it is left for a backup or the owner to deal with.
    read_data(WEIGHT_FILE);
    const QString path = data_path(WEIGHT_FILE);
    disk::note_change();
    // Only a log that is not there counts as already cleared: a log that
    // cannot be looked at is reported, never taken for gone.
#ifdef Q_OS_WIN
    QFile f(path);
    if (f.exists() && !f.remove())
        throw StoreError(
            QStringLiteral("Couldn't delete %1: %2").arg(WEIGHT_FILE, f.errorString()));
#else
    if (::unlink(QFile::encodeName(path).constData()) != 0) {
        if (errno == ENOENT)
            return;
        throw StoreError(
            QStringLiteral("Couldn't delete %1: %2").arg(WEIGHT_FILE, disk::last_error()));
    }
#endif
    disk::confirm_folder(QFileInfo(path).absolutePath());
}

// ---------------------------------------------------------------- observations

QList<Observation> load_observations() {
    QList<Observation> out = load_records(OBS_FILE, &tables::observations::from_row);
    std::stable_sort(out.begin(), out.end(), [](const Observation& a, const Observation& b) {
        if (a.date.isEmpty() || b.date.isEmpty())
            return !a.date.isEmpty() && b.date.isEmpty();
        return a.date > b.date;
    });
    return out;
}

std::optional<Observation> load_observation(const QString& date) {
    const QList<Row> rows = load_rows_where(OBS_FILE, columns::observation::date,
                                            [&](const QString& d) { return d == date; });
    if (rows.isEmpty())
        return std::nullopt;
    return tables::observations::from_row(rows.last());
}

void save_observation(const Observation& observation) {
    settle_held_changes(); // before anything is read for the change
    QList<Row> rows = load_table(OBS_FILE);
    rows.removeIf(
        [&](const Row& r) { return r.value(columns::observation::date) == observation.date; });
    rows.append(tables::observations::to_row(observation));
    write_table(OBS_FILE, OBS_FIELDS(), rows);
}

// ---------------------------------------------------------------- readings

QList<Reading> load_readings() {
    return load_records(READINGS_FILE, &tables::readings::from_row);
}

void add_reading(const QString& date, const QString& time, double value, const QString& unit,
                 const QString& context, const QString& note, const QString& curve) {
    if (!std::isfinite(value))
        throw StoreError(QStringLiteral("The reading is not a number."));
    append_row(
        READINGS_FILE, READING_FIELDS(),
        tables::readings::to_row({date, time, num::fixed(value, 1), unit, context, note, curve}));
}

void add_readings(const QList<Reading>& readings) {
    if (readings.isEmpty())
        return;
    QList<Row> rows;
    rows.reserve(readings.size());
    for (const Reading& r : readings)
        rows.append(tables::readings::to_row(r));
    append_rows(READINGS_FILE, READING_FIELDS(), rows);
}

std::optional<ReadingLines> lay_out_readings(const QList<Reading>& readings,
                                             const std::function<bool(int percent)>& progress) {
    ReadingLines out{readings, {}};
    out.bytes.reserve(64 * readings.size());
    for (qsizetype i = 0; i < readings.size(); ++i) {
        if (progress && i % 1024 == 0 && !progress(static_cast<int>(100 * i / readings.size())))
            return std::nullopt;
        table_io::append_row_bytes(out.bytes, READING_FIELDS(),
                                   tables::readings::to_row(readings.at(i)));
    }
    return out;
}

void add_readings(const ReadingLines& lines) {
    if (lines.readings.isEmpty())
        return;
    table_io::append_lines(READINGS_FILE, READING_FIELDS(), lines.bytes, [&] {
        QList<Row> rows;
        rows.reserve(lines.readings.size());
        for (const Reading& r : lines.readings)
            rows.append(tables::readings::to_row(r));
        return rows;
    });
}

QList<Reading> spot_readings() {
    return load_records(READINGS_FILE, &tables::readings::from_row, columns::reading::curve,
                        [](const QString& curve) { return curve.isEmpty(); });
}

namespace {
QList<Reading> latest_rows(qsizetype count, bool spots_only);
}

QList<Reading> latest_spot_readings(qsizetype count) {
    return latest_rows(count, true);
}

QList<Reading> latest_readings(qsizetype count) {
    return latest_rows(count, false);
}

namespace {
QList<Reading> latest_rows(qsizetype count, bool spots_only) {
    // One pass reads only the date, time and curve of each row and keeps the
    // newest `count` of them with where each row lies; only the rows kept are
    // then read whole. Years of readings leave no list of every row behind.
    if (count <= 0)
        return {};
    const QByteArray bytes = read_data(READINGS_FILE);
    // A date or time as the row's own bytes where they are plain ASCII (as
    // written), compared without being decoded; decoded otherwise.
    struct Text {
        std::optional<QByteArrayView> ascii;
        QString decoded;
        QAnyStringView view() const {
            return ascii ? QAnyStringView(QLatin1StringView(ascii->data(), ascii->size()))
                         : QAnyStringView(decoded);
        }
    };
    struct Key {
        Text date, time;
        qsizetype index;
        QByteArrayView row;
    };
    // Two plain-ASCII texts, nearly every row's, order as their bytes do.
    const auto compare = [](const Text& a, const Text& b) {
        if (a.ascii && b.ascii)
            return a.ascii->compare(*b.ascii);
        return QAnyStringView::compare(a.view(), b.view());
    };
    // Newest first, file order among equals: a total order, so the answer
    // does not depend on the order looked through.
    const auto newer = [&](const Key& a, const Key& b) {
        if (const int c = compare(a.date, b.date))
            return c > 0;
        if (const int c = compare(a.time, b.time))
            return c > 0;
        return a.index < b.index;
    };
    const auto text = [](const Layout& layout, const csv::Fields& fields,
                         const Layout::Column* at) {
        Text t{layout.ascii_value(fields, at), {}};
        if (!t.ascii)
            t.decoded = layout.value(fields, at);
        return t;
    };
    // A heap of the newest so far, the oldest of them on top.
    std::vector<Key> best;
    std::optional<Layout> layout;
    const Layout::Column *date_at = nullptr, *time_at = nullptr, *curve_at = nullptr;
    qsizetype index = 0;
    scan_data(READINGS_FILE, bytes, [&](const csv::Fields& fields) {
        if (!layout) {
            layout.emplace(fields.all());
            date_at = layout->find(columns::reading::date);
            time_at = layout->find(columns::reading::time);
            curve_at = layout->find(columns::reading::curve);
        } else if (!spots_only || text(*layout, fields, curve_at).view().isEmpty()) {
            Key key{text(*layout, fields, date_at), text(*layout, fields, time_at), index,
                    fields.bytes()};
            if (qsizetype(best.size()) < count) {
                best.push_back(std::move(key));
                std::push_heap(best.begin(), best.end(), newer);
            } else if (newer(key, best.front())) {
                std::pop_heap(best.begin(), best.end(), newer);
                best.back() = std::move(key);
                std::push_heap(best.begin(), best.end(), newer);
            }
        }
        ++index;
    });
    std::sort_heap(best.begin(), best.end(), newer);
    QList<Reading> out;
    out.reserve(qsizetype(best.size()));
    for (const Key& k : best)
        csv::scan_rows(k.row, [&](const csv::Fields& fields) {
            out.append(tables::readings::from_row(layout->row(fields)));
        });
    return out;
}
} // namespace

QStringList curve_dates() {
    QStringList out;
    QSet<QString> seen;
    std::optional<Layout> layout;
    scan_data(READINGS_FILE, read_data(READINGS_FILE), [&](const csv::Fields& fields) {
        if (!layout) {
            layout.emplace(fields.all());
            return;
        }
        const QString date = layout->value(fields, columns::reading::curve);
        if (!date.isEmpty() && !seen.contains(date)) {
            seen.insert(date);
            out.append(date);
        }
    });
    return out;
}

QList<Reading> spot_readings_on(const QString& date) {
    QList<Reading> out =
        load_records(READINGS_FILE, &tables::readings::from_row, columns::reading::date,
                     [&](const QString& d) { return d == date; });
    out.removeIf([](const Reading& r) { return !r.is_spot(); });
    return out;
}

QList<Reading> curve_readings(const QString& curve_date) {
    return load_records(READINGS_FILE, &tables::readings::from_row, columns::reading::curve,
                        [&](const QString& curve) { return curve == curve_date; });
}

QList<Walk> load_exercise(const QString& curve_date) {
    return load_records(EXERCISE_FILE, &tables::walks::from_row, columns::walk::curve,
                        [&](const QString& curve) { return curve == curve_date; });
}

QList<Walk> load_walks() {
    return load_records(EXERCISE_FILE, &tables::walks::from_row);
}

void add_exercise(const QString& curve_date, const QString& start, const QString& end) {
    append_row(EXERCISE_FILE, EXERCISE_FIELDS(), tables::walks::to_row({curve_date, start, end}));
}

namespace {
void delete_first(const QString& file_name, const QStringList& fields, const QStringList& keys,
                  const Row& target) {
    settle_held_changes(); // before anything is read for the change
    QList<Row> rows = load_table(file_name);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const bool same = std::all_of(keys.cbegin(), keys.cend(), [&](const QString& k) {
            return rows.at(i).value(k) == target.value(k);
        });
        if (same) {
            rows.removeAt(i);
            break;
        }
    }
    write_table(file_name, fields, rows);
}
} // namespace

void delete_reading(const Reading& reading) {
    delete_first(READINGS_FILE, READING_FIELDS(),
                 {columns::reading::date, columns::reading::time, columns::reading::value,
                  columns::reading::curve},
                 tables::readings::to_row(reading));
}

void delete_exercise(const Walk& walk) {
    delete_first(EXERCISE_FILE, EXERCISE_FIELDS(),
                 {columns::walk::curve, columns::walk::start, columns::walk::end},
                 tables::walks::to_row(walk));
}

// ---------------------------------------------------------------- doses given

QList<DoseGiven> load_doses_given() {
    return load_records(DOSES_GIVEN_FILE, &tables::doses_given::from_row);
}

QList<DoseGiven> load_doses_given_between(const QDate& first, const QDate& last) {
    // A date written as the log writes it compares as text, without a date
    // made for every row; anything else is read as a date.
    const QString from = first.toString(Qt::ISODate);
    const QString to = last.isNull() ? QString() : last.toString(Qt::ISODate);
    return load_records(
        DOSES_GIVEN_FILE, &tables::doses_given::from_row, columns::dose_given::date,
        [&](const QString& date) {
            const QStringView d = QStringView(date).trimmed();
            if (d.size() == 10 && d.at(4) == QLatin1Char('-') && d.at(7) == QLatin1Char('-'))
                return d.compare(from) >= 0 && (to.isNull() || d.compare(to) <= 0);
            const QDate read = QDate::fromString(d.toString(), Qt::ISODate);
            return read.isValid() && read >= first && (last.isNull() || read <= last);
        });
}

void add_dose_given(const QString& date, const QString& time, double units, const QString& given_by,
                    const QString& note) {
    if (!std::isfinite(units))
        throw StoreError(QStringLiteral("The units given are not a number."));
    append_row(DOSES_GIVEN_FILE, DOSES_GIVEN_FIELDS(),
               tables::doses_given::to_row(
                   {date, time, num::fixed(units, 1), given_by.trimmed(), note.trimmed()}));
}

void delete_dose_given(const DoseGiven& dose) {
    delete_first(DOSES_GIVEN_FILE, DOSES_GIVEN_FIELDS(), DOSES_GIVEN_FIELDS(),
                 tables::doses_given::to_row(dose));
}

// ---------------------------------------------------------------- units

QString get_weight_unit() {
    const QString u = get_setting(settings_keys::weight_unit);
    return u == QStringLiteral("lbs") ? u : QStringLiteral("kg");
}

// ---------------------------------------------------------------- settings

std::optional<QString> find_setting(const QString& key) {
    // The reminders ask on every minute's tick: read again only when the
    // file changed.
    static KeptReads<KeyValues> kept;
    const KeyValues kv =
        kept.get(data_path(SETTINGS_FILE), [] { return read_key_values(SETTINGS_FILE, false); });
    if (!kv.contains(key))
        return std::nullopt;
    return kv.value(key);
}

QString get_setting(const QString& key, const QString& fallback) {
    return find_setting(key).value_or(fallback);
}

void set_setting(const QString& key, const QString& value) {
    settle_held_changes(); // before anything is read for the change
    QList<QStringList> rows = read_rows(SETTINGS_FILE);
    rows.removeIf([&](const QStringList& r) { return r.size() < 2 || r.at(0) == key; });
    rows.append({key, value});
    write_rows(SETTINGS_FILE, rows);
}

QString today_iso() {
    return appclock::today().toString(Qt::ISODate);
}

} // namespace storage
