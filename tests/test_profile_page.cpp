// The profile form: start values, the insulin type's effects, the syringe
// converter, weight units and regions, Save and Load.
#include "pages/profile_page.h"
#include "store/settings_keys.h"
#include "store/storage.h"
#include "test_support.h"
#include "ui/dialogs.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFormLayout>
#include <QLineEdit>
#include <memory>

using testing_support::named;

namespace {
// These three texts must match the insulin drop-down's entries to the letter: Form::select finds
// an entry by its whole text, and the first one is also compared with what Save writes under
// insulin_type.
const QString TWICE = QStringLiteral("Twice a day, with meals (Caninsulin, Vetsulin, and similar)");
const QString PROZINC = QStringLiteral("Once a day, with a meal (ProZinc)");
const QString BASAL = QStringLiteral("Once a day, not tied to meals (Toujeo, Tresiba)");

// Finds a page's widgets by object name, type or role, so the tests need no access to the page's
// private members. It holds only a pointer, so the page has to outlive it.
struct Form {
    explicit Form(QWidget* page) : page(page) {}
    QWidget* page;
    QComboBox* combo(const char* n) const { return named<QComboBox>(page, n); }
    QDoubleSpinBox* spin(const char* n) const { return named<QDoubleSpinBox>(page, n); }
    QLineEdit* edit(const char* n) const { return named<QLineEdit>(page, n); }
    // Index 0 is the morning or only time, index 1 the evening time. The evening box stays in this
    // list when it is hidden, so both indexes hold for each insulin type.
    QList<widgets::EasyTime*> times() const { return page->findChildren<widgets::EasyTime*>(); }
    // Stops the whole run if the label is missing, because callers use the pointer at once without
    // testing it.
    QLabel* converter() const {
        if (QLabel* l = testing_support::by_role(page, "syringeConverter"))
            return l;
        qFatal("no converter");
    }
    // Asks each form layout on the page in turn, since a field's label is known only to the layout
    // that holds the field. The result is null if no layout has a QLabel for it.
    QLabel* label_for(QWidget* field) const {
        for (QFormLayout* f : page->findChildren<QFormLayout*>())
            if (auto* l = qobject_cast<QLabel*>(f->labelForField(field)))
                return l;
        return nullptr;
    }
    // Goes through setCurrentIndex, so the page reacts through the combo's change signal; choosing
    // the entry that is already current sends none. A missing text marks the test as failed, but
    // QVERIFY2 returns only from this helper and the calling test runs on.
    void select(const char* n, const QString& text) const {
        QComboBox* c = combo(n);
        const int i = c->findText(text);
        QVERIFY2(i >= 0, qPrintable(text));
        c->setCurrentIndex(i);
    }
    // Presses the real button instead of calling the page, so the side effects of a click, such as
    // taking the focus from a box, are part of the test.
    void save() const { testing_support::click(page, QStringLiteral("Save")); }
};

// Reads the profile back from storage, so the result shows what was written and not what the form
// holds.
QStringList saved_keys() {
    return storage::load_profile().keys();
}
// Comparing the result with QString() tests for emptiness only: Qt treats a null and an empty
// string as equal.
QString saved(const char* key) {
    return storage::load_profile().value(QString::fromLatin1(key));
}
} // namespace

class TestProfilePage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Called before each test function and each data row, so every one begins with a newly started
    // fixture and the same date and time.
    void init() { m_dir.start(QDateTime(QDate(2025, 3, 5), QTime(10, 0))); }
    // Also called after a failed test, so the fixture is stopped before the next one starts it
    // again.
    void cleanup() { m_dir.stop(); }
    void start_values();
    void insulin_type_data();
    void insulin_type();
    void basal_save_writes_empty_syringe_and_keeps_evening_time();
    void syringe_converter_data();
    void syringe_converter();
    void converter_follows_type_and_syringe();
    void strength_decides_the_syringe_advice_data();
    void strength_decides_the_syringe_advice();
    void save_writes_every_key_in_order();
    void save_failure_keeps_typed_values();
    void lbs_saved_as_kg_and_shown_again();
    void unit_change_reexpresses_boxes_data();
    void unit_change_reexpresses_boxes();
    void first_region_choice_sets_unit();
    void region_change_keeps_stored_unit();
    void load_skips_unusable_values();
    void load_old_insulin_text_and_clamps_weight();
    void empty_profile_changes_nothing();
    void chip_times_load_and_mistyped_time_is_not_saved();
    void unset_details_saved_empty_until_chosen();

private:
    // Tests reach the data folder through it: path() gives a file's place there and write() puts
    // raw text in a file, past the storage functions.
    testing_support::DataFixture m_dir;
};

// Expects the form as it stands with no profile and no settings stored, so nothing may be written
// before the page is built.
void TestProfilePage::start_values() {
    ProfilePage page;
    Form f(&page);
    // What the owner hasn't said starts unset.
    QCOMPARE(f.combo("sex")->currentText(), QStringLiteral("Choose\u2026"));
    QCOMPARE(f.combo("neutered")->currentText(), QStringLiteral("Choose\u2026"));
    // Trimmed because an unset date may be shown as blanks; what matters is that no date can be
    // read.
    QCOMPARE(named<QDateEdit>(&page, "dob")->text().trimmed(), QString());
    QCOMPARE(f.spin("weightNow")->value(), 0.0);
    QCOMPARE(f.spin("weightNow")->suffix(), QStringLiteral(" kg"));
    // The limit for kg. In lbs the box ends at 264 instead, which lbs_saved_as_kg_and_shown_again
    // checks.
    QCOMPARE(f.spin("weightNow")->maximum(), 120.0);
    QCOMPARE(f.spin("weightIdeal")->value(), 0.0);
    QCOMPARE(f.spin("dose")->value(), 0.0);
    QCOMPARE(f.spin("dose")->maximum(), 60.0);
    QCOMPARE(f.combo("insulinType")->currentText(), TWICE);
    QCOMPARE(f.combo("syringe")->currentText(), QStringLiteral("U-40 (recommended)"));
    QCOMPARE(f.times().at(0)->text(), QStringLiteral("07:30"));
    QCOMPARE(f.times().at(1)->text(), QStringLiteral("19:30"));
    QCOMPARE(f.combo("region")->currentText(), QStringLiteral("United Kingdom"));
    QCOMPARE(f.combo("weightUnit")->currentText(), QStringLiteral("kg"));
    // The page isn't shown here, so isVisible() would be false for every widget on it. isHidden()
    // tells whether this label itself was hidden.
    QVERIFY(f.converter()->isHidden());
    QCOMPARE(f.edit("name")->placeholderText(), QStringLiteral("e.g. Pelko"));
}

// The type decides three things: the first time's label, whether there is a second time, and
// whether a syringe is asked for. Only the basal type hides the syringe.
void TestProfilePage::insulin_type_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("first_label");
    QTest::addColumn<bool>("evening_shown");
    QTest::addColumn<bool>("syringe_shown");
    QTest::newRow("twice") << TWICE << "Morning feed / injection" << true << true;
    QTest::newRow("once with a meal") << PROZINC << "Feed / injection time" << false << true;
    QTest::newRow("basal") << BASAL << "Injection time" << false << false;
}

void TestProfilePage::insulin_type() {
    QFETCH(QString, type);
    QFETCH(QString, first_label);
    QFETCH(bool, evening_shown);
    QFETCH(bool, syringe_shown);
    ProfilePage page;
    Form f(&page);
    f.select("insulinType", BASAL); // from somewhere else, so each row is a change
    f.select("insulinType", type);
    QCOMPARE(f.label_for(f.times().at(0))->text(), first_label);
    // The box and its label are checked separately, since hiding a field alone would leave its
    // label standing in the form.
    QCOMPARE(!f.times().at(1)->isHidden(), evening_shown);
    QCOMPARE(!f.label_for(f.times().at(1))->isHidden(), evening_shown);
    QCOMPARE(!f.combo("syringe")->isHidden(), syringe_shown);
    QCOMPARE(!f.label_for(f.combo("syringe"))->isHidden(), syringe_shown);
}

// Hiding a field must not lose its value. The syringe is written empty for a basal insulin but
// stays chosen in the form, while the hidden evening time is still written as it is.
void TestProfilePage::basal_save_writes_empty_syringe_and_keeps_evening_time() {
    ProfilePage page;
    Form f(&page);
    f.select("syringe", QStringLiteral("U-100"));
    f.select("insulinType", BASAL);
    f.save();
    QCOMPARE(saved("syringe"), QString());
    QCOMPARE(saved("frequency"), QStringLiteral("Once daily"));
    QCOMPARE(saved("time_pm"), QStringLiteral("19:30"));
    // The syringe isn't chosen again here: the U-100 from the start must come back with the type
    // that uses it.
    f.select("insulinType", PROZINC);
    f.save();
    QCOMPARE(saved("syringe"), QStringLiteral("U-100"));
    QCOMPARE(saved("frequency"), QStringLiteral("Once daily"));
    f.select("insulinType", TWICE);
    f.save();
    QCOMPARE(saved("frequency"), QStringLiteral("Twice daily"));
}

void TestProfilePage::syringe_converter_data() {
    QTest::addColumn<double>("dose");
    QTest::addColumn<QString>("text");
    QTest::newRow("4.5 draws to 11")
        << 4.5
        << "U-100 syringe with U-40 insulin: for your vet's dose of 4.5 IU, draw to <b>11</b> on "
           "the U-100 syringe (the U-40 equivalent is 4.5 units).";
    QTest::newRow("5 draws to 12, the lower of two equally near")
        << 5.0
        << "U-100 syringe with U-40 insulin: for your vet's dose of 5.0 IU, draw to <b>12</b> on "
           "the U-100 syringe (the U-40 equivalent is 5.0 units).";
    QTest::newRow("3 draws to 7, never more than the dose")
        << 3.0
        << "U-100 syringe with U-40 insulin: for your vet's dose of 3.0 IU, draw to <b>7</b> on "
           "the U-100 syringe (the U-40 equivalent is 3.0 units).";
    // With no dose there is no mark to work out, so the text gives the general rule with its own
    // example, 10 × 2.5 = 25.
    QTest::newRow("0 gives the rule")
        << 0.0
        << "U-100 syringe with U-40 insulin: draw to 2.5 \u00d7 the prescribed dose number \u2014 "
           "e.g. 10 IU \u2192 draw to 25.";
}

void TestProfilePage::syringe_converter() {
    QFETCH(double, dose);
    QFETCH(QString, text);
    ProfilePage page;
    Form f(&page);
    // The dose goes in before the strength and the syringe, so the text must be worked out from it
    // when those change, not only when the dose does.
    f.spin("dose")->setValue(dose);
    f.select("insulinStrength", QStringLiteral("U-40 (40 units/mL)"));
    f.select("syringe", QStringLiteral("U-100"));
    QVERIFY(!f.converter()->isHidden());
    QCOMPARE(f.converter()->text(), text);
    // The mark is set in <b> tags, which would appear as plain characters if the label took its
    // text as plain.
    QCOMPARE(f.converter()->textFormat(), Qt::RichText);
}

void TestProfilePage::converter_follows_type_and_syringe() {
    ProfilePage page;
    Form f(&page);
    f.select("insulinStrength", QStringLiteral("U-40 (40 units/mL)"));
    f.select("syringe", QStringLiteral("U-100"));
    QVERIFY(!f.converter()->isHidden());
    f.select("insulinType", BASAL);
    QVERIFY(f.converter()->isHidden());
    // A new dose updates the advice, but it must not bring the label back while the type has no
    // syringe.
    f.spin("dose")->setValue(6.0);
    QVERIFY(f.converter()->isHidden());
    f.select("insulinType", TWICE);
    QVERIFY(!f.converter()->isHidden());
    // 6.0 × 2.5 = 15. The dose was changed while the label was hidden, so this fails if the text
    // from before is shown again.
    QVERIFY(f.converter()->text().contains(QStringLiteral("<b>15</b>")));
    f.select("syringe", QStringLiteral("U-40 (recommended)"));
    QVERIFY(f.converter()->isHidden());
    // The syringe sets nothing else: no glucose unit is stored.
    QVERIFY(!storage::find_setting(settings_keys::glucose_unit));
}

// Crosses the insulin's strength with the syringe's scale, all at a dose of 4.5. Matching pairs
// need no advice, U-40 insulin in a U-100 syringe gets a mark, and the opposite pair gets a red
// warning with no mark.
void TestProfilePage::strength_decides_the_syringe_advice_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("strength"); // the drop-down's text; "" when it isn't shown
    QTest::addColumn<QString>("syringe");
    QTest::addColumn<QString>("shown"); // the converter's text, "" when hidden
    QTest::addColumn<bool>("red");
    QTest::addColumn<QString>("stored");
    const QString mark = "U-100 syringe with U-40 insulin: for your vet's dose of 4.5 IU, draw to "
                         "<b>11</b> on the U-100 syringe (the U-40 equivalent is 4.5 units).";
    const QString u40 = "U-40 (recommended)";
    QTest::newRow("not chosen, U-40 syringe")
        << TWICE << "Choose — it's on the bottle" << u40 << "" << false << "";
    // Without a strength no mark may be given, as 2.5 holds only for U-40 insulin. The text asks
    // for the strength, and an empty one is stored.
    QTest::newRow("not chosen, U-100 syringe")
        << TWICE << "Choose — it's on the bottle"
        << "U-100"
        << "Choose the insulin's strength above: the syringe mark depends on it." << false << "";
    QTest::newRow("U-40 insulin, U-100 syringe") << TWICE << "U-40 (40 units/mL)"
                                                 << "U-100" << mark << false << "U-40";
    QTest::newRow("U-40 insulin, U-40 syringe")
        << TWICE << "U-40 (40 units/mL)" << u40 << "" << false << "U-40";
    QTest::newRow("U-100 insulin, U-100 syringe") << TWICE << "U-100 (100 units/mL)"
                                                  << "U-100"
                                                  << "" << false << "U-100";
    QTest::newRow("U-100 insulin, U-40 syringe")
        << TWICE << "U-100 (100 units/mL)" << u40
        << "U-100 insulin must not be drawn in a U-40 syringe — ask your vet or pharmacist "
           "for U-100 syringes."
        << true << "U-100";
    // The strength drop-down isn't shown for this type, yet U-40 is stored and the mark appears as
    // if it had been chosen.
    QTest::newRow("ProZinc is U-40") << PROZINC << ""
                                     << "U-100" << mark << false << "U-40";
    QTest::newRow("a basal insulin has no strength") << BASAL << ""
                                                     << ""
                                                     << "" << false << "";
}

void TestProfilePage::strength_decides_the_syringe_advice() {
    QFETCH(QString, type);
    QFETCH(QString, strength);
    QFETCH(QString, syringe);
    QFETCH(QString, shown);
    QFETCH(bool, red);
    QFETCH(QString, stored);
    ProfilePage page;
    page.resize(1000, 1600);
    // Needed because the checks below use isVisible(), which is true only when the widget and all
    // its parents are shown.
    page.show();
    Form f(&page);
    f.select("insulinType", type);
    f.spin("dose")->setValue(4.5);
    // Checked before anything is chosen from it: the type alone decides whether the strength is
    // asked for.
    QCOMPARE(f.combo("insulinStrength")->isVisible(), !strength.isEmpty());
    if (!strength.isEmpty())
        f.select("insulinStrength", strength);
    if (!syringe.isEmpty())
        f.select("syringe", syringe);
    QCOMPARE(f.converter()->isVisible(), !shown.isEmpty());
    if (!shown.isEmpty())
        QCOMPARE(f.converter()->text(), shown);
    // The colour is looked for in every row, so it also must not appear with the ordinary advice.
    QCOMPARE(f.converter()->styleSheet().contains(QStringLiteral("#c0392b")), red);
    f.save();
    QCOMPARE(saved("insulin_strength"), stored);
    // Read back, the choice is the one made.
    ProfilePage again;
    // This page was built after Save, so its text comes from the file. The rows with no strength
    // chosen must come back to the prompt, not to a strength.
    if (!strength.isEmpty())
        QCOMPARE(Form(&again).combo("insulinStrength")->currentText(), strength);
}

// Save replaces the whole profile: the stray key stored first must be gone, and all 21 keys must
// be there in this order, including those left empty.
void TestProfilePage::save_writes_every_key_in_order() {
    storage::Profile old;
    old.set(QStringLiteral("stray"), QStringLiteral("dropped"));
    storage::save_profile(old);
    ProfilePage page;
    Form f(&page);
    // The blanks at both ends should be trimmed when saved, while the inner blanks, the & and the
    // angle brackets must come through unchanged.
    QTest::keyClicks(f.edit("name"), QStringLiteral("  Rex & <Max>  "));
    QTest::keyClicks(f.edit("breed"), QStringLiteral("Border Collie "));
    f.select("sex", QStringLiteral("Male"));
    f.select("neutered", QStringLiteral("No"));
    named<QDateEdit>(&page, "dob")->setDate(QDate(2016, 7, 9));
    f.spin("weightNow")->setValue(21.6);
    f.spin("weightIdeal")->setValue(20.0);
    f.spin("dose")->setValue(4.5);
    // Times typed loosely: 730 is to be saved as 07:30 and 19.45 as 19:45.
    f.times().at(0)->setText(QStringLiteral("730"));
    f.times().at(1)->setText(QStringLiteral("19.45"));
    QTest::keyClicks(f.edit("vetName"), QStringLiteral(" Dr Ruiz"));
    QTest::keyClicks(f.edit("vetPractice"), QStringLiteral("Hill Vets"));
    QTest::keyClicks(f.edit("vetPhone"), QStringLiteral("01234 567890 "));
    QTest::keyClicks(f.edit("clinicName"), QStringLiteral("Night Vets"));
    QTest::keyClicks(f.edit("ownerPhone"), QStringLiteral(" 07700 900123"));
    f.save();

    // Comparing lists checks the order as well as the names. The extra parentheses keep the macro
    // from splitting the list at its commas.
    QCOMPARE(saved_keys(), (QStringList{"name",
                                        "breed",
                                        "sex",
                                        "neutered",
                                        "dob",
                                        "weight_now",
                                        "weight_ideal",
                                        "insulin_type",
                                        "dose",
                                        "syringe",
                                        "insulin_strength",
                                        "frequency",
                                        "time_am",
                                        "time_pm",
                                        "vet_name",
                                        "vet_practice",
                                        "vet_phone",
                                        "emergency_clinic_name",
                                        "emergency_clinic_phone",
                                        "owner_name",
                                        "owner_phone"}));
    const storage::Profile p = storage::load_profile();
    QCOMPARE(p.value("name"), QStringLiteral("Rex & <Max>"));
    QCOMPARE(p.value("breed"), QStringLiteral("Border Collie"));
    QCOMPARE(p.value("sex"), QStringLiteral("Male"));
    QCOMPARE(p.value("neutered"), QStringLiteral("No"));
    // The date is stored in ISO form, whatever form the box shows it in.
    QCOMPARE(p.value("dob"), QStringLiteral("2016-07-09"));
    QCOMPARE(p.value("weight_now"), QStringLiteral("21.6"));
    // One decimal is written even for a whole number, so 20 becomes 20.0.
    QCOMPARE(p.value("weight_ideal"), QStringLiteral("20.0"));
    QCOMPARE(p.value("insulin_type"), TWICE);
    QCOMPARE(p.value("dose"), QStringLiteral("4.5"));
    QCOMPARE(p.value("syringe"), QStringLiteral("U-40 (recommended)"));
    QCOMPARE(p.value("insulin_strength"), QString()); // never assumed
    QCOMPARE(p.value("frequency"), QStringLiteral("Twice daily"));
    QCOMPARE(p.value("time_am"), QStringLiteral("07:30"));
    QCOMPARE(p.value("time_pm"), QStringLiteral("19:45"));
    QCOMPARE(p.value("vet_name"), QStringLiteral("Dr Ruiz"));
    QCOMPARE(p.value("vet_phone"), QStringLiteral("01234 567890"));
    QCOMPARE(p.value("emergency_clinic_name"), QStringLiteral("Night Vets"));
    // Nothing was typed in this box, so the key is present with an empty value.
    QCOMPARE(p.value("emergency_clinic_phone"), QString());
    QCOMPARE(p.value("owner_phone"), QStringLiteral("07700 900123"));
    // Just one message for one Save, which also rules out a warning beside it.
    QCOMPARE(dialogs::shown().size(), 1);
    QCOMPARE(dialogs::shown().at(0).kind, QStringLiteral("information"));
    QCOMPARE(dialogs::shown().at(0).title, QStringLiteral("Saved"));
    QCOMPARE(dialogs::shown().at(0).text, QStringLiteral("Your dog's details have been saved."));

    // Nothing is validated: an empty form saves zeros as they are.
    storage::save_profile({});
    // A new page, because the first one still holds the typed values and would save them again.
    ProfilePage empty_page;
    Form(&empty_page).save();
    QCOMPARE(saved("weight_now"), QStringLiteral("0.0"));
    QCOMPARE(saved("dose"), QStringLiteral("0.0"));
    QCOMPARE(saved("name"), QString());
}

// A failed Save must say so and leave the form as typed, so that the owner can try again without
// typing it all once more.
void TestProfilePage::save_failure_keeps_typed_values() {
    ProfilePage page;
    Form f(&page);
    QTest::keyClicks(f.edit("name"), QStringLiteral("Pelko"));
    // A folder where the profile file belongs: the safe write cannot replace it.
    QVERIFY(QDir().mkpath(m_dir->path(storage::PROFILE_FILE)));
    f.save();
    QCOMPARE(dialogs::shown().size(), 1);
    const dialogs::Shown box = dialogs::shown().at(0);
    QCOMPARE(box.kind, QStringLiteral("warning"));
    QVERIFY(box.text.startsWith(QStringLiteral("Your dog's details have not been saved.\n\n")));
    // The box must go on after the fixed opening, so that a reason is given and not just the blank
    // line before it.
    QVERIFY(box.text.size() > QStringLiteral("Your dog's details have not been saved.\n\n").size());
    QCOMPARE(f.edit("name")->text(), QStringLiteral("Pelko"));
}

// Weights are stored in kg whatever unit is shown. 66.0 lbs / 2.20462 = 29.94, saved as 29.9; read
// back, 29.9 × 2.20462 = 65.92 shows as 65.9. The 0.1 is lost to rounding in the file and is
// expected.
void TestProfilePage::lbs_saved_as_kg_and_shown_again() {
    storage::set_setting(settings_keys::weight_unit, QStringLiteral("lbs"));
    ProfilePage page;
    Form f(&page);
    QCOMPARE(f.spin("weightNow")->suffix(), QStringLiteral(" lbs"));
    // 120 kg is 264.55 lbs, and the box ends at the whole number below it.
    QCOMPARE(f.spin("weightNow")->maximum(), 264.0);
    f.spin("weightNow")->setValue(66.0);
    f.save();
    QCOMPARE(saved("weight_now"), QStringLiteral("29.9"));
    page.reload();
    QCOMPARE(f.spin("weightNow")->value(), 65.9);
}

// Each step rounds to one decimal. 30.0 kg is 66.14 lbs, shown as 66.1, and goes back to 29.98,
// shown as 30.0. 120.0 kg would be 264.55 lbs but stops at 264.0, so the way back gives 119.75 and
// shows 119.7.
void TestProfilePage::unit_change_reexpresses_boxes_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("converted");
    QTest::addColumn<double>("back");
    QTest::newRow("30.0 kg") << "kg" << 30.0 << 66.1 << 30.0;
    QTest::newRow("200.0 lbs") << "lbs" << 200.0 << 90.7 << 200.0;
    QTest::newRow("120.0 kg clamps at the top") << "kg" << 120.0 << 264.0 << 119.7;
    QTest::newRow("zero stays zero") << "kg" << 0.0 << 0.0 << 0.0;
}

void TestProfilePage::unit_change_reexpresses_boxes() {
    QFETCH(QString, from);
    QFETCH(double, value);
    QFETCH(double, converted);
    QFETCH(double, back);
    storage::set_setting(settings_keys::weight_unit, from);
    const QString to = from == QStringLiteral("kg") ? QStringLiteral("lbs") : QStringLiteral("kg");
    ProfilePage page;
    Form f(&page);
    f.spin("weightNow")->setValue(value);
    f.spin("weightIdeal")->setValue(value);
    f.select("weightUnit", to);
    // The unit is stored as soon as it is chosen, before any Save.
    QCOMPARE(storage::get_setting(settings_keys::weight_unit), to);
    QCOMPARE(f.spin("weightNow")->value(), converted);
    QCOMPARE(f.spin("weightIdeal")->value(), converted);
    QCOMPARE(f.spin("weightNow")->suffix(), QLatin1Char(' ') + to);
    QVERIFY(testing_support::find_label_containing(
        &page, QStringLiteral("Weight unit updated \u2014 other screens pick it up next time you "
                              "open them.")));
    // Converts from the value now shown, not from the first one, which is why the clamped row
    // comes back as 119.7.
    f.select("weightUnit", from);
    QCOMPARE(f.spin("weightNow")->value(), back);
    // Save reads the boxes in the unit they show.
    f.save();
    // In kg the shown number is stored as it is. In lbs it is converted with one decimal kept:
    // 200.0 / 2.20462 = 90.72, saved as 90.7.
    QCOMPARE(saved("weight_now").toDouble(),
             from == QStringLiteral("kg") ? back : std::round(back / 2.20462 * 10) / 10);
}

// No unit is stored yet, so the region also chooses one. The weight already typed must be
// converted with it, 30.0 kg to 66.1 lbs, and not merely get a new suffix.
void TestProfilePage::first_region_choice_sets_unit() {
    ProfilePage page;
    Form f(&page);
    f.spin("weightNow")->setValue(30.0);
    f.select("region", QStringLiteral("United States"));
    QCOMPARE(storage::get_setting(settings_keys::food_region), QStringLiteral("us"));
    QCOMPARE(storage::get_setting(settings_keys::weight_unit), QStringLiteral("lbs"));
    QCOMPARE(f.combo("weightUnit")->currentText(), QStringLiteral("lbs"));
    QCOMPARE(f.spin("weightNow")->suffix(), QStringLiteral(" lbs"));
    QCOMPARE(f.spin("weightNow")->value(), 66.1);
    QVERIFY(testing_support::find_label_containing(
        &page, QStringLiteral("New food list ready \u2014 it'll show next time you open Diet & "
                              "weight.")));
}

void TestProfilePage::region_change_keeps_stored_unit() {
    // The same unit the form starts with, but now stored, and that is enough to stop the region
    // from changing it.
    storage::set_setting(settings_keys::weight_unit, QStringLiteral("kg"));
    ProfilePage page;
    Form f(&page);
    f.spin("weightNow")->setValue(30.0);
    f.select("region", QStringLiteral("United States"));
    QCOMPARE(storage::get_setting(settings_keys::food_region), QStringLiteral("us"));
    QCOMPARE(storage::get_setting(settings_keys::weight_unit), QStringLiteral("kg"));
    QCOMPARE(f.combo("weightUnit")->currentText(), QStringLiteral("kg"));
    QCOMPARE(f.spin("weightNow")->value(), 30.0);
    // An empty stored unit is still a stored one.
    storage::set_setting(settings_keys::weight_unit, QString());
    // A second change of region, with the stored unit empty: it must stay empty and not be filled
    // in from the region.
    f.select("region", QStringLiteral("Spain"));
    QCOMPARE(storage::get_setting(settings_keys::weight_unit), QString());
}

// A value that can't be used leaves its box as it was, and the rest of the file is still read.
void TestProfilePage::load_skips_unusable_values() {
    ProfilePage page;
    Form f(&page);
    // Values no start value would give, so the checks can tell a box left alone from one set back
    // to its start.
    f.spin("weightNow")->setValue(12.3);
    f.spin("dose")->setValue(2.0);
    // Each value fails in its own way: 30 February doesn't exist, inf and nan are read as numbers
    // by many parsers but are no weight or dose, and the insulin and syringe names are not in
    // their lists. 7:5 is short but usable.
    m_dir->write(storage::PROFILE_FILE,
                 "name,  Pelko \r\nsex,Other\r\nneutered,\r\ndob,2025-02-30\r\n"
                 "weight_now,inf\r\nweight_ideal,abc\r\ninsulin_type,Mystery insulin\r\n"
                 "dose,nan\r\nsyringe,U-10\r\ntime_am,25:99\r\ntime_pm,7:5\r\nvet_phone,555\r\n");
    page.reload();
    QCOMPARE(f.edit("name")->text(), QStringLiteral("Pelko"));
    QCOMPARE(f.edit("vetPhone")->text(), QStringLiteral("555"));
    QCOMPARE(f.edit("breed")->text(), QString());
    QCOMPARE(f.combo("sex")->currentText(), QStringLiteral("Choose\u2026"));
    QCOMPARE(f.combo("neutered")->currentText(), QStringLiteral("Choose\u2026"));
    QCOMPARE(named<QDateEdit>(&page, "dob")->text().trimmed(), QString());
    QCOMPARE(f.spin("weightNow")->value(), 12.3);
    QCOMPARE(f.spin("weightIdeal")->value(), 0.0);
    QCOMPARE(f.combo("insulinType")->currentText(), TWICE);
    QCOMPARE(f.spin("dose")->value(), 2.0);
    QCOMPARE(f.combo("syringe")->currentText(), QStringLiteral("U-40 (recommended)"));
    QCOMPARE(f.times().at(0)->text(), QStringLiteral("07:30"));
    // Read as the next-dose chip reads it.
    QCOMPARE(f.times().at(1)->text(), QStringLiteral("07:05"));
}

// The older insulin text is matched to the present twice-a-day entry, and numbers above a box's
// limit are cut to it instead of being skipped.
void TestProfilePage::load_old_insulin_text_and_clamps_weight() {
    m_dir->write(storage::PROFILE_FILE,
                 "insulin_type,Caninsulin (purple-top)\r\nweight_now,130\r\nweight_ideal,29.9\r\n"
                 "dose,75\r\nsyringe,U-100\r\ntime_am,08:15\r\n");
    storage::set_setting(settings_keys::weight_unit, QStringLiteral("lbs"));
    ProfilePage page;
    Form f(&page);
    QCOMPARE(f.combo("insulinType")->currentText(), TWICE);
    // 130 kg is 286.6 lbs, above the box's 264.
    QCOMPARE(f.spin("weightNow")->value(), 264.0);
    QCOMPARE(f.spin("weightIdeal")->value(), 65.9);
    QCOMPARE(f.spin("dose")->value(), 60.0);
    QCOMPARE(f.times().at(0)->text(), QStringLiteral("08:15"));
    QVERIFY(!f.converter()->isHidden());
    // The old text stays in the file until the next Save.
    QCOMPARE(saved("insulin_type"), QStringLiteral("Caninsulin (purple-top)"));
    // The same file read in kg: 130 is now cut to the kg limit of 120.
    storage::set_setting(settings_keys::weight_unit, QStringLiteral("kg"));
    ProfilePage kg_page;
    QCOMPARE(Form(&kg_page).spin("weightNow")->value(), 120.0);
}

// Reload fills boxes from what the file holds and doesn't clear the form first, so with no profile
// the typed values stay.
void TestProfilePage::empty_profile_changes_nothing() {
    ProfilePage page;
    Form f(&page);
    QTest::keyClicks(f.edit("name"), QStringLiteral("Pelko"));
    f.spin("weightNow")->setValue(21.0);
    page.reload(); // no profile file at all, as after restoring a backup without one
    QCOMPARE(f.edit("name")->text(), QStringLiteral("Pelko"));
    QCOMPARE(f.spin("weightNow")->value(), 21.0);
}

void TestProfilePage::chip_times_load_and_mistyped_time_is_not_saved() {
    m_dir->write(storage::PROFILE_FILE, "time_am,7:45\r\ntime_pm, 19:5 \r\n");
    ProfilePage page;
    Form f(&page);
    // The window has to be on screen for the focus to move as it does for an owner; the check of
    // the typed time depends on that.
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCOMPARE(f.times().at(0)->text(), QStringLiteral("07:45"));
    QCOMPARE(f.times().at(1)->text(), QStringLiteral("19:05"));

    widgets::EasyTime* am = f.times().at(0);
    am->setFocus(Qt::MouseFocusReason);
    // With the old time selected, the first key replaces it; otherwise the new characters would be
    // added to 07:45.
    am->selectAll();
    QTest::keyClicks(am, QStringLiteral("7.3"));
    f.save(); // the click takes the focus, which ends the editing
    QCOMPARE(am->text(), QStringLiteral("7.3"));
    QVERIFY(am->isMarked());
    // Any Save that went through would have written the time in full as 07:45, so the short form
    // shows that the file wasn't touched.
    QCOMPARE(saved("time_am"), QStringLiteral("7:45")); // nothing saved: the file as it was
}

// Sex, neutering and the date of birth are saved empty until chosen, and
// what was chosen comes back; the calendar of an unset date opens near a
// dog's likely age, not on its lowest date.
void TestProfilePage::unset_details_saved_empty_until_chosen() {
    {
        // The inner block ends this page's life before the file is checked, and the next page
        // starts from the file alone.
        ProfilePage page;
        Form f(&page);
        f.edit("name")->setText(QStringLiteral("Pelko"));
        f.save();
        QCOMPARE(saved("sex"), QString());
        QCOMPARE(saved("neutered"), QString());
        QCOMPARE(saved("dob"), QString());

        f.select("sex", QStringLiteral("Male"));
        f.select("neutered", QStringLiteral("No"));
        named<QDateEdit>(&page, "dob")->setDate(QDate(2016, 7, 9));
        f.save();
    }
    QCOMPARE(saved("sex"), QStringLiteral("Male"));
    QCOMPARE(saved("neutered"), QStringLiteral("No"));
    QCOMPARE(saved("dob"), QStringLiteral("2016-07-09"));
    {
        ProfilePage again;
        Form f(&again);
        QCOMPARE(f.combo("sex")->currentText(), QStringLiteral("Male"));
        QCOMPARE(f.combo("neutered")->currentText(), QStringLiteral("No"));
        // The box shows the date in words, though the file holds 2016-07-09.
        QCOMPARE(named<QDateEdit>(&again, "dob")->text(), QStringLiteral("9 Jul 2016"));
    }

    // Empties the profile, so the next page has no date of birth to open its calendar on.
    storage::save_profile(storage::Profile());
    ProfilePage fresh;
    fresh.show();
    auto* dob = named<QDateEdit>(&fresh, "dob");
    // A click on the box's arrow opens its calendar.
    QTest::mouseClick(dob, Qt::LeftButton, {}, QPoint(dob->width() - 8, dob->height() / 2));
    // Tried again until it holds or times out, since the popup may need a few turns of the event
    // loop to appear.
    QTRY_VERIFY(dob->calendarWidget()->isVisible());
    QCOMPARE(dob->calendarWidget()->yearShown(), 2017);
    // Sent to the popup and not to the page, because an open popup takes the keyboard input. It
    // must be closed before the page is destroyed at the end of the test.
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

TAVIMOR_TEST_MAIN(TestProfilePage)
#include "test_profile_page.moc"
