// What the sitter's care sheet says for a dog's records: the part-meal table
// for the vet's dose, the draw mark for a U-100 syringe, which blocks a
// meal-tied, once-a-day or basal insulin gets, and the sheet of an empty
// data folder.
#include "care/care_sheet.h"
#include "test_support_core.h"

#include <QTest>

using care_sheet::Sheet;
using testing_support::ProfileBuilder;

// Lets a QVariant hold a storage::Profile. The macro has to stand at global scope, outside the
// unnamed namespace below.
Q_DECLARE_METATYPE(storage::Profile)

namespace {

// The full insulin type as a profile stores it. The sheet prints the same text as its first
// insulin line, so these constants serve both as input and as expected output.
const QString TWICE = QStringLiteral("Twice a day, with meals (Caninsulin, Vetsulin, and similar)");
const QString ONCE = QStringLiteral("Once a day, with a meal (ProZinc)");
const QString BASAL = QStringLiteral("Once a day, not tied to meals (Toujeo, Tresiba)");
// A fixed day, so that the "Prepared" line and the suggested file name come out the same whenever
// the tests run.
const QDate TODAY(2025, 3, 5);

// Builds a profile whose name and vet stay the same, so that tests differ only in what shapes the
// insulin blocks. Strength is U-40 unless a test passes another; an empty one means the owner has
// not chosen.
storage::Profile profile(const QString& type, const QString& dose, const QString& syringe,
                         const QString& frequency,
                         const QString& strength = QStringLiteral("U-40")) {
    return ProfileBuilder()
        .name(QStringLiteral("Pelko"))
        .insulin(type)
        .strength(strength)
        .dose(dose, syringe)
        .schedule(frequency)
        .vet(QStringLiteral("Dr Lane"), QStringLiteral("Oak Vets"), QStringLiteral("01234 567890"))
        .build();
}

// Each pair is a food's name and its grams for one meal, both as text. The calories are a filler
// value that no check here looks at.
storage::Diet diet(const QList<QPair<QString, QString>>& foods, const QString& meals = "2") {
    storage::Diet d;
    d.meals_per_day = meals;
    for (const auto& [name, grams] : foods)
        d.components.append({.name = name, .grams = grams, .kcal = "400"});
    return d;
}

// Turns each row into one "eaten: give" string, so that a whole table is compared in a single
// QCOMPARE, which names the first entry that differs.
QStringList give_column(const Sheet& s) {
    QStringList out;
    for (const care_sheet::PartMealRow& r : s.part_meal)
        out << r.eaten + QStringLiteral(": ") + r.give;
    return out;
}

} // namespace

// Feeds records built in memory to the care_sheet functions and compares the fields of the Sheet
// that comes back; nothing is stored or drawn. Slots with a _data partner run once per row of it.
// The last argument of assemble() says whether the vet has agreed to part-meal doses: tests that
// leave it out expect no part-meal table, tests that pass true and look at the table expect five
// rows.
class TestCareSheet final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The share of the dose follows the share of the meal for all, three quarters and half, then
    // 5/12 for a quarter. For 4.5 units that is 4.5, 3.375, 2.25 and 1.875, printed to one decimal
    // as 4.5, 3.4, 2.2 and 1.9.
    void part_meal_table_data() {
        QTest::addColumn<double>("dose");
        QTest::addColumn<QStringList>("rows");
        // The last row holds an instruction in place of an amount, so it is the same text whatever
        // the dose.
        const QString nothing = QStringLiteral(
            "Nothing, or only a few mouthfuls: Don't give the usual dose. Phone the owner "
            "or the vet before giving any insulin.");
        // 4.5 at half is 2.25, which reads 2.2 with halves to even; a quarter
        // eaten still gives 5/12 of the dose.
        QTest::newRow("4.5 units")
            << 4.5
            << QStringList{"All: 4.5 units", "About \u00BE: 3.4 units", "About half: 2.2 units",
                           "About \u00BC: 1.9 units", nothing};
        // A quarter eaten gives 2 x 5/12 = 0.83, printed as 0.8. Half a dose would have been 1.0
        // and a plain quarter 0.5, so this row tells the three apart.
        QTest::newRow("2 units") << 2.0
                                 << QStringList{"All: 2.0 units", "About \u00BE: 1.5 units",
                                                "About half: 1.0 units", "About \u00BC: 0.8 units",
                                                nothing};
        // Three quarters of 1 unit is 0.75, a tie that goes up to 0.8 because 8 is the even
        // neighbour. The same rule takes 2.25 down to 2.2.
        QTest::newRow("1 unit") << 1.0
                                << QStringList{"All: 1.0 units", "About \u00BE: 0.8 units",
                                               "About half: 0.5 units", "About \u00BC: 0.4 units",
                                               nothing};
        // A dose stored with two decimals is never rounded up past itself.
        QTest::newRow("2.25 units")
            << 2.25
            << QStringList{"All: 2.2 units", "About \u00BE: 1.7 units", "About half: 1.1 units",
                           "About \u00BC: 0.9 units", nothing};
    }
    void part_meal_table() {
        QFETCH(double, dose);
        QFETCH(QStringList, rows);
        // Only part_meal is filled in, as that is all give_column() reads.
        Sheet s;
        s.part_meal = care_sheet::part_meal_table(dose);
        QCOMPARE(give_column(s), rows);
    }

    // Every record is present and the vet has agreed, so each block of the sheet has something to
    // say and is checked word for word.
    void twice_daily_full_sheet() {
        const Sheet s = care_sheet::assemble(
            profile(TWICE, "4.5", "U-40 (recommended)", "Twice daily"),
            diet({{"Acana Light & Fit", "146.6"}, {"Green beans", "40"}, {"Left out", "0"}}),
            QStringLiteral("  Walk at noon.\nLead on the hook.  "), TODAY, true);
        QCOMPARE(s.title, QStringLiteral("Pelko \u2014 care sheet"));
        QCOMPARE(
            s.prepared,
            QStringLiteral("Prepared 5 Mar 2025. In an emergency, turn to the red box below."));
        // Grams are per meal: with two meals a day 146.6 is rounded to 147 and not halved. The
        // food with 0 g is dropped from the line.
        QCOMPARE(s.feeding,
                 (QStringList{"Meal times: 07:30 and 19:30, with the insulin.",
                              "Meal: 147 g Acana Light & Fit + 40 g Green beans",
                              "Weigh the food to the gram. Same food, same times, no treats "
                              "between meals."}));
        // Spaces around the notes go, but the line break inside them stays, so the owner's lines
        // remain separate.
        QCOMPARE(s.notes, QStringLiteral("Walk at noon.\nLead on the hook."));
        // The stored choice "U-40 (recommended)" is printed without its advice. Insulin and
        // syringe match here, so no draw mark follows.
        QCOMPARE(s.insulin,
                 (QStringList{TWICE, "Dose: 4.5 units at 07:30 and 19:30, after the meal.",
                              "Syringe: U-40"}));
        QCOMPARE(s.handling,
                 (QStringList{"Never inject a dog that is wobbly, trembling, confused or collapsed "
                              "\u2014 use the red box below.",
                              "Use only the U-40 syringes left for it.",
                              "Follow its leaflet for mixing.",
                              "Keep it in the fridge, never the freezer."}));
        QCOMPARE(
            s.part_meal_lead,
            QStringLiteral("Only as agreed with the vet. If in doubt, phone before injecting."));
        // Four shares of a meal, then the row for a meal hardly touched.
        QCOMPARE(s.part_meal.size(), 5);
        QCOMPARE(s.unwell,
                 QStringLiteral("If the dog vomits, won't eat at a second meal in a row, or seems "
                                "unwell: phone the vet. If the dog is sick after the injection, "
                                "don't give more insulin."));
        QCOMPARE(s.second_dose,
                 (QStringList{"If you aren't sure whether the dose was given, don't give another "
                              "\u2014 phone the owner or the vet.",
                              "Forgot a dose? Don't give it late and don't double the next one "
                              "\u2014 phone the owner or the vet.",
                              "Log each dose in the table below."}));
        // The emergency card's steps, the third for someone who may have no meter.
        QCOMPARE(s.hypo_steps.size(), 6);
        QVERIFY(s.hypo_steps.at(2).startsWith(
            QStringLiteral("Re-test (if you have a meter) every 15 minutes until above 5 mmol/L")));
        QCOMPARE(s.vet_who, QStringLiteral("Dr Lane, Oak Vets"));
        QCOMPARE(s.vet_phone, QStringLiteral("01234 567890"));
        // Two doses a day need two log rows a day. A once-daily profile gets one.
        QCOMPARE(s.log_rows_per_day, 2);
        QCOMPARE(s.log_days, 7);
    }

    // One injection a day gives one meal time, with the wording in the singular. The first sheet
    // is made without the vet's agreement and the second with it, from the same records.
    void once_a_day_with_a_meal() {
        const Sheet s =
            care_sheet::assemble(profile(ONCE, "3.0", "U-40 (recommended)", "Once daily"),
                                 storage::Diet(), QString(), TODAY);
        QCOMPARE(s.feeding.first(), QStringLiteral("Meal time: 07:30, with the insulin."));
        QCOMPARE(s.insulin.at(1), QStringLiteral("Dose: 3.0 units at 07:30, after the meal."));
        // Without the vet's say-so, no table: the sitter phones first.
        QVERIFY(s.part_meal.isEmpty());
        QCOMPARE(s.part_meal_lead, QStringLiteral("If the meal isn't finished, phone the owner or "
                                                  "the vet before injecting."));
        // With agreement the table is there, which shows that it was held back above for want of
        // the vet's word and not because the insulin is given once a day.
        QCOMPARE(care_sheet::assemble(profile(ONCE, "3.0", "U-40 (recommended)", "Once daily"),
                                      storage::Diet(), QString(), TODAY, true)
                     .part_meal.size(),
                 5);
        QCOMPARE(s.log_rows_per_day, 1);
    }

    // Who to phone: the emergency clinic and the owner beside the vet.
    void contacts() {
        // No insulin type, dose or diet is set: the contacts have to come through without them.
        const Sheet s = care_sheet::assemble(
            ProfileBuilder()
                .vet(QStringLiteral("Dr Lane"), QStringLiteral("Oak Vets"),
                     QStringLiteral("01234 567890"))
                .set(QStringLiteral("emergency_clinic_name"), QStringLiteral(" Night Vets "))
                .set(QStringLiteral("emergency_clinic_phone"), QStringLiteral("01234 999000"))
                .set(QStringLiteral("owner_name"), QStringLiteral("Sam"))
                .set(QStringLiteral("owner_phone"), QStringLiteral("07700 900123"))
                .build(),
            storage::Diet(), QString(), TODAY);
        // Stored with a space on either side, printed without them.
        QCOMPARE(s.clinic_who, QStringLiteral("Night Vets"));
        QCOMPARE(s.clinic_phone, QStringLiteral("01234 999000"));
        QCOMPARE(s.owner_who, QStringLiteral("Sam"));
        QCOMPARE(s.owner_phone, QStringLiteral("07700 900123"));
    }

    // With the dose cut loose from food, the sheet drops "after the meal" from the dose line, the
    // meal times from the feeding block and the whole part-meal table. A sitter who held this
    // insulin back over an unfinished meal would be wrong, so the lead says to give it whatever is
    // eaten.
    void basal_insulin_is_not_tied_to_meals() {
        // The profile form leaves the syringe empty for a basal insulin; one
        // left over from an earlier choice is not printed either.
        const Sheet s = care_sheet::assemble(profile(BASAL, "6.0", "U-100", "Once daily"),
                                             diet({{"Kibble", "120"}}, "2"), QString(), TODAY);
        // Meals are counted but given no clock times, since 07:30 belongs to the injection alone.
        QCOMPARE(s.feeding, (QStringList{"2 meals a day.", "Meal: 120 g Kibble",
                                         "Weigh the food to the gram. Same food, same times, no "
                                         "treats between meals."}));
        // Comparing the whole list also proves that no syringe line was added for the stored
        // U-100.
        QCOMPARE(s.insulin, (QStringList{BASAL, "Dose: 6.0 units at 07:30."}));
        QVERIFY(s.handling.at(1).contains("pen or syringes"));
        QVERIFY(s.part_meal.isEmpty());
        QCOMPARE(s.part_meal_lead,
                 QStringLiteral("This insulin isn't tied to meals: give it at 07:30 whatever is "
                                "eaten, unless the dog shows hypo signs or seems unwell \u2014 "
                                "then phone first."));
        QCOMPARE(s.second_dose.size(), 3);
        QCOMPARE(s.log_rows_per_day, 1);
    }

    // A U-100 syringe has 100 marks to the millilitre and U-40 insulin 40 units, so the mark is
    // the dose times 2.5, taken down to a whole mark. 4.5 x 2.5 = 11.25, so 11.
    void u100_syringe_draw_mark_data() {
        QTest::addColumn<QString>("dose");
        QTest::addColumn<QString>("line");
        QTest::newRow("4.5 draws to 11") << "4.5"
                                         << "Syringe: U-100. This is U-40 insulin: draw to 11 on "
                                            "the U-100 syringe, not to 4.5.";
        // 5.0 x 2.5 = 12.5: rounding halves up would print 13, a little more than the dose.
        QTest::newRow("5 draws to 12 (of 12 and 13, the one that holds no more than the dose)")
            << "5.0"
            << "Syringe: U-100. This is U-40 insulin: draw to 12 on the U-100 syringe, not to 5.0.";
        // 3.0 x 2.5 = 7.5. Halves to even, as the part-meal table rounds, would give 8 here,
        // though it would pass the row above; only rounding down satisfies both.
        QTest::newRow("3 draws to 7, never 8") << "3.0"
                                               << "Syringe: U-100. This is U-40 insulin: draw to 7 "
                                                  "on the U-100 syringe, not to 3.0.";
    }
    void u100_syringe_draw_mark() {
        QFETCH(QString, dose);
        QFETCH(QString, line);
        const Sheet s = care_sheet::assemble(profile(TWICE, dose, "U-100", "Twice daily"),
                                             storage::Diet(), QString(), TODAY, true);
        // Skips the insulin type and the dose. Matching the rest against a one-item list shows
        // that nothing follows the syringe line.
        QCOMPARE(s.insulin.mid(2), QStringList{line});
        QVERIFY(s.handling.at(1).contains("U-100 syringes"));
    }

    // The insulin's strength against the syringe: a mark only for U-40
    // insulin in a U-100 syringe, never a mark when the strength isn't known.
    void strength_and_syringe_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("strength");
        QTest::addColumn<QString>("syringe");
        QTest::addColumn<QStringList>("lines"); // after the type and the dose
        QTest::addColumn<QString>("warning");
        // 4.5 x 2.5 = 11.25, drawn to 11. Shared by the two rows where U-40 insulin meets a U-100
        // syringe.
        const QString mark =
            "Syringe: U-100. This is U-40 insulin: draw to 11 on the U-100 syringe, not to 4.5.";
        QTest::newRow("U-40 in U-100") << TWICE << "U-40"
                                       << "U-100" << QStringList{mark} << "";
        QTest::newRow("U-40 in U-40") << TWICE << "U-40"
                                      << "U-40 (recommended)" << QStringList{"Syringe: U-40"} << "";
        QTest::newRow("U-100 in U-100") << TWICE << "U-100"
                                        << "U-100" << QStringList{"Syringe: U-100"} << "";
        // The mismatch the other way round has no mark to offer. The syringe line is still
        // printed, and the warning goes into a field of its own.
        QTest::newRow("U-100 in U-40")
            << TWICE << "U-100"
            << "U-40 (recommended)" << QStringList{"Syringe: U-40"}
            << "U-100 insulin must not be drawn in a U-40 syringe — ask your vet or "
               "pharmacist for U-100 syringes.";
        // A mark would have to assume U-40, and if the bottle were U-100 it would give 2.5 times
        // the dose. The sheet asks the sitter to match syringe and bottle instead.
        QTest::newRow("not chosen, U-100 syringe")
            << TWICE << ""
            << "U-100"
            << QStringList{"Syringe: U-100",
                           "Draw the dose on a syringe that matches the bottle: a U-40 bottle "
                           "with U-40 syringes, a U-100 bottle with U-100 syringes."}
            << "";
        // The same unknown strength with a U-40 syringe brings neither the advice nor a warning.
        QTest::newRow("not chosen, U-40 syringe")
            << TWICE << ""
            << "U-40 (recommended)" << QStringList{"Syringe: U-40"} << "";
        // The strength is stored empty, yet the mark appears: for this type it follows from the
        // insulin and not from the stored value.
        QTest::newRow("ProZinc is U-40 whatever is stored") << ONCE << ""
                                                            << "U-100" << QStringList{mark} << "";
    }
    void strength_and_syringe() {
        QFETCH(QString, type);
        QFETCH(QString, strength);
        QFETCH(QString, syringe);
        QFETCH(QStringList, lines);
        QFETCH(QString, warning);
        // The frequency is chosen to suit the type, so that no row holds a contradictory schedule.
        const Sheet s = care_sheet::assemble(
            profile(type, QStringLiteral("4.5"), syringe,
                    type == TWICE ? QStringLiteral("Twice daily") : QStringLiteral("Once daily"),
                    strength),
            storage::Diet(), QString(), TODAY);
        QCOMPARE(s.insulin.mid(2), lines);
        QCOMPARE(s.syringe_warning, warning);
    }

    // A dose of "0.0" counts as not entered.
    void no_dose_no_amounts() {
        // A profile saved before the vet's dose was entered: the insulin and
        // its syringe, but no dose, no mark and no table to give from.
        const Sheet s = care_sheet::assemble(profile(TWICE, "0.0", "U-100", "Twice daily"),
                                             storage::Diet(), QString(), TODAY);
        // U-40 insulin in a U-100 syringe would normally bring a draw mark. Without a dose there
        // is nothing to convert, so the line stops at the syringe.
        QCOMPARE(s.insulin, (QStringList{TWICE, "Syringe: U-100"}));
        QVERIFY(s.part_meal.isEmpty());
        QVERIFY(s.part_meal_lead.isEmpty());
    }

    // Default-constructed records, and notes of nothing but spaces and a line break, which count
    // as no notes.
    void empty_records_give_only_the_fixed_blocks() {
        const Sheet s = care_sheet::assemble(storage::Profile(), storage::Diet(),
                                             QStringLiteral("  \n "), TODAY);
        QCOMPARE(s.title, QStringLiteral("Your dog \u2014 care sheet"));
        for (const QStringList* block : {&s.feeding, &s.insulin, &s.handling, &s.second_dose})
            QVERIFY(block->isEmpty());
        QVERIFY(s.notes.isEmpty());
        QVERIFY(s.part_meal_lead.isEmpty());
        QVERIFY(s.vet_who.isEmpty() && s.vet_phone.isEmpty());
        // Still one row a day, so that the log has lines to fill in.
        QCOMPARE(s.log_rows_per_day, 1);
    }

    // The name is the dog's trimmed name, "care sheet" and the date as year-month-day, which sorts
    // by day in a folder.
    void suggested_file_name_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "  Pelko "
                               << "Pelko care sheet 2025-03-05.pdf";
        // The fallback is in lower case here, while the sheet's title begins "Your dog".
        QTest::newRow("no name") << ""
                                 << "your dog care sheet 2025-03-05.pdf";
        // Slash, colon and angle brackets each become one underscore and the spaces stay. A slash
        // left in would be read as a folder.
        QTest::newRow("slashes and colon") << "Rex/Max: <1>"
                                           << "Rex_Max_ _1_ care sheet 2025-03-05.pdf";
    }
    // Goes through dog_name(), so trimming and the fallback for a missing name are tested together
    // with the replacing of characters.
    void suggested_file_name() {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        storage::Profile p;
        p.set(QStringLiteral("name"), stored);
        QCOMPARE(care_sheet::suggested_file_name(care_sheet::dog_name(p), TODAY), expected);
    }
};

TAVIMOR_GUILESS_TEST_MAIN(TestCareSheet)
#include "test_care_sheet.moc"
