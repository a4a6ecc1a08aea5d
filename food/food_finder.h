// The food finder's search, filters and sorts, without widgets: which foods
// of a list the finder shows, and in what order.
#pragma once

#include "store/food_record.h"

#include <QList>
#include <QString>
#include <optional>

namespace food_finder {

struct Filter {
    QString type = QStringLiteral("All"); // "All" or one food type, matched exactly
    QString query;                        // lower-cased search text, as typed
    std::optional<double> fat_max;        // 14, 10 or none
    QString sort = QStringLiteral("az");  // "az", "fat", "protein" or "fibre" (else "az")
};

// Positions in `foods` of the foods the filter keeps, in the finder's order.
// A food without a dry-matter fat drops out under any fat limit; under a
// figure sort, foods without that figure come last; ties keep list order.
QList<int> find(const QList<FoodRecord>& foods, const Filter& filter);

} // namespace food_finder
