// The CSV dialect of the data files: UTF-8 without a byte-order mark, comma
// separated, a field quoted only when it holds a comma, a double quote or a
// line break, doubled quotes inside, CR LF after every row.
#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

namespace csv {

// Splits file bytes into rows of fields. Reading never fails: one leading
// UTF-8 byte-order mark is dropped (spreadsheets add it on "CSV UTF-8"),
// CR LF, LF and bare CR all end a row outside quotes, quoted fields may hold
// line breaks, blank lines are skipped and a quote left open at the end of
// the file closes there. A field is cut at MAX_FIELD_CHARS.
// A row with more fields than MAX_ROW_FIELDS is no record of any table
// (the widest has seven columns): it is left out whole, and counted in
// `left_out` when given.
QList<QStringList> parse(const QByteArray& bytes, qsizetype* left_out = nullptr);

// Far more fields than any table has columns: such a row (a file of commas)
// is one unreadable row, never millions of empty fields held in memory.
inline constexpr qsizetype MAX_ROW_FIELDS = 256;

// Every text the program stores comes from a line edit, which holds at most
// 32767 characters; a longer field is damage or a hand edit, and shown whole
// it would stall the screen for minutes (a 50 MB name in a word-wrapped
// label), so the reader keeps only its start.
inline constexpr qsizetype MAX_FIELD_CHARS = 32767;

// The fields of one row while `scan` stands on it; each is decoded only
// when asked for, so that rows a reader does not want cost nothing.
class Fields {
public:
    Fields(const Fields&) = delete;
    Fields& operator=(const Fields&) = delete;
    ~Fields();
    qsizetype size() const;
    QString at(qsizetype i) const;
    // The field's own bytes when they are plain ASCII, unquoted: the same
    // text as at() gives, to compare without decoding it. Nothing for any
    // other field, which only at() can tell.
    std::optional<QByteArrayView> ascii(qsizetype i) const;
    QStringList all() const;
    // The row's own bytes, from its first field to the end of its last, for
    // reading the row again later with scan_rows().
    QByteArrayView bytes() const;
    // Ends the scan after this row: a reader that needs only the first rows
    // doesn't walk the rest of the file.
    void stop() const;

private:
    friend qsizetype scan_rows(QByteArrayView, const std::function<void(const Fields&)>&);
    Fields();
    class Impl;
    Impl* d = nullptr;
};

// Calls `on_row` for every row that parse() would give, in file order;
// returns how many rows were left out for having too many fields.
qsizetype scan(const QByteArray& bytes, const std::function<void(const Fields&)>& on_row);
// The same for rows cut from within a file (a file's start may carry a
// byte-order mark; rows within it never do). `rows` must outlive the call.
qsizetype scan_rows(QByteArrayView rows, const std::function<void(const Fields&)>& on_row);

// True when `bytes` are exactly what writing the header `fields` and then
// the file's own rows would give again: valid UTF-8, the header first,
// every row with as many fields as the header, quoted only where needed,
// CR LF after each. Appending to such a file needs no reparse.
bool is_canonical(const QByteArray& bytes, const QStringList& fields);

// One row, CR LF included.
QByteArray format_row(const QStringList& fields);

} // namespace csv
