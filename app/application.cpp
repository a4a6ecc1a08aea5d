#include "app/application.h"

#include "app/desktop_entry.h"
#include "app/dog_app.h"
#include "app/main_window.h"
#include "app/remind_run.h"
#include "app/tray.h"
#include "models/shared_records.h"
#include "pages/home_page.h"
#include "store/backup.h"
#include "store/data_folder.h"
#include "store/folder_lock.h"
#include "store/settings.h"
#include "store/store.h"
#include "ui/app_style.h"
#include "ui/dialogs.h"
#include "ui/drop_down.h"
#include "ui/fonts.h"
#include "ui/wheel_guard.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDir>
#include <QFont>
#include <QLocale>
#include <QThread>
#include <QTimer>
#include <malloc.h>

namespace {

// The first paint of any window (the main window, or a box shown before it)
// gives the application its icon a turn later: decoding the full-size
// image before the first frame would hold that frame up.
class IconAfterFirstFrame final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, qApp, [] { give_app_icon(); });
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

TavimorApplication::TavimorApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TavimorApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        dialogs::warning(nullptr, QStringLiteral("Something went wrong"),
                         dialogs::describe(std::current_exception()));
        return false;
    }
}

std::optional<int> answer_command_line(int argc, char** argv) {
    const auto asks = [&](const char* option) {
        for (int i = 1; i < argc; ++i)
            if (qstrcmp(argv[i], option) == 0)
                return true;
        return false;
    };
    const bool prints = asks("--help") || asks("-h") || asks("--version") || asks("-v");
    if (!prints && asks("--remind"))
        return remind_run::run(argc, argv);
    if (!prints)
        return std::nullopt;
    // Qt's parser writes the usage and the version as every Qt program
    // does; a core application is enough for it, so no display is opened.
    QCoreApplication core(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tavimor"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TAVIMOR_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Tavimor keeps the records of a dog with diabetes: glucose checks and day "
                       "curves, weigh-ins, a daily check and the insulin given, and makes a "
                       "report for the vet.\nStarted without options, it opens its window."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption({QStringLiteral("remind"),
                      QStringLiteral("Show the dose reminders that stand now, then exit (the "
                                     "reminders' timer runs this when Tavimor is closed).")});
    parser.addOption(
        {QStringLiteral("log-dose"), QStringLiteral("Open the window at the Log a dose dialog.")});
    parser.addOption({QStringLiteral("tray"),
                      QStringLiteral("Start in the tray with the window hidden, to remind of "
                                     "doses (the autostart entry runs this at login).")});
    parser.addOption({QStringLiteral("reminded"),
                      QStringLiteral("Started from a reminder: don't show again the reminders "
                                     "that stand now.")});
    parser.process(core); // prints and exits for --help and --version
    return 0;
}

static void init_resources() {
    Q_INIT_RESOURCE(assets);
    Q_INIT_RESOURCE(fonts);
}

void setup_application(QApplication& app) {
    init_resources();
    // The C locale: English month names ("Sep", where British English in this
    // Qt says "Sept"), "." decimals and no digit grouping, on every system.
    QLocale::setDefault(QLocale::c());
    app.setApplicationName(QStringLiteral("Tavimor"));
    app.setApplicationVersion(QStringLiteral(TAVIMOR_VERSION));
    // Ties the window to the menu entry "tavimor.desktop" (the run
    // command's) on Wayland, as the window class "tavimor" does on X11; an
    // installed copy names the package's entry instead (run_program).
    QGuiApplication::setDesktopFileName(PORTABLE_DESKTOP_ENTRY);
    static bool icon_waits = false; // set up again by each test
    if (!icon_waits) {
        icon_waits = true;
        app.installEventFilter(new IconAfterFirstFrame(&app));
    }
    // The built-in face, so that what the tests measure is what every owner
    // sees; the desktop's font if it can't be loaded.
    fonts::load();
    app.setFont(fonts::at_points(11));
    app.setStyleSheet(app_qss());
    app.installEventFilter(new WheelGuard(&app));
    app.installEventFilter(new ListsOnOpen(&app));
}

EarlyReads::EarlyReads(storage::Store& store) {
    // Reads before the lock is held could run the folder's start-up
    // recovery unguarded; without the lock the window reads nothing anyway.
    if (store.lock().taken_early())
        m_thread = std::thread([this] {
            HomePage::read_ahead(HomePage::ReadPart::Folder);
            try {
                m_readings =
                    std::thread([] { HomePage::read_ahead(HomePage::ReadPart::Readings); });
            } catch (...) {
                // No second thread to be had: this one reads them after all.
                HomePage::read_ahead(HomePage::ReadPart::Readings);
            }
            HomePage::read_ahead(HomePage::ReadPart::Others);
            if (m_readings.joinable())
                m_readings.join();
            // What the threads read and let go of (the files' bytes) stays
            // with their own allocation arenas, which no one uses again:
            // handed back to the system here, beside Qt's start, it doesn't
            // add to the program's memory.
            malloc_trim(0);
        });
}

EarlyReads::~EarlyReads() {
    finish();
}

void EarlyReads::finish() {
    if (!m_thread.joinable())
        return;
    m_thread.join(); // which has joined m_readings
}

EarlyWork::EarlyWork(void (*work)()) {
    try {
        m_thread = std::thread(work);
    } catch (...) {
        // No thread to be had: the first that needs the work does it.
    }
}

EarlyWork::~EarlyWork() {
    finish();
}

void EarlyWork::finish() {
    if (m_thread.joinable())
        m_thread.join();
}

namespace {
// What the look needs that Qt doesn't: the desktop's font configuration and
// the style sheet with its colours filled in.
void prepare_look() {
    fonts::prepare();
    (void)app_qss();
}
} // namespace

void connect_session_bus() {
    (void)QDBusConnection::sessionBus().isConnected();
}

int start_program(int& argc, char** argv, const std::function<void(MainWindow&)>& with_window) {
    // Qt takes the first thread that uses it for the program's main thread,
    // and the early reads use it (a QFile) from a thread of their own while
    // this one goes on to make the application object: this thread is made
    // Qt's before any other starts, or on a busy or single processor the
    // reading thread could be, and the window's events would go astray.
    (void)QThread::currentThread();
    storage::Store store;      // the executable's folder, for the program's whole life
    store.begin_taking_lock(); // while Qt connects to the display
    EarlyReads early(store);
    EarlyWork font_config(prepare_look); // while Qt starts
    TavimorApplication app(argc, argv);
    EarlyWork bus(connect_session_bus); // while the fonts load and the window is begun
    EarlyWork logo(read_logo);          // and the image plugins with it
    font_config.finish();
    setup_application(app);
    early.finish();
    return run_program(app, store, with_window);
}

void offer_earlier_records(const QString& earlier_program_folder) {
    const QString earlier = QDir(earlier_program_folder).filePath(QStringLiteral("data"));
    try {
        if (storage::holds_records(storage::data_folder_path()) ||
            !storage::holds_records(earlier) || settings::get(settings::earlier_records_declined))
            return;
        const int answer = dialogs::ask(
            nullptr, QStringLiteral("Records from another copy"),
            QStringLiteral("You have records from a copy of Tavimor in %1. Use them here? They "
                           "will be copied, and the old folder is left as it is.")
                .arg(QDir::toNativeSeparators(earlier_program_folder)),
            {QStringLiteral("Copy them"), QStringLiteral("Start empty")}, 1);
        if (answer == 0)
            storage::copy_records_from(earlier);
        else
            settings::set(settings::earlier_records_declined, true);
    } catch (...) {
        dialogs::warning(nullptr, QStringLiteral("Records not copied"),
                         QStringLiteral("The records could not be copied; the old folder is as "
                                        "it was.\n\n") +
                             dialogs::describe(std::current_exception()));
    }
}

namespace {
int run_with_lock(QApplication& app, storage::FolderLock::Outcome lock, const QString& folder,
                  const std::function<void(MainWindow&)>& with_window) {
    if (lock == storage::FolderLock::HeldElsewhere) {
        QString text = QStringLiteral("Tavimor is already running on this computer with the same "
                                      "records. Use the open window, or close it first.");
        if (const qint64 pid = storage::FolderLock::holder_pid(folder))
            text += QStringLiteral("\n\nThe open copy is process %1.").arg(pid);
        dialogs::information(nullptr, QStringLiteral("Tavimor is already open"), text);
        return 0;
    }
    // A folder that can't hold a lock can't hold a save either: the pages
    // tell the owner why at their first write, as without the lock.
    // In a folder Syncthing shares, this computer's own files stay out of
    // the sharing; the owner is told once.
    dialogs::guarded(nullptr, QStringLiteral("Shared folder"), QString(), [] {
        if (const QString told = shared_records::keep_private(); !told.isEmpty())
            dialogs::information(nullptr, QStringLiteral("Shared with Syncthing"), told);
    });
    MainWindow window;
    if (with_window)
        with_window(window);
    // Started at login to remind from the tray: the window stays hidden
    // until the owner opens it (shown after all where there is no tray).
    if (QCoreApplication::arguments().contains(QStringLiteral("--tray")) && Tray::available())
        window.use_tray();
    if (!window.in_tray() || !QCoreApplication::arguments().contains(QStringLiteral("--tray")))
        window.show();
    // A reminder's "Log dose…", clicked with the window closed.
    if (QCoreApplication::arguments().contains(QStringLiteral("--log-dose")))
        QTimer::singleShot(0, &window, &MainWindow::log_dose_now);
    return app.exec();
}
} // namespace

int run_program(QApplication& app, const std::function<void(MainWindow&)>& with_window) {
    storage::FolderLock lock; // held until the window has closed
    const QString folder = storage::data_folder_path();
    return run_with_lock(app, lock.take(folder), folder, with_window);
}

int run_program(QApplication& app, storage::Store& store,
                const std::function<void(MainWindow&)>& with_window) {
    const storage::FolderLock::Outcome lock = store.take_lock();
    if (store.installed()) {
        // The package's menu entry, io.github.tavimor.Tavimor.desktop.
        QGuiApplication::setDesktopFileName(PACKAGE_DESKTOP_ENTRY);
        if (lock != storage::FolderLock::HeldElsewhere)
            offer_earlier_records(QDir::home().filePath(QStringLiteral("Tavimor")));
    }
    return run_with_lock(app, lock, store.data_folder(), with_window);
}
