// The store under real system-call failures: strace fails one call of a
// child process (this same program, run for one store operation), and a
// pipe or an oversized file stands where a data file should be. A file
// that cannot be read is an error, never "no records"; a save is told as
// made exactly when its new content is in place; start-up tells an
// unreadable file and leaves it alone.
#include "app/main_window.h"
#include "app/page_factory.h"
#include "pages/reports_page.h"
#include "store/storage.h"
#include "store/store.h"
#include "test_support.h"
#include "tools/store_ops.h"
#include "ui/dialogs.h"
#include "ui/page.h"

#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

using store_ops::Files;

namespace {

QString self_path;

// ---------------------------------------------------------------- the child

int child_store_op(const QString& op_name, const QString& app, const QString& aside) {
    const store_ops::Op* op = store_ops::find(op_name);
    if (!op)
        return 3;
    const storage::Store store(app); // the child's store, as the program holds one
    QByteArray out;
    try {
        op->run(aside);
        out = "done\n";
        for (const QString& note : storage::take_unconfirmed())
            out += "unconfirmed: " + note.toUtf8() + '\n';
    } catch (const storage::StoreError& e) {
        out = "failed: " + e.description().toUtf8() + '\n';
    }
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    return 0;
}

// The owner adds a weigh-in on the Weight page; prints each box shown.
int child_weigh_in(const QString& app) {
    const storage::Store store(app); // the child's store, as the program holds one
    std::unique_ptr<Page> page(PageFactory::standard().weight(nullptr));
    page->findChild<QDoubleSpinBox*>(QStringLiteral("weighValue"))->setValue(31.4);
    testing_support::find_button(page.get(), QStringLiteral("Add weigh-in"))->click();
    for (const dialogs::Shown& s : dialogs::shown()) {
        const QByteArray line =
            (s.kind + u'|' + s.title + u'|' + s.text).toUtf8().replace('\n', ' ');
        std::printf("%s\n", line.constData());
    }
    return 0;
}

// The owner types notes for the sitter on the Reports page and then saves a
// backup; prints each box shown.
int child_sitter_notes(const QString& app) {
    const storage::Store store(app); // the child's store, as the program holds one
    std::unique_ptr<Page> page(PageFactory::standard().reports(nullptr));
    auto* notes = page->findChild<QPlainTextEdit*>(QStringLiteral("sitterNotes"));
    QTest::keyClicks(notes, QStringLiteral("Walk at noon"));
    QTest::qWait(ReportsPage::NOTES_SAVE_DELAY_MS * 3); // the notes' own save
    dialogs::queue_file_name(QDir(app).filePath(QStringLiteral("backup.zip")));
    testing_support::find_button(page.get(), QStringLiteral("Save a backup\u2026"))->click();
    for (const dialogs::Shown& s : dialogs::shown()) {
        const QByteArray line =
            (s.kind + u'|' + s.title + u'|' + s.text).toUtf8().replace('\n', ' ');
        std::printf("%s\n", line.constData());
    }
    return 0;
}

// The program starts on that folder and the owner looks through every
// section; prints each box shown, and "built" once every page stands.
int child_start_up(const QString& app) {
    const storage::Store store(app); // the child's store, as the program holds one
    MainWindow w;
    if (!testing_support::wait_for_all_pages(w))
        return 1;
    const auto print = [](qsizetype from) {
        for (qsizetype i = from; i < dialogs::shown().size(); ++i) {
            const dialogs::Shown& s = dialogs::shown().at(i);
            std::printf(
                "%s\n",
                (s.kind + u'|' + s.title + u'|' + s.text).toUtf8().replace('\n', ' ').constData());
        }
    };
    print(0);
    std::printf("built\n");
    const qsizetype told = dialogs::shown().size();
    auto* nav = w.findChild<QListWidget*>(QStringLiteral("nav"));
    for (int i = 0; i < nav->count(); ++i) {
        nav->setCurrentRow(i);
        QCoreApplication::processEvents();
    }
    print(told);
    return 0;
}

struct Run {
    QString out;
    bool done() const { return out.startsWith(QStringLiteral("done")); }
};

// Runs this program's child mode under strace with `strace_args`.
Run traced(const QStringList& strace_args, const QStringList& child_args) {
    QProcess p;
    p.start(QStringLiteral("strace"), QStringList{QStringLiteral("-f"), QStringLiteral("-qq"),
                                                  QStringLiteral("-o"), QStringLiteral("/dev/null")}
                                          << strace_args << self_path << child_args);
    if (!p.waitForFinished(60000))
        p.kill();
    p.waitForFinished();
    const QString out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    return {out.isEmpty() ? QString::fromUtf8(p.readAllStandardError()).trimmed() : out};
}

QString reason(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

// A program folder seeded with months of records, and what one operation
// makes of it when nothing fails.
struct Seeded {
    QTemporaryDir work;
    QString app, aside;
    Files before, after;

    explicit Seeded(const QString& op) {
        app = work.filePath(QStringLiteral("app"));
        aside = work.filePath(QStringLiteral("aside"));
        before = store_ops::seed(app, aside);
        const QString clean = work.filePath(QStringLiteral("clean"));
        store_ops::write_files(clean, before);
        storage::set_app_dir_for_tests(clean);
        store_ops::find(op)->run(aside);
        storage::take_unconfirmed();
        after = store_ops::read_files(clean);
        storage::set_app_dir_for_tests(app);
        storage::data_dir(); // the first touch, done before the child starts
    }
    QString data(const QString& file = QString()) const {
        return QDir(app).filePath(QStringLiteral("data/") + file);
    }
};

const QString STATS = QStringLiteral("fstat,newfstatat,statx");

} // namespace

class TestFaultInjection final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
            QSKIP("strace is not installed");
    }

    // The file is there but cannot be looked at, opened or read: the save
    // fails with the reason and writes nothing.
    void read_failure_is_an_error_and_nothing_is_written_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("calls");
        QTest::addColumn<int>("error");
        QTest::newRow("today's observation, stat")
            << "save_observation" << storage::OBS_FILE << STATS << EIO;
        QTest::newRow("today's observation, open")
            << "save_observation" << storage::OBS_FILE << "openat" << EACCES;
        QTest::newRow("profile, stat") << "save_profile" << storage::PROFILE_FILE << STATS << EIO;
        QTest::newRow("profile, read") << "save_profile" << storage::PROFILE_FILE << "read" << EIO;
        QTest::newRow("reading removed, stat")
            << "delete_reading" << storage::READINGS_FILE << STATS << EIO;
        QTest::newRow("weights cleared, stat or unlink")
            << "clear_weights" << storage::WEIGHT_FILE << STATS + QStringLiteral(",unlink,unlinkat")
            << EIO;
        QTest::newRow("weigh-in, read") << "add_weight" << storage::WEIGHT_FILE << "read" << EIO;
        QTest::newRow("setting, stat") << "set_setting" << storage::SETTINGS_FILE << STATS << EIO;
        QTest::newRow("own food removed, open")
            << "delete_user_food" << storage::USER_FOODS_FILE << "openat" << EMFILE;
        QTest::newRow("diet, its settings unreadable")
            << "save_diet" << storage::SETTINGS_FILE << STATS << EIO;
        QTest::newRow("dose logged, read")
            << "add_dose_given" << storage::DOSES_GIVEN_FILE << "read" << EIO;
        QTest::newRow("dose removed, open")
            << "delete_dose_given" << storage::DOSES_GIVEN_FILE << "openat" << EACCES;
    }
    void read_failure_is_an_error_and_nothing_is_written() {
        QFETCH(QString, op);
        QFETCH(QString, file);
        QFETCH(QString, calls);
        QFETCH(int, error);
        const Seeded s(op);
        const Run r = traced({QStringLiteral("-P"), s.data(file), QStringLiteral("-e"),
                              QStringLiteral("trace=") + calls, QStringLiteral("-e"),
                              QStringLiteral("inject=%1:error=%2:when=1")
                                  .arg(calls, QString::fromLatin1(error == EIO      ? "EIO"
                                                                  : error == EACCES ? "EACCES"
                                                                                    : "EMFILE"))},
                             {QStringLiteral("--store-op"), op, s.app, s.aside});
        QVERIFY2(r.out.startsWith(QStringLiteral("failed: ")), qPrintable(r.out));
        QVERIFY2(r.out.contains(file) && r.out.contains(reason(error)), qPrintable(r.out));
        QCOMPARE(store_ops::read_files(s.app), s.before);
        QCOMPARE(QDir(s.data()).entryList({QStringLiteral("*.tmp")}, QDir::Files), QStringList());
    }

    // The rename is the commit point: a folder sync that fails afterwards
    // is tried again, and when it keeps failing the save is still told as
    // made, with the reason noted.
    void folder_sync_fails_after_rename_save_is_made_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("when");
        QTest::addColumn<bool>("unconfirmed");
        QTest::newRow("weigh-in, once") << "add_weight"
                                        << "1" << false;
        QTest::newRow("weigh-in, always") << "add_weight"
                                          << "1+" << true;
        QTest::newRow("reading, always") << "add_reading"
                                         << "1+" << true;
        QTest::newRow("weights cleared, always") << "clear_weights"
                                                 << "1+" << true;
        QTest::newRow("diet, once") << "save_diet"
                                    << "1" << false;
        QTest::newRow("diet, always") << "save_diet"
                                      << "1+" << true;
    }
    void folder_sync_fails_after_rename_save_is_made() {
        QFETCH(QString, op);
        QFETCH(QString, when);
        QFETCH(bool, unconfirmed);
        const Seeded s(op);
        // Only the data folder's own handle is synced by path; the files'
        // syncs go through untouched.
        const Run r =
            traced({QStringLiteral("-P"), QDir(s.data()).absolutePath(), QStringLiteral("-e"),
                    QStringLiteral("trace=fsync"), QStringLiteral("-e"),
                    QStringLiteral("inject=fsync:error=EIO:when=") + when},
                   {QStringLiteral("--store-op"), op, s.app, s.aside});
        QVERIFY2(r.done(), qPrintable(r.out));
        QCOMPARE(store_ops::read_files(s.app), s.after);
        QCOMPARE(r.out.contains(QStringLiteral("unconfirmed: ") + reason(EIO)), unconfirmed);
    }

    // The diet is two files, saved both or neither, also when the disk
    // fails for good between its renames (goes read-only): the owner is
    // told the failing call's reason, and the next start has the old pair.
    // A link that keeps failing is no reason at all: the store makes its
    // temporary files itself and never links one into place.
    void diet_both_or_neither_under_a_lasting_failure_data() {
        QTest::addColumn<QString>("inject");
        QTest::addColumn<int>("error"); // 0: the save is made
        QTest::newRow("read-only from the diet's rename on")
            << "rename:error=EROFS:when=2+" << EROFS;
        QTest::newRow("read-only from the settings' rename on")
            << "rename:error=EROFS:when=3+" << EROFS;
        QTest::newRow("the settings' rename fails once") << "rename:error=EIO:when=3" << EIO;
        QTest::newRow("the journal can't be renamed closed: emptied, the save is made")
            << "rename:error=EROFS:when=4+" << 0;
        QTest::newRow("every link fails") << "linkat:error=EIO:when=1+" << 0;
    }
    void diet_both_or_neither_under_a_lasting_failure() {
        QFETCH(QString, inject);
        QFETCH(int, error);
        const Seeded s(QStringLiteral("save_diet"));
        const QString call = inject.section(u':', 0, 0);
        const Run r =
            traced({QStringLiteral("-e"), QStringLiteral("trace=") + call, QStringLiteral("-e"),
                    QStringLiteral("inject=") + inject},
                   {QStringLiteral("--store-op"), QStringLiteral("save_diet"), s.app, s.aside});
        if (error == 0) {
            QVERIFY2(r.done(), qPrintable(r.out));
        } else {
            QVERIFY2(r.out.startsWith(QStringLiteral("failed: ")), qPrintable(r.out));
            QVERIFY2(r.out.contains(reason(error)), qPrintable(r.out));
        }
        const Run next = traced({QStringLiteral("-e"), QStringLiteral("trace=none")},
                                {QStringLiteral("--next-start"), s.app});
        QCOMPARE(next.out, QStringLiteral("ok"));
        QCOMPARE(store_ops::read_files(s.app), error == 0 ? s.after : s.before);
        QCOMPARE(QDir(s.data()).entryList({QStringLiteral(".save-*")}, QDir::Files | QDir::Hidden),
                 QStringList());
    }

    // The owner is told the weigh-in is saved, with the warning, so that no
    // second identical weigh-in is added by trying again.
    void folder_sync_fails_weigh_in_told_saved_with_warning() {
        QTemporaryDir work;
        const QString app = work.filePath(QStringLiteral("app"));
        store_ops::seed(app, work.filePath(QStringLiteral("aside")));
        const qsizetype weights = storage::load_weights().size();
        const Run r = traced({QStringLiteral("-P"), QDir(app).filePath(QStringLiteral("data")),
                              QStringLiteral("-e"), QStringLiteral("trace=fsync"),
                              QStringLiteral("-e"), QStringLiteral("inject=fsync:error=EIO")},
                             {QStringLiteral("--weigh-in"), app});
        // Told once for the log and the profile's current weight together.
        QCOMPARE(r.out.split(u'\n'),
                 (QStringList{QStringLiteral("warning|Saved|Saved, but the system could not "
                                             "confirm it reached the disk: ") +
                                  reason(EIO),
                              QStringLiteral("information|Added|Weigh-in recorded.")}));
        storage::set_app_dir_for_tests(app);
        const auto after = storage::load_weights();
        QCOMPARE(after.size(), weights + 1);
        QCOMPARE(after.last().weight_kg, 31.4);
        QCOMPARE(storage::load_profile().value(QStringLiteral("weight_now")),
                 QStringLiteral("31.4"));
    }

    // Notes for the sitter saved while the folder can't confirm they reached
    // the disk: the owner is told, and the next guarded action (a backup)
    // doesn't swallow it.
    void sitter_notes_unconfirmed_is_told() {
        QTemporaryDir work;
        const QString app = work.filePath(QStringLiteral("app"));
        store_ops::seed(app, work.filePath(QStringLiteral("aside")));
        const Run r = traced({QStringLiteral("-P"), QDir(app).filePath(QStringLiteral("data")),
                              QStringLiteral("-e"), QStringLiteral("trace=fsync"),
                              QStringLiteral("-e"), QStringLiteral("inject=fsync:error=EIO")},
                             {QStringLiteral("--sitter-notes"), app});
        const QStringList lines = r.out.split(u'\n');
        QVERIFY2(lines.contains(QStringLiteral("warning|Saved|Saved, but the system could not "
                                               "confirm it reached the disk: ") +
                                reason(EIO)),
                 qPrintable(r.out));
        QVERIFY2(lines.last().startsWith(QStringLiteral("information|Backup saved|")),
                 qPrintable(r.out));
        storage::set_app_dir_for_tests(app);
        QCOMPARE(storage::get_setting(QStringLiteral("sitter_notes")),
                 QStringLiteral("Walk at noon"));
    }

    // A pipe, a folder or an oversized file with a data file's name: the
    // window opens, the file is told once while it is built, and nothing
    // replaces it while the owner looks through every section.
    void startup_unreadable_file_told_once_left_alone_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("kind");
        for (const QString& f : storage::known_files())
            QTest::addRow("%s, pipe", qPrintable(f)) << f << "pipe";
        QTest::newRow("profile, folder") << storage::PROFILE_FILE << "folder";
        for (const QString& f : {storage::PROFILE_FILE, storage::READINGS_FILE,
                                 storage::SETTINGS_FILE, storage::WEIGHT_FILE})
            QTest::addRow("%s, above 64 MiB", qPrintable(f)) << f << "large";
    }
    void startup_unreadable_file_told_once_left_alone() {
        QFETCH(QString, file);
        QFETCH(QString, kind);
        QTemporaryDir work;
        const QString app = work.filePath(QStringLiteral("app"));
        store_ops::seed(app, work.filePath(QStringLiteral("aside")));
        const QString path = storage::data_path(file);
        QFile::remove(path);
        if (kind == QStringLiteral("pipe"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        else if (kind == QStringLiteral("folder"))
            QVERIFY(QDir().mkdir(path));
        if (kind == QStringLiteral("large")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(storage::MAX_DATA_FILE_BYTES + 1)); // sparse: no disk taken
        }
        // The other files, read around the one that would block a reader.
        const auto others_now = [&] {
            storage::set_app_dir_for_tests(app);
            Files out;
            for (const QString& n : storage::known_files())
                if (n != file)
                    out.insert(n, storage::read_file(storage::data_path(n)));
            return out;
        };
        const Files others = others_now();
        const QFileInfo was(path);

        dialogs::clear();
        ::alarm(60); // a read that blocks would hang here for ever
        MainWindow w;
        QVERIFY(testing_support::wait_for_all_pages(w));
        QStringList told;
        for (const dialogs::Shown& s : dialogs::shown())
            if (s.text.contains(file))
                told << s.title + QStringLiteral(": ") + s.text;
        QVERIFY2(told.size() == 1, qPrintable(told.join(QStringLiteral(" | "))));

        auto* nav = w.findChild<QListWidget*>(QStringLiteral("nav"));
        for (int i = 0; i < nav->count(); ++i) {
            nav->setCurrentRow(i);
            QCoreApplication::processEvents();
        }
        ::alarm(0);

        const QFileInfo now(path);
        QCOMPARE(now.isDir(), was.isDir());
        QCOMPARE(now.isFile(), was.isFile());
        QCOMPARE(now.size(), was.size());
        QCOMPARE(now.lastModified(), was.lastModified());
        QCOMPARE(others_now(), others);
        for (const dialogs::Shown& s : dialogs::shown())
            QVERIFY2(s.kind != QStringLiteral("information"), qPrintable(s.text));
    }

    // Every look at one file, or every read of it, fails with EIO from the
    // first start on.
    void startup_read_error_told_once_left_alone_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("calls");
        QTest::newRow("observations, stat") << storage::OBS_FILE << STATS;
        QTest::newRow("profile, read") << storage::PROFILE_FILE << "read";
        QTest::newRow("weights, stat") << storage::WEIGHT_FILE << STATS;
        QTest::newRow("diet, read") << storage::DIET_FILE << "read";
    }
    void startup_read_error_told_once_left_alone() {
        QFETCH(QString, file);
        QFETCH(QString, calls);
        QTemporaryDir work;
        const QString app = work.filePath(QStringLiteral("app"));
        const Files before = store_ops::seed(app, work.filePath(QStringLiteral("aside")));
        const Run r = traced({QStringLiteral("-P"), storage::data_path(file), QStringLiteral("-e"),
                              QStringLiteral("trace=") + calls, QStringLiteral("-e"),
                              QStringLiteral("inject=%1:error=EIO").arg(calls)},
                             {QStringLiteral("--start-up"), app});
        const QStringList lines = r.out.split(u'\n');
        const qsizetype built = lines.indexOf(QStringLiteral("built"));
        QVERIFY2(built >= 0, qPrintable(r.out));
        QStringList told;
        for (qsizetype i = 0; i < built; ++i)
            if (lines.at(i).contains(file))
                told << lines.at(i);
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().startsWith(QStringLiteral("warning|")) &&
                     told.first().contains(reason(EIO)),
                 qPrintable(told.first()));
        QCOMPARE(store_ops::read_files(app), before);
    }
};

int main(int argc, char** argv) {
    // A store operation needs no window: its child starts no GUI, so that
    // the system calls strace counts are the store's alone (a GUI's start
    // may write a cache of its own, with renames of its own).
    if (argc == 5 && qstrcmp(argv[1], "--store-op") == 0) {
        QCoreApplication core(argc, argv);
        return child_store_op(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                              QString::fromLocal8Bit(argv[4]));
    }
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    testing_support::prepare_gui_test();
    self_path = QCoreApplication::applicationFilePath();
    if (argc == 3 && qstrcmp(argv[1], "--start-up") == 0)
        return child_start_up(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && qstrcmp(argv[1], "--weigh-in") == 0)
        return child_weigh_in(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && qstrcmp(argv[1], "--sitter-notes") == 0)
        return child_sitter_notes(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && qstrcmp(argv[1], "--next-start") == 0) {
        // What the next start does before anything reads: settles the folder.
        const storage::Store store(QString::fromLocal8Bit(argv[2]));
        storage::data_dir();
        std::printf("ok\n");
        return 0;
    }
    TestFaultInjection tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "test_fault_injection.moc"
