// Readings imported on the Monitoring page as an owner does it: the file
// picked, the date order answered, the columns mapped, the preview read,
// Import pressed; and what lands in the readings file, or does not.
#include "care/glucose.h"
#include "pages/import_dialog.h"
#include "pages/monitoring_page.h"
#include "store/import_file.h"
#include "store/storage.h"
#include "test_support.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <csignal>
#include <memory>
#include <sys/resource.h>

using testing_support::click;
using testing_support::named;

namespace {

// QFINDTESTDATA looks in places tied to the test's own source and build, so a fixture is found
// whatever folder the tests are started from.
QString fixture(const char* name) {
    return QFINDTESTDATA(QStringLiteral("data/import/") + QString::fromLatin1(name));
}

// The import window the page opened, or none.
ImportDialog* open_import(MonitoringPage* page, const QString& path) {
    // The file name has to be queued before the press: the page asks for the file while click() is
    // still running, and the queued name is its answer.
    dialogs::queue_file_name(path);
    click(page, QStringLiteral("Import readings\u2026"));
    // The first import window among the page's children is returned, even one already closed but
    // not yet deleted. A test that opens a second window therefore has to see the first one gone,
    // by waiting for it or deleting it.
    return page->findChild<ImportDialog*>();
}

// The tests often compare just the first 25 or 26 characters of this text. "3 readings will be
// added;" is 25 long with a one-digit count, so the prefix pins the count and leaves the rest of
// the sentence open.
QString summary(ImportDialog* d) {
    return named<QLabel>(d, "importSummary")->text();
}

// The button is used without a null check, so call this on a window that has an Import button.
bool import_enabled(ImportDialog* d) {
    return testing_support::find_button(d, QStringLiteral("Import"))->isEnabled();
}

// Picks the recorded dialogs of one kind and keeps their order, so last() on the result is the
// latest one shown. A dialog counts here even if the test queued no answer for it.
QList<dialogs::Shown> shown_of(const QString& kind) {
    QList<dialogs::Shown> out;
    for (const dialogs::Shown& s : dialogs::shown())
        if (s.kind == kind)
            out.append(s);
    return out;
}

// While alive, every write fails as on a full disk: a file-size limit of
// nothing.
class DiskFull {
public:
    // The signal has to be ignored before the limit drops. By default SIGXFSZ ends the process;
    // ignored, it leaves the write to fail with an error that the store can report.
    DiskFull() {
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        // Copying the old limits keeps the hard limit as it was and lowers the soft one alone. A
        // process without privileges may raise its soft limit again up to the hard one, which the
        // destructor depends on.
        rlimit none = m_old;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    // Undoes the constructor in reverse: the limit goes back first, so no write can meet the zero
    // limit once the old signal handling has returned.
    ~DiskFull() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_handler);
    }
    // Two copies would both put the old limit back, the first of them while the other still
    // expects a full disk, so copying is ruled out.
    DiskFull(const DiskFull&) = delete;
    DiskFull& operator=(const DiskFull&) = delete;

private:
    // What the process had before, kept for the destructor to restore. The limit holds for the
    // whole process, not for one file, so leaving it lowered would break the tests that follow.
    rlimit m_old{};
    void (*m_handler)(int) = nullptr;
};

} // namespace

// Drives the page from outside, through its buttons, combo boxes and labels, and checks the
// outcome in three places: the preview's text, the dialogs recorded, and the readings file on
// disk.
class TestImportReadings final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before every test function. The data fixture starts before the page is
    // built, so the page never exists without the test's own data behind it.
    void init() {
        m_data.start(QDateTime(QDate(2021, 9, 20), QTime(9, 0)));
        m_page = std::make_unique<MonitoringPage>();
        m_page->resize(1000, 800);
        m_page->show();
    }
    // The page goes first, and takes any import window still open with it as its child; the data
    // it worked on stops afterwards. This is why tests may end with a window open.
    void cleanup() {
        m_page.reset();
        m_data.stop();
    }

    // Qt Test runs these slots in the order declared, each between its own init() and cleanup(),
    // so every one starts with a new page.
    void sensor_day_as_curve_then_again();
    void a_reading_stored_meanwhile_is_not_added_twice();
    void spot_checks_over_a_range();
    void date_order_asked();
    void meter_file_through_the_mapping();
    void nothing_to_import();
    void unit_chosen_when_the_values_cannot_tell();
    void file_too_large();
    void full_disk_adds_nothing();
    void readings_file_kept_within_what_the_store_reads();
    void cancelling_a_large_read();
    void unit_told_afresh_when_a_column_is_picked();
    void dexcom_without_mapping_keeps_its_lows();
    void any_sensor_file_opens_as_a_curve();
    void times_converted_are_told();

private:
    // Declared before the page on purpose: members are destroyed in reverse order, so the page
    // would go before its data here as well.
    testing_support::DataFixture m_data;
    std::unique_ptr<MonitoringPage> m_page;
};

// Follows one file all the way: the default preview, the preview after the thinning and the day
// are changed, the bytes written, the page afterwards, and the same file offered again.
void TestImportReadings::sensor_day_as_curve_then_again() {
    ImportDialog* d = open_import(m_page.get(), fixture("libreview_mgdl.csv"));
    QVERIFY(d);
    QVERIFY(d->isVisible());
    // Sensor readings default to a curve of the latest day, one every 30
    // minutes: 00:05, 00:35 (the lowest), the strip at 07:31 and 08:00
    // (the highest).
    QVERIFY(named<QRadioButton>(d, "asCurve")->isChecked());
    // The day in the label is the latest in the file. The day list below runs from oldest to
    // newest, with 13 Sep at index 0 and 14 Sep at index 1.
    QCOMPARE(named<QRadioButton>(d, "asCurve")->text(),
             QStringLiteral("as a glucose curve for 14 Sep 2021"));
    // Rows that are not readings and rows that couldn't be read are counted apart, so that a
    // damaged row isn't passed over as an ordinary one of another sort.
    QCOMPARE(summary(d), QStringLiteral("4 readings will be added; 0 are already here; 1 rows are "
                                        "not readings; 1 rows couldn't be read."));
    // The caution belongs to the 40 mg/dL reading of this day. It has to go when 13 Sep is picked,
    // which has no low reading.
    QVERIFY(named<QLabel>(d, "importCaution")->isVisible());
    QCOMPARE(d->findChild<ImportChart*>()->points().size(), 4);
    // An hour apart, 00:05 yields to the lowest in the same hour.
    named<QComboBox>(d, "importThin")->setCurrentIndex(1);
    // Three are left: 00:35, 07:31 and 08:00. The last two are just 29 minutes apart but both
    // stay, because they fall in different clock hours.
    QCOMPARE(summary(d).left(26), QStringLiteral("3 readings will be added; "));
    named<QComboBox>(d, "importDay")->setCurrentIndex(0); // 13 Sep: one reading, not low
    QCOMPARE(summary(d).left(25), QStringLiteral("1 readings will be added;"));
    QVERIFY(!named<QLabel>(d, "importCaution")->isVisible());
    // Day and thinning go back to where they started, so that the import below writes the four
    // readings first previewed.
    named<QComboBox>(d, "importDay")->setCurrentIndex(1);
    named<QComboBox>(d, "importThin")->setCurrentIndex(0);

    click(d, QStringLiteral("Import"));
    // Import is carried out within the click, and the window is hidden rather than deleted at
    // once, so the pointer may still be asked here.
    QVERIFY(!d->isVisible());
    // The whole file is compared byte for byte: the header, CRLF line ends, values with one
    // decimal, and the curve's day in the last column. The escaped bytes in the low reading's note
    // are a dash in UTF-8.
    QCOMPARE(m_data->read(storage::READINGS_FILE),
             QByteArray("date,time,value,unit,context,note,curve\r\n"
                        "2021-09-14,00:05,132.0,mg/dL,Curve,LibreView sensor,2021-09-14\r\n"
                        "2021-09-14,00:35,40.0,mg/dL,Curve,LibreView sensor; at the sensor's "
                        "limit; low sensor reading \xE2\x80\x94 confirm with a blood "
                        "meter,2021-09-14\r\n"
                        "2021-09-14,07:31,98.0,mg/dL,Curve,LibreView strip,2021-09-14\r\n"
                        "2021-09-14,08:00,500.0,mg/dL,Curve,LibreView sensor; at the sensor's "
                        "limit,2021-09-14\r\n"));
    // The page shows the day.
    QCOMPARE(named<QTabWidget>(m_page.get(), "sub")->currentIndex(), 1);
    QCOMPARE(named<QDateEdit>(m_page.get(), "curveDate")->date(), QDate(2021, 9, 14));
    QCOMPARE(named<QListWidget>(m_page.get(), "readingList")->count(), 4);
    QCOMPARE(shown_of(QStringLiteral("information")).last().text,
             QStringLiteral("4 readings added."));
    // The wait lets the event loop run, which a deferred deletion needs. Without it open_import()
    // below could hand back this closed window instead of the new one.
    QTRY_VERIFY(!m_page->findChild<ImportDialog*>()); // closed windows go

    // The same file again brings nothing twice.
    d = open_import(m_page.get(), fixture("libreview_mgdl.csv"));
    QVERIFY(d);
    // The four readings just stored have moved from "will be added" to "already here"; the two
    // other counts depend on the file alone and stay the same.
    QCOMPARE(summary(d), QStringLiteral("0 readings will be added; 4 are already here; 1 rows are "
                                        "not readings; 1 rows couldn't be read."));
    // With nothing to add the button is off, so a second import can't be pressed by habit.
    QVERIFY(!import_enabled(d));
}

// The preview is made when the window opens, but the readings file may change before Import is
// pressed. This checks that duplicates are looked for again at the press, not taken from the
// preview.
void TestImportReadings::a_reading_stored_meanwhile_is_not_added_twice() {
    storage::add_reading(QStringLiteral("2021-09-13"), QStringLiteral("08:00"), 7.0,
                         QStringLiteral("mmol/L"), QStringLiteral("Random"));
    // An owner's readings file was written long before: the window keeps
    // what it read of it while the file stays as it was.
    QThread::msleep(2100);
    ImportDialog* d = open_import(m_page.get(), fixture("libreview_mgdl.csv"));
    QVERIFY(d);
    QCOMPARE(summary(d).left(26), QStringLiteral("4 readings will be added; "));
    // Stored while the window is open (another window, another computer).
    storage::add_reading(QStringLiteral("2021-09-14"), QStringLiteral("00:05"), 132.0,
                         QStringLiteral("mg/dL"), QStringLiteral("Curve"), QString(),
                         QStringLiteral("2021-09-14"));
    // The preview said four. One of them, 00:05 on 14 Sep, has been stored since, so three remain
    // to be added and the message has to give that lower number.
    click(d, QStringLiteral("Import"));
    QCOMPARE(shown_of(QStringLiteral("information")).last().text,
             QStringLiteral("3 readings added."));
    // Counted from the file as it is read back, since a message with the right number would not
    // prove that the reading is there just once.
    qsizetype at_0005 = 0;
    for (const storage::Reading& r : storage::load_readings())
        at_0005 += r.date == QStringLiteral("2021-09-14") && r.time == QStringLiteral("00:05");
    QCOMPARE(at_0005, 1);
}

void TestImportReadings::spot_checks_over_a_range() {
    ImportDialog* d = open_import(m_page.get(), fixture("libreview_mmol_comma.csv"));
    QVERIFY(d);
    // Spot checks take the readings of the whole file, where the curve takes those of one day; the
    // choice also settles the context and the curve column of what is stored.
    click(d, QStringLiteral("as spot checks"));
    QCOMPARE(summary(d), QStringLiteral("5 readings will be added; 0 are already here; 0 rows are "
                                        "not readings; 0 rows couldn't be read."));
    click(d, QStringLiteral("Import"));
    const QList<storage::Reading> rows = storage::load_readings();
    QCOMPARE(rows.size(), 5);
    // An empty curve column is what sets a spot check apart from a curve reading, which carries
    // the day of its curve there.
    for (const auto& r : rows) {
        QCOMPARE(r.context, QStringLiteral("Random"));
        QCOMPARE(r.unit, QStringLiteral("mmol/L"));
        QCOMPARE(r.curve, QString());
    }
    // Values are stored with a decimal point.
    QCOMPARE(rows.at(1).value, QStringLiteral("4.3"));
    QCOMPARE(named<QTabWidget>(m_page.get(), "sub")->currentIndex(), 0);
    QCOMPARE(named<QListWidget>(m_page.get(), "spotList")->count(), 5);
}

void TestImportReadings::date_order_asked() {
    // No answer: nothing opens, nothing is written.
    QVERIFY(!open_import(m_page.get(), fixture("libreview_ambiguous.csv")));
    // The question is recorded even though no answer was queued for it; an unanswered question
    // counts as calling the import off.
    const QList<dialogs::Shown> asked = shown_of(QStringLiteral("choice"));
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().text,
             QStringLiteral("Is 04-09-2021 the 4th of September or the 9th of April?"));
    QVERIFY(!m_data->exists(storage::READINGS_FILE));

    // The index counts the answers offered from 0, so 1 picks the second, with the month first. It
    // has to be queued before the file is opened, because the question comes before the window.
    dialogs::queue_choice(1); // the 9th of April
    ImportDialog* d = open_import(m_page.get(), fixture("libreview_ambiguous.csv"));
    QVERIFY(d);
    // With the month first, days that would follow one another in September turn into the 9th of
    // two following months. The day list shows at once which order was used.
    QCOMPARE(named<QComboBox>(d, "importDay")->itemText(0), QStringLiteral("9 Apr 2021"));
    QCOMPARE(named<QComboBox>(d, "importDay")->itemText(1), QStringLiteral("9 May 2021"));
    click(d, QStringLiteral("Cancel"));
    // Deleted by hand, because Cancel may leave the window among the page's children and the next
    // open_import() would then find it.
    delete d;

    // Through the mapping, the answer holds when a column is changed.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("meter.csv"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // In both dates day and month are 12 or less, so the rows themselves can't settle the order
    // and the question has to be asked.
    f.write("Date,Time,Glucose mg/dL,Other\n04-09-2021,07:00,110,1\n05-09-2021,08:00,120,2\n");
    f.close();
    dialogs::queue_choice(1);
    d = open_import(m_page.get(), path);
    QVERIFY(d);
    QCOMPARE(named<QComboBox>(d, "importDay")->itemText(0), QStringLiteral("9 Apr 2021"));
    // The list counts columns from 0: 3 is "Other" and 2 is "Glucose mg/dL". Each change plans the
    // import afresh, and no second answer is queued, so the order must come from the one already
    // given.
    named<QComboBox>(d, "mapValue")->setCurrentIndex(3);
    named<QComboBox>(d, "mapValue")->setCurrentIndex(2);
    QCOMPARE(named<QComboBox>(d, "importDay")->itemText(0), QStringLiteral("9 Apr 2021"));
    QCOMPARE(summary(d).left(25), QStringLiteral("2 readings will be added;"));
}

void TestImportReadings::meter_file_through_the_mapping() {
    ImportDialog* d = open_import(m_page.get(), fixture("meter_semicolon.csv"));
    QVERIFY(d);
    auto* table = named<QTableWidget>(d, "importTable");
    // Six data rows, without the header. They are the same six that the summary shares out: 3 to
    // add, 2 that are not readings and 1 that couldn't be read.
    QCOMPARE(table->rowCount(), 6);
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("5,6"));
    // The labels number the columns from 1 while the indexes count from 0, so "3: Result" is index
    // 2, the one picked again further down.
    QCOMPARE(named<QComboBox>(d, "mapValue")->currentText(), QStringLiteral("3: Result"));
    QCOMPARE(named<QComboBox>(d, "mapUnit")->currentText(), QStringLiteral("4: Unit"));
    QCOMPARE(named<QComboBox>(d, "mapOrder")->currentText(), QStringLiteral("day-month-year"));
    QVERIFY(named<QRadioButton>(d, "asSpot")->isChecked());
    const QString expected = QStringLiteral("3 readings will be added; 0 are already here; 2 rows "
                                            "are not readings; 1 rows couldn't be read.");
    QCOMPARE(summary(d), expected);

    // A wrong column shows at once, and so does putting it right.
    named<QComboBox>(d, "mapValue")->setCurrentIndex(0);
    QCOMPARE(summary(d).left(25), QStringLiteral("0 readings will be added;"));
    QVERIFY(!import_enabled(d));
    named<QComboBox>(d, "mapValue")->setCurrentIndex(2);
    QCOMPARE(summary(d), expected);
    // Month first would read 14/09 as no date at all.
    named<QComboBox>(d, "mapOrder")->setCurrentIndex(2);
    // The three good rows join the one that couldn't be read, which makes 4. The 2 rows that are
    // not readings are told by something other than their date and stay at 2.
    QCOMPARE(summary(d), QStringLiteral("0 readings will be added; 0 are already here; 2 rows are "
                                        "not readings; 4 rows couldn't be read."));
    named<QComboBox>(d, "mapOrder")->setCurrentIndex(1);

    click(d, QStringLiteral("Import"));
    const QList<storage::Reading> rows = storage::load_readings();
    QCOMPARE(rows.size(), 3);
    // A value in mg/dL is stored in that unit, not converted, next to rows that came with their
    // own.
    QCOMPARE(rows.at(2).value, QStringLiteral("110.0"));
    QCOMPARE(rows.at(2).unit, QStringLiteral("mg/dL"));
    QCOMPARE(rows.at(0).note, QStringLiteral("imported"));
}

void TestImportReadings::nothing_to_import() {
    // Bytes that are no text at all are refused before any window opens.
    QVERIFY(!open_import(m_page.get(), fixture("junk.csv")));
    // One warning and no more: the refusal must not be followed by a second complaint about the
    // same file.
    QCOMPARE(shown_of(QStringLiteral("warning")).size(), 1);
    QCOMPARE(shown_of(QStringLiteral("warning")).first().text,
             QStringLiteral("This file is not a text file of readings. Export the readings as CSV "
                            "and choose that file."));

    // Text without a reading in it opens the mapping, which finds none.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shopping.csv"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("item,shop\nkibble,pet store\nlead,pet store\n");
    f.close();
    ImportDialog* d = open_import(m_page.get(), path);
    QVERIFY(d);
    QVERIFY(testing_support::find_label_containing(d, QStringLiteral("No readings were found")));
    QVERIFY(!import_enabled(d));
    click(d, QStringLiteral("Cancel"));
    // Neither the refused file nor the cancelled window may leave a readings file behind, not even
    // an empty one.
    QVERIFY(!m_data->exists(storage::READINGS_FILE));
}

void TestImportReadings::unit_chosen_when_the_values_cannot_tell() {
    // 120 and 5.6 could be either unit: the file is refused until the owner
    // says, and whichever unit is picked first counts.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("meter.csv"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("date,time,value\n2026-12-01,08:00,120\n2026-12-01,10:00,5.6\n");
    f.close();
    // Index 0 is mmol/L and 1 is mg/dL. Each gets a window of its own, so that it is the first
    // choice made there.
    for (const int pick : {0, 1}) {
        ImportDialog* d = open_import(m_page.get(), path);
        QVERIFY(d);
        QVERIFY(testing_support::find_label_containing(
            d, QStringLiteral("The unit of these readings can't be told for sure.")));
        QVERIFY(!import_enabled(d));
        auto* unit = named<QComboBox>(d, "mapUnitChoice");
        // The box starts with nothing selected. Had it started on a unit, picking that same one
        // would be no change for the combo box, and no signal would tell the window of it.
        QCOMPARE(unit->currentText(), QString());
        unit->setCurrentIndex(pick);
        // In mmol/L 120 is no reading: refused, never stored; in mg/dL
        // 5.6 is no glucose value.
        if (pick == 0) {
            QVERIFY(testing_support::find_label_containing(d, reading_import::NOT_MMOL));
            QVERIFY(!import_enabled(d));
        } else {
            // In mg/dL the 120 is added and the 5.6 is turned away, which leaves one of each in
            // the counts.
            QCOMPARE(summary(d).left(52),
                     QStringLiteral("1 readings will be added; 0 are already here; 1 rows"));
            QVERIFY(import_enabled(d));
        }
        click(d, QStringLiteral("Cancel"));
        // Removed before the next turn of the loop, which would otherwise risk finding this window
        // with its unit already chosen.
        delete d;
    }
    QVERIFY(!m_data->exists(storage::READINGS_FILE));
}

void TestImportReadings::file_too_large() {
    QTemporaryDir dir;
    const QString big = dir.filePath(QStringLiteral("export.csv"));
    {
        QFile f(big);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Growing an empty file this way sets its length without writing the bytes, so the test is
        // quick and takes hardly any disk space. The message gives the file's own size, 55.0 MB,
        // which puts the limit near 50 MB.
        QVERIFY(f.resize(import_file::MAX_BYTES + 5'000'000)); // sparse
    }
    QVERIFY(!open_import(m_page.get(), big));
    const QList<dialogs::Shown> warned = shown_of(QStringLiteral("warning"));
    QCOMPARE(warned.size(), 1);
    QCOMPARE(warned.first().title, QStringLiteral("Couldn't import"));
    QVERIFY2(warned.first().text.contains(QStringLiteral("55.0 MB")),
             qPrintable(warned.first().text));
}

void TestImportReadings::full_disk_adds_nothing() {
    // One reading is stored beforehand, so that "nothing was added" can be checked against a file
    // with something in it to lose.
    storage::add_reading(QStringLiteral("2021-09-01"), QStringLiteral("07:00"), 6.1,
                         QStringLiteral("mmol/L"), QStringLiteral("Random"));
    const QByteArray before = m_data->read(storage::READINGS_FILE);
    ImportDialog* d = open_import(m_page.get(), fixture("libreview_pro.csv"));
    QVERIFY(d);
    {
        // The limit covers the press alone. It has to be lifted before the rest of the test, where
        // the second press must be able to write.
        DiskFull full;
        click(d, QStringLiteral("Import"));
    }
    QCOMPARE(m_data->read(storage::READINGS_FILE), before);
    const QList<dialogs::Shown> warned = shown_of(QStringLiteral("warning"));
    QCOMPARE(warned.size(), 1);
    QCOMPARE(warned.first().title, QStringLiteral("Couldn't import"));
    QVERIFY2(warned.first().text.startsWith(QStringLiteral("Nothing was added.\n\nCouldn't save")),
             qPrintable(warned.first().text));
    // A failed import must not also announce success, and the temporary file looked for next must
    // not stay behind in the data folder.
    QVERIFY(shown_of(QStringLiteral("information")).isEmpty());
    QVERIFY(m_data->files().filter(QStringLiteral(".tmp")).isEmpty());

    // The window stays, with the choice made; once there is room it works.
    QVERIFY(d->isVisible());
    // The same window is used again without opening the file anew. The result is the reading
    // stored at the start and the four from the file.
    click(d, QStringLiteral("Import"));
    QCOMPARE(storage::load_readings().size(), 1 + 4);
}

void TestImportReadings::readings_file_kept_within_what_the_store_reads() {
    // A readings file a little under what the store reads back (few rows,
    // long notes), and an import that would carry it over: refused before
    // anything is written, with what to do, and the file still reads.
    QByteArray file = "date,time,value,unit,context,note,curve\r\n";
    const QByteArray row = "2021-08-01,07:00,6.1,mmol/L,Random,";
    const qsizetype room = 50; // left under the limit: less than one more reading takes
    // Rows are added until no more than the room is left. A row is 35 bytes, its note and 3 more,
    // so the shortest takes 39. If 1 byte was still wanted, that row overshoots by 38, and the
    // file still ends 12 bytes below the limit.
    while (file.size() < storage::MAX_DATA_FILE_BYTES - room) {
        const qsizetype left = storage::MAX_DATA_FILE_BYTES - room - file.size();
        // A note is cut to what is still wanted, less the row's start and its closing comma and
        // line end. The next line makes it at least one letter long, since this can fall to zero
        // or below.
        const qsizetype note = std::min<qsizetype>(30000, left - row.size() - 3);
        file += row + QByteArray(std::max<qsizetype>(note, 1), 'n') + ",\r\n";
    }
    // Put in place directly, not through add_reading(), so that the size is exactly the one built
    // above.
    m_data->write(storage::READINGS_FILE, file);
    ImportDialog* d = open_import(m_page.get(), fixture("libreview_pro.csv"));
    QVERIFY(d);
    click(d, QStringLiteral("Import"));
    QCOMPARE(m_data->read(storage::READINGS_FILE), file);
    const QList<dialogs::Shown> warned = shown_of(QStringLiteral("warning"));
    QCOMPARE(warned.size(), 1);
    QCOMPARE(warned.first().text,
             QStringLiteral("Nothing was added.\n\nThese readings would make the glucose file "
                            "larger than Tavimor can keep. Import a shorter period, or keep one "
                            "reading every 30 minutes."));
    QVERIFY(m_data->files().filter(QStringLiteral(".tmp")).isEmpty());
    // The old readings must still load: a file over the limit would be one the store can't read
    // back, and that would cost the owner far more than the import.
    QVERIFY(!storage::load_readings().isEmpty());
}

void TestImportReadings::cancelling_a_large_read() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.csv"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QFile head(fixture("libreview_mgdl.csv"));
        QVERIFY(head.open(QIODevice::ReadOnly));
        // The fixture's first two lines are copied as they stand, so that the long file is
        // recognised as the same kind of export and opens without a mapping.
        f.write(head.readLine());
        f.write(head.readLine());
        const QByteArray row = ",,,,,,,,,,,,,,,\r\n";
        QDateTime t(QDate(2021, 1, 1), QTime(0, 0));
        // The size is a multiple of the point at which the bar appears, so the test keeps working
        // if that constant is changed.
        while (f.size() < 4 * PROGRESS_FROM_BYTES) {
            f.write("FreeStyle LibreLink,A1," +
                    t.toString(QStringLiteral("dd-MM-yyyy HH:mm")).toUtf8() + ",0,120" + row);
            t = t.addSecs(qint64{15} * 60);
        }
    }
    // The owner presses Cancel as soon as the bar shows.
    bool saw_bar = false;
    QTimer press;
    // open_import() doesn't return until the reading is over, so Cancel has to be pressed from
    // inside it. The timer fires while the bar lets events through, and looks among the top-level
    // windows for one that is visible.
    connect(&press, &QTimer::timeout, this, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* bar = qobject_cast<QProgressDialog*>(w); bar && bar->isVisible()) {
                saw_bar = true;
                bar->cancel();
            }
    });
    // An interval of zero fires whenever the event loop has nothing else waiting, so the press
    // comes as soon as there is a bar to press.
    press.start(0);
    QVERIFY(!open_import(m_page.get(), path));
    press.stop();
    // Without this the test could pass for the wrong reason, with a read that failed before the
    // bar ever showed.
    QVERIFY(saw_bar);
    QVERIFY(dialogs::shown().size() == 1); // the file dialog, nothing after it
    QVERIFY(!m_data->exists(storage::READINGS_FILE));

    // Left to run, the same file opens the window.
    ImportDialog* d = open_import(m_page.get(), path);
    QVERIFY(d);
    QTRY_VERIFY(d->isVisible());
    auto* as_spot = named<QRadioButton>(d, "asSpot");
    QVERIFY(!as_spot->isChecked());
    // Kept to compare with later: after a cancelled change the summary must be this one again,
    // word for word.
    const QString as_curve = summary(d);

    // Every day as spot checks is planned under the bar too; Cancel leaves
    // the choice and the plan as they were.
    saw_bar = false;
    press.start(0);
    // The planning runs within this click, so the timer is started before it and stopped after it.
    as_spot->click();
    press.stop();
    QVERIFY(saw_bar);
    // The radio button has changed by the time the plan is cancelled, so the window must set it
    // back. Otherwise the choice shown and the plan to be imported would disagree.
    QVERIFY(!as_spot->isChecked());
    QCOMPARE(summary(d), as_curve);
    QVERIFY(import_enabled(d));

    // Left to run, it plans every day, and the bar goes.
    as_spot->click();
    QVERIFY(as_spot->isChecked());
    QVERIFY(summary(d) != as_curve);
    // The first word of the summary is the number of readings. Being above the threshold, it shows
    // that the bar was due for this plan.
    QVERIFY(summary(d).section(QLatin1Char(' '), 0, 0).toInt() > PLAN_PROGRESS_FROM_READINGS);
    // A bar that was deleted and one that is just hidden are both fine; none may stay on the
    // screen.
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<QProgressDialog*>(w) || !w->isVisible());
}

void TestImportReadings::unit_told_afresh_when_a_column_is_picked() {
    // The first guess takes the ketone-sized "Result" column and so mmol/L;
    // the owner picks "Level", whose whole values of 40 to 60 are mg/dL.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pump.csv"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("Date,Time,Result,Level\n2021-09-14,07:00,0.4,48\n2021-09-14,09:00,0.6,55\n"
            "2021-09-14,11:00,1.2,60\n");
    f.close();
    ImportDialog* d = open_import(m_page.get(), path);
    QVERIFY(d);
    auto* unit = named<QComboBox>(d, "mapUnitChoice");
    QCOMPARE(named<QComboBox>(d, "mapValue")->currentText(), QStringLiteral("3: Result"));
    // Values from 0.4 to 1.2 are far too small for mg/dL, so the guess goes to mmol/L.
    QCOMPARE(unit->currentText(), glucose::MMOL);
    named<QComboBox>(d, "mapValue")->setCurrentIndex(3);
    // Nobody has chosen a unit in this window, so a change of column works it out again. Keeping
    // mmol/L would have turned 48 mg/dL into an impossible reading.
    QCOMPARE(unit->currentText(), glucose::MGDL);
    QCOMPARE(summary(d).left(25), QStringLiteral("3 readings will be added;"));
    click(d, QStringLiteral("Import"));
    const QList<storage::Reading> rows = storage::load_readings();
    QCOMPARE(rows.size(), 3);
    for (const auto& r : rows)
        QCOMPARE(r.unit, glucose::MGDL);
    QCOMPARE(rows.at(0).value, QStringLiteral("48.0"));

    // A unit the owner picks is kept, and mmol/L is refused for values no
    // mmol/L reading can have.
    d = open_import(m_page.get(), path);
    QVERIFY(d);
    unit = named<QComboBox>(d, "mapUnitChoice");
    unit->setCurrentText(glucose::MMOL);
    named<QComboBox>(d, "mapValue")->setCurrentIndex(3);
    QCOMPARE(unit->currentText(), glucose::MMOL);
    QVERIFY(testing_support::find_label_containing(d, reading_import::NOT_MMOL));
    QVERIFY(!import_enabled(d));
    click(d, QStringLiteral("Cancel"));
    // The three readings are those of the first import; the cancelled window added none.
    QCOMPARE(storage::load_readings().size(), 3);
}

void TestImportReadings::dexcom_without_mapping_keeps_its_lows() {
    ImportDialog* d = open_import(m_page.get(), fixture("dexcom_clarity.csv"));
    QVERIFY(d);
    QVERIFY(testing_support::find_label_containing(
        d, QStringLiteral("Dexcom Clarity glucose data from dexcom_clarity.csv")));
    // A format the reader knows needs no mapping, so the column boxes aren't just hidden but never
    // made.
    QVERIFY(!d->findChild<QComboBox*>(QStringLiteral("mapValue")));
    QVERIFY(named<QRadioButton>(d, "asCurve")->isChecked());
    auto* thin = named<QComboBox>(d, "importThin");
    // The entry is looked up by its text, so the test doesn't depend on its place in the list.
    thin->setCurrentIndex(thin->findText(QStringLiteral("every reading")));
    QCOMPARE(summary(d),
             QStringLiteral("37 readings will be added; 0 are already here; 9 rows are not "
                            "readings; 0 rows couldn't be read. 2 were below the sensor's range."));
    // Nothing was thinned, so nothing says it was.
    QVERIFY(!named<QLabel>(d, "importCaution")->isHidden());
    const auto hints = d->findChildren<QLabel*>(QStringLiteral("fieldHint"));
    for (const QLabel* l : hints)
        QVERIFY2(l->isHidden() || !l->text().contains(QLatin1StringView("thinned")),
                 qPrintable(l->text()));
    click(d, QStringLiteral("Import"));
    const QList<storage::Reading> rows = storage::load_readings();
    QCOMPARE(rows.size(), 37);
    QCOMPARE(rows.at(15).time, QStringLiteral("07:10"));
    // A reading the sensor gave only as below its range is stored as 40.0, and the note says so.
    // Dropping the row would hide exactly the readings that matter most.
    QCOMPARE(rows.at(15).value, QStringLiteral("40.0"));
    QCOMPARE(rows.at(15).note, QStringLiteral("Dexcom sensor; below the sensor's range (Low)"));
}

void TestImportReadings::any_sensor_file_opens_as_a_curve() {
    // Readings every 15 minutes through the mapping are a sensor's day.
    ImportDialog* d = open_import(m_page.get(), fixture("cgm_app_mixed.csv"));
    QVERIFY(d);
    QVERIFY(named<QComboBox>(d, "mapValue"));
    QVERIFY(named<QRadioButton>(d, "asCurve")->isChecked());
    // Forty readings 15 minutes apart cover ten hours, and one for every half hour makes 20.
    // Choosing "every reading" further down brings back all 40.
    QCOMPARE(summary(d).left(26), QStringLiteral("20 readings will be added;"));
    // Several labels share the name fieldHint, so all of them are searched, and hidden ones are
    // passed over because they may still hold their text.
    auto visible_hint = [d](const char* words) {
        for (const QLabel* l : d->findChildren<QLabel*>(QStringLiteral("fieldHint")))
            if (!l->isHidden() && l->text().contains(QLatin1StringView(words)))
                return true;
        return false;
    };
    QVERIFY(visible_hint("thinned to one every 30 minutes"));
    auto* thin = named<QComboBox>(d, "importThin");
    thin->setCurrentIndex(thin->findText(QStringLiteral("every reading")));
    QCOMPARE(summary(d).left(26), QStringLiteral("40 readings will be added;"));
    QVERIFY(!visible_hint("thinned"));
    // The hint about time zones is for files whose times had to be converted, and must not appear
    // for this one.
    QVERIFY(!visible_hint("time zone"));
    click(d, QStringLiteral("Import"));
    const QList<storage::Reading> rows = storage::load_readings();
    QCOMPARE(rows.size(), 40);
    QCOMPARE(rows.at(0).note, QStringLiteral("imported sensor"));
    QCOMPARE(rows.at(0).context, QStringLiteral("Curve"));
}

void TestImportReadings::times_converted_are_told() {
    ImportDialog* d = open_import(m_page.get(), fixture("nightscout_entries.tsv"));
    QVERIFY(d);
    QVERIFY(testing_support::find_label_containing(
        d, QStringLiteral("Nightscout glucose data from nightscout_entries.tsv")));
    // A converted time can differ from the one in the file, and may even fall on another day, so
    // the owner has to be told in the window before importing.
    QVERIFY(testing_support::find_label_containing(d, reading_import::ZONE_CONVERTED)->isVisible());
    // The readings run past midnight on this computer's clock: two days.
    QCOMPARE(named<QComboBox>(d, "importDay")->count(), 2);
    // The days offered are those after conversion, with the earliest first.
    QCOMPARE(named<QComboBox>(d, "importDay")->itemText(0), QStringLiteral("5 Apr 2026"));
}

TAVIMOR_TEST_MAIN(TestImportReadings)
#include "test_import_readings.moc"
