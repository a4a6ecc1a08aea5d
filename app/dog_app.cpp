#include "app/dog_app.h"

#include "app/page_factory.h"

#include <QGuiApplication>
#include <QIcon>
#include <QList>

// The titles of the one section table.
const QList<Section> SECTIONS = [] {
    QList<Section> out;
    for (const SectionSpec& s : section_table(PageFactory{}))
        out.append({s.title});
    return out;
}();

void give_app_icon() {
    static bool given = false;
    if (given)
        return;
    given = true;
    QGuiApplication::setWindowIcon(QIcon(APP_ICON));
}
