// The four built-in food lists, one module per region. Figures are as fed.
#pragma once

#include "store/food_record.h"

#include <QList>
#include <QString>

namespace foods { // United Kingdom
const QList<FoodRecord>& FOODS();
extern const QString CREDIT;
} // namespace foods

namespace foods_us {
const QList<FoodRecord>& FOODS();
extern const QString CREDIT;
} // namespace foods_us

namespace foods_au {
const QList<FoodRecord>& FOODS();
extern const QString CREDIT;
} // namespace foods_au

namespace foods_es {
const QList<FoodRecord>& FOODS();
extern const QString CREDIT;
} // namespace foods_es
