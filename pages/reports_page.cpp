#include "pages/reports_page.h"

#include "models/backups.h"
#include "models/dog_details.h"
#include "models/readings_log.h"
#include "pages/care_sheet.h"
#include "pages/vet_report.h"
#include "store/clock.h"
#include "store/profile.h"
#include "store/settings.h"
#include "store/settings_keys.h"
#include "store/store_error.h"
#include "ui/app_events.h"
#include "ui/dialogs.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const QString ZIP_FILTER = QStringLiteral("Backup file (*.zip)");

} // namespace

ReportsPage::ReportsPage(QWidget* parent) : Page(parent) {
    const widgets::ScrollPage page = widgets::scroll_page(this);
    QVBoxLayout* column = page.column;
    widgets::page_title_row(column, QStringLiteral("Reports"), nullptr);
    widgets::page_desc(column,
                       QStringLiteral("Make one tidy PDF for the vet \u2014 the dog's details, "
                                      "the weight chart, a glucose curve, and recent records, all "
                                      "in one document."));

    QVBoxLayout* body = nullptr;
    column->addWidget(widgets::card(QStringLiteral("Vet report"), &body));
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Glucose curve to include:"));
    label->setTextFormat(Qt::PlainText);
    m_curve = new QComboBox;
    m_curve->setObjectName(QStringLiteral("curveChoice"));
    label->setBuddy(m_curve);
    row->addWidget(label);
    row->addWidget(m_curve);
    row->addStretch(1);
    body->addLayout(row);
    body->addWidget(widgets::field_hint(QStringLiteral(
        "The report includes whichever curve you pick here, plus the weight chart, the dog's "
        "details, your saved diet, and recent daily records and spot readings.")));
    QPushButton* create =
        widgets::button(QStringLiteral("Create vet report (PDF)\u2026"), QStringLiteral("cta"));
    widgets::right_row(body, create);
    connect(create, &QPushButton::clicked, this, &ReportsPage::create_report);

    QVBoxLayout* sheet = nullptr;
    column->addWidget(widgets::card(QStringLiteral("Care sheet for a sitter"), &sheet));
    sheet->addWidget(widgets::field_hint(QStringLiteral(
        "One page to leave with a sitter, a kennel or family: the meals and the dose, what to do "
        "if a meal isn't finished, the hypo steps with your vet's number, and a log for them to "
        "fill in. It comes from your dog's profile and saved diet.")));
    auto* notes_label =
        new QLabel(QStringLiteral("Anything else the sitter should know (walks, habits, where "
                                  "things are)"));
    notes_label->setTextFormat(Qt::PlainText);
    notes_label->setWordWrap(true);
    m_notes = new QPlainTextEdit;
    m_notes->setObjectName(QStringLiteral("sitterNotes"));
    m_notes->setTabChangesFocus(true);
    m_notes->setMinimumHeight(80);
    m_notes->setMaximumHeight(130);
    notes_label->setBuddy(m_notes);
    sheet->addWidget(notes_label);
    sheet->addWidget(m_notes);
    // The part-meal table goes to a sitter only with the vet's say-so.
    m_part_meal_agreed = new QCheckBox(QStringLiteral("My vet has agreed this part-meal rule"));
    m_part_meal_agreed->setObjectName(QStringLiteral("partMealAgreed"));
    try {
        m_part_meal_agreed->setChecked(settings::get(settings::sitter_part_meal_agreed));
    } catch (...) {
        // Unticked, as for a new owner; the window tells the unreadable file.
    }
    connect(m_part_meal_agreed, &QCheckBox::toggled, this, [this](bool on) {
        if (!dialogs::guarded(this, QStringLiteral("Couldn't save"),
                              QStringLiteral("The choice has not been saved."),
                              [&] { settings::set(settings::sitter_part_meal_agreed, on); })) {
            const QSignalBlocker block(m_part_meal_agreed);
            m_part_meal_agreed->setChecked(!on);
        }
    });
    sheet->addWidget(m_part_meal_agreed);
    sheet->addWidget(widgets::field_hint(QStringLiteral(
        "Ticked, the sheet gives the sitter the part-meal table from the Insulin page; "
        "otherwise it tells them to phone before injecting when a meal isn't finished.")));
    QPushButton* save_sheet =
        widgets::button(QStringLiteral("Save care sheet\u2026"), QStringLiteral("cta"));
    widgets::right_row(sheet, save_sheet);
    connect(save_sheet, &QPushButton::clicked, this, &ReportsPage::save_care_sheet);

    try {
        m_notes->setPlainText(settings::get(settings::sitter_notes));
    } catch (...) {
        // An unreadable settings file is told once at start by the window;
        // the box starts empty and nothing is stored until the owner types.
    }
    // Written a moment after typing stops rather than on every keystroke:
    // each write goes to disk in full.
    m_notes_timer = new QTimer(this);
    m_notes_timer->setSingleShot(true);
    m_notes_timer->setInterval(NOTES_SAVE_DELAY_MS);
    connect(m_notes_timer, &QTimer::timeout, this, &ReportsPage::save_notes);
    connect(m_notes, &QPlainTextEdit::textChanged, this, [this] {
        m_notes_changed = true;
        m_notes_timer->start();
    });

    QVBoxLayout* backup = nullptr;
    column->addWidget(widgets::card(QStringLiteral("Back up your data"), &backup));
    backup->addWidget(widgets::field_hint(QStringLiteral(
        "Your records are kept in plain files on this computer. Save a backup now and then, and "
        "keep a copy somewhere safe \u2014 a memory stick or your cloud drive. Restoring replaces "
        "what's in the app with the backup, so use it to move to a new computer, or to undo "
        "a mistake.")));
    QPushButton* restore =
        widgets::button(QStringLiteral("Restore from a backup\u2026"), QStringLiteral("action"));
    QPushButton* save =
        widgets::button(QStringLiteral("Save a backup\u2026"), QStringLiteral("cta"));
    backup->addLayout(widgets::right_buttons({restore, save}));
    connect(restore, &QPushButton::clicked, this, &ReportsPage::restore_backup);
    connect(save, &QPushButton::clicked, this, &ReportsPage::save_backup);

    widgets::finish_column(column);
    reload();
}

void ReportsPage::reload() {
    QStringList curves;
    try {
        curves = readings_log::curve_dates();
    } catch (...) {
        curves.clear(); // an unreadable readings file offers no curves
    }
    std::sort(curves.begin(), curves.end(), std::greater<QString>());

    m_curve->clear();
    for (const QString& curve : curves)
        m_curve->addItem(report_content::day_month_year(curve), curve);
    if (curves.isEmpty())
        m_curve->addItem(QStringLiteral("(no curves recorded yet)"), QString());
    m_curve->setCurrentIndex(0);
}

void ReportsPage::create_report() {
    QString name = QStringLiteral("Dog");
    try {
        name = report_content::dog_name(dog_details::load());
    } catch (...) {
        // The suggestion only; writing the report reports the fault itself.
    }
    const QString path =
        dialogs::save_file_name(this, QStringLiteral("Save vet report"),
                                report_content::suggested_file_name(name, appclock::today()),
                                QStringLiteral("PDF document (*.pdf)"));
    if (path.isEmpty())
        return;
    const QString curve = m_curve->currentData().toString();
    const bool written =
        dialogs::guarded(this, QStringLiteral("Couldn't save"),
                         QStringLiteral("Sorry, the vet report couldn't be saved."),
                         [&] { vet_report::write_pdf(path, curve); });
    if (!written)
        return;
    dialogs::information(this, QStringLiteral("Report saved"),
                         vet_report::open_file(path)
                             ? QStringLiteral("The vet report has been saved and opened for you "
                                              "to view.")
                             : QStringLiteral("Saved to %1.").arg(QDir::toNativeSeparators(path)));
}

// The timer may still be counting down when the owner moves to another page, so the notes are
// stored now rather than up to half a second later.
void ReportsPage::hideEvent(QHideEvent* event) {
    save_notes();
    Page::hideEvent(event);
}

// Shared by the timer, hideEvent, save_care_sheet and restore_backup. Stopping the timer first
// means that a direct call replaces the timed one instead of being followed by it.
void ReportsPage::save_notes() {
    m_notes_timer->stop();
    // Hiding the page calls this whether or not anything was typed, and an unchanged box must not
    // cost a write to disk.
    if (!m_notes_changed)
        return;
    try {
        // The flags are cleared only after set() has returned. If it throws, m_notes_changed stays
        // true and the next call tries again, though the timer itself isn't restarted until the
        // owner types.
        settings::set(settings::sitter_notes, m_notes->toPlainText());
        m_notes_changed = false;
        m_notes_save_failed = false;
        dialogs::tell_unconfirmed(this); // saved, but maybe not on the disk yet
    } catch (...) {
        // A later failure ends here without a message; otherwise a settings file that can't be
        // written would bring up a warning after each pause in typing.
        if (m_notes_save_failed)
            return;
        // Set before the warning is shown, so that another call arriving while the message is open
        // stays quiet.
        m_notes_save_failed = true;
        // The exception's own text is added at the end. std::current_exception() gives the
        // exception only while it is being handled, so this call has to stay inside the catch
        // block.
        dialogs::warning(this, QStringLiteral("Couldn't save"),
                         QStringLiteral("Your notes for the sitter couldn't be saved. They're "
                                        "still in the box, and the care sheet prints them as "
                                        "they are.\n\n") +
                             dialogs::describe(std::current_exception()));
    }
}

// Stores any waiting notes first, but doesn't depend on that working: the sheet takes its text
// from the box, so a failed save still leaves the sheet complete.
void ReportsPage::save_care_sheet() {
    save_notes();
    QString name = care_sheet::NO_NAME;
    try {
        name = care_sheet::dog_name(dog_details::load());
    } catch (...) {
        // The suggestion only; writing the sheet reports the fault itself.
    }
    const QString path =
        dialogs::save_file_name(this, QStringLiteral("Save care sheet"),
                                care_sheet::suggested_file_name(name, appclock::today()),
                                QStringLiteral("PDF document (*.pdf)"));
    if (path.isEmpty())
        return;
    // The sheet prints the box as it stands, saved or not.
    const QString notes = m_notes->toPlainText();
    if (!dialogs::guarded(this, QStringLiteral("Couldn't save"),
                          QStringLiteral("Sorry, the care sheet couldn't be saved."),
                          [&] { care_sheet::write_pdf(path, notes); }))
        return;
    dialogs::information(this, QStringLiteral("Care sheet saved"),
                         vet_report::open_file(path)
                             ? QStringLiteral("The care sheet has been saved and opened for you "
                                              "to view or print.")
                             : QStringLiteral("Saved to %1.").arg(QDir::toNativeSeparators(path)));
}

void ReportsPage::save_backup() {
    const QString path = dialogs::save_file_name(this, QStringLiteral("Save a backup"),
                                                 backups::default_name(), ZIP_FILTER);
    if (path.isEmpty())
        return;
    // A failed export returns here, so the owner is never told to put away a backup that was not
    // made.
    if (!dialogs::guarded(this, QStringLiteral("Couldn't save"),
                          QStringLiteral("Sorry, the backup couldn't be saved."),
                          [&] { backups::export_to(path); }))
        return;
    dialogs::information(this, QStringLiteral("Backup saved"),
                         QStringLiteral("Your data has been backed up. Keep the file somewhere "
                                        "safe \u2014 a memory stick or a cloud drive is ideal."));
}

// Goes from harmless steps to the one that can't be taken back: store the notes, choose a file,
// look inside it, ask, then replace. The existing records are not replaced until restore_from
// runs, after the owner has agreed.
void ReportsPage::restore_backup() {
    // Notes still waiting go first, so that they are in the data folder the
    // restore replaces and never written over the restored one afterwards.
    save_notes();
    const QString path = dialogs::open_file_name(this, QStringLiteral("Restore from a backup"),
                                                 QString(), ZIP_FILTER);
    if (path.isEmpty())
        return;
    const QString title = QStringLiteral("Couldn't restore");
    const QString lead = QStringLiteral("Sorry, that backup couldn't be restored.");
    // The question names what the backup holds, so the archive is looked
    // into first; a file that can't be read, or holds none of our files, is
    // refused before anything is asked.
    QStringList in_backup;
    // Throwing for an archive with none of our files sends that case down the same path as an
    // unreadable one, so both end in the same kind of message and an early return.
    if (!dialogs::guarded(this, title, lead, [&] {
            in_backup = backups::contents(path);
            if (in_backup.isEmpty())
                throw storage::StoreError(
                    QStringLiteral("This file doesn't look like a Tavimor backup."));
        }))
        return;
    // Filled in by the lambda, and used only once guarded has returned true. Working out the date
    // of the records goes back to the chosen file, so this step is guarded as well.
    QString question;
    if (!dialogs::guarded(this, title, lead, [&] {
            question = backups::restore_question(in_backup, backups::records_as_of(path));
        }))
        return;
    if (!dialogs::question(this, QStringLiteral("Restore backup?"), question,
                           QStringLiteral("Replace my records"), QStringLiteral("Cancel")))
        return;
    if (!dialogs::guarded(this, title, lead, [&] { backups::restore_from(path); }))
        return;
    dialogs::information(this, QStringLiteral("Backup restored"),
                         backups::restored_message(in_backup));
    // If the save at the top failed, the flag is still true here. Left set, it would make
    // hideEvent write the old notes over the restored ones when this page is hidden.
    m_notes_changed = false;
    // Every page still holds what it showed before; the main window builds
    // them afresh (after this slot returns) so none can write old values back.
    Q_EMIT AppEvents::instance()->data_replaced();
}
