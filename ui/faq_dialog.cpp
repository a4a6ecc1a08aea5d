#include "ui/faq_dialog.h"

#include "care/text.h"
#include "ui/palette.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

QString FaqDialog::esc(const QString& text) {
    QString s = text::esc(text);
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1String("\n"), QLatin1String("<br>"));
    return s;
}

QString FaqDialog::entry_block(const FaqEntry& e) {
    return QStringLiteral("<p style='margin-top:14px; margin-bottom:2px;'><b>") + esc(e.question) +
           QStringLiteral("</b></p><p style='margin-top:0; color:" PALETTE_BODY ";'>") +
           esc(e.answer) + QStringLiteral("</p>");
}

QString FaqDialog::build_html(const QString& title, const FaqSet& faqs, const QString& footer) {
    QStringList blocks;
    for (const FaqEntry& e : faqs)
        blocks.append(entry_block(e));
    QString foot;
    if (!footer.isEmpty())
        foot =
            QStringLiteral(
                "<p style='margin-top:18px; padding:10px 12px; background:" PALETTE_NOTE_GROUND "; "
                "border-left:3px solid " PALETTE_BLUE "; color:" PALETTE_BODY "; "
                "font-style:italic;'>") +
            esc(footer) + QStringLiteral("</p>");
    return QStringLiteral("<div style='font-size:14px; "
                          "color:" PALETTE_BODY "; line-height:1.55;'>") +
           QStringLiteral("<p style='color:" PALETTE_MUTED "; margin-bottom:6px;'>Frequently asked "
                          "questions \u2014 ") +
           esc(title) + QStringLiteral("</p>") +
           QStringLiteral("<hr style='border:none; border-top:1px solid " PALETTE_RULE "; "
                          "margin-bottom:6px;'>") +
           blocks.join(QStringLiteral("\n")) + foot + QStringLiteral("</div>");
}

FaqDialog::FaqDialog(const QString& title, const FaqSet& faqs, QWidget* parent,
                     const QString& footer)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("FAQs \u2014 ") + title);
    setMinimumSize(580, 500);
    setMaximumWidth(720);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(10);
    auto* browser = new QTextBrowser;
    browser->setObjectName(QStringLiteral("faqBrowser"));
    browser->setOpenExternalLinks(false);
    browser->setOpenLinks(false);
    browser->setHtml(build_html(title, faqs, footer));
    layout->addWidget(browser, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("Close"));
    close->setFixedWidth(100);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(close);
    layout->addLayout(row);
}

void connect_faq_button(QPushButton* button, QWidget* page, const QString& title,
                        const FaqSet& faqs, const QString& footer) {
    const FaqSet* set = &faqs;
    QObject::connect(button, &QPushButton::clicked, page, [page, title, set, footer] {
        FaqDialog dialog(title, *set, page, footer);
        dialog.exec();
    });
}
