#include "care/syringe.h"

#include <cmath>

namespace syringe {

bool is_u100(const QString& syringe_choice) {
    return syringe_choice.contains(QLatin1String("U-100"));
}

QString name(const QString& syringe_choice) {
    const qsizetype bracket = syringe_choice.indexOf(QLatin1String(" ("));
    return (bracket < 0 ? syringe_choice : syringe_choice.left(bracket)).trimmed();
}

Strength strength_from(const QString& stored) {
    const QString s = stored.trimmed();
    if (s == QLatin1String("U-40"))
        return Strength::U40;
    if (s == QLatin1String("U-100"))
        return Strength::U100;
    return Strength::Unknown;
}

QString stored(Strength strength) {
    switch (strength) {
    case Strength::U40:
        return QStringLiteral("U-40");
    case Strength::U100:
        return QStringLiteral("U-100");
    case Strength::Unknown:
        break;
    }
    return QString();
}

bool is_prozinc(const QString& insulin_type) {
    return insulin_type.contains(QLatin1String("ProZinc"));
}

Strength strength_of(const storage::DogProfile& profile) {
    if (profile.basal())
        return Strength::Unknown;
    if (is_prozinc(profile.insulin_type()))
        return Strength::U40;
    return strength_from(profile.strength());
}

Advice advice(Strength insulin, bool u100_syringe) {
    switch (insulin) {
    case Strength::U40:
        return u100_syringe ? Advice::DrawMark : Advice::None;
    case Strength::U100:
        return u100_syringe ? Advice::None : Advice::WrongSyringe;
    case Strength::Unknown:
        return u100_syringe ? Advice::ChooseStrength : Advice::None;
    }
    return Advice::None;
}

long long u100_mark(double dose) {
    // U-100 marks are 2.5 times as close together as U-40 ones. Halves go
    // down: 7.5 marks is 7, never the 8 that would hold more than the dose.
    // The product is taken to a tenth first, so that a dose typed with one
    // decimal meets its half exactly (4.3 x 2.5 = 10.75, not 10.7499...).
    const double marks = std::round(dose * 25.0) / 10.0;
    return static_cast<long long>(std::ceil(marks - 0.5));
}

} // namespace syringe
