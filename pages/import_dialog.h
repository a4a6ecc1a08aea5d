// Bringing readings in from a sensor's or a meter's export: the file is
// picked and read (with a progress bar and Cancel for a large one), the
// date order asked when the file cannot tell it, then a window shows the
// column mapping (for a file that is not a sensor export), the two ways to
// take the readings in and a preview, and writes nothing until Import.
#pragma once

#include "care/reading_import.h"
#include "models/readings_log.h"

#include <QDialog>
#include <QList>
#include <QString>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QWidget;

// The small chart of what an import would add: each reading a dot against
// its date and time, joined by a line on a single day, with the target
// range shaded. It reads nothing.
class ImportChart final : public QWidget {
    Q_OBJECT
public:
    explicit ImportChart(QWidget* parent = nullptr);
    struct Point {
        QDateTime when;   // the reading's wall-clock time, in Qt::UTC
        double value = 0; // in the unit shown
    };
    void set_data(const QList<Point>& points, const QString& unit, double low, double high,
                  bool joined);
    const QList<Point>& points() const { return m_points; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<Point> m_points;
    QString m_unit;
    double m_low = 5.6, m_high = 13.9;
    bool m_joined = false;
};

class ImportDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ImportDialog)
public:
    ImportDialog(const QString& file_name, reading_import::File file,
                 reading_import::Mapping mapping, reading_import::Result result,
                 const QString& screen_unit, QWidget* parent = nullptr);

    reading_import::Choice choice() const;
    const reading_import::Plan& plan() const { return m_plan; }

Q_SIGNALS:
    // The readings are stored: `count` of them, taken in as `choice`.
    void imported(const reading_import::Choice& choice, qsizetype count);

private:
    void build_mapping(QWidget* holder);
    void mapping_changed(QComboBox* changed);
    void fill_days();
    void refresh_plan();
    // The choice's widgets set back to `c`, without a new plan.
    void show_choice(const reading_import::Choice& c);
    // The range's or the day's widgets in use, as `mode` asks.
    void enable_for(reading_import::Mode mode);
    // Whether work on this many readings runs under a progress bar: once
    // the window is up, with years of sensor readings.
    bool long_work(qsizetype readings) const;
    void import_now();

    reading_import::File m_file;
    reading_import::Mapping m_mapping;
    reading_import::Result m_result;
    reading_import::Plan m_plan;
    // The stored readings the plan was made against, and its choice.
    readings_log::StoredReadings m_stored;
    reading_import::Choice m_plan_choice;
    bool m_plan_made = false;
    QString m_screen_unit;

    QComboBox* m_date_col = nullptr;
    QComboBox* m_time_col = nullptr;
    QComboBox* m_value_col = nullptr;
    QComboBox* m_unit_col = nullptr;
    QComboBox* m_order = nullptr;
    QComboBox* m_unit = nullptr;
    // The owner has picked these themself: a re-read keeps them.
    bool m_unit_picked = false;
    bool m_order_picked = false;
    QRadioButton* m_as_spot = nullptr;
    QRadioButton* m_as_curve = nullptr;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QComboBox* m_day = nullptr;
    QComboBox* m_thin = nullptr;
    QLabel* m_summary = nullptr;
    QLabel* m_thin_note = nullptr;
    QLabel* m_zone_note = nullptr;
    QLabel* m_caution = nullptr;
    QLabel* m_problem = nullptr;
    ImportChart* m_chart = nullptr;
    QPushButton* m_import = nullptr;
};

// The whole way in from the Monitoring page: asks for the file through the
// dialog seam and reads it; then opens the import window (window-modal,
// deleted on close) and returns it, or returns nullptr when the owner
// cancelled or the file could not be used (the reason already shown).
ImportDialog* start_import(QWidget* parent, const QString& screen_unit);

// Files at least this large are read under a progress bar with Cancel.
inline constexpr qint64 PROGRESS_FROM_BYTES = qint64{512} * 1024;
// A plan made from this many readings or more, or as many stored, once the
// window is up, runs under a progress bar with Cancel too (about 20 ms of
// work).
inline constexpr qsizetype PLAN_PROGRESS_FROM_READINGS = 20000;
