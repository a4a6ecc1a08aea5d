// The Weight page: weigh-ins and the current weight, body condition and the
// ideal-weight estimate, the range filter, the saved image and Clear all.
#include "pages/weight_page.h"
#include "store/clock.h"
#include "store/settings_keys.h"
#include "store/storage.h"
#include "test_support.h"
#include "ui/dialogs.h"
#include "ui/weight_chart.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QTemporaryDir>
#include <memory>

using testing_support::click;
using testing_support::profile_value;
using testing_support::set_profile_value;

namespace {
// Finds a label by its role and stops the whole run with the role's name when there is none, so
// callers can use the result without a null check. qFatal does not return, which is why nothing
// follows it.
QLabel* labelled(QWidget* page, const char* role) {
    if (QLabel* l = testing_support::by_role(page, role))
        return l;
    qFatal("no label %s", role);
}
// Looked up by object name, as are the score and range boxes below. A name changed in the page
// makes these give null, and the tests use the pointer unchecked, so the two have to be changed
// together.
QDoubleSpinBox* weight_box(QWidget* page) {
    return page->findChild<QDoubleSpinBox*>(QStringLiteral("weighValue"));
}
QComboBox* score_box(QWidget* page) {
    return page->findChild<QComboBox*>(QStringLiteral("bcsScore"));
}
QComboBox* range_box(QWidget* page) {
    return page->findChild<QComboBox*>(QStringLiteral("range"));
}
// Found by type rather than by name, which relies on the page holding a single WeightChart.
WeightChart* chart(QWidget* page) {
    return page->findChild<WeightChart*>();
}
// Enters a weigh-in through the widgets, as a user would. The value is in the unit the page shows,
// so 44.1 on a page in lbs means pounds. A question raised by the click is answered from the
// queue, so its answer has to be queued before this call.
void add(QWidget* page, const QDate& date, double value) {
    page->findChild<QDateEdit*>(QStringLiteral("weighDate"))->setDate(date);
    weight_box(page)->setValue(value);
    click(page, QStringLiteral("Add weigh-in"));
}
// Gives an empty record when no box was shown, so a missing box fails the comparison in the test
// instead of calling last() on an empty list.
dialogs::Shown last_box() {
    return dialogs::shown().isEmpty() ? dialogs::Shown{} : dialogs::shown().last();
}
} // namespace

// Drives a real page over a data folder and a fixed clock, then compares what the labels, the
// chart and the boxes say with what reached the weight log and the profile. Boxes are recorded and
// answered from queues, so a test queues the answer first, clicks, and then reads the record.
class TestWeightPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before each test function and each data row, so no row sees the profile or
    // log of another. The fixed day, 5 Mar 2025, is what the expected range limits, default date
    // and file names are worked out from.
    void init() { m_dir.start(QDateTime(QDate(2025, 3, 5), QTime(10, 0))); }
    void cleanup() { m_dir.stop(); }
    void estimate_line_data();
    void estimate_line();
    void lbs_round_trip();
    void zero_weight_refused();
    void current_weight_follows_latest_date();
    void second_weighin_on_a_day_asks();
    void remove_one_weighin();
    void set_as_ideal_weight();
    void write_failures_are_shown();
    void range_filters_chart_not_latest_line();
    void chart_dates_carry_the_year_over_a_year();
    void clear_all();
    void save_chart_image();
    void save_chart_failure_gives_reason();
    void suggested_file_name_data();
    void suggested_file_name();
    void stale_after_unit_change();

private:
    // Outlives the pages, which are locals of the test functions and so are gone before cleanup()
    // stops the fixture.
    testing_support::DataFixture m_dir;
};

// The expected ideals fit a step of ten percent for each point away from 5. The colour belongs to
// the score alone: amber for 3 and 7, green for 5, red for 1, whether or not there is a weight to
// estimate from.
void TestWeightPage::estimate_line_data() {
    QTest::addColumn<QString>("weight_now");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("score");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("colour");
    QTest::newRow("no current weight")
        << ""
        << "kg" << 7 << "Add a weigh-in first to estimate an ideal weight."
        << "#b9770f";
    // Qt reads "inf" as a valid double, so a check on parsing alone would let it through to the
    // estimate. It has to end in the same line as an empty weight.
    QTest::newRow("unreadable current weight")
        << "inf"
        << "kg" << 1 << "Add a weigh-in first to estimate an ideal weight."
        << "#c0392b";
    QTest::newRow("about right") << "21.6"
                                 << "kg" << 5
                                 << "At this score the current weight (21.6 kg) is about right."
                                 << "#1f7a4d";
    // Two points above 5: 24.0 / 1.2 = 20.0.
    QTest::newRow("above ideal")
        << "24.0"
        << "kg" << 7 << "Estimated ideal weight: about 20.0 kg (current 24.0 kg is above ideal)."
        << "#b9770f";
    // Two points below 5: 16.0 / 0.8 = 20.0.
    QTest::newRow("below ideal")
        << "16.0"
        << "kg" << 3 << "Estimated ideal weight: about 20.0 kg (current 16.0 kg is below ideal)."
        << "#b9770f";
    // The profile holds kilograms whatever the unit setting, so 24.0 here is still kg. It is
    // converted for display: 24.0 x 2.20462 = 52.9, and the ideal of 20.0 kg becomes 44.1.
    QTest::newRow("in lbs")
        << "24.0"
        << "lbs" << 7 << "Estimated ideal weight: about 44.1 lbs (current 52.9 lbs is above ideal)."
        << "#b9770f";
}

void TestWeightPage::estimate_line() {
    QFETCH(QString, weight_now);
    QFETCH(QString, unit);
    QFETCH(int, score);
    QFETCH(QString, line);
    QFETCH(QString, colour);
    // The weight and unit are stored before the page is made, because an open page does not take
    // up a unit change by itself (see stale_after_unit_change).
    set_profile_value("weight_now", weight_now);
    storage::set_setting(settings_keys::weight_unit, unit);
    WeightPage page;
    // A new page starts at 5. For the row with score 5 the next call therefore changes nothing and
    // sends no signal, so that row checks the text the page set up on its own.
    QCOMPARE(score_box(&page)->currentText(), QStringLiteral("5 \u2014 Ideal"));
    // Scores run from 1 and the box's indexes from 0, hence the minus one here and in the BCS()
    // lookup.
    score_box(&page)->setCurrentIndex(score - 1);
    QCOMPARE(labelled(&page, "idealEstimate")->text(), line);
    QLabel* description = labelled(&page, "scoreDescription");
    QCOMPARE(description->text(), weight::BCS().at(score - 1).description);
    QVERIFY(description->styleSheet().contains(colour));
}

void TestWeightPage::lbs_round_trip() {
    storage::set_setting(settings_keys::weight_unit, QStringLiteral("lbs"));
    WeightPage page;
    QCOMPARE(weight_box(&page)->suffix(), QStringLiteral(" lbs"));
    QCOMPARE(weight_box(&page)->maximum(), 264.0);
    // 44.1 lbs is 20.003 kg, which the log keeps with one decimal as 20.0. Going back, 20.0 kg is
    // 44.0924 lbs, shown as 44.1, so the figure typed survives the round trip.
    add(&page, QDate(2025, 3, 5), 44.1);
    QCOMPARE(m_dir->read(storage::WEIGHT_FILE),
             QByteArray("date,weight_kg\r\n2025-03-05,20.0\r\n"));
    QCOMPARE(profile_value("weight_now"), QStringLiteral("20.0"));
    QCOMPARE(labelled(&page, "currentWeight")->text(), QStringLiteral("Current weight: 44.1 lbs"));
    QCOMPARE(labelled(&page, "latestWeighIn")->text(),
             QStringLiteral("Latest: 44.1 lbs  \u00b7  5 Mar 2025"));
    QCOMPARE(last_box().title, QStringLiteral("Added"));
    QCOMPARE(last_box().text, QStringLiteral("Weigh-in recorded."));
    QCOMPARE(weight_box(&page)->value(), 44.1);
    QCOMPARE(chart(&page)->points().size(), 1);
    QCOMPARE(chart(&page)->points().at(0).first, QStringLiteral("5 Mar"));
    // The chart gets the stored kilograms converted without rounding, 20.0 x 2.20462 = 44.0924,
    // and not the 44.1 that was typed. The tolerance covers floating-point error.
    QVERIFY(std::fabs(chart(&page)->points().at(0).second - 44.0924) < 1e-9);
}

void TestWeightPage::zero_weight_refused() {
    WeightPage page;
    add(&page, QDate(2025, 3, 5), 0.0);
    QCOMPARE(last_box().kind, QStringLiteral("warning"));
    QCOMPARE(last_box().title, QStringLiteral("Weight needed"));
    QCOMPARE(last_box().text, QStringLiteral("Please enter a weight above zero."));
    // A weigh-in that is accepted creates the log, so its absence shows the refusal came before
    // anything was written.
    QVERIFY(!m_dir->exists(storage::WEIGHT_FILE));
}

void TestWeightPage::current_weight_follows_latest_date() {
    WeightPage page;
    // The rule being checked: the newest date decides the current weight, and among weigh-ins on
    // the same date the first in the file wins. The order of entry does not matter otherwise.
    add(&page, QDate(2025, 3, 5), 20.0);
    dialogs::queue_choice(1);            // "Keep both"
    add(&page, QDate(2025, 3, 5), 21.0); // same day, added later
    QCOMPARE(profile_value("weight_now"), QStringLiteral("20.0"));
    add(&page, QDate(2025, 1, 1), 25.0); // dated in the past
    QCOMPARE(profile_value("weight_now"), QStringLiteral("20.0"));
    // A day after the fixed clock, so this also shows that the page accepts a date later than
    // today.
    add(&page, QDate(2025, 3, 6), 19.5);
    QCOMPARE(profile_value("weight_now"), QStringLiteral("19.5"));
    QCOMPARE(labelled(&page, "latestWeighIn")->text(),
             QStringLiteral("Latest: 19.5 kg  \u00b7  6 Mar 2025"));
    // The chart: by date, the same date in file order.
    const WeightChart::Points points = chart(&page)->points();
    QCOMPARE(points.size(), 4);
    // Third in the file but first on the chart. The two entries of 5 Mar after it keep their file
    // order, which needs a stable sort.
    QCOMPARE(points.at(0), qMakePair(QStringLiteral("1 Jan"), 25.0));
    QCOMPARE(points.at(1), qMakePair(QStringLiteral("5 Mar"), 20.0));
    QCOMPARE(points.at(2), qMakePair(QStringLiteral("5 Mar"), 21.0));
    QCOMPARE(points.at(3), qMakePair(QStringLiteral("6 Mar"), 19.5));

    // Two kept on the newest date: the latest line and the current weight
    // name the same one, the first of the day.
    WeightPage other;
    dialogs::queue_choice(1); // "Keep both"
    // Appended after the 19.5 already in the log, so a rule that took the last entry of a day
    // would show 19.8 in the checks below.
    add(&other, QDate(2025, 3, 6), 19.8);
    QCOMPARE(labelled(&other, "latestWeighIn")->text(),
             QStringLiteral("Latest: 19.5 kg  \u00b7  6 Mar 2025"));
    QCOMPARE(profile_value("weight_now"), QStringLiteral("19.5"));
    QCOMPARE(labelled(&other, "currentWeight")->text(), QStringLiteral("Current weight: 19.5 kg"));
}

// A second weigh-in on a day asks first: Replace takes the day's place, and
// the current weight and "Latest" follow it; Keep both adds; Cancel adds
// nothing.
void TestWeightPage::second_weighin_on_a_day_asks() {
    WeightPage page;
    add(&page, QDate(2025, 3, 4), 22.0);
    add(&page, QDate(2025, 3, 5), 21.0);
    // Drops the boxes left by the two additions above, so that the count below covers the question
    // alone. A count of one also shows that no "Added" box follows a cancel.
    dialogs::clear();
    add(&page, QDate(2025, 3, 5), 20.6); // nothing queued: the safe answer, Cancel
    QCOMPARE(dialogs::shown().size(), 1);
    QCOMPARE(last_box().text,
             QStringLiteral("There's already a weigh-in on 5 Mar 2025 (21.0 kg). Replace it?"));
    const QByteArray kept = m_dir->read(storage::WEIGHT_FILE);
    QCOMPARE(kept, QByteArray("date,weight_kg\r\n2025-03-04,22.0\r\n2025-03-05,21.0\r\n"));

    dialogs::queue_choice(0); // "Replace"
    add(&page, QDate(2025, 3, 5), 20.6);
    // The new value takes the old row's place and the row count stays at two. Appending it would
    // leave 21.0 as the first of the day, and the current weight would stay there.
    QCOMPARE(m_dir->read(storage::WEIGHT_FILE),
             QByteArray("date,weight_kg\r\n2025-03-04,22.0\r\n2025-03-05,20.6\r\n"));
    QCOMPARE(profile_value("weight_now"), QStringLiteral("20.6"));
    QCOMPARE(labelled(&page, "currentWeight")->text(), QStringLiteral("Current weight: 20.6 kg"));
    QCOMPARE(labelled(&page, "latestWeighIn")->text(),
             QStringLiteral("Latest: 20.6 kg  \u00b7  5 Mar 2025"));
}

// One weigh-in is removed after a question that names it; the current
// weight follows the newest left.
void TestWeightPage::remove_one_weighin() {
    // Written out of date order on purpose: the newest entry is the second row in the file but the
    // first in the list. Removing by list position without mapping back to the file row would
    // delete the wrong weigh-in.
    m_dir->write(storage::WEIGHT_FILE,
                 "date,weight_kg\r\n2025-03-01,22.0\r\n2025-03-05,21.0\r\n2025-02-01,23.0\r\n");
    WeightPage page;
    auto* list = page.findChild<QListWidget*>(QStringLiteral("weighinList"));
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->item(0)->text(), QStringLiteral("5 Mar 2025 \u2014 21.0 kg")); // newest first
    QCOMPARE(list->item(2)->text(), QStringLiteral("1 Feb 2025 \u2014 23.0 kg"));

    dialogs::clear();
    // Nothing is selected yet, so the page gives a hint instead of asking.
    click(&page, QStringLiteral("Remove selected"));
    QCOMPARE(last_box().text, QStringLiteral("Tap a weigh-in in the list first."));

    // The clicks below aim at an item's rectangle, which needs the list laid out in a window that
    // is on screen.
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Sent to the viewport because that is the widget which receives mouse events in an item view,
    // and visualItemRect() is in its coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    click(&page, QStringLiteral("Remove selected")); // nothing queued: Keep it
    QCOMPARE(last_box().kind, QStringLiteral("choice"));
    QCOMPARE(last_box().text, QStringLiteral("Remove the weigh-in of 5 Mar 2025 (21.0 kg)?"));
    QCOMPARE(list->count(), 3);

    dialogs::queue_choice(0); // "Remove weigh-in"
    // Selects the item again, so the test does not depend on the selection lasting through the
    // refused question.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    click(&page, QStringLiteral("Remove selected"));
    // The remaining rows keep their file order; they are not rewritten sorted by date.
    QCOMPARE(m_dir->read(storage::WEIGHT_FILE),
             QByteArray("date,weight_kg\r\n2025-03-01,22.0\r\n2025-02-01,23.0\r\n"));
    QCOMPARE(list->count(), 2);
    // With 5 Mar gone the newest date left is 1 Mar, so the current weight goes from 21.0 back to
    // 22.0.
    QCOMPARE(profile_value("weight_now"), QStringLiteral("22.0"));
    QCOMPARE(labelled(&page, "latestWeighIn")->text(),
             QStringLiteral("Latest: 22.0 kg  \u00b7  1 Mar 2025"));
}

void TestWeightPage::set_as_ideal_weight() {
    WeightPage page;
    // No current weight exists yet, so there is nothing to work from and the profile must stay
    // without an ideal.
    click(&page, QStringLiteral("Set as ideal weight"));
    QCOMPARE(last_box().title, QStringLiteral("Weight needed"));
    QCOMPARE(last_box().text, QStringLiteral("Add a weigh-in first, then set the ideal weight."));
    QVERIFY(profile_value("weight_ideal").isEmpty());

    add(&page, QDate(2025, 3, 5), 24.0);
    score_box(&page)->setCurrentIndex(6); // 7 — Overweight
    click(&page, QStringLiteral("Set as ideal weight"));
    QCOMPARE(profile_value("weight_ideal"), QStringLiteral("20.0"));
    QCOMPARE(last_box().title, QStringLiteral("Ideal weight set"));
    QCOMPARE(last_box().text,
             QStringLiteral("Ideal weight set to about 20.0 kg. Do check it with your vet."));
    // The chart's ideal has to change along with the profile, without a reload. value_or(0) turns
    // a missing ideal into a plain failed comparison.
    QCOMPARE(chart(&page)->ideal().value_or(0), 20.0);

    score_box(&page)->setCurrentIndex(3); // 4 stores the current weight
    // A ten percent step would give 24.0 / 0.9 = 26.7 for score 4, but 4 is treated as about right
    // and 24.0 is stored unscaled.
    click(&page, QStringLiteral("Set as ideal weight"));
    QCOMPARE(profile_value("weight_ideal"), QStringLiteral("24.0"));
    // The rest of the profile is kept, in its order.
    QCOMPARE(storage::load_profile().keys(), (QStringList{"weight_now", "weight_ideal"}));
}

void TestWeightPage::write_failures_are_shown() {
    WeightPage page;
    // A folder where the weight log belongs: nothing can be written there.
    QVERIFY(QDir().mkpath(m_dir->path(storage::WEIGHT_FILE)));
    add(&page, QDate(2025, 3, 5), 21.5);
    // Exactly one box, so a failed write is not followed by "Added".
    QCOMPARE(dialogs::shown().size(), 1);
    QCOMPARE(last_box().kind, QStringLiteral("warning"));
    QVERIFY(last_box().text.startsWith(QStringLiteral("The weigh-in has not been saved.\n\n")));
    // The typed weight stays in the box, so the user can try again without entering it anew.
    QCOMPARE(weight_box(&page)->value(), 21.5);
    // The profile is updated after the log, so a weigh-in that was not saved must leave the
    // current weight untouched.
    QVERIFY(profile_value("weight_now").isEmpty());

    // The weigh-in lands but the profile cannot take the new current weight.
    QVERIFY(QDir(m_dir->path(storage::WEIGHT_FILE)).removeRecursively());
    // The same trick, now with a folder in the profile's place while the log's path is free again.
    QVERIFY(QDir().mkpath(m_dir->path(storage::PROFILE_FILE)));
    dialogs::clear();
    add(&page, QDate(2025, 3, 5), 21.5);
    // The weigh-in is kept even though the second write failed: the log is not rolled back, and
    // the warning tells the user which half is missing.
    QCOMPARE(storage::load_weights().size(), 1);
    QCOMPARE(dialogs::shown().at(0).kind, QStringLiteral("warning"));
    // Checks the fixed opening only, since the reason after the blank line depends on the system.
    QVERIFY(dialogs::shown().at(0).text.startsWith(
        QStringLiteral("The weigh-in was recorded, but the current weight in the profile could "
                       "not be updated.\n\n")));
    for (const dialogs::Shown& s : dialogs::shown())
        QVERIFY(s.title != QStringLiteral("Added"));
}

void TestWeightPage::range_filters_chart_not_latest_line() {
    // From 5 Mar 2025 the three-month range starts on 5 Dec 2024, so two of the rows sit on either
    // side of that limit. The row without a readable date is left out of the chart, which gives
    // three points out of four rows.
    m_dir->write(storage::WEIGHT_FILE, "date,weight_kg\r\n2024-06-01,22.0\r\n2024-12-05,21.0\r\n"
                                       "2024-12-04,21.5\r\nnot a date,30.0\r\n");
    WeightPage page;
    QCOMPARE(chart(&page)->points().size(), 3);
    range_box(&page)->setCurrentText(QStringLiteral("Last 3 months"));
    // The first day of the range is included, the day before is not.
    QCOMPARE(chart(&page)->points(), (WeightChart::Points{{QStringLiteral("5 Dec"), 21.0}}));
    // Moves today to 1 Sep 2025, which puts the start of the range at 1 Jun and every weigh-in
    // before it. The chosen range has to last through reload() for the chart to come out empty.
    appclock::set_now_for_tests(QDateTime(QDate(2025, 9, 1), QTime(10, 0)));
    page.reload();
    QVERIFY(chart(&page)->points().isEmpty());
    // Read from the whole log, so it still names the newest weigh-in when the chart has nothing to
    // show.
    QCOMPARE(labelled(&page, "latestWeighIn")->text(),
             QStringLiteral("Latest: 21.0 kg  \u00b7  5 Dec 2024"));
    // An empty range still saves (an image of the empty chart).
    QTemporaryDir out;
    dialogs::queue_file_name(out.filePath(QStringLiteral("empty.png")));
    click(&page, QStringLiteral("Save chart\u2026"));
    QCOMPARE(last_box().text, QStringLiteral("Chart image saved."));
    QVERIFY(QFile::exists(out.filePath(QStringLiteral("empty.png"))));
}

void TestWeightPage::chart_dates_carry_the_year_over_a_year() {
    m_dir->write(storage::WEIGHT_FILE, "date,weight_kg\r\n2023-01-10,24.0\r\n2024-03-05,23.0\r\n"
                                       "2024-12-05,22.0\r\n2025-03-05,21.0\r\n");
    WeightPage page;
    const WeightChart::Points all = chart(&page)->points();
    // The points shown span more than a year, so day and month alone would be ambiguous and the
    // labels carry the year.
    QCOMPARE(all.first().first, QStringLiteral("10 Jan 2023"));
    QCOMPARE(all.last().first, QStringLiteral("5 Mar 2025"));
    // The description for screen readers has to name the same first and last dates as the labels.
    QVERIFY(chart(&page)->accessibleDescription().contains(
        QStringLiteral("from 10 Jan 2023 to 5 Mar 2025")));
    // Twelve months from 5 Mar to 5 Mar would read the same at both ends.
    range_box(&page)->setCurrentText(QStringLiteral("Last 12 months"));
    // The limit is 5 Mar 2024 itself, which is included. The span is then exactly one year, and
    // that is already enough for the year to be shown.
    QCOMPARE(chart(&page)->points().first().first, QStringLiteral("5 Mar 2024"));
    range_box(&page)->setCurrentText(QStringLiteral("Last 3 months"));
    // Back under a year, the labels drop the year again, so the form follows the points shown and
    // not the whole log.
    QCOMPARE(chart(&page)->points(), (WeightChart::Points{{QStringLiteral("5 Dec"), 22.0},
                                                          {QStringLiteral("5 Mar"), 21.0}}));
}

void TestWeightPage::clear_all() {
    WeightPage page;
    // With no weigh-ins there is nothing to clear or draw.
    QVERIFY(!testing_support::find_button(&page, QStringLiteral("Clear all"))->isEnabled());
    QVERIFY(!testing_support::find_button(&page, QStringLiteral("Save chart\u2026"))->isEnabled());

    add(&page, QDate(2025, 3, 5), 24.0);
    // Stored directly in the profile, to check later that clearing the history leaves it there.
    set_profile_value("weight_ideal", QStringLiteral("20.0"));
    dialogs::clear();
    // Answers the question with no; the file must then still exist.
    dialogs::queue_answer(false);
    click(&page, QStringLiteral("Clear all"));
    QCOMPARE(dialogs::shown().size(), 1);
    QCOMPARE(last_box().kind, QStringLiteral("question"));
    QCOMPARE(last_box().title, QStringLiteral("Clear all weigh-ins?"));
    QCOMPARE(last_box().text, QStringLiteral("This permanently deletes the whole weight history, "
                                             "and cannot be undone.\n\nAre you sure?"));
    QVERIFY(m_dir->exists(storage::WEIGHT_FILE));

    dialogs::queue_answer(true);
    click(&page, QStringLiteral("Clear all"));
    // The log is removed, not left behind with just its header line.
    QVERIFY(!m_dir->exists(storage::WEIGHT_FILE));
    QCOMPARE(last_box().title, QStringLiteral("Cleared"));
    QCOMPARE(last_box().text, QStringLiteral("Weight history cleared."));
    // With no weigh-in left there is no newest date to follow, so the profile keeps its last
    // current weight instead of losing it.
    QCOMPARE(profile_value("weight_now"), QStringLiteral("24.0"));
    QCOMPARE(profile_value("weight_ideal"), QStringLiteral("20.0"));
    QCOMPARE(labelled(&page, "currentWeight")->text(), QStringLiteral("Current weight: 24.0 kg"));
    // The estimate works from the weight in the profile, so it still gives 24.0 / 1.2 = 20.0 with
    // an empty history.
    score_box(&page)->setCurrentIndex(6);
    QCOMPARE(
        labelled(&page, "idealEstimate")->text(),
        QStringLiteral("Estimated ideal weight: about 20.0 kg (current 24.0 kg is above ideal)."));
    QVERIFY(chart(&page)->points().isEmpty());
    QCOMPARE(labelled(&page, "latestWeighIn")->text(), QStringLiteral("No weigh-ins yet."));
    QVERIFY(!testing_support::find_button(&page, QStringLiteral("Clear all"))->isEnabled());
    QVERIFY(!testing_support::find_button(&page, QStringLiteral("Save chart\u2026"))->isEnabled());
}

void TestWeightPage::save_chart_image() {
    // The spaces around the name must be gone from the suggested file name checked below.
    set_profile_value("name", QStringLiteral(" Pelko "));
    WeightPage page;
    // The image takes its size from the chart widget, so the page is given a size and shown first.
    page.resize(900, 1200);
    page.show();
    add(&page, QDate(2025, 2, 1), 21.0);
    // A second point gives the chart a line to draw, which the last colour check looks for.
    add(&page, QDate(2025, 3, 5), 20.4);
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("chart.png"));
    dialogs::clear();
    dialogs::queue_file_name(path);
    click(&page, QStringLiteral("Save chart\u2026"));
    // The first record is the file dialog, whose text holds the suggested name; the last is the
    // box that reports the result.
    QCOMPARE(dialogs::shown().at(0).kind, QStringLiteral("save"));
    QCOMPARE(dialogs::shown().at(0).title, QStringLiteral("Save chart as image"));
    QCOMPARE(dialogs::shown().at(0).text, QStringLiteral("Pelko weight 2025-03-05.png"));
    QCOMPARE(last_box().title, QStringLiteral("Saved"));
    QCOMPARE(last_box().text, QStringLiteral("Chart image saved."));

    QImage img(path);
    QVERIFY(!img.isNull());
    // The image is as wide as the chart but at least 640 pixels, and 56 pixels taller to make room
    // for the heading above it.
    QCOMPARE(img.width(), std::max(640, chart(&page)->width()));
    QCOMPARE(img.height(), chart(&page)->height() + 56);
    // A corner pixel shows that the background was painted white and not left transparent.
    QCOMPARE(img.pixelColor(2, 2), QColor(Qt::white));
    // Title text (dark) in its band, the latest line (grey) under it.
    auto dark_in = [&img](const QRect& r, const QColor& c) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor p = img.pixelColor(x, y);
                n += std::abs(p.red() - c.red()) < 30 && std::abs(p.green() - c.green()) < 30 &&
                     std::abs(p.blue() - c.blue()) < 30;
            }
        return n;
    };
    // The limits here and below are low counts, because the number of text pixels varies with the
    // font. They show that something was drawn in the right colour and place, not what it says.
    QVERIFY(dark_in(QRect(16, 10, 200, 22), QColor(0x16, 0x29, 0x3b)) > 30);
    QVERIFY(dark_in(QRect(16, 33, 200, 18), QColor(0x5d, 0x74, 0x88)) > 20);
    // The chart's line below the heading.
    QVERIFY(dark_in(QRect(0, 56, img.width(), img.height() - 56), QColor(0x1f, 0x5f, 0xa6)) > 50);
    // No stray temporary file beside it.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList{QStringLiteral("chart.png")});

    // Cancelling the dialog ends quietly.
    dialogs::clear();
    // No file name is queued this time, which stands for cancelling. The dialog itself is the one
    // record, so neither a success nor a failure box follows.
    click(&page, QStringLiteral("Save chart\u2026"));
    QCOMPARE(dialogs::shown().size(), 1);
}

void TestWeightPage::save_chart_failure_gives_reason() {
    WeightPage page;
    add(&page, QDate(2025, 3, 5), 20.4);
    dialogs::clear();
    QTemporaryDir out;
    // The folder does not exist, so the file cannot be created there.
    dialogs::queue_file_name(out.filePath(QStringLiteral("no such folder/chart.png")));
    click(&page, QStringLiteral("Save chart\u2026"));
    QCOMPARE(last_box().kind, QStringLiteral("warning"));
    QCOMPARE(last_box().title, QStringLiteral("Could not save"));
    const QString lead = QStringLiteral("Sorry, the image could not be saved there.\n\n");
    QVERIFY(last_box().text.startsWith(lead));
    // Asks for more than five characters after the fixed opening, so a reason must be given
    // without tying the test to its wording.
    QVERIFY(last_box().text.size() > lead.size() + 5);
}

void TestWeightPage::suggested_file_name_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    QTest::newRow("plain") << "  Pelko "
                           << "Pelko weight 2025-03-05.png";
    // A name of spaces alone counts as no name, and "Dog" stands in for it.
    QTest::newRow("no name") << "   "
                             << "Dog weight 2025-03-05.png";
    // Characters that some file systems refuse become underscores, while spaces and "&" stay as
    // typed.
    QTest::newRow("as typed") << "Rex & <Max>"
                              << "Rex & _Max_ weight 2025-03-05.png";
    // Each slash, colon and backslash is replaced by its own underscore, so ":\" gives two. The
    // dots stay, but without a separator they no longer lead to another folder.
    QTest::newRow("no folders") << "../Rex/Max:\\1"
                                << ".._Rex_Max__1 weight 2025-03-05.png";
}

void TestWeightPage::suggested_file_name() {
    QFETCH(QString, name);
    QFETCH(QString, file);
    QCOMPARE(weight::suggested_file_name(name, QDate(2025, 3, 5)), file);
}

void TestWeightPage::stale_after_unit_change() {
    WeightPage page;
    QVERIFY(!page.stale());
    // The open page keeps its old unit and reports itself stale, so its owner can replace it; a
    // page made afterwards takes up the new unit.
    storage::set_setting(settings_keys::weight_unit, QStringLiteral("lbs"));
    QVERIFY(page.stale());
    WeightPage fresh;
    QVERIFY(!fresh.stale());
    QCOMPARE(weight_box(&fresh)->suffix(), QStringLiteral(" lbs"));
    QCOMPARE(weight_box(&fresh)->maximum(), 264.0);
    QCOMPARE(range_box(&fresh)->currentText(), QStringLiteral("All"));
    // The date box starts at the fixture's fixed day, so the page takes today from the program's
    // clock and not from the system's.
    QCOMPARE(fresh.findChild<QDateEdit*>(QStringLiteral("weighDate"))->date(), QDate(2025, 3, 5));
}

TAVIMOR_TEST_MAIN(TestWeightPage)
#include "test_weight_page.moc"
