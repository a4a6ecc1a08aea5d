/*
 * Holds two fixed tables, the activity factors and the diet targets by weight class, and works out
 * daily calories from an ideal weight and one of those factors. Each table is built on the first
 * call and handed out by const reference, so callers share one list that stays valid until the
 * program ends. The energy sum itself is left to the nutrition code.
 */
#include "care/diet_tables.h"

#include "food/nutrition.h"

namespace diet {

const QList<ActivityLevel>& ACTIVITY() {
    // Three levels share the factor 90, so a level can't be found again from its factor alone.
    static const QList<ActivityLevel> levels = {
        {QStringLiteral("Inactive (typical diabetic)"), 90},
        {QStringLiteral("Typical"), 110},
        {QStringLiteral("Active"), 125},
        {QStringLiteral("Highly active"), 175},
        {QStringLiteral("Senior"), 90},
        {QStringLiteral("Neutered"), 90},
    };
    return levels;
}

const QList<DietProfile>& PROFILES() {
    // All seven fields are QString, so two swapped texts would still compile: keep to the order in
    // DietProfile.
    static const QList<DietProfile> profiles = {
        {QStringLiteral("over"), QStringLiteral("Overweight"), QStringLiteral("≥28%"),
         QStringLiteral("High (≥5%)"), QStringLiteral("≤10%"),
         QStringLiteral("Lower (helps weight loss too)"),
         QStringLiteral(
             "A higher-fibre, high-protein, lower-fat and lower-carbohydrate food steadies "
             "blood glucose and supports gradual weight loss without losing muscle. Fibre also "
             "helps your dog feel full on fewer calories.")},
        {QStringLiteral("healthy"), QStringLiteral("Healthy weight"), QStringLiteral("≥25%"),
         QStringLiteral("Moderate (≥3%)"), QStringLiteral("≤14%"),
         QStringLiteral("Lower where practical"),
         QStringLiteral(
             "This is the standard target: good protein to protect muscle, moderate fibre to "
             "flatten the glucose rise after meals, and controlled fat. Carbohydrate matters as "
             "much as fat, so look at each food's Est. carb (NFE) figure too.")},
        {QStringLiteral("under"), QStringLiteral("Underweight"), QStringLiteral("≥30%"),
         QStringLiteral("Keep lower"), QStringLiteral("Not a priority"),
         QStringLiteral("Not a priority"),
         QStringLiteral(
             "Too much fibre fills your dog up before it gets enough calories, and cutting fat or "
             "carbohydrate works against regaining condition. Aim for high protein and a "
             "calorie-dense food; the fat and carbohydrate targets can wait until the weight is "
             "back.")},
    };
    return profiles;
}

// The unit is fixed to kg here, so a weight in pounds must be converted before the call.
double daily_calories(double ideal_kg, double activity_factor) {
    return nutrition::daily_energy(ideal_kg, QStringLiteral("kg"), activity_factor);
}

} // namespace diet
