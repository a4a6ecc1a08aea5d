#include "pages/emergency.h"

#include "care/dose_log.h"
#include "care/text.h"
#include "care/who_to_phone.h"
#include "models/dog_details.h"
#include "models/dose_book.h"
#include "models/weight_log.h"
#include "store/clock.h"
#include "store/profile.h"
#include "store/records.h"
#include "ui/palette.h"
#include "ui/text_fit.h"
#include "ui/widgets.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QLabel* text_line(const QString& text, int px, const QString& colour, bool bold = false) {
    QLabel* label = widgets::text_label(text);
    label->setStyleSheet(QStringLiteral("font-size: %1px; color: %2;%3")
                             .arg(QString::number(px), colour,
                                  bold ? QStringLiteral(" font-weight: 600;") : QString()));
    return label;
}

QLabel* banner(const QString& text, const QString& background) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("background: %1; color: " PALETTE_WHITE
                                        "; font-size: 16px; "
                                        "font-weight: 600; padding: 11px 14px; border-radius: 8px;")
                             .arg(background));
    return label;
}

QFrame* plain_card(QVBoxLayout** body) {
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("card"));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(18, 14, 18, 16);
    layout->setSpacing(8);
    *body = layout;
    return frame;
}

QString steps_list() {
    QString html = QStringLiteral("<ol style='margin:0 0 0 -18px;'>");
    for (const QString& step : emergency::HYPO_STEPS)
        html += QStringLiteral("<li style='margin-bottom:7px;'>") + text::esc(step) +
                QStringLiteral("</li>");
    return html + QStringLiteral("</ol>");
}

// Who to phone, first on the card so that no one has to scroll for it: the
// vet, then the out-of-hours clinic, each phone in large type.
QFrame* phone_card(const storage::DogProfile& profile) {
    QVBoxLayout* body = nullptr;
    QFrame* frame = plain_card(&body);
    auto add = [&](const QString& heading_text, const who_to_phone::Contact& c,
                   const QString& name) {
        auto* heading = new QLabel(heading_text);
        heading->setObjectName(QStringLiteral("sectionTitle"));
        body->addWidget(heading);
        if (!c.who.isEmpty()) {
            QLabel* line = text_line(widgets::breakable(c.who), 14, QStringLiteral(PALETTE_INK));
            line->setObjectName(name + QStringLiteral("Line"));
            body->addWidget(line);
        }
        if (!c.phone.isEmpty()) {
            QLabel* phone =
                text_line(widgets::breakable(c.phone), 23, QStringLiteral(PALETTE_BLUE), true);
            phone->setObjectName(name + QStringLiteral("Phone"));
            phone->setTextInteractionFlags(Qt::TextSelectableByMouse);
            body->addWidget(phone);
        }
    };
    // A practice alone names no one to ask for and no number to ring.
    const QString vet_name = profile.vet_name();
    const who_to_phone::Contact vet = who_to_phone::vet(profile);
    if (!vet_name.isEmpty() || !vet.phone.isEmpty()) {
        add(QStringLiteral("Your vet"), vet, QStringLiteral("vet"));
    } else {
        auto* heading = new QLabel(QStringLiteral("Your vet"));
        heading->setObjectName(QStringLiteral("sectionTitle"));
        body->addWidget(heading);
        body->addWidget(
            widgets::field_hint(QStringLiteral("Add your vet's name and number in My dog, so "
                                               "they're right here when you need them.")));
    }
    const who_to_phone::Contact clinic = who_to_phone::emergency_clinic(profile);
    if (!clinic.empty())
        add(QStringLiteral("Emergency (out-of-hours) clinic"), clinic, QStringLiteral("clinic"));
    return frame;
}

} // namespace

EmergencyDialog::EmergencyDialog(QWidget* parent) : QDialog(parent) {
    // Read once as the card is built; an unreadable record reads as none:
    // the card must always open.
    storage::DogProfile profile;
    QList<storage::WeighIn> weighins;
    QList<dose_log::LoggedDose> doses;
    QString unit = QStringLiteral("kg");
    try {
        profile = dog_details::load();
        weighins = weight::load();
        unit = dog_details::weight_unit();
        doses = dose_book::logged();
    } catch (...) {
        // What could be read stands; the rest reads as not saved.
    }
    const QString name = profile.name();
    setWindowTitle(QStringLiteral("Emergency"));
    setMinimumSize(560, 640);
    setModal(true);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("scroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    column->addWidget(
        text_line(QStringLiteral(
                      "If your dog is unconscious, collapsed or fitting, this is an emergency: rub "
                      "honey on the gums (never pour anything into the mouth) and phone your vet "
                      "now."),
                  14, QStringLiteral(PALETTE_INK)));
    column->addWidget(phone_card(profile));
    // What an emergency vet asks first.
    QLabel* today = text_line(who_to_phone::todays_insulin(doses, appclock::today()), 15,
                              QStringLiteral(PALETTE_INK), true);
    today->setObjectName(QStringLiteral("todaysInsulin"));
    column->addWidget(today);
    column->addWidget(banner(QStringLiteral("Hypo \u2014 low blood sugar \u2014 act now"),
                             QStringLiteral(PALETTE_BAD)));

    QVBoxLayout* body = nullptr;
    column->addWidget(plain_card(&body));
    QLabel* honey =
        text_line(who_to_phone::honey_line(name.isEmpty() ? QStringLiteral("your dog") : name,
                                           who_to_phone::latest_weight_kg(weighins, profile), unit),
                  15, QStringLiteral(PALETTE_BAD), true);
    honey->setObjectName(QStringLiteral("honeyLine"));
    body->addWidget(honey);
    auto* steps = new QLabel(steps_list());
    steps->setObjectName(QStringLiteral("hypoSteps"));
    steps->setTextFormat(Qt::RichText);
    steps->setWordWrap(true);
    steps->setStyleSheet(QStringLiteral("font-size: 15px; color: " PALETTE_INK ";"));
    body->addWidget(steps);
    body->addWidget(widgets::field_hint(emergency::HYPO_SIGNS));

    column->addWidget(
        banner(QStringLiteral("High blood sugar / ketones \u2014 phone your vet straight away "
                              "(the same day)"),
               QStringLiteral(PALETTE_WARN)));
    column->addWidget(plain_card(&body));
    body->addWidget(text_line(QStringLiteral("Watch for: ") + emergency::DKA_SIGNS, 14,
                              QStringLiteral(PALETTE_INK)));
    body->addWidget(widgets::field_hint(QStringLiteral(
        "Left unchecked these can build to a dangerous state (ketoacidosis). If you see them, or "
        "ketones over 'trace' on a urine strip, phone your vet straight away (the same day).")));

    column->addStretch(1);

    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    auto* close = widgets::button(QStringLiteral("Close"), QStringLiteral("cta"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(close);
    outer->addLayout(row);
}
