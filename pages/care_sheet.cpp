#include "pages/care_sheet.h"

#include "care/text.h"
#include "content/emergency_content.h"
#include "models/dog_details.h"
#include "models/meal_plan.h"
#include "pages/vet_report.h"
#include "store/clock.h"
#include "store/profile.h"
#include "store/settings.h"
#include "store/settings_keys.h"
#include "ui/fonts.h"
#include "ui/palette.h"

#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

using text::esc;

namespace care_sheet {
namespace {

const QString DARK = QStringLiteral(PALETTE_INK);
const QString GREY = QStringLiteral(PALETTE_MUTED);
const QString RED = QStringLiteral(PALETTE_BAD);
const QString BLUE = QStringLiteral(PALETTE_BLUE);
// Twelve strokes: room for a name and a number written by hand.
const QString BLANK = QStringLiteral("____________");

QString heading(const QString& text, const QString& colour = DARK, int points = 11) {
    return QStringLiteral("<p style=\"font-size:%1pt; font-weight:600; color:%2; margin-top:4px; "
                          "margin-bottom:2px;\">%3</p>\n")
        .arg(QString::number(points), colour, text);
}

QString para(const QString& text, const QString& style = QString()) {
    return QStringLiteral("<p style=\"margin-top:0; margin-bottom:2px;%1\">%2</p>\n")
        .arg(style, text);
}

QString paras(const QStringList& lines) {
    QString out;
    for (const QString& line : lines)
        out += para(esc(line));
    return out;
}

// Two blocks side by side, or the one there is across the page.
QString side_by_side(const QString& left, const QString& right, int left_percent = 50) {
    if (left.isEmpty() || right.isEmpty())
        return left + right;
    return QStringLiteral("<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\" "
                          "style=\"margin-top:4px;\"><tr><td width=\"%1%\" valign=\"top\" "
                          "style=\"padding-right:14px;\">")
               .arg(left_percent) +
           left + QStringLiteral("</td><td width=\"%1%\" valign=\"top\">").arg(100 - left_percent) +
           right + QStringLiteral("</td></tr></table>\n");
}

QString feeding_block(const Sheet& s) {
    QString out;
    if (!s.feeding.isEmpty())
        out += heading(QStringLiteral("Feeding")) + paras(s.feeding);
    if (!s.notes.isEmpty()) {
        // The owner's lines and spacing stay as they typed them.
        out += heading(QStringLiteral("Notes from the owner")) +
               para(esc(s.notes), QStringLiteral(" white-space:pre-wrap;"));
    }
    return out;
}

QString insulin_block(const Sheet& s) {
    if (s.insulin.isEmpty())
        return QString();
    QString out = heading(QStringLiteral("Insulin")) + paras(s.insulin);
    if (!s.syringe_warning.isEmpty())
        out += para(esc(s.syringe_warning), QStringLiteral(" color:%1; font-weight:600;").arg(RED));
    QString items;
    for (const QString& rule : s.handling)
        items += QStringLiteral("<li>") + esc(rule) + QStringLiteral("</li>");
    if (!items.isEmpty())
        out += QStringLiteral("<ul style=\"margin-top:2px; margin-bottom:0;\">") + items +
               QStringLiteral("</ul>\n");
    return out;
}

QString part_meal_block(const Sheet& s) {
    if (s.part_meal_lead.isEmpty() && s.unwell.isEmpty())
        return QString();
    QString out = heading(QStringLiteral("If the meal isn\u2019t finished"));
    if (!s.part_meal_lead.isEmpty())
        out += para(esc(s.part_meal_lead));
    if (s.part_meal.isEmpty())
        return out + (s.unwell.isEmpty() ? QString() : para(esc(s.unwell)));
    // Across the page: what was eaten over what to give, and the empty bowl
    // in a row of its own under them.
    QString eaten, give, nothing;
    int across = 0;
    for (const PartMealRow& r : s.part_meal) {
        if (r.eaten.startsWith(QStringLiteral("Nothing"))) {
            nothing = QStringLiteral("<b>") + esc(r.eaten) + QStringLiteral(":</b> ") + esc(r.give);
            continue;
        }
        ++across;
        eaten += QStringLiteral("<td style=\"color:%1;\">").arg(GREY) + esc(r.eaten) +
                 QStringLiteral("</td>");
        give += QStringLiteral("<td><b>") + esc(r.give) + QStringLiteral("</b></td>");
    }
    if (!nothing.isEmpty())
        nothing = QStringLiteral("<tr><td colspan=\"%1\">").arg(across) + nothing +
                  QStringLiteral("</td></tr>");
    return out +
           QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\" "
                          "cellpadding=\"3\" style=\"border-color:%1; border-style:solid; "
                          "border-collapse:collapse;\">")
               .arg(GREY) +
           QStringLiteral("<tr>") + eaten + QStringLiteral("</tr><tr>") + give +
           QStringLiteral("</tr>") + nothing + QStringLiteral("</table>\n") +
           (s.unwell.isEmpty() ? QString()
                               : para(esc(s.unwell), QStringLiteral(" margin-top:3px;")));
}

QString second_dose_block(const Sheet& s) {
    if (s.second_dose.isEmpty())
        return QString();
    return heading(QStringLiteral("Never give a second dose")) + paras(s.second_dose);
}

QString emergency_block(const Sheet& s) {
    QString inner = heading(QStringLiteral("Emergency \u2014 low blood sugar (hypo)"), RED, 13);
    inner += para(esc(emergency::HYPO_SIGNS));
    QString steps;
    for (const QString& step : s.hypo_steps)
        steps += QStringLiteral("<li>") + esc(step) + QStringLiteral("</li>");
    inner += QStringLiteral("<ol style=\"margin-top:2px; margin-bottom:4px;\">") + steps +
             QStringLiteral("</ol>\n");
    // Who to phone, side by side: the vet, the emergency clinic (a blank to
    // write in when not saved) and the owner.
    auto contact = [](const QString& role, const QString& who, const QString& phone,
                      bool blank_when_none) {
        QString out;
        if (!who.isEmpty() || !phone.isEmpty() || blank_when_none)
            out += para(role + (who.isEmpty() ? (phone.isEmpty() ? BLANK : QString()) : esc(who)),
                        QStringLiteral(" font-weight:600;"));
        if (!phone.isEmpty())
            out += para(esc(phone),
                        QStringLiteral(" font-size:16pt; font-weight:600; color:%1;").arg(BLUE));
        return out;
    };
    const QStringList cells = {
        contact(QStringLiteral("Vet: "), s.vet_who, s.vet_phone, true),
        contact(s.clinic_who.isEmpty() && s.clinic_phone.isEmpty()
                    ? QStringLiteral("Nearest emergency vet: ")
                    : QStringLiteral("Emergency clinic: "),
                s.clinic_who, s.clinic_phone, true),
        contact(QStringLiteral("Owner: "), s.owner_who, s.owner_phone, false),
    };
    QString row;
    for (const QString& cell : cells)
        if (!cell.isEmpty())
            row += QStringLiteral("<td valign=\"top\" style=\"padding-right:10px;\">") + cell +
                   QStringLiteral("</td>");
    inner += QStringLiteral("<table width=\"100%\" border=\"0\" cellspacing=\"0\" "
                            "cellpadding=\"0\"><tr>") +
             row + QStringLiteral("</tr></table>\n");
    // One cell with a red border: the box the heading of the sheet points to.
    return QStringLiteral("<table width=\"100%\" border=\"3\" cellspacing=\"0\" cellpadding=\"6\" "
                          "style=\"margin-top:6px; border-color:%1; border-style:solid; "
                          "border-collapse:collapse;\"><tr><td>")
               .arg(RED) +
           inner + QStringLiteral("</td></tr></table>\n");
}

QString log_block(const Sheet& s) {
    static const QList<QPair<QString, int>> columns = {
        {QStringLiteral("Date"), 11},
        {QStringLiteral("Time"), 8},
        {QStringLiteral("Ate (all / part / none)"), 27},
        {QStringLiteral("Units given"), 14},
        {QStringLiteral("By"), 8},
        {QStringLiteral("Notes"), 32},
    };
    QString rows = QStringLiteral("<tr>");
    for (const auto& [title, width] : columns)
        rows += QStringLiteral("<td width=\"%1%\" style=\"color:%2;\">%3</td>")
                    .arg(QString::number(width), GREY, title);
    rows += QStringLiteral("</tr>\n");
    // Rows to write in, as tall as a ruled line whatever the font: a small
    // blank and padding.
    QString blank_row = QStringLiteral("<tr>");
    for (qsizetype i = 0; i < columns.size(); ++i)
        blank_row += QStringLiteral("<td style=\"font-size:8pt; padding:2px 4px;\">&nbsp;</td>");
    blank_row += QStringLiteral("</tr>\n");
    for (int i = 0; i < s.log_days * s.log_rows_per_day; ++i)
        rows += blank_row;
    return heading(QStringLiteral("Log for %1 days").arg(s.log_days)) +
           QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"2\" "
                          "style=\"border-color:%1; border-style:solid; "
                          "border-collapse:collapse;\">")
               .arg(GREY) +
           rows + QStringLiteral("</table>\n");
}

} // namespace

QString html(const Sheet& s) {
    QString out = QStringLiteral("<html><body style=\"color:%1;\">\n").arg(DARK);
    // The date line under the title: beside it, it would break in two.
    out += para(esc(s.title), QStringLiteral(" font-size:16pt; font-weight:600;")) +
           para(esc(s.prepared), QStringLiteral(" color:%1;").arg(GREY));
    out += side_by_side(feeding_block(s), insulin_block(s));
    out += side_by_side(part_meal_block(s), second_dose_block(s), 64);
    out += emergency_block(s);
    out += log_block(s);
    return out + QStringLiteral("</body></html>\n");
}

namespace {
void lay_out(QTextDocument& doc, const Sheet& sheet) {
    doc.setDefaultFont(fonts::for_print(BODY_POINTS));
    doc.setHtml(html(sheet));
    // Lines stand 1.15 times their type apart, a little closer than the
    // face's own spacing, so that large type still leaves the page room for
    // the log. One edit for every block, so that the sheet is laid out once
    // at its end rather than once for each block of its tables.
    QTextCursor edit(&doc);
    edit.beginEditBlock();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        qreal points = 0;
        for (auto it = block.begin(); !it.atEnd(); ++it)
            points = std::max(points, it.fragment().charFormat().font().pointSizeF());
        if (!(points > 0))
            points = block.charFormat().font().pointSizeF();
        if (!(points > 0))
            continue;
        QTextBlockFormat format = block.blockFormat();
        format.setLineHeight(points * 1.15 * 96.0 / 72.0, QTextBlockFormat::FixedHeight);
        edit.setPosition(block.position());
        edit.setBlockFormat(format);
    }
    edit.endEditBlock();
}
} // namespace

void compose(QTextDocument& doc, const Sheet& sheet) {
    lay_out(doc, sheet);
    // One page is what a sitter keeps to hand: when the full week's log is
    // all that pushes the sheet onto a second page, it takes fewer days
    // (never fewer than MIN_LOG_DAYS). When the owner's notes need a second
    // page anyway, the week stays whole.
    if (doc.pageCount() <= 1 || !(doc.pageSize().height() > 0))
        return;
    Sheet shorter = sheet;
    while (shorter.log_days > MIN_LOG_DAYS) {
        --shorter.log_days;
        lay_out(doc, shorter);
        if (doc.pageCount() <= 1)
            return;
    }
    lay_out(doc, sheet);
}

void write_pdf(const QString& path, const QString& notes) {
    const Sheet sheet =
        assemble(dog_details::load(), MealPlan::saved_diet(), notes, appclock::today(),
                 settings::get(settings::sitter_part_meal_agreed));
    vet_report::print_pdf(path, sheet.title, 7, [&](QTextDocument& doc) { compose(doc, sheet); });
}

} // namespace care_sheet
