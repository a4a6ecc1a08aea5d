// The Learn section: the offline library of articles, each with its sources.
#pragma once

#include "ui/page.h"

class QListWidget;
class QTextBrowser;

class LearnPage final : public Page {
    Q_OBJECT
public:
    explicit LearnPage(QWidget* parent = nullptr);

    // Shows one article; a row outside the list changes nothing.
    void show_topic(int row);

private:
    QListWidget* m_list = nullptr;
    QTextBrowser* m_reader = nullptr;
};
