// The desktop's notification service (org.freedesktop.Notifications on the
// session bus), reached through QtDBus. Every call is asynchronous and
// bounded, so a missing or stuck service never holds up the window; nothing
// here needs a display, so the timer's run uses it too.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

class QDBusPendingCallWatcher;

class DesktopNotifications final : public QObject {
    Q_OBJECT
public:
    // `desktop_entry` names the program's menu entry ("tavimor", or the
    // package's), which the service uses for the name and icon.
    explicit DesktopNotifications(const QString& desktop_entry, QObject* parent = nullptr);

    // The longest any call may take, in milliseconds.
    static constexpr int CALL_TIMEOUT_MS = 3000;

    struct Action {
        QString key;
        QString label;
    };

    // Asks whether a service answers; `answered` comes once with the
    // answer (and whether it offers actions).
    void find_service();
    // Shows a notification; the actions are left out where the service has
    // none. `shown` or `failed` comes once for it, with the `tag` given.
    void show(const QString& tag, const QString& title, const QString& body,
              const QList<Action>& actions);

    bool offers_actions() const { return m_actions; }

signals:
    void answered(bool available, const QString& why);
    void shown(const QString& tag);
    void failed(const QString& tag, const QString& why);
    // The owner chose an action, or the notification went.
    void action_chosen(const QString& tag, const QString& key);
    void closed(const QString& tag);

private slots:
    void on_action(uint id, const QString& key);
    void on_closed(uint id, uint reason);

private:
    void send(const QString& tag, const QString& title, const QString& body,
              const QList<Action>& actions);
    void listen();

    QString m_entry;
    bool m_listening = false;
    bool m_known = false;        // capabilities asked
    bool m_actions = false;      // the service offers actions
    bool m_markup = false;       // the service reads the body as markup
    QHash<uint, QString> m_tags; // notification id -> tag
};
