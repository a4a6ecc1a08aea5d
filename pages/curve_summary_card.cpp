#include "pages/curve_summary_card.h"

#include "care/glucose.h"
#include "ui/palette.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString NOTE_RED = QStringLiteral("color: " PALETTE_BAD "; font-size: 15px;");
const QString NOTE_AMBER = QStringLiteral("color: " PALETTE_WARN "; font-size: 15px;");
const QString NOTE_PLAIN = QStringLiteral("color: " PALETTE_INK "; font-size: 15px;");

// The value of the compared day's row of the same kind, or a dash when that
// day has no such row (one reading, or no drawable reading at all).
QString value_of(const std::optional<curve_summary::Summary>& s, curve_summary::RowKind kind) {
    if (s)
        for (const curve_summary::Row& r : curve_summary::rows(*s))
            if (r.kind == kind)
                return r.value;
    return QStringLiteral("\u2014");
}

} // namespace

CurveSummaryCard::CurveSummaryCard(QWidget* parent) : QFrame(parent) {
    QVBoxLayout* body = widgets::fill_card(this, curve_summary::TITLE);
    m_empty = widgets::text_label(curve_summary::EMPTY, QStringLiteral("pageDesc"));
    body->addWidget(m_empty);
    m_table = new QWidget;
    m_grid = new QGridLayout(m_table);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(18);
    m_grid->setVerticalSpacing(6);
    body->addWidget(m_table);
    m_notes = new QVBoxLayout;
    m_notes->setSpacing(6);
    body->addLayout(m_notes);
    // In normal type: the line the owner must not miss.
    m_closing = widgets::text_label(curve_summary::CLOSING, QStringLiteral("summaryClosing"));
    m_closing->setStyleSheet(QStringLiteral("color: " PALETTE_INK "; font-size: 15px;"));
    body->addWidget(m_closing);
    show_summary(std::nullopt, QString());
}

void CurveSummaryCard::clear() {
    for (QLayout* layout : {static_cast<QLayout*>(m_grid), static_cast<QLayout*>(m_notes)})
        while (QLayoutItem* item = layout->takeAt(0)) {
            delete item->widget();
            delete item;
        }
}

void CurveSummaryCard::show_summary(const std::optional<curve_summary::Summary>& summary,
                                    const QString& date,
                                    const std::optional<curve_summary::Summary>& compared,
                                    const QString& compared_date) {
    clear();
    widgets::set_shown(m_empty, !summary);
    widgets::set_shown(m_table, bool(summary));
    widgets::set_shown(m_closing, bool(summary));
    if (!summary)
        return;

    const bool comparing = !compared_date.isEmpty();
    int row = 0;
    if (comparing) {
        int column = 1;
        for (const QString& d : {date, compared_date}) {
            auto* head = widgets::text_label(glucose::day_month(d), QStringLiteral("summaryHead"));
            head->setStyleSheet(QStringLiteral("font-weight: 600;"));
            m_grid->addWidget(head, row, column++);
        }
        ++row;
    }
    const QList<curve_summary::Row> rows = curve_summary::rows(*summary);
    QList<curve_summary::RowKind> kinds;
    for (const curve_summary::Row& r : rows)
        kinds.append(r.kind);
    // The compared day may carry rows a one-reading day lacks.
    if (comparing && compared)
        for (const curve_summary::Row& r : curve_summary::rows(*compared))
            if (!kinds.contains(r.kind))
                kinds.append(r.kind);
    std::sort(kinds.begin(), kinds.end());
    for (curve_summary::RowKind kind : kinds) {
        auto* key = widgets::text_label(curve_summary::label(kind, *summary),
                                        QStringLiteral("summaryLabel"));
        key->setStyleSheet(QStringLiteral("color: " PALETTE_MUTED ";"));
        key->setWordWrap(false);
        m_grid->addWidget(key, row, 0, Qt::AlignTop);
        m_grid->addWidget(
            widgets::text_label(value_of(summary, kind), QStringLiteral("summaryValue")), row, 1,
            Qt::AlignTop);
        if (comparing)
            m_grid->addWidget(
                widgets::text_label(value_of(compared, kind), QStringLiteral("summaryCompared")),
                row, 2, Qt::AlignTop);
        ++row;
    }
    m_grid->setColumnStretch(1, 1);
    m_grid->setColumnStretch(2, comparing ? 1 : 0);

    for (const curve_summary::Note& n : curve_summary::notes(*summary)) {
        auto* note = widgets::text_label(n.text, QStringLiteral("summaryNote"));
        note->setStyleSheet(n.tone == curve_summary::Tone::Red     ? NOTE_RED
                            : n.tone == curve_summary::Tone::Amber ? NOTE_AMBER
                                                                   : NOTE_PLAIN);
        m_notes->addWidget(note);
    }
}
