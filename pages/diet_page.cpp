#include "pages/diet_page.h"

#include "content/faq_content.h"
#include "food/food_region.h"
#include "food/nutrition.h"
#include "store/numbers.h"
#include "store/settings_keys.h"
#include "store/storage.h"
#include "ui/chip_row.h"
#include "ui/dialogs.h"
#include "ui/faq_dialog.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

const QList<ActivityLevel>& ACTIVITY() {
    static const QList<ActivityLevel> levels = {
        {QStringLiteral("Inactive (typical diabetic)"), 90},
        {QStringLiteral("Typical"), 110},
        {QStringLiteral("Active"), 125},
        {QStringLiteral("Highly active"), 175},
        {QStringLiteral("Senior"), 90},
        {QStringLiteral("Neutered"), 90},
    };
    return levels;
}

const QList<DietProfile>& PROFILES() {
    static const QList<DietProfile> profiles = {
        {QStringLiteral("over"), QStringLiteral("Overweight"), QStringLiteral("≥28%"),
         QStringLiteral("High (≥5%)"), QStringLiteral("≤10%"),
         QStringLiteral("Lower (helps weight loss too)"),
         QStringLiteral(
             "A higher-fibre, high-protein, lower-fat and lower-carbohydrate food steadies "
             "blood glucose and supports gradual weight loss without losing muscle. Fibre also "
             "helps your dog feel full on fewer calories.")},
        {QStringLiteral("healthy"), QStringLiteral("Healthy weight"), QStringLiteral("≥25%"),
         QStringLiteral("Moderate (≥3%)"), QStringLiteral("≤14%"),
         QStringLiteral("Lower where practical"),
         QStringLiteral(
             "This is the standard target: good protein to protect muscle, moderate fibre to "
             "flatten the glucose rise after meals, and controlled fat. Carbohydrate matters as "
             "much as fat, so look at each food's Est. carb (NFE) figure too.")},
        {QStringLiteral("under"), QStringLiteral("Underweight"), QStringLiteral("≥30%"),
         QStringLiteral("Keep lower"), QStringLiteral("Not a priority"),
         QStringLiteral("Not a priority"),
         QStringLiteral(
             "Too much fibre fills your dog up before it gets enough calories, and cutting fat or "
             "carbohydrate works against regaining condition. Aim for high protein and a "
             "calorie-dense food; the fat and carbohydrate targets can wait until the weight is "
             "back.")},
    };
    return profiles;
}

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

const QString TARGETS_DESC = QStringLiteral(
    "Dogs with diabetes generally do best on a <b>moderate fat, high protein</b> food with some "
    "<b>fibre</b> — and <b>carbohydrate matters as much or more than fat</b> for steady blood "
    "glucose, because it's the more direct driver of the rise after a meal. The right balance "
    "depends on your dog's weight: tap below to see the targets, then check each food's fat and "
    "Est. carb (NFE) figures in the food finder.");

const QString TARGETS_HINT = QStringLiteral(
    "The protein and fibre figures reflect current veterinary nutrition evidence. The fat "
    "figures are a widely used practical threshold, not a number from the AAHA guidelines, which "
    "give no fat percentage for dogs. Always confirm your dog's diet with your vet.");

const QString FAQ_FOOTER = QStringLiteral(
    "For more weight-related questions — ideal weight, body condition score, and weight "
    "tracking — see the Weight & body condition tab in My dog.");

QLabel* rich(const QString& text, const QString& object_name) {
    auto* l = new QLabel(text);
    l->setObjectName(object_name);
    l->setTextFormat(Qt::RichText);
    l->setWordWrap(true);
    return l;
}

} // namespace

DietPage::DietPage(QWidget* parent) : Page(parent) {
    setObjectName(QStringLiteral("dietPage"));
    // The state is read once; an unreadable file leaves its part empty so
    // the page still shows.
    try {
        _region_key = food_region::get_active_region_key();
    } catch (const storage::StoreError&) {
        _region_key = food_region::DEFAULT_REGION;
    }
    _region_foods = *food_region::region_for(_region_key).foods;
    _all_foods = _region_foods;
    try {
        _all_foods += storage::load_user_foods();
    } catch (const storage::StoreError& e) {
        // Told, so that an empty list of own foods is not taken for none.
        dialogs::warning(this, QStringLiteral("Couldn't read your records"), e.description());
    }
    try {
        _weight_unit = storage::get_weight_unit();
    } catch (const storage::StoreError&) {
        _weight_unit = QStringLiteral("kg");
    }
    _swap_foods = _all_foods;

    const widgets::ScrollPage sp = widgets::scroll_page(this);
    QVBoxLayout* column = sp.column;
    QPushButton* faq = nullptr;
    widgets::page_title_row(column, QStringLiteral("Diet & weight"), &faq,
                            QStringLiteral("Frequently asked questions about diet and feeding"));
    connect_faq_button(faq, this, QStringLiteral("Diet & weight"), DIET_FAQS, FAQ_FOOTER);
    widgets::page_desc(column, INTRO);
    column->addWidget(widgets::field_hint(
        QStringLiteral("Got feedback on the diet & weight tools? Let us know under Support."),
        false));

    m_help = new widgets::HelpCard(QStringLiteral("New here? Start with these steps"),
                                   settings_keys::diet_help_hidden, HELP_INTRO,
                                   widgets::steps_html(help_steps()));
    column->addWidget(m_help);
    _build_calories_card(column);
    _build_meal_card(column);
    column->addWidget(_dmb_checker_card());
    _build_targets_card(column);
    column->addWidget(_food_finder_card());
    column->addWidget(_swap_card());
    widgets::finish_column(column);

    _populate_foods();
    _refresh_meal();
    reload();
}

bool DietPage::stale() const {
    QString unit = _weight_unit;
    try {
        unit = storage::get_weight_unit();
    } catch (const storage::StoreError&) {
    }
    QString key = _region_key;
    try {
        key = food_region::get_active_region_key();
    } catch (const storage::StoreError&) {
    }
    return key != _region_key || unit != _weight_unit;
}

// ---------------------------------------------------------------- daily calories

void DietPage::_build_calories_card(QVBoxLayout* column) {
    QVBoxLayout* body = nullptr;
    column->addWidget(widgets::card(QStringLiteral("Daily calories"), &body));
    QFormLayout* f = widgets::form(body);
    const bool lbs = _weight_unit == QStringLiteral("lbs");
    m_ideal = new widgets::EasySpin;
    m_ideal->setObjectName(QStringLiteral("idealWeight"));
    m_ideal->setRange(0, lbs ? 264 : 120);
    m_ideal->setDecimals(1);
    m_ideal->setSingleStep(0.1);
    m_ideal->setSuffix(lbs ? QStringLiteral(" lbs") : QStringLiteral(" kg"));
    f->addRow(QStringLiteral("Ideal weight"), m_ideal);
    m_activity = new QComboBox;
    m_activity->setObjectName(QStringLiteral("activity"));
    for (const ActivityLevel& a : ACTIVITY())
        m_activity->addItem(a.label);
    f->addRow(QStringLiteral("Activity"), m_activity);
    connect(m_ideal, &QDoubleSpinBox::valueChanged, this, &DietPage::_recalc);
    connect(m_activity, &QComboBox::currentIndexChanged, this, &DietPage::_recalc);

    m_result = new QLabel;
    m_result->setObjectName(QStringLiteral("pageDesc"));
    m_result->setTextFormat(Qt::RichText);
    m_result->setWordWrap(true);
    body->addWidget(m_result);

    auto* row = new QHBoxLayout;
    auto* lead = new QLabel(QStringLiteral("Daily calorie target:"));
    row->addWidget(lead);
    m_target = new widgets::EasySpin;
    m_target->setObjectName(QStringLiteral("dailyTarget"));
    m_target->setRange(0, 6000);
    m_target->setDecimals(0);
    m_target->setSingleStep(10);
    m_target->setSuffix(QStringLiteral(" kcal"));
    row->addWidget(m_target);
    row->addStretch(1);
    body->addLayout(row);
    connect(m_target, &QDoubleSpinBox::valueChanged, this, &DietPage::_on_target_typed);

    body->addWidget(widgets::field_hint(QStringLiteral(
        "Starts from the suggestion above — change it for an older or less active dog, or to "
        "match your vet. The meal builder and food finder both use this number.")));
    body->addWidget(widgets::field_hint(QStringLiteral(
        "It's for the IDEAL (not current) weight — confirm with your vet. Overfeeding raises "
        "glucose, so accuracy matters.")));
}

double DietPage::_der() const {
    const int i = m_activity->currentIndex();
    const double factor = ACTIVITY().value(i < 0 ? 0 : i).factor;
    return nutrition::daily_energy(m_ideal->value(), _weight_unit, factor);
}

double DietPage::daily_target() const {
    return m_target->value();
}

int DietPage::meals() const {
    return std::max(1, static_cast<int>(m_meals->value()));
}

void DietPage::_recalc() {
    const double der = _der();
    if (der <= 0)
        m_result->setText(QStringLiteral("Enter the ideal weight above to see a suggestion (or set "
                                         "it in My dog → Weight)."));
    else
        m_result->setText(
            QStringLiteral("Suggested daily calories ≈ <b>%1 kcal</b>.").arg(num::whole(der)));
    {
        // The three refreshes below run once, in their order, not from the box.
        const QSignalBlocker block(m_target);
        m_target->setValue(der);
    }
    _three_refreshes();
}

void DietPage::_on_target_typed() {
    _three_refreshes();
}

void DietPage::_three_refreshes() {
    _refresh_meal();
    _refresh_suggestion();
    _render_food_list();
}

void DietPage::reload() {
    double ideal_kg = 0;
    try {
        ideal_kg =
            num::parse(storage::load_profile().value(QStringLiteral("weight_ideal"))).value_or(0);
    } catch (const storage::StoreError&) {
    }
    if (ideal_kg > 0 && m_ideal->value() == 0) {
        const QSignalBlocker block(m_ideal);
        m_ideal->setValue(_weight_unit == QStringLiteral("lbs") ? ideal_kg * storage::KG_TO_LBS
                                                                : ideal_kg);
    }
    _recalc();
    _show_saved_diet();
}

// ---------------------------------------------------------------- diet targets

void DietPage::_build_targets_card(QVBoxLayout* column) {
    QVBoxLayout* body = nullptr;
    column->addWidget(widgets::card(QStringLiteral("Diet targets for your dog"), &body));
    body->addWidget(rich(TARGETS_DESC, QStringLiteral("pageDesc")));
    ChipRow::Options options;
    for (const DietProfile& p : PROFILES())
        options.append({p.label, p.key});
    auto* chips = new ChipRow(
        options, [this](const QString& key) { _show_profile(key); }, std::nullopt);
    chips->setObjectName(QStringLiteral("profileChips"));
    body->addWidget(chips);
    m_guidance = rich(QString(), QStringLiteral("pageDesc"));
    m_guidance->setObjectName(QStringLiteral("targetsGuidance"));
    m_guidance->hide();
    body->addWidget(m_guidance);
    auto* hint = widgets::field_hint(TARGETS_HINT);
    body->addWidget(hint);
}

void DietPage::_show_profile(const QString& key) {
    for (const DietProfile& p : PROFILES()) {
        if (p.key != key)
            continue;
        auto cell_row = [](const QString& a, const QString& b) {
            return QStringLiteral("<tr><td>%1</td><td>%2</td></tr>")
                .arg(widgets::esc(a), widgets::esc(b));
        };
        QString html = QStringLiteral("<table cellspacing='6'><tr><th align='left'>Target (dry "
                                      "matter basis)</th><th align='left'>%1</th></tr>")
                           .arg(widgets::esc(p.label));
        html += cell_row(QStringLiteral("Protein"), p.protein);
        html += cell_row(QStringLiteral("Fibre"), p.fibre);
        html += cell_row(QStringLiteral("Fat"), p.fat);
        html += cell_row(QStringLiteral("Carbohydrate (Est., NFE)"), p.carb);
        html +=
            QStringLiteral("</table><p style='margin-top:8px;'>%1</p>").arg(widgets::esc(p.note));
        m_guidance->setText(html);
        m_guidance->show();
        return;
    }
}
