// Where the program keeps the records, as each kind of copy is started:
// the real program, copied into a portable folder or into the installed
// layout (bin/ beside share/applications/), run in a process of its own
// with HOME and XDG_DATA_HOME pointing into the test's folder. With
// TAVIMOR_INSTALLED_ROOT naming a folder the Debian package was unpacked
// into (dpkg-deb -x, as CI does), the installed copy is the package's.
#include "test_support_core.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

namespace {

const QString LOCK = QStringLiteral(".tavimor.lock");

// Puts the program at `exe` (its folder made), as a copy of the built one.
void place_program(const QString& exe) {
    QVERIFY(QDir().mkpath(QFileInfo(exe).path()));
    QVERIFY(QFile::copy(QStringLiteral(TAVIMOR_PROGRAM), exe));
    QVERIFY(QFile::setPermissions(exe, QFile::permissions(exe) | QFileDevice::ExeOwner));
}

// Starts the program at `exe` with that home and data home (none when
// empty), waits until a lock file appears in one of `places` (the first
// start makes its data folder and locks it), and stops it. Gives the place
// it appeared in, or an empty text after 30 seconds.
QString start_and_find_lock(const QString& exe, const QString& home, const QString& data_home,
                            const QStringList& places) {
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (data_home.isEmpty())
        env.remove(QStringLiteral("XDG_DATA_HOME"));
    else
        env.insert(QStringLiteral("XDG_DATA_HOME"), data_home);
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(exe, {});
    QString found;
    QElapsedTimer clock;
    clock.start();
    while (found.isEmpty() && clock.elapsed() < 30000 && program.state() != QProcess::NotRunning) {
        for (const QString& place : places)
            if (QFileInfo::exists(QDir(place).filePath(LOCK)))
                found = place;
        QTest::qWait(50);
    }
    program.kill();
    program.waitForFinished(30000);
    return found;
}

} // namespace

class TestWhereRecordsLive final : public QObject {
    Q_OBJECT
    testing_support::DataFixture m_dir;

private Q_SLOTS:
    void init() { m_dir.start(); }
    void cleanup() { m_dir.stop(); }

    // A copy that can write beside itself keeps "data" there, as ever.
    void portable_copy_keeps_data_beside_itself() {
        const QDir root(m_dir->app_dir());
        const QString exe = root.filePath(QStringLiteral("Tavimor/tavimor"));
        place_program(exe);
        const QString beside = root.filePath(QStringLiteral("Tavimor/data"));
        const QString user = root.filePath(QStringLiteral("xdg/tavimor"));
        QCOMPARE(start_and_find_lock(exe, root.filePath(QStringLiteral("home")),
                                     root.filePath(QStringLiteral("xdg")), {beside, user}),
                 beside);
        QVERIFY(!QFileInfo::exists(user));
    }

    void installed_copy_keeps_them_in_the_users_data_folder_data() {
        QTest::addColumn<bool>("data_home_set");
        QTest::newRow("XDG_DATA_HOME set") << true;
        QTest::newRow("XDG_DATA_HOME unset: ~/.local/share") << false;
    }
    // One in the installed layout keeps them in the user's data folder and
    // writes nothing beside itself.
    void installed_copy_keeps_them_in_the_users_data_folder() {
        QFETCH(bool, data_home_set);
        const QDir root(m_dir->app_dir());
        QString installed = qEnvironmentVariable("TAVIMOR_INSTALLED_ROOT");
        if (installed.isEmpty()) {
            installed = root.filePath(QStringLiteral("root"));
            place_program(QDir(installed).filePath(QStringLiteral("usr/bin/tavimor")));
            QVERIFY(
                QDir().mkpath(QDir(installed).filePath(QStringLiteral("usr/share/applications"))));
            QFile entry(QDir(installed).filePath(
                QStringLiteral("usr/share/applications/io.github.tavimor.Tavimor.desktop")));
            QVERIFY(entry.open(QIODevice::WriteOnly));
        }
        const QString exe = QDir(installed).filePath(QStringLiteral("usr/bin/tavimor"));
        const QString home = root.filePath(QStringLiteral("home"));
        const QString data_home = data_home_set ? root.filePath(QStringLiteral("xdg")) : QString();
        const QString user = data_home_set
                                 ? root.filePath(QStringLiteral("xdg/tavimor"))
                                 : root.filePath(QStringLiteral("home/.local/share/tavimor"));
        const QString beside = QDir(installed).filePath(QStringLiteral("usr/bin/data"));
        QCOMPARE(start_and_find_lock(exe, home, data_home, {beside, user}), user);
        QCOMPARE(QDir(QDir(installed).filePath(QStringLiteral("usr/bin")))
                     .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                 QStringList{QStringLiteral("tavimor")});
    }
};

QTEST_GUILESS_MAIN(TestWhereRecordsLive)
#include "test_where_records_live.moc"
