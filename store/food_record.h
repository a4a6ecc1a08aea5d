// One food: the built-in lists and the owner's own foods share this record.
#pragma once

#include <QString>
#include <optional>

struct FoodRecord {
    QString name;
    QString type;                     // one of FOOD_TYPES
    std::optional<double> cals_per_g; // kcal per gram as fed
    std::optional<double> fat;        // % as fed
    std::optional<double> moisture;   // % as fed
    QString source;
    std::optional<double> protein; // % as fed
    std::optional<double> fibre;   // % as fed

    friend bool operator==(const FoodRecord&, const FoodRecord&) = default;
};
