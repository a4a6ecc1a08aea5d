// Ten years of records: arrival at every section, one reading and one
// weigh-in added against a bare write-and-fsync of the same bytes, the vet
// report PDF, and backup export and restore. Each figure is the median of
// repeated runs; lines starting "@@" carry them to scripts/bench.sh.
#include "app/application.h"
#include "app/dog_app.h"
#include "app/main_window.h"
#include "bench/ten_years.h"
#include "store/backup.h"
#include "store/csv.h"
#include "store/file_stamp.h"
#include "store/storage.h"
#include "ui/dialogs.h"
#include "ui/page.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <unistd.h>

#if __has_include("pages/vet_report.h")
#include "pages/care_sheet.h"
#include "pages/vet_report.h"
#define HAVE_VET_REPORT 1
#endif

namespace {

constexpr int RUNS = 21;

double median(QList<double> v) {
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Median wall time of `work` in milliseconds; `before` runs untimed ahead
// of each run.
double median_ms(int runs, const std::function<void()>& work,
                 const std::function<void()>& before = {}) {
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        if (before)
            before();
        QElapsedTimer t;
        t.start();
        work();
        times.append(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    return median(times);
}

// Medians of `a` and `b` run in turns, so that both see the same noise of
// a shared machine.
std::pair<double, double> paired_median_ms(int runs, const std::function<void()>& a,
                                           const std::function<void()>& b) {
    QList<double> ta, tb;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        a();
        ta.append(static_cast<double>(t.nsecsElapsed()) / 1e6);
        t.restart();
        b();
        tb.append(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    return {median(ta), median(tb)};
}

void report(const char* key, double value) {
    std::printf("@@ %s %.3f\n", key, value);
    std::fflush(stdout);
}

// What the program does for a save, without reading, parsing or renaming:
// write the bytes to a file and force them to disk.
void bare_write_fsync(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot open %s", qPrintable(path));
    f.write(bytes);
    f.flush();
    ::fsync(f.handle());
    f.close();
}

// The steps the safe-write rule itself asks for, with nothing read or
// parsed: a new temporary file, write, fsync, rename over the target,
// fsync of the folder. The floor under any save that keeps the rule.
void bare_safe_write(const QString& dir, const QByteArray& bytes) {
    const QByteArray tmp = QFile::encodeName(dir + QStringLiteral("/bare.csv.tmp"));
    const QByteArray target = QFile::encodeName(dir + QStringLiteral("/bare.csv"));
    const int fd = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size() ||
        ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(tmp.constData(), target.constData()) != 0)
        qFatal("bare safe write failed");
    const int dfd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(dfd);
    ::close(dfd);
}

} // namespace

class BenchTenYears final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        dialogs::set_test_mode(true);
        QVERIFY(m_dir.isValid());
        // TAVIMOR_BENCH_YEARS runs the same figures on a folder of that many
        // years (ten when unset).
        const int years = qEnvironmentVariableIntValue("TAVIMOR_BENCH_YEARS");
        ten_years::write(m_dir.path(), years > 0 ? years : 10);
        // An owner's files were written long before the program starts; a
        // file changed within the last two seconds is read again each time.
        QThread::msleep(2100);
        m_window = std::make_unique<MainWindow>();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // Every section opened before: an arrival finds its page built.
        m_window->build_all_pages();
    }

    // The store's share of an arrival: reading the largest file.
    void store_loads() {
        const QString path = storage::data_path(storage::READINGS_FILE);
        const QByteArray bytes = storage::read_file(path);
        report("store.read", median_ms(RUNS, [&] { storage::read_file(path); }));
        report("store.parse", median_ms(RUNS, [&] { csv::parse(bytes); }));
        report("store.load_readings", median_ms(RUNS, [] { storage::load_readings(); }));
        report("store.spot_readings", median_ms(RUNS, [] { storage::spot_readings(); }));
        report("store.latest_reading", median_ms(RUNS, [] { storage::latest_readings(1); }));
        report("store.doses_given", median_ms(RUNS, [] { storage::load_doses_given(); }));
        report("store.curve_readings",
               median_ms(RUNS, [] { storage::curve_readings(QStringLiteral("2020-01-01")); }));
    }

    // Every page is built once, Home before the window shows and the others
    // after its first frame; this is each one's share.
    void page_build_data() {
        QTest::addColumn<int>("page");
        const char* names[] = {"home",  "profile", "weight", "monitoring", "insulin", "diet",
                               "learn", "support", "faqs",   "reports",    "sources"};
        for (int i = 0; i < 11; ++i)
            QTest::newRow(names[i]) << i;
    }

    void page_build() {
        QFETCH(int, page);
        const PageFactory f = PageFactory::standard();
        const PageFactory::Make makers[] = {f.home,    f.profile, f.weight, f.monitoring,
                                            f.insulin, f.diet,    f.learn,  f.support,
                                            f.faqs,    f.reports, f.sources};
        const double ms = median_ms(5, [&] { delete makers[page](nullptr); });
        report(QByteArray("build." + QByteArray(QTest::currentDataTag())).constData(), ms);
    }

    // The window shown with Home, and then with every page built after it.
    void main_window_build() {
        report("build.main_window", median_ms(5, [] {
                   MainWindow w;
                   w.show();
                   QVERIFY(QTest::qWaitForWindowExposed(&w));
               }));
        report("build.main_window_all", median_ms(5, [] {
                   MainWindow w;
                   w.show();
                   QVERIFY(QTest::qWaitForWindowExposed(&w));
                   w.build_all_pages();
               }));
    }

    // The first arrival at a section whose page is not built yet (asked for
    // before its turn): the page is built, shown and re-read; then the same
    // with the frame drawn. Each run is a fresh window that has not yet had
    // a turn of the event loop, so none of the other pages is built.
    void first_arrival_data() {
        QTest::addColumn<int>("row");
        for (int row = MY_DOG; row < SECTIONS.size(); ++row)
            QTest::newRow(qPrintable(SECTIONS.at(row).title)) << row;
    }

    // For comparison, the first arrival at a page built earlier but never
    // shown: what is left is the page's first layout at the window's width.
    void first_arrival() {
        QFETCH(int, row);
        QList<double> built, drawn, shown_first;
        for (int i = 0; i < 5; ++i) {
            for (int run = 0; run < 3; ++run) {
                MainWindow w;
                if (run == 2)
                    w.build_all_pages();
                w.show();
                QElapsedTimer t;
                t.start();
                w.nav()->setCurrentRow(row);
                if (run == 1)
                    w.repaint();
                (run == 0   ? built
                 : run == 1 ? drawn
                            : shown_first)
                    .append(static_cast<double>(t.nsecsElapsed()) / 1e6);
                QVERIFY(w.page_built(row));
            }
        }
        const QByteArray key = QByteArray("first.") + QByteArray::number(row);
        report(key.constData(), median(built));
        report(QByteArray(key + ".drawn").constData(), median(drawn));
        report(QByteArray(key + ".built_before").constData(), median(shown_first));
    }

    void arrival_data() {
        QTest::addColumn<int>("row");
        for (int row = 0; row < SECTIONS.size(); ++row)
            QTest::newRow(qPrintable(SECTIONS.at(row).title)) << row;
    }

    // From another section to this one: the navigation with its reload,
    // then the same plus the first frame drawn.
    void arrival() {
        QFETCH(int, row);
        QListWidget* nav = m_window->nav();
        const int away = row == SOURCES ? LEARN : SOURCES;
        auto leave = [&] {
            nav->setCurrentRow(away);
            QCoreApplication::processEvents();
        };
        const double reload = median_ms(
            RUNS, [&] { nav->setCurrentRow(row); }, leave);
        const double drawn = median_ms(
            RUNS,
            [&] {
                nav->setCurrentRow(row);
                m_window->repaint();
            },
            leave);
        const QByteArray key = "arrive." + QByteArray::number(row);
        report(key.constData(), reload);
        report(QByteArray(key + ".drawn").constData(), drawn);
        QVERIFY(dialogs::shown().isEmpty());
    }

    // The minute's tick with nothing changed: the header's chip and Home's
    // insulin card from what is kept, with no file read.
    void minute_tick() {
        m_window->nav()->setCurrentRow(HOME);
        QCoreApplication::processEvents();
        const quint64 before = storage::disk::reads();
        report("tick.ms", median_ms(RUNS, [&] { m_window->refresh_chip(); }));
        report("tick.files_read", static_cast<double>(storage::disk::reads() - before));
    }

    void my_dog_tabs_data() {
        QTest::addColumn<int>("tab");
        QTest::newRow("Profile") << 0;
        QTest::newRow("Weight") << 1;
    }

    // Within My dog the pages reload on a change of tab.
    void my_dog_tabs() {
        QFETCH(int, tab);
        m_window->nav()->setCurrentRow(MY_DOG);
        QTabWidget* tabs = m_window->myDogTabs();
        const double reload = median_ms(
            RUNS, [&] { tabs->setCurrentIndex(tab); },
            [&] {
                tabs->setCurrentIndex(1 - tab);
                QCoreApplication::processEvents();
            });
        report(tab == 0 ? "tab.profile" : "tab.weight", reload);
    }

    void vet_report_pdf() {
#ifdef HAVE_VET_REPORT
        const QString pdf = m_dir.filePath(QStringLiteral("report.pdf"));
        const QList<storage::Reading> readings = storage::load_readings();
        QString curve;
        for (const storage::Reading& r : readings)
            curve = std::max(curve, r.curve);
        const double ms = median_ms(7, [&] { vet_report::write_pdf(pdf, curve); });
        report("report.pdf", ms);
        const QString sheet = m_dir.filePath(QStringLiteral("care_sheet.pdf"));
        report("care_sheet.pdf", median_ms(7, [&] {
                   care_sheet::write_pdf(sheet, QStringLiteral("Feed at 7 and 7."));
               }));
#else
        QSKIP("the vet report is not built yet");
#endif
    }

    void backup() {
        const QString zip = m_dir.filePath(QStringLiteral("backup.zip"));
        const double out = median_ms(11, [&] { storage::export_backup(zip); });
        const double in = median_ms(11, [&] { storage::restore_backup(zip); });
        report("backup.export", out);
        report("backup.restore", in);
    }

    // Last, because every run adds a row (a few dozen rows more change
    // nothing at this size).
    void add_reading() {
        const QString bare = m_dir.filePath(QStringLiteral("bare.bin"));
        const QByteArray same = QByteArray(
            storage::read_file(storage::data_path(storage::READINGS_FILE)).size() + 44, 'x');
        const auto [real, floor] = paired_median_ms(
            41,
            [] {
                storage::add_reading(QStringLiteral("2030-01-01"), QStringLiteral("08:00"), 7.5,
                                     QStringLiteral("mmol/L"), QStringLiteral("Random"));
            },
            [&] { bare_write_fsync(bare, same); });
        report("add.reading", real);
        report("add.reading.bare", floor);
        report("add.reading.bytes", static_cast<double>(same.size()));
        const QString folder = m_dir.filePath(QStringLiteral("floor"));
        QDir().mkpath(folder);
        report("add.reading.safe_floor", median_ms(41, [&] { bare_safe_write(folder, same); }));
    }

    void add_weight() {
        const QString bare = m_dir.filePath(QStringLiteral("bare.bin"));
        const QByteArray same = QByteArray(
            storage::read_file(storage::data_path(storage::WEIGHT_FILE)).size() + 18, 'x');
        const auto [real, floor] = paired_median_ms(
            41, [] { storage::add_weight(QStringLiteral("2030-01-01"), 29.3); },
            [&] { bare_write_fsync(bare, same); });
        report("add.weight", real);
        report("add.weight.bare", floor);
        report("add.weight.bytes", static_cast<double>(same.size()));
        const QString folder = m_dir.filePath(QStringLiteral("floor"));
        QDir().mkpath(folder);
        report("add.weight.safe_floor", median_ms(41, [&] { bare_safe_write(folder, same); }));
        // The program's own safe write of the same bytes, and the reading
        // of the log, to show where a weigh-in's time goes.
        report("add.weight.atomic_write", median_ms(41, [&] {
                   storage::atomic_write(folder + QStringLiteral("/atomic.csv"),
                                         [&](QByteArray& out) { out = same; });
               }));
        report("add.weight.load", median_ms(41, [] { storage::load_weights(); }));
    }

    void cleanupTestCase() {
        m_window.reset();
        storage::set_app_dir_for_tests(QString());
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<MainWindow> m_window;
};

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TavimorApplication app(argc, argv);
    setup_application(app);
    BenchTenYears bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_ten_years.moc"
