#include "pages/learn_page.h"

#include "content/learn_content.h"
#include "ui/list_reader.h"

#include <QListWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

LearnPage::LearnPage(QWidget* parent) : Page(parent) {
    auto* column = list_reader::page_column(this);
    list_reader::title_row(column, QStringLiteral("Learn"));
    list_reader::description(
        column, QStringLiteral("Plain-English explanations, built from veterinary sources. Pick a "
                               "topic on the left to read it. These pages work without an "
                               "internet connection."));
    QStringList titles;
    for (const learn_content::Article& article : learn_content::ARTICLES())
        titles.append(article.title);
    m_list = list_reader::topic_list(titles);
    m_reader = list_reader::reader();
    list_reader::body_row(column, m_list, m_reader);
    connect(m_list, &QListWidget::currentRowChanged, this, &LearnPage::show_topic);
    m_list->setCurrentRow(0);
}

void LearnPage::show_topic(int row) {
    const auto& articles = learn_content::ARTICLES();
    if (row < 0 || row >= articles.size())
        return;
    const learn_content::Article& a = articles.at(row);
    list_reader::show(m_reader,
                      list_reader::document(a.title, a.body, QStringLiteral("Sources"), a.sources));
}
