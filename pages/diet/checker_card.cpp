/*
 * Works out the dry-matter fat and an estimated carbohydrate from the four boxes when the button
 * is pressed; typing alone changes nothing. The check first refuses figures that add up to too
 * much, then shows the fat line, then the carbohydrate line if that could be worked out. Colours
 * come from a Band by way of result_style, and for a result the band's tag ends the text. Both
 * lines keep their state between presses, so each path through check sets or hides both.
 */
#include "pages/diet/checker_card.h"

#include "food/nutrition.h"
#include "pages/diet/diet_common.h"
#include "store/numbers.h"
#include "ui/palette.h"
#include "ui/widgets.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The text colour, the ground behind it and the closing words; the tag stays empty for the red
// warning, which brings its own text.
struct Band {
    QString color;
    QString bg;
    QString tag;
};

QString result_style(const Band& b) {
    return QStringLiteral("background:%1; color:%2; border-radius:8px; padding:10px 12px; "
                          "font-size:15px; font-weight:600;")
        .arg(b.bg, b.color);
}

const QString GREEN = QStringLiteral(PALETTE_GOOD), GREEN_BG = QStringLiteral(PALETTE_GREEN_GROUND);
const QString BLUE = QStringLiteral(PALETTE_BLUE), BLUE_BG = QStringLiteral(PALETTE_SELECTED);
const QString AMBER = QStringLiteral(PALETTE_AMBER),
              AMBER_BG = QStringLiteral(PALETTE_AMBER_GROUND);
const QString RED = QStringLiteral(PALETTE_BAD), RED_BG = QStringLiteral(PALETTE_RED_GROUND);

// A limit belongs to the lower band: 10 is green, 10.1 is blue, 14 is still blue and 14.1 is
// amber.
Band fat_band(double dmb) {
    if (dmb <= 10)
        return {GREEN, GREEN_BG, QStringLiteral("very low fat (within the ≤10% target)")};
    if (dmb <= 14)
        return {BLUE, BLUE_BG, QStringLiteral("within the common ≤14% working threshold")};
    return {AMBER, AMBER_BG,
            QStringLiteral("above the commonly used 14% working threshold — not necessarily "
                           "unsuitable, ask your vet")};
}

// The word comes from nutrition::carb_band; anything but "lower" or "moderate" falls through to
// amber.
Band carb_band(const QString& band) {
    if (band == QStringLiteral("lower"))
        return {GREEN, GREEN_BG, QStringLiteral("lower carb (estimated <30% DMB)")};
    if (band == QStringLiteral("moderate"))
        return {BLUE, BLUE_BG, QStringLiteral("moderate carb (estimated 30–55% DMB)")};
    return {AMBER, AMBER_BG, QStringLiteral("higher carb (estimated >55% DMB)")};
}

QLabel* result_line(const QString& name) {
    QLabel* l = widgets::text_label(QString(), name);
    // Hidden explicitly, so that showing the card does not bring up an empty line; check shows it
    // once there is a result.
    l->hide();
    return l;
}

} // namespace

CheckerCard::CheckerCard(QWidget* parent) : QFrame(parent) {
    QVBoxLayout* body = widgets::fill_card(this, QStringLiteral("DMB fat & carb checker"));
    auto* desc = new QLabel(QStringLiteral(
        "Enter the fat%, moisture%, protein% and fibre% from the label to get the true fat "
        "content and an estimated carbohydrate level. Protein and fibre are optional — fat result "
        "always shows; carb estimate needs all four."));
    desc->setObjectName(QStringLiteral("pageDesc"));
    desc->setTextFormat(Qt::PlainText);
    desc->setWordWrap(true);
    body->addWidget(desc);
    QFormLayout* f = widgets::form(body);
    m_fat = diet_common::spin(QStringLiteral("checkFat"), 100, 1, 0.1, QStringLiteral(" %"));
    f->addRow(QStringLiteral("Fat % (as fed)"), m_fat);
    // Moisture stops at 99 rather than 100, so that some dry matter is left to relate the fat to.
    m_moist = diet_common::spin(QStringLiteral("checkMoisture"), 99, 1, 1, QStringLiteral(" %"));
    f->addRow(QStringLiteral("Moisture %"), m_moist);
    m_protein =
        diet_common::spin(QStringLiteral("checkProtein"), 100, 1, 0.1, QStringLiteral(" %"));
    f->addRow(QStringLiteral("Protein % (optional)"), m_protein);
    m_fibre = diet_common::spin(QStringLiteral("checkFibre"), 100, 1, 0.1, QStringLiteral(" %"));
    f->addRow(QStringLiteral("Fibre % (optional)"), m_fibre);
    // The doubled && shows as one &; a single one would mark a shortcut key.
    auto* check = widgets::button(QStringLiteral("Check fat && carb %"), QStringLiteral("action"));
    widgets::right_row(body, check);
    connect(check, &QPushButton::clicked, this, &CheckerCard::check);
    m_fat_line = result_line(QStringLiteral("checkFatResult"));
    body->addWidget(m_fat_line);
    m_carb_line = result_line(QStringLiteral("checkCarbResult"));
    body->addWidget(m_carb_line);
    body->addWidget(widgets::field_hint(QStringLiteral(
        "Dry foods typically show 8% moisture. Wet foods are usually 75–82%. If moisture isn't on "
        "the label, use 8% for dry and 78% for wet.")));
}

void CheckerCard::check() {
    const double fat = m_fat->value();
    const double moist = m_moist->value();
    // A box at 0 counts as not given, whether it was left alone or typed.
    auto given = [](double v) { return v == 0 ? std::nullopt : std::optional<double>(v); };
    const auto protein = given(m_protein->value());
    const auto fibre = given(m_fibre->value());
    if (nutrition::exceeds_whole(fat, moist, protein, fibre)) {
        // No figure at all: a dry-matter fat past 100 % would only mislead.
        m_fat_line->setText(diet_common::exceeds_whole_text());
        m_fat_line->setStyleSheet(result_style({RED, RED_BG, QString()}));
        m_fat_line->show();
        m_carb_line->hide();
        return;
    }
    // Dry matter is what remains without the water: 5 % fat at 78 % moisture is 5 parts of 22,
    // about 22.7 %, which lands in the amber band.
    const double dmb = nutrition::checker_dmb(fat, moist);
    const Band fb = fat_band(dmb);
    m_fat_line->setText(QStringLiteral("%1% fat (DMB) — %2").arg(num::fixed(dmb, 1), fb.tag));
    m_fat_line->setStyleSheet(result_style(fb));
    m_fat_line->show();

    const auto carb = nutrition::calc_dmb_carb(fat, protein, fibre, moist);
    if (!carb) {
        // Hides a carbohydrate result from an earlier press, which would not belong to the new
        // figures.
        m_carb_line->hide();
        return;
    }
    const Band cb = carb_band(nutrition::carb_band(carb));
    m_carb_line->setText(
        QStringLiteral("Est. carb (NFE) %1% DMB — %2").arg(num::fixed(*carb, 0), cb.tag));
    m_carb_line->setStyleSheet(result_style(cb));
    m_carb_line->show();
}
