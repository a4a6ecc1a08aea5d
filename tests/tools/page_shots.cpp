// Developer tool: renders every section of the main window to PNG files,
// offscreen, so pages can be looked at without a display.
//
//   tavimor_pageshots OUT_FOLDER [APP_FOLDER_WITH_data] [WIDTH HEIGHT]
//
// It also renders the Emergency card to OUT_FOLDER/emergency.png, the "Log a
// dose" dialog to OUT_FOLDER/log_dose.png, and writes
// OUT_FOLDER/report.pdf for the newest curve and OUT_FOLDER/care_sheet.pdf,
// to look at with pdftoppm. TAVIMOR_SHOTS_NOW (an ISO date and time) fixes
// the clock, so that two runs can be compared byte for byte.
#include "app/application.h"
#include "app/dog_app.h"
#include "app/main_window.h"
#include "pages/care_sheet.h"
#include "pages/emergency.h"
#include "pages/vet_report.h"
#include "store/clock.h"
#include "store/settings_keys.h"
#include "store/storage.h"
#include "ui/log_dose_dialog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QListWidget>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setup_application(app);
    if (argc < 2)
        return 2;
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    if (const QString now = qEnvironmentVariable("TAVIMOR_SHOTS_NOW"); !now.isEmpty())
        appclock::set_now_for_tests(QDateTime::fromString(now, Qt::ISODate));
    if (argc >= 3)
        storage::set_app_dir_for_tests(QString::fromLocal8Bit(argv[2]));
    else
        storage::set_app_dir_for_tests(QDir::temp().filePath(QStringLiteral("tavimor-shots")));
    const int w = argc >= 5 ? atoi(argv[3]) : 1180, h = argc >= 5 ? atoi(argv[4]) : 900;
    MainWindow window;
    window.resize(w, h);
    window.show();
    for (int row = 0; row < SECTIONS.size(); ++row) {
        window.nav()->setCurrentRow(row);
        QCoreApplication::processEvents();
        const QString name = SECTIONS.at(row).title.toLower().replace(
            QRegularExpression(QStringLiteral("[^a-z]+")), QStringLiteral("_"));
        window.grab().save(QDir(out).filePath(QStringLiteral("%1_%2.png").arg(row).arg(name)));
        if (row == INSULIN) {
            // Tall enough for the part-meal helper and its chart.
            window.resize(w, 2400);
            QCoreApplication::processEvents();
            window.grab().save(QDir(out).filePath(QStringLiteral("3_insulin_doses_all.png")));
            window.resize(w, h);
            QCoreApplication::processEvents();
        }
        if (row == MY_DOG) {
            window.myDogTabs()->setCurrentIndex(1);
            QCoreApplication::processEvents();
            window.grab().save(QDir(out).filePath(QStringLiteral("1_my_dog_weight.png")));
            // Tall enough to show the chart and the list of weigh-ins below it.
            window.resize(w, 2000);
            QCoreApplication::processEvents();
            window.grab().save(QDir(out).filePath(QStringLiteral("1_my_dog_weight_all.png")));
            // The chart over a shorter range, where months are labelled.
            for (auto* range : window.findChildren<QComboBox*>())
                if (range->findText(QStringLiteral("Last 6 months")) >= 0)
                    range->setCurrentText(QStringLiteral("Last 6 months"));
            QCoreApplication::processEvents();
            window.grab().save(QDir(out).filePath(QStringLiteral("1_my_dog_weight_6m.png")));
            window.resize(w, h);
            QCoreApplication::processEvents();
            window.myDogTabs()->setCurrentIndex(0);
        }
    }
    QString newest;
    for (const storage::Reading& r : storage::load_readings())
        newest = std::max(newest, r.curve);
    // The Glucose curve tab on the newest curve day.
    if (!newest.isEmpty()) {
        window.nav()->setCurrentRow(MONITORING);
        if (auto* date = window.findChild<QDateEdit*>(QStringLiteral("curveDate"))) {
            date->setDate(QDate::fromString(newest, Qt::ISODate));
            for (QWidget* w = date; w; w = w->parentWidget())
                if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
                    tabs->setCurrentIndex(1);
                    break;
                }
        }
        // Tall enough to show the chart and both lists below it.
        window.resize(w, 2000);
        QCoreApplication::processEvents();
        window.grab().save(QDir(out).filePath(QStringLiteral("2_monitoring_curve.png")));
        // The same day with the next newest drawn behind it.
        if (auto* compare = window.findChild<QComboBox*>(QStringLiteral("compareBox"));
            compare && compare->count() > 1) {
            compare->setCurrentIndex(1);
            QCoreApplication::processEvents();
            window.grab().save(
                QDir(out).filePath(QStringLiteral("2_monitoring_curve_compared.png")));
            compare->setCurrentIndex(0);
        }
        window.resize(w, h);
    }
    // The Emergency card, tall enough to show all of it.
    {
        EmergencyDialog card(&window);
        card.resize(560, 1100);
        card.show();
        QCoreApplication::processEvents();
        card.grab().save(QDir(out).filePath(QStringLiteral("emergency.png")));
    }
    {
        LogDoseDialog dialog(4.5, &window);
        dialog.show();
        QCoreApplication::processEvents();
        dialog.grab().save(QDir(out).filePath(QStringLiteral("log_dose.png")));
    }
    vet_report::write_pdf(QDir(out).filePath(QStringLiteral("report.pdf")), newest);
    care_sheet::write_pdf(QDir(out).filePath(QStringLiteral("care_sheet.pdf")),
                          storage::get_setting(settings_keys::sitter_notes));
    return 0;
}
