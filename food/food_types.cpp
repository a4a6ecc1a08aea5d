#include "food/food_types.h"

namespace food_types {

const QList<TypeMoisture>& TYPICAL_MOISTURE() {
    static const QList<TypeMoisture> table = {
        {QStringLiteral("Dry"), 8.0},     {QStringLiteral("Wet"), 78.0},
        {QStringLiteral("Topper"), 80.0}, {QStringLiteral("Treat"), 18.0},
        {QStringLiteral("Fresh"), 65.0},  {QStringLiteral("Veg"), 85.0},
        {QStringLiteral("Fish"), 70.0},
    };
    return table;
}

const QStringList& FOOD_TYPES() {
    static const QStringList types = [] {
        QStringList out;
        for (const TypeMoisture& t : TYPICAL_MOISTURE())
            out << t.type;
        return out;
    }();
    return types;
}

double typical_moisture(const QString& type) {
    for (const TypeMoisture& t : TYPICAL_MOISTURE())
        if (t.type == type)
            return t.moisture;
    return 8.0;
}

bool small_amounts_only(const QString& type) {
    // Hand-edited own foods may differ in case or carry blanks.
    const QString t = type.trimmed();
    for (const char* small : {"Topper", "Treat", "Veg"})
        if (t.compare(QLatin1String(small), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

const QStringList& DRY_TYPES() {
    static const QStringList types = {QStringLiteral("Dry")};
    return types;
}

const QStringList& WET_TYPES() {
    static const QStringList types = {QStringLiteral("Wet"),   QStringLiteral("Topper"),
                                      QStringLiteral("Treat"), QStringLiteral("Fresh"),
                                      QStringLiteral("Veg"),   QStringLiteral("Fish")};
    return types;
}

} // namespace food_types
