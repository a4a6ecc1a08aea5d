#include "care/dose_rule.h"

#include "store/numbers.h"

#include <cmath>

namespace dose_rule {

double dose_frac(double meal_percent) {
    // Written so that a NaN lands on 0: the floor is the safe side.
    double m = meal_percent > 0 ? meal_percent : 0.0;
    if (m > 100)
        m = 100;
    if (m >= 50)
        return m / 100.0;
    return FLOOR + (m / 50.0) * (0.5 - FLOOR);
}

double amount(double dose, double meal_percent) {
    const double raw = dose * dose_frac(meal_percent);
    double given = num::parse(num::fixed(raw, 1)).value_or(0.0);
    // Only a dose stored with more than one decimal can round above itself;
    // the amount is then the dose cut down to one decimal.
    if (given > dose)
        given = std::floor(dose * 10.0) / 10.0;
    return given;
}

} // namespace dose_rule
