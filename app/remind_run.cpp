#include "app/remind_run.h"

#include "app/desktop_entry.h"
#include "app/reminding.h"
#include "models/dose_reminders.h"
#include "store/clock.h"
#include "store/folder_lock.h"
#include "store/store.h"
#include "ui/desktop_notifications.h"
#include "ui/dialogs.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>
#include <cstdio>

namespace remind_run {

namespace {

// How long a shown reminder waits for the owner's "Log dose…" or "Open
// Tavimor" before the run ends; the notification stays with the desktop.
constexpr int WAIT_FOR_ACTION_MS = 10 * 60 * 1000;

void say(const QString& text) {
    std::fputs(qPrintable(text + QLatin1Char('\n')), stderr);
}

} // namespace

int run(int argc, char** argv) {
    QCoreApplication core(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tavimor"));
    storage::Store store;
    store.set_read_only(true);
    if (storage::FolderLock::held_by_another(store.data_folder()))
        return 0; // the open window reminds, and the owner gets one notification

    QList<reminders::Reminder> standing;
    try {
        standing = dose_reminders::at(appclock::now()).standing;
    } catch (...) {
        say(QStringLiteral("tavimor --remind: no reminder sent: ") +
            dialogs::describe(std::current_exception()));
        return 1;
    }
    if (standing.isEmpty())
        return 0;

    DesktopNotifications notes(store.installed() ? PACKAGE_DESKTOP_ENTRY : PORTABLE_DESKTOP_ENTRY);
    const QList<DesktopNotifications::Action> offered = Reminding::actions();
    qsizetype waiting = standing.size(); // answers still to come from the service
    qsizetype open = 0;                  // shown and still on the desktop
    int status = 0;
    const auto maybe_done = [&] {
        if (waiting == 0 && (open == 0 || !notes.offers_actions()))
            QCoreApplication::exit(status);
    };
    QObject::connect(&notes, &DesktopNotifications::shown, &core, [&](const QString&) {
        --waiting;
        ++open;
        maybe_done();
    });
    QObject::connect(
        &notes, &DesktopNotifications::failed, &core, [&](const QString&, const QString& why) {
            say(QStringLiteral("tavimor --remind: a reminder couldn't be shown: ") + why);
            status = 1;
            --waiting;
            maybe_done();
        });
    QObject::connect(&notes, &DesktopNotifications::closed, &core, [&](const QString&) {
        --open;
        maybe_done();
    });
    QObject::connect(&notes, &DesktopNotifications::action_chosen, &core,
                     [&](const QString&, const QString& key) {
                         // The window, started on its own; this run ends.
                         QStringList args{QStringLiteral("--reminded")};
                         if (key == QStringLiteral("log"))
                             args << QStringLiteral("--log-dose");
                         QProcess::startDetached(QCoreApplication::applicationFilePath(), args);
                         QCoreApplication::exit(status);
                     });
    for (const reminders::Reminder& r : standing)
        notes.show(r.title, r.title, r.body, offered);
    // Bounded whatever the service does: each call times out on its own,
    // and no wait for an action outlasts this.
    QTimer::singleShot(WAIT_FOR_ACTION_MS + DesktopNotifications::CALL_TIMEOUT_MS, &core,
                       [&] { QCoreApplication::exit(status); });
    return QCoreApplication::exec();
}

} // namespace remind_run
