// The timer that reminds with Tavimor closed: its units as systemd reads
// them (checked by systemd-analyze where it is installed), the program's
// path kept literal whatever it holds, and a computer without a systemd
// user session told plainly with nothing left behind.
#include "care/reminders.h"
#include "models/reminder_timer.h"
#include "store/store_error.h"
#include "test_support_core.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using testing_support::ProfileBuilder;

namespace {
const QString TWICE = QStringLiteral("Twice a day, with meals (Caninsulin, Vetsulin, and similar)");

QString read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void write(const QString& path, const QString& text) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}
} // namespace

class TestReminderTimer final : public QObject {
    Q_OBJECT

    QTemporaryDir m_home; // XDG_CONFIG_HOME and XDG_RUNTIME_DIR for the test

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        qputenv("XDG_CONFIG_HOME", QDir(m_home.path()).filePath(QStringLiteral("config")).toUtf8());
        const QString runtime = QDir(m_home.path()).filePath(QStringLiteral("run"));
        QVERIFY(QDir().mkpath(runtime));
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
        // No user manager to talk to: systemctl --user fails as on a
        // desktop without one.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    }

    // The times of day the timer wakes at: each dose time less the lead and
    // plus the delay, round midnight too, each once, earliest first.
    void wakes_at_each_reminder_start() {
        const storage::DogProfile p =
            ProfileBuilder()
                .insulin(TWICE)
                .schedule(QStringLiteral("Twice daily"), QStringLiteral("00:10"),
                          QStringLiteral("12:10"))
                .build();
        QCOMPARE(reminders::start_times(p, {15, 30}),
                 (QList<QTime>{{0, 40}, {11, 55}, {12, 40}, {23, 55}}));
        QCOMPARE(reminders::start_times(p, {0, 60}), (QList<QTime>{{1, 10}, {13, 10}}));
        QCOMPARE(reminders::start_times(p, {0, 0}), QList<QTime>());
        QCOMPARE(reminders::start_times(storage::DogProfile(), {15, 30}), QList<QTime>());
    }

    // What systemd is given: the wall-clock wakes and the program with
    // --remind, wherever the copy lies: a path with a space, "%" or "$" is
    // the command itself, and one with a quote or a backslash (which
    // systemd refuses as a command's name) is handed to env. systemd-analyze
    // finds nothing wrong, and the program it names exists.
    void units_as_systemd_reads_them_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << "Tavimor"
                               << "\"@/Tavimor/tavimor\" --remind";
        QTest::newRow("space, percent, dollar") << "My 100% $HOME"
                                                << "\"@/My 100%% $HOME/tavimor\" --remind";
        QTest::newRow("quote, backslash, apostrophe")
            << "Sam's \"dog\" \\x $HOME"
            << "/usr/bin/env \"@/Sam's \\\"dog\\\" \\\\x $$HOME/tavimor\" --remind";
    }
    void units_as_systemd_reads_them() {
        QFETCH(QString, folder);
        QFETCH(QString, exec);
        const QString timer = reminder_timer::timer_text({{7, 20}, {8, 0}});
        QVERIFY(timer.contains(QStringLiteral("OnCalendar=*-*-* 07:20:00\n"
                                              "OnCalendar=*-*-* 08:00:00\n")));
        QVERIFY(timer.contains(QStringLiteral("Unit=tavimor-reminders.service\n")));
        QVERIFY(timer.contains(QStringLiteral("WantedBy=timers.target\n")));

        QTemporaryDir dir;
        const QString odd = QDir(dir.path()).filePath(folder);
        QVERIFY(QDir().mkpath(odd));
        const QString program = QDir(odd).filePath(QStringLiteral("tavimor"));
        write(program, QStringLiteral("#!/bin/sh\nexit 0\n"));
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString service = reminder_timer::service_text(program);
        QVERIFY2(service.contains(QStringLiteral("\nExecStart=") +
                                  QString(exec).replace(QLatin1Char('@'), dir.path()) +
                                  QLatin1Char('\n')),
                 qPrintable(service));

        const QString analyze = QStandardPaths::findExecutable(QStringLiteral("systemd-analyze"));
        if (analyze.isEmpty())
            QSKIP("systemd-analyze is not installed");
        const QString units = QDir(dir.path()).filePath(QStringLiteral("units"));
        QVERIFY(QDir().mkpath(units));
        write(QDir(units).filePath(reminder_timer::TIMER), timer);
        write(QDir(units).filePath(reminder_timer::SERVICE), service);
        QProcess p;
        p.setWorkingDirectory(units);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(analyze, {QStringLiteral("verify"), QStringLiteral("--user"),
                          QStringLiteral("./") + reminder_timer::TIMER,
                          QStringLiteral("./") + reminder_timer::SERVICE});
        QVERIFY(p.waitForFinished(30000));
        const QString said = QString::fromLocal8Bit(p.readAll());
        QVERIFY2(p.exitCode() == 0 && said.trimmed().isEmpty(), qPrintable(said));
    }

    // Without a user session the timer can't be set up: the reason is
    // told and no unit is left; removing what isn't there is no fault.
    void no_user_session() {
        QVERIFY(!reminder_timer::has_user_session());
        try {
            reminder_timer::install({{7, 20}}, QStringLiteral("/usr/bin/tavimor"));
            QFAIL("the timer was said to be set up");
        } catch (const storage::StoreError& e) {
            QVERIFY2(QString::fromUtf8(e.what()).startsWith(
                         QStringLiteral("The system's timer couldn't be set up (")),
                     e.what());
        }
        QVERIFY(!reminder_timer::installed());
        QVERIFY(QDir(reminder_timer::unit_folder()).isEmpty());
        reminder_timer::remove();
    }

    // Units already there follow the dose times and the copy's place, and
    // go when no time is left or the owner turns the option off.
    void units_follow_the_choice() {
        const QString folder = reminder_timer::unit_folder();
        QVERIFY(QDir().mkpath(folder));
        const QString timer = QDir(folder).filePath(reminder_timer::TIMER);
        const QString service = QDir(folder).filePath(reminder_timer::SERVICE);
        write(timer, reminder_timer::timer_text({{7, 20}}));
        write(service, reminder_timer::service_text(QStringLiteral("/old/tavimor")));
        QVERIFY(!reminder_timer::keep_current({{7, 20}}, QStringLiteral("/old/tavimor")));
        QVERIFY(reminder_timer::keep_current({{7, 15}, {19, 15}}, QStringLiteral("/new/tavimor")));
        QCOMPARE(read(timer), reminder_timer::timer_text({{7, 15}, {19, 15}}));
        QCOMPARE(read(service), reminder_timer::service_text(QStringLiteral("/new/tavimor")));
        reminder_timer::follow(true, {}, QStringLiteral("/new/tavimor"), true);
        QVERIFY(!QFile::exists(timer) && !QFile::exists(service));
        write(timer, reminder_timer::timer_text({{7, 20}}));
        reminder_timer::follow(false, {{7, 20}}, QStringLiteral("/new/tavimor"), true);
        QVERIFY(!QFile::exists(timer));
    }

    // Without a user session, the autostart entry that starts Tavimor in
    // the tray at login, naming this copy whatever its folder is called
    // (desktop-file-validate reads it as written); without a tray either,
    // the reason and nothing written.
    void without_a_user_session_the_tray_at_login() {
        const QString entry = reminder_timer::autostart_path();
        try {
            reminder_timer::follow(true, {{7, 20}}, QStringLiteral("/usr/bin/tavimor"), false);
            QFAIL("a way of reminding was said to be set up");
        } catch (const storage::StoreError& e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral("This computer has no systemd user session and its desktop "
                                    "has no tray, so Tavimor can't remind you while it is "
                                    "closed. It reminds you while it is open."));
        }
        QVERIFY(!QFile::exists(entry));
        QCOMPARE(reminder_timer::way(), reminder_timer::Way::None);

        const QString odd = QStringLiteral("/home/sam/Sam's \"dog\" 100% $HOME `x` \\y/tavimor");
        reminder_timer::follow(true, {{7, 20}}, odd, true);
        QCOMPARE(reminder_timer::way(), reminder_timer::Way::Tray);
        const QString text = read(entry);
        QVERIFY2(text.contains(QStringLiteral(
                     "\nExec=\"/home/sam/Sam's \\\\\"dog\\\\\" 100%% \\\\$HOME \\\\`x\\\\` "
                     "\\\\\\\\y/tavimor\" --tray\n")),
                 qPrintable(text));
        const QString validate =
            QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        if (!validate.isEmpty()) {
            QProcess p;
            p.setProcessChannelMode(QProcess::MergedChannels);
            p.start(validate, {entry});
            QVERIFY(p.waitForFinished(30000));
            const QString said = QString::fromLocal8Bit(p.readAll());
            QVERIFY2(p.exitCode() == 0 && said.trimmed().isEmpty(), qPrintable(said));
        }
        reminder_timer::follow(false, {{7, 20}}, odd, true);
        QVERIFY(!QFile::exists(entry));
    }
};

QTEST_GUILESS_MAIN(TestReminderTimer)
#include "test_reminder_timer.moc"
