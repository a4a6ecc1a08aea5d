/*
 * Shows a list of support topics beside a stack of two widgets: a reader for articles and the
 * quality-of-life check. Choosing a row calls show_topic, which either fills the reader and brings
 * it forward or brings the check forward.
 */
#include "pages/support_page.h"

#include "content/faq_content.h"
#include "content/support_content.h"
#include "pages/qol_check.h"
#include "ui/faq_dialog.h"
#include "ui/list_reader.h"

#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

SupportPage::SupportPage(QWidget* parent) : Page(parent) {
    auto* column = list_reader::page_column(this);
    QPushButton* faq = nullptr;
    list_reader::title_row(column, QStringLiteral("Support"), &faq,
                           QStringLiteral("Frequently asked questions about grief, coping and "
                                          "support"));
    connect_faq_button(faq, this, QStringLiteral("Support"), SUPPORT_FAQS);
    list_reader::description(
        column, QStringLiteral("A gentle, optional space \u2014 for help from other owners, for "
                               "the harder times, and for looking after yourself. None of this is "
                               "medical advice; for anything about your dog's care, your vet "
                               "comes first."));
    QStringList titles;
    // Titles are added in the order of ARTICLES, so a list row is also the index show_topic uses.
    for (const support_content::Topic& topic : support_content::ARTICLES())
        titles.append(topic.title);
    m_list = list_reader::topic_list(titles);
    // The check is built in its place: moved in finished, it would be
    // restyled widget by widget.
    m_stack = new QStackedWidget;
    list_reader::body_row(column, m_list, m_stack);
    m_reader = list_reader::reader();
    m_stack->addWidget(m_reader);
    m_qol = new QolCheck(m_stack);
    m_stack->addWidget(m_qol);
    connect(m_list, &QListWidget::currentRowChanged, this, &SupportPage::show_topic);
    // Selected after the connect and once both stack pages exist, so that this first change
    // already shows the opening topic.
    m_list->setCurrentRow(0);
}

void SupportPage::show_topic(int row) {
    const auto& topics = support_content::ARTICLES();
    // QListWidget reports row -1 when nothing is current; the page then keeps what it was showing.
    if (row < 0 || row >= topics.size())
        return;
    const support_content::Topic& t = topics.at(row);
    if (t.interactive == QLatin1String("qol")) {
        // The check keeps its scores and the reader its last topic.
        m_stack->setCurrentWidget(m_qol);
        return;
    }
    // The reader is filled before it comes forward, so the previous article isn't seen first.
    list_reader::show(m_reader,
                      list_reader::document(t.title, t.body, QStringLiteral("Links"), t.links));
    m_stack->setCurrentWidget(m_reader);
}
