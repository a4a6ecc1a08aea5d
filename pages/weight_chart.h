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
    // ideal line. The points are drawn in the order given.
    void set_data(const Points& points, std::optional<double> ideal = std::nullopt);
    const Points& points() const { return m_points; }
    std::optional<double> ideal() const { return m_ideal; }

    // The value labels a paint at the present size draws: (point index, the
    // rectangle its text covers), in drawing order. The first, the last, the
    // lowest and the highest point are always labelled; any other only where
    // its text would not touch a label already placed.
    QList<QPair<int, QRectF>> value_labels() const;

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

    Points m_points;
    std::optional<double> m_ideal;
};
