// What whoever is with the dog needs in a hurry, worked out from the
// records: who to phone, how much honey for this dog, and what insulin was
// logged today (the first thing an emergency vet asks). No widgets.
#pragma once

#include "care/dose_log.h"
#include "store/profile.h"
#include "store/records.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace who_to_phone {

struct Contact {
    QString who;   // "Dr Lane, Oak Vets"; empty for none
    QString phone; // empty for none
    bool empty() const { return who.isEmpty() && phone.isEmpty(); }
};

Contact vet(const storage::DogProfile& profile);
Contact emergency_clinic(const storage::DogProfile& profile);
Contact owner(const storage::DogProfile& profile);

// "Honey: about 2½ teaspoons for Pelko (12.0 kg)." — a teaspoon for every
// 5 kg, to the nearest half teaspoon (at least a half), with the weight in
// `unit` ("kg" or "lbs"); without a weight, the general rule.
QString honey_line(const QString& name, std::optional<double> weight_kg, const QString& unit);

// The dog's latest weight in kg: the latest-dated weigh-in, else the
// profile's current weight; nothing when neither is above 0.
std::optional<double> latest_weight_kg(const QList<storage::WeighIn>& weighins,
                                       const storage::DogProfile& profile);

// "Today's insulin: 4.5 units at 07:32 (Sam)" (each dose logged `today`, in
// time order, "; " between them), or "No dose logged today".
QString todays_insulin(const QList<dose_log::LoggedDose>& doses, const QDate& today);

} // namespace who_to_phone
