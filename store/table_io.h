// A data file read and written as its table: the check that its bytes are
// laid out as its records, its rows read (those that are no record left
// out and told), and its rows written back or appended through the safe
// write. The store's record functions are built on these; nothing outside
// the store reads a data file this way.
#pragma once

#include "store/csv.h"
#include "store/key_values.h"
#include "store/tables/table.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>
#include <vector>

namespace storage::table_io {

// A data file's bytes, once they are known to be laid out as its records;
// else StoreError, and nothing reads it as such or writes over it until it
// is restored from a backup or moved away.
QByteArray read_data(const QString& file_name);
// Every row of a data file, with rows that are no record left out and told;
// gives how many were left out.
qsizetype scan_data(const QString& file_name, const QByteArray& bytes,
                    const std::function<void(const csv::Fields&)>& on_row);
QList<QStringList> read_rows(const QString& file_name);
void write_rows(const QString& file_name, const QList<QStringList>& rows);
// The bytes of rows as written, and of a table: its header, then each row's
// values in the order of `fields`.
void rows_bytes(QByteArray& out, const QList<QStringList>& rows);
void table_bytes(QByteArray& out, const QStringList& fields, const QList<Row>& rows);
// A key-value file; of a key written twice the first value counts, or the
// last when `later_wins`.
KeyValues read_key_values(const QString& file_name, bool later_wins);
// The same read from bytes already at hand (another computer's copy).
KeyValues key_values_in(const QByteArray& bytes, bool later_wins);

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

    // The same text as value(), as the row's own bytes where they are plain
    // ASCII (csv::Fields::ascii), or nothing where only value() can tell it.
    std::optional<QByteArrayView> ascii_value(const csv::Fields& fields, const Column* c) const {
        const qsizetype at = c ? position(*c, fields) : -1;
        return at < 0 ? QByteArrayView("") : fields.ascii(at);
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
                     const std::function<void(const Layout&, const csv::Fields&)>& on_row);
// Those rows, each as a map of its own.
QList<Row> load_rows_where(const QString& file_name, const QString& column,
                           const std::function<bool(const QString&)>& keep);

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

// Whether the bytes are laid out as that data file's records.
bool in_layout(const QString& file_name, const QByteArray& bytes);
// Every row of a table read by name, as a map each.
QList<Row> load_table(const QString& file_name);
// The table rewritten whole: its header `fields`, then the rows.
void write_table(const QString& file_name, const QStringList& fields, const QList<Row>& rows);

// Appends rows to a table, all in one safe write.
void append_rows(const QString& file_name, const QStringList& fields, const QList<Row>& added);
void append_row(const QString& file_name, const QStringList& fields, const Row& row);
// The bytes of rows appended as a file as the program writes it holds them.
void append_row_bytes(QByteArray& out, const QStringList& fields, const Row& row);
// Rows laid out already (`lines`, with append_row_bytes) appended in one
// safe write; a file not as the program writes it is rewritten whole, with
// `added` as the rows.
void append_lines(const QString& file_name, const QStringList& fields, const QByteArray& lines,
                  const std::function<QList<Row>()>& added);

} // namespace storage::table_io
