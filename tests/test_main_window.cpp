// The main window: navigation, reloads, stale pages, the chip and the wheel guard.
#include "app/dog_app.h"
#include "app/main_window.h"
#include "pages/monitoring_page.h"
#include "pages/sources_page.h"
#include "store/backup.h"
#include "store/clock.h"
#include "store/storage.h"
#include "test_support.h"
#include "ui/app_events.h"
#include "ui/dialogs.h"
#include "ui/drop_down.h"
#include "ui/page.h"
#include "ui/widgets.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWheelEvent>

namespace {
// A page that counts its reloads and can be told it is out of date.
class CountingPage final : public Page {
public:
    // `reloads` is fixed for the page's life and answers has_reload(); the counters and `is_stale`
    // are public so that a case can read and set them directly.
    CountingPage(bool reloads, QWidget* parent) : Page(parent), m_reloads(reloads) {}
    bool has_reload() const override { return m_reloads; }
    void reload() override { ++reload_count; }
    bool stale() const override { return is_stale; }
    void refresh_time() override { ++time_count; }
    int reload_count = 0;
    int time_count = 0;
    bool is_stale = false;

private:
    bool m_reloads;
};

// The pages of each kind in the order they were built, so first() is the original and last() the
// newest. The lists do not own the pages: once one has been replaced, its pointer may be dead, and
// the cases then use only the size and last().
struct Built {
    QList<CountingPage*> diet, weight, home, profile, reports;
};

// The factory keeps pointers into `built` and appends whenever the window builds a page, also long
// after it was made. `built` must therefore outlive the window, which is why the cases declare it
// first.
PageFactory counting_factory(Built* built) {
    auto make = [](QList<CountingPage*>* list, bool reloads) {
        return [list, reloads](QWidget* parent) -> Page* {
            auto* p = new CountingPage(reloads, parent);
            // Kinds of page that no case looks at are made with a null list; they are built all
            // the same but not recorded.
            if (list)
                list->append(p);
            return p;
        };
    };
    PageFactory f;
    f.home = make(&built->home, true);
    f.profile = make(&built->profile, true);
    f.weight = make(&built->weight, true);
    f.monitoring = make(nullptr, true);
    f.insulin = make(nullptr, true);
    f.diet = make(&built->diet, true);
    f.learn = make(nullptr, false);
    f.support = make(nullptr, false);
    f.faqs = make(nullptr, false);
    f.reports = make(&built->reports, true);
    f.sources = make(nullptr, false);
    return f;
}

// Sends one notch of the wheel towards the user, which scrolls down, at the middle of the widget.
// sendEvent() delivers it before returning and passes it through the event filters, so the result
// can be checked on the next line.
void wheel(QWidget* w) {
    const QPointF pos(w->width() / 2.0, w->height() / 2.0);
    // The empty QPoint is the pixel delta, as with an ordinary mouse; the -120 is the angle delta,
    // the usual value for one notch.
    QWheelEvent ev(pos, w->mapToGlobal(pos), QPoint(), QPoint(0, -120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &ev);
}
} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
    testing_support::DataFixture dir;

private Q_SLOTS:
    // The clock is not set here; cases that check times set it themselves before they make the
    // window.
    void init() { dir.start(); }
    void cleanup() { dir.stop(); }

    // First in this file: nothing before it has made or read a backup.
    void zip_library_opened_by_the_first_backup_not_the_start() {
        // On Linux this file lists the libraries mapped into the process. If it cannot be read the
        // answer is false, which would satisfy the first check but fail the one after the backup,
        // so the case cannot pass without a real look.
        auto zip_mapped = [] {
            QFile maps(QStringLiteral("/proc/self/maps"));
            return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/libzip.so");
        };
        {
            // The window has its own block so that it is gone before the backup is made. Its pages
            // are all built first, to show that none of them loads the library either.
            MainWindow w;
            testing_support::all_pages(w);
            QVERIFY(!zip_mapped());
        }
        // A saved profile gives the backup a file to hold, which the check on its contents then
        // looks for.
        testing_support::ProfileBuilder().name(QStringLiteral("Pelko")).save();
        const QString archive = dir->app_dir() + QStringLiteral("/first.zip");
        storage::export_backup(archive);
        QVERIFY(zip_mapped());
        QVERIFY(storage::backup_contents(archive).contains(storage::PROFILE_FILE));
        // restore_backup() reports how many files it put back, and that has to match the number of
        // entries in the archive.
        QCOMPARE(storage::restore_backup(archive), int(storage::backup_contents(archive).size()));
    }

    void starts_on_home_with_ten_sections_and_chip() {
        MainWindow w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Tavimor"));
        QCOMPARE(w.size(), QSize(1180, 760));
        QCOMPARE(w.nav()->count(), 10);
        // Rows count from 0, so row 9 is the last of the ten.
        QCOMPARE(w.nav()->item(9)->text(), QStringLiteral("Sources"));
        QCOMPARE(w.stack()->count(), 10);
        QCOMPARE(w.nav()->currentRow(), 0);
        // Nothing has been saved yet, so there is no dose to count down to and the chip asks for
        // the times instead.
        QCOMPARE(testing_support::shown_text(w.chip()), QStringLiteral("Set dose times in My dog"));
        QVERIFY(w.findChild<QLabel*>(QStringLiteral("brandTitle")));
        QVERIFY(testing_support::find_button(&w, QStringLiteral("Emergency")));
        // The chip's words are a link to where dose times are set.
        w.show();
        // A hidden window has no settled layout, so the centre of the chip is worth clicking only
        // once the window is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::mouseClick(w.chip(), Qt::LeftButton, {}, w.chip()->rect().center());
        QCOMPARE(w.nav()->currentRow(), 1);         // My dog
        QCOMPARE(w.myDogTabs()->currentIndex(), 0); // its Profile
    }

    void chip_follows_profile_on_navigation() {
        // The clock is set before the window is made, since the chip already has words when the
        // window first stands.
        appclock::set_now_for_tests(QDateTime(QDate(2025, 3, 5), QTime(18, 0)));
        MainWindow w;
        // The profile is written straight to the store after the window was built, so the chip has
        // to read it again on navigation. From 18:00 to 19:30 is 90 minutes, shown as "1h 30m".
        testing_support::ProfileBuilder().schedule(QStringLiteral("Twice daily")).save();
        w.nav()->setCurrentRow(MONITORING);
        QCOMPARE(w.chip()->text(), QStringLiteral("Next dose 19:30  \u00B7  in 1h 30m"));
    }

    void chip_and_home_card_follow_profile_save() {
        appclock::set_now_for_tests(QDateTime(QDate(2025, 3, 5), QTime(18, 0)));
        MainWindow w;
        w.nav()->setCurrentRow(MY_DOG);
        w.myDogTabs()->setCurrentIndex(0);
        QCOMPARE(testing_support::shown_text(w.chip()), QStringLiteral("Set dose times in My dog"));
        auto times = w.profilePage()->findChildren<widgets::EasyTime*>();
        QCOMPARE(times.size(), 2);
        // The time is typed without a colon: "1845" has to be understood as 18:45, which is 45
        // minutes after the set time of 18:00.
        times.at(1)->setText(QStringLiteral("1845"));
        testing_support::click(w.profilePage(), QStringLiteral("Save"));
        // No navigation and no tick: the save itself moves the chip on.
        QCOMPARE(w.chip()->text(), QStringLiteral("Next dose 18:45  \u00B7  in 45m"));
        // The second value on Home is the next dose, so reordering the cards means changing this
        // index.
        auto* home_value = w.homePage()->findChildren<QLabel*>(QStringLiteral("cardVal")).at(1);
        QCOMPARE(home_value->text(), QStringLiteral("18:45"));
    }

    void navigation_reloads_arrived_page_my_dog_reloads_neither() {
        Built built;
        MainWindow w(counting_factory(&built));
        CountingPage* home = built.home.first();
        // The first reload comes from building the window, with no navigation yet; the later count
        // of 2 includes it.
        QCOMPARE(home->reload_count, 1);
        // At least one rather than exactly one, since the time may be refreshed more often than
        // the page is reloaded.
        QVERIFY(home->time_count >= 1);
        w.nav()->setCurrentRow(REPORTS);
        QCOMPARE(built.reports.first()->reload_count, 1);
        w.nav()->setCurrentRow(MY_DOG);
        // Arriving at My dog builds its two tabs but reloads neither. A tab is reloaded only when
        // it is switched to, as the next steps show.
        QCOMPARE(built.profile.first()->reload_count, 0);
        QCOMPARE(built.weight.first()->reload_count, 0);
        w.myDogTabs()->setCurrentIndex(1);
        QCOMPARE(built.weight.first()->reload_count, 1);
        w.myDogTabs()->setCurrentIndex(0);
        QCOMPARE(built.profile.first()->reload_count, 1);
        w.nav()->setCurrentRow(HOME);
        QCOMPARE(home->reload_count, 2);
    }

    void stale_diet_page_replaced_in_place() {
        Built built;
        MainWindow w(counting_factory(&built));
        // The Diet page has to exist before it can be marked stale; first() on an empty list would
        // stop the test program.
        testing_support::all_pages(w);
        built.diet.first()->is_stale = true;
        w.nav()->setCurrentRow(DIET);
        QCOMPARE(built.diet.size(), 2);
        // The replacement takes the same place in the stack. Rows and stack positions run in
        // parallel, so a page added at the end would shift what the other rows open.
        QCOMPARE(w.stack()->widget(DIET), built.diet.last());
        QCOMPARE(w.stack()->currentWidget(), built.diet.last());
        QCOMPARE(w.dietPage(), built.diet.last());
        // The new page is reloaded on arrival like any other, so it does not start out empty.
        QCOMPARE(built.diet.last()->reload_count, 1);
        QCOMPARE(w.stack()->count(), 10);
        w.nav()->setCurrentRow(HOME);
        w.nav()->setCurrentRow(DIET);
        QCOMPARE(built.diet.size(), 2); // fresh page is not stale
    }

    void stale_weight_tab_replaced_on_tab_change() {
        Built built;
        MainWindow w(counting_factory(&built));
        // Opening My dog builds both tabs, so the Weight page is there to be marked stale although
        // its tab has not been shown.
        w.nav()->setCurrentRow(MY_DOG);
        built.weight.first()->is_stale = true;
        w.myDogTabs()->setCurrentIndex(1);
        QCOMPARE(built.weight.size(), 2);
        QCOMPARE(w.myDogTabs()->widget(1), built.weight.last());
        QCOMPARE(w.myDogTabs()->currentIndex(), 1);
        // In a tab label "&&" stands for one visible ampersand. The replacement has to be added
        // with the same escaped title, or the next letter would turn into a shortcut.
        QCOMPARE(w.myDogTabs()->tabText(1), QStringLiteral("Weight && body condition"));
        QCOMPARE(built.weight.last()->reload_count, 1);
    }

    void restore_rebuilds_every_page() {
        Built built;
        MainWindow w(counting_factory(&built));
        // A section other than Home is chosen so that the checks below can tell a kept selection
        // from a fall back to the first row.
        w.nav()->setCurrentRow(REPORTS);
        testing_support::all_pages(w);
        Q_EMIT AppEvents::instance()->data_replaced();
        // Lets work that was put off until the event loop runs take place. After that the pages
        // are built again, since a section waits until it is opened or asked for.
        QCoreApplication::processEvents();
        testing_support::all_pages(w);
        QCOMPARE(built.home.size(), 2);
        QCOMPARE(built.profile.size(), 2);
        QCOMPARE(built.reports.size(), 2);
        QCOMPARE(w.stack()->count(), 10);
        QCOMPARE(w.nav()->currentRow(), int(REPORTS));
        QCOMPARE(w.stack()->currentWidget(), built.reports.last());
        QCOMPARE(w.homePage(), built.home.last());
    }

    // After a restore, a page still showing the old profile must not be able
    // to write it back over the restored one.
    void restore_then_save_on_profile_keeps_what_was_restored() {
        QTemporaryDir backup_home;
        // The store is pointed at a second folder for a moment, so that the archive holds a
        // profile the window under test has never seen.
        storage::set_app_dir_for_tests(backup_home.path());
        testing_support::ProfileBuilder().name(QStringLiteral("Restored")).save();
        const QString zip = backup_home.filePath(QStringLiteral("b.zip"));
        storage::export_backup(zip);
        // Back to the case's own folder before anything else is saved; otherwise "Old" would
        // overwrite the profile that was backed up.
        storage::set_app_dir_for_tests(dir->app_dir());

        testing_support::ProfileBuilder().name(QStringLiteral("Old")).save();
        MainWindow w;
        w.nav()->setCurrentRow(REPORTS);
        // The answers have to be queued before the click, because the dialogs take them while
        // click() is still running: first the file, then yes to the question.
        dialogs::queue_file_name(zip);
        dialogs::queue_answer(true);
        QAbstractButton* restore = testing_support::find_button(
            w.stack()->widget(REPORTS), QStringLiteral("Restore from a backup\u2026"));
        QVERIFY(restore);
        restore->click();
        QCoreApplication::processEvents();
        // Checked in the store before the page is touched, so a failure here points to the restore
        // and one at the end to the save.
        QCOMPARE(storage::load_profile().value(QStringLiteral("name")), QStringLiteral("Restored"));

        w.nav()->setCurrentRow(MY_DOG);
        w.myDogTabs()->setCurrentIndex(0);
        // The page is asked for again after the restore, as a pointer taken earlier could belong
        // to a page that has been replaced.
        auto* name = w.profilePage()->findChild<QLineEdit*>(QStringLiteral("name"));
        QVERIFY(name);
        QCOMPARE(name->text(), QStringLiteral("Restored"));
        QAbstractButton* save =
            testing_support::find_button(w.profilePage(), QStringLiteral("Save"));
        QVERIFY(save);
        // Save writes what the fields show. A page left over from before the restore would put
        // "Old" back, and the last comparison would see it.
        save->click();
        QCOMPARE(storage::load_profile().value(QStringLiteral("name")), QStringLiteral("Restored"));
    }

    // The window stands with Home alone, and stays so while it is drawn
    // and left alone; a section's page is built when the owner first opens
    // it, once, and the others wait for theirs.
    void builds_a_page_when_its_section_is_first_opened() {
        Built built;
        MainWindow w(counting_factory(&built));
        QCOMPARE(built.home.size(), 1);
        // The stack has its ten places from the start although only Home is built, so a row number
        // is a valid stack position before its page exists.
        QCOMPARE(w.stack()->count(), 10);
        QCOMPARE(w.stack()->currentWidget(), built.home.first());
        QSignalSpy done(&w, &MainWindow::pages_built);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Gives timers and idle work time to run; a window that quietly built its pages in the
        // background would be caught by the checks that follow.
        QTest::qWait(200);
        for (int row = MY_DOG; row < SECTIONS.size(); ++row)
            QVERIFY(!w.page_built(row));
        QVERIFY(built.profile.isEmpty() && built.weight.isEmpty() && built.diet.isEmpty() &&
                built.reports.isEmpty());

        w.nav()->setCurrentRow(DIET);
        QCOMPARE(built.diet.size(), 1);
        QCOMPARE(w.stack()->currentWidget(), built.diet.first());
        QVERIFY(built.diet.first()->isVisible());
        QVERIFY(built.reports.isEmpty() && built.profile.isEmpty());
        w.nav()->setCurrentRow(HOME);
        w.nav()->setCurrentRow(DIET);
        QCOMPARE(built.diet.size(), 1);
        QCOMPARE(built.home.size(), 1);
        // The signal tells that the last page has been built, so it must stay silent while
        // sections are still waiting.
        QCOMPARE(done.count(), 0);

        // Every page at once, for those who ask (the tests and benchmarks).
        w.build_all_pages();
        QCOMPARE(done.count(), 1);
        // Exactly one of each: asking for the whole set must fill the gaps and leave Home and
        // Diet, already built, as they are.
        for (const QList<CountingPage*>* list :
             {&built.home, &built.profile, &built.weight, &built.diet, &built.reports})
            QCOMPARE(list->size(), 1);
        QCOMPARE(w.stack()->widget(DIET), built.diet.first());
        QCOMPARE(w.stack()->widget(REPORTS), built.reports.first());
        QCOMPARE(w.nav()->currentRow(), int(DIET));
    }

    // A section opened for the first time is built then and shown at once,
    // by the keyboard as by a click; the pages built later around it leave
    // it be.
    void section_asked_for_early_is_built_at_once() {
        MainWindow w;
        w.show();
        QVERIFY(!w.page_built(SOURCES) && !w.page_built(MONITORING));
        w.nav()->setFocus();
        // In a list the End key goes to the last row, so one key press opens Sources and passes
        // over the sections between without building them; Reports is checked for that.
        QTest::keyClick(w.nav(), Qt::Key_End);
        QCOMPARE(w.nav()->currentRow(), int(SOURCES));
        QVERIFY(qobject_cast<SourcesPage*>(w.stack()->currentWidget()));
        QVERIFY(w.stack()->currentWidget()->isVisible());
        QVERIFY(!w.page_built(REPORTS));
        w.nav()->setCurrentRow(MONITORING);
        QVERIFY(qobject_cast<MonitoringPage*>(w.stack()->currentWidget()));
        QVERIFY(testing_support::wait_for_all_pages(w));
        // The search covers the whole window, so a second copy left anywhere in it would be
        // counted, not only one in the stack.
        QCOMPARE(w.findChildren<MonitoringPage*>().size(), 1);
        QCOMPARE(w.findChildren<SourcesPage*>().size(), 1);
        QCOMPARE(w.stack()->currentWidget(), w.findChild<MonitoringPage*>());
        QCOMPARE(w.stack()->count(), 10);
    }

    // An unreadable file is told once, by the first page built that reads
    // it and before the owner can touch that page; the pages built after it
    // that read it too do not tell it again.
    void unreadable_file_told_once_when_its_page_is_built() {
        QFETCH(QString, file);
        QFETCH(int, first_reader);
        // Reading fails because a folder cannot be opened as a file. This works for any user,
        // whereas taking away the file's permissions would not stop an administrator.
        QVERIFY(QDir().mkpath(storage::data_path(file))); // a folder where the file belongs
        // Counts the dialogs shown so far that name the file. It reads the record afresh on each
        // call, so it can be asked before and after each step.
        const auto told = [&] {
            qsizetype n = 0;
            for (const dialogs::Shown& s : dialogs::shown())
                n += s.text.contains(file) ? 1 : 0;
            return n;
        };
        MainWindow w;
        // Home is built with the window, so a file that Home reads has been told by now, and one
        // first read elsewhere has not.
        QCOMPARE(told(), first_reader == HOME ? 1 : 0);
        // -1 stands for "not arrived yet", which keeps it apart from an arrival at which nothing
        // had been told.
        qsizetype told_on_arrival = -1;
        // The count is taken at the moment the stack switches to the page, not after the
        // navigation has finished. A message that came later would leave 0 here even if the total
        // were right.
        connect(w.stack(), &QStackedWidget::currentChanged, &w, [&](int row) {
            if (row == first_reader && told_on_arrival < 0)
                told_on_arrival = told();
        });
        // Home became current inside the constructor, before the connection above, so there is no
        // arrival to record for it.
        if (first_reader != HOME) {
            w.nav()->setCurrentRow(first_reader);
            QCOMPARE(told_on_arrival, 1);
            QCOMPARE(told(), 1);
        }
        QVERIFY(testing_support::wait_for_all_pages(w));
        QCOMPARE(told(), 1);
    }
    // QtTest pairs this with its case by the "_data" ending, so it may stand after it.
    void unreadable_file_told_once_when_its_page_is_built_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("first_reader");
        QTest::newRow("walks, first read by Monitoring")
            << storage::EXERCISE_FILE << int(MONITORING);
        QTest::newRow("readings, first read by Home (the latest glucose)")
            << storage::READINGS_FILE << int(HOME);
        QTest::newRow("profile, read by Home and most pages after it")
            << storage::PROFILE_FILE << int(HOME);
    }

    // A page built after the owner changed what it shows starts from the
    // change, as one built before it shows it on arrival.
    void page_built_late_shows_what_was_saved_before() {
        QFETCH(bool, built_first);
        testing_support::ProfileBuilder()
            .insulin(QStringLiteral("Twice a day, with meals (Caninsulin, Vetsulin, and similar)"))
            .dose(QStringLiteral("4"))
            .schedule(QStringLiteral("Twice daily"))
            .save();
        MainWindow w;
        if (built_first)
            testing_support::all_pages(w);
        w.nav()->setCurrentRow(MY_DOG);
        w.myDogTabs()->setCurrentIndex(0);
        testing_support::spin(w.profilePage(), "dose")->setValue(5.5);
        testing_support::click(w.profilePage(), QStringLiteral("Save"));
        QCOMPARE(testing_support::profile_value(QStringLiteral("dose")), QStringLiteral("5.5"));
        // Confirms that each row really tests its own path: visiting My dog and saving must not
        // have built the Insulin page behind the scenes.
        QCOMPARE(w.page_built(INSULIN), built_first);
        w.nav()->setCurrentRow(INSULIN);
        QCOMPARE(testing_support::named<QLabel>(w.stack()->currentWidget(), "usualValue")->text(),
                 QStringLiteral("5.5"));
    }
    void page_built_late_shows_what_was_saved_before_data() {
        QTest::addColumn<bool>("built_first");
        QTest::newRow("built after the save") << false;
        QTest::newRow("built before the save") << true;
    }

    // A drop-down's open list is made when the owner first opens it, not
    // with its page (Qt makes it at once for a box sized to a number of
    // characters, the food pickers). One that sets its list up does so
    // when it opens.
    void drop_down_lists_are_made_when_opened() {
        testing_support::ProfileBuilder().dose(QStringLiteral("4")).save();
        MainWindow w;
        w.show();
        QVERIFY(testing_support::wait_for_all_pages(w));
        // Each section is shown once, because a box may do further work on its first show. A list
        // made there would count as made too early.
        for (int row = 0; row < SECTIONS.size(); ++row) {
            w.nav()->setCurrentRow(row);
            QCoreApplication::processEvents();
        }
        QStringList made;
        qsizetype boxes = 0;
        for (QComboBox* box : w.findChildren<QComboBox*>()) {
            // This is QComboBox's default policy. Boxes with another one, such as those sized to a
            // number of characters, are left out because Qt makes their list early by itself.
            if (box->sizeAdjustPolicy() != QComboBox::AdjustToContentsOnFirstShow)
                continue;
            ++boxes;
            if (ListsOnOpen::has_list(box))
                made << box->objectName();
        }
        // Without a least number of boxes, a filter that matched none would leave the list of
        // names empty and the case would pass having checked nothing.
        QVERIFY(boxes >= 10);
        QCOMPARE(made.join(u' '), QString());

        w.nav()->setCurrentRow(MY_DOG);
        w.myDogTabs()->setCurrentIndex(0);
        auto* insulin = testing_support::named<QComboBox>(w.profilePage(), "insulinType");
        insulin->showPopup();
        QVERIFY(ListsOnOpen::has_list(insulin));
        // The popup may take a moment to appear, so the check is repeated until it holds or the
        // time runs out.
        QTRY_VERIFY(insulin->view()->isVisible());
        // The open list must be at least 24 pixels wider than its widest entry asks for, so the
        // entries are not cut by the box's own width.
        QVERIFY(insulin->view()->minimumWidth() >= insulin->view()->sizeHintForColumn(0) + 24);
        insulin->hidePopup();
    }

    // Every section opens under its own title, in the one title style, and
    // every button that removes a record wears the one warning look.
    void every_section_titled_and_removals_alike() {
        testing_support::ProfileBuilder().dose(QStringLiteral("4")).save();
        MainWindow w;
        w.show();
        QVERIFY(testing_support::wait_for_all_pages(w));
        for (int row = 0; row < SECTIONS.size(); ++row) {
            if (row == MY_DOG)
                continue; // its tabs are titled "Profile" and "Weight & body condition"
            w.nav()->setCurrentRow(row);
            QCoreApplication::processEvents();
            QStringList titles;
            // The search also finds the titles of pages hidden in the stack, so only visible ones
            // count for the section now open.
            for (QLabel* l : w.findChildren<QLabel*>(QStringLiteral("pageTitle")))
                if (l->isVisible())
                    titles << l->text();
            QVERIFY2(titles.contains(SECTIONS.at(row).title),
                     qPrintable(SECTIONS.at(row).title + QStringLiteral(": ") + titles.join('|')));
        }
        QStringList removals;
        // Hidden buttons are included here, as the look hangs on the object name "danger", which
        // can be read without opening the page.
        for (QPushButton* b : w.findChildren<QPushButton*>())
            if (b->text().startsWith(QStringLiteral("Remove")) &&
                b->objectName() != QStringLiteral("danger"))
                removals << b->text() + QStringLiteral(" (") + b->objectName() + u')';
        QCOMPARE(removals.join(QStringLiteral(", ")), QString());
    }

    void wheel_guard_swallows_over_boxes_not_lists() {
        QWidget holder;
        auto* combo = new QComboBox(&holder);
        // The first entry is current, so a notch that got through would move the box to "b";
        // likewise it would take the spin box from 5 to 4.
        combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        auto* spin = new QDoubleSpinBox(&holder);
        spin->setValue(5);
        auto* list = new QListWidget(&holder);
        for (int i = 0; i < 100; ++i)
            list->addItem(QString::number(i));
        // A hundred rows in a box 80 pixels high cannot fit, so there is something to scroll.
        list->setGeometry(0, 60, 100, 80);
        holder.resize(200, 200);
        holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&holder));
        wheel(combo);
        wheel(spin);
        QCOMPARE(combo->currentIndex(), 0);
        QCOMPARE(spin->value(), 5.0);
        // An item view gets its wheel events on the viewport, the widget under the pointer, rather
        // than on the list itself.
        wheel(list->viewport());
        QVERIFY(list->verticalScrollBar()->value() > 0);
    }

    // Leaving the Profile with unsaved edits asks; Cancel stays, Discard
    // goes and shows the saved details again, Save saves and goes. Leaving
    // by its tab asks the same.
    void leaving_the_profile_with_unsaved_edits_asks() {
        testing_support::ProfileBuilder().name(QStringLiteral("Pelko")).save();
        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.nav()->setCurrentRow(1); // My dog, on its Profile
        // The same pointer serves to the end of the case, which relies on this page being reloaded
        // and not replaced.
        auto* name = testing_support::named<QLineEdit>(w.myDogTabs(), "name");
        QCOMPARE(name->text(), QStringLiteral("Pelko"));
        w.nav()->setCurrentRow(0); // nothing changed: nothing asked
        QVERIFY(dialogs::shown().isEmpty());

        w.nav()->setCurrentRow(1);
        name->setText(QStringLiteral("Pelko Rex"));
        // Empties the record of dialogs so that the count of 1 below belongs to this navigation
        // alone.
        dialogs::clear();
        w.nav()->setCurrentRow(0); // nothing queued: Cancel, the safe answer
        QCOMPARE(dialogs::shown().size(), 1);
        // The question uses the name as typed, "Pelko Rex", although the store still holds
        // "Pelko".
        QCOMPARE(dialogs::shown().first().text,
                 QStringLiteral("Save the changes to Pelko Rex's details?"));
        // Cancelling has to take back both the row in the list and the page in the stack; checking
        // only one would miss a list that points to a section not shown.
        QCOMPARE(w.nav()->currentRow(), 1);
        QCOMPARE(w.stack()->currentIndex(), 1);
        QCOMPARE(name->text(), QStringLiteral("Pelko Rex"));

        dialogs::queue_choice(1); // Discard
        w.nav()->setCurrentRow(0);
        QCOMPARE(w.stack()->currentIndex(), 0);
        // The field is read after leaving: discarding has to reset the page itself, or the dropped
        // edit would be waiting on the next visit.
        QCOMPARE(name->text(), QStringLiteral("Pelko"));
        QCOMPARE(testing_support::profile_value("name"), QStringLiteral("Pelko"));

        w.nav()->setCurrentRow(1);
        name->setText(QStringLiteral("Rex"));
        dialogs::clear();
        // Nothing is queued, so the question is again answered with Cancel and the tab has to go
        // back to the Profile.
        w.myDogTabs()->setCurrentIndex(1); // the Weight tab: Cancel
        QCOMPARE(w.myDogTabs()->currentIndex(), 0);
        // The queued number is the place of the answer in the dialog: 0 is Save and 1, used above,
        // is Discard. A change in the order of the buttons would swap what these steps do.
        dialogs::queue_choice(0); // Save
        w.myDogTabs()->setCurrentIndex(1);
        QCOMPARE(w.myDogTabs()->currentIndex(), 1);
        QCOMPARE(testing_support::profile_value("name"), QStringLiteral("Rex"));
    }
};

TAVIMOR_TEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
