// The Diet page's "Daily calories" card: the ideal weight and activity give
// a suggested daily target, which the owner may change; the rest of the
// page reads the target from the meal plan.
#pragma once

#include <QFrame>
#include <QString>

class MealPlan;
class QComboBox;
class QLabel;
namespace widgets {
class EasySpin;
} // namespace widgets

class CaloriesCard final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CaloriesCard)
public:
    CaloriesCard(MealPlan* plan, const QString& weight_unit, QWidget* parent = nullptr);

    // Fills the ideal weight from the profile while the box shows none, and
    // puts the target back at the suggestion.
    void reload();

private:
    double suggested() const;
    void recalc();

    MealPlan* m_plan = nullptr;
    bool m_lbs = false;
    // The ideal weight in kg: the profile's own figure when the box was
    // filled from it, else the box's figure in kg.
    double m_ideal_kg = 0;

    widgets::EasySpin* m_ideal = nullptr;
    QComboBox* m_activity = nullptr;
    QLabel* m_result = nullptr;
    widgets::EasySpin* m_target = nullptr;
};
