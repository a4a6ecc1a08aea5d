// How the main window builds each section's page. Tests may hand the window
// their own builders.
#pragma once

#include <QList>
#include <QString>
#include <functional>

class Page;
class QWidget;

struct PageFactory {
    // A builder makes its page straight into the widget that will hold it:
    // a whole page moved into the window later is restyled widget by widget,
    // which costs more than building it.
    using Make = std::function<Page*(QWidget* parent)>;
    Make home, profile, weight, monitoring, insulin, diet, learn, support, faqs, reports, sources;

    // The program's own pages.
    static PageFactory standard();
};

// One sidebar section: its title and its pages, a tab each when there are
// more than one (the one page of a section has no tab title).
struct SectionTab {
    QString title;
    PageFactory::Make make;
};
struct SectionSpec {
    QString title;
    QList<SectionTab> tabs;
};

// The window's sections, in sidebar order, each page made by `makers`: the
// one table the window is built from.
QList<SectionSpec> section_table(const PageFactory& makers);
