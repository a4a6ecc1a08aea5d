// The Diet page's two tables: the activity levels behind the daily calories,
// and the diet targets for a dog's weight.
#pragma once

#include <QList>
#include <QString>

namespace diet {

struct ActivityLevel {
    QString label;
    double factor; // kcal per kg of metabolic weight (kg^0.75)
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

// Daily calories for an ideal weight in kg; 0 without a weight.
double daily_calories(double ideal_kg, double activity_factor);

} // namespace diet
