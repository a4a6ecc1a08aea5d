// Fault sweep: runs each store operation in a child process under strace's
// fault injection, failing one system call at a time (or every call from
// one on), and checks after every run that
//   - every data file holds its whole old or whole new content, and an
//     operation that changes two files changed both or neither;
//   - the outcome told to the caller matches the disk: done <=> new content
//     (a restore is judged once the next start has recovered the folder,
//     also after a dose logged in the same session; an export on the
//     archive it wrote; taking the lock is never refused when no other
//     copy holds it);
//   - no stray file is left: no "*.tmp", no restore staging, no journal.
// A clean traced run first counts, per system call, the calls the
// operation makes; then every one of them (or a sample) is failed with
// each error.
//
//   tavimor_faultsweep [--ops a,b,...] [--errors ENOSPC,EIO,...] [--lasting]
//                      [--sample N] [--seed S] [--jobs N] [--allow-ops a,b,...]
//
// --sample N fails N calls per operation and error, chosen at random (0,
// the default, fails every one). --lasting also fails every call from the
// chosen one on (a disk that has gone read-only or full for good).
// --allow-ops names operations whose mismatches are printed but do not
// fail the run. Exits 1 on any mismatch outside those, 2 when strace is
// missing.
//
// Internal: tavimor_faultsweep --child OP APP ASIDE runs one operation and
// prints "done" or "failed: <reason>" (and "unconfirmed: <reason>"), then
// for an operation with a save after it "then: done" or "then: failed: …";
// --recover APP is the next start; --restore-into APP ZIP checks an export.
#include "store/backup.h"
#include "store/storage.h"
#include "store_ops.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <sys/uio.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace store_ops;

namespace {

// The system calls that touch files, as the store makes them.
const QStringList SYSCALLS = {
    QStringLiteral("openat"),     QStringLiteral("read"),       QStringLiteral("write"),
    QStringLiteral("pwrite64"),   QStringLiteral("fsync"),      QStringLiteral("fdatasync"),
    QStringLiteral("rename"),     QStringLiteral("renameat"),   QStringLiteral("renameat2"),
    QStringLiteral("link"),       QStringLiteral("linkat"),     QStringLiteral("unlink"),
    QStringLiteral("unlinkat"),   QStringLiteral("newfstatat"), QStringLiteral("statx"),
    QStringLiteral("fstat"),      QStringLiteral("lstat"),      QStringLiteral("stat"),
    QStringLiteral("getdents64"), QStringLiteral("mkdir"),      QStringLiteral("rmdir"),
    QStringLiteral("ftruncate"),  QStringLiteral("close"),      QStringLiteral("fchmod"),
    QStringLiteral("lseek"),      QStringLiteral("flock"),      QStringLiteral("readlink"),
};
// EINTR only where a call may be interrupted and the store tries again.
const QStringList INTERRUPTIBLE = {QStringLiteral("openat"), QStringLiteral("read"),
                                   QStringLiteral("write"), QStringLiteral("fsync"),
                                   QStringLiteral("flock")};

// The child marks where the operation starts and ends with a call to
// these paths; only the calls between them are failed.
const QByteArray MARK = "/tavimor-fault-sweep-begins-here";
const QByteArray END_MARK = "/tavimor-fault-sweep-ends-here";

QByteArray outcome_of(const std::function<void()>& work) {
    try {
        work();
        QByteArray out = "done\n";
        for (const QString& note : storage::take_unconfirmed())
            out += "unconfirmed: " + note.toUtf8() + '\n';
        return out;
    } catch (const storage::StoreError& e) {
        return "failed: " + e.description().toUtf8().replace('\n', ' ') + '\n';
    } catch (const std::exception& e) {
        return QByteArray("failed: ") + e.what() + '\n';
    }
}

int run_child(const QString& op_name, const QString& app, const QString& aside) {
    const Op* op = find(op_name);
    if (!op)
        return 3;
    storage::set_app_dir_for_tests(app);
    storage::data_dir(); // the start-up clean-up and recovery come before the mark
    (void)::access(MARK.constData(), F_OK); // only the call is wanted, for the trace
    QByteArray out = outcome_of([&] { op->run(aside); });
    if (op->then)
        out += "then: " + outcome_of(op->then);
    (void)::access(END_MARK.constData(), F_OK);
    // Through writev, which no trial fails: a disk that refuses every write
    // from some call on must not silence the report too.
    const iovec piece{out.data(), size_t(out.size())};
    (void)::writev(STDOUT_FILENO, &piece, 1);
    return 0;
}

// The next start: its recovery, then nothing.
int run_recover(const QString& app) {
    storage::set_app_dir_for_tests(app);
    storage::data_dir();
    std::printf("ok\n");
    return 0;
}

// Restores an exported archive into an empty folder, as the check that the
// export is whole.
int run_restore_into(const QString& app, const QString& archive) {
    storage::set_app_dir_for_tests(app);
    try {
        storage::restore_backup(archive);
        std::printf("restored\n");
    } catch (const storage::StoreError& e) {
        std::printf("failed: %s\n", qPrintable(e.description()));
    }
    return 0;
}

struct Count {
    QMap<QString, int> before; // calls of each kind before the mark (main thread)
    QMap<QString, int> after;  // and from the mark on
};

// Counts the calls of each kind in an strace log of the main thread.
Count count_calls(const QString& log_path) {
    QFile f(log_path);
    f.open(QIODevice::ReadOnly);
    Count c;
    QString main_pid;
    bool marked = false;
    static const QRegularExpression line(QStringLiteral("^(\\d+)\\s+([a-z0-9_]+)\\("));
    while (!f.atEnd()) {
        const QString text = QString::fromUtf8(f.readLine());
        const auto m = line.match(text);
        if (!m.hasMatch())
            continue;
        if (main_pid.isEmpty())
            main_pid = m.captured(1);
        if (m.captured(1) != main_pid)
            continue;
        if (text.contains(QString::fromLatin1(MARK))) {
            marked = true;
            continue;
        }
        if (text.contains(QString::fromLatin1(END_MARK)))
            break;
        (marked ? c.after : c.before)[m.captured(2)] += 1;
    }
    return c;
}

struct Outcome {
    bool ran = false; // the child reported at all
    bool done = false;
    bool then_done = false;
    QString text;
};

QString run_plain(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return QStringLiteral("hung");
    }
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

Outcome run_traced(const QString& self, const QStringList& strace_args, const QString& op,
                   const QString& app, const QString& aside) {
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    QStringList args = strace_args;
    args << self << QStringLiteral("--child") << op << app << aside;
    p.start(QStringLiteral("strace"), args);
    Outcome o;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        o.text = QStringLiteral("hung");
        return o;
    }
    const QString out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    o.ran = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 &&
            (out.startsWith(QStringLiteral("done")) || out.startsWith(QStringLiteral("failed")));
    o.done = out.startsWith(QStringLiteral("done"));
    o.then_done = out.contains(QStringLiteral("then: done"));
    o.text = o.ran ? out
                   : QStringLiteral("no report (exit %1): %2 %3")
                         .arg(p.exitCode())
                         .arg(out, QString::fromUtf8(p.readAllStandardError()).trimmed());
    return o;
}

// Every entry of the data folder that is neither a data file nor the
// lock's own file.
QStringList strays(const QString& folder, bool lock_op) {
    QStringList out;
    for (const QString& n : QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                   QDir::Hidden | QDir::System)) {
        if (storage::known_files().contains(n) || n == QStringLiteral(".tavimor.lock"))
            continue;
        // A lock file that could not be opened is set aside, by design.
        if (lock_op && n.startsWith(QStringLiteral(".tavimor.lock.set-aside-")))
            continue;
        out << n;
    }
    return out;
}

void copy_backup(const QString& from_aside, const QString& to_aside) {
    QDir().mkpath(to_aside);
    for (const QString& n : QDir(from_aside).entryList({QStringLiteral("*.zip")}, QDir::Files))
        QFile::copy(QDir(from_aside).filePath(n), QDir(to_aside).filePath(n));
}

QStringList split_arg(const QString& v) {
    return v.split(u',', Qt::SkipEmptyParts);
}

// What an operation makes of the seeded folder when nothing fails: its new
// content, and for a restore with a save after it, the four ends the
// outcomes allow.
struct Expected {
    Files after;      // the operation made (and its save, when it has one)
    Files after_only; // a restore made, its save not
    Files save_only;  // the restore not made, the save made
};

Files clean_run(const QString& place, const Files& before, const QString& seed_aside,
                const std::function<void(const QString& aside)>& work) {
    const QString aside = place + QStringLiteral("-aside");
    write_files(place, before);
    copy_backup(seed_aside, aside);
    storage::set_app_dir_for_tests(place);
    storage::data_dir();
    work(aside);
    storage::take_unconfirmed();
    return read_files(place);
}

struct Trial {
    QString call;
    int k = 0; // the n-th call of its kind from the mark
    QString error;
    bool lasting = false;
};

} // namespace

int main(int argc, char** argv) {
    if (argc == 5 && qstrcmp(argv[1], "--child") == 0)
        return run_child(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                         QString::fromLocal8Bit(argv[4]));
    if (argc == 3 && qstrcmp(argv[1], "--recover") == 0)
        return run_recover(QString::fromLocal8Bit(argv[2]));
    if (argc == 4 && qstrcmp(argv[1], "--restore-into") == 0)
        return run_restore_into(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    QCoreApplication app(argc, argv);
    QStringList only,
        errors = {QStringLiteral("ENOSPC"), QStringLiteral("EIO"),    QStringLiteral("EACCES"),
                  QStringLiteral("EROFS"),  QStringLiteral("EDQUOT"), QStringLiteral("EMFILE"),
                  QStringLiteral("EXDEV"),  QStringLiteral("EINTR")};
    QSet<QString> allowed;
    int sample = 0;
    bool lasting = false;
    int jobs = int(std::max(1u, std::thread::hardware_concurrency()));
    quint32 seed = QRandomGenerator::global()->generate();
    const QStringList a = app.arguments();
    for (int i = 1; i < a.size(); ++i) {
        const QString next = i + 1 < a.size() ? a.at(i + 1) : QString();
        if (a.at(i) == QStringLiteral("--lasting"))
            lasting = true;
        else if (a.at(i) == QStringLiteral("--ops"))
            only = split_arg(next);
        else if (a.at(i) == QStringLiteral("--errors"))
            errors = split_arg(next);
        else if (a.at(i) == QStringLiteral("--sample"))
            sample = next.toInt();
        else if (a.at(i) == QStringLiteral("--seed"))
            seed = next.toUInt();
        else if (a.at(i) == QStringLiteral("--jobs"))
            jobs = std::max(1, next.toInt());
        else if (a.at(i) == QStringLiteral("--allow-ops"))
            for (const QString& n : split_arg(next))
                allowed.insert(n);
    }
    if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty()) {
        std::printf("strace is not installed\n");
        return 2;
    }
    const QString self = QCoreApplication::applicationFilePath();
    QRandomGenerator rng(seed);
    std::printf(
        "seed %u; errors %s; %s%s\n", seed, qPrintable(errors.join(u' ')),
        sample ? qPrintable(QStringLiteral("%1 sampled calls per operation and error").arg(sample))
               : "every call",
        lasting ? "; each once and from it on" : "; each once");

    QTemporaryDir work;
    if (qEnvironmentVariableIsSet("TAVIMOR_SWEEP_KEEP")) { // to look into a mismatch
        work.setAutoRemove(false);
        std::printf("trials kept in %s\n", qPrintable(work.path()));
    }
    const QString seed_aside = work.filePath(QStringLiteral("aside"));
    const Files before = store_ops::seed(work.filePath(QStringLiteral("seed")), seed_aside);

    int total_runs = 0, total_points = 0, total_bad = 0, total_allowed_bad = 0, n = 0;
    for (const Op& op : all()) {
        const QString name = QString::fromLatin1(op.name);
        if (!only.isEmpty() && !only.contains(name))
            continue;

        // The new content, from runs without faults.
        Expected expected;
        const QString base = work.filePath(QStringLiteral("clean%1").arg(n++));
        expected.after_only = clean_run(base + QStringLiteral("a"), before, seed_aside, op.run);
        expected.after = expected.after_only;
        if (op.then) {
            expected.after = clean_run(base + QStringLiteral("b"), before, seed_aside,
                                       [&](const QString& aside) {
                                           op.run(aside);
                                           op.then();
                                       });
            expected.save_only = clean_run(base + QStringLiteral("c"), before, seed_aside,
                                           [&](const QString&) { op.then(); });
        }

        // How many calls of each kind the operation makes.
        const QString counted = work.filePath(QStringLiteral("count%1").arg(n++));
        write_files(counted, before);
        copy_backup(seed_aside, counted + QStringLiteral("-aside"));
        const QString log = counted + QStringLiteral(".log");
        const Outcome plain = run_traced(self,
                                         {QStringLiteral("-f"), QStringLiteral("-qq"),
                                          QStringLiteral("-o"), log, QStringLiteral("-e"),
                                          QStringLiteral("trace=access,") + SYSCALLS.join(u',')},
                                         name, counted, counted + QStringLiteral("-aside"));
        if (op.kind != Kind::Export && op.kind != Kind::Lock && plain.done)
            run_plain(self, {QStringLiteral("--recover"), counted});
        if (!plain.done || (op.kind != Kind::Export && read_files(counted) != expected.after)) {
            std::printf("%-23s the run without faults went wrong: %s\n", op.name,
                        qPrintable(plain.text));
            ++total_bad;
            continue;
        }
        const Count calls = count_calls(log);

        QList<QPair<QString, int>> points; // (call, n-th from the mark)
        for (auto it = calls.after.cbegin(); it != calls.after.cend(); ++it)
            for (int k = 1; k <= it.value(); ++k)
                points.append({it.key(), k});
        total_points += int(points.size());
        QStringList kinds;
        for (auto it = calls.after.cbegin(); it != calls.after.cend(); ++it)
            kinds << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());

        std::vector<Trial> trials;
        for (const QString& error : errors) {
            QList<QPair<QString, int>> chosen;
            for (const auto& point : points)
                if (error != QStringLiteral("EINTR") || INTERRUPTIBLE.contains(point.first))
                    chosen.append(point);
            if (sample > 0 && sample < chosen.size()) {
                std::shuffle(chosen.begin(), chosen.end(), rng);
                chosen.resize(sample);
            }
            for (const auto& [call, k] : chosen) {
                trials.push_back({call, k, error, false});
                if (lasting && error != QStringLiteral("EINTR"))
                    trials.push_back({call, k, error, true});
            }
        }

        // The trials in parallel, each in folders of its own; everything
        // that touches a folder runs in a child process.
        std::atomic<size_t> next{0};
        std::atomic<int> bad{0};
        std::mutex print;
        const int first_n = n;
        n += int(trials.size());
        auto worker = [&] {
            for (size_t i = next++; i < trials.size(); i = next++) {
                const Trial& t = trials.at(i);
                const QString trial =
                    work.filePath(QStringLiteral("trial%1").arg(first_n + int(i)));
                const QString aside = trial + QStringLiteral("-aside");
                write_files(trial, before);
                copy_backup(seed_aside, aside);
                const int when = calls.before.value(t.call) + t.k;
                const Outcome o =
                    run_traced(self,
                               {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"),
                                QStringLiteral("/dev/null"), QStringLiteral("-e"),
                                QStringLiteral("trace=") + t.call, QStringLiteral("-e"),
                                QStringLiteral("inject=%1:error=%2:when=%3%4")
                                    .arg(t.call, t.error)
                                    .arg(when)
                                    .arg(t.lasting ? QStringLiteral("+") : QString())},
                               name, trial, aside);

                // A restore is judged as the next start leaves the folder; so
                // is any change under a failure that lasts, when the store may
                // have held every save until the next start settles it.
                if (op.kind == Kind::Restore || (t.lasting && op.kind == Kind::Files))
                    run_plain(self, {QStringLiteral("--recover"), trial});
                const Files now = read_files(trial);
                QStringList wrong;
                if (!o.ran)
                    wrong << o.text;
                if (op.kind == Kind::Export) {
                    if (now != before)
                        wrong << QStringLiteral("the data files changed");
                    const QString archive = export_path(aside);
                    if (o.done) {
                        // The archive must give back every file whole.
                        const QString check = trial + QStringLiteral("-check");
                        write_files(check, {});
                        const QString told =
                            run_plain(self, {QStringLiteral("--restore-into"), check, archive});
                        if (told != QStringLiteral("restored"))
                            wrong << QStringLiteral("told saved, but the backup does not "
                                                    "restore: ") +
                                         told;
                        else if (read_files(check) != before)
                            wrong << QStringLiteral("told saved, but the backup is not whole");
                        QDir(check).removeRecursively();
                    } else if (QFileInfo::exists(archive)) {
                        wrong << QStringLiteral("told not saved, but an archive is there");
                    }
                    for (const QString& s : QDir(aside).entryList({QStringLiteral("*.tmp")},
                                                                  QDir::Files | QDir::Hidden))
                        wrong << QStringLiteral("stray ") + s;
                } else if (op.kind == Kind::Lock) {
                    if (now != before)
                        wrong << QStringLiteral("the data files changed");
                    if (o.ran && !o.done)
                        wrong << QStringLiteral("the owner is kept out");
                } else if (op.then) {
                    const Files& want = o.done
                                            ? (o.then_done ? expected.after : expected.after_only)
                                            : (o.then_done ? expected.save_only : before);
                    if (o.ran && now != want)
                        wrong << QStringLiteral("the folder is not what was told (restore %1, "
                                                "dose %2)")
                                     .arg(o.done ? QStringLiteral("made")
                                                 : QStringLiteral("not made"),
                                          o.then_done ? QStringLiteral("logged")
                                                      : QStringLiteral("not logged"));
                } else {
                    if (now != before && now != expected.after)
                        wrong << QStringLiteral("neither the old nor the new content");
                    else if (o.ran && o.done != (now == expected.after))
                        wrong << (o.done ? QStringLiteral("told done, but the old content")
                                         : QStringLiteral("told not done, but the new content"));
                }
                // A file system that refuses every removal from some call on
                // leaves litter only the next start can clear: judged after it.
                if (t.lasting && (t.call.startsWith(QStringLiteral("unlink")) ||
                                  t.call == QStringLiteral("rmdir")))
                    run_plain(self, {QStringLiteral("--recover"), trial});
                const QStringList left =
                    strays(QDir(trial).filePath(QStringLiteral("data")), op.kind == Kind::Lock);
                if (!left.isEmpty())
                    wrong << QStringLiteral("left ") + left.join(u' ');
                if (!wrong.isEmpty()) {
                    ++bad;
                    const std::lock_guard<std::mutex> hold(print);
                    if (qEnvironmentVariableIsSet("TAVIMOR_SWEEP_DIFF"))
                        for (const QString& f : storage::known_files())
                            if (now.value(f) != before.value(f))
                                std::printf("    %s differs from the old: %s\n", qPrintable(f),
                                            now.contains(f) ? "changed" : "missing");
                    std::printf("  MISMATCH %s, %s:%s at call %d of the operation%s: %s (%s)\n",
                                op.name, qPrintable(t.call), qPrintable(t.error), t.k,
                                t.lasting ? " and on" : "",
                                qPrintable(wrong.join(QStringLiteral("; "))),
                                qPrintable(o.text.left(200).replace(u'\n', u' ')));
                    std::fflush(stdout);
                } else {
                    QDir(trial).removeRecursively();
                    QDir(aside).removeRecursively();
                }
            }
        };
        std::vector<std::thread> pool;
        pool.reserve(std::size_t(jobs));
        for (int j = 0; j < jobs; ++j)
            pool.emplace_back(worker);
        for (std::thread& th : pool)
            th.join();

        const int runs = int(trials.size());
        const bool excused = allowed.contains(name);
        std::printf("%-23s %4lld calls: %5d runs, %d mismatches%s  [%s]\n", op.name,
                    qlonglong(points.size()), runs, bad.load(), excused && bad ? " (allowed)" : "",
                    qPrintable(kinds.join(QStringLiteral(", "))));
        std::fflush(stdout);
        total_runs += runs;
        (excused ? total_allowed_bad : total_bad) += bad;
    }
    std::printf("total: %d injection points, %d runs, %d mismatches", total_points, total_runs,
                total_bad + total_allowed_bad);
    if (total_allowed_bad)
        std::printf(" (%d in allowed operations)", total_allowed_bad);
    std::printf("\n");
    return total_bad == 0 ? 0 : 1;
}
