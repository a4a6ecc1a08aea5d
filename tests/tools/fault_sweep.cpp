// Fault sweep: runs each store operation in a child process under strace's
// fault injection, failing one system call at a time, and checks after
// every run that
//   - every data file holds its whole old or whole new content, and an
//     operation that changes two files changed both or neither;
//   - the outcome told to the caller matches the disk: done <=> new content
//     (a restore is judged once the next start has recovered the folder,
//     an export on the archive it wrote);
//   - no stray file is left: no "*.tmp", no restore staging.
// A clean traced run first counts, per system call, the calls the
// operation makes; then every one of them (or a sample) is failed with
// each error.
//
//   tavimor_faultsweep [--ops a,b,...] [--errors ENOSPC,EIO,EACCES]
//                      [--sample N] [--seed S] [--allow-ops a,b,...]
//
// --sample N fails N calls per operation and error, chosen at random (0,
// the default, fails every one). --allow-ops names operations whose
// mismatches are printed but do not fail the run. Exits 1 on any
// mismatch outside those, 2 when strace is missing.
//
// Internal: tavimor_faultsweep --child OP APP ASIDE runs one operation and
// prints "done" or "failed: <reason>" (and "unconfirmed: <reason>").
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
#include <cstdio>
#include <unistd.h>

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
    QStringLiteral("ftruncate"),
};

// The child marks where the operation starts and ends with a call to
// these paths; only the calls between them are failed.
const QByteArray MARK = "/tavimor-fault-sweep-begins-here";
const QByteArray END_MARK = "/tavimor-fault-sweep-ends-here";

int run_child(const QString& op_name, const QString& app, const QString& aside) {
    const Op* op = find(op_name);
    if (!op)
        return 3;
    storage::set_app_dir_for_tests(app);
    storage::data_dir(); // the start-up clean-up and recovery come before the mark
    (void)::access(MARK.constData(), F_OK); // only the call is wanted, for the trace
    QByteArray out;
    struct EndMark {
        ~EndMark() { (void)::access(END_MARK.constData(), F_OK); }
    };
    try {
        {
            const EndMark end;
            op->run(aside);
        }
        out = "done\n";
        for (const QString& note : storage::take_unconfirmed())
            out += "unconfirmed: " + note.toUtf8() + '\n';
    } catch (const storage::StoreError& e) {
        out = "failed: " + e.description().toUtf8() + '\n';
    } catch (const std::exception& e) {
        out = QByteArray("failed: ") + e.what() + '\n';
    }
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    std::fflush(stdout);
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
    QString text;
};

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
    o.text = o.ran ? out
                   : QStringLiteral("no report (exit %1): %2 %3")
                         .arg(p.exitCode())
                         .arg(out, QString::fromUtf8(p.readAllStandardError()).trimmed());
    return o;
}

// Every entry of the data folder that is neither a data file nor expected.
QStringList strays(const QString& folder) {
    QStringList out;
    for (const QString& n : QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                   QDir::Hidden | QDir::System))
        if (!storage::known_files().contains(n))
            out << n;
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

} // namespace

int main(int argc, char** argv) {
    if (argc == 5 && qstrcmp(argv[1], "--child") == 0)
        return run_child(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                         QString::fromLocal8Bit(argv[4]));
    QCoreApplication app(argc, argv);
    QStringList only,
        errors = {QStringLiteral("ENOSPC"), QStringLiteral("EIO"), QStringLiteral("EACCES")};
    QSet<QString> allowed;
    int sample = 0;
    quint32 seed = QRandomGenerator::global()->generate();
    const QStringList a = app.arguments();
    for (int i = 1; i + 1 < a.size(); ++i) {
        if (a.at(i) == QStringLiteral("--ops"))
            only = split_arg(a.at(i + 1));
        else if (a.at(i) == QStringLiteral("--errors"))
            errors = split_arg(a.at(i + 1));
        else if (a.at(i) == QStringLiteral("--sample"))
            sample = a.at(i + 1).toInt();
        else if (a.at(i) == QStringLiteral("--seed"))
            seed = a.at(i + 1).toUInt();
        else if (a.at(i) == QStringLiteral("--allow-ops"))
            for (const QString& n : split_arg(a.at(i + 1)))
                allowed.insert(n);
    }
    if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty()) {
        std::printf("strace is not installed\n");
        return 2;
    }
    const QString self = QCoreApplication::applicationFilePath();
    QRandomGenerator rng(seed);
    std::printf(
        "seed %u; errors %s; %s\n", seed, qPrintable(errors.join(u' ')),
        sample ? qPrintable(QStringLiteral("%1 sampled calls per operation and error").arg(sample))
               : "every call");

    QTemporaryDir work;
    const QString seed_aside = work.filePath(QStringLiteral("aside"));
    const Files before = store_ops::seed(work.filePath(QStringLiteral("seed")), seed_aside);
    const Files restored = restored_set(seed_aside);

    int total_runs = 0, total_points = 0, total_bad = 0, total_allowed_bad = 0, n = 0;
    for (const Op& op : all()) {
        const QString name = QString::fromLatin1(op.name);
        if (!only.isEmpty() && !only.contains(name))
            continue;

        // The new content, from a run without faults.
        const QString clean = work.filePath(QStringLiteral("clean%1").arg(n++));
        const QString clean_aside = clean + QStringLiteral("-aside");
        write_files(clean, before);
        copy_backup(seed_aside, clean_aside);
        storage::set_app_dir_for_tests(clean);
        storage::data_dir();
        op.run(clean_aside);
        storage::take_unconfirmed();
        const Files after = op.kind == Kind::Restore ? restored : read_files(clean);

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
        if (!plain.done || read_files(counted) != after) {
            std::printf("%-17s the run without faults went wrong: %s\n", op.name,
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

        int runs = 0, bad = 0;
        QStringList kinds;
        for (auto it = calls.after.cbegin(); it != calls.after.cend(); ++it)
            kinds << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
        for (const QString& error : errors) {
            QList<QPair<QString, int>> chosen = points;
            if (sample > 0 && sample < chosen.size()) {
                std::shuffle(chosen.begin(), chosen.end(), rng);
                chosen.resize(sample);
            }
            for (const auto& [call, k] : chosen) {
                const QString trial = work.filePath(QStringLiteral("trial%1").arg(n++));
                const QString aside = trial + QStringLiteral("-aside");
                write_files(trial, before);
                copy_backup(seed_aside, aside);
                const int when = calls.before.value(call) + k;
                const Outcome o = run_traced(
                    self,
                    {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"),
                     QStringLiteral("/dev/null"), QStringLiteral("-e"),
                     QStringLiteral("trace=") + call, QStringLiteral("-e"),
                     QStringLiteral("inject=%1:error=%2:when=%3").arg(call, error).arg(when)},
                    name, trial, aside);
                ++runs;

                // A restore is judged as the next start leaves the folder.
                if (op.kind == Kind::Restore) {
                    storage::set_app_dir_for_tests(trial);
                    storage::data_dir();
                }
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
                        storage::set_app_dir_for_tests(check);
                        try {
                            storage::restore_backup(archive);
                            storage::take_unconfirmed();
                            if (read_files(check) != before)
                                wrong << QStringLiteral("told saved, but the backup is not whole");
                        } catch (const storage::StoreError& e) {
                            wrong << QStringLiteral("told saved, but the backup does not "
                                                    "restore: ") +
                                         e.description();
                        }
                    } else if (QFileInfo::exists(archive)) {
                        wrong << QStringLiteral("told not saved, but an archive is there");
                    }
                    for (const QString& s : QDir(aside).entryList({QStringLiteral("*.tmp")},
                                                                  QDir::Files | QDir::Hidden))
                        wrong << QStringLiteral("stray ") + s;
                } else {
                    if (now != before && now != after)
                        wrong << QStringLiteral("neither the old nor the new content");
                    else if (o.ran && o.done != (now == after))
                        wrong << (o.done ? QStringLiteral("told done, but the old content")
                                         : QStringLiteral("told not done, but the new content"));
                }
                const QStringList left = strays(QDir(trial).filePath(QStringLiteral("data")));
                if (!left.isEmpty())
                    wrong << QStringLiteral("left ") + left.join(u' ');
                if (!wrong.isEmpty()) {
                    ++bad;
                    std::printf("  MISMATCH %s, %s:%s at call %d of the operation: %s (%s)\n",
                                op.name, qPrintable(call), qPrintable(error), k,
                                qPrintable(wrong.join(QStringLiteral("; "))),
                                qPrintable(o.text.left(200)));
                } else {
                    QDir(trial).removeRecursively();
                    QDir(aside).removeRecursively();
                }
            }
        }
        const bool excused = allowed.contains(name);
        std::printf("%-17s %4lld calls x %lld errors: %4d runs, %d mismatches%s  [%s]\n", op.name,
                    qlonglong(points.size()), qlonglong(errors.size()), runs, bad,
                    excused && bad ? " (allowed)" : "",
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
