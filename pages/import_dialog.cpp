/*
 * Takes a file of glucose readings from choice to storage, in two steps. start_import reads and
 * parses the file and settles an ambiguous date order before it opens the window. The window then
 * turns the owner's choices into a plan, drawn as a preview, and stores that plan on Import.
 * Changes to the column boxes go through mapping_changed, which parses again and refills the days;
 * other choices go straight to refresh_plan. Both paths rest on the shared m_result, m_plan and
 * m_plan_choice, so the plan must be made after the parse and the days, never before.
 */
#include "pages/import_dialog.h"

#include "care/glucose.h"
#include "care/nice_scale.h"
#include "models/readings_log.h"
#include "store/numbers.h"
#include "store/records.h"
#include "store/settings.h"
#include "store/settings_keys.h"
#include "store/store_error.h"
#include "ui/dialogs.h"
#include "ui/palette.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

using namespace reading_import;

namespace {

const QString CANT_IMPORT = QStringLiteral("Couldn't import");
const QString DAY_FORMAT = QStringLiteral("d MMM yyyy");

QString curve_choice_text(const QDate& day) {
    return QStringLiteral("as a glucose curve for %1").arg(day.toString(DAY_FORMAT));
}

// The file's columns as the owner sees them: "3: Glucose".
QStringList column_names(const File& file, bool has_header) {
    // The widest of the first rows sets the number of names, since rows may differ in length. A
    // column with no heading, or a blank one, is named by its number: headings "Date, , Glucose"
    // over rows of four cells give "1: Date", "Column 2", "3: Glucose", "Column 4".
    qsizetype width = 0;
    for (const QStringList& row : file.first_rows)
        width = std::max(width, row.size());
    QStringList out;
    for (qsizetype i = 0; i < width; ++i) {
        const QString head =
            has_header && i < file.header.size() ? file.header.at(i).trimmed() : QString();
        // The number goes in first and the heading last. A percent sign with a digit inside a
        // heading is then plain text, because no later arg call looks for places to fill.
        out.append(head.isEmpty() ? QStringLiteral("Column %1").arg(i + 1)
                                  : QStringLiteral("%1: %2").arg(i + 1).arg(head));
    }
    return out;
}

// A progress bar with Cancel over the work of one or more stages, when
// `shown` (a large file, years of readings); none otherwise.
class ProgressRun final {
public:
    ProgressRun(QWidget* parent, bool shown,
                const QString& label = QStringLiteral("Reading the file\u2026")) {
        // With `shown` false no dialog is made and m_bar stays null. hide, show, stage and the
        // destructor all accept that, so callers write the same code for small and large files.
        if (!shown)
            return;
        m_bar = new QProgressDialog(label, QStringLiteral("Cancel"), 0, 100, parent);
        m_bar->setObjectName(QStringLiteral("importProgress"));
        m_bar->setWindowTitle(QStringLiteral("Import readings"));
        m_bar->setWindowModality(Qt::WindowModal);
        m_bar->setMinimumDuration(0);
        // A stage may bring the bar to 100 with more work still to come, as when start_import
        // reads the file a second time. Left on, auto-close and auto-reset would hide and clear
        // the dialog at that point.
        m_bar->setAutoClose(false);
        m_bar->setAutoReset(false);
        m_bar->setValue(0);
        m_bar->show();
    }
    // The bar goes with the scope, also when an exception leaves it. Handlers after the try block
    // therefore run with the bar already gone. Deleting a null pointer does nothing.
    ~ProgressRun() { delete m_bar; }
    ProgressRun(const ProgressRun&) = delete;
    ProgressRun& operator=(const ProgressRun&) = delete;

    // Out of the way while the owner answers a question.
    void hide() {
        if (m_bar)
            m_bar->hide();
    }
    void show() {
        if (m_bar)
            m_bar->show();
    }

    // The progress of one stage, mapped into [from, to] of the bar.
    import_file::Progress stage(int from, int to) {
        // Without a bar the work gets a default-made callback, with nothing to report to and no
        // Cancel to ask about.
        if (!m_bar)
            return {};
        // The callback holds `this`, so it must not outlive the ProgressRun. Half-way through
        // stage(30, 50) it sets 30 + 20 * 50 / 100 = 40. Handling events here is what lets a click
        // on Cancel arrive during the work; the answer is false from then on. Other events run
        // too, so callers must expect that between two steps.
        return [this, from, to](int percent) {
            m_bar->setValue(from + (to - from) * percent / 100);
            QApplication::processEvents();
            return !m_bar->wasCanceled();
        };
    }

private:
    QProgressDialog* m_bar = nullptr;
};

} // namespace

// ---------------------------------------------------------------- chart

ImportChart::ImportChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("importChart"));
    setMinimumSize(420, 170);
    setAccessibleName(QStringLiteral("Chart of the readings to be added"));
}

// Expects the values and both limits to be in `unit` already: nothing is converted here.
// paintEvent takes the first and last points as the ends of the time axis, so the list has to be
// in time order when this returns. The sort is stable, which keeps readings of the same moment in
// the order given.
void ImportChart::set_data(const QList<Point>& points, const QString& unit, double low, double high,
                           bool joined) {
    m_points = points;
    const auto earlier = [](const Point& a, const Point& b) { return a.when < b.when; };
    if (!std::is_sorted(m_points.cbegin(), m_points.cend(), earlier))
        std::stable_sort(m_points.begin(), m_points.end(), earlier);
    m_unit = unit;
    m_low = low;
    m_high = high;
    m_joined = joined;
    if (m_points.isEmpty()) {
        setAccessibleDescription(QStringLiteral("Nothing to add."));
    } else {
        // The list is known not to be empty here, so both iterators can be read.
        const auto [lo, hi] =
            std::minmax_element(m_points.begin(), m_points.end(),
                                [](const Point& a, const Point& b) { return a.value < b.value; });
        setAccessibleDescription(
            QStringLiteral("%1 readings from %2 to %3, between %4 and %5 %6.")
                .arg(m_points.size())
                .arg(m_points.first().when.toString(QStringLiteral("d MMM HH:mm")),
                     m_points.last().when.toString(QStringLiteral("d MMM HH:mm")),
                     glucose::disp(lo->value, unit), glucose::disp(hi->value, unit), unit));
    }
    update();
}

void ImportChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(0xff, 0xff, 0xff));
    const QColor text(0x5d, 0x74, 0x88);
    if (m_points.isEmpty()) {
        p.setPen(text);
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Nothing to add."));
        return;
    }
    // The value axis starts from the target limits and is widened by the readings, so the target
    // band is in view even when every reading lies outside it. With limits 5.6 and 13.9 and
    // readings from 3.1 to 11.0, the scale is asked to cover 3.1 to 13.9. Taking min and max also
    // copes with limits given the wrong way round.
    double lo = std::min(m_low, m_high), hi = std::max(m_low, m_high);
    for (const Point& pt : m_points) {
        lo = std::min(lo, pt.value);
        hi = std::max(hi, pt.value);
    }
    NiceScale scale = nice_scale(lo, hi, 3);
    // Glucose is never below zero: the axis's headroom stops there.
    if (scale.lower < 0) {
        scale.lower = 0;
        scale.ticks.removeIf([](double t) { return t < 0; });
    }
    // The margins hold the labels: 46 on the left for the values, which end 6 short of the plot,
    // and 24 below for the dates, which take 4 of gap and 18 of height. Changing a margin means
    // changing the label rectangles further down.
    const QRectF plot(46, 10, width() - 46 - 14, height() - 10 - 24);
    const qint64 t0 = m_points.first().when.toSecsSinceEpoch();
    const qint64 t1 = m_points.last().when.toSecsSinceEpoch();
    // The axis spans at least an hour, which avoids a division by zero when all readings share one
    // moment. Two readings 30 minutes apart then take half the width (1800 / 3600), and a single
    // one sits at the left edge.
    const double span = double(std::max<qint64>(t1 - t0, 3600));
    auto x = [&](const QDateTime& when) {
        return plot.left() + plot.width() * double(when.toSecsSinceEpoch() - t0) / span;
    };
    // Pixels grow downwards, so a value's height is taken off the bottom edge. On a scale from 0
    // to 20, a value of 5 lies a quarter of the way up. A scale without any extent puts everything
    // at mid-height instead of dividing by zero.
    auto y = [&](double v) {
        const double range = scale.upper - scale.lower;
        return plot.bottom() - plot.height() * (range > 0 ? (v - scale.lower) / range : 0.5);
    };
    // The target range, then the grid and its labels.
    p.fillRect(QRectF(plot.left(), y(hi == lo ? hi : std::max(m_low, m_high)), plot.width(),
                      y(std::min(m_low, m_high)) - y(std::max(m_low, m_high))),
               QColor(0x1f, 0x7a, 0x4d, 28));
    QFont small = font();
    small.setPointSizeF(8.5);
    p.setFont(small);
    for (double t : scale.ticks) {
        p.setPen(QColor(0xe2, 0xe9, 0xf1));
        p.drawLine(QPointF(plot.left(), y(t)), QPointF(plot.right(), y(t)));
        p.setPen(text);
        p.drawText(QRectF(0, y(t) - 8, plot.left() - 6, 16), Qt::AlignRight | Qt::AlignVCenter,
                   tick_label(t, scale.step));
    }
    const QString first = m_points.first().when.toString(QStringLiteral("d MMM HH:mm"));
    const QString last = m_points.last().when.toString(QStringLiteral("d MMM HH:mm"));
    p.drawText(QRectF(plot.left(), plot.bottom() + 4, plot.width() / 2, 18), Qt::AlignLeft, first);
    // With one moment only, the right-hand label would repeat the left one.
    if (t1 > t0)
        p.drawText(QRectF(plot.center().x(), plot.bottom() + 4, plot.width() / 2, 18),
                   Qt::AlignRight, last);
    const QColor line(0x1f, 0x5f, 0xa6);
    if (m_joined && m_points.size() > 1) {
        QPainterPath path(QPointF(x(m_points.first().when), y(m_points.first().value)));
        QPointF last = path.currentPosition();
        for (const Point& pt : m_points) {
            const QPointF at(x(pt.when), y(pt.value));
            if (at != last) // a step to where the line already is adds nothing
                path.lineTo(at);
            last = at;
        }
        p.setPen(QPen(line, 1.6));
        p.drawPath(path);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(line);
    // Long series get smaller dots, so that neighbours merge less.
    const double r = m_points.size() > 200 ? 1.6 : 2.8;
    // Years of readings fall on the same few thousand spots of a chart a few
    // hundred pixels wide: each spot is drawn once (to the pixel),
    // not tens of thousands of times over.
    QSet<quint64> drawn;
    for (const Point& pt : m_points) {
        const QPointF at(x(pt.when), y(pt.value));
        // Packs the rounded x into the upper 32 bits and y into the lower 32, so two dots share a
        // key only when both pixels match. Going through quint32 first matters for a negative y:
        // widened directly, its sign bits would overwrite the x half.
        const quint64 spot = (quint64(quint32(qRound(at.x()))) << 32) | quint32(qRound(at.y()));
        if (!drawn.contains(spot)) {
            drawn.insert(spot);
            p.drawEllipse(at, r, r);
        }
    }
}

// ---------------------------------------------------------------- window

ImportDialog::ImportDialog(const QString& file_name, File file, Mapping mapping, Result result,
                           const QString& screen_unit, QWidget* parent)
    : QDialog(parent), m_file(std::move(file)), m_mapping(std::move(mapping)),
      m_result(std::move(result)), m_screen_unit(screen_unit) {
    setObjectName(QStringLiteral("importDialog"));
    setWindowTitle(QStringLiteral("Import readings"));
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(16, 4, 16, 16);
    // A long mapping scrolls; the buttons stay in sight.
    auto* holder = new QWidget;
    top->addWidget(holder, 1);
    QVBoxLayout* outer = widgets::scroll_area(holder).column;
    const QString format = format_name(m_file.format);
    // An arg call fills the lowest-numbered place still open. That is %1 in the plain text and %2
    // once the format's name is in, so the one call with the file name at the end serves both
    // texts.
    outer->addWidget(widgets::text_label(
        (format.isEmpty() ? QStringLiteral("Readings from %1")
                          : QStringLiteral("%1 glucose data from %2").arg(format))
            .arg(file_name),
        QStringLiteral("pageDesc")));

    // Exports known by their layout need no mapping.
    if (m_file.format == Format::Other) {
        // The mapping boxes are made only on this path. Code that runs for every format, such as
        // choice and refresh_plan, must therefore not touch them; mapping_changed may, as it is
        // connected only in build_mapping.
        auto* holder = new QWidget;
        outer->addWidget(holder);
        build_mapping(holder);
    }

    QVBoxLayout* body = nullptr;
    outer->addWidget(widgets::card(QStringLiteral("What comes in"), &body));
    auto* group = new QButtonGroup(this);
    m_as_spot = new QRadioButton(QStringLiteral("as spot checks"));
    m_as_spot->setObjectName(QStringLiteral("asSpot"));
    // Made without a text: refresh_plan writes it, because it names the chosen day.
    m_as_curve = new QRadioButton;
    m_as_curve->setObjectName(QStringLiteral("asCurve"));
    group->addButton(m_as_spot);
    group->addButton(m_as_curve);
    auto* spot_row = new QHBoxLayout;
    spot_row->addWidget(m_as_spot);
    spot_row->addSpacing(8);
    auto* from_label = new QLabel(QStringLiteral("from"));
    spot_row->addWidget(from_label);
    m_from = new QDateEdit;
    m_from->setObjectName(QStringLiteral("importFrom"));
    m_to = new QDateEdit;
    m_to->setObjectName(QStringLiteral("importTo"));
    for (QDateEdit* d : {m_from, m_to}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(DAY_FORMAT);
    }
    from_label->setBuddy(m_from);
    spot_row->addWidget(m_from);
    auto* to_label = new QLabel(QStringLiteral("to"));
    to_label->setBuddy(m_to);
    spot_row->addWidget(to_label);
    spot_row->addWidget(m_to);
    spot_row->addStretch(1);
    body->addLayout(spot_row);
    auto* curve_row = new QHBoxLayout;
    curve_row->addWidget(m_as_curve);
    m_day = new QComboBox;
    m_day->setObjectName(QStringLiteral("importDay"));

    m_thin = new QComboBox;
    m_thin->setObjectName(QStringLiteral("importThin"));
    // Each entry carries its minutes as data, with 0 for keeping every reading. choice reads that
    // data, not the position, so entries can be reordered; the first one is the choice at the
    // start.
    m_thin->addItem(QStringLiteral("one every 30 minutes"), 30);
    m_thin->addItem(QStringLiteral("one every 60 minutes"), 60);
    m_thin->addItem(QStringLiteral("every reading"), 0);
    m_thin->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    curve_row->addStretch(1);
    body->addLayout(curve_row);
    auto* thin_row = new QHBoxLayout;
    thin_row->addSpacing(26);
    auto* day_label = new QLabel(QStringLiteral("Day:"));
    day_label->setBuddy(m_day);
    thin_row->addWidget(day_label);
    thin_row->addWidget(m_day);
    thin_row->addSpacing(12);
    auto* thin_label = new QLabel(QStringLiteral("Sensor readings kept:"));
    thin_label->setBuddy(m_thin);
    thin_row->addWidget(thin_label);
    thin_row->addWidget(m_thin);
    thin_row->addStretch(1);
    body->addLayout(thin_row);

    outer->addWidget(widgets::card(QStringLiteral("Preview"), &body));
    m_problem = widgets::text_label(QString(), QStringLiteral("fieldHint"));
    m_problem->setStyleSheet(QStringLiteral("color:" PALETTE_BAD ";"));
    body->addWidget(m_problem);
    m_summary = widgets::text_label(QString(), QStringLiteral("importSummary"));
    body->addWidget(m_summary);
    m_thin_note = widgets::text_label(QString(), QStringLiteral("fieldHint"));
    body->addWidget(m_thin_note);
    // The wording of this note and of the caution below is fixed. refresh_plan decides with each
    // plan whether they are seen.
    m_zone_note = widgets::text_label(ZONE_CONVERTED, QStringLiteral("fieldHint"));
    body->addWidget(m_zone_note);
    m_caution = widgets::text_label(LOW_SENSOR_CAUTION, QStringLiteral("importCaution"));
    m_caution->setStyleSheet(QStringLiteral("color:" PALETTE_WARN "; font-weight:600;"));
    body->addWidget(m_caution);
    m_chart = new ImportChart;
    body->addWidget(m_chart);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = widgets::button(QStringLiteral("Cancel"), QStringLiteral("action"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    m_import = widgets::button(QStringLiteral("Import"), QStringLiteral("cta"));
    connect(m_import, &QPushButton::clicked, this, &ImportDialog::import_now);
    buttons->addWidget(m_import);
    widgets::finish_column(outer);
    top->addLayout(buttons);
    resize(900, m_file.format == Format::Other ? 760 : 700);

    // The days and the mode are set before the connections below are made, so these first changes
    // trigger nothing. The single refresh_plan at the end then makes the first plan from a
    // complete set of choices.
    fill_days();
    // Sensor readings every few minutes make a curve; a meter's few a
    // day are spot checks.
    bool sensor = m_result.sensor_days;
    // One sensor reading is enough to start in curve mode, as is the sensor_days flag of the
    // result.
    for (const reading_import::Reading& r : m_result.readings)
        sensor |= r.source == Source::Sensor;
    (sensor ? m_as_curve : m_as_spot)->setChecked(true);

    // A change of choice toggles two buttons: the plan is made once, for
    // the one turned on.
    connect(group, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool on) {
        if (on)
            refresh_plan();
    });
    connect(m_from, &QDateEdit::dateChanged, this, &ImportDialog::refresh_plan);
    connect(m_to, &QDateEdit::dateChanged, this, &ImportDialog::refresh_plan);
    connect(m_day, &QComboBox::currentIndexChanged, this, &ImportDialog::refresh_plan);
    connect(m_thin, &QComboBox::currentIndexChanged, this, &ImportDialog::refresh_plan);
    // The window is not visible yet, so long_work answers false and this first plan is made
    // without a bar or a Cancel.
    refresh_plan();
}

void ImportDialog::build_mapping(QWidget* holder) {
    auto* lay = new QVBoxLayout(holder);
    lay->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* body = nullptr;
    lay->addWidget(widgets::card(QStringLiteral("Which column holds what?"), &body));
    body->addWidget(widgets::text_label(
        QStringLiteral("This file is not a LibreView export. Its first rows are below: "
                       "say which columns hold the date, the time and the reading."),
        QStringLiteral("fieldHint")));
    auto* table = new QTableWidget;
    table->setObjectName(QStringLiteral("importTable"));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const QStringList names = column_names(m_file, true);
    table->setColumnCount(int(names.size()));
    table->setHorizontalHeaderLabels(names);
    const int first = m_mapping.has_header ? 1 : 0;
    // Shows ten rows at most, not counting the heading row. The lower bound is for a file with no
    // rows but has_header set, where 0 - 1 would ask for a negative count.
    table->setRowCount(
        int(std::max<qsizetype>(0, std::min<qsizetype>(10, m_file.first_rows.size() - first))));
    for (int r = 0; r < table->rowCount(); ++r) {
        const QStringList& row = m_file.first_rows.at(r + first);
        // Rows can be shorter than the table is wide; their missing cells simply stay empty.
        for (int c = 0; c < int(row.size()) && c < table->columnCount(); ++c)
            table->setItem(r, c, new QTableWidgetItem(row.at(c)));
    }
    table->setMinimumHeight(150);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    body->addWidget(table);

    QFormLayout* f = widgets::form(body);
    auto combo = [&](const char* name, const QString& label, const QStringList& first_items,
                     const QStringList& items) {
        auto* box = new QComboBox;
        box->setObjectName(QString::fromLatin1(name));
        box->addItems(first_items);
        box->addItems(items);
        f->addRow(label, box);
        return box;
    };
    m_date_col = combo("mapDate", QStringLiteral("Date"), {}, names);
    // The extra first entry stands for "no such column", held as -1 in the mapping. Box positions
    // are therefore one more than column numbers here and in the unit column: column 2 is entry 3,
    // and -1 is entry 0. The date and value boxes have no such entry and use the column number as
    // it is.
    m_time_col =
        combo("mapTime", QStringLiteral("Time"), {QStringLiteral("(with the date)")}, names);
    m_value_col = combo("mapValue", QStringLiteral("Value"), {}, names);
    m_unit_col = combo("mapUnit", QStringLiteral("Unit column"), {QStringLiteral("(none)")}, names);
    m_order = combo("mapOrder", QStringLiteral("Dates are"), {},
                    {QStringLiteral("year-month-day"), QStringLiteral("day-month-year"),
                     QStringLiteral("month-day-year")});
    m_unit = combo("mapUnitChoice", QStringLiteral("Unit of the values"), {},
                   {glucose::MMOL, glucose::MGDL});
    if (m_mapping.control >= 0 && m_mapping.control < names.size())
        body->addWidget(widgets::text_label(
            QStringLiteral("Rows marked as control tests in \u201c%1\u201d are left out.")
                .arg(names.at(m_mapping.control)),
            QStringLiteral("fieldHint")));

    // The boxes are filled from the guessed mapping before they are connected below, so setting
    // them does not read the file again. For the date and the value, a column below 0 shows as the
    // first one.
    m_date_col->setCurrentIndex(std::max(0, m_mapping.date));
    m_time_col->setCurrentIndex(m_mapping.time + 1);
    m_value_col->setCurrentIndex(std::max(0, m_mapping.value));
    m_unit_col->setCurrentIndex(m_mapping.unit + 1);
    // The entries follow the values of DateOrder, less one; mapping_changed adds the one back.
    // Reordering either the list or the enum alone would make the box give the wrong order. A
    // value of 0 or less shows the first entry.
    m_order->setCurrentIndex(std::max(0, int(m_result.order) - 1));
    // A unit the values can't tell shows no choice, so that either one the
    // owner picks is taken.
    if (m_result.unit.isEmpty())
        m_unit->setCurrentIndex(-1);
    else
        m_unit->setCurrentText(m_result.unit);
    // A unit column in the file takes the place of the owner's single choice, so the box is usable
    // only without one.
    m_unit->setEnabled(m_mapping.unit < 0);
    for (QComboBox* box : {m_date_col, m_time_col, m_value_col, m_unit_col, m_order, m_unit})
        connect(box, &QComboBox::currentIndexChanged, this, [this, box] { mapping_changed(box); });
}

void ImportDialog::mapping_changed(QComboBox* changed) {
    // Once set, these two marks last as long as the window: a later change of column keeps the
    // unit or the order the owner picked. They tell an owner's change from one made by code only
    // because code sets the boxes with their signals blocked.
    m_unit_picked |= changed == m_unit;
    m_order_picked |= changed == m_order;
    m_mapping.date = m_date_col->currentIndex();
    m_mapping.time = m_time_col->currentIndex() - 1;
    m_mapping.value = m_value_col->currentIndex();
    m_mapping.unit = m_unit_col->currentIndex() - 1;
    // Each re-read tells the unit and the date order afresh from the
    // columns now chosen, unless the owner has picked them.
    m_mapping.unit_choice = m_unit_picked ? m_unit->currentText() : QString();
    m_unit->setEnabled(m_mapping.unit < 0);
    const auto order = m_order_picked ? DateOrder(m_order->currentIndex() + 1) : DateOrder::Unknown;
    try {
        m_result = read(m_file, m_mapping, order);
        // Dates the file can't tell apart are read in the order the box
        // shows: the owner's answer when the file was opened.
        const auto shown = DateOrder(m_order->currentIndex() + 1);
        // When the box shows year-month-day there is no second read. needs_order then stays set,
        // and refresh_plan puts the question in the window.
        if (m_result.needs_order &&
            (shown == DateOrder::DayMonthYear || shown == DateOrder::MonthDayYear))
            m_result = read(m_file, m_mapping, shown);
    } catch (const import_file::Cancelled&) {
        return;
    }
    {
        // Without the blockers, showing the unit or order just read would call this method again
        // and count as the owner's own pick.
        const QSignalBlocker b1(m_unit), b2(m_order);
        if (!m_unit_picked) {
            if (m_result.unit.isEmpty())
                m_unit->setCurrentIndex(-1);
            else
                m_unit->setCurrentText(m_result.unit);
        }
        if (!m_order_picked && m_result.order != DateOrder::Unknown)
            m_order->setCurrentIndex(int(m_result.order) - 1);
    }
    // The new parse may hold other days, so the day list and date limits must be refilled before
    // the plan reads them.
    fill_days();
    refresh_plan();
}

void ImportDialog::fill_days() {
    const QList<QDate> all = days(m_result.readings);
    // Clearing and filling would otherwise emit changes, and refresh_plan would run on half-filled
    // boxes. Nothing is planned from here, so the caller has to run refresh_plan afterwards.
    const QSignalBlocker b1(m_day), b2(m_from), b3(m_to);
    // The chosen day is remembered by its date, as its position can shift when the list is
    // rebuilt. If 3 May was chosen and is still among the days, it stays chosen wherever it now
    // stands.
    const QVariant kept = m_day->currentData();
    m_day->clear();
    for (const QDate& d : all)
        m_day->addItem(d.toString(DAY_FORMAT), d);
    // The latest day is the one most likely to be looked at now.
    const int at = kept.isValid() ? m_day->findData(kept) : -1;
    // With no days at all this sets -1, no entry, and choice then returns an invalid day.
    m_day->setCurrentIndex(at >= 0 ? at : int(m_day->count()) - 1);
    if (!all.isEmpty()) {
        // The limits go in before the dates, since a date edit keeps its date within its current
        // limits. Both ends go back to the whole period on each refill, so a narrower period
        // chosen earlier is not kept.
        m_from->setDateRange(all.first(), all.last());
        m_to->setDateRange(all.first(), all.last());
        m_from->setDate(all.first());
        m_to->setDate(all.last());
    }
}

// Fills the fields of both modes, whichever is chosen. import_now compares the whole value with
// the one the plan was made for, so a field added to Choice has to be set here too.
Choice ImportDialog::choice() const {
    Choice c;
    c.mode = m_as_curve->isChecked() ? Mode::Curve : Mode::Spot;
    c.from = m_from->date();
    c.to = m_to->date();
    c.day = m_day->currentData().toDate();
    c.thin_minutes = m_thin->currentData().toInt();
    c.format = m_file.format;
    return c;
}

void ImportDialog::show_choice(const Choice& c) {
    const QSignalBlocker spot(m_as_spot), curve(m_as_curve), from(m_from), to(m_to), day(m_day),
        thin(m_thin);
    (c.mode == Mode::Curve ? m_as_curve : m_as_spot)->setChecked(true);
    m_from->setDate(c.from);
    m_to->setDate(c.to);
    // The day or the thinning may not be in the list, in which case the box keeps its present
    // entry.
    if (const int at = m_day->findData(c.day); at >= 0)
        m_day->setCurrentIndex(at);
    if (const int at = m_thin->findData(c.thin_minutes); at >= 0)
        m_thin->setCurrentIndex(at);
    // Needed here because refresh_plan, after a cancelled run, returns before it reaches its own
    // call.
    enable_for(c.mode);
}

// The period belongs to spot checks; the day and the thinning belong to a curve. The boxes of the
// other mode are greyed but keep their values for when the owner switches back.
void ImportDialog::enable_for(Mode mode) {
    m_day->setEnabled(mode == Mode::Curve);
    m_thin->setEnabled(mode == Mode::Curve);
    m_from->setEnabled(mode == Mode::Spot);
    m_to->setEnabled(mode == Mode::Spot);
}

bool ImportDialog::long_work(qsizetype readings) const {
    return isVisible() && readings >= PLAN_PROGRESS_FROM_READINGS;
}

void ImportDialog::refresh_plan() {
    const Choice c = choice();
    // The new plan is built apart from m_plan and moved in only once it is complete. A cancelled
    // run therefore leaves the plan, its choice and the preview matching one another.
    Plan made;
    bool stored_ok = true;
    QString stored_problem;
    try {
        // A copy (shared, not copied): the bar's events can't change it.
        const QList<storage::Reading> stored = m_stored.get();
        if (m_result.refusal.isEmpty()) {
            // Years of sensor readings take a moment: under the bar, with
            // Cancel, once the window is up.
            ProgressRun bar(this, long_work(m_result.readings.size()),
                            QStringLiteral("Preparing the readings\u2026"));
            made = reading_import::plan(m_result.readings, c, stored, bar.stage(0, 100));
        }
    } catch (const import_file::Cancelled&) {
        // Cancelled: the choice and the plan stay as they were.
        if (m_plan_made)
            show_choice(m_plan_choice);
        return;
    } catch (const std::exception&) {
        // An unreadable store doesn't end the method: it goes on with an empty plan, so the
        // problem is shown, the chart is cleared and Import is disabled.
        stored_ok = false;
        stored_problem = QStringLiteral("Your readings file can't be read: %1")
                             .arg(dialogs::describe(std::current_exception()));
    }
    // Without a valid day the label uses today's date, for its wording only; the choice itself is
    // not changed.
    m_as_curve->setText(curve_choice_text(c.day.isValid() ? c.day : QDate::currentDate()));
    enable_for(c.mode);
    // Emptied first, so that a refused file or a failed read can't leave an earlier plan to be
    // stored.
    m_plan = {};
    m_plan_made = false;
    if (!stored_ok) {
        m_problem->setText(stored_problem);
    } else {
        // The problems are told in order of weight: an open date order, then a file with no
        // readings, then the refusal. With none of them the refusal is empty and the line is
        // hidden.
        if (m_result.needs_order)
            m_problem->setText(order_question(m_result.ambiguous_date) +
                               QStringLiteral(" Choose under \u201cDates are\u201d."));
        else if (m_result.readings.isEmpty() && m_result.refusal.isEmpty())
            m_problem->setText(QStringLiteral("No readings were found in this file."));
        else
            m_problem->setText(m_result.refusal);
        if (m_result.refusal.isEmpty()) {
            m_plan = std::move(made);
            m_plan_choice = c;
            m_plan_made = true;
        }
    }
    widgets::set_shown(m_problem, !m_problem->text().isEmpty());
    m_summary->setText(preview_sentence(m_plan, m_result.not_readings, m_result.unreadable));
    // Told only when readings were left out.
    const bool thinned = c.mode == Mode::Curve && m_plan.thinned_out > 0;
    m_thin_note->setText(
        thinned ? QStringLiteral("Sensor readings are thinned to one every %1 minutes, keeping the "
                                 "day's lowest and highest; blood readings are all kept.")
                      .arg(c.thin_minutes)
                : QString());
    widgets::set_shown(m_thin_note, thinned);
    widgets::set_shown(m_zone_note, m_result.zone_converted && !m_plan.rows.isEmpty());
    widgets::set_shown(m_caution, m_plan.low_sensor);

    QList<ImportChart::Point> points;
    for (const reading_import::Reading& r : m_plan.added)
        // The file's own wall-clock times, placed as they read: no time-zone
        // rules to apply (years of sensor readings would look them up for
        // every point, every sort comparison and every paint).
        points.append(
            {QDateTime(r.date, r.time, Qt::UTC), glucose::convert(r.value, r.unit, m_screen_unit)});
    // Limits in mmol/L, replaced by the owner's settings when those can be read. All are converted
    // to the screen unit below, like the points, so that the band and the readings share one axis.
    double low = 5.6, high = 13.9;
    try {
        low = settings::get(settings::target_low);
        high = settings::get(settings::target_high);
    } catch (const std::exception&) {
        // The defaults serve a preview.
    }
    m_chart->set_data(points, m_screen_unit, glucose::convert(low, glucose::MMOL, m_screen_unit),
                      glucose::convert(high, glucose::MMOL, m_screen_unit), c.mode == Mode::Curve);
    // Goes by the rows, which are what import_now stores, not by the points drawn.
    m_import->setEnabled(!m_plan.rows.isEmpty());
}

void ImportDialog::import_now() {
    const Choice c = choice();
    qsizetype count = 0;
    bool cancelled = false; // at the bar: nothing added, the window stays
    // The plan shown is the one stored when the readings file is as it was
    // when it was made; otherwise it is made again against the file as it
    // is now, so that a reading stored since the preview is not added twice.
    const bool ok = dialogs::guarded(this, CANT_IMPORT, QStringLiteral("Nothing was added."), [&] {
        // No progress callback is passed when the plan is made again here, so this step shows no
        // bar and can't be cancelled; only laying out the lines can.
        const Plan p = m_plan_made && c == m_plan_choice && m_stored.unchanged()
                           ? m_plan
                           : reading_import::plan(m_result.readings, c, m_stored.get());
        // Years of readings are laid out as the file's lines under the bar,
        // before the store is touched; the store then adds them in one
        // write, with no event let in between its read and its write.
        storage::ReadingLines lines;
        try {
            ProgressRun bar(this, long_work(p.rows.size()),
                            QStringLiteral("Adding the readings\u2026"));
            lines = readings_log::lay_out(p.rows, bar.stage(0, 100));
        } catch (const import_file::Cancelled&) {
            // Leaves only the inner function, in the normal way. The flag is what tells this from
            // a finished import: without it the window would close and report 0 readings added.
            cancelled = true;
            return;
        }
        try {
            readings_log::add_imported(lines);
        } catch (const storage::FileTooLarge&) {
            // Replaces the general size error with advice the owner can act on in this window: a
            // shorter period or stronger thinning.
            throw storage::StoreError(
                QStringLiteral("These readings would make the glucose file larger than Tavimor "
                               "can keep. Import a shorter period, or keep one reading every 30 "
                               "minutes."));
        }
        // Set only after the store has taken the lines, so the number sent with `imported` is what
        // was written.
        count = p.rows.size();
    });
    if (cancelled)
        return;
    if (!ok) {
        // The attempt may have failed because the stored file changed or can't be read, so the
        // preview is made again from its present state and the window stays open.
        refresh_plan();
        return;
    }
    // The window closes before the signal goes out, so receivers act with it out of the way. The
    // values sent are locals and don't depend on the boxes.
    accept();
    Q_EMIT imported(c, count);
}

// ---------------------------------------------------------------- the way in

ImportDialog* start_import(QWidget* parent, const QString& screen_unit) {
    // Returns null whenever no window opens: no file chosen, a cancel, an error or a refusal.
    // Errors and refusals have been told to the owner by then.
    const QString path =
        dialogs::open_file_name(parent, QStringLiteral("Import readings"), QDir::homePath(),
                                QStringLiteral("Readings exports (*.csv *.txt);;All files (*)"));
    if (path.isEmpty())
        return nullptr;
    File file;
    Mapping mapping;
    Result result;
    try {
        ProgressRun reading(parent, QFileInfo(path).size() >= PROGRESS_FROM_BYTES);
        // The three stages share one bar: reading the bytes takes it to 30, splitting the text to
        // 50 and parsing to 100. At half of the last stage it stands at 75.
        const QByteArray bytes = import_file::read_bytes(path, reading.stage(0, 30));
        QString text = import_file::decode(bytes);
        if (!import_file::looks_like_text(text))
            throw storage::StoreError(
                QStringLiteral("This file is not a text file of readings. Export the readings as "
                               "CSV and choose that file."));
        file = open(std::move(text), reading.stage(30, 50));
        mapping = guess_mapping(file);
        // Unknown leaves it to the parse to work out the date order from the file. Only when the
        // dates fit more than one order is the owner asked, and the file is then parsed again with
        // the answer, over the same part of the bar.
        result = read(file, mapping, DateOrder::Unknown, reading.stage(50, 100));
        if (result.needs_order) {
            reading.hide();
            const int answer = dialogs::choose(parent, QStringLiteral("Which date is it?"),
                                               order_question(result.ambiguous_date),
                                               order_answers(result.ambiguous_date));
            // Closing the question without an answer gives up the import; no order is assumed.
            if (answer < 0)
                return nullptr;
            // Relies on order_answers listing the day-first reading of the date first.
            const DateOrder order = answer == 0 ? DateOrder::DayMonthYear : DateOrder::MonthDayYear;
            reading.show();
            result = read(file, mapping, order, reading.stage(50, 100));
        }
    } catch (const import_file::Cancelled&) {
        return nullptr;
    } catch (...) {
        dialogs::warning(parent, CANT_IMPORT, dialogs::describe(std::current_exception()));
        return nullptr;
    }
    // A known layout has no column boxes, so nothing in the window could cure a refusal and it
    // ends here. Other files go on to the window, where different columns may be chosen and the
    // refusal is shown meanwhile.
    if (file.format != Format::Other && !result.refusal.isEmpty()) {
        dialogs::warning(parent, CANT_IMPORT, result.refusal);
        return nullptr;
    }
    auto* dialog = new ImportDialog(QFileInfo(path).fileName(), std::move(file), std::move(mapping),
                                    std::move(result), screen_unit, parent);
    // The window deletes itself when closed, so a caller must not keep the pointer beyond that.
    // open returns at once, without waiting for the owner; the outcome comes through the
    // `imported` signal, which a caller can connect after this returns.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    return dialog;
}
