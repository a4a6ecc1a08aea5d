// The small chart that draws the part-meal dose rule on the Insulin & doses
// page.
#pragma once

#include "care/dose_rule.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>

// The rule as a two-segment line, meal eaten across and share of the dose
// up, with a dot where the current meal sits. The same shape for every dog.
class DoseCurveChart final : public QWidget {
    Q_OBJECT
public:
    explicit DoseCurveChart(QWidget* parent = nullptr);

    void set_meal(double meal_percent);
    double meal() const { return m_meal; }

    // Where the painting goes, for the current size.
    QRectF plot_area() const;
    QPointF point_at(double meal_percent, double dose_percent) const;
    QPointF marker_centre() const;

    // The axis labels as painted: the text, its box and alignment. The
    // meal axis's "0%" starts at the plot's left edge and its "100%" ends
    // at the right one, so the two "0%" at the corner stand apart.
    struct AxisLabel {
        QString text;
        QRectF box;
        int align = 0;
    };
    QList<AxisLabel> axis_labels() const;
    // Where each label's text lies inside its box, in the chart's font.
    QList<QRectF> axis_label_extents() const;

    QSize sizeHint() const override { return {400, 120}; }

    static constexpr int LEFT = 34; // room for the vertical labels
    static constexpr int RIGHT = 12;
    static constexpr int TOP = 10;
    static constexpr int BOTTOM = 20; // room for the horizontal labels

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void describe();

    double m_meal = 100;
};
