#include "pages/faqs_page.h"

#include "ui/faq_dialog.h"
#include "ui/list_reader.h"

#include <QListWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

FaqsPage::FaqsPage(QWidget* parent) : Page(parent) {
    auto* column = list_reader::page_column(this);
    list_reader::title_row(column, QStringLiteral("FAQs"));
    list_reader::description(column,
                             QStringLiteral("Frequently asked questions, grouped by topic. Pick a "
                                            "category on the left to see its questions and "
                                            "answers."));
    QStringList headings;
    for (const FaqSection& section : FAQ_SECTIONS())
        headings.append(section.heading);
    m_list = list_reader::topic_list(headings);
    m_reader = list_reader::reader();
    list_reader::body_row(column, m_list, m_reader);
    connect(m_list, &QListWidget::currentRowChanged, this, &FaqsPage::show_topic);
    m_list->setCurrentRow(0);
}

QString FaqsPage::topic_html(const QString& heading, const FaqSet& faqs) {
    QString blocks;
    if (faqs.isEmpty()) {
        blocks = QStringLiteral("<p><i>No questions here yet.</i></p>");
    } else {
        QStringList parts;
        for (const FaqEntry& entry : faqs)
            parts.append(FaqDialog::entry_block(entry));
        blocks = parts.join(QStringLiteral("\n"));
    }
    return list_reader::document(FaqDialog::esc(heading), blocks);
}

void FaqsPage::show_topic(int row) {
    const QList<FaqSection>& sections = FAQ_SECTIONS();
    if (row < 0 || row >= sections.size())
        return;
    list_reader::show(m_reader, topic_html(sections.at(row).heading, *sections.at(row).set));
}
