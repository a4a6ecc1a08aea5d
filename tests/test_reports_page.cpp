// The Reports page: the vet report's document block by block, a real PDF,
// the curve choice, and the backup card's flows through the dialog seam.
#include "pages/reports_page.h"
#include "pages/vet_report.h"
#include "store/backup.h"
#include "store/settings_keys.h"
#include "store/storage.h"
#include "test_support.h"
#include "ui/app_events.h"
#include "ui/dialogs.h"
#include "ui/weight_chart.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <cmath>

using testing_support::TempDataDir;

namespace {

// Gives every data file the same last change, which a backup keeps as the
// time of its records.
void stamp_files(const testing_support::TempDataDir& dir, const QDateTime& when) {
    // A QVERIFY that fails in this helper leaves only the helper: the test is marked as failed,
    // but the caller runs on with the remaining files unstamped.
    for (const QString& name : dir.files()) {
        QFile f(dir.path(name));
        // setFileTime works only on an open file, so each file is opened first. ReadWrite is used
        // because it keeps the contents, where WriteOnly alone would empty the file.
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(when, QFileDevice::FileModificationTime));
    }
}

// The opening tag of a row's left-hand cell, shared by the About table and the daily records. The
// comparison is with the exact text, so a change to the report's cell style has to be made here as
// well.
const QString KEY = QStringLiteral("<td style=\"color:#5d7488; padding:2px 14px 2px 0;\">");

// "<td key>Breed</td><td>Labrador</td>" as the About table writes a row.
QString about_row(const QString& key, const QString& value) {
    // Neither argument is escaped here, so a test whose stored text holds < or & must pass the
    // value as the report should print it, for example "Collie &lt;cross&gt; &amp; more".
    return KEY + key + QStringLiteral("</td><td style=\"padding:2px 0;\">") + value +
           QStringLiteral("</td>");
}

// Builds a profile holding just the listed keys. A key left out stays unset, which is how the
// tests tell "not given" from a value that is present.
storage::Profile profile_of(const QList<QPair<QString, QString>>& items) {
    storage::Profile p;
    for (const auto& [k, v] : items)
        p.set(k, v);
    return p;
}

// The profile for tests that need every usual row filled. Its injection times, 07:30 and 19:30,
// also matter to the curve tests: the hours "after the injection" are counted from the morning
// one.
storage::Profile full_profile() {
    return profile_of({{"name", "Pelko"},
                       {"breed", "Labrador"},
                       {"sex", "Male"},
                       {"neutered", "Yes"},
                       {"dob", "2016-03-05"},
                       {"weight_now", "31.2"},
                       {"weight_ideal", "29.0"},
                       {"insulin_type", "Caninsulin"},
                       {"dose", "2.0"},
                       {"syringe", "U-40 (recommended)"},
                       {"frequency", "Twice daily"},
                       {"time_am", "07:30"},
                       {"time_pm", "19:30"},
                       {"vet_name", "Dr Lane"},
                       {"vet_practice", "Oak Vets"},
                       {"vet_phone", "01234 567890"}});
}

// The figures are strings, as they are stored, so an empty one can stand for a figure that the
// owner has not given. Their order is that of DietFood's own members: name, grams, kcal, fat,
// moisture, protein, fibre.
storage::DietFood component(const QString& name, const QString& grams, const QString& kcal,
                            const QString& fat, const QString& moist, const QString& protein,
                            const QString& fibre) {
    return {name, grams, kcal, fat, moist, protein, fibre};
}

// Text between a heading and the next heading (or the end).
QString section(const QString& html, const QString& heading) {
    // Callers pass the end of a heading, such as "About</h3>", so the returned text starts inside
    // the heading and not at its opening tag.
    const qsizetype at = html.indexOf(heading);
    // A missing heading gives a null string. Checks for expected text then fail, but a check that
    // something is absent would pass, so a test should also look for something that must be there.
    if (at < 0)
        return QString();
    // The search starts after the heading's own text, so that the heading cannot end its own
    // section.
    const qsizetype next = html.indexOf(QStringLiteral("<h3"), at + heading.size());
    // A length of -1 makes mid() take everything to the end, which is what the last section of the
    // report needs.
    return html.mid(at, next < 0 ? -1 : next - at);
}

// Runs a command-line tool and waits for it, for at most 30 seconds. If the program is not
// installed the result is an empty string, so the failure shows up in the caller's comparison and
// not here. Error output is not returned.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// Each test gets its own data folder and a fixed date from init(), writes records through storage,
// and then reads them back through the report functions or a ReportsPage. Dialogs are not real: a
// test queues the file name or answer first, clicks, and then checks the list of boxes that
// dialogs::shown() recorded.
class TestReportsPage : public QObject {
    Q_OBJECT
    testing_support::DataFixture dir;

    // Loads the records afresh on every call, so a test can save something, call this, save more
    // and call again. The nadir sentence is a fixed text and does not come from the stored
    // readings. The weight chart is switched off, and the curve section appears only if has_curve
    // is true.
    QString html(const QString& curve_date = QString(), bool has_curve = false) {
        const report_content::Content c = report_content::load();
        return vet_report::html(c, report_content::dog_name(c.profile), false, has_curve,
                                curve_date, QStringLiteral("Nadir (lowest): 4.2 mmol/L at 13:30."));
    }

private Q_SLOTS:
    // The date set here is the "today" of every expected text: 2025-03-05 in file names, "05 Mar
    // 2025" in the report, and the end of the 30 days in which low readings are counted. Changing
    // it breaks those expectations.
    void init() { dir.start(QDateTime(QDate(2025, 3, 5), QTime(9, 0))); }
    void cleanup() { dir.stop(); }

    // The stored name is trimmed, and a blank one becomes "Dog". Each character that a file name
    // cannot hold turns into one underscore: in "Rex/Max\Bo: <1>" the slash, backslash, colon and
    // both angle brackets are replaced while the space stays, which gives "Rex_Max_Bo_ _1_".
    void suggested_name_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "  Pelko "
                               << "Pelko vet report 2025-03-05.pdf";
        QTest::newRow("no name") << ""
                                 << "Dog vet report 2025-03-05.pdf";
        QTest::newRow("slashes and colon") << "Rex/Max\\Bo: <1>"
                                           << "Rex_Max_Bo_ _1_ vet report 2025-03-05.pdf";
        QTest::newRow("ampersand stays") << "Rex & Max"
                                         << "Rex & Max vet report 2025-03-05.pdf";
    }
    void suggested_name() {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        // The profile is saved before the page is made, so the page meets the name whether it
        // reads it when built or when clicked.
        storage::save_profile(profile_of({{"name", stored}}));
        ReportsPage page;
        testing_support::click(&page, "Create vet report (PDF)\u2026");
        // No file name was queued, so the save dialog counts as cancelled. It is still recorded,
        // and for a file dialog the recorded text is the suggested name.
        const auto shown = dialogs::shown();
        QCOMPARE(shown.size(), 1); // cancelled: nothing else happens
        QCOMPARE(shown.at(0).kind, QStringLiteral("save"));
        QCOMPARE(shown.at(0).title, QStringLiteral("Save vet report"));
        QCOMPARE(shown.at(0).text, expected);
    }

    // A name typed without its extension gets it; the message after a PDF
    // says it was opened only when the desktop had a viewer for it.
    void saved_files_get_their_extension_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("told");
        // An empty "told" means that the message is not checked in this row.
        QTest::newRow("backup") << "Save a backup\u2026"
                                << "Rex"
                                << "Rex.zip" << true << "";
        // The extension is recognised whatever its case: "Rex.ZIP" is kept as typed and does not
        // become "Rex.ZIP.zip".
        QTest::newRow("backup, extension typed") << "Save a backup\u2026"
                                                 << "Rex.ZIP"
                                                 << "Rex.ZIP" << true << "";
        QTest::newRow("vet report, opened")
            << "Create vet report (PDF)\u2026"
            << "for the vet"
            << "for the vet.pdf" << true
            << "The vet report has been saved and opened for you to view.";
        // The "%1" stands for the path of the written file, which is known only once the temporary
        // folder exists. The test body fills it in.
        QTest::newRow("vet report, no viewer") << "Create vet report (PDF)\u2026"
                                               << "for the vet"
                                               << "for the vet.pdf" << false << "Saved to %1.";
        // A dot in the typed name is not enough to count as an extension: "sitter.v2" still gets
        // ".pdf" added, and the "v2" is not replaced.
        QTest::newRow("care sheet, no viewer") << "Save care sheet\u2026"
                                               << "sitter.v2"
                                               << "sitter.v2.pdf" << false << "Saved to %1.";
    }
    void saved_files_get_their_extension() {
        QFETCH(QString, button);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QFETCH(bool, opens);
        QFETCH(QString, told);
        storage::save_profile(full_profile());
        QTemporaryDir out;
        // Clearing comes first, so that the viewer setting and the queued name made after it are
        // the ones the click meets.
        dialogs::clear();
        dialogs::set_opens_files(opens);
        dialogs::queue_file_name(out.filePath(typed));
        ReportsPage page;
        testing_support::click(&page, button);
        QVERIFY(QFile::exists(out.filePath(written)));
        // When the extension was typed, both names are the same file, and asking for its absence
        // would contradict the check above.
        if (typed != written)
            QVERIFY(!QFile::exists(out.filePath(typed)));
        // The message shows the path with the platform's own separators, so the expected path is
        // converted in the same way before it is compared.
        if (!told.isEmpty())
            QCOMPARE(dialogs::shown().last().text,
                     told.contains("%1") ? told.arg(QDir::toNativeSeparators(out.filePath(written)))
                                         : told);
    }

    // Each case lists the rows in the order the report must print them, and about_table() also
    // checks that there are no others. The full profile has sixteen keys but only eight rows: some
    // keys share a row, as the three vet fields do, and others, such as the syringe and the
    // injection times, have none.
    void about_table_data() {
        QTest::addColumn<storage::Profile>("profile");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("full")
            << full_profile()
            << QStringList{about_row("Breed", "Labrador"),
                           about_row("Sex", "Male (neutered)"),
                           about_row("Date of birth", "5 Mar 2016"),
                           about_row("Current weight", "31.2 kg"),
                           about_row("Ideal weight", "29.0 kg"),
                           about_row("Insulin", "Caninsulin"),
                           about_row("Dose", "2.0 units, twice daily"),
                           about_row("Vet", "Dr Lane \u00b7 Oak Vets \u00b7 01234 567890")};
        // What the owner has not given has no row.
        QTest::newRow("missing keys")
            << profile_of({{"neutered", "No"}, {"dob", "soon"}, {"vet_phone", "999"}})
            << QStringList{about_row("Sex", "Entire"), about_row("Date of birth", "soon"),
                           about_row("Vet", "999")};
        // Each half of a joined row can stand alone. A dose without a frequency ends after
        // "units", with no trailing comma, and a sex without a neutering answer has no brackets.
        QTest::newRow("sex without neutering, dose without frequency")
            << profile_of({{"sex", "Female"}, {"dose", "4.5"}})
            << QStringList{about_row("Sex", "Female"), about_row("Dose", "4.5 units")};
        // The contact rows join only the parts that are given, so a vet with a name and no
        // practice or phone leaves no stray separator dots.
        QTest::newRow("who else to phone")
            << profile_of({{"vet_name", "Dr Lane"},
                           {"emergency_clinic_name", "Night Vets"},
                           {"emergency_clinic_phone", "01234 999000"},
                           {"owner_phone", "07700 900123"}})
            << QStringList{about_row("Vet", "Dr Lane"),
                           about_row("Emergency clinic", "Night Vets \u00b7 01234 999000"),
                           about_row("Owner", "07700 900123")};
        // Stored text is escaped before it goes into the HTML. The case also shows that the
        // neutering answer is compared with its case: "yes" is not "Yes", so the row reads
        // "Entire".
        QTest::newRow("stored text escaped")
            << profile_of({{"breed", "Collie <cross> & more"}, {"neutered", "yes"}})
            << QStringList{about_row("Breed", "Collie &lt;cross&gt; &amp; more"),
                           about_row("Sex", "Entire")};
    }
    void about_table() {
        QFETCH(storage::Profile, profile);
        QFETCH(QStringList, rows);
        storage::save_profile(profile);
        // Only the About section is searched, because the same words could also occur elsewhere in
        // the report.
        const QString about = section(html(), QStringLiteral("About</h3>"));
        qsizetype at = 0;
        for (const QString& row : rows) {
            // Each search starts where the previous row was found, so rows that are present but in
            // the wrong order fail.
            const qsizetype found = about.indexOf(row, at);
            QVERIFY2(found >= 0, qPrintable(row + QStringLiteral("\nin\n") + about));
            at = found;
        }
        // The loop proves that the expected rows exist. This count proves that nothing else was
        // added, such as an empty row for a key that is not set.
        QCOMPARE(about.count(QStringLiteral("<tr>")), rows.size());
        // The extra contacts have rows only once saved.
        const QStringList extra{QStringLiteral("Emergency clinic"), QStringLiteral("Owner")};
        // The expectation comes from the case's own rows: the heading must be in the table exactly
        // when one of the rows mentions it.
        for (const QString& heading : extra)
            QCOMPARE(about.contains(heading), rows.join(QString()).contains(heading));
    }

    // The title uses the trimmed and escaped name, and a name of spaces alone falls back to "Dog".
    // The date under it has a two-digit day, "05 Mar 2025", unlike the "5 Mar 2025" used for
    // records.
    void title_escapes_name() {
        storage::save_profile(profile_of({{"name", " Rex & <Max> "}}));
        const QString h = html();
        QVERIFY(h.contains("<h2 style=\"color:#16293b;\">Rex &amp; &lt;Max&gt; \u2014 diabetes "
                           "report</h2>"));
        QVERIFY(h.contains("<p style=\"color:#5d7488;\">For the vet \u00B7 05 Mar 2025</p>"));
        storage::save_profile(profile_of({{"name", "  "}}));
        QVERIFY(html().contains(">Dog \u2014 diabetes report</h2>"));
    }

    void always_and_optional_blocks() {
        // An empty folder: the title, date line, About table and closing only.
        const QString h = html();
        // The strings are UTF-8 literals, so they are converted before the search. The plain
        // literal serves as the failure message, which tells which of them was missing.
        for (const char* present :
             {"diabetes report</h2>", "For the vet", "About</h3>", "<hr>",
              "Made with Tavimor on 05 Mar 2025. Readings and observations are the owner's own "
              "records."})
            QVERIFY2(h.contains(QString::fromUtf8(present)), present);
        for (const char* absent : {"Weight over time", "Current diet", "Glucose curve",
                                   "Recent daily records", "Recent spot readings", "<img"})
            QVERIFY2(!h.contains(QString::fromUtf8(absent)), absent);
        QVERIFY(h.contains("<p style=\"color:#9bb0c4; font-size:9px;\">"));

        // The folder is still empty here, so the two true flags alone bring in the chart sections.
        // The HTML only names the pictures, "weight" and "curve". The pictures themselves have to
        // be supplied to whatever document lays the HTML out.
        const QString with_images = vet_report::html(report_content::load(), "Dog", true, true,
                                                     "2025-03-01", "Nadir (lowest): 81 mg/dL.");
        QVERIFY(with_images.contains("Weight over time</h3>\n<p><img src=\"weight\" "
                                     "width=\"700\"></p>"));
        QVERIFY(
            with_images.contains(">Glucose curve \u2014 1 Mar 2025</h3>\n<p "
                                 "style=\"color:#5d7488;\">Nadir (lowest): 81 mg/dL.</p>\n<p><img "
                                 "src=\"curve\" width=\"700\"></p>"));
        // The weight chart comes before the glucose curve, and the PDF test counts pages with the
        // blocks in this order.
        QVERIFY(with_images.indexOf("Weight over time") < with_images.indexOf("Glucose curve"));
    }

    // The top line gives the period the records cover, from the oldest
    // record of any kind to the newest.
    void top_line_gives_the_period() {
        // The closing tag is part of the first check: with no records at all, the line must end
        // straight after the date.
        const QString line = QStringLiteral("For the vet \u00B7 05 Mar 2025");
        QVERIFY(html().contains(line + QStringLiteral("</p>")));
        storage::add_weight("2025-02-12", 23.0);
        // A single date is written as "records of", since a range from 12 Feb to 12 Feb would say
        // nothing more.
        QVERIFY(html().contains(line + QStringLiteral(" \u00B7 records of 12 Feb 2025</p>")));
        // The records now differ in kind, and none is added in date order. The oldest is the
        // weigh-in of 1 Nov 2024, saved last, and the newest is the dose of 5 Mar 2025, so both
        // ends of the range have to be searched for across all kinds.
        storage::add_reading("2025-03-04", "08:00", 9.5, "mmol/L", "Random");
        storage::add_dose_given("2025-03-05", "07:30", 2.0, QString(), QString());
        storage::save_observation({"2025-01-20", "Normal", "Normal", "Normal", "Normal"});
        storage::add_weight("2024-11-01", 23.4);
        QVERIFY(html().contains(
            line + QStringLiteral(" \u00B7 records from 1 Nov 2024 to 5 Mar 2025</p>")));
    }

    // Label figures are turned into shares of dry matter by dividing by what is left after the
    // moisture. At 10% moisture that is 0.9, so fat is 11.5 / 0.9 = 12.8%, protein 35 / 0.9 = 39%
    // and fibre 8 / 0.9 = 8.9%.
    void diet_block() {
        storage::save_diet(
            900, 2,
            {component("Acana Light & Fit <Recipe>", "146", "448", "11.5", "10.0", "35.0", "8.0"),
             component("Green beans", "40", "12", "0.1", "90.0", "", "")});
        const QString diet = section(html(), QStringLiteral("Current diet (one meal)</h3>"));
        QVERIFY(diet.contains(
            "<tr><td style=\"padding:2px 14px 2px 0;\">Acana Light &amp; Fit "
            "&lt;Recipe&gt;</td><td style=\"padding:2px 14px 2px 0;\">146 "
            "g</td><td style=\"padding:2px 14px 2px 0;\">448 kcal</td><td "
            "style=\"color:#5d7488; padding:2px 0;\">12.8% true fat \u00B7 39% protein \u00B7 "
            "8.9% fibre (dry matter)</td></tr>"));
        // The beans have no protein or fibre figure. A food with gaps must still be listed.
        QVERIFY(diet.contains(">Green beans<"));
        // Foods keep the order in which they were saved.
        QVERIFY(diet.indexOf("Acana") < diet.indexOf("Green beans"));
        // The meal is 448 + 12 = 460 kcal, and two meals a day make 920. The target of 900 is the
        // first argument given to save_diet(), not a sum, so the two daily figures may differ.
        QVERIFY(diet.contains("Per meal \u2248 460 kcal \u00B7 2\u00D7 a day \u2248 920 kcal/day "
                              "\u00B7 daily target 900 kcal \u00B7 saved 5 Mar 2025."));
        QVERIFY(diet.contains("The owner's record and an estimate to confirm with the vet "
                              "\u2014 not a prescription."));
    }

    // Nine days are saved, so the seven newest are 9 March back to 3 March. Days 6 to 9 lie after
    // the test's own date and are listed all the same. Only day 9 has a note and an unusual
    // answer, which makes its row easy to tell from the others.
    void daily_records_seven_newest() {
        for (int day = 1; day <= 9; ++day)
            storage::save_observation(
                {QStringLiteral("2025-03-%1").arg(day, 2, 10, QLatin1Char('0')), "Normal",
                 day == 9 ? QStringLiteral("A bit off") : QStringLiteral("Normal"), "Normal",
                 "Normal", day == 9 ? QStringLiteral("Slept a lot & <snored>") : QString()});
        const QString block = section(html(), QStringLiteral("Recent daily records</h3>"));
        QCOMPARE(block.count(QStringLiteral("<tr>")), 7);
        QVERIFY(block.contains(
            KEY + "9 Mar 2025</td><td style=\"padding:2px 0;\">eating Normal, drinking A bit off, "
                  "weeing Normal, energy Normal. Slept a lot &amp; "
                  "&lt;snored&gt;</td>"));
        // A day without a note ends after the last answer. The full stop belongs to the note that
        // follows it, so it must not appear here.
        QVERIFY(block.contains(
            KEY +
            "8 Mar 2025</td><td style=\"padding:2px 0;\">eating Normal, drinking Normal, weeing "
            "Normal, energy Normal</td>"));
        // The newest day comes first, although the records were saved oldest first.
        QVERIFY(block.indexOf("9 Mar") < block.indexOf("3 Mar 2025"));
        QVERIFY(!block.contains("2 Mar 2025"));
        // The leading ">" ties the date to the start of its cell.
        QVERIFY(!block.contains(">1 Mar 2025"));
    }

    // Thirteen spot readings are saved: eleven from the loop and two more on 11 February. The ten
    // newest are the three of 11 February and one for each day from the 10th back to the 4th, so 3
    // February is the first one left out. The loop's values are 6.0 + day / 10, for example 7.1 on
    // the 11th and 6.4 on the 4th.
    void spot_readings_ten_newest() {
        // Twelve spot checks out of date order, two sharing a date and time,
        // and one curve reading that must not appear.
        for (int day = 1; day <= 11; ++day)
            storage::add_reading(QStringLiteral("2025-02-%1").arg(day, 2, 10, QLatin1Char('0')),
                                 "08:00", 6.0 + day / 10.0, "mmol/L", "Random");
        storage::add_reading("2025-02-11", "08:00", 150, "mg/dL", "Pre-injection (fasting)",
                             "Before <breakfast> & walk");
        storage::add_reading("2025-02-11", "20:00", 3.1, "mmol/L", "Hypo episode");
        // By its date this would be the newest of all, so if curve readings were let in it would
        // stand at the top of the list.
        storage::add_reading("2025-03-01", "09:00", 12.5, "mmol/L", "Curve", "", "2025-03-01");
        const QString block = section(html(), QStringLiteral("Recent spot readings</h3>"));
        QCOMPARE(block.count(QStringLiteral("<li>")), 10);
        // Two readings share 11 Feb 08:00 and keep the order in which they were saved, the Random
        // one first. Each is shown in the unit it was entered in, so 150 mg/dL is not converted.
        // Context and note are separate parts, and the note is escaped.
        const QStringList expected_order = {
            "<li>11 Feb 2025 20:00 \u2014 3.1 mmol/L (Hypo episode)</li>",
            "<li>11 Feb 2025 08:00 \u2014 7.1 mmol/L (Random)</li>",
            "<li>11 Feb 2025 08:00 \u2014 150 mg/dL (Pre-injection (fasting)) \u2014 "
            "<i>Before &lt;breakfast&gt; &amp; walk</i></li>",
            "<li>10 Feb 2025 08:00 \u2014 7.0 mmol/L (Random)</li>",
            "<li>4 Feb 2025 08:00 \u2014 6.4 mmol/L (Random)</li>"};
        qsizetype at = 0;
        for (const QString& item : expected_order) {
            // Searching from the last match makes this a check of the order too. Days between the
            // listed ones may lie in the gap.
            const qsizetype found = block.indexOf(item, at);
            QVERIFY2(found >= 0, qPrintable(item + QStringLiteral("\nin\n") + block));
            at = found;
        }
        QVERIFY(!block.contains("3 Feb 2025"));
        QVERIFY(!block.contains("12.5"));
    }

    // The notes come out by time, not in the order saved. At 11:30 "Zoomies" was saved first, yet
    // "Drank" is printed before it. The 09:30 reading has no note and leaves no empty entry, and
    // the note of 2 March belongs to another curve.
    void curve_notes_sorted() {
        const QString day = QStringLiteral("2025-03-01");
        storage::add_reading(day, "11:30", 9.0, "mmol/L", "Curve", "Zoomies", day);
        storage::add_reading(day, "07:30", 14.0, "mmol/L", "Curve", "Ate <all> & fast", day);
        storage::add_reading(day, "09:30", 7.0, "mmol/L", "Curve", "", day);
        storage::add_reading(day, "11:30", 8.0, "mmol/L", "Curve", "Drank", day);
        storage::add_reading("2025-03-02", "08:00", 9.0, "mmol/L", "Curve", "Other day",
                             "2025-03-02");
        QVERIFY(html(day, true).contains(
            "<p style=\"color:#5d7488;\">Notes on the day: 07:30 Ate &lt;all&gt; &amp; fast; "
            "11:30 Drank; 11:30 Zoomies.</p>"));
        // A curve whose readings carry no notes has no "Notes on the day" line at all, not an
        // empty one.
        storage::add_reading("2025-03-03", "08:00", 9.0, "mmol/L", "Curve", "", "2025-03-03");
        QVERIFY(!html("2025-03-03", true).contains("Notes on the day"));
    }

    // The weight unit is set to pounds to show that the chart's data stays in kilograms, both for
    // the points and for the ideal weight.
    void weight_points_in_kg_every_weigh_in() {
        storage::set_setting(settings_keys::weight_unit, "lbs");
        // The file is written directly so that it can hold dates that are not real ones. "someday"
        // and 30 February are dropped. The other three rows are sorted by date, and the two of 1
        // March both stay, in file order.
        dir->write(storage::WEIGHT_FILE, "date,weight_kg\n2025-03-01,21.4\n2024-01-05,23.0\n"
                                         "someday,22.0\n2025-02-30,22.1\n2025-03-01,21.6\n");
        storage::save_profile(profile_of({{"weight_ideal", "19.5"}}));
        const vet_report::WeightData data = vet_report::weight_data(report_content::load());
        // Fourteen months of weigh-ins: the dates carry their year.
        const WeightChart::Points expected = {
            {"5 Jan 2024", 23.0}, {"1 Mar 2025", 21.4}, {"1 Mar 2025", 21.6}};
        QCOMPARE(data.points, expected);
        QCOMPARE(data.ideal, std::optional<double>(19.5));
        QVERIFY(!vet_report::weight_image(report_content::load()).isNull());

        // "inf" is the awkward one: it parses as a number, so checking that the text is numeric
        // would let it through and the chart would get an infinite line. Zero is a valid number
        // too, but no weight to aim for.
        for (const char* ideal : {"0", "", "heavy", "inf"}) {
            storage::save_profile(profile_of({{"weight_ideal", QString::fromLatin1(ideal)}}));
            QVERIFY2(!vet_report::weight_data(report_content::load()).ideal, ideal);
        }
        // With no weigh-ins there is nothing to draw, and a null image says so.
        QFile::remove(dir->path(storage::WEIGHT_FILE));
        QVERIFY(vet_report::weight_image(report_content::load()).isNull());
    }

    // Targets are stored in mmol/L whatever the display unit, and are multiplied by 18 for mg/dL:
    // 4.5 becomes 81 and 12 becomes 216, while the defaults 5.6 and 13.9 become 100.8 and 250.2. A
    // "-" in a row means that the setting is not saved at all, which is a different case from
    // saving an empty text.
    void curve_targets_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");
        QTest::addColumn<double>("expected_low");
        QTest::addColumn<double>("expected_high");
        // Never saved: the Monitoring page's own defaults, not 5 and 14.
        QTest::newRow("never saved") << ""
                                     << "-"
                                     << "-" << 5.6 << 13.9;
        QTest::newRow("never saved, mg/dL") << "mg/dL"
                                            << "-"
                                            << "-" << 100.8 << 250.2;
        QTest::newRow("empty") << "mmol/L"
                               << ""
                               << "" << 5.6 << 13.9;
        QTest::newRow("saved") << "mmol/L"
                               << "4.50"
                               << "12.00" << 4.5 << 12.0;
        QTest::newRow("saved, mg/dL") << "mg/dL"
                                      << "4.50"
                                      << "12.00" << 81.0 << 216.0;
        // "nan" is accepted by the usual text-to-number conversion, so it has to be turned down
        // separately. Each bad target falls back to its own default.
        QTest::newRow("unreadable") << "mmol/L"
                                    << "low"
                                    << "nan" << 5.6 << 13.9;
    }
    void curve_targets() {
        QFETCH(QString, unit);
        QFETCH(QString, low);
        QFETCH(QString, high);
        QFETCH(double, expected_low);
        QFETCH(double, expected_high);
        // Leaving the unit out tests the default unit along with the default targets.
        if (!unit.isEmpty())
            storage::set_setting(settings_keys::glucose_unit, unit);
        if (low != "-")
            storage::set_setting(settings_keys::target_low, low);
        if (high != "-")
            storage::set_setting(settings_keys::target_high, high);
        // The targets belong to a day's curve, so the day needs at least one reading before there
        // is a curve to ask about.
        storage::add_reading("2025-03-01", "08:00", 9, "mmol/L", "Curve", "", "2025-03-01");
        const vet_report::CurveData data =
            vet_report::curve_data(report_content::load(), "2025-03-01");
        QCOMPARE(data.day.low, expected_low);
        QCOMPARE(data.day.high, expected_high);
    }

    // Six rows are stored for the day, and four of them can be drawn. The mg/dL row shows that
    // each reading is converted from its own unit to the display unit: 108 / 18 = 6.0.
    void curve_points_and_nadir() {
        const QString day = QStringLiteral("2025-03-01");
        storage::set_setting(settings_keys::glucose_unit, "mmol/L");
        storage::save_profile(
            profile_of({{"frequency", "Twice daily"}, {"time_am", "07:30"}, {"time_pm", "19:30"}}));
        storage::add_reading(day, "07:00", 16.2, "mmol/L", "Curve", "", day);
        storage::add_reading(day, "13:00", 4.2, "mmol/L", "Curve", "", day);
        // Saved after the 13:00 reading of the same value, so the file order and the time order
        // give different answers to which of the two lowest comes first.
        storage::add_reading(day, "11:00", 4.2, "mmol/L", "Curve", "", day);
        storage::add_reading(day, "15:00", 108, "mg/dL", "Curve", "", day); // 6.0 mmol/L
        // Hand-edited rows: no number, no readable time.
        dir->write(storage::READINGS_FILE, dir->read(storage::READINGS_FILE) +
                                               "2025-03-01,09:00,high,mmol/L,Curve,,2025-03-01\n"
                                               "2025-03-01,noon,1.0,mmol/L,Curve,,2025-03-01\n");
        storage::add_exercise(day, "10:00", "10:45");
        // This walk has an end but no readable start, so it gives no band and only the 10:00 walk
        // is left.
        storage::add_exercise(day, "later", "11:00");

        vet_report::CurveData data = vet_report::curve_data(report_content::load(), day);
        QCOMPARE(data.day.points.size(), 4);
        // Times are minutes after midnight: 15:00 is 15 × 60 = 900, and the walk's start of 10:00
        // is 600.
        QCOMPARE(data.day.points.at(3).minutes, 900.0);
        QCOMPARE(data.day.points.at(3).value, 6.0);
        QCOMPARE(data.day.bands.size(), 1);
        QCOMPARE(data.day.bands.first().start, 600.0);
        // One mark for each of the profile's two injection times.
        QCOMPARE(data.day.marks.size(), 2);
        QCOMPARE(data.day.decimals, 1);
        // Of two equal lowest readings, the earlier, as the summary and the chart name it.
        QCOMPARE(data.nadir, QStringLiteral("Nadir (lowest): 4.2 mmol/L at 11:00."));

        // The stored rows do not change, only the display unit. 4.2 × 18 = 75.6, shown as 76
        // because mg/dL has no decimals. The setting stays in force for the rest of this test.
        storage::set_setting(settings_keys::glucose_unit, "mg/dL");
        data = vet_report::curve_data(report_content::load(), day);
        QCOMPARE(data.day.decimals, 0);
        QCOMPARE(data.nadir, QStringLiteral("Nadir (lowest): 76 mg/dL at 11:00."));
        const vet_report::CurveImage image = vet_report::curve_image(report_content::load(), day);
        // The chart is laid out at 700 by 300 and drawn at three times that size, which keeps it
        // sharp in print.
        QCOMPARE(image.image.size(), QSize(2100, 900));
        QCOMPARE(image.image.devicePixelRatio(), 3.0);
        // The picture and its sentence come from the same data, so the text cannot name another
        // reading than the chart does.
        QCOMPARE(image.nadir, data.nadir);

        // A day with nothing drawable, or no day at all: no curve section.
        storage::add_reading("2025-03-02", "08:00", 0, "mmol/L", "Curve", "", "2025-03-02");
        // The reading is saved with a proper time, and the time is then spoilt in the file. The
        // day still has a curve row, but there is no place on the time axis for it.
        dir->write(
            storage::READINGS_FILE,
            dir->read(storage::READINGS_FILE).replace("2025-03-02,08:00", "2025-03-02,8 o'clock"));
        QVERIFY(vet_report::curve_image(report_content::load(), "2025-03-02").image.isNull());
        QVERIFY(vet_report::curve_image(report_content::load(), "2025-03-02").nadir.isEmpty());
        QVERIFY(vet_report::curve_image(report_content::load(), QString()).image.isNull());

        // A value too large to show in mg/dL is as unreadable as text: it is
        // not named as the nadir of a chart that cannot draw it.
        storage::add_reading("2025-03-03", "08:00", 1e308, "mmol/L", "Curve", "", "2025-03-03");
        QVERIFY(vet_report::curve_image(report_content::load(), "2025-03-03").image.isNull());
        QVERIFY(vet_report::curve_image(report_content::load(), "2025-03-03").nadir.isEmpty());
    }

    // The list has one entry for each day with curve readings, newest first. 10 January has two
    // readings and still one entry, and the Random reading of 4 March adds none.
    void curve_choice() {
        storage::add_reading("2025-01-10", "08:00", 9, "mmol/L", "Curve", "", "2025-01-10");
        storage::add_reading("2025-03-01", "08:00", 9, "mmol/L", "Curve", "", "2025-03-01");
        storage::add_reading("2025-03-04", "08:00", 6, "mmol/L", "Random");
        storage::add_reading("2025-01-10", "10:00", 7, "mmol/L", "Curve", "", "2025-01-10");
        ReportsPage page;
        // The box is looked up by its object name, so renaming it in the page breaks this test.
        auto* combo = page.findChild<QComboBox*>("curveChoice");
        QVERIFY(combo);
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(0), QStringLiteral("1 Mar 2025"));
        // The text is for the reader. The item's data holds the ISO date, the form in which the
        // report functions are given the day.
        QCOMPARE(combo->itemData(0).toString(), QStringLiteral("2025-03-01"));
        QCOMPARE(combo->itemText(1), QStringLiteral("10 Jan 2025"));
        // An older curve is picked on purpose, so that the reload below has a choice to reset.
        combo->setCurrentIndex(1);
        storage::add_reading("2025-03-05", "08:00", 9, "mmol/L", "Curve", "", "2025-03-05");
        page.reload();
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->currentIndex(), 0); // the newest is chosen again on every visit
        QCOMPARE(combo->currentData().toString(), QStringLiteral("2025-03-05"));

        QFile::remove(dir->path(storage::READINGS_FILE));
        page.reload();
        QCOMPARE(combo->count(), 1);
        QCOMPARE(combo->itemText(0), QStringLiteral("(no curves recorded yet)"));
        // The placeholder entry carries an empty date, and with an empty date the report has no
        // curve section. A report can therefore still be made when no curve exists.
        QCOMPARE(combo->itemData(0).toString(), QString());
    }

    // The records are chosen to fill every block of the report, and the page count checked below
    // depends on their number. Adding or removing rows here can change it.
    void pdf_written_and_opened() {
        storage::save_profile(full_profile());
        storage::save_diet(900, 2,
                           {component("Acana Light & Fit", "146", "448", "11.5", "10.0", "", ""),
                            component("Green beans", "40", "14", "0.3", "90.0", "1.9", "3.2"),
                            component("Chicken breast", "25", "41", "3.6", "65.0", "31.0", "")});
        for (int day = 1; day <= 9; ++day)
            storage::save_observation(
                {QStringLiteral("2025-03-%1").arg(day, 2, 10, QLatin1Char('0')), "Normal", "Normal",
                 "Normal", "Normal"});
        for (int day = 1; day <= 12; ++day)
            storage::add_reading(QStringLiteral("2025-02-%1").arg(day, 2, 10, QLatin1Char('0')),
                                 "08:00", 9.5, "mmol/L", "Random", "Spot note");
        // Eight weigh-ins, 14 days apart, from 1 Nov 2024 to 7 Feb 2025. The qint64 makes the
        // product the type that addDays() takes.
        for (int i = 0; i < 8; ++i)
            storage::add_weight(QDate(2024, 11, 1).addDays(qint64{14} * i).toString(Qt::ISODate),
                                23.0 - 0.2 * i);
        const QString day = QStringLiteral("2025-03-01");
        // Readings every two hours from 07:00 to 19:00, each 1.0 lower than the one before. The
        // nadir is thus the last one, 15.0 - 6 = 9.0 at 19:00, and the note with i == 2 belongs to
        // 11:00.
        for (int i = 0; i < 7; ++i)
            storage::add_reading(day, QTime(7 + 2 * i, 0).toString("HH:mm"), 15.0 - i, "mmol/L",
                                 "Curve", i == 2 ? QStringLiteral("Wobbly") : QString(), day);
        QTemporaryDir out;
        const QString path = out.filePath("Pelko vet report 2025-03-05.pdf");
        dialogs::queue_file_name(path);
        ReportsPage page;
        testing_support::click(&page, "Create vet report (PDF)\u2026");

        const auto shown = dialogs::shown();
        // The save dialog, the request to open the file, and the message, in this order. The
        // message says that the report was opened, so it can only follow the attempt to open it.
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown.at(1).kind, QStringLiteral("url"));
        QCOMPARE(shown.at(1).text, QUrl::fromLocalFile(path).toString());
        QCOMPARE(shown.at(2).kind, QStringLiteral("information"));
        QCOMPARE(shown.at(2).title, QStringLiteral("Report saved"));
        QCOMPARE(shown.at(2).text,
                 QStringLiteral("The vet report has been saved and opened for you to view."));

        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // A PDF file starts with these five bytes, so this proves that a document was written and
        // not, say, an empty file.
        QVERIFY(f.read(5) == "%PDF-");
        const QString info = run("pdfinfo", {path});
        // The curve's summary carries the daily records onto a third page.
        QVERIFY2(info.contains(QRegularExpression("Pages:\\s+3\\n")), qPrintable(info));
        // A4 is about 595 by 842 points. The size may be rounded a little differently from one
        // setup to another, so the second form accepts nearby values.
        QVERIFY2(info.contains("Page size:      595.2 x 841.68 pts (A4)") ||
                     info.contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 84[12]")),
                 qPrintable(info));
        // From here on the test needs the pdfinfo, pdftotext and pdfimages tools. Without them
        // run() returns nothing, and the checks fail.
        const QString text = run("pdftotext", {"-layout", path, "-"});
        for (const char* expected :
             {"Pelko \u2014 diabetes report", "For the vet \u00B7 05 Mar 2025", "Labrador",
              "Male (neutered)", "2.0 units, twice daily", "Acana Light & Fit", "Weight over time",
              "Glucose curve \u2014 1 Mar 2025", "Nadir (lowest): 9.0 mmol/L at 19:00.",
              "Notes on the day: 11:00 Wobbly.", "Recent daily records", "Recent spot readings",
              "12 Feb 2025 08:00", "Made with Tavimor on 05 Mar 2025."})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        // The finished report must be the only file in the folder.
        QVERIFY(QDir(out.path()).entryList(QDir::Files).size() == 1); // no temporary left
        // Both charts, at three times their 700-pixel layout.
        const QString images = run("pdfimages", {"-list", path});
        // 700 × 3 = 2100 pixels wide, with a height of 230 × 3 = 690 for the weight chart and 300
        // × 3 = 900 for the curve. The heights tell the two apart in the tool's list, and a count
        // of one means that neither was embedded twice.
        QCOMPARE(images.count(QRegularExpression("\\s2100\\s+690\\s")), 1);
        QCOMPARE(images.count(QRegularExpression("\\s2100\\s+900\\s")), 1);
        // Each chart stands on the page of its heading.
        for (const auto& [heading, size] :
             {std::pair{"Weight over time", "2100\\s+690"},
              std::pair{"Glucose curve \u2014 1 Mar 2025", "2100\\s+900"}}) {
            // A line of the list starts with the page number, then the picture's number, its type
            // and its size. The first capture is therefore the page on which the chart of this
            // size stands.
            const auto m = QRegularExpression(QStringLiteral("^\\s*(\\d+)\\s+\\d+\\s+image\\s+") +
                                                  QString::fromUtf8(size),
                                              QRegularExpression::MultilineOption)
                               .match(images);
            QVERIFY(m.hasMatch());
            const QString page = m.captured(1);
            // The same page is given as first and last, so the extracted text is that page's alone
            // and the heading has to be on it.
            QVERIFY2(run("pdftotext", {"-f", page, "-l", page, path, "-"})
                         .contains(QString::fromUtf8(heading)),
                     heading);
        }
    }

    // A heading moved to the next page takes everything after it along,
    // also after an earlier heading has moved: with the records above each
    // heading at every length in turn, no block is left without a height
    // (unprinted), each heading shares its page with what follows it, and
    // the closing line stands whole under its rule.
    void moved_headings_keep_what_follows() {
        const QString row = QStringLiteral(
            "<tr><td>3 Jan 2027</td><td>eating Normal, drinking Normal, weeing Normal</td></tr>");
        QString items;
        for (int i = 1; i <= 10; ++i)
            items += QStringLiteral("<li>Reading %1</li>").arg(i);
        // Counts the headings and rules that were given a page break. Without it the test would
        // also pass if no document had ever needed one.
        int moves = 0;
        for (int above = 1; above <= 60; ++above)
            for (int between = 1; between <= 24; between += 3) {
                QTextDocument doc;
                // A document is split into pages only once it has a page size. Without it, the
                // layout would be one endless page and no heading could be parted from its text.
                doc.setPageSize(QSizeF(700, 990));
                // No picture is registered under the name "chart". The width and height in the tag
                // reserve its space, which is all that the layout needs.
                doc.setHtml(QStringLiteral("<table>") + row.repeated(above) +
                            QStringLiteral("</table><h3>Glucose curve</h3><p>Nadir</p>"
                                           "<p><img src=\"chart\" width=\"600\" height=\"300\"></p>"
                                           "<h3>Summary</h3><table>") +
                            row.repeated(between) +
                            QStringLiteral("</table><p>These figures describe the day.</p>"
                                           "<h3>Recent daily records</h3><table>") +
                            row.repeated(7) +
                            QStringLiteral("</table><h3>Recent spot readings</h3><ul>") + items +
                            QStringLiteral("</ul><hr><p>Made with Tavimor. Readings and "
                                           "observations are the owner's own records, a "
                                           "closing line long enough to take two lines on "
                                           "the page's width.</p>"));
                // Changes the document itself, so the positions are read from its layout only
                // after this call.
                vet_report::keep_headings_with_content(doc);
                const auto* layout = doc.documentLayout();
                const QString where = QStringLiteral("%1 and %2 rows").arg(above).arg(between);
                for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
                    // Checked for every block, not just the headings: a block with no height takes
                    // no room on the page, and its text would be missing from the print.
                    QVERIFY2(layout->blockBoundingRect(b).height() > 0,
                             qPrintable(where + QStringLiteral(": ") + b.text()));
                    // Qt keeps an <hr> as a property of a text block, not as a heading, so it has
                    // to be recognised separately. It is tested like a heading because the closing
                    // line must stay with it.
                    const bool rule =
                        b.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
                    if (b.blockFormat().headingLevel() != 3 && !rule)
                        continue;
                    // A heading or rule is moved by giving its block a forced break before it, so
                    // this adds 1 for each one that was moved.
                    moves +=
                        b.blockFormat().pageBreakPolicy() == QTextFormat::PageBreak_AlwaysBefore;
                    // The layout measures from the top of the first page, so dividing by the page
                    // height gives the page index: with 990 a page, 989 is on page 0 and 990 on
                    // page 1.
                    const auto page = [&](qreal y) {
                        return std::floor(y / doc.pageSize().height());
                    };
                    // Compares the top of the heading with the bottom of the next block, so the
                    // next block must fit whole and not just begin on the page. The 1 is taken off
                    // because a block that ends exactly at 990 still belongs to page 0.
                    QVERIFY2(page(layout->blockBoundingRect(b).top()) ==
                                 page(layout->blockBoundingRect(b.next()).bottom() - 1),
                             qPrintable(where + QStringLiteral(": ") + b.text()));
                }
            }
        QVERIFY(moves > 0);
    }

    // The glucose part opens with the period's low readings, spot checks and
    // curves alike, in the report's unit; none is said as none.
    void low_readings_open_the_glucose_part() {
        // Three of the readings count as low: 3.8, 2.9 from a curve, and 54 mg/dL, which is 54 /
        // 18 = 3.0. The 1.9 of 1 January would be the lowest, but it lies 63 days before the
        // test's date, outside the 30 days. The 6.0 is not low.
        storage::save_profile(full_profile());
        QVERIFY(html(QString(), false)
                    .contains(QStringLiteral("Low readings: none below 4.4 mmol/L in the last 30 "
                                             "days.")));
        storage::add_reading("2025-03-01", "07:10", 3.8, "mmol/L", "Random");
        storage::add_reading("2025-03-02", "11:30", 2.9, "mmol/L", "Curve", "", "2025-03-02");
        storage::add_reading("2025-03-03", "09:00", 54, "mg/dL", "Hypo episode"); // 3.0
        storage::add_reading("2025-01-01", "09:00", 1.9, "mmol/L", "Random");     // long before
        storage::add_reading("2025-03-04", "09:00", 6.0, "mmol/L", "Random");
        const QString h = html(QString(), false);
        QVERIFY2(h.contains(QStringLiteral("Low readings: 3 below 4.4 mmol/L, the lowest 2.9 "
                                           "mmol/L on 2 Mar 2025 at 11:30 (the last 30 days).")),
                 qPrintable(h));
        // The low readings must be met before the list of single readings.
        QVERIFY(h.indexOf(QStringLiteral("Low readings")) <
                h.indexOf(QStringLiteral("Recent spot readings")));
        // The limit has its own number in each unit: 4.4 × 18 is 79.2, yet the report says 80. The
        // lowest reading is converted as usual, 2.9 × 18 = 52.2, shown as 52. The count stays at
        // 3.
        storage::set_setting(settings_keys::glucose_unit, "mg/dL");
        QVERIFY(html(QString(), false)
                    .contains(QStringLiteral("Low readings: 3 below 80 mg/dL, the lowest 52 mg/dL "
                                             "on 2 Mar 2025 at 11:30 (the last 30 days).")));
    }

    // Seven curve days, each two hours apart from 07:30, the chosen one
    // (the newest) dipping into the hypo range.
    void curve_summary_and_recent_curves() {
        // The profile supplies the 07:30 injection from which the summary counts its hours.
        storage::save_profile(full_profile());
        for (int d = 1; d <= 7; ++d) {
            const QString day = QStringLiteral("2025-02-%1").arg(d, 2, 10, QLatin1Char('0'));
            // Day 7 is lowest at 11:30 with 3.0. The other days are lowest at the same time with
            // 5.0 + 0.1 × d, so day 6 has 5.6 and each row of the table can be told apart.
            const QList<double> values = d == 7 ? QList<double>{10.0, 6.0, 3.0, 8.0}
                                                : QList<double>{12.0, 8.0, 5.0 + 0.1 * d, 13.0};
            for (int i = 0; i < values.size(); ++i)
                storage::add_reading(day, QTime(7 + 2 * i, 30).toString("HH:mm"), values.at(i),
                                     "mmol/L", "Curve", "", day);
        }
        const QString h = html(QStringLiteral("2025-02-07"), true);
        // The hypo note in red under the curve, then the closing line.
        QVERIFY(h.contains(QStringLiteral("<p style=\"color:#c0392b;\">The lowest reading is in "
                                          "the hypo range.")));

        QTemporaryDir out;
        const QString path = out.filePath("report.pdf");
        // Writes the file directly, without the page or its dialogs, since only the contents
        // matter here.
        vet_report::write_pdf(path, QStringLiteral("2025-02-07"));
        // A font may set "fi" as one ligature glyph, or not, depending on the
        // locale's font choice: compare plain letters.
        const QString text = run("pdftotext", {"-layout", path, "-"})
                                 .simplified()
                                 .replace(QChar(0xFB01), QStringLiteral("fi"))
                                 .replace(QChar(0xFB02), QStringLiteral("fl"));
        // The figures follow from day 7: 3.0 at 11:30 is four hours after 07:30, and the spread is
        // 10.0 - 3.0 = 7.0. No later reading passes the default upper target of 13.9, so the
        // summary says that this did not happen within the curve.
        for (const char* expected :
             {"Curve summary", "Before insulin 10.0 mmol/L at 07:30",
              "Lowest (nadir) 3.0 mmol/L at 11:30, 4 h 0 min after the injection",
              "Highest 10.0 mmol/L at 07:30", "Spread 7.0 mmol/L (highest \u2212 lowest)",
              "Back above 13.9 mmol/L Not within this curve",
              "The lowest reading is in the hypo range.",
              "These figures describe the day's readings as the owner recorded them.",
              "Recent curves", "7 Feb 2025 10.0 mmol/L 3.0 mmol/L (4 h 0 min) 10.0 mmol/L",
              "6 Feb 2025 12.0 mmol/L 5.6 mmol/L (4 h 0 min) 13.0 mmol/L"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        // Newest first, six at most.
        QVERIFY(text.indexOf("6 Feb 2025") < text.indexOf("2 Feb 2025"));
        // The table's headings (they wrap in their narrow columns).
        const QString table = text.mid(text.indexOf("Recent curves"));
        // Only the part from the table on is searched, because the line at the top of the report
        // names 1 Feb 2025 as the start of the period.
        QVERIFY(!table.contains("1 Feb 2025"));
        // The words are looked for one by one, since a heading that wraps is not extracted as one
        // continuous text.
        for (const char* word : {"Date", "Before", "Lowest (time", "Highest", "Time", "Back above"})
            QVERIFY2(table.contains(QLatin1String(word)), word);
    }

    // The readings are 216, 198, 180 and 162 mg/dL, so the lowest is the last, at 13:30, six hours
    // after the first at 07:30. With a single curve day the summary stays, and the table of recent
    // curves is left out.
    void one_curve_day_has_no_recent_curves() {
        const QString day = QStringLiteral("2025-02-07");
        for (int i = 0; i < 4; ++i)
            storage::add_reading(day, QTime(7 + 2 * i, 30).toString("HH:mm"), 216.0 - 18 * i,
                                 "mg/dL", "Curve", "", day);
        storage::set_setting(settings_keys::glucose_unit, "mg/dL");
        const QString h = html(day, true);
        QVERIFY(h.contains("Curve summary</h3>"));
        QVERIFY(h.contains(">162 mg/dL at 13:30, 6 h 0 min after the injection"));
        QVERIFY(!h.contains("Recent curves"));
        // Without a curve to show there is no summary either.
        QVERIFY(!html().contains("Curve summary"));
    }

    void pdf_failure_is_reported() {
        QTemporaryDir out;
        // The folder does not exist, so the file cannot be created there.
        const QString path = out.filePath("no such folder/report.pdf");
        dialogs::queue_file_name(path);
        ReportsPage page;
        testing_support::click(&page, "Create vet report (PDF)\u2026");
        const auto shown = dialogs::shown();
        QCOMPARE(shown.size(), 2); // the save dialog, then the warning: nothing opened
        QCOMPARE(shown.at(1).kind, QStringLiteral("warning"));
        QCOMPARE(shown.at(1).title, QStringLiteral("Couldn't save"));
        // Only the start is compared, because what follows the file name is the reason for the
        // failure, and its wording can differ between systems.
        QVERIFY2(shown.at(1).text.startsWith("Sorry, the vet report couldn't be saved.\n\n"
                                             "Couldn't save report.pdf: "),
                 qPrintable(shown.at(1).text));
        QVERIFY(!QFile::exists(path));
    }

    // Columns for both buttons in one table. A text that ends with a blank line is only the
    // beginning of the message: backup_flows() then asks for some further words after it without
    // saying which.
    void backup_flows_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("file"); // "" cancels the file dialog
        QTest::addColumn<int>("answer");   // -1: no question expected; 0 No; 1 Yes
        QTest::addColumn<QString>("kind"); // what the last box is, "" for none
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("replaced"); // data folder now holds the backup's files

        const QString save = QStringLiteral("Save a backup\u2026");
        const QString restore = QStringLiteral("Restore from a backup\u2026");
        QTest::newRow("save cancelled") << save << "" << -1 << ""
                                        << ""
                                        << "" << false;
        QTest::newRow("save") << save << "out.zip" << -1 << "information"
                              << "Backup saved"
                              << "Your data has been backed up. Keep the file somewhere safe "
                                 "\u2014 a memory stick or a cloud drive is ideal."
                              << false;
        // The failure to write is reported in a warning, and the data folder must be left as it
        // was.
        QTest::newRow("save to a missing folder") << save << "missing/out.zip" << -1 << "warning"
                                                  << "Couldn't save"
                                                  << "Sorry, the backup couldn't be saved.\n\n"
                                                  << false;
        QTest::newRow("restore cancelled") << restore << "" << -1 << ""
                                           << ""
                                           << "" << false;
        // The glucose readings are named because they are in the folder but were saved after the
        // backup was made. The time shown is the one that stamp_files() gave the files, not the
        // time of the export.
        QTest::newRow("restore answered No")
            << restore << "good.zip" << 0 << "question"
            << "Restore backup?"
            << "This will REPLACE the data currently in the app with the contents of this "
               "backup (its records as of 1 March 2025, 09:30).\n\nIt holds: profile, "
               "weigh-ins, settings.\n\nThese records are not in "
               "the backup and will be removed: glucose readings.\n\nAre you sure you want to "
               "continue?"
            << false;
        // After a Yes the folder must equal the backup exactly, so the newer readings file has to
        // be gone and not merely left beside the restored files.
        QTest::newRow("restore") << restore << "good.zip" << 1 << "information"
                                 << "Backup restored"
                                 << "Restored the profile, weigh-ins and settings. Every page "
                                    "now shows the restored records."
                                 << true;
        // Refused before anything is asked.
        QTest::newRow("restore not a backup")
            << restore << "empty.zip" << -1 << "warning"
            << "Couldn't restore"
            << "Sorry, that backup couldn't be restored.\n\nThis file doesn't look like a Tavimor "
               "backup."
            << false;
        // A text file with a .zip name: the contents decide, not the extension.
        QTest::newRow("restore not a zip") << restore << "notes.zip" << -1 << "warning"
                                           << "Couldn't restore"
                                           << "Sorry, that backup couldn't be restored.\n\n"
                                           << false;
    }
    void backup_flows() {
        QFETCH(QString, button);
        QFETCH(QString, file);
        QFETCH(int, answer);
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(bool, replaced);

        // A backup of three files, an empty archive and a text file in
        // disguise; then the folder moves on to different data.
        QTemporaryDir out;
        storage::save_profile(full_profile());
        storage::add_weight("2025-03-01", 31.2);
        storage::set_setting(settings_keys::glucose_unit, "mg/dL");
        // The stamp comes after the last save and before the export: another write would give a
        // file a new time, and the question would show a different date.
        stamp_files(*dir, QDateTime(QDate(2025, 3, 1), QTime(9, 30)));
        storage::export_backup(out.filePath("good.zip"));
        // The names and bytes at the moment of the backup are kept, so that a restore can be
        // compared with them byte by byte.
        const QStringList names = dir->files();
        QMap<QString, QByteArray> backed_up;
        for (const QString& n : names)
            backed_up.insert(n, dir->read(n));
        {
            // While this object lives, storage works on its empty folder, which gives an archive
            // with no records in it. The braces end it before the test goes on.
            TempDataDir empty;
            storage::export_backup(out.filePath("empty.zip"));
        }
        // Points storage back at the test's own folder. Otherwise the saves below would not reach
        // the data that the page is meant to replace.
        storage::set_app_dir_for_tests(dir->app_dir());
        QFile notes(out.filePath("notes.zip"));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("not an archive\n");
        notes.close();
        // One file is changed and one is added, so a restore has to do two things: overwrite the
        // profile and remove the readings.
        storage::save_profile(profile_of({{"name", "Other"}}));
        storage::add_reading("2025-03-04", "08:00", 6, "mmol/L", "Random");
        QMap<QString, QByteArray> before;
        for (const QString& n : dir->files())
            before.insert(n, dir->read(n));

        dialogs::clear();
        // With nothing queued, the file dialog counts as cancelled.
        if (!file.isEmpty())
            dialogs::queue_file_name(out.filePath(file));
        // For -1 no answer is queued, since those flows must end without a question.
        if (answer >= 0)
            dialogs::queue_answer(answer == 1);
        // The spy has to exist before the click, or it would miss the signal. The signal tells the
        // other pages that their data has changed, so it must come once after a restore and never
        // after a refusal, a No or a failure.
        QSignalSpy rebuilt(AppEvents::instance(), &AppEvents::data_replaced);
        ReportsPage page;
        testing_support::click(&page, button);

        const auto shown = dialogs::shown();
        QCOMPARE(shown.first().kind,
                 button.startsWith("Save") ? QStringLiteral("save") : QStringLiteral("open"));
        if (button.startsWith("Save"))
            QCOMPARE(shown.first().text, QStringLiteral("Tavimor backup 2025-03-05.zip"));
        // A cancelled dialog is the only box shown, with neither a message nor a question after
        // it.
        if (kind.isEmpty()) {
            QCOMPARE(shown.size(), 1);
        } else {
            QCOMPARE(shown.last().kind, kind);
            QCOMPARE(shown.last().title, title);
            // The size check makes sure that the message gives a reason after the fixed opening.
            if (text.endsWith("\n\n"))
                QVERIFY2(shown.last().text.startsWith(text) &&
                             shown.last().text.size() > text.size(),
                         qPrintable(shown.last().text));
            else
                QCOMPARE(shown.last().text, text);
        }
        QCOMPARE(rebuilt.count(), replaced ? 1 : 0);

        QMap<QString, QByteArray> now;
        for (const QString& n : dir->files())
            now.insert(n, dir->read(n));
        // Comparing the whole maps covers names and contents at once: a missing, extra or altered
        // file fails. Unless a restore was confirmed, the folder must be the same as before the
        // click.
        QCOMPARE(now, replaced ? backed_up : before);
        if (file == QStringLiteral("out.zip"))
            QVERIFY(QFile::exists(out.filePath(file)));
    }

    void restore_question_names_what_goes_data() {
        QTest::addColumn<QStringList>("in_backup");
        QTest::addColumn<QStringList>("in_folder");
        QTest::addColumn<QString>("records"); // the question's middle

        // The app's full list of data files, so a newly added kind of file makes these expected
        // texts fail until its name is put in.
        const QStringList& all = storage::known_files();
        QTest::newRow("only the weigh-ins")
            << QStringList{storage::WEIGHT_FILE} << all
            << "It holds: weigh-ins.\n\nThese records are not in the backup and will be "
               "removed: profile, glucose readings, walks, daily records, diet, own foods, "
               "doses given, settings.";
        // When nothing would be lost, the sentence about removed records is left out altogether.
        QTest::newRow("everything") << all << all
                                    << "It holds: profile, weigh-ins, glucose readings, walks, "
                                       "daily records, diet, own foods, doses given, settings.";
        // Works on a copy, since the shared list must stay whole for the other cases.
        QStringList older = all;
        older.removeAll(storage::DOSES_GIVEN_FILE);
        QTest::newRow("a backup from before doses were logged")
            << older << all
            << "It holds: profile, weigh-ins, glucose readings, walks, daily records, diet, own "
               "foods, settings.\n\nThese records are not in the backup and will be removed: "
               "doses given.";
        // The profile is in both, so it is replaced and not listed as removed. The diet is only in
        // the backup, and the weigh-ins only in the folder. The backup is given as diet, profile
        // but is announced as "profile, diet", so the order of the names is fixed and does not
        // follow the files.
        QTest::newRow("only what the folder lacks goes")
            << QStringList{storage::DIET_FILE, storage::PROFILE_FILE}
            << QStringList{storage::PROFILE_FILE, storage::WEIGHT_FILE}
            << "It holds: profile, diet.\n\nThese records are not in the backup and will be "
               "removed: weigh-ins.";
    }
    void restore_question_names_what_goes() {
        QFETCH(QStringList, in_backup);
        QFETCH(QStringList, in_folder);
        QFETCH(QString, records);

        QTemporaryDir out;
        const QString zip = out.filePath("b.zip");
        {
            // The backup is built in a second data folder that lives only inside these braces, so
            // its files never mix with those of the test's own folder.
            TempDataDir source;
            // Empty files are enough, because the question goes by which files exist and not by
            // what they hold.
            for (const QString& name : in_backup)
                source.write(name, "");
            stamp_files(source, QDateTime(QDate(2025, 2, 28), QTime(18, 5)));
            storage::export_backup(zip);
        }
        // The export above worked on the other folder, so storage must be sent back to this one
        // before the page compares it with the backup.
        storage::set_app_dir_for_tests(dir->app_dir());
        for (const QString& name : in_folder)
            dir->write(name, "");
        const QStringList before = dir->files();

        dialogs::clear();
        dialogs::queue_file_name(zip);
        // The question is answered No, so the test can read its text while the folder stays as it
        // was.
        dialogs::queue_answer(false);
        ReportsPage page;
        testing_support::click(&page, "Restore from a backup\u2026");
        const auto shown = dialogs::shown();
        // The file dialog and the question, and nothing after the No.
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.last().kind, QStringLiteral("question"));
        QCOMPARE(shown.last().text,
                 "This will REPLACE the data currently in the app with the contents of this "
                 "backup (its records as of 28 February 2025, 18:05).\n\n" +
                     records + "\n\nAre you sure you want to continue?");
        QCOMPARE(dir->files(), before);
    }
};

// The test class is defined in this source file and uses Q_OBJECT, so its generated moc code has
// to be included below. Without it the class would have no meta-object code, and the program would
// not link.
TAVIMOR_TEST_MAIN(TestReportsPage)
#include "test_reports_page.moc"
