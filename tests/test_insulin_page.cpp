// The Insulin & doses page driven as an owner would: a profile saved by My
// dog, the slider or the weighed food, and what the page then shows.
#include "care/dose_rule.h"
#include "pages/insulin_page.h"
#include "store/numbers.h"
#include "store/settings_keys.h"
#include "store/storage.h"
#include "test_support.h"
#include "ui/dialogs.h"
#include "ui/dose_curve_chart.h"

#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFrame>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <memory>

using testing_support::named;

using testing_support::ProfileBuilder;
using testing_support::shown_text;
namespace {

// save_profile() works out the schedule and the syringe from the wording of these three, so a
// change to "Twice" or "not tied" here has to be made there as well.
const QString TWICE = QStringLiteral("Twice a day, with meals (Caninsulin, Vetsulin, and similar)");
const QString PROZINC = QStringLiteral("Once a day, with a meal (ProZinc)");
const QString BASAL = QStringLiteral("Once a day, not tied to meals (Toujeo, Tresiba)");
const QString ZERO_MEAL_START =
    QStringLiteral("Your dog ate nothing, or almost nothing: don't give the usual dose.");

// A profile as the profile form writes it.
void save_profile(const QString& dose, const QString& type = TWICE,
                  const QString& name = QString()) {
    // Schedule and syringe follow from the insulin type, so that a test can't set up a pair that
    // contradicts itself. A basal insulin gets no syringe, and its dose line then names none.
    const bool twice = type.startsWith(QStringLiteral("Twice"));
    const bool basal = type.contains(QStringLiteral("not tied"));
    ProfileBuilder()
        .name(name)
        .breed(QString())
        .insulin(type)
        .dose(dose, basal ? QString() : QStringLiteral("U-40 (recommended)"))
        .schedule(twice ? QStringLiteral("Twice daily") : QStringLiteral("Once daily"))
        .save();
}

// Finds a widget by the name given to screen readers. A missing one ends the whole run with its
// name in the output, which is clearer than a crash on a null pointer; the return after it is
// there for the compiler alone.
template <typename T> T* by_accessible(QWidget* root, const QString& name) {
    for (T* w : root->findChildren<T*>())
        if (w->accessibleName() == name)
            return w;
    qFatal("no widget %s", qPrintable(name));
    return nullptr;
}

// Owns a page and keeps pointers to the parts the tests use. They belong to the page and are good
// only as long as the View lives. The page loads its data when built, so a profile or setting has
// to be saved before a View is made.
struct View {
    std::unique_ptr<InsulinDosesPage> page;
    QSlider* slider = nullptr;
    QDoubleSpinBox* given = nullptr;
    QDoubleSpinBox* left = nullptr;
    QLabel* usual = nullptr;
    QLabel* give = nullptr;
    QLabel* result = nullptr;
    QLabel* meal_label = nullptr;
    QLabel* note = nullptr;
    QLabel* dose_line = nullptr;
    DoseCurveChart* chart = nullptr;

    // Most parts are found by object name, the note and the dose line by their role. Looking them
    // up once here means that a renamed widget fails in one place.
    View() : page(std::make_unique<InsulinDosesPage>()) {
        QWidget* p = page.get();
        slider = named<QSlider>(p, "mealSlider");
        given = named<QDoubleSpinBox>(p, "foodGiven");
        left = named<QDoubleSpinBox>(p, "foodLeft");
        usual = named<QLabel>(p, "usualValue");
        give = named<QLabel>(p, "giveValue");
        result = named<QLabel>(p, "resultLine");
        meal_label = named<QLabel>(p, "mealLabel");
        chart = named<DoseCurveChart>(p, "doseChart");
        note = testing_support::by_role(p, "weightNote");
        dose_line = testing_support::by_role(p, "doseLine");
    }
    // Asks whether the part was hidden on purpose. Most tests never show the page, and isVisible()
    // would then be false for everything on it.
    bool shows(const QString& accessible) const {
        return !by_accessible<QWidget>(page.get(), accessible)->isHidden();
    }
};

// Reads the setting from the store rather than from the box, since several tests turn on the two
// being different.
QString stored_food_given() {
    return storage::get_setting(settings_keys::insulin_last_food_given);
}

} // namespace

// Each test makes its own View as a local, so the page is gone before cleanup() stops the data it
// reads.
class TestInsulinPage final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_dir.start(); }
    void cleanup() { m_dir.stop(); }

    void dose_line_data();
    void dose_line();
    void slider_data();
    void slider();
    void no_dose_shows_dashes_but_the_slider_works();
    void weighed_food_sets_slider_and_exact_amount();
    void all_food_left_gives_zero_meal_message();
    void more_left_than_given_shows_no_amount();
    void wheel_over_slider_scrolls_the_page();
    void moving_slider_discards_weights();
    void reload_uses_the_slider_whole_percent();
    void basal_hides_helper_and_reading_check();
    void last_food_given_comes_back_data();
    void last_food_given_comes_back();
    void food_given_save_failure_shown_once_until_it_works();
    void unreadable_profile_shows_no_figure();
    void help_card_hides_for_good();
    void source_links_open_in_browser();

private:
    testing_support::DataFixture m_dir;
};

// An empty "bold" column means that the row checks only the plain sentence. The rows save the dose
// as text with a decimal, and the sentence drops a needless one: "4.0" shows as 4.
void TestInsulinPage::dose_line_data() {
    QTest::addColumn<QString>("dose");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("bold");
    // "units" said, the drop-down's "(recommended)" never in the sentence.
    QTest::newRow("empty name, twice daily")
        << "4.5" << TWICE << "  "
        << "Your dog's dose: 4.5 units on a U-40 syringe, twice daily at 07:30 and 19:30."
        << "Your dog's dose: 4.5 units on a U-40 syringe";
    // The name goes into rich text, so its special characters must be escaped there. The "shown"
    // column has what the owner reads, and "bold" has the markup behind it.
    QTest::newRow("name with markup shows as typed")
        << "4.0" << TWICE << "Rex & <Max>"
        << "Rex & <Max>'s dose: 4 units on a U-40 syringe, twice daily at 07:30 and 19:30."
        << "Rex &amp; &lt;Max&gt;'s dose: 4 units on a U-40 syringe";
    // Two times are set for the day, but an insulin given once uses just the first.
    QTest::newRow("once daily lists only the morning time")
        << "6.0" << PROZINC << "Bea"
        << "Bea's dose: 6 units on a U-40 syringe, once daily at 07:30."
        << "";
    QTest::newRow("basal has no syringe") << "12.5" << BASAL << "Bea"
                                          << "Bea's dose: 12.5 units, once daily at 07:30."
                                          << "";
    // One is the only dose that takes "unit" without the s.
    QTest::newRow("one unit") << "1.0" << BASAL << "Bea"
                              << "Bea's dose: 1 unit, once daily at 07:30."
                              << "";
    // A dose of zero is a dose not yet entered. Showing "0 units" could be taken for advice to
    // give nothing.
    QTest::newRow("no dose") << "0.0" << TWICE << "Bea"
                             << "No dose set yet. Add your dog's dose in My dog and it will "
                                "appear here."
                             << "My dog";
    // Text that is no number is treated like a missing dose, so that no figure is made up from it.
    QTest::newRow("unreadable dose") << "lots" << TWICE << "Bea"
                                     << "No dose set yet. Add your dog's dose in My dog and it "
                                        "will appear here."
                                     << "";
}

void TestInsulinPage::dose_line() {
    QFETCH(QString, dose);
    QFETCH(QString, type);
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QFETCH(QString, bold);
    save_profile(dose, type, name);
    View v;
    QCOMPARE(shown_text(v.dose_line), shown);
    // This looks at the label's own markup, where the line above compares the text as it appears
    // on screen.
    if (!bold.isEmpty())
        QVERIFY2(
            v.dose_line->text().contains(QStringLiteral("<b>") + bold + QStringLiteral("</b>")),
            qPrintable(v.dose_line->text()));
}

// The figures fit a share that starts at a third for an empty bowl, rises evenly to a half at 50%,
// and above that equals the part eaten. At 25% it is 1/3 + 25/300, about 0.417, and 10 units
// become 4.2.
void TestInsulinPage::slider_data() {
    QTest::addColumn<QString>("dose");
    QTest::addColumn<int>("meal");
    QTest::addColumn<QString>("give");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("colour");
    const QString dark = QStringLiteral("#16293b");
    // Half of 4.5 is 2.25, exactly between two tenths, and goes to the even one, 2.2. In the next
    // row 0.75 goes up to 0.8 by the same rule.
    QTest::newRow("4.5 at 50") << "4.5" << 50 << "2.2"
                               << "Roughly 50% of the usual dose." << dark;
    QTest::newRow("1.5 at 50") << "1.5" << 50 << "0.8"
                               << "Roughly 50% of the usual dose." << dark;
    QTest::newRow("10 at 25") << "10.0" << 25 << "4.2"
                              << "Roughly 42% of the usual dose." << dark;
    // Ten per cent or less is an empty bowl: no figure in large type.
    QTest::newRow("6 at 0") << "6.0" << 0 << "Phone your vet" << ZERO_MEAL_START << "#b9770f";
    QTest::newRow("1 at 0") << "1.0" << 0 << "Phone your vet" << ZERO_MEAL_START << "#b9770f";
    QTest::newRow("6 at 1") << "6.0" << 1 << "Phone your vet" << ZERO_MEAL_START << "#b9770f";
    QTest::newRow("6 at 10") << "6.0" << 10 << "Phone your vet" << ZERO_MEAL_START << "#b9770f";
    // The first whole percent that gets a figure: 1/3 + 11/300 is 0.37, and 0.37 × 6 is 2.22.
    // Together with the row for 10 it fixes the edge on both sides.
    QTest::newRow("6 at 11") << "6.0" << 11 << "2.2"
                             << "Roughly 37% of the usual dose." << dark;
    QTest::newRow("4.5 at 100") << "4.5" << 100 << "4.5"
                                << "That's the usual amount, no adjustment needed." << dark;
}

void TestInsulinPage::slider() {
    QFETCH(QString, dose);
    QFETCH(int, meal);
    QFETCH(QString, give);
    QFETCH(QString, result);
    QFETCH(QString, colour);
    save_profile(dose);
    View v;
    // A slider set to the value it already has sends no signal. It starts at 100, so the row for
    // 100 goes by way of 99.
    v.slider->setValue(meal == 100 ? 99 : 100); // make sure the value changes
    v.slider->setValue(meal);
    // The dose is put through the same parsing and formatting as on the page, so "10.0" is
    // expected as 10.
    QCOMPARE(v.usual->text(), num::general(num::parse(dose).value()));
    QCOMPARE(v.give->text(), give);
    // Only the start is compared, because the message for an empty bowl goes on after the part
    // held in ZERO_MEAL_START.
    QVERIFY2(v.result->text().startsWith(result), qPrintable(v.result->text()));
    QVERIFY(v.result->styleSheet().contains(colour));
    QVERIFY(v.result->styleSheet().contains(QStringLiteral("16px")));
    QCOMPARE(v.meal_label->text(), QStringLiteral("How much did your dog eat? %1%").arg(meal));
    QCOMPARE(v.chart->meal(), double(meal));
    // Under the empty bowl's message, in normal type, the third of the dose
    // for an owner whose vet has said so; never as the tile's figure.
    auto* only_if = v.result->parentWidget()->findChild<QLabel*>(QStringLiteral("onlyIfVetSaid"));
    QVERIFY(only_if);
    // The page isn't on the screen here, so the question is whether the label would show if its
    // parent did. It has to appear for exactly the meals that have no figure in the tile.
    QCOMPARE(only_if->isVisibleTo(v.result->parentWidget()), meal <= 10);
    // The amount is worked out for a meal of 0 even when the slider is at 1 or 10, so it stays at
    // a third throughout: 2 units for a dose of 6.
    if (meal <= 10)
        QCOMPARE(only_if->text(),
                 QStringLiteral("Only if your vet has told you to: %1 units (a third of the dose).")
                     .arg(num::general(dose_rule::amount(num::parse(dose).value(), 0))));
}

// Without a dose the page can't give an amount, but the slider, its label and the chart still move
// together, so a new owner can try them out.
void TestInsulinPage::no_dose_shows_dashes_but_the_slider_works() {
    View v; // a new user: no profile at all
    v.slider->setValue(30);
    QCOMPARE(v.usual->text(), QStringLiteral("\u2014"));
    QCOMPARE(v.give->text(), QStringLiteral("\u2014"));
    QCOMPARE(v.result->text(), QString());
    QCOMPARE(v.meal_label->text(), QStringLiteral("How much did your dog eat? 30%"));
    QCOMPARE(v.chart->meal(), 30.0);
    QVERIFY(v.shows(QStringLiteral("Part-meal helper")));
}

void TestInsulinPage::weighed_food_sets_slider_and_exact_amount() {
    save_profile(QStringLiteral("4.5"));
    View v;
    v.given->setFocus();
    // Selecting the old text lets the typed digits replace it instead of joining it.
    v.given->selectAll();
    QTest::keyClicks(v.given, QStringLiteral("350"));
    QCOMPARE(v.given->value(), 350.0);
    // The weight is saved as it is typed, with no button to press, and the store ends up with the
    // full number.
    QCOMPARE(stored_food_given(), QStringLiteral("350"));
    v.left->setValue(50);
    QCOMPARE(v.note->text(), QStringLiteral("300g eaten of 350g given"));
    QVERIFY(v.note->styleSheet().contains(QStringLiteral("#5d7488")));
    // 300 of 350 is 85.714%, and the slider, which holds whole numbers, goes to 86.
    QCOMPARE(v.slider->value(), 86);
    QCOMPARE(v.meal_label->text(), QStringLiteral("How much did your dog eat? 86%"));
    // The amount uses 85.714…%, not the slider's 86: 4.5 × 0.857 = 3.857.
    QVERIFY(std::abs(v.chart->meal() - 600.0 / 7.0) < 1e-9);
    // With 86% the result would be 3.87 and also show as 3.9. It is the chart's value checked
    // above that tells the exact share from the rounded one.
    QCOMPARE(v.give->text(), QStringLiteral("3.9"));
    QCOMPARE(v.result->text(), QStringLiteral("Roughly 86% of the usual dose."));
    // Moving the slider by code for the weights did not reset them.
    QCOMPARE(v.given->value(), 350.0);
    QCOMPARE(v.left->value(), 50.0);
}

void TestInsulinPage::all_food_left_gives_zero_meal_message() {
    save_profile(QStringLiteral("6.0"));
    View v;
    // Given comes first: with nothing left over yet, this alone would count as a full meal. The
    // second weight then makes it an empty bowl.
    v.given->setValue(200);
    v.left->setValue(200);
    QCOMPARE(v.note->text(), QStringLiteral("0g eaten of 200g given"));
    QCOMPARE(v.slider->value(), 0);
    // An empty bowl found by weighing must lead to the same message as the slider at 0, not to a
    // figure.
    QCOMPARE(v.give->text(), QStringLiteral("Phone your vet"));
    QVERIFY(v.result->text().startsWith(ZERO_MEAL_START));
}

void TestInsulinPage::more_left_than_given_shows_no_amount() {
    save_profile(QStringLiteral("4.5"));
    View v;
    v.given->setValue(200);
    QCOMPARE(v.give->text(), QStringLiteral("4.5")); // 200 given, 0 left: all eaten
    // "250" left, typed a digit at a time: "25" on the way is a real figure.
    v.left->setFocus();
    v.left->selectAll();
    // Typing goes through every number on the way. With 25 left, 175 of 200 is 87.5%, and 4.5 ×
    // 0.875 is 3.94, shown as 3.9.
    QTest::keyClicks(v.left, QStringLiteral("25"));
    QCOMPARE(v.give->text(), QStringLiteral("3.9"));
    QTest::keyClicks(v.left, QStringLiteral("0"));
    QCOMPARE(v.left->value(), 250.0);
    QCOMPARE(v.note->text(),
             QStringLiteral("That's more left than was given \u2014 check the numbers."));
    QVERIFY(v.note->styleSheet().contains(QStringLiteral("#c0392b")));
    // The amount for 25 has to go as soon as the weights make no sense. Left standing, it would
    // look like the answer for 250. The usual dose doesn't depend on the weights and stays.
    QCOMPARE(v.give->text(), QStringLiteral("\u2014"));
    QCOMPARE(v.usual->text(), QStringLiteral("4.5"));
    QCOMPARE(v.result->text(), QString());
    // Coming back to the page does not bring the half-typed figure back.
    save_profile(QStringLiteral("3.0"));
    // A reload works the page out again with the new dose, but the weights are still impossible,
    // so the dash must outlast it.
    v.page->reload();
    QCOMPARE(v.give->text(), QStringLiteral("\u2014"));
    QCOMPARE(v.usual->text(), QStringLiteral("3"));
    QCOMPARE(v.result->text(), QString());
    // Mending the figure gives the amount again.
    v.left->setValue(50);
    QCOMPARE(v.note->text(), QStringLiteral("150g eaten of 200g given"));
    QCOMPARE(v.give->text(), QStringLiteral("2.2")); // 3 × 0.75 = 2.25, to even
    // Food given of 0: the weights are ignored, the note empties and the
    // slider's amount shows.
    v.left->setValue(250);
    QCOMPARE(v.give->text(), QStringLiteral("\u2014"));
    v.given->setValue(0);
    QCOMPARE(v.note->text(), QString());
    // The slider still stands at 75 from the last weights that made sense, since the impossible
    // ones in between didn't move it.
    QCOMPARE(v.slider->value(), 75);
    QCOMPARE(v.give->text(), QStringLiteral("2.2"));
    QCOMPARE(v.result->text(), QStringLiteral("Roughly 75% of the usual dose."));
    // The box now shows 0, but the last real weight is kept, so that it can be offered the next
    // time the page opens.
    QCOMPARE(stored_food_given(), QStringLiteral("200")); // 0 is never stored
}

void TestInsulinPage::wheel_over_slider_scrolls_the_page() {
    save_profile(QStringLiteral("4.5"));
    View v;
    // The window is kept low so that the page is taller than its view and has somewhere to scroll
    // to.
    v.page->resize(900, 500);
    v.page->show();
    QVERIFY(QTest::qWaitForWindowExposed(v.page.get()));
    // The weights make the test sharper: if the wheel moved the slider even once, they would be
    // discarded and the amount would change.
    v.given->setValue(350);
    v.left->setValue(50);
    QCOMPARE(v.slider->value(), 86);
    auto* scroll = v.page->findChild<QScrollArea*>(QStringLiteral("scroll"));
    QVERIFY(scroll);
    scroll->ensureWidgetVisible(v.slider);
    QScrollBar* bar = scroll->verticalScrollBar();
    const int before = bar->value();
    // If the page were already at its end it couldn't scroll down, and the check further on would
    // fail for no fault of the slider.
    QVERIFY(before < bar->maximum());

    // A notch down with the pointer resting on the slider, given to the window
    // as the window system gives it: the window finds the widget under the
    // pointer and the turn may travel on to its parents.
    QWidget* top = v.page.get();
    const QPoint at = v.slider->mapTo(top, v.slider->rect().center());
    // Makes sure that the point is really over the slider and not over something that covers it.
    QCOMPARE(top->childAt(at), v.slider);
    // A turn of -120 is one ordinary notch of a mouse wheel towards the user. No button or key is
    // held.
    QWheelEvent ev(at, top->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    // Marks the event as coming from the window system, which events made by a program are not; Qt
    // passes a wheel event on differently depending on this.
    QSpontaneKeyEvent::setSpontaneous(&ev);
    qApp->notify(top->windowHandle(), &ev); // sendEvent would make it synthetic

    QVERIFY2(bar->value() > before, qPrintable(QString::number(bar->value())));
    QCOMPARE(v.slider->value(), 86);
    QCOMPARE(v.given->value(), 350.0);
    QCOMPARE(v.left->value(), 50.0);
    QCOMPARE(v.note->text(), QStringLiteral("300g eaten of 350g given"));
    QCOMPARE(v.give->text(), QStringLiteral("3.9"));
}

void TestInsulinPage::moving_slider_discards_weights() {
    save_profile(QStringLiteral("4.5"));
    View v;
    v.given->setValue(350);
    v.left->setValue(50);
    // This is a move the owner makes, unlike the one the page makes after weighing. The weights no
    // longer describe the meal, so both boxes and the note are cleared.
    v.slider->setValue(40);
    QCOMPARE(v.given->value(), 0.0);
    QCOMPARE(v.left->value(), 0.0);
    QCOMPARE(v.note->text(), QString());
    QCOMPARE(v.meal_label->text(), QStringLiteral("How much did your dog eat? 40%"));
    // Below half a meal the share isn't the percentage itself: 40% gives 7/15, about 0.467. Taking
    // 0.4 would have shown 1.8.
    QCOMPARE(v.give->text(), QStringLiteral("2.1"));      // 4.5 × 7/15 = 2.1
    QCOMPARE(stored_food_given(), QStringLiteral("350")); // clearing the box stores nothing
}

void TestInsulinPage::reload_uses_the_slider_whole_percent() {
    save_profile(QStringLiteral("4.5"));
    View v;
    v.given->setValue(350);
    v.left->setValue(50);
    save_profile(QStringLiteral("3.0")); // changed in My dog meanwhile
    v.page->reload();
    // Before the reload the chart stood at 85.714. The amounts for the two differ too little to
    // show, 2.57 against 2.58, so the chart is what proves which one was used.
    QCOMPARE(v.chart->meal(), 86.0);
    QCOMPARE(v.usual->text(), QStringLiteral("3"));
    QCOMPARE(v.give->text(), QStringLiteral("2.6")); // 3 × 0.86 = 2.58
    // The weights and their note stay as typed, although the amount now comes from the slider.
    QCOMPARE(v.note->text(), QStringLiteral("300g eaten of 350g given"));
    QCOMPARE(v.given->value(), 350.0);
}

void TestInsulinPage::basal_hides_helper_and_reading_check() {
    save_profile(QStringLiteral("12.0"), BASAL);
    View v;
    // A basal insulin isn't tied to meals, so both the helper and the reading check are put away
    // and a note stands in their place.
    QVERIFY(!testing_support::by_role(v.page.get(), "basalNote")->isHidden());
    QVERIFY(!v.shows(QStringLiteral("Part-meal helper")));
    QVERIFY(!v.shows(QStringLiteral("Reading check")));
    QCOMPARE(shown_text(v.dose_line),
             QStringLiteral("Your dog's dose: 12 units, once daily at 07:30."));

    save_profile(QStringLiteral("12.0"), TWICE); // changed back in My dog
    // The same page has to bring everything back after a change of insulin; hiding must not be
    // final.
    v.page->reload();
    QVERIFY(testing_support::by_role(v.page.get(), "basalNote")->isHidden());
    QVERIFY(v.shows(QStringLiteral("Part-meal helper")));
    QVERIFY(v.shows(QStringLiteral("Reading check")));
}

// The last two rows matter because the setting is plain text: "inf" can pass for a number in some
// parsers, and it must not reach the box.
void TestInsulinPage::last_food_given_comes_back_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<double>("box");
    QTest::newRow("a weight") << "350" << 350.0;
    QTest::newRow("clamped to the box") << "5000" << 2000.0;
    QTest::newRow("not a number is ignored") << "plenty" << 0.0;
    QTest::newRow("infinity is ignored") << "inf" << 0.0;
}

void TestInsulinPage::last_food_given_comes_back() {
    QFETCH(QString, stored);
    QFETCH(double, box);
    save_profile(QStringLiteral("4.5"));
    // Stored before the View is made, because the box is filled while the page is being built.
    storage::set_setting(settings_keys::insulin_last_food_given, stored);
    View v;
    QCOMPARE(v.given->value(), box);
    // Restored without any recalculation.
    QCOMPARE(v.slider->value(), 100);
    QCOMPARE(v.note->text(), QString());
    QCOMPARE(v.give->text(), QStringLiteral("4.5"));
    // Filling the box must not count as the owner typing: "5000" stays in the store as it was,
    // though the box shows 2000.
    QCOMPARE(stored_food_given(), stored);
}

void TestInsulinPage::food_given_save_failure_shown_once_until_it_works() {
    save_profile(QStringLiteral("4.5"));
    View v;
    // A folder where the settings file should be: every save of it fails.
    const QString settings = m_dir->path(storage::SETTINGS_FILE);
    QVERIFY(QDir().mkpath(settings));
    // Starts the count of dialogs from zero, so that the numbers below are those of the failed
    // saves alone.
    dialogs::clear();
    // Three changes, like the digits of 350 typed one by one, mean three failed saves. One warning
    // is enough; a box for each digit would make the field unusable.
    v.given->setValue(3);
    v.given->setValue(35);
    v.given->setValue(350);
    QCOMPARE(dialogs::shown().size(), 1);
    QCOMPARE(dialogs::shown().at(0).kind, QStringLiteral("warning"));
    QVERIFY(dialogs::shown().at(0).text.contains(QStringLiteral("app_settings.csv")));
    // The page still did its sums.
    v.left->setValue(50);
    QCOMPARE(v.slider->value(), 86);
    QCOMPARE(dialogs::shown().size(), 1);

    QVERIFY(QDir(settings).removeRecursively());
    // The first save that works also ends the silence, so the next failure counts as a new one.
    v.given->setValue(300);
    QCOMPARE(stored_food_given(), QStringLiteral("300"));
    QCOMPARE(dialogs::shown().size(), 1);

    // Failing again after a success is told again.
    QVERIFY(QFile::remove(settings));
    QVERIFY(QDir().mkpath(settings));
    v.given->setValue(320);
    QCOMPARE(dialogs::shown().size(), 2);
}

// A profile that can't be read isn't the same as none: the owner did enter a dose, so the page has
// to say what is wrong and not ask for the dose again.
void TestInsulinPage::unreadable_profile_shows_no_figure() {
    QVERIFY(QDir().mkpath(m_dir->path(storage::PROFILE_FILE)));
    View v;
    QCOMPARE(v.give->text(), QStringLiteral("\u2014"));
    QVERIFY(shown_text(v.dose_line).contains(QStringLiteral("couldn't be read")));
    // The page needs the profile for several of its parts, but the owner is told once.
    QCOMPARE(dialogs::shown().size(), 1);
    QCOMPARE(dialogs::shown().at(0).kind, QStringLiteral("warning"));
}

void TestInsulinPage::help_card_hides_for_good() {
    {
        View v;
        auto* hide =
            testing_support::find_button(v.page.get(), QStringLiteral("Got it \u2014 hide this"));
        // The page isn't shown, so visibility is asked relative to it.
        QVERIFY(hide && hide->isVisibleTo(v.page.get()));
        QTest::mouseClick(hide, Qt::LeftButton);
        QVERIFY(!hide->isVisibleTo(v.page.get()));
        QCOMPARE(storage::get_setting(settings_keys::insulin_help_hidden), QStringLiteral("1"));
    }
    View again;
    auto* hide =
        testing_support::find_button(again.page.get(), QStringLiteral("Got it \u2014 hide this"));
    QVERIFY(!hide->isVisibleTo(again.page.get()));
}

void TestInsulinPage::source_links_open_in_browser() {
    View v;
    QLabel* sources = testing_support::by_role(v.page.get(), "sourceLinks");
    const QString text = shown_text(sources);
    QVERIFY(
        text.contains(QStringLiteral("MSD Animal Health \u2014 Caninsulin (dosing & handling)")));
    QVERIFY(text.contains(QStringLiteral("Merck Animal Health \u2014 Vetsulin package insert")));
    QVERIFY(text.contains(QStringLiteral("2018 AAHA Diabetes Management Guidelines")));
    QVERIFY(text.contains(QStringLiteral("When a diabetic pet is vomiting or not eating")));
    // The label must not open links by itself, or the signal sent further down wouldn't be what
    // opens them.
    QVERIFY(!sources->openExternalLinks());

    // The label's markup is read by Qt's own document class, so the links are found as the label
    // would see them, whatever the order or quoting of the attributes.
    QTextDocument doc;
    doc.setHtml(sources->text());
    QStringList hrefs;
    // A block is a paragraph, and its fragments are runs of text in one format, so a link of
    // uniform format comes out as one fragment and is counted once.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isAnchor())
                hrefs << it.fragment().charFormat().anchorHref();
    QCOMPARE(hrefs.size(), 4);
    dialogs::clear();
    for (const QString& href : hrefs) {
        QVERIFY2(QUrl(href).scheme() == QStringLiteral("https"), qPrintable(href));
        // Sends the signal a click on the link would send. Its handler is expected to open the
        // address through the dialogs, which record it here as a "url".
        Q_EMIT sources->linkActivated(href);
    }
    QCOMPARE(dialogs::shown().size(), 4);
    QCOMPARE(dialogs::shown().at(0).kind, QStringLiteral("url"));
    // The address must arrive unchanged, and one from the middle of the list shows that each link
    // leads to its own page.
    QCOMPARE(dialogs::shown().at(1).text, hrefs.at(1));
}

TAVIMOR_TEST_MAIN(TestInsulinPage)
#include "test_insulin_page.moc"
