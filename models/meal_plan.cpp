#include "models/meal_plan.h"

#include "food/food_types.h"
#include "store/columns.h"
#include "store/numbers.h"
#include "store/storage.h"

#include <algorithm>

namespace meal_plan {

const QString OWN_SOURCE = QStringLiteral("Your own entry");

bool is_own(const FoodRecord& food) {
    return food.source == OWN_SOURCE;
}

} // namespace meal_plan

MealPlan::MealPlan(QList<FoodRecord> foods, QObject* parent)
    : QObject(parent), m_foods(std::move(foods)) {}

double MealPlan::per_meal_target() const {
    return m_daily_target > 0 ? m_daily_target / m_meals : 0;
}

void MealPlan::set_daily_target(double kcal) {
    m_daily_target = kcal;
    balance();
    Q_EMIT day_changed();
}

void MealPlan::set_meals(int meals) {
    m_meals = std::max(1, meals);
    balance();
    Q_EMIT day_changed();
}

// ---------------------------------------------------------------- food list

bool MealPlan::has_food(const QString& name) const {
    return std::any_of(m_foods.cbegin(), m_foods.cend(), [&](const FoodRecord& f) {
        return f.name.compare(name, Qt::CaseInsensitive) == 0;
    });
}

void MealPlan::add_food(const FoodRecord& food) {
    m_foods.append(food);
    Q_EMIT foods_changed();
}

QString MealPlan::own_food_key(const QString& name) {
    return name.trimmed().toLower();
}

void MealPlan::remove_own_food(const QString& name) {
    const QString key = own_food_key(name);
    m_foods.removeIf(
        [&](const FoodRecord& f) { return meal_plan::is_own(f) && own_food_key(f.name) == key; });
    Q_EMIT own_food_removed(key);
    Q_EMIT foods_changed();
}

// ---------------------------------------------------------------- meal

void MealPlan::add(const MealComponent& component) {
    m_components.append(component);
    balance();
    Q_EMIT meal_changed();
}

void MealPlan::add_remembered(const FoodRecord& food) {
    const double kcal_g = food.cals_per_g.value_or(0);
    double grams = 0;
    if (kcal_g > 0 && m_components.isEmpty() && m_daily_target > 0 &&
        !food_types::small_amounts_only(food.type)) {
        const double meal_grams = m_daily_target / m_meals / kcal_g;
        if (meal_grams <= meal_plan::MAX_MEAL_GRAMS)
            grams = static_cast<double>(num::round_half_even(meal_grams));
    }
    MealComponent c;
    c.name = food.name;
    c.grams = grams;
    c.kcal = kcal_g > 0 ? grams * kcal_g : 0;
    c.fat = food.fat.value_or(0);
    c.moist = food.moisture.value_or(0);
    c.ftype = food.type;
    c.protein = food.protein;
    c.fibre = food.fibre;
    c.kcal_g = kcal_g;
    c.custom = true;
    c.typed_grams = grams;
    c.locked = false;
    add(c);
}

void MealPlan::remove(int index) {
    if (index < 0 || index >= m_components.size())
        return;
    m_components.removeAt(index);
    balance();
    Q_EMIT meal_changed();
}

void MealPlan::set_main_locked(bool locked) {
    if (m_components.isEmpty())
        return;
    m_components.first().locked = locked;
    balance();
    Q_EMIT meal_changed();
}

void MealPlan::set_main_typed_grams(double grams) {
    if (m_components.isEmpty())
        return;
    MealComponent& main = m_components.first();
    main.typed_grams = grams;
    main.grams = grams;
    main.kcal = grams * main.kcal_g;
}

double MealPlan::total_kcal() const {
    double total = 0;
    for (const MealComponent& c : m_components)
        total += c.kcal;
    return total;
}

// ---------------------------------------------------------------- balance

std::optional<double> MealPlan::needed_main_grams() const {
    if (m_components.isEmpty())
        return std::nullopt;
    const MealComponent& main = m_components.first();
    if (!(main.kcal_g > 0) || m_daily_target <= 0)
        return std::nullopt;
    double others = 0;
    for (int i = 1; i < m_components.size(); ++i)
        others += m_components.at(i).kcal;
    return std::max(0.0, (per_meal_target() - others) / main.kcal_g);
}

bool MealPlan::main_cannot_make_meal() const {
    if (m_components.isEmpty())
        return false;
    if (food_types::small_amounts_only(m_components.first().ftype))
        return true;
    const auto needed = needed_main_grams();
    return needed && *needed > meal_plan::MAX_MEAL_GRAMS;
}

std::optional<double> MealPlan::unlocked_main_grams() const {
    if (main_cannot_make_meal())
        return std::nullopt;
    return needed_main_grams();
}

void MealPlan::balance() {
    if (m_components.isEmpty())
        return;
    MealComponent& main = m_components.first();
    if (!(main.kcal_g > 0))
        return;
    if (main.locked || main_cannot_make_meal()) {
        main.grams = main.typed_grams;
    } else {
        const auto free = unlocked_main_grams();
        if (!free)
            return;
        main.grams = *free;
    }
    main.kcal = main.grams * main.kcal_g;
}

// ---------------------------------------------------------------- saving

QList<storage::DietFood> MealPlan::diet_rows() const {
    QList<storage::DietFood> rows;
    for (const MealComponent& c : m_components)
        rows.append({c.name, num::shortest(c.grams), num::shortest(c.kcal), num::shortest(c.fat),
                     num::shortest(c.moist), c.protein ? num::shortest(*c.protein) : QString(),
                     c.fibre ? num::shortest(*c.fibre) : QString()});
    return rows;
}

// ---------------------------------------------------------------- the store

void MealPlan::save_diet(double meals_per_day) const {
    storage::save_diet(m_daily_target, meals_per_day, diet_rows());
}

storage::Diet MealPlan::saved_diet() {
    return storage::load_diet();
}

QList<FoodRecord> MealPlan::own_foods() {
    return storage::load_user_foods();
}

FoodRecord MealPlan::save_own_food(FoodRecord food) {
    storage::save_user_food(food.name, food.type, food.cals_per_g.value_or(0), food.fat,
                            food.moisture, food.protein, food.fibre);
    // The stored figures are what the list shows from now on.
    if (food.cals_per_g)
        food.cals_per_g = num::parse(num::fixed(*food.cals_per_g, 3));
    return food;
}

void MealPlan::delete_own_food(const QString& name) {
    storage::delete_user_food(name);
}
