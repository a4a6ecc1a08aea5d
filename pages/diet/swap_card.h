// The Diet page's "Food swap calculator": the grams of a new food that give
// the same calories as the grams fed of the current one.
#pragma once

#include "store/food_record.h"

#include <QFrame>
#include <QList>

class MealPlan;
class QComboBox;
class QLabel;
namespace widgets {
class EasySpin;
} // namespace widgets

class SwapCard final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SwapCard)
public:
    explicit SwapCard(MealPlan* plan, QWidget* parent = nullptr);

private:
    QComboBox* make_combo(const QString& placeholder);
    const FoodRecord* food_of(QComboBox* list) const;
    void drop_own_food(const QString& key);
    void calc();

    // Own foods stay in the swap lists as the values they were built with,
    // so a removal elsewhere can never make a line mean another food.
    QList<FoodRecord> m_foods;

    QComboBox* m_current = nullptr;
    QComboBox* m_new = nullptr;
    widgets::EasySpin* m_grams = nullptr;
    QLabel* m_result = nullptr;
};
