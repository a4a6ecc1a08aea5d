// The Sources section: every source the program's guidance rests on.
#pragma once

#include "ui/page.h"

class QTextBrowser;

class SourcesPage final : public Page {
    Q_OBJECT
public:
    explicit SourcesPage(QWidget* parent = nullptr);

private:
    QTextBrowser* m_reader = nullptr;
};
