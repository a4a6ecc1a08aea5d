// What whoever is with the dog needs in a hurry: the honey for this dog, to
// the half teaspoon from its latest weight, and the insulin logged today.
#include "care/who_to_phone.h"
#include "test_support_core.h"

#include <QTest>

using testing_support::ProfileBuilder;

// Pins the exact wording of the lines built from a dog's weight and its dose log. The honey test
// runs once for each data row; the other two check which weight counts as the latest and which
// doses belong to a given day. That day is passed in, so the result does not hang on the clock.
class TestWhoToPhone final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void honey_for_this_dog_data() {
        QTest::addColumn<double>("kg"); // 0: no weight at all
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("line");
        // At one teaspoon per 5 kg, 12 / 5 is 2.4, and the nearest half is 2.5.
        QTest::newRow("12 kg") << 12.0 << "kg"
                               << "Honey: about 2\u00BD teaspoons for Pelko (12.0 kg).";
        QTest::newRow("30 kg") << 30.0 << "kg"
                               << "Honey: about 6 teaspoons for Pelko (30.0 kg).";
        QTest::newRow("a small dog") << 4.0 << "kg"
                                     << "Honey: about 1 teaspoon for Pelko (4.0 kg).";
        // 1 / 5 is 0.2, whose nearest half would be 0, so the amount is raised to a half.
        QTest::newRow("a tiny dog, never less than a half")
            << 1.0 << "kg"
            << "Honey: about \u00BD teaspoon for Pelko (1.0 kg).";
        // The weight is passed in kilograms whatever the unit; the unit changes only the figure
        // shown, here 12 * 2.20462, about 26.46, printed as 26.5.
        QTest::newRow("in pounds") << 12.0 << "lbs"
                                   << "Honey: about 2\u00BD teaspoons for Pelko (26.5 lbs).";
        QTest::newRow("no weight: the rule")
            << 0.0 << "kg"
            << "Honey: about a teaspoon for every 5 kg (10 lb) of body weight.";
    }
    void honey_for_this_dog() {
        QFETCH(double, kg);
        QFETCH(QString, unit);
        QFETCH(QString, line);
        QCOMPARE(who_to_phone::honey_line(QStringLiteral("Pelko"),
                                          kg > 0 ? std::optional<double>(kg) : std::nullopt, unit),
                 line);
    }

    void latest_weight_then_the_profile() {
        const storage::Profile p =
            ProfileBuilder().set(QStringLiteral("weight_now"), "20.0").build();
        // "soon" is not a date, so its 40.0 must not win, although it comes last and would sort
        // after the real dates as text.
        QCOMPARE(who_to_phone::latest_weight_kg(
                     {{"2025-01-01", 18.0}, {"2025-03-01", 19.5}, {"soon", 40.0}}, p),
                 std::optional<double>(19.5));
        QCOMPARE(who_to_phone::latest_weight_kg({}, p), std::optional<double>(20.0));
        QCOMPARE(who_to_phone::latest_weight_kg({}, storage::Profile()), std::nullopt);
    }

    void insulin_logged_today() {
        auto row = [](const char* date, const char* time, const char* by) {
            return storage::DoseGiven{QString::fromLatin1(date), QString::fromLatin1(time),
                                      QStringLiteral("4.5"), QString::fromLatin1(by), QString()};
        };
        // The evening dose is given first, yet the line expected below runs in order of time.
        const auto doses =
            dose_log::read({row("2025-03-05", "19:31", ""), row("2025-03-05", "07:32", "Sam"),
                            row("2025-03-04", "19:30", "Sam")});
        QCOMPARE(who_to_phone::todays_insulin(doses, QDate(2025, 3, 5)),
                 QStringLiteral("Today's insulin: 4.5 units at 07:32 (Sam); 4.5 units at 19:31"));
        QCOMPARE(who_to_phone::todays_insulin(doses, QDate(2025, 3, 6)),
                 QStringLiteral("No dose logged today"));
    }
};

TAVIMOR_GUILESS_TEST_MAIN(TestWhoToPhone)
#include "test_who_to_phone.moc"
