// Junk in the data files, as a hand edit, a spreadsheet or a damaged disk
// leaves it: the whole program still opens every section, paints every
// page, shows the defaults where a value cannot be used, and says nothing
// alarming. Files that are only spelled oddly (a byte-order mark, old Mac
// line ends) still show their records.
#include "app/main_window.h"
#include "pages/emergency.h"
#include "store/csv.h"
#include "store/storage.h"
#include "test_support.h"
#include "ui/dialogs.h"
#include "ui/page.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRandomGenerator>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>

using Files = QMap<QString, QByteArray>;

namespace {

// Adds the end after every row, the last included, so "a" and "b" give "a\r\nb\r\n". An empty row
// gives a blank line, which the ragged cases use, and an empty list gives no bytes at all.
QByteArray lines(const QList<QByteArray>& rows, const QByteArray& end = "\r\n") {
    QByteArray out;
    for (const QByteArray& r : rows)
        out += r + end;
    return out;
}

QByteArray today() {
    return storage::today_iso().toLatin1();
}

// Sound records of every file, joined with the given line end.
Files good_files(const QByteArray& end = "\r\n") {
    // Taken once, so the date and curve columns of a row name the same day even if midnight passes
    // while the list is built.
    const QByteArray t = today();
    // The Records checks in every_page_opens are worked out from these rows: the name, the 30.0 kg
    // weight, one reading of each kind, one walk, one dose, one food. Changing a value or adding a
    // row here means changing the expected texts and counts there too.
    return {
        {storage::PROFILE_FILE, lines({"name,Pelko", "breed,Collie", "sex,Male", "weight_now,30.0",
                                       "weight_ideal,28.0", "dose,5.0", "frequency,Twice daily",
                                       "time_am,08:15", "time_pm,20:15", "vet_phone,01234 567890"},
                                      end)},
        {storage::WEIGHT_FILE, lines({"date,weight_kg", "2025-01-05,30.0"}, end)},
        {storage::OBS_FILE, lines({"date,eating,drinking,weeing,energy,notes",
                                   t + ",Worse,Normal,Normal,A bit off,quiet"},
                                  end)},
        {storage::READINGS_FILE,
         lines({"date,time,value,unit,context,note,curve", t + ",08:00,120.0,mg/dL,Random,,",
                t + ",09:00,180.0,mg/dL,Curve,," + t},
               end)},
        {storage::EXERCISE_FILE, lines({"curve,start,end", t + ",10:00,10:30"}, end)},
        {storage::DIET_FILE,
         lines({"name,grams,kcal,fat,moist,protein,fibre", "Kibble,200,700,12.0,10.0,25.0,3.0"},
               end)},
        {storage::USER_FOODS_FILE, lines({"name,type,cals_per_g,fat,moist,protein,fibre",
                                          "Chicken,Fresh,1.650,3.6,75.0,31.0,"},
                                         end)},
        {storage::SETTINGS_FILE, lines({"glucose_unit,mg/dL", "weight_unit,kg",
                                        "insulin_last_food_given,120", "last_given_by,Sam"},
                                       end)},
        {storage::DOSES_GIVEN_FILE,
         lines({"date,time,units,given_by,note", t + ",08:20,5.0,Sam,ate well"}, end)},
    };
}

// Every file given the same bytes.
Files all_files(const QByteArray& bytes) {
    Files out;
    // The names come from storage, so a file added to its list is covered by these cases without a
    // change here.
    for (const QString& name : storage::known_files())
        out.insert(name, bytes);
    return out;
}

// One row of the table, filled in by position. That is why a case setting not_ours must first
// spell out Defaults, although it is the default. A case that gives neither expects default
// values, no warning and a finished vet report.
struct BadData {
    const char* name;
    // A function rather than ready bytes, so the contents are built only when their own row runs.
    // Listing the rows stays cheap, the large files do not sit in memory during the other rows,
    // and today's date is taken at the time of the run.
    std::function<Files()> files;
    // What the pages must show: the defaults wherever a value cannot be
    // used, the records themselves, or (for readable but absurd values)
    // anything, as long as every page opens.
    enum Shows { Defaults, Records, Anything } shows = Defaults;
    // Files no longer laid out as Tavimor's records at all: each is told as
    // such ("isn't in Tavimor's layout") and read as nothing; what needs it
    // (the vet report) is refused with that reason.
    bool not_ours = false;
};

// The list is built on the first call and kept until the program ends. The data function and the
// test both read this one list, so an index handed over in a test column means the same case in
// each.
const QList<BadData>& cases() {
    static const QList<BadData> list = {
        {"text where numbers belong",
         [] {
             // Some values are words and some are simply missing, such as the weight after
             // "2025-01-06,". Each dose row spoils a different part: "soon" the date, "half eight"
             // the time, "a dose" the units, while "25:70" is shaped like a time but lies outside
             // the clock.
             const QByteArray t = today();
             return Files{
                 {storage::PROFILE_FILE,
                  lines({"weight_now,heavy", "weight_ideal,lots", "dose,five", "time_am,half seven",
                         "time_pm,7.30pm", "dob,some day"})},
                 {storage::WEIGHT_FILE,
                  lines({"date,weight_kg", "2025-01-05,heavy", "2025-01-06,"})},
                 {storage::READINGS_FILE,
                  lines({"date,time,value,unit,context,note,curve",
                         t + ",09:00,HI,mmol/L,Curve,," + t, t + ",09:30,,mmol/L,Curve,," + t})},
                 {storage::EXERCISE_FILE, lines({"curve,start,end", t + ",after lunch,later"})},
                 {storage::DIET_FILE,
                  lines({"name,grams,kcal,fat,moist,protein,fibre", "Kibble,a bowl,many,,,x,y"})},
                 {storage::USER_FOODS_FILE, lines({"name,type,cals_per_g,fat,moist,protein,fibre",
                                                   "Chicken,Fresh,lots,some,wet,,"})},
                 {storage::SETTINGS_FILE,
                  lines({"target_low,low", "target_high,high", "insulin_last_food_given,a cup",
                         "smooth_curve,yes", "diet_daily_target,plenty",
                         "diet_meals_per_day,two"})},
                 {storage::DOSES_GIVEN_FILE,
                  lines({"date,time,units,given_by,note", "soon,08:00,5.0,Sam,",
                         t + ",half eight,5.0,Sam,", t + ",08:00,a dose,,", t + ",25:70,,,"})},
             };
         }},
        {"numbers that are not finite",
         [] {
             // Qt's text-to-number conversion accepts "inf" and "nan" as doubles, so checking that
             // the conversion succeeded does not stop them. The defaults expected later, such as a
             // dose of 0.0 and targets of 5.6 and 13.9, need a further check on the value.
             const QByteArray t = today();
             return Files{
                 {storage::PROFILE_FILE,
                  lines({"weight_now,inf", "weight_ideal,nan", "dose,-inf", "time_am,07:30"})},
                 {storage::WEIGHT_FILE,
                  lines({"date,weight_kg", "2025-01-05,inf", "2025-01-06,nan", "2025-01-07,-inf"})},
                 {storage::READINGS_FILE, lines({"date,time,value,unit,context,note,curve",
                                                 t + ",09:00,inf,mmol/L,Curve,," + t,
                                                 t + ",09:30,nan,mmol/L,Curve,," + t})},
                 {storage::DIET_FILE,
                  lines({"name,grams,kcal,fat,moist,protein,fibre", "Kibble,inf,nan,inf,nan,,"})},
                 {storage::USER_FOODS_FILE, lines({"name,type,cals_per_g,fat,moist,protein,fibre",
                                                   "Chicken,Fresh,inf,nan,inf,,"})},
                 {storage::SETTINGS_FILE,
                  lines({"target_low,-inf", "target_high,inf", "insulin_last_food_given,nan",
                         "diet_daily_target,inf"})},
             };
         }},
        {"numbers far out of range",
         [] {
             // These are finite, so a check for infinity lets them by, yet sums on them can still
             // overflow: the largest double is about 1.8e308, so twice 1e308 is infinite. 1e-300
             // is the opposite trap, above zero but enormous once something is divided by it.
             const QByteArray t = today();
             return Files{
                 {storage::PROFILE_FILE,
                  lines({"weight_now,1e300", "weight_ideal,-5", "dose,1e308", "time_am,07:30"})},
                 {storage::WEIGHT_FILE, lines({"date,weight_kg", "2025-01-05,1e300",
                                               "2025-01-06,-1e300", "2025-01-07,1e-300"})},
                 {storage::READINGS_FILE, lines({"date,time,value,unit,context,note,curve",
                                                 t + ",09:00,1e300,mg/dL,Curve,," + t,
                                                 t + ",09:30,-1e300,mmol/L,Curve,," + t,
                                                 t + ",10:00,1e300,mmol/L,Random,,"})},
                 {storage::SETTINGS_FILE,
                  lines({"target_low,-1e300", "target_high,1e300", "insulin_last_food_given,1e300",
                         "diet_daily_target,1e300", "diet_meals_per_day,-3"})},
                 {storage::DIET_FILE, lines({"name,grams,kcal,fat,moist,protein,fibre",
                                             "Kibble,1e300,1e300,1e300,1e300,,"})},
             };
         },
         BadData::Anything},
        {"unknown drop-down texts",
         [] {
             // Several of these are near misses: "normal" differs from "Normal" only in case,
             // "mg/dl" from "mg/dL" likewise, and "mmol" lacks the "/L". Others, such as "stone"
             // and "mars", resemble no expected text.
             const QByteArray t = today();
             return Files{
                 {storage::PROFILE_FILE,
                  lines({"sex,Unknown", "neutered,Maybe", "insulin_type,Lantus", "syringe,U-80",
                         "frequency,sometimes"})},
                 {storage::OBS_FILE, lines({"date,eating,drinking,weeing,energy,notes",
                                            t + ",Fine,normal,,Very bad,"})},
                 {storage::READINGS_FILE,
                  lines({"date,time,value,unit,context,note,curve",
                         t + ",09:00,6.0,mg/dl,Whenever,," + t, t + ",08:00,6.0,mmol,Whenever,,"})},
                 {storage::USER_FOODS_FILE, lines({"name,type,cals_per_g,fat,moist,protein,fibre",
                                                   "Chicken,Soup,1.5,3,70,,"})},
                 {storage::SETTINGS_FILE, lines({"weight_unit,stone", "food_region,mars",
                                                 "glucose_unit,mmol", "smooth_curve,2"})},
             };
         }},
        {"invalid dates and times",
         [] {
             // The dates and times fail in different ways. 30 February and month 13 have the right
             // shape but do not exist, "31/01/2025" is a real day in another order, "24:00" is one
             // minute past 23:59, and "7:5" lacks its zeros. The walk from 11:00 to 10:00 has two
             // valid times in the wrong order.
             return Files{
                 {storage::PROFILE_FILE,
                  lines({"dob,2025-02-30", "time_am,24:00", "time_pm,7:5", "weight_now,30.0"})},
                 {storage::WEIGHT_FILE, lines({"date,weight_kg", "31/01/2025,30.0",
                                               "2025-13-01,29.0", "yesterday,28.0", ",27.0"})},
                 {storage::OBS_FILE, lines({"date,eating,drinking,weeing,energy,notes",
                                            "today,Worse,Worse,Worse,Worse,", ",Worse,,,,"})},
                 {storage::READINGS_FILE,
                  lines({"date,time,value,unit,context,note,curve",
                         "2025-02-30,25:61,6.0,mmol/L,Random,,",
                         "someday,99:99,6.0,mmol/L,Curve,,someday", ",,6.0,mmol/L,Random,,"})},
                 {storage::EXERCISE_FILE,
                  lines({"curve,start,end", today() + ",99:99,xx:yy", today() + ",11:00,10:00"})},
                 {storage::SETTINGS_FILE, lines({"diet_saved_date,soon"})},
             };
         }},
        {"ragged rows",
         [] {
             const QByteArray t = today();
             // Begins with a comma, so it adds 40 fields to whatever row it follows:
             // "breed,Collie" becomes a row of 42.
             const QByteArray wide = QByteArray(",x").repeated(40);
             // Rows here are too short, too long or blank, and headers lack columns or repeat
             // them. Code that takes a field by its position must check the row's length first.
             return Files{
                 {storage::PROFILE_FILE, lines({"name", "dose", ",", "breed,Collie" + wide})},
                 {storage::WEIGHT_FILE,
                  lines({"date,weight_kg", "2025-01-05", "", "2025-01-06" + wide})},
                 {storage::OBS_FILE, lines({"date", t, t + wide})},
                 {storage::READINGS_FILE, lines({"date,time,value", t + ",09:00", t + wide})},
                 {storage::EXERCISE_FILE, lines({"curve,start,end,curve,start", t})},
                 {storage::DIET_FILE, lines({"name,grams,kcal,fat,moist,protein,fibre"})},
                 {storage::USER_FOODS_FILE, lines({"name", ""})},
                 {storage::SETTINGS_FILE, lines({"glucose_unit", "weight_unit", ",,,"})},
             };
         }},
        {"quote left open",
         [] { return all_files("date,\"weight_kg\r\n2025-01-05,\"30.0\r\nname,\"Pel\"ko\"\r\n"); },
         BadData::Defaults, true},
        {"NUL bytes",
         [] {
             // Built with an explicit length, because a plain string literal holding only a NUL
             // would convert to an empty array.
             const QByteArray nul(1, '\0');
             // The NULs sit inside values, where a reader that stops at the first one would get a
             // plausible wrong number: "3", NUL, "0" would read as 3 and not 30. The observations
             // file is nothing but NULs, without a single line end.
             return Files{
                 {storage::PROFILE_FILE,
                  "name,Pel" + nul + "ko\r\nweight_now,3" + nul + "0\r\n" + nul + nul + "\r\n"},
                 {storage::WEIGHT_FILE, "date,weight_kg\r\n2025-01-05,30" + nul + ".0\r\n"},
                 {storage::READINGS_FILE, "date,time,value,unit,context,note,curve\r\n" + today() +
                                              ",09:00,6" + nul + ",mmol/L,Random,,\r\n"},
                 {storage::SETTINGS_FILE, "glucose_unit,mg/dL" + nul + "\r\n" + nul},
                 {storage::OBS_FILE, nul.repeated(100)},
             };
         },
         BadData::Defaults, true},
        {"random bytes",
         [] {
             // The fixed seed gives the same bytes on every run, so a failure can be repeated. One
             // generator serves all the files, so each gets different bytes, and their order in
             // known_files() decides which.
             QRandomGenerator gen(20241220);
             Files out;
             for (const QString& name : storage::known_files()) {
                 // May start uninitialised because the next step overwrites all of it: 65536 bytes
                 // are exactly 16384 words of four bytes, with none left over. A size that is not
                 // a multiple of four would leave a tail of undefined bytes.
                 QByteArray bytes(qsizetype{64} * 1024, Qt::Uninitialized);
                 gen.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
                 out.insert(name, bytes);
             }
             return out;
         },
         BadData::Defaults, true},
        {"not UTF-8",
         [] { return all_files("name,\xff\xfe\xc0\xaf\r\n\xed\xa0\x80,\x80\x80\r\n"); },
         BadData::Defaults, true},
        {"50 MB files",
         [] {
             // The file read most often and the one that grows largest: an
             // endless quoted name, and a reading whose note never ends.
             const QByteArray big(qsizetype{50} * 1024 * 1024, 'x');
             // Neither quote is ever closed, so everything to the end of the file, 52,428,800
             // letters, belongs to one field. not_ours stays false for this case: a warning fails
             // it, and the vet report must still be made.
             Files out;
             out.insert(storage::PROFILE_FILE, "name,\"" + big);
             out.insert(storage::READINGS_FILE, "date,time,value,unit,context,note,curve\r\n" +
                                                    today() + ",09:00,6.0,mmol/L,Random,\"" + big);
             return out;
         }},
        {"byte-order mark",
         [] {
             Files out = good_files();
             // Looping over a QMap by reference gives its values, so the stored bytes are changed
             // in place. The mark lands directly before the first key; in the profile that is
             // "name", and a reader that kept the mark would not recognise it and would lose
             // "Pelko".
             for (QByteArray& bytes : out)
                 bytes.prepend("\xEF\xBB\xBF");
             return out;
         },
         BadData::Records},
        {"bare CR line ends", [] { return good_files("\r"); }, BadData::Records},
        {"LF line ends", [] { return good_files("\n"); }, BadData::Records},
    };
    return list;
}

// Finds a page for which the test calls no accessor on the window. The class name must match
// exactly, so a page of a derived class is not found, and null is returned when there is none.
Page* page_named(MainWindow& w, const char* class_name) {
    for (Page* p : w.findChildren<Page*>())
        if (QByteArray(p->metaObject()->className()) == class_name)
            return p;
    return nullptr;
}

// Arrives at a page as the owner would, through the sidebar (and tab).
void show_section(MainWindow& w, Page* page) {
    // The index is -1 when the page is not one of the tabs, which is how the two routes are told
    // apart. Both rely on the sidebar rows having the same order as the widgets in the stack; a
    // page inside a tab is reached through the row of the tab widget itself.
    const int tab = w.myDogTabs()->indexOf(page);
    if (tab >= 0) {
        w.nav()->setCurrentRow(w.stack()->indexOf(w.myDogTabs()));
        w.myDogTabs()->setCurrentIndex(tab);
    } else {
        w.nav()->setCurrentRow(w.stack()->indexOf(page));
    }
}

// Finds a child by object name and type, and passes a null page on as null. The comparisons below
// use the result at once, so each name given must match an object name set in that page, on a
// widget of type T.
template <typename T> T* in(Page* page, const char* name) {
    return page ? page->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

} // namespace

class TestBadData final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init and cleanup around every data row, not once for the whole class, so each
    // row gets a freshly started fixture and does not read the files of the row before.
    void init() { m_dir.start(); }
    void cleanup() { m_dir.stop(); }

    void every_page_opens_data() {
        // Only the index travels through the column. An int needs no registration with Qt's type
        // system, which a BadData column would.
        QTest::addColumn<int>("index");
        // The name goes through "%s" rather than being the format itself, so a percent sign in a
        // case name would be printed as it is.
        for (int i = 0; i < cases().size(); ++i)
            QTest::addRow("%s", cases().at(i).name) << i;
    }

    // Runs one case from start to finish: write the files, build the window over them, visit and
    // paint every page, press the buttons that produce output, judge the dialogs, then compare the
    // fields as the case's shows value asks. The files must be in place before the window is
    // built, since start-up already reads records.
    void every_page_opens() {
        QFETCH(int, index);
        const BadData& c = cases().at(index);
        {
            // The inner scope releases the bytes before the window is built, which matters for the
            // case that holds two files of 50 MB.
            const Files files = c.files();
            for (auto it = files.cbegin(); it != files.cend(); ++it)
                m_dir->write(it.key(), it.value());
        }
        // Drops the dialogs recorded before this point, so that only those raised by this window
        // are judged.
        dialogs::clear();
        // Started after the files are written and before the window exists, so the limit covers
        // loading and painting but not the writing of the test data.
        QElapsedTimer clock;
        clock.start();

        MainWindow w;
        w.resize(1200, 850);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Every section, and both My dog tabs, arrived at and painted.
        for (int row = 0; row < w.nav()->count(); ++row) {
            w.nav()->setCurrentRow(row);
            // grab() paints the widget on the spot, so the page's drawing code has met the damaged
            // values before the loop moves on, whether or not the screen has been refreshed.
            QVERIFY(!w.stack()->currentWidget()->grab().isNull());
        }
        // Counts down because choosing the tab already showing signals no change. Going to the
        // last tab first makes the later arrival at tab 0 a real one.
        for (int tab = w.myDogTabs()->count() - 1; tab >= 0; --tab) {
            w.nav()->setCurrentRow(w.stack()->indexOf(w.myDogTabs()));
            w.myDogTabs()->setCurrentIndex(tab);
            QVERIFY(!w.myDogTabs()->currentWidget()->grab().isNull());
        }
        {
            // Painted without being shown or run, so it does not wait for input. The scope
            // destroys it before the window that is its parent.
            EmergencyDialog card(&w);
            QVERIFY(!card.grab().isNull());
        }
        Page* profile = w.profilePage();
        Page* weight = w.weightPage();
        Page* home = w.homePage();
        Page* monitoring = page_named(w, "MonitoringPage");
        Page* insulin = page_named(w, "InsulinDosesPage");
        Page* reports = page_named(w, "ReportsPage");
        Page* diet = w.dietPage();
        // The checks below look up widgets inside these pages and use them directly, so a missing
        // page has to end the test here.
        QVERIFY(profile && weight && home && monitoring && insulin && reports && diet);

        // Everything that reads the records to make a file or a text.
        const QString out = QDir(m_dir->app_dir()).filePath(QStringLiteral("out"));
        QDir().mkpath(out);
        // Gathers the dialogs of all the button presses. The recorder is cleared before each
        // press, so what it holds has to be moved here first or a warning would be lost.
        QList<dialogs::Shown> shown;
        // Goes to the page, then queues the file name before the click, because the file dialog
        // asks for its answer while the click is being handled. An empty file name means that the
        // button asks for none.
        auto make = [&](Page* page, const QString& button, const QString& file) {
            // A file name left unasked (nothing to save) must not answer the next dialog.
            shown += dialogs::shown();
            dialogs::clear();
            show_section(w, page);
            if (!file.isEmpty())
                dialogs::queue_file_name(QDir(out).filePath(file));
            QAbstractButton* b = testing_support::find_button(page, button);
            // A failure here leaves only the lambda. The test is marked as failed, but the calls
            // after it still run.
            QVERIFY2(b, qPrintable(button));
            b->click();
        };
        make(weight, QStringLiteral("Save chart\u2026"), QStringLiteral("weight.png"));
        make(monitoring, QStringLiteral("Save curve as image\u2026"), QStringLiteral("curve.png"));
        make(monitoring, QStringLiteral("Share / Copy readings"), QString());
        make(reports, QStringLiteral("Create vet report (PDF)\u2026"),
             QStringLiteral("report.pdf"));
        make(reports, QStringLiteral("Save a backup\u2026"), QStringLiteral("backup.zip"));

        // A value that cannot be used is no reason to alarm the owner; a
        // file that isn't laid out as Tavimor's records at all is told, and
        // nothing else is.
        shown += dialogs::shown();
        // Only warnings are judged, so a message of another kind, whatever it says, passes. With
        // not_ours false any warning fails the case; with it true, only the layout message is let
        // through.
        for (const dialogs::Shown& s : shown)
            QVERIFY2(
                s.kind != QStringLiteral("warning") ||
                    (c.not_ours && s.text.contains(QStringLiteral("isn't in Tavimor's layout"))),
                qPrintable(s.title + ": " + s.text));
        // Slow is tolerable for damage; stalling is not (under the
        // sanitizers this takes some ten times as long).
        QVERIFY2(clock.elapsed() < 240000, "opening took over four minutes");
        // The comparison works both ways: the report must exist for files in the right layout and
        // must be absent for the others. The backup in the next check is required in every case,
        // damaged files included.
        QCOMPARE(QFile::exists(QDir(out).filePath(QStringLiteral("report.pdf"))), !c.not_ours);
        QVERIFY(QFile::exists(QDir(out).filePath(QStringLiteral("backup.zip"))));

        // By now the case has shown that every page paints, that no warning came up and that the
        // report and backup were made.
        if (c.shows == BadData::Anything)
            return;
        if (c.shows == BadData::Records) {
            // The profile fields come from the good "key,value" rows. One failing here under the
            // byte-order mark or bare CR case means the first key or the splitting into lines went
            // wrong.
            QCOMPARE(in<QLineEdit>(profile, "name")->text(), QStringLiteral("Pelko"));
            QCOMPARE(in<QComboBox>(profile, "sex")->currentText(), QStringLiteral("Male"));
            QCOMPARE(in<QDoubleSpinBox>(profile, "weightNow")->value(), 30.0);
            QCOMPARE(in<QLineEdit>(profile, "vetPhone")->text(), QStringLiteral("01234 567890"));
            QVERIFY(
                testing_support::find_label_containing(weight, QStringLiteral("Latest: 30.0 kg")));
            QCOMPARE(in<QComboBox>(home, "obs_eating")->currentText(), QStringLiteral("Worse"));
            QCOMPARE(in<QLineEdit>(home, "obsNotes")->text(), QStringLiteral("quiet"));
            // The default unit is mmol/L, so seeing mg/dL proves that the settings file was read
            // and not merely skipped.
            QCOMPARE(in<QComboBox>(monitoring, "unitBox")->currentText(), QStringLiteral("mg/dL"));
            // The two readings part here: the 08:00 one is Random with an empty curve column and
            // goes to the spot list, while the 09:00 one names today's curve and goes to the
            // reading list. The walk from 10:00 to 10:30 belongs to the same curve.
            QCOMPARE(in<QListWidget>(monitoring, "spotList")->count(), 1);
            QCOMPARE(in<QListWidget>(monitoring, "readingList")->count(), 1);
            QCOMPARE(in<QListWidget>(monitoring, "walkList")->count(), 1);
            QCOMPARE(in<QDoubleSpinBox>(insulin, "foodGiven")->value(), 120.0);
            QCOMPARE(in<QListWidget>(insulin, "dosesLogged")->count(), 1);
            QVERIFY(testing_support::find_label_containing(
                home, QStringLiteral("08:20 \u2014 5.0 units, given by Sam \u2713")));
            QVERIFY(testing_support::find_label_containing(diet, QStringLiteral("Saved: 1 food")));
            // The food pickers are recognised by a dynamic property, which is an invalid value on
            // combo boxes that do not have it. It is enough that one picker offers an item
            // beginning with "Chicken", the food from the user foods file.
            bool own_food_listed = false;
            for (QComboBox* c : diet->findChildren<QComboBox*>())
                if (c->property("picker").isValid())
                    for (int i = 0; i < c->count(); ++i)
                        own_food_listed |= c->itemText(i).startsWith(QStringLiteral("Chicken"));
            QVERIFY(own_food_listed);
            QVERIFY(QFile::exists(QDir(out).filePath(QStringLiteral("weight.png"))));
            QVERIFY(QFile::exists(QDir(out).filePath(QStringLiteral("curve.png"))));
            return;
        }

        // Defaults wherever a value could not be used.
        QCOMPARE(in<QComboBox>(profile, "weightUnit")->currentText(), QStringLiteral("kg"));
        QCOMPARE(in<QComboBox>(profile, "region")->currentIndex(), 0);
        QCOMPARE(in<QComboBox>(profile, "insulinType")->currentIndex(), 0);
        QCOMPARE(in<QDoubleSpinBox>(profile, "dose")->value(), 0.0);
        QCOMPARE(in<QDoubleSpinBox>(profile, "weightIdeal")->value(), 0.0);
        // The case with invalid dates does contain "Worse", but under the date "today" and under
        // an empty one. Finding "Normal" shows that such rows were not taken for today's
        // observations.
        for (const char* box : {"obs_eating", "obs_drinking", "obs_weeing", "obs_energy"})
            QCOMPARE(in<QComboBox>(home, box)->currentText(), QStringLiteral("Normal"));
        // In the NUL case the settings nearly spell "mg/dL", but the file is then read as nothing,
        // so the default unit must stand.
        QCOMPARE(in<QComboBox>(monitoring, "unitBox")->currentText(), QStringLiteral("mmol/L"));
        QCOMPARE(in<QDoubleSpinBox>(monitoring, "targetLow")->value(), 5.6);
        QCOMPARE(in<QDoubleSpinBox>(monitoring, "targetHigh")->value(), 13.9);
        QCOMPARE(in<QDoubleSpinBox>(insulin, "foodGiven")->value(), 0.0);
    }

    // A file that cannot be read at all (here a folder in its place) is a
    // fault to tell, but once at start-up, not once for every page built.
    void unreadable_file_is_told_once_at_start_data() {
        // The two columns together choose one of three set-ups: an empty file name blocks the data
        // folder, a file name without bytes puts a folder in that file's place, and a name with
        // bytes writes them as the file.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes"); // empty: a folder in the file's place
        for (const QString& f : storage::known_files())
            QTest::newRow(qPrintable(f)) << f << QByteArray();
        // Re-saved by a spreadsheet with semicolons: not in Tavimor's layout.
        for (const QString& f : storage::known_files())
            QTest::newRow(qPrintable(f + QStringLiteral(", semicolons")))
                << f << QByteArray("date;time;name;value\r\n2025-03-01;07:30;Pelko;4.5\r\n");
        // No data folder can be made: a file named "data" stands in its way.
        QTest::newRow("the data folder") << QString() << QByteArray();
    }

    void unreadable_file_is_told_once_at_start() {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        if (file.isEmpty()) {
            // Opening for writing creates the file, and this works only while no data folder
            // exists yet. It must therefore come before the window, and the check catches a folder
            // that is already there.
            QFile blocker(m_dir->data_dir());
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            // From here on the name stands for the text that a warning must contain.
            file = QStringLiteral("data");
        } else if (!bytes.isEmpty()) {
            m_dir->write(file, bytes);
        } else {
            // Creates the data folder too if it is missing. The last part of the path becomes a
            // folder, which cannot be opened as a file.
            QVERIFY(QDir().mkpath(m_dir->path(file)));
        }
        dialogs::clear();
        MainWindow w;
        w.resize(1200, 850);
        w.show();
        QList<dialogs::Shown> warnings;
        for (const dialogs::Shown& s : dialogs::shown())
            if (s.kind == QStringLiteral("warning"))
                warnings << s;
        // None is accepted as well, because some files may not be read until their section is
        // opened.
        QVERIFY2(warnings.size() <= 1, qPrintable(QString::number(warnings.size())));
        for (const dialogs::Shown& s : warnings)
            QVERIFY2(s.text.contains(file), qPrintable(s.text));

        // Each section still opens; arriving at one that reads the file tells
        // the owner again, once.
        for (int row = 0; row < w.nav()->count(); ++row) {
            // Cleared for each row, so the limit of one dialog applies to each section by itself
            // and not to the whole round.
            dialogs::clear();
            w.nav()->setCurrentRow(row);
            QVERIFY(!w.stack()->currentWidget()->grab().isNull());
            QVERIFY(dialogs::shown().size() <= 1);
            // Takes dialogs of every kind, not only warnings, so in the semicolon rows each of
            // them must carry the layout message checked below.
            warnings += dialogs::shown();
        }
        // A file in another layout is told as such, and kept as it was.
        if (!bytes.isEmpty()) {
            // Each file in the wrong layout has to be reported at least once, at start-up or on
            // reaching a section; silence fails the row.
            QVERIFY(!warnings.isEmpty());
            for (const dialogs::Shown& s : warnings)
                QVERIFY2(s.text.contains(QStringLiteral(
                             "isn't in Tavimor's layout \u2014 nothing was changed")),
                         qPrintable(s.text));
            // Compared byte for byte, so a page that saved its defaults over the file while being
            // opened would be caught.
            QCOMPARE(m_dir->read(file), bytes);
        }
    }

    void overlong_field_is_cut_where_a_line_edit_stops() {
        // Three positions are tried: a field of exactly the limit, which must stay whole, one ten
        // longer inside quotes with another field after it, and one ten longer without quotes at
        // the very end of the data, with no line end to close it.
        const QByteArray fits(csv::MAX_FIELD_CHARS, 'a');
        const QByteArray over(csv::MAX_FIELD_CHARS + 10, 'b');
        const QList<QStringList> rows =
            csv::parse("k," + fits + "\r\n\"" + over + "\",next\r\nlast," + over);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0).at(1), QString::fromLatin1(fits));
        QCOMPARE(rows.at(1).at(0), QString(csv::MAX_FIELD_CHARS, QLatin1Char('b')));
        QCOMPARE(rows.at(1).at(1), QStringLiteral("next")); // the row goes on after the cut
        QCOMPARE(rows.at(2).at(1).size(), csv::MAX_FIELD_CHARS);

        // Cut on a character, never inside one, with or without quotes.
        const QString euros(csv::MAX_FIELD_CHARS + 50, QChar(0x20AC));
        // The quoted field ends in three quotes: the first two stand for one quote character, the
        // third closes the field. That character lies beyond the limit and must be dropped, yet
        // the pair still has to be read as a pair for the row to end properly.
        const QList<QStringList> wide =
            csv::parse(euros.toUtf8() + ",\"" + euros.toUtf8() + "\"\"\"\r\n");
        QCOMPARE(wide.size(), 1);
        QCOMPARE(wide.at(0).at(0), euros.left(csv::MAX_FIELD_CHARS));
        QCOMPARE(wide.at(0).at(1), euros.left(csv::MAX_FIELD_CHARS));

        // The program itself never writes a longer field.
        QLineEdit edit;
        // A QLineEdit cuts its text at its maximum length, 32767 characters unless set otherwise.
        // The text is ten over csv::MAX_FIELD_CHARS, so the comparison holds only while that
        // constant equals the widget's own limit.
        edit.setText(QString::fromLatin1(over));
        QCOMPARE(edit.text().size(), csv::MAX_FIELD_CHARS);
    }

private:
    testing_support::DataFixture m_dir;
};

TAVIMOR_TEST_MAIN(TestBadData)
#include "test_bad_data.moc"
