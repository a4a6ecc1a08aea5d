#include "care/syringe.h"

#include "store/numbers.h"

namespace syringe {

bool is_u100(const QString& syringe_choice) {
    return syringe_choice.contains(QLatin1String("U-100"));
}

long long u100_mark(double dose) {
    // U-100 marks are 2.5 times as close together as U-40 ones.
    return num::round_half_even(dose * 2.5);
}

} // namespace syringe
