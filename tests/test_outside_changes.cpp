// Records changed by another computer sharing the data folder (a second
// copy of the store, in a process of its own, replacing a file as a sync
// does): the page on screen shows them within two seconds, the header's
// reminders follow, and an edit the owner hasn't saved is never overwritten.
#include "app/dog_app.h"
#include "app/main_window.h"
#include "store/settings_keys.h"
#include "store/storage.h"
#include "test_support.h"
#include "ui/dialogs.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryFile>
#include <QTest>
#include <algorithm>

using testing_support::named;
using testing_support::ProfileBuilder;

namespace {
const QString TWICE = QStringLiteral("Twice a day, with meals (Caninsulin, Vetsulin, and similar)");
const QByteArray DOSES_HEAD = "date,time,units,given_by,note\r\n";

// The other computer's copy of the store puts `bytes` in the data file.
void from_elsewhere(const QString& app_dir, const QString& name, const QByteArray& bytes) {
    QTemporaryFile source;
    QVERIFY(source.open());
    source.write(bytes);
    source.close();
    QProcess child;
    child.start(QStringLiteral(TAVIMOR_STORE_CHILD),
                {QStringLiteral("replace"), app_dir, name, source.fileName()});
    QVERIFY(child.waitForFinished(20000));
    QCOMPARE(child.readAllStandardOutput(), QByteArray("saved\n"));
}

QStringList rows(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}
} // namespace

class TestOutsideChanges final : public QObject {
    Q_OBJECT
    testing_support::DataFixture m_dir;

private Q_SLOTS:
    void init() {
        m_dir.start(QDateTime(QDate(2027, 1, 4), QTime(7, 25)));
        dialogs::clear();
        ProfileBuilder()
            .name(QStringLiteral("Pelko"))
            .insulin(TWICE)
            .dose(QStringLiteral("4.5"))
            .schedule(QStringLiteral("Twice daily"), QStringLiteral("07:30"),
                      QStringLiteral("19:30"))
            .save();
    }
    void cleanup() { m_dir.stop(); }

    // A dose logged on the other computer: the list on screen shows it, and
    // the reminder that stood for it goes (the chip is no longer amber).
    void a_dose_logged_elsewhere_shows_up() {
        storage::set_setting(settings_keys::remind_before_minutes, QStringLiteral("10"));
        MainWindow window;
        window.show();
        window.nav()->setCurrentRow(INSULIN);
        auto* list = named<QListWidget>(window.stack()->currentWidget(), "dosesLogged");
        QCOMPARE(list->count(), 0);
        QVERIFY(window.chip()->property("reminding").toBool());

        from_elsewhere(m_dir->app_dir(), storage::DOSES_GIVEN_FILE,
                       DOSES_HEAD + "2027-01-04,07:24,4.5,Alex,\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(list->count(), 1, 2000);
        QVERIFY2(rows(list).first().contains(QStringLiteral("Alex")),
                 qPrintable(rows(list).first()));
        QVERIFY(!window.chip()->property("reminding").toBool());
        QVERIFY(dialogs::shown().isEmpty());

        // The program's own save is no outside change, and the next one
        // from elsewhere still shows.
        from_elsewhere(m_dir->app_dir(), storage::DOSES_GIVEN_FILE,
                       DOSES_HEAD + "2027-01-04,07:24,4.5,Alex,\r\n2027-01-03,19:31,4.5,Sam,\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(list->count(), 2, 2000);
    }

    // The profile changed elsewhere while the owner is typing in the form:
    // what they typed stays; once saved or left, the form is theirs again.
    void an_unsaved_edit_is_kept() {
        MainWindow window;
        window.show();
        window.nav()->setCurrentRow(MY_DOG);
        QWidget* page = window.myDogTabs()->currentWidget();
        auto* name = named<QLineEdit>(page, "name");
        QCOMPARE(name->text(), QStringLiteral("Pelko"));
        name->setText(QStringLiteral("Pelko the Brave"));

        QByteArray profile = m_dir->read(storage::PROFILE_FILE);
        profile.replace("Pelko", "Pelkonen");
        from_elsewhere(m_dir->app_dir(), storage::PROFILE_FILE, profile);
        QTest::qWait(2 * 250 + 1000);
        QCOMPARE(name->text(), QStringLiteral("Pelko the Brave"));
        QVERIFY(dialogs::shown().isEmpty());
    }

    // Syncthing's conflict copies: one there at the start is merged before
    // any page reads and told once the window is up; one that appears while
    // Tavimor runs is merged within two seconds, and the list shows both
    // computers' doses.
    void conflict_copies_are_merged_and_told() {
        m_dir->write(storage::DOSES_GIVEN_FILE, DOSES_HEAD + "2027-01-04,07:24,4.5,Alex,\r\n");
        QByteArray other = m_dir->read(storage::PROFILE_FILE);
        other.replace("19:30", "20:00");
        const QString copy =
            QStringLiteral("dog_profile.sync-conflict-20270104-072200-ABCDEFG.csv");
        m_dir->write(copy, other);
        {
            // The other computer's change was the older one.
            QFile f(m_dir->path(copy));
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-60),
                                  QFileDevice::FileModificationTime));
        }
        MainWindow window;
        window.show();
        QTRY_COMPARE(dialogs::shown().size(), 1);
        QCOMPARE(dialogs::shown().first().title, QStringLiteral("Records from two computers"));
        QVERIFY2(dialogs::shown().first().text.contains(
                     QStringLiteral("Evening dose time: the other said \u201c20:00\u201d")),
                 qPrintable(dialogs::shown().first().text));

        window.nav()->setCurrentRow(INSULIN);
        auto* list = named<QListWidget>(window.stack()->currentWidget(), "dosesLogged");
        QCOMPARE(list->count(), 1);
        from_elsewhere(m_dir->app_dir(),
                       QStringLiteral("doses_given.sync-conflict-20270104-073000-HIJKLMN.csv"),
                       DOSES_HEAD + "2027-01-03,19:31,4.5,Sam,\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(list->count(), 2, 2000);
        QCOMPARE(m_dir->read(storage::DOSES_GIVEN_FILE),
                 DOSES_HEAD + "2027-01-03,19:31,4.5,Sam,\r\n2027-01-04,07:24,4.5,Alex,\r\n");
        QCOMPARE(dialogs::shown().size(),
                 2); // "…were put together: every record from both is kept."
    }

    // Two daily records for one date, one from each computer: the owner is
    // asked which to keep, and the other goes.
    void the_owner_keeps_one_of_two_daily_records() {
        const QByteArray head = "date,eating,drinking,weeing,energy,notes\r\n";
        m_dir->write(storage::OBS_FILE, head + "2027-01-04,Normal,Normal,Normal,Normal,\r\n");
        m_dir->write(QStringLiteral("observations.sync-conflict-20270104-090000-ZZZZZZZ.csv"),
                     head + "2027-01-04,Worse,Normal,Normal,Normal,left his breakfast\r\n");
        dialogs::queue_choice(1); // the second record shown
        MainWindow window;
        window.show();
        QTRY_VERIFY(std::any_of(dialogs::shown().cbegin(), dialogs::shown().cend(),
                                [](const dialogs::Shown& b) { return b.kind == "choice"; }));
        const dialogs::Shown asked = dialogs::shown().last();
        QCOMPARE(asked.text, QStringLiteral("Two daily records for 4 Jan 2027 came from two "
                                            "computers: keep which?"));
        QCOMPARE(storage::load_observations().size(), 1);
        QCOMPARE(storage::load_observations().first().notes, QStringLiteral("left his breakfast"));
    }
};

TAVIMOR_TEST_MAIN(TestOutsideChanges)
#include "test_outside_changes.moc"
