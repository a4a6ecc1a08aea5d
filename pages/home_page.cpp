#include "pages/home_page.h"

#include "care/dose_log.h"
#include "care/dosing.h"
#include "care/glucose.h"
#include "models/daily_check.h"
#include "models/dog_details.h"
#include "models/dose_book.h"
#include "models/readings_log.h"
#include "models/weight_log.h"
#include "store/clock.h"
#include "store/numbers.h"
#include "store/profile.h"
#include "store/records.h"
#include "store/settings.h"
#include "store/store_error.h"
#include "store/weight_units.h"
#include "ui/app_events.h"
#include "ui/dialogs.h"
#include "ui/log_dose_dialog.h"
#include "ui/palette.h"
#include "ui/text_fit.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const char* GETTING_STARTED =
    R"(<p style='margin:0 0 8px 0;'><b>Start with the profile.</b> Go to <b>My dog → Profile</b> and fill in your dog's details, ideal weight and insulin routine first. The <b>Diet &amp; weight</b> tools use the ideal weight and feeding frequency from there to work out daily calories and grams per meal, so they can't show sensible numbers until it's filled in.</p>
<p style='margin:0 0 8px 0;'><b>The daily record</b>, below, is a quick note on how your dog seems today. It builds a dated history for your vet, separate from glucose readings.</p>
<p style='margin:0 0 8px 0;'><b>Monitoring</b> is where you log glucose readings and build a curve for the day; <b>Diet &amp; weight</b> works out meals once the profile is set; and <b>Weight &amp; body condition</b> (in My dog) tracks weight over time.</p>
<p style='margin:0;'><b>Stuck on anything?</b> Many pages have their own <b>FAQs</b> button, top right, and the <b>FAQs</b> section holds them all.</p>)";

struct Metric {
    QFrame* frame = nullptr;
    widgets::ElidedLabel* value = nullptr;
    widgets::ElidedLabel* sub = nullptr;
};

Metric metric_card(const QString& caption) {
    Metric m;
    m.frame = new QFrame;
    m.frame->setObjectName(QStringLiteral("card"));
    auto* layout = new QVBoxLayout(m.frame);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(2);
    auto* key = new widgets::MeasuredLabel(caption);
    key->setObjectName(QStringLiteral("cardKey"));
    layout->addWidget(key);
    // A long name or breed is cut with "…" rather than widening the card.
    m.value = new widgets::ElidedLabel(QStringLiteral("\u2014"));
    m.value->setObjectName(QStringLiteral("cardVal"));
    layout->addWidget(m.value);
    m.sub = new widgets::ElidedLabel;
    m.sub->setObjectName(QStringLiteral("cardSub"));
    layout->addWidget(m.sub);
    // The three cards share the row equally, whatever they hold.
    m.frame->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return m;
}

} // namespace

HomePage::HomePage(QWidget* parent) : Page(parent) {
    connect(AppEvents::instance(), &AppEvents::doses_changed, this, &HomePage::refresh_insulin);
    const widgets::ScrollPage sp = widgets::scroll_page(this);
    QVBoxLayout* column = sp.column;
    widgets::page_title_row(column, QStringLiteral("Home"), nullptr);
    // One line that does not wrap: a long name ends in "…".
    m_subtitle = new widgets::ElidedLabel;
    m_subtitle->setObjectName(QStringLiteral("pageDesc"));
    column->addWidget(m_subtitle);

    const Metric dog = metric_card(QStringLiteral("Your dog"));
    const Metric dose = metric_card(QStringLiteral("Next dose due"));
    const Metric weight = metric_card(QStringLiteral("Latest weight"));
    const Metric glucose = metric_card(QStringLiteral("Latest glucose"));
    auto* metrics = new widgets::CardGrid({dog.frame, dose.frame, weight.frame, glucose.frame}, 10);
    metrics->setObjectName(QStringLiteral("metricCards"));
    m_glucose_val = glucose.value;
    m_glucose_sub = glucose.sub;
    m_dog_val = dog.value;
    m_dog_sub = dog.sub;
    m_dose_val = dose.value;
    m_dose_val->setKeptWhole(true); // "tomorrow 07:30" cut would hide the time
    m_dose_sub = dose.sub;
    m_weight_val = weight.value;
    m_weight_sub = weight.sub;
    column->addWidget(metrics);

    QVBoxLayout* body = nullptr;
    QFrame* insulin = widgets::card(QStringLiteral("Insulin today"), &m_insulin_card);
    m_insulin_rows = new QWidget;
    m_insulin_card->addWidget(m_insulin_rows);
    body = m_insulin_card;
    body->addWidget(widgets::field_hint(QStringLiteral(
        "Missed a dose? Don't double up \u2014 if you're not sure it was given, don't give "
        "another, and ask your vet what to do.")));
    column->addWidget(insulin);

    column->addWidget(widgets::card(QStringLiteral("Daily record"), &body));
    m_saved = new QLabel;
    m_saved->setObjectName(QStringLiteral("savedToday"));
    m_saved->setTextFormat(Qt::PlainText);
    m_saved->setStyleSheet(QStringLiteral("color: " PALETTE_GOOD "; font-size: 14px;"));
    m_saved->setVisible(false);
    body->addWidget(m_saved);
    m_record_line = widgets::page_desc(body, QString());
    m_status = new widgets::MeasuredLabel;
    m_status->setObjectName(QStringLiteral("obsStatus"));
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);
    body->addWidget(m_status);
    QFormLayout* f = widgets::form(body);
    for (const daily_check::Item& item : daily_check::items()) {
        auto* box = new QComboBox;
        box->setObjectName(QStringLiteral("obs_") + item.name);
        box->addItems(daily_check::answers());
        widgets::add_row(f, widgets::amp(item.label), box);
        connect(box, &QComboBox::currentIndexChanged, this, &HomePage::apply_status);
        // Choosing counts even when the choice is the start value ("Normal").
        connect(box, &QComboBox::activated, this, [this] {
            m_answered = true;
            apply_status();
        });
        m_answers.append(box);
    }
    m_notes = new QLineEdit;
    m_notes->setObjectName(QStringLiteral("obsNotes"));
    m_notes->setPlaceholderText(QStringLiteral("Anything else you've noticed (optional)"));
    widgets::add_row(f, QStringLiteral("Notes"), m_notes);
    auto* save = widgets::button(QStringLiteral("Save today's record"), QStringLiteral("cta"));
    connect(save, &QPushButton::clicked, this, &HomePage::save_today);
    widgets::right_row(body, save);
    body->addWidget(widgets::field_hint(QStringLiteral(
        "You'll usually spot changes yourself \u2014 the real value here is the dated record this "
        "builds for your vet. (A blood test is for when something changes, not a daily job.)")));

    // A newcomer's first card, at the top until the profile is saved.
    m_getting_started = widgets::card(QStringLiteral("Getting started"), &body);
    column->insertWidget(column->indexOf(m_subtitle) + 1, m_getting_started);
    auto* guide = new widgets::MeasuredLabel(QString::fromUtf8(GETTING_STARTED));
    guide->setObjectName(QStringLiteral("pageDesc"));
    guide->setTextFormat(Qt::RichText);
    guide->setWordWrap(true);
    body->addWidget(guide);
    widgets::finish_column(column);

    try {
        reload();
    } catch (...) {
        // The first arrival at Home reloads again and reports the failure.
        apply_status();
    }
}

void HomePage::reload() {
    const storage::DogProfile p = dog_details::load();
    widgets::set_shown(m_getting_started, p.empty());
    const QString name = p.name();
    const QString called = name.isEmpty() ? QStringLiteral("your dog") : name;
    m_subtitle->setText(called +
                        QStringLiteral(" at a glance \u2014 and today's record for the vet."));
    m_record_line->setText(
        QStringLiteral("A quick daily note on how ") + widgets::breakable(called) +
        QStringLiteral(" is doing \u2014 it builds up a history your vet can see."));
    m_dog_val->setText(name.isEmpty() ? QStringLiteral("\u2014") : name);
    m_dog_sub->setText(p.breed());

    const std::optional<storage::WeighIn> latest = weight::newest(weight::load());
    if (latest) {
        const QString unit = dog_details::weight_unit();
        m_weight_val->setText(
            num::fixed(weight_units::convert(latest->weight_kg, QStringLiteral("kg"), unit), 1) +
            QLatin1Char(' ') + unit);
        m_weight_sub->setText(
            QLocale(QLocale::English, QLocale::UnitedStates)
                .toString(QDate::fromString(latest->date, Qt::ISODate), QStringLiteral("dd MMM")));
    } else if (const std::optional<double> kg = p.weight_now_kg(); kg && *kg > 0) {
        // No weigh-in yet, but the owner gave a weight: said, and said whose.
        const QString unit = dog_details::weight_unit();
        m_weight_val->setText(QStringLiteral("\u2014"));
        m_weight_sub->setText(
            QStringLiteral("(%1 %2, from the profile)")
                .arg(num::fixed(weight_units::convert(*kg, QStringLiteral("kg"), unit), 1), unit));
    } else {
        m_weight_val->setText(QStringLiteral("\u2014"));
        m_weight_sub->setText(QStringLiteral("no weigh-ins yet"));
    }

    refresh_glucose();
    refresh_time();
    load_today();
}

void HomePage::refresh_glucose() {
    const QList<storage::Reading> latest = readings_log::latest(1);
    std::optional<double> value;
    if (!latest.isEmpty())
        value = latest.first().number();
    if (!value) {
        m_glucose_val->setText(QStringLiteral("\u2014"));
        m_glucose_val->setStyleSheet(QString());
        m_glucose_sub->setText(QStringLiteral("No readings yet"));
        return;
    }
    const storage::Reading& r = latest.first();
    const QString unit = glucose::unit_from_setting(settings::get(settings::glucose_unit));
    const double shown = glucose::convert(*value, r.unit, unit);
    m_glucose_val->setText(glucose::disp(shown, unit) + QLatin1Char(' ') + unit);
    // Coloured as a low reading is wherever it is listed.
    const QString colour = glucose::level_colour(glucose::level(shown, unit));
    m_glucose_val->setStyleSheet(colour.isEmpty() ? QString()
                                                  : QStringLiteral("color: %1;").arg(colour));
    m_glucose_sub->setText(glucose::day_month(r.date) + QLatin1Char(' ') + r.time.trimmed());
}

void HomePage::refresh_time() {
    show_saved(); // a save from yesterday says nothing once the day has turned
    refresh_insulin();
    std::optional<QPair<QString, QString>> due;
    try {
        due = dosing::parts(dog_details::load());
    } catch (...) {
        // Called on every tick: an unreadable profile reads as no dose times.
    }
    if (due) {
        m_dose_val->setText(due->first);
        m_dose_sub->setText(due->second);
    } else {
        m_dose_val->setText(QStringLiteral("\u2014"));
        m_dose_sub->setText(QStringLiteral("set times in My dog"));
    }
}

void HomePage::refresh_insulin() {
    QList<dose_log::HomeRow> rows;
    QString trouble;
    try {
        rows = dose_log::home_rows(dog_details::load(), dose_book::recent(appclock::today()),
                                   appclock::now());
    } catch (...) {
        // Called on every tick: the reason is shown in the card, not in a box.
        trouble = dialogs::describe(std::current_exception());
    }
    QStringList shown{trouble};
    for (const dose_log::HomeRow& r : rows)
        shown.append(QString::number(int(r.state)) + r.text);
    // Rebuilt only when something changed (a time turns amber, a dose logged
    // elsewhere turns green), so the minute's tick moves no keyboard focus.
    if (shown == m_insulin_shown)
        return;
    m_insulin_shown = shown;
    // The old rows leave the page at once but are deleted later: their
    // button may be the one being clicked.
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("insulinRows"));
    auto* rows_layout = new QVBoxLayout(box);
    rows_layout->setContentsMargins(0, 0, 0, 0);
    rows_layout->setSpacing(6);
    delete m_insulin_card->replaceWidget(m_insulin_rows, box);
    m_insulin_rows->hide();
    m_insulin_rows->setParent(nullptr);
    m_insulin_rows->deleteLater();
    m_insulin_rows = box;

    auto line = [](const QString& text, const QString& name) {
        return widgets::text_label(text, name);
    };
    if (!trouble.isEmpty()) {
        rows_layout->addWidget(line(QStringLiteral("The doses logged can't be read: ") + trouble,
                                    QStringLiteral("insulinRow")));
        return;
    }
    if (rows.isEmpty()) {
        QLabel* none = line(QStringLiteral("Set dose times in My dog to see today's doses here."),
                            QStringLiteral("insulinRow"));
        auto* row = new QHBoxLayout;
        row->addWidget(none, 1);
        auto* log = widgets::button(QStringLiteral("Log dose\u2026"), QStringLiteral("action"));
        connect(log, &QPushButton::clicked, this, &HomePage::log_dose);
        row->addWidget(log);
        rows_layout->addLayout(row);
        return;
    }
    for (const dose_log::HomeRow& r : rows) {
        auto* row = new QHBoxLayout;
        QLabel* label = line(r.text, QStringLiteral("insulinRow"));
        if (r.state == dose_log::RowState::Logged)
            label->setStyleSheet(QStringLiteral("color: " PALETTE_GOOD "; font-size: 15px;"));
        else if (r.state == dose_log::RowState::Twice)
            label->setStyleSheet(
                QStringLiteral("color: " PALETTE_BAD "; font-size: 15px; font-weight: 600;"));
        else if (r.state == dose_log::RowState::Missed)
            label->setStyleSheet(QStringLiteral("color: " PALETTE_WARN "; font-size: 15px;"));
        else
            label->setStyleSheet(QStringLiteral("font-size: 15px;"));
        row->addWidget(label, 1);
        if (r.state != dose_log::RowState::Logged && r.state != dose_log::RowState::Twice) {
            auto* log = widgets::button(QStringLiteral("Log dose\u2026"), QStringLiteral("action"));
            // Several rows have this button; a screen reader says whose.
            log->setAccessibleDescription(r.text);
            connect(log, &QPushButton::clicked, this, &HomePage::log_dose);
            row->addWidget(log);
        }
        rows_layout->addLayout(row);
    }
}

void HomePage::log_dose() {
    double units = 0;
    try {
        units = dog_details::load().dose_units().value_or(0.0);
    } catch (...) {
        // An unreadable profile leaves the units for the owner to type.
    }
    // The card follows through doses_changed.
    LogDoseDialog::log_dose(this, units);
}

void HomePage::read_ahead(ReadPart part) {
    using Reads = std::initializer_list<std::function<void()>>;
    const Reads folder{[] { dog_details::load(); }, [] { dog_details::weight_unit(); }};
    const Reads readings{[] { readings_log::latest(1); }};
    const Reads others{
        [] { weight::load(); },
        [] { settings::get(settings::glucose_unit); },
        [] { dose_book::recent(appclock::today()); },
        [] { daily_check::load(); },
    };
    const Reads& reads = part == ReadPart::Folder     ? folder
                         : part == ReadPart::Readings ? readings
                                                      : others;
    for (const std::function<void()>& read : reads) {
        try {
            read();
        } catch (...) {
            // The page reads it again and tells the owner why it can't.
        }
    }
}

void HomePage::load_today() {
    const daily_check::Today today = daily_check::load();
    const std::optional<storage::Observation>& row = today.record;
    for (int i = 0; i < m_answers.size(); ++i) {
        QComboBox* box = m_answers.at(i);
        const QSignalBlocker block(box);
        const QString stored = row ? (*row).*daily_check::items().at(i).answer : QString();
        const int index = static_cast<int>(daily_check::answers().indexOf(stored));
        box->setCurrentIndex(index < 0 ? 0 : index);
    }
    m_notes->setText(row ? row->notes : QString());
    m_answered = row.has_value();
    m_saved_at = today.saved_at;
    show_saved();
    apply_status();
}

void HomePage::show_saved() {
    const bool today = m_saved_at.isValid() && m_saved_at.date() == appclock::today();
    if (today)
        m_saved->setText(QStringLiteral("Saved today at %1.")
                             .arg(m_saved_at.time().toString(QStringLiteral("HH:mm"))));
    widgets::set_shown(m_saved, today);
}

void HomePage::apply_status() {
    QList<int> levels;
    for (QComboBox* box : m_answers)
        levels.append(box->currentIndex());
    const daily_check::Status status = daily_check::status(levels, m_answered);
    const char* colour = PALETTE_SLATE;
    switch (status) {
    case daily_check::Status::Unchecked:
        break;
    case daily_check::Status::Good:
        colour = PALETTE_GOOD;
        break;
    case daily_check::Status::Warn:
        colour = PALETTE_WARN;
        break;
    case daily_check::Status::Bad:
        colour = PALETTE_BAD;
        break;
    }
    m_status->setStyleSheet(
        QStringLiteral("color: %1; font-size: 13px;").arg(QLatin1String(colour)));
    m_status->setText(daily_check::message(status));
}

void HomePage::save_today() {
    storage::Observation record;
    for (int i = 0; i < m_answers.size(); ++i)
        record.*daily_check::items().at(i).answer = m_answers.at(i)->currentText();
    record.notes = m_notes->text().trimmed();
    if (!dialogs::guarded(this, QStringLiteral("Could not save"),
                          QStringLiteral("Today's check has not been saved."),
                          [&] { m_saved_at = daily_check::save(record, appclock::now()); }))
        return;
    m_answered = true;
    apply_status();
    show_saved();
    dialogs::information(this, QStringLiteral("Saved"),
                         QStringLiteral("Today's check has been saved."));
}
