/*
 * Turns a data range into axis bounds, a step and tick positions, then formats each tick using
 * that same step, so labels on a fractional axis all keep a decimal.
 */
#include "care/nice_scale.h"

#include "store/numbers.h"

#include <cmath>

NiceScale nice_scale(double d_lo, double d_hi, int target) {
    NiceScale s;
    if (!std::isfinite(d_lo) || !std::isfinite(d_hi)) {
        d_lo = 0;
        d_hi = 1;
    }
    // Equal or reversed bounds become a span of one above d_lo.
    if (!(d_hi > d_lo))
        d_hi = d_lo + 1;
    const double raw = (d_hi - d_lo) / std::max(1, target);
    // raw is still 0 when d_lo is so large that adding 1 changes nothing; log10 must not see that.
    const double magnitude = raw > 0 ? std::pow(10.0, std::floor(std::log10(raw))) : 1.0;
    double step = 10 * magnitude;
    // For 4 to 11 with target 3, raw is 2.33, so the step is 2.5 and the bounds 2.5 and 12.5.
    for (double f : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (f * magnitude >= raw) {
            step = f * magnitude;
            break;
        }
    }
    double lo = std::floor(d_lo / step) * step;
    double hi = std::ceil(d_hi / step) * step;
    // Data starting exactly on a step has no gap, so the bound drops a whole step, below zero for
    // data starting at 0.
    if (d_lo - lo < 0.35 * step)
        lo -= step;
    if (hi - d_hi < 0.35 * step)
        hi += step;
    s.lower = lo;
    s.upper = hi;
    s.step = step;
    // Bounded: at huge magnitudes adding the step may no longer change the
    // running value, and an axis never needs more than a few dozen ticks.
    constexpr int MAX_TICKS = 1000;
    double v = lo;
    // The sliver of a step keeps the top tick when repeated addition overshoots hi slightly.
    for (int i = 0; i < MAX_TICKS && v <= hi + step * 0.000001; ++i) {
        s.ticks.append(std::round(v * 10000.0) / 10000.0);
        const double next = v + step;
        if (next == v)
            break;
        v = next;
    }
    return s;
}

QString tick_label(double tick, double step) {
    auto whole = [](double x) { return std::fabs(x - std::round(x)) <= 0.000000001; };
    if (whole(step) && whole(tick))
        return num::fixed(tick, 0);
    return num::fixed(tick, 1);
}
