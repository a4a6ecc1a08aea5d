// The program's sections and fixed window constants.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

struct Section {
    QString title;
};

// Sidebar rows in order (the titles of section_table, app/page_factory.h);
// a page's index in the stack equals its row.
extern const QList<Section> SECTIONS;

// The rows of section_table by name, for the window's callers and tests.
enum SectionIndex {
    HOME = 0,
    MY_DOG = 1,
    MONITORING = 2,
    INSULIN = 3,
    DIET = 4,
    LEARN = 5,
    SUPPORT = 6,
    FAQS = 7,
    REPORTS = 8,
    SOURCES = 9,
};

// The icon, compiled in as a resource so the executable stands alone.
inline const QString APP_ICON = QStringLiteral(":/assets/dog_icon3_header.png");
// Makes APP_ICON the application's icon, every window's, unless it is
// already. Reading it decodes the full-size image, so the program gives it
// once its first window is drawn (setup_application) or when the tray asks.
void give_app_icon();
// The icon already scaled to the header logo's 40 px (scripts/make_logo.sh).
inline const QString LOGO_ICON = QStringLiteral(":/assets/logo_40.png");
inline constexpr QSize LOGO_SIZE{40, 40};
// LOGO_ICON read once: the first caller reads it and a caller meanwhile
// waits for that read. main starts read_logo on a thread of its own once the
// application object exists, so the first frame finds the logo read, and
// Qt's image plugins, which the first image read loads, loaded.
QImage logo_image();
void read_logo();
