#include "store/csv.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace csv {

namespace {

// UTF-8 to text, keeping a byte-order mark as the character it is: Qt's
// decoder drops one at the start of what it is given, which is right only
// at the start of the file.
QString decode(const char* from, qsizetype length) {
    if (length >= 3 && from[0] == '\xEF' && from[1] == '\xBB' && from[2] == '\xBF')
        return QChar(0xFEFF) + decode(from + 3, length - 3);
    return QString::fromUtf8(from, length);
}

// The four bytes that end or quote a field.
constexpr std::array<bool, 256> MARKS = [] {
    std::array<bool, 256> t{};
    t[uchar(',')] = t[uchar('"')] = t[uchar('\r')] = t[uchar('\n')] = true;
    return t;
}();
inline bool is_mark(char c) {
    return MARKS[uchar(c)];
}

// The first CR or LF at or after `p` (or `end`), counting the commas on
// the way and noting any quote. Sixteen bytes at a time where the processor
// has SSE2 (every x86-64 does): a byte loop over years of readings took as
// long as writing them, and neither Qt nor the C library offers a
// counting search.
const char* to_line_end(const char* p, const char* end, qsizetype& commas, bool& quote) {
#if defined(__SSE2__)
    const __m128i comma = _mm_set1_epi8(','), dq = _mm_set1_epi8('"'), cr = _mm_set1_epi8('\r'),
                  lf = _mm_set1_epi8('\n');
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const unsigned ends =
            unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
        unsigned commas_at = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, comma)));
        unsigned quotes_at = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, dq)));
        if (ends) {
            const int at = std::countr_zero(ends);
            const unsigned before = (1u << at) - 1;
            commas += std::popcount(commas_at & before);
            quote |= (quotes_at & before) != 0;
            return p + at;
        }
        commas += std::popcount(commas_at);
        quote |= quotes_at != 0;
        p += 16;
    }
#endif
    for (; p < end && *p != '\r' && *p != '\n'; ++p) {
        commas += *p == ',';
        quote |= *p == '"';
    }
    return p;
}

} // namespace

// The fields of one row as spans of the file's bytes, decoded only when
// asked for. A field without quotes is its bytes; one with quotes is
// decoded piece by piece between the quote marks, doubled quotes read as
// one. Decoding between ASCII marks gives the same text as decoding the
// whole file first.
class Fields::Impl {
public:
    struct Span {
        const char* from;
        const char* to;
        bool plain;
    };
    // The row's fields are spans[0, count): the vector only grows, so a
    // new field is a store into room already there.
    std::vector<Span> spans = std::vector<Span>(32);
    size_t count = 0;
    mutable bool stopped = false;
    // Dates, times, units and options repeat from row to row: each short
    // field is decoded once and then shared, which saves most of the
    // allocations and the memory of a large file.
    mutable QHash<QByteArrayView, QString> seen;
    static constexpr qsizetype SHARED_MAX = 40;

    QString text(const Span& s) const {
        const qsizetype length = s.to - s.from;
        if (s.plain) {
            if (length == 0)
                return QString();
            if (length > SHARED_MAX) {
                // No character takes more than three bytes per UTF-16 unit,
                // so this many bytes always hold the whole kept start.
                QString t = decode(s.from, std::min(length, 3 * MAX_FIELD_CHARS + 3));
                t.truncate(MAX_FIELD_CHARS);
                return t;
            }
            const QByteArrayView key(s.from, length);
            const auto it = seen.constFind(key);
            if (it != seen.constEnd())
                return *it;
            QString t = decode(s.from, length);
            seen.insert(key, t);
            return t;
        }
        QString out;
        const char* p = s.from;
        const char* piece = p;
        bool in_quotes = false;
        while (p < s.to && out.size() < MAX_FIELD_CHARS) {
            if (p - piece > 3 * MAX_FIELD_CHARS) {
                // A long run without quotes: decode it in bounded pieces.
                out += decode(piece, p - piece);
                piece = p;
            }
            if (*p != '"') {
                ++p;
            } else if (in_quotes && p + 1 < s.to && p[1] == '"') {
                out += decode(piece, p + 1 - piece); // keeps one of the two
                p += 2;
                piece = p;
            } else {
                out += decode(piece, p - piece);
                in_quotes = !in_quotes;
                piece = ++p;
            }
        }
        if (out.size() < MAX_FIELD_CHARS)
            out += decode(piece, std::min<qsizetype>(s.to - piece, 3 * MAX_FIELD_CHARS + 3));
        out.truncate(MAX_FIELD_CHARS);
        return out;
    }
};

Fields::Fields() : d(new Impl) {}
Fields::~Fields() {
    delete d;
}
qsizetype Fields::size() const {
    return qsizetype(d->count);
}
QString Fields::at(qsizetype i) const {
    if (i < 0 || size_t(i) >= d->count)
        throw std::out_of_range("csv::Fields::at");
    return d->text(d->spans[size_t(i)]);
}
std::optional<QByteArrayView> Fields::ascii(qsizetype i) const {
    if (i < 0 || size_t(i) >= d->count)
        throw std::out_of_range("csv::Fields::ascii");
    const Impl::Span& s = d->spans[size_t(i)];
    if (!s.plain || s.to - s.from > MAX_FIELD_CHARS)
        return std::nullopt;
    if (std::any_of(s.from, s.to, [](char c) { return uchar(c) >= 0x80; }))
        return std::nullopt;
    return QByteArrayView(s.from, s.to);
}
QByteArrayView Fields::bytes() const {
    if (d->count == 0)
        return {};
    return QByteArrayView(d->spans[0].from, d->spans[d->count - 1].to);
}
void Fields::stop() const {
    d->stopped = true;
}
QStringList Fields::all() const {
    QStringList out;
    out.reserve(qsizetype(d->count));
    for (size_t i = 0; i < d->count; ++i)
        out.append(d->text(d->spans[i]));
    return out;
}

qsizetype scan(const QByteArray& bytes, const std::function<void(const Fields&)>& on_row) {
    const char* p = bytes.constData();
    const char* const end = p + bytes.size();
    // One mark is the spreadsheet's; the file was always read as if decoded
    // whole, which drops a second one too.
    for (int marks = 0;
         marks < 2 && end - p >= 3 && p[0] == '\xEF' && p[1] == '\xBB' && p[2] == '\xBF'; ++marks)
        p += 3;
    return scan_rows(QByteArrayView(p, end - p), on_row);
}

qsizetype scan_rows(QByteArrayView rows, const std::function<void(const Fields&)>& on_row) {
    const char* p = rows.data();
    const char* const end = p + rows.size();
    Fields fields;
    std::vector<Fields::Impl::Span>& spans = fields.d->spans;
    size_t& count = fields.d->count;
    const char* start = p; // start of the current field
    bool plain = true;
    bool row_has_content = false;
    bool too_wide = false;
    qsizetype left_out = 0;
    auto add_span = [&](const char* field_end) {
        if (count == size_t(MAX_ROW_FIELDS)) [[unlikely]] {
            too_wide = true; // the rest of the row is only walked
            return;
        }
        if (count == spans.size()) [[unlikely]]
            spans.resize(spans.size() * 2);
        spans[count++] = {start, field_end, plain};
    };
    auto end_row = [&](const char* field_end) {
        if (row_has_content || field_end > start) {
            add_span(field_end);
            if (too_wide)
                ++left_out;
            else
                on_row(fields);
        }
        count = 0;
        plain = true;
        row_has_content = false;
        too_wide = false;
    };
    while (p < end && !fields.d->stopped) {
        // Most bytes are none of the four that mean something: skip them in
        // one tight loop.
        while (p < end && !is_mark(*p))
            ++p;
        if (p == end)
            break;
        const char c = *p;
        if (c == '"') {
            row_has_content = true;
            plain = false;
            for (++p;; ++p) { // a quote left open closes at the end
                p = static_cast<const char*>(std::memchr(p, '"', size_t(end - p)));
                if (!p) {
                    p = end;
                    break;
                }
                if (p + 1 < end && p[1] == '"') {
                    ++p;
                    continue;
                }
                break;
            }
            if (p < end)
                ++p;
        } else if (c == ',') {
            row_has_content = true;
            add_span(p);
            plain = true;
            start = ++p;
        } else {
            const char* field_end = p;
            const bool blank = !row_has_content && field_end == start;
            if (c == '\r' && p + 1 < end && p[1] == '\n')
                ++p;
            ++p;
            end_row(field_end);
            // Blank lines are skipped: a run of them is passed in one go.
            if (blank)
                while (p < end && (*p == '\n' || *p == '\r'))
                    ++p;
            start = p;
        }
    }
    if (!fields.d->stopped)
        end_row(p);
    return left_out;
}

QList<QStringList> parse(const QByteArray& bytes, qsizetype* left_out) {
    QList<QStringList> rows;
    const qsizetype n = scan(bytes, [&](const Fields& fields) { rows.append(fields.all()); });
    if (left_out)
        *left_out = n;
    return rows;
}

bool is_canonical(const QByteArray& bytes, const QStringList& fields) {
    const QByteArray header = format_row(fields);
    // Bytes that open with a byte-order mark lose it to the reader, so no
    // rewrite gives them back (a header field may itself start with U+FEFF).
    if (!bytes.startsWith(header) || bytes.startsWith("\xEF\xBB\xBF") || !bytes.isValidUtf8())
        return false;
    const qsizetype width = fields.size();
    const char* p = bytes.constData() + header.size();
    const char* const end = bytes.constData() + bytes.size();
    while (p < end) {
        // Most rows hold no quote: such a row is as written when it has one
        // comma fewer than the header has fields and ends in CR LF. The
        // counting has no branch but the row's end, which keeps the check of
        // a large log cheap next to the write it comes before.
        const char* const row = p;
        qsizetype commas = 0;
        bool quote = false;
        p = to_line_end(p, end, commas, quote);
        if (!quote && p - row <= MAX_FIELD_CHARS) {
            if (commas != width - 1 || (width == 1 && p == row))
                return false; // an empty one-field row reads as a blank line
            if (end - p < 2 || p[0] != '\r' || p[1] != '\n')
                return false;
            p += 2;
            continue;
        }
        // Field by field: quotes (which may hold line breaks) or a long row.
        p = row;
        for (qsizetype f = 0; f < width; ++f) {
            const char* start = p;
            if (p < end && *p == '"') {
                bool needed = false; // a quoted field must hold , " CR or LF
                for (++p;; ++p) {
                    if (p >= end)
                        return false;
                    if (*p == '"') {
                        if (p + 1 < end && p[1] == '"') {
                            needed = true;
                            ++p;
                            continue;
                        }
                        ++p;
                        break;
                    }
                    if (*p == ',' || *p == '\r' || *p == '\n')
                        needed = true;
                }
                if (!needed)
                    return false;
            } else {
                while (p < end && !is_mark(*p))
                    ++p;
                if (p < end && *p == '"')
                    return false;
                if (width == 1 && p == start)
                    return false; // an empty one-field row reads as a blank line
            }
            // The reader keeps only the start of an overlong field, so a
            // rewrite would cut it: such a file is not as written.
            if (p - start > MAX_FIELD_CHARS)
                return false;
            const bool last = f == width - 1;
            if (!last) {
                if (p >= end || *p != ',')
                    return false;
                ++p;
            }
        }
        if (end - p < 2 || p[0] != '\r' || p[1] != '\n')
            return false;
        p += 2;
    }
    return true;
}

QByteArray format_row(const QStringList& fields) {
    QByteArray out;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i)
            out.append(',');
        const QString& f = fields.at(i);
        const bool quote = f.contains(QLatin1Char(',')) || f.contains(QLatin1Char('"')) ||
                           f.contains(QLatin1Char('\n')) || f.contains(QLatin1Char('\r'));
        if (quote) {
            QString q = f;
            q.replace(QLatin1String("\""), QLatin1String("\"\""));
            out.append('"').append(q.toUtf8()).append('"');
        } else {
            out.append(f.toUtf8());
        }
    }
    out.append("\r\n");
    return out;
}

} // namespace csv
