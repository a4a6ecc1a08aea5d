// The Diet page's food finder: the whole food list searched, filtered by
// type and dry-matter fat and sorted, each food with its badges and the
// grams a day and a meal that meet the daily target.
#pragma once

#include "food/food_finder.h"
#include "ui/widgets.h"

class FoodFinderList;
class MealPlan;

class FinderCard final : public widgets::CollapsibleCard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FinderCard)
public:
    // `region_foods`: how many built-in foods the heading counts.
    FinderCard(MealPlan* plan, qsizetype region_foods, QWidget* parent = nullptr);

    // Draws the list again from the plan's foods and day; every keystroke in
    // the search line does this.
    void redraw();

private:
    MealPlan* m_plan = nullptr;
    food_finder::Filter m_filter;
    FoodFinderList* m_list = nullptr;
};
