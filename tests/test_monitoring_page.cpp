// The Monitoring page driven as an owner would: the unit, the targets, spot
// checks and a curve day, with what lands in the files.
#include "pages/monitoring_page.h"
#include "store/clock.h"
#include "store/settings_keys.h"
#include "store/storage.h"
#include "test_support.h"
#include "ui/app_events.h"
#include "ui/dialogs.h"
#include "ui/glucose_curve_chart.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <memory>

using testing_support::find_button;
using widgets::EasySpin;
using widgets::EasyTime;

namespace {
// Context and curve tell the two kinds of reading apart: a spot check leaves the curve column
// empty, while a curve reading has the context "Curve" and the day it belongs to there. Rows built
// on this header must keep that order.
const QByteArray READINGS_HEADER = "date,time,value,unit,context,note,curve\n";
const QString DAY = QStringLiteral("2025-03-05");

// Starts with the full stop because it is joined straight to the time in the nadir sentence, as in
// "at 07:30" followed by this text. The label and the shared text are both compared against it.
const QString NADIR_TAIL = QStringLiteral(
    ". The vet sets the insulin dose from the nadir, not from a single high reading (which can be "
    "a rebound) \u2014 but a very high reading still matters and is worth telling the vet.");
} // namespace

// Each test prepares its files and settings first, then builds the page with page(), then acts
// through the widgets by object name or button text. Results are read back from three places: the
// widgets, the recorded dialogs and the bytes in the data folder. A setting written after page()
// is not seen until reload(), so the order matters.
class TestMonitoringPage final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void opens_on_values_it_did_not_write_data();
    void opens_on_values_it_did_not_write();
    void targets_in_mg_dl_show_rounded_and_save_both();
    void wrong_target_pair_is_refused_until_corrected();
    void switching_unit_resets_boxes_and_redraws();
    void reload_adopts_a_stored_unit();
    void logging_a_spot_check();
    void a_reading_later_than_now_is_refused();
    void a_low_reading_is_met_at_once_data();
    void a_low_reading_is_met_at_once();
    void spot_date_and_time_follow_the_clock();
    void spot_list_keeps_fifteen_newest();
    void removing_a_spot_check_takes_the_first_match();
    void curve_reading_listed_as_entered_drawn_in_screen_unit();
    void equal_lowest_readings_name_the_earlier_listed();
    void walks_refused_and_kept_in_entry_order_data();
    void walks_refused_and_kept_in_entry_order();
    void removing_curve_entries();
    void empty_day();
    void share_text_byte_for_byte();
    void share_without_name_and_with_empty_value();
    void nothing_to_share_or_save();
    void save_curve_image();
    void save_curve_image_failure_gives_the_reason();
    void smoothing_choice_is_stored();
    void huge_values_neither_hang_nor_break();
    void unreadable_store_reported_once_on_opening();
    void target_save_failure_shown_once();
    void reading_save_failure_keeps_the_entry();

private:
    // Builds the page under test and keeps it in m_page, which the other helpers use. They can't
    // be called before it.
    MonitoringPage* page();
    void write_readings(const QByteArray& rows) const;
    void set_name(const QString& name) const;
    void click(const QString& text) const;
    EasyTime* time_box(const QString& field) const;
    // Stops the whole run when the name is missing, so callers can use the result without a null
    // check. A renamed widget then shows up by its name rather than as a crash.
    template <typename T> T* child(const QString& name) const {
        T* w = m_page->findChild<T*>(name);
        if (!w)
            qFatal("no child %s", qPrintable(name));
        return w;
    }
    QStringList lines(const QString& list) const;
    // A data file's bytes with the CSV line ends read as "\n".
    QByteArray file(const QString& name) const { return m_dir->read(name).replace("\r\n", "\n"); }
    QString setting(const QString& key) const { return storage::get_setting(key); }
    void add_curve_reading(const QString& time, double value, const QString& note = QString());
    // Picks the recorded dialogs of one kind, such as "warning", "information" or "save", in the
    // order they were shown. A test can then count warnings without other dialogs getting in the
    // way.
    QList<dialogs::Shown> shown_of(const QString& kind) const;

    testing_support::DataFixture m_dir;
    // Declared after m_dir so that it is destroyed first, the same order cleanup() follows.
    std::unique_ptr<MonitoringPage> m_page;
};

void TestMonitoringPage::init() {
    // Qt Test runs this before every test function and every data row. The fixed time matters: a
    // reading timed after 07:30 on 5 March is refused, so tests that enter later ones move the
    // clock to 18:00 or the curve to an earlier day.
    m_dir.start(QDateTime(QDate(2025, 3, 5), QTime(7, 30)));
}

void TestMonitoringPage::cleanup() {
    // The page goes while its data folder and clock are still in place; stopping the fixture first
    // would leave a live page without them.
    m_page.reset();
    m_dir.stop();
}

MonitoringPage* TestMonitoringPage::page() {
    m_page = std::make_unique<MonitoringPage>();
    m_page->resize(1000, 900);
    // Drops whatever was shown while the page was being built, so later counts cover the test's
    // own actions. A test about messages on opening has to build the page itself, as
    // unreadable_store_reported_once_on_opening() does.
    dialogs::clear();
    return m_page.get();
}

void TestMonitoringPage::write_readings(const QByteArray& rows) const {
    // The rows are complete CSV lines, each with its own line end, since nothing is added after
    // them.
    m_dir->write(storage::READINGS_FILE, READINGS_HEADER + rows);
}

void TestMonitoringPage::set_name(const QString& name) const {
    // Saved in the profile, not typed on the page. The name turns up in the shared text and in the
    // suggested image file name.
    testing_support::ProfileBuilder().name(name).save();
}

void TestMonitoringPage::click(const QString& text) const {
    testing_support::click(m_page.get(), text);
}

EasyTime* TestMonitoringPage::time_box(const QString& field) const {
    return testing_support::time_box(m_page.get(), field);
}

QStringList TestMonitoringPage::lines(const QString& list) const {
    QStringList out;
    auto* l = child<QListWidget>(list);
    // Takes the rows as displayed, so the "No spot checks yet." line of an empty spot list counts
    // as one. The reading and walk lists give an empty result when they have nothing.
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

void TestMonitoringPage::add_curve_reading(const QString& time, double value, const QString& note) {
    time_box("curveTime")->setText(time);
    child<EasySpin>("curveReading")->setValue(value);
    // Set even when no note is given, so a note left in the box by an earlier refused entry can't
    // slip into this one.
    child<QLineEdit>("curveNote")->setText(note);
    click("Add reading");
}

QList<dialogs::Shown> TestMonitoringPage::shown_of(const QString& kind) const {
    QList<dialogs::Shown> out;
    for (const dialogs::Shown& s : dialogs::shown())
        if (s.kind == kind)
            out << s;
    return out;
}

// A reading can't be timed later today than now (the clock is at 07:30):
// the spot check and the curve reading are refused with one sentence, an
// earlier day's curve takes any time, and an empty list says so.
void TestMonitoringPage::a_reading_later_than_now_is_refused() {
    page();
    auto* list = child<QListWidget>("spotList");
    // The single row is the placeholder, not a reading. It can't be selected, so "Remove selected"
    // has nothing to act on.
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->item(0)->text(), QStringLiteral("No spot checks yet."));
    QVERIFY(!(list->item(0)->flags() & Qt::ItemIsSelectable));

    const QString later = QStringLiteral("That time is later than now \u2014 check the time.");
    // One minute past the clock is the smallest time that must be refused; 07:30 itself, tried
    // further down, is accepted.
    time_box("spotTime")->setText("07:31");
    child<EasySpin>("spotReading")->setValue(6.1);
    click("Log spot check");
    QCOMPARE(shown_of("warning").size(), 1);
    QCOMPARE(shown_of("warning").first().text, later);
    // The curve day is still today here, so 09:00 lies ahead of the clock. The same time passes
    // once the curve is moved to 4 March.
    add_curve_reading("09:00", 6.4);
    QCOMPARE(shown_of("warning").size(), 2);
    QCOMPARE(shown_of("warning").last().text, later);
    QVERIFY(!m_dir->exists(storage::READINGS_FILE));

    time_box("spotTime")->setText("07:30");
    click("Log spot check");
    child<QDateEdit>("curveDate")->setDate(QDate(2025, 3, 4));
    add_curve_reading("09:00", 6.4);
    // Still two warnings, so neither of the last two entries was refused, and the store now holds
    // one spot check and one curve reading.
    QCOMPARE(shown_of("warning").size(), 2);
    QCOMPARE(storage::load_readings().size(), 2);
    QVERIFY(list->item(0)->text().contains(QStringLiteral("07:30")));
}

// ---------------------------------------------------------------- unit and targets

void TestMonitoringPage::opens_on_values_it_did_not_write_data() {
    // The whole settings file as it lies on disk: one key and value a line, without a header.
    QTest::addColumn<QByteArray>("settings");
    QTest::newRow("unknown unit") << QByteArray("glucose_unit,mmol\n");
    QTest::newRow("targets not numbers")
        << QByteArray("glucose_unit,abc\ntarget_low,abc\ntarget_high,\n");
    // These words can be read as floating-point numbers, so a check that the text converts is not
    // enough; the value must be finite as well.
    QTest::newRow("targets not finite") << QByteArray("target_low,nan\ntarget_high,inf\n");
    QTest::newRow("targets out of range") << QByteArray("target_low,-3\ntarget_high,1e300\n");
}

void TestMonitoringPage::opens_on_values_it_did_not_write() {
    QFETCH(QByteArray, settings);
    m_dir->write(storage::SETTINGS_FILE, settings);
    write_readings("2025-03-05,07:30,6.0,mmol/L,Curve,,2025-03-05\n");
    page();
    QVERIFY(dialogs::shown().isEmpty());
    // In all the rows the page falls back to mmol/L and to targets of 5.6 and 13.9, and the stored
    // reading is still listed.
    QCOMPARE(child<QComboBox>("unitBox")->currentText(), QString("mmol/L"));
    QCOMPARE(child<EasySpin>("targetLow")->value(), 5.6);
    QCOMPARE(child<EasySpin>("targetHigh")->value(), 13.9);
    QCOMPARE(child<QListWidget>("readingList")->count(), 1);
    // Showing the defaults writes nothing.
    QCOMPARE(file(storage::SETTINGS_FILE), settings);
}

void TestMonitoringPage::targets_in_mg_dl_show_rounded_and_save_both() {
    // The default targets are held in mmol/L and multiplied by 18 for this unit: 5.6 gives 100.8,
    // shown as 101, and 13.9 gives 250.2, shown as 250.
    storage::set_setting(settings_keys::glucose_unit, "mg/dL");
    page();
    auto* low = child<EasySpin>("targetLow");
    auto* high = child<EasySpin>("targetHigh");
    QCOMPARE(low->text(), QString("101 mg/dL"));
    QCOMPARE(high->text(), QString("250 mg/dL"));
    QVERIFY(!storage::find_setting(settings_keys::target_low));

    // Typed key by key: "2" and "26" are below the lower target and save
    // nothing; "260" saves both targets from their whole-number boxes.
    high->selectAll();
    // Sent as key strokes because the box reacts while the owner is still typing. At this point 26
    // stands against a lower target of 101, so the pair is wrong and the warning is visible.
    QTest::keyClicks(high, "26");
    QVERIFY(!storage::find_setting(settings_keys::target_high));
    QVERIFY(!child<QLabel>("targetWarning")->isHidden());
    QTest::keyClicks(high, "0");
    // Targets are stored in mmol/L with two decimals, whatever the screen unit. 101 / 18 is 5.611,
    // kept as 5.61, and 260 / 18 is 14.444, kept as 14.44. The lower one comes from the rounded
    // box, which is why it isn't 5.60.
    QCOMPARE(setting("target_low"), QString("5.61"));
    QCOMPARE(setting("target_high"), QString("14.44"));
    QVERIFY(child<QLabel>("targetWarning")->isHidden());
    QVERIFY(dialogs::shown().isEmpty());
}

void TestMonitoringPage::wrong_target_pair_is_refused_until_corrected() {
    page();
    auto* low = child<EasySpin>("targetLow");
    auto* high = child<EasySpin>("targetHigh");
    auto* warning = child<QLabel>("targetWarning");
    // Puts the upper target under the lower one, which still stands at its default of 5.6.
    high->setValue(5.0);
    QCOMPARE(warning->text(),
             QString("The lower target must be below the upper target \u2014 please adjust."));
    QVERIFY(!storage::find_setting(settings_keys::target_high));
    low->setValue(5.0); // equal is still wrong
    QVERIFY(!warning->text().isEmpty());
    QVERIFY(!storage::find_setting(settings_keys::target_low));
    // The first valid pair, 4.0 and 5.0, saves both values. The upper target typed earlier was
    // held back until now, so a half-corrected pair never reaches the file.
    low->setValue(4.0);
    QVERIFY(warning->text().isEmpty());
    QCOMPARE(setting("target_low"), QString("4.00"));
    QCOMPARE(setting("target_high"), QString("5.00"));
}

void TestMonitoringPage::switching_unit_resets_boxes_and_redraws() {
    write_readings("2025-03-04,08:00,6.2,mmol/L,Random,,\n"
                   "2025-03-05,07:30,110.0,mg/dL,Curve,,2025-03-05\n"
                   "2025-03-05,09:30,5.0,mmol/L,Curve,,2025-03-05\n");
    page();
    auto* unit = child<QComboBox>("unitBox");
    child<EasySpin>("spotReading")->setValue(7.5);
    child<EasySpin>("curveReading")->setValue(9.1);
    // Taken before the switch to show that the spot list doesn't change with the screen unit.
    const QStringList spots = lines("spotList");

    unit->setCurrentIndex(unit->findText("mg/dL"));
    QCOMPARE(setting("glucose_unit"), QString("mg/dL"));
    QCOMPARE(m_page->unit(), QString("mg/dL"));
    for (const QString& name : {QStringLiteral("spotReading"), QStringLiteral("curveReading")}) {
        // Emptied rather than converted: 7.5 left in the box would otherwise be taken as 7.5
        // mg/dL. Zero is refused on saving, so the owner has to enter the reading again.
        QCOMPARE(child<EasySpin>(name)->value(), 0.0);
        QCOMPARE(child<EasySpin>(name)->suffix(), QString(" mg/dL"));
        QCOMPARE(child<EasySpin>(name)->maximum(), 900.0);
    }
    QCOMPARE(child<EasySpin>("targetLow")->value(), 101.0);
    QVERIFY(!storage::find_setting(settings_keys::target_low)); // shown, not saved
    QCOMPARE(lines("spotList"), spots);                         // each in its own unit
    const auto& pts = child<GlucoseCurveChart>("curveChart")->points();
    QCOMPARE(pts.size(), 2);
    // A reading already in the screen unit is drawn as it was entered; the 5.0 mmol/L one is
    // multiplied by 18 and becomes 90. That also makes it the nadir.
    QCOMPARE(pts.at(0).value, 110.0);
    QCOMPARE(pts.at(1).value, 90.0);
    QVERIFY(
        testing_support::find_label_containing(m_page.get(), "Nadir (lowest): 90 mg/dL at 09:30"));

    // Back in mmol/L the boxes have one decimal again, and the nadir returns to the 5.0 that was
    // entered, since the chart works from the stored readings and not from the numbers last shown.
    unit->setCurrentIndex(unit->findText("mmol/L"));
    QCOMPARE(setting("glucose_unit"), QString("mmol/L"));
    QCOMPARE(child<EasySpin>("spotReading")->decimals(), 1);
    QCOMPARE(child<EasySpin>("targetHigh")->value(), 13.9);
    QVERIFY(testing_support::find_label_containing(m_page.get(),
                                                   "Nadir (lowest): 5.0 mmol/L at 09:30"));
}

void TestMonitoringPage::reload_adopts_a_stored_unit() {
    page();
    // Changed behind the open page's back, as another part of the program could do. The page keeps
    // its old unit until reload() reads the setting.
    storage::set_setting(settings_keys::glucose_unit, "mg/dL");
    m_page->reload();
    QCOMPARE(child<QComboBox>("unitBox")->currentText(), QString("mg/dL"));
    QCOMPARE(child<EasySpin>("targetHigh")->value(), 250.0);
    QVERIFY(dialogs::shown().isEmpty());
}

// ---------------------------------------------------------------- spot checks

void TestMonitoringPage::logging_a_spot_check() {
    page();
    auto* reading = child<EasySpin>("spotReading");
    // The reading box still holds zero here, which counts as no reading.
    click("Log spot check");
    QCOMPARE(shown_of("warning").size(), 1);
    QCOMPARE(shown_of("warning").first().title, QString("Reading needed"));
    QCOMPARE(shown_of("warning").first().text, QString("Please enter a reading above zero."));
    QVERIFY(!m_dir->exists(storage::READINGS_FILE));

    reading->setValue(6.2);
    child<QComboBox>("spotContext")->setCurrentIndex(0);
    child<QLineEdit>("spotNote")->setText("  after breakfast ");
    click("Log spot check");
    // The value is written with one decimal, the note loses its outer blanks and the curve column
    // stays empty, which marks the row as a spot check.
    QCOMPARE(file(storage::READINGS_FILE),
             READINGS_HEADER +
                 "2025-03-05,07:30,6.2,mmol/L,Pre-injection (fasting),after breakfast,\n");
    QCOMPARE(
        lines("spotList"),
        QStringList{
            "5 Mar \u00b7 07:30 \u2014 6.2 mmol/L   (Pre-injection (fasting))   after breakfast"});
    QCOMPARE(child<QLineEdit>("spotNote")->text(), QString());
    QCOMPARE(reading->value(), 6.2); // kept for the next one
    // A saved reading shows in the list and needs no dialog; that keeps logging quick to repeat.
    QCOMPARE(shown_of("information").size(), 0);
}

// A hypo or a low reading, saved as a spot check or on a curve, is met at
// once with what to do, in red or amber; an ordinary one with nothing. The
// spot list colours the row the same way.
void TestMonitoringPage::a_low_reading_is_met_at_once_data() {
    // The rows sit on both sides of the limits: 3.2 is a hypo and 3.3 is low, 4.3 is low and 4.4
    // is ordinary. The mg/dL rows agree after dividing by 18: 59 is 3.28, 60 is 3.33 and 80 is
    // 4.44.
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("curve");
    QTest::addColumn<QString>("message"); // "" for none
    QTest::addColumn<QString>("colour");
    const QString hypo = " is a hypo. If your dog shows any signs, treat it now \u2014 press "
                         "Emergency. Then phone your vet, and don't give the next dose until your "
                         "vet has said so.";
    const QString low = " is low \u2014 watch your dog closely and phone your vet today.";
    // The colour also stands for the kind of message: the test expects the emergency button
    // exactly where it is red.
    const QString red = "#c0392b", amber = "#b9770f";
    QTest::newRow("2.9 spot check") << "mmol/L" << 2.9 << false << "2.9 mmol/L" + hypo << red;
    QTest::newRow("3.2 on the curve") << "mmol/L" << 3.2 << true << "3.2 mmol/L" + hypo << red;
    QTest::newRow("3.3 is low, not a hypo")
        << "mmol/L" << 3.3 << false << "3.3 mmol/L" + low << amber;
    QTest::newRow("4.3 on the curve") << "mmol/L" << 4.3 << true << "4.3 mmol/L" + low << amber;
    QTest::newRow("4.4 is ordinary") << "mmol/L" << 4.4 << false << ""
                                     << "";
    QTest::newRow("59 mg/dL") << "mg/dL" << 59.0 << false << "59 mg/dL" + hypo << red;
    QTest::newRow("60 mg/dL") << "mg/dL" << 60.0 << true << "60 mg/dL" + low << amber;
    QTest::newRow("80 mg/dL") << "mg/dL" << 80.0 << false << ""
                              << "";
}

void TestMonitoringPage::a_low_reading_is_met_at_once() {
    QFETCH(QString, unit);
    QFETCH(double, value);
    QFETCH(bool, curve);
    QFETCH(QString, message);
    QFETCH(QString, colour);
    storage::set_setting(settings_keys::glucose_unit, unit);
    testing_support::DataFixture::set_now(
        QDateTime(QDate(2025, 3, 5), QTime(18, 0))); // the readings are earlier
    // The page has to be on screen, because isVisible() is false for every child of a window that
    // isn't shown.
    page()->show();
    QSignalSpy emergency(AppEvents::instance(), &AppEvents::emergency_requested);
    if (curve) {
        // A widget on a tab that isn't in front doesn't count as visible either, so the curve tab
        // must be current before its message is looked for.
        child<QTabWidget>("sub")->setCurrentIndex(1); // the Glucose curve tab
        add_curve_reading(QStringLiteral("09:30"), value);
    } else {
        // The same context goes with the ordinary values, 4.4 and 80, which bring no message. The
        // number decides, not the context the owner picked.
        child<QComboBox>("spotContext")->setCurrentText(QStringLiteral("Hypo episode"));
        child<EasySpin>("spotReading")->setValue(value);
        click("Log spot check");
    }
    QList<QLabel*> shown;
    // Looks at visibility and not just existence, as a label may be present but hidden. An
    // ordinary reading must leave none visible, a low one exactly one.
    for (QLabel* l : m_page->findChildren<QLabel*>())
        if (l->property("role") == QStringLiteral("lowReading") && l->isVisible())
            shown << l;
    QCOMPARE(shown.size(), message.isEmpty() ? 0 : 1);
    if (message.isEmpty())
        return;
    QCOMPARE(shown.first()->text(), message);
    QVERIFY(shown.first()->styleSheet().contains(colour));
    // Only a hypo offers the emergency steps, and the button asks for them.
    QAbstractButton* steps = nullptr;
    // Searched beside the label, so a button belonging to another message isn't taken by mistake.
    // It exists for a merely low reading too, but stays hidden there.
    for (QAbstractButton* b : shown.first()->parentWidget()->findChildren<QAbstractButton*>())
        if (b->text() == QStringLiteral("Open the emergency steps"))
            steps = b;
    QVERIFY(steps);
    QCOMPARE(steps->isVisible(), colour == QStringLiteral("#c0392b"));
    if (steps->isVisible()) {
        QTest::mouseClick(steps, Qt::LeftButton);
        QCOMPARE(emergency.size(), 1);
    }
    if (!curve) {
        auto* list = child<QListWidget>("spotList");
        // The newest spot check stands first, so row 0 is the one just saved.
        QCOMPARE(list->item(0)->foreground().color(), QColor(colour));
    }
}

void TestMonitoringPage::spot_date_and_time_follow_the_clock() {
    // Built in the evening; the owner leaves the program open on Monitoring.
    appclock::set_now_for_tests(QDateTime(QDate(2025, 3, 5), QTime(22, 50)));
    page();
    // The clock timer runs while the page is visible and stops when it is hidden, so without this
    // there would be no active tick to test.
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    auto* date = child<QDateEdit>("spotDate");
    EasyTime* time = time_box("spotTime");
    auto* tick = child<QTimer>("spotClock");
    QVERIFY(tick->isActive());
    QCOMPARE(date->date(), QDate(2025, 3, 5));
    QCOMPARE(time->text(), QString("22:50"));

    // Morning: a tick on the new day moves both untouched boxes on.
    appclock::set_now_for_tests(QDateTime(QDate(2025, 3, 6), QTime(7, 10)));
    // Emits the timer's signal by name, so the test needn't wait for the real interval. The signal
    // is private to QTimer and can't be emitted directly from here.
    QMetaObject::invokeMethod(tick, "timeout");
    QCOMPARE(date->date(), QDate(2025, 3, 6));
    QCOMPARE(time->text(), QString("07:10"));
    child<EasySpin>("spotReading")->setValue(6.2);
    click("Log spot check");
    // The moved boxes are what gets saved: without the tick this reading would have been filed
    // under the evening before.
    QCOMPARE(file(storage::READINGS_FILE),
             READINGS_HEADER + "2025-03-06,07:10,6.2,mmol/L,Pre-injection (fasting),,\n");

    // A time the owner typed stays through the next day's tick; the
    // untouched date still moves on.
    time->setText("0650");
    // Finishes the entry the way an owner would, so the time counts as typed by hand. The four
    // digits are read as 06:50.
    QTest::keyClick(time, Qt::Key_Return);
    appclock::set_now_for_tests(QDateTime(QDate(2025, 3, 7), QTime(7, 0)));
    QMetaObject::invokeMethod(tick, "timeout");
    // Date and time are tracked apart: the typed time holds, yet the untouched date follows the
    // clock from 6 to 7 March.
    QCOMPARE(date->date(), QDate(2025, 3, 7));
    QCOMPARE(time->text(), QString("06:50"));

    // Within the same day a tick changes nothing.
    appclock::set_now_for_tests(QDateTime(QDate(2025, 3, 7), QTime(9, 0)));
    QMetaObject::invokeMethod(tick, "timeout");
    QCOMPARE(time->text(), QString("06:50"));

    // Leaving and arriving again: both boxes show now.
    m_page->hide();
    QVERIFY(!tick->isActive());
    appclock::set_now_for_tests(QDateTime(QDate(2025, 3, 7), QTime(12, 5)));
    // Showing the page again drops even the typed 06:50; a hand-set time lasts for one visit, not
    // until it is used.
    m_page->show();
    QCOMPARE(date->date(), QDate(2025, 3, 7));
    QCOMPARE(time->text(), QString("12:05"));
}

void TestMonitoringPage::spot_list_keeps_fifteen_newest() {
    QByteArray rows;
    // Sixteen days make one more row than the list shows. The value equals the day number, so 16
    // February reads 16.0, and the day is padded to two digits for the date.
    for (int day = 1; day <= 16; ++day)
        rows += QStringLiteral("2025-02-%1,08:00,%2.0,mmol/L,Random,,\n")
                    .arg(day, 2, 10, QChar('0'))
                    .arg(day)
                    .toUtf8();
    // A curve reading never shows among spot checks.
    rows += "2025-03-01,08:00,9.0,mmol/L,Curve,,2025-03-01\n";
    write_readings(rows);
    page();
    QStringList shown = lines("spotList");
    QCOMPARE(shown.size(), 15);
    QVERIFY(shown.first().startsWith("16 Feb"));
    QVERIFY(shown.last().startsWith("2 Feb"));

    click("Remove selected");
    QCOMPARE(shown_of("information").size(), 1);
    QCOMPARE(shown_of("information").first().text, QString("Tap a reading in the list first."));

    // Row 0 is 16 February, the newest. Removing it refills the list from what is left in the
    // file, so the count stays at 15.
    child<QListWidget>("spotList")->setCurrentRow(0);
    click("Remove selected");
    shown = lines("spotList");
    QCOMPARE(shown.size(), 15);
    QVERIFY(shown.first().startsWith("15 Feb"));
    QVERIFY(shown.last().startsWith("1 Feb")); // the 16th comes into view
    QVERIFY(!file(storage::READINGS_FILE).contains("2025-02-16"));
}

void TestMonitoringPage::removing_a_spot_check_takes_the_first_match() {
    // Three readings alike in date, time and value. The first two differ just in their note, the
    // third in its curve column. Rows with equal times are listed in the order they are stored.
    write_readings("2025-03-05,07:30,6.2,mmol/L,Random,first,\n"
                   "2025-03-05,07:30,6.2,mmol/L,Random,second,\n"
                   "2025-03-05,07:30,6.2,mmol/L,Curve,,2025-03-05\n");
    page();
    QCOMPARE(lines("spotList").size(), 2);
    QVERIFY(lines("spotList").at(1).endsWith("second"));
    child<QListWidget>("spotList")->setCurrentRow(1); // pick the "second" line
    click("Remove selected");
    // Date, time, value and curve match both: the first stored goes.
    QCOMPARE(lines("spotList").size(), 1);
    QVERIFY(lines("spotList").at(0).endsWith("second"));
    // The curve reading stays, because the curve column is part of the match.
    QVERIFY(file(storage::READINGS_FILE).contains("2025-03-05,07:30,6.2,mmol/L,Curve"));
}

// ---------------------------------------------------------------- curve

void TestMonitoringPage::curve_reading_listed_as_entered_drawn_in_screen_unit() {
    storage::set_setting(settings_keys::glucose_unit, "mg/dL");
    page();
    // Entered loosely on purpose: the file gets the hour with two digits, the note without its
    // blanks and the value as 110.0 with the unit it was entered in.
    add_curve_reading("7:30", 110, " storm ");
    QCOMPARE(file(storage::READINGS_FILE),
             READINGS_HEADER + "2025-03-05,07:30,110.0,mg/dL,Curve,storm,2025-03-05\n");
    QCOMPARE(child<QLineEdit>("curveNote")->text(), QString());
    QCOMPARE(child<EasySpin>("curveReading")->value(), 110.0);

    auto* unit = child<QComboBox>("unitBox");
    unit->setCurrentIndex(unit->findText("mmol/L"));
    QCOMPARE(lines("readingList"), QStringList{"07:30 \u2014 110 mg/dL   storm"});
    const auto& pts = child<GlucoseCurveChart>("curveChart")->points();
    QCOMPARE(pts.size(), 1);
    // The chart gets the unrounded 110 / 18, about 6.11, and only the sentence below it rounds to
    // 6.1. The list row keeps 110 mg/dL.
    QCOMPARE(pts.at(0).value, 110.0 / 18);
    QVERIFY(testing_support::find_label_containing(
        m_page.get(), "Nadir (lowest): 6.1 mmol/L at 07:30" + NADIR_TAIL));
    QVERIFY(shown_of("warning").isEmpty());

    click("Add reading"); // the box was emptied by the unit change
    QCOMPARE(shown_of("warning").size(), 1);
    QCOMPARE(shown_of("warning").first().title, QString("Reading needed"));
}

void TestMonitoringPage::equal_lowest_readings_name_the_earlier_listed() {
    // Stored out of order, with an unreadable time (listed, not drawn) and
    // an unreadable value (neither).
    write_readings("2025-03-05,13:30,5.2,mmol/L,Curve,,2025-03-05\n"
                   "2025-03-05,11:30,5.2,mmol/L,Curve,,2025-03-05\n"
                   "2025-03-05,11:30,8.0,mmol/L,Curve,,2025-03-05\n"
                   "2025-03-05,later,3.0,mmol/L,Curve,,2025-03-05\n"
                   "2025-03-05,15:30,high,mmol/L,Curve,,2025-03-05\n");
    page();
    QCOMPARE(lines("readingList"),
             (QStringList{"11:30 \u2014 5.2 mmol/L", "11:30 \u2014 8.0 mmol/L",
                          "13:30 \u2014 5.2 mmol/L", "later \u2014 3.0 mmol/L"}));
    QCOMPARE(child<GlucoseCurveChart>("curveChart")->points().size(), 3);
    QVERIFY(testing_support::find_label_containing(m_page.get(),
                                                   "Nadir (lowest): 5.2 mmol/L at 11:30."));
}

void TestMonitoringPage::walks_refused_and_kept_in_entry_order_data() {
    // An end equal to the start, one past midnight and one plainly earlier all fail the same rule:
    // within one day, the end must be after the start.
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::newRow("no length") << "10:00"
                               << "10:00";
    QTest::newRow("past midnight") << "22:00"
                                   << "01:00";
    QTest::newRow("backwards") << "11:00"
                               << "10:15";
}

void TestMonitoringPage::walks_refused_and_kept_in_entry_order() {
    QFETCH(QString, start);
    QFETCH(QString, end);
    page();
    time_box("walkStart")->setText(start);
    time_box("walkEnd")->setText(end);
    click("Add walk");
    QCOMPARE(shown_of("warning").size(), 1);
    QCOMPARE(shown_of("warning").first().title, QString("Check the walk times"));
    QCOMPARE(shown_of("warning").first().text,
             QString("The walk's end time must be after its start time."));
    QVERIFY(!m_dir->exists(storage::EXERCISE_FILE));

    // The afternoon walk goes in first, so a sorted list would turn the two round. The clock is
    // still at 07:30, which shows that walks, unlike readings, may be timed later than now.
    time_box("walkStart")->setText("16:00");
    time_box("walkEnd")->setText("16:30");
    click("Add walk");
    time_box("walkStart")->setText("10:00");
    time_box("walkEnd")->setText("10:45");
    click("Add walk");
    QCOMPARE(lines("walkList"), (QStringList{"16:00 \u2013 16:30", "10:00 \u2013 10:45"}));
    QCOMPARE(file(storage::EXERCISE_FILE),
             QByteArray("curve,start,end\n2025-03-05,16:00,16:30\n2025-03-05,10:00,10:45\n"));
}

void TestMonitoringPage::removing_curve_entries() {
    write_readings("2025-03-05,07:30,12.0,mmol/L,Curve,,2025-03-05\n"
                   "2025-03-05,09:30,8.5,mmol/L,Curve,,2025-03-05\n");
    m_dir->write(storage::EXERCISE_FILE, "curve,start,end\n2025-03-05,10:00,10:45\n");
    page();
    // Nothing is selected in either list, so both buttons answer with a hint and remove nothing.
    click("Remove reading");
    click("Remove walk");
    QCOMPARE(shown_of("information").size(), 2);
    QCOMPARE(shown_of("information").at(0).text, QString("Tap a reading in the list first."));
    QCOMPARE(shown_of("information").at(1).text, QString("Tap a walk in the list first."));

    child<QListWidget>("readingList")->setCurrentRow(1);
    click("Remove reading");
    QCOMPARE(lines("readingList"), QStringList{"07:30 \u2014 12.0 mmol/L"});
    child<QListWidget>("walkList")->setCurrentRow(0);
    click("Remove walk");
    QCOMPARE(lines("walkList"), QStringList{});
    // Removing the last walk leaves the header line, so the file stays a readable table.
    QCOMPARE(file(storage::EXERCISE_FILE), QByteArray("curve,start,end\n"));
}

void TestMonitoringPage::empty_day() {
    write_readings("2025-03-05,07:30,12.0,mmol/L,Curve,,2025-03-05\n");
    m_dir->write(storage::EXERCISE_FILE, "curve,start,end\n2025-03-05,10:00,10:45\n");
    page();
    QCOMPARE(lines("readingList").size(), 1);
    // Changing the day swaps the readings, walks and chart for those of the new day; 5 March keeps
    // its entries in the files.
    child<QDateEdit>("curveDate")->setDate(QDate(2025, 3, 6));
    QCOMPARE(m_page->chosen_curve_date(), QString("2025-03-06"));
    QCOMPARE(lines("readingList"), QStringList{});
    QCOMPARE(lines("walkList"), QStringList{});
    QVERIFY(child<GlucoseCurveChart>("curveChart")->points().isEmpty());
    QVERIFY(testing_support::find_label_containing(m_page.get(),
                                                   "Add the day's readings to build the curve."));
}

// ---------------------------------------------------------------- share and image

void TestMonitoringPage::share_text_byte_for_byte() {
    set_name("  Pelko ");
    testing_support::DataFixture::set_now(
        QDateTime(QDate(2025, 3, 5), QTime(18, 0))); // the readings are earlier
    page();
    // Entered out of order; the shared text lists them by time, so 07:30 comes first. The note
    // follows its reading in brackets.
    add_curve_reading("11:30", 5.2, "storm");
    add_curve_reading("07:30", 12.0);
    click("Share / Copy readings");
    const QString expected = QStringLiteral("Pelko \u2014 Glucose readings: 2025-03-05\n"
                                            "\n"
                                            "07:30   12.0 mmol/L\n"
                                            "11:30   5.2 mmol/L  (storm)\n"
                                            "\n"
                                            "Nadir (lowest): 5.2 mmol/L at 11:30") +
                             NADIR_TAIL +
                             QStringLiteral("\n"
                                            "\n"
                                            "Recorded with Tavimor");
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    QCOMPARE(shown_of("information").size(), 1);
    QCOMPARE(shown_of("information").first().title, QString("Copied"));
    QCOMPARE(shown_of("information").first().text, QString("Readings copied to clipboard."));
}

void TestMonitoringPage::share_without_name_and_with_empty_value() {
    storage::set_setting(settings_keys::glucose_unit, "mg/dL");
    // An empty value and a word are left out; the mmol/L reading is shown
    // converted to the screen unit.
    write_readings("2025-03-05,07:30,,mmol/L,Curve,,2025-03-05\n"
                   "2025-03-05,08:30,abc,mmol/L,Curve,,2025-03-05\n"
                   "2025-03-05,09:30,6.0,mmol/L,Curve,,2025-03-05\n");
    page();
    // Without a name the dash goes too, and the text starts at "Glucose readings". The one usable
    // value, 6.0 mmol/L, becomes 6.0 x 18 = 108 mg/dL.
    QCOMPARE(m_page->share_text(),
             QStringLiteral("Glucose readings: 2025-03-05\n\n09:30   108 mg/dL\n\n"
                            "Nadir (lowest): 108 mg/dL at 09:30") +
                 NADIR_TAIL + QStringLiteral("\n\nRecorded with Tavimor"));
}

void TestMonitoringPage::nothing_to_share_or_save() {
    // A known text to begin with, so that finding it unchanged at the end proves nothing was
    // copied.
    QGuiApplication::clipboard()->setText("untouched");
    page();
    click("Share / Copy readings");
    click("Save curve as image\u2026");
    const auto infos = shown_of("information");
    QCOMPARE(infos.size(), 2);
    QCOMPARE(infos.at(0).title, QString("Nothing to share"));
    QCOMPARE(infos.at(1).title, QString("Nothing to save"));
    QCOMPARE(infos.at(1).text, QString("Add some readings first."));
    // The check for readings comes before the file dialog, so the owner isn't asked for a name
    // when there is nothing to draw.
    QVERIFY(shown_of("save").isEmpty());
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("untouched"));
}

void TestMonitoringPage::save_curve_image() {
    // Holds characters that file names can't carry on Windows. The slash, colon and quotes each
    // become an underscore in the suggested name, while the blanks stay.
    set_name("Rex / Max: \"1\"");
    write_readings("2025-03-05,07:30,12.0,mmol/L,Curve,,2025-03-05\n"
                   "2025-03-05,11:30,5.2,mmol/L,Curve,,2025-03-05\n");
    page();
    // Cancelled: nothing written, nothing said.
    click("Save curve as image\u2026");
    // With no file name queued, the save dialog returns as if cancelled. Its recorded text is the
    // suggested file name.
    QCOMPARE(shown_of("save").size(), 1);
    QCOMPARE(shown_of("save").first().title, QString("Save curve as image"));
    QCOMPARE(shown_of("save").first().text, QString("Rex _ Max_ _1_ curve 2025-03-05.png"));
    QCOMPARE(dialogs::shown().size(), 1);

    const QString path = QDir(m_dir->app_dir()).filePath("curve.png");
    dialogs::queue_file_name(path);
    click("Save curve as image\u2026");
    QCOMPARE(shown_of("information").size(), 1);
    QCOMPARE(shown_of("information").first().title, QString("Saved"));
    QCOMPARE(shown_of("information").first().text, QString("Curve image saved."));
    const QImage img(path);
    QVERIFY(!img.isNull());
    const QSize chart = child<GlucoseCurveChart>("curveChart")->size();
    // The image is as wide as the chart but at least 640 pixels, and 56 pixels taller than it. The
    // white corner pixel shows that the background is filled in.
    QCOMPARE(img.width(), std::max(640, chart.width()));
    QCOMPARE(img.height(), chart.height() + 56);
    QCOMPARE(img.pixelColor(2, 2), QColor(Qt::white));
}

void TestMonitoringPage::save_curve_image_failure_gives_the_reason() {
    write_readings("2025-03-05,07:30,12.0,mmol/L,Curve,,2025-03-05\n");
    page();
    // The folder doesn't exist, so writing the image fails after the owner has chosen a name.
    dialogs::queue_file_name(QDir(m_dir->app_dir()).filePath("no such folder/curve.png"));
    click("Save curve as image\u2026");
    const auto warnings = shown_of("warning");
    QCOMPARE(warnings.size(), 1);
    QCOMPARE(warnings.first().title, QString("Could not save"));
    const QString lead = QStringLiteral("Sorry, that couldn't be saved there.\n\n");
    QVERIFY(warnings.first().text.startsWith(lead));
    // The reason after the lead depends on the system, so the test asks that there is one and not
    // what it says.
    QVERIFY(warnings.first().text.size() > lead.size());
    QVERIFY(shown_of("information").isEmpty());
}

void TestMonitoringPage::smoothing_choice_is_stored() {
    storage::set_setting(settings_keys::smooth_curve, "1");
    page();
    auto* box = child<QCheckBox>("smoothBox");
    QVERIFY(box->isChecked());
    // The choice is written as soon as the box changes, as "0" or "1"; there is no separate save
    // step.
    box->setChecked(false);
    QCOMPARE(setting("smooth_curve"), QString("0"));
    box->setChecked(true);
    QCOMPARE(setting("smooth_curve"), QString("1"));
}

// ---------------------------------------------------------------- awkward files

void TestMonitoringPage::huge_values_neither_hang_nor_break() {
    storage::set_setting(settings_keys::glucose_unit, "mg/dL");
    // 1e308 mmol/L overflows on conversion and is left out like text;
    // 1e300 is drawn on a (very tall) axis.
    write_readings("2025-03-05,07:30,1e308,mmol/L,Curve,,2025-03-05\n"
                   "2025-03-05,08:30,1e300,mmol/L,Curve,,2025-03-05\n"
                   "2025-03-05,09:30,90,mg/dL,Curve,,2025-03-05\n");
    page();
    auto* chart = child<GlucoseCurveChart>("curveChart");
    // 1e308 x 18 is beyond the largest double and becomes infinite, so that reading is missing
    // from both the chart and the list. 1e300 x 18 is 1.8e301, still finite, and stays.
    QCOMPARE(chart->points().size(), 2);
    QCOMPARE(lines("readingList").size(), 2);
    chart->resize(700, 300);
    // Grabbing the chart makes it paint, which is when the axis is worked out over this huge
    // range. The test only ends if that work is bounded.
    QVERIFY(!chart->grab().isNull());
    QVERIFY(!m_page->share_text().contains("inf"));
}

void TestMonitoringPage::unreadable_store_reported_once_on_opening() {
    // A folder with the settings file's name makes reading fail on any platform, without touching
    // permissions.
    QVERIFY(QDir().mkpath(m_dir->path(storage::SETTINGS_FILE)));
    // Built here and not through page(), which would clear the very warning this test counts. The
    // page reads several settings on opening, yet a single warning is expected.
    m_page = std::make_unique<MonitoringPage>();
    QCOMPARE(dialogs::shown().size(), 1);
    QCOMPARE(dialogs::shown().first().kind, QString("warning"));
    QCOMPARE(child<EasySpin>("targetLow")->value(), 5.6);
}

// ---------------------------------------------------------------- failing writes

void TestMonitoringPage::target_save_failure_shown_once() {
    // Opened while the store still works, so the failures below come from saving alone.
    page();
    auto* high = child<EasySpin>("targetHigh");
    // A folder where the settings file belongs: every read and write fails.
    QVERIFY(QDir().mkpath(m_dir->path(storage::SETTINGS_FILE)));
    high->setValue(14.0);
    high->setValue(14.1);
    high->setValue(14.2);
    // Each of the three changes tries to save and fails, but one warning covers them. Otherwise an
    // owner holding the arrow key would get a dialog at every step.
    QCOMPARE(shown_of("warning").size(), 1);
    QVERIFY(
        shown_of("warning").first().text.startsWith("The target range could not be saved.\n\n"));
    QCOMPARE(high->value(), 14.2); // what was typed stays

    // With the folder gone the next change is saved, and that success makes the page ready to
    // report a failure again.
    QVERIFY(QDir(m_dir->path(storage::SETTINGS_FILE)).removeRecursively());
    high->setValue(14.3);
    QCOMPARE(setting("target_high"), QString("14.30"));
    QCOMPARE(shown_of("warning").size(), 1);

    // After a success, a new failure is reported again (once).
    QVERIFY(QFile::remove(m_dir->path(storage::SETTINGS_FILE)));
    QVERIFY(QDir().mkpath(m_dir->path(storage::SETTINGS_FILE)));
    high->setValue(14.4);
    high->setValue(14.5);
    QCOMPARE(shown_of("warning").size(), 2);
}

void TestMonitoringPage::reading_save_failure_keeps_the_entry() {
    testing_support::DataFixture::set_now(
        QDateTime(QDate(2025, 3, 5), QTime(18, 0))); // the readings are earlier
    page();
    // Blocks the readings file alone, so the reading fails to save while the settings can still be
    // written.
    QVERIFY(QDir().mkpath(m_dir->path(storage::READINGS_FILE)));
    add_curve_reading("08:00", 7.1, "after walk");
    QCOMPARE(shown_of("warning").size(), 1);
    QCOMPARE(shown_of("warning").first().title, QString("Could not save"));
    // Both boxes keep what was entered, so the owner can try again without retyping. A successful
    // save would have emptied the note.
    QCOMPARE(child<QLineEdit>("curveNote")->text(), QString("after walk"));
    QCOMPARE(child<EasySpin>("curveReading")->value(), 7.1);

    // A failing unit write leaves the screen in the stored unit.
    QVERIFY(QDir().mkpath(m_dir->path(storage::SETTINGS_FILE)));
    auto* unit = child<QComboBox>("unitBox");
    unit->setCurrentIndex(unit->findText("mg/dL"));
    // The second warning is for the unit; the first was for the reading.
    QCOMPARE(shown_of("warning").size(), 2);
    // The box goes back to the stored unit, and the 7.1 isn't cleared as it would be after a real
    // switch. Screen and file therefore still agree on what the number means.
    QCOMPARE(unit->currentText(), QString("mmol/L"));
    QCOMPARE(m_page->unit(), QString("mmol/L"));
    QCOMPARE(child<EasySpin>("curveReading")->value(), 7.1);
}

TAVIMOR_TEST_MAIN(TestMonitoringPage)
#include "test_monitoring_page.moc"
