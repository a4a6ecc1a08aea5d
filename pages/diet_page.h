// The "Diet & weight" section: daily calories on the ideal weight, the meal
// builder with its self-balancing main food, the fat & carb checker, diet
// targets, the food finder and the food swap calculator. The page lays the
// cards out and reloads them; they share one meal plan.
#pragma once

#include "models/meal_plan.h"
#include "store/food_record.h"
#include "ui/page.h"

#include <QList>
#include <QString>

class CaloriesCard;
class MealCard;

class DietPage final : public Page {
    Q_OBJECT
public:
    explicit DietPage(QWidget* parent = nullptr);

    bool has_reload() const override { return true; }
    void reload() override;
    bool stale() const override;

    // The plan the cards share: the food list, the meal, the day.
    const QList<FoodRecord>& all_foods() const;
    const QList<MealComponent>& components() const;
    double daily_target() const;
    int meals() const;

private:
    QString m_region_key;
    QString m_weight_unit;
    MealPlan* m_plan = nullptr;
    CaloriesCard* m_calories = nullptr;
    MealCard* m_meal = nullptr;
};
