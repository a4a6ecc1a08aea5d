// One day's glucose curve against the time of day: readings joined by a
// line, walks as shaded bands, dashed target lines and feed marks, every
// reading's value and time (on a sensor's dense day only a few values and
// a two-hourly time axis), and the nadir as a larger dot. It holds only
// what it was last given and reads nothing from the store, so the vet report
// can draw one off-screen too.
#pragma once

#include "care/curve_day.h"
#include "care/glucose.h"
#include "care/nice_scale.h"

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>

class GlucoseCurveChart final : public QWidget {
    Q_OBJECT
public:
    explicit GlucoseCurveChart(QWidget* parent = nullptr);

    // Replaces everything and repaints: the day's points, walks, targets (also
    // the range the value axis always takes in), marks, smoothing and
    // decimals. Points are kept in time order (equal minutes keep the order
    // given); a point whose value is not finite is dropped, as it could be
    // placed nowhere.
    void set_data(const curve_day::CurveDay& day);

    const QList<CurvePoint>& points() const { return m_points; }

    // Another day's points drawn behind this one on the same axes, by time
    // of day: a grey line with its dots and no value labels, its lowest
    // reading as a grey ring. An empty list draws none. Kept in time order;
    // a point that is not finite is dropped.
    void set_compared(const QList<CurvePoint>& points);
    const QList<CurvePoint>& compared() const { return m_compared; }
    // The first point of the compared day, in time order, with the lowest
    // value (-1 with none).
    int compared_nadir_index() const;

    // What a paint at the widget's present size works from.
    struct Geometry {
        QRectF plot;           // inside the margins
        double time_start = 0; // padded, minutes
        double time_span = 0;  // padded, minutes
        NiceScale scale;       // the value axis
        double x(double minutes) const;
        double y(double value) const;
    };
    // Only meaningful with at least one point.
    Geometry geometry() const;

    // The index of the first point, in time order, with the lowest value
    // (-1 with no points; curve_day::chart_nadir); is_nadir also flags an
    // exact duplicate of it.
    int nadir_index() const;
    bool is_nadir(int index) const;
    // Red below the lower target, amber above the upper, blue otherwise
    // (a value equal to a target is in range).
    QColor colour_of(double value) const;

    // A day of more readings than DENSE_FROM (a sensor's) is drawn to be
    // read: small dots, the values labelled only at the first, last, lowest
    // and highest readings, and the time axis marked every two hours.
    static constexpr int DENSE_FROM = 25;
    bool dense() const { return m_points.size() >= DENSE_FROM; }
    // The points whose value is written beside them, in time order.
    QList<int> labelled_points() const;
    // Where the written values stand (one box per labelled point, in the
    // order of labelled_points) and where the "low …"/"high …" line names
    // go: at the right end of their line, or as far left as clears the
    // values and dots, on the line's usual side and then the other. Empty
    // boxes for a line that is off the axis.
    struct TextBoxes {
        QList<QRectF> values;
        QRectF low, high;
        int low_align = 0, high_align = 0;
    };
    TextBoxes text_boxes() const;
    // A target as its box shows it: 101 in mg/dL, not 100.98.
    QString target_text(double value) const;
    // The box a point's written value is centred in, above its dot.
    QRectF value_box(const Geometry& g, int index) const;
    // Where the time axis is labelled, in minutes after midnight: every
    // reading's time, or every two hours on a dense day.
    QList<double> time_ticks() const;
    double dot_radius(int index) const;

    // A Catmull-Rom spline through the positions `pts`, one cubic segment per pair.
    static QPainterPath smooth_path(const QList<QPointF>& pts);

    static inline const QColor COMPARED_GREY = QColor(0x9a, 0xa7, 0xb4);

    static constexpr int LEFT = 54, RIGHT = 18, TOP = 26, BOTTOM = 30;
    static inline const QString EMPTY_TEXT =
        QStringLiteral("Add the day's readings to build the curve.");

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<CurvePoint> m_points;
    QList<CurvePoint> m_compared;
    QList<CurveBand> m_bands;
    QList<glucose::Mark> m_marks;
    double m_low = 5.6, m_high = 13.9;
    bool m_smooth = false;
    int m_decimals = 1;
    QString m_unit;
};
