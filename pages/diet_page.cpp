#include "pages/diet_page.h"

#include "content/faq_content.h"
#include "food/food_region.h"
#include "models/dog_details.h"
#include "models/meal_plan.h"
#include "pages/diet/calories_card.h"
#include "pages/diet/checker_card.h"
#include "pages/diet/finder_card.h"
#include "pages/diet/meal_card.h"
#include "pages/diet/swap_card.h"
#include "pages/diet/targets_card.h"
#include "store/settings.h"
#include "store/settings_keys.h"
#include "store/store_error.h"
#include "ui/dialogs.h"
#include "ui/faq_dialog.h"
#include "ui/widgets.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString INTRO = QStringLiteral(
    "Work out the daily calories for the ideal weight, build a meal, check the diet targets for "
    "your dog's weight, and search the full food list. The golden rule: the same suitable food, "
    "weighed to the gram, at the same times.");

const QString HELP_INTRO = QStringLiteral(
    "You only need two things to begin: how much to feed, and — if you need a new food — a "
    "low-fat one. Protein, fibre and the meal builder can all wait.");

QList<QPair<QString, QString>> help_steps() {
    return {
        {QStringLiteral("Enter your dog's weight."),
         QStringLiteral("In <b>Daily calories</b>, enter the ideal weight (not the current one) "
                        "and the activity level, and set the meals per day in the Meal builder. "
                        "You'll see the calories for the day and for each meal.")},
        {QStringLiteral("Already have a food?"),
         QStringLiteral("Open the <b>Food finder</b> and search for it: it shows how many grams "
                        "per day and per meal meet your dog's calories.")},
        {QStringLiteral("Choosing a food, or checking yours?"),
         QStringLiteral("In the Food finder, use the fat filter <b>≤14%</b> (or <b>≤10%</b> if "
                        "your dog has had pancreatitis), look at the <b>Est. carb (NFE)</b> "
                        "figure, and try <b>Sort by: Lowest fat</b>.")},
        {QStringLiteral("Food not on the list?"),
         QStringLiteral("Put the label's figures into the <b>DMB fat &amp; carb checker</b> to "
                        "see its true fat, or type the food into the Meal builder's own-food "
                        "box — it's remembered for next time.")},
        {QStringLiteral("Feeding more than one food?"),
         QStringLiteral("Use the <b>Meal builder</b>. Add the main food first: its grams fill "
                        "in and adjust automatically as you add up to two more.")},
        {QStringLiteral("Food run out, or your dog's gone off it?"),
         QStringLiteral("The <b>Food swap calculator</b> works out how many grams of the new "
                        "food give the same calories as what you feed now.")},
        {QStringLiteral("Later, when you're ready."),
         QStringLiteral("Look at protein and fibre (the P and F badges, and the Diet targets "
                        "card). They're a helpful second look, but low fat and the right "
                        "calories come first.")},
        {QStringLiteral("Two golden rules."),
         QStringLiteral("Change foods slowly, over 7–10 days (see the Learn article "
                        "“Changing your dog's food”). And your vet always comes first — check "
                        "any change of diet with them.")},
    };
}

const QString FAQ_FOOTER = QStringLiteral(
    "For more weight-related questions — ideal weight, body condition score, and weight "
    "tracking — see the Weight & body condition tab in My dog.");

} // namespace

DietPage::DietPage(QWidget* parent) : Page(parent) {
    setObjectName(QStringLiteral("dietPage"));
    // The state is read once; an unreadable file leaves its part empty so
    // the page still shows.
    try {
        m_region_key = food_region::get_active_region_key();
    } catch (const storage::StoreError&) {
        m_region_key = food_region::DEFAULT_REGION;
    }
    const QList<FoodRecord>& region_foods = *food_region::region_for(m_region_key).foods;
    QList<FoodRecord> foods = region_foods;
    try {
        foods += MealPlan::own_foods();
    } catch (const storage::StoreError& e) {
        // Told, so that an empty list of own foods is not taken for none.
        dialogs::warning(this, QStringLiteral("Couldn't read your records"), e.description());
    }
    try {
        m_weight_unit = dog_details::weight_unit();
    } catch (const storage::StoreError&) {
        m_weight_unit = QStringLiteral("kg");
    }
    m_plan = new MealPlan(std::move(foods), this);

    const widgets::ScrollPage sp = widgets::scroll_page(this);
    QVBoxLayout* column = sp.column;
    QPushButton* faq = nullptr;
    widgets::page_title_row(column, QStringLiteral("Diet & weight"), &faq,
                            QStringLiteral("Frequently asked questions about diet and feeding"));
    connect_faq_button(faq, this, QStringLiteral("Diet & weight"), DIET_FAQS, FAQ_FOOTER);
    widgets::page_desc(column, INTRO);
    column->addWidget(widgets::field_hint(
        QStringLiteral("Got feedback on the diet & weight tools? Let us know under Support.")));

    column->addWidget(new widgets::HelpCard(QStringLiteral("New here? Start with these steps"),
                                            settings::diet_help_hidden, HELP_INTRO,
                                            widgets::steps_html(help_steps())));
    // The cards are built inside the page, so that they measure themselves
    // in its style from the start. They meet only through the plan, whose
    // changes reach them in the order they are built.
    QWidget* holder = column->parentWidget();
    m_calories = new CaloriesCard(m_plan, m_weight_unit, holder);
    column->addWidget(m_calories);
    m_meal = new MealCard(m_plan, holder);
    column->addWidget(m_meal);
    column->addWidget(new CheckerCard(holder));
    column->addWidget(new TargetsCard(holder));
    column->addWidget(new FinderCard(m_plan, region_foods.size(), holder));
    column->addWidget(new SwapCard(m_plan, holder));
    widgets::finish_column(column);

    reload();
}

const QList<FoodRecord>& DietPage::all_foods() const {
    return m_plan->foods();
}

const QList<MealComponent>& DietPage::components() const {
    return m_plan->components();
}

double DietPage::daily_target() const {
    return m_plan->daily_target();
}

int DietPage::meals() const {
    return m_plan->meals();
}

bool DietPage::stale() const {
    QString unit = m_weight_unit;
    try {
        unit = dog_details::weight_unit();
    } catch (const storage::StoreError&) {
    }
    QString key = m_region_key;
    try {
        key = food_region::get_active_region_key();
    } catch (const storage::StoreError&) {
    }
    return key != m_region_key || unit != m_weight_unit;
}

void DietPage::reload() {
    m_calories->reload();
    m_meal->show_saved_diet();
}
