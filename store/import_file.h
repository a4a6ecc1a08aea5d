// Reading a file of readings that another program wrote (a sensor's or a
// meter's export): UTF-8 with or without a byte-order mark or UTF-16 by its
// mark, comma, semicolon or tab between the fields, at most 50 MB.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

namespace import_file {

// A sensor's ninety days of readings every fifteen minutes make about
// 1.5 MB; anything far above that is not a readings export. A true 50 MB
// (not 50 MiB), as the message about it says.
inline constexpr qint64 MAX_BYTES = 50'000'000;
// Exports have a few dozen columns at most; the rest of a wider row is
// dropped so that a line of nothing but delimiters costs no memory.
inline constexpr qsizetype MAX_FIELDS = 64;

// Told how far the work has come (0 to 100); answering false stops it.
using Progress = std::function<bool(int percent)>;

// Thrown when the progress answered false.
struct Cancelled {};

// The file's bytes. Throws storage::StoreError with the reason (the size
// when above MAX_BYTES) and Cancelled when stopped.
QByteArray read_bytes(const QString& path, const Progress& progress = {});

// Text by the byte-order mark (UTF-8, UTF-16 LE or BE, UTF-32); without
// one, UTF-8. The mark itself is dropped.
QString decode(QByteArrayView bytes);

// False when the start of the text holds control characters that no
// export of readings has (a picture, an archive, a program).
bool looks_like_text(QStringView text);

// The delimiter of the header: of comma, semicolon and tab, the one found
// most often outside quotes on one of the first lines; a comma on a tie.
QChar detect_delimiter(QStringView text);

// Calls `on_row` for every row that is not blank, in file order, until it
// answers false. Fields may be quoted ("5,6" with a comma inside), doubled
// quotes read as one, and a quoted field may hold line breaks. A field is
// cut at csv::MAX_FIELD_CHARS, a row at MAX_FIELDS. Throws Cancelled when
// the progress answers false.
void scan(QStringView text, QChar delimiter, const std::function<bool(const QStringList&)>& on_row,
          const Progress& progress = {});

} // namespace import_file
