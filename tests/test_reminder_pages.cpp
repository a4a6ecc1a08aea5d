// The reminders as the owner meets them in the window: the Reminders card
// on Insulin & doses (the choice stored as chosen, the plain words when a
// reminder can't work here) and the header's chip, amber from a reminder's
// time until the dose is logged.
#include "app/main_window.h"
#include "models/dose_book.h"
#include "pages/insulin_page.h"
#include "store/settings_keys.h"
#include "store/storage.h"
#include "test_support.h"
#include "ui/app_events.h"
#include "ui/dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using testing_support::named;
using testing_support::ProfileBuilder;

namespace {
const QString TWICE = QStringLiteral("Twice a day, with meals (Caninsulin, Vetsulin, and similar)");

void save_profile(const QString& am = QStringLiteral("07:30"),
                  const QString& pm = QStringLiteral("19:30")) {
    ProfileBuilder()
        .name(QStringLiteral("Pelko"))
        .insulin(TWICE)
        .dose(QStringLiteral("4.5"))
        .schedule(QStringLiteral("Twice daily"), am, pm)
        .save();
}

// Chooses the line of a drop-down as the keyboard does, one step at a time.
void choose(QComboBox* box, int index) {
    box->setFocus();
    while (box->currentIndex() < index)
        QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > index)
        QTest::keyClick(box, Qt::Key_Up);
}

QString stored(const QString& key) {
    return storage::get_setting(key);
}
} // namespace

class TestReminderPages final : public QObject {
    Q_OBJECT
    testing_support::DataFixture m_dir;
    QTemporaryDir m_config;

private Q_SLOTS:
    void initTestCase() {
        // The user's systemd folder is the test's own, and the desktop has
        // no session bus: no notification service, no user manager.
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    }
    void init() {
        m_dir.start(QDateTime(QDate(2027, 1, 4), QTime(7, 22)));
        dialogs::clear();
    }
    void cleanup() { m_dir.stop(); }

    // Off until the owner turns them on; "before" turned on brings "not
    // logged" at 30 minutes the first time, and a choice made is kept.
    void the_card_stores_the_owners_choice() {
        save_profile();
        InsulinDosesPage page;
        auto* before = named<QComboBox>(&page, "remindBefore");
        auto* missed = named<QComboBox>(&page, "remindMissed");
        auto* closed = named<QCheckBox>(&page, "remindClosed");
        QCOMPARE(before->currentText(), QStringLiteral("Off"));
        QCOMPARE(missed->currentText(), QStringLiteral("Off"));
        QVERIFY(!closed->isChecked());
        QVERIFY(!closed->isEnabled()); // nothing to remind of yet

        choose(before, 1);
        QCOMPARE(stored(settings_keys::remind_before_minutes), QStringLiteral("10"));
        QCOMPARE(stored(settings_keys::remind_missed_minutes), QStringLiteral("30"));
        QCOMPARE(missed->currentText(), QStringLiteral("30 minutes after"));
        QVERIFY(closed->isEnabled());

        choose(missed, 0);
        choose(before, 3);
        QCOMPARE(stored(settings_keys::remind_before_minutes), QStringLiteral("30"));
        QCOMPARE(stored(settings_keys::remind_missed_minutes), QStringLiteral("0"));
        QCOMPARE(missed->currentText(), QStringLiteral("Off"));
        QVERIFY(dialogs::shown().isEmpty());

        // A page built afresh shows what was stored.
        InsulinDosesPage again;
        QCOMPARE(named<QComboBox>(&again, "remindBefore")->currentText(),
                 QStringLiteral("30 minutes before"));
    }

    // What stands in the way is said in plain words, and a choice that
    // can't be carried out is not stored.
    void the_card_says_why_reminders_cant_work() {
        ProfileBuilder().name(QStringLiteral("Pelko")).insulin(TWICE).save(); // no dose times
        InsulinDosesPage page;
        auto* status = named<QLabel>(&page, "remindStatus");
        QCOMPARE(status->text(), QStringLiteral("Set your dog's dose times in My dog first: the "
                                                "reminders follow them."));

        save_profile();
        choose(named<QComboBox>(&page, "remindBefore"), 2);
        QTRY_COMPARE(status->text(), QStringLiteral("Reminders can't be shown on this desktop: it "
                                                    "has no notification service."));

        named<QCheckBox>(&page, "remindClosed")->click();
        QCOMPARE(dialogs::shown().size(), 1);
        QCOMPARE(dialogs::shown().first().title, QStringLiteral("Reminders not changed"));
        QVERIFY2(dialogs::shown().first().text.contains(QStringLiteral(
                     "This computer has no systemd user session and its desktop has no tray, so "
                     "Tavimor can't remind you while it is closed.")),
                 qPrintable(dialogs::shown().first().text));
        QVERIFY(!named<QCheckBox>(&page, "remindClosed")->isChecked());
        QCOMPARE(stored(settings_keys::remind_when_closed), QString());
        QVERIFY(QDir(QDir(m_config.path()).filePath(QStringLiteral("systemd/user"))).isEmpty());
    }

    // The chip is amber from ten minutes before the dose until it is
    // logged, and again once "not logged" stands.
    void the_chip_is_amber_while_a_reminder_stands() {
        save_profile();
        storage::set_setting(settings_keys::remind_before_minutes, QStringLiteral("10"));
        storage::set_setting(settings_keys::remind_missed_minutes, QStringLiteral("30"));
        m_dir.set_now(QDateTime(QDate(2027, 1, 4), QTime(7, 19)));
        MainWindow window;
        QCOMPARE(window.chip()->property("reminding").toBool(), false);
        m_dir.set_now(QDateTime(QDate(2027, 1, 4), QTime(7, 20)));
        window.refresh_chip();
        QCOMPARE(window.chip()->property("reminding").toBool(), true);
        const QColor amber = window.chip()->palette().color(QPalette::Window);
        dose_book::log(QDate(2027, 1, 4), QTime(7, 21), 4.5, QStringLiteral("Sam"), QString());
        emit AppEvents::instance()->doses_changed();
        QCOMPARE(window.chip()->property("reminding").toBool(), false);
        QVERIFY(window.chip()->palette().color(QPalette::Window) != amber);

        // The evening dose, not logged half an hour after its time.
        m_dir.set_now(QDateTime(QDate(2027, 1, 4), QTime(20, 0)));
        window.refresh_chip();
        QCOMPARE(window.chip()->property("reminding").toBool(), true);
    }

    // With the tray in use, closing the window asks once whether to keep
    // reminding from there, and then does as answered without asking.
    void closing_with_the_tray_asks_once() {
        save_profile();
        MainWindow window;
        window.use_tray();
        window.show();
        dialogs::queue_choice(0); // "Keep reminding"
        window.close();
        QCOMPARE(dialogs::shown().size(), 1);
        QCOMPARE(dialogs::shown().first().title, QStringLiteral("Keep reminding?"));
        QVERIFY(!window.isVisible());
        QCOMPARE(stored(settings_keys::keep_in_tray), QStringLiteral("1"));
        window.come_forward();
        QVERIFY(window.isVisible());
        window.close();
        QCOMPARE(dialogs::shown().size(), 1); // not asked again
        QVERIFY(!window.isVisible());
    }
};

TAVIMOR_TEST_MAIN(TestReminderPages)
#include "test_reminder_pages.moc"
