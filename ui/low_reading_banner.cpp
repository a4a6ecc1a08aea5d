#include "ui/low_reading_banner.h"

#include "ui/app_events.h"
#include "ui/palette.h"
#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

LowReadingBanner::LowReadingBanner(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("lowReadingBanner"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 10, 14, 10);
    layout->setSpacing(12);
    m_text = new QLabel;
    m_text->setProperty("role", QStringLiteral("lowReading"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    layout->addWidget(m_text, 1);
    m_emergency = widgets::button(glucose::OPEN_EMERGENCY, QStringLiteral("danger"));
    connect(m_emergency, &QPushButton::clicked, AppEvents::instance(),
            &AppEvents::emergency_requested);
    layout->addWidget(m_emergency, 0, Qt::AlignVCenter);
    hide();
}

void LowReadingBanner::show_for(glucose::Level level, const QString& reading) {
    if (level == glucose::Level::Ordinary) {
        hide();
        return;
    }
    const QString colour = glucose::level_colour(level);
    const bool hypo = level == glucose::Level::Hypo;
    setStyleSheet(
        QStringLiteral("QFrame#lowReadingBanner { background: %1; border: 2px solid %2; "
                       "border-radius: 10px; }")
            .arg(hypo ? QStringLiteral(PALETTE_BAD_GROUND) : QStringLiteral(PALETTE_WARN_GROUND),
                 colour));
    m_text->setStyleSheet(
        QStringLiteral("color: %1; font-size: 16px; font-weight: 600;").arg(colour));
    m_text->setText(glucose::saved_message(level, reading));
    m_emergency->setVisible(hypo);
    show();
}
