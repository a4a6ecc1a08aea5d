// The Reports section: the vet report card (pick a curve, make the PDF), the
// sitter's care sheet card (the owner's notes, make the PDF) and the backup
// card (save the data folder to a ZIP, restore from one).
#pragma once

#include "ui/page.h"

class QComboBox;
class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QTimer;

class ReportsPage final : public Page {
    Q_OBJECT
public:
    explicit ReportsPage(QWidget* parent = nullptr);

    bool has_reload() const override { return true; }
    // Refills the curve choice, newest first, and selects the newest.
    void reload() override;

    // How long the notes box waits after the last keystroke before it
    // stores the notes.
    static constexpr int NOTES_SAVE_DELAY_MS = 500;

protected:
    // Leaving the page stores notes still waiting to be stored.
    void hideEvent(QHideEvent* event) override;

private:
    void create_report();
    void save_care_sheet();
    // Stores the notes box's text when it has changed since it was last
    // stored. A failure is told once, then kept quiet until a save works
    // again; the text stays in the box either way.
    void save_notes();
    void save_backup();
    void restore_backup();

    QComboBox* m_curve = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    QCheckBox* m_part_meal_agreed = nullptr;
    QTimer* m_notes_timer = nullptr;
    bool m_notes_changed = false;
    bool m_notes_save_failed = false;
};
