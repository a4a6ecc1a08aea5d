// The insulin's strength against the syringe it is drawn in: where to draw
// to, or why not to draw at all.
#pragma once

#include "store/profile.h"

#include <QString>

namespace syringe {

// The chosen syringe is a U-100 one ("U-100"; the U-40 choice reads
// "U-40 (recommended)").
bool is_u100(const QString& syringe_choice);
// The syringe as a sentence names it: the choice without the drop-down's
// remark ("U-40 (recommended)" reads "U-40").
QString name(const QString& syringe_choice);

// How strong the insulin in the bottle is. Older profiles, and new ones
// until the owner chooses, don't say.
enum class Strength { Unknown, U40, U100 };
// The stored profile value: "U-40", "U-100", or anything else for Unknown.
Strength strength_from(const QString& stored);
QString stored(Strength strength);
// The strength of the profile's insulin: ProZinc is always U-40; a basal
// insulin (a pen) has none to choose; any other as stored.
Strength strength_of(const storage::DogProfile& profile);
// The insulin type whose strength is fixed at U-40.
bool is_prozinc(const QString& insulin_type);

// The Profile's choices for a twice-daily insulin, in order: not chosen,
// U-40, U-100.
inline const QString CHOOSE_STRENGTH = QStringLiteral("Choose \u2014 it's on the bottle");
inline const QString U40_CHOICE = QStringLiteral("U-40 (40 units/mL)");
inline const QString U100_CHOICE = QStringLiteral("U-100 (100 units/mL)");

// What to say beside the syringe.
enum class Advice {
    None,           // the syringe matches the insulin, or nothing to say
    DrawMark,       // U-40 insulin in a U-100 syringe: the mark to draw to
    WrongSyringe,   // U-100 insulin in a U-40 syringe: never
    ChooseStrength, // a U-100 syringe, and the strength not chosen
};
Advice advice(Strength insulin, bool u100_syringe);

inline const QString WRONG_SYRINGE =
    QStringLiteral("U-100 insulin must not be drawn in a U-40 syringe \u2014 ask your vet or "
                   "pharmacist for U-100 syringes.");
inline const QString STRENGTH_NEEDED =
    QStringLiteral("Choose the insulin's strength above: the syringe mark depends on it.");
// The care sheet's line when the strength isn't known.
inline const QString MATCH_THE_BOTTLE =
    QStringLiteral("Draw the dose on a syringe that matches the bottle: a U-40 bottle with U-40 "
                   "syringes, a U-100 bottle with U-100 syringes.");

// The mark on a U-100 syringe that holds `dose` units of U-40 insulin: the
// dose x 2.5 to the nearest whole mark, and of two marks equally near the
// lower, so that the mark never stands for more than the dose (3 units draw
// to 7, 4.5 to 11, 5 to 12).
long long u100_mark(double dose);

} // namespace syringe
