#include "pages/care_sheet.h"

#include "care/text.h"
#include "content/emergency_content.h"
#include "pages/vet_report.h"
#include "store/clock.h"
#include "store/storage.h"

#include <QFont>
#include <QTextDocument>

using text::esc;

namespace care_sheet {
namespace {

const QString DARK = QStringLiteral("#16293b");
const QString GREY = QStringLiteral("#5d7488");
const QString RED = QStringLiteral("#c0392b");
const QString BLUE = QStringLiteral("#1f5fa6");
// Twelve strokes: room for a name and a number written by hand.
const QString BLANK = QStringLiteral("____________");

QString heading(const QString& text, const QString& colour = DARK, int points = 13) {
    return QStringLiteral("<p style=\"font-size:%1pt; font-weight:600; color:%2; margin-top:6px; "
                          "margin-bottom:3px;\">%3</p>\n")
        .arg(QString::number(points), colour, text);
}

QString para(const QString& text, const QString& style = QString()) {
    return QStringLiteral("<p style=\"margin-top:0; margin-bottom:3px;%1\">%2</p>\n")
        .arg(style, text);
}

QString paras(const QStringList& lines) {
    QString out;
    for (const QString& line : lines)
        out += para(esc(line));
    return out;
}

// Two blocks side by side, or the one there is across the page.
QString side_by_side(const QString& left, const QString& right) {
    if (left.isEmpty() || right.isEmpty())
        return left + right;
    return QStringLiteral("<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">"
                          "<tr><td width=\"50%\" valign=\"top\" style=\"padding-right:14px;\">") +
           left + QStringLiteral("</td><td width=\"50%\" valign=\"top\">") + right +
           QStringLiteral("</td></tr></table>\n");
}

QString feeding_block(const Sheet& s) {
    QString out;
    if (!s.feeding.isEmpty())
        out += heading(QStringLiteral("Feeding")) + paras(s.feeding);
    if (!s.notes.isEmpty()) {
        // The owner's line breaks stay as they typed them.
        QString notes = esc(s.notes);
        notes.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        out += heading(QStringLiteral("Notes from the owner"), DARK, 12) + para(notes);
    }
    return out;
}

QString insulin_block(const Sheet& s) {
    if (s.insulin.isEmpty())
        return QString();
    QString out = heading(QStringLiteral("Insulin")) + paras(s.insulin);
    QString items;
    for (const QString& rule : s.handling)
        items += QStringLiteral("<li>") + esc(rule) + QStringLiteral("</li>");
    if (!items.isEmpty())
        out += QStringLiteral("<ul style=\"margin-top:2px; margin-bottom:0;\">") + items +
               QStringLiteral("</ul>\n");
    return out;
}

QString part_meal_block(const Sheet& s) {
    if (s.part_meal_lead.isEmpty())
        return QString();
    QString out = heading(QStringLiteral("If the meal isn\u2019t finished")) +
                  para(esc(s.part_meal_lead),
                       s.part_meal.isEmpty() ? QString() : QStringLiteral(" font-weight:600;"));
    if (s.part_meal.isEmpty())
        return out;
    QString rows = QStringLiteral("<tr><td style=\"color:%1;\">Eaten</td><td "
                                  "style=\"color:%1;\">Give</td></tr>")
                       .arg(GREY);
    for (const PartMealRow& r : s.part_meal)
        rows += QStringLiteral("<tr><td>") + esc(r.eaten) + QStringLiteral("</td><td>") +
                esc(r.give) + QStringLiteral("</td></tr>");
    return out +
           QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\" "
                          "cellpadding=\"3\" style=\"border-color:%1; border-style:solid; "
                          "border-collapse:collapse;\">")
               .arg(GREY) +
           rows + QStringLiteral("</table>\n");
}

QString second_dose_block(const Sheet& s) {
    if (s.second_dose.isEmpty())
        return QString();
    return heading(QStringLiteral("Never give a second dose")) + paras(s.second_dose);
}

QString emergency_block(const Sheet& s) {
    QString inner = heading(QStringLiteral("Emergency \u2014 low blood sugar (hypo)"), RED, 14);
    inner += para(esc(emergency::HYPO_SIGNS));
    QString steps;
    for (const QString& step : emergency::HYPO_STEPS)
        steps += QStringLiteral("<li style=\"margin-bottom:2px;\">") + esc(step) +
                 QStringLiteral("</li>");
    inner += QStringLiteral("<ol style=\"margin-top:2px; margin-bottom:4px;\">") + steps +
             QStringLiteral("</ol>\n");
    if (!s.vet_who.isEmpty())
        inner += para(QStringLiteral("Vet: ") + esc(s.vet_who),
                      QStringLiteral(" font-size:14pt; font-weight:600;"));
    if (!s.vet_phone.isEmpty())
        inner += para(esc(s.vet_phone),
                      QStringLiteral(" font-size:18pt; font-weight:600; color:%1;").arg(BLUE));
    if (s.vet_who.isEmpty() && s.vet_phone.isEmpty())
        inner += para(QStringLiteral("Vet: ") + BLANK, QStringLiteral(" font-size:14pt;"));
    inner +=
        para(QStringLiteral("Nearest emergency vet: ") + BLANK, QStringLiteral(" font-size:14pt;"));
    // One cell with a red border: the box the heading of the sheet points to.
    return QStringLiteral("<table width=\"100%\" border=\"3\" cellspacing=\"0\" cellpadding=\"8\" "
                          "style=\"margin-top:8px; border-color:%1; border-style:solid; "
                          "border-collapse:collapse;\"><tr><td>")
               .arg(RED) +
           inner + QStringLiteral("</td></tr></table>\n");
}

QString log_block(const Sheet& s) {
    static const QList<QPair<QString, int>> columns = {
        {QStringLiteral("Date"), 13},
        {QStringLiteral("Time"), 9},
        {QStringLiteral("Ate (all / part / none)"), 21},
        {QStringLiteral("Units given"), 12},
        {QStringLiteral("By"), 10},
        {QStringLiteral("Notes"), 35},
    };
    QString rows = QStringLiteral("<tr>");
    for (const auto& [title, width] : columns)
        rows += QStringLiteral("<td width=\"%1%\" style=\"color:%2;\">%3</td>")
                    .arg(QString::number(width), GREY, title);
    rows += QStringLiteral("</tr>\n");
    // Rows to write in: no text, a line's height and a little more.
    QString blank_row = QStringLiteral("<tr>");
    for (qsizetype i = 0; i < columns.size(); ++i)
        blank_row += QStringLiteral("<td>&nbsp;</td>");
    blank_row += QStringLiteral("</tr>\n");
    for (int i = 0; i < s.log_days * s.log_rows_per_day; ++i)
        rows += blank_row;
    return heading(QStringLiteral("Log for %1 days").arg(s.log_days)) +
           QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"4\" "
                          "style=\"border-color:%1; border-style:solid; "
                          "border-collapse:collapse;\">")
               .arg(GREY) +
           rows + QStringLiteral("</table>\n");
}

} // namespace

QString html(const Sheet& s) {
    QString out = QStringLiteral("<html><body style=\"color:%1;\">\n").arg(DARK);
    out += QStringLiteral("<p style=\"font-size:20pt; font-weight:600; margin-top:0; "
                          "margin-bottom:2px;\">") +
           esc(s.title) + QStringLiteral("</p>\n");
    out += para(esc(s.prepared), QStringLiteral(" color:%1;").arg(GREY));
    out += side_by_side(feeding_block(s), insulin_block(s));
    out += side_by_side(part_meal_block(s), second_dose_block(s));
    out += emergency_block(s);
    out += log_block(s);
    return out + QStringLiteral("</body></html>\n");
}

void compose(QTextDocument& doc, const Sheet& sheet) {
    doc.setDefaultFont(QFont(QStringLiteral("Segoe UI"), BODY_POINTS));
    doc.setHtml(html(sheet));
}

void write_pdf(const QString& path, const QString& notes) {
    const Sheet sheet =
        assemble(storage::load_profile(), storage::load_diet(), notes, appclock::today());
    vet_report::print_pdf(path, sheet.title, 10, [&](QTextDocument& doc) { compose(doc, sheet); });
}

} // namespace care_sheet
