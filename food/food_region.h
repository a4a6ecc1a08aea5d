// The regional food lists and the active-region setting.
#pragma once

#include "store/food_record.h"

#include <QList>
#include <QString>

namespace food_region {

struct Region {
    QString key;
    const QList<FoodRecord>* foods;
    QString credit;
    QString label;
    QString default_unit;
};

inline const QString DEFAULT_REGION = QStringLiteral("uk");

// uk, us, au, es, in the order the profile form lists them.
const QList<Region>& REGIONS();

// The stored region key; "uk" when absent, empty or not a known key.
QString get_active_region_key();
// Throws std::invalid_argument("Unknown food region: {key}") for an unknown
// key, storing nothing; StoreError when the setting cannot be written.
void set_active_region(const QString& key);
const Region& get_active_region();
// The entry for a key ("uk"'s for an unknown one).
const Region& region_for(const QString& key);

} // namespace food_region
