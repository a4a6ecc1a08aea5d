#include "store/clock.h"
#include "store/storage.h"
#include "test_support_core.h"

#include <QDir>

using testing_support::DataFixture;

// The fixture every test stands on: a case must never reach the program's
// own folder, nor inherit the clock another case set.
class TestDataFixture final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A test class that starts its fixture in init() without a cleanup()
    // starts it again over the last case's folder.
    void started_again_the_store_uses_the_new_folder() {
        DataFixture fixture;
        fixture.start();
        const QString first = fixture->app_dir();
        fixture.start();
        QVERIFY(fixture->app_dir() != first);
        QCOMPARE(storage::app_dir(), fixture->app_dir());
        QVERIFY(!QDir(first).exists());
    }

    void stopped_the_clock_and_folder_are_handed_back() {
        const QDateTime set(QDate(2025, 3, 5), QTime(9, 0));
        {
            DataFixture fixture;
            fixture.start(set);
            QCOMPARE(appclock::now(), set);
            DataFixture::set_now(set.addDays(1)); // moved inside a case
        }
        QVERIFY(appclock::now() != set.addDays(1));
        QCOMPARE(storage::app_dir(), QCoreApplication::applicationDirPath());
    }
};

TAVIMOR_GUILESS_TEST_MAIN(TestDataFixture)
#include "test_data_fixture.moc"
