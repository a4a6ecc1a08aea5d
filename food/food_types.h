// The seven food types, the moisture a type usually has, and which of the
// meal builder's two pickers lists each type.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace food_types {

struct TypeMoisture {
    QString type;
    double moisture; // % as fed
};

// Dry, Wet, Topper, Treat, Fresh, Veg, Fish: the order of the meal form's
// type box and of the finder's type chips.
const QStringList& FOOD_TYPES();
// One entry per type, in FOOD_TYPES order.
const QList<TypeMoisture>& TYPICAL_MOISTURE();
// The moisture the meal form puts in for a type; 8.0 for a type outside the table.
double typical_moisture(const QString& type);

// Toppers, treats and vegetables: fed in small amounts beside a main food,
// never as a whole meal, so no screen works out a meal's grams of them.
bool small_amounts_only(const QString& type);

const QStringList& DRY_TYPES(); // the dry picker
const QStringList& WET_TYPES(); // the picker for wet and other foods

} // namespace food_types
