#include "content/sources_content.h"

#include "content/source_links.h"

#include <QStringList>

namespace sources_content {

namespace {
using namespace source_links;

QString a(const QString& url, const QString& text) {
    return QStringLiteral("<a href='") + url + QStringLiteral("'>") + text + QStringLiteral("</a>");
}

QString group(const QString& heading, const QStringList& items) {
    QString html = QStringLiteral("<h3>") + heading + QStringLiteral("</h3><ul>");
    for (const QString& item : items)
        html += QStringLiteral("<li>") + item + QStringLiteral("</li>");
    return html + QStringLiteral("</ul>");
}

const QString DOT = QStringLiteral(" \u00b7 ");

QString build() {
    QString html = QStringLiteral(
        "<p>This app is built from primary veterinary and manufacturer sources and from published "
        "science, all written in its own words. It explains, records and does the sums, but it "
        "does <b>not</b> replace your vet, who comes first for anything about your dog's "
        "treatment. Each article in <b>Learn</b> and <b>Support</b> lists its own sources at its "
        "foot; the full list, gathered by subject, follows below.</p>");

    html +=
        group(QStringLiteral("Daily calories &amp; feeding"),
              {QStringLiteral("The calorie calculator is built on the <b>Waltham</b> energy "
                              "formula, working out calories from your dog's <i>ideal</i> "
                              "weight: ") +
                   a(WALTHAM_ENERGY, QStringLiteral("Waltham: energy requirements of adult dogs")),
               QStringLiteral("The feeding pattern for twice-daily insulin \u2014 two meals at "
                              "the injection times, none between (this does not apply to "
                              "once-daily basal insulins such as Toujeo or Tresiba): ") +
                   a(CORNELL_DIETS, QStringLiteral("Cornell \u2014 Diets for diabetic dogs")) +
                   DOT + a(VETSULIN_FAQ, QStringLiteral("Merck/Vetsulin \u2014 Feeding schedule")),
               QStringLiteral("Calorie and nutrition maths: ") +
                   a(NUTRITION_MATH,
                     QStringLiteral("Today's Veterinary Nurse \u2014 veterinary nutrition "
                                    "math"))});

    html += group(QStringLiteral("Food data"),
                  {QStringLiteral("Calories, fat, protein and fibre in the food lists come from "
                                  "<b>manufacturers' and published nutritional data</b>, checked "
                                  "against the makers' own figures where they publish them."),
                   QStringLiteral("Home-cooked and fresh staples use standard published nutrition "
                                  "data for the plain, cooked food.")});

    html += group(QStringLiteral("Glucose levels, targets &amp; monitoring"),
                  {a(AAHA_DIABETES, QStringLiteral("2018 AAHA Diabetes Management Guidelines for "
                                                   "dogs &amp; cats")) +
                       QStringLiteral(" \u2014 targets, home monitoring, curves and continuous "
                                      "glucose monitoring"),
                   QStringLiteral("MSD Animal Health \u2014 Caninsulin: ") +
                       a(CANINSULIN_DOSING, QStringLiteral("monitoring &amp; controlling")) + DOT +
                       a(CANINSULIN_FAQ, QStringLiteral("diagnosis &amp; management")) +
                       QStringLiteral(" (target range, renal threshold)")});

    html += group(
        QStringLiteral("The emergencies \u2014 hypoglycaemia &amp; DKA"),
        {a(CANINSULIN_OWNERS, QStringLiteral("MSD Caninsulin \u2014 diabetes emergency")) +
             QStringLiteral(" \u2014 hypo first aid: glucose on the gums, never pour "
                            "liquid into the mouth"),
         a(VETSULIN_FAQ, QStringLiteral("Merck/Vetsulin \u2014 hypoglycaemia")) +
             QStringLiteral(" and ") + a(VETSULIN_DOSING, QStringLiteral("the Somogyi effect"))});

    html += group(
        QStringLiteral("Glucose meters &amp; sensors"),
        {a(HUMAN_METERS, QStringLiteral("Evaluation of human-use glucometers in dogs")) +
             QStringLiteral(" \u2014 human meters tend to read low, because a dog's glucose is "
                            "shared differently between plasma and red cells"),
         QStringLiteral("Veterinary meters: ") +
             a(AJVR_GLUCOMETER_2024,
               QStringLiteral("A veterinary-calibrated point-of-care glucometer in dogs &amp; cats "
                              "(Cammarano et al., AJVR 2024)")) +
             DOT + a(METER_SETTING, QStringLiteral("correct canine/feline meter setting")) + DOT +
             a(ASVCP_GLUCOMETERS, QStringLiteral("ASVCP guidelines for glucometer use in "
                                                 "veterinary medicine (Gerber &amp; Freeman, "
                                                 "2016)")) +
             DOT +
             a(HAEMATOCRIT_2025,
               QStringLiteral("haematocrit &amp; veterinary glucometers (Garcia et al., 2025)")),
         QStringLiteral("Flash sensors: ") +
             a(LIBRE_2016, QStringLiteral("FreeStyle Libre accuracy in dogs with diabetes "
                                          "(Corradini et al., JVIM 2016)")) +
             DOT +
             a(LIBRE_DKA, QStringLiteral("Libre in canine diabetic ketoacidosis (Malerba et al., "
                                         "JVIM 2020)"))});

    html += group(
        QStringLiteral("Insulin types &amp; once- vs twice-daily"),
        {a(AAHA_DIABETES, QStringLiteral("AAHA \u2014 insulins commonly used in dogs &amp; cats")),
         a(PROZINC_FDA, QStringLiteral("ProZinc canine prescribing information")) + DOT +
             a(PROZINC_BOEHRINGER, QStringLiteral("Boehringer \u2014 once-daily dosing")),
         a(GLARGINE_300, QStringLiteral("Once-daily glargine 300 titration in dogs (Tardo et al., "
                                        "JVIM 2024)")) +
             DOT +
             a(INSULINS_REVIEW_2022, QStringLiteral("review of insulins for canine diabetes "
                                                    "(Shiel &amp; Mooney, 2022)"))});

    html += group(
        QStringLiteral("Insulin handling &amp; doses"),
        {QStringLiteral("Matching the syringe to the insulin (U-40 or U-100), mixing, fridge "
                        "storage and how long an opened bottle keeps: ") +
             a(CANINSULIN_DOSING,
               QStringLiteral("MSD Animal Health \u2014 Caninsulin (dosing &amp; handling)")) +
             DOT +
             a(VETSULIN, QStringLiteral("Merck Animal Health \u2014 Vetsulin package insert")),
         QStringLiteral("A dog that won't eat \u2014 if your dog refuses a whole meal, eats poorly "
                        "at a second meal in a row, or seems at all unwell, phone your vet: ") +
             a(VOMITING_NOT_EATING,
               QStringLiteral("When a diabetic pet is vomiting or not eating")),
         QStringLiteral("The part-meal dose adjustment and the pre-injection reading guide on "
                        "Insulin &amp; doses follow widely used owner-community guidance; always "
                        "confirm the details with your own vet.")});

    html += group(
        QStringLiteral("Things that affect glucose \u2014 stress, heat &amp; exercise"),
        {QStringLiteral("Stress hyperglycaemia: ") +
             a(STRESS_JCI,
               QStringLiteral("glucagon, epinephrine &amp; cortisol in the dog (JCI)")) +
             DOT + a(CLINICIANS_BRIEF, QStringLiteral("Clinician's Brief \u2014 hyperglycaemia")),
         QStringLiteral("Heat: ") +
             a(PETTEST_HEAT, QStringLiteral("PetTest \u2014 summer heat &amp; your diabetic dog")),
         QStringLiteral("Exercise: ") +
             a(AKOVET, QStringLiteral("AkoVet \u2014 dog diabetes exercise plan")) + DOT +
             a(EXERCISE_FRONTIERS, QStringLiteral("aerobic exercise lowers glucose for hours in "
                                                  "diabetic dogs (Frontiers 2025)"))});

    html += group(QStringLiteral("Eyes &amp; cataracts"),
                  {a(CORNELL_CANINE_HEALTH,
                     QStringLiteral("Cornell Riney Canine Health Center \u2014 Canine cataracts")),
                   a(VETGIRL, QStringLiteral(
                                  "Managing diabetic cataracts \u2014 a board-certified veterinary "
                                  "ophthalmologist on the VetGirl blog")),
                   a(AKC_ADVICE, QStringLiteral("AKC \u2014 supporting a blind dog"))});

    html += group(
        QStringLiteral("Quality of life, coping &amp; pet loss"),
        {QStringLiteral("The quality-of-life check in Support uses the <b>HHHHHMM</b> scale "
                        "(Hurt, Hunger, Hydration, Hygiene, Happiness, Mobility, More good days "
                        "than bad) by <b>Dr Alice Villalobos</b>."),
         a(AVMA_LOSS_SUPPORT, QStringLiteral("AVMA \u2014 coping with the loss of a pet")) + DOT +
             a(AVMA_PET_LOSS_GUIDELINES, QStringLiteral("AVMA \u2014 pet loss support guidelines")),
         a(BLUE_CROSS, QStringLiteral("Blue Cross Pet Loss Support")) + DOT +
             a(RALPH_SITE, QStringLiteral("The Ralph Site")) + DOT +
             a(CRUSE, QStringLiteral("Cruse Bereavement Support")),
         QStringLiteral("Owner communities on Facebook (search Facebook for \u201cdiabetic "
                        "dogs\u201d).")});
    return html;
}
} // namespace

const QString& SOURCES_HTML() {
    static const QString html = build();
    return html;
}

} // namespace sources_content
