// What main starts beside Qt's start, in main's order: the desktop's font
// configuration loaded on a thread before the application object exists
// (EarlyWork with fonts::prepare) leaves the program's own faces to load as they would, and
// the session bus connected on a thread while the fonts load (connect_session_bus as EarlyWork)
// serves the main thread afterwards: an object the main thread offers on it
// answers a call made from another connection, as a notification server's
// reply or a screen reader's question arrives. The bus case runs against a
// dbus-daemon of its own; skipped where there is none. The header logo read
// on a thread of its own once the application object exists (read_logo)
// is the logo, and the image plugins that read loaded serve the main thread.
#include "app/application.h"
#include "app/dog_app.h"
#include "test_support.h"
#include "ui/fonts.h"

#include <QBuffer>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFontInfo>
#include <QImageReader>
#include <QImageWriter>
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

class TestEarlyStart : public QObject {
    Q_OBJECT
    QProcess daemon;

private Q_SLOTS:
    void cleanupTestCase() {
        if (daemon.state() == QProcess::NotRunning)
            return;
        daemon.kill();
        daemon.waitForFinished();
    }

    void faces_load_after_the_configuration_loaded_early() {
        // main's order was kept by this test's own main (below).
        QCOMPARE(fonts::family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(QFontInfo(fonts::at_points(11)).family(), QStringLiteral("DejaVu Sans"));
        QFont oblique = fonts::at_points(11);
        oblique.setItalic(true);
        QCOMPARE(QFontInfo(oblique).styleName(), QStringLiteral("Oblique"));
    }

    void logo_read_early_and_images_after_it() {
        const QImage logo = logo_image(); // read by main's thread, or waited for
        QCOMPARE(logo.size(), LOGO_SIZE);
        QCOMPARE(logo.convertToFormat(QImage::Format_ARGB32),
                 QImage(LOGO_ICON).convertToFormat(QImage::Format_ARGB32));
        // A format only a plugin reads and writes, on the main thread.
        if (!QImageWriter::supportedImageFormats().contains("jpeg"))
            QSKIP("no JPEG image plugin");
        QBuffer bytes;
        QVERIFY(bytes.open(QIODevice::WriteOnly));
        QVERIFY(logo.save(&bytes, "JPEG"));
        bytes.close();
        QVERIFY(bytes.open(QIODevice::ReadOnly));
        QImageReader reader(&bytes);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        QCOMPARE(reader.read().size(), LOGO_SIZE);
    }

    void connected_off_the_main_thread_serves_it() {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (program.isEmpty())
            QSKIP("dbus-daemon is not installed");
        daemon.start(program, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                               QStringLiteral("--print-address")});
        QVERIFY(daemon.waitForStarted());
        QVERIFY(daemon.waitForReadyRead(10000));
        const QString address = QString::fromUtf8(daemon.readLine().trimmed());
        QVERIFY(!address.isEmpty());
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());

        EarlyWork early(connect_session_bus);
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

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    EarlyWork early_fonts(fonts::prepare);
    QApplication app(argc, argv);
    EarlyWork early_logo(read_logo);
    early_fonts.finish();
    testing_support::prepare_gui_test(); // loads the faces, as main's set-up does
    TestEarlyStart tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "test_early_start.moc"
