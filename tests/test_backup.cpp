// Backup and restore: what goes in, what comes back, and that a restore is
// all-or-nothing whatever the archive holds or wherever it fails.
#include "store/backup.h"
#include "store/clock.h"
#include "store/restore_journal.h"
#include "store/storage.h"
#include "test_support_core.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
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

// A first line that lays a file out as its records (a restore takes only
// files that read back as their tables), before a test's own bytes.
QByteArray head_for(const QString& name) {
    if (name == storage::PROFILE_FILE || name == storage::SETTINGS_FILE)
        return "key,value\r\n";
    if (name == storage::WEIGHT_FILE)
        return "date,weight_kg\r\n";
    return "date,name,curve\r\n"; // each table has one of these columns
}

void fill_all_known(const TempDataDir& dir) {
    for (const QString& n : storage::known_files())
        dir.write(n, head_for(n) + "row of " + n.toUtf8() + ",\"quoted, text\"\r\n\xC3\xA9\r\n");
}

// Every entry under a folder, hidden ones and folders too, with a file's
// bytes: what a test compares to show that nothing at all changed.
QMap<QString, QByteArray> tree(const QString& folder) {
    QMap<QString, QByteArray> out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo fi = it.nextFileInfo();
        QByteArray bytes = fi.isSymLink() ? QByteArray("-> " + fi.symLinkTarget().toUtf8()) : "dir";
        if (fi.isFile() && !fi.isSymLink()) {
            QFile f(fi.absoluteFilePath());
            f.open(QIODevice::ReadOnly);
            bytes = f.readAll();
        }
        out.insert(QDir(folder).relativeFilePath(fi.absoluteFilePath()), bytes);
    }
    return out;
}

// The known data files present, with their bytes.
QMap<QString, QByteArray> known_set(const TempDataDir& dir) {
    QMap<QString, QByteArray> out;
    for (const QString& n : storage::known_files())
        if (dir.exists(n))
            out.insert(n, dir.read(n));
    return out;
}

struct Outcome {
    int code = -1;
    QString out; // "restored N", "saved" or "failed: why"
};

// Runs one store operation in a child process, under strace's fault
// injection when `strace` is given (its filter and injection options).
Outcome run_child(const QStringList& strace, const QStringList& args) {
    QProcess p;
    QStringList all = args;
    QString program = QStringLiteral(TAVIMOR_STORE_CHILD);
    if (!strace.isEmpty()) {
        all = QStringList{QStringLiteral("-f"), QStringLiteral("-o"), QStringLiteral("/dev/null")} +
              strace + QStringList{QStringLiteral("--"), program} + args;
        program = QStandardPaths::findExecutable(QStringLiteral("strace"));
        if (program.isEmpty())
            return {-2, QStringLiteral("strace is not installed (scripts/deps.txt)")};
    }
    p.start(program, all);
    if (!p.waitForFinished(120000))
        return {-3, QStringLiteral("the child did not finish")};
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed()};
}

// A ZIP whose two entries both carry `name`: libzip will not write one, so
// the second name is written different and patched afterwards.
void make_zip_same_name_twice(const QString& path, const QString& name, const QByteArray& first,
                              const QByteArray& last) {
    QString other = name;
    other[other.size() - 1] = QLatin1Char('#');
    make_zip(path, {{name, first}, {other, last}});
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    bytes.replace(other.toUtf8(), name.toUtf8()); // local header and central directory
    f.seek(0);
    f.write(bytes);
}
} // namespace

class TestBackup : public QObject {
    Q_OBJECT
    testing_support::DataFixture dir;
    std::unique_ptr<QTemporaryDir> out;

    QString archive(const QString& name = QStringLiteral("b.zip")) { return out->filePath(name); }

    void expect_restore_fails(const QString& zip_path, const QString& fragment) {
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
        dir.start();
        out = std::make_unique<QTemporaryDir>();
        storage::detail::set_restore_fault_for_tests(-1);
    }
    void cleanup() {
        storage::detail::set_restore_fault_for_tests(-1);
        dir.stop();
        out.reset();
    }

    void default_name() {
        appclock::set_now_for_tests(QDateTime(QDate(2025, 3, 5), QTime(9, 0)));
        QCOMPARE(storage::backup_default_name(), QStringLiteral("Tavimor backup 2025-03-05.zip"));
        appclock::set_now_for_tests(QDateTime());
    }

    void export_takes_every_csv_in_name_order_no_temps() {
        fill_all_known(*dir);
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

    void round_trip_all_nine_byte_identical() {
        fill_all_known(*dir);
        dir->write(QStringLiteral("extra.CSV"), "keep me\r\n");
        const auto before = snapshot(dir->data_dir());
        storage::export_backup(archive());
        for (const QString& n : storage::known_files())
            QFile::remove(dir->path(n));
        dir->write(storage::PROFILE_FILE, "name,Other\r\n");
        QCOMPARE(storage::restore_backup(archive()), 9);
        QCOMPARE(snapshot(dir->data_dir()), before);
    }

    // A backup made before doses were logged holds the other eight files:
    // it restores them and leaves no doses behind, as for any known file an
    // archive lacks.
    void restore_of_an_older_eight_file_backup() {
        fill_all_known(*dir);
        Entries entries;
        for (const QString& n : storage::known_files())
            if (n != storage::DOSES_GIVEN_FILE)
                entries.append({n, head_for(n) + "older " + n.toUtf8() + "\r\n"});
        make_zip(archive(), entries);
        QCOMPARE(storage::backup_contents(archive()).size(), 8);
        QVERIFY(!storage::backup_contents(archive()).contains(storage::DOSES_GIVEN_FILE));
        QCOMPARE(storage::restore_backup(archive()), 8);
        QVERIFY(!dir->exists(storage::DOSES_GIVEN_FILE));
        QCOMPARE(dir->read(storage::PROFILE_FILE),
                 head_for(storage::PROFILE_FILE) + "older dog_profile.csv\r\n");
        QVERIFY(storage::load_doses_given().isEmpty());
    }

    void restore_cases_data() {
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("present");
        const QByteArray w = "date,weight_kg\r\n2025-03-05,20.0\r\n";
        QTest::newRow("only weights removes the other eight")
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
        fill_all_known(*dir);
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

    void restore_thousands_of_entries_only_known_ones_written() {
        fill_all_known(*dir);
        Entries entries;
        for (int i = 0; i < 5000; ++i)
            entries.append({QStringLiteral("junk/%1.csv").arg(i), QByteArray("x")});
        entries.append(
            {QStringLiteral("deep/dir/weight_log.csv"), QByteArray("date,weight_kg\r\n")});
        make_zip(archive(), entries);
        QCOMPARE(storage::restore_backup(archive()), 1);
        QCOMPARE(dir->files(), QStringList{storage::WEIGHT_FILE});
        QCOMPARE(dir->read(storage::WEIGHT_FILE), QByteArray("date,weight_kg\r\n"));
    }

    void restore_last_duplicate_wins() {
        make_zip(archive(),
                 {{"dog_profile.csv", "name,First\r\n"}, {"old/dog_profile.csv", "name,Last\r\n"}});
        QCOMPARE(storage::restore_backup(archive()), 1);
        QCOMPARE(dir->read(storage::PROFILE_FILE), QByteArray("name,Last\r\n"));

        // The very same name twice, which libzip's consistency check calls
        // "File already exists".
        make_zip_same_name_twice(archive(QStringLiteral("twice.zip")), storage::PROFILE_FILE,
                                 "name,First\r\n", "name,Twice\r\n");
        QCOMPARE(storage::restore_backup(archive(QStringLiteral("twice.zip"))), 1);
        QCOMPARE(dir->read(storage::PROFILE_FILE), QByteArray("name,Twice\r\n"));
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
        fill_all_known(*dir);
        if (raw.isEmpty()) {
            make_zip(archive(), entries);
        } else {
            QFile f(archive());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(raw);
        }
        expect_restore_fails(archive(), message);
    }

    void empty_folder_backup_then_restore_fails() {
        storage::export_backup(archive());
        QCOMPARE(entry_names(archive()), QStringList());
        expect_restore_fails(archive(),
                             QStringLiteral("This file doesn't look like a Tavimor backup."));
    }

    void damaged_or_truncated_archive_changes_nothing() {
        fill_all_known(*dir);
        QByteArray big;
        for (int i = 0; i < 20000; ++i)
            big += "2025-03-05,07:30," + QByteArray::number(i) + ",mmol/L,Random,,\r\n";
        make_zip(archive(),
                 {{"weight_log.csv", "date,weight_kg\r\n"}, {"glucose_readings.csv", big}});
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
        expect_restore_fails(archive(QStringLiteral("damaged.zip")), QString());

        QFile t(archive(QStringLiteral("truncated.zip")));
        QVERIFY(t.open(QIODevice::WriteOnly));
        t.write(good.left(good.size() / 2));
        t.close();
        expect_restore_fails(archive(QStringLiteral("truncated.zip")), QString());
    }

    // Archives a few hundred bytes long that inflate to a file of nothing but
    // commas, quotes, newlines or one endless field, under each data file's
    // name: each staged file must read back as its table before the swap,
    // so only the newlines (an empty table) restore. (How long reading such
    // files takes at full size is a benchmark: bench/bench_damaged.cpp.)
    void staged_files_read_back_before_the_swap_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("restored");
        constexpr qsizetype size = qsizetype{4} * 1024 * 1024;
        const QList<std::pair<const char*, QByteArray>> kinds = {
            {"commas", QByteArray(size, ',')},
            {"quotes", QByteArray(size, '"')},
            {"one field", QByteArray(size, 'a')},
            {"newlines", QByteArray(size, '\n')},
        };
        for (const auto& [kind, bytes] : kinds)
            for (const QString& f : storage::known_files())
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1StringView(kind), f)))
                    << f << bytes << (QByteArrayView(kind) == "newlines");
    }
    void staged_files_read_back_before_the_swap() {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, restored);
        fill_all_known(*dir);
        make_zip(archive(), {{file, bytes}});
        const auto before = tree(dir->data_dir());
        if (restored) {
            QCOMPARE(storage::restore_backup(archive()), 1);
            QCOMPARE(storage::load_readings().size(), 0); // and the program reads on
            storage::add_reading(QStringLiteral("2025-03-05"), QStringLiteral("07:30"), 6.1,
                                 QStringLiteral("mmol/L"), QStringLiteral("Random"));
            QCOMPARE(storage::load_readings().size(), 1);
            return;
        }
        try {
            storage::restore_backup(archive());
            QFAIL("restored");
        } catch (const storage::StoreError& e) {
            QCOMPARE(e.description(), QStringLiteral("This backup's %1 isn't laid out as "
                                                     "Tavimor's records, so nothing was restored.")
                                          .arg(file));
        }
        QCOMPARE(tree(dir->data_dir()), before);
    }

    // Zeros compress to almost nothing, so these archives are small on disk.
    void oversized_backup_refused_before_anything_changes_data() {
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<QString>("message"); // empty: restored
        constexpr qsizetype MiB = qsizetype{1024} * 1024;
        const QByteArray mib60(60 * MiB, '\0'), mib63(63 * MiB, '\0');
        QTest::newRow("one file over 64 MiB")
            << Entries{{"weight_log.csv", "date,weight_kg\r\n"},
                       {"glucose_readings.csv", QByteArray(64 * MiB + 1, '\0')}}
            << "This backup holds a file far larger than any Tavimor record "
               "(glucose_readings.csv, 65 MB).";
        QTest::newRow("five files, 303 MiB together, named by the largest")
            << Entries{{"app_settings.csv", mib60},
                       {"curve_exercise.csv", mib60},
                       {"diet_plan.csv", mib60},
                       {"dog_profile.csv", mib63},
                       {"glucose_readings.csv", mib60}}
            << "This backup holds a file far larger than any Tavimor record "
               "(dog_profile.csv, 63 MB).";
        const QByteArray head = "date,time,value,unit,context,note,curve\r\n";
        QTest::newRow("a file of exactly 64 MiB is restored")
            << Entries{{"glucose_readings.csv", head + QByteArray(64 * MiB - head.size(), '\0')}}
            << QString();
    }
    void oversized_backup_refused_before_anything_changes() {
        QFETCH(Entries, entries);
        QFETCH(QString, message);
        fill_all_known(*dir);
        make_zip(archive(), entries);
        const auto before = tree(dir->data_dir());
        if (message.isEmpty()) {
            QCOMPARE(storage::restore_backup(archive()), 1);
            QCOMPARE(dir->read(storage::READINGS_FILE), entries.first().second);
            return;
        }
        try {
            storage::restore_backup(archive());
            QFAIL("restore did not fail");
        } catch (const storage::StoreError& e) {
            QCOMPARE(e.description(), message);
        }
        QCOMPARE(tree(dir->data_dir()), before);
    }

    // An entry whose header claims a few bytes but which inflates to far
    // more: the cap holds while reading, not only on the declared size.
    void zip_bomb_with_false_size_refused() {
        fill_all_known(*dir);
        const QByteArray huge(qsizetype{70} * 1024 * 1024, 'a');
        make_zip(archive(), {{"glucose_readings.csv", huge}});
        QFile f(archive());
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        // The uncompressed size: at 22 in the local header, at 24 in the
        // central directory entry.
        const qsizetype local = bytes.indexOf("PK\x03\x04");
        const qsizetype central = bytes.indexOf("PK\x01\x02");
        QVERIFY(local >= 0 && central > local);
        bytes.replace(local + 22, 4, QByteArray("\x10\0\0\0", 4));
        bytes.replace(central + 24, 4, QByteArray("\x10\0\0\0", 4));
        f.seek(0);
        f.write(bytes);
        f.close();
        expect_restore_fails(archive(), QStringLiteral("far larger than any Tavimor record "
                                                       "(glucose_readings.csv, 65 MB)"));
    }

    // A system call of the restore made to fail, for real, in a child
    // process; then the next start's recovery. Whatever the owner was told
    // must be what the folder holds: "restored" and the archive's one file,
    // or a failure and the whole old set.
    void fault_injected_told_matches_folder_data() {
        QTest::addColumn<QStringList>("strace");
        auto fsync_on_folder = [](const QString& when) {
            return QStringList{
                QStringLiteral("-P"), QStringLiteral("@DATA@"),
                QStringLiteral("-e"), QStringLiteral("trace=fsync"),
                QStringLiteral("-e"), QStringLiteral("inject=fsync:error=EIO:when=") + when};
        };
        auto every = [](const QString& call, const QString& when) {
            return QStringList{QStringLiteral("-e"), QStringLiteral("trace=") + call,
                               QStringLiteral("-e"),
                               QStringLiteral("inject=%1:error=EIO:when=%2").arg(call, when)};
        };
        for (const char* when : {"1", "2", "3", "1+"})
            QTest::newRow(
                qPrintable(QStringLiteral("folder fsync %1").arg(QLatin1StringView(when))))
                << fsync_on_folder(QString::fromLatin1(when));
        QTest::newRow("journal's tidy fails once") << every(QStringLiteral("unlink"), "1");
        for (const char* when : {"1", "2", "3"})
            QTest::newRow(qPrintable(QStringLiteral("any fsync %1").arg(QLatin1StringView(when))))
                << every(QStringLiteral("fsync"), QString::fromLatin1(when));
        for (int when = 1; when <= 11; ++when)
            QTest::newRow(qPrintable(QStringLiteral("rename %1").arg(when)))
                << every(QStringLiteral("rename"), QString::number(when));
        // From a rename on, every later one fails too, so the old files
        // cannot be put back until the next start.
        for (const char* when : {"2+", "3+", "10+"})
            QTest::newRow(qPrintable(QStringLiteral("rename %1").arg(QLatin1StringView(when))))
                << every(QStringLiteral("rename"), QString::fromLatin1(when));
        QTest::newRow("unlink 1") << every(QStringLiteral("unlink"), QStringLiteral("1"));
    }
    void fault_injected_told_matches_folder() {
        QFETCH(QStringList, strace);
        fill_all_known(*dir);
        const auto old_set = known_set(*dir);
        const QByteArray weights = "date,weight_kg\r\n2025-03-05,20.0\r\n";
        make_zip(archive(), {{"weight_log.csv", weights}});
        strace.replaceInStrings(QStringLiteral("@DATA@"), dir->data_dir());

        const Outcome told =
            run_child(strace, {QStringLiteral("restore"), dir->app_dir(), archive()});
        QVERIFY2(told.code == 0 || told.code == 1, qPrintable(told.out));
        if (told.code == 1)
            QVERIFY2(told.out.contains(QString::fromLocal8Bit(std::strerror(EIO))),
                     qPrintable(told.out));
        const Outcome next = run_child({}, {QStringLiteral("recover"), dir->app_dir()});
        QCOMPARE(next.code, 0);

        if (told.code == 0) {
            const QStringList lines = told.out.split(QLatin1Char('\n'));
            QCOMPARE(lines.at(0), QStringLiteral("restored 1"));
            // A folder that can't confirm the swap reached the disk is
            // told, as after any save.
            if (strace.join(QLatin1Char(' ')).contains(QStringLiteral("fsync:error=EIO:when=1+")))
                QCOMPARE(lines.value(1), QStringLiteral("unconfirmed: ") +
                                             QString::fromLocal8Bit(std::strerror(EIO)));
            QCOMPARE(known_set(*dir), (QMap<QString, QByteArray>{{"weight_log.csv", weights}}));
        } else {
            QCOMPARE(known_set(*dir), old_set);
        }
        QCOMPARE(dir->files().filter(QStringLiteral(".restore")), QStringList());
        QVERIFY(!QFileInfo::exists(dir->path(QStringLiteral(".restore-staging"))));
        QVERIFY(!QFileInfo::exists(dir->path(QStringLiteral(".restore-old"))));
    }

    // A restore told made stays made, whatever its tidy-up left behind: the
    // owner logs a dose in the same session, and the next start neither
    // puts the old records back nor finishes the swap again over the dose.
    void restore_then_save_then_restart_data() {
        QTest::addColumn<bool>("nine");      // the backup holds all nine files
        QTest::addColumn<QString>("inject"); // strace's injection on unlink
        for (bool nine : {true, false})
            for (const char* when : {"1", "2", "1+"})
                QTest::newRow(qPrintable(QStringLiteral("%1 files, unlink %2")
                                             .arg(nine ? 9 : 8)
                                             .arg(QLatin1StringView(when))))
                    << nine << QString::fromLatin1(when);
    }
    void restore_then_save_then_restart() {
        QFETCH(bool, nine);
        QFETCH(QString, inject);
        const QByteArray doses_head = "date,time,units,given_by,note\r\n";
        const QByteArray dose = "2025-03-05,07:35,4.5,Sam,\r\n";
        auto records = [&](const QByteArray& dog) {
            QMap<QString, QByteArray> set;
            set.insert(storage::PROFILE_FILE, "name," + dog + "\r\n");
            set.insert(storage::WEIGHT_FILE, "date,weight_kg\r\n2025-01-01,20.0\r\n");
            set.insert(storage::OBS_FILE, "date,eating,drinking,weeing,energy,notes\r\n");
            set.insert(storage::READINGS_FILE, "date,time,value,unit,context,note,curve\r\n");
            set.insert(storage::EXERCISE_FILE, "curve,start,end\r\n");
            set.insert(storage::DIET_FILE, "name,grams,kcal,fat,moist,protein,fibre\r\n");
            set.insert(storage::USER_FOODS_FILE,
                       "name,type,cals_per_g,fat,moist,protein,fibre\r\n");
            set.insert(storage::SETTINGS_FILE, "weight_unit,kg\r\n");
            set.insert(storage::DOSES_GIVEN_FILE,
                       doses_head + "2025-01-01,07:30,4.0," + dog + ",\r\n");
            return set;
        };
        const auto old_set = records("Old");
        for (auto it = old_set.cbegin(); it != old_set.cend(); ++it)
            dir->write(it.key(), it.value());
        QMap<QString, QByteArray> backup = records("Pelko");
        if (!nine)
            backup.remove(storage::DOSES_GIVEN_FILE);
        Entries entries;
        for (auto it = backup.cbegin(); it != backup.cend(); ++it)
            entries.append({it.key(), it.value()});
        make_zip(archive(), entries);

        const Outcome told =
            run_child({QStringLiteral("-e"), QStringLiteral("trace=unlink"), QStringLiteral("-e"),
                       QStringLiteral("inject=unlink:error=EIO:when=") + inject},
                      {QStringLiteral("restore-then-save"), dir->app_dir(), archive()});
        const QStringList lines = told.out.split(QLatin1Char('\n'));
        QVERIFY2(lines.size() >= 2, qPrintable(told.out));
        const bool restored = lines.at(0).startsWith(QStringLiteral("restored"));
        const bool saved = lines.last() == QStringLiteral("saved");
        QCOMPARE(run_child({}, {QStringLiteral("recover"), dir->app_dir()}).code, 0);

        QMap<QString, QByteArray> expected = restored ? backup : old_set;
        if (saved)
            expected[storage::DOSES_GIVEN_FILE] =
                expected.value(storage::DOSES_GIVEN_FILE, doses_head) + dose;
        QCOMPARE(known_set(*dir), expected);
        QVERIFY2(restored, qPrintable(told.out)); // a failing tidy never undoes the restore
        QCOMPARE(dir->files().filter(QStringLiteral(".restore")), QStringList());
        QVERIFY(!QFileInfo::exists(dir->path(QStringLiteral(".restore-old"))));
    }

    // A restore that fails part-way and can't put the old files back says
    // to reopen the program and refuses every save until then, so that no
    // page writes into a folder that is half one set and half the other;
    // the next start puts the old set back.
    void restore_that_cant_be_undone_holds_saves_data() {
        QTest::addColumn<QString>("inject");
        QTest::addColumn<bool>("stuck"); // a file had moved: the old set can't come back now
        QTest::newRow("rename 2+: nothing had moved") << QStringLiteral("2+") << false;
        QTest::newRow("rename 3+") << QStringLiteral("3+") << true;
        QTest::newRow("rename 10+") << QStringLiteral("10+") << true;
    }
    void restore_that_cant_be_undone_holds_saves() {
        QFETCH(QString, inject);
        QFETCH(bool, stuck);
        fill_all_known(*dir);
        const auto old_set = known_set(*dir);
        make_zip(archive(), {{"weight_log.csv", "date,weight_kg\r\n2025-03-05,20.0\r\n"}});
        const Outcome told =
            run_child({QStringLiteral("-e"), QStringLiteral("trace=rename"), QStringLiteral("-e"),
                       QStringLiteral("inject=rename:error=EIO:when=") + inject},
                      {QStringLiteral("restore-then-save"), dir->app_dir(), archive()});
        const QStringList lines = told.out.split(QLatin1Char('\n'));
        QVERIFY2(lines.size() >= 2, qPrintable(told.out));
        QCOMPARE(told.out.contains(QStringLiteral("couldn't put every file back")), stuck);
        if (stuck) {
            QVERIFY2(told.out.contains(QStringLiteral("Please close it and open it again now")),
                     qPrintable(told.out));
            QVERIFY2(lines.last().startsWith(QStringLiteral("failed: Nothing can be saved until "
                                                            "Tavimor has been closed and opened "
                                                            "again")),
                     qPrintable(told.out));
        }
        QVERIFY(lines.at(0).startsWith(QStringLiteral("failed:")));
        QVERIFY(lines.last() != QStringLiteral("saved"));
        QCOMPARE(run_child({}, {QStringLiteral("recover"), dir->app_dir()}).code, 0);
        QCOMPARE(known_set(*dir), old_set);
    }

    // A restore stuck part-way is undone at the next start; a file that was
    // never moved aside stays, even when its bytes are the backup's (a
    // settings file both sets share), rather than leaving with the new set.
    void undone_restore_keeps_old_files_that_equal_the_backups() {
        fill_all_known(*dir);
        const QByteArray shared = "weight_unit,kg\r\n";
        dir->write(storage::SETTINGS_FILE, shared);
        const auto old_set = known_set(*dir);
        make_zip(archive(), {{"dog_profile.csv", "name,Rex\r\n"}, {"app_settings.csv", shared}});
        // Renames: the journal, the profile aside, then every later one fails.
        const Outcome told =
            run_child({QStringLiteral("-e"), QStringLiteral("trace=rename"), QStringLiteral("-e"),
                       QStringLiteral("inject=rename:error=EMFILE:when=3+")},
                      {QStringLiteral("restore"), dir->app_dir(), archive()});
        QVERIFY2(told.out.startsWith(QStringLiteral("failed:")), qPrintable(told.out));
        QCOMPARE(run_child({}, {QStringLiteral("recover"), dir->app_dir()}).code, 0);
        QCOMPARE(known_set(*dir), old_set);
    }

    // A journal found at start-up is followed only as far as the folder
    // proves it; otherwise the old set stays.
    void journal_at_start_up_settled_data() {
        QTest::addColumn<QByteArray>("journal"); // @HASH@: the new weights' SHA-256
        QTest::addColumn<bool>("staged");        // the new weights still in the staging
        QTest::addColumn<bool>("begun");         // ".restore-old" there
        QTest::addColumn<bool>("live_is_new");   // weight_log.csv already the new copy
        QTest::addColumn<bool>("restored");
        const QByteArray older = "weight_log.csv\n";
        const QByteArray v2 = "tavimor restore journal 2\nweight_log.csv\t@SIZE@\t@HASH@\n";
        QTest::newRow("older journal, staging whole: finished")
            << older << true << false << false << true;
        QTest::newRow("older journal, staging gone, never begun: old set kept")
            << older << false << false << false << false;
        QTest::newRow("journal, staging whole: finished") << v2 << true << false << false << true;
        QTest::newRow("journal, staging gone, never begun: old set kept")
            << v2 << false << false << false << false;
        QTest::newRow("journal, staging gone, same bytes live, never begun: old set kept")
            << v2 << false << false << true << false;
        QTest::newRow("journal, begun, new copy in place: finished")
            << v2 << false << true << true << true;
        QTest::newRow("journal, begun, staged file lost: old set put back")
            << v2 << false << true << false << false;
        QTest::newRow("unreadable journal: old set kept")
            << QByteArray("tavimor restore journal 2\nweight_log.csv\tjunk\n") << true << false
            << false << false;
    }
    void journal_at_start_up_settled() {
        QFETCH(QByteArray, journal);
        QFETCH(bool, staged);
        QFETCH(bool, begun);
        QFETCH(bool, live_is_new);
        QFETCH(bool, restored);
        const QByteArray fresh = "date,weight_kg\r\n2025-03-05,20.0\r\n";
        fill_all_known(*dir);
        if (live_is_new && !begun)
            dir->write(storage::WEIGHT_FILE, fresh); // the old weights were the same bytes
        const auto old_set = known_set(*dir);
        journal.replace("@SIZE@", QByteArray::number(fresh.size()));
        journal.replace("@HASH@",
                        QCryptographicHash::hash(fresh, QCryptographicHash::Sha256).toHex());
        dir->write(QStringLiteral(".restore-journal"), journal);
        QDir().mkpath(dir->path(QStringLiteral(".restore-staging")));
        if (staged)
            dir->write(QStringLiteral(".restore-staging/weight_log.csv"), fresh);
        if (begun) {
            // Part-way through the swap: the old files moved aside.
            QDir().mkpath(dir->path(QStringLiteral(".restore-old")));
            for (const QString& n : storage::known_files())
                QVERIFY(
                    QFile::rename(dir->path(n), dir->path(QStringLiteral(".restore-old/") + n)));
        }
        if (live_is_new && begun)
            dir->write(storage::WEIGHT_FILE, fresh);

        storage::data_dir(); // the start-up
        if (restored)
            QCOMPARE(known_set(*dir), (QMap<QString, QByteArray>{{"weight_log.csv", fresh}}));
        else
            QCOMPARE(known_set(*dir), old_set);
        QCOMPARE(dir->files().filter(QStringLiteral(".restore")), QStringList());
        QVERIFY(!QFileInfo::exists(dir->path(QStringLiteral(".restore-staging"))));
        QVERIFY(!QFileInfo::exists(dir->path(QStringLiteral(".restore-old"))));
    }

    // What a restore cut short leaves is cleared at start-up, and a link in
    // its place is removed as a link: nothing outside the data folder goes.
    void start_up_clears_restore_leftovers_never_through_links_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("link_to_folder"); // false: a plain leftover (or link to a file)
        QTest::addColumn<bool>("with_journal");
        QTest::newRow("staging link") << ".restore-staging" << true << false;
        QTest::newRow("old-files link") << ".restore-old" << true << false;
        QTest::newRow("old-files link under a journal") << ".restore-old" << true << true;
        QTest::newRow("staging link under a journal") << ".restore-staging" << true << true;
        QTest::newRow("journal temporary file") << ".restore-journal.Ab12Cd.tmp" << false << false;
        QTest::newRow("journal temporary file as a link")
            << ".restore-journal.Zz99Yy.tmp" << true << false;
    }
    void start_up_clears_restore_leftovers_never_through_links() {
        QFETCH(QString, name);
        QFETCH(bool, link_to_folder);
        QFETCH(bool, with_journal);
        fill_all_known(*dir);
        const auto old_set = known_set(*dir);
        QTemporaryDir outside;
        // Named like data files, so that a swap walking through the link
        // would move or delete them.
        for (const QString& n : {storage::PROFILE_FILE, QStringLiteral("sentinel.txt")}) {
            QFile f(outside.filePath(n));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("outside\n");
        }
        const auto outside_before = tree(outside.path());
        if (link_to_folder)
            QVERIFY(QFile::link(outside.path(), dir->path(name)));
        else
            dir->write(name, "half a journal");
        if (with_journal)
            dir->write(QStringLiteral(".restore-journal"), "weight_log.csv\n");

        storage::data_dir(); // the start-up
        QCOMPARE(tree(outside.path()), outside_before);
        QCOMPARE(known_set(*dir), old_set);
        QCOMPARE(
            QDir(dir->data_dir())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList(old_set.keys()));
    }

    // Listing the folder or reading a file made to fail for real: the
    // backup fails with the system's reason and nothing is written.
    void export_fault_fails_and_writes_nothing_data() {
        QTest::addColumn<QStringList>("strace");
        QTest::addColumn<int>("error");
        // From the first call on: the start-up clean-up lists the folder too.
        auto inject = [](const QString& path, const QString& call, const char* err) {
            return QStringList{
                QStringLiteral("-P"),
                path,
                QStringLiteral("-e"),
                QStringLiteral("trace=") + call,
                QStringLiteral("-e"),
                QStringLiteral("inject=%1:error=%2:when=1+").arg(call, QString::fromLatin1(err))};
        };
        QTest::newRow("listing the folder")
            << inject(QStringLiteral("@DATA@"), QStringLiteral("getdents64"), "EIO") << EIO;
        QTest::newRow("reading a file")
            << inject(QStringLiteral("@DATA@/weight_log.csv"), QStringLiteral("read"), "EIO")
            << EIO;
        QTest::newRow("opening a file")
            << inject(QStringLiteral("@DATA@/weight_log.csv"), QStringLiteral("openat"), "EACCES")
            << EACCES;
        QTest::newRow("looking at a file")
            << inject(QStringLiteral("@DATA@/weight_log.csv"), QStringLiteral("newfstatat"), "EIO")
            << EIO;
    }
    void export_fault_fails_and_writes_nothing() {
        QFETCH(QStringList, strace);
        QFETCH(int, error);
        fill_all_known(*dir);
        strace.replaceInStrings(QStringLiteral("@DATA@"), dir->data_dir());
        const Outcome told =
            run_child(strace, {QStringLiteral("export"), dir->app_dir(), archive()});
        QCOMPARE(told.code, 1);
        QVERIFY2(told.out.startsWith(QStringLiteral("failed: ")), qPrintable(told.out));
        QVERIFY2(told.out.contains(QString::fromLocal8Bit(std::strerror(error))),
                 qPrintable(told.out));
        QCOMPARE(QDir(out->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        // And without the fault the same backup is whole.
        QCOMPARE(run_child({}, {QStringLiteral("export"), dir->app_dir(), archive()}).out,
                 QStringLiteral("saved"));
        QCOMPARE(entry_names(archive()).size(), storage::known_files().size());
    }

    void failure_at_every_step_leaves_folder_as_before_data() {
        QTest::addColumn<int>("step");
        for (int s = 1; s <= 4; ++s)
            QTest::newRow(qPrintable(QString::number(s))) << s;
    }
    void failure_at_every_step_leaves_folder_as_before() {
        QFETCH(int, step);
        fill_all_known(*dir);
        make_zip(archive(), {{"dog_profile.csv", "name,New\r\n"},
                             {"weight_log.csv", "date,weight_kg\r\n2025-03-05,20.0\r\n"}});
        storage::detail::set_restore_fault_for_tests(step);
        expect_restore_fails(archive(), QStringLiteral("Injected failure"));
        QVERIFY(!QFileInfo::exists(dir->path(QStringLiteral(".restore-staging"))));
        QVERIFY(!QFileInfo::exists(dir->path(QStringLiteral(".restore-old"))));
    }

    // A kill after the journal was written: the next start finishes the swap.
    void interrupted_swap_finished_on_next_start() {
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
    void interrupted_staging_discarded_on_next_start() {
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

    // An earlier copy's records (a portable copy's data folder) come over as
    // a restore of them; the earlier folder, with a restore of its own half
    // done, is only read: nothing in it is put right, moved or deleted.
    void records_copied_from_an_earlier_folder_leave_it_as_it_was() {
        const TempDataDir earlier_copy;
        fill_all_known(earlier_copy);
        const QString earlier = earlier_copy.data_dir();
        earlier_copy.write(QStringLiteral(".restore-journal"), "weight_log.csv\n");
        earlier_copy.write(QStringLiteral("notes.txt"), "mine");
        const auto before = tree(earlier);
        QVERIFY(storage::holds_records(earlier));
        {
            const storage::Store here(dir->app_dir()); // the copy that takes them
            QVERIFY(!storage::holds_records(dir->data_dir()));
            QCOMPARE(storage::copy_records_from(earlier), int(storage::known_files().size()));
        }
        for (const QString& n : storage::known_files())
            QCOMPARE(dir->read(n), earlier_copy.read(n));
        QVERIFY(!dir->exists(QStringLiteral("notes.txt")));
        QCOMPARE(tree(earlier), before);
        QVERIFY(storage::holds_records(dir->data_dir()));

        // A file that isn't laid out as its records stops the copy whole.
        const TempDataDir damaged;
        damaged.write(storage::PROFILE_FILE, "name,Pelko\r\n");
        damaged.write(storage::WEIGHT_FILE, QByteArray(300, ','));
        const storage::Store here(dir->app_dir());
        const auto mine = known_set(*dir);
        QVERIFY_THROWS_EXCEPTION(storage::StoreError,
                                 storage::copy_records_from(damaged.data_dir()));
        QCOMPARE(known_set(*dir), mine);
    }

    void export_to_unwritable_place_fails() {
        fill_all_known(*dir);
        QVERIFY_THROWS_EXCEPTION(storage::StoreError, storage::export_backup(QStringLiteral(
                                                          "/nonexistent/folder/b.zip")));
    }

    // The look before a restore names what the archive holds, by base name
    // and in the store's order, and changes nothing anywhere.
    void contents_known_names_only_read_only() {
        fill_all_known(*dir);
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

TAVIMOR_GUILESS_TEST_MAIN(TestBackup)
#include "test_backup.moc"
