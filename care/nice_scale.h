// The tidy value axis shared by every hand-painted chart.
#pragma once

#include <QList>
#include <QString>

struct NiceScale {
    double lower = 0;
    double upper = 0;
    double step = 0;
    QList<double> ticks; // lower to upper inclusive, each rounded to 4 places
};

// Rounded bounds with a little headroom (at least 35 % of a step above and
// below the data), a step of 1, 2, 2.5, 5 or 10 times a power of ten, about
// `target` intervals.
NiceScale nice_scale(double d_lo, double d_hi, int target = 3);

// A tick label: no decimals when both the step and the tick are whole
// numbers, otherwise exactly one decimal.
QString tick_label(double tick, double step);
