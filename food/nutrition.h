// Dry-matter arithmetic, the carbohydrate estimate and the small coloured
// badges the Diet page shows them with. Labels state fat, protein and fibre
// as fed, so a wet food full of water looks far leaner than it is: every
// judgement here is made on dry matter.
#pragma once

#include <QString>
#include <optional>

namespace nutrition {

using Figure = std::optional<double>; // a missing figure is distinct from 0

// as_fed / (100 - moisture) * 100; empty when either is missing or the
// moisture is 100 or more. Callers compare the unrounded result.
Figure calc_dmb(Figure as_fed, Figure moisture);

// The other dry-matter conversions of the Diet page, each with its own rule
// for figures it cannot convert.
// Meal rows: as_fed / (100 - moisture) * 100 when 0 < moisture < 100, else
// the as-fed figure itself (a meal component's figures are never missing).
double meal_dmb(double as_fed, double moisture);
// Meal rows' fat: a fat of 0 means the fat is not known, so it gives empty.
Figure meal_fat_dmb(double fat, double moisture);
// Food swap's true fat: only when both figures are there and 0 < moisture < 100.
Figure true_fat(Figure fat, Figure moisture);
// Fat checker: typed figures, the moisture held at 99 at most; a fat of 0 is a real 0.
double checker_dmb(double fat, double moisture);

// True when fat, moisture and the protein and fibre given add up to more than
// the 100 g they are parts of: no label reads so, and their dry matter would
// come out past 100 %.
bool exceeds_whole(double fat, double moisture, Figure protein, Figure fibre);

// Estimated carbohydrate (NFE) on dry matter: 100 less dry-matter protein,
// fat, fibre and an ash allowance (3 for "Wet" food, 7 for every other type),
// floored at 0. Empty when fat, protein or fibre has no dry-matter value.
Figure calc_dmb_carb(Figure fat, Figure protein, Figure fibre, Figure moisture,
                     const QString& type = QString());

// "lower" (< 30), "moderate" (< 55), "higher"; empty text for an empty carb.
QString carb_band(Figure carb);
// "high" (>= 35), "good" (>= 25), "moderate".
QString protein_level(double dmb);
// "very high" (>= 15), "high" (>= 5), "moderate" (>= 3), "low".
QString fibre_level(double dmb);

// Daily energy in kcal: ideal weight in kg to the power 0.75 times the
// activity factor; a weight in "lbs" is converted first. 0 for a weight of 0
// or less. Not rounded.
double daily_energy(double ideal_weight, const QString& weight_unit, double activity_factor);

// A badge: its text and colours. The page puts it on a label with style().
struct Badge {
    QString text;
    QString color;      // text colour
    QString background; // background colour
    QString style() const;
    friend bool operator==(const Badge&, const Badge&) = default;
};

// Colour pairs (text, background).
inline const Badge GREEN{QString(), QStringLiteral("#1f7a4d"), QStringLiteral("#e6f0eb")};
inline const Badge BLUE{QString(), QStringLiteral("#1f5fa6"), QStringLiteral("#eaf2fb")};
inline const Badge AMBER{QString(), QStringLiteral("#8b5a00"), QStringLiteral("#fff4e0")};
inline const Badge GREY{QString(), QStringLiteral("#6b7d8d"), QStringLiteral("#eef2f5")};
inline const Badge TEAL{QString(), QStringLiteral("#146c73"), QStringLiteral("#e3f4f5")};
inline const Badge MEAL_AMBER{QString(), QStringLiteral("#b9770f"), QStringLiteral("#fff4e0")};
inline const Badge RED{QString(), QStringLiteral("#c0392b"), QStringLiteral("#fbece9")};

// Finder rows and meal rows.
Badge fat_badge(Figure dmb);     // "12.5% DMB": green <= 10, blue <= 14, amber
Badge protein_badge(Figure dmb); // "P 38%": green >= 28, blue >= 20, amber
Badge fibre_badge(Figure dmb);   // "F 8.7%", always teal
Badge carb_badge(Figure carb);   // "Est. carb (NFE) 34%", coloured by carb_band
// Meal rows only: as-fed fat, "4.5% fat": green <= 14, meal amber <= 18, red.
Badge meal_fat_badge(Figure fat);

} // namespace nutrition
