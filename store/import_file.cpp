#include "store/import_file.h"

#include "store/csv.h"
#include "store/numbers.h"
#include "store/storage.h"

#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <QStringDecoder>
#include <array>
#include <cmath>

namespace import_file {

namespace {

[[noreturn]] void fail(const QString& path, const QString& why) {
    throw storage::StoreError(
        QStringLiteral("Couldn't read %1: %2").arg(QFileInfo(path).fileName(), why));
}

[[noreturn]] void too_large(qint64 size) {
    throw storage::StoreError(
        QStringLiteral("This file is %1 MB, too large to be an export of readings: files of up to "
                       "50 MB can be imported.")
            // Rounded up, so that a file just over the limit never reads
            // as "50.0 MB".
            .arg(num::fixed(std::ceil(double(size) / 100'000.0) / 10.0, 1)));
}

bool go_on(const Progress& progress, qint64 done, qint64 total) {
    if (!progress)
        return true;
    const int percent = total > 0 ? int(done * 100 / total) : 100;
    return progress(percent);
}

} // namespace

QByteArray read_bytes(const QString& path, const Progress& progress) {
    const QFileInfo info(path);
    if (!info.exists())
        fail(path, QStringLiteral("the file is not there any more."));
    // A pipe or a device would never end, or block the program.
    if (!info.isFile())
        fail(path, QStringLiteral("it is not an ordinary file."));
    if (info.size() > MAX_BYTES)
        too_large(info.size());
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        fail(path, f.errorString());
    const qint64 total = f.size();
    QByteArray bytes;
    bytes.reserve(qsizetype(total));
    constexpr qint64 CHUNK = qint64{1024} * 1024;
    for (;;) {
        if (!go_on(progress, bytes.size(), total))
            throw Cancelled{};
        const QByteArray chunk = f.read(CHUNK);
        if (f.error() != QFileDevice::NoError)
            fail(path, f.errorString());
        if (chunk.isEmpty())
            break;
        bytes += chunk;
        // The file may have grown since it was measured.
        if (bytes.size() > MAX_BYTES)
            too_large(bytes.size());
    }
    return bytes;
}

QString decode(QByteArrayView bytes) {
    const auto encoding = QStringConverter::encodingForData(bytes);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    return decoder.decode(bytes);
}

bool looks_like_text(QStringView text) {
    for (QChar c : text.left(8192))
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\r' && c != u'\n')
            return false;
    return true;
}

QChar detect_delimiter(QStringView text) {
    static constexpr std::array<char16_t, 3> CANDIDATES = {u',', u';', u'\t'};
    std::array<qsizetype, 3> best{};
    qsizetype line_start = 0;
    for (int line = 0; line < 5 && line_start < text.size(); ++line) {
        std::array<qsizetype, 3> counts{};
        bool quoted = false;
        qsizetype i = line_start;
        for (; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c == u'"')
                quoted = !quoted;
            else if (!quoted && (c == u'\n' || c == u'\r'))
                break;
            else if (!quoted)
                for (size_t k = 0; k < CANDIDATES.size(); ++k)
                    counts[k] += c == QChar(CANDIDATES[k]);
        }
        for (size_t k = 0; k < CANDIDATES.size(); ++k)
            best[k] = std::max(best[k], counts[k]);
        line_start = i + 1;
    }
    size_t chosen = 0;
    for (size_t k = 1; k < CANDIDATES.size(); ++k)
        if (best[k] > best[chosen])
            chosen = k;
    return QChar(CANDIDATES[chosen]);
}

// The data files' own reader knows only commas and UTF-8 bytes; exports
// come with semicolons and tabs too, so this one reads decoded text with
// the delimiter it is given.
void scan(QStringView text, QChar delimiter, const std::function<bool(const QStringList&)>& on_row,
          const Progress& progress) {
    const qsizetype n = text.size();
    QStringList row;
    QString field;
    bool row_has_content = false;
    qsizetype next_report = 0;
    auto add = [&](QChar c) {
        if (field.size() < csv::MAX_FIELD_CHARS)
            field.append(c);
    };
    auto end_field = [&] {
        if (row.size() < MAX_FIELDS)
            row.append(field);
        field.clear();
    };
    // False when the reader wants no more rows.
    auto end_row = [&]() -> bool {
        if (!row_has_content && field.isEmpty())
            return true;
        end_field();
        const bool more = on_row(row);
        row.clear();
        row_has_content = false;
        return more;
    };
    qsizetype i = 0;
    while (i < n) {
        if (i >= next_report) {
            if (!go_on(progress, i, n))
                throw Cancelled{};
            next_report = i + qsizetype{256} * 1024;
        }
        const QChar c = text.at(i);
        if (c == u'"') {
            row_has_content = true;
            // A quoted piece; a quote left open closes at the end.
            for (++i; i < n; ++i) {
                const QChar q = text.at(i);
                if (q == u'"') {
                    if (i + 1 < n && text.at(i + 1) == u'"') {
                        add(q);
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                add(q);
            }
            continue;
        }
        if (c == delimiter) {
            row_has_content = true;
            end_field();
            ++i;
            continue;
        }
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            ++i;
            if (!end_row())
                return;
            continue;
        }
        add(c);
        ++i;
    }
    end_row();
    if (progress)
        progress(100);
}

} // namespace import_file
