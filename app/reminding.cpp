#include "app/reminding.h"

#include "models/dose_reminders.h"
#include "store/clock.h"
#include "ui/desktop_notifications.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTimer>

Reminding::Reminding(const QString& desktop_entry, QObject* parent)
    : QObject(parent), m_notes(new DesktopNotifications(desktop_entry, this)),
      m_next(new QTimer(this)) {
    // Started from a reminder the timer's run showed: what stands now has
    // been shown.
    m_quiet_first = QCoreApplication::arguments().contains(QStringLiteral("--reminded"));
    m_next->setSingleShot(true);
    connect(m_next, &QTimer::timeout, this, &Reminding::check);
    connect(m_notes, &DesktopNotifications::action_chosen, this,
            [this](const QString& /*tag*/, const QString& key) {
                if (key == QStringLiteral("log"))
                    emit log_dose_asked();
                else
                    emit open_asked(); // "Open Tavimor", or a click on the notification
            });
    connect(m_notes, &DesktopNotifications::failed, this,
            [this](const QString& tag, const QString& why) {
                m_shown.remove(tag); // tried again at the next tick
                qWarning().noquote() << "A reminder couldn't be shown:" << why;
            });
}

QList<DesktopNotifications::Action> Reminding::actions() {
    return {{QStringLiteral("log"), QStringLiteral("Log dose\u2026")},
            {QStringLiteral("open"), QStringLiteral("Open Tavimor")},
            {QStringLiteral("default"), QStringLiteral("Open Tavimor")}};
}

QString Reminding::tag(const reminders::Reminder& r) {
    return QStringLiteral("%1 %2 %3")
        .arg(r.kind == reminders::Kind::Due ? QStringLiteral("due") : QStringLiteral("missed"),
             r.date.toString(Qt::ISODate), r.time.toString(QStringLiteral("HH:mm")));
}

void Reminding::check() {
    const QDateTime now = appclock::now();
    dose_reminders::Moment moment;
    try {
        moment = dose_reminders::at(now);
    } catch (...) {
        // An unreadable file reminds of nothing; the pages tell the owner why.
    }
    const QList<reminders::Reminder>& now_standing = moment.standing;
    const std::optional<QDateTime>& next = moment.next;
    const QList<DesktopNotifications::Action> offered = actions();
    for (const reminders::Reminder& r : now_standing) {
        const QString t = tag(r);
        if (m_shown.contains(t))
            continue;
        m_shown.insert(t);
        if (!m_quiet_first)
            m_notes->show(t, r.title, r.body, offered);
    }
    m_quiet_first = false;
    if (const bool s = !now_standing.isEmpty(); s != m_standing) {
        m_standing = s;
        emit standing_changed(s);
    }
    if (next) {
        // A second past the start, so that the reminder stands when it is
        // looked for; at most an hour away, as the clock may be changed.
        const qint64 ms = std::clamp<qint64>(now.msecsTo(*next) + 1000, 1000, qint64{3600} * 1000);
        m_next->start(int(ms));
    } else {
        m_next->stop();
    }
}
