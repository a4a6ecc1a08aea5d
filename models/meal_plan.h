// The meal being built on the Diet page, without widgets: the day's
// calories and meals, the food list the meal is built from, the meal's
// foods with the self-balancing main food, and the diet and own foods as
// the store keeps them. The Diet page's cards share it and hear its changes
// from it.
#pragma once

#include "store/food_record.h"
#include "store/storage.h"

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

// One food of the meal. Components are copies: changing or removing an own
// food later leaves a meal as it was.
struct MealComponent {
    QString name;
    double grams = 0; // per meal; the main food's balanced amount is not rounded
    double kcal = 0;  // per meal
    double fat = 0;   // % as fed, 0 when missing
    double moist = 0; // % as fed, 0 when missing
    QString ftype;
    std::optional<double> protein; // % as fed
    std::optional<double> fibre;   // % as fed
    double kcal_g = 0;             // 0 only for a saved own food stored without calories
    bool custom = false;           // typed by hand or added from a saved-food chip
    double typed_grams = 0;        // the owner's own amount
    bool locked = false;           // main food only: "use my amount" ticked
};

namespace meal_plan {

// The grams boxes stop here, and so does the main food's balanced amount: a
// food that would need more (a broth at a full meal's calories) is left as
// entered and the meal total shows what is missing.
inline constexpr double MAX_MEAL_GRAMS = 2000;
inline constexpr int MAX_FOODS = 3;

// The source of a food the owner typed in.
extern const QString OWN_SOURCE;
bool is_own(const FoodRecord& food);

} // namespace meal_plan

class MealPlan final : public QObject {
    Q_OBJECT
public:
    explicit MealPlan(QList<FoodRecord> foods, QObject* parent = nullptr);

    // ---- the day
    double daily_target() const { return m_daily_target; }
    int meals() const { return m_meals; }
    // The daily target shared over the meals; 0 without a target.
    double per_meal_target() const;
    // Each rebalances the main food and tells `day_changed`, also when the
    // figure is the same (a new suggestion redraws what depends on it).
    void set_daily_target(double kcal);
    void set_meals(int meals); // at least 1

    // ---- the food list: the region's foods, then the owner's own
    const QList<FoodRecord>& foods() const { return m_foods; }
    // A food of that name, ignoring case, is on the list.
    bool has_food(const QString& name) const;
    void add_food(const FoodRecord& food);
    // Forgets every own food of that name, ignoring case and blanks, as the
    // store does; built-in foods stay. Tells `own_food_removed` with the key.
    void remove_own_food(const QString& name);
    // The comparison key `remove_own_food` uses.
    static QString own_food_key(const QString& name);

    // ---- the meal
    const QList<MealComponent>& components() const { return m_components; }
    bool full() const { return m_components.size() >= meal_plan::MAX_FOODS; }
    void add(const MealComponent& component);
    // An own food from its chip: the first food of the meal gets a whole
    // meal's grams, any other starts at 0 g for the owner to set.
    void add_remembered(const FoodRecord& food);
    void remove(int index);
    // "Use my amount": the main food keeps the owner's grams.
    void set_main_locked(bool locked);
    // The owner's grams for a locked main food. Only the totals follow, so
    // this tells nothing: the row being typed in stays as it is.
    void set_main_typed_grams(double grams);
    double total_kcal() const;

    // What the main food would need to fill the meal's calories beside the
    // others; none without a main food, its calories or a target.
    std::optional<double> needed_main_grams() const;
    // A topper, treat or vegetable, or a food that would need more than the
    // grams boxes allow, is never balanced.
    bool main_cannot_make_meal() const;
    // The balanced amount when the main food can be balanced.
    std::optional<double> unlocked_main_grams() const;

    // The rows `storage::save_diet` keeps, one per food.
    QList<storage::DietFood> diet_rows() const;

    // ---- the store. Each throws StoreError with the reason and changes
    // nothing in the plan.
    // Saves the meal as the diet, with `meals_per_day`.
    void save_diet(double meals_per_day) const;
    // The diet last saved.
    static storage::Diet saved_diet();
    // The owner's own foods, as stored.
    static QList<FoodRecord> own_foods();
    // Remembers an own food; returns it with the figures as stored, which
    // the list shows from then on.
    static FoodRecord save_own_food(FoodRecord food);
    // Forgets every own food of that name in the store (remove_own_food
    // then does the same in the plan).
    static void delete_own_food(const QString& name);

Q_SIGNALS:
    void day_changed();
    void meal_changed();
    void foods_changed();
    void own_food_removed(const QString& key);

private:
    void balance();

    QList<FoodRecord> m_foods;
    QList<MealComponent> m_components;
    double m_daily_target = 0;
    int m_meals = 2;
};
