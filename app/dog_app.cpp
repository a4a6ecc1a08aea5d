#include "app/dog_app.h"

#include <QList>

const QList<Section> SECTIONS = {
    {QStringLiteral("Home")},          {QStringLiteral("My dog")},
    {QStringLiteral("Monitoring")},    {QStringLiteral("Insulin & doses")},
    {QStringLiteral("Diet & weight")}, {QStringLiteral("Learn")},
    {QStringLiteral("Support")},       {QStringLiteral("FAQs")},
    {QStringLiteral("Reports")},       {QStringLiteral("Sources")},
};
