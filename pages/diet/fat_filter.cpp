/*
 * Supplies the chips of the dry-matter fat filter as one list, built on first use and returned by
 * reference.
 */
#include "pages/diet/fat_filter.h"

namespace diet_fat {

const ChipRow::Options& OPTIONS() {
    static const ChipRow::Options options = {
        {QStringLiteral("All"), QString()},
        {QStringLiteral("≤14% (lower fat)"), QStringLiteral("14")},
        {QStringLiteral("≤10% (conservative, pancreatitis history)"), QStringLiteral("10")},
    };
    return options;
}

} // namespace diet_fat
