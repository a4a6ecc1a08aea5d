/*
 * Builds short texts and contacts from the profile, weigh-ins and dose log, keeping no state
 * between calls. latest_weight_kg yields the kilograms that honey_line takes, and an empty result
 * there leads to the general rule instead of an amount. Both check the weight, so honey_line also
 * copes with one from elsewhere.
 */
#include "care/who_to_phone.h"

#include "store/numbers.h"
#include "store/weight_units.h"

#include <algorithm>
#include <cmath>

namespace who_to_phone {

namespace {

// Empty parts are dropped before joining, so a vet with only a practice gets no stray comma.
Contact contact(const QStringList& who_parts, const QString& phone) {
    QStringList who;
    for (const QString& v : who_parts)
        if (!v.isEmpty())
            who.append(v);
    return {who.join(QStringLiteral(", ")), phone};
}

} // namespace

Contact vet(const storage::DogProfile& p) {
    return contact({p.vet_name(), p.vet_practice()}, p.vet_phone());
}

Contact emergency_clinic(const storage::DogProfile& p) {
    return contact({p.emergency_clinic_name()}, p.emergency_clinic_phone());
}

Contact owner(const storage::DogProfile& p) {
    return contact({p.owner_name()}, p.owner_phone());
}

QString honey_line(const QString& name, std::optional<double> weight_kg, const QString& unit) {
    // NaN fails the comparison and infinity the finite check, so neither reaches the rounding to
    // an integer.
    if (!weight_kg || !(*weight_kg > 0) || !std::isfinite(*weight_kg))
        return QStringLiteral("Honey: about a teaspoon for every 5 kg (10 lb) of body weight.");
    // Halves of a teaspoon, at least one.
    const long long halves = std::max(1LL, num::round_half_even(*weight_kg / 5.0 * 2.0));
    // For 12 kg, 12 / 5 x 2 = 4.8 rounds to 5 halves: whole is 2 and half is true, giving 2½. For
    // 2 kg, 0.8 rounds to 1: the whole part stays blank, giving ½ rather than 0½.
    const long long whole = halves / 2;
    const bool half = halves % 2 == 1;
    QString amount = whole > 0 ? QString::number(whole) : QString();
    if (half)
        amount += QStringLiteral("\u00BD");
    // Two halves make one teaspoon, so the plural starts at three.
    const bool plural = halves > 2;
    return QStringLiteral("Honey: about ") + amount +
           (plural ? QStringLiteral(" teaspoons") : QStringLiteral(" teaspoon")) +
           QStringLiteral(" for ") + name + QStringLiteral(" (") +
           num::fixed(weight_units::convert(*weight_kg, QStringLiteral("kg"), unit), 1) +
           QLatin1Char(' ') + unit + QStringLiteral(").");
}

std::optional<double> latest_weight_kg(const QList<storage::WeighIn>& weighins,
                                       const storage::DogProfile& profile) {
    std::optional<double> latest;
    QDate latest_date;
    for (const storage::WeighIn& w : weighins) {
        const QDate d = QDate::fromString(w.date, Qt::ISODate);
        // The date comparison is strict, so of two weigh-ins on the latest date the one earlier in
        // the list wins.
        if (d.isValid() && w.weight_kg > 0 && std::isfinite(w.weight_kg) &&
            (!latest || d > latest_date)) {
            latest = w.weight_kg;
            latest_date = d;
        }
    }
    if (latest)
        return latest;
    const std::optional<double> now = profile.weight_now_kg();
    if (now && *now > 0 && std::isfinite(*now))
        return now;
    return std::nullopt;
}

QString todays_insulin(const QList<dose_log::LoggedDose>& doses, const QDate& today) {
    QList<dose_log::LoggedDose> given;
    for (const dose_log::LoggedDose& d : doses)
        if (d.date == today)
            given.append(d);
    if (given.isEmpty())
        return QStringLiteral("No dose logged today");
    // Doses with equal times keep their order in the log.
    std::stable_sort(given.begin(), given.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    QStringList parts;
    for (const dose_log::LoggedDose& d : given) {
        QString part =
            d.units + QStringLiteral(" units at ") + d.time.toString(QStringLiteral("HH:mm"));
        if (!d.given_by.isEmpty())
            part += QStringLiteral(" (") + d.given_by + QLatin1Char(')');
        parts.append(part);
    }
    return QStringLiteral("Today's insulin: ") + parts.join(QStringLiteral("; "));
}

} // namespace who_to_phone
