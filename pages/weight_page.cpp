#include "pages/weight_page.h"

#include "care/chart_descriptions.h"
#include "care/text.h"
#include "content/faq_content.h"
#include "models/dog_details.h"
#include "models/exported_file.h"
#include "models/report_content.h"
#include "models/weight_log.h"
#include "store/clock.h"
#include "store/numbers.h"
#include "store/profile.h"
#include "store/store_error.h"
#include "store/weight_units.h"
#include "ui/dialogs.h"
#include "ui/faq_dialog.h"
#include "ui/fonts.h"
#include "ui/palette.h"
#include "ui/weight_chart.h"
#include "ui/widgets.h"

#include <QBuffer>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const QString KG = QStringLiteral("kg");
const QString READ_TITLE = QStringLiteral("Couldn't read your records");
const QString SAVE_TITLE = QStringLiteral("Could not save");
} // namespace

namespace weight {

QString suggested_file_name(const QString& dog_name, const QDate& today) {
    QString name = text::file_name_safe(dog_name.trimmed());
    if (name.isEmpty())
        name = QStringLiteral("Dog");
    return name + QStringLiteral(" weight ") + today.toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral(".png");
}

} // namespace weight

WeightPage::WeightPage(QWidget* parent) : Page(parent) {
    m_unit = KG;
    try {
        m_unit = dog_details::weight_unit();
    } catch (...) {
        // An unreadable settings file reads as the default unit.
    }

    const widgets::ScrollPage sp = widgets::scroll_page(this);
    QVBoxLayout* column = sp.column;
    QPushButton* faq = nullptr;
    widgets::page_title_row(
        column, QStringLiteral("Weight & body condition"), &faq,
        QStringLiteral("Frequently asked questions about weight and body condition"));
    connect_faq_button(faq, this, QStringLiteral("Weight & body condition"), WEIGHT_FAQS);
    widgets::page_desc(column,
                       QStringLiteral("Track weight over time, and find a sensible ideal weight by "
                                      "body condition \u2014 by feel, not by breed. Set the target "
                                      "with your vet."));

    // Record a weigh-in.
    QVBoxLayout* body = nullptr;
    column->addWidget(widgets::card(QStringLiteral("Record a weigh-in"), &body));
    QFormLayout* f = widgets::form(body);
    m_date = new QDateEdit;
    m_date->setObjectName(QStringLiteral("weighDate"));
    m_date->setCalendarPopup(true);
    m_date->setLocale(QLocale(QLocale::English, QLocale::UnitedStates)); // "Sep", never "Sept"
    m_date->setDisplayFormat(QStringLiteral("d MMM yyyy"));
    m_date->setDate(appclock::today());
    f->addRow(QStringLiteral("Date"), m_date);
    m_weight = new widgets::EasySpin;
    m_weight->setObjectName(QStringLiteral("weighValue"));
    m_weight->setDecimals(1);
    m_weight->setSingleStep(0.1);
    m_weight->setRange(0.0, m_unit == QStringLiteral("lbs") ? 264.0 : 120.0);
    m_weight->setSuffix(QLatin1Char(' ') + m_unit);
    f->addRow(QStringLiteral("Weight"), m_weight);
    auto* add = widgets::button(QStringLiteral("Add weigh-in"), QStringLiteral("cta"));
    widgets::right_row(body, add);

    // Body condition score.
    column->addWidget(widgets::card(QStringLiteral("Body condition score"), &body));
    m_current = widgets::page_desc(body, QStringLiteral("Current weight: \u2014"));
    m_current->setProperty("role", QStringLiteral("currentWeight"));
    f = widgets::form(body);
    m_score = new QComboBox;
    m_score->setObjectName(QStringLiteral("bcsScore"));
    for (const weight::Bcs& b : weight::BCS())
        m_score->addItem(QString::number(b.score) + QStringLiteral(" \u2014 ") + b.name, b.score);
    m_score->setCurrentIndex(4);
    f->addRow(QStringLiteral("Score (1\u20139)"), m_score);
    m_description = widgets::field_hint(QString());
    m_description->setProperty("role", QStringLiteral("scoreDescription"));
    body->addWidget(m_description);
    m_estimate = widgets::page_desc(body, QString());
    m_estimate->setProperty("role", QStringLiteral("idealEstimate"));
    auto* set_ideal_button =
        widgets::button(QStringLiteral("Set as ideal weight"), QStringLiteral("cta"));
    widgets::right_row(body, set_ideal_button);
    body->addWidget(widgets::field_hint(QStringLiteral(
        "Assess by feel \u2014 ribs, waist and tummy tuck. This is a rough guide; your "
        "vet sets the real target. (No breed charts.)")));

    // Weight over time.
    column->addWidget(widgets::card(QStringLiteral("Weight over time"), &body));
    auto* controls = new QHBoxLayout;
    auto* show_label = new QLabel(QStringLiteral("Show:"));
    show_label->setObjectName(QStringLiteral("pageDesc"));
    controls->addWidget(show_label);
    m_range = new QComboBox;
    m_range->setObjectName(QStringLiteral("range"));
    m_range->setMinimumWidth(160);
    m_range->addItems({QStringLiteral("All"), QStringLiteral("Last 12 months"),
                       QStringLiteral("Last 6 months"), QStringLiteral("Last 3 months")});
    controls->addWidget(m_range);
    controls->addSpacing(8);
    m_save_chart = widgets::button(QStringLiteral("Save chart\u2026"), QStringLiteral("action"));
    m_clear = widgets::button(QStringLiteral("Clear all"), QStringLiteral("danger"));
    controls->addLayout(widgets::right_buttons({m_save_chart, m_clear}), 1);
    body->addLayout(controls);
    m_latest = widgets::page_desc(body, QStringLiteral("No weigh-ins yet."));
    m_latest->setProperty("role", QStringLiteral("latestWeighIn"));
    m_chart = new WeightChart;
    body->addWidget(m_chart);
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("weighinList"));
    m_list->setAccessibleName(QStringLiteral("Weigh-ins"));
    m_list->setMinimumHeight(150);
    body->addWidget(m_list);
    auto* remove = widgets::button(QStringLiteral("Remove selected"), QStringLiteral("danger"));
    widgets::right_row(body, remove);
    widgets::finish_column(column);

    connect(add, &QPushButton::clicked, this, &WeightPage::add_weighin);
    connect(set_ideal_button, &QPushButton::clicked, this, &WeightPage::set_ideal);
    connect(m_score, &QComboBox::currentIndexChanged, this, [this] {
        dialogs::guarded(this, READ_TITLE, QString(), [this] { refresh_estimate(); });
    });
    connect(m_range, &QComboBox::currentIndexChanged, this,
            [this] { dialogs::guarded(this, READ_TITLE, QString(), [this] { reload(); }); });
    connect(m_save_chart, &QPushButton::clicked, this, &WeightPage::save_chart);
    connect(m_clear, &QPushButton::clicked, this, &WeightPage::clear_all);
    connect(remove, &QPushButton::clicked, this, &WeightPage::remove_selected);

    dialogs::guarded(this, READ_TITLE, QString(), [this] { reload(); });
}

bool WeightPage::stale() const {
    try {
        return dog_details::weight_unit() != m_unit;
    } catch (...) {
        return false;
    }
}

double WeightPage::current_kg() const {
    const auto kg = dog_details::load().weight_now_kg();
    return kg && *kg > 0 ? *kg : 0.0;
}

QString WeightPage::dog_name() const {
    try {
        return dog_details::load().name();
    } catch (...) {
        return QString();
    }
}

void WeightPage::refresh_estimate() {
    const weight::Bcs& b = weight::BCS().at(std::clamp(m_score->currentIndex(), 0, 8));
    m_description->setText(b.description);
    m_description->setStyleSheet(QStringLiteral("color: %1;").arg(weight::COLOUR(b.level)));

    const double current = current_kg();
    if (current <= 0) {
        m_estimate->setText(QStringLiteral("Add a weigh-in first to estimate an ideal weight."));
        return;
    }
    const double ideal = weight::estimate_ideal(current, b.score);
    const QString now = num::fixed(weight_units::convert(current, KG, m_unit), 1);
    const QString est = num::fixed(weight_units::convert(ideal, KG, m_unit), 1);
    if (b.score == 4 || b.score == 5) {
        m_estimate->setText(QStringLiteral("At this score the current weight (") + now +
                            QLatin1Char(' ') + m_unit + QStringLiteral(") is about right."));
        return;
    }
    const QString side = ideal > current ? QStringLiteral("below") : QStringLiteral("above");
    m_estimate->setText(QStringLiteral("Estimated ideal weight: about ") + est + QLatin1Char(' ') +
                        m_unit + QStringLiteral(" (current ") + now + QLatin1Char(' ') + m_unit +
                        QStringLiteral(" is ") + side + QStringLiteral(" ideal)."));
}

void WeightPage::reload() {
    const storage::DogProfile profile = dog_details::load();
    const auto now_kg = profile.weight_now_kg();
    const double current = now_kg && *now_kg > 0 ? *now_kg : 0.0;
    if (current > 0) {
        const double shown = weight_units::convert(current, KG, m_unit);
        m_current->setText(QStringLiteral("Current weight: ") + num::fixed(shown, 1) +
                           QLatin1Char(' ') + m_unit);
        if (m_weight->value() == 0)
            m_weight->setValue(num::parse(num::fixed(shown, 1)).value_or(0.0));
    } else {
        m_current->setText(QStringLiteral("Current weight: \u2014"));
    }
    refresh_estimate();

    const QList<storage::WeighIn> all = weight::sorted_weighins(weight::load());
    m_count = all.size();
    const std::optional<QDate> cutoff =
        weight::range_cutoff(m_range->currentText(), appclock::today());
    QList<QPair<QDate, double>> shown;
    QList<QDate> dates;
    for (const storage::WeighIn& w : all) {
        const QDate d = QDate::fromString(w.date, Qt::ISODate);
        if (cutoff && d < *cutoff)
            continue;
        shown.append({d, weight_units::convert(w.weight_kg, KG, m_unit)});
        dates.append(d);
    }
    const WeightChart::Points points = WeightChart::dated_points(shown);
    const auto ideal_kg = profile.weight_ideal_kg();
    std::optional<double> ideal;
    if (ideal_kg && *ideal_kg > 0)
        ideal = weight_units::convert(*ideal_kg, KG, m_unit);
    m_chart->set_data(points, ideal, dates);
    m_chart->setAccessibleDescription(
        chart_text::weight_chart(m_chart->points(), m_chart->ideal(), m_unit));

    // "Latest" is the weigh-in the current weight follows.
    if (const std::optional<storage::WeighIn> last = weight::newest(all)) {
        m_latest->setText(QStringLiteral("Latest: ") + weight_text(last->weight_kg) +
                          QStringLiteral("  \u00b7  ") + date_text(last->date));
    } else {
        m_latest->setText(QStringLiteral("No weigh-ins yet."));
    }
    m_save_chart->setEnabled(m_count > 0);
    m_clear->setEnabled(m_count > 0);

    m_list->clear();
    m_list_rows.clear();
    for (qsizetype i = all.size() - 1; i >= 0; --i) { // newest first
        const storage::WeighIn& w = all.at(i);
        if (cutoff && QDate::fromString(w.date, Qt::ISODate) < *cutoff)
            continue;
        m_list_rows.append(w);
        m_list->addItem(date_text(w.date) + QStringLiteral(" \u2014 ") + weight_text(w.weight_kg));
    }
}

QString WeightPage::weight_text(double kg) const {
    return num::fixed(weight_units::convert(kg, KG, m_unit), 1) + QLatin1Char(' ') + m_unit;
}

QString WeightPage::date_text(const QString& iso) {
    return report_content::day_month_year(iso);
}

void WeightPage::remove_selected() {
    const int row = m_list->currentRow();
    if (row < 0 || row >= m_list_rows.size() || !m_list->currentItem()->isSelected()) {
        dialogs::information(this, QStringLiteral("Pick one"),
                             QStringLiteral("Tap a weigh-in in the list first."));
        return;
    }
    const storage::WeighIn chosen = m_list_rows.at(row);
    if (dialogs::ask(this, QStringLiteral("Remove weigh-in?"),
                     QStringLiteral("Remove the weigh-in of %1 (%2)?")
                         .arg(date_text(chosen.date), weight_text(chosen.weight_kg)),
                     {QStringLiteral("Remove weigh-in"), QStringLiteral("Keep it")}, 1) != 0)
        return;
    const dialogs::OnceScope once;
    if (!dialogs::guarded(this, SAVE_TITLE, QStringLiteral("The weigh-in has not been removed."),
                          [&] { weight::remove(chosen); }))
        return;
    dialogs::guarded(this, SAVE_TITLE,
                     QStringLiteral("The weigh-in was removed, but the current weight in the "
                                    "profile could not be updated."),
                     [] { weight::follow_newest(); });
    dialogs::guarded(this, READ_TITLE, QString(), [this] { reload(); });
}

void WeightPage::add_weighin() {
    const double entered = m_weight->value();
    if (entered <= 0) {
        dialogs::warning(this, QStringLiteral("Weight needed"),
                         QStringLiteral("Please enter a weight above zero."));
        return;
    }
    const double kg = weight_units::convert(entered, m_unit, KG);
    const QDate date = m_date->date();
    QList<storage::WeighIn> same_day;
    if (!dialogs::guarded(this, SAVE_TITLE, QStringLiteral("The weigh-in has not been saved."),
                          [&] { same_day = weight::on_date(weight::load(), date); }))
        return;
    bool replace = false;
    if (!same_day.isEmpty()) {
        const int answer = dialogs::ask(
            this, QStringLiteral("Already weighed that day"),
            QStringLiteral("There's already a weigh-in on %1 (%2). Replace it?")
                .arg(date_text(same_day.first().date), weight_text(same_day.first().weight_kg)),
            {QStringLiteral("Replace"), QStringLiteral("Keep both"), QStringLiteral("Cancel")}, 2);
        if (answer != 0 && answer != 1)
            return;
        replace = answer == 0;
    }
    // The log and the profile are two writes; a disk that cannot confirm
    // either is told once.
    const dialogs::OnceScope once;
    if (!dialogs::guarded(this, SAVE_TITLE, QStringLiteral("The weigh-in has not been saved."),
                          [&] { replace ? weight::replace(date, kg) : weight::add(date, kg); }))
        return;

    // The current weight follows the newest-dated weigh-in.
    const bool updated = dialogs::guarded(
        this, SAVE_TITLE,
        QStringLiteral("The weigh-in was recorded, but the current weight in the profile could not "
                       "be updated."),
        [] { weight::follow_newest(); });
    if (updated)
        dialogs::information(this, QStringLiteral("Added"), QStringLiteral("Weigh-in recorded."));
    dialogs::guarded(this, READ_TITLE, QString(), [this] { reload(); });
}

void WeightPage::set_ideal() {
    double current = 0;
    if (!dialogs::guarded(this, READ_TITLE, QString(), [&] { current = current_kg(); }))
        return;
    if (current <= 0) {
        dialogs::warning(this, QStringLiteral("Weight needed"),
                         QStringLiteral("Add a weigh-in first, then set the ideal weight."));
        return;
    }
    const int score = m_score->currentData().toInt();
    const double ideal = weight::estimate_ideal(current, score);
    if (!dialogs::guarded(this, SAVE_TITLE, QStringLiteral("The ideal weight has not been set."),
                          [&] { weight::set_ideal(ideal); }))
        return;
    dialogs::information(this, QStringLiteral("Ideal weight set"),
                         QStringLiteral("Ideal weight set to about ") +
                             num::fixed(weight_units::convert(ideal, KG, m_unit), 1) +
                             QLatin1Char(' ') + m_unit +
                             QStringLiteral(". Do check it with your vet."));
    dialogs::guarded(this, READ_TITLE, QString(), [this] { reload(); });
}

QImage WeightPage::compose_image() const {
    // The chart as it is on screen, on white: rendered without the window
    // background that grab() would paint under it.
    const QSize chart_size = m_chart->size();
    const int width = std::max(640, chart_size.width());
    QImage canvas(width, chart_size.height() + 56, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(QColor(QStringLiteral(PALETTE_WHITE)));
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    QString name = dog_name();
    if (name.isEmpty())
        name = QStringLiteral("Dog");
    QFont title = fonts::at_points(13);
    title.setWeight(QFont::DemiBold);
    p.setFont(title);
    p.setPen(QColor(QStringLiteral(PALETTE_INK)));
    p.drawText(QRect(16, 10, width - 32, 22), Qt::AlignLeft | Qt::AlignVCenter,
               name + QStringLiteral(" \u2014 weight over time"));
    p.setFont(fonts::at_points(10));
    p.setPen(QColor(QStringLiteral(PALETTE_MUTED)));
    p.drawText(QRect(16, 33, width - 32, 18), Qt::AlignLeft | Qt::AlignVCenter, m_latest->text());
    p.end();
    m_chart->render(&canvas, QPoint(0, 56), QRegion(), QWidget::DrawChildren);
    return canvas;
}

void WeightPage::save_chart() {
    if (m_count == 0) {
        dialogs::information(this, QStringLiteral("Nothing to save"),
                             QStringLiteral("Add a weigh-in first."));
        return;
    }
    const QString path =
        dialogs::save_file_name(this, QStringLiteral("Save chart as image"),
                                weight::suggested_file_name(dog_name(), appclock::today()),
                                QStringLiteral("PNG image (*.png)"));
    if (path.isEmpty())
        return;
    const QImage image = compose_image();
    const bool saved = dialogs::guarded(
        this, QStringLiteral("Could not save"),
        QStringLiteral("Sorry, the image could not be saved there."), [&] {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            if (!image.save(&buffer, "PNG"))
                throw storage::StoreError(QStringLiteral("The image could not be encoded."));
            exported_file::write(path, bytes);
        });
    if (saved)
        dialogs::information(this, QStringLiteral("Saved"), QStringLiteral("Chart image saved."));
}

void WeightPage::clear_all() {
    bool any = false;
    if (!dialogs::guarded(this, READ_TITLE, QString(), [&] { any = !weight::load().isEmpty(); }))
        return;
    if (!any) {
        dialogs::information(this, QStringLiteral("Nothing to clear"),
                             QStringLiteral("There are no weigh-ins yet."));
        return;
    }
    if (!dialogs::question(this, QStringLiteral("Clear all weigh-ins?"),
                           QStringLiteral("This permanently deletes the whole weight history, and "
                                          "cannot be undone.\n\nAre you sure?"),
                           QStringLiteral("Clear all weigh-ins"), QStringLiteral("Keep them")))
        return;
    if (!dialogs::guarded(this, QStringLiteral("Could not clear"),
                          QStringLiteral("The weight history has not been cleared."),
                          [] { weight::clear(); }))
        return;
    dialogs::information(this, QStringLiteral("Cleared"),
                         QStringLiteral("Weight history cleared."));
    dialogs::guarded(this, READ_TITLE, QString(), [this] { reload(); });
}
