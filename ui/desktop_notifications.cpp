/*
 * Shows notices through the desktop's D-Bus notification service and reports what becomes of them
 * by signals that carry the caller's tag. While the service's capabilities are unknown, show asks
 * for them first and send follows on the answer. The id in the service's reply is kept in m_tags,
 * which turns later signals, known only by id, back into tags. The method calls are asynchronous,
 * so their outcome comes through the event loop.
 */
#include "ui/desktop_notifications.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace {

const QString SERVICE = QStringLiteral("org.freedesktop.Notifications");
const QString PATH = QStringLiteral("/org/freedesktop/Notifications");
const QString INTERFACE = QStringLiteral("org.freedesktop.Notifications");

QDBusMessage call(const QString& method) {
    return QDBusMessage::createMethodCall(SERVICE, PATH, INTERFACE, method);
}

// A service that reads markup would take "<" or "&" in a dog's name as a tag.
QString plain_for_markup(const QString& text) {
    return text.toHtmlEscaped();
}

} // namespace

DesktopNotifications::DesktopNotifications(const QString& desktop_entry, QObject* parent)
    : QObject(parent), m_entry(desktop_entry) {}

void DesktopNotifications::listen() {
    if (m_listening)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    // QtDBus looks these slots up by their text, so the names and argument types must match
    // on_action and on_closed; a mismatch shows only at run time.
    bus.connect(SERVICE, PATH, INTERFACE, QStringLiteral("ActionInvoked"), this,
                SLOT(on_action(uint, QString)));
    bus.connect(SERVICE, PATH, INTERFACE, QStringLiteral("NotificationClosed"), this,
                SLOT(on_closed(uint, uint)));
    m_listening = true;
}

void DesktopNotifications::find_service() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        emit answered(false, QStringLiteral("there is no desktop session bus"));
        return;
    }
    // Asking for the capabilities starts a service the bus can start.
    auto* watcher = new QDBusPendingCallWatcher(
        bus.asyncCall(call(QStringLiteral("GetCapabilities")), CALL_TIMEOUT_MS), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusPendingReply<QStringList> reply = *w;
        if (reply.isError()) {
            // m_known stays false after a failure, so the next show asks again.
            emit answered(false, reply.error().message());
            return;
        }
        const QStringList caps = reply.value();
        m_known = true;
        m_actions = caps.contains(QStringLiteral("actions"));
        m_markup = caps.contains(QStringLiteral("body-markup"));
        emit answered(true, QString());
    });
}

void DesktopNotifications::show(const QString& tag, const QString& title, const QString& body,
                                const QList<Action>& actions) {
    if (m_known) {
        send(tag, title, body, actions);
        return;
    }
    // The capabilities first: whether to offer actions and how to write the body.
    auto* once = new QObject(this);
    // Connected before find_service runs, because without a bus that emits answered inside the
    // call, and failed then comes before show returns. The connection ends when its context object
    // is deleted.
    connect(this, &DesktopNotifications::answered, once,
            [this, once, tag, title, body, actions](bool available, const QString& why) {
                once->deleteLater();
                if (available)
                    send(tag, title, body, actions);
                else
                    emit failed(tag, why);
            });
    find_service();
}

void DesktopNotifications::send(const QString& tag, const QString& title, const QString& body,
                                const QList<Action>& actions) {
    // Listening starts before the notice goes out, so a quick press or close is not missed.
    listen();
    QStringList action_list;
    // The protocol takes one flat list, key then label: two actions make four strings. A service
    // without action support gets an empty list.
    if (m_actions)
        for (const Action& a : actions)
            action_list << a.key << a.label;
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), m_entry);
    // The protocol wants the urgency as a byte, hence uchar; a plain int would travel as another
    // D-Bus type.
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(1)));
    QDBusMessage message = call(QStringLiteral("Notify"));
    // The order and the exact integer types form the Notify signature. An id of 0 replaces no
    // earlier notice. The body is escaped only for a service that reads markup, as another would
    // show the escapes as text.
    message << QStringLiteral("Tavimor") << uint(0) << QStringLiteral("tavimor") << title
            << (m_markup ? plain_for_markup(body) : body) << action_list << hints
            << int(-1); // the service's own time on screen
    auto* watcher = new QDBusPendingCallWatcher(
        QDBusConnection::sessionBus().asyncCall(message, CALL_TIMEOUT_MS), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, tag](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                const QDBusPendingReply<uint> reply = *w;
                if (reply.isError()) {
                    emit failed(tag, reply.error().message());
                    return;
                }
                // Stored before shown is emitted, so the id can already be looked up while slots
                // run.
                m_tags.insert(reply.value(), tag);
                emit shown(tag);
            });
}

// The signals can concern other programs' notices, so an unknown id is passed over. The entry
// stays, since the close is still to come.
void DesktopNotifications::on_action(uint id, const QString& key) {
    if (const auto it = m_tags.constFind(id); it != m_tags.cend())
        emit action_chosen(*it, key);
}

void DesktopNotifications::on_closed(uint id, uint /*reason*/) {
    // take drops the entry and gives a null string for an unknown id, so a tag must not be null if
    // its close is to be reported.
    if (const QString tag = m_tags.take(id); !tag.isNull())
        emit closed(tag);
}
