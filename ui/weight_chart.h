// A small hand-painted line chart of weight over time, with an optional
// dashed ideal-weight line. It paints only what it is given.
#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <optional>

class WeightChart final : public QWidget {
    Q_OBJECT
public:
    // (short date label, value), oldest first; the value is in whatever unit
    // the caller chose.
    using Points = QList<QPair<QString, double>>;

    explicit WeightChart(QWidget* parent = nullptr);

    // The points for weigh-ins in date order, each labelled with its short
    // date ("5 Mar"). When the weigh-ins cover a year or more the labels
    // carry the year too ("23 Dec 2016"), as "23 Dec … 18 Dec" could be any
    // number of years.
    static Points dated_points(const QList<QPair<QDate, double>>& weighins);

    // Replaces what is drawn. A missing, zero or negative ideal draws no
    // ideal line. The points are drawn in the order given. With `dates`, one
    // per point (the weigh-ins dated_points was given), the date axis also
    // labels months between its two ends.
    void set_data(const Points& points, std::optional<double> ideal = std::nullopt,
                  const QList<QDate>& dates = {});
    const Points& points() const { return m_points; }
    std::optional<double> ideal() const { return m_ideal; }

    // The value labels a paint at the present size draws: (point index, the
    // rectangle its text covers), in drawing order. The first, the last, the
    // lowest and the highest point are always labelled; any other only where
    // its text would not touch a label already placed, and never on a dense
    // chart (points closer than DENSE_SPACING).
    QList<QPair<int, QRectF>> value_labels() const;

    // The date axis as a paint at the present size draws it: the first and
    // the last point's labels at the ends and, with dates, the first
    // weigh-in of every month between them ("Mar", "Mar 2025" when the
    // chart spans years, "2025" a year apart), or of every 2nd, 3rd, 6th,
    // 12th, 24th or 60th month: the smallest step whose labels stand apart.
    // `text` is where the words lie.
    struct DateLabel {
        QString label;
        QRectF box;
        int align = 0;
        QRectF text;
    };
    QList<DateLabel> date_labels() const;

    // The straight line that fits the weigh-ins best (least squares, by
    // their place along the axis), as its values at the first and the last
    // point; none with fewer than three points.
    std::optional<QPair<double, double>> trend() const;

    // Points closer than this along the axis are drawn with a thinner line
    // and smaller dots, so years of weigh-ins read as a line.
    static constexpr double DENSE_SPACING = 8;
    bool dense() const;

    static constexpr int LEFT = 48;
    static constexpr int RIGHT = 18;
    static constexpr int TOP = 24;
    static constexpr int BOTTOM = 28;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Label {
        int index = 0;
        QRectF box;    // the 42 x 18 box the text is aligned in
        int align = 0; // left beside the dot, or right when flipped
        QRectF text;   // what the text covers inside it
    };
    QList<Label> labels() const;
    double x_of(int i) const;

    Points m_points;
    QList<QDate> m_dates; // empty, or one per point
    std::optional<double> m_ideal;
};
