// How the main window builds each section's page. Tests may hand the window
// their own builders.
#pragma once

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
