// Weigh-ins, the body-condition score with a rough ideal weight, and the
// weight chart, all in the weight unit chosen on the profile form.
#pragma once

#include "care/body_condition.h"
#include "models/weight_log.h"
#include "ui/page.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QString>
#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QPushButton;
class WeightChart;
namespace widgets {
class EasySpin;
}

namespace weight {

// The file name suggested for a saved chart: the dog's name made safe for a
// file name (or "Dog"), " weight ", the ISO date and ".png".
QString suggested_file_name(const QString& dog_name, const QDate& today);

} // namespace weight

class WeightPage final : public Page {
    Q_OBJECT
public:
    explicit WeightPage(QWidget* parent = nullptr);

    bool has_reload() const override { return true; }
    void reload() override;
    bool stale() const override;

    // The saved image: title, latest line and the chart as it is on screen.
    QImage compose_image() const;

private:
    void refresh_estimate();
    void add_weighin();
    void set_ideal();
    void save_chart();
    void clear_all();
    void remove_selected();
    // A weight in the page's unit, "21.4 kg"; an ISO date as "5 Mar 2025".
    QString weight_text(double kg) const;
    static QString date_text(const QString& iso);
    double current_kg() const; // throws when the profile cannot be read
    QString dog_name() const;

    QString m_unit;
    QDateEdit* m_date = nullptr;
    widgets::EasySpin* m_weight = nullptr;
    QLabel* m_current = nullptr;
    QComboBox* m_score = nullptr;
    QLabel* m_description = nullptr;
    QLabel* m_estimate = nullptr;
    QComboBox* m_range = nullptr;
    QLabel* m_latest = nullptr;
    WeightChart* m_chart = nullptr;
    QListWidget* m_list = nullptr;       // the range's weigh-ins, newest first
    QList<storage::WeighIn> m_list_rows; // what each line of the list is
    QPushButton* m_save_chart = nullptr; // only with weigh-ins to draw
    QPushButton* m_clear = nullptr;      // only with weigh-ins to clear
    qsizetype m_count = 0;               // valid weigh-ins at the last reload
};
