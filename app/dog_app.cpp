#include "app/dog_app.h"

#include "app/page_factory.h"

#include <QGuiApplication>
#include <QIcon>
#include <QList>
#include <mutex>

// The titles of the one section table.
const QList<Section> SECTIONS = [] {
    QList<Section> out;
    for (const SectionSpec& s : section_table(PageFactory{}))
        out.append({s.title});
    return out;
}();

namespace {
std::once_flag logo_read;
QImage logo; // written once, under logo_read
} // namespace

QImage logo_image() {
    std::call_once(logo_read, [] { logo = QImage(LOGO_ICON); });
    return logo;
}

void read_logo() {
    (void)logo_image();
}

void give_app_icon() {
    static bool given = false;
    if (given)
        return;
    given = true;
    QGuiApplication::setWindowIcon(QIcon(APP_ICON));
}
