#include "ui/list_reader.h"

#include "ui/dialogs.h"
#include "ui/palette.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace list_reader {

QVBoxLayout* page_column(QWidget* page) {
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(18, 16, 18, 16);
    column->setSpacing(10);
    return column;
}

void title_row(QVBoxLayout* column, const QString& title, QPushButton** faq_button,
               const QString& faq_tooltip, const QString& button_text) {
    auto* label = new QLabel(title);
    label->setObjectName(QStringLiteral("pageTitle"));
    label->setTextFormat(Qt::PlainText);
    if (!faq_button) {
        column->addWidget(label);
        return;
    }
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addStretch(1);
    auto* button = new QPushButton(button_text);
    button->setObjectName(QStringLiteral("action"));
    button->setToolTip(faq_tooltip);
    row->addWidget(button);
    column->addLayout(row);
    *faq_button = button;
}

void description(QVBoxLayout* column, const QString& text) {
    auto* label = new QLabel(text);
    label->setObjectName(QStringLiteral("pageDesc"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    column->addWidget(label);
}

QListWidget* topic_list(const QStringList& titles) {
    auto* list = new QListWidget;
    list->setObjectName(QStringLiteral("learnlist"));
    list->setFixedWidth(260);
    list->setWordWrap(true);
    list->setTextElideMode(Qt::ElideNone);
    // Long titles wrap inside the fixed-width list instead of scrolling it.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Two lines of a title fit the usual 56-pixel row. Where the interface
    // font runs wider than expected a title can need a third line; that row
    // grows instead of cutting the title off.
    QFont font = list->font();
    font.setPixelSize(15); // the items' size in the style sheet
    const QFontMetrics metrics(font);
    const int text_width = 260 - 2 * 1 - 2 * 4 - 2 * 10 - 16; // frame, padding, item padding, bar
    for (const QString& title : titles) {
        auto* item = new QListWidgetItem(title, list);
        const int needed =
            metrics.boundingRect(QRect(0, 0, text_width, 1000), Qt::TextWordWrap, title).height() +
            2 * 8;
        item->setSizeHint(QSize(232, std::max(56, needed)));
    }
    return list;
}

QTextBrowser* reader() {
    auto* browser = new QTextBrowser;
    browser->setObjectName(QStringLiteral("reader"));
    // The pane never follows a link itself, so the article stays where it
    // was; the address goes to the system's browser.
    browser->setOpenLinks(false);
    browser->setOpenExternalLinks(false);
    QObject::connect(browser, &QTextBrowser::anchorClicked, browser,
                     [](const QUrl& url) { dialogs::open_url(url); });
    return browser;
}

QHBoxLayout* body_row(QVBoxLayout* column, QListWidget* list, QWidget* right) {
    auto* row = new QHBoxLayout;
    row->setSpacing(14);
    row->addWidget(list);
    row->addWidget(right, 1);
    column->addLayout(row, 1);
    return row;
}

QString document(const QString& title, const QString& body, const QString& links_heading,
                 const Links& links) {
    QString html =
        QStringLiteral("<div style='font-size:15px; color:" PALETTE_BODY "; line-height:1.5;'>"
                       "<h2 style='color:" PALETTE_INK ";'>") +
        title + QStringLiteral("</h2>") + body;
    if (!links.isEmpty()) {
        html += QStringLiteral("<h3 style='color:" PALETTE_INK ";'>") + links_heading +
                QStringLiteral("</h3><ul>");
        for (const auto& link : links)
            html += QStringLiteral("<li><a href='") + link.second + QStringLiteral("'>") +
                    link.first + QStringLiteral("</a></li>");
        html += QStringLiteral("</ul>");
    }
    return html + QStringLiteral("</div>");
}

void show(QTextBrowser* reader, const QString& html) {
    reader->setHtml(html);
    reader->verticalScrollBar()->setValue(0);
}

} // namespace list_reader
