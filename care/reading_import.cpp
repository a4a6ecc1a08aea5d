#include "care/reading_import.h"

#include "care/glucose.h"
#include "store/columns.h"
#include "store/numbers.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSet>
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

// "7:32", "07:32:10", "7:32 PM", "7:32 p.m."; seconds are dropped.
QTime read_time(const QString& text) {
    static const QRegularExpression re(QStringLiteral(
        "^\\s*(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*(?:([AaPp])\\.?\\s*[Mm]\\.?)?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return QTime();
    int hour = m.captured(1).toInt();
    const int minute = m.captured(2).toInt();
    const QString half = m.captured(4).toLower();
    if (!half.isEmpty()) {
        if (hour < 1 || hour > 12)
            return QTime();
        hour = hour % 12 + (half == QLatin1StringView("p") ? 12 : 0);
    }
    if (hour > 23 || minute > 59)
        return QTime();
    return QTime(hour, minute);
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

// One row as it matters for the import.
struct Raw {
    enum Kind { Reading, NotReading, Unreadable } kind = Unreadable;
    Stamp stamp;
    QString value;
    QString unit; // from a unit column
    Source source = Source::Other;
};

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

// No value above 60 mmol/L (1080 mg/dL) is a glucose reading.
bool plausible(double value, const QString& unit) {
    return value > 0 && value <= (unit == MGDL ? 60.0 * 18.0 : 60.0);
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

QString source_note(Source source) {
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
    return QStringLiteral("imported");
}

File open(QString text) {
    File file;
    file.delimiter = import_file::detect_delimiter(text);
    QList<QStringList> start;
    import_file::scan(text, file.delimiter, [&](const QStringList& row) {
        start.append(row);
        return start.size() < 14;
    });
    // The preamble, a clinic's patient line perhaps, then a wide header.
    if (start.size() >= 2 && start.at(0).size() < SENSOR_HEADER_MIN) {
        for (int h = 1; h <= 2 && h < start.size(); ++h) {
            if (start.at(h).size() >= SENSOR_HEADER_MIN) {
                file.libreview = true;
                file.skip_rows = h + 1;
                file.header = start.at(h);
                break;
            }
            if (start.at(h).size() >= SENSOR_HEADER_MIN / 2)
                break;
        }
    }
    const int first = file.libreview ? file.skip_rows - 1 : 0;
    for (qsizetype i = first; i < start.size() && file.first_rows.size() < 11; ++i)
        file.first_rows.append(start.at(i));
    if (!file.libreview && !start.isEmpty())
        file.header = start.first();
    file.text = std::move(text);
    return file;
}

Mapping guess_mapping(const File& file) {
    Mapping m;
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
    auto has = [](const QString& h, std::initializer_list<const char*> words) {
        for (const char* w : words)
            if (h.contains(QLatin1StringView(w), Qt::CaseInsensitive))
                return true;
        return false;
    };
    for (int i = 0; i < int(header.size()); ++i) {
        const QString& h = header.at(i);
        const bool date_word = has(h, {"date", "datum", "fecha", "data", "day"});
        const bool time_word = has(h, {"time", "zeit", "hora", "heure"});
        if (has(h, {"control", "kontroll", "ctrl"})) {
            if (m.control < 0)
                m.control = i;
        } else if ((date_word || has(h, {"timestamp"})) && m.date < 0) {
            m.date = i;
            if (time_word)
                m.time = -2; // both in one
        } else if (time_word && m.time == -1) {
            m.time = i;
        } else if (has(h, {"unit", "einheit", "unidad"}) && m.unit < 0) {
            m.unit = i;
        } else if (has(h, {"glucose", "glukose", "glucosa", "glycémie", "value", "wert", "reading",
                           "result", "mg/dl", "mmol/l", "bg"}) &&
                   m.value < 0) {
            m.value = i;
        }
    }
    if (m.time == -2)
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
    const int skip = file.libreview ? file.skip_rows : (mapping.has_header ? 1 : 0);
    auto classify = [&](const QStringList& row) {
        return file.libreview ? classify_sensor(row) : classify_other(row, mapping);
    };
    auto half = [&](int from) -> import_file::Progress {
        if (!progress)
            return {};
        return [&progress, from](int percent) { return progress(from + percent / 2); };
    };

    // First pass: what the file proves about its dates and its unit.
    bool year_first = false, day_first = false, month_first = false;
    bool above_40 = false, all_whole = true;
    QString first_ambiguous;
    int row_no = 0;
    import_file::scan(
        file.text, file.delimiter,
        [&](const QStringList& row) {
            if (row_no++ < skip)
                return true;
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

    // The unit: named in the header, chosen, or told by the values.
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
    }

    // Second pass: the readings.
    row_no = 0;
    import_file::scan(
        file.text, file.delimiter,
        [&](const QStringList& row) {
            if (row_no++ < skip)
                return true;
            const Raw raw = classify(row);
            if (raw.kind == Raw::NotReading) {
                ++result.not_readings;
                return true;
            }
            Reading r;
            r.source = raw.source;
            r.unit = mapping.unit >= 0 && !file.libreview ? unit_of_cell(raw.unit) : result.unit;
            const auto parts = date_parts(raw.stamp.date);
            const auto value = read_value(raw.value);
            if (raw.kind == Raw::Reading && parts && value && !r.unit.isEmpty()) {
                r.date = to_date(*parts, order);
                r.time = read_time(raw.stamp.time);
                r.value = *value;
            }
            if (!r.date.isValid() || !r.time.isValid() || !plausible(r.value, r.unit)) {
                ++result.unreadable;
                return true;
            }
            result.readings.append(r);
            return true;
        },
        half(50));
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
// highest; blood readings all.
QList<Reading> thinned(QList<Reading> day, int minutes) {
    std::stable_sort(day.begin(), day.end(), earlier);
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
    const int step = std::max(1, minutes);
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

Plan plan(const QList<Reading>& readings, const Choice& choice, const QList<storage::Row>& stored) {
    namespace c = columns::reading;
    QList<Reading> chosen;
    for (const Reading& r : readings) {
        if (choice.mode == Mode::Curve ? r.date == choice.day
                                       : r.date >= choice.from && r.date <= choice.to)
            chosen.append(r);
    }
    if (choice.mode == Mode::Curve)
        chosen = thinned(chosen, choice.thin_minutes);
    std::stable_sort(chosen.begin(), chosen.end(), earlier);

    QSet<QString> here;
    for (const storage::Row& row : stored)
        here.insert(key(row.value(c::date), row.value(c::time), stored_value(row.value(c::value)),
                        row.value(c::curve)));
    Plan out;
    const bool curve = choice.mode == Mode::Curve;
    const QString curve_date = curve ? choice.day.toString(Qt::ISODate) : QString();
    for (const Reading& r : chosen) {
        storage::Row row;
        row.insert(c::date, r.date.toString(Qt::ISODate));
        row.insert(c::time, r.time.toString(QStringLiteral("HH:mm")));
        row.insert(c::value, num::fixed(r.value, 1));
        row.insert(c::unit, r.unit);
        row.insert(c::context, curve ? glucose::CURVE_CONTEXT : QStringLiteral("Random"));
        row.insert(c::curve, curve_date);
        const QString k =
            key(row.value(c::date), row.value(c::time), row.value(c::value), curve_date);
        if (here.contains(k)) {
            ++out.duplicates;
            continue;
        }
        here.insert(k);
        QStringList note = {source_note(r.source)};
        if (is_sensor(r.source)) {
            if (at_limit(r.value, r.unit))
                note.append(LIMIT_NOTE);
            if (low(r.value, r.unit)) {
                note.append(LOW_SENSOR_NOTE);
                out.low_sensor = true;
            }
        }
        row.insert(c::note, note.join(QStringLiteral("; ")));
        out.rows.append(row);
        out.added.append(r);
    }
    return out;
}

QString preview_sentence(qsizetype added, int duplicates, int not_readings, int unreadable) {
    return QStringLiteral("%1 readings will be added; %2 are already here; %3 rows are not "
                          "readings; %4 rows couldn't be read.")
        .arg(added)
        .arg(duplicates)
        .arg(not_readings)
        .arg(unreadable);
}

} // namespace reading_import
