// The Monitoring section: the glucose unit for the whole screen, spot
// checks, and the glucose curve day with its target range and chart.
#pragma once

#include "care/reading_import.h"
#include "store/records.h"
#include "store/store_error.h"
#include "ui/page.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class CurveSummaryCard;
class GlucoseCurveChart;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class LowReadingBanner;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QTimer;
class QVBoxLayout;

namespace widgets {
class EasySpin;
class EasyTime;
} // namespace widgets

class MonitoringPage final : public Page {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MonitoringPage)
public:
    explicit MonitoringPage(QWidget* parent = nullptr);

    bool has_reload() const override { return true; }
    void reload() override;

    QString unit() const { return m_unit; }
    // The curve date as ISO text: the key of every read and write on the
    // curve tab.
    QString chosen_curve_date() const;
    // The day's readings as plain text for a message to the vet.
    QString share_text() const;

protected:
    // Arriving fills the spot check's date and time with now.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Puts now into the spot check's date and time; with `only_untouched`
    // only into the boxes that still show what was last put there.
    void fill_spot_now(bool only_untouched);
    void on_clock_tick();
    void build_spot_tab(QVBoxLayout* column);
    void build_curve_tab(QVBoxLayout* column);
    void apply_unit();
    void on_unit_chosen(int index);
    void save_targets();
    void log_spot();
    void remove_spot();
    void refresh_spots();
    void refresh_curve();
    // Fills "Compare with" with the other curve days, keeping the choice
    // while it is still there; returns the compared day's ISO date or "".
    QString refill_compare(const QString& date);
    void on_compare_chosen(int index);
    void add_reading();
    void add_walk();
    void remove_reading();
    void remove_walk();
    void remove_selected(QListWidget* list, qsizetype count, const QString& what,
                         const std::function<void(qsizetype at)>& remove,
                         void (MonitoringPage::*refresh)());
    void toggle_smooth(bool on);
    void save_image();
    void share();
    void import_readings();
    // The readings just imported, shown where they went.
    void show_imported(const reading_import::Choice& choice, qsizetype count);
    // "2.9 mmol/L": a reading in the screen unit, as the page names it.
    QString reading_text(double value) const;
    // Runs a refresh from a slot; a store that cannot be read is reported.
    void guarded_refresh(void (MonitoringPage::*refresh)());

    QString m_unit;
    QList<storage::Reading> m_spot_rows;    // behind the spot list, in the order shown
    QList<storage::Reading> m_reading_rows; // behind the curve's readings list
    QList<storage::Walk> m_walk_rows;       // behind the walks list
    // A failing target save is reported once, then not again until a save
    // succeeds (the boxes save on every keystroke).
    bool m_target_failure_shown = false;

    QComboBox* m_unit_box = nullptr;
    QTabWidget* m_tabs = nullptr;

    QDateEdit* m_spot_date = nullptr;
    QDate m_filled_date;   // what the date box was last filled with
    QString m_filled_time; // what the time box was last filled with
    QTimer* m_spot_clock = nullptr;
    widgets::EasyTime* m_spot_time = nullptr;
    widgets::EasySpin* m_spot_reading = nullptr;
    QComboBox* m_spot_context = nullptr;
    QLineEdit* m_spot_note = nullptr;
    QListWidget* m_spot_list = nullptr;
    LowReadingBanner* m_spot_banner = nullptr;
    LowReadingBanner* m_curve_banner = nullptr;

    QDateEdit* m_curve_date = nullptr;
    widgets::EasyTime* m_curve_time = nullptr;
    widgets::EasySpin* m_curve_reading = nullptr;
    QLineEdit* m_curve_note = nullptr;
    widgets::EasyTime* m_walk_start = nullptr;
    widgets::EasyTime* m_walk_end = nullptr;
    widgets::EasySpin* m_target_low = nullptr;
    widgets::EasySpin* m_target_high = nullptr;
    QLabel* m_target_warning = nullptr;
    QLabel* m_nadir = nullptr;
    QCheckBox* m_smooth = nullptr;
    GlucoseCurveChart* m_chart = nullptr;
    // The day drawn behind the curve; not stored, and "(none)" again as
    // soon as the curve date moves.
    QComboBox* m_compare = nullptr;
    QString m_compare_date;
    QLabel* m_legend = nullptr;
    CurveSummaryCard* m_summary = nullptr;
    QListWidget* m_reading_list = nullptr;
    QListWidget* m_walk_list = nullptr;
};
