#include "pages/monitoring_page.h"

#include "care/chart_descriptions.h"
#include "care/curve_day.h"
#include "care/curve_summary.h"
#include "care/glucose.h"
#include "care/text.h"
#include "content/faq_content.h"
#include "models/curve_day_source.h"
#include "models/dog_details.h"
#include "models/exported_file.h"
#include "models/readings_log.h"
#include "pages/curve_summary_card.h"
#include "pages/import_dialog.h"
#include "store/clock.h"
#include "store/numbers.h"
#include "store/profile.h"
#include "store/settings.h"
#include "store/settings_keys.h"
#include "store/store_error.h"
#include "ui/app_events.h"
#include "ui/dialogs.h"
#include "ui/faq_dialog.h"
#include "ui/fonts.h"
#include "ui/glucose_curve_chart.h"
#include "ui/low_reading_banner.h"
#include "ui/palette.h"
#include "ui/snapshot.h"
#include "ui/widgets.h"

#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFont>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>

using glucose::MGDL;
using glucose::MMOL;
namespace keys = settings_keys;

namespace {

const QString NADIR_ADVICE = QStringLiteral(
    ". The vet sets the insulin dose from the nadir, not from a single high reading (which can be "
    "a rebound) \u2014 but a very high reading still matters and is worth telling the vet.");
const QString TARGET_WARNING =
    QStringLiteral("The lower target must be below the upper target \u2014 please adjust.");
const QString CURVE_DESC = QStringLiteral(
    "Enter the day's readings every couple of hours and the curve builds itself \u2014 about 7 "
    "readings across ~12 hours on twice-daily insulin. On a once-daily long-acting insulin the low "
    "point comes later in the day; a continuous sensor is the easiest way to capture the full 24 "
    "hours. Add walks to see them as shaded bands.");
const QString TARGET_HINT = QStringLiteral(
    "Default 5.6\u201313.9 mmol/L (AAHA 2018's target range for a diabetic dog). Your vet may set "
    "different targets for your dog \u2014 some are kept a little higher. A nadir below roughly "
    "4.4 mmol/L means the dose is likely too high \u2014 worth a call to your vet even if your dog "
    "seems fine. Below 3.3 mmol/L is a hypoglycaemia emergency \u2014 treat it straight away.");
const QString SAVE_FAILED = QStringLiteral("Could not save");

QString hhmm(const widgets::EasyTime* box) {
    return box->time().toString(QStringLiteral("HH:mm"));
}

QDateEdit* date_box(const QDate& date) {
    auto* box = new QDateEdit(date);
    box->setCalendarPopup(true);
    box->setDisplayFormat(QStringLiteral("d MMM yyyy"));
    return box;
}

widgets::EasyTime* time_box(const QString& field, const QTime& time) {
    auto* box = new widgets::EasyTime;
    box->setProperty("field", field); // the style sheet owns the object name
    box->setTime(time);
    return box;
}

widgets::EasySpin* number_box(const QString& name) {
    auto* box = new widgets::EasySpin;
    box->setObjectName(name);
    return box;
}

QListWidget* list(const QString& name, int min_height) {
    auto* l = new QListWidget;
    l->setObjectName(name);
    l->setMinimumHeight(min_height);
    return l;
}

// A setting read while the page is built; an unreadable file gives its
// default here, and the reload at the end of building reports it once.
template <typename T> auto setting_or(const Setting<T>& setting) {
    try {
        return settings::get(setting);
    } catch (const std::exception&) {
        return setting.fallback;
    }
}

// A store call from a slot: a failure becomes a warning with its reason.
bool store_call(QWidget* parent, const QString& lead, const std::function<void()>& work) {
    return dialogs::guarded(parent, SAVE_FAILED, lead, work);
}

} // namespace

MonitoringPage::MonitoringPage(QWidget* parent) : Page(parent) {
    // The curve summary counts from the day's logged dose when there is one.
    connect(AppEvents::instance(), &AppEvents::doses_changed, this,
            [this] { guarded_refresh(&MonitoringPage::refresh_curve); });
    m_unit = glucose::unit_from_setting(setting_or(settings::glucose_unit));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(18, 12, 18, 0);
    outer->setSpacing(8);

    // The page's title row, as on the other pages, with its two actions.
    auto* import =
        widgets::button(QStringLiteral("Import readings\u2026"), QStringLiteral("action"));
    import->setToolTip(
        QStringLiteral("Bring in readings from a LibreView export or a meter's file"));
    connect(import, &QPushButton::clicked, this, &MonitoringPage::import_readings);
    QPushButton* faqs = nullptr;
    widgets::page_title_row(outer, QStringLiteral("Monitoring"), &faqs,
                            QStringLiteral("Frequently asked questions about monitoring"), import);
    connect_faq_button(faqs, this, QStringLiteral("Monitoring"), MONITORING_FAQS);

    auto* bar = new QHBoxLayout;
    auto* unit_label = new QLabel(QStringLiteral("Glucose units:"));
    unit_label->setObjectName(QStringLiteral("pageDesc"));
    bar->addWidget(unit_label);
    m_unit_box = new QComboBox;
    m_unit_box->setObjectName(QStringLiteral("unitBox"));
    m_unit_box->addItems({MMOL, MGDL});
    m_unit_box->setCurrentText(m_unit);
    bar->addWidget(m_unit_box);
    bar->addStretch(1);
    outer->addLayout(bar);
    outer->addWidget(widgets::field_hint(QStringLiteral(
        "Got feedback on monitoring or the glucose curve? Let us know under Support.")));

    // Each tab is put in place before it is filled: a finished tab moved
    // into the page would be restyled widget by widget.
    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("sub"));
    outer->addWidget(m_tabs, 1);
    auto* spot_tab = new QWidget;
    m_tabs->addTab(spot_tab, QStringLiteral("Spot check"));
    build_spot_tab(widgets::scroll_area(spot_tab).column);
    auto* curve_tab = new QWidget;
    m_tabs->addTab(curve_tab, QStringLiteral("Glucose curve"));
    build_curve_tab(widgets::scroll_area(curve_tab).column);

    connect(m_unit_box, &QComboBox::currentIndexChanged, this, &MonitoringPage::on_unit_chosen);

    apply_unit();
    dialogs::guarded(this, QStringLiteral("Couldn't read your records"), QString(),
                     [this] { reload(); });
}

void MonitoringPage::build_spot_tab(QVBoxLayout* column) {
    widgets::page_desc(column, QStringLiteral("A single glucose reading on its own."));

    QVBoxLayout* body = nullptr;
    column->addWidget(widgets::card(QStringLiteral("Log a spot check"), &body));
    QFormLayout* f = widgets::form(body);
    const QDateTime now = appclock::now();
    m_spot_date = date_box(now.date());
    m_spot_date->setObjectName(QStringLiteral("spotDate"));
    f->addRow(QStringLiteral("Date"), m_spot_date);
    m_spot_time = time_box(QStringLiteral("spotTime"), now.time());
    f->addRow(QStringLiteral("Time"), m_spot_time);
    m_filled_date = m_spot_date->date();
    m_filled_time = m_spot_time->text();
    // While the page is shown, a new day moves the untouched boxes on, so a
    // morning reading after a night with the program open is not logged
    // under yesterday.
    m_spot_clock = new QTimer(this);
    m_spot_clock->setObjectName(QStringLiteral("spotClock"));
    m_spot_clock->setInterval(30000);
    connect(m_spot_clock, &QTimer::timeout, this, &MonitoringPage::on_clock_tick);
    m_spot_reading = number_box(QStringLiteral("spotReading"));
    f->addRow(QStringLiteral("Reading"), m_spot_reading);
    m_spot_context = new QComboBox;
    m_spot_context->setObjectName(QStringLiteral("spotContext"));
    m_spot_context->addItems(glucose::CONTEXTS());
    f->addRow(QStringLiteral("When"), m_spot_context);
    m_spot_note = new QLineEdit;
    m_spot_note->setObjectName(QStringLiteral("spotNote"));
    m_spot_note->setPlaceholderText(QStringLiteral("Optional"));
    f->addRow(QStringLiteral("Note"), m_spot_note);
    auto* log = widgets::button(QStringLiteral("Log spot check"), QStringLiteral("cta"));
    connect(log, &QPushButton::clicked, this, &MonitoringPage::log_spot);
    widgets::right_row(body, log);
    m_spot_banner = new LowReadingBanner;
    column->addWidget(m_spot_banner);

    column->addWidget(widgets::card(QStringLiteral("Recent spot checks"), &body));
    m_spot_list = list(QStringLiteral("spotList"), 170);
    body->addWidget(m_spot_list);
    auto* remove = widgets::button(QStringLiteral("Remove selected"), QStringLiteral("danger"));
    connect(remove, &QPushButton::clicked, this, &MonitoringPage::remove_spot);
    widgets::right_row(body, remove);
    widgets::finish_column(column);
}

void MonitoringPage::build_curve_tab(QVBoxLayout* column) {
    widgets::page_desc(column, CURVE_DESC);

    // Build the curve.
    QVBoxLayout* body = nullptr;
    column->addWidget(widgets::card(QStringLiteral("Build the curve"), &body));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    auto row_label = [](const QString& text) {
        auto* l = new QLabel(text);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    auto row = [](std::initializer_list<QWidget*> items) {
        auto* r = new QHBoxLayout;
        r->setSpacing(8);
        for (QWidget* w : items)
            r->addWidget(w);
        r->addStretch(1);
        return r;
    };

    m_curve_date = date_box(appclock::today());
    m_curve_date->setObjectName(QStringLiteral("curveDate"));
    connect(m_curve_date, &QDateEdit::dateChanged, this, [this] {
        m_compare_date.clear(); // a comparison belongs to the day it was made on
        guarded_refresh(&MonitoringPage::refresh_curve);
    });
    m_compare = new QComboBox;
    m_compare->setObjectName(QStringLiteral("compareBox"));
    m_compare->addItem(QStringLiteral("(none)"), QString());
    connect(m_compare, &QComboBox::currentIndexChanged, this, &MonitoringPage::on_compare_chosen);
    // One thing a row, so that the card fits a small window: the day and
    // its comparison, the reading and its note, then a walk.
    QLabel* compare_label = row_label(QStringLiteral("Compare with:"));
    compare_label->setBuddy(m_compare);
    compare_label->setWordWrap(true); // on two lines in a small window
    grid->addWidget(row_label(QStringLiteral("Curve date:")), 0, 0);
    grid->addLayout(row({m_curve_date}), 0, 1);
    grid->addWidget(compare_label, 1, 0);
    grid->addLayout(row({m_compare}), 1, 1);

    m_curve_time = time_box(QStringLiteral("curveTime"), QTime(7, 30));
    m_curve_time->setAccessibleName(QStringLiteral("Reading time"));
    m_curve_reading = number_box(QStringLiteral("curveReading"));
    m_curve_note = new QLineEdit;
    m_curve_note->setObjectName(QStringLiteral("curveNote"));
    m_curve_note->setPlaceholderText(QStringLiteral("Optional"));
    m_curve_note->setToolTip(QStringLiteral("For example a storm or a hot walk"));
    auto* add_reading_button =
        widgets::button(QStringLiteral("Add reading"), QStringLiteral("action"));
    connect(add_reading_button, &QPushButton::clicked, this, &MonitoringPage::add_reading);
    grid->addWidget(row_label(QStringLiteral("Reading:")), 2, 0);
    grid->addLayout(row({m_curve_time, m_curve_reading}), 2, 1);
    QLabel* note_label = row_label(QStringLiteral("Note:"));
    note_label->setBuddy(m_curve_note);
    grid->addWidget(note_label, 3, 0);
    auto* note_row = new QHBoxLayout;
    note_row->setSpacing(8);
    note_row->addWidget(m_curve_note, 1); // the note takes the spare width
    note_row->addWidget(add_reading_button);
    grid->addLayout(note_row, 3, 1);

    m_walk_start = time_box(QStringLiteral("walkStart"), QTime(10, 0));
    m_walk_end = time_box(QStringLiteral("walkEnd"), QTime(10, 45));
    m_walk_start->setAccessibleName(QStringLiteral("Walk start"));
    m_walk_end->setAccessibleName(QStringLiteral("Walk end"));
    auto* add_walk_button = widgets::button(QStringLiteral("Add walk"), QStringLiteral("action"));
    connect(add_walk_button, &QPushButton::clicked, this, &MonitoringPage::add_walk);
    grid->addWidget(row_label(QStringLiteral("Walk:")), 4, 0);
    grid->addLayout(
        row({m_walk_start, new QLabel(QStringLiteral("to")), m_walk_end, add_walk_button}), 4, 1);
    grid->setColumnStretch(1, 1);
    body->addLayout(grid);
    m_curve_banner = new LowReadingBanner;
    column->addWidget(m_curve_banner);

    // Target range.
    column->addWidget(widgets::card(QStringLiteral("Target range"), &body));
    m_target_low = number_box(QStringLiteral("targetLow"));
    m_target_high = number_box(QStringLiteral("targetHigh"));
    // The two boxes side by side, or the second under the first when the
    // window is narrow.
    auto* targets = new QHBoxLayout;
    targets->setSpacing(8);
    targets->addWidget(new QLabel(QStringLiteral("Aim to keep between")));
    targets->addLayout(
        widgets::flow_row({m_target_low, new QLabel(QStringLiteral("and")), m_target_high}), 1);
    body->addLayout(targets);
    m_target_warning = new QLabel;
    m_target_warning->setObjectName(QStringLiteral("targetWarning"));
    m_target_warning->setTextFormat(Qt::PlainText);
    m_target_warning->setWordWrap(true);
    m_target_warning->setStyleSheet(QStringLiteral("color: " PALETTE_BAD "; font-size: 15px;"));
    m_target_warning->hide();
    body->addWidget(m_target_warning);
    body->addWidget(widgets::field_hint(TARGET_HINT));
    connect(m_target_low, &QDoubleSpinBox::valueChanged, this, &MonitoringPage::save_targets);
    connect(m_target_high, &QDoubleSpinBox::valueChanged, this, &MonitoringPage::save_targets);

    // Curve.
    column->addWidget(widgets::card(QStringLiteral("Curve"), &body));
    m_nadir = new QLabel;
    m_nadir->setObjectName(QStringLiteral("pageDesc"));
    m_nadir->setTextFormat(Qt::PlainText);
    m_nadir->setWordWrap(true);
    body->addWidget(m_nadir);
    // The box's own words stay short, as a check box cannot wrap; what it
    // leaves alone is said beside it.
    auto* smooth_row = new QHBoxLayout;
    m_smooth = new QCheckBox(QStringLiteral("Smooth the curve"));
    m_smooth->setObjectName(QStringLiteral("smoothBox"));
    m_smooth->setChecked(setting_or(settings::smooth_curve));
    connect(m_smooth, &QCheckBox::toggled, this, &MonitoringPage::toggle_smooth);
    smooth_row->addWidget(m_smooth);
    QLabel* smooth_note =
        widgets::field_hint(QStringLiteral("(on-screen only \u2014 the vet report stays exact)"));
    m_smooth->setAccessibleDescription(smooth_note->text());
    smooth_row->addWidget(smooth_note, 1);
    body->addLayout(smooth_row);
    m_chart = new GlucoseCurveChart;
    m_chart->setObjectName(QStringLiteral("curveChart"));
    body->addWidget(m_chart);
    m_legend = new QLabel;
    m_legend->setObjectName(QStringLiteral("curveLegend"));
    m_legend->setTextFormat(Qt::RichText);
    m_legend->setAlignment(Qt::AlignHCenter);
    m_legend->hide();
    body->addWidget(m_legend);
    auto* share_button =
        widgets::button(QStringLiteral("Share / Copy readings"), QStringLiteral("action"));
    connect(share_button, &QPushButton::clicked, this, &MonitoringPage::share);
    auto* save =
        widgets::button(QStringLiteral("Save curve as image\u2026"), QStringLiteral("action"));
    connect(save, &QPushButton::clicked, this, &MonitoringPage::save_image);
    body->addLayout(widgets::right_buttons({share_button, save}));

    m_summary = new CurveSummaryCard;
    column->addWidget(m_summary);

    // Entries.
    column->addWidget(
        widgets::card(QStringLiteral("Entries (tap one, then Remove, to fix a mistake)"), &body));
    auto* columns = new QHBoxLayout;
    columns->setSpacing(16);
    auto entry_column = [&](const QString& heading, QListWidget* l, QPushButton* remove) {
        auto* c = new QVBoxLayout;
        c->setSpacing(8);
        c->addWidget(new QLabel(heading));
        c->addWidget(l);
        widgets::right_row(c, remove);
        columns->addLayout(c, 1);
    };
    m_reading_list = list(QStringLiteral("readingList"), 150);
    auto* remove_reading_button =
        widgets::button(QStringLiteral("Remove reading"), QStringLiteral("danger"));
    connect(remove_reading_button, &QPushButton::clicked, this, &MonitoringPage::remove_reading);
    entry_column(QStringLiteral("Readings"), m_reading_list, remove_reading_button);
    m_walk_list = list(QStringLiteral("walkList"), 150);
    auto* remove_walk_button =
        widgets::button(QStringLiteral("Remove walk"), QStringLiteral("danger"));
    connect(remove_walk_button, &QPushButton::clicked, this, &MonitoringPage::remove_walk);
    entry_column(QStringLiteral("Walks"), m_walk_list, remove_walk_button);
    body->addLayout(columns);
    widgets::finish_column(column);
}

// ---------------------------------------------------------------- unit and targets

void MonitoringPage::apply_unit() {
    const bool mg = m_unit == MGDL;
    for (widgets::EasySpin* box : {m_spot_reading, m_curve_reading, m_target_low, m_target_high}) {
        const QSignalBlocker block(box);
        box->setDecimals(mg ? 0 : 1);
        box->setRange(0, mg ? 900 : 60);
        box->setSingleStep(mg ? 1 : 0.1);
        box->setSuffix(mg ? QStringLiteral(" mg/dL") : QStringLiteral(" mmol/L"));
        box->setValue(0);
    }
    // An unreadable settings file leaves the defaults showing; the reload
    // or the save that follows reports it.
    const double low = setting_or(settings::target_low);
    const double high = setting_or(settings::target_high);
    const QSignalBlocker block_low(m_target_low), block_high(m_target_high);
    m_target_low->setValue(glucose::convert(low, MMOL, m_unit));
    m_target_high->setValue(glucose::convert(high, MMOL, m_unit));
}

void MonitoringPage::on_unit_chosen(int index) {
    const QString chosen = m_unit_box->itemText(index);
    if (chosen == m_unit)
        return;
    const bool stored = store_call(this, QStringLiteral("The glucose unit could not be saved."),
                                   [&] { settings::set(settings::glucose_unit, chosen); });
    if (!stored) {
        // The screen stays in the unit that is stored, with every box as it was.
        const QSignalBlocker block(m_unit_box);
        m_unit_box->setCurrentText(m_unit);
        return;
    }
    m_unit = chosen;
    apply_unit();
    dialogs::guarded(this, QStringLiteral("Couldn't read your records"), QString(),
                     [this] { reload(); });
}

void MonitoringPage::save_targets() {
    const double low = glucose::convert(m_target_low->value(), m_unit, MMOL);
    const double high = glucose::convert(m_target_high->value(), m_unit, MMOL);
    if (!(low < high)) {
        m_target_warning->setText(TARGET_WARNING);
        m_target_warning->show();
        return;
    }
    m_target_warning->clear();
    m_target_warning->hide();
    try {
        // Written in the order that keeps the stored pair valid in between,
        // should the second write fail.
        const double stored_high = settings::get(settings::target_high);
        if (low < stored_high) {
            settings::set(settings::target_low, low);
            settings::set(settings::target_high, high);
        } else {
            settings::set(settings::target_high, high);
            settings::set(settings::target_low, low);
        }
    } catch (...) {
        if (!m_target_failure_shown) {
            m_target_failure_shown = true;
            dialogs::warning(this, SAVE_FAILED,
                             QStringLiteral("The target range could not be saved.\n\n") +
                                 dialogs::describe(std::current_exception()));
        }
        return;
    }
    m_target_failure_shown = false;
    guarded_refresh(&MonitoringPage::refresh_curve);
}

// ---------------------------------------------------------------- reload

void MonitoringPage::showEvent(QShowEvent* event) {
    Page::showEvent(event);
    // A window brought back from the task bar is no arrival.
    if (event->spontaneous())
        return;
    fill_spot_now(false);
    m_spot_clock->start();
}

void MonitoringPage::hideEvent(QHideEvent* event) {
    Page::hideEvent(event);
    if (!event->spontaneous())
        m_spot_clock->stop();
}

void MonitoringPage::on_clock_tick() {
    if (appclock::today() != m_filled_date)
        fill_spot_now(true);
}

void MonitoringPage::fill_spot_now(bool only_untouched) {
    const QDateTime now = appclock::now();
    if (!only_untouched || m_spot_date->date() == m_filled_date) {
        m_spot_date->setDate(now.date());
        m_filled_date = now.date();
    }
    if (!only_untouched || m_spot_time->text() == m_filled_time) {
        m_spot_time->setTime(now.time());
        m_filled_time = m_spot_time->text();
    }
}

void MonitoringPage::reload() {
    const QString stored = glucose::unit_from_setting(settings::get(settings::glucose_unit));
    if (stored != m_unit) {
        m_unit = stored;
        const QSignalBlocker block(m_unit_box);
        m_unit_box->setCurrentText(m_unit);
        apply_unit();
    }
    refresh_spots();
    refresh_curve();
}

void MonitoringPage::guarded_refresh(void (MonitoringPage::*refresh)()) {
    dialogs::guarded(this, QStringLiteral("Couldn't read your records"), QString(),
                     [this, refresh] { (this->*refresh)(); });
}

// ---------------------------------------------------------------- spot checks

void MonitoringPage::refresh_spots() {
    const QList<storage::Reading> rows = readings_log::latest_spots(15);
    m_spot_rows = rows;
    m_spot_list->clear();
    if (rows.isEmpty()) {
        // Said in the list itself, and never taken for a reading to remove.
        auto* none = new QListWidgetItem(QStringLiteral("No spot checks yet."), m_spot_list);
        none->setFlags(Qt::NoItemFlags);
    }
    for (const storage::Reading& r : rows) {
        QString line = glucose::day_month(r.date) + QStringLiteral(" \u00b7 ") + r.time +
                       QStringLiteral(" \u2014 ") + glucose::disp(r.value, r.unit) +
                       QLatin1Char(' ') + r.unit + QStringLiteral("   (") + r.context +
                       QLatin1Char(')');
        if (!r.note.trimmed().isEmpty())
            line += QStringLiteral("   ") + r.note;
        auto* item = new QListWidgetItem(line, m_spot_list);
        // A low reading stands out in its colour, as when it was saved.
        if (const std::optional<double> v = r.number()) {
            const glucose::Level level = glucose::level(*v, r.unit);
            if (level != glucose::Level::Ordinary) {
                item->setForeground(QColor(glucose::level_colour(level)));
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
        }
    }
}

QString MonitoringPage::reading_text(double value) const {
    return glucose::disp(value, m_unit) + QLatin1Char(' ') + m_unit;
}

namespace {
// A reading can't have been taken later today than now.
bool later_than_now(QWidget* parent, const QDate& date, const QTime& time) {
    const QDateTime now = appclock::now();
    if (date != now.date() || time <= QTime(now.time().hour(), now.time().minute()))
        return false;
    dialogs::warning(parent, QStringLiteral("Check the time"),
                     QStringLiteral("That time is later than now \u2014 check the time."));
    return true;
}
} // namespace

void MonitoringPage::log_spot() {
    if (!widgets::times_readable(this, {m_spot_time}) ||
        later_than_now(this, m_spot_date->date(), m_spot_time->time()))
        return;
    const double value = m_spot_reading->value();
    if (value <= 0) {
        dialogs::warning(this, QStringLiteral("Reading needed"),
                         QStringLiteral("Please enter a reading above zero."));
        return;
    }
    const bool ok = store_call(this, QStringLiteral("The spot check could not be saved."), [&] {
        readings_log::add_spot(m_spot_date->date(), hhmm(m_spot_time), value, m_unit,
                               m_spot_context->currentText(), m_spot_note->text().trimmed());
    });
    if (!ok)
        return;
    m_spot_note->clear();
    m_spot_banner->show_for(glucose::level(value, m_unit), reading_text(value));
    guarded_refresh(&MonitoringPage::reload);
}

// Removes the entry selected in `list` (the `at`th of `count` behind it),
// then refreshes.
void MonitoringPage::remove_selected(QListWidget* list, qsizetype count, const QString& what,
                                     const std::function<void(qsizetype at)>& remove,
                                     void (MonitoringPage::*refresh)()) {
    const int row = list->currentRow();
    if (row < 0 || row >= count || !list->currentItem()->isSelected()) {
        dialogs::information(this, QStringLiteral("Pick one"),
                             QStringLiteral("Tap a %1 in the list first.").arg(what));
        return;
    }
    if (store_call(this, QStringLiteral("The %1 could not be removed.").arg(what),
                   [&] { remove(row); }))
        guarded_refresh(refresh);
}

void MonitoringPage::remove_spot() {
    remove_selected(
        m_spot_list, m_spot_rows.size(), QStringLiteral("reading"),
        [this](qsizetype at) { readings_log::remove(m_spot_rows.at(at)); },
        &MonitoringPage::reload);
}

// ---------------------------------------------------------------- curve

QString MonitoringPage::chosen_curve_date() const {
    return m_curve_date->date().toString(Qt::ISODate);
}

void MonitoringPage::refresh_curve() {
    curve_day::CurveDay day = curve_day::listed(curve_day::load(chosen_curve_date(), m_unit));
    day.smooth = m_smooth->isChecked();

    m_reading_rows.clear();
    m_reading_list->clear();
    for (const curve_day::Reading& reading : day.readings) {
        const storage::Reading& r = reading.stored;
        m_reading_rows.append(r);
        QString line = r.time + QStringLiteral(" \u2014 ") + glucose::disp(r.value, r.unit) +
                       QLatin1Char(' ') + r.unit;
        if (!r.note.trimmed().isEmpty())
            line += QStringLiteral("   ") + r.note;
        m_reading_list->addItem(line);
    }

    m_walk_rows = day.walks;
    m_walk_list->clear();
    for (const storage::Walk& w : m_walk_rows)
        m_walk_list->addItem(w.start + QStringLiteral(" \u2013 ") + w.end);

    m_chart->set_data(day);
    const QString date = chosen_curve_date();
    const bool twice = dog_details::load().twice_daily();
    const std::optional<curve_summary::Summary> summary =
        curve_summary::summarise(day, curve_summary::injection_times(day), twice);

    const QString compare_date = refill_compare(date);
    if (compare_date.isEmpty()) {
        m_chart->set_compared({});
        m_chart->setAccessibleDescription(
            chart_text::glucose_curve(m_chart->points(), m_unit, day.decimals));
        m_legend->hide();
        m_summary->show_summary(summary, date);
    } else {
        const curve_day::CurveDay other = curve_day::load(compare_date, m_unit);
        m_chart->set_compared(other.points);
        m_chart->setAccessibleDescription(chart_text::glucose_curve_compared(
            m_chart->points(), glucose::day_month(date), m_chart->compared(),
            glucose::day_month(compare_date), m_unit, day.decimals));
        m_legend->setText(QStringLiteral("<span style=\"color:" PALETTE_BLUE
                                         ";\">\u2014</span> %1 (this curve)"
                                         "&nbsp;&nbsp;&nbsp;<span style=\"color:" PALETTE_DASH
                                         ";\">\u2014</span> %2 "
                                         "(compared)")
                              .arg(text::esc(glucose::day_month(date)),
                                   text::esc(glucose::day_month(compare_date))));
        m_legend->show();
        m_summary->show_summary(
            summary, date,
            curve_summary::summarise(other, curve_summary::injection_times(other), twice),
            compare_date);
    }

    const std::optional<CurvePoint> nadir = curve_day::screen_nadir(day);
    m_nadir->setText(nadir ? curve_day::nadir_text(*nadir, day) + NADIR_ADVICE
                           : GlucoseCurveChart::EMPTY_TEXT);
}

QString MonitoringPage::refill_compare(const QString& date) {
    QStringList dates;
    for (const QString& d : readings_log::curve_dates())
        if (!d.isEmpty() && d != date && !dates.contains(d))
            dates.append(d);
    std::sort(dates.begin(), dates.end(), std::greater<>()); // ISO text: newest first
    if (!dates.contains(m_compare_date))
        m_compare_date.clear();

    const QSignalBlocker block(m_compare);
    m_compare->clear();
    m_compare->addItem(QStringLiteral("(none)"), QString());
    for (const QString& d : dates) {
        const QDate day = QDate::fromString(d, Qt::ISODate);
        m_compare->addItem(
            day.isValid() ? QLocale::c().toString(day, QStringLiteral("d MMM yyyy")) : d, d);
    }
    m_compare->setCurrentIndex(std::max(0, m_compare->findData(m_compare_date)));
    return m_compare_date;
}

void MonitoringPage::on_compare_chosen(int index) {
    m_compare_date = m_compare->itemData(index).toString();
    guarded_refresh(&MonitoringPage::refresh_curve);
}

void MonitoringPage::add_reading() {
    if (!widgets::times_readable(this, {m_curve_time}) ||
        later_than_now(this, m_curve_date->date(), m_curve_time->time()))
        return;
    const double value = m_curve_reading->value();
    if (value <= 0) {
        dialogs::warning(this, QStringLiteral("Reading needed"),
                         QStringLiteral("Please enter a reading above zero."));
        return;
    }
    const QString date = chosen_curve_date();
    const bool ok = store_call(this, QStringLiteral("The reading could not be saved."), [&] {
        readings_log::add_curve_reading(date, hhmm(m_curve_time), value, m_unit,
                                        m_curve_note->text().trimmed());
    });
    if (!ok)
        return;
    m_curve_note->clear();
    m_curve_banner->show_for(glucose::level(value, m_unit), reading_text(value));
    guarded_refresh(&MonitoringPage::refresh_curve);
}

void MonitoringPage::add_walk() {
    if (!widgets::times_readable(this, {m_walk_start, m_walk_end}))
        return;
    const QString start = hhmm(m_walk_start), end = hhmm(m_walk_end);
    if (!(glucose::to_min(end).value_or(0) > glucose::to_min(start).value_or(0))) {
        dialogs::warning(this, QStringLiteral("Check the walk times"),
                         QStringLiteral("The walk's end time must be after its start time."));
        return;
    }
    if (store_call(this, QStringLiteral("The walk could not be saved."),
                   [&] { readings_log::add_walk(chosen_curve_date(), start, end); }))
        guarded_refresh(&MonitoringPage::refresh_curve);
}

void MonitoringPage::remove_reading() {
    remove_selected(
        m_reading_list, m_reading_rows.size(), QStringLiteral("reading"),
        [this](qsizetype at) { readings_log::remove(m_reading_rows.at(at)); },
        &MonitoringPage::refresh_curve);
}

void MonitoringPage::remove_walk() {
    remove_selected(
        m_walk_list, m_walk_rows.size(), QStringLiteral("walk"),
        [this](qsizetype at) { readings_log::remove_walk(m_walk_rows.at(at)); },
        &MonitoringPage::refresh_curve);
}

void MonitoringPage::toggle_smooth(bool on) {
    const bool ok = store_call(this, QStringLiteral("The smoothing choice could not be saved."),
                               [&] { settings::set(settings::smooth_curve, on); });
    if (!ok) {
        // The box keeps showing what is stored.
        const QSignalBlocker block(m_smooth);
        m_smooth->setChecked(!on);
        return;
    }
    guarded_refresh(&MonitoringPage::refresh_curve);
}

// ---------------------------------------------------------------- image and share

void MonitoringPage::save_image() {
    const QString date = chosen_curve_date();
    QString name;
    bool any = false;
    if (!dialogs::guarded(this, QStringLiteral("Couldn't read your records"), QString(), [&] {
            any = readings_log::has_curve(date);
            name = dog_details::load().name();
        }))
        return;
    if (!any) {
        dialogs::information(this, QStringLiteral("Nothing to save"),
                             QStringLiteral("Add some readings first."));
        return;
    }
    if (name.isEmpty())
        name = QStringLiteral("Dog");
    const QString path = dialogs::save_file_name(
        this, QStringLiteral("Save curve as image"),
        text::file_name_safe(name) + QStringLiteral(" curve ") + date + QStringLiteral(".png"),
        QStringLiteral("PNG image (*.png)"));
    if (path.isEmpty())
        return;

    // grab() sizes the pixmap (laying out a page not yet shown); the chart
    // is then drawn again without the window's grey behind it.
    // Drawn at one device pixel per pixel, so the saved image keeps its size
    // on a high-density screen.
    const QPixmap chart = snapshot::render(m_chart);
    const qreal dpr = chart.devicePixelRatio();
    const int chart_w = qRound(chart.width() / dpr), chart_h = qRound(chart.height() / dpr);
    const int w = std::max(640, chart_w), h = chart_h + 56;
    QImage canvas(QSize(qRound(w * dpr), qRound(h * dpr)), QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(dpr);
    canvas.fill(QColor(0xff, 0xff, 0xff));
    {
        QPainter p(&canvas);
        p.setRenderHint(QPainter::Antialiasing);
        QFont title = fonts::at_points(13);
        title.setWeight(QFont::DemiBold);
        p.setFont(title);
        p.setPen(QColor(0x16, 0x29, 0x3b));
        p.drawText(QRectF(16, 10, w - 32, 22), Qt::AlignLeft | Qt::AlignVCenter,
                   name + QStringLiteral(" \u2014 glucose curve, ") + glucose::day_month(date));
        p.setFont(fonts::at_points(10));
        p.setPen(QColor(0x5d, 0x74, 0x88));
        p.drawText(QRectF(16, 33, w - 32, 18),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_nadir->text());
        p.drawPixmap(QPointF(0, 56), chart);
    }

    try {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!canvas.save(&buffer, "PNG"))
            throw storage::StoreError(QStringLiteral("The image could not be encoded as PNG."));
        exported_file::write(path, png);
    } catch (...) {
        dialogs::warning(this, QStringLiteral("Could not save"),
                         QStringLiteral("Sorry, that couldn't be saved there.\n\n") +
                             dialogs::describe(std::current_exception()));
        return;
    }
    dialogs::information(this, QStringLiteral("Saved"), QStringLiteral("Curve image saved."));
}

QString MonitoringPage::share_text() const {
    const QString date = chosen_curve_date();
    // A reading with no value is left out like unreadable text: an empty
    // value sent as "0.0" would read as a severe hypo.
    const curve_day::CurveDay day = curve_day::listed(curve_day::load(date, m_unit));
    const QString name = dog_details::load().name();
    QStringList lines;
    lines << (name.isEmpty() ? QString() : name + QStringLiteral(" \u2014 ")) +
                 QStringLiteral("Glucose readings: ") + date;
    lines << QString();
    for (const curve_day::Reading& reading : day.readings) {
        const storage::Reading& r = reading.stored;
        QString line = r.time + QStringLiteral("   ") + glucose::disp(reading.value, m_unit) +
                       QLatin1Char(' ') + m_unit;
        if (!r.note.trimmed().isEmpty())
            line += QStringLiteral("  (") + r.note + QLatin1Char(')');
        lines << line;
    }
    lines << QString() << m_nadir->text();
    lines << QString() << QStringLiteral("Recorded with Tavimor");
    return lines.join(QLatin1Char('\n'));
}

void MonitoringPage::share() {
    bool any = false;
    QString text;
    if (!dialogs::guarded(this, QStringLiteral("Couldn't read your records"), QString(), [&] {
            any = readings_log::has_curve(chosen_curve_date());
            if (any)
                text = share_text();
        }))
        return;
    if (!any) {
        dialogs::information(this, QStringLiteral("Nothing to share"),
                             QStringLiteral("Add some readings first."));
        return;
    }
    QGuiApplication::clipboard()->setText(text);
    dialogs::information(this, QStringLiteral("Copied"),
                         QStringLiteral("Readings copied to clipboard."));
}

void MonitoringPage::import_readings() {
    ImportDialog* dialog = start_import(this, m_unit);
    if (dialog)
        connect(dialog, &ImportDialog::imported, this, &MonitoringPage::show_imported);
}

void MonitoringPage::show_imported(const reading_import::Choice& choice, qsizetype count) {
    const bool curve = choice.mode == reading_import::Mode::Curve;
    m_tabs->setCurrentIndex(curve ? 1 : 0);
    if (curve) {
        const QSignalBlocker quiet(m_curve_date);
        m_curve_date->setDate(choice.day);
    }
    dialogs::guarded(this, QStringLiteral("Couldn't read your records"), QString(),
                     [this] { reload(); });
    dialogs::information(this, QStringLiteral("Imported"),
                         count == 1 ? QStringLiteral("1 reading added.")
                                    : QStringLiteral("%1 readings added.").arg(count));
}
