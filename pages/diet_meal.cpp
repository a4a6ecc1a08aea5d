// The meal builder card of the Diet page: the form, the self-balancing main
// food, the rows, the totals and the saved diet.
#include "food/food_types.h"
#include "food/nutrition.h"
#include "pages/diet_badges.h"
#include "pages/diet_page.h"
#include "store/numbers.h"
#include "store/storage.h"
#include "ui/chip_row.h"
#include "ui/dialogs.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Set as the source of a food that _maybe_save_user_food puts in _all_foods. It is not among the
// values passed to storage::save_user_food, so changing the wording here changes the record in
// memory and not what is sent to be stored.
const QString OWN_SOURCE = QStringLiteral("Your own entry");

// The grams boxes stop here, and so does the main food's balanced amount: a
// food that would need more (a broth at a full meal's calories) is left as
// entered and the meal total shows what is missing.
constexpr double MAX_MEAL_GRAMS = 2000;

// The box is returned without a parent; the layout or form row it is added to takes it over. The
// object name matters beyond styling: _rebuild_rows notes the name of the focused control and
// _refocus_row looks for the same name in the new row.
widgets::EasySpin* spin(const QString& name, double lo, double hi, int decimals, double step,
                        const QString& suffix) {
    auto* s = new widgets::EasySpin;
    s->setObjectName(name);
    s->setRange(lo, hi);
    s->setDecimals(decimals);
    s->setSingleStep(step);
    s->setSuffix(suffix);
    return s;
}

// Plain text is forced because the rows pass food names through here, and a typed name such as
// "<b>beef" has to show as typed instead of being read as markup.
QLabel* plain(const QString& text, const QString& style = QString()) {
    auto* l = new QLabel(text);
    l->setTextFormat(Qt::PlainText);
    if (!style.isEmpty())
        l->setStyleSheet(style);
    return l;
}

// Shared by _meal_row and _set_base_typed_grams, so a row's calorie label reads the same when it
// is first built and after the grams box beside it is edited.
QString kcal_text(double kcal) {
    return QStringLiteral("— %1 kcal").arg(num::fixed(kcal, 0));
}

// The protein and fibre boxes use 0 for "unknown", as their form labels say. Turning it into an
// empty optional here makes the row leave out that badge and makes _save_diet write an empty
// string instead of a zero.
std::optional<double> nonzero(double v) {
    return v == 0 ? std::nullopt : std::optional<double>(v);
}

} // namespace

void DietPage::_build_meal_card(QVBoxLayout* column) {
    QVBoxLayout* body = nullptr;
    column->addWidget(widgets::card(QStringLiteral("Meal builder"), &body));
    m_meal_target_line = new QLabel;
    m_meal_target_line->setObjectName(QStringLiteral("pageDesc"));
    m_meal_target_line->setTextFormat(Qt::RichText);
    m_meal_target_line->setWordWrap(true);
    body->addWidget(m_meal_target_line);

    auto* meals_row = new QHBoxLayout;
    meals_row->addWidget(plain(QStringLiteral("Meals per day:")));
    m_meals = spin(QStringLiteral("mealsPerDay"), 1, 6, 0, 1, QString());
    // Set before the signal is connected, so the starting value does not set off the refreshes
    // below while the rest of the card has yet to be built.
    m_meals->setValue(2);
    meals_row->addWidget(m_meals);
    meals_row->addStretch(1);
    body->addLayout(meals_row);
    // The number of meals divides the daily target, so a change moves the main food's balanced
    // grams, the totals and the suggested quantity. The suggestion goes through
    // _refresh_suggestion, which leaves the grams the owner has entered in the form alone.
    connect(m_meals, &QDoubleSpinBox::valueChanged, this, [this] {
        _refresh_meal();
        _refresh_suggestion();
        _render_food_list();
    });

    body->addWidget(widgets::field_hint(QStringLiteral(
        "Mix up to 3 foods. The FIRST food you add is the main food — its grams fill in and "
        "adjust automatically to hit the per-meal target as you add more; measure any others by "
        "hand.")));

    body->addWidget(_pickers_block());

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
    // Connected after the items are added: filling an empty combo box selects its first item and
    // emits this signal, and _on_type would then use m_moist before it is created further down.
    // That is also why the moisture box gets its first value by hand below.
    connect(m_type, &QComboBox::currentIndexChanged, this, &DietPage::_on_type);
    m_fat = spin(QStringLiteral("foodFat"), 0, 100, 1, 0.1, QStringLiteral(" %"));
    f->addRow(QStringLiteral("Fat (g per 100 g = %)"), m_fat);
    m_protein = spin(QStringLiteral("foodProtein"), 0, 100, 1, 0.5, QStringLiteral(" %"));
    f->addRow(QStringLiteral("Protein % (as fed — typed foods only, 0 = unknown)"), m_protein);
    m_fibre = spin(QStringLiteral("foodFibre"), 0, 100, 1, 0.1, QStringLiteral(" %"));
    f->addRow(QStringLiteral("Fibre % (as fed — typed foods only, 0 = unknown)"), m_fibre);
    m_moist = spin(QStringLiteral("foodMoisture"), 0, 99, 1, 0.1, QStringLiteral(" %"));
    m_moist->setValue(food_types::typical_moisture(m_type->currentText()));
    f->addRow(QStringLiteral("Moisture % (auto; edit if on label)"), m_moist);

    auto* add = widgets::button(QStringLiteral("Add to meal"), QStringLiteral("action"));
    widgets::right_row(body, add);
    connect(add, &QPushButton::clicked, this, &DietPage::_add_component);

    auto* heading = plain(QStringLiteral("Foods in this meal (up to 3):"));
    heading->setObjectName(QStringLiteral("sectionTitle"));
    body->addWidget(heading);
    // Holds the meal rows and nothing else, one per component in the same order. _rebuild_rows and
    // _refocus_row rely on that when they use a layout position as a food's index, so other
    // widgets belong in body, not here.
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
    connect(save, &QPushButton::clicked, this, &DietPage::_save_diet);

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
}

// Returns 0 when there is no daily target, and callers test for that before they judge a meal.
// With 600 kcal a day and 2 meals the result is 300.
double DietPage::_per_meal_target() const {
    const double daily = daily_target();
    return daily > 0 ? daily / meals() : 0;
}

// ---------------------------------------------------------------- balance

std::optional<double> DietPage::_base_needed_grams() const {
    if (_components.isEmpty())
        return std::nullopt;
    // The first component is the main food, and its place in the list is the sole mark of that.
    // Written as !(x > 0), the test also turns away a value that is not a number, which would
    // otherwise reach the division below.
    const MealComponent& main = _components.first();
    if (!(main.kcal_g > 0) || daily_target() <= 0)
        return std::nullopt;
    double others = 0;
    for (int i = 1; i < _components.size(); ++i)
        others += _components.at(i).kcal;
    // The main food covers what the others leave. With a 300 kcal target, 90 kcal from other foods
    // and 3.5 kcal per gram, it needs (300 - 90) / 3.5 = 60 g. If the others already give 330 kcal
    // the result would be negative, so it stops at 0.
    return std::max(0.0, (_per_meal_target() - others) / main.kcal_g);
}

// Tells whether balancing should be skipped for the main food. A type meant for small amounts is
// ruled out whatever the sums say; otherwise the limit decides. A food of 0.1 kcal per gram needs
// 3000 g for 300 kcal and is ruled out, but with 150 kcal from other foods it needs 1500 g and is
// balanced again. When no amount can be worked out the answer is false, so callers have to handle
// that case separately.
bool DietPage::_base_cannot_make_meal() const {
    if (_components.isEmpty())
        return false;
    if (food_types::small_amounts_only(_components.first().ftype))
        return true;
    const auto needed = _base_needed_grams();
    return needed && *needed > MAX_MEAL_GRAMS;
}

// The amount the main food would have if the owner had not fixed it. The locked flag is
// deliberately left out of the sum, because _meal_row quotes this figure next to the owner's own
// amount while the lock is on. It is empty for an empty meal, a food without calories, no daily
// target, or a food that cannot make up the meal.
std::optional<double> DietPage::_unlocked_base_grams() const {
    if (_base_cannot_make_meal())
        return std::nullopt;
    return _base_needed_grams();
}

// Writes grams and kcal of the main food and leaves typed_grams untouched, so the owner's own
// figure can be brought back later. Other foods are not changed here. The calories are worked out
// again from the grams at the end, which keeps the pair in step for the totals.
void DietPage::_balance_main_food() {
    if (_components.isEmpty())
        return;
    MealComponent& main = _components.first();
    if (!(main.kcal_g > 0))
        return;
    if (main.locked || _base_cannot_make_meal()) {
        main.grams = main.typed_grams;
    } else {
        // By this point the food has calories and can make up the meal, so an empty result means
        // there is no daily target. The grams and calories then stay as they were.
        const auto free = _unlocked_base_grams();
        if (!free)
            return;
        main.grams = *free;
    }
    main.kcal = main.grams * main.kcal_g;
}

void DietPage::_refresh_meal() {
    if (!m_rows || !m_meals)
        return;
    // Balancing has to come first: the rows print the main food's grams and calories, and the
    // totals add up the same calories. In another order the card would show the figures from
    // before the change.
    _balance_main_food();
    _rebuild_rows();
    _update_meal_totals();
}

// ---------------------------------------------------------------- rows

void DietPage::_rebuild_rows() {
    // Where the keyboard is, when it is in a row: the rebuilt row gets it
    // back on the same control, instead of Qt passing it on past the card.
    int focus_row = -1;
    QString focus_name;
    // Asked of the window, which remembers its focus widget even while it is not the active
    // window. This has to be read before the rows are taken out, since afterwards there is no old
    // row left to match against.
    if (QWidget* f = window()->focusWidget()) {
        for (int i = 0; i < m_rows->count() && focus_row < 0; ++i) {
            QWidget* row = m_rows->itemAt(i)->widget();
            if (row && row->isAncestorOf(f)) {
                focus_row = i;
                focus_name = f->objectName();
            }
        }
    }
    // takeAt hands over the layout item but does not delete the widget in it, so the two are
    // disposed of separately. The loop ends when the layout is empty and takeAt returns null.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        // Deleted later: the row's own button or tick box may be the sender.
        if (QWidget* w = item->widget()) {
            w->hide();
            // Detaching the row at once takes it out of the page's child widgets, so it is not
            // found or laid out there while it waits for its deferred deletion.
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
    for (int i = 0; i < _components.size(); ++i)
        m_rows->addWidget(_meal_row(i));
    m_empty_line->setVisible(_components.isEmpty());
    if (focus_row >= 0)
        _refocus_row(focus_row, focus_name);
}

// The index is the row's place before the rebuild, so it is cut back to the last row. If the third
// of three foods was removed, min(2, 1) gives row 1. If the second was removed, row 1 is now the
// former third food. The delayed call is tied to the target widget, so it is dropped if another
// rebuild destroys that widget first.
void DietPage::_refocus_row(int row_index, const QString& object_name) {
    QWidget* target = nullptr;
    if (m_rows->count() > 0) {
        QWidget* row = m_rows->itemAt(std::min(row_index, m_rows->count() - 1))->widget();
        if (!object_name.isEmpty())
            target = row->findChild<QWidget*>(object_name);
        // The old control may have no counterpart in the new row: unticking the main food's box,
        // for instance, removes its grams box. The first child that accepts Tab focus is used
        // instead, so the keyboard stays in the same row.
        if (!target) {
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

QWidget* DietPage::_meal_row(int index) {
    // This reference is good only while the row is being built, because adding or removing a food
    // changes the list under it. The handlers below therefore capture the index or go through a
    // method that fetches the component again.
    const MealComponent& c = _components.at(index);
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("mealRow"));
    frame->setStyleSheet(QStringLiteral(
        "QFrame#mealRow { background:#f7fafc; border:1px solid #dbe5ef; border-radius:10px; }"));
    auto* v = new QVBoxLayout(frame);
    v->setContentsMargins(14, 10, 14, 10);
    v->setSpacing(6);

    auto* top = new QHBoxLayout;
    QString name = c.name;
    if (index == 0 && _components.size() > 1)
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
    // The captured index stays right because _add_component, _add_remembered_food and
    // _remove_component each end in _refresh_meal, which builds the rows anew. Code that changes
    // the order or number of foods without a rebuild would leave this button removing the wrong
    // one.
    connect(remove, &QPushButton::clicked, this, [this, index] { _remove_component(index); });
    top->addWidget(remove);
    v->addLayout(top);

    auto* figures = new QHBoxLayout;
    figures->setSpacing(6);
    // The lock has a meaning for the main food alone. Its row gets an editable box in place of the
    // grams label, since the amount is then the owner's to set.
    const bool locked_main = index == 0 && c.locked;
    auto* kcal_label = plain(kcal_text(c.kcal), QStringLiteral("font-size:13px;"));
    kcal_label->setProperty("role", QStringLiteral("rowKcal"));
    if (locked_main) {
        auto* box =
            spin(QStringLiteral("lockedGrams"), 0, MAX_MEAL_GRAMS, 0, 1, QStringLiteral(" g"));
        // Filled before the signal is connected, so showing the stored amount is not taken for an
        // edit.
        box->setValue(c.typed_grams);
        connect(box, &QDoubleSpinBox::valueChanged, this,
                [this, kcal_label](double g) { _set_base_typed_grams(g, kcal_label); });
        figures->addWidget(box);
    } else {
        auto* grams = plain(QStringLiteral("%1 g").arg(num::fixed(c.grams, 0)),
                            QStringLiteral("font-weight:700; font-size:19px;"));
        grams->setProperty("role", QStringLiteral("rowGrams"));
        figures->addWidget(grams);
    }
    figures->addWidget(kcal_label);
    figures->addWidget(
        diet_badges::label(nutrition::meal_fat_badge(nutrition::meal_fat_dmb(c.fat, c.moist))));
    // Protein and fibre may be unknown, and then their badge is left out rather than worked out
    // from a zero. The fat badge above is always shown because fat is a plain number in the
    // component.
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
        const auto free = _unlocked_base_grams();
        // Amounts are typed and shown in whole grams, so a gap of up to 1 g counts as the same
        // amount. Typed 86 g against a computed 85.7 g gives no note; typed 100 g against 60 g
        // does. Without a computed amount there is nothing to compare, and mismatch is false.
        const bool mismatch = free && std::abs(*free - c.typed_grams) > 1.0;
        // A locked food keeps its tick box even when no amount can be computed, for example after
        // the daily target is cleared. The note needs the computed figure and is left out then,
        // but the owner can still undo the lock.
        if (c.locked || mismatch) {
            if (free) {
                // Worked out from the typed amount, because c.kcal belongs to c.grams, and on an
                // unlocked row that is the balanced amount rather than the one the owner entered.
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
                note->setStyleSheet(QStringLiteral("font-size:12px; background:#fff4e0; "
                                                   "border-radius:6px; padding:6px 8px;"));
                v->addWidget(note);
            }
            auto* tick = new QCheckBox(c.locked ? QStringLiteral("Using your own amount")
                                                : QStringLiteral("Use my amount instead"));
            tick->setObjectName(QStringLiteral("useMyAmount"));
            // Set before the connection below. Otherwise building a locked row would emit toggled,
            // which leads through _toggle_base_lock to another rebuild while this one is still
            // running.
            tick->setChecked(c.locked);
            connect(tick, &QCheckBox::toggled, this, &DietPage::_toggle_base_lock);
            v->addWidget(tick);
        }
    }
    return frame;
}

void DietPage::_toggle_base_lock(bool locked) {
    if (_components.isEmpty())
        return;
    // Setting the flag is enough, as _balance_main_food picks the amount from it. With 100 g typed
    // and 60 g computed, ticking gives 100 g and unticking returns to 60 g; the typed amount
    // survives both.
    _components.first().locked = locked;
    _refresh_meal();
}

// Runs on each change of the locked grams box. It updates the calorie label and totals in place
// instead of calling _refresh_meal, because a rebuild would replace the box while the owner is
// still typing in it. The typed and actual grams move together, since a locked food is fed exactly
// what was entered.
void DietPage::_set_base_typed_grams(double grams, QLabel* kcal_label) {
    if (_components.isEmpty())
        return;
    MealComponent& main = _components.first();
    main.typed_grams = grams;
    main.grams = grams;
    main.kcal = grams * main.kcal_g;
    if (kcal_label)
        kcal_label->setText(kcal_text(main.kcal));
    _update_meal_totals();
}

void DietPage::_remove_component(int index) {
    if (index < 0 || index >= _components.size())
        return;
    // Removing the first food makes the next one the main food. It arrives unlocked, with the
    // typed grams it was added with, and the refresh then balances it against whatever is left.
    _components.removeAt(index);
    _refresh_meal();
}

// ---------------------------------------------------------------- totals and notes

void DietPage::_update_meal_totals() {
    const double target = _per_meal_target();
    if (target > 0)
        m_meal_target_line->setText(
            QStringLiteral("Aim for about <b>%1 kcal per meal</b> (%2× daily, from a %3 kcal/day "
                           "target).")
                .arg(num::fixed(target, 0), QString::number(meals()),
                     num::fixed(daily_target(), 0)));
    else
        m_meal_target_line->setText(
            QStringLiteral("Set the ideal weight / daily target above first."));

    // The target line above is set even for an empty meal, as it does not depend on the foods. The
    // total and the note do, so they are cleared here.
    if (_components.isEmpty()) {
        m_total->clear();
        m_base_note->hide();
        return;
    }
    _update_base_note();
    double total = 0;
    for (const MealComponent& c : _components)
        total += c.kcal;
    QString text = QStringLiteral("This meal: <b>%1 kcal</b>").arg(num::fixed(total, 0));
    QString col = QStringLiteral("#16293b");
    if (target > 0) {
        const double diff = total - target;
        // The tolerance is 5 percent of the target but at least 5 kcal. For a 300 kcal target that
        // is 15, so 288 kcal is on target and 280 is reported as 20 under. For a 60 kcal target 5
        // percent would be 3, so 5 is used. Without a target the total keeps its neutral colour
        // and no verdict.
        if (std::abs(diff) <= std::max(0.05 * target, 5.0)) {
            col = QStringLiteral("#1f7a4d");
            text += QStringLiteral(" — on target.");
        } else if (diff < 0) {
            col = QStringLiteral("#b9770f");
            text += QStringLiteral(" — about %1 kcal under the %2 target.")
                        .arg(num::fixed(-diff, 0), num::fixed(target, 0));
        } else {
            col = QStringLiteral("#c0392b");
            text += QStringLiteral(" — about %1 kcal over the %2 target.")
                        .arg(num::fixed(diff, 0), num::fixed(target, 0));
        }
    }
    m_total->setText(text);
    m_total->setStyleSheet(QStringLiteral("color:%1; font-size:14px;").arg(col));
}

void DietPage::_update_base_note() {
    QString text;
    if (!_components.isEmpty()) {
        const MealComponent& main = _components.first();
        const auto free = _unlocked_base_grams();
        const bool mismatch = free && std::abs(*free - main.typed_grams) > 1.0;
        // The order of these cases matters. A food that cannot make up the meal comes first, even
        // when it is locked. A locked or mismatched food gets no note here because its own row
        // already explains the amount. The last three cases are therefore reached when there is a
        // computed amount within 1 g of the typed one.
        if (_base_cannot_make_meal())
            text = main.name + QStringLiteral(" can't make up a meal on its own — add your dog's "
                                              "main food first.");
        else if (main.locked || mismatch)
            text.clear();
        else if (main.kcal_g > 0 && daily_target() <= 0)
            text = QStringLiteral("Set your dog's weight in the calculator above and this main "
                                  "food's amount will fill in automatically. For now, enter it "
                                  "by hand.");
        else if (!(main.kcal_g > 0))
            text = QStringLiteral(
                "This food has no calorie figure, so its amount can't be worked out for you.");
        else if (_components.size() > 1 && main.grams <= 0)
            text = QStringLiteral("The other foods already meet this meal's calories, so the main "
                                  "food shows 0g. Reduce one or it will go over.");
        else if (_components.size() > 1)
            text =
                QStringLiteral("The main food's amount fills the rest of the meal automatically.");
        else
            text = QStringLiteral("The main food's amount fills the meal automatically. Add "
                                  "another food and it will adjust.");
    }
    m_base_note->setText(text);
    m_base_note->setVisible(!text.isEmpty());
}

// ---------------------------------------------------------------- adding

void DietPage::_add_component() {
    if (_components.size() >= 3) {
        dialogs::information(this, QStringLiteral("Meal is full"),
                             QStringLiteral("A meal already has 3 foods — remove one first."));
        return;
    }
    const double kcal_100 = m_kcal100->value();
    const double grams = m_grams->value();
    // Since zero calories are refused here, a food added through the form has a calorie figure
    // above zero and can be used in the balancing sums. A remembered food may lack one; see
    // _add_remembered_food.
    if (kcal_100 == 0 || grams == 0) {
        dialogs::information(this, QStringLiteral("A bit more needed"),
                             QStringLiteral("Enter the food's calories per 100 g and the grams "
                                            "fed before adding it."));
        return;
    }
    const QString typed = m_food_name->text().trimmed();
    std::optional<double> protein = _picked_protein, fibre = _picked_fibre;
    if (!typed.isEmpty()) {
        // Text in the name field makes this a typed food, even if something was picked from a list
        // before. The protein and fibre boxes then replace the picked figures, and 0 in either box
        // becomes unknown.
        protein = nonzero(m_protein->value());
        fibre = nonzero(m_fibre->value());
        // A typed food would be remembered with these figures for good.
        if (nutrition::exceeds_whole(m_fat->value(), m_moist->value(), protein, fibre)) {
            dialogs::warning(this, QStringLiteral("Check the label"), _exceeds_whole_text());
            return;
        }
    }
    MealComponent c;
    c.name = !typed.isEmpty()          ? typed
             : !_picked_name.isEmpty() ? _picked_name
                                       : QStringLiteral("Food");
    c.grams = grams;
    // The box holds calories per 100 g. At 350 kcal per 100 g, 80 g give 80 * 350 / 100 = 280
    // kcal, and kcal_g below becomes 3.5.
    c.kcal = grams * kcal_100 / 100.0;
    c.fat = m_fat->value();
    c.moist = m_moist->value();
    c.ftype = m_type->currentText();
    c.protein = protein;
    c.fibre = fibre;
    c.kcal_g = kcal_100 / 100.0;
    c.custom = !typed.isEmpty();
    // Keeps the amount the owner entered. grams starts out the same, but balancing may overwrite
    // it for the main food, and the tick box in the row restores it from here.
    c.typed_grams = grams;
    c.locked = false;
    // Remember a typed food before it joins the meal: when the file cannot be
    // written nothing changes and the form keeps what the owner typed.
    if (!typed.isEmpty() && !_maybe_save_user_food(typed, kcal_100, protein, fibre))
        return;
    _components.append(c);
    _reset_form();
    _refresh_meal();
}

// Returns true when the food may join the meal, which includes a name that is already known. Names
// are compared without regard to case, so "Rice" matches "rice"; the remembered record then stays
// as it is, while this meal still uses the figures from the form. False means the save failed, and
// the caller stops before it changes the meal or the form.
bool DietPage::_maybe_save_user_food(const QString& name, double kcal_100,
                                     std::optional<double> protein, std::optional<double> fibre) {
    for (const FoodRecord& f : _all_foods)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    FoodRecord food;
    food.name = name;
    food.type = m_type->currentText();
    food.cals_per_g = kcal_100 / 100.0;
    food.fat = m_fat->value();
    food.moisture = m_moist->value();
    food.source = OWN_SOURCE;
    food.protein = protein;
    food.fibre = fibre;
    const bool ok = dialogs::guarded(
        this, QStringLiteral("Couldn't save your food"),
        QStringLiteral("Your food couldn't be remembered, so it hasn't been added to the meal yet. "
                       "What you typed is still in the form — try “Add to meal” again."),
        [&] {
            storage::save_user_food(food.name, food.type, *food.cals_per_g, food.fat, food.moisture,
                                    food.protein, food.fibre);
        });
    // The list in memory is extended after a successful save and not before. Were the food added
    // first, a second try would find its name above and return true without storing anything.
    if (!ok)
        return false;
    // The stored figures are what the list shows from now on.
    food.cals_per_g = num::parse(num::fixed(*food.cals_per_g, 3));
    _all_foods.append(food);
    _populate_foods();
    return true;
}

// Adds a stored food directly, without the form. A first food gets a starting amount that fills
// one meal: 600 kcal a day over 2 meals at 3.5 kcal per gram is 85.7, rounded to 86 g. Rounding
// moves it by at most half a gram, within the 1 g allowed before _meal_row reports a mismatch. In
// other cases the grams start at 0.
void DietPage::_add_remembered_food(const FoodRecord& food) {
    if (_components.size() >= 3) {
        dialogs::information(this, QStringLiteral("Meal is full"),
                             QStringLiteral("A meal already has 3 foods — remove one first."));
        return;
    }
    // A missing calorie figure becomes 0, which the balancing code treats as unable to be worked
    // out. It also keeps the division below from running, as that branch needs a value above zero.
    const double kcal_g = food.cals_per_g.value_or(0);
    double grams = 0;
    if (kcal_g > 0 && _components.isEmpty() && daily_target() > 0 &&
        !food_types::small_amounts_only(food.type)) {
        const double meal_grams = daily_target() / meals() / kcal_g;
        if (meal_grams <= MAX_MEAL_GRAMS)
            grams = static_cast<double>(num::round_half_even(meal_grams));
    }
    MealComponent c;
    c.name = food.name;
    c.grams = grams;
    c.kcal = kcal_g > 0 ? grams * kcal_g : 0;
    c.fat = food.fat.value_or(0);
    c.moist = food.moisture.value_or(0);
    c.ftype = food.type;
    c.protein = food.protein;
    c.fibre = food.fibre;
    c.kcal_g = kcal_g;
    c.custom = true;
    c.typed_grams = grams;
    c.locked = false;
    _components.append(c);
    _refresh_meal();
}

// Called after the component has been filled in, since it wipes the fields and picked values that
// _add_component reads. The chosen type is kept, so the moisture goes back to the typical value
// for that type rather than to 0.
void DietPage::_reset_form() {
    for (QComboBox* picker : {m_dry_pick, m_wet_pick}) {
        if (!picker)
            continue;
        // Signals are held back so that returning to the first entry is not handled as the owner
        // choosing a food.
        const QSignalBlocker block(picker);
        picker->setCurrentIndex(0);
    }
    _set_remove_target(QString());
    _picked_name.clear();
    _picked_protein.reset();
    _picked_fibre.reset();
    m_food_name->clear();
    m_suggestion_line->clear();
    m_nutrition_line->clear();
    for (widgets::EasySpin* s : {m_kcal100, m_grams, m_fat, m_protein, m_fibre})
        s->setValue(0);
    m_moist->setValue(food_types::typical_moisture(m_type->currentText()));
}

void DietPage::_on_type() {
    // Replaces whatever is in the moisture box, including a value typed from a label. Code that
    // fills in both has to set the type first and the moisture afterwards.
    m_moist->setValue(food_types::typical_moisture(m_type->currentText()));
}

// ---------------------------------------------------------------- suggestion

void DietPage::_auto_fill_grams() {
    // Writes the suggested amount into the grams box as well as the hint. _refresh_suggestion is
    // the counterpart for changes that must not overwrite what the owner has entered.
    _suggestion(true);
}

void DietPage::_refresh_suggestion() {
    _suggestion(false);
}

void DietPage::_suggestion(bool write_grams) {
    if (!m_kcal100 || !m_suggestion_line)
        return;
    const double kcal_100 = m_kcal100->value();
    if (kcal_100 == 0) {
        m_suggestion_line->clear();
        return;
    }
    if (daily_target() <= 0) {
        m_suggestion_line->setText(
            QStringLiteral("Set the ideal weight above to see a suggested quantity."));
        return;
    }
    const double per_meal = daily_target() / meals();
    // Treats the food as the whole meal and takes no account of foods already added, which is why
    // the text speaks of adjusting. For 300 kcal per meal and 350 kcal per 100 g it is 300 / 3.5 =
    // 85.7, shown as 86 g. The zero check above keeps this division valid.
    const double sug = per_meal / (kcal_100 / 100.0);
    if (write_grams)
        m_grams->setValue(static_cast<double>(num::round_half_even(sug)));
    m_suggestion_line->setText(
        QStringLiteral("Suggested for your dog's %1 kcal/meal target: <b>%2 g</b> of this food — "
                       "adjust if mixing with another food.")
            .arg(num::fixed(per_meal, 0), num::fixed(sug, 0)));
}

// ---------------------------------------------------------------- saving

void DietPage::_save_diet() {
    if (_components.isEmpty()) {
        dialogs::information(this, QStringLiteral("Nothing to save yet"),
                             QStringLiteral("Build the meal first — add at least one food — then "
                                            "save it."));
        return;
    }
    QList<storage::Row> rows;
    for (const MealComponent& c : _components) {
        storage::Row r;
        r.insert(QStringLiteral("name"), c.name);
        // These are the amounts in force, so for the main food the balanced grams unless it is
        // locked. They are written unrounded and may differ slightly from the whole grams in the
        // row. The typed amount and the lock are not part of the saved row.
        r.insert(QStringLiteral("grams"), num::shortest(c.grams));
        r.insert(QStringLiteral("kcal"), num::shortest(c.kcal));
        r.insert(QStringLiteral("fat"), num::shortest(c.fat));
        r.insert(QStringLiteral("moist"), num::shortest(c.moist));
        // An unknown figure is stored as an empty string, which keeps it apart from a real 0.
        r.insert(QStringLiteral("protein"), c.protein ? num::shortest(*c.protein) : QString());
        r.insert(QStringLiteral("fibre"), c.fibre ? num::shortest(*c.fibre) : QString());
        rows.append(r);
    }
    const bool ok = dialogs::guarded(
        this, QStringLiteral("Couldn't save the diet"),
        QStringLiteral("The diet couldn't be saved. Your meal is still here — try again."),
        [&] { storage::save_diet(daily_target(), m_meals->value(), rows); });
    // Reads the diet back so that the line shows what is stored now. Passing ok means a read error
    // opens a dialog just after a successful save; when the save itself failed, the owner has
    // already been told and gets no second message.
    _show_saved_diet(ok);
    if (ok)
        dialogs::information(this, QStringLiteral("Diet saved"),
                             QStringLiteral("This diet has been saved to your vet report."));
}

void DietPage::_show_saved_diet(bool tell_failure) {
    storage::Diet diet;
    try {
        diet = storage::load_diet();
    } catch (const storage::StoreError& e) {
        // The line on the card reports an unreadable diet in either case; tell_failure decides
        // only whether a dialog with the details follows. Returning here keeps the empty diet from
        // being reported as "No diet saved yet."
        m_saved_line->setText(QStringLiteral("Your saved diet couldn't be read."));
        if (tell_failure)
            dialogs::warning(this, QStringLiteral("Couldn't read your records"), e.description());
        return;
    }
    if (diet.components.isEmpty()) {
        m_saved_line->setText(QStringLiteral("No diet saved yet."));
        return;
    }
    QString text = QStringLiteral("Saved: %1 food(s)").arg(diet.components.size());
    // The date can be empty, and then the sentence simply ends after the number of foods.
    text += diet.saved_date.isEmpty() ? QStringLiteral(".")
                                      : QStringLiteral(", on %1.").arg(diet.saved_date);
    m_saved_line->setText(text);
}
