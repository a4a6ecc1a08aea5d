// Every key of the dog's profile, in one place, in the order the profile
// form writes them. Each value is text; beside each key, its form as the
// store holds it.
#pragma once

#include <QString>

namespace profile_keys {

inline const QString name = QStringLiteral("name");         // the dog's name, trimmed
inline const QString breed = QStringLiteral("breed");       // trimmed text
inline const QString sex = QStringLiteral("sex");           // "Female" or "Male"
inline const QString neutered = QStringLiteral("neutered"); // "Yes" or "No"
inline const QString dob = QStringLiteral("dob");           // ISO date of birth
// The current weight in kg, one decimal; the weight page keeps it at the
// latest-dated weigh-in.
inline const QString weight_now = QStringLiteral("weight_now");
inline const QString weight_ideal = QStringLiteral("weight_ideal"); // kg, one decimal
// One of the form's insulin-type texts; a text holding "not tied" is a
// once-daily basal insulin. Older files may hold a retired product name.
inline const QString insulin_type = QStringLiteral("insulin_type");
inline const QString dose = QStringLiteral("dose"); // the vet's dose in units, one decimal
// "U-40 (recommended)" or "U-100"; empty for a basal insulin.
inline const QString syringe = QStringLiteral("syringe");
// How strong the insulin is: "U-40", "U-100", or empty when not chosen (and
// for a basal insulin, given by pen). Older files have no such key.
inline const QString insulin_strength = QStringLiteral("insulin_strength");
// "Twice daily" or "Once daily", from the insulin type; readers look for
// "twice" in any case.
inline const QString frequency = QStringLiteral("frequency");
inline const QString time_am = QStringLiteral("time_am"); // morning (or only) time, "HH:mm"
// Evening time, "HH:mm"; written for a once-daily insulin too.
inline const QString time_pm = QStringLiteral("time_pm");
inline const QString vet_name = QStringLiteral("vet_name");         // trimmed text
inline const QString vet_practice = QStringLiteral("vet_practice"); // trimmed text
inline const QString vet_phone = QStringLiteral("vet_phone");       // trimmed text
// The emergency (out-of-hours) clinic and the owner, for whoever cares for
// the dog: trimmed text, each may be empty.
inline const QString emergency_clinic_name = QStringLiteral("emergency_clinic_name");
inline const QString emergency_clinic_phone = QStringLiteral("emergency_clinic_phone");
inline const QString owner_name = QStringLiteral("owner_name");
inline const QString owner_phone = QStringLiteral("owner_phone");

} // namespace profile_keys
