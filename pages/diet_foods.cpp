// The Diet page's food finder, the meal builder's pickers, the saved-food
// chips and the removal of own foods.
#include "food/food_types.h"
#include "food/nutrition.h"
#include "pages/diet_page.h"
#include "pages/food_finder_list.h"
#include "store/numbers.h"
#include "store/storage.h"
#include "ui/chip_row.h"
#include "ui/dialogs.h"
#include "ui/flow_layout.h"
#include "ui/widgets.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// is_own() compares a food's whole source text with this, so a food under any other wording counts
// as built in on this page and can't be removed here.
const QString OWN_SOURCE = QStringLiteral("Your own entry");

bool is_own(const FoodRecord& f) {
    return f.source == OWN_SOURCE;
}

// The fat filters of the finder and the pickers: a food passes only with a
// dry-matter fat at or under the limit.
bool passes_fat(const FoodRecord& f, std::optional<double> limit) {
    // No limit lets foods of unknown fat through as well.
    if (!limit)
        return true;
    // A food whose dry-matter fat can't be worked out fails any limit. With a limit of 14, a food
    // at exactly 14 passes and one at 14.1 does not.
    const auto dmb = nutrition::calc_dmb(f.fat, f.moisture);
    return dmb && *dmb <= *limit;
}

// Turns a fat chip's value into a limit, "14" into 14; a value that gives no number means no
// limit.
std::optional<double> limit_of(const QString& value) {
    return num::parse(value);
}

// Shared by the finder and the pickers, so both offer the same limits, yet each keeps its own
// choice: _diet_filter.fat_max there, _mb_fat_max here.
const ChipRow::Options FAT_OPTIONS = {
    {QStringLiteral("All"), QString()},
    {QStringLiteral("≤14% (lower fat)"), QStringLiteral("14")},
    {QStringLiteral("≤10% (conservative, pancreatitis history)"), QStringLiteral("10")},
};

const QString FRUIT_NOTE = QStringLiteral(
    "<b>About fruits:</b> apples, blueberries, strawberries, melon and similar fruits aren't toxic "
    "to dogs, but most are high in natural sugar and can raise blood glucose. The PDSA advises "
    "never giving treats between meals, so fruits aren't in this list — a vet-approved piece of "
    "fruit should only ever be a tiny part of a meal.");

// The limits and colours are plain text, not read from the code that makes the badges, so a change
// there has to be repeated here.
const QString LEGEND =
    QStringLiteral("All figures on dry matter basis (DMB), so dry and wet foods compare fairly.<br>"
                   "<b>Fat</b> <span style='color:#1f7a4d'>green ≤10%</span> (very low fat) · "
                   "<span style='color:#1f5fa6'>blue ≤14%</span> (a common working threshold) · "
                   "<span style='color:#8b5a00'>amber &gt;14%</span> (higher fat)<br>"
                   "<b>P = protein</b> <span style='color:#1f7a4d'>green ≥28%</span> (high) · "
                   "<span style='color:#1f5fa6'>blue 20–28%</span> · "
                   "<span style='color:#8b5a00'>amber &lt;20%</span> (lower)<br>"
                   "<b>F = fibre</b> (higher helps steady blood glucose)<br>"
                   "Use the sort buttons to find the best foods, then narrow with the fat filter.");

} // namespace

// ---------------------------------------------------------------- finder

QWidget* DietPage::_food_finder_card() {
    // The count is taken once, when the card is built; _remove_user_food() does not touch it.
    m_finder_card = new widgets::CollapsibleCard(
        QStringLiteral("Food finder (%1 foods)").arg(_region_foods.size()), false);
    m_finder_card->setObjectName(QStringLiteral("card"));
    QVBoxLayout* body = m_finder_card->body();

    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("foodSearch"));
    m_search->setPlaceholderText(QStringLiteral("Search by food name..."));
    body->addWidget(m_search);
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Lowered once here, because _finder_positions() looks for it in lowered names and would
        // miss any capital left in it.
        _diet_filter.query = text.toLower();
        _render_food_list();
    });

    ChipRow::Options types = {{QStringLiteral("All"), QStringLiteral("All")}};
    for (const QString& t : food_types::FOOD_TYPES())
        types.append({t, t});
    auto* type_chips = new ChipRow(
        types,
        [this](const QString& type) {
            _diet_filter.type = type;
            _render_food_list();
        },
        0);
    type_chips->setObjectName(QStringLiteral("finderTypeChips"));
    body->addWidget(type_chips);

    auto* fat_chips = new ChipRow(
        FAT_OPTIONS,
        [this](const QString& value) {
            _diet_filter.fat_max = limit_of(value);
            _render_food_list();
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
            _diet_filter.sort = sort;
            _render_food_list();
        },
        0, QStringLiteral("Sort by:"));
    sort_chips->setObjectName(QStringLiteral("finderSortChips"));
    body->addWidget(sort_chips);

    // Made after the chips, whose callbacks also end in _render_food_list(); that method returns
    // early while this list is not there.
    m_finder = new FoodFinderList;
    body->addWidget(m_finder);

    auto* fruit = widgets::field_hint(FRUIT_NOTE);
    fruit->setTextFormat(Qt::RichText);
    body->addWidget(fruit);
    auto* legend = widgets::field_hint(LEGEND);
    legend->setTextFormat(Qt::RichText);
    body->addWidget(legend);
    return m_finder_card;
}

// Filters first, then sorts, and returns positions in _all_foods rather than copies. They mean the
// right foods only until _all_foods next changes, so they are worked out afresh for each drawing
// of the list.
QList<int> DietPage::_finder_positions() const {
    QList<int> out;
    const DietFilter& flt = _diet_filter;
    const bool any_type = flt.type == QStringLiteral("All");
    for (int i = 0; i < _all_foods.size(); ++i) {
        const FoodRecord& f = _all_foods.at(i);
        if (!any_type && f.type != flt.type)
            continue;
        if (!flt.query.isEmpty() && !f.name.toLower().contains(flt.query))
            continue;
        if (!passes_fat(f, flt.fat_max))
            continue;
        out.append(i);
    }
    if (flt.sort == QStringLiteral("az")) {
        // Names are lowered once per food instead of at each comparison. Plain QString order goes
        // by character code, not by language, so a name starting with "é" comes after "z". Equal
        // names keep their order in _all_foods.
        QList<QPair<QString, int>> keyed;
        keyed.reserve(out.size());
        for (int i : out)
            keyed.append({_all_foods.at(i).name.toLower(), i});
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (int k = 0; k < keyed.size(); ++k)
            out[k] = keyed.at(k).second;
    } else {
        const QString sort = flt.sort;
        // Any sort other than "az", "fat" and "protein" goes by fibre.
        auto value = [&](int i) -> std::optional<double> {
            const FoodRecord& f = _all_foods.at(i);
            if (sort == QStringLiteral("fat"))
                return nutrition::calc_dmb(f.fat, f.moisture);
            if (sort == QStringLiteral("protein"))
                return nutrition::calc_dmb(f.protein, f.moisture);
            return nutrition::calc_dmb(f.fibre, f.moisture);
        };
        const bool ascending = sort == QStringLiteral("fat");
        using Keyed = QPair<std::optional<double>, int>;
        QList<Keyed> keyed;
        keyed.reserve(out.size());
        for (int i : out)
            keyed.append({value(i), i});
        // Missing values after all others, whichever the direction.
        std::stable_sort(keyed.begin(), keyed.end(), [ascending](const Keyed& a, const Keyed& b) {
            // With 12, none and 8, the lowest-first order is 8, 12, none and the highest-first
            // order is 12, 8, none. Two missing values count as equal, which std::stable_sort
            // needs for a consistent order, and so keep their list order.
            if (!a.first || !b.first)
                return a.first.has_value() && !b.first.has_value();
            return ascending ? *a.first < *b.first : *a.first > *b.first;
        });
        for (int k = 0; k < keyed.size(); ++k)
            out[k] = keyed.at(k).second;
    }
    return out;
}

// Rebuilds all the rows from the current filter, daily target and number of meals. It can be
// called before the page is complete, hence the check for the widgets it needs.
void DietPage::_render_food_list() {
    if (!m_finder || !m_target || !m_meals)
        return;
    const QList<int> positions = _finder_positions();
    if (positions.isEmpty()) {
        m_finder->rows_model()->set_message(
            QStringLiteral("No foods match — try a different search or filter."));
        return;
    }
    const double target = daily_target();
    const int n_meals = meals();
    QList<FoodRow> rows;
    rows.reserve(positions.size());
    for (int i : positions) {
        const FoodRecord& f = _all_foods.at(i);
        FoodRow r;
        r.own = is_own(f);
        r.name = r.own ? f.name + QStringLiteral("  · your food") : f.name;
        r.type = f.type;
        const bool has_kcal = f.cals_per_g && *f.cals_per_g > 0;
        if (has_kcal)
            r.kcal = num::whole(*f.cals_per_g * 100) + QStringLiteral(" kcal/100g");
        // Missing figures are passed on as empty values, so the badge functions decide how an
        // unknown looks. The order here is fat, protein, fibre, carbohydrate.
        r.badges = {nutrition::fat_badge(nutrition::calc_dmb(f.fat, f.moisture)),
                    nutrition::protein_badge(nutrition::calc_dmb(f.protein, f.moisture)),
                    nutrition::fibre_badge(nutrition::calc_dmb(f.fibre, f.moisture)),
                    nutrition::carb_badge(
                        nutrition::calc_dmb_carb(f.fat, f.protein, f.fibre, f.moisture, f.type))};
        // Without a target or calories neither branch runs and the row shows no grams.
        if (target > 0 && has_kcal && food_types::small_amounts_only(f.type)) {
            r.grams = QStringLiteral("small amounts only — not a meal");
        } else if (target > 0 && has_kcal) {
            // A target of 700 kcal at 3.5 kcal per g gives 200 g a day, and over 3 meals 66.7,
            // shown as 67. The meal figure comes from the rounded day, and exact halves go to the
            // even number: 205 g over 2 meals gives 102. The number of meals is a divisor and must
            // not be 0.
            const long long g_day = num::round_half_even(target / *f.cals_per_g);
            const long long g_meal = num::round_half_even(static_cast<double>(g_day) / n_meals);
            r.grams =
                QStringLiteral("%1g/day · %2g per meal (÷%3)").arg(g_day).arg(g_meal).arg(n_meals);
        }
        rows.append(std::move(r));
    }
    m_finder->rows_model()->set_rows(std::move(rows));
}

// ---------------------------------------------------------------- pickers

QWidget* DietPage::_pickers_block() {
    // Only builds the controls: the pickers hold just their placeholders and the chips area is
    // empty until _populate_foods() runs.
    auto* block = new QWidget;
    auto* v = new QVBoxLayout(block);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);

    auto* fat_chips = new ChipRow(
        FAT_OPTIONS, [this](const QString& value) { _set_mb_fat_filter(value); }, 0,
        QStringLiteral("Fat filter:"));
    fat_chips->setObjectName(QStringLiteral("pickerFatChips"));
    v->addWidget(fat_chips);

    m_myfoods_label =
        widgets::field_hint(QStringLiteral("Your saved foods (tap to add — no need to re-type):"));
    v->addWidget(m_myfoods_label);
    m_myfoods_chips = new QWidget;
    m_myfoods_chips->setObjectName(QStringLiteral("savedFoodChips"));
    // Given the widget as parent, the layout installs itself on it; _render_myfoods_chips() later
    // reaches it through layout().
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
        _make_food_combo(QStringLiteral("— choose a dry food (or type its first letters) —"));
    m_dry_pick->setObjectName(QStringLiteral("foodpick"));
    m_dry_pick->setProperty("picker", QStringLiteral("dry"));
    picker_row(QStringLiteral("Dry foods:"), m_dry_pick);
    m_wet_pick = _make_food_combo(QStringLiteral("— choose a wet / fresh / veg / fish —"));
    m_wet_pick->setProperty("picker", QStringLiteral("wet"));
    picker_row(QStringLiteral("Wet / other:"), m_wet_pick);
    // Both pickers start at the same place.
    int label_width = 84;
    for (QLabel* l : picker_labels)
        label_width = std::max(label_width, l->sizeHint().width());
    for (QLabel* l : picker_labels)
        l->setMinimumWidth(label_width);

    // Has no text yet; _set_remove_target() names the food before showing it.
    m_remove_food = widgets::button(QString(), QStringLiteral("danger"));
    m_remove_food->setProperty("role", QStringLiteral("removeOwnFood"));
    m_remove_food->hide();
    auto* rrow = new QHBoxLayout;
    rrow->addWidget(m_remove_food);
    rrow->addStretch(1);
    v->addLayout(rrow);
    connect(m_remove_food, &QPushButton::clicked, this, &DietPage::_remove_user_food);
    return block;
}

QComboBox* DietPage::_make_food_combo(const QString& placeholder) {
    auto* combo = new QComboBox;
    combo->setObjectName(QStringLiteral("foodpick"));
    combo->setEditable(false);
    combo->setMinimumWidth(380);
    // Kept as a property because _fill_picker() clears the list, placeholder included, and has to
    // put it back.
    combo->setProperty("placeholder", placeholder);
    combo->addItem(placeholder);
    // Full names in the open list, however long.
    combo->view()->setTextElideMode(Qt::ElideNone);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Connected after the placeholder is added: the first entry moves the index from -1 to 0,
    // which would otherwise run _pick_food() while the page is still being built.
    connect(combo, &QComboBox::currentIndexChanged, this, [this, combo] { _pick_food(combo); });
    return combo;
}

void DietPage::_fill_picker(QComboBox* picker, const QStringList& types) {
    // Clearing and refilling move the current index. With signals on, _pick_food() would run and
    // drop the nutrition line and the remove button, though the user picked nothing.
    const QSignalBlocker block(picker);
    picker->clear();
    picker->addItem(picker->property("placeholder").toString());
    int widest = 0;
    // The open list draws its lines as menu items in the picker's own font,
    // which the style sheet sets when the picker is polished; the view's
    // font is not the one drawn, and measuring with it cut long names.
    picker->ensurePolished();
    const QFontMetrics fm(picker->font());
    for (int i = 0; i < _all_foods.size(); ++i) {
        const FoodRecord& f = _all_foods.at(i);
        if (!types.contains(f.type) || !passes_fat(f, _mb_fat_max))
            continue;
        QString line = f.name;
        // Unlike the swap lists, foods without calories are offered here, since the user can type
        // the figure in.
        if (!f.cals_per_g)
            line += QStringLiteral("  (no calories listed — add them)");
        if (is_own(f))
            line += QStringLiteral("  (your food)");
        // The position is only good while _all_foods keeps its order, so the pickers must be
        // refilled after foods are taken out of it.
        picker->addItem(line, i);
        widest = std::max(widest, fm.horizontalAdvance(line));
    }
    // Room beside the text: the menu item's icon column and margins, the
    // list's frame and a scroll bar.
    QAbstractItemView* view = picker->view();
    const int icon_column =
        (view->iconSize().isValid()
             ? view->iconSize().width()
             : view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view)) +
        4;
    const int bar = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    // With the widest name at 300, an icon column of 20, a scroll bar of 15 and a frame of 1, the
    // list is at least 377 wide.
    view->setMinimumWidth(widest + icon_column + 40 + bar + 2 * view->frameWidth());
    picker->setCurrentIndex(0);
}

// Has to run after a change to _all_foods or to the pickers' fat limit. The chips area is built
// before the pickers, so once both pickers exist the chips can be drawn too.
void DietPage::_populate_foods() {
    if (!m_dry_pick || !m_wet_pick)
        return;
    _fill_picker(m_dry_pick, food_types::DRY_TYPES());
    _fill_picker(m_wet_pick, food_types::WET_TYPES());
    _render_myfoods_chips();
}

void DietPage::_set_mb_fat_filter(const QString& limit) {
    _mb_fat_max = limit_of(limit);
    _populate_foods();
}

// Copies the chosen food into the form for adding it to the meal. The food's protein and fibre are
// kept in _picked_protein and _picked_fibre, while the two fields for them go to 0.
void DietPage::_pick_food(QComboBox* picker) {
    // This test must come before the position is read: the placeholder carries no data, and
    // toInt() would turn that into 0, the position of the first food.
    if (picker->currentIndex() <= 0) {
        _set_remove_target(QString());
        m_nutrition_line->clear();
        return;
    }
    const int pos = picker->currentData().toInt();
    if (pos < 0 || pos >= _all_foods.size())
        return;
    // A copy, so the steps below don't depend on _all_foods staying as it is.
    const FoodRecord food = _all_foods.at(pos);
    _picked_name = food.name;
    _picked_protein = food.protein;
    _picked_fibre = food.fibre;
    _set_remove_target(is_own(food) ? food.name : QString());
    // The store counts per gram, the form per 100 g: 3.456 becomes 346. Missing or zero calories
    // give 0.
    m_kcal100->setValue(food.cals_per_g && *food.cals_per_g > 0
                            ? static_cast<double>(num::round_half_even(*food.cals_per_g * 100))
                            : 0.0);
    m_protein->setValue(0);
    m_fibre->setValue(0);
    _auto_fill_grams();
    _show_nutrition(food);
    {
        // Blocked so that nothing listening for a change of type acts while the form is half
        // filled; the moisture and fat are set just below.
        const QSignalBlocker block(m_type);
        const int t = food_types::FOOD_TYPES().indexOf(food.type);
        // A type that isn't in the list falls back to the first one.
        m_type->setCurrentIndex(t >= 0 ? t : 0);
    }
    // Has to follow the type, because the typical moisture is looked up from the type now shown. A
    // recorded moisture of 0 is used as it is.
    m_moist->setValue(food.moisture ? *food.moisture
                                    : food_types::typical_moisture(m_type->currentText()));
    m_fat->setValue(food.fat.value_or(0));
    QComboBox* other = picker == m_dry_pick ? m_wet_pick : m_dry_pick;
    // Only one picker shows a choice at a time. Unblocked, the reset would run _pick_food() for
    // the other picker, which would clear the nutrition line and remove target just set.
    const QSignalBlocker block(other);
    other->setCurrentIndex(0);
}

void DietPage::_show_nutrition(const FoodRecord& food) {
    // Cleared first, so that the early returns below leave no figures of the food picked before.
    m_nutrition_line->clear();
    if (!food.protein && !food.fibre)
        return;
    const auto p = nutrition::calc_dmb(food.protein, food.moisture);
    const auto fb = nutrition::calc_dmb(food.fibre, food.moisture);
    if (!p && !fb)
        return;
    // The two lists grow in step, so the figures and the words name the same nutrients. With 30
    // and 3.5 the line starts "protein 30% · fibre 3.5%"; with one unknown, only the other
    // appears.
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

void DietPage::_render_myfoods_chips() {
    QLayout* layout = m_myfoods_chips->layout();
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // The chip disappears at once but is deleted only when control is back in the event
            // loop, because it may be the very button whose click is still being handled.
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        // takeAt() hands the layout item over to the caller; the widget is not deleted with it.
        delete item;
    }
    QList<FoodRecord> own;
    for (const FoodRecord& f : _all_foods)
        if (is_own(f))
            own.append(f);
    m_myfoods_label->setVisible(!own.isEmpty());
    m_myfoods_chips->setVisible(!own.isEmpty());
    for (const FoodRecord& f : own) {
        auto* chip = widgets::button(widgets::amp(f.name), QStringLiteral("chip"));
        chip->setProperty("role", QStringLiteral("savedFood"));
        chip->setStyleSheet(QStringLiteral("font-style: italic;"));
        chip->setCursor(Qt::PointingHandCursor);
        // The food is captured by value, since the list it comes from ends with this method.
        connect(chip, &QPushButton::clicked, this, [this, f] { _add_remembered_food(f); });
        layout->addWidget(chip);
    }
}

// Sets which own food the remove button acts on; an empty name means none and hides the button.
// The name is kept even when the button has not been built yet.
void DietPage::_set_remove_target(const QString& name) {
    _remove_name = name;
    if (!m_remove_food)
        return;
    if (name.isEmpty()) {
        m_remove_food->hide();
        return;
    }
    m_remove_food->setText(widgets::amp(QStringLiteral("Remove “%1” from your foods").arg(name)));
    m_remove_food->show();
}

// Asks, deletes from the store, and only then changes the page. A refusal or a failed delete
// returns before any list is touched, so the page keeps showing what is still stored.
void DietPage::_remove_user_food() {
    if (_remove_name.isEmpty())
        return;
    // Copied so that the question, the delete and the matching below all use one name, whatever
    // happens to _remove_name meanwhile.
    const QString name = _remove_name;
    if (!dialogs::question(this, QStringLiteral("Remove food"),
                           QStringLiteral("Remove “%1” from your saved foods?\n\nThis only removes "
                                          "it from the lists — it won't change any meal or diet "
                                          "you've already saved.")
                               .arg(name)))
        return;
    if (!dialogs::guarded(
            this, QStringLiteral("Couldn't remove food"),
            QStringLiteral("“%1” couldn't be removed from your saved foods.").arg(name),
            [&] { storage::delete_user_food(name); }))
        return;
    // The store forgets every own food of that name (ignoring case and
    // blanks), so the page does the same; built-in foods stay.
    const QString key = name.trimmed().toLower();
    // " Chicken Mix" and "chicken mix" are the same food here, but a built-in food of that name
    // does not match.
    auto same = [&](const FoodRecord& f) { return is_own(f) && f.name.trimmed().toLower() == key; };
    _all_foods.removeIf(same);
    // The swap entries go, but _swap_foods keeps its foods: the other entries hold positions in
    // it, which a removal would shift.
    for (QComboBox* list : {m_swap_current, m_swap_new}) {
        // Runs backwards: if entries 3 and 4 both match, removing 3 first would move 4 into its
        // place and a forward loop would skip it.
        for (int i = list->count() - 1; i > 0; --i) {
            const int k = list->itemData(i).toInt();
            if (k >= 0 && k < _swap_foods.size() && same(_swap_foods.at(k))) {
                // The placeholder is chosen first, so that the removal doesn't leave a
                // neighbouring food selected.
                if (list->currentIndex() == i)
                    list->setCurrentIndex(0);
                list->removeItem(i);
            }
        }
    }
    // Needed by hand, because _populate_foods() refills the pickers with signals blocked and so
    // _pick_food() won't clear the target.
    _set_remove_target(QString());
    // Taking a food out of _all_foods moved the later ones up, so the positions held by the picker
    // entries are out of date until this refill.
    _populate_foods();
}
