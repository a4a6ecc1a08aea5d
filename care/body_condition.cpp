#include "care/body_condition.h"

namespace weight {

const QList<Bcs>& BCS() {
    static const QList<Bcs> table = {
        {1, QStringLiteral("Emaciated"),
         QStringLiteral("Ribs, spine and hip bones obvious from a distance. No fat. Muscle loss."),
         QStringLiteral("bad")},
        {2, QStringLiteral("Very thin"),
         QStringLiteral("Ribs and spine easily seen. Very little fat anywhere."),
         QStringLiteral("bad")},
        {3, QStringLiteral("Thin"),
         QStringLiteral("Ribs easily felt and may show. Top of the spine visible. Obvious waist."),
         QStringLiteral("warn")},
        {4, QStringLiteral("Lean (ideal)"),
         QStringLiteral(
             "Ribs easily felt with little fat. Clear waist from above, tummy tucked up."),
         QStringLiteral("good")},
        {5, QStringLiteral("Ideal"),
         QStringLiteral(
             "Ribs felt without pressing. Waist visible from above, tummy tucked from the side."),
         QStringLiteral("good")},
        {6, QStringLiteral("Slightly overweight"),
         QStringLiteral("Ribs felt under a little extra. Waist becoming less clear."),
         QStringLiteral("warn")},
        {7, QStringLiteral("Overweight"),
         QStringLiteral("Ribs hard to feel under fat. Waist barely there. Fat at the tail base."),
         QStringLiteral("warn")},
        {8, QStringLiteral("Obese"),
         QStringLiteral("Ribs not felt without firm pressure. No waist. Tummy may sag."),
         QStringLiteral("bad")},
        {9, QStringLiteral("Severely obese"),
         QStringLiteral("Heavy fat all over. No waist, sagging tummy, fat over back and limbs."),
         QStringLiteral("bad")},
    };
    return table;
}

QString COLOUR(const QString& level) {
    if (level == QStringLiteral("good"))
        return QStringLiteral("#1f7a4d");
    if (level == QStringLiteral("warn"))
        return QStringLiteral("#b9770f");
    return QStringLiteral("#c0392b");
}

double estimate_ideal(double current_kg, int score) {
    if (!(current_kg > 0))
        return 0;
    if (score == 4 || score == 5)
        return current_kg;
    return current_kg / (1 + (score - 5) * 0.1);
}

} // namespace weight
