// The 30 home-cooked and fresh foods every regional list ends with: the same
// figures in every region, with the Spanish names for the Spain list.
#pragma once

#include "store/food_record.h"

#include <QList>
#include <QString>

namespace standard_foods {

struct StandardFood {
    QString name;    // United Kingdom, United States, Australia / NZ
    QString name_es; // Spain
    QString type;    // "Fresh", "Veg" or "Fish"
    double cals_per_g;
    double fat;
    double moisture;
    std::optional<double> protein;
    std::optional<double> fibre;
};

inline const QString SOURCE = QStringLiteral("Standard nutrition data");
inline const QString SOURCE_ES = QStringLiteral("Datos nutricionales estándar");

// 5 Fresh, 16 Veg, 9 Fish, in the order the United Kingdom list shows them.
const QList<StandardFood>& STANDARD_FOODS();

enum class Order {
    Table,         // United Kingdom: the table's own order
    ByName,        // United States, Australia / NZ: A–Z within each type
    BySpanishName, // Spain: Spanish names, A–Z by them within each type
};

// The rows as FoodRecords, types in the order Fresh, Veg, Fish; names sorted
// ignoring case where the order asks for it.
QList<FoodRecord> rows(Order order);

} // namespace standard_foods
