// The "Diet & weight" section: daily calories on the ideal weight, the meal
// builder with its self-balancing main food, the fat & carb checker, diet
// targets, the food finder and the food swap calculator.
#pragma once

#include "pages/meal_component.h"
#include "store/food_record.h"
#include "ui/page.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <optional>

class ChipRow;
class FoodFinderList;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;
namespace widgets {
class CollapsibleCard;
class EasySpin;
class HelpCard;
} // namespace widgets

struct ActivityLevel {
    QString label;
    double factor;
};
// Drop-down order; the first is selected when the page is built.
const QList<ActivityLevel>& ACTIVITY();

struct DietProfile {
    QString key;
    QString label;
    QString protein;
    QString fibre;
    QString fat;
    QString carb;
    QString note;
};
// The order of the targets chips.
const QList<DietProfile>& PROFILES();

// The food finder's state.
struct DietFilter {
    QString type = QStringLiteral("All");
    QString query; // lower case, as typed
    std::optional<double> fat_max;
    QString sort = QStringLiteral("az"); // "az", "fat", "protein", "fibre"
};

class DietPage final : public Page {
    Q_OBJECT
public:
    explicit DietPage(QWidget* parent = nullptr);

    bool has_reload() const override { return true; }
    void reload() override;
    bool stale() const override;

    // ---- read by tests and the benchmark
    const QList<FoodRecord>& all_foods() const { return _all_foods; }
    const QList<MealComponent>& components() const { return _components; }
    double _der() const;
    double daily_target() const;
    int meals() const;
    // The finder's foods after filter and sort, as positions in all_foods().
    QList<int> _finder_positions() const;
    void _render_food_list();

private:
    // build
    void _build_calories_card(QVBoxLayout* column);
    void _build_meal_card(QVBoxLayout* column);
    void _build_targets_card(QVBoxLayout* column);
    QWidget* _dmb_checker_card();
    QWidget* _food_finder_card();
    QWidget* _swap_card();
    QWidget* _pickers_block();

    // daily calories and targets
    void _recalc();
    void _on_target_typed();
    void _three_refreshes();
    void _show_profile(const QString& key);

    // meal builder
    void _refresh_meal();
    void _balance_main_food();
    std::optional<double> _base_needed_grams() const;
    bool _base_cannot_make_meal() const;
    std::optional<double> _unlocked_base_grams() const;
    void _rebuild_rows();
    // Gives the keyboard to the control of that name in the rebuilt row
    // (the last row when that one is gone), else the row's first control.
    void _refocus_row(int row_index, const QString& object_name);
    QWidget* _meal_row(int index);
    void _update_meal_totals();
    void _update_base_note();
    void _add_component();
    bool _maybe_save_user_food(const QString& name, double kcal_100, std::optional<double> protein,
                               std::optional<double> fibre);
    void _add_remembered_food(const FoodRecord& food);
    void _remove_component(int index);
    void _toggle_base_lock(bool locked);
    void _set_base_typed_grams(double grams, QLabel* kcal_label);
    void _auto_fill_grams();
    void _refresh_suggestion();
    void _suggestion(bool write_grams);
    void _on_type();
    void _reset_form();
    void _save_diet();
    // The saved-diet line; `tell_failure` says whether an unreadable diet
    // is told (not after a failed save, which told its own reason).
    void _show_saved_diet(bool tell_failure = true);
    double _per_meal_target() const;

    // pickers and own foods
    QComboBox* _make_food_combo(const QString& placeholder);
    void _populate_foods();
    void _fill_picker(QComboBox* picker, const QStringList& types);
    void _set_mb_fat_filter(const QString& limit);
    void _pick_food(QComboBox* picker);
    void _show_nutrition(const FoodRecord& food);
    void _render_myfoods_chips();
    void _set_remove_target(const QString& name);
    void _remove_user_food();

    // checker and swap
    static QString _exceeds_whole_text();
    void _calc_dmb_manual();
    QComboBox* _make_all_foods_combo(const QString& placeholder);
    const FoodRecord* _swap_food(QComboBox* list) const;
    void _calc_swap();

    // ---- state
    QString _region_key;
    QList<FoodRecord> _region_foods;
    QList<FoodRecord> _all_foods;
    QString _weight_unit;
    QList<MealComponent> _components;
    QString _picked_name;
    std::optional<double> _picked_protein;
    std::optional<double> _picked_fibre;
    std::optional<double> _mb_fat_max;
    DietFilter _diet_filter;
    QString _remove_name;
    // Own foods stay in the swap lists as the values they were built with,
    // so a removal elsewhere can never make a line mean another food.
    QList<FoodRecord> _swap_foods;

    // ---- widgets
    widgets::HelpCard* m_help = nullptr;
    widgets::EasySpin* m_ideal = nullptr;
    QComboBox* m_activity = nullptr;
    QLabel* m_result = nullptr;
    widgets::EasySpin* m_target = nullptr;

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

    QLabel* m_guidance = nullptr;

    widgets::EasySpin* m_chk_fat = nullptr;
    widgets::EasySpin* m_chk_moist = nullptr;
    widgets::EasySpin* m_chk_protein = nullptr;
    widgets::EasySpin* m_chk_fibre = nullptr;
    QLabel* m_chk_fat_line = nullptr;
    QLabel* m_chk_carb_line = nullptr;

    widgets::CollapsibleCard* m_finder_card = nullptr;
    QLineEdit* m_search = nullptr;
    FoodFinderList* m_finder = nullptr;

    QComboBox* m_swap_current = nullptr;
    QComboBox* m_swap_new = nullptr;
    widgets::EasySpin* m_swap_grams = nullptr;
    QLabel* m_swap_result = nullptr;
};
