// The session bus connected on a thread of its own while the fonts load
// (EarlyBus) serves the main thread afterwards: an object the main thread
// offers on it answers a call made from another connection, as a
// notification server's reply or a screen reader's question arrives. Runs
// against a dbus-daemon of its own; skipped where there is none.
#include "app/application.h"
#include "test_support.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>

namespace {
class Echo : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.tavimor.test.Echo")
public Q_SLOTS:
    QString echo(const QString& text) { return text; }
};
} // namespace

class TestEarlyBus : public QObject {
    Q_OBJECT
    QProcess daemon;
    QString address;

private Q_SLOTS:
    void initTestCase() {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (program.isEmpty())
            QSKIP("dbus-daemon is not installed");
        daemon.start(program, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                               QStringLiteral("--print-address")});
        QVERIFY(daemon.waitForStarted());
        QVERIFY(daemon.waitForReadyRead(10000));
        address = QString::fromUtf8(daemon.readLine().trimmed());
        QVERIFY(!address.isEmpty());
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
    }
    void cleanupTestCase() {
        daemon.kill();
        daemon.waitForFinished();
    }

    void connected_off_the_main_thread_serves_it() {
        EarlyBus early;
        early.finish();
        QDBusConnection session = QDBusConnection::sessionBus();
        QVERIFY(session.isConnected());
        Echo echo;
        QVERIFY(session.registerService(QStringLiteral("org.tavimor.test")));
        QVERIFY(session.registerObject(QStringLiteral("/echo"), &echo,
                                       QDBusConnection::ExportAllSlots));

        QDBusConnection other = QDBusConnection::connectToBus(address, QStringLiteral("other"));
        QVERIFY(other.isConnected());
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.tavimor.test"), QStringLiteral("/echo"),
            QStringLiteral("org.tavimor.test.Echo"), QStringLiteral("echo"));
        call << QStringLiteral("Biscuit's dose is due");
        QDBusPendingCallWatcher watcher(other.asyncCall(call));
        QSignalSpy answered(&watcher, &QDBusPendingCallWatcher::finished);
        QVERIFY(answered.wait(10000));
        const QDBusPendingReply<QString> reply = watcher;
        QVERIFY2(reply.isValid(), qPrintable(reply.error().message()));
        QCOMPARE(reply.value(), QStringLiteral("Biscuit's dose is due"));
        QDBusConnection::disconnectFromBus(QStringLiteral("other"));
    }
};

TAVIMOR_TEST_MAIN(TestEarlyBus)
#include "test_early_bus.moc"
