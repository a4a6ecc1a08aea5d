// One running copy of the program per data folder: a second copy is told
// and leaves the folder alone, and a lock left by a crashed copy is taken
// over. Underneath, the store still rereads each file just before writing
// it, so two writers (as the forked children below) never tear a file and
// changes to different files are all kept.
#include "app/application.h"
#include "store/csv.h"
#include "store/file_stamp.h"
#include "store/folder_lock.h"
#include "store/storage.h"
#include "store/store.h"
#include "test_support.h"
#include "ui/dialogs.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
// Runs `work` in a child process; returns its pid.
pid_t spawn(const QString& app, const std::function<void()>& work) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        storage::set_app_dir_for_tests(app);
        int code = 0;
        try {
            work();
        } catch (...) {
            code = 3;
        }
        ::_exit(code);
    }
    return pid;
}

int wait_for(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Every entry under a folder with its bytes and modification time.
QMap<QString, QString> tree(const QString& folder) {
    QMap<QString, QString> out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo fi = it.nextFileInfo();
        QString what = fi.lastModified().toString(Qt::ISODateWithMs);
        if (fi.isFile()) {
            QFile f(fi.absoluteFilePath());
            f.open(QIODevice::ReadOnly);
            what += QString::fromLatin1(f.readAll().toHex());
        }
        out.insert(QDir(folder).relativeFilePath(fi.absoluteFilePath()), what);
    }
    return out;
}

// A state the lock's path can be found in, and what the folder outside the
// data folder should hold afterwards.
struct LockState {
    const char* name;
    std::function<void(const QString& lock, const QString& outside)> make;
    QStringList outside_after;
};

void write_bytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("can't write %s", qPrintable(path));
}

const std::vector<LockState>& lock_states() {
    static const std::vector<LockState> states = {
        {"empty file (killed between its creation and its write)",
         [](const QString& lock, const QString&) { write_bytes(lock, {}); },
         {}},
        {"garbled",
         [](const QString& lock, const QString&) { write_bytes(lock, "\x01\xff zz\n"); },
         {}},
        {"another host's",
         [](const QString& lock, const QString&) {
             write_bytes(lock, "4242\nTavimor\nsome-other-host\n");
         },
         {}},
        {"this host, a process that is gone",
         [](const QString& lock, const QString&) {
             char host[256] = {};
             ::gethostname(host, sizeof host - 1);
             write_bytes(lock, QByteArray("999999\nTavimor\n") + host + "\n");
         },
         {}},
        {"empty .rmlock beside a stale lock",
         [](const QString& lock, const QString&) {
             write_bytes(lock, "999999\nTavimor\nhost\n");
             write_bytes(lock + QStringLiteral(".rmlock"), {});
         },
         {}},
        {"a folder",
         [](const QString& lock, const QString&) { QDir().mkpath(lock + "/inside"); },
         {}},
        {"a dangling link",
         [](const QString& lock, const QString& outside) {
             QFile::link(outside + QStringLiteral("/nothing-here"), lock);
         },
         {}},
        {"a link to a file elsewhere",
         [](const QString& lock, const QString& outside) {
             write_bytes(outside + QStringLiteral("/elsewhere.txt"), "keep!");
             QFile::link(outside + QStringLiteral("/elsewhere.txt"), lock);
         },
         {QStringLiteral("elsewhere.txt")}},
        {"an unreadable file",
         [](const QString& lock, const QString&) {
             write_bytes(lock, "1\n");
             QFile::setPermissions(lock, {});
         },
         {}},
        {"a FIFO",
         [](const QString& lock, const QString&) {
             ::mkfifo(QFile::encodeName(lock).constData(), 0644);
         },
         {}},
    };
    return states;
}

// Another running copy of the program holding the folder, in a process of
// its own; it stays until killed.
class OtherCopy {
public:
    explicit OtherCopy(const QString& app) {
        m_process.start(QStringLiteral(TAVIMOR_STORE_CHILD), {QStringLiteral("hold-lock"), app});
        m_process.waitForReadyRead(30000);
        m_ready = m_process.readAllStandardOutput().trimmed() == "locked";
    }
    ~OtherCopy() { crash(); }
    bool ready() const { return m_ready; }
    qint64 pid() const { return m_process.processId(); }
    // Gone without a word, as a crash or a power cut leaves it.
    void crash() {
        if (m_process.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(m_process.processId()), SIGKILL);
        m_process.waitForFinished(30000);
    }

private:
    QProcess m_process;
    bool m_ready = false;
};
} // namespace

class TestTwoCopies : public QObject {
    Q_OBJECT
    testing_support::DataFixture dir;

private Q_SLOTS:
    void init() { dir.start(); }
    void cleanup() { dir.stop(); }

    void different_files_every_change_kept() {
        storage::data_dir();
        constexpr int N = 60;
        const pid_t a = spawn(dir->app_dir(), [] {
            for (int i = 0; i < N; ++i)
                storage::add_weight(QDate(2025, 1, 1).addDays(i).toString(Qt::ISODate),
                                    20 + i * 0.1);
        });
        const pid_t b = spawn(dir->app_dir(), [] {
            for (int i = 0; i < N; ++i)
                storage::add_reading(QStringLiteral("2025-01-01"), QStringLiteral("07:30"), i,
                                     QStringLiteral("mmol/L"), QStringLiteral("Random"));
        });
        const pid_t c = spawn(dir->app_dir(), [] {
            for (int i = 0; i < N; ++i)
                storage::save_observation(
                    {.date = QDate(2025, 1, 1).addDays(i).toString(Qt::ISODate),
                     .eating = QStringLiteral("Normal")});
        });
        QCOMPARE(wait_for(a), 0);
        QCOMPARE(wait_for(b), 0);
        QCOMPARE(wait_for(c), 0);
        QCOMPARE(storage::load_weights().size(), N);
        QCOMPARE(storage::load_readings().size(), N);
        QCOMPARE(storage::load_observations().size(), N);
    }

    void second_copy_told_and_touches_nothing() {
        // What a restore in flight in the first copy looks like, plus a
        // stray left by a save long ago: a second copy that ran its
        // start-up clean-up would delete them.
        dir->write(storage::PROFILE_FILE, "name,Pelko\r\n");
        QVERIFY(QDir().mkpath(dir->path(QStringLiteral(".restore-staging"))));
        dir->write(QStringLiteral(".restore-staging/weight_log.csv"), "new\r\n");
        dir->write(QStringLiteral(".restore-journal.Ab12Cd.tmp"), "weight_log.csv\n");
        dir->write(QStringLiteral("weight_log.csv.Xy34Zw.tmp"), "half");
        QFile stray(dir->path(QStringLiteral("weight_log.csv.Xy34Zw.tmp")));
        QVERIFY(stray.open(QIODevice::ReadWrite));
        QVERIFY(stray.setFileTime(QDateTime::currentDateTime().addDays(-1),
                                  QFileDevice::FileModificationTime));
        stray.close();

        OtherCopy first(dir->app_dir());
        QVERIFY(first.ready());
        const auto before = tree(dir->data_dir());
        {
            // Home's early reads wait for the lock: read with the folder
            // held elsewhere, they would run the start-up clean-up.
            storage::Store second(dir->app_dir());
            second.begin_taking_lock();
            const quint64 reads = storage::disk::reads();
            EarlyReads early(second);
            early.finish();
            QCOMPARE(storage::disk::reads(), reads);
            QCOMPARE(tree(dir->data_dir()), before);
        }
        dialogs::clear();
        QCOMPARE(run_program(*qApp), 0); // returns at once: no window, no event loop
        const QList<dialogs::Shown> shown = dialogs::shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.at(0).kind, QStringLiteral("information"));
        QCOMPARE(shown.at(0).title, QStringLiteral("Tavimor is already open"));
        QCOMPARE(shown.at(0).text,
                 QStringLiteral("Tavimor is already running on this computer with the same "
                                "records. Use the open window, or close it first.\n\n"
                                "The open copy is process %1.")
                     .arg(first.pid()));
        QCOMPARE(tree(dir->data_dir()), before);

        // The first copy crashes: its lock is stale and the next copy
        // takes it over, and only then clears the leftovers.
        first.crash();
        storage::FolderLock next;
        QCOMPARE(next.take(storage::data_folder_path()), storage::FolderLock::Taken);
        storage::data_dir();
        QVERIFY(!dir->exists(QStringLiteral(".restore-staging")));
        QVERIFY(!dir->exists(QStringLiteral(".restore-journal.Ab12Cd.tmp")));
        QVERIFY(!dir->exists(QStringLiteral("weight_log.csv.Xy34Zw.tmp")));
        QCOMPARE(dir->read(storage::PROFILE_FILE), QByteArray("name,Pelko\r\n"));
    }

    // An installed copy's first start beside a portable copy's records
    // (~/Tavimor/data): asked once; "Start empty" is remembered, "Copy
    // them" brings them over, and the earlier folder is never changed.
    void earlier_copys_records_offered_once() {
        const testing_support::TempDataDir earlier_copy;
        earlier_copy.write(storage::PROFILE_FILE, "name,Pelko\r\n");
        earlier_copy.write(storage::WEIGHT_FILE, "date,weight_kg\r\n2025-03-01,29.9\r\n");
        const auto earlier = tree(earlier_copy.data_dir());
        const storage::Store here(dir->app_dir());
        const QString question =
            QStringLiteral("You have records from a copy of Tavimor in %1. Use them here? They "
                           "will be copied, and the old folder is left as it is.")
                .arg(earlier_copy.app_dir());

        dialogs::clear();
        offer_earlier_records(earlier_copy.app_dir()); // nothing queued: Escape, "Start empty"
        QCOMPARE(dialogs::shown().size(), 1);
        QCOMPARE(dialogs::shown().at(0).kind, QStringLiteral("choice"));
        QCOMPARE(dialogs::shown().at(0).text, question);
        QVERIFY(!dir->exists(storage::PROFILE_FILE));
        dialogs::clear();
        offer_earlier_records(earlier_copy.app_dir());
        QCOMPARE(dialogs::shown().size(), 0); // asked once

        QFile::remove(dir->path(storage::SETTINGS_FILE)); // as on a new account
        dialogs::queue_choice(0);
        offer_earlier_records(earlier_copy.app_dir());
        QCOMPARE(dialogs::shown().size(), 1);
        QCOMPARE(dir->read(storage::WEIGHT_FILE), earlier_copy.read(storage::WEIGHT_FILE));
        QCOMPARE(storage::load_profile().value(QStringLiteral("name")), QStringLiteral("Pelko"));
        dialogs::clear();
        offer_earlier_records(earlier_copy.app_dir()); // records of its own now
        QCOMPARE(dialogs::shown().size(), 0);
        QCOMPARE(tree(earlier_copy.data_dir()), earlier);
    }

    void lock_held_until_its_copy_ends() {
        {
            storage::FolderLock mine;
            QCOMPARE(mine.take(storage::data_folder_path()), storage::FolderLock::Taken);
            OtherCopy other(dir->app_dir());
            QVERIFY(!other.ready()); // kept out while this copy runs
        }
        // Let go with its copy; the file stays, naming nobody who holds it.
        QVERIFY(!storage::FolderLock::held_by_another(storage::data_folder_path()));
        OtherCopy later(dir->app_dir());
        QVERIFY(later.ready());
    }

    void lock_begun_early_is_as_strong() {
        {
            // Begun on its own thread, taken as before: the other copy is kept out.
            storage::FolderLock mine;
            mine.begin_taking(storage::data_folder_path());
            QCOMPARE(mine.take(storage::data_folder_path()), storage::FolderLock::Taken);
            OtherCopy other(dir->app_dir());
            QVERIFY(!other.ready());
        }
        QVERIFY(!storage::FolderLock::held_by_another(storage::data_folder_path()));
        {
            // Another copy holds it: the early take says so.
            OtherCopy first(dir->app_dir());
            QVERIFY(first.ready());
            storage::FolderLock late;
            late.begin_taking(storage::data_folder_path());
            QCOMPARE(late.take(storage::data_folder_path()), storage::FolderLock::HeldElsewhere);
        }
        {
            // Begun on one folder, the program's folder turning out to be
            // another: the lock moves to the program's folder.
            QTemporaryDir elsewhere;
            QVERIFY(elsewhere.isValid());
            storage::FolderLock moved;
            moved.begin_taking(QDir(elsewhere.path()).filePath(QStringLiteral("data")));
            QCOMPARE(moved.take(storage::data_folder_path()), storage::FolderLock::Taken);
            OtherCopy other(dir->app_dir());
            QVERIFY(!other.ready());
            // The first folder is free again.
            OtherCopy there(elsewhere.path());
            QVERIFY(there.ready());
        }
    }

    void no_lock_state_keeps_the_owner_out_data() {
        QTest::addColumn<int>("state");
        for (int i = 0; i < int(lock_states().size()); ++i)
            QTest::newRow(lock_states().at(i).name) << i;
    }
    void no_lock_state_keeps_the_owner_out() {
        // What a kill, a power cut, a copied program folder or a stray hand
        // can leave at the lock's place: the next start opens at once, sets
        // aside (never follows) what isn't an ordinary file, and reads on.
        QFETCH(int, state);
        const LockState& s = lock_states().at(state);
        QTemporaryDir outside;
        QVERIFY(outside.isValid());
        dir->write(storage::PROFILE_FILE, "name,Pelko\r\n");
        s.make(storage::FolderLock::path(storage::data_folder_path()), outside.path());
        QElapsedTimer clock;
        clock.start();
        {
            storage::FolderLock lock;
            QCOMPARE(lock.take(storage::data_folder_path()), storage::FolderLock::Taken);
            QVERIFY(clock.elapsed() < 10000);
            OtherCopy other(dir->app_dir());
            QVERIFY(!other.ready()); // and it is a real lock
        }
        QCOMPARE(dir->read(storage::PROFILE_FILE), QByteArray("name,Pelko\r\n"));
        // Nothing a link pointed at was created or changed.
        QCOMPARE(
            QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            s.outside_after);
        if (QFileInfo::exists(outside.filePath(QStringLiteral("elsewhere.txt"))))
            QCOMPARE(QFile(outside.filePath(QStringLiteral("elsewhere.txt"))).size(), qint64(5));
    }

    void holder_killed_leaves_no_stale_lock() {
        dir->write(storage::PROFILE_FILE, "name,Pelko\r\n");
        OtherCopy first(dir->app_dir());
        QVERIFY(first.ready());
        const auto before = tree(dir->data_dir());
        {
            storage::FolderLock second;
            QCOMPARE(second.take(storage::data_folder_path()), storage::FolderLock::HeldElsewhere);
        }
        QCOMPARE(tree(dir->data_dir()), before); // refused, and nothing touched
        first.crash();                           // SIGKILL: the kernel lets the lock go
        QElapsedTimer clock;
        clock.start();
        storage::FolderLock next;
        QCOMPARE(next.take(storage::data_folder_path()), storage::FolderLock::Taken);
        QVERIFY(clock.elapsed() < 10000);
    }

    void same_file_never_torn() {
        storage::data_dir();
        constexpr int N = 60;
        const pid_t a = spawn(dir->app_dir(), [] {
            for (int i = 0; i < N; ++i)
                storage::set_setting(QStringLiteral("a"), QString::number(i));
        });
        const pid_t b = spawn(dir->app_dir(), [] {
            for (int i = 0; i < N; ++i)
                storage::set_setting(QStringLiteral("b"),
                                     QString(500, QLatin1Char('x')) + QString::number(i));
        });
        QCOMPARE(wait_for(a), 0);
        QCOMPARE(wait_for(b), 0);
        const QByteArray bytes = dir->read(storage::SETTINGS_FILE);
        QVERIFY(bytes.endsWith("\r\n"));
        // Whatever survived is whole: every row is a key and a value that one
        // of the writers wrote, and the last write of the last writer is there.
        const QList<QStringList> rows = csv::parse(bytes);
        QVERIFY(!rows.isEmpty());
        for (const QStringList& r : rows) {
            QCOMPARE(r.size(), 2);
            QVERIFY(r.at(0) == QStringLiteral("a") || r.at(0) == QStringLiteral("b"));
        }
        const QStringList& last = rows.last();
        QVERIFY(last.at(1) == QString::number(N - 1) ||
                last.at(1) == QString(500, QLatin1Char('x')) + QString::number(N - 1));
        QCOMPARE(dir->files(), QStringList{storage::SETTINGS_FILE});
    }
};

TAVIMOR_TEST_MAIN(TestTwoCopies)
#include "test_two_copies.moc"
