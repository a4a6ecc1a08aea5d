// Crash consistency: runs each store write in a child process, kills it with
// SIGKILL at a random moment inside the write, and checks every data file
// afterwards. A file must parse and hold one of the contents it can
// legitimately have at some step of that operation (before, after, or
// between two of its writes); a restore must leave the nine known files
// as the whole old set or the whole new set once the store has recovered.
//
//   tavimor_crashcheck [--kills-per-op N] [--seed S] [--control]
//
// --control adds a deliberately unsafe in-place write, to show that the
// checker does catch torn files (it fails if the control comes out clean).
//
// Then every state a restore by an older version of the program could have
// been cut short in (its journal was a bare list of names) is laid out one
// file-system step at a time, and the start-up recovery of today must turn
// each into the whole old or the whole new set.
//
// Prints one line per operation and a total; exits 1 on any torn file.
#include "store/backup.h"
#include "store/csv.h"
#include "store/storage.h"
#include "store_ops.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <functional>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

using namespace storage;

namespace {

using store_ops::Files;
using store_ops::read_files;
using store_ops::write_files;

// A realistic starting folder: every file present with some rows.
Files seed_folder(const QString& app) {
    return store_ops::seed_records(app, 200);
}

struct Op {
    const char* name;
    // The writes of the operation, one step per file write, in order.
    QList<std::function<void()>> steps;
    bool whole_set = false; // restore: judged as a set after recovery
    bool control = false;   // a deliberately unsafe write that must show up torn
};

QList<Op> operations(const QString& backup_zip) {
    auto row = [](const char* date) {
        return Reading{.date = QString::fromLatin1(date),
                       .time = QStringLiteral("07:30"),
                       .value = QStringLiteral("5.0")};
    };
    QList<Op> ops;
    ops.append({"set_setting",
                {[] { set_setting(QStringLiteral("glucose_unit"), QStringLiteral("mg/dL")); }}});
    ops.append({"save_profile", {[] {
                    Profile p;
                    p.set(QStringLiteral("name"), QStringLiteral("Rex"));
                    save_profile(p);
                }}});
    ops.append({"add_weight", {[] { add_weight(QStringLiteral("2025-03-05"), 21.5); }}});
    ops.append({"replace_weight", {[] { replace_weight(QStringLiteral("2024-01-01"), 19.5); }}});
    ops.append({"remove_weight", {[] { remove_weight({QStringLiteral("2024-01-01"), 20.0}); }}});
    ops.append({"clear_weights", {[] { clear_weights(); }}});
    ops.append({"save_observation", {[] {
                    save_observation(
                        {.date = QStringLiteral("2024-01-05"), .eating = QStringLiteral("Worse")});
                }}});
    ops.append({"add_reading", {[] {
                    add_reading(QStringLiteral("2025-03-05"), QStringLiteral("08:00"), 6.5,
                                QStringLiteral("mmol/L"), QStringLiteral("Curve"), QString(),
                                QStringLiteral("2025-03-05"));
                }}});
    ops.append({"delete_reading", {[row] { delete_reading(row("2024-01-01")); }}});
    ops.append({"add_exercise", {[] {
                    add_exercise(QStringLiteral("2025-03-05"), QStringLiteral("10:00"),
                                 QStringLiteral("10:20"));
                }}});
    ops.append({"save_user_food", {[] {
                    save_user_food(QStringLiteral("Tuna"), QStringLiteral("Fish"), 1.16, 1.0, 70.0);
                }}});
    ops.append({"add_dose_given", {[] {
                    add_dose_given(QStringLiteral("2025-03-05"), QStringLiteral("07:32"), 4.5,
                                   QStringLiteral("Sam"), QStringLiteral("ate half"));
                }}});
    ops.append({"delete_dose_given", {[] {
                    delete_dose_given({.date = QStringLiteral("2024-01-01"),
                                       .time = QStringLiteral("07:35"),
                                       .units = QStringLiteral("4.5"),
                                       .given_by = QStringLiteral("Sam")});
                }}});
    ops.append({"delete_user_food", {[] { delete_user_food(QStringLiteral("chicken")); }}});
    // save_diet writes the plan, then three settings one after another.
    ops.append({"save_diet", {[] {
                    save_diet(1000, 3,
                              {storage::DietFood{.name = QStringLiteral("New"),
                                                 .grams = QStringLiteral("100"),
                                                 .kcal = QStringLiteral("300")}});
                }}});
    ops.append({"restore_backup", {[backup_zip] { restore_backup(backup_zip); }}, true});
    // The control: the same change as add_reading written in place, in small
    // synced pieces, as a careless program would. The checker must catch it.
    ops.append({"control_in_place",
                {[] {
                    QByteArray bytes = read_file(data_path(READINGS_FILE));
                    bytes += "2025-03-05,08:00,6.5,mmol/L,Curve,,2025-03-05\r\n";
                    QFile f(data_path(READINGS_FILE));
                    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
                    for (qsizetype i = 0; i < bytes.size(); i += 512) {
                        f.write(bytes.mid(i, 512));
                        f.flush();
                        ::fsync(f.handle());
                    }
                }},
                false,
                true});
    return ops;
}

// Every content each file may hold at some step of save_diet, worked out by
// replaying its four writes one at a time.
QList<Files> diet_states(const QString& scratch, const Files& before) {
    write_files(scratch, before);
    set_app_dir_for_tests(scratch);
    QList<Files> states{before};
    QList<Row> rows{tables::diet::to_row({.name = QStringLiteral("New"),
                                          .grams = QStringLiteral("100"),
                                          .kcal = QStringLiteral("300")})};
    write_table(DIET_FILE, DIET_FIELDS(), rows);
    states.append(read_files(scratch));
    set_setting(QStringLiteral("diet_daily_target"), QStringLiteral("1000"));
    states.append(read_files(scratch));
    set_setting(QStringLiteral("diet_meals_per_day"), QStringLiteral("3"));
    states.append(read_files(scratch));
    return states;
}

bool parses(const QByteArray& bytes) {
    // The reader never fails; a torn file shows as a row that lost its end
    // of line. Every file the store writes ends with CR LF.
    return bytes.isEmpty() || bytes.endsWith("\r\n");
}

// The restore of an older version, as the file-system steps it made: the
// staging, a journal of bare names, the old files moved aside, the staged
// ones moved in, then the tidying up. Returns the steps as functions over
// a data folder; `restored` holds the files the backup had.
QList<std::function<void(QDir)>> older_restore_steps(const Files& restored) {
    QList<std::function<void(QDir)>> steps;
    const QString staging = QStringLiteral(".restore-staging/");
    const QString old = QStringLiteral(".restore-old/");
    steps.append([](const QDir& d) { d.mkpath(QStringLiteral(".restore-staging")); });
    for (auto it = restored.cbegin(); it != restored.cend(); ++it) {
        const QString& name = it.key();
        const QByteArray& bytes = it.value();
        steps.append([=](const QDir& d) { // killed half-way through the write
            QFile f(d.filePath(staging + name));
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write(bytes.left(bytes.size() / 2));
        });
        steps.append([=](const QDir& d) {
            QFile f(d.filePath(staging + name));
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write(bytes);
        });
    }
    QByteArray journal;
    for (const QString& n : restored.keys())
        journal += n.toUtf8() + '\n';
    steps.append([=](const QDir& d) {
        QFile f(d.filePath(QStringLiteral(".restore-journal.Ab12Cd.tmp")));
        f.open(QIODevice::WriteOnly);
        f.write(journal);
    });
    steps.append([](QDir d) {
        d.rename(QStringLiteral(".restore-journal.Ab12Cd.tmp"), QStringLiteral(".restore-journal"));
    });
    steps.append([](const QDir& d) { d.mkpath(QStringLiteral(".restore-old")); });
    for (const QString& name : known_files())
        steps.append([=](QDir d) {
            if (QFile::exists(d.filePath(name)))
                d.rename(name, old + name);
        });
    for (const QString& name : restored.keys())
        steps.append([=](QDir d) { d.rename(staging + name, name); });
    steps.append([](QDir d) { d.remove(QStringLiteral(".restore-journal")); });
    for (const QString& name : known_files())
        steps.append([=](QDir d) { d.remove(old + name); });
    steps.append([](const QDir& d) { d.rmdir(QStringLiteral(".restore-old")); });
    steps.append([](const QDir& d) { d.rmdir(QStringLiteral(".restore-staging")); });
    return steps;
}

void sleep_us(long us) {
    timespec ts{us / 1000000, (us % 1000000) * 1000};
    nanosleep(&ts, nullptr);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int kills_per_op = 25;
    bool with_control = false;
    quint32 seed = QRandomGenerator::global()->generate();
    for (int i = 1; i < argc; ++i)
        with_control = with_control || qstrcmp(argv[i], "--control") == 0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (qstrcmp(argv[i], "--kills-per-op") == 0)
            kills_per_op = atoi(argv[i + 1]);
        if (qstrcmp(argv[i], "--seed") == 0)
            seed = quint32(strtoul(argv[i + 1], nullptr, 10));
    }
    QRandomGenerator rng(seed);
    std::printf("seed %u, %d kills per operation\n", seed, kills_per_op);

    QTemporaryDir work;
    const QString seed_app = work.filePath(QStringLiteral("seed"));
    const Files before = seed_folder(seed_app);

    // A backup of a different folder, to restore over `before`.
    const QString other_app = work.filePath(QStringLiteral("other"));
    set_app_dir_for_tests(other_app);
    set_setting(QStringLiteral("weight_unit"), QStringLiteral("lbs"));
    add_weight(QStringLiteral("2020-01-01"), 9.0);
    Profile p;
    p.set(QStringLiteral("name"), QStringLiteral("Other dog"));
    save_profile(p);
    const QString zip = work.filePath(QStringLiteral("backup.zip"));
    export_backup(zip);
    const Files restored_set = read_files(other_app);

    int total_kills = 0, total_bad = 0, run = 0;
    for (const Op& op : operations(zip)) {
        if (op.control && !with_control)
            continue;
        // The legitimate contents of each file.
        QList<Files> states;
        const QString scratch = work.filePath(QStringLiteral("scratch%1").arg(run++));
        if (QString::fromLatin1(op.name) == QStringLiteral("save_diet")) {
            states = diet_states(scratch, before);
        } else {
            states.append(before);
        }
        const QString after_app = work.filePath(QStringLiteral("after%1").arg(run++));
        write_files(after_app, before);
        set_app_dir_for_tests(after_app);
        QElapsedTimer t;
        t.start();
        for (const auto& step : op.steps)
            step();
        const qint64 duration_us = std::max<qint64>(50, t.nsecsElapsed() / 1000);
        states.append(read_files(after_app));

        int bad = 0;
        for (int k = 0; k < kills_per_op; ++k) {
            const QString trial = work.filePath(QStringLiteral("trial%1").arg(run++));
            write_files(trial, before);
            int ready[2];
            if (pipe(ready) != 0)
                return 2;
            const pid_t pid = fork();
            if (pid == 0) {
                close(ready[0]);
                set_app_dir_for_tests(trial);
                data_dir(); // the first touch happens before the timed part
                (void)!write(ready[1], "r", 1);
                try {
                    for (const auto& step : op.steps)
                        step();
                } catch (...) {
                }
                _exit(0);
            }
            close(ready[1]);
            char c;
            (void)!read(ready[0], &c, 1);
            close(ready[0]);
            sleep_us(long(rng.bounded(quint32(duration_us * 12 / 10 + 1))));
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            ++total_kills;

            // Recovery happens when the store next touches the folder.
            set_app_dir_for_tests(trial);
            data_dir();
            const Files now = read_files(trial);
            bool ok = true;
            if (op.whole_set) {
                ok = (now == before) || (now == restored_set);
            } else {
                for (const QString& name : known_files()) {
                    bool matched = false;
                    for (const Files& s : states)
                        matched = matched || (s.contains(name) == now.contains(name) &&
                                              s.value(name) == now.value(name));
                    ok = ok && matched && parses(now.value(name));
                }
            }
            // Nothing but data files and young temporary copies may be there.
            for (const QString& n : QDir(QDir(trial).filePath(QStringLiteral("data")))
                                        .entryList(QDir::Files | QDir::Hidden))
                ok = ok && (known_files().contains(n) || n.endsWith(QStringLiteral(".tmp")));
            if (!ok) {
                ++bad;
                if (!op.control)
                    std::printf("  TORN after kill %d of %s (folder %s)\n", k, op.name,
                                qPrintable(trial));
            } else {
                QDir(trial).removeRecursively();
            }
        }
        if (op.control) {
            std::printf("%-18s %5d kills, %d torn (the unsafe control: must be above 0)\n", op.name,
                        kills_per_op, bad);
            if (bad == 0)
                total_bad += 1; // the checker failed to see a torn file
            total_kills -= kills_per_op;
            continue;
        }
        total_bad += bad;
        std::printf("%-18s %5d kills, %d torn (write takes ~%lld us)\n", op.name, kills_per_op, bad,
                    duration_us);
    }
    std::printf("total: %d kills, %d torn or corrupt files\n", total_kills, total_bad);

    // Restores of an older version cut short at each of its steps, and the
    // one way it failed that left its journal without the staging.
    const auto steps = older_restore_steps(restored_set);
    int older_bad = 0, states = 0;
    for (qsizetype cut = 0; cut <= steps.size() + 1; ++cut) {
        const QString trial = work.filePath(QStringLiteral("older%1").arg(cut));
        write_files(trial, before);
        const QDir d(QDir(trial).filePath(QStringLiteral("data")));
        const bool abandoned = cut == steps.size() + 1;
        for (qsizetype i = 0; i < (abandoned ? 3 + 2 * restored_set.size() : cut); ++i)
            steps.at(i)(d);
        if (abandoned) // the staging thrown away after its journal was in place
            QDir(d.filePath(QStringLiteral(".restore-staging"))).removeRecursively();
        set_app_dir_for_tests(trial);
        data_dir();
        const Files now = read_files(trial);
        bool ok = now == before || now == restored_set;
        if (abandoned)
            ok = now == before; // that version had told the owner it failed
        for (const QString& n : d.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            ok = ok && known_files().contains(n);
        ++states;
        if (!ok) {
            ++older_bad;
            std::printf("  MIXED after step %lld of an older restore (folder %s)\n", qlonglong(cut),
                        qPrintable(trial));
        }
    }
    std::printf("older restore: %d cut-short states, %d not a whole set\n", states, older_bad);
    total_bad += older_bad;
    return total_bad == 0 ? 0 : 1;
}
