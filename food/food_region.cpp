#include "food/food_region.h"

#include "food/foods.h"
#include "store/settings.h"
#include "store/settings_keys.h"

#include <stdexcept>

namespace food_region {

const QList<Region>& REGIONS() {
    static const QList<Region> regions = {
        {QStringLiteral("uk"), &foods::FOODS(), foods::CREDIT, QStringLiteral("United Kingdom"),
         QStringLiteral("kg")},
        {QStringLiteral("us"), &foods_us::FOODS(), foods_us::CREDIT,
         QStringLiteral("United States"), QStringLiteral("lbs")},
        {QStringLiteral("au"), &foods_au::FOODS(), foods_au::CREDIT,
         QStringLiteral("Australia / NZ"), QStringLiteral("kg")},
        {QStringLiteral("es"), &foods_es::FOODS(), foods_es::CREDIT, QStringLiteral("Spain"),
         QStringLiteral("kg")},
    };
    return regions;
}

const Region& region_for(const QString& key) {
    for (const Region& r : REGIONS())
        if (r.key == key)
            return r;
    return REGIONS().first();
}

QString get_active_region_key() {
    QString key = settings::get(settings::food_region);
    for (const Region& r : REGIONS())
        if (r.key == key)
            return key;
    return DEFAULT_REGION;
}

void set_active_region(const QString& key) {
    bool known = false;
    for (const Region& r : REGIONS())
        known = known || r.key == key;
    if (!known)
        throw std::invalid_argument(
            QStringLiteral("Unknown food region: %1").arg(key).toStdString());
    settings::set(settings::food_region, key);
}

const Region& get_active_region() {
    return region_for(get_active_region_key());
}

} // namespace food_region
