// What the sitter's care sheet says, worked out from the profile, the saved
// diet and the owner's notes, without widgets: feeding, the insulin and how
// to handle it, the part-meal table from the dose share rule, the
// never-twice rule, the vet, and how many log rows a day. Each block is
// empty when the records hold nothing for it. It never states a dose other
// than the vet's dose and the dose share rule applied to it.
#pragma once

#include "store/profile.h"
#include "store/records.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace care_sheet {

// The name used when the profile has none.
inline const QString NO_NAME = QStringLiteral("your dog");

// The profile's name, trimmed, or "your dog".
QString dog_name(const storage::DogProfile& profile);
// "Pelko care sheet 2025-03-05.pdf", with characters that cannot stand in a
// file name replaced.
QString suggested_file_name(const QString& name, const QDate& today);

// One row of the part-meal table: how much was eaten, and what to give.
struct PartMealRow {
    QString eaten; // "All", "About ¾", "About half", "About ¼", "Nothing, or only a few mouthfuls"
    QString give;  // "4.5 units"; for the empty bowl the sentence that says not to
};
// The table for the vet's `dose` (above 0), the units with one decimal.
QList<PartMealRow> part_meal_table(double dose);

struct Sheet {
    QString title;    // "Pelko — care sheet"
    QString prepared; // "Prepared 5 Mar 2025. In an emergency, …"
    QStringList feeding;
    QString notes; // the owner's own words, trimmed; empty for none
    QStringList insulin;
    // A syringe that must not be used with this insulin, printed in red
    // under the insulin lines; empty for none.
    QString syringe_warning;
    QStringList handling;   // with the insulin block only
    QString part_meal_lead; // above the table, or the sentence alone
    // Empty for a basal insulin, without a dose, or unless the owner says
    // the vet agreed the rule.
    QList<PartMealRow> part_meal;
    QString unwell; // what to do when the dog is sick or off food
    QStringList second_dose;
    QString vet_who;                  // "Dr Lane, Oak Vets"; empty for none
    QString vet_phone;                // empty for none
    QString clinic_who, clinic_phone; // the emergency (out-of-hours) clinic
    QString owner_who, owner_phone;   // the owner
    QStringList hypo_steps;           // the emergency card's, for someone with no card
    int log_rows_per_day = 1;         // two for a twice-daily insulin
    int log_days = 7;
};

// The emergency card's hypo steps as the sheet prints them: a sitter may
// have no meter.
QStringList hypo_steps();

// `part_meal_agreed`: the owner has ticked that the vet agreed the part-meal
// rule; without it the sheet says to phone instead of printing the table.
Sheet assemble(const storage::DogProfile& profile, const storage::Diet& diet, const QString& notes,
               const QDate& today, bool part_meal_agreed = false);

} // namespace care_sheet
