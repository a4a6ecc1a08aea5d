// The Support section: help for the owner, and the quality-of-life check.
#pragma once

#include "ui/page.h"

class QListWidget;
class QStackedWidget;
class QTextBrowser;
class QolCheck;

class SupportPage final : public Page {
    Q_OBJECT
public:
    explicit SupportPage(QWidget* parent = nullptr);

    // Shows one topic; a row outside the list changes nothing.
    void show_topic(int row);

    QolCheck* qol() const { return m_qol; }

private:
    QListWidget* m_list = nullptr;
    QStackedWidget* m_stack = nullptr;
    QTextBrowser* m_reader = nullptr;
    QolCheck* m_qol = nullptr;
};
