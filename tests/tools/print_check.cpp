// Test tool: what text looks like in a process of its own, so a test can
// run it under another font set-up (FONTCONFIG_FILE) and compare.
//
//   tavimor_printcheck APP_FOLDER_WITH_data OUT_FOLDER ISO_MOMENT
//
// With the clock held at ISO_MOMENT it writes OUT_FOLDER/report.pdf (for
// the newest curve day), OUT_FOLDER/care_sheet.pdf and
// OUT_FOLDER/home.png (the window at 760 x 520), and prints the family the
// window's font resolves to.
#include "app/application.h"
#include "app/main_window.h"
#include "pages/care_sheet.h"
#include "pages/vet_report.h"
#include "store/clock.h"
#include "store/settings_keys.h"
#include "store/storage.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <algorithm>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setup_application(app);
    if (argc != 4) {
        std::fprintf(stderr, "usage: tavimor_printcheck APP_FOLDER OUT_FOLDER ISO_MOMENT\n");
        return 2;
    }
    dialogs::set_test_mode(true);
    storage::set_app_dir_for_tests(QString::fromLocal8Bit(argv[1]));
    const QDir out(QString::fromLocal8Bit(argv[2]));
    appclock::set_now_for_tests(QDateTime::fromString(QString::fromLatin1(argv[3]), Qt::ISODate));
    try {
        const QStringList curves = storage::curve_dates();
        vet_report::write_pdf(out.filePath(QStringLiteral("report.pdf")),
                              curves.isEmpty() ? QString()
                                               : *std::max_element(curves.begin(), curves.end()));
        care_sheet::write_pdf(out.filePath(QStringLiteral("care_sheet.pdf")),
                              storage::get_setting(settings_keys::sitter_notes));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tavimor_printcheck: %s\n", e.what());
        return 1;
    }
    MainWindow window;
    window.resize(760, 520);
    window.show();
    QCoreApplication::processEvents();
    window.grab().save(out.filePath(QStringLiteral("home.png")));
    std::printf("%s\n", qPrintable(QFontInfo(QApplication::font()).family()));
    return 0;
}
