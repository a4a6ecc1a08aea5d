/*
 * Shows the diet targets of one weight group at a time. Each chip is made from a profile in
 * diet::PROFILES() and carries its key; a tap hands the key to show_profile(), which looks the
 * profile up again and writes its figures as a small table into the guidance label. That label
 * stays hidden until a key has matched.
 */
#include "pages/diet/targets_card.h"

#include "care/diet_tables.h"
#include "care/text.h"
#include "ui/chip_row.h"
#include "ui/widgets.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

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

} // namespace

TargetsCard::TargetsCard(QWidget* parent) : QFrame(parent) {
    QVBoxLayout* body = widgets::fill_card(this, QStringLiteral("Diet targets for your dog"));
    body->addWidget(widgets::rich_label(TARGETS_DESC, QStringLiteral("pageDesc")));
    ChipRow::Options options;
    for (const diet::DietProfile& p : diet::PROFILES())
        options.append({p.label, p.key});
    // The callback ends in m_guidance, which is made only further down, so it must not run while
    // the chips are being built.
    auto* chips = new ChipRow(
        options, [this](const QString& key) { show_profile(key); }, std::nullopt);
    chips->setObjectName(QStringLiteral("profileChips"));
    body->addWidget(chips);
    m_guidance = widgets::rich_label(QString(), QStringLiteral("pageDesc"));
    m_guidance->setObjectName(QStringLiteral("targetsGuidance"));
    m_guidance->hide();
    body->addWidget(m_guidance);
    auto* hint = widgets::field_hint(TARGETS_HINT);
    body->addWidget(hint);
}

// The first profile with the key wins; an unknown key changes nothing, so the last table stays.
void TargetsCard::show_profile(const QString& key) {
    for (const diet::DietProfile& p : diet::PROFILES()) {
        if (p.key != key)
            continue;
        auto cell_row = [](const QString& a, const QString& b) {
            return QStringLiteral("<tr><td>%1</td><td>%2</td></tr>")
                .arg(text::esc(a), text::esc(b));
        };
        QString html = QStringLiteral("<table cellspacing='6'><tr><th align='left'>Target (dry "
                                      "matter basis)</th><th align='left'>%1</th></tr>")
                           .arg(text::esc(p.label));
        // Each piece fills its own place markers before it is joined on, so a % sign in the
        // figures is never read as a marker by a later arg().
        html += cell_row(QStringLiteral("Protein"), p.protein);
        html += cell_row(QStringLiteral("Fibre"), p.fibre);
        html += cell_row(QStringLiteral("Fat"), p.fat);
        html += cell_row(QStringLiteral("Carbohydrate (Est., NFE)"), p.carb);
        html += QStringLiteral("</table><p style='margin-top:8px;'>%1</p>").arg(text::esc(p.note));
        // The text goes in before the label is shown, so the label never appears empty.
        m_guidance->setText(html);
        m_guidance->show();
        return;
    }
}
