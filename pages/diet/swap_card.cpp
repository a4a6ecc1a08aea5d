/*
 * Converts a per-meal amount of one food into the grams of another that carry the same calories.
 * The constructor copies the plan's foods, and both lists are built from that copy, each line
 * holding a position in it. A click on the button takes the two chosen lines back to their foods,
 * works out the amounts and writes the answer as rich text. When the plan reports an own food
 * removed, its lines leave both lists but the copy stays whole, so the positions on the remaining
 * lines still hold.
 */
#include "pages/diet/swap_card.h"

#include "care/text.h"
#include "food/nutrition.h"
#include "models/meal_plan.h"
#include "pages/diet/diet_common.h"
#include "store/numbers.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QComboBox* SwapCard::make_combo(const QString& placeholder) {
    auto* combo = new QComboBox;
    combo->setObjectName(QStringLiteral("foodpick"));
    combo->setMinimumWidth(380);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->addItem(placeholder, -1);
    // Each line carries its food's place in the list as it was when the page
    // was built; that list is never changed, so a line always means its food.
    for (int i = 0; i < m_foods.size(); ++i) {
        const FoodRecord& f = m_foods.at(i);
        // Foods with missing or zero calories stay out, and calc() relies on it: it reads
        // cals_per_g unchecked and divides by it.
        if (f.cals_per_g && *f.cals_per_g > 0)
            combo->addItem(f.name, i);
    }
    return combo;
}

const FoodRecord* SwapCard::food_of(QComboBox* list) const {
    // The first entry is the placeholder and an index of -1 means no choice, so both give no food.
    if (list->currentIndex() <= 0)
        return nullptr;
    const int k = list->currentData().toInt();
    return k >= 0 && k < m_foods.size() ? &m_foods.at(k) : nullptr;
}

SwapCard::SwapCard(MealPlan* plan, QWidget* parent) : QFrame(parent), m_foods(plan->foods()) {
    QVBoxLayout* body = widgets::fill_card(this, QStringLiteral("Food swap calculator"));
    auto* desc = new QLabel(QStringLiteral(
        "If your usual food runs out or your dog goes off it, this works out how many grams of a "
        "different food gives the same calories per meal."));
    desc->setObjectName(QStringLiteral("pageDesc"));
    desc->setTextFormat(Qt::PlainText);
    desc->setWordWrap(true);
    body->addWidget(desc);
    QFormLayout* f = widgets::form(body);
    m_current = make_combo(QStringLiteral("— choose current food —"));
    m_current->setProperty("role", QStringLiteral("swapCurrent"));
    f->addRow(QStringLiteral("Current food"), m_current);
    m_grams =
        diet_common::spin(QStringLiteral("swapGrams"), 2000, 0, 5, QStringLiteral(" g per meal"));
    f->addRow(QStringLiteral("Currently feeding"), m_grams);
    m_new = make_combo(QStringLiteral("— choose new food —"));
    m_new->setProperty("role", QStringLiteral("swapNew"));
    f->addRow(QStringLiteral("New food"), m_new);
    auto* go = widgets::button(QStringLiteral("Work out the swap →"), QStringLiteral("action"));
    widgets::right_row(body, go);
    connect(go, &QPushButton::clicked, this, &SwapCard::calc);
    m_result = new QLabel;
    m_result->setObjectName(QStringLiteral("pageDesc"));
    m_result->setProperty("role", QStringLiteral("swapResult"));
    m_result->setTextFormat(Qt::RichText);
    m_result->setWordWrap(true);
    body->addWidget(m_result);
    body->addWidget(widgets::field_hint(QStringLiteral(
        "Only foods with calorie data appear in the lists. The true fat figures help you judge "
        "whether the new food suits your dog.")));
    connect(plan, &MealPlan::own_food_removed, this, &SwapCard::drop_own_food);
}

void SwapCard::drop_own_food(const QString& key) {
    for (QComboBox* list : {m_current, m_new}) {
        // Runs backwards, because removing an entry moves the later ones up; stopping above 0
        // keeps the placeholder.
        for (int i = list->count() - 1; i > 0; --i) {
            const int k = list->itemData(i).toInt();
            if (k >= 0 && k < m_foods.size() && meal_plan::is_own(m_foods.at(k)) &&
                MealPlan::own_food_key(m_foods.at(k).name) == key) {
                // Back to the placeholder first, or the choice could slip to a neighbouring food
                // that the user never picked.
                if (list->currentIndex() == i)
                    list->setCurrentIndex(0);
                list->removeItem(i);
            }
        }
    }
}

void SwapCard::calc() {
    const FoodRecord* current = food_of(m_current);
    const FoodRecord* next = food_of(m_new);
    if (!current || !next) {
        m_result->setText(QStringLiteral("Pick both foods first."));
        return;
    }
    const double grams = m_grams->value();
    if (grams == 0) {
        m_result->setText(QStringLiteral("Enter the grams you currently feed per meal."));
        return;
    }
    // 200 g at 3.5 kcal per g is 700 kcal; a new food at 1 kcal per g then needs 700 g.
    const double kcal = grams * *current->cals_per_g;
    const double new_grams = kcal / *next->cals_per_g;
    // The label shows rich text, so names are escaped. One arg() call fills all the places in a
    // single pass, so a % in a name is not taken for a place marker.
    QStringList lines = {
        QStringLiteral("<b>%1 g of %2</b> = %3 kcal")
            .arg(num::fixed(grams, 0), text::esc(current->name), num::fixed(kcal, 0)),
        QStringLiteral("Feed <b>%1 g of %2</b> to give the same calories.")
            .arg(num::fixed(new_grams, 0), text::esc(next->name)),
    };
    QStringList fats;
    const QList<QPair<QString, const FoodRecord*>> sides = {
        {QStringLiteral("Current food"), current}, {QStringLiteral("New food"), next}};
    for (const auto& [label, food] : sides) {
        // A food whose true fat can't be worked out is left out rather than shown as 0.
        if (const auto fat = nutrition::true_fat(food->fat, food->moisture))
            fats << QStringLiteral("%1 true fat: %2%").arg(label, num::fixed(*fat, 1));
    }
    if (!fats.isEmpty())
        lines << QString() << fats;
    m_result->setText(lines.join(QStringLiteral("<br>")));
}
