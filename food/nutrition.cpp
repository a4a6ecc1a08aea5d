#include "food/nutrition.h"

#include "store/numbers.h"
#include "store/weight_units.h"

#include <algorithm>
#include <cmath>

namespace nutrition {

Figure calc_dmb(Figure as_fed, Figure moisture) {
    if (!as_fed || !moisture || *moisture >= 100.0)
        return std::nullopt;
    return *as_fed / (100.0 - *moisture) * 100.0;
}

double meal_dmb(double as_fed, double moisture) {
    if (moisture > 0.0 && moisture < 100.0)
        return as_fed / (100.0 - moisture) * 100.0;
    return as_fed;
}

Figure meal_fat_dmb(double fat, double moisture) {
    if (fat == 0.0)
        return std::nullopt;
    return meal_dmb(fat, moisture);
}

Figure true_fat(Figure fat, Figure moisture) {
    if (!fat || !moisture || *moisture <= 0.0 || *moisture >= 100.0)
        return std::nullopt;
    return *fat / (100.0 - *moisture) * 100.0;
}

double checker_dmb(double fat, double moisture) {
    return fat / (100.0 - std::min(moisture, 99.0)) * 100.0;
}

bool exceeds_whole(double fat, double moisture, Figure protein, Figure fibre) {
    const double sum = fat + moisture + protein.value_or(0) + fibre.value_or(0);
    // Figures typed to a tenth do not add up exactly in binary: 20.1 and 79.9
    // make 100.00000000000001, which a label may well print.
    return sum > 100.0 + 1e-9;
}

Figure calc_dmb_carb(Figure fat, Figure protein, Figure fibre, Figure moisture,
                     const QString& type) {
    const Figure f = calc_dmb(fat, moisture);
    const Figure p = calc_dmb(protein, moisture);
    const Figure fb = calc_dmb(fibre, moisture);
    if (!f || !p || !fb)
        return std::nullopt;
    // Wet food carries less mineral ash per gram of dry matter.
    const double ash =
        type.trimmed().compare(QLatin1String("wet"), Qt::CaseInsensitive) == 0 ? 3.0 : 7.0;
    const double carb = 100.0 - *p - *f - *fb - ash;
    return carb < 0.0 ? 0.0 : carb;
}

QString carb_band(Figure carb) {
    if (!carb)
        return QString();
    if (*carb < 30.0)
        return QStringLiteral("lower");
    if (*carb < 55.0)
        return QStringLiteral("moderate");
    return QStringLiteral("higher");
}

QString protein_level(double dmb) {
    if (dmb >= 35.0)
        return QStringLiteral("high");
    if (dmb >= 25.0)
        return QStringLiteral("good");
    return QStringLiteral("moderate");
}

// High and moderate start where the Diet targets card puts them (High ≥5 %,
// Moderate ≥3 %), so a food that meets a target is never called less.
QString fibre_level(double dmb) {
    if (dmb >= 15.0)
        return QStringLiteral("very high");
    if (dmb >= 5.0)
        return QStringLiteral("high");
    if (dmb >= 3.0)
        return QStringLiteral("moderate");
    return QStringLiteral("low");
}

double daily_energy(double ideal_weight, const QString& weight_unit, double activity_factor) {
    const double kg = weight_units::to_kg(ideal_weight, weight_unit);
    if (kg <= 0.0)
        return 0.0;
    return std::pow(kg, 0.75) * activity_factor;
}

QString Badge::style() const {
    return QStringLiteral("background:%1; color:%2; border-radius:8px; padding:2px 8px; "
                          "font-size:12px; font-weight:700;")
        .arg(background, color);
}

namespace {
Badge with_text(const Badge& colours, const QString& text) {
    Badge b = colours;
    b.text = text;
    return b;
}
} // namespace

Badge fat_badge(Figure dmb) {
    if (!dmb)
        return with_text(GREY, QStringLiteral("fat unknown"));
    const QString text = num::fixed(*dmb, 1) + QStringLiteral("% DMB");
    if (*dmb <= 10.0)
        return with_text(GREEN, text);
    if (*dmb <= 14.0)
        return with_text(BLUE, text);
    return with_text(AMBER, text);
}

Badge protein_badge(Figure dmb) {
    if (!dmb)
        return with_text(GREY, QStringLiteral("P ?"));
    const QString text = QStringLiteral("P %1%").arg(num::whole(*dmb));
    if (*dmb >= 28.0)
        return with_text(GREEN, text);
    if (*dmb >= 20.0)
        return with_text(BLUE, text);
    return with_text(AMBER, text);
}

Badge fibre_badge(Figure dmb) {
    if (!dmb)
        return with_text(TEAL, QStringLiteral("F ?"));
    return with_text(TEAL, QStringLiteral("F %1%").arg(num::fixed(*dmb, 1)));
}

Badge carb_badge(Figure carb) {
    if (!carb)
        return with_text(GREY, QStringLiteral("Est. carb (NFE) ?"));
    const QString text = QStringLiteral("Est. carb (NFE) %1%").arg(num::fixed(*carb, 0));
    const QString band = carb_band(carb);
    if (band == QLatin1String("lower"))
        return with_text(GREEN, text);
    if (band == QLatin1String("moderate"))
        return with_text(BLUE, text);
    return with_text(AMBER, text);
}

Badge meal_fat_badge(Figure fat) {
    if (!fat)
        return with_text(GREY, QStringLiteral("fat unknown"));
    const QString text = num::fixed(*fat, 1) + QStringLiteral("% fat");
    if (*fat <= 14.0)
        return with_text(GREEN, text);
    if (*fat <= 18.0)
        return with_text(MEAL_AMBER, text);
    return with_text(RED, text);
}

} // namespace nutrition
