// The Diet page's "Meal builder" card: foods picked from the lists, typed
// in or added from the saved-food chips, the rows of the meal with the
// self-balancing main food, the meal's total against its target, and the
// saved diet. The meal itself lives in the meal plan.
#pragma once

#include "store/food_record.h"

#include <QFrame>
#include <QString>
#include <optional>

class MealPlan;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
namespace widgets {
class EasySpin;
} // namespace widgets

class MealCard final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MealCard)
public:
    explicit MealCard(MealPlan* plan, QWidget* parent = nullptr);

    // The saved-diet line; `tell_failure` says whether an unreadable diet
    // is told (not after a failed save, which told its own reason).
    void show_saved_diet(bool tell_failure = true);

private:
    // build
    QWidget* pickers_block();
    QComboBox* make_food_combo(const QString& placeholder);

    // the rows and totals
    void refresh_meal();
    void rebuild_rows();
    // Gives the keyboard to the control of that name in the rebuilt row
    // (the last row when that one is gone), else the row's first control.
    void refocus_row(int row_index, const QString& object_name);
    QWidget* meal_row(int index);
    void update_meal_totals();
    void update_base_note();
    void set_main_typed_grams(double grams, QLabel* kcal_label);

    // adding
    void add_component();
    bool maybe_save_user_food(const QString& name, double kcal_100, std::optional<double> protein,
                              std::optional<double> fibre);
    void add_remembered_food(const FoodRecord& food);
    void reset_form();
    void on_type();
    void suggestion(bool write_grams);
    void save_diet();

    // pickers and own foods
    void populate_foods();
    void fill_picker(QComboBox* picker, const QStringList& types);
    void set_picker_fat_filter(const QString& limit);
    void pick_food(QComboBox* picker);
    void show_nutrition(const FoodRecord& food);
    void render_saved_food_chips();
    void set_remove_target(const QString& name);
    void remove_user_food();

    MealPlan* m_plan = nullptr;
    QString m_picked_name;
    std::optional<double> m_picked_protein;
    std::optional<double> m_picked_fibre;
    std::optional<double> m_picker_fat_max;
    QString m_remove_name;

    QLabel* m_meal_target_line = nullptr;
    widgets::EasySpin* m_meals = nullptr;
    QLabel* m_myfoods_label = nullptr;
    QWidget* m_myfoods_chips = nullptr;
    QComboBox* m_dry_pick = nullptr;
    QComboBox* m_wet_pick = nullptr;
    QPushButton* m_remove_food = nullptr;
    QLineEdit* m_food_name = nullptr;
    widgets::EasySpin* m_kcal100 = nullptr;
    widgets::EasySpin* m_grams = nullptr;
    QLabel* m_suggestion_line = nullptr;
    QLabel* m_nutrition_line = nullptr;
    QComboBox* m_type = nullptr;
    widgets::EasySpin* m_fat = nullptr;
    widgets::EasySpin* m_protein = nullptr;
    widgets::EasySpin* m_fibre = nullptr;
    widgets::EasySpin* m_moist = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QLabel* m_empty_line = nullptr;
    QLabel* m_base_note = nullptr;
    QLabel* m_total = nullptr;
    QLabel* m_saved_line = nullptr;
};
