#include "care/reading_import.h"

#include "care/glucose.h"
#include "store/numbers.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <map>

namespace reading_import {

using glucose::MGDL;
using glucose::MMOL;

namespace {

// A sensor export's header is 19 columns or more; its first line (and a
// clinic's second) is far shorter.
constexpr qsizetype SENSOR_HEADER_MIN = 19;
namespace sensor_column {
constexpr qsizetype device = 0;
constexpr qsizetype stamp = 2;
constexpr qsizetype type = 3;
constexpr qsizetype historic = 4;
constexpr qsizetype scan = 5;
constexpr qsizetype strip = 14;
} // namespace sensor_column

QString field(const QStringList& row, qsizetype at) {
    return at >= 0 && at < row.size() ? row.at(at).trimmed() : QString();
}

// The unit a header names, or none.
QString unit_in(const QString& text) {
    if (text.contains(QLatin1StringView("mg/dl"), Qt::CaseInsensitive))
        return MGDL;
    if (text.contains(QLatin1StringView("mmol/l"), Qt::CaseInsensitive))
        return MMOL;
    return QString();
}

// A unit column's text: anything with "mmol" or "mg" in it.
QString unit_of_cell(const QString& text) {
    if (text.contains(QLatin1StringView("mmol"), Qt::CaseInsensitive))
        return MMOL;
    if (text.contains(QLatin1StringView("mg"), Qt::CaseInsensitive))
        return MGDL;
    return QString();
}

// A value with "." or "," as its decimal mark.
std::optional<double> read_value(QString text) {
    text = text.trimmed();
    if (text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('.')))
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    return num::parse(text);
}

struct DateParts {
    int first = 0, second = 0, third = 0;
    bool year_first = false;
};

std::optional<DateParts> date_parts(const QString& text) {
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{1,4})[-/.](\\d{1,2})[-/.](\\d{1,4})\\.?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    DateParts p;
    p.first = m.captured(1).toInt();
    p.second = m.captured(2).toInt();
    p.third = m.captured(3).toInt();
    p.year_first = m.capturedLength(1) == 4;
    if (!p.year_first && m.capturedLength(3) != 4 && m.capturedLength(3) != 2)
        return std::nullopt;
    return p;
}

QDate to_date(const DateParts& p, DateOrder order) {
    auto year = [](int y) { return y < 100 ? 2000 + y : y; };
    if (p.year_first)
        return QDate(p.first, p.second, p.third);
    switch (order) {
    case DateOrder::DayMonthYear:
        return QDate(year(p.third), p.second, p.first);
    case DateOrder::MonthDayYear:
        return QDate(year(p.third), p.first, p.second);
    default:
        return QDate();
    }
}

// A time of day and, when the stamp names one, its offset from UTC.
struct TimeOfDay {
    QTime time; // to the second
    std::optional<int> offset_seconds;
};

// "7:32", "07:32:10", "7:32 PM", "7:32 p.m.", and ISO 8601's
// "19:09:59.123Z" or "19:09:59+02:00".
TimeOfDay read_time(const QString& text) {
    static const QRegularExpression re(QStringLiteral(
        "^\\s*(\\d{1,2}):(\\d{2})(?::(\\d{2})(?:[.,]\\d+)?)?\\s*(?:([AaPp])\\.?\\s*[Mm]\\.?)?"
        "\\s*(Z|[+-]\\d{2}(?::?\\d{2})?)?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return {};
    int hour = m.captured(1).toInt();
    const int minute = m.captured(2).toInt();
    const int second = m.captured(3).toInt();
    const QString half = m.captured(4).toLower();
    if (!half.isEmpty()) {
        if (hour < 1 || hour > 12)
            return {};
        hour = hour % 12 + (half == QLatin1StringView("p") ? 12 : 0);
    }
    if (hour > 23 || minute > 59 || second > 59)
        return {};
    TimeOfDay out{QTime(hour, minute, second), std::nullopt};
    const QString zone = m.captured(5);
    if (zone == QLatin1StringView("Z")) {
        out.offset_seconds = 0;
    } else if (!zone.isEmpty()) {
        const QString digits = QString(zone.mid(1)).remove(QLatin1Char(':'));
        const int hours = digits.left(2).toInt();
        const int minutes = digits.size() >= 4 ? digits.mid(2, 2).toInt() : 0;
        if (hours > 14 || minutes > 59)
            return {};
        out.offset_seconds =
            (zone.startsWith(QLatin1Char('-')) ? -1 : 1) * (hours * 3600 + minutes * 60);
    }
    return out;
}

// A date and a time, as one text ("04-09-2021 07:32") or as two.
struct Stamp {
    QString date;
    QString time;
};

Stamp split_stamp(const QString& text) {
    const QString t = text.trimmed();
    qsizetype at = t.indexOf(QLatin1Char(' '));
    if (at < 0)
        at = t.indexOf(QLatin1Char('T'));
    if (at < 0)
        return {t, QString()};
    return {t.left(at), t.mid(at + 1).trimmed()};
}

// A cell holding a date (and perhaps a time): "14-09-2021 00:05",
// "2021/09/14", "2026-04-05T20:30:29.000Z".
bool holds_date(const QString& cell) {
    const QString t = cell.trimmed();
    if (t.size() < 6 || t.size() > 40 || !t.at(0).isDigit())
        return false;
    const auto p = date_parts(split_stamp(t).date);
    if (!p)
        return false;
    return p->year_first ? to_date(*p, DateOrder::YearMonthDay).isValid()
                         : to_date(*p, DateOrder::DayMonthYear).isValid() ||
                               to_date(*p, DateOrder::MonthDayYear).isValid();
}

bool has_word(const QString& text, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (text.contains(QLatin1StringView(w), Qt::CaseInsensitive))
            return true;
    return false;
}

// How surely a header's column holds glucose: 3 a sensor's glucose, 2 any
// glucose, 1 a blood-glucose abbreviation or a unit, 0 not at all.
int glucose_rank(const QString& header) {
    const QString h = header.trimmed();
    // A rate of change names a unit per minute; an insulin's value is no
    // glucose.
    if (has_word(h, {"rate", "trend", "/min", "insulin", "isig", "calibration", "ketone"}))
        return 0;
    if (has_word(h, {"sensor glucose", "glucose value", "sgv"}) ||
        h.compare(QLatin1StringView("sgv"), Qt::CaseInsensitive) == 0)
        return 3;
    if (has_word(h, {"glucose", "glukose", "glucosa", "glycémie", "glicemia", "blood sugar"}))
        return 2;
    static const QRegularExpression bg(QStringLiteral("\\bbg\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    if (bg.match(h).hasMatch() || has_word(h, {"mg/dl", "mmol/l"}))
        return 1;
    return 0;
}

int best_glucose_rank(const QStringList& header) {
    int best = 0;
    for (const QString& h : header)
        best = std::max(best, glucose_rank(h));
    return best;
}

// A column that names each row's kind.
bool names_kind(const QString& header) {
    static const QStringList KIND = {
        QStringLiteral("type"),      QStringLiteral("event type"),  QStringLiteral("event"),
        QStringLiteral("eventtype"), QStringLiteral("record type"), QStringLiteral("kind"),
        QStringLiteral("category"),  QStringLiteral("data type"),   QStringLiteral("typ"),
        QStringLiteral("tipo"),      QStringLiteral("entry type")};
    return KIND.contains(header.trimmed().toLower());
}

// What a row's kind says it is: a sensor's glucose, a blood meter's, some
// other glucose, or nothing (a meal, steps, an alert, a note).
std::optional<Source> glucose_kind(const QString& kind) {
    const QString k = kind.trimmed().toLower();
    static const QRegularExpression bg(QStringLiteral("\\b(bg|mbg|smbg)\\b"));
    if (has_word(k, {"egv", "sgv", "sensor", "cgm", "interstitial"}))
        return Source::Sensor;
    if (has_word(k, {"calibration", "meter", "finger", "blood", "capillary"}) ||
        bg.match(k).hasMatch())
        return Source::Strip;
    if (has_word(k, {"glucose", "glukose", "glucosa", "glycémie", "glicemia", "sugar"}))
        return Source::Other;
    return std::nullopt;
}

// One row as it matters for the import.
struct Raw {
    enum Kind { Reading, NotReading, Unreadable } kind = Unreadable;
    Stamp stamp;
    QString value;
    QString unit; // from a unit column
    Source source = Source::Other;
};

// "Low" and "High": a sensor's word for a reading outside what it can
// measure.
int beyond_range(const QString& value) {
    const QString v = value.trimmed().toLower();
    if (v == QLatin1StringView("low") || v == QLatin1StringView("lo"))
        return -1;
    if (v == QLatin1StringView("high") || v == QLatin1StringView("hi"))
        return 1;
    return 0;
}

// The end of a sensor's range in `unit`: 40 or 400 mg/dL, 2.2 or 22.2 mmol/L.
double range_end(int beyond, const QString& unit) {
    if (unit == MGDL)
        return beyond < 0 ? 40.0 : 400.0;
    return beyond < 0 ? 2.2 : 22.2;
}

// Spreadsheet yes/no words that say a row is not a control test.
bool marks_control(const QString& text) {
    static const QStringList NO = {
        QStringLiteral("0"),    QStringLiteral("no"),  QStringLiteral("n"), QStringLiteral("false"),
        QStringLiteral("nein"), QStringLiteral("non"), QStringLiteral("-")};
    const QString t = text.trimmed().toLower();
    return !t.isEmpty() && !NO.contains(t);
}

Raw classify_sensor(const QStringList& row) {
    namespace c = sensor_column;
    Raw raw;
    bool whole = false;
    const int type = field(row, c::type).toInt(&whole);
    if (!whole)
        return raw;
    raw.stamp = split_stamp(field(row, c::stamp));
    switch (type) {
    case 0:
        raw.source = Source::Sensor;
        raw.value = field(row, c::historic);
        break;
    case 1:
        // The newest sensors record every minute on their own; what the
        // reader shows on a scan is a view of those, not a reading.
        if (field(row, c::device).contains(QLatin1StringView("Libre 3"), Qt::CaseInsensitive)) {
            raw.kind = Raw::NotReading;
            return raw;
        }
        raw.source = Source::Scan;
        raw.value = field(row, c::scan);
        break;
    case 2:
        raw.source = Source::Strip;
        raw.value = field(row, c::strip);
        break;
    default:
        raw.kind = Raw::NotReading;
        return raw;
    }
    raw.kind = raw.value.isEmpty() ? Raw::Unreadable : Raw::Reading;
    return raw;
}

Raw classify_other(const QStringList& row, const Mapping& m) {
    Raw raw;
    if (m.control >= 0 && marks_control(field(row, m.control))) {
        raw.kind = Raw::NotReading;
        return raw;
    }
    if (m.type >= 0) {
        const QString kind = field(row, m.type);
        if (!kind.isEmpty()) {
            const auto source = glucose_kind(kind);
            if (!source) {
                raw.kind = Raw::NotReading;
                return raw;
            }
            raw.source = *source;
        }
    }
    raw.value = field(row, m.value);
    if (raw.value.isEmpty()) {
        // A line of the meter's log without a glucose value: insulin, a
        // meal, a note.
        raw.kind = Raw::NotReading;
        return raw;
    }
    raw.stamp = m.time >= 0 ? Stamp{field(row, m.date), field(row, m.time)}
                            : split_stamp(field(row, m.date));
    raw.unit = m.unit >= 0 ? field(row, m.unit) : QString();
    raw.kind = Raw::Reading;
    return raw;
}

// What a meter or a sensor can read: 0.6 to 33.3 mmol/L, 10 to 600 mg/dL.
bool plausible(double value, const QString& unit) {
    return unit == MGDL ? value >= 10.0 && value <= 600.0 : value >= 0.6 && value <= 33.3;
}

bool is_sensor(Source s) {
    return s == Source::Sensor || s == Source::Scan;
}

bool at_limit(double value, const QString& unit) {
    const double mg = glucose::convert(value, unit, MGDL);
    return mg <= 40.0 || mg >= 500.0;
}

bool low(double value, const QString& unit) {
    return unit == MGDL ? value < 80.0 : value < 4.4;
}

QString ordinal(int n) {
    const char* suffix = "th";
    if (n % 100 < 11 || n % 100 > 13) {
        if (n % 10 == 1)
            suffix = "st";
        else if (n % 10 == 2)
            suffix = "nd";
        else if (n % 10 == 3)
            suffix = "rd";
    }
    return QString::number(n) + QLatin1StringView(suffix);
}

QString month_name(int month) {
    return QLocale::c().monthName(month, QLocale::LongFormat);
}

} // namespace

QString source_note(Source source, Format format) {
    switch (format) {
    case Format::LibreView:
        switch (source) {
        case Source::Sensor:
            return QStringLiteral("LibreView sensor");
        case Source::Scan:
            return QStringLiteral("LibreView scan");
        case Source::Strip:
            return QStringLiteral("LibreView strip");
        case Source::Other:
            break;
        }
        break;
    case Format::Dexcom:
        if (source == Source::Strip)
            return QStringLiteral("Dexcom blood meter");
        return QStringLiteral("Dexcom sensor");
    case Format::Nightscout:
        return QStringLiteral("Nightscout sensor");
    case Format::Other:
        if (is_sensor(source))
            return QStringLiteral("imported sensor");
        break;
    }
    return QStringLiteral("imported");
}

QString format_name(Format format) {
    switch (format) {
    case Format::LibreView:
        return QStringLiteral("LibreView");
    case Format::Dexcom:
        return QStringLiteral("Dexcom Clarity");
    case Format::Nightscout:
        return QStringLiteral("Nightscout");
    case Format::Other:
        break;
    }
    return QString();
}

namespace {

// What finding the header needs to know of each row.
struct Line {
    qsizetype width = 0;   // fields
    qsizetype filled = 0;  // fields with something in them
    bool dated = false;    // a field holds a date
    bool numbered = false; // a field is a number
    bool marker = false;   // a section's title: "# TREATMENTS", "-------"
};

Line line_of(const QStringList& row) {
    Line l;
    l.width = row.size();
    for (const QString& f : row) {
        const QString t = f.trimmed();
        if (t.isEmpty())
            continue;
        ++l.filled;
        // Each test once a row has passed it: the cost of a long file.
        if (!l.dated && holds_date(t))
            l.dated = true;
        else if (!l.numbered && (t.at(0).isDigit() || t.at(0) == u'-' || t.at(0) == u'.'))
            l.numbered = read_value(t).has_value();
    }
    const QString first = field(row, 0);
    l.marker = first.startsWith(QLatin1Char('#')) || first.startsWith(QLatin1StringView("---"));
    return l;
}

// Could `line` be a header: two names or more, no date, no number. A title
// line is shaped so too; it is told apart by what follows it.
bool header_shaped(const Line& line) {
    return !line.dated && !line.numbered && !line.marker && line.filled >= 2;
}

// Rows of one table: a spreadsheet may pad or trim empty fields at the end.
bool same_table(const Line& header, const Line& row) {
    return row.width >= header.filled && row.filled <= header.width;
}

// A Nightscout entries download: no header, a stamp in ISO 8601, the epoch
// in milliseconds, the value in mg/dL.
bool nightscout_entries(const QStringList& row) {
    static const QRegularExpression epoch(QStringLiteral("^\\d{12,14}$"));
    return row.size() >= 3 && field(row, 0).contains(QLatin1Char('T')) &&
           holds_date(field(row, 0)) && epoch.match(field(row, 1)).hasMatch() &&
           read_value(field(row, 2)).has_value();
}

} // namespace

File open(QString text, const import_file::Progress& progress) {
    File file;
    file.delimiter = import_file::detect_delimiter(text);
    // Every row's shape, and the words of the rows that could be a header
    // (a few per file: headers, titles, patient lines).
    constexpr qsizetype KEPT_MAX = 4000;
    QList<Line> lines;
    std::map<int, QStringList> kept;
    QList<QStringList> start;
    import_file::scan(
        text, file.delimiter,
        [&](const QStringList& row) {
            const Line l = line_of(row);
            if (header_shaped(l) && qsizetype(kept.size()) < KEPT_MAX)
                kept.emplace(int(lines.size()), row);
            if (start.size() < 12)
                start.append(row);
            lines.append(l);
            return true;
        },
        progress);
    auto rows_from = [&](int at) {
        QList<QStringList> out;
        for (qsizetype i = at; i < start.size() && out.size() < 11; ++i)
            out.append(start.at(i));
        return out;
    };

    // The first row of readings shows a Nightscout download.
    qsizetype first = 0;
    while (first < lines.size() && lines.at(first).filled == 0)
        ++first;
    if (first < start.size() && nightscout_entries(start.at(first))) {
        file.format = Format::Nightscout;
        file.header_row = int(first);
        file.first_rows = rows_from(int(first));
        file.text = std::move(text);
        return file;
    }

    // A header is a row followed by rows of its own table, the first
    // dated one soon after it (a Dexcom export has its patient and device
    // rows between), and by no other row shaped as a header before that:
    // a title, padded or not, is followed by the header.
    constexpr int LOOK_AHEAD = 40;
    QList<int> headers;
    int table_end = -1; // the rows of the last header's table run to the one before this
    for (const auto& [at, words] : kept) {
        if (at < table_end)
            continue; // a row of the table above: an undated reading
        const Line& h = lines.at(at);
        bool found = false;
        for (int j = at + 1; j < lines.size() && j <= at + LOOK_AHEAD; ++j) {
            const Line& row = lines.at(j);
            if (row.filled == 0)
                continue;
            if (row.marker || !same_table(h, row) || kept.count(j) > 0)
                break;
            if (row.dated) {
                found = true;
                break;
            }
        }
        if (!found)
            continue;
        int j = at + 1;
        while (j < lines.size() &&
               (lines.at(j).filled == 0 || (!lines.at(j).marker && same_table(h, lines.at(j)))))
            ++j;
        headers.append(at);
        table_end = j;
    }
    // Of several sections, the one whose header names glucose most surely.
    // Its rows run to the next section's title, or the next header that
    // names glucose; a row that fits no table before then is still read
    // (and told if it is no reading).
    int chosen = -1, rank = -1;
    for (qsizetype i = 0; i < headers.size(); ++i) {
        const int r = best_glucose_rank(kept.at(headers.at(i)));
        if (r > rank) {
            rank = r;
            chosen = headers.at(i);
            file.end_row = -1;
            for (qsizetype k = i + 1; k < headers.size() && file.end_row < 0; ++k)
                if (best_glucose_rank(kept.at(headers.at(k))) > 0)
                    file.end_row = headers.at(k);
        }
    }
    if (chosen >= 0) {
        file.header = kept.at(chosen);
        file.header_row = chosen;
        for (int j = chosen + 1; j < lines.size() && (file.end_row < 0 || j < file.end_row); ++j)
            if (lines.at(j).marker) {
                file.end_row = j;
                break;
            }
    } else {
        // No header: the first row is read as one when it holds no number.
        file.header_row = int(first);
        if (first < start.size())
            file.header = start.at(first);
    }
    // The first rows from the header on, and the first that holds a date
    // (a Dexcom export's patient and alert rows come before it).
    int dated = -1;
    for (int j = file.header_row + (chosen >= 0 ? 1 : 0); j < lines.size(); ++j)
        if (lines.at(j).dated) {
            dated = j;
            break;
        }
    {
        int row_no = 0;
        import_file::scan(text, file.delimiter, [&](const QStringList& row) {
            const int at = row_no++;
            if (at >= file.header_row && file.first_rows.size() < 11)
                file.first_rows.append(row);
            if (at == dated)
                file.sample = row;
            return file.first_rows.size() < 11 || at < dated;
        });
    }

    // LibreView: a wide header after its preamble, and records typed by a
    // whole number, whatever the language.
    const QStringList& header = file.header;
    if (chosen >= 1 && header.size() >= SENSOR_HEADER_MIN) {
        bool whole = false;
        field(file.sample, sensor_column::type).toInt(&whole);
        if (whole && holds_date(field(file.sample, sensor_column::stamp)))
            file.format = Format::LibreView;
    }
    if (file.format == Format::Other) {
        bool event_type = false, glucose_value = false, sgv = false;
        for (const QString& h : header) {
            const QString t = h.trimmed();
            event_type |= t.compare(QLatin1StringView("Event Type"), Qt::CaseInsensitive) == 0;
            glucose_value |= t.startsWith(QLatin1StringView("Glucose Value"), Qt::CaseInsensitive);
            sgv |= t.compare(QLatin1StringView("sgv"), Qt::CaseInsensitive) == 0;
        }
        if (event_type && glucose_value)
            file.format = Format::Dexcom;
        else if (sgv)
            file.format = Format::Nightscout;
    }
    file.libreview = file.format == Format::LibreView;
    file.text = std::move(text);
    return file;
}

Mapping guess_mapping(const File& file) {
    Mapping m;
    if (file.format == Format::Nightscout && file.header.isEmpty()) {
        m.has_header = false;
        m.date = 0;
        m.value = 2;
        m.unit_choice = MGDL; // Nightscout keeps every value in mg/dL
        return m;
    }
    const QStringList& header = file.header;
    bool any_number = false;
    for (const QString& h : header)
        any_number |= read_value(h).has_value();
    m.has_header = !header.isEmpty() && !any_number;
    if (!m.has_header) {
        m.date = 0;
        m.time = header.size() >= 3 ? 1 : -1;
        m.value = header.size() >= 3 ? 2 : 1;
        return m;
    }
    // The glucose column most surely named; else one named as a value.
    int value_rank = 0;
    for (int i = 0; i < int(header.size()); ++i) {
        const int r = glucose_rank(header.at(i));
        if (r > value_rank) {
            value_rank = r;
            m.value = i;
        }
    }
    // A stamp column: its first row must hold a date (Nightscout's "date"
    // is the epoch, its "dateString" the stamp).
    const QStringList& sample = file.sample;
    for (int i = 0; i < int(header.size()); ++i) {
        const QString& h = header.at(i);
        const bool date_word = has_word(h, {"date", "datum", "fecha", "data", "day", "stamp"});
        const bool time_word = has_word(h, {"time", "zeit", "hora", "heure"});
        if (has_word(h, {"control", "kontroll", "ctrl"})) {
            if (m.control < 0)
                m.control = i;
        } else if (names_kind(h)) {
            if (m.type < 0)
                m.type = i;
        } else if (date_word && m.date < 0 && (sample.isEmpty() || holds_date(field(sample, i)))) {
            m.date = i;
            if (time_word)
                m.time = -2; // both in one
        } else if (time_word && m.time == -1 && !date_word) {
            m.time = i;
        } else if (has_word(h, {"unit", "einheit", "unidad"}) && m.unit < 0) {
            m.unit = i;
        } else if (m.value < 0 && has_word(h, {"value", "wert", "reading", "result"})) {
            m.value = i;
        }
    }
    if (m.time == -2)
        m.time = -1;
    // A date column whose first row holds the time too needs no time column.
    if (m.date >= 0 && m.time >= 0 && !sample.isEmpty() &&
        read_time(split_stamp(field(sample, m.date)).time).time.isValid())
        m.time = -1;
    if (m.date < 0)
        m.date = 0;
    if (m.value < 0)
        m.value = std::min<int>(2, int(header.size()) - 1);
    return m;
}

Result read(const File& file, const Mapping& mapping, DateOrder order,
            const import_file::Progress& progress) {
    Result result;
    const int skip = file.header_row + (file.libreview || mapping.has_header ? 1 : 0);
    const int end = file.end_row;
    auto classify = [&](const QStringList& row) {
        return file.libreview ? classify_sensor(row) : classify_other(row, mapping);
    };
    auto half = [&](int from) -> import_file::Progress {
        if (!progress)
            return {};
        return [&progress, from](int percent) { return progress(from + percent / 2); };
    };
    auto in_table = [&](int row_no) { return row_no >= skip && (end < 0 || row_no < end); };

    // First pass: what the file proves about its dates and its unit.
    bool year_first = false, day_first = false, month_first = false;
    bool above_40 = false, all_whole = true;
    double highest = 0;
    QString first_ambiguous;
    int row_no = 0;
    import_file::scan(
        file.text, file.delimiter,
        [&](const QStringList& row) {
            if (!in_table(row_no++))
                return end < 0 || row_no <= end;
            const Raw raw = classify(row);
            if (raw.kind != Raw::Reading)
                return true;
            if (const auto p = date_parts(raw.stamp.date)) {
                if (p->year_first) {
                    year_first = true;
                } else {
                    day_first |= p->first > 12;
                    month_first |= p->second > 12;
                    // Ambiguous only when it is a real date read either way:
                    // "04-00-2021" is no date at all, and asking about it
                    // could give the owner no question to answer.
                    if (first_ambiguous.isEmpty() && p->first != p->second &&
                        to_date(*p, DateOrder::DayMonthYear).isValid() &&
                        to_date(*p, DateOrder::MonthDayYear).isValid())
                        first_ambiguous = raw.stamp.date;
                }
            }
            if (const auto v = read_value(raw.value)) {
                above_40 |= *v > 40.0;
                all_whole &= *v == std::floor(*v);
                highest = std::max(highest, *v);
            }
            return true;
        },
        half(0));

    if (order == DateOrder::Unknown) {
        if (year_first) {
            order = DateOrder::YearMonthDay;
        } else if (month_first && !day_first) {
            order = DateOrder::MonthDayYear;
        } else if ((day_first && !month_first) || first_ambiguous.isEmpty()) {
            // A day above 12 proves the order; with no date that could be
            // read both ways, none needs telling.
            order = DateOrder::DayMonthYear;
        } else {
            result.needs_order = true;
            result.ambiguous_date = first_ambiguous;
            return result;
        }
    }
    result.order = order;

    // The unit: chosen, named in the header, or told by the values.
    bool told_by_values = false;
    if (file.libreview) {
        // The glucose columns only: a ketone column names mmol/L in any
        // export.
        for (qsizetype at : {sensor_column::historic, sensor_column::scan, sensor_column::strip})
            if (result.unit.isEmpty())
                result.unit = unit_in(field(file.header, at));
    } else if (mapping.unit < 0) {
        result.unit = mapping.unit_choice;
        if (result.unit.isEmpty() && mapping.has_header)
            result.unit = unit_in(field(file.header, mapping.value));
    }
    if (result.unit.isEmpty() && (file.libreview || mapping.unit < 0)) {
        if (above_40 && !all_whole) {
            result.refusal = UNIT_UNKNOWN;
            return result;
        }
        result.unit = above_40 ? MGDL : MMOL;
        told_by_values = true;
    }
    // No reading in mmol/L is above 35: such values are never stored as
    // mmol/L, whoever said they were.
    if (result.unit == MMOL && highest > 35.0) {
        result.refusal = told_by_values ? UNIT_UNKNOWN : NOT_MMOL;
        if (told_by_values)
            result.unit.clear();
        return result;
    }

    // Second pass: the readings.
    row_no = 0;
    import_file::scan(
        file.text, file.delimiter,
        [&](const QStringList& row) {
            if (!in_table(row_no++))
                return end < 0 || row_no <= end;
            const Raw raw = classify(row);
            if (raw.kind == Raw::NotReading) {
                ++result.not_readings;
                return true;
            }
            Reading r;
            r.source = raw.source;
            r.unit = mapping.unit >= 0 && !file.libreview ? unit_of_cell(raw.unit) : result.unit;
            const auto parts = date_parts(raw.stamp.date);
            // A Dexcom sensor's "Low" and "High" are the lows and highs
            // that matter most; a meter's "HI" stands for a value it can't
            // name, so it stays unread.
            r.beyond = file.format == Format::Dexcom ? beyond_range(raw.value) : 0;
            const auto value = r.beyond != 0 && !r.unit.isEmpty() ? range_end(r.beyond, r.unit)
                                                                  : read_value(raw.value);
            if (raw.kind == Raw::Reading && parts && value && !r.unit.isEmpty()) {
                r.date = to_date(*parts, order);
                const TimeOfDay t = read_time(raw.stamp.time);
                if (r.date.isValid() && t.time.isValid() && t.offset_seconds) {
                    // An instant: on this computer's clock.
                    const QDateTime here =
                        QDateTime(r.date, t.time, QTimeZone(*t.offset_seconds)).toLocalTime();
                    r.date = here.date();
                    r.time = QTime(here.time().hour(), here.time().minute());
                    result.zone_converted = true;
                } else if (t.time.isValid()) {
                    r.time = QTime(t.time.hour(), t.time.minute());
                }
                r.value = *value;
            }
            if (!r.date.isValid() || !r.time.isValid() || r.unit.isEmpty() || !value) {
                ++result.unreadable;
                return true;
            }
            if (r.unit == MMOL && r.value > 35.0) {
                ++result.unreadable; // a unit column that says mmol/L beside a mg/dL value
                return true;
            }
            if (!plausible(r.value, r.unit)) {
                ++result.not_readings; // not a glucose value: steps, a distance, a count
                return true;
            }
            result.readings.append(r);
            return true;
        },
        half(50));

    // Sensor days: readings every 20 minutes or less on most days.
    std::map<QDate, QList<int>> minutes;
    for (const Reading& r : std::as_const(result.readings))
        minutes[r.date].append(r.time.hour() * 60 + r.time.minute());
    int dense = 0;
    for (auto& [day, list] : minutes) {
        std::sort(list.begin(), list.end());
        QList<int> gaps;
        for (qsizetype i = 1; i < list.size(); ++i)
            gaps.append(list.at(i) - list.at(i - 1));
        if (gaps.size() < 2)
            continue;
        std::nth_element(gaps.begin(), gaps.begin() + gaps.size() / 2, gaps.end());
        dense += gaps.at(gaps.size() / 2) <= 20;
    }
    result.sensor_days = !minutes.empty() && dense * 2 > int(minutes.size());
    if (result.sensor_days)
        for (Reading& r : result.readings)
            if (r.source == Source::Other)
                r.source = Source::Sensor;
    return result;
}

QString order_question(const QString& date_text) {
    const auto p = date_parts(date_text);
    if (!p || p->first < 1 || p->first > 12 || p->second < 1 || p->second > 12)
        return QString();
    return QStringLiteral("Is %1 the %2 of %3 or the %4 of %5?")
        .arg(date_text, ordinal(p->first), month_name(p->second), ordinal(p->second),
             month_name(p->first));
}

QStringList order_answers(const QString& date_text) {
    const auto p = date_parts(date_text);
    if (!p || p->first < 1 || p->first > 12 || p->second < 1 || p->second > 12)
        return {};
    return {QStringLiteral("The %1 of %2").arg(ordinal(p->first), month_name(p->second)),
            QStringLiteral("The %1 of %2").arg(ordinal(p->second), month_name(p->first))};
}

QList<QDate> days(const QList<Reading>& readings) {
    QList<QDate> out;
    for (const Reading& r : readings)
        out.append(r.date);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

namespace {

QString key(const QString& date, const QString& time, const QString& value, const QString& curve) {
    return date + QChar(0) + time + QChar(0) + value + QChar(0) + curve;
}

// A stored value as the store writes one, so that 5.60 and 5.6 are the
// same reading.
QString stored_value(const QString& text) {
    const auto v = num::parse(text);
    return v ? num::fixed(*v, 1) : text;
}

bool earlier(const Reading& a, const Reading& b) {
    return std::pair(a.date, a.time) < std::pair(b.date, b.time);
}

// One sensor reading per slot of the day, and always the day's lowest and
// highest; blood readings all. `minutes` 0 keeps every reading.
QList<Reading> thinned(QList<Reading> day, int minutes) {
    std::stable_sort(day.begin(), day.end(), earlier);
    if (minutes <= 0)
        return day;
    const Reading* lowest = nullptr;
    const Reading* highest = nullptr;
    for (const Reading& r : day) {
        if (!is_sensor(r.source))
            continue;
        const double v = glucose::convert(r.value, r.unit, MMOL);
        if (!lowest || v < glucose::convert(lowest->value, lowest->unit, MMOL))
            lowest = &r;
        if (!highest || v > glucose::convert(highest->value, highest->unit, MMOL))
            highest = &r;
    }
    const int step = minutes;
    auto slot = [step](const Reading& r) { return (r.time.hour() * 60 + r.time.minute()) / step; };
    // The lowest and the highest stand for their slots.
    QSet<int> slots_taken;
    for (const Reading* r : {lowest, highest})
        if (r)
            slots_taken.insert(slot(*r));
    QList<Reading> out;
    for (const Reading& r : day) {
        if (!is_sensor(r.source) || &r == lowest || &r == highest) {
            out.append(r);
            continue;
        }
        if (!slots_taken.contains(slot(r))) {
            slots_taken.insert(slot(r));
            out.append(r);
        }
    }
    return out;
}

} // namespace

Plan plan(const QList<Reading>& readings, const Choice& choice,
          const QList<storage::Reading>& stored, const import_file::Progress& progress) {
    // Told every few thousand rows: from the file's rows (0-20 %), the
    // stored ones (20-40 %), then the rows chosen (40-100 %).
    constexpr qsizetype EVERY = 4096;
    const auto told = [&](qsizetype i, qsizetype n, int from, int to) {
        if (progress && i % EVERY == 0 &&
            !progress(from + static_cast<int>((to - from) * i / std::max<qsizetype>(n, 1))))
            throw import_file::Cancelled();
    };
    QList<Reading> chosen;
    for (qsizetype i = 0; i < readings.size(); ++i) {
        told(i, readings.size(), 0, 20);
        const Reading& r = readings.at(i);
        if (choice.mode == Mode::Curve ? r.date == choice.day
                                       : r.date >= choice.from && r.date <= choice.to)
            chosen.append(r);
    }
    Plan out;
    if (choice.mode == Mode::Curve) {
        const qsizetype before = chosen.size();
        chosen = thinned(chosen, choice.thin_minutes);
        out.thinned_out = int(before - chosen.size());
    }
    // An export is mostly in order already: looked through once, and sorted
    // only when it isn't (the same order either way).
    if (!std::is_sorted(chosen.cbegin(), chosen.cend(), earlier))
        std::stable_sort(chosen.begin(), chosen.end(), earlier);

    QSet<QString> here;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        told(i, stored.size(), 20, 40);
        const storage::Reading& row = stored.at(i);
        here.insert(key(row.date, row.time, stored_value(row.value), row.curve));
    }
    QSet<QString> in_file;
    const bool curve = choice.mode == Mode::Curve;
    const QString curve_date = curve ? choice.day.toString(Qt::ISODate) : QString();
    // Years of sensor readings share a few thousand dates and 1,440 times
    // of day: each text is made once and shared by every row that has it.
    QDate last_date;
    QString last_date_text;
    QHash<int, QString> time_texts;
    for (qsizetype i = 0; i < chosen.size(); ++i) {
        told(i, chosen.size(), 40, 100);
        const Reading& r = chosen.at(i);
        storage::Reading row;
        if (r.date != last_date || last_date_text.isEmpty()) {
            last_date = r.date;
            last_date_text = r.date.toString(Qt::ISODate);
        }
        row.date = last_date_text;
        const int minute = r.time.isValid() ? r.time.msecsSinceStartOfDay() / 60000 : -1;
        auto time_text = time_texts.find(minute);
        if (time_text == time_texts.end())
            time_text = time_texts.insert(minute, r.time.toString(QStringLiteral("HH:mm")));
        row.time = *time_text;
        row.value = num::fixed(r.value, 1);
        row.unit = r.unit;
        row.context = curve ? glucose::CURVE_CONTEXT : QStringLiteral("Random");
        row.curve = curve_date;
        const QString k = key(row.date, row.time, row.value, curve_date);
        if (here.contains(k)) {
            ++out.duplicates;
            continue;
        }
        if (in_file.contains(k)) {
            ++out.repeated;
            continue;
        }
        in_file.insert(k);
        QStringList note = {source_note(r.source, choice.format)};
        if (r.beyond != 0) {
            note.append(r.beyond < 0 ? BELOW_RANGE_NOTE : ABOVE_RANGE_NOTE);
            out.below_range += r.beyond < 0;
        }
        if (r.beyond < 0) {
            out.low_sensor = true;
        } else if (r.beyond == 0 && is_sensor(r.source)) {
            if (at_limit(r.value, r.unit))
                note.append(LIMIT_NOTE);
            if (low(r.value, r.unit)) {
                note.append(LOW_SENSOR_NOTE);
                out.low_sensor = true;
            }
        }
        row.note = note.size() == 1 ? note.first() : note.join(QStringLiteral("; "));
        out.rows.append(row);
        out.added.append(r);
    }
    return out;
}

QString preview_sentence(const Plan& plan, int not_readings, int unreadable) {
    QStringList parts = {QStringLiteral("%1 readings will be added").arg(plan.rows.size()),
                         QStringLiteral("%1 are already here").arg(plan.duplicates)};
    if (plan.repeated > 0)
        parts.append(QStringLiteral("%1 appear twice in the file (kept once)").arg(plan.repeated));
    parts.append(QStringLiteral("%1 rows are not readings").arg(not_readings));
    parts.append(QStringLiteral("%1 rows couldn't be read").arg(unreadable));
    QString out = parts.join(QStringLiteral("; ")) + QLatin1Char('.');
    if (plan.below_range > 0)
        out += QStringLiteral(" %1 were below the sensor's range.").arg(plan.below_range);
    return out;
}

} // namespace reading_import
