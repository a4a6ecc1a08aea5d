/*
 * Builds the form, pickers and rows for putting a meal together, and keeps them in step with the
 * meal plan. The plan holds the foods, the meal and the daily target; the card holds what is being
 * entered, plus the name, protein and fibre of a picked food, which the form doesn't show. Changes
 * are handed to the plan, whose signals bring them back: a changed day or meal rebuilds the rows
 * and totals, and a changed food list refills the pickers. Typing grams in the main food's own box
 * is handled apart, without rebuilding its row.
 */
#include "pages/diet/meal_card.h"

#include "food/food_types.h"
#include "food/nutrition.h"
#include "models/meal_plan.h"
#include "pages/diet/diet_badges.h"
#include "pages/diet/diet_common.h"
#include "store/numbers.h"
#include "store/records.h"
#include "store/store_error.h"
#include "ui/chip_row.h"
#include "ui/dialogs.h"
#include "ui/drop_down.h"
#include "ui/flow_layout.h"
#include "ui/palette.h"
#include "ui/widgets.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

using meal_plan::is_own;
using meal_plan::MAX_MEAL_GRAMS;

// The fat filter of the pickers: a food passes only with a dry-matter fat
// at or under the limit.
bool passes_fat(const FoodRecord& f, std::optional<double> limit) {
    // Without a limit even a food with no fat figure passes. Once a limit is set, a food whose
    // dry-matter fat can't be worked out is left out rather than shown as if it were low in fat.
    if (!limit)
        return true;
    const auto dmb = nutrition::calc_dmb(f.fat, f.moisture);
    return dmb && *dmb <= *limit;
}

// Shown by both ways of adding a food. The 3 is plain text here, while the limit itself is decided
// by the plan's full(), so a change to one needs the other changed too.
const QString MEAL_FULL = QStringLiteral("A meal already has 3 foods — remove one first.");

// Takes a lower bound, unlike the number box in diet_common, because the meals box has to start at
// 1.
widgets::EasySpin* spin(const QString& name, double lo, double hi, int decimals, double step,
                        const QString& suffix) {
    return widgets::number_box(name, {lo, hi, decimals, step, suffix});
}

QLabel* plain(const QString& text, const QString& style = QString()) {
    QLabel* l = widgets::text_label(text, QString(), false);
    if (!style.isEmpty())
        l->setStyleSheet(style);
    return l;
}

// Used when a row is built and again while its grams are typed, so the label reads the same both
// times.
QString kcal_text(double kcal) {
    return QStringLiteral("— %1 kcal").arg(num::fixed(kcal, 0));
}

// The form has no empty state for protein and fibre: its 0 means unknown, and this turns it into a
// missing figure so that no badge is worked out from it.
std::optional<double> nonzero(double v) {
    return v == 0 ? std::nullopt : std::optional<double>(v);
}

} // namespace

// Lays the card out from top to bottom, then connects the plan and fills the pickers and rows once
// by hand. The order matters in places: controls get their first values before their signals are
// connected, and the plan's signals are connected last, when the widgets their handlers write to
// exist.
MealCard::MealCard(MealPlan* plan, QWidget* parent) : QFrame(parent), m_plan(plan) {
    QVBoxLayout* body = widgets::fill_card(this, QStringLiteral("Meal builder"));
    m_meal_target_line = new QLabel;
    m_meal_target_line->setObjectName(QStringLiteral("pageDesc"));
    m_meal_target_line->setTextFormat(Qt::RichText);
    m_meal_target_line->setWordWrap(true);
    body->addWidget(m_meal_target_line);

    auto* meals_row = new QHBoxLayout;
    meals_row->addWidget(plain(QStringLiteral("Meals per day:")));
    m_meals = spin(QStringLiteral("mealsPerDay"), 1, 6, 0, 1, QString());
    // Set before the connection below, so building the card doesn't itself call set_meals.
    m_meals->setValue(2);
    meals_row->addWidget(m_meals);
    meals_row->addStretch(1);
    body->addLayout(meals_row);
    // The box has no decimals, so the cast to int loses nothing, and its lower bound of 1 keeps a
    // zero from reaching the plan, whose meals figure suggestion() divides by.
    connect(m_meals, &QDoubleSpinBox::valueChanged, this,
            [this](double meals) { m_plan->set_meals(static_cast<int>(meals)); });

    body->addWidget(widgets::field_hint(QStringLiteral(
        "Mix up to 3 foods. The FIRST food you add is the main food — its grams fill in and "
        "adjust automatically to hit the per-meal target as you add more; measure any others by "
        "hand.")));

    body->addWidget(pickers_block());

    QFormLayout* f = widgets::form(body, 8);
    m_food_name = new QLineEdit;
    m_food_name->setObjectName(QStringLiteral("foodName"));
    m_food_name->setPlaceholderText(
        QStringLiteral("Not in the lists above? Type your own food here"));
    f->addRow(QStringLiteral("Food"), m_food_name);
    m_kcal100 = spin(QStringLiteral("kcalPer100"), 0, 1500, 0, 1, QStringLiteral(" kcal/100g"));
    f->addRow(QStringLiteral("Calories (per 100 g)"), m_kcal100);
    m_grams = spin(QStringLiteral("gramsFed"), 0, MAX_MEAL_GRAMS, 0, 1, QStringLiteral(" g"));
    f->addRow(QStringLiteral("Grams fed (this meal)"), m_grams);
    m_suggestion_line = widgets::field_hint(QString());
    m_suggestion_line->setObjectName(QStringLiteral("fieldHint"));
    m_suggestion_line->setTextFormat(Qt::RichText);
    m_suggestion_line->setProperty("role", QStringLiteral("suggestion"));
    f->addRow(m_suggestion_line);
    m_nutrition_line = widgets::field_hint(QString());
    m_nutrition_line->setTextFormat(Qt::RichText);
    m_nutrition_line->setProperty("role", QStringLiteral("nutrition"));
    f->addRow(m_nutrition_line);
    m_type = new QComboBox;
    m_type->setObjectName(QStringLiteral("foodType"));
    m_type->addItems(food_types::FOOD_TYPES());
    f->addRow(QStringLiteral("Type"), m_type);
    // Connected only after the types are added: filling an empty combo box selects its first item,
    // and on_type would then write to the moisture box, which is made further down.
    connect(m_type, &QComboBox::currentIndexChanged, this, &MealCard::on_type);
    m_fat = spin(QStringLiteral("foodFat"), 0, 100, 1, 0.1, QStringLiteral(" %"));
    f->addRow(QStringLiteral("Fat (g per 100 g = %)"), m_fat);
    m_protein = spin(QStringLiteral("foodProtein"), 0, 100, 1, 0.5, QStringLiteral(" %"));
    f->addRow(QStringLiteral("Protein % (as fed — typed foods only, 0 = unknown)"), m_protein);
    m_fibre = spin(QStringLiteral("foodFibre"), 0, 100, 1, 0.1, QStringLiteral(" %"));
    f->addRow(QStringLiteral("Fibre % (as fed — typed foods only, 0 = unknown)"), m_fibre);
    m_moist = spin(QStringLiteral("foodMoisture"), 0, 99, 1, 0.1, QStringLiteral(" %"));
    // Starts at the typical moisture of the type shown, as on_type did not run for the first
    // selection.
    m_moist->setValue(food_types::typical_moisture(m_type->currentText()));
    f->addRow(QStringLiteral("Moisture % (auto; edit if on label)"), m_moist);
    // The long row names wrap in a small window rather than widen the card.
    for (int row = 0; row < f->rowCount(); ++row)
        if (auto* label =
                qobject_cast<QLabel*>(f->itemAt(row, QFormLayout::LabelRole)
                                          ? f->itemAt(row, QFormLayout::LabelRole)->widget()
                                          : nullptr))
            label->setWordWrap(true);

    auto* add = widgets::button(QStringLiteral("Add to meal"), QStringLiteral("action"));
    widgets::right_row(body, add);
    connect(add, &QPushButton::clicked, this, &MealCard::add_component);

    auto* heading = plain(QStringLiteral("Foods in this meal (up to 3):"));
    heading->setObjectName(QStringLiteral("sectionTitle"));
    body->addWidget(heading);
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(8);
    body->addLayout(m_rows);
    m_empty_line = widgets::field_hint(
        QStringLiteral("No foods added yet — pick or type one above, then “Add to meal”."));
    body->addWidget(m_empty_line);
    m_base_note = widgets::field_hint(QString());
    m_base_note->setProperty("role", QStringLiteral("baseNote"));
    m_base_note->hide();
    body->addWidget(m_base_note);
    m_total = new QLabel;
    m_total->setObjectName(QStringLiteral("mealTotal"));
    m_total->setTextFormat(Qt::RichText);
    m_total->setWordWrap(true);
    body->addWidget(m_total);

    auto* save_row = new QHBoxLayout;
    auto* save = widgets::button(QStringLiteral("Save this diet"), QStringLiteral("cta"));
    save_row->addWidget(save);
    m_saved_line = widgets::field_hint(QString());
    m_saved_line->setProperty("role", QStringLiteral("savedDiet"));
    save_row->addWidget(m_saved_line, 1);
    body->addLayout(save_row);
    connect(save, &QPushButton::clicked, this, &MealCard::save_diet);

    body->addWidget(widgets::field_hint(QStringLiteral(
        "Saving keeps this meal plan inside the app for the vet report — there's no separate "
        "file to save. It's your record and an estimate to confirm with your vet, not a "
        "prescription.")));
    body->addWidget(widgets::field_hint(QStringLiteral(
        "Choosing a food from a list fills in its calories, type and fat, so only the grams are "
        "left to enter. For a food you type yourself, take the calories and fat per 100 g from "
        "the pack (fat in g per 100 g is the same as the %), pick the closest type so the "
        "moisture and true fat come out right, and change the moisture if the label gives it. "
        "Aim for under about 14% true fat and weigh each food to the gram. A typed food shows "
        "in italics.\n\nProtein and fibre, on a dry-matter basis, are a helpful second look — "
        "but low fat and the right calories come first.")));

    // The rows, totals and suggestion follow the day's target and meals.
    connect(m_plan, &MealPlan::day_changed, this, [this] {
        // The suggestion line is worded again for the new target, but with false the grams box is
        // left alone, so a change of target or meals doesn't overwrite an amount the owner has
        // entered.
        refresh_meal();
        suggestion(false);
    });
    connect(m_plan, &MealPlan::meal_changed, this, &MealCard::refresh_meal);
    connect(m_plan, &MealPlan::foods_changed, this, &MealCard::populate_foods);
    // The signals tell of later changes only, so the first fill is done here.
    populate_foods();
    refresh_meal();
}

void MealCard::refresh_meal() {
    rebuild_rows();
    update_meal_totals();
}

// ---------------------------------------------------------------- rows

void MealCard::rebuild_rows() {
    // Where the keyboard is, when it is in a row: the rebuilt row gets it
    // back on the same control, instead of Qt passing it on past the card.
    int focus_row = -1;
    QString focus_name;
    // The window's own focus widget, which Qt remembers even while another window is active, so
    // the place in the row isn't lost when a dialog is in front.
    if (QWidget* f = window()->focusWidget()) {
        for (int i = 0; i < m_rows->count() && focus_row < 0; ++i) {
            QWidget* row = m_rows->itemAt(i)->widget();
            if (row && row->isAncestorOf(f)) {
                focus_row = i;
                // Kept by name, not by pointer, because the control itself goes away with the old
                // row and its successor is a new widget.
                focus_name = f->objectName();
            }
        }
    }
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        // Deleted later: the row's own button or tick box may be the sender.
        if (QWidget* w = item->widget()) {
            // Deletion waits for the event loop, so the old row is hidden and taken out of the
            // card at once; otherwise it could still be seen, and found among the card's children,
            // beside the new rows.
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        // takeAt hands the layout item over to the caller. Deleting it frees the item alone; the
        // widget is dealt with above.
        delete item;
    }
    for (int i = 0; i < m_plan->components().size(); ++i)
        m_rows->addWidget(meal_row(i));
    m_empty_line->setVisible(m_plan->components().isEmpty());
    if (focus_row >= 0)
        refocus_row(focus_row, focus_name);
}

// Tries the same control in the same row, then the first control in that row that Tab can reach,
// then the dry food picker. The timer is tied to the target, so if another rebuild deletes that
// widget first, the call is dropped instead of reaching a dead pointer.
void MealCard::refocus_row(int row_index, const QString& object_name) {
    QWidget* target = nullptr;
    if (m_rows->count() > 0) {
        // Removing the last row leaves the remembered position past the end. With three foods and
        // the focus in row 2 (counted from 0), two rows remain and min(2, 1) gives row 1, the new
        // last one.
        QWidget* row = m_rows->itemAt(std::min(row_index, m_rows->count() - 1))->widget();
        if (!object_name.isEmpty())
            target = row->findChild<QWidget*>(object_name);
        if (!target) {
            // The test is for the Tab bit, so it also accepts controls that take the focus by
            // click or wheel as well as by Tab; labels are passed over.
            for (QWidget* w : row->findChildren<QWidget*>())
                if (w->focusPolicy() & Qt::TabFocus) {
                    target = w;
                    break;
                }
        }
    }
    if (!target)
        target = m_dry_pick; // the last food gone: where the next one is chosen
    // The new rows are shown once the event loop runs; the focus follows.
    QTimer::singleShot(0, target, [target] { target->setFocus(Qt::OtherFocusReason); });
}

// Builds the frame for one food: name and remove button, then amount, calories and badges, and for
// the first food the note and tick box about the owner's own amount. The index must lie within the
// plan's list. The references into that list are used only while the row is built; the connections
// keep the index or a label, never the component.
QWidget* MealCard::meal_row(int index) {
    const QList<MealComponent>& components = m_plan->components();
    const MealComponent& c = components.at(index);
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("mealRow"));
    frame->setStyleSheet(QStringLiteral("QFrame#mealRow { background:" PALETTE_ROW_GROUND
                                        "; border:1px solid " PALETTE_BORDER
                                        "; border-radius:10px; }"));
    auto* v = new QVBoxLayout(frame);
    v->setContentsMargins(14, 10, 14, 10);
    v->setSpacing(6);

    auto* top = new QHBoxLayout;
    QString name = c.name;
    // A food on its own needs no such mark; it matters once there are others whose calories the
    // main food makes room for.
    if (index == 0 && components.size() > 1)
        name += QStringLiteral(" · main food");
    auto* name_label =
        plain(name, QStringLiteral("font-weight:700; font-size:15px;%1")
                        .arg(c.custom ? QStringLiteral(" font-style:italic;") : QString()));
    name_label->setProperty("role", QStringLiteral("rowName"));
    name_label->setWordWrap(true);
    top->addWidget(name_label, 1);
    auto* remove = widgets::button(QStringLiteral("✕"), QStringLiteral("danger"));
    remove->setFixedWidth(30);
    // The danger style's side padding would leave no room for the cross.
    remove->setStyleSheet(QStringLiteral("padding: 4px 0px;"));
    remove->setToolTip(QStringLiteral("Remove this food"));
    // The position is fixed when the row is built. It stays right because a changed meal rebuilds
    // the rows, giving them fresh positions.
    connect(remove, &QPushButton::clicked, this, [this, index] { m_plan->remove(index); });
    top->addWidget(remove);
    v->addLayout(top);

    auto* figures = new QHBoxLayout;
    figures->setSpacing(6);
    // Only the first food can have an editable amount, and only while the owner's own figure is in
    // force. In the other cases the grams are plain text.
    const bool locked_main = index == 0 && c.locked;
    auto* kcal_label = plain(kcal_text(c.kcal), QStringLiteral("font-size:13px;"));
    kcal_label->setProperty("role", QStringLiteral("rowKcal"));
    if (locked_main) {
        auto* box =
            spin(QStringLiteral("lockedGrams"), 0, MAX_MEAL_GRAMS, 0, 1, QStringLiteral(" g"));
        // Filled before the signal is connected, so drawing the row doesn't count as the owner
        // typing an amount.
        box->setValue(c.typed_grams);
        connect(box, &QDoubleSpinBox::valueChanged, this,
                [this, kcal_label](double g) { set_main_typed_grams(g, kcal_label); });
        figures->addWidget(box);
    } else {
        auto* grams = plain(QStringLiteral("%1 g").arg(num::fixed(c.grams, 0)),
                            QStringLiteral("font-weight:700; font-size:19px;"));
        grams->setProperty("role", QStringLiteral("rowGrams"));
        figures->addWidget(grams);
    }
    figures->addWidget(kcal_label);
    // The fat badge is shown for each food, whereas protein, fibre and carbohydrate get one only
    // when there is a figure for them.
    figures->addWidget(
        diet_badges::label(nutrition::meal_fat_badge(nutrition::meal_fat_dmb(c.fat, c.moist))));
    if (c.protein)
        figures->addWidget(
            diet_badges::label(nutrition::protein_badge(nutrition::meal_dmb(*c.protein, c.moist))));
    if (c.fibre)
        figures->addWidget(
            diet_badges::label(nutrition::fibre_badge(nutrition::meal_dmb(*c.fibre, c.moist))));
    const auto carb = nutrition::calc_dmb_carb(c.fat, c.protein, c.fibre, c.moist, c.ftype);
    if (carb)
        figures->addWidget(diet_badges::label(nutrition::carb_badge(carb)));
    figures->addStretch(1);
    v->addLayout(figures);

    if (index == 0) {
        const auto free = m_plan->unlocked_main_grams();
        // A difference of up to 1 g counts as rounding. Typed 150 g against a calculated 138 g is
        // 12 g apart and brings up the note and tick box; 139 g against 138.4 g does not. With no
        // calculated amount there is nothing to differ from.
        const bool mismatch = free && std::abs(*free - c.typed_grams) > 1.0;
        if (c.locked || mismatch) {
            if (free) {
                // Worked out from the typed amount, because the row's own calories may belong to
                // the calculated one. At 3.5 kcal per gram, 150 g typed gives 525 kcal.
                const double typed_kcal = c.typed_grams * c.kcal_g;
                const QString text =
                    c.locked
                        ? QStringLiteral("You're feeding <b>%1 g</b> (%2 kcal). The calculated "
                                         "amount for your meal target would be <b>%3 g</b>. "
                                         "Untick below to switch back to that.")
                        : QStringLiteral("You entered <b>%1 g</b> (%2 kcal), but your meal "
                                         "allowance works out at a different amount — so this "
                                         "has been set to <b>%3 g</b> to match your target.");
                auto* note = new QLabel(text.arg(num::fixed(c.typed_grams, 0),
                                                 num::fixed(typed_kcal, 0), num::fixed(*free, 0)));
                note->setTextFormat(Qt::RichText);
                note->setWordWrap(true);
                note->setProperty("role", QStringLiteral("rowNote"));
                note->setStyleSheet(
                    QStringLiteral("font-size:12px; background:" PALETTE_AMBER_GROUND "; "
                                   "border-radius:6px; padding:6px 8px;"));
                v->addWidget(note);
            }
            // Stands outside the test for a calculated amount: a locked food keeps its tick box
            // even when there is no such amount to compare with, so the owner can still go back.
            auto* tick = new QCheckBox(c.locked ? QStringLiteral("Using your own amount")
                                                : QStringLiteral("Use my amount instead"));
            tick->setObjectName(QStringLiteral("useMyAmount"));
            // Set before toggled is connected, so showing the present state doesn't set the lock
            // again.
            tick->setChecked(c.locked);
            connect(tick, &QCheckBox::toggled, m_plan, &MealPlan::set_main_locked);
            v->addWidget(tick);
        }
    }
    return frame;
}

// Runs on each change in the locked grams box. It updates the one label and the totals itself and
// doesn't ask for a rebuild, which would replace the box being typed in. The label may be null, in
// which case just the totals follow.
void MealCard::set_main_typed_grams(double grams, QLabel* kcal_label) {
    if (m_plan->components().isEmpty())
        return;
    m_plan->set_main_typed_grams(grams);
    // Read back after the plan has taken the amount, so the label shows the plan's figure and not
    // a second calculation made here.
    if (kcal_label)
        kcal_label->setText(kcal_text(m_plan->components().first().kcal));
    update_meal_totals();
}

// ---------------------------------------------------------------- totals and notes

void MealCard::update_meal_totals() {
    // The line about the target is set first and shows even for an empty meal. The total and the
    // note under the rows need at least one food, so an empty meal clears them and stops there.
    const double target = m_plan->per_meal_target();
    if (target > 0)
        m_meal_target_line->setText(
            QStringLiteral("Aim for about <b>%1 kcal per meal</b> (%2× daily, from a %3 kcal/day "
                           "target).")
                .arg(num::fixed(target, 0), QString::number(m_plan->meals()),
                     num::fixed(m_plan->daily_target(), 0)));
    else
        m_meal_target_line->setText(
            QStringLiteral("Set the ideal weight / daily target above first."));

    if (m_plan->components().isEmpty()) {
        m_total->clear();
        m_base_note->hide();
        return;
    }
    update_base_note();
    const double total = m_plan->total_kcal();
    QString text = QStringLiteral("This meal: <b>%1 kcal</b>").arg(num::fixed(total, 0));
    QString col = QStringLiteral(PALETTE_INK);
    // Without a target there is nothing to judge by, so the total stands alone in the ordinary ink
    // colour.
    if (target > 0) {
        const double diff = total - target;
        // On target means within 5% of it, but never less than 5 kcal either way, so that a small
        // meal isn't held to a hair. For a 400 kcal target the margin is 20, so 415 is on target
        // and 425 is "about 25 kcal over"; for 80 kcal, 5% would be 4, so 5 applies.
        if (std::abs(diff) <= std::max(0.05 * target, 5.0)) {
            col = QStringLiteral(PALETTE_GOOD);
            text += QStringLiteral(" — on target.");
        } else if (diff < 0) {
            col = QStringLiteral(PALETTE_WARN);
            text += QStringLiteral(" — about %1 kcal under the %2 target.")
                        .arg(num::fixed(-diff, 0), num::fixed(target, 0));
        } else {
            col = QStringLiteral(PALETTE_BAD);
            text += QStringLiteral(" — about %1 kcal over the %2 target.")
                        .arg(num::fixed(diff, 0), num::fixed(target, 0));
        }
    }
    m_total->setText(text);
    m_total->setStyleSheet(QStringLiteral("color:%1; font-size:14px;").arg(col));
}

void MealCard::update_base_note() {
    QString text;
    const QList<MealComponent>& components = m_plan->components();
    if (!components.isEmpty()) {
        const MealComponent& main = components.first();
        const auto free = m_plan->unlocked_main_grams();
        // The same 1 g rule as in meal_row. The two have to agree: where the row explains a
        // differing amount, this line stays empty, and a different margin here could show two
        // explanations at once or none.
        const bool mismatch = free && std::abs(*free - main.typed_grams) > 1.0;
        // The first case that fits wins, so the order counts. A food that can't be a main food is
        // told first, whatever its amounts. The missing target is mentioned only for a food with
        // calories, since setting one wouldn't help a food without them. The 0 g case must come
        // before the general one for several foods, which would hide it.
        if (m_plan->main_cannot_make_meal())
            text = main.name + QStringLiteral(" can't make up a meal on its own — add your dog's "
                                              "main food first.");
        else if (main.locked || mismatch)
            text.clear();
        else if (main.kcal_g > 0 && m_plan->daily_target() <= 0)
            text = QStringLiteral("Set your dog's weight in the calculator above and this main "
                                  "food's amount will fill in automatically. For now, enter it "
                                  "by hand.");
        else if (!(main.kcal_g > 0))
            text = QStringLiteral(
                "This food has no calorie figure, so its amount can't be worked out for you.");
        else if (components.size() > 1 && main.grams <= 0)
            text = QStringLiteral("The other foods already meet this meal's calories, so the main "
                                  "food shows 0g. Reduce one or it will go over.");
        else if (components.size() > 1)
            text =
                QStringLiteral("The main food's amount fills the rest of the meal automatically.");
        else
            text = QStringLiteral("The main food's amount fills the meal automatically. Add "
                                  "another food and it will adjust.");
    }
    // An empty text also hides the label, so it takes up no room under the rows.
    m_base_note->setText(text);
    m_base_note->setVisible(!text.isEmpty());
}

// ---------------------------------------------------------------- adding

void MealCard::add_component() {
    // Checks what would stop the food first, then builds the component, remembers a typed food,
    // and only then clears the form and adds to the plan. On each early return the form stays as
    // it was.
    if (m_plan->full()) {
        dialogs::information(this, QStringLiteral("Meal is full"), MEAL_FULL);
        return;
    }
    const double kcal_100 = m_kcal100->value();
    const double grams = m_grams->value();
    // Both boxes work in whole numbers, so comparing with exactly 0 is reliable.
    if (kcal_100 == 0 || grams == 0) {
        dialogs::information(this, QStringLiteral("A bit more needed"),
                             QStringLiteral("Enter the food's calories per 100 g and the grams "
                                            "fed before adding it."));
        return;
    }
    const QString typed = m_food_name->text().trimmed();
    // A picked food brings its protein and fibre along from pick_food, as the form's boxes for
    // them are meant for typed foods. A typed name takes precedence over a picked one, and the
    // figures then come from those boxes instead.
    std::optional<double> protein = m_picked_protein, fibre = m_picked_fibre;
    if (!typed.isEmpty()) {
        protein = nonzero(m_protein->value());
        fibre = nonzero(m_fibre->value());
        // A typed food would be remembered with these figures for good.
        if (nutrition::exceeds_whole(m_fat->value(), m_moist->value(), protein, fibre)) {
            dialogs::warning(this, QStringLiteral("Check the label"),
                             diet_common::exceeds_whole_text());
            return;
        }
    }
    MealComponent c;
    c.name = !typed.isEmpty()           ? typed
             : !m_picked_name.isEmpty() ? m_picked_name
                                        : QStringLiteral("Food");
    c.grams = grams;
    // The form asks for calories per 100 g, while the component keeps them for the amount and per
    // gram: 138 g at 350 kcal per 100 g is 483 kcal, with 3.5 kcal per gram.
    c.kcal = grams * kcal_100 / 100.0;
    c.fat = m_fat->value();
    c.moist = m_moist->value();
    c.ftype = m_type->currentText();
    c.protein = protein;
    c.fibre = fibre;
    c.kcal_g = kcal_100 / 100.0;
    c.custom = !typed.isEmpty();
    // Kept apart from grams, which the plan may change to fit the target. meal_row compares the
    // two figures and can offer the owner's amount back.
    c.typed_grams = grams;
    c.locked = false;
    // Remember a typed food before it joins the meal: when the file cannot be
    // written nothing changes and the form keeps what the owner typed.
    if (!typed.isEmpty() && !maybe_save_user_food(typed, kcal_100, protein, fibre))
        return;
    // The component already holds its own copies, so the form can be emptied before the plan is
    // told and the rows are drawn again.
    reset_form();
    m_plan->add(c);
}

// True means the meal may go ahead. A name the plan already has is left as it stands, so figures
// typed this time count for this meal alone. False means the save failed; the plan's food list
// hasn't been touched then.
bool MealCard::maybe_save_user_food(const QString& name, double kcal_100,
                                    std::optional<double> protein, std::optional<double> fibre) {
    if (m_plan->has_food(name))
        return true;
    FoodRecord food;
    food.name = name;
    food.type = m_type->currentText();
    food.cals_per_g = kcal_100 / 100.0;
    food.fat = m_fat->value();
    food.moisture = m_moist->value();
    food.source = meal_plan::OWN_SOURCE;
    food.protein = protein;
    food.fibre = fibre;
    // The record the store hands back replaces the local one, so the plan lists the food as the
    // store returned it. The plan is told only after the save, so it never lists a food that
    // couldn't be written.
    const bool ok = dialogs::guarded(
        this, QStringLiteral("Couldn't save your food"),
        QStringLiteral("Your food couldn't be remembered, so it hasn't been added to the meal yet. "
                       "What you typed is still in the form — try “Add to meal” again."),
        [&] { food = MealPlan::save_own_food(food); });
    if (!ok)
        return false;
    m_plan->add_food(food);
    return true;
}

// Reached from the chips, which skip the form and its checks, so the full meal has to be refused
// here as well.
void MealCard::add_remembered_food(const FoodRecord& food) {
    if (m_plan->full()) {
        dialogs::information(this, QStringLiteral("Meal is full"), MEAL_FULL);
        return;
    }
    m_plan->add_remembered(food);
}

void MealCard::reset_form() {
    for (QComboBox* picker : {m_dry_pick, m_wet_pick}) {
        if (!picker)
            continue;
        // Blocked because going back to the placeholder would otherwise run pick_food in the
        // middle of the reset; what it would clear is cleared below.
        const QSignalBlocker block(picker);
        picker->setCurrentIndex(0);
    }
    set_remove_target(QString());
    m_picked_name.clear();
    m_picked_protein.reset();
    m_picked_fibre.reset();
    m_food_name->clear();
    m_suggestion_line->clear();
    m_nutrition_line->clear();
    for (widgets::EasySpin* s : {m_kcal100, m_grams, m_fat, m_protein, m_fibre})
        s->setValue(0);
    // The type stays as last chosen, so the moisture returns to the typical figure for that type
    // and not to 0 like the other boxes.
    m_moist->setValue(food_types::typical_moisture(m_type->currentText()));
}

void MealCard::on_type() {
    // Overwrites a moisture the owner has edited, so the type has to be chosen before the label's
    // own figure goes in. pick_food blocks this signal and sets the moisture itself.
    m_moist->setValue(food_types::typical_moisture(m_type->currentText()));
}

// ---------------------------------------------------------------- suggestion

void MealCard::suggestion(bool write_grams) {
    // Divides the daily target by the meals, then by the calories per gram. A target of 614 kcal
    // over 2 meals is 307 each; at 350 kcal per 100 g that makes 307 / 3.5 = 87.7, shown as 88 g.
    // Pass true to put the figure in the grams box too, as picking a food does. Without calories
    // or a target the box is left as it is.
    if (!m_kcal100 || !m_suggestion_line)
        return;
    const double kcal_100 = m_kcal100->value();
    // Tested before the target, as this figure is the divisor below.
    if (kcal_100 == 0) {
        m_suggestion_line->clear();
        return;
    }
    if (m_plan->daily_target() <= 0) {
        m_suggestion_line->setText(
            QStringLiteral("Set the ideal weight above to see a suggested quantity."));
        return;
    }
    const double per_meal = m_plan->daily_target() / m_plan->meals();
    const double sug = per_meal / (kcal_100 / 100.0);
    if (write_grams)
        m_grams->setValue(static_cast<double>(num::round_half_even(sug)));
    m_suggestion_line->setText(
        QStringLiteral("Suggested for your dog's %1 kcal/meal target: <b>%2 g</b> of this food — "
                       "adjust if mixing with another food.")
            .arg(num::fixed(per_meal, 0), num::fixed(sug, 0)));
}

// ---------------------------------------------------------------- saving

void MealCard::save_diet() {
    if (m_plan->components().isEmpty()) {
        dialogs::information(this, QStringLiteral("Nothing to save yet"),
                             QStringLiteral("Build the meal first — add at least one food — then "
                                            "save it."));
        return;
    }
    const bool ok = dialogs::guarded(
        this, QStringLiteral("Couldn't save the diet"),
        QStringLiteral("The diet couldn't be saved. Your meal is still here — try again."),
        [&] { m_plan->save_diet(m_meals->value()); });
    // Run after a failure too, so the line tells what is on file now. The owner has already been
    // told of a failed save, so passing ok keeps a second dialog away when the records can't be
    // read either.
    show_saved_diet(ok);
    if (ok)
        dialogs::information(this, QStringLiteral("Diet saved"),
                             QStringLiteral("This diet has been saved to your vet report."));
}

// Reads the diet from the store instead of describing the meal on the card, which may have changed
// since it was saved. An unreadable store always shows in the line; tell_failure adds a dialog
// with the reason.
void MealCard::show_saved_diet(bool tell_failure) {
    storage::Diet diet;
    try {
        diet = MealPlan::saved_diet();
    } catch (const storage::StoreError& e) {
        m_saved_line->setText(QStringLiteral("Your saved diet couldn't be read."));
        if (tell_failure)
            dialogs::warning(this, QStringLiteral("Couldn't read your records"), e.description());
        return;
    }
    // A saved diet without foods is treated the same as none at all.
    if (diet.components.isEmpty()) {
        m_saved_line->setText(QStringLiteral("No diet saved yet."));
        return;
    }
    QString text = QStringLiteral("Saved: %1 food(s)").arg(diet.components.size());
    text += diet.saved_date.isEmpty() ? QStringLiteral(".")
                                      : QStringLiteral(", on %1.").arg(diet.saved_date);
    m_saved_line->setText(text);
}

// ---------------------------------------------------------------- pickers

QWidget* MealCard::pickers_block() {
    auto* block = new QWidget;
    auto* v = new QVBoxLayout(block);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);

    auto* fat_chips = new ChipRow(
        diet_common::FAT_OPTIONS(), [this](const QString& value) { set_picker_fat_filter(value); },
        0, QStringLiteral("Fat filter:"));
    fat_chips->setObjectName(QStringLiteral("pickerFatChips"));
    v->addWidget(fat_chips);

    m_myfoods_label =
        widgets::field_hint(QStringLiteral("Your saved foods (tap to add — no need to re-type):"));
    v->addWidget(m_myfoods_label);
    m_myfoods_chips = new QWidget;
    m_myfoods_chips->setObjectName(QStringLiteral("savedFoodChips"));
    // Not kept in a member: render_saved_food_chips reaches it through the widget's layout().
    new FlowLayout(m_myfoods_chips, 6);
    v->addWidget(m_myfoods_chips);

    auto* how = new QLabel(QStringLiteral(
        "Pick a food — click a list and type the first letters to jump to it (e.g. “W” for "
        "Wagg), or just scroll the list:"));
    how->setTextFormat(Qt::PlainText);
    how->setWordWrap(true);
    v->addWidget(how);

    QList<QLabel*> picker_labels;
    auto picker_row = [&](const QString& label, QComboBox* picker) {
        auto* row = new QHBoxLayout;
        auto* l = new QLabel(label);
        picker_labels.append(l);
        l->setTextFormat(Qt::PlainText);
        l->setMinimumWidth(84);
        l->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        row->addWidget(l);
        row->addWidget(picker, 1);
        row->addStretch(0);
        v->addLayout(row);
    };
    m_dry_pick =
        make_food_combo(QStringLiteral("— choose a dry food (or type its first letters) —"));
    m_dry_pick->setObjectName(QStringLiteral("foodpick"));
    // Both pickers carry the same object name, so this property is what tells them apart.
    m_dry_pick->setProperty("picker", QStringLiteral("dry"));
    picker_row(QStringLiteral("Dry foods:"), m_dry_pick);
    m_wet_pick = make_food_combo(QStringLiteral("— choose a wet / fresh / veg / fish —"));
    m_wet_pick->setProperty("picker", QStringLiteral("wet"));
    picker_row(QStringLiteral("Wet / other:"), m_wet_pick);
    // Both pickers start at the same place.
    int label_width = 84;
    // Both labels get the width of the wider one, with 84 as the least. Were they 70 and 96 wide,
    // both would become 96.
    for (QLabel* l : picker_labels)
        label_width = std::max(label_width, l->sizeHint().width());
    for (QLabel* l : picker_labels)
        l->setMinimumWidth(label_width);

    m_remove_food = widgets::button(QString(), QStringLiteral("danger"));
    m_remove_food->setProperty("role", QStringLiteral("removeOwnFood"));
    m_remove_food->hide();
    auto* rrow = new QHBoxLayout;
    rrow->addWidget(m_remove_food);
    rrow->addStretch(1);
    v->addLayout(rrow);
    connect(m_remove_food, &QPushButton::clicked, this, &MealCard::remove_user_food);
    return block;
}

QComboBox* MealCard::make_food_combo(const QString& placeholder) {
    auto* combo = new DropDown;
    combo->setObjectName(QStringLiteral("foodpick"));
    combo->setEditable(false);
    combo->setMinimumWidth(380);
    // Kept as a property because fill_picker clears the items, placeholder included, and needs the
    // text to put it back.
    combo->setProperty("placeholder", placeholder);
    // The placeholder has to stay at position 0: pick_food takes that position to mean that no
    // food is chosen.
    combo->addItem(placeholder);
    // Full names in the open list, however long: as wide as the widest name
    // (measured by fill_picker) plus the room beside the text, the menu
    // item's icon column and margins, the list's frame and a scroll bar.
    combo->set_before_opening([combo](QAbstractItemView* view) {
        view->setTextElideMode(Qt::ElideNone);
        const int icon_column =
            (view->iconSize().isValid()
                 ? view->iconSize().width()
                 : view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view)) +
            4;
        const int bar = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
        const int widest = combo->property("widestName").toInt();
        // For example, a widest name of 300, an icon of 16 (so a column of 20), a scroll bar of 14
        // and a frame of 1 give 300 + 20 + 40 + 14 + 2 = 376. Read when the list opens, so it
        // follows the latest fill.
        view->setMinimumWidth(widest + icon_column + 40 + bar + 2 * view->frameWidth());
    });
    // Keeps the closed picker from growing to its longest name; long names are given their room in
    // the open list instead.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Connected after the placeholder is in, since adding that first item changes the current
    // index and would call pick_food before the form exists.
    connect(combo, &QComboBox::currentIndexChanged, this, [this, combo] { pick_food(combo); });
    return combo;
}

void MealCard::fill_picker(QComboBox* picker, const QStringList& types) {
    // Clearing and refilling move the current index, and without the block pick_food would run as
    // though the owner had chosen something. The picker ends at the placeholder, while figures
    // already in the form stay.
    const QSignalBlocker block(picker);
    picker->clear();
    picker->addItem(picker->property("placeholder").toString());
    int widest = 0;
    // The open list draws its lines as menu items in the picker's own font,
    // which the style sheet sets when the picker is polished; the view's
    // font is not the one drawn, and measuring with it cut long names.
    picker->ensurePolished();
    const QFontMetrics fm(picker->font());
    const QList<FoodRecord>& foods = m_plan->foods();
    for (int i = 0; i < foods.size(); ++i) {
        const FoodRecord& f = foods.at(i);
        if (!types.contains(f.type) || !passes_fat(f, m_picker_fat_max))
            continue;
        QString line = f.name;
        if (!f.cals_per_g)
            line += QStringLiteral("  (no calories listed — add them)");
        if (is_own(f))
            line += QStringLiteral("  (your food)");
        // The item carries the food's position in the plan's whole list, not its place in this
        // filtered one. Such positions go stale when the list changes, so the pickers have to be
        // refilled on foods_changed.
        picker->addItem(line, i);
        // Measures the line with its endings included, as those are drawn too.
        widest = std::max(widest, fm.horizontalAdvance(line));
    }
    // The open list takes its width from this when it opens.
    picker->setProperty("widestName", widest);
    picker->setCurrentIndex(0);
}

void MealCard::populate_foods() {
    // The fat chips are made before the pickers, so a call that comes in between finds nothing to
    // fill.
    if (!m_dry_pick || !m_wet_pick)
        return;
    fill_picker(m_dry_pick, food_types::DRY_TYPES());
    fill_picker(m_wet_pick, food_types::WET_TYPES());
    render_saved_food_chips();
}

void MealCard::set_picker_fat_filter(const QString& limit) {
    // The limit applies to the two pickers; the chips of saved foods are drawn again but not
    // filtered by it.
    m_picker_fat_max = num::parse(limit);
    populate_foods();
}

void MealCard::pick_food(QComboBox* picker) {
    // At the placeholder the remove button and the nutrition line go, as they speak of a chosen
    // food. The figures in the form are left for the owner to go on with.
    if (picker->currentIndex() <= 0) {
        set_remove_target(QString());
        m_nutrition_line->clear();
        return;
    }
    const int pos = picker->currentData().toInt();
    if (pos < 0 || pos >= m_plan->foods().size())
        return;
    // A copy, so the steps below don't depend on the plan's list staying as it is.
    const FoodRecord food = m_plan->foods().at(pos);
    m_picked_name = food.name;
    m_picked_protein = food.protein;
    m_picked_fibre = food.fibre;
    // Only the owner's foods can be removed, so a built-in one hides the button.
    set_remove_target(is_own(food) ? food.name : QString());
    // Stored per gram and shown per 100 g: 3.07 becomes 307. A food without calories gives 0,
    // which add_component refuses until the owner fills it in. This has to be set before
    // suggestion(true), which reads this box.
    m_kcal100->setValue(food.cals_per_g && *food.cals_per_g > 0
                            ? static_cast<double>(num::round_half_even(*food.cals_per_g * 100))
                            : 0.0);
    // These boxes are for typed foods. Emptying them keeps an earlier entry from being taken for
    // the figures of a name typed next.
    m_protein->setValue(0);
    m_fibre->setValue(0);
    suggestion(true);
    show_nutrition(food);
    {
        // on_type would fill in the typical moisture here; the step after this block chooses the
        // moisture itself. A type that isn't in the list falls back to the first one.
        const QSignalBlocker block(m_type);
        const int t = static_cast<int>(food_types::FOOD_TYPES().indexOf(food.type));
        m_type->setCurrentIndex(t >= 0 ? t : 0);
    }
    // Has to follow the type, because a food without its own moisture takes the typical one for
    // the type now shown.
    m_moist->setValue(food.moisture ? *food.moisture
                                    : food_types::typical_moisture(m_type->currentText()));
    m_fat->setValue(food.fat.value_or(0));
    QComboBox* other = picker == m_dry_pick ? m_wet_pick : m_dry_pick;
    // Only one picker shows a choice at a time. Without the block, the other picker's return to
    // the placeholder would run pick_food and wipe the remove button and nutrition line just set
    // for this food.
    const QSignalBlocker block(other);
    other->setCurrentIndex(0);
}

void MealCard::show_nutrition(const FoodRecord& food) {
    // Cleared first, so the early returns below leave no text from the food picked before.
    m_nutrition_line->clear();
    if (!food.protein && !food.fibre)
        return;
    const auto p = nutrition::calc_dmb(food.protein, food.moisture);
    const auto fb = nutrition::calc_dmb(food.fibre, food.moisture);
    // One of the two figures is enough for the line; it stays empty only when neither can be put
    // on a dry-matter basis.
    if (!p && !fb)
        return;
    QStringList figures, words;
    if (p) {
        figures << QStringLiteral("protein %1%").arg(num::fixed(*p, 0));
        words << QStringLiteral("%1 protein").arg(nutrition::protein_level(*p));
    }
    if (fb) {
        figures << QStringLiteral("fibre %1%").arg(num::fixed(*fb, 1));
        words << QStringLiteral("%1 fibre").arg(nutrition::fibre_level(*fb));
    }
    m_nutrition_line->setText(figures.join(QStringLiteral(" · ")) +
                              QStringLiteral(" (dry matter) — ") +
                              words.join(QStringLiteral(", ")) +
                              QStringLiteral(". Higher fibre and protein are linked with steadier "
                                             "glucose."));
}

// ---------------------------------------------------------------- own foods

void MealCard::render_saved_food_chips() {
    QLayout* layout = m_myfoods_chips->layout();
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // As with the meal rows, old chips vanish at once but are deleted later, since a
            // clicked chip may still be handling its signal.
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
    QList<FoodRecord> own;
    for (const FoodRecord& f : m_plan->foods())
        if (is_own(f))
            own.append(f);
    // The heading goes together with the chips, so an owner without saved foods doesn't see a
    // title over nothing.
    m_myfoods_label->setVisible(!own.isEmpty());
    m_myfoods_chips->setVisible(!own.isEmpty());
    for (const FoodRecord& f : own) {
        // Qt reads a single & in a button's text as the mark of a shortcut key, so a food's name
        // can't be passed on as it is.
        auto* chip = widgets::button(widgets::amp(f.name), QStringLiteral("chip"));
        chip->setProperty("role", QStringLiteral("savedFood"));
        chip->setStyleSheet(QStringLiteral("font-style: italic;"));
        chip->setCursor(Qt::PointingHandCursor);
        // Holds its own copy of the food, as the local list is gone by the time the chip is
        // clicked.
        connect(chip, &QPushButton::clicked, this, [this, f] { add_remembered_food(f); });
        layout->addWidget(chip);
    }
}

void MealCard::set_remove_target(const QString& name) {
    // The name behind the button and the text on it are set together here, so remove_user_food
    // acts on the food that the button names.
    m_remove_name = name;
    if (!m_remove_food)
        return;
    if (name.isEmpty()) {
        m_remove_food->hide();
        return;
    }
    m_remove_food->setText(widgets::amp(QStringLiteral("Remove “%1” from your foods").arg(name)));
    m_remove_food->show();
}

void MealCard::remove_user_food() {
    if (m_remove_name.isEmpty())
        return;
    // A copy, so the question, the store and the plan all work with the same name even if the
    // target changes on the way.
    const QString name = m_remove_name;
    if (!dialogs::question(this, QStringLiteral("Remove food"),
                           QStringLiteral("Remove “%1” from your saved foods?\n\nThis only removes "
                                          "it from the lists — it won't change any meal or diet "
                                          "you've already saved.")
                               .arg(name),
                           QStringLiteral("Remove food"), QStringLiteral("Keep it")))
        return;
    // The store goes first. When it fails, the plan keeps the food, so the lists still match what
    // is saved.
    if (!dialogs::guarded(
            this, QStringLiteral("Couldn't remove food"),
            QStringLiteral("“%1” couldn't be removed from your saved foods.").arg(name),
            [&] { MealPlan::delete_own_food(name); }))
        return;
    // The store forgets every own food of that name (ignoring case and
    // blanks), so the plan does the same; built-in foods stay.
    m_plan->remove_own_food(name);
    // Refilling the pickers is done with their signals blocked, so pick_food doesn't hide the
    // button; it has to be done here.
    set_remove_target(QString());
}
