// Home: the dog at a glance, the next dose, the latest weight, and the
// daily observation record for the vet.
#pragma once

#include "store/records.h"
#include "ui/page.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class QFrame;
class QComboBox;
class QLabel;
class QVBoxLayout;
class QLineEdit;
namespace widgets {
class ElidedLabel;
}

class HomePage final : public Page {
    Q_OBJECT
public:
    explicit HomePage(QWidget* parent = nullptr);

    // Reads what the page shows, so that its build finds it kept: no widget
    // is touched, so it may run on a thread of its own before the
    // application object exists, once the data folder's lock is held. An
    // unreadable record is left for the page's own read to tell. In three
    // parts: `Folder` first, alone (its read runs the data folder's start-up
    // recovery), then `Readings` and `Others`, which may run at once on two
    // threads (years of readings take as long to read as the rest together).
    enum class ReadPart { Folder, Readings, Others };
    static void read_ahead(ReadPart part);

    bool has_reload() const override { return true; }
    void reload() override;
    void refresh_time() override;

private:
    void load_today();
    void apply_status();
    void save_today();
    // "Saved today at HH:mm." while the last save was today.
    void show_saved();
    // The "Insulin today" rows, from the profile and the doses logged.
    void refresh_insulin();
    void log_dose();
    // The latest reading of any kind, in the screen unit, coloured when low.
    void refresh_glucose();

    widgets::ElidedLabel* m_subtitle = nullptr;
    QLabel* m_record_line = nullptr;
    widgets::ElidedLabel* m_dog_val = nullptr;
    widgets::ElidedLabel* m_dog_sub = nullptr;
    widgets::ElidedLabel* m_dose_val = nullptr;
    widgets::ElidedLabel* m_dose_sub = nullptr;
    widgets::ElidedLabel* m_weight_val = nullptr;
    widgets::ElidedLabel* m_weight_sub = nullptr;
    widgets::ElidedLabel* m_glucose_val = nullptr;
    widgets::ElidedLabel* m_glucose_sub = nullptr;
    QFrame* m_getting_started = nullptr; // shown until the profile is saved
    QLabel* m_status = nullptr;
    QLabel* m_saved = nullptr;
    QDateTime m_saved_at; // the last save of the record shown, or invalid
    QVBoxLayout* m_insulin_card = nullptr;
    QWidget* m_insulin_rows = nullptr; // replaced whole when the rows change
    QStringList m_insulin_shown;       // what the rows say, to tell a change
    QList<QComboBox*> m_answers;
    // The owner chose an answer, or today's record is saved: until then the
    // start values say nothing about the dog.
    bool m_answered = false;
    QLineEdit* m_notes = nullptr;
};
