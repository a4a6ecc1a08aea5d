// Home: the three metric cards, the daily record and its status rule.
#include "app/application.h"
#include "models/daily_check.h"
#include "models/dose_book.h"
#include "pages/home_page.h"
#include "store/clock.h"
#include "store/file_stamp.h"
#include "store/settings_keys.h"
#include "store/storage.h"
#include "test_support.h"
#include "ui/dialogs.h"
#include "ui/text_fit.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QThread>
#include <memory>

using testing_support::ProfileBuilder;
namespace {
// The value and the line below it of the metric card with this caption.
QPair<QString, QString> metric(QWidget* page, const QString& caption) {
    // The page and its cards are reached by object name alone: the caption label is matched on its
    // text, and its parent widget is taken as the card in which the other two labels are looked
    // up.
    for (QLabel* key : page->findChildren<QLabel*>(QStringLiteral("cardKey"))) {
        if (key->text() != caption)
            continue;
        QWidget* card = key->parentWidget();
        return {card->findChild<QLabel*>(QStringLiteral("cardVal"))->text(),
                card->findChild<QLabel*>(QStringLiteral("cardSub"))->text()};
    }
    // qFatal ends the whole run, so a missing caption does not show up as one failed test, and no
    // value has to be returned here.
    qFatal("no card");
}

// The boxes carry the observation's column name behind "obs_", so "eating" finds "obs_eating". The
// result is null when no box has that name, and callers use it unchecked.
QComboBox* answer(QWidget* page, const QString& column) {
    return page->findChild<QComboBox*>(QStringLiteral("obs_") + column);
}

QLabel* status(QWidget* page) {
    return page->findChild<QLabel*>(QStringLiteral("obsStatus"));
}

// Chooses `text` in the box from the keyboard, as a person does: the
// arrows step to it (and, for the answer already shown, away and back).
void pick(QComboBox* box, const QString& text) {
    // findText gives -1 for a text that is not in the list. QVERIFY then leaves only this helper:
    // the failure is recorded, but the calling test goes on.
    const int target = box->findText(text);
    QVERIFY(target >= 0);
    // Keys need a window that can take the focus, so callers show the page and wait until it is
    // exposed before they pick.
    box->setFocus();
    // Without this detour the loops below would send no key at all for the answer already shown.
    // Entry 0 has nothing above it, so there the detour goes down first; from any other entry it
    // goes up first. The list needs at least two entries for this.
    if (box->currentIndex() == target) {
        QTest::keyClick(box, target == 0 ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(box, target == 0 ? Qt::Key_Up : Qt::Key_Down);
    }
    // One key moves one entry, so going from entry 0 to entry 2 takes two presses of Down. At most
    // one of the two loops runs.
    while (box->currentIndex() < target)
        QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > target)
        QTest::keyClick(box, Qt::Key_Up);
}

// Saves through the page's own button, so whatever the page reports can be read from
// dialogs::shown() afterwards.
void save_record(QWidget* page) {
    testing_support::click(page, QStringLiteral("Save today's record"));
}

// Spelled out here and not fetched from daily_check, so a changed wording in the program fails the
// tests that compare with it.
const QString GREEN_MESSAGE =
    QStringLiteral("All normal today \u2014 lovely. Keep to the routine.");
const QString NOT_CHECKED = QStringLiteral("Not checked yet today.");
} // namespace

// Qt Test finds the tests through the private slots, and a slot named like a test with "_data"
// behind it supplies that test's rows. init() and cleanup() run around each row as well as around
// each plain test, so what one row writes does not carry over to the next.
class TestHomePage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Expected values further down rest on this moment: with the clock at 17:25, a dose due at
    // 19:30 is "in 2h 5m". Tests that need another time move the clock themselves.
    void init() { m_dir.start(QDateTime(QDate(2025, 3, 5), QTime(17, 25))); }
    void cleanup() { m_dir.stop(); }
    void first_start();
    void status_rule_data();
    void status_rule();
    void one_record_per_day();
    void loads_todays_record();
    void not_checked_until_answered_or_saved();
    void getting_started_until_the_profile_is_saved();
    void latest_weight_data();
    void latest_weight();
    void latest_glucose_data();
    void latest_glucose();
    void name_trimmed_everywhere();
    void next_dose_card();
    void save_failure_is_shown();
    void saved_today_line();
    void built_from_the_early_reads();
    void early_reads_follow_the_start_up_recovery();

private:
    testing_support::DataFixture m_dir;
};

// Nothing has been written to the folder yet, so this pins down what the page says without a
// profile, weigh-ins or records. "your dog" stands where the name would be.
void TestHomePage::first_start() {
    HomePage page;
    QVERIFY(testing_support::find_label_containing(
        &page, QStringLiteral("your dog at a glance \u2014 and today's record for the vet.")));
    QVERIFY(testing_support::find_label_containing(
        &page, QStringLiteral("A quick daily note on how your dog is doing \u2014 it builds up a "
                              "history your vet can see.")));
    // An unnamed dog gives a dash with nothing below it, while the other two cards checked here
    // use the line below to say what is still needed.
    QCOMPARE(metric(&page, QStringLiteral("Your dog")),
             qMakePair(QStringLiteral("\u2014"), QString()));
    QCOMPARE(metric(&page, QStringLiteral("Next dose due")),
             qMakePair(QStringLiteral("\u2014"), QStringLiteral("set times in My dog")));
    QCOMPARE(metric(&page, QStringLiteral("Latest weight")),
             qMakePair(QStringLiteral("\u2014"), QStringLiteral("no weigh-ins yet")));
    for (const daily_check::Item& item : daily_check::items())
        QCOMPARE(answer(&page, item.name)->currentText(), QStringLiteral("Normal"));
    QCOMPARE(status(&page)->text(), NOT_CHECKED);
    QVERIFY(status(&page)->styleSheet().contains(QStringLiteral("#34495e")));
    QVERIFY(status(&page)->styleSheet().contains(QStringLiteral("13px")));
    // "Energy & mood" shows its ampersand, not a shortcut.
    QVERIFY(testing_support::find_label_containing(&page, QStringLiteral("Energy && mood")));
    QVERIFY(!testing_support::find_button(&page, QStringLiteral("FAQs")));
}

// The rule's cases are the daily check's own (test_daily_check); here, that
// the page shows what the answers chosen in its boxes make, in its colour.
void TestHomePage::status_rule_data() {
    // status_rule() hands the answers out by position, so this order has to match that of
    // daily_check::items().
    QTest::addColumn<QStringList>("answers"); // eating, drinking, weeing, energy
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("message");
    const QString red = QStringLiteral("You've noted something worse. Test if you can, watch "
                                       "closely, and contact your vet for advice.");
    QTest::newRow("all normal") << QStringList{"Normal", "Normal", "Normal", "Normal"} << "#1f7a4d"
                                << GREEN_MESSAGE;
    // The expected text comes from daily_check itself, so this row checks that the page passes the
    // rule's message on, not how it is worded.
    QTest::newRow("one a bit off") << QStringList{"Normal", "A bit off", "Normal", "Normal"}
                                   << "#b9770f" << daily_check::message(daily_check::Status::Warn);
    // One "A bit off" and one "Worse" together: the worse answer decides, and the status is red
    // and not amber.
    QTest::newRow("a bit off and worse")
        << QStringList{"A bit off", "Normal", "Normal", "Worse"} << "#c0392b" << red;
}

void TestHomePage::status_rule() {
    QFETCH(QStringList, answers);
    QFETCH(QString, colour);
    QFETCH(QString, message);
    HomePage page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Each row holds four answers, one for each of the first four items. A shorter row would make
    // at() fail.
    for (int i = 0; i < 4; ++i)
        pick(answer(&page, daily_check::items().at(i).name), answers.at(i));
    // Nothing has been saved at this point: the status follows the boxes as they are changed.
    QCOMPARE(status(&page)->text(), message);
    QVERIFY(status(&page)->styleSheet().contains(colour));
}

// A second save on the same day has to replace the first record, not add one. The first save notes
// "A bit off" for eating, the second puts it back to "Normal" and makes energy "Worse".
void TestHomePage::one_record_per_day() {
    HomePage page;
    answer(&page, QStringLiteral("eating"))->setCurrentText(QStringLiteral("A bit off"));
    // The spaces at both ends are typed on purpose: the saved note is compared without them below.
    QTest::keyClicks(page.findChild<QLineEdit*>(QStringLiteral("obsNotes")),
                     QStringLiteral("  left half his breakfast "));
    save_record(&page);
    answer(&page, QStringLiteral("eating"))->setCurrentText(QStringLiteral("Normal"));
    answer(&page, QStringLiteral("energy"))->setCurrentText(QStringLiteral("Worse"));
    save_record(&page);

    const QList<storage::Observation> rows = storage::load_observations();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).date, QStringLiteral("2025-03-05"));
    // "Normal" here shows that the second save wrote the whole record anew; a leftover of the
    // first would read "A bit off".
    QCOMPARE(rows.at(0).eating, QStringLiteral("Normal"));
    QCOMPARE(rows.at(0).energy, QStringLiteral("Worse"));
    QCOMPARE(rows.at(0).weeing, QStringLiteral("Normal"));
    QCOMPARE(rows.at(0).notes, QStringLiteral("left half his breakfast"));
    // Each save reports once, so two clicks give two messages even though only one record exists.
    QCOMPARE(dialogs::shown().size(), 2);
    for (const dialogs::Shown& s : dialogs::shown()) {
        QCOMPARE(s.title, QStringLiteral("Saved"));
        QCOMPARE(s.text, QStringLiteral("Today's check has been saved."));
    }
    // The next day is a record of its own.
    appclock::set_now_for_tests(QDateTime(QDate(2025, 3, 6), QTime(8, 0)));
    // The page is neither rebuilt nor reloaded after the clock moves, so the record's date has to
    // come from the clock at the moment of saving. The rows are then 5 and 6 March.
    save_record(&page);
    QCOMPARE(storage::load_observations().size(), 2);
}

void TestHomePage::loads_todays_record() {
    // The file has two rows for today with another day between them. The one further down counts,
    // so the "old" row must not show through, nor must yesterday's.
    m_dir->write(storage::OBS_FILE, "date,eating,drinking,weeing,energy,notes\r\n"
                                    "2025-03-05,Worse,Worse,Worse,Worse,old\r\n"
                                    "2025-03-04,Worse,Worse,Worse,Worse,yesterday\r\n"
                                    "2025-03-05,A bit off,Sometimes,,Worse,thirsty\r\n");
    HomePage page;
    QCOMPARE(answer(&page, QStringLiteral("eating"))->currentText(), QStringLiteral("A bit off"));
    // "Sometimes" is not one of the answers and weeing is empty in the row; both are shown as
    // "Normal" and do not stop the rest of the row from loading.
    QCOMPARE(answer(&page, QStringLiteral("drinking"))->currentText(), QStringLiteral("Normal"));
    QCOMPARE(answer(&page, QStringLiteral("weeing"))->currentText(), QStringLiteral("Normal"));
    QCOMPARE(answer(&page, QStringLiteral("energy"))->currentText(), QStringLiteral("Worse"));
    QCOMPARE(page.findChild<QLineEdit*>(QStringLiteral("obsNotes"))->text(),
             QStringLiteral("thirsty"));
    // The colour comes from the loaded answers without a click: "Worse" for energy outweighs "A
    // bit off" for eating.
    QVERIFY(status(&page)->styleSheet().contains(QStringLiteral("#c0392b")));
    // A new day with no record: all Normal, notes empty.
    appclock::set_now_for_tests(QDateTime(QDate(2025, 3, 6), QTime(8, 0)));
    // reload() looks for a record under the clock's new date. There is none for 6 March, so the
    // boxes must drop what was loaded for the 5th.
    page.reload();
    QCOMPARE(answer(&page, QStringLiteral("energy"))->currentText(), QStringLiteral("Normal"));
    QCOMPARE(page.findChild<QLineEdit*>(QStringLiteral("obsNotes"))->text(), QString());
    QCOMPARE(status(&page)->text(), NOT_CHECKED);
}

// A newcomer sees "Getting started" first, above everything but the
// title; once a profile is saved it stands aside.
void TestHomePage::getting_started_until_the_profile_is_saved() {
    HomePage page;
    page.resize(1000, 800);
    // The page must really be on screen: isVisible() is false for everything in a window that is
    // not shown, and the last check of this test would then pass whatever the page did.
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The label's parent is the whole panel, which is what gets hidden. The pointer is used again
    // after reload(), so the page has to keep the panel and not delete it.
    QWidget* guide =
        testing_support::find_label_containing(&page, QStringLiteral("Getting started"))
            ->parentWidget();
    QWidget* record = testing_support::find_label_containing(&page, QStringLiteral("Daily record"))
                          ->parentWidget();
    QVERIFY(guide->isVisible());
    // Both corners are mapped into the page's coordinates, because y() alone is relative to each
    // panel's own parent and could not be compared.
    QVERIFY(guide->mapTo(&page, QPoint()).y() < record->mapTo(&page, QPoint()).y());
    QVERIFY(!testing_support::find_label_containing(&page, QStringLiteral("Each screen has")));

    ProfileBuilder().name(QStringLiteral("Pelko")).save();
    page.reload();
    QVERIFY(!guide->isVisible());
}

// The start values say nothing until the owner answers or saves: "All
// normal" is said only then, and a new day starts unchecked again.
void TestHomePage::not_checked_until_answered_or_saved() {
    {
        // The inner blocks destroy each page before the next is built, so only what was written to
        // the folder can pass from one to the other.
        HomePage page;
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(status(&page)->text(), NOT_CHECKED);
        // "Normal" is already shown, so pick() steps away and back. That counts as an answer
        // although the box ends where it began.
        pick(answer(&page, QStringLiteral("drinking")), QStringLiteral("Normal"));
        QCOMPARE(status(&page)->text(), GREEN_MESSAGE);
    }
    {
        HomePage page;
        QCOMPARE(status(&page)->text(), NOT_CHECKED); // nothing was saved
        // Saving untouched boxes confirms the start values as the owner's answers, which is why
        // the message changes without any pick.
        save_record(&page);
        QCOMPARE(status(&page)->text(), GREEN_MESSAGE);
    }
    HomePage page; // today's record is saved
    QCOMPARE(status(&page)->text(), GREEN_MESSAGE);
    appclock::set_now_for_tests(QDateTime(QDate(2025, 3, 6), QTime(8, 0)));
    page.reload();
    QCOMPARE(status(&page)->text(), NOT_CHECKED);
}

// The log is in kilograms throughout; the unit column is only the one chosen for the screen. An
// empty log makes latest_weight() set a profile weight in place of writing a file.
void TestHomePage::latest_weight_data() {
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("sub");
    QTest::newRow("kg") << QByteArray("date,weight_kg\r\n2025-03-05,29.9\r\n") << "kg"
                        << "29.9 kg"
                        << "05 Mar";
    // 29.9 kg times 2.2046 is 65.92, shown with one decimal as 65.9 lbs.
    QTest::newRow("29.9 kg in lbs") << QByteArray("date,weight_kg\r\n2025-03-05,29.9\r\n") << "lbs"
                                    << "65.9 lbs"
                                    << "05 Mar";
    // The September row comes first in the file and lies after the test's clock of 5 March. It
    // still counts as the latest, so neither file order nor today's date decides.
    QTest::newRow("latest date, not last added")
        << QByteArray("date,weight_kg\r\n2025-09-01,30.0\r\n2025-01-10,28.0\r\n") << "kg"
        << "30.0 kg"
        << "01 Sep";
    QTest::newRow("same latest date: first added")
        << QByteArray("date,weight_kg\r\n2025-03-05,20.0\r\n2025-03-05,21.0\r\n") << "kg"
        << "20.0 kg"
        << "05 Mar";
    // Compared as plain text, "2099-13-45" and "soon" would both sort after the real date and win.
    // Month 13 and a word are not dates, so the 19.0 kg row is left as the latest.
    QTest::newRow("bad dates ignored")
        << QByteArray("date,weight_kg\r\n2025-02-01,19.0\r\n2099-13-45,50.0\r\nsoon,40.0\r\n")
        << "kg"
        << "19.0 kg"
        << "01 Feb";
    QTest::newRow("only bad dates") << QByteArray("date,weight_kg\r\nsoon,40.0\r\n") << "kg"
                                    << "\u2014"
                                    << "no weigh-ins yet";
    // No weigh-in yet: the profile's weight (21.4 kg below), said to be that.
    QTest::newRow("none, profile's weight") << QByteArray() << "kg"
                                            << "\u2014"
                                            << "(21.4 kg, from the profile)";
    // 21.4 kg times 2.2046 is 47.18, shown as 47.2 lbs. The value itself stays a dash, since a
    // profile weight is not a weigh-in.
    QTest::newRow("none, profile's weight in lbs") << QByteArray() << "lbs"
                                                   << "\u2014"
                                                   << "(47.2 lbs, from the profile)";
}

void TestHomePage::latest_weight() {
    QFETCH(QByteArray, log);
    QFETCH(QString, unit);
    QFETCH(QString, value);
    QFETCH(QString, sub);
    if (log.isEmpty())
        testing_support::set_profile_value("weight_now", QStringLiteral("21.4"));
    else
        m_dir->write(storage::WEIGHT_FILE, log);
    // The unit is stored before the page is built, since the test does not reload the page
    // afterwards.
    storage::set_setting(settings_keys::weight_unit, unit);
    HomePage page;
    QCOMPARE(metric(&page, QStringLiteral("Latest weight")), qMakePair(value, sub));
}

// The latest reading of any kind, in the screen unit, coloured as it is on
// Monitoring when it is low.
void TestHomePage::latest_glucose_data() {
    // An empty colour means that the value must carry no colour of its own, which latest_glucose()
    // checks as well.
    QTest::addColumn<QByteArray>("readings");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("sub");
    QTest::addColumn<QString>("colour");
    const QByteArray head = "date,time,value,unit,context,note,curve\r\n";
    QTest::newRow("none") << head << "mmol/L"
                          << "\u2014"
                          << "No readings yet"
                          << "";
    // The day has no leading zero here ("5 Mar"), unlike on the weight card ("05 Mar").
    QTest::newRow("a hypo spot check, the latest")
        << head + "2025-03-04,19:00,8.1,mmol/L,Random,,\r\n"
                  "2025-03-05,07:10,2.9,mmol/L,Hypo episode,,\r\n"
        << "mmol/L"
        << "2.9 mmol/L"
        << "5 Mar 07:10"
        << "#c0392b";
    // The later reading belongs to a curve, as its last column shows, and is not passed over for
    // the spot check at 07:10. 4.0 mmol/L times about 18 gives 72 mg/dL, and the amber colour
    // stays the same whatever the screen unit.
    QTest::newRow("a curve reading counts too, shown in mg/dL")
        << head + "2025-03-05,07:10,6.0,mmol/L,Random,,\r\n"
                  "2025-03-05,09:30,4.0,mmol/L,Curve,,2025-03-05\r\n"
        << "mg/dL"
        << "72 mg/dL"
        << "5 Mar 09:30"
        << "#b9770f";
    QTest::newRow("ordinary") << head + "2025-03-05,07:10,7.2,mmol/L,Random,,\r\n"
                              << "mmol/L"
                              << "7.2 mmol/L"
                              << "5 Mar 07:10"
                              << "";
}

void TestHomePage::latest_glucose() {
    QFETCH(QByteArray, readings);
    QFETCH(QString, unit);
    QFETCH(QString, value);
    QFETCH(QString, sub);
    QFETCH(QString, colour);
    m_dir->write(storage::READINGS_FILE, readings);
    storage::set_setting(settings_keys::glucose_unit, unit);
    HomePage page;
    QCOMPARE(metric(&page, QStringLiteral("Latest glucose")), qMakePair(value, sub));
    // metric() returns only the texts, so the card is looked up once more to reach the style sheet
    // of its value.
    for (QLabel* key : page.findChildren<QLabel*>(QStringLiteral("cardKey")))
        if (key->text() == QStringLiteral("Latest glucose")) {
            const QString style =
                key->parentWidget()->findChild<QLabel*>(QStringLiteral("cardVal"))->styleSheet();
            // A "#" stands for any hex colour, so an ordinary reading fails here if it is given
            // one, whichever it is.
            QCOMPARE(style.contains(QStringLiteral("#")), !colour.isEmpty());
            if (!colour.isEmpty())
                QVERIFY(style.contains(colour));
        }
}

void TestHomePage::name_trimmed_everywhere() {
    // The name has spaces at both ends and characters that mean something in markup, so trimming
    // and literal display are tested together.
    ProfileBuilder()
        .name(QStringLiteral("  Rex & <Max>  "))
        .breed(QStringLiteral(" Border Collie "))
        .save();
    HomePage page;
    QVERIFY(testing_support::find_label_containing(
        &page, QStringLiteral("Rex & <Max> at a glance \u2014 and today's record for the vet.")));
    QVERIFY(testing_support::find_label_containing(
        &page, QStringLiteral("A quick daily note on how Rex & <Max> is doing")));
    QCOMPARE(metric(&page, QStringLiteral("Your dog")),
             qMakePair(QStringLiteral("Rex & <Max>"), QStringLiteral("Border Collie")));
    // Left to detect the format itself, a QLabel may take "<Max>" for a tag and drop it from view.
    // Each label that holds the name therefore has to be set to plain text.
    for (QLabel* l : page.findChildren<QLabel*>())
        if (l->text().contains(QStringLiteral("<Max>")))
            QCOMPARE(l->textFormat(), Qt::PlainText);
}

void TestHomePage::next_dose_card() {
    // At the page's width in a 1180-wide window: the time is drawn whole,
    // and the cards stand two to a row when "tomorrow 07:30" would be cut
    // four to a row.
    HomePage page;
    page.resize(985, 800);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The card's value is an ElidedLabel, which keeps the full text apart from the part it draws.
    // metric() reads the full text, so a cut-off time would go unnoticed without shownText()
    // below.
    const auto* time =
        testing_support::find_label_containing(&page, QStringLiteral("Next dose due"))
            ->parentWidget()
            ->findChild<widgets::ElidedLabel*>(QStringLiteral("cardVal"));
    const auto* cards = page.findChild<widgets::CardGrid*>(QStringLiteral("metricCards"));
    // The profile is saved after the page was built, and refresh_time() alone has to pick it up.
    // Twice daily without times of its own gives 07:30 and 19:30.
    ProfileBuilder().schedule(QStringLiteral("Twice daily")).save();
    page.refresh_time();
    QCOMPARE(metric(&page, QStringLiteral("Next dose due")),
             qMakePair(QStringLiteral("19:30"), QStringLiteral("in 2h 5m")));
    // The grid is laid out again only when events are handled, so the column count is waited for
    // and not read at once.
    QTRY_COMPARE(cards->columns(), 4);
    // At 20:00 the 19:30 dose has passed, so the next is 07:30 the day after, 11 hours and 30
    // minutes away.
    appclock::set_now_for_tests(QDateTime(QDate(2025, 3, 5), QTime(20, 0)));
    page.refresh_time();
    QCOMPARE(metric(&page, QStringLiteral("Next dose due")),
             qMakePair(QStringLiteral("tomorrow 07:30"), QStringLiteral("in 11h 30m")));
    QTRY_COMPARE(time->shownText(), QStringLiteral("tomorrow 07:30"));
    // An unreadable profile (a folder in its place) never breaks the tick.
    QFile::remove(m_dir->path(storage::PROFILE_FILE));
    // The file has to be removed first, because a folder cannot be made where a file of that name
    // exists.
    QVERIFY(QDir().mkpath(m_dir->path(storage::PROFILE_FILE)));
    page.refresh_time();
    QCOMPARE(metric(&page, QStringLiteral("Next dose due")).first, QStringLiteral("\u2014"));
}

void TestHomePage::save_failure_is_shown() {
    HomePage page;
    answer(&page, QStringLiteral("eating"))->setCurrentText(QStringLiteral("Worse"));
    // A folder in the place of the records file makes the write fail. It is made after the page is
    // built, so the page itself starts normally.
    QVERIFY(QDir().mkpath(m_dir->path(storage::OBS_FILE)));
    save_record(&page);
    QCOMPARE(dialogs::shown().size(), 1);
    QCOMPARE(dialogs::shown().at(0).kind, QStringLiteral("warning"));
    // Only the opening is compared; what follows the blank line is left free.
    QVERIFY(dialogs::shown().at(0).text.startsWith(
        QStringLiteral("Today's check has not been saved.\n\n")));
    // The failed save leaves the boxes alone, so the owner's answers are still there for another
    // try.
    QCOMPARE(answer(&page, QStringLiteral("eating"))->currentText(), QStringLiteral("Worse"));
}

void TestHomePage::saved_today_line() {
    // isHidden() is asked and not isVisible(), because these pages are not shown and isVisible()
    // would be false for a label that is meant to be seen. A missing label counts as no line.
    auto saved_line = [](QWidget* page) -> QString {
        auto* l = page->findChild<QLabel*>(QStringLiteral("savedToday"));
        return l && !l->isHidden() ? l->text() : QString();
    };
    // The 40 seconds show that the time is cut to the minute: 08:15:40 reads 08:15, not 08:16.
    appclock::set_now_for_tests(QDateTime(QDate(2025, 3, 5), QTime(8, 15, 40)));
    {
        HomePage page;
        QCOMPARE(saved_line(&page), QString());
        save_record(&page);
        QCOMPARE(saved_line(&page), QStringLiteral("Saved today at 08:15."));
    }
    // Closed and opened again later the same day, then saved again.
    appclock::set_now_for_tests(QDateTime(QDate(2025, 3, 5), QTime(19, 2)));
    HomePage page;
    // This page is new and the clock says 19:02, so 08:15 can only come from what the first page
    // stored.
    QCOMPARE(saved_line(&page), QStringLiteral("Saved today at 08:15."));
    save_record(&page);
    QCOMPARE(saved_line(&page), QStringLiteral("Saved today at 19:02."));

    // Past midnight the line goes, on the tick and on arrival alike.
    appclock::set_now_for_tests(QDateTime(QDate(2025, 3, 6), QTime(0, 1)));
    // No reload here: the minute tick alone has to notice that the stored time belongs to the day
    // before.
    page.refresh_time();
    QCOMPARE(saved_line(&page), QString());
    page.reload();
    QCOMPARE(saved_line(&page), QString());

    // A stored time of today means nothing without today's record (a
    // restore can bring back the settings without it).
    storage::set_setting(settings_keys::obs_saved_at, QStringLiteral("2025-03-06T00:00"));
    page.reload();
    QCOMPARE(saved_line(&page), QString());
}

// The two tests below this line run like the others: they are declared as slots in the class, and
// that is where Qt Test finds them.
TAVIMOR_TEST_MAIN(TestHomePage)
// What Home shows is read on threads of their own while the program starts
// (EarlyReads), once the folder's lock is held: Home's build then shows it
// and opens no file for it.
void TestHomePage::built_from_the_early_reads() {
    ProfileBuilder().name(QStringLiteral("Rex")).schedule(QStringLiteral("Twice daily")).save();
    m_dir->write(storage::READINGS_FILE, "date,time,value,unit,context,note,curve\r\n"
                                         "2025-03-05,07:10,2.9,mmol/L,Hypo episode,,\r\n");
    dose_book::log(QDate(2025, 3, 5), QTime(7, 30), 4.5, QStringLiteral("Sam"), QString());
    storage::add_weight(QStringLiteral("2025-03-01"), 21.4);
    // This is a real wait, since moving the test clock would not make the files on disk any older.
    QThread::msleep(2100); // an owner's files are older than a file system's tick
    // The store is declared before the early reads that use it, so it is also destroyed after
    // them.
    storage::Store store(m_dir->app_dir());
    store.begin_taking_lock();
    EarlyReads early(store);
    // The reads have to be over before the counter is taken, or one still running on its thread
    // would be counted against the page.
    early.finish();
    const quint64 before = storage::disk::reads();
    HomePage page;
    // Building the page must add nothing to the count. The checks below then show that it did get
    // the data, and did not merely skip it.
    QCOMPARE(storage::disk::reads(), before);
    QCOMPARE(metric(&page, QStringLiteral("Latest glucose")),
             qMakePair(QStringLiteral("2.9 mmol/L"), QStringLiteral("5 Mar 07:10")));
    QCOMPARE(metric(&page, QStringLiteral("Latest weight")).first, QStringLiteral("21.4 kg"));
    QVERIFY(testing_support::find_label_containing(
        &page, QStringLiteral("07:30 \u2014 4.5 units, given by Sam \u2713")));
}

// A restore cut short leaves the newer readings staged: the early reads run
// the start-up recovery before any of them, the readings' thread included,
// and Home shows the restored reading.
void TestHomePage::early_reads_follow_the_start_up_recovery() {
    // The reading in place is the older one, 6.1 on 4 March. It would be on the card if the
    // readings were read before the recovery had moved the staged file in.
    m_dir->write(storage::READINGS_FILE, "date,time,value,unit,context,note,curve\r\n"
                                         "2025-03-04,08:00,6.1,mmol/L,,,\r\n");
    QVERIFY(QDir().mkpath(m_dir->path(QStringLiteral(".restore-staging"))));
    QVERIFY(QDir().mkpath(m_dir->path(QStringLiteral(".restore-old"))));
    m_dir->write(QStringLiteral(".restore-staging/") + storage::READINGS_FILE,
                 "date,time,value,unit,context,note,curve\r\n"
                 "2025-03-05,07:10,2.9,mmol/L,Hypo episode,,\r\n");
    // The journal names the file still to be put in place. Together with the staging and old
    // folders it makes up the state of a restore that stopped halfway.
    m_dir->write(QStringLiteral(".restore-journal"), storage::READINGS_FILE.toUtf8() + "\n");
    QThread::msleep(2100);
    storage::Store store(m_dir->app_dir());
    store.begin_taking_lock();
    EarlyReads early(store);
    early.finish();
    // The journal is gone once the recovery has run, and this is checked before the page is built,
    // so the page cannot be what ran it.
    QVERIFY(!QFileInfo::exists(m_dir->path(QStringLiteral(".restore-journal"))));
    HomePage page;
    QCOMPARE(metric(&page, QStringLiteral("Latest glucose")),
             qMakePair(QStringLiteral("2.9 mmol/L"), QStringLiteral("5 Mar 07:10")));
}

#include "test_home_page.moc"
