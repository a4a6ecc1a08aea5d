// Insulin & doses: arithmetic on the dose the vet set (the part-meal helper),
// the pre-injection reading guide, safe handling and sources. The page reads
// the profile and never writes it.
#pragma once

#include "care/dose_log.h"
#include "ui/page.h"

#include <QList>

class DoseCurveChart;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QSlider;
class RemindersCard;
namespace widgets {
class EasySpin;
class HelpCard;
} // namespace widgets

class InsulinDosesPage final : public Page {
    Q_OBJECT
public:
    explicit InsulinDosesPage(QWidget* parent = nullptr);

    bool has_reload() const override { return true; }
    // Re-reads the profile: the dose line, the basal switch and the result.
    void reload() override;

private:
    void on_slider_changed(int value);
    void recalc_from_weights();
    void refresh_meal(double meal_percent);
    void show_no_amount();
    // The "Give this time" tile: a figure, or words in `colour`.
    void set_give(const QString& text, const QString& colour);
    void remember_food_given(double grams);
    void set_weight_note(const QString& text, const QString& colour);
    // The "Doses logged" list: the last 14 days, newest first.
    void refresh_logged();
    void log_this_dose();
    void remove_selected();

    double m_dose = 0;
    bool m_weights_contradict = false; // more food left than given
    bool m_food_save_failed = false;   // quiet until a save succeeds again

    widgets::HelpCard* m_help = nullptr;
    QLabel* m_dose_line = nullptr;
    QLabel* m_basal_note = nullptr;
    QFrame* m_meal_card = nullptr;
    QFrame* m_reading_card = nullptr;
    widgets::EasySpin* m_given = nullptr;
    widgets::EasySpin* m_left = nullptr;
    QLabel* m_weight_note = nullptr;
    QLabel* m_meal_label = nullptr;
    QSlider* m_slider = nullptr;
    QLabel* m_usual_value = nullptr;
    QLabel* m_give_value = nullptr;
    QLabel* m_give_units = nullptr; // "units" under the figure
    QLabel* m_result = nullptr;
    QLabel* m_only_if = nullptr; // the third of the dose, for an empty bowl
    bool m_bowl_empty = false;   // 10 % or less eaten: no figure to give
    DoseCurveChart* m_chart = nullptr;
    QListWidget* m_logged_list = nullptr;
    QLabel* m_logged_empty = nullptr;
    RemindersCard* m_reminders = nullptr;
    QList<dose_log::LoggedDose> m_logged; // what the list shows, in its order
};
