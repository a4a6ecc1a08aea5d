#include "care/care_sheet.h"

#include "care/dose_rule.h"
#include "care/dosing.h"
#include "care/syringe.h"
#include "care/text.h"
#include "care/who_to_phone.h"
#include "content/emergency_content.h"
#include "store/numbers.h"

#include <QLocale>
#include <optional>

namespace care_sheet {
namespace {

QString units(double amount) {
    return num::fixed(amount, 1) + QStringLiteral(" units");
}

// The dose times the profile sets, valid ones only, as "07:30".
QStringList dose_times(const storage::DogProfile& p) {
    QStringList times;
    QList<std::optional<QTime>> read = {p.time_am()};
    if (p.twice_daily())
        read.append(p.time_pm());
    for (const std::optional<QTime>& t : read)
        if (t)
            times.append(t->toString(QStringLiteral("HH:mm")));
    return times;
}

// "07:30 and 19:30"
QString joined(const QStringList& times) {
    return times.join(QStringLiteral(" and "));
}

// "U-40 (recommended)" reads "U-40" on the sheet: the sitter uses what was
// left, the recommendation is for the owner.
// "Meal: 147 g Acana Light & Fit + 20 g Green beans"; foods without a
// readable weight above 0 are left out, since the sitter weighs each one.
QString meal_line(const storage::Diet& diet) {
    QStringList foods;
    for (const storage::DietFood& c : diet.components) {
        const std::optional<double> grams = num::parse(c.grams);
        const QString name = c.name.trimmed();
        if (!grams || !(*grams > 0) || name.isEmpty())
            continue;
        foods.append(num::whole(*grams) + QStringLiteral(" g ") + name);
    }
    if (foods.isEmpty())
        return QString();
    return QStringLiteral("Meal: ") + foods.join(QStringLiteral(" + "));
}

} // namespace

QString dog_name(const storage::DogProfile& profile) {
    const QString name = profile.name();
    return name.isEmpty() ? NO_NAME : name;
}

QString suggested_file_name(const QString& name, const QDate& today) {
    return text::file_name_safe(name) + QStringLiteral(" care sheet ") +
           today.toString(Qt::ISODate) + QStringLiteral(".pdf");
}

QList<PartMealRow> part_meal_table(double dose) {
    QList<PartMealRow> rows;
    for (const auto& [eaten, percent] :
         {std::pair{QStringLiteral("All"), 100.0}, std::pair{QStringLiteral("About \u00BE"), 75.0},
          std::pair{QStringLiteral("About half"), 50.0},
          std::pair{QStringLiteral("About \u00BC"), 25.0}})
        rows.append({eaten, units(dose_rule::amount(dose, percent))});
    // The rule's floor would still give a third of the dose for an empty
    // bowl; a sitter must not make that call alone.
    rows.append({QStringLiteral("Nothing, or only a few mouthfuls"),
                 QStringLiteral("Don't give the usual dose. Phone the owner or the vet before "
                                "giving any insulin.")});
    return rows;
}

QStringList hypo_steps() {
    QStringList steps = emergency::HYPO_STEPS;
    if (steps.size() > 2)
        steps[2].replace(QStringLiteral("Re-test every 15 minutes"),
                         QStringLiteral("Re-test (if you have a meter) every 15 minutes"));
    return steps;
}

Sheet assemble(const storage::DogProfile& p, const storage::Diet& diet, const QString& notes,
               const QDate& today, bool part_meal_agreed) {
    Sheet s;
    const QString name = dog_name(p);
    // A sheet's heading starts with a capital, even for the stand-in name.
    s.title = (name == NO_NAME ? QStringLiteral("Your dog") : name) +
              QStringLiteral(" \u2014 care sheet");
    s.prepared = QStringLiteral("Prepared ") +
                 QLocale::c().toString(today, QStringLiteral("d MMM yyyy")) +
                 QStringLiteral(". In an emergency, turn to the red box below.");

    const QString type = p.insulin_type().trimmed();
    const bool has_insulin = !type.isEmpty();
    const bool basal = p.basal();
    const bool twice = p.twice_daily();
    const QStringList times = dose_times(p);
    const double dose = p.dose_units().value_or(0.0);
    const bool has_dose = has_insulin && dose > 0;

    // Feeding: for a meal-tied insulin the dose times are the meal times.
    if (has_insulin && !basal && !times.isEmpty())
        s.feeding.append(
            (times.size() > 1 ? QStringLiteral("Meal times: ") : QStringLiteral("Meal time: ")) +
            joined(times) + QStringLiteral(", with the insulin."));
    else if (bool whole = false; diet.meals_per_day.trimmed().toInt(&whole) > 0 && whole)
        s.feeding.append(diet.meals_per_day.trimmed() + QStringLiteral(" meals a day."));
    if (const QString meal = meal_line(diet); !meal.isEmpty())
        s.feeding.append(meal);
    if (!s.feeding.isEmpty())
        s.feeding.append(QStringLiteral(
            "Weigh the food to the gram. Same food, same times, no treats between meals."));
    s.notes = notes.trimmed();

    if (has_insulin) {
        s.insulin.append(type); // under the heading "Insulin"
        const QString choice = basal ? QString() : syringe::name(p.syringe());
        if (has_dose) {
            QString line = QStringLiteral("Dose: ") + units(dose);
            if (!times.isEmpty())
                line += QStringLiteral(" at ") + joined(times);
            if (!basal)
                line += QStringLiteral(", after the meal");
            s.insulin.append(line + QLatin1Char('.'));
        }
        if (!choice.isEmpty()) {
            QString line = QStringLiteral("Syringe: ") + choice;
            switch (syringe::advice(syringe::strength_of(p), syringe::is_u100(choice))) {
            case syringe::Advice::DrawMark:
                if (has_dose)
                    line += QStringLiteral(". This is U-40 insulin: draw to ") +
                            QString::number(syringe::u100_mark(dose)) +
                            QStringLiteral(" on the U-100 syringe, not to ") + num::fixed(dose, 1) +
                            QLatin1Char('.');
                s.insulin.append(line);
                break;
            case syringe::Advice::WrongSyringe:
                s.insulin.append(line);
                s.syringe_warning = syringe::WRONG_SYRINGE;
                break;
            case syringe::Advice::ChooseStrength:
                s.insulin.append(line);
                s.insulin.append(syringe::MATCH_THE_BOTTLE);
                break;
            case syringe::Advice::None:
                s.insulin.append(line);
                break;
            }
        }
        s.handling = {
            QStringLiteral("Never inject a dog that is wobbly, trembling, confused or collapsed "
                           "\u2014 use the red box below."),
            choice.isEmpty() ? QStringLiteral("Use only the pen or syringes left for it.")
                             : QStringLiteral("Use only the ") + choice +
                                   QStringLiteral(" syringes left for it."),
            QStringLiteral("Follow its leaflet for mixing."),
            QStringLiteral("Keep it in the fridge, never the freezer."),
        };

        if (basal) {
            if (!times.isEmpty())
                s.part_meal_lead = QStringLiteral("This insulin isn't tied to meals: give it at ") +
                                   times.first() +
                                   QStringLiteral(" whatever is eaten, unless the dog shows hypo "
                                                  "signs or seems unwell \u2014 then phone "
                                                  "first.");
        } else if (has_dose && part_meal_agreed) {
            s.part_meal_lead =
                QStringLiteral("Only as agreed with the vet. If in doubt, phone before injecting.");
            s.part_meal = part_meal_table(dose);
        } else if (has_dose) {
            s.part_meal_lead = QStringLiteral("If the meal isn't finished, phone the owner or the "
                                              "vet before injecting.");
        }
        s.unwell = QStringLiteral("If the dog vomits, won't eat at a second meal in a row, or "
                                  "seems unwell: phone the vet. If the dog is sick after the "
                                  "injection, don't give more insulin.");

        s.second_dose = {QStringLiteral("If you aren't sure whether the dose was given, don't "
                                        "give another \u2014 phone the owner or the vet."),
                         QStringLiteral("Forgot a dose? Don't give it late and don't double the "
                                        "next one \u2014 phone the owner or the vet."),
                         QStringLiteral("Log each dose in the table below.")};
    }

    const who_to_phone::Contact vet = who_to_phone::vet(p);
    s.vet_who = vet.who;
    s.vet_phone = vet.phone;
    const who_to_phone::Contact clinic = who_to_phone::emergency_clinic(p);
    s.clinic_who = clinic.who;
    s.clinic_phone = clinic.phone;
    const who_to_phone::Contact owner = who_to_phone::owner(p);
    s.owner_who = owner.who;
    s.owner_phone = owner.phone;
    s.hypo_steps = hypo_steps();
    s.log_rows_per_day = twice ? 2 : 1;
    return s;
}

} // namespace care_sheet
