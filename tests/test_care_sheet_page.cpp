// The sitter's care sheet from the Reports page, as a person makes it: the
// owner's notes typed into the card and kept, the save dialog, and the PDF
// read back through its own text — a full profile and diet, a basal
// insulin, a U-100 syringe, an empty data folder — and a place that cannot
// be written.
#include "content/emergency_content.h"
#include "pages/care_sheet.h"
#include "pages/reports_page.h"
#include "store/backup.h"
#include "store/settings_keys.h"
#include "store/storage.h"
#include "test_support.h"
#include "ui/dialogs.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <memory>

using testing_support::named;
using testing_support::ProfileBuilder;

namespace {

// pelko() looks for the words "not tied" in the type to tell the basal insulin from the other, so
// they must stay in BASAL and out of TWICE.
const QString TWICE = QStringLiteral("Twice a day, with meals (Caninsulin, Vetsulin, and similar)");
const QString BASAL = QStringLiteral("Once a day, not tied to meals (Toujeo, Tresiba)");
// The button's caption, by which click() is told what to press. It ends in the single ellipsis
// character, not three dots.
const QString SAVE = QStringLiteral("Save care sheet\u2026");

// Runs a command-line tool to its end, waiting at most 30 seconds, and returns what it wrote to
// standard output. A program that cannot be started gives an empty string.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Runs of spaces and line ends as one space, so that text wrapped on the
// page reads as one sentence.
QString flat(const QString& text) {
    // A word broken at its own hyphen at a line end ("re-" / "apply") reads
    // whole again.
    QString out =
        QString(text)
            .replace(QRegularExpression(QStringLiteral("-\\s*\\n\\s*")), QStringLiteral("-"))
            .simplified();
    // The PDF's text gives the font's ligatures as single letters.
    out.replace(QChar(0xFB01), QStringLiteral("fi"));
    // Without these two replacements "finished" and "leaflet" would each hold one character where
    // the expected text has two, and the searches would miss them.
    out.replace(QChar(0xFB02), QStringLiteral("fl"));
    return out;
}

// Returns the builder and not a finished profile, so that a test can add contacts before it calls
// save(). The strength is U-40, except for a basal insulin, where it is left empty.
ProfileBuilder pelko(const QString& type, const QString& dose, const QString& syringe,
                     const QString& frequency) {
    return ProfileBuilder()
        .name(QStringLiteral("Pelko"))
        .insulin(type)
        .strength(type.contains(QStringLiteral("not tied")) ? QString() : QStringLiteral("U-40"))
        .dose(dose, syringe)
        .schedule(frequency)
        .vet(QStringLiteral("Dr Lane"), QStringLiteral("Oak Vets"), QStringLiteral("01234 567890"));
}

// Stores two meals a day and two foods. The 146.6 g is there to show rounding: the sheet prints
// 147 g.
void save_diet() {
    storage::save_diet(
        900, 2,
        {storage::DietFood{.name = "Acana Light & Fit", .grams = "146.6", .kcal = "448"},
         storage::DietFood{.name = "Green beans", .grams = "40", .kcal = "14"}});
}

} // namespace

// Drives the care sheet from end to end: a test stores its records, presses the save button on a
// real ReportsPage and reads the finished PDF with pdftotext, pdfinfo and pdfimages, which must
// therefore be installed. Dialogs do not wait for a person: a test queues the answers before the
// click and afterwards reads from dialogs::shown() what appeared, in order. init() and cleanup()
// give each test its own data folder and output folder, so no test sees another's records or
// files.
class TestCareSheetPage final : public QObject {
    Q_OBJECT
    testing_support::DataFixture dir;
    // Held by pointer so that init() can make a new folder for each test. QTemporaryDir deletes
    // its folder and what is in it when it is destroyed.
    std::unique_ptr<QTemporaryDir> out_dir;
    // Valid only between init() and cleanup(), as the pointer is empty outside them.
    const QTemporaryDir& out() const { return *out_dir; }

    // Makes the sheet from a fresh Reports page; the PDF's text, or "" when
    // no file came.
    QString make_sheet(const QString& file, QString* path_out = nullptr) {
        const QString path = out().filePath(file);
        // Queued before the click, because the save dialog asks for its answer while the click is
        // still being handled.
        dialogs::queue_file_name(path);
        ReportsPage page;
        testing_support::click(&page, SAVE);
        if (path_out)
            *path_out = path;
        // A save that failed comes back as empty text, which unwritable_place_is_told() relies on.
        if (!QFile::exists(path))
            return QString();
        // The page numbers at the feet of the pages are left out, so that a
        // sentence carried over a page break reads whole.
        return run("pdftotext", {QStringLiteral("-raw"), path, "-"})
            .remove(QRegularExpression(QStringLiteral("(?m)^Page \\d+ of \\d+\\n")));
    }

    // Reads the page count from pdfinfo. When there is none to read the result is -1, which
    // matches no expected count.
    int pages(const QString& path) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run("pdfinfo", {path}));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }

    // Looks for the emergency box in the PDF's text. Pass clinic_saved when the profile names an
    // emergency clinic: the blank line for writing one in must then be gone, and otherwise it must
    // be there. A failed check returns from this helper only; the test goes on but is still marked
    // as failed.
    void has_emergency_box(const QString& text, bool clinic_saved = false) {
        QVERIFY(text.contains(QStringLiteral("Emergency \u2014 low blood sugar (hypo)")));
        // Word for word as the emergency card shows them, the third for a
        // sitter who may have no meter.
        QVERIFY2(flat(text).contains(emergency::HYPO_SIGNS), qPrintable(emergency::HYPO_SIGNS));
        // Taken from the same function that supplies the sheet's steps, so a change of wording
        // needs no change here. The text is flattened because long steps wrap.
        for (const QString& step : care_sheet::hypo_steps())
            QVERIFY2(flat(text).contains(step), qPrintable(step));
        QVERIFY(
            flat(text).contains(QStringLiteral("Re-test (if you have a meter) every 15 minutes")));
        QCOMPARE(text.contains(QStringLiteral("Nearest emergency vet: ____________")),
                 !clinic_saved);
    }

    // days 0: as many days as leave the sheet on one page.
    void has_blank_log(const QString& text, int days = 7) {
        // How many days fit depends on the layout and the fonts, so any count from four to seven
        // passes.
        if (days == 0)
            QVERIFY(text.contains(QRegularExpression(QStringLiteral("Log for [4-7] days"))));
        else
            QVERIFY(text.contains(QStringLiteral("Log for %1 days").arg(days)));
        for (const char* column :
             {"Date", "Time", "Ate (all / part / none)", "Units given", "By", "Notes"})
            QVERIFY2(text.contains(QString::fromUtf8(column)), column);
    }

private Q_SLOTS:
    // The date handed to the fixture is the one the tests expect back in the "Prepared" line and
    // in the suggested file name.
    void init() {
        dir.start(QDateTime(QDate(2025, 3, 5), QTime(9, 0)));
        out_dir = std::make_unique<QTemporaryDir>();
    }
    // Qt Test calls this after a failed test too, so the folders are cleared either way.
    void cleanup() {
        out_dir.reset();
        dir.stop();
    }

    // The main case, checked in two ways: the PDF shows that every text was printed, and a
    // document composed from the same records shows that the blocks come in the right order.
    void full_profile_and_diet_on_one_page() {
        pelko(TWICE, "4.5", "U-40 (recommended)", "Twice daily").save();
        save_diet();
        // Stands for the owner's statement that the vet has agreed. Without it the part-meal table
        // would not be printed.
        storage::set_setting(settings_keys::sitter_part_meal_agreed, QStringLiteral("1"));
        // Readings and weigh-ins are for the vet, never the sitter.
        storage::add_reading("2025-03-01", "08:00", 23.4, "mmol/L", "Random", "Spot note");
        storage::add_weight("2025-03-01", 31.5);
        // The notes hold two lines, which are looked for separately below.
        storage::set_setting(
            settings_keys::sitter_notes,
            QStringLiteral("Walk at noon, on the lead.\nFood is in the blue tin."));

        QString path;
        const QString text = make_sheet(QStringLiteral("sheet.pdf"), &path);
        // Three entries in a fixed order: the save dialog, the opening of the file, then the
        // message that it was saved.
        const auto shown = dialogs::shown();
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown.at(0).kind, QStringLiteral("save"));
        QCOMPARE(shown.at(0).title, QStringLiteral("Save care sheet"));
        // The name the dialog offers. The file itself went to the queued path, sheet.pdf.
        QCOMPARE(shown.at(0).text, QStringLiteral("Pelko care sheet 2025-03-05.pdf"));
        QCOMPARE(shown.at(1).kind, QStringLiteral("url")); // opened the way the report is
        QCOMPARE(shown.at(1).text, QUrl::fromLocalFile(path).toString());
        QCOMPARE(shown.at(2).title, QStringLiteral("Care sheet saved"));

        QCOMPARE(pages(path), 1);
        // A4 in points, 595 x 842. The pattern also takes sizes given with a fraction, such as
        // 595.28 x 841.89.
        QVERIFY(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12]"))
                    .match(run("pdfinfo", {path}))
                    .hasMatch());
        // The sheet's blocks, in this order; the page shows the first
        // two pairs side by side.
        const QStringList in_order = {
            "Pelko \u2014 care sheet",
            "Prepared 5 Mar 2025. In an emergency, turn to the red box below.",
            "Feeding",
            "Meal times: 07:30 and 19:30, with the insulin.",
            "Meal: 147 g Acana Light & Fit + 40 g Green beans",
            "Weigh the food to the gram. Same food, same times, no treats between meals.",
            "Notes from the owner",
            "Walk at noon, on the lead.",
            "Food is in the blue tin.",
            "Insulin",
            TWICE,
            "Dose: 4.5 units at 07:30 and 19:30, after the meal.",
            "Syringe: U-40",
            "Never inject a dog that is wobbly, trembling, confused or collapsed \u2014 use the "
            "red box below.",
            "Use only the U-40 syringes left for it.",
            "Follow its leaflet for mixing.",
            "If the meal isn\u2019t finished",
            "Only as agreed with the vet. If in doubt, phone before injecting.",
            // The table's heads, then what to give under them.
            "All About \u00BE About half About \u00BC",
            "4.5 units 3.4 units 2.2 units 1.9 units",
            "Nothing, or only a few mouthfuls: Don't give the usual dose. Phone the owner or the "
            "vet before giving any insulin.",
            "If the dog vomits, won't eat at a second meal in a row, or seems unwell: phone the "
            "vet. If the dog is sick after the injection, don't give more insulin.",
            "Never give a second dose",
            "If you aren't sure whether the dose was given, don't give another \u2014 phone the "
            "owner or the vet.",
            "Forgot a dose? Don't give it late and don't double the next one \u2014 phone the "
            "owner or the vet.",
            "Log each dose in the table below.",
            "Emergency \u2014 low blood sugar (hypo)",
            "Vet: Dr Lane, Oak Vets",
            "01234 567890",
            "Nearest emergency vet: ____________",
            "Log for",
        };
        // Presence only: text taken from blocks that stand side by side need not come out in
        // reading order.
        const QString all = flat(text);
        for (const QString& expected : in_order)
            QVERIFY2(all.contains(expected), qPrintable(expected));
        QTextDocument doc;
        // Composes the sheet again without a page, from the stored records. The last argument has
        // to agree with the setting saved above, or the part-meal texts would be missing.
        care_sheet::compose(doc,
                            care_sheet::assemble(storage::load_profile(), storage::load_diet(),
                                                 storage::get_setting(settings_keys::sitter_notes),
                                                 QDate(2025, 3, 5), true));
        const QString document = flat(doc.toPlainText());
        // Each search starts where the last match ended, so a text that occurs only earlier in the
        // document fails.
        qsizetype at = 0;
        for (const QString& expected : in_order) {
            const qsizetype found = document.indexOf(expected, at);
            QVERIFY2(found >= 0, qPrintable(expected));
            at = found + expected.size();
        }
        // The unflattened text is passed on, since the helper flattens it where needed.
        has_emergency_box(text);
        has_blank_log(text, 0);
        // A U-40 syringe with U-40 insulin needs no mark.
        QVERIFY(!all.contains(QStringLiteral("draw to")));
        // The stored reading, the weight and the reading's note must not reach the sitter's sheet.
        QVERIFY(!all.contains(QStringLiteral("23.4")));
        QVERIFY(!all.contains(QStringLiteral("31.5")));
        QVERIFY(!all.contains(QStringLiteral("Spot note")));
        // pdfimages lists each picture with the type "image", so a count of zero means that the
        // sheet holds none.
        QCOMPARE(run("pdfimages", {"-list", path}).count(QRegularExpression("\\bimage\\b")), 0);
    }

    // No diet is saved. As this insulin has no meal times to print either, nothing is left for the
    // feeding block and its heading goes too.
    void basal_insulin() {
        pelko(BASAL, "6.0", "", "Once daily").save();
        const QString text = flat(make_sheet(QStringLiteral("basal.pdf")));
        QVERIFY(text.contains(QStringLiteral("Dose: 6.0 units at 07:30.")));
        QVERIFY(text.contains(QStringLiteral("This insulin isn't tied to meals: give it at 07:30 "
                                             "whatever is eaten, unless the dog shows hypo signs "
                                             "or seems unwell \u2014 then phone first.")));
        // The wording of a meal-tied insulin, any of which would lead a sitter to hold back a dose
        // that should be given.
        for (const char* absent :
             {"Only as agreed", "About half", "Meal time", "after the meal", "Syringe:", "Feeding"})
            QVERIFY2(!text.contains(QString::fromUtf8(absent)), absent);
        QVERIFY(text.contains(QStringLiteral("Never give a second dose")));
    }

    void u100_syringe_with_u40_insulin() {
        // The fullest sheet there is: the draw mark, a diet, the part-meal
        // table, every contact and a few lines of notes still leave the log
        // on the one page, for as many days as it then holds.
        pelko(TWICE, "4.5", "U-100", "Twice daily")
            .set(QStringLiteral("emergency_clinic_name"), QStringLiteral("Night Vets Oakfield"))
            .set(QStringLiteral("emergency_clinic_phone"), QStringLiteral("01234 999000"))
            .set(QStringLiteral("owner_name"), QStringLiteral("Sam Taylor"))
            .set(QStringLiteral("owner_phone"), QStringLiteral("07700 900123"))
            .save();
        save_diet();
        // Brings in the part-meal table, which takes up room that the log could otherwise use.
        storage::set_setting(settings_keys::sitter_part_meal_agreed, QStringLiteral("1"));
        storage::set_setting(settings_keys::sitter_notes,
                             QStringLiteral("Walk at noon.\nFood in the blue tin.\nSpare key with "
                                            "the neighbour at number 12."));
        QString path;
        const QString raw = make_sheet(QStringLiteral("u100.pdf"), &path);
        const QString text = flat(raw);
        QCOMPARE(pages(path), 1);
        // A clinic is saved here, so the box must not ask for one.
        has_emergency_box(raw, true);
        QVERIFY(raw.contains(QRegularExpression(QStringLiteral("Log for [4-7] days"))));
        for (const char* contact : {"Emergency clinic: Night Vets Oakfield", "01234 999000",
                                    "Owner: Sam Taylor", "07700 900123"})
            QVERIFY2(text.contains(QString::fromUtf8(contact)), contact);
        QVERIFY(text.contains(QStringLiteral("Syringe: U-100. This is U-40 insulin: draw to 11 on "
                                             "the U-100 syringe, not to 4.5.")));
        // The table still speaks in the vet's units, not syringe marks.
        QVERIFY(text.contains(QStringLiteral("4.5 units 3.4 units 2.2 units 1.9 units")));
    }

    // Nothing has been stored, yet the sheet must still be of use: the emergency box, blank lines
    // to fill in by hand and an empty log.
    void empty_data_folder() {
        QString path;
        const QString text = make_sheet(QStringLiteral("empty.pdf"), &path);
        // With no name stored, the suggested file name falls back to "your dog".
        QCOMPARE(dialogs::shown().at(0).text, QStringLiteral("your dog care sheet 2025-03-05.pdf"));
        QCOMPARE(pages(path), 1);
        QVERIFY(text.contains(QStringLiteral("Your dog \u2014 care sheet")));
        has_emergency_box(text);
        // With so little above it, the log has room for its full seven days on the one page.
        has_blank_log(text);
        QVERIFY(text.contains(QStringLiteral("Vet: ____________")));
        for (const char* absent : {"Feeding", "Insulin", "If the meal", "Never give", "Notes from"})
            QVERIFY2(!text.contains(QString::fromUtf8(absent)), absent);
    }

    // The path runs through a folder that does not exist, so the file cannot be created there. The
    // user must get a warning and no message of success.
    void unwritable_place_is_told() {
        pelko(TWICE, "4.5", "U-40 (recommended)", "Twice daily").save();
        const QString text = make_sheet(QStringLiteral("no such folder/sheet.pdf"));
        QVERIFY(text.isEmpty());
        const auto shown = dialogs::shown();
        QCOMPARE(shown.size(), 2); // the save dialog, then the warning: nothing opened
        QCOMPARE(shown.at(1).kind, QStringLiteral("warning"));
        QCOMPARE(shown.at(1).title, QStringLiteral("Couldn't save"));
        // Only the beginning is compared; the reason after the colon is left open.
        QVERIFY2(shown.at(1).text.startsWith("Sorry, the care sheet couldn't be saved.\n\n"
                                             "Couldn't save sheet.pdf: "),
                 qPrintable(shown.at(1).text));
        // The failed save must not have made the missing folder on its way.
        QVERIFY(!QDir(out().filePath(QStringLiteral("no such folder"))).exists());
    }

    // No file name is queued, so the dialog comes back as cancelled. It must be the only one
    // shown: no warning, no message of success.
    void cancelled_dialog_writes_nothing() {
        ReportsPage page;
        testing_support::click(&page, SAVE);
        QCOMPARE(dialogs::shown().size(), 1);
        QVERIFY(QDir(out().path()).entryList(QDir::Files).isEmpty());
    }

    void notes_are_kept_and_printed() {
        {
            // This page lives in a block of its own, so it is gone before the next one opens. What
            // that one shows can only have come from storage.
            ReportsPage page;
            auto* notes = named<QPlainTextEdit>(&page, "sitterNotes");
            QTest::keyClicks(notes, QStringLiteral("Two walks a day"));
            QTest::keyClick(notes, Qt::Key_Return);
            QTest::keyClicks(notes, QStringLiteral("Treats <none> & no scraps"));
            // The notes are stored a moment after the typing, not with each key, so the check
            // repeats until the value arrives or the time runs out.
            QTRY_COMPARE(storage::get_setting(settings_keys::sitter_notes),
                         QStringLiteral("Two walks a day\nTreats <none> & no scraps"));
        }
        // A new page shows them again, and the sheet prints them as typed.
        ReportsPage page;
        QCOMPARE(named<QPlainTextEdit>(&page, "sitterNotes")->toPlainText(),
                 QStringLiteral("Two walks a day\nTreats <none> & no scraps"));
        const QString text = make_sheet(QStringLiteral("notes.pdf"));
        QVERIFY(text.contains(QStringLiteral("Notes from the owner")));
        QVERIFY(text.contains(QStringLiteral("Two walks a day\nTreats <none> & no scraps")));
    }

    // Pressing the button has to store what was typed a moment ago and print it, without waiting
    // for the delayed save.
    void notes_typed_just_before_saving_are_printed_and_kept() {
        const QString path = out().filePath(QStringLiteral("quick.pdf"));
        dialogs::queue_file_name(path);
        // make_sheet() would not do here: it opens a page of its own, and the notes still waiting
        // in this one would play no part.
        ReportsPage page;
        QTest::keyClicks(named<QPlainTextEdit>(&page, "sitterNotes"), QStringLiteral("Spare key"));
        testing_support::click(&page, SAVE); // before the notes' own save comes round
        // Compared once, without waiting, so the notes must already be stored when the click
        // returns.
        QCOMPARE(storage::get_setting(settings_keys::sitter_notes), QStringLiteral("Spare key"));
        QVERIFY(run("pdftotext", {QStringLiteral("-raw"), path, "-"})
                    .contains(QStringLiteral("Spare key")));
    }

    // Typed notes are still waiting for their delayed save when a backup is restored. If that save
    // went ahead, it would replace the restored notes with the old page's text.
    void notes_waiting_never_overwrite_a_restore() {
        storage::set_setting(settings_keys::sitter_notes, QStringLiteral("From the backup"));
        const QString backup = out().filePath(QStringLiteral("backup.zip"));
        storage::export_backup(backup);
        // Cleared after the export, so that "From the backup" can only return through the restore.
        storage::set_setting(settings_keys::sitter_notes, QString());
        {
            ReportsPage page;
            QTest::keyClicks(named<QPlainTextEdit>(&page, "sitterNotes"),
                             QStringLiteral("Typed just now"));
            // The first queued answer names the file to restore, the second says yes to the
            // question that follows.
            dialogs::queue_file_name(backup);
            dialogs::queue_answer(true);
            testing_support::click(&page, QStringLiteral("Restore from a backup\u2026"));
            const auto shown = dialogs::shown();
            QCOMPARE(shown.last().title, QStringLiteral("Backup restored"));
            // Twice the delay, so that a save still waiting would have run by now.
            QTest::qWait(ReportsPage::NOTES_SAVE_DELAY_MS * 2); // the notes' own save time
        } // the page goes, as the main window replaces it after a restore
        // Read after the page has been destroyed, so that a save made on closing would be caught
        // as well.
        QCOMPARE(storage::get_setting(settings_keys::sitter_notes),
                 QStringLiteral("From the backup"));
    }

    // Notes too long for one page must not be cut off or push out the emergency box or the log;
    // the sheet grows to a second page.
    void long_notes_go_on_to_a_second_page() {
        pelko(TWICE, "4.5", "U-40 (recommended)", "Twice daily").save();
        save_diet();
        QStringList lines;
        for (int i = 1; i <= 25; ++i)
            lines << QStringLiteral("Line %1 of the owner's notes about the house.").arg(i);
        // One paragraph far wider than its column, and a word wider still.
        lines << QStringLiteral("The vet is happy for short walks only, ").repeated(8) +
                     QStringLiteral("x").repeated(120);
        storage::set_setting(settings_keys::sitter_notes, lines.join(QLatin1Char('\n')));
        QString path;
        const QString text = make_sheet(QStringLiteral("long.pdf"), &path);
        QCOMPARE(pages(path), 2);
        // Read again from the file, because make_sheet() strips the very page numbers that are
        // checked here.
        const QString raw = run("pdftotext", {QStringLiteral("-raw"), path, "-"});
        QVERIFY(raw.contains(QStringLiteral("Page 1 of 2")) &&
                raw.contains(QStringLiteral("Page 2 of 2")));
        QVERIFY(text.contains(lines.at(24)));
        has_emergency_box(text);
        // The log keeps its full seven days: with two pages there is no single page to shorten it
        // for.
        has_blank_log(text);
        // Every word stands inside the paper's width (595 pt).
        const QString boxes = run("pdftotext", {"-bbox", path, "-"});
        QRegularExpressionMatchIterator it =
            QRegularExpression(QStringLiteral("xMax=\"([0-9.]+)\"")).globalMatch(boxes);
        // Counts the words checked. If the pattern matched nothing, the loop would pass without
        // testing anything, and the check after it catches that.
        int words = 0;
        for (; it.hasNext(); ++words)
            QVERIFY2(it.next().captured(1).toDouble() < 595, "a word runs off the page");
        QVERIFY(words > 100);
    }

    // Guards the smallest type size. It looks at the composed document, where the size of each
    // piece of text can be read directly.
    void type_is_large() {
        // Every piece of text on the fullest sheet, table cells included.
        pelko(TWICE, "4.5", "U-100", "Twice daily").save();
        save_diet();
        const care_sheet::Sheet sheet =
            care_sheet::assemble(storage::load_profile(), storage::load_diet(),
                                 QStringLiteral("Notes"), QDate(2025, 3, 5));
        QTextDocument doc;
        care_sheet::compose(doc, sheet);
        int fragments = 0;
        // Walking from block to block also enters the cells of tables, so their text needs no
        // separate pass.
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                // Fragments with nothing to read, such as spacing, may be smaller.
                if (it.fragment().text().trimmed().isEmpty())
                    continue;
                ++fragments;
                // A font sized in pixels reports -1 here and so fails the check; text on the sheet
                // has to be sized in points.
                const qreal pt = it.fragment().charFormat().font().pointSizeF();
                QVERIFY2(pt >= care_sheet::BODY_POINTS, qPrintable(it.fragment().text()));
            }
        // Makes sure that there was text to measure.
        QVERIFY(fragments > 40);
    }
};

TAVIMOR_TEST_MAIN(TestCareSheetPage)
#include "test_care_sheet_page.moc"
