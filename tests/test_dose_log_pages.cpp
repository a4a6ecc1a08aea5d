// Logging who gave the insulin, as the owner does it: Home's "Insulin
// today" card, the "Log a dose" dialog with its second-dose question, the
// Insulin & doses page's list, and the vet report's section.
#include "care/glucose.h"
#include "pages/home_page.h"
#include "pages/insulin_page.h"
#include "pages/monitoring_page.h"
#include "pages/vet_report.h"
#include "store/settings_keys.h"
#include "store/storage.h"
#include "test_support.h"
#include "ui/dialogs.h"
#include "ui/log_dose_dialog.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <functional>

using testing_support::click;
using testing_support::named;
using testing_support::ProfileBuilder;

namespace {

const QString TWICE = QStringLiteral("Twice a day, with meals (Caninsulin, Vetsulin, and similar)");
// Each line ends in CRLF, the last one too. The tests write the doses file as raw bytes and
// compare it the same way, so a change to the column order, the decimals or the line ending shows
// up here as a failure.
const QString HEADER = QStringLiteral("date,time,units,given_by,note\r\n");

// Gives no clock times, so the tests rely on the builder's 07:30 and 19:30, which the Home rows
// print. Call it before building a page or dialog, as the tests here do.
void save_profile() {
    ProfileBuilder()
        .name(QStringLiteral("Pelko"))
        .insulin(TWICE)
        .dose(QStringLiteral("5.0"))
        .schedule(QStringLiteral("Twice daily"))
        .save();
}

// Presses `button_text` in `root`, which opens the dialog modally, and runs
// `act` on the dialog while it is open. `act` must close it.
void with_dialog(QWidget* root, const QString& button_text,
                 const std::function<void(LogDoseDialog*)>& act) {
    bool seen = false;
    // Queued before the click because the click doesn't return until the modal dialog closes. The
    // zero timer then fires inside the dialog's own event loop, which is the one moment when `act`
    // can reach it.
    QTimer::singleShot(0, [&] {
        // The cast gives null when nothing modal is open or when another kind of window is in
        // front. `seen` then stays false and the check after the click fails.
        auto* dialog = qobject_cast<LogDoseDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen = true;
        act(dialog);
        // A failed QCOMPARE returns early from `act`, before its closing click. Rejecting here
        // ends the dialog's event loop, so the failure is reported instead of the test hanging.
        if (dialog->isVisible())
            dialog->reject();
    });
    click(root, button_text);
    // QVERIFY2 returns from this helper alone. The failure is recorded, but the calling test
    // carries on with its next line.
    QVERIFY2(seen, "the dialog did not open");
}

// The texts of Home's insulin rows with their colour, "#1f7a4d: …".
QStringList insulin_rows(QWidget* home) {
    QStringList out;
    for (QLabel* l : named<QWidget>(home, "insulinRows")->findChildren<QLabel*>()) {
        const QString style = l->styleSheet();
        // "color: " is 7 characters long, so the colour starts at `at + 7`, and 7 more characters
        // take the "#" and six hex digits: "color: #1f7a4d" gives "#1f7a4d". A label with no
        // colour in its style sheet reads "plain".
        const qsizetype at = style.indexOf(QStringLiteral("color: "));
        out.append((at < 0 ? QStringLiteral("plain") : style.mid(at + 7, 7)) +
                   QStringLiteral(": ") + l->text());
    }
    return out;
}

// Returns a copy of the boxes recorded so far, so call it again after a further click. The record
// grows until `dialogs::clear()`, which is why tests that count boxes a second time clear it
// first.
QList<dialogs::Shown> boxes() {
    return dialogs::shown();
}

} // namespace

// Drives the real pages and dialog through their buttons and named fields, then checks three
// results: what the widgets show, which message boxes were recorded, and what the doses file
// holds. Questions don't wait for a person: a test queues the answer before the click that raises
// the question, and with nothing queued the cautious answer is taken. The fixture supplies the
// data folder and a fixed clock, so ages such as "2 h 15 min ago" can be compared word for word.
class TestDoseLogPages : public QObject {
    Q_OBJECT
    testing_support::DataFixture m_dir;

private Q_SLOTS:
    // Qt Test runs this before each test function. 09:45 lies between the two dose times, so the
    // 07:30 dose is already overdue while the 19:30 one is still to come; the expected row texts
    // depend on that.
    void init() { m_dir.start(QDateTime(QDate(2026, 12, 21), QTime(9, 45))); }
    void cleanup() { m_dir.stop(); }

    void home_card_shows_each_state_and_logs_from_a_row() {
        save_profile();
        // Both doses are yesterday's, so they must not fill today's rows. They do supply the names
        // for the dialog's list and the earlier dose that the second-dose guard looks back to.
        m_dir->write(
            storage::DOSES_GIVEN_FILE,
            (HEADER + "2026-12-20,07:31,5.0,Sam,\r\n2026-12-20,19:33,5.0,Alex,\r\n").toUtf8());
        // Sam is stored here although Alex gave the newest dose. With two different names the test
        // can tell the order of the list apart from the name that is preselected.
        storage::set_setting(settings_keys::last_given_by, QStringLiteral("Sam"));
        HomePage home;
        // 09:45 less 07:30 is 2 h 15 min, so the morning row is amber. The evening row has no age
        // and no colour because its time hasn't come.
        QCOMPARE(insulin_rows(&home),
                 (QStringList{"#b9770f: 07:30 \u2014 not logged (2 h 15 min ago)",
                              "plain: 19:30 \u2014 not logged yet"}));
        QVERIFY(testing_support::find_label_containing(
            &home, QStringLiteral("Missed a dose? Don't double up \u2014 if you're not sure it "
                                  "was given, don't give another, and ask your vet what to do.")));

        with_dialog(&home, QStringLiteral("Log dose\u2026"), [](LogDoseDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Log a dose"));
            QCOMPARE(named<QDoubleSpinBox>(d, "logUnits")->value(), 5.0);
            QCOMPARE(named<widgets::EasyTime>(d, "logTime")->time(), QTime(9, 45));
            auto* by = named<QComboBox>(d, "logGivenBy");
            QCOMPARE(by->count(), 2);
            QCOMPARE(by->itemText(0), QStringLiteral("Alex"));  // newest first
            QCOMPARE(by->currentText(), QStringLiteral("Sam")); // the last one used
            // A time before the clock's 09:45 stays on today's date, so the row is written for 21
            // Dec and fills the morning slot although it is ten minutes off the scheduled time.
            named<widgets::EasyTime>(d, "logTime")->setTime(QTime(7, 40));
            click(d, QStringLiteral("Log dose"));
        });
        QVERIFY(boxes().isEmpty()); // 12 hours after yesterday's evening dose
        // The file ends in a line feed, so splitting leaves an empty last piece. The second from
        // the end is the newest row, still carrying its carriage return.
        QCOMPARE(m_dir->read(storage::DOSES_GIVEN_FILE).split('\n').last(2).first(),
                 QByteArray("2026-12-21,07:40,5.0,Sam,\r"));
        // Home wasn't told to refresh; logging the dose has to do that. The row now shows the time
        // given, 07:40, in place of the scheduled 07:30.
        QCOMPARE(insulin_rows(&home),
                 (QStringList{"#1f7a4d: 07:40 \u2014 5.0 units, given by Sam \u2713",
                              "plain: 19:30 \u2014 not logged yet"}));

        // Late in the evening the second time turns amber too.
        m_dir.set_now(QDateTime(QDate(2026, 12, 21), QTime(21, 31)));
        // Moving the fixture's clock doesn't redraw anything, so the page is asked to read the
        // time again. 21:31 less 19:30 gives the 2 h 1 min below.
        home.refresh_time();
        QCOMPARE(insulin_rows(&home).last(),
                 QStringLiteral("#b9770f: 19:30 \u2014 not logged (2 h 1 min ago)"));
    }

    void second_dose_asks_and_no_logs_nothing() {
        save_profile();
        m_dir->write(storage::DOSES_GIVEN_FILE,
                     (HEADER + "2026-12-21,07:32,5.0,Sam,\r\n").toUtf8());
        // Kept as bytes, so the later comparison also catches a file that was rewritten with the
        // same doses but different text.
        const QByteArray before = m_dir->read(storage::DOSES_GIVEN_FILE);
        HomePage home;
        QCOMPARE(insulin_rows(&home).first(),
                 QStringLiteral("#1f7a4d: 07:32 \u2014 5.0 units, given by Sam \u2713"));
        // Only the not-yet-logged evening row offers a button.
        with_dialog(&home, QStringLiteral("Log dose\u2026"), [](LogDoseDialog* d) {
            // Another name must not get past the guard: what counts is the earlier dose, whoever
            // gave it. The question therefore names Sam, who gave the first one, and not Alex.
            named<QComboBox>(d, "logGivenBy")->setEditText(QStringLiteral("Alex"));
            click(d, QStringLiteral("Log dose")); // at 09:45; Escape: "Don't log it"
        });
        QCOMPARE(boxes().size(), 1);
        QCOMPARE(boxes().first().kind, QStringLiteral("choice"));
        QCOMPARE(boxes().first().title, QStringLiteral("Already given?"));
        // The age is 09:45 less 07:32, which is 2 h 13 min. The whole text is compared because it
        // tells the owner what to do in both cases, injected or not yet.
        QCOMPARE(boxes().first().text,
                 QStringLiteral("A dose was logged 2 h 13 min ago (07:32, Sam, 5.0 units). A "
                                "second dose can cause a dangerous low. If you haven't injected "
                                "yet and aren't sure the first was given, don't give another "
                                "\u2014 ask your vet. If you have already given this second dose, "
                                "log it, watch closely for hypo signs, keep honey within reach "
                                "and phone your vet now."));
        QCOMPARE(m_dir->read(storage::DOSES_GIVEN_FILE), before);

        // "Log it — it was given": the record is kept, and Home turns red.
        dialogs::clear();
        // Picks the first button of the next question. It has to be queued before the dialog
        // opens, since the question is raised and answered while the click is still running.
        dialogs::queue_choice(0);
        with_dialog(&home, QStringLiteral("Log dose\u2026"),
                    [](LogDoseDialog* d) { click(d, QStringLiteral("Log dose")); });
        QCOMPARE(storage::load_doses_given().size(), 2);
        // 07:32 and 09:45 both count towards the morning slot. With two doses there is no single
        // time to show, so the row goes back to the scheduled 07:30.
        QCOMPARE(insulin_rows(&home).first(),
                 QStringLiteral("#c0392b: 07:30 \u2014 2 doses logged \u2014 phone your vet"));
    }

    // Just after midnight, last night's late dose: it counts for yesterday,
    // and the guard sees the evening dose logged before it.
    void a_dose_across_midnight() {
        save_profile();
        m_dir->write(storage::DOSES_GIVEN_FILE,
                     (HEADER + "2026-12-21,19:32,5.0,Sam,\r\n").toUtf8());
        m_dir.set_now(QDateTime(QDate(2026, 12, 22), QTime(0, 10)));
        // Shown directly instead of through a page, so no modal loop runs. The clicks return at
        // once, and `result()` can be read from the test itself.
        LogDoseDialog dialog(5.0, nullptr);
        dialog.show();
        // 23:50 is later than the clock's 00:10, so it is taken as 21 Dec and not as a time still
        // to come on the 22nd.
        named<widgets::EasyTime>(&dialog, "logTime")->setTime(QTime(23, 50));
        click(&dialog, QStringLiteral("Log dose"));
        QCOMPARE(boxes().size(), 1);
        QCOMPARE(boxes().first().title, QStringLiteral("Already given?"));
        // The age runs up to the clock, not to the time entered: 19:32 to 00:10 is 4 h 38 min,
        // whereas 19:32 to 23:50 would be 4 h 18 min.
        QVERIFY(boxes().first().text.startsWith(
            QStringLiteral("A dose was logged 4 h 38 min ago (19:32, Sam, 5.0 units).")));
        QCOMPARE(dialog.result(), int(QDialog::Rejected));

        dialogs::clear();
        LogDoseDialog again(5.0, nullptr);
        again.show();
        // 00:05 is already past at 00:10, so this one belongs to 22 Dec, as the date in the saved
        // row confirms.
        named<widgets::EasyTime>(&again, "logTime")->setTime(QTime(0, 5));
        dialogs::queue_choice(0); // 4 h 33 min after the evening dose: "Log it"
        click(&again, QStringLiteral("Log dose"));
        QCOMPARE(boxes().size(), 1);
        QCOMPARE(again.result(), int(QDialog::Accepted));
        // No name was entered in this dialog. Sam is filled in from the dose already in the file,
        // as the first dialog saved nothing.
        QVERIFY(m_dir->read(storage::DOSES_GIVEN_FILE).endsWith("2026-12-22,00:05,5.0,Sam,\r\n"));
    }

    void no_units_is_refused_and_the_dialog_stays() {
        LogDoseDialog dialog(0, nullptr);
        dialog.show();
        // Typed before the refusal so the test can show that a warning doesn't cost the owner what
        // was already filled in.
        QTest::keyClicks(named<QLineEdit>(&dialog, "logNote"), QStringLiteral("spilled some"));
        click(&dialog, QStringLiteral("Log dose"));
        QCOMPARE(boxes().size(), 1);
        QCOMPARE(boxes().first().kind, QStringLiteral("warning"));
        QCOMPARE(boxes().first().text, QStringLiteral("Please enter the units given."));
        QVERIFY(dialog.isVisible());
        QCOMPARE(named<QLineEdit>(&dialog, "logNote")->text(), QStringLiteral("spilled some"));
        // Not even a file with just the header line may appear: the units are checked before
        // anything is written.
        QVERIFY(!m_dir->exists(storage::DOSES_GIVEN_FILE));
        click(&dialog, QStringLiteral("Cancel"));
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!m_dir->exists(storage::DOSES_GIVEN_FILE));
    }

    // Only the name can't be kept (a folder stands where the settings file
    // belongs): the dose is logged, and the owner is told why the name won't
    // be offered first next time.
    void a_name_that_cannot_be_kept_is_told() {
        save_profile();
        // `mkdir` returns false when the path is taken, so this also confirms that saving the
        // profile left no settings file there. With a folder in its place, writing the settings
        // fails while the doses file can still be written.
        QVERIFY(QDir().mkdir(m_dir->path(storage::SETTINGS_FILE)));
        LogDoseDialog dialog(5.0, nullptr);
        dialog.show();
        named<QComboBox>(&dialog, "logGivenBy")->setEditText(QStringLiteral("Sam"));
        dialogs::clear();
        click(&dialog, QStringLiteral("Log dose"));
        // Accepted despite the warning. Reporting failure here could lead the owner to log the
        // same dose again.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(storage::load_doses_given().size(), 1);
        QCOMPARE(boxes().size(), 1);
        QCOMPARE(boxes().first().kind, QStringLiteral("warning"));
        QVERIFY2(boxes().first().text.startsWith(QStringLiteral(
                     "The dose is logged, but the name couldn't be kept for next time.")),
                 qPrintable(boxes().first().text));
    }

    void insulin_page_logs_the_tile_figure_and_lists_and_removes() {
        ProfileBuilder().insulin(TWICE).dose(QStringLiteral("4.5")).save();
        // The quoted note contains a comma, so reading it back whole shows that the quotes are
        // honoured. The oldest row is there to fall outside the page's list while staying in the
        // file.
        m_dir->write(storage::DOSES_GIVEN_FILE,
                     (HEADER + "2026-12-07,07:30,4.5,Sam,\r\n" // 15 days back
                      + "2026-12-20,19:31,4.5,Alex,\"ate half, slowly\"\r\n" +
                      "2026-12-21,07:32,4.5,Sam,\r\n")
                         .toUtf8());
        InsulinDosesPage page;
        auto* list = named<QListWidget>(&page, "dosesLogged");
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(0)->text(), QStringLiteral("21 Dec 07:32 \u2014 4.5 units \u00b7 Sam"));
        QCOMPARE(
            list->item(1)->text(),
            QStringLiteral("20 Dec 19:31 \u2014 4.5 units \u00b7 Alex \u00b7 ate half, slowly"));

        named<QSlider>(&page, "mealSlider")->setValue(50);
        with_dialog(&page, QStringLiteral("Log this dose\u2026"), [](LogDoseDialog* d) {
            // Half of 4.5 is 2.25, which is offered as 2.2 and not rounded up to 2.3.
            QCOMPARE(named<QDoubleSpinBox>(d, "logUnits")->value(), 2.2);
            click(d, QStringLiteral("Cancel"));
        });
        // An empty bowl suggests no units at all: the owner types what was given.
        named<QSlider>(&page, "mealSlider")->setValue(5);
        with_dialog(&page, QStringLiteral("Log this dose\u2026"), [](LogDoseDialog* d) {
            // Reads the text and not `value()`, because a spin box that looks empty still returns
            // a number.
            QCOMPARE(named<QDoubleSpinBox>(d, "logUnits")->cleanText(), QString());
            click(d, QStringLiteral("Log dose"));
            QCOMPARE(boxes().last().title, QStringLiteral("Units needed")); // nothing logged
            // The refused click left the dialog open, so Cancel is what ends its event loop here.
            click(d, QStringLiteral("Cancel"));
        });

        click(&page, QStringLiteral("Remove selected"));
        QCOMPARE(boxes().last().title, QStringLiteral("Pick one"));

        // The list runs newest first and leaves out the oldest dose, so its row 1 is Alex's dose,
        // the second of three in the file. Removing has to find the record itself and can't go by
        // its position.
        list->setCurrentRow(1);
        list->item(1)->setSelected(true);
        dialogs::clear();
        click(&page, QStringLiteral("Remove selected")); // No unless answered Yes
        QCOMPARE(boxes().size(), 1);
        QCOMPARE(boxes().first().title, QStringLiteral("Remove this dose?"));
        // Three, not the two in the list: the count comes from storage, where the 7 Dec dose still
        // is.
        QCOMPARE(storage::load_doses_given().size(), 3);

        dialogs::queue_answer(true);
        click(&page, QStringLiteral("Remove selected"));
        QCOMPARE(list->count(), 1);
        // Alex's row alone is gone. The 7 Dec dose, which the owner couldn't see in the list,
        // survives the rewrite.
        QCOMPARE(m_dir->read(storage::DOSES_GIVEN_FILE),
                 (HEADER + "2026-12-07,07:30,4.5,Sam,\r\n2026-12-21,07:32,4.5,Sam,\r\n").toUtf8());
    }

    // A dose logged on one page shows on the others at once: the list on
    // Insulin & doses, and the curve summary, which then counts from the
    // logged time instead of the profile's.
    void a_logged_dose_reaches_the_other_pages() {
        save_profile();
        const QString today = QStringLiteral("2026-12-21");
        const QList<std::pair<QString, double>> curve = {{QStringLiteral("07:30"), 12.0},
                                                         {QStringLiteral("09:30"), 8.5},
                                                         {QStringLiteral("11:30"), 5.2},
                                                         {QStringLiteral("13:30"), 6.8}};
        // The lowest value is 5.2 at 11:30. Counted from the profile's 07:30 that is 4 h 0 min
        // after the injection; counted from a dose at 08:00 it is 3 h 30 min.
        for (const auto& [time, value] : curve)
            storage::add_reading(today, time, value, glucose::MMOL, glucose::CURVE_CONTEXT,
                                 QString(), today);
        // All three pages exist before the dose is logged, so they can't pick it up while being
        // built and must follow the change.
        HomePage home;
        InsulinDosesPage insulin;
        MonitoringPage monitoring;
        monitoring.findChild<QTabWidget*>()->setCurrentIndex(1);
        named<QDateEdit>(&monitoring, "curveDate")->setDate(QDate(2026, 12, 21));
        QVERIFY(testing_support::find_label_containing(
            &monitoring, QStringLiteral("4 h 0 min after the injection")));
        QCOMPARE(named<QListWidget>(&insulin, "dosesLogged")->count(), 0);

        with_dialog(&home, QStringLiteral("Log dose\u2026"), [](LogDoseDialog* d) {
            // Half an hour off the profile's 07:30 on purpose. A dose logged at 07:30 would leave
            // the summary's figure the same and prove nothing.
            named<widgets::EasyTime>(d, "logTime")->setTime(QTime(8, 0));
            click(d, QStringLiteral("Log dose"));
        });
        QCOMPARE(named<QListWidget>(&insulin, "dosesLogged")->count(), 1);
        QVERIFY(testing_support::find_label_containing(
            &monitoring, QStringLiteral("3 h 30 min after the injection")));
    }

    void vet_report_section() {
        save_profile();
        const storage::Profile profile = storage::load_profile();
        const QDateTime now(QDate(2026, 12, 21), QTime(22, 0));
        // Nothing logged, or nothing in the last 14 days: no section.
        QCOMPARE(vet_report::insulin_given_block(profile, {}, now), QString());
        storage::add_dose_given(QStringLiteral("2026-12-01"), QStringLiteral("07:30"), 5, {}, {});
        QCOMPARE(vet_report::insulin_given_block(profile, storage::load_doses_given(), now),
                 QString());
        // Clears away the 1 Dec dose, so the report below is built from the three doses added next
        // and nothing else.
        QVERIFY(QFile::remove(m_dir->path(storage::DOSES_GIVEN_FILE)));
        // `html()` isn't handed a time, unlike `insulin_given_block()`, so the fixture's clock has
        // to move. At 09:45 the 19:30 dose of 21 Dec would still lie ahead.
        m_dir.set_now(now);

        // From 19 Dec evening on, 20 Dec's two times have nothing logged.
        storage::add_dose_given(QStringLiteral("2026-12-19"), QStringLiteral("19:35"), 5,
                                QStringLiteral("<Sam & co>"), {});
        storage::add_dose_given(QStringLiteral("2026-12-21"), QStringLiteral("07:31"), 5.5,
                                QStringLiteral("Alex"), QStringLiteral("ate half"));
        storage::add_dose_given(QStringLiteral("2026-12-21"), QStringLiteral("19:30"), 5,
                                QStringLiteral("Alex"), {});
        const QString html = vet_report::html(report_content::load(), QStringLiteral("Pelko"),
                                              false, false, QString(), QString());
        const QString text = testing_support::plain_text_of(html);
        const qsizetype at = text.indexOf(QStringLiteral("Insulin given (last 14 days)"));
        QVERIFY2(at >= 0, qPrintable(text));
        const QString end = QStringLiteral("no dose logged.");
        // The closing words are searched for from the heading onwards, and their length is added
        // so that the cut keeps them. This leaves the section's table and its last sentence
        // without the rest of the report.
        const QString section = text.mid(at, text.indexOf(end, at) + end.size() - at);
        // Table cells read one to a line.
        QCOMPARE(section.split(QLatin1Char('\n')),
                 (QStringList{"Insulin given (last 14 days)",
                              "Date",
                              "Time",
                              "Units",
                              "Given by",
                              "Note",
                              "21 Dec 2026",
                              "19:30",
                              "5.0",
                              "Alex",
                              "",
                              "21 Dec 2026",
                              "07:31",
                              "5.5",
                              "Alex",
                              "ate half",
                              "19 Dec 2026",
                              "19:35",
                              "5.0",
                              "<Sam & co>",
                              "",
                              "2 dose times in those days have no dose logged."}));
        // The plain text has the name decoded again, so it can't show whether the name was
        // escaped. The raw HTML is checked for that.
        QVERIFY(html.contains(QStringLiteral("&lt;Sam &amp; co&gt;")));
    }
};

// The moc include that follows is needed because a class with Q_OBJECT is defined in this source
// file; without it the program wouldn't link.
TAVIMOR_TEST_MAIN(TestDoseLogPages)
#include "test_dose_log_pages.moc"
