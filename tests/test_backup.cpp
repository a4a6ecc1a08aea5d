// Backup and restore: what goes in, what comes back, and that a restore is
// all-or-nothing whatever the archive holds or wherever it fails.
#include "store/backup.h"
#include "store/clock.h"
#include "store/storage.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <zip.h>

using testing_support::TempDataDir;

namespace {
using Entries = QList<QPair<QString, QByteArray>>;

// Writes a ZIP with the given entries in order.
void make_zip(const QString& path, const Entries& entries) {
    if (entries.isEmpty()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
        return;
    }
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    QVERIFY(za);
    QList<QByteArray> keep = {};
    for (const auto& [name, bytes] : entries) {
        keep.append(bytes);
        zip_source_t* src = zip_source_buffer(za, keep.last().constData(), keep.last().size(), 0);
        QVERIFY(zip_file_add(za, name.toUtf8().constData(), src, 0) >= 0);
    }
    QCOMPARE(zip_close(za), 0);
}

QStringList entry_names(const QString& path) {
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!za)
        return {QStringLiteral("<not a zip>")};
    QStringList names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i)
        names.append(QString::fromUtf8(zip_get_name(za, zip_uint64_t(i), 0)));
    zip_discard(za);
    return names;
}

QMap<QString, QByteArray> snapshot(const QString& folder) {
    QMap<QString, QByteArray> out;
    for (const QString& n : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        QFile f(QDir(folder).filePath(n));
        f.open(QIODevice::ReadOnly);
        out.insert(n, f.readAll());
    }
    return out;
}

void fill_all_eight(const TempDataDir& dir) {
    for (const QString& n : storage::known_files())
        dir.write(n, "row of " + n.toUtf8() + ",\"quoted, text\"\r\n\xC3\xA9\r\n");
}
} // namespace

class TestBackup : public QObject {
    Q_OBJECT
    std::unique_ptr<TempDataDir> dir;
    std::unique_ptr<QTemporaryDir> out;

    QString archive(const QString& name = QStringLiteral("b.zip")) { return out->filePath(name); }

    void expectRestoreFails(const QString& zip_path, const QString& fragment) {
        const auto before = snapshot(dir->data_dir());
        try {
            storage::restore_backup(zip_path);
            QFAIL("restore did not fail");
        } catch (const storage::StoreError& e) {
            QVERIFY2(e.description().contains(fragment), qPrintable(e.description()));
        }
        QCOMPARE(snapshot(dir->data_dir()), before);
    }

private Q_SLOTS:
    void init() {
        dir = std::make_unique<TempDataDir>();
        out = std::make_unique<QTemporaryDir>();
        storage::detail::set_restore_fault_for_tests(-1);
    }
    void cleanup() {
        storage::detail::set_restore_fault_for_tests(-1);
        dir.reset();
        out.reset();
    }

    void defaultName() {
        appclock::set_now_for_tests(QDateTime(QDate(2025, 3, 5), QTime(9, 0)));
        QCOMPARE(storage::backup_default_name(), QStringLiteral("Tavimor backup 2025-03-05.zip"));
        appclock::set_now_for_tests(QDateTime());
    }

    void export_takesEveryCsvInNameOrder_noTemps() {
        fill_all_eight(*dir);
        dir->write(QStringLiteral("extra.CSV"), "x\r\n");
        dir->write(QStringLiteral("dog_profile.csv.Ab12.tmp"), "half");
        dir->write(QStringLiteral("notes.txt"), "no");
        storage::export_backup(archive());
        QStringList expected = storage::known_files();
        expected.append(QStringLiteral("extra.CSV"));
        std::sort(expected.begin(), expected.end());
        QCOMPARE(entry_names(archive()), expected);
        QCOMPARE(QDir(out->path()).entryList(QDir::Files), QStringList{QStringLiteral("b.zip")});
    }

    void roundTrip_allEightByteIdentical() {
        fill_all_eight(*dir);
        dir->write(QStringLiteral("extra.CSV"), "keep me\r\n");
        const auto before = snapshot(dir->data_dir());
        storage::export_backup(archive());
        for (const QString& n : storage::known_files())
            QFile::remove(dir->path(n));
        dir->write(storage::PROFILE_FILE, "name,Other\r\n");
        QCOMPARE(storage::restore_backup(archive()), 8);
        QCOMPARE(snapshot(dir->data_dir()), before);
    }

    void restore_cases_data() {
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("present");
        const QByteArray w = "date,weight_kg\r\n2025-03-05,20.0\r\n";
        QTest::newRow("only weights removes the other seven")
            << Entries{{"weight_log.csv", w}} << 1 << QStringList{"weight_log.csv"};
        QTest::newRow("entries inside folders")
            << Entries{{"backup/dog_profile.csv", "name,Rex\r\n"}, {"a\\b\\weight_log.csv", w}} << 2
            << QStringList{"dog_profile.csv", "weight_log.csv"};
        QTest::newRow("case must match")
            << Entries{{"Dog_Profile.csv", "name,X\r\n"}, {"weight_log.csv", w}} << 1
            << QStringList{"weight_log.csv"};
        QTest::newRow("hostile paths land in the data folder only")
            << Entries{{"../../dog_profile.csv", "name,Up\r\n"},
                       {"/etc/weight_log.csv", w},
                       {"C:\\x\\observations.csv", "date\r\n"},
                       {"../evil.csv", "x"}}
            << 3 << QStringList{"dog_profile.csv", "observations.csv", "weight_log.csv"};
    }
    void restore_cases() {
        QFETCH(Entries, entries);
        QFETCH(int, count);
        QFETCH(QStringList, present);
        fill_all_eight(*dir);
        dir->write(QStringLiteral("extra.CSV"), "stays\r\n");
        make_zip(archive(), entries);
        QCOMPARE(storage::restore_backup(archive()), count);
        QStringList expected = present;
        expected.append(QStringLiteral("extra.CSV"));
        std::sort(expected.begin(), expected.end());
        QCOMPARE(dir->files(), expected);
        QCOMPARE(dir->read(QStringLiteral("extra.CSV")), QByteArray("stays\r\n"));
        QVERIFY(!QFile::exists(QDir(out->path()).filePath(QStringLiteral("evil.csv"))));
        QVERIFY(!QFile::exists(QDir(dir->app_dir()).filePath(QStringLiteral("evil.csv"))));
    }

    void restore_thousandsOfEntries_onlyKnownOnesWritten() {
        fill_all_eight(*dir);
        Entries entries;
        for (int i = 0; i < 5000; ++i)
            entries.append({QStringLiteral("junk/%1.csv").arg(i), QByteArray("x")});
        entries.append({QStringLiteral("deep/dir/weight_log.csv"), QByteArray("w\r\n")});
        make_zip(archive(), entries);
        QCOMPARE(storage::restore_backup(archive()), 1);
        QCOMPARE(dir->files(), QStringList{storage::WEIGHT_FILE});
        QCOMPARE(dir->read(storage::WEIGHT_FILE), QByteArray("w\r\n"));
    }

    void restore_lastDuplicateWins() {
        make_zip(archive(),
                 {{"dog_profile.csv", "name,First\r\n"}, {"old/dog_profile.csv", "name,Last\r\n"}});
        QCOMPARE(storage::restore_backup(archive()), 1);
        QCOMPARE(dir->read(storage::PROFILE_FILE), QByteArray("name,Last\r\n"));
    }

    void restore_refusals_data() {
        QTest::addColumn<QByteArray>("raw"); // a whole file, or empty to use `entries`
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty archive")
            << QByteArray() << Entries{} << "This file doesn't look like a Tavimor backup.";
        QTest::newRow("only unknown names")
            << QByteArray() << Entries{{"extra.CSV", "x"}, {"readme.txt", "y"}}
            << "This file doesn't look like a Tavimor backup.";
        QTest::newRow("not a zip") << QByteArray("date,weight\r\nnot a zip at all\r\n") << Entries{}
                                   << "Not a zip archive";
    }
    void restore_refusals() {
        QFETCH(QByteArray, raw);
        QFETCH(Entries, entries);
        QFETCH(QString, message);
        fill_all_eight(*dir);
        if (raw.isEmpty()) {
            make_zip(archive(), entries);
        } else {
            QFile f(archive());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(raw);
        }
        expectRestoreFails(archive(), message);
    }

    void emptyFolder_backupThenRestoreFails() {
        storage::export_backup(archive());
        QCOMPARE(entry_names(archive()), QStringList());
        expectRestoreFails(archive(),
                           QStringLiteral("This file doesn't look like a Tavimor backup."));
    }

    void damagedOrTruncatedArchive_changesNothing() {
        fill_all_eight(*dir);
        QByteArray big;
        for (int i = 0; i < 20000; ++i)
            big += "2025-03-05,07:30," + QByteArray::number(i) + ",mmol/L,Random,,\r\n";
        make_zip(archive(), {{"weight_log.csv", "w\r\n"}, {"glucose_readings.csv", big}});
        QFile f(archive());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray good = f.readAll();
        f.close();

        QByteArray damaged = good;
        for (int i = 200; i < 260; ++i)
            damaged[i] = char(damaged[i] ^ 0x5A); // inside the compressed readings
        QFile d(archive(QStringLiteral("damaged.zip")));
        QVERIFY(d.open(QIODevice::WriteOnly));
        d.write(damaged);
        d.close();
        expectRestoreFails(archive(QStringLiteral("damaged.zip")), QString());

        QFile t(archive(QStringLiteral("truncated.zip")));
        QVERIFY(t.open(QIODevice::WriteOnly));
        t.write(good.left(good.size() / 2));
        t.close();
        expectRestoreFails(archive(QStringLiteral("truncated.zip")), QString());
    }

    void zipBomb_refused() {
        fill_all_eight(*dir);
        // 300 MB of one byte compresses to a few hundred kilobytes.
        const QByteArray huge(300 * 1024 * 1024, 'a');
        make_zip(archive(), {{"glucose_readings.csv", huge}});
        expectRestoreFails(archive(), QStringLiteral("far larger"));
    }

    void failureAtEveryStep_leavesFolderAsBefore_data() {
        QTest::addColumn<int>("step");
        for (int s = 1; s <= 4; ++s)
            QTest::newRow(qPrintable(QString::number(s))) << s;
    }
    void failureAtEveryStep_leavesFolderAsBefore() {
        QFETCH(int, step);
        fill_all_eight(*dir);
        make_zip(archive(), {{"dog_profile.csv", "name,New\r\n"}, {"weight_log.csv", "new\r\n"}});
        storage::detail::set_restore_fault_for_tests(step);
        expectRestoreFails(archive(), QStringLiteral("Injected failure"));
        QVERIFY(!QFileInfo::exists(dir->path(QStringLiteral(".restore-staging"))));
        QVERIFY(!QFileInfo::exists(dir->path(QStringLiteral(".restore-old"))));
    }

    // A kill after the journal was written: the next start finishes the swap.
    void interruptedSwap_finishedOnNextStart() {
        QTemporaryDir app;
        const QString data = QDir(app.path()).filePath(QStringLiteral("data"));
        QDir().mkpath(data + QStringLiteral("/.restore-staging"));
        QDir().mkpath(data + QStringLiteral("/.restore-old"));
        auto put = [](const QString& path, const QByteArray& bytes) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        // Half-way: the profile is already swapped in, the weights not yet,
        // and the old settings (not in the backup) still live.
        put(data + QStringLiteral("/.restore-journal"), "dog_profile.csv\nweight_log.csv\n");
        put(data + QStringLiteral("/dog_profile.csv"), "name,New\r\n");
        put(data + QStringLiteral("/.restore-old/dog_profile.csv"), "name,Old\r\n");
        put(data + QStringLiteral("/weight_log.csv"), "old weights\r\n");
        put(data + QStringLiteral("/.restore-staging/weight_log.csv"), "new weights\r\n");
        put(data + QStringLiteral("/app_settings.csv"), "old,settings\r\n");
        storage::set_app_dir_for_tests(app.path());
        QCOMPARE(storage::load_profile().value(QStringLiteral("name")), QStringLiteral("New"));
        QCOMPARE(
            QDir(data).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot),
            (QStringList{"dog_profile.csv", "weight_log.csv"}));
        QFile w(data + QStringLiteral("/weight_log.csv"));
        QVERIFY(w.open(QIODevice::ReadOnly));
        QCOMPARE(w.readAll(), QByteArray("new weights\r\n"));
    }

    // A kill before the journal: the staging is thrown away, old files stay.
    void interruptedStaging_discardedOnNextStart() {
        QTemporaryDir app;
        const QString data = QDir(app.path()).filePath(QStringLiteral("data"));
        QDir().mkpath(data + QStringLiteral("/.restore-staging"));
        QFile s(data + QStringLiteral("/.restore-staging/dog_profile.csv"));
        QVERIFY(s.open(QIODevice::WriteOnly));
        s.write("name,Half\r\n");
        s.close();
        QFile p(data + QStringLiteral("/dog_profile.csv"));
        QVERIFY(p.open(QIODevice::WriteOnly));
        p.write("name,Old\r\n");
        p.close();
        storage::set_app_dir_for_tests(app.path());
        QCOMPARE(storage::load_profile().value(QStringLiteral("name")), QStringLiteral("Old"));
        QVERIFY(!QFileInfo::exists(data + QStringLiteral("/.restore-staging")));
    }

    void exportToUnwritablePlace_fails() {
        fill_all_eight(*dir);
        QVERIFY_THROWS_EXCEPTION(storage::StoreError, storage::export_backup(QStringLiteral(
                                                          "/nonexistent/folder/b.zip")));
    }

    // The look before a restore names what the archive holds, by base name
    // and in the store's order, and changes nothing anywhere.
    void contents_knownNamesOnly_readOnly() {
        fill_all_eight(*dir);
        make_zip(archive(), {{"settings/app_settings.csv", "s"},
                             {"Dog_Profile.csv", "p"},
                             {"weight_log.csv", "w"},
                             {"old\\weight_log.csv", "w2"},
                             {"extra.csv", "x"}});
        const auto data_before = snapshot(dir->data_dir());
        const auto archive_before = snapshot(out->path());
        QCOMPARE(storage::backup_contents(archive()),
                 (QStringList{storage::WEIGHT_FILE, storage::SETTINGS_FILE}));
        QCOMPARE(snapshot(dir->data_dir()), data_before);
        QCOMPARE(snapshot(out->path()), archive_before);

        make_zip(archive(), {});
        QCOMPARE(storage::backup_contents(archive()), QStringList());
        QFile f(archive());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("date,weight\r\nnot a zip\r\n");
        f.close();
        QVERIFY_THROWS_EXCEPTION(storage::StoreError, storage::backup_contents(archive()));
    }
};

TAVIMOR_TEST_MAIN(TestBackup)
#include "test_backup.moc"
