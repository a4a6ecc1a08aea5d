// The FAQs section: every FAQ set, one topic at a time.
#pragma once

#include "content/faq_content.h"
#include "ui/page.h"

class QListWidget;
class QTextBrowser;

class FaqsPage final : public Page {
    Q_OBJECT
public:
    explicit FaqsPage(QWidget* parent = nullptr);

    // Shows one topic; a row outside the list changes nothing.
    void show_topic(int row);
    // The reader document of one topic.
    static QString topic_html(const QString& heading, const FaqSet& faqs);

private:
    QListWidget* m_list = nullptr;
    QTextBrowser* m_reader = nullptr;
};
