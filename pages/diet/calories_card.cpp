/*
 * Turns an ideal weight and an activity level into a daily calorie target and passes it to the
 * meal plan. Editing the weight or activity runs recalc, which rewrites the suggestion, the target
 * box and the plan's target, so a target typed by hand lasts until the next recalc. A typed target
 * goes straight from its box to the plan. The sum uses m_ideal_kg, kept apart from the weight box
 * because that box may show pounds and rounds to one decimal.
 */
#include "pages/diet/calories_card.h"

#include "care/diet_tables.h"
#include "models/dog_details.h"
#include "models/meal_plan.h"
#include "store/numbers.h"
#include "store/profile.h"
#include "store/store_error.h"
#include "store/weight_units.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

CaloriesCard::CaloriesCard(MealPlan* plan, const QString& weight_unit, QWidget* parent)
    : QFrame(parent), m_plan(plan), m_lbs(weight_unit == QStringLiteral("lbs")) {
    QVBoxLayout* body = widgets::fill_card(this, QStringLiteral("Daily calories"));
    QFormLayout* f = widgets::form(body);
    m_ideal = new widgets::EasySpin;
    m_ideal->setObjectName(QStringLiteral("idealWeight"));
    m_ideal->setRange(0, m_lbs ? 264 : 120);
    m_ideal->setDecimals(1);
    m_ideal->setSingleStep(0.1);
    m_ideal->setSuffix(m_lbs ? QStringLiteral(" lbs") : QStringLiteral(" kg"));
    f->addRow(QStringLiteral("Ideal weight"), m_ideal);
    m_activity = new QComboBox;
    m_activity->setObjectName(QStringLiteral("activity"));
    // The levels are added before the signal below is connected: the first item moves the index
    // from -1 to 0, and recalc would then use m_result and m_target before they exist.
    for (const diet::ActivityLevel& a : diet::ACTIVITY())
        m_activity->addItem(a.label);
    f->addRow(QStringLiteral("Activity"), m_activity);
    connect(m_ideal, &QDoubleSpinBox::valueChanged, this, [this](double shown) {
        // The one conversion on the way to the calories, and only for a
        // weight the owner typed in pounds.
        m_ideal_kg = m_lbs ? shown / weight_units::LBS_PER_KG : shown;
        recalc();
    });
    connect(m_activity, &QComboBox::currentIndexChanged, this, &CaloriesCard::recalc);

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
    connect(m_target, &QDoubleSpinBox::valueChanged, m_plan, &MealPlan::set_daily_target);

    body->addWidget(widgets::field_hint(QStringLiteral(
        "Starts from the suggestion above — change it for an older or less active dog, or to "
        "match your vet. The meal builder and food finder both use this number.")));
    body->addWidget(widgets::field_hint(QStringLiteral(
        "It's for the IDEAL (not current) weight — confirm with your vet. Overfeeding raises "
        "glucose, so accuracy matters.")));
}

double CaloriesCard::suggested() const {
    const int i = m_activity->currentIndex();
    // The index works as a position in the table because the combo box was filled in that order;
    // no selection (-1) counts as the first level.
    const double factor = diet::ACTIVITY().value(i < 0 ? 0 : i).factor;
    return diet::daily_calories(m_ideal_kg, factor);
}

void CaloriesCard::recalc() {
    const double der = suggested();
    if (der <= 0)
        m_result->setText(QStringLiteral("Enter the ideal weight above to see a suggestion (or set "
                                         "it in My dog → Weight)."));
    else
        m_result->setText(
            QStringLiteral("Suggested daily calories ≈ <b>%1 kcal</b>.").arg(num::whole(der)));
    {
        // The plan hears the new target once below, not from the box.
        const QSignalBlocker block(m_target);
        // The box rounds to a whole number and stays within 0 to 6000, so 612.4 becomes 612.
        m_target->setValue(der);
    }
    // The box's whole kcal, as the owner sees it.
    m_plan->set_daily_target(m_target->value());
}

void CaloriesCard::reload() {
    double ideal_kg = 0;
    try {
        ideal_kg = dog_details::load().weight_ideal_kg().value_or(0);
    } catch (const storage::StoreError&) {
    }
    // A weight already in the box wins over the profile. A failed load leaves ideal_kg at 0, so
    // the box stays as it is and the recalc below still runs.
    if (ideal_kg > 0 && m_ideal->value() == 0) {
        // Blocked because the box's own handler would work the kg out again from the rounded
        // pounds: 10 kg shows as 22.0 lbs, which converts back to about 9.98 kg.
        const QSignalBlocker block(m_ideal);
        m_ideal->setValue(m_lbs ? ideal_kg * weight_units::LBS_PER_KG : ideal_kg);
        // The profile's kg as it stands, unless the box had to stop short.
        const bool clipped = m_ideal->value() >= m_ideal->maximum();
        m_ideal_kg = m_lbs && !clipped ? ideal_kg
                     : m_lbs           ? m_ideal->value() / weight_units::LBS_PER_KG
                                       : m_ideal->value();
    }
    recalc();
}
