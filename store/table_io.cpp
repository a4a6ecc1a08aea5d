#include "store/table_io.h"

#include "store/columns.h"
#include "store/data_folder.h"
#include "store/numbers.h"
#include "store/safe_write.h"
#include "store/store.h"
#include "store/tables/registry.h"
#include "store/tables/weigh_ins.h"

#include <QDate>
#include <QHash>
#include <utility>

namespace storage {

namespace {

// Rows of a file that are no record (a row of thousands of commas) are left
// out; the owner hears of them once per file and session.
void note_left_out(const QString& file_name, qsizetype rows) {
    Store::current().note_left_out(file_name, rows);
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
    return t && !t->columns.isEmpty() ? t->columns : tables::weigh_ins::table().columns;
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

} // namespace

namespace table_io {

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

void rows_bytes(QByteArray& out, const QList<QStringList>& rows) {
    for (const QStringList& row : rows)
        out += csv::format_row(row);
}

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

void write_rows(const QString& file_name, const QList<QStringList>& rows) {
    atomic_write(data_path(file_name), [&](QByteArray& out) { rows_bytes(out, rows); });
}

namespace {
// A key-value file's items as its rows come: each key once, its first
// value or its last. Keys looked up in a hash: a damaged file of a million
// lines reads in time proportional to it.
class KeyCollector {
public:
    explicit KeyCollector(bool later_wins) : m_later_wins(later_wins) {}
    void add(const csv::Fields& row) {
        if (row.size() < 2)
            return;
        const QString key = row.at(0);
        const auto found = m_at.constFind(key);
        if (found == m_at.constEnd()) {
            m_at.insert(key, m_items.size());
            m_items.append({key, row.at(1)});
        } else if (m_later_wins) {
            m_items[*found].second = row.at(1);
        }
    }
    KeyValues take() { return KeyValues(std::move(m_items)); }

private:
    bool m_later_wins;
    QList<QPair<QString, QString>> m_items;
    QHash<QString, qsizetype> m_at;
};
} // namespace

KeyValues read_key_values(const QString& file_name, bool later_wins) {
    KeyCollector keys(later_wins);
    scan_data(file_name, read_data(file_name), [&](const csv::Fields& row) { keys.add(row); });
    return keys.take();
}

KeyValues key_values_in(const QByteArray& bytes, bool later_wins) {
    KeyCollector keys(later_wins);
    csv::scan(bytes, [&](const csv::Fields& row) { keys.add(row); });
    return keys.take();
}

// Calls `on_row` with the table's layout for every row of a table read by
// name whose `column` passes `keep` (every row when there is no test). Rows
// left out are never built, which counts with years of records.
void scan_rows_where(const QString& file_name, const QString& column,
                     const std::function<bool(const QString&)>& keep,
                     const std::function<void(const Layout&, const csv::Fields&)>& on_row) {
    std::optional<Layout> layout;
    const Layout::Column* tested = nullptr;
    // The tested field of each row in one string used again row after row:
    // years of rows, most of them left out, make no string each. Written by
    // hand, as Qt 6.4 has no call that decodes into a string's own buffer.
    QString text;
    const auto tested_text = [&](const csv::Fields& fields) -> const QString& {
        const std::optional<QByteArrayView> ascii = layout->ascii_value(fields, tested);
        if (!ascii) {
            text = layout->value(fields, tested);
            return text;
        }
        text.resize(ascii->size());
        QChar* out = text.data();
        for (const char c : *ascii)
            *out++ = QLatin1Char(c);
        return text;
    };
    scan_data(file_name, read_data(file_name), [&](const csv::Fields& fields) {
        if (!layout) {
            layout.emplace(fields.all());
            tested = layout->find(column);
        } else if (!keep || keep(tested_text(fields))) {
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
            for (const Row& row : added)
                append_row_bytes(out, fields, row);
        });
        return;
    }
    QList<Row> rows = load_table(file_name);
    rows.append(added);
    write_table(file_name, fields, rows);
}

void append_row_bytes(QByteArray& out, const QStringList& fields, const Row& row) {
    QStringList line;
    line.reserve(fields.size());
    for (const QString& f : fields)
        line.append(row.value(f));
    out += csv::format_row(line);
}

void append_lines(const QString& file_name, const QStringList& fields, const QByteArray& lines,
                  const std::function<QList<Row>()>& added) {
    settle_held_changes(); // before anything is read for the change
    const QString path = data_path(file_name);
    const QByteArray bytes = read_data(file_name);
    if (csv::is_canonical(bytes, fields)) {
        atomic_write(path, [&](QByteArray& out) {
            out.reserve(bytes.size() + lines.size());
            out += bytes;
            out += lines;
        });
        return;
    }
    QList<Row> rows = load_table(file_name);
    rows.append(added());
    write_table(file_name, fields, rows);
}

void append_row(const QString& file_name, const QStringList& fields, const Row& row) {
    append_rows(file_name, fields, {row});
}

QList<Row> load_table(const QString& file_name) {
    return load_rows_where(file_name, QString(), {});
}

void write_table(const QString& file_name, const QStringList& fields, const QList<Row>& rows) {
    settle_held_changes(); // before anything is read for the change
    atomic_write(data_path(file_name), [&](QByteArray& out) { table_bytes(out, fields, rows); });
}

} // namespace table_io

} // namespace storage
