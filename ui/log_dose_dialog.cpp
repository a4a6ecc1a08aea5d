#include "ui/log_dose_dialog.h"

#include "care/dose_log.h"
#include "models/dose_book.h"
#include "store/clock.h"
#include "store/profile.h"
#include "store/settings.h"
#include "store/settings_keys.h"
#include "store/storage.h"
#include "ui/app_events.h"
#include "ui/dialogs.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

LogDoseDialog::LogDoseDialog(std::optional<double> units, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Log a dose"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(10);
    auto* heading = new QLabel(QStringLiteral("Log a dose"));
    heading->setObjectName(QStringLiteral("sectionTitle"));
    layout->addWidget(heading);

    QFormLayout* form = widgets::form(layout);
    m_time = new widgets::EasyTime;
    m_time->setObjectName(QStringLiteral("logTime"));
    m_time->setTime(appclock::now().time());
    form->addRow(QStringLiteral("Time"), m_time);

    m_units = new widgets::EasySpin;
    m_units->setObjectName(QStringLiteral("logUnits"));
    m_units->setDecimals(1);
    m_units->setRange(0, 60);
    m_units->setSingleStep(0.5);
    m_units->setSuffix(QStringLiteral(" units"));
    m_units->setValue(std::clamp(units.value_or(0.0), 0.0, 60.0));
    if (!units)
        m_units->clear(); // nothing suggested: the owner types what was given
    form->addRow(QStringLiteral("Units"), m_units);

    m_given_by = new QComboBox;
    m_given_by->setObjectName(QStringLiteral("logGivenBy"));
    m_given_by->setEditable(true);
    m_given_by->setInsertPolicy(QComboBox::NoInsert);
    QStringList names;
    QString last;
    try {
        names = dose_log::names_used(dose_book::logged());
        last = settings::get(settings::last_given_by).trimmed();
    } catch (...) {
        // Unreadable records offer no names; logging then tells the reason.
    }
    if (!last.isEmpty() && !names.contains(last))
        names.prepend(last);
    m_given_by->addItems(names);
    m_given_by->setCurrentIndex(last.isEmpty() ? (names.isEmpty() ? -1 : 0)
                                               : int(names.indexOf(last)));
    if (last.isEmpty() && names.isEmpty())
        m_given_by->setEditText(QString());
    form->addRow(QStringLiteral("Given by"), m_given_by);

    m_note = new QLineEdit;
    m_note->setObjectName(QStringLiteral("logNote"));
    m_note->setPlaceholderText(QStringLiteral("Optional"));
    form->addRow(QStringLiteral("Note"), m_note);

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("action"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* log = widgets::button(QStringLiteral("Log dose"), QStringLiteral("cta"));
    log->setDefault(true);
    connect(log, &QPushButton::clicked, this, &LogDoseDialog::try_log);
    row->addWidget(cancel);
    row->addWidget(log);
    layout->addLayout(row);
}

bool LogDoseDialog::log_dose(QWidget* parent, std::optional<double> units) {
    LogDoseDialog dialog(units, parent);
    return dialog.exec() == QDialog::Accepted;
}

void LogDoseDialog::try_log() {
    if (!widgets::times_readable(this, {m_time}))
        return;
    const double units = m_units->cleanText().trimmed().isEmpty() ? 0.0 : m_units->value();
    if (units <= 0) {
        dialogs::warning(this, QStringLiteral("Units needed"),
                         QStringLiteral("Please enter the units given."));
        return;
    }
    const QTime time = m_time->time();
    const QDate date = dose_log::log_date(appclock::now(), time);
    const QString given_by = m_given_by->currentText().trimmed();
    const QString title = QStringLiteral("Could not save");
    const QString lead = QStringLiteral("The dose has not been logged.");

    std::optional<dose_log::LoggedDose> near;
    if (!dialogs::guarded(this, title, lead, [&] { near = dose_book::too_near(date, time); }))
        return;
    // Usually asked after the injection: logging is one answer, never
    // assumed, and Escape is the other.
    if (near && dialogs::ask(this, QStringLiteral("Already given?"),
                             dose_log::guard_text(*near, appclock::now()),
                             {dose_log::LOG_IT, dose_log::DONT_LOG_IT}, 1) != 0) {
        reject();
        return;
    }
    if (!dialogs::guarded(this, title, lead,
                          [&] { dose_book::log(date, time, units, given_by, m_note->text()); }))
        return;
    Q_EMIT AppEvents::instance()->doses_changed();
    // The dose is logged either way; a name that can't be kept is told, so
    // the owner knows why it isn't offered first next time.
    if (!given_by.isEmpty())
        dialogs::guarded(
            this, title,
            QStringLiteral("The dose is logged, but the name couldn't be kept for next time."),
            [&] { settings::set(settings::last_given_by, given_by); });
    accept();
}
