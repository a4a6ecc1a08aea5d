#include "pages/reminders_card.h"

#include "models/dose_reminders.h"
#include "models/reminder_timer.h"
#include "store/settings.h"
#include "ui/app_events.h"
#include "ui/desktop_notifications.h"
#include "ui/dialogs.h"
#include "ui/drop_down.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QSignalBlocker>
#include <QSystemTrayIcon>
#include <QVBoxLayout>

namespace {

const QList<int> BEFORE = {0, 10, 15, 30};
const QList<int> MISSED = {0, 30, 60};

QComboBox* choices(const QString& name, const QStringList& items) {
    auto* box = new DropDown;
    box->setObjectName(name);
    box->addItems(items);
    return box;
}

const QString SAVE_FAILED = QStringLiteral("Reminders not changed");

} // namespace

RemindersCard::RemindersCard(QWidget* parent) : QFrame(parent) {
    QVBoxLayout* body = widgets::fill_card(this, QStringLiteral("Reminders"));
    body->addWidget(widgets::field_hint(
        QStringLiteral("Tavimor can remind you on the desktop before each dose time, and again "
                       "when a dose hasn't been logged. A dose already logged is never "
                       "reminded.")));
    QFormLayout* f = widgets::form(body);
    m_before = choices(QStringLiteral("remindBefore"),
                       {QStringLiteral("Off"), QStringLiteral("10 minutes before"),
                        QStringLiteral("15 minutes before"), QStringLiteral("30 minutes before")});
    f->addRow(QStringLiteral("Before each dose"), m_before);
    m_missed = choices(QStringLiteral("remindMissed"),
                       {QStringLiteral("Off"), QStringLiteral("30 minutes after"),
                        QStringLiteral("60 minutes after")});
    f->addRow(QStringLiteral("When a dose isn't logged"), m_missed);
    m_closed = new QCheckBox(QStringLiteral("Remind me even when Tavimor is closed"));
    m_closed->setObjectName(QStringLiteral("remindClosed"));
    body->addWidget(m_closed);
    m_status = widgets::text_label(QString());
    m_status->setObjectName(QStringLiteral("remindStatus"));
    body->addWidget(m_status);

    connect(m_before, &QComboBox::activated, this, &RemindersCard::before_chosen);
    connect(m_missed, &QComboBox::activated, this, &RemindersCard::missed_chosen);
    connect(m_closed, &QCheckBox::toggled, this, &RemindersCard::closed_toggled);
}

QString RemindersCard::program() {
    return QCoreApplication::applicationFilePath();
}

void RemindersCard::reload() {
    const reminders::Choice c = dose_reminders::choice();
    const bool closed = settings::get(settings::remind_when_closed);
    m_has_times = dose_reminders::has_dose_times();
    {
        const QSignalBlocker b1(m_before), b2(m_missed), b3(m_closed);
        m_before->setCurrentIndex(int(std::max<qsizetype>(0, BEFORE.indexOf(c.before_minutes))));
        m_missed->setCurrentIndex(int(std::max<qsizetype>(0, MISSED.indexOf(c.missed_minutes))));
        m_closed->setChecked(closed);
    }
    if (dose_reminders::any_on())
        ask_desktop();
    set_status();
}

void RemindersCard::ask_desktop() {
    if (m_desktop != Desktop::Unknown)
        return;
    m_desktop = Desktop::Asking;
    m_notes = new DesktopNotifications(QGuiApplication::desktopFileName(), this);
    connect(m_notes, &DesktopNotifications::answered, this, [this](bool available, const QString&) {
        m_desktop = available ? Desktop::Shows : Desktop::Cannot;
        set_status();
    });
    m_notes->find_service();
}

void RemindersCard::set_status() {
    const bool on = m_before->currentIndex() > 0 || m_missed->currentIndex() > 0;
    QString text;
    if (!m_has_times)
        text = QStringLiteral("Set your dog's dose times in My dog first: the reminders follow "
                              "them.");
    else if (on && m_desktop == Desktop::Cannot)
        text = QStringLiteral("Reminders can't be shown on this desktop: it has no notification "
                              "service.");
    else if (on && m_closed->isChecked() && reminder_timer::way() == reminder_timer::Way::Tray)
        text = QStringLiteral("This computer has no systemd user session, so Tavimor starts "
                              "hidden in the tray when you log in and reminds you from there "
                              "while its window is closed.");
    else if (on && m_closed->isChecked())
        text = QStringLiteral("Tavimor reminds you while it is open, and the system's timer "
                              "reminds you while it is closed.");
    else if (on)
        text = QStringLiteral("Tavimor reminds you while it is open.");
    m_status->setText(text);
    widgets::set_shown(m_status, !text.isEmpty());
    m_closed->setEnabled(on || m_closed->isChecked());
}

void RemindersCard::before_chosen(int index) {
    const int minutes = BEFORE.value(index);
    dialogs::guarded(this, SAVE_FAILED, QString(), [&] {
        try {
            dose_reminders::set_before(minutes);
        } catch (...) {
            reload(); // the stored choice stays on show
            throw;
        }
        reload();
        emit AppEvents::instance()->reminders_changed();
    });
}

void RemindersCard::missed_chosen(int index) {
    const int minutes = MISSED.value(index);
    dialogs::guarded(this, SAVE_FAILED, QString(), [&] {
        try {
            dose_reminders::set_missed(minutes);
        } catch (...) {
            reload();
            throw;
        }
        reload();
        emit AppEvents::instance()->reminders_changed();
    });
}

void RemindersCard::closed_toggled(bool on) {
    dialogs::guarded(this, SAVE_FAILED, QString(), [&] {
        try {
            reminder_timer::follow(on, dose_reminders::start_times(), program(),
                                   QSystemTrayIcon::isSystemTrayAvailable());
            settings::set(settings::remind_when_closed, on);
        } catch (...) {
            reload();
            throw;
        }
        set_status();
        emit AppEvents::instance()->reminders_changed(); // the tray, where that is the way
    });
}
