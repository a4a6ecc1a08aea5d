// U-40 insulin drawn up in a U-100 syringe: where to draw to.
#pragma once

#include <QString>

namespace syringe {

// The chosen syringe is a U-100 one ("U-100"; the U-40 choice reads
// "U-40 (recommended)").
bool is_u100(const QString& syringe_choice);

// The mark on a U-100 syringe that holds `dose` units of U-40 insulin: the
// dose x 2.5, as a whole mark with halves to even (4.5 units draw to 11,
// 5 units to 12).
long long u100_mark(double dose);

} // namespace syringe
