// Damaged data files at full size: 60 MiB of commas, of quotes, of
// newlines or of one endless field under each data file's name, met at
// start-up (the window with every page built) and by a restore of a backup
// holding one. Each run is a process of its own, so that its peak memory
// (VmHWM) is its own; the same runs on an empty folder are the baseline.
// Prints, per kind of damage, the slowest and the largest run of the nine
// files against the baseline, and "@@" lines for scripts/bench.sh.
//
//   bench_damaged              runs everything and prints the table
//   bench_damaged RUN MODE KIND FILE FOLDER   one run (used by the above)
#include "app/application.h"
#include "app/main_window.h"
#include "store/backup.h"
#include "store/storage.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

constexpr qsizetype SIZE = qsizetype{60} * 1024 * 1024;
const QStringList KINDS = {QStringLiteral("commas"), QStringLiteral("quotes"),
                           QStringLiteral("newlines"), QStringLiteral("one field")};

QByteArray damage(const QString& kind) {
    const char c = kind == QLatin1String("commas")     ? ','
                   : kind == QLatin1String("quotes")   ? '"'
                   : kind == QLatin1String("newlines") ? '\n'
                                                       : 'a';
    return QByteArray(SIZE, c);
}

qint64 peak_kib() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("can't write %s", qPrintable(path));
}

// One run in this process: "MS KIB" on standard output.
int one_run(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setup_application(app);
    dialogs::set_test_mode(true);
    const QString mode = QString::fromLocal8Bit(argv[2]);
    const QString folder = QString::fromLocal8Bit(argv[5]);
    storage::set_app_dir_for_tests(folder);
    QElapsedTimer clock;
    clock.start();
    if (mode == QLatin1String("start")) {
        MainWindow window;
        window.resize(1180, 900);
        window.show();
        window.build_all_pages();
        QCoreApplication::processEvents();
    } else {
        try {
            storage::restore_backup(QDir(folder).filePath(QStringLiteral("backup.zip")));
        } catch (const storage::StoreError&) {
            // Refused is the expected end; the time and memory are the point.
        }
    }
    std::printf("%.1f %lld\n", double(clock.nsecsElapsed()) / 1e6, peak_kib());
    return 0;
}

struct Figures {
    double ms = 0;
    qint64 kib = 0;
};

Figures run(const QString& self, const QString& mode, const QString& kind, const QString& file) {
    QTemporaryDir place;
    QDir().mkpath(place.filePath(QStringLiteral("data")));
    if (mode == QLatin1String("start")) {
        if (!file.isEmpty())
            write(place.filePath(QStringLiteral("data/") + file), damage(kind));
    } else {
        // A backup of a folder holding the damaged file, made with the
        // store's own export; the folder to restore into is a sound one.
        QTemporaryDir source;
        storage::set_app_dir_for_tests(source.path());
        if (!file.isEmpty())
            write(QDir(storage::data_dir()).filePath(file), damage(kind));
        else
            write(QDir(storage::data_dir()).filePath(storage::PROFILE_FILE), "name,Pelko\r\n");
        storage::export_backup(place.filePath(QStringLiteral("backup.zip")));
        write(place.filePath(QStringLiteral("data/") + storage::PROFILE_FILE), "name,Rex\r\n");
    }
    QProcess p;
    p.start(self, {QStringLiteral("RUN"), mode, kind, file, place.path()});
    if (!p.waitForFinished(600000))
        qFatal("a run did not finish");
    const QList<QByteArray> out = p.readAllStandardOutput().trimmed().split(' ');
    return {out.value(0).toDouble(), out.value(1).toLongLong()};
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 6 && QByteArrayView(argv[1]) == "RUN")
        return one_run(argc, argv);
    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    std::printf("| Damage (60 MiB under each data file's name) | Met at | Slowest | Baseline | "
                "Largest peak memory | Baseline |\n|---|---|---|---|---|---|\n");
    for (const QString& mode : {QStringLiteral("start"), QStringLiteral("restore")}) {
        const Figures base = run(self, mode, QString(), QString());
        for (const QString& kind : KINDS) {
            Figures worst;
            for (const QString& file : storage::known_files()) {
                const Figures f = run(self, mode, kind, file);
                worst.ms = std::max(worst.ms, f.ms);
                worst.kib = std::max(worst.kib, f.kib);
            }
            std::printf("| %s | %s | %.0f ms | %.0f ms | %.0f MB | %.0f MB |\n", qPrintable(kind),
                        mode == QLatin1String("start") ? "start-up, every page built" : "restore",
                        worst.ms, base.ms, double(worst.kib) / 1024, double(base.kib) / 1024);
            std::printf("@@ damaged.%s.%s.ms %.1f\n@@ damaged.%s.%s.mb %.1f\n", qPrintable(mode),
                        qPrintable(QString(kind).replace(u' ', u'_')), worst.ms, qPrintable(mode),
                        qPrintable(QString(kind).replace(u' ', u'_')), double(worst.kib) / 1024);
            std::fflush(stdout);
        }
    }
    return 0;
}
