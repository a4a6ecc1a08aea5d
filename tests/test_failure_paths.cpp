// Every write a page makes, made to fail: the folder full (no byte can be
// written) or not writable. Each must leave every file as it was with no
// temporary file behind, tell the owner why, keep what was typed on screen,
// and work once the fault is gone.
#include "app/page_factory.h"
#include "pages/import_dialog.h"
#include "store/backup.h"
#include "store/settings_keys.h"
#include "store/storage.h"
#include "test_support.h"
#include "ui/dialogs.h"
#include "ui/log_dose_dialog.h"
#include "ui/page.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

using testing_support::click;
using testing_support::line_of;
using testing_support::named;
using testing_support::picker;
using testing_support::TempDataDir;
using testing_support::time_box;

namespace {

// The data tables store these as int and the tests cast them back. The choice settles both how
// FaultScope breaks writing and which system error gives_reason() expects in the warning, so a new
// value needs a branch in each of them.
enum class Fault { DiskFull, ReadOnly };

// While alive, no file under the program folder can be written.
// DiskFull: a file-size limit of 0 bytes (writes fail as on a full disk).
// ReadOnly: the folders lose their write permission; as root, which
// permissions do not stop, the process also takes an unprivileged
// effective user for the time being.
class FaultScope {
public:
    // Both faults act on the whole process, not just on the listed folders' users. The size limit
    // would also stop a test log that goes to a file, so a scope should hold the one action under
    // test and end before results are checked.
    FaultScope(Fault fault, const QStringList& folders) : m_fault(fault), m_folders(folders) {
        if (fault == Fault::DiskFull) {
            // The default action of SIGXFSZ ends the process. With the signal ignored, a write
            // past the limit returns EFBIG instead, which the storage code can report. This has to
            // happen before the limit is lowered.
            m_old_handler = std::signal(SIGXFSZ, SIG_IGN);
            ::getrlimit(RLIMIT_FSIZE, &m_old_limit);
            // Starting from the old limit keeps the hard limit as it was. A process may raise its
            // soft limit up to the hard one without privileges, so the destructor can undo this.
            rlimit none = m_old_limit;
            // With a limit of 0 the first byte of a write is already refused, yet creating an
            // empty file, renaming and removing still work. That is why a leftover empty temporary
            // file is possible here, and why snapshot() compares names as well as bytes.
            none.rlim_cur = 0;
            ::setrlimit(RLIMIT_FSIZE, &none);
            // The permissions and the user are left alone in this mode, and the destructor returns
            // early in the same way.
            return;
        }
        // The files get 0644 before the folder is closed. Owner write stays on for them: what
        // stops a write-and-rename is the folder, which takes no new, renamed or removed entries.
        // Only direct entries are handled, not those in subfolders.
        for (const QString& folder : folders) {
            // The files stay readable to whoever the process is for now.
            for (const QFileInfo& fi : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
                QFile::setPermissions(fi.absoluteFilePath(), QFile::ReadOwner | QFile::WriteOwner |
                                                                 QFile::ReadGroup |
                                                                 QFile::ReadOther);
            // Read and execute remain, so a page can still list the folder and open files in it
            // while the fault lasts. A failure seen under this fault therefore comes from writing,
            // not from reading.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                              QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        }
        // This comes after the permission changes, because once the effective user has been given
        // up the process no longer owns the folders and could not change their mode.
        if (::geteuid() == 0) {
            // seteuid() called by root changes just the effective user. The real and saved ones
            // stay root, which is what lets the destructor go back with seteuid(0). The flag
            // records that there is something to take back.
            m_dropped = ::seteuid(65534) == 0;
            QVERIFY2(m_dropped, std::strerror(errno));
        }
    }
    // Everything is undone here, so a return in the middle of a scope, as from a failed QCOMPARE,
    // still leaves the process able to write for the next row.
    ~FaultScope() {
        if (m_fault == Fault::DiskFull) {
            ::setrlimit(RLIMIT_FSIZE, &m_old_limit);
            // The limit is raised first and the handler put back second. The other way round, a
            // write in between could meet the default action and end the process.
            std::signal(SIGXFSZ, m_old_handler);
            return;
        }
        // Root must be regained before the folders below can be opened up again. Going on as the
        // other user would make later rows fail for reasons of their own, so the run is aborted
        // instead.
        if (m_dropped && ::seteuid(0) != 0)
            qFatal("could not take back the test's own user");
        // The folders get a fixed 0755, not a remembered mode. The files keep the 0644 the
        // constructor gave them.
        for (const QString& folder : m_folders)
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadGroup | QFile::ExeGroup |
                                              QFile::ReadOther | QFile::ExeOther);
    }
    // A copy would undo the fault a second time, possibly while another scope is still active, so
    // the object can be neither copied nor moved.
    Q_DISABLE_COPY_MOVE(FaultScope)

private:
    Fault m_fault;
    QStringList m_folders;
    // Filled only for DiskFull, together with the old handler below. The destructor checks m_fault
    // before it uses either of them.
    rlimit m_old_limit{};
    void (*m_old_handler)(int) = nullptr;
    bool m_dropped = false;
};

// Whether a message gives the system's reason for the fault: in the
// system's language (the C library) or in Qt's own English words.
bool gives_reason(const QString& text, Fault fault) {
    // The simulated full disk is a size limit, so the system answers EFBIG, not the ENOSPC a truly
    // full disk would give. A folder without write permission gives EACCES.
    const int code = fault == Fault::DiskFull ? EFBIG : EACCES;
    // Either wording is enough, since a message may be built from the C library's text or from
    // Qt's. strerror() returns bytes in the locale's encoding, hence fromLocal8Bit().
    return text.contains(QString::fromLocal8Bit(std::strerror(code))) ||
           text.contains(qt_error_string(code));
}

// Every entry (hidden ones too) of a folder: a file with its bytes, a
// folder (say, one left by a restore) as a mark.
QMap<QString, QByteArray> snapshot(const QString& folder) {
    // Keyed by file name, so comparing two snapshots with QCOMPARE finds an added, a missing and a
    // changed file in one step. A leftover temporary file shows up as an extra key.
    QMap<QString, QByteArray> out;
    for (const QFileInfo& fi :
         QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        // A folder is recorded by name alone. Its appearance or disappearance is noticed, but a
        // change inside it is not.
        if (fi.isDir()) {
            out.insert(fi.fileName(), "<folder>");
            continue;
        }
        QFile f(fi.absoluteFilePath());
        f.open(QIODevice::ReadOnly);
        out.insert(fi.fileName(), f.readAll());
    }
    return out;
}

// Each line gets CRLF, the last one too: {"a,b", "1,2"} becomes "a,b\r\n1,2\r\n". Nothing is
// quoted or escaped, so callers pass lines in their final form.
QByteArray csv_file(const QList<QByteArray>& lines) {
    QByteArray out;
    for (const QByteArray& l : lines)
        out += l + "\r\n";
    return out;
}

// The fixtures and lambdas call this when they run. The table that holds them is built in a _data
// slot, which Qt Test runs before init(), so a date worked out while building the table would be
// taken before m_dir is started.
QString today() {
    return storage::today_iso();
}

// ---------------------------------------------------------------- finders

void select_row(QWidget* root, const char* list, int row) {
    // Sets the current row and the selection, so the page finds the choice whichever of the two it
    // reads. The row must exist, because item() returns null past the end of the list.
    auto* l = named<QListWidget>(root, list);
    l->setCurrentRow(row);
    l->item(row)->setSelected(true);
}

// The text has to match an item exactly. An unknown text stops the run, since setCurrentIndex(-1)
// would quietly empty the box. Choosing the item that is already current emits no change signal,
// so a write triggered by that signal would not happen.
void choose(QWidget* root, const char* combo, const QString& text) {
    auto* box = named<QComboBox>(root, combo);
    const int i = box->findText(text);
    if (i < 0)
        qFatal("no item %s in %s", qPrintable(text), combo);
    box->setCurrentIndex(i);
}

QString setting(const QString& key) {
    return storage::get_setting(key);
}

// A meal of one food, added without a name so that nothing is written yet.
void build_meal(Page* p) {
    // The 900 set here is what the "save this diet" case later expects to read back as the daily
    // target.
    named<QDoubleSpinBox>(p, "dailyTarget")->setValue(900);
    named<QDoubleSpinBox>(p, "kcalPer100")->setValue(300);
    named<QDoubleSpinBox>(p, "gramsFed")->setValue(150);
    click(p, QStringLiteral("Add to meal"));
}

// Counts the frames by object name at any depth below the widget, so it does not depend on how the
// page nests its layout.
qsizetype meal_rows(QWidget* p) {
    return p->findChildren<QFrame*>(QStringLiteral("mealRow")).size();
}

// ---------------------------------------------------------------- the paths

struct WritePath {
    // The cases in write_paths() fill these fields by position, so the order here is part of the
    // format. The name becomes part of the row's label in the test output.
    const char* name;
    // The files before the page opens.
    std::function<void(const TempDataDir&, const QString& out)> fixture;
    // Called with a null parent by the test, which then owns the page through a unique_ptr.
    PageFactory::Make build;
    // What the owner types before the write.
    std::function<void(Page*)> type;
    // The action that writes; called again once the fault is gone.
    std::function<void(Page*, const QString& out)> act;
    // What the owner typed, still on screen after the failure.
    std::function<void(Page*)> still_typed;
    // The change is in the files after the second, working, attempt.
    std::function<void(const TempDataDir&, Page*, const QString& out)> saved;
    // Removing a file needs no space, so a full disk cannot stop it.
    bool disk_full_applies = true;
};

// The factory is made on first use and shared afterwards. The cases copy its build functions out
// of it.
const PageFactory& pages() {
    static const PageFactory f = PageFactory::standard();
    return f;
}

// Neighbouring string literals without a comma between them join into one line, so the three
// insulin_type pieces are a single entry. weigh_in_second_write_fails_says_what_was_kept() depends
// on this text being longer than the weight log plus 32 bytes; shortening it makes that test stop
// at its own check.
const QByteArray PROFILE =
    csv_file({"name,Pelko", "weight_now,30.0", "weight_ideal,28.0",
              "insulin_type,Twice a day, with meals (Caninsulin, Vetsulin, "
              "and similar)",
              "dose,5.0", "frequency,Twice daily", "time_am,07:30", "time_pm,19:30"});
// The stored units are the starting point for the unit cases, which switch to lbs and mg/dL and
// expect kg and mmol/L back after a failure.
const QByteArray SETTINGS = csv_file({"weight_unit,kg", "glucose_unit,mmol/L"});

// Holds exactly one weigh-in, equal to the profile's current weight. The weight cases count from
// it: adding one makes two.
void base_fixture(const TempDataDir& d) {
    d.write(storage::PROFILE_FILE, PROFILE);
    d.write(storage::SETTINGS_FILE, SETTINGS);
    d.write(storage::WEIGHT_FILE, csv_file({"date,weight_kg", "2025-01-05,30.0"}));
}

// The last column decides what a reading is: empty for the 08:00 spot check, the day for the 09:00
// curve reading. That gives one spot check, one curve reading and one walk, and the counts in the
// monitoring cases start from these.
void glucose_fixture(const TempDataDir& d) {
    base_fixture(d);
    const QByteArray t = today().toLatin1();
    d.write(storage::READINGS_FILE, csv_file({"date,time,value,unit,context,note,curve",
                                              t + ",08:00,6.5,mmol/L,Random,spot one,",
                                              t + ",09:00,12.0,mmol/L,Curve,curve one," + t}));
    d.write(storage::EXERCISE_FILE, csv_file({"curve,start,end", t + ",10:00,10:45"}));
}

// Two doses on one day, the second without a giver or a note, so the optional columns are read
// back empty as well. Removing one leaves 1 row, and logging one makes 3.
void dose_fixture(const TempDataDir& d) {
    base_fixture(d);
    const QByteArray t = today().toLatin1();
    d.write(storage::DOSES_GIVEN_FILE,
            csv_file({"date,time,units,given_by,note", t + ",07:32,5.0,Sam,", t + ",19:31,5.0,,"}));
}

// Stands in for a step that has nothing to do. The test calls each step without checking it, and
// calling an empty std::function would throw.
void no_typing(Page*) {}

// The card is hidden for now; the warning says it will be back.
void help_card_told(Page*) {
    // Looks at the messages of the failed attempt, so still_typed has to run before the test
    // clears them for the second try. The check for an empty list comes first because last() needs
    // at least one entry.
    QVERIFY(!dialogs::shown().isEmpty());
    QVERIFY(dialogs::shown().last().text.startsWith(QStringLiteral("The help card is hidden")));
}

// Built once, so a case's index means the same in the _data slot and in the test that fetches it.
// The lambdas capture nothing and get the page and folders as arguments, which lets one entry
// serve for both faults.
const QList<WritePath>& write_paths() {
    static const QList<WritePath> paths = {
        {"home: save today's record", [](const TempDataDir& d, const QString&) { base_fixture(d); },
         pages().home,
         [](Page* p) {
             choose(p, "obs_eating", QStringLiteral("A bit off"));
             choose(p, "obs_energy", QStringLiteral("Worse"));
             QTest::keyClicks(named<QLineEdit>(p, "obsNotes"), QStringLiteral("Slept all day"));
         },
         [](Page* p, const QString&) { click(p, QStringLiteral("Save today's record")); },
         [](Page* p) {
             QCOMPARE(named<QComboBox>(p, "obs_eating")->currentText(),
                      QStringLiteral("A bit off"));
             QCOMPARE(named<QComboBox>(p, "obs_energy")->currentText(), QStringLiteral("Worse"));
             QCOMPARE(named<QLineEdit>(p, "obsNotes")->text(), QStringLiteral("Slept all day"));
         },
         [](const TempDataDir&, Page*, const QString&) {
             // The optional is checked before it is used, as the record would be missing if the
             // second attempt had not saved.
             const auto row = storage::load_observation(today());
             QVERIFY(row.has_value());
             QCOMPARE(row->notes, QStringLiteral("Slept all day"));
             QCOMPARE(row->energy, QStringLiteral("Worse"));
         }},

        {"profile: save", [](const TempDataDir& d, const QString&) { base_fixture(d); },
         pages().profile,
         [](Page* p) {
             auto* name = named<QLineEdit>(p, "name");
             // Selecting the old name first makes the typing replace it. Without this the new text
             // would be joined to "Pelko" and the comparisons below would fail.
             name->selectAll();
             QTest::keyClicks(name, QStringLiteral("Pelko Junior"));
             QTest::keyClicks(named<QLineEdit>(p, "vetPhone"), QStringLiteral("01234 567890"));
             named<QDoubleSpinBox>(p, "dose")->setValue(6.5);
         },
         [](Page* p, const QString&) { click(p, QStringLiteral("Save")); },
         [](Page* p) {
             QCOMPARE(named<QLineEdit>(p, "name")->text(), QStringLiteral("Pelko Junior"));
             QCOMPARE(named<QLineEdit>(p, "vetPhone")->text(), QStringLiteral("01234 567890"));
             QCOMPARE(named<QDoubleSpinBox>(p, "dose")->value(), 6.5);
         },
         [](const TempDataDir&, Page*, const QString&) {
             const storage::Profile prof = storage::load_profile();
             QCOMPARE(prof.value(QStringLiteral("name")), QStringLiteral("Pelko Junior"));
             QCOMPARE(prof.value(QStringLiteral("dose")), QStringLiteral("6.5"));
         }},

        {"profile: weight unit", [](const TempDataDir& d, const QString&) { base_fixture(d); },
         pages().profile, no_typing,
         [](Page* p, const QString&) { choose(p, "weightUnit", QStringLiteral("lbs")); },
         [](Page* p) {
             // The drop-down says what is stored, and the boxes keep kilograms.
             QCOMPARE(named<QComboBox>(p, "weightUnit")->currentText(), QStringLiteral("kg"));
             QCOMPARE(named<QDoubleSpinBox>(p, "weightNow")->value(), 30.0);
             QCOMPARE(named<QDoubleSpinBox>(p, "weightNow")->suffix(), QStringLiteral(" kg"));
         },
         [](const TempDataDir&, Page* p, const QString&) {
             QCOMPARE(setting(settings_keys::weight_unit), QStringLiteral("lbs"));
             // The box is converted along with the unit: 30.0 kg times 2.2046 is 66.14, shown as
             // 66.1.
             QCOMPARE(named<QDoubleSpinBox>(p, "weightNow")->value(), 66.1);
         }},

        {"profile: food region", [](const TempDataDir& d, const QString&) { base_fixture(d); },
         pages().profile, no_typing,
         [](Page* p, const QString&) { named<QComboBox>(p, "region")->setCurrentIndex(1); },
         [](Page* p) { QCOMPARE(named<QComboBox>(p, "region")->currentIndex(), 0); },
         [](const TempDataDir&, Page*, const QString&) {
             // The case picks a region by position, so it checks that something was stored and
             // that it is not "uk", without tying itself to the name of the second entry.
             QVERIFY(setting(settings_keys::food_region) != QString());
             QVERIFY(setting(settings_keys::food_region) != QStringLiteral("uk"));
         }},

        {"weight: add weigh-in", [](const TempDataDir& d, const QString&) { base_fixture(d); },
         pages().weight,
         [](Page* p) {
             // A date after the fixture's weigh-in of 2025-01-05 makes the new one the latest.
             // That is why it is expected last in the log and also as the profile's current
             // weight.
             named<QDateEdit>(p, "weighDate")->setDate(QDate::fromString(today(), Qt::ISODate));
             named<QDoubleSpinBox>(p, "weighValue")->setValue(31.4);
         },
         [](Page* p, const QString&) { click(p, QStringLiteral("Add weigh-in")); },
         [](Page* p) { QCOMPARE(named<QDoubleSpinBox>(p, "weighValue")->value(), 31.4); },
         [](const TempDataDir&, Page*, const QString&) {
             const auto all = storage::load_weights();
             QCOMPARE(all.size(), 2);
             QCOMPARE(all.last().weight_kg, 31.4);
             QCOMPARE(storage::load_profile().value(QStringLiteral("weight_now")),
                      QStringLiteral("31.4"));
         }},

        {"weight: set ideal", [](const TempDataDir& d, const QString&) { base_fixture(d); },
         pages().weight, [](Page* p) { named<QComboBox>(p, "bcsScore")->setCurrentIndex(6); },
         [](Page* p, const QString&) { click(p, QStringLiteral("Set as ideal weight")); },
         [](Page* p) { QCOMPARE(named<QComboBox>(p, "bcsScore")->currentIndex(), 6); },
         [](const TempDataDir&, Page*, const QString&) {
             // Checks that the ideal weight moved away from the fixture's 28.0 and leaves the
             // calculated figure open, so a change to the formula does not break this case.
             QVERIFY(storage::load_profile().value(QStringLiteral("weight_ideal")) !=
                     QStringLiteral("28.0"));
         }},

        {"weight: clear all", [](const TempDataDir& d, const QString&) { base_fixture(d); },
         pages().weight, no_typing,
         [](Page* p, const QString&) {
             // The answer is queued before the click because the question is asked while the click
             // is being handled. It is queued inside the action so that the second attempt has an
             // answer too.
             dialogs::queue_answer(true);
             click(p, QStringLiteral("Clear all"));
         },
         [](Page* p) {
             QVERIFY(
                 !testing_support::find_label_containing(p, QStringLiteral("No weigh-ins yet")));
         },
         [](const TempDataDir& d, Page*, const QString&) {
             // Clearing removes the whole file and does not leave a header behind. This is why the
             // flag after this lambda turns the full-disk row off for this case.
             QVERIFY(!d.exists(storage::WEIGHT_FILE));
         },
         false},

        {"weight: save chart image",
         [](const TempDataDir& d, const QString& out) {
             base_fixture(d);
             // A file already sits at the chosen place, so the comparison of the output folder
             // also proves that a failed save leaves the older picture byte for byte. The PDF and
             // backup cases set up the same situation.
             QFile f(QDir(out).filePath(QStringLiteral("chart.png")));
             f.open(QIODevice::WriteOnly);
             f.write("an older picture");
         },
         pages().weight, no_typing,
         [](Page* p, const QString& out) {
             dialogs::queue_file_name(QDir(out).filePath(QStringLiteral("chart.png")));
             click(p, QStringLiteral("Save chart\u2026"));
         },
         no_typing,
         [](const TempDataDir&, Page*, const QString& out) {
             QFile f(QDir(out).filePath(QStringLiteral("chart.png")));
             QVERIFY(f.open(QIODevice::ReadOnly));
             // These are the first four bytes of the PNG signature. The older text does not start
             // with them, so the check shows that the file was really replaced.
             QVERIFY(f.readAll().startsWith("\x89PNG"));
         }},

        {"insulin: remove a logged dose",
         [](const TempDataDir& d, const QString&) { dose_fixture(d); }, pages().insulin,
         [](Page* p) { select_row(p, "dosesLogged", 1); },
         [](Page* p, const QString&) {
             dialogs::queue_answer(true);
             click(p, QStringLiteral("Remove selected"));
         },
         [](Page* p) {
             // The row must still be current after the failure, because the second attempt presses
             // the button again without selecting anything.
             QCOMPARE(named<QListWidget>(p, "dosesLogged")->count(), 2);
             QCOMPARE(named<QListWidget>(p, "dosesLogged")->currentRow(), 1);
         },
         [](const TempDataDir&, Page* p, const QString&) {
             const QList<storage::DoseGiven> rows = storage::load_doses_given();
             QCOMPARE(rows.size(), 1);
             // Row 1 of the list was removed and 19:31 is what remains, so the list shows the
             // later dose first while the file has 07:32 first.
             QCOMPARE(rows.first().time, QStringLiteral("19:31"));
             QCOMPARE(named<QListWidget>(p, "dosesLogged")->count(), 1);
         }},

        {"monitoring: log spot check",
         [](const TempDataDir& d, const QString&) { glucose_fixture(d); }, pages().monitoring,
         [](Page* p) {
             named<QDoubleSpinBox>(p, "spotReading")->setValue(4.2);
             choose(p, "spotContext", QStringLiteral("Hypo episode"));
             QTest::keyClicks(named<QLineEdit>(p, "spotNote"),
                              QStringLiteral("wobbly, gave honey"));
         },
         [](Page* p, const QString&) { click(p, QStringLiteral("Log spot check")); },
         [](Page* p) {
             QCOMPARE(named<QDoubleSpinBox>(p, "spotReading")->value(), 4.2);
             QCOMPARE(named<QComboBox>(p, "spotContext")->currentText(),
                      QStringLiteral("Hypo episode"));
             QCOMPARE(named<QLineEdit>(p, "spotNote")->text(),
                      QStringLiteral("wobbly, gave honey"));
         },
         [](const TempDataDir&, Page*, const QString&) {
             const auto spots = storage::spot_readings();
             // One from the fixture and the one just logged. The curve reading in the same file is
             // not counted here.
             QCOMPARE(spots.size(), 2);
             QCOMPARE(spots.last().note, QStringLiteral("wobbly, gave honey"));
         }},

        {"monitoring: add curve reading",
         [](const TempDataDir& d, const QString&) { glucose_fixture(d); }, pages().monitoring,
         [](Page* p) {
             // 11:00 lies after the fixture's 09:00 reading, so the new one is expected last, and
             // before the 16:15 that init() sets as the time of day.
             time_box(p, QStringLiteral("curveTime"))->setTime(QTime(11, 0));
             named<QDoubleSpinBox>(p, "curveReading")->setValue(7.8);
             QTest::keyClicks(named<QLineEdit>(p, "curveNote"), QStringLiteral("after walk"));
         },
         [](Page* p, const QString&) { click(p, QStringLiteral("Add reading")); },
         [](Page* p) {
             QCOMPARE(time_box(p, QStringLiteral("curveTime"))->time(), QTime(11, 0));
             QCOMPARE(named<QDoubleSpinBox>(p, "curveReading")->value(), 7.8);
             QCOMPARE(named<QLineEdit>(p, "curveNote")->text(), QStringLiteral("after walk"));
         },
         [](const TempDataDir&, Page*, const QString&) {
             const auto rows = storage::curve_readings(today());
             QCOMPARE(rows.size(), 2);
             QCOMPARE(rows.last().note, QStringLiteral("after walk"));
         }},

        {"monitoring: import readings",
         [](const TempDataDir& d, const QString& out) {
             glucose_fixture(d);
             QFile f(QDir(out).filePath(QStringLiteral("export.csv")));
             QVERIFY(f.open(QIODevice::WriteOnly));
             // An export with a line of general data, a line of column names and two readings in
             // the "Historic mg/dL" column. The fields are placed by counting commas, so the empty
             // ones must stay.
             f.write("Glucose Data,Generated on\r\n"
                     "Device,Serial,Timestamp,Type,Historic mg/dL,Scan mg/dL,,,,,,,,,"
                     "Strip mg/dL,,,,\r\n"
                     "Sensor,1,14-09-2021 07:00,0,150,,,,,,,,,,,,,,\r\n"
                     "Sensor,1,14-09-2021 07:15,0,144,,,,,,,,,,,,,,\r\n");
         },
         pages().monitoring,
         [](Page* p) {
             // This step is not given the output folder, so the path is put together again here.
             // The "chosen" part must match the folder name that init() uses.
             dialogs::queue_file_name(
                 QDir(storage::app_dir()).filePath(QStringLiteral("chosen/export.csv")));
             click(p, QStringLiteral("Import readings\u2026"));
             // The dialog is opened and set up before the fault begins, so just the press on
             // Import happens under it.
             click(named<ImportDialog>(p, "importDialog"), QStringLiteral("as spot checks"));
         },
         [](Page* p, const QString&) {
             click(named<ImportDialog>(p, "importDialog"), QStringLiteral("Import"));
         },
         [](Page* p) {
             auto* d = named<ImportDialog>(p, "importDialog");
             // The dialog has to stay open after a failed import, since the second attempt looks
             // it up by name and presses Import again.
             QVERIFY(d->isVisible());
             QVERIFY(named<QRadioButton>(d, "asSpot")->isChecked());
         },
         [](const TempDataDir&, Page*, const QString&) {
             const auto rows = storage::spot_readings();
             // One spot check from the fixture and two imported. The imported ones are from 2021
             // and still expected at the end, so this relies on rows keeping the order they were
             // added in, not on their dates.
             QCOMPARE(rows.size(), 3);
             QCOMPARE(rows.last().note, QStringLiteral("LibreView sensor"));
         }},

        {"monitoring: add walk", [](const TempDataDir& d, const QString&) { glucose_fixture(d); },
         pages().monitoring,
         [](Page* p) {
             // 15:00 to 15:40 lies before the 16:15 set in init() and after the fixture's walk at
             // 10:00, which makes it the last of two.
             time_box(p, QStringLiteral("walkStart"))->setTime(QTime(15, 0));
             time_box(p, QStringLiteral("walkEnd"))->setTime(QTime(15, 40));
         },
         [](Page* p, const QString&) { click(p, QStringLiteral("Add walk")); },
         [](Page* p) {
             QCOMPARE(time_box(p, QStringLiteral("walkStart"))->time(), QTime(15, 0));
             QCOMPARE(time_box(p, QStringLiteral("walkEnd"))->time(), QTime(15, 40));
         },
         [](const TempDataDir&, Page*, const QString&) {
             const auto walks = storage::load_exercise(today());
             QCOMPARE(walks.size(), 2);
             QCOMPARE(walks.last().start, QStringLiteral("15:00"));
         }},

        {"monitoring: remove spot check",
         [](const TempDataDir& d, const QString&) { glucose_fixture(d); }, pages().monitoring,
         [](Page* p) { select_row(p, "spotList", 0); },
         [](Page* p, const QString&) { click(p, QStringLiteral("Remove selected")); },
         [](Page* p) { QCOMPARE(named<QListWidget>(p, "spotList")->count(), 1); },
         [](const TempDataDir&, Page* p, const QString&) {
             QCOMPARE(storage::spot_readings().size(), 0);
             const auto* list = named<QListWidget>(p, "spotList");
             // An empty list still holds one entry, the placeholder, so the count is 1 before and
             // after the removal. The text of the entry is what tells the two states apart.
             QCOMPARE(list->count(), 1);
             QCOMPARE(list->item(0)->text(), QStringLiteral("No spot checks yet."));
         }},

        {"monitoring: remove curve reading",
         [](const TempDataDir& d, const QString&) { glucose_fixture(d); }, pages().monitoring,
         [](Page* p) { select_row(p, "readingList", 0); },
         [](Page* p, const QString&) { click(p, QStringLiteral("Remove reading")); },
         [](Page* p) { QCOMPARE(named<QListWidget>(p, "readingList")->count(), 1); },
         [](const TempDataDir&, Page*, const QString&) {
             QCOMPARE(storage::curve_readings(today()).size(), 0);
             // Spot checks and curve readings share one file, so removing a curve reading rewrites
             // the spot check as well. This makes sure it survived.
             QCOMPARE(storage::spot_readings().size(), 1);
         }},

        {"monitoring: remove walk",
         [](const TempDataDir& d, const QString&) { glucose_fixture(d); }, pages().monitoring,
         [](Page* p) { select_row(p, "walkList", 0); },
         [](Page* p, const QString&) { click(p, QStringLiteral("Remove walk")); },
         [](Page* p) { QCOMPARE(named<QListWidget>(p, "walkList")->count(), 1); },
         [](const TempDataDir&, Page*, const QString&) {
             QCOMPARE(storage::load_exercise(today()).size(), 0);
         }},

        {"monitoring: target range",
         [](const TempDataDir& d, const QString&) { glucose_fixture(d); }, pages().monitoring,
         no_typing,
         [](Page* p, const QString&) {
             // Each attempt types a new value, as a person nudging the box would.
             auto* low = named<QDoubleSpinBox>(p, "targetLow");
             // Setting a spin box to the value it already has emits no signal, so a repeated 5.0
             // would write nothing. The failed attempt leaves 5.0 in the box, and the second one
             // then goes to 5.2, stored as "5.20".
             low->setValue(low->value() == 5.0 ? 5.2 : 5.0);
         },
         [](Page* p) { QCOMPARE(named<QDoubleSpinBox>(p, "targetLow")->value(), 5.0); },
         [](const TempDataDir&, Page*, const QString&) {
             QCOMPARE(setting(settings_keys::target_low), QStringLiteral("5.20"));
         }},

        {"monitoring: glucose unit",
         [](const TempDataDir& d, const QString&) { glucose_fixture(d); }, pages().monitoring,
         [](Page* p) { named<QDoubleSpinBox>(p, "spotReading")->setValue(9.9); },
         [](Page* p, const QString&) { choose(p, "unitBox", QStringLiteral("mg/dL")); },
         [](Page* p) {
             // The unit box goes back to what is stored, and the typed 9.9 must come through the
             // failed switch without being left converted to mg/dL.
             QCOMPARE(named<QComboBox>(p, "unitBox")->currentText(), QStringLiteral("mmol/L"));
             QCOMPARE(named<QDoubleSpinBox>(p, "spotReading")->value(), 9.9);
         },
         [](const TempDataDir&, Page*, const QString&) {
             QCOMPARE(setting(settings_keys::glucose_unit), QStringLiteral("mg/dL"));
         }},

        {"monitoring: smoothing", [](const TempDataDir& d, const QString&) { glucose_fixture(d); },
         pages().monitoring, no_typing,
         [](Page* p, const QString&) { named<QCheckBox>(p, "smoothBox")->click(); },
         [](Page* p) { QVERIFY(!named<QCheckBox>(p, "smoothBox")->isChecked()); },
         [](const TempDataDir&, Page* p, const QString&) {
             // The action is a plain click that toggles the box. It turns smoothing on in the
             // second attempt because the failure had put the box back to unticked.
             QCOMPARE(setting(settings_keys::smooth_curve), QStringLiteral("1"));
             QVERIFY(named<QCheckBox>(p, "smoothBox")->isChecked());
         }},

        {"monitoring: save curve image",
         [](const TempDataDir& d, const QString& out) {
             glucose_fixture(d);
             QFile f(QDir(out).filePath(QStringLiteral("curve.png")));
             f.open(QIODevice::WriteOnly);
             f.write("an older picture");
         },
         pages().monitoring, no_typing,
         [](Page* p, const QString& out) {
             dialogs::queue_file_name(QDir(out).filePath(QStringLiteral("curve.png")));
             click(p, QStringLiteral("Save curve as image\u2026"));
         },
         no_typing,
         [](const TempDataDir&, Page*, const QString& out) {
             QFile f(QDir(out).filePath(QStringLiteral("curve.png")));
             QVERIFY(f.open(QIODevice::ReadOnly));
             QVERIFY(f.readAll().startsWith("\x89PNG"));
         }},

        {"insulin: food given remembered",
         [](const TempDataDir& d, const QString&) { base_fixture(d); }, pages().insulin, no_typing,
         [](Page* p, const QString&) {
             auto* given = named<QDoubleSpinBox>(p, "foodGiven");
             // Alternates for the same reason as the target range: the first attempt gives 150,
             // which stays in the box, and the second gives 160, a real change that is written.
             given->setValue(given->value() == 150 ? 160 : 150);
         },
         [](Page* p) { QCOMPARE(named<QDoubleSpinBox>(p, "foodGiven")->value(), 150.0); },
         [](const TempDataDir&, Page*, const QString&) {
             QCOMPARE(setting(settings_keys::insulin_last_food_given), QStringLiteral("160"));
         }},

        {"diet: add own food", [](const TempDataDir& d, const QString&) { base_fixture(d); },
         pages().diet,
         [](Page* p) {
             // Typing a name is what makes this a write: a named food goes into the owner's own
             // foods, while build_meal() leaves the name out and changes only the page.
             QTest::keyClicks(named<QLineEdit>(p, "foodName"), QStringLiteral("Chicken topper"));
             named<QDoubleSpinBox>(p, "kcalPer100")->setValue(165);
             named<QDoubleSpinBox>(p, "gramsFed")->setValue(60);
         },
         [](Page* p, const QString&) { click(p, QStringLiteral("Add to meal")); },
         [](Page* p) {
             QCOMPARE(named<QLineEdit>(p, "foodName")->text(), QStringLiteral("Chicken topper"));
             QCOMPARE(named<QDoubleSpinBox>(p, "kcalPer100")->value(), 165.0);
             QCOMPARE(named<QDoubleSpinBox>(p, "gramsFed")->value(), 60.0);
             // A food that could not be stored must not slip into the meal either. After the
             // second attempt the same count is 1.
             QCOMPARE(meal_rows(p), 0);
         },
         [](const TempDataDir&, Page* p, const QString&) {
             const auto foods = storage::load_user_foods();
             QCOMPARE(foods.size(), 1);
             QCOMPARE(foods.first().name, QStringLiteral("Chicken topper"));
             QCOMPARE(meal_rows(p), 1);
         }},

        {"diet: save this diet",
         [](const TempDataDir& d, const QString&) {
             base_fixture(d);
             // A diet saved earlier, so that a failed save has something to lose. The data
             // snapshot covers it, and the final check makes sure it was replaced.
             d.write(storage::DIET_FILE, csv_file({"name,grams,kcal,fat,moist,protein,fibre",
                                                   "Old kibble,100,350,10,10,,"}));
         },
         pages().diet, build_meal,
         [](Page* p, const QString&) { click(p, QStringLiteral("Save this diet")); },
         [](Page* p) { QCOMPARE(meal_rows(p), 1); },
         [](const TempDataDir&, Page*, const QString&) {
             const storage::Diet diet = storage::load_diet();
             QCOMPARE(diet.components.size(), 1);
             // The meal's food was added without a name, so the check does not insist on one and
             // only rules out the old diet's entry.
             QVERIFY(diet.components.first().name != QStringLiteral("Old kibble"));
             QCOMPARE(diet.daily_target, QStringLiteral("900"));
         }},

        {"diet: remove own food",
         [](const TempDataDir& d, const QString&) {
             base_fixture(d);
             d.write(storage::USER_FOODS_FILE,
                     csv_file({"name,type,cals_per_g,fat,moist,protein,fibre",
                               "Home kibble,Dry,3.500,12,10,,"}));
         },
         pages().diet,
         [](Page* p) {
             QComboBox* dry = picker(p, "dry");
             // Choosing the food in the picker brings up the button that carries its name, which
             // the action then presses.
             dry->setCurrentIndex(line_of(dry, QStringLiteral("Home kibble")));
         },
         [](Page* p, const QString&) {
             dialogs::queue_answer(true);
             click(p, QStringLiteral("Remove \u201cHome kibble\u201d from your foods"));
         },
         [](Page* p) {
             // The food must still be offered after the failure. line_of() gives -1 once it is
             // gone, as the check after the second attempt shows, and a food sits below the first
             // line of the picker.
             QVERIFY(line_of(picker(p, "dry"), QStringLiteral("Home kibble")) > 0);
             QVERIFY(testing_support::find_button(
                 p, QStringLiteral("Remove \u201cHome kibble\u201d from your foods")));
         },
         [](const TempDataDir&, Page* p, const QString&) {
             QCOMPARE(storage::load_user_foods().size(), 0);
             QCOMPARE(line_of(picker(p, "dry"), QStringLiteral("Home kibble")), -1);
         }},

        {"diet: hide help card", [](const TempDataDir& d, const QString&) { base_fixture(d); },
         pages().diet, no_typing,
         [](Page* p, const QString&) { click(p, QStringLiteral("Got it \u2014 hide this")); },
         help_card_told,
         [](const TempDataDir&, Page*, const QString&) {
             QCOMPARE(setting(settings_keys::diet_help_hidden), QStringLiteral("1"));
         }},

        {"reports: save vet report",
         [](const TempDataDir& d, const QString& out) {
             glucose_fixture(d);
             QFile f(QDir(out).filePath(QStringLiteral("report.pdf")));
             f.open(QIODevice::WriteOnly);
             f.write("last month's report");
         },
         pages().reports, no_typing,
         [](Page* p, const QString& out) {
             dialogs::queue_file_name(QDir(out).filePath(QStringLiteral("report.pdf")));
             click(p, QStringLiteral("Create vet report (PDF)\u2026"));
         },
         no_typing,
         [](const TempDataDir&, Page*, const QString& out) {
             QFile f(QDir(out).filePath(QStringLiteral("report.pdf")));
             QVERIFY(f.open(QIODevice::ReadOnly));
             QVERIFY(f.readAll().startsWith("%PDF"));
         }},

        {"reports: save care sheet",
         [](const TempDataDir& d, const QString& out) {
             base_fixture(d);
             QFile f(QDir(out).filePath(QStringLiteral("sheet.pdf")));
             f.open(QIODevice::WriteOnly);
             f.write("last trip's sheet");
         },
         pages().reports,
         [](Page* p) {
             // Typed and stored before the fault: only the sheet is written
             // under it.
             QTest::keyClicks(named<QPlainTextEdit>(p, "sitterNotes"),
                              QStringLiteral("Walks at noon"));
             // The page stores the notes after a delay, so this waits until they have arrived.
             // Otherwise that write could land after the snapshot or under the fault, and the
             // comparison of the files would fail for the wrong reason.
             QTRY_COMPARE(setting(settings_keys::sitter_notes), QStringLiteral("Walks at noon"));
         },
         [](Page* p, const QString& out) {
             dialogs::queue_file_name(QDir(out).filePath(QStringLiteral("sheet.pdf")));
             click(p, QStringLiteral("Save care sheet\u2026"));
         },
         [](Page* p) {
             QCOMPARE(named<QPlainTextEdit>(p, "sitterNotes")->toPlainText(),
                      QStringLiteral("Walks at noon"));
         },
         [](const TempDataDir&, Page*, const QString& out) {
             QFile f(QDir(out).filePath(QStringLiteral("sheet.pdf")));
             QVERIFY(f.open(QIODevice::ReadOnly));
             QVERIFY(f.readAll().startsWith("%PDF"));
         }},

        {"reports: notes for the sitter",
         [](const TempDataDir& d, const QString&) { base_fixture(d); }, pages().reports, no_typing,
         [](Page* p, const QString&) {
             // The typing is part of the action, so the second attempt types into a box that still
             // holds the first text. That is why the final check compares the setting with
             // whatever the box shows and not with a fixed sentence.
             QTest::keyClicks(named<QPlainTextEdit>(p, "sitterNotes"),
                              QStringLiteral("Key under the mat"));
             // Leaving the page stores what is still waiting.
             p->hide();
             p->show();
         },
         [](Page* p) {
             QVERIFY(named<QPlainTextEdit>(p, "sitterNotes")
                         ->toPlainText()
                         .startsWith(QStringLiteral("Key under the mat")));
         },
         [](const TempDataDir&, Page* p, const QString&) {
             QCOMPARE(setting(settings_keys::sitter_notes),
                      named<QPlainTextEdit>(p, "sitterNotes")->toPlainText());
         }},

        {"reports: save a backup",
         [](const TempDataDir& d, const QString& out) {
             glucose_fixture(d);
             QFile f(QDir(out).filePath(QStringLiteral("backup.zip")));
             f.open(QIODevice::WriteOnly);
             f.write("an older backup");
         },
         pages().reports, no_typing,
         [](Page* p, const QString& out) {
             dialogs::queue_file_name(QDir(out).filePath(QStringLiteral("backup.zip")));
             click(p, QStringLiteral("Save a backup\u2026"));
         },
         no_typing,
         [](const TempDataDir&, Page*, const QString& out) {
             QFile f(QDir(out).filePath(QStringLiteral("backup.zip")));
             QVERIFY(f.open(QIODevice::ReadOnly));
             QVERIFY(f.readAll().startsWith("PK"));
         }},

        {"reports: restore a backup",
         [](const TempDataDir& d, const QString& out) {
             // A backup of other records, then today's records over them.
             d.write(storage::PROFILE_FILE, csv_file({"name,Restored"}));
             d.write(storage::WEIGHT_FILE, csv_file({"date,weight_kg", "2024-06-01,25.0"}));
             // The backup is made while only the profile and one weigh-in exist. It therefore
             // holds no readings, which the final check makes use of.
             storage::export_backup(QDir(out).filePath(QStringLiteral("backup.zip")));
             // Clears the backed-up records away, so that what the fixture writes next is the full
             // state that a restore has to replace.
             QDir(d.data_dir()).removeRecursively();
             glucose_fixture(d);
         },
         pages().reports, no_typing,
         [](Page* p, const QString& out) {
             dialogs::queue_file_name(QDir(out).filePath(QStringLiteral("backup.zip")));
             dialogs::queue_answer(true);
             click(p, QStringLiteral("Restore from a backup\u2026"));
         },
         no_typing,
         [](const TempDataDir& d, Page*, const QString&) {
             QCOMPARE(storage::load_profile().value(QStringLiteral("name")),
                      QStringLiteral("Restored"));
             QCOMPARE(storage::load_weights().size(), 1);
             // The fixture had readings and the backup did not. Their absence shows that a restore
             // replaces the whole set of records and does not merge the two.
             QVERIFY(!d.exists(storage::READINGS_FILE));
         }},

        {"insulin: hide help card", [](const TempDataDir& d, const QString&) { base_fixture(d); },
         pages().insulin, no_typing,
         [](Page* p, const QString&) { click(p, QStringLiteral("Got it \u2014 hide this")); },
         help_card_told,
         [](const TempDataDir&, Page*, const QString&) {
             QCOMPARE(setting(settings_keys::insulin_help_hidden), QStringLiteral("1"));
         }},
    };
    return paths;
}

} // namespace

// Qt Test calls the private slots by name: a slot ending in _data supplies the rows for the test
// it is named after, and init() and cleanup() run around each row, so a row starts with fresh
// folders.
class TestFailurePaths final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        // An afternoon, so that the times the cases type are not later
        // than now whenever the suite runs.
        m_dir.start(QDateTime(QDate(2025, 3, 5), QTime(16, 15)));
        // The place the "owner" picks for exports and backups, kept apart from the data folder so
        // that each can be compared by itself. The import case spells out the same folder name.
        m_out = QDir(m_dir->app_dir()).filePath(QStringLiteral("chosen"));
        QDir().mkpath(m_out);
        // The folder has to exist before a fault is set up, even for a case whose fixture writes
        // little, because FaultScope changes its mode.
        QDir().mkpath(m_dir->data_dir());
        // Let an unprivileged stand-in user reach the folders.
        QFile::setPermissions(m_dir->app_dir(), QFile::ReadOwner | QFile::WriteOwner |
                                                    QFile::ExeOwner | QFile::ExeGroup |
                                                    QFile::ExeOther);
    }
    void cleanup() { m_dir.stop(); }

    void failed_write_keeps_files_tells_owner_keeps_screen_data() {
        QTest::addColumn<int>("path");
        QTest::addColumn<int>("fault");
        // Rows carry the index of the case and not the case itself, as an int can be fetched
        // without registering a type. A case normally gives two rows; one with disk_full_applies
        // off, such as "weight: clear all", gives only the folder row.
        for (int i = 0; i < write_paths().size(); ++i) {
            const WritePath& p = write_paths().at(i);
            if (p.disk_full_applies)
                QTest::addRow("%s / disk full", p.name) << i << int(Fault::DiskFull);
            QTest::addRow("%s / folder not writable", p.name) << i << int(Fault::ReadOnly);
        }
    }

    // One routine drives all the cases: set up the files, open the page, type, break writing, act,
    // compare, repair, act again on the same page. A new case needs an entry in write_paths() and
    // nothing here.
    void failed_write_keeps_files_tells_owner_keeps_screen() {
        QFETCH(int, path);
        QFETCH(int, fault);
        const WritePath& c = write_paths().at(path);
        const Fault f = Fault(fault);

        c.fixture(*m_dir, m_out);
        std::unique_ptr<Page> page(c.build(nullptr));
        page->resize(1000, 800);
        page->show();
        // The cases send key presses and check visibility, so the window must really be on screen
        // before they start.
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        // Some pages read their data on request. They must do so before the typing, or a later
        // load could overwrite what was typed.
        if (page->has_reload())
            page->reload();
        c.type(page.get());
        // Taken after the typing, because typing may itself store something, as the sitter's notes
        // do. Any difference found later then comes from the failed action. The messages are
        // cleared here for the same reason.
        const auto data_before = snapshot(m_dir->data_dir());
        const auto out_before = snapshot(m_out);
        dialogs::clear();

        {
            // Both folders are closed, so it does not matter whether the action writes records or
            // an exported file. The inner block ends the fault before the comparisons below.
            FaultScope scope(f, {m_dir->data_dir(), m_out});
            c.act(page.get(), m_out);
        }

        // Every file as it was, and nothing new beside them.
        QCOMPARE(snapshot(m_dir->data_dir()), data_before);
        QCOMPARE(snapshot(m_out), out_before);

        // One warning with the system's reason; no word of success.
        QList<dialogs::Shown> shown;
        QStringList kinds;
        // The record of dialogs also holds questions and file choosers, which an action may need
        // before it writes. Only the kinds that tell the owner about the outcome are counted.
        for (const dialogs::Shown& s : dialogs::shown()) {
            if (s.kind != QStringLiteral("warning") && s.kind != QStringLiteral("information"))
                continue; // the question and file dialogs came before the write
            shown << s;
            kinds << s.kind + QStringLiteral(": ") + s.title;
        }
        // Two warnings fail as surely as none, and so does an information message next to the
        // warning. The collected kinds and titles are printed, so the output says what appeared
        // instead.
        QVERIFY2(shown.size() == 1 && shown.first().kind == QStringLiteral("warning"),
                 qPrintable(kinds.join(QStringLiteral(" | "))));
        if (!shown.isEmpty())
            QVERIFY2(gives_reason(shown.first().text, f), qPrintable(shown.first().text));

        // What the owner typed is still there.
        c.still_typed(page.get());
        // A failed check inside a lambda returns from that lambda and not from this function.
        // Without this test the second attempt would run on a page already known to be in the
        // wrong state.
        if (QTest::currentTestFailed())
            return;

        // The page still works once the fault is gone.
        dialogs::clear();
        // The same page object is used, not a fresh one, so it must not have kept anything from
        // the failure that blocks a second try, such as a disabled button.
        c.act(page.get(), m_out);
        // An information message is fine this time, since some actions report success. A warning
        // means the write failed again.
        for (const dialogs::Shown& s : dialogs::shown())
            QVERIFY2(s.kind != QStringLiteral("warning"), qPrintable(s.title + ": " + s.text));
        c.saved(*m_dir, page.get(), m_out);
        // The failed attempt was covered by the snapshots. This looks for a temporary file left by
        // the successful one, hidden names included.
        const QStringList left =
            QDir(m_dir->data_dir())
                .entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(u' ')));
    }

    // A weigh-in is two writes: the log, then the profile's current weight.
    // When only the second fails the owner is told exactly that, and the
    // page shows the weigh-in that was kept.
    void log_dose_fails_keeps_the_dialog_data() {
        QTest::addColumn<int>("fault");
        QTest::newRow("disk full") << int(Fault::DiskFull);
        QTest::newRow("folder not writable") << int(Fault::ReadOnly);
    }
    void log_dose_fails_keeps_the_dialog() {
        QFETCH(int, fault);
        const Fault f = Fault(fault);
        dose_fixture(*m_dir);
        // The dialog is tested by itself, without a page around it, so this test repeats the steps
        // of the table-driven one instead of being a row in it.
        LogDoseDialog dialog(5.0, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        named<widgets::EasyTime>(&dialog, "logTime")->setTime(QTime(1, 30));
        named<QDoubleSpinBox>(&dialog, "logUnits")->setValue(2.5);
        // The text is put into the editable part of the box, so "Alex" need not be among the names
        // on offer.
        named<QComboBox>(&dialog, "logGivenBy")->setEditText(QStringLiteral("Alex"));
        QTest::keyClicks(named<QLineEdit>(&dialog, "logNote"), QStringLiteral("late, ate half"));
        const auto data_before = snapshot(m_dir->data_dir());
        dialogs::clear();
        {
            FaultScope scope(f, {m_dir->data_dir()});
            click(&dialog, QStringLiteral("Log dose"));
        }
        QCOMPARE(snapshot(m_dir->data_dir()), data_before);
        const QList<dialogs::Shown> shown = dialogs::shown();
        // Nothing is filtered here: logging a dose asks no question, so the warning must be the
        // single dialog recorded.
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().kind, QStringLiteral("warning"));
        QVERIFY2(shown.first().text.startsWith(QStringLiteral("The dose has not been logged.")),
                 qPrintable(shown.first().text));
        QVERIFY2(gives_reason(shown.first().text, f), qPrintable(shown.first().text));
        // Still open, holding what was typed.
        QVERIFY(dialog.isVisible());
        // Rejected is also the value a QDialog starts with, so this shows that the failed press
        // did not accept the dialog. The visibility check above is what rules out that it was
        // closed.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(named<widgets::EasyTime>(&dialog, "logTime")->time(), QTime(1, 30));
        QCOMPARE(named<QDoubleSpinBox>(&dialog, "logUnits")->value(), 2.5);
        QCOMPARE(named<QComboBox>(&dialog, "logGivenBy")->currentText(), QStringLiteral("Alex"));
        QCOMPARE(named<QLineEdit>(&dialog, "logNote")->text(), QStringLiteral("late, ate half"));

        // Once the fault is gone the same press logs it.
        dialogs::clear();
        click(&dialog, QStringLiteral("Log dose"));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialogs::shown().isEmpty());
        const QList<storage::DoseGiven> rows = storage::load_doses_given();
        // Two doses from the fixture and the new one. It is expected last although 01:30 is the
        // earliest time of the three, so the rows are taken in the order they were logged.
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.last().given_by, QStringLiteral("Alex"));
        QCOMPARE(rows.last().units, QStringLiteral("2.5"));
        QCOMPARE(rows.last().note, QStringLiteral("late, ate half"));
        // A logged dose also stores the giver's name in the settings, a second write that the
        // failed press must not have made either.
        QCOMPARE(setting(settings_keys::last_given_by), QStringLiteral("Alex"));
    }

    void weigh_in_second_write_fails_says_what_was_kept() {
        base_fixture(*m_dir);
        std::unique_ptr<Page> page(pages().weight(nullptr));
        named<QDoubleSpinBox>(page.get(), "weighValue")->setValue(31.4);
        const QByteArray profile_before = m_dir->read(storage::PROFILE_FILE);
        dialogs::clear();
        {
            // Room for the short log, not for the longer profile.
            const qint64 log_size = m_dir->read(storage::WEIGHT_FILE).size() + 32;
            // Guards the set-up itself: with a shorter profile both writes would succeed and the
            // test would no longer reach the case it is for.
            QVERIFY(log_size < profile_before.size());
            // FaultScope refuses even the first byte, so it cannot let one write through and stop
            // the next. The limit is set by hand here, in the same order: signal first, then
            // limit, and the reverse afterwards.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit old{};
            ::getrlimit(RLIMIT_FSIZE, &old);
            rlimit small = old;
            small.rlim_cur = rlim_t(log_size);
            ::setrlimit(RLIMIT_FSIZE, &small);
            click(page.get(), QStringLiteral("Add weigh-in"));
            ::setrlimit(RLIMIT_FSIZE, &old);
            std::signal(SIGXFSZ, SIG_DFL);
        }
        QCOMPARE(storage::load_weights().size(), 2);
        QCOMPARE(m_dir->read(storage::PROFILE_FILE), profile_before);
        // The exact list of files, in order, so a temporary file left by the refused profile write
        // would be noticed.
        QCOMPARE(m_dir->files(), (QStringList{storage::SETTINGS_FILE, storage::PROFILE_FILE,
                                              storage::WEIGHT_FILE}));
        QCOMPARE(dialogs::shown().size(), 1);
        QCOMPARE(dialogs::shown().first().kind, QStringLiteral("warning"));
        QVERIFY(dialogs::shown().first().text.startsWith(
            QStringLiteral("The weigh-in was recorded, but the current weight")));
        QVERIFY2(gives_reason(dialogs::shown().first().text, Fault::DiskFull),
                 qPrintable(dialogs::shown().first().text));
        // The page must show the state of the files, with the new weigh-in as the latest, even
        // though the owner has just seen a warning.
        QVERIFY(testing_support::find_label_containing(page.get(), QStringLiteral("Latest: 31.4")));
    }

    // The diet is two files: when the settings cannot take the target and
    // date, the foods go back to the diet saved before, so the two never
    // disagree.
    void diet_save_settings_fail_keeps_old_diet() {
        base_fixture(*m_dir);
        m_dir->write(storage::DIET_FILE, csv_file({"name,grams,kcal,fat,moist,protein,fibre",
                                                   "Old kibble,100,350,10,10,,"}));
        // The 400-byte note is padding that pushes the settings well past the 200-byte limit set
        // below. The saved date is looked for on the page at the end.
        m_dir->write(storage::SETTINGS_FILE,
                     csv_file({"weight_unit,kg", "diet_daily_target,700", "diet_meals_per_day,2",
                               "diet_saved_date,2025-01-01", "note," + QByteArray(400, 'n')}));
        std::unique_ptr<Page> page(pages().diet(nullptr));
        build_meal(page.get());
        const auto before = snapshot(m_dir->data_dir());
        dialogs::clear();
        {
            // Room for the diet file, not for the longer settings.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit old{};
            ::getrlimit(RLIMIT_FSIZE, &old);
            rlimit small = old;
            // The diet file, a 41-byte header and a short line per food, fits into 200 bytes; the
            // settings do not. The old diet has to fit as well, 69 bytes here, because it is
            // written back while the limit still holds.
            small.rlim_cur = 200;
            ::setrlimit(RLIMIT_FSIZE, &small);
            click(page.get(), QStringLiteral("Save this diet"));
            ::setrlimit(RLIMIT_FSIZE, &old);
            std::signal(SIGXFSZ, SIG_DFL);
        }
        // Compares all the files, so it covers the untouched settings, the foods put back as they
        // were and the absence of temporary files.
        QCOMPARE(snapshot(m_dir->data_dir()), before);
        QCOMPARE(dialogs::shown().size(), 1);
        QCOMPARE(dialogs::shown().first().kind, QStringLiteral("warning"));
        QVERIFY(gives_reason(dialogs::shown().first().text, Fault::DiskFull));
        QCOMPARE(meal_rows(page.get()), 1);
        // The page must go on naming the date of the diet that is really stored, while the new
        // meal stays on screen for another try.
        QVERIFY(
            testing_support::find_label_containing(page.get(), QStringLiteral("on 2025-01-01")));
    }

private:
    // Started in init() and stopped in cleanup(), so records written by one row are not seen by
    // the next.
    testing_support::DataFixture m_dir;
    QString m_out;
};

// Supplies the program's main function. The .moc file is included below because the Q_OBJECT class
// is defined in this source file and not in a header.
TAVIMOR_TEST_MAIN(TestFailurePaths)
#include "test_failure_paths.moc"
