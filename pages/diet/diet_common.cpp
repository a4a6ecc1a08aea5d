/*
 * Builds the pieces that Diet cards share: the fat filter's chips, a warning text and number boxes
 * that start at 0.
 */
#include "pages/diet/diet_common.h"

namespace diet_common {

const ChipRow::Options& FAT_OPTIONS() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const ChipRow::Options options = {
        {QStringLiteral("All"), QString()},
        {QStringLiteral("≤14% (lower fat)"), QStringLiteral("14")},
        {QStringLiteral("≤10% (conservative, pancreatitis history)"), QStringLiteral("10")},
    };
    return options;
}

QString exceeds_whole_text() {
    return QStringLiteral(
        "These figures add up to more than 100 g in every 100 g — check the label.");
}

widgets::EasySpin* spin(const QString& name, double hi, int decimals, double step,
                        const QString& suffix) {
    return widgets::number_box(name, {0, hi, decimals, step, suffix});
}

} // namespace diet_common
