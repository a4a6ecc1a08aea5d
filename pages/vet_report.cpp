#include "pages/vet_report.h"

#include "care/curve_summary.h"
#include "care/dose_log.h"
#include "care/glucose.h"
#include "care/text.h"
#include "models/curve_day_source.h"
#include "models/exported_file.h"
#include "store/clock.h"
#include "store/numbers.h"
#include "store/settings.h"
#include "store/settings_keys.h"
#include "store/store_error.h"
#include "ui/dialogs.h"
#include "ui/fonts.h"
#include "ui/glucose_curve_chart.h"
#include "ui/palette.h"
#include "ui/weight_chart.h"
#include "ui/widgets.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

using text::esc;

namespace vet_report {

using report_content::day_month_year;
using report_content::diet_summary;
using report_content::dog_name;
using report_content::fnum;
using report_content::iso_date;
using report_content::nutrient_text;
using report_content::period_text;
using report_content::report_date;

namespace {

// The palette names must stay string-literal macros: KEY_CELL and the footer in html() join them
// to their neighbours at compile time.
const QString HEADING = QStringLiteral(PALETTE_INK);
const QString GREY = QStringLiteral(PALETTE_MUTED);
const QString KEY_CELL = QStringLiteral("color:" PALETTE_MUTED "; padding:2px 14px 2px 0;");
const QString CELL = QStringLiteral("padding:2px 14px 2px 0;");
// The same top and bottom padding as the key cells, so a row's texts stand
// on one line.
const QString VALUE_CELL = QStringLiteral("padding:2px 0;");

// The text goes in unescaped, because callers pass markup as well as words; stored text must go
// through esc() first. Both values are given to one arg() call, so a "%1" typed by the owner is
// not taken for a placeholder, as it could be with chained calls.
QString h2(const QString& text) {
    return QStringLiteral("<h2 style=\"color:%1;\">%2</h2>\n").arg(HEADING, text);
}
QString h3(const QString& text) {
    return QStringLiteral("<h3 style=\"color:%1;\">%2</h3>\n").arg(HEADING, text);
}
QString grey(const QString& text) {
    return QStringLiteral("<p style=\"color:%1;\">%2</p>\n").arg(GREY, text);
}
// An empty style gives a bare cell without a style attribute.
QString td(const QString& style, const QString& text) {
    return style.isEmpty() ? QStringLiteral("<td>%1</td>").arg(text)
                           : QStringLiteral("<td style=\"%1\">%2</td>").arg(style, text);
}
// Expects finished <tr> rows; they are neither checked nor escaped here.
QString table(const QString& rows) {
    return QStringLiteral("<table border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\n") + rows +
           QStringLiteral("</table>\n");
}

// "Female (neutered)", "Male (entire)", "Female", "Neutered": only what the
// owner has said; empty when neither is set.
QString sex_text(const storage::DogProfile& p) {
    const QString neutered = p.neutered().isEmpty()                  ? QString()
                             : p.neutered() == QStringLiteral("Yes") ? QStringLiteral("neutered")
                                                                     : QStringLiteral("entire");
    if (p.sex().isEmpty())
        return neutered.isEmpty() ? QString() : neutered.at(0).toUpper() + neutered.mid(1);
    return neutered.isEmpty() ? p.sex() : p.sex() + QStringLiteral(" (") + neutered + u')';
}

QString about_block(const storage::DogProfile& p) {
    // "Dr Ames · Riverside Vets · 01632 …" of the parts that are given.
    const auto joined = [](const QStringList& values,
                           const QString& between = QStringLiteral(" \u00b7 ")) {
        QStringList parts;
        for (const QString& v : values)
            if (!v.isEmpty())
                parts.append(v);
        return parts.join(between);
    };
    // A value the owner has not given leaves its row out.
    const auto with = [](const QString& value, const QString& after) {
        return value.isEmpty() ? QString() : value + after;
    };
    QList<QPair<QString, QString>> rows = {
        {QStringLiteral("Breed"), p.breed()},
        {QStringLiteral("Sex"), sex_text(p)},
        {QStringLiteral("Date of birth"), day_month_year(p.birth_text())},
        {QStringLiteral("Current weight"), with(p.weight_now_text(), QStringLiteral(" kg"))},
        {QStringLiteral("Ideal weight"), with(p.weight_ideal_text(), QStringLiteral(" kg"))},
        {QStringLiteral("Insulin"), p.insulin_type()},
        {QStringLiteral("Dose"),
         joined({with(p.dose_text(), QStringLiteral(" units")), p.frequency().toLower()},
                QStringLiteral(", "))},
        {QStringLiteral("Vet"), joined({p.vet_name(), p.vet_practice(), p.vet_phone()})},
    };
    // Who else a vet may need to reach, shown once the owner has saved them.
    const QString clinic = joined({p.emergency_clinic_name(), p.emergency_clinic_phone()});
    if (!clinic.isEmpty())
        rows.append({QStringLiteral("Emergency clinic"), clinic});
    const QString owner = joined({p.owner_name(), p.owner_phone()});
    if (!owner.isEmpty())
        rows.append({QStringLiteral("Owner"), owner});
    QString body;
    for (const auto& [key, value] : rows)
        if (!value.isEmpty())
            body += QStringLiteral("<tr>") + td(KEY_CELL, esc(key)) + td(VALUE_CELL, esc(value)) +
                    QStringLiteral("</tr>\n");
    return h3(QStringLiteral("About")) + table(body);
}

// One row per food, with grams and kcal printed as stored. The nutrient cell is added even when
// nutrient_text() is empty, so each row has the same four columns. The summary line is plain text
// and is escaped as a whole.
QString diet_block(const storage::Diet& diet) {
    if (diet.components.isEmpty())
        return QString();
    QString body;
    for (const storage::DietFood& c : diet.components)
        body += QStringLiteral("<tr>") + td(CELL, esc(c.name)) +
                td(CELL, esc(c.grams) + QStringLiteral(" g")) +
                td(CELL, esc(c.kcal) + QStringLiteral(" kcal")) +
                td(QStringLiteral("color:%1; padding:2px 0;").arg(GREY), esc(nutrient_text(c))) +
                QStringLiteral("</tr>\n");
    return h3(QStringLiteral("Current diet (one meal)")) + table(body) +
           grey(esc(diet_summary(diet))) +
           grey(QStringLiteral(
               "The owner's record and an estimate to confirm with the vet \u2014 not a "
               "prescription."));
}

// The day's notes as "07:30 Ate well; 09:30 Shaky.", sorted by time, then note.
QString curve_notes(const QList<storage::Reading>& readings) {
    QList<QPair<QString, QString>> notes;
    for (const storage::Reading& r : readings)
        if (!r.note.isEmpty())
            notes.append({r.time, r.note});
    if (notes.isEmpty())
        return QString();
    // Pairs compare by time first and note second. The times are compared as text, which follows
    // the clock while hours have two digits: "9:30" would sort after "10:00".
    std::sort(notes.begin(), notes.end());
    QStringList parts;
    // Each note is escaped before joining, since grey() inserts its text as it stands.
    for (const auto& [time, note] : notes)
        parts.append(esc(time + QLatin1Char(' ') + note));
    return grey(QStringLiteral("Notes on the day: ") + parts.join(QStringLiteral("; ")) +
                QLatin1Char('.'));
}

// ---------------------------------------------------------------- curve summary

std::optional<curve_summary::Summary> summary_of(const Content& content,
                                                 const QString& curve_date) {
    // Both the chosen day's block and the recent-curves table get their figures here, so the same
    // day reads the same in each. The day is built in the report's unit, and the injection times
    // are taken from that same day.
    const curve_day::CurveDay day = report_content::curve_day(content, curve_date, content.unit);
    return curve_summary::summarise(day, curve_summary::injection_times(day),
                                    content.profile.twice_daily());
}

// The chosen day's summary under its chart: the rows, then the notes (a hypo
// in red, a low nadir in amber) and the closing line.
QString curve_summary_block(const Content& content, const QString& curve_date) {
    const std::optional<curve_summary::Summary> s = summary_of(content, curve_date);
    if (!s)
        return QString();
    // The rows and the notes come from the one summary, so the table and the coloured sentences
    // below it describe the same readings.
    QString body;
    for (const curve_summary::Row& r : curve_summary::rows(*s))
        body += QStringLiteral("<tr>") + td(KEY_CELL, esc(r.label)) + td(VALUE_CELL, esc(r.value)) +
                QStringLiteral("</tr>\n");
    QString notes;
    // What the readings show, without the owner's instructions.
    for (const curve_summary::Note& n : curve_summary::notes(*s, curve_summary::Reader::Vet)) {
        // Any tone other than Red or Amber takes the normal heading ink.
        const QString colour = n.tone == curve_summary::Tone::Red     ? QStringLiteral(PALETTE_BAD)
                               : n.tone == curve_summary::Tone::Amber ? QStringLiteral(PALETTE_WARN)
                                                                      : HEADING;
        notes += QStringLiteral("<p style=\"color:%1;\">%2</p>\n").arg(colour, esc(n.text));
    }
    return h3(curve_summary::TITLE) + table(body) + notes +
           grey(esc(curve_summary::REPORT_CLOSING));
}

// Up to six of the most recent curve days side by side, so the effect of a
// dose change shows at a glance; nothing with fewer than two.
QString recent_curves_block(const Content& content) {
    // Blank and repeated dates are dropped, so one day cannot fill two rows of the table.
    QStringList dates;
    for (const QString& d : report_content::curve_dates(content))
        if (!d.isEmpty() && !dates.contains(d))
            dates.append(d);
    std::sort(dates.begin(), dates.end(), std::greater<>()); // ISO text: newest first
    QList<QPair<QString, curve_summary::Summary>> days;
    // The limit counts days that gave a summary, not dates looked at. If the newest of eight dates
    // has none, it is passed over and the rows are the second to the seventh.
    for (const QString& d : dates) {
        if (days.size() == 6)
            break;
        if (const auto s = summary_of(content, d))
            days.append({d, *s});
    }
    if (days.size() < 2)
        return QString();
    const QString head_cell =
        QStringLiteral("color:%1; font-weight:600; padding:2px 10px 4px 0;").arg(GREY);
    // Each figure on one line, so a row never splits over a page.
    const QString cell = QStringLiteral("padding:2px 10px 2px 0; white-space:nowrap;");
    // The five headings after "Date" must stay in the order in which table_cells() returns its
    // cells. The last heading is worded from the newest day's summary and serves the whole column.
    QString body = QStringLiteral("<tr>");
    for (const QString& h :
         {QStringLiteral("Date"), QStringLiteral("Before insulin"),
          QStringLiteral("Lowest (time after the injection)"), QStringLiteral("Highest"),
          QStringLiteral("Time in target"),
          curve_summary::label(curve_summary::RowKind::Back, days.first().second)})
        body += td(head_cell, esc(h));
    body += QStringLiteral("</tr>\n");
    for (const auto& [date, s] : days) {
        body += QStringLiteral("<tr>") + td(cell, esc(day_month_year(date)));
        for (const QString& c : curve_summary::table_cells(s))
            body += td(cell, esc(c));
        body += QStringLiteral("</tr>\n");
    }
    return h3(curve_summary::RECENT_TITLE) + table(body);
}

// The low readings of the last 30 days (spot checks and curves), at the
// head of the glucose part: the ones a vet looks for first.
QString low_readings_block(const QList<storage::Reading>& readings, const QString& unit,
                           const QDate& today) {
    // Today is one of the 30 days, hence 29: on 30 March the window opens on 1 March.
    const QDate from = today.addDays(-29);
    int count = 0;
    // Set together with the first counted reading, so it holds a value whenever count is above
    // zero; the sentence and the colour below depend on that when they read *lowest.
    std::optional<double> lowest;
    QString lowest_date, lowest_time;
    for (const storage::Reading& r : readings) {
        // A reading with an unreadable date, a date before the window or after today, or a value
        // that is not a number is passed over.
        const QDate d = QDate::fromString(r.date, Qt::ISODate);
        const std::optional<double> v = r.number();
        if (!d.isValid() || d < from || d > today || !v)
            continue;
        // Converted before it is judged, so readings stored in different units are compared on one
        // scale. Any level but Ordinary is counted.
        const double shown = glucose::convert(*v, r.unit, unit);
        if (!std::isfinite(shown) || glucose::level(shown, unit) == glucose::Level::Ordinary)
            continue;
        ++count;
        // Breaks ties between equal lowest values in favour of the earliest date and time,
        // whatever order the readings come in: 3.1 on 2025-03-02 at 19:00 is named rather than 3.1
        // on 2025-03-04 at 08:00.
        const auto key = std::make_pair(r.date, r.time);
        if (!lowest || shown < *lowest ||
            (shown == *lowest && key < std::make_pair(lowest_date, lowest_time))) {
            lowest = shown;
            lowest_date = key.first;
            lowest_time = key.second;
        }
    }
    const QString threshold = glucose::LOW.text(unit) + QLatin1Char(' ') + unit;
    QString line = QStringLiteral("Low readings: ");
    if (count == 0)
        line += QStringLiteral("none below ") + threshold + QStringLiteral(" in the last 30 days.");
    else
        line += QString::number(count) + QStringLiteral(" below ") + threshold +
                QStringLiteral(", the lowest ") + glucose::disp(*lowest, unit) + QLatin1Char(' ') +
                unit + QStringLiteral(" on ") + day_month_year(lowest_date) +
                QStringLiteral(" at ") + lowest_time.trimmed() +
                QStringLiteral(" (the last 30 days).");
    // The line takes the colour of the lowest reading's level, so one severe low colours it
    // however many milder ones there are.
    const QString colour =
        count == 0 ? HEADING : glucose::level_colour(glucose::level(*lowest, unit));
    return h3(QStringLiteral("Glucose")) +
           QStringLiteral("<p style=\"color:%1; font-weight:600;\">%2</p>\n")
               .arg(colour, esc(line));
}

// Shows the first seven records in the order they arrive. Nothing is sorted here, so the order of
// the list passed in decides which days appear.
QString observations_block(const QList<storage::Observation>& observations) {
    if (observations.isEmpty())
        return QString();
    QString body;
    for (const storage::Observation& o : observations.mid(0, 7)) {
        QString text = QStringLiteral("eating ") + o.eating + QStringLiteral(", drinking ") +
                       o.drinking + QStringLiteral(", weeing ") + o.weeing +
                       QStringLiteral(", energy ") + o.energy;
        if (!o.notes.trimmed().isEmpty())
            text += QStringLiteral(". ") + o.notes;
        body += QStringLiteral("<tr>") + td(KEY_CELL, esc(day_month_year(o.date))) +
                td(VALUE_CELL, esc(text)) + QStringLiteral("</tr>\n");
    }
    return h3(QStringLiteral("Recent daily records")) + table(body);
}

// Taken by value because the sort rearranges the list; the caller's own list keeps its order.
QString spot_block(QList<storage::Reading> spots) {
    if (spots.isEmpty())
        return QString();
    // Newest first by (date, time) text; equal keys keep file order.
    std::stable_sort(spots.begin(), spots.end(),
                     [](const storage::Reading& a, const storage::Reading& b) {
                         // The comparison is reversed to put the largest (date, time) first, and
                         // it must stay a strict ">": a ">=" would break the ordering that the
                         // sort requires.
                         return std::tie(a.date, a.time) > std::tie(b.date, b.time);
                     });
    QString items;
    for (const storage::Reading& r : spots.mid(0, 10)) {
        // Each reading is shown in the unit it was stored with, unlike the low readings line,
        // which converts to the report's unit. The note is escaped separately below so that its
        // <i> tags survive.
        QString item =
            esc(day_month_year(r.date) + QLatin1Char(' ') + r.time + QStringLiteral(" \u2014 ") +
                glucose::disp(r.value, r.unit) + QLatin1Char(' ') + r.unit + QStringLiteral(" (") +
                r.context + QLatin1Char(')'));
        if (!r.note.isEmpty())
            item += QStringLiteral(" \u2014 <i>") + esc(r.note) + QStringLiteral("</i>");
        items += QStringLiteral("<li>") + item + QStringLiteral("</li>\n");
    }
    return h3(QStringLiteral("Recent spot readings")) + QStringLiteral("<ul>\n") + items +
           QStringLiteral("</ul>\n");
}

// A chart widget drawn off-screen into an image at the higher pixel ratio;
// the widget's layout size stays the document size.
QImage render_chart(QWidget* chart, int width, int height) {
    // Lets the widget be laid out and drawn without a window appearing on the desktop.
    chart->setAttribute(Qt::WA_DontShowOnScreen);
    chart->resize(width, height);
    // At a ratio of 3 a 700 x 230 chart gets 2100 x 690 real pixels. Setting the device pixel
    // ratio makes the painter keep working in the 700 x 230 layout, so lines and text are drawn
    // finer and not smaller.
    QImage image(QSize(width, height) * CHART_PIXEL_RATIO, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(CHART_PIXEL_RATIO);
    // A new QImage holds undefined pixels, so it has to be filled before the chart is drawn over
    // it.
    image.fill(Qt::white);
    // The image's own white shows through, not the window's colour.
    chart->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// A4 less 14 mm margins is about 688 pixels at 96 dpi, less the document's
// own margin: a 700-pixel chart would be cut off at the right, so it is
// shown at the text width (still drawn at its 700-pixel layout).
int fitted_image_width(const QTextDocument& doc) {
    // The page size must be set before this is called. With Qt's default document margin of 4 on
    // each side, 688 leaves about 680, which wins over 700; on a wider page the chart stays at 700
    // and is not stretched.
    const qreal text_width = doc.pageSize().width() - 2 * doc.documentMargin();
    return std::min(CHART_WIDTH, static_cast<int>(std::floor(text_width)));
}

// Gives the zero-based page holding a block's top or bottom edge. Block positions run on down the
// whole document, so dividing by the page height finds the page. One pixel is taken off the bottom
// because a block ending exactly at 1000 on a 1000-pixel page still belongs to page 0.
int page_of(const QTextDocument& doc, const QTextBlock& block, bool bottom) {
    const QRectF r = doc.documentLayout()->blockBoundingRect(block);
    const qreal y = bottom ? r.bottom() - 1 : r.top();
    return static_cast<int>(std::floor(y / doc.pageSize().height()));
}

// Rich text keeps an image as a fragment with an image format inside a paragraph, so the fragments
// have to be searched.
bool has_image(const QTextBlock& block) {
    for (auto it = block.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat())
            return true;
    return false;
}

} // namespace

// A heading left at the foot of a page, apart from what follows it (or a
// chart pushed onto the next page away from its heading and nadir line),
// starts a new page instead. Earlier moves shift later blocks, so each
// heading is judged after the ones before it have moved.
void keep_headings_with_content(QTextDocument& doc) {
    for (QTextBlock heading = doc.begin(); heading.isValid(); heading = heading.next()) {
        // The rule above the closing line counts as a heading, so the line
        // stands whole on the rule's page.
        const bool rule =
            heading.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
        if ((heading.blockFormat().headingLevel() != 3 && !rule) || !heading.next().isValid())
            continue;
        // What must share the heading's page: the next block, or the chart
        // when one follows before the next heading.
        QTextBlock last = heading.next();
        for (QTextBlock b = heading.next(); b.isValid() && b.blockFormat().headingLevel() == 0;
             b = b.next())
            if (has_image(b)) {
                last = b;
                break;
            }
        if (page_of(doc, heading, false) != page_of(doc, last, true)) {
            QTextCursor cursor(heading);
            QTextBlockFormat format = cursor.blockFormat();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.setBlockFormat(format);
            // A format change lays out again only the changed block, and the
            // blocks after it keep no height: those left over from a page
            // then went missing from the PDF. Setting the page size lays out
            // the whole document afresh.
            doc.setPageSize(doc.pageSize());
        }
    }
}

WeightData weight_data(const Content& content) {
    WeightData out;
    QList<storage::WeighIn> weights;
    for (const storage::WeighIn& w : content.weights)
        if (iso_date(w.date).isValid())
            weights.append(w);
    std::stable_sort(weights.begin(), weights.end(),
                     [](const auto& a, const auto& b) { return a.date < b.date; });
    QList<QPair<QDate, double>> dated;
    for (const storage::WeighIn& w : weights) {
        dated.append({iso_date(w.date), w.weight_kg});
        out.dates.append(iso_date(w.date));
    }
    out.points = WeightChart::dated_points(dated);
    const double ideal = fnum(content.profile.weight_ideal_text());
    if (ideal > 0)
        out.ideal = ideal;
    return out;
}

QImage weight_image(const Content& content) {
    const WeightData data = weight_data(content);
    if (data.points.isEmpty())
        return QImage();
    WeightChart chart;
    chart.set_data(data.points, data.ideal, data.dates);
    return render_chart(&chart, CHART_WIDTH, WEIGHT_HEIGHT);
}

CurveData curve_data(const Content& content, const QString& curve_date) {
    CurveData out;
    out.day = report_content::curve_day(content, curve_date, content.unit);
    if (const std::optional<CurvePoint> nadir = curve_day::report_nadir(out.day))
        out.nadir = curve_day::nadir_text(*nadir, out.day) + QLatin1Char('.');
    return out;
}

CurveImage curve_image(const Content& content, const QString& curve_date) {
    // The picture and the nadir sentence come from the same data, so they cannot describe
    // different readings. With no points the image stays null, and html() then drops the whole
    // section for the chosen day.
    CurveData data = curve_data(content, curve_date);
    CurveImage out;
    if (data.day.points.isEmpty())
        return out;
    // Never smoothed: the vet sees straight lines between the real readings.
    data.day.smooth = false;
    GlucoseCurveChart chart;
    chart.set_data(data.day);
    out.image = render_chart(&chart, CHART_WIDTH, CURVE_HEIGHT);
    out.nadir = data.nadir;
    return out;
}

QString insulin_given_block(const storage::DogProfile& profile,
                            const QList<storage::DoseGiven>& doses, const QDateTime& now) {
    // Two lists are kept on purpose: the table shows the recent doses, while the count of unlogged
    // times further down is worked out from the whole log.
    const QList<dose_log::LoggedDose> all = dose_log::read(doses);
    const QList<dose_log::LoggedDose> shown = dose_log::recent(all, now.date());
    if (shown.isEmpty())
        return QString();
    const QString head = QStringLiteral("font-weight:bold; ") + CELL;
    QString body = QStringLiteral("<tr>");
    for (const QString& title :
         {QStringLiteral("Date"), QStringLiteral("Time"), QStringLiteral("Units"),
          QStringLiteral("Given by"), QStringLiteral("Note")})
        body += td(head, title);
    body += QStringLiteral("</tr>\n");
    // The date goes through ISO text to get the same form as elsewhere in the report. The time is
    // formatted here from a clock value and needs no escaping; units, giver and note are stored
    // text and do.
    for (const dose_log::LoggedDose& d : shown) {
        body += QStringLiteral("<tr>") +
                td(CELL, esc(day_month_year(d.date.toString(Qt::ISODate)))) +
                td(CELL, d.time.toString(QStringLiteral("HH:mm"))) + td(CELL, esc(d.units)) +
                td(CELL, esc(d.given_by)) + td(VALUE_CELL, esc(d.note)) + QStringLiteral("</tr>\n");
    }
    QString block = h3(QStringLiteral("Insulin given (last 14 days)")) + table(body);
    // Nothing is added when the count is zero; one and several have their own sentences for the
    // grammar.
    const int missing = dose_log::unlogged_count(profile, all, now);
    if (missing == 1)
        block += grey(QStringLiteral("1 dose time in those days has no dose logged."));
    else if (missing > 1)
        block +=
            grey(QStringLiteral("%1 dose times in those days have no dose logged.").arg(missing));
    return block;
}

QString html(const Content& content, const QString& name, bool has_weight, bool has_curve,
             const QString& curve_date, const QString& nadir, int image_width) {
    const QDate today = content.now.date();
    QString html = QStringLiteral("<html><body>\n");
    html += h2(esc(name) + QStringLiteral(" \u2014 diabetes report"));
    html += grey(QStringLiteral("For the vet \u00B7 ") + report_date(today) +
                 period_text(report_content::period(content)));
    html += about_block(content.profile);
    if (has_weight)
        html += h3(QStringLiteral("Weight over time")) +
                QStringLiteral("<p><img src=\"weight\" width=\"%1\"></p>\n").arg(image_width);
    html += diet_block(content.diet);
    html += low_readings_block(content.readings, content.unit, today);
    if (has_curve) {
        html += h3(QStringLiteral("Glucose curve \u2014 ") + esc(day_month_year(curve_date)));
        html += grey(esc(nadir));
        html += QStringLiteral("<p><img src=\"curve\" width=\"%1\"></p>\n").arg(image_width);
        html += curve_notes(report_content::curve_readings(content, curve_date));
        html += curve_summary_block(content, curve_date);
    }
    html += recent_curves_block(content);
    html += insulin_given_block(content.profile, content.doses, content.now);
    html += observations_block(content.observations);
    html += spot_block(report_content::spot_readings(content));
    html += QStringLiteral("<hr>\n<p style=\"color:" PALETTE_FAINT "; font-size:9px;\">Made with "
                           "Tavimor on %1. Readings and observations are the owner's own "
                           "records.</p>\n")
                .arg(esc(report_date(content.now.date())));
    return html + QStringLiteral("</body></html>\n");
}

void print_pdf(const QString& path, const QString& title, qreal margin_mm,
               const std::function<void(QTextDocument&)>& compose) {
    // Printed into memory first; the safe write then puts it on disk whole.
    QByteArray pdf;
    {
        // The inner scope matters: leaving it destroys the painter, then the writer, then the
        // buffer, which finishes the PDF before its bytes are looked at below.
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Tavimor"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(margin_mm, margin_mm, margin_mm, margin_mm),
                                         QPageLayout::Millimeter));
        writer.setResolution(96);

        QTextDocument doc;
        // A name longer than the page is wide breaks inside the word rather
        // than running off the paper.
        QTextOption wrap = doc.defaultTextOption();
        wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        doc.setDefaultTextOption(wrap);
        // One document pixel is one 96-dpi pixel on paper. Each page keeps
        // a band at its foot for "Page 2 of 3".
        doc.documentLayout()->setPaintDevice(&writer);
        const QSizeF paper = writer.pageLayout().paintRectPixels(96).size();
        const qreal footer = 22;
        // With 14 mm margins the printable height is about 1017 pixels, which leaves about 995 for
        // text above the footer band. This must come before compose(), whose callback reads the
        // page size to fit the charts and find page breaks.
        doc.setPageSize(QSizeF(paper.width(), paper.height() - footer));
        compose(doc);
        // Drawn a page at a time rather than with QTextDocument::print,
        // which numbers pages only for a document it lays out itself.
        QPainter painter(&writer);
        // Counted after compose(), when the text and any forced page breaks are in place.
        const int pages = doc.pageCount();
        const qreal height = doc.pageSize().height();
        for (int page = 0; page < pages; ++page) {
            // The writer already starts on its first page, so a new one is asked for from the
            // second on.
            if (page > 0)
                writer.newPage();
            painter.save();
            // The document is one tall strip, and page n is the slice starting at n * height. The
            // clip is set before the translation, so it is in page coordinates; it cuts off
            // whatever would spill into the footer band, while context.clip tells the layout which
            // slice to draw.
            const QRectF view(0, page * height, paper.width(), height);
            painter.setClipRect(QRectF(0, 0, paper.width(), height));
            painter.translate(0, -view.top());
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = view;
            doc.documentLayout()->draw(&painter, context);
            // Undoes the shift and the clip; with them still in force the page number, which lies
            // below the clipped area, would not appear.
            painter.restore();
            painter.setFont(fonts::for_print(8));
            painter.setPen(QColor(QStringLiteral(PALETTE_MUTED)));
            painter.drawText(QRectF(0, height, paper.width(), footer),
                             Qt::AlignRight | Qt::AlignBottom,
                             QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages));
        }
    }
    // Checked before the path is touched, so a drawing that produced no PDF does not replace an
    // earlier report.
    if (!pdf.startsWith("%PDF"))
        throw storage::StoreError(QStringLiteral("The report could not be drawn."));
    exported_file::write(path, pdf);
}

void write_pdf(const QString& path, const QString& curve_date) {
    // One load feeds the charts and the text alike, so the report cannot mix records from before
    // and after a change.
    const Content content = report_content::load();
    const QString name = dog_name(content.profile);
    const QImage weight = weight_image(content);
    // An empty date means no curve was chosen: the image stays null and the report goes out
    // without that section.
    const CurveImage curve = curve_date.isEmpty() ? CurveImage() : curve_image(content, curve_date);

    // Capturing by reference is sound because print_pdf() calls the function before it returns and
    // does not keep it.
    print_pdf(path, name + QStringLiteral(" \u2014 diabetes report"), 14, [&](QTextDocument& doc) {
        doc.setDefaultFont(fonts::for_print(10));
        // The images are registered before setHtml(), so their names can be resolved when the
        // layout first needs them. A null image is not registered, and html() is told to leave out
        // its tag.
        if (!weight.isNull())
            doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("weight")), weight);
        if (!curve.image.isNull())
            doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("curve")),
                            curve.image);
        doc.setHtml(html(content, name, !weight.isNull(), !curve.image.isNull(), curve_date,
                         curve.nadir, fitted_image_width(doc)));
        // Must come last: it measures where the blocks fell, so the font, text and image sizes
        // have to be final.
        keep_headings_with_content(doc);
    });
}

bool open_file(const QString& path) {
    return dialogs::open_file(path, QStringLiteral("application/pdf"));
}

} // namespace vet_report
