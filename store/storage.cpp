// The tables of the data folder: each data file read as its records and
// changed through the safe write.
#include "store/storage.h"

#include "store/clock.h"
#include "store/csv.h"
#include "store/file_stamp.h"
#include "store/numbers.h"
#include "store/settings_keys.h"
#include "store/tables/registry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <utility>
#include <vector>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace storage {

// ---------------------------------------------------------------- KeyValues

QString KeyValues::value(const QString& key, const QString& fallback) const {
    for (const auto& item : m_items)
        if (item.first == key)
            return item.second;
    return fallback;
}

bool KeyValues::contains(const QString& key) const {
    return std::any_of(m_items.cbegin(), m_items.cend(),
                       [&](const auto& item) { return item.first == key; });
}

void KeyValues::set(const QString& key, const QString& value) {
    for (auto& item : m_items) {
        if (item.first == key) {
            item.second = value;
            return;
        }
    }
    m_items.append({key, value});
}

void KeyValues::remove(const QString& key) {
    m_items.removeIf([&](const auto& item) { return item.first == key; });
}

QStringList KeyValues::keys() const {
    QStringList out;
    for (const auto& item : m_items)
        out.append(item.first);
    return out;
}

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

namespace {

QMap<QString, qsizetype> g_left_out_told; // file -> rows left out, as last told
QStringList g_read_notes;                 // what reading left out, for the owner (note_left_out)

// Rows of a file that are no record (a row of thousands of commas) are left
// out; the owner hears of them once per file and session.
void note_left_out(const QString& file_name, qsizetype rows) {
    if (rows <= 0 || g_left_out_told.value(file_name) == rows)
        return;
    g_left_out_told.insert(file_name, rows);
    g_read_notes.append(
        QStringLiteral("%1 has %2 that %3 no Tavimor record (far more fields than a record "
                       "has). %4 left out, and %5 when the file is next saved.")
            .arg(file_name,
                 rows == 1 ? QStringLiteral("a line") : QStringLiteral("%1 lines").arg(rows),
                 rows == 1 ? QStringLiteral("is") : QStringLiteral("are"),
                 rows == 1 ? QStringLiteral("It was") : QStringLiteral("They were"),
                 rows == 1 ? QStringLiteral("goes") : QStringLiteral("go")));
}

// How a data file lays out its records, for the check that a file is one of
// ours before anything reads it as such, or writes over it. A name that is
// none of ours is checked as a table with the weight log's columns.
using tables::Shape;

Shape shape_of(const QString& file_name) {
    const tables::Table* t = tables::find(file_name);
    return t ? t->shape : Shape::Table;
}

QStringList fields_of(const QString& file_name) {
    const tables::Table* t = tables::find(file_name);
    return t && !t->columns.isEmpty() ? t->columns : WEIGHT_FIELDS();
}

// A key as the program writes them: letters, digits and underscores
// ("time_am"), never "dose;4" from a line split at a decimal comma.
bool looks_like_key(const QString& key) {
    if (key.isEmpty() || key.size() > 64 || key.at(0).isDigit())
        return false;
    return std::all_of(key.cbegin(), key.cend(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
               c == u'_';
    });
}

// Whether the bytes are laid out as that file's records: a table's first
// line names at least one of its columns; a key-value file or the weight
// log has at least one line that reads as one of its records (a key as
// the program writes them; the header, or a date and a weight). An empty file
// is in any layout. A file a spreadsheet saved with semicolons, or one
// without its header, is not: read as the table, its rows would come back
// empty and the next save would write them so.
bool in_layout(const QString& file_name, const QByteArray& bytes) {
    const Shape shape = shape_of(file_name);
    const QStringList fields = fields_of(file_name);
    bool any = false, fits = false;
    const qsizetype left_out = csv::scan(bytes, [&](const csv::Fields& row) {
        any = true;
        switch (shape) {
        case Shape::Table:
            for (qsizetype i = 0; i < row.size() && !fits; ++i)
                fits = fields.contains(row.at(i));
            row.stop(); // the header alone decides
            break;
        case Shape::KeyValues:
            fits = looks_like_key(row.at(0));
            break;
        case Shape::WeighIns:
            fits = (row.size() >= 1 && row.at(0) == columns::weigh_in::date) ||
                   (row.size() >= 2 && row.at(0).size() == 10 &&
                    QDate::fromString(row.at(0), Qt::ISODate).isValid() &&
                    num::parse(row.at(1)).has_value());
            break;
        }
        if (fits)
            row.stop();
    });
    // Empty, or blank lines only, is any table with no records yet; a file
    // whose lines are all far too wide to be records is none.
    return fits || (!any && left_out == 0);
}

} // namespace

QStringList take_read_notes() {
    return std::exchange(g_read_notes, {});
}

bool data_in_layout(const QString& file_name, const QByteArray& bytes) {
    return in_layout(file_name, bytes);
}

namespace {

// A data file's bytes, once they are known to be laid out as its records;
// else StoreError, and nothing reads it as such or writes over it until it
// is restored from a backup or moved away.
QByteArray read_data(const QString& file_name) {
    QByteArray bytes = read_file(data_path(file_name));
    if (!in_layout(file_name, bytes))
        throw StoreError(QStringLiteral("Couldn't read %1: it isn't in Tavimor's layout — "
                                        "nothing was changed. To start this record afresh, move "
                                        "the file out of the data folder, or restore a backup "
                                        "on the Reports page.")
                             .arg(file_name));
    return bytes;
}

// Every row of a data file, with rows that are no record left out and told.
qsizetype scan_data(const QString& file_name, const QByteArray& bytes,
                    const std::function<void(const csv::Fields&)>& on_row) {
    const qsizetype left_out = csv::scan(bytes, on_row);
    note_left_out(file_name, left_out);
    return left_out;
}

QList<QStringList> read_rows(const QString& file_name) {
    qsizetype left_out = 0;
    QList<QStringList> rows = csv::parse(read_data(file_name), &left_out);
    note_left_out(file_name, left_out);
    return rows;
}

void rows_bytes(QByteArray& out, const QList<QStringList>& rows) {
    for (const QStringList& row : rows)
        out += csv::format_row(row);
}

void write_rows(const QString& file_name, const QList<QStringList>& rows) {
    atomic_write(data_path(file_name), [&](QByteArray& out) { rows_bytes(out, rows); });
}

KeyValues read_key_values(const QString& file_name, bool later_wins) {
    // Keys looked up in a hash: a damaged file of a million lines reads in
    // time proportional to it.
    QList<QPair<QString, QString>> items;
    QHash<QString, qsizetype> at;
    scan_data(file_name, read_data(file_name), [&](const csv::Fields& row) {
        if (row.size() < 2)
            return;
        const QString key = row.at(0);
        const auto found = at.constFind(key);
        if (found == at.constEnd()) {
            at.insert(key, items.size());
            items.append({key, row.at(1)});
        } else if (later_wins) {
            items[*found].second = row.at(1);
        }
    });
    return KeyValues(std::move(items));
}

} // namespace

namespace {

// A header as the loaders use it: column names in key order, each with its
// positions in the file. A column named twice gives, as ever, the value of
// the later one that a row reaches.
class Layout {
public:
    struct Column {
        QString name;
        QList<qsizetype> at; // positions in the header, in file order
    };

    explicit Layout(const QStringList& header) : m_width(header.size()) {
        QList<qsizetype> order(header.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](qsizetype a, qsizetype b) { return header.at(a) < header.at(b); });
        for (qsizetype i : order) {
            if (m_columns.isEmpty() || m_columns.last().name != header.at(i))
                m_columns.append({header.at(i), {}});
            m_columns.last().at.append(i);
        }
    }

    // The row's text in `column` ("" when it has none).
    template <class Fields> QString value(const Fields& fields, const QString& column) const {
        return value(fields, find(column));
    }

    // The column of that name, or nothing; looked up once for many rows.
    const Column* find(const QString& column) const {
        for (const Column& c : m_columns)
            if (c.name == column)
                return &c;
        return nullptr;
    }
    template <class Fields> QString value(const Fields& fields, const Column* c) const {
        const qsizetype at = c ? position(*c, fields) : -1;
        return at < 0 ? QString() : fields.at(at);
    }

    // The map of one row, built in key order by appending at its end.
    template <class Fields> Row row(const Fields& fields) const {
        Row row;
        for (const Column& c : m_columns) {
            const qsizetype at = position(c, fields);
            if (at >= 0)
                row.insert(row.cend(), c.name, fields.at(at));
        }
        return row;
    }

    // One map for many rows: every column's key once, each row's values
    // set into it in turn ("" where a row has none). Records read from it
    // copy its texts, which share their data, so years of rows build no
    // map of their own.
    class Reused {
    public:
        explicit Reused(const Layout& layout) : m_layout(layout) {
            for (const Column& c : layout.m_columns)
                m_slots.push_back(m_row.insert(m_row.cend(), c.name, QString()));
        }
        template <class Fields> const Row& fill(const Fields& fields) {
            for (std::size_t i = 0; i < m_slots.size(); ++i) {
                const qsizetype at = m_layout.position(m_layout.m_columns.at(qsizetype(i)), fields);
                m_slots[i].value() = at < 0 ? QString() : fields.at(at);
            }
            return m_row;
        }

    private:
        const Layout& m_layout;
        Row m_row;
        std::vector<Row::iterator> m_slots;
    };

private:
    template <class Fields> qsizetype position(const Column& c, const Fields& fields) const {
        const qsizetype width = std::min(m_width, fields.size());
        for (qsizetype k = c.at.size() - 1; k >= 0; --k)
            if (c.at.at(k) < width)
                return c.at.at(k);
        return -1;
    }
    qsizetype m_width = 0;
    QList<Column> m_columns;
};

// Calls `on_row` with the table's layout for every row of a table read by
// name whose `column` passes `keep` (every row when there is no test). Rows
// left out are never built, which counts with years of records.
void scan_rows_where(const QString& file_name, const QString& column,
                     const std::function<bool(const QString&)>& keep,
                     const std::function<void(const Layout&, const csv::Fields&)>& on_row) {
    std::optional<Layout> layout;
    const Layout::Column* tested = nullptr;
    scan_data(file_name, read_data(file_name), [&](const csv::Fields& fields) {
        if (!layout) {
            layout.emplace(fields.all());
            tested = layout->find(column);
        } else if (!keep || keep(layout->value(fields, tested))) {
            on_row(*layout, fields);
        }
    });
}

// Those rows, each as a map of its own.
QList<Row> load_rows_where(const QString& file_name, const QString& column,
                           const std::function<bool(const QString&)>& keep) {
    QList<Row> out;
    scan_rows_where(file_name, column, keep, [&](const Layout& layout, const csv::Fields& fields) {
        out.append(layout.row(fields));
    });
    return out;
}

} // namespace

QList<Row> load_table(const QString& file_name) {
    return load_rows_where(file_name, QString(), {});
}

namespace {
// The records of a table whose `column` passes `keep` (every row when there
// is no test), each built straight from its fields.
template <class Record>
QList<Record> load_records(const QString& file_name, Record (*from_row)(const Row&),
                           const QString& column = QString(),
                           const std::function<bool(const QString&)>& keep = {}) {
    QList<Record> out;
    std::optional<Layout::Reused> row;
    scan_rows_where(file_name, column, keep, [&](const Layout& layout, const csv::Fields& fields) {
        if (!row)
            row.emplace(layout);
        out.append(from_row(row->fill(fields)));
    });
    return out;
}
} // namespace

namespace {
void table_bytes(QByteArray& out, const QStringList& fields, const QList<Row>& rows) {
    out += csv::format_row(fields);
    QStringList line;
    for (const Row& row : rows) {
        line.clear();
        for (const QString& f : fields)
            line.append(row.value(f));
        out += csv::format_row(line);
    }
}
} // namespace

void write_table(const QString& file_name, const QStringList& fields, const QList<Row>& rows) {
    settle_held_changes(); // before anything is read for the change
    atomic_write(data_path(file_name), [&](QByteArray& out) { table_bytes(out, fields, rows); });
}

namespace {
void append_rows(const QString& file_name, const QStringList& fields, const QList<Row>& added) {
    settle_held_changes(); // before anything is read for the change
    // A file as the program writes it gains the new rows at its end: the
    // same bytes as reading every row and writing them all again, without
    // building years of rows only to write them back unchanged.
    const QString path = data_path(file_name);
    const QByteArray bytes = read_data(file_name);
    if (csv::is_canonical(bytes, fields)) {
        atomic_write(path, [&](QByteArray& out) {
            out.reserve(bytes.size() + 256 * added.size());
            out += bytes;
            QStringList line;
            for (const Row& row : added) {
                line.clear();
                for (const QString& f : fields)
                    line.append(row.value(f));
                out += csv::format_row(line);
            }
        });
        return;
    }
    QList<Row> rows = load_table(file_name);
    rows.append(added);
    write_table(file_name, fields, rows);
}

void append_row(const QString& file_name, const QStringList& fields, const Row& row) {
    append_rows(file_name, fields, {row});
}
} // namespace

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
    struct Key {
        QString date, time;
        qsizetype index;
        QByteArrayView row;
    };
    // Newest first, file order among equals: a total order, so the answer
    // does not depend on the order looked through. Shared texts (a day's
    // four readings) compare at once.
    const auto same = [](const QString& a, const QString& b) {
        return a.constData() == b.constData() && a.size() == b.size();
    };
    const auto newer = [&](const Key& a, const Key& b) {
        if (!same(a.date, b.date) && a.date != b.date)
            return a.date > b.date;
        if (!same(a.time, b.time) && a.time != b.time)
            return a.time > b.time;
        return a.index < b.index;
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
        } else if (!spots_only || layout->value(fields, curve_at).isEmpty()) {
            Key key{layout->value(fields, date_at), layout->value(fields, time_at), index,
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

// ---------------------------------------------------------------- diet

void save_diet(double daily_target, double meals_per_day, const QList<DietFood>& components) {
    settle_held_changes();
    QList<Row> rows;
    for (DietFood c : components) {
        c.grams = num::whole(num::parse(c.grams).value_or(0));
        c.kcal = num::whole(num::parse(c.kcal).value_or(0));
        rows.append(tables::diet::to_row(c));
    }
    const QList<QPair<QString, QString>> keys = {
        {settings_keys::diet_daily_target,
         num::whole(std::isfinite(daily_target) ? daily_target : 0)},
        {settings_keys::diet_meals_per_day,
         QString::number(
             static_cast<long long>(std::isfinite(meals_per_day) ? std::trunc(meals_per_day) : 0))},
        {settings_keys::diet_saved_date, today_iso()},
    };

    // The diet is two files, saved both or neither. The three keys go in
    // one rewrite of the settings (the same rows as three set_setting calls
    // in turn).
    const std::optional<QByteArray> old_diet = disk::read_if_there(data_path(DIET_FILE));
    if (old_diet && !in_layout(DIET_FILE, *old_diet))
        read_data(DIET_FILE); // told, and written over by nothing
    QList<QStringList> settings = read_rows(SETTINGS_FILE);
    for (const auto& kv : keys) {
        const QString& key = kv.first;
        settings.removeIf([&](const QStringList& r) { return r.size() < 2 || r.at(0) == key; });
        settings.append({key, kv.second});
    }
    QByteArray diet_bytes, settings_bytes;
    table_bytes(diet_bytes, DIET_FIELDS(), rows);
    rows_bytes(settings_bytes, settings);
    save_together(data_dir(), {{DIET_FILE, diet_bytes}, {SETTINGS_FILE, settings_bytes}});
}

Diet load_diet() {
    Diet d;
    d.daily_target = get_setting(settings_keys::diet_daily_target);
    d.meals_per_day = get_setting(settings_keys::diet_meals_per_day);
    d.saved_date = get_setting(settings_keys::diet_saved_date);
    d.components = load_records(DIET_FILE, &tables::diet::from_row);
    return d;
}

// ---------------------------------------------------------------- own foods

namespace {
// The own foods' rows with a type each. A file from before foods had types
// (no type column), or a row whose type was left empty, holds dry foods:
// they read as "Dry" and are written back so, never with an empty type that
// would drop them from the pickers.
QList<Row> typed_food_rows() {
    QList<Row> rows = load_table(USER_FOODS_FILE);
    for (Row& r : rows)
        if (r.value(columns::own_food::type).trimmed().isEmpty())
            r.insert(columns::own_food::type, QStringLiteral("Dry"));
    return rows;
}
} // namespace

QList<FoodRecord> load_user_foods() {
    QList<FoodRecord> out;
    for (const Row& r : typed_food_rows()) {
        FoodRecord f;
        f.name = r.value(columns::own_food::name);
        f.type = r.value(columns::own_food::type);
        f.cals_per_g = num::parse(r.value(columns::own_food::cals_per_g)).value_or(0.0);
        f.fat = num::parse(r.value(columns::own_food::fat));
        f.moisture = num::parse(r.value(columns::own_food::moist));
        f.source = QStringLiteral("Your own entry");
        f.protein = num::parse(r.value(columns::own_food::protein));
        f.fibre = num::parse(r.value(columns::own_food::fibre));
        out.append(f);
    }
    return out;
}

namespace {
QString folded(const QString& name) {
    return name.trimmed().toLower();
}
QString opt_text(std::optional<double> v) {
    return v && std::isfinite(*v) ? num::shortest(*v) : QString();
}
} // namespace

void save_user_food(const QString& name, const QString& type, double cals_per_g,
                    std::optional<double> fat, std::optional<double> moisture,
                    std::optional<double> protein, std::optional<double> fibre) {
    settle_held_changes(); // before anything is read for the change
    QList<Row> rows = typed_food_rows();
    const QString key = folded(name);
    for (const Row& r : rows)
        if (folded(r.value(columns::own_food::name)) == key)
            return;
    Row row;
    row.insert(columns::own_food::name, name);
    row.insert(columns::own_food::type, type);
    row.insert(columns::own_food::cals_per_g,
               num::fixed(std::isfinite(cals_per_g) ? cals_per_g : 0.0, 3));
    row.insert(columns::own_food::fat, opt_text(fat));
    row.insert(columns::own_food::moist, opt_text(moisture));
    row.insert(columns::own_food::protein, opt_text(protein));
    row.insert(columns::own_food::fibre, opt_text(fibre));
    rows.append(row);
    write_table(USER_FOODS_FILE, USER_FOODS_FIELDS(), rows);
}

void delete_user_food(const QString& name) {
    settle_held_changes(); // before anything is read for the change
    QList<Row> rows = typed_food_rows();
    const QString key = folded(name);
    rows.removeIf([&](const Row& r) { return folded(r.value(columns::own_food::name)) == key; });
    write_table(USER_FOODS_FILE, USER_FOODS_FIELDS(), rows);
}

// ---------------------------------------------------------------- units

QString get_weight_unit() {
    const QString u = get_setting(settings_keys::weight_unit);
    return u == QStringLiteral("lbs") ? u : QStringLiteral("kg");
}

// ---------------------------------------------------------------- settings

std::optional<QString> find_setting(const QString& key) {
    const KeyValues kv = read_key_values(SETTINGS_FILE, false);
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
