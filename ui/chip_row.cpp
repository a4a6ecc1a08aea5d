#include "ui/chip_row.h"

#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

ChipRow::ChipRow(const Options& options, const std::function<void(const QString&)>& handler,
                 std::optional<int> default_index, const QString& lead_label, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    if (!lead_label.isEmpty()) {
        auto* lead = new QLabel(lead_label);
        lead->setTextFormat(Qt::PlainText);
        row->addWidget(lead);
    }
    for (int i = 0; i < options.size(); ++i) {
        auto* chip = widgets::button(widgets::amp(options.at(i).first), QStringLiteral("chip"));
        chip->setCheckable(true);
        chip->setChecked(default_index && *default_index == i);
        chip->setCursor(Qt::PointingHandCursor);
        if (chip->isChecked())
            m_current = chip;
        const QString value = options.at(i).second;
        // Toggled, not clicked: a screen reader's "Toggle" action flips the
        // check without a click, and must choose the chip all the same.
        connect(chip, &QPushButton::toggled, this, [this, chip, value, handler](bool on) {
            if (!on) {
                // Turning the chosen chip off chooses it again, as a
                // second click on it always has.
                if (chip == m_current)
                    chip->setChecked(true);
                return;
            }
            m_current = chip;
            for (QPushButton* c : m_chips)
                if (c != chip)
                    c->setChecked(false);
            handler(value);
        });
        row->addWidget(chip);
        m_chips.append(chip);
    }
    row->addStretch(1);
}
