/*
 * Lists the plan's foods that match the search line and chips, each with its badges and, where
 * they can be worked out, the grams that meet the daily target. The search line and the chip rows
 * write their choice into m_filter and call redraw; a change to the plan's day calls it too. Then
 * redraw gets matching positions from food_finder::find, builds a FoodRow for each and hands them
 * to the list's model, or a message when nothing matches. The constructor does not call redraw
 * itself.
 */
#include "pages/diet/finder_card.h"

#include "food/food_types.h"
#include "food/nutrition.h"
#include "models/meal_plan.h"
#include "pages/diet/diet_common.h"
#include "pages/diet/food_finder_list.h"
#include "store/numbers.h"
#include "ui/chip_row.h"
#include "ui/palette.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const QString FRUIT_NOTE = QStringLiteral(
    "<b>About fruits:</b> apples, blueberries, strawberries, melon and similar fruits aren't toxic "
    "to dogs, but most are high in natural sugar and can raise blood glucose. The PDSA advises "
    "never giving treats between meals, so fruits aren't in this list — a vet-approved piece of "
    "fruit should only ever be a tiny part of a meal.");

// The limits here are plain text. The badge functions in nutrition choose the badges on their own,
// so a limit changed there has to be changed here as well.
const QString LEGEND = QStringLiteral(
    "All figures on dry matter basis (DMB), so dry and wet foods compare fairly.<br>"
    "<b>Fat</b> <span style='color:" PALETTE_GOOD "'>green ≤10%</span> (very low fat) · "
    "<span style='color:" PALETTE_BLUE "'>blue ≤14%</span> (a common working threshold) · "
    "<span style='color:" PALETTE_AMBER "'>amber &gt;14%</span> (higher fat)<br>"
    "<b>P = protein</b> <span style='color:" PALETTE_GOOD "'>green ≥28%</span> (high) · "
    "<span style='color:" PALETTE_BLUE "'>blue 20–28%</span> · "
    "<span style='color:" PALETTE_AMBER "'>amber &lt;20%</span> (lower)<br>"
    "<b>F = fibre</b> (higher helps steady blood glucose)<br>"
    "Use the sort buttons to find the best foods, then narrow with the fat filter.");

} // namespace

// The count is put into the heading once, so it does not follow the filter or foods added later.
FinderCard::FinderCard(MealPlan* plan, qsizetype region_foods, QWidget* parent)
    : widgets::CollapsibleCard(QStringLiteral("Food finder (%1 foods)").arg(region_foods), false,
                               parent),
      m_plan(plan) {
    setObjectName(QStringLiteral("card"));
    QVBoxLayout* body = this->body();

    auto* search = new QLineEdit;
    search->setObjectName(QStringLiteral("foodSearch"));
    search->setPlaceholderText(QStringLiteral("Search by food name..."));
    body->addWidget(search);
    connect(search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_filter.query = text.toLower();
        redraw();
    });

    ChipRow::Options types = {{QStringLiteral("All"), QStringLiteral("All")}};
    for (const QString& t : food_types::FOOD_TYPES())
        types.append({t, t});
    auto* type_chips = new ChipRow(
        types,
        [this](const QString& type) {
            m_filter.type = type;
            redraw();
        },
        0);
    type_chips->setObjectName(QStringLiteral("finderTypeChips"));
    body->addWidget(type_chips);

    auto* fat_chips = new ChipRow(
        diet_common::FAT_OPTIONS(),
        [this](const QString& value) {
            // The chip hands over its limit as text, so "14" is parsed to the number 14.
            m_filter.fat_max = num::parse(value);
            redraw();
        },
        0, QStringLiteral("Fat filter:"));
    fat_chips->setObjectName(QStringLiteral("finderFatChips"));
    body->addWidget(fat_chips);

    auto* sort_chips = new ChipRow(
        {{QStringLiteral("A–Z"), QStringLiteral("az")},
         {QStringLiteral("Lowest fat"), QStringLiteral("fat")},
         {QStringLiteral("Highest protein"), QStringLiteral("protein")},
         {QStringLiteral("Highest fibre"), QStringLiteral("fibre")}},
        [this](const QString& sort) {
            m_filter.sort = sort;
            redraw();
        },
        0, QStringLiteral("Sort by:"));
    sort_chips->setObjectName(QStringLiteral("finderSortChips"));
    body->addWidget(sort_chips);

    // The list is used by redraw without a null check, so nothing may call redraw before this
    // point.
    m_list = new FoodFinderList;
    body->addWidget(m_list);

    auto* fruit = widgets::field_hint(FRUIT_NOTE);
    fruit->setTextFormat(Qt::RichText);
    body->addWidget(fruit);
    auto* legend = widgets::field_hint(LEGEND);
    legend->setTextFormat(Qt::RichText);
    body->addWidget(legend);
    // The list follows the day's target and meals.
    connect(m_plan, &MealPlan::day_changed, this, &FinderCard::redraw);
}

void FinderCard::redraw() {
    const QList<FoodRecord>& foods = m_plan->foods();
    // The positions index this same foods list and set the order shown, so they hold only as long
    // as the plan's foods do not change.
    const QList<int> positions = food_finder::find(foods, m_filter);
    if (positions.isEmpty()) {
        m_list->rows_model()->set_message(
            QStringLiteral("No foods match — try a different search or filter."));
        return;
    }
    const double target = m_plan->daily_target();
    const int n_meals = m_plan->meals();
    QList<FoodRow> rows;
    rows.reserve(positions.size());
    for (int i : positions) {
        const FoodRecord& f = foods.at(i);
        FoodRow r;
        r.own = meal_plan::is_own(f);
        r.name = r.own ? f.name + QStringLiteral("  · your food") : f.name;
        r.type = f.type;
        // A missing or zero calorie figure leaves both the kcal text and the grams empty, and
        // keeps the division below from dividing by zero.
        const bool has_kcal = f.cals_per_g && *f.cals_per_g > 0;
        if (has_kcal)
            r.kcal = num::whole(*f.cals_per_g * 100) + QStringLiteral(" kcal/100g");
        // The order matters: the list paints the badges and reads them out in this order.
        r.badges = {nutrition::fat_badge(nutrition::calc_dmb(f.fat, f.moisture)),
                    nutrition::protein_badge(nutrition::calc_dmb(f.protein, f.moisture)),
                    nutrition::fibre_badge(nutrition::calc_dmb(f.fibre, f.moisture)),
                    nutrition::carb_badge(
                        nutrition::calc_dmb_carb(f.fat, f.protein, f.fibre, f.moisture, f.type))};
        // These types get a caution in place of grams, since the sum below would fill the whole
        // day's target with the one food.
        if (target > 0 && has_kcal && food_types::small_amounts_only(f.type)) {
            r.grams = QStringLiteral("small amounts only — not a meal");
        } else if (target > 0 && has_kcal) {
            // With a target of 850 kcal and 3.07 kcal per g, 276.9 g rounds to 277 g a day; two
            // meals give 138.5 g, and a half goes to the even number, 138. The meal figure starts
            // from the rounded day, and the number of meals must not be 0.
            const long long g_day = num::round_half_even(target / *f.cals_per_g);
            const long long g_meal = num::round_half_even(static_cast<double>(g_day) / n_meals);
            r.grams =
                QStringLiteral("%1g/day · %2g per meal (÷%3)").arg(g_day).arg(g_meal).arg(n_meals);
        }
        rows.append(std::move(r));
    }
    m_list->rows_model()->set_rows(std::move(rows));
}
