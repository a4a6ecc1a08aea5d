// The Glucose curve tab's "Curve summary" card under the chart: the day's
// figures as label and value rows, a second value column for a compared
// day, the notes that hold for the day and the closing line that the
// figures never change the dose.
#pragma once

#include "care/curve_summary.h"

#include <QFrame>
#include <QString>
#include <optional>

class QGridLayout;
class QLabel;
class QVBoxLayout;

class CurveSummaryCard final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CurveSummaryCard)
public:
    explicit CurveSummaryCard(QWidget* parent = nullptr);

    // A day without readings shows only the empty text. `compared_date` and
    // `compared` add the second column ("d MMM" dates head both columns);
    // an empty compared date shows one column.
    void show_summary(const std::optional<curve_summary::Summary>& summary, const QString& date,
                      const std::optional<curve_summary::Summary>& compared = std::nullopt,
                      const QString& compared_date = QString());

private:
    void clear();

    QLabel* m_empty = nullptr;
    QWidget* m_table = nullptr;
    QGridLayout* m_grid = nullptr;
    QVBoxLayout* m_notes = nullptr;
    QLabel* m_closing = nullptr;
};
