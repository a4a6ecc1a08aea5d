// The Diet page's two small calculators: the fat & carb checker for any
// label, and the same-calorie food swap.
#include "food/nutrition.h"
#include "pages/diet_page.h"
#include "store/numbers.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The range starts at 0, which the calculators below read as "nothing entered" for protein, fibre
// and the swap grams.
widgets::EasySpin* spin(const QString& name, double hi, int decimals, double step,
                        const QString& suffix) {
    auto* s = new widgets::EasySpin;
    s->setObjectName(name);
    s->setRange(0, hi);
    s->setDecimals(decimals);
    s->setSingleStep(step);
    s->setSuffix(suffix);
    return s;
}

// A verdict on a figure: text colour, background and wording. The wording goes into the result
// line, the two colours into its style sheet.
struct Band {
    QString color;
    QString bg;
    QString tag;
};

// The style text asks for the background first and the text colour second, the reverse of their
// order in Band, so bg is passed before color.
QString result_style(const Band& b) {
    return QStringLiteral("background:%1; color:%2; border-radius:8px; padding:10px 12px; "
                          "font-size:15px; font-weight:600;")
        .arg(b.bg, b.color);
}

const QString GREEN = QStringLiteral("#1f7a4d"), GREEN_BG = QStringLiteral("#e6f0eb");
const QString BLUE = QStringLiteral("#1f5fa6"), BLUE_BG = QStringLiteral("#eaf2fb");
const QString AMBER = QStringLiteral("#8b5a00"), AMBER_BG = QStringLiteral("#fff4e0");
const QString RED = QStringLiteral("#c0392b"), RED_BG = QStringLiteral("#fbece9");

// Takes the dry-matter fat in percent. Each limit belongs to the better band: 10 is still green
// and 14 still blue, while 10.1 turns blue and 14.1 amber.
Band fat_band(double dmb) {
    if (dmb <= 10)
        return {GREEN, GREEN_BG, QStringLiteral("very low fat (within the ≤10% target)")};
    if (dmb <= 14)
        return {BLUE, BLUE_BG, QStringLiteral("within the common ≤14% working threshold")};
    return {AMBER, AMBER_BG,
            QStringLiteral("above the commonly used 14% working threshold — not necessarily "
                           "unsuitable, ask your vet")};
}

// Turns the band name from nutrition::carb_band() into colours and wording. Any name other than
// "lower" and "moderate" counts as higher carb, so a renamed band would end up amber without an
// error.
Band carb_band(const QString& band) {
    if (band == QStringLiteral("lower"))
        return {GREEN, GREEN_BG, QStringLiteral("lower carb (estimated <30% DMB)")};
    if (band == QStringLiteral("moderate"))
        return {BLUE, BLUE_BG, QStringLiteral("moderate carb (estimated 30–55% DMB)")};
    return {AMBER, AMBER_BG, QStringLiteral("higher carb (estimated >55% DMB)")};
}

// Starts hidden because there is nothing to show before the first check; _calc_dmb_manual() fills,
// colours and shows it.
QLabel* result_line(const QString& name) {
    auto* l = new QLabel;
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->hide();
    return l;
}

} // namespace

// ---------------------------------------------------------------- checker

QWidget* DietPage::_dmb_checker_card() {
    QVBoxLayout* body = nullptr;
    QFrame* card = widgets::card(QStringLiteral("DMB fat & carb checker"), &body);
    auto* desc = new QLabel(QStringLiteral(
        "Enter the fat%, moisture%, protein% and fibre% from the label to get the true fat "
        "content and an estimated carbohydrate level. Protein and fibre are optional — fat result "
        "always shows; carb estimate needs all four."));
    desc->setObjectName(QStringLiteral("pageDesc"));
    desc->setTextFormat(Qt::PlainText);
    desc->setWordWrap(true);
    body->addWidget(desc);
    QFormLayout* f = widgets::form(body);
    m_chk_fat = spin(QStringLiteral("checkFat"), 100, 1, 0.1, QStringLiteral(" %"));
    f->addRow(QStringLiteral("Fat % (as fed)"), m_chk_fat);
    // Ends at 99, not 100, so that at least 1 % dry matter is left; a dry-matter share divides by
    // what remains after the water.
    m_chk_moist = spin(QStringLiteral("checkMoisture"), 99, 1, 1, QStringLiteral(" %"));
    f->addRow(QStringLiteral("Moisture %"), m_chk_moist);
    m_chk_protein = spin(QStringLiteral("checkProtein"), 100, 1, 0.1, QStringLiteral(" %"));
    f->addRow(QStringLiteral("Protein % (optional)"), m_chk_protein);
    m_chk_fibre = spin(QStringLiteral("checkFibre"), 100, 1, 0.1, QStringLiteral(" %"));
    f->addRow(QStringLiteral("Fibre % (optional)"), m_chk_fibre);
    // Qt takes a single & in button text as a shortcut mark; the doubled one shows as a plain &.
    auto* check = widgets::button(QStringLiteral("Check fat && carb %"), QStringLiteral("action"));
    widgets::right_row(body, check);
    connect(check, &QPushButton::clicked, this, &DietPage::_calc_dmb_manual);
    m_chk_fat_line = result_line(QStringLiteral("checkFatResult"));
    body->addWidget(m_chk_fat_line);
    m_chk_carb_line = result_line(QStringLiteral("checkCarbResult"));
    body->addWidget(m_chk_carb_line);
    body->addWidget(widgets::field_hint(QStringLiteral(
        "Dry foods typically show 8% moisture. Wet foods are usually 75–82%. If moisture isn't on "
        "the label, use 8% for dry and 78% for wet.")));
    return card;
}

QString DietPage::_exceeds_whole_text() {
    return QStringLiteral(
        "These figures add up to more than 100 g in every 100 g — check the label.");
}

// Decides in order: figures that can't fit together stop the check, otherwise the fat line is
// shown, and the carb line joins it only when there is an estimate. Each path sets or hides both
// lines, so no result of an earlier check is left beside a new one.
void DietPage::_calc_dmb_manual() {
    const double fat = m_chk_fat->value();
    const double moist = m_chk_moist->value();
    // Protein and fibre are optional, and a 0 stands for a figure not given, so 0 becomes an empty
    // optional while 25 stays 25. Fat and moisture are used as entered, 0 included.
    auto given = [](double v) { return v == 0 ? std::nullopt : std::optional<double>(v); };
    const auto protein = given(m_chk_protein->value());
    const auto fibre = given(m_chk_fibre->value());
    if (nutrition::exceeds_whole(fat, moist, protein, fibre)) {
        // No figure at all: a dry-matter fat past 100 % would only mislead.
        m_chk_fat_line->setText(_exceeds_whole_text());
        m_chk_fat_line->setStyleSheet(result_style({RED, RED_BG, QString()}));
        m_chk_fat_line->show();
        m_chk_carb_line->hide();
        return;
    }
    const double dmb = nutrition::checker_dmb(fat, moist);
    const Band fb = fat_band(dmb);
    m_chk_fat_line->setText(QStringLiteral("%1% fat (DMB) — %2").arg(num::fixed(dmb, 1), fb.tag));
    m_chk_fat_line->setStyleSheet(result_style(fb));
    m_chk_fat_line->show();

    const auto carb = nutrition::calc_dmb_carb(fat, protein, fibre, moist);
    // Without an estimate, as when protein or fibre was left out, the fat result stays and only
    // the carb line goes.
    if (!carb) {
        m_chk_carb_line->hide();
        return;
    }
    const Band cb = carb_band(nutrition::carb_band(carb));
    m_chk_carb_line->setText(
        QStringLiteral("Est. carb (NFE) %1% DMB — %2").arg(num::fixed(*carb, 0), cb.tag));
    m_chk_carb_line->setStyleSheet(result_style(cb));
    m_chk_carb_line->show();
}

// ---------------------------------------------------------------- swap

QComboBox* DietPage::_make_all_foods_combo(const QString& placeholder) {
    auto* combo = new QComboBox;
    combo->setObjectName(QStringLiteral("foodpick"));
    combo->setMinimumWidth(380);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->addItem(placeholder, -1);
    // Each line carries its food's place in the list as it was when the page
    // was built; that list is never changed, so a line always means its food.
    for (int i = 0; i < _swap_foods.size(); ++i) {
        const FoodRecord& f = _swap_foods.at(i);
        // This test is what lets _calc_swap() read cals_per_g unchecked and divide by it: a listed
        // food has a figure above 0.
        if (f.cals_per_g && *f.cals_per_g > 0)
            combo->addItem(f.name, i);
    }
    return combo;
}

// The result points into _swap_foods and holds only while that list is left alone. Null means the
// placeholder, no choice, or a position out of range.
const FoodRecord* DietPage::_swap_food(QComboBox* list) const {
    if (list->currentIndex() <= 0)
        return nullptr;
    const int k = list->currentData().toInt();
    return k >= 0 && k < _swap_foods.size() ? &_swap_foods.at(k) : nullptr;
}

// Both lists are made from _swap_foods here, so it must be filled before this runs. Later,
// _remove_user_food() takes entries out of the two lists but leaves _swap_foods as it is.
QWidget* DietPage::_swap_card() {
    QVBoxLayout* body = nullptr;
    QFrame* card = widgets::card(QStringLiteral("Food swap calculator"), &body);
    auto* desc = new QLabel(QStringLiteral(
        "If your usual food runs out or your dog goes off it, this works out how many grams of a "
        "different food gives the same calories per meal."));
    desc->setObjectName(QStringLiteral("pageDesc"));
    desc->setTextFormat(Qt::PlainText);
    desc->setWordWrap(true);
    body->addWidget(desc);
    QFormLayout* f = widgets::form(body);
    m_swap_current = _make_all_foods_combo(QStringLiteral("— choose current food —"));
    m_swap_current->setProperty("role", QStringLiteral("swapCurrent"));
    f->addRow(QStringLiteral("Current food"), m_swap_current);
    m_swap_grams = spin(QStringLiteral("swapGrams"), 2000, 0, 5, QStringLiteral(" g per meal"));
    f->addRow(QStringLiteral("Currently feeding"), m_swap_grams);
    m_swap_new = _make_all_foods_combo(QStringLiteral("— choose new food —"));
    m_swap_new->setProperty("role", QStringLiteral("swapNew"));
    f->addRow(QStringLiteral("New food"), m_swap_new);
    auto* go = widgets::button(QStringLiteral("Work out the swap →"), QStringLiteral("action"));
    widgets::right_row(body, go);
    connect(go, &QPushButton::clicked, this, &DietPage::_calc_swap);
    m_swap_result = new QLabel;
    m_swap_result->setObjectName(QStringLiteral("pageDesc"));
    m_swap_result->setProperty("role", QStringLiteral("swapResult"));
    m_swap_result->setTextFormat(Qt::RichText);
    m_swap_result->setWordWrap(true);
    body->addWidget(m_swap_result);
    body->addWidget(widgets::field_hint(QStringLiteral(
        "Only foods with calorie data appear in the lists. The true fat figures help you judge "
        "whether the new food suits your dog.")));
    return card;
}

void DietPage::_calc_swap() {
    const FoodRecord* current = _swap_food(m_swap_current);
    const FoodRecord* next = _swap_food(m_swap_new);
    if (!current || !next) {
        m_swap_result->setText(QStringLiteral("Pick both foods first."));
        return;
    }
    const double grams = m_swap_grams->value();
    // At 0 there are no calories to match, so the user is asked for an amount instead of being
    // told to feed 0 g.
    if (grams == 0) {
        m_swap_result->setText(QStringLiteral("Enter the grams you currently feed per meal."));
        return;
    }
    // 150 g at 4 kcal per g is 600 kcal; at 1.2 kcal per g the new food takes 500 g. The division
    // uses the unrounded calories, and only the printed figures are rounded.
    const double kcal = grams * *current->cals_per_g;
    const double new_grams = kcal / *next->cals_per_g;
    // Names are escaped because the label shows rich text; a "<" in a food name could otherwise be
    // read as the start of a tag.
    QStringList lines = {
        QStringLiteral("<b>%1 g of %2</b> = %3 kcal")
            .arg(num::fixed(grams, 0), widgets::esc(current->name), num::fixed(kcal, 0)),
        QStringLiteral("Feed <b>%1 g of %2</b> to give the same calories.")
            .arg(num::fixed(new_grams, 0), widgets::esc(next->name)),
    };
    QStringList fats;
    const QList<QPair<QString, const FoodRecord*>> sides = {
        {QStringLiteral("Current food"), current}, {QStringLiteral("New food"), next}};
    for (const auto& [label, food] : sides) {
        if (const auto fat = nutrition::true_fat(food->fat, food->moisture))
            fats << QStringLiteral("%1 true fat: %2%").arg(label, num::fixed(*fat, 1));
    }
    // The empty entry becomes a blank line between the amounts and the fat figures once all is
    // joined; with no fat figure, neither is added.
    if (!fats.isEmpty())
        lines << QString() << fats;
    m_swap_result->setText(lines.join(QStringLiteral("<br>")));
}
