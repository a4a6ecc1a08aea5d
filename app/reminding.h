// Reminding from the running program: at each reminder's start (and on
// every tick and change) the reminders that stand are shown through the
// desktop's notification service, each once. Reads nothing while every
// reminder is off.
#pragma once

#include "care/reminders.h"
#include "ui/desktop_notifications.h"

#include <QObject>
#include <QSet>
#include <QString>

class QTimer;

class Reminding final : public QObject {
    Q_OBJECT
public:
    explicit Reminding(const QString& desktop_entry, QObject* parent = nullptr);

    // Shows what stands now and not shown yet, and waits for the next start.
    void check();
    // Whether a reminder stands (the header's chip is amber then).
    bool standing() const { return m_standing; }

    // The actions a reminder offers: "Log dose…", "Open Tavimor", and a
    // click on the notification, which opens Tavimor too.
    static QList<DesktopNotifications::Action> actions();

signals:
    void log_dose_asked();
    void open_asked();
    void standing_changed(bool standing);

private:
    static QString tag(const reminders::Reminder& r);

    DesktopNotifications* m_notes;
    QTimer* m_next;
    QSet<QString> m_shown;
    bool m_standing = false;
    bool m_quiet_first = false; // the first check only notes what stands
};
