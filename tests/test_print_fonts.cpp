// The program's own typeface: both PDFs and the window come out the same
// whatever fonts the machine has, the PDFs carry only that face, and a face
// that can't be loaded leaves the program on the desktop's font, working.
#include "app/main_window.h"
#include "store/settings_keys.h"
#include "store/storage.h"
#include "test_support.h"
#include "ui/fonts.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using testing_support::ProfileBuilder;

namespace {

const QString MOMENT = QStringLiteral("2025-03-05T09:00:00");

QString run(const QString& program, const QStringList& args,
            const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        qWarning("%s failed: %s", qPrintable(program), p.readAllStandardError().constData());
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Every word with where it stands on the page, without the moment the file
// was made.
QString words_and_places(const QString& pdf) {
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")})
        .remove(QRegularExpression(QStringLiteral("<meta name=\"CreationDate\"[^>]*>")));
}

int page_count(const QString& pdf) {
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                          .match(run(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The fonts a PDF uses, as pdffonts names them, each with whether it is
// embedded.
QStringList fonts_in(const QString& pdf) {
    QStringList out;
    const QStringList lines = run(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'));
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList cells = lines.at(i).simplified().split(QLatin1Char(' '));
        if (cells.size() >= 5)
            out << cells.at(0) + QStringLiteral(" embedded:") + cells.at(cells.size() - 5);
    }
    return out;
}

} // namespace

class TestPrintFonts final : public QObject {
    Q_OBJECT
    testing_support::DataFixture dir;

    // A fontconfig set-up of the test's own that offers one face only, and
    // one far from the program's: a monospaced one.
    QProcessEnvironment one_unrelated_font(const QTemporaryDir& place) {
        const QString fonts = place.filePath(QStringLiteral("fonts"));
        QDir().mkpath(fonts);
        QFile::copy(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"),
                    fonts + QStringLiteral("/Mono.ttf"));
        QFile conf(place.filePath(QStringLiteral("fonts.conf")));
        if (!conf.open(QIODevice::WriteOnly))
            qFatal("can't write fonts.conf");
        conf.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM "
                                  "\"fonts.dtd\">\n<fontconfig>\n  <dir>%1</dir>\n"
                                  "  <cachedir>%2</cachedir>\n</fontconfig>\n")
                       .arg(fonts, place.filePath(QStringLiteral("cache")))
                       .toUtf8());
        conf.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FONTCONFIG_FILE"), conf.fileName());
        return env;
    }

private Q_SLOTS:
    void init() { dir.start(QDateTime(QDate(2025, 3, 5), QTime(9, 0))); }
    void cleanup() { dir.stop(); }

    void same_pdfs_and_window_whatever_fonts_the_machine_has() {
        // The fullest care sheet there is, and a report with a curve.
        ProfileBuilder()
            .name(QStringLiteral("Pelko"))
            .insulin(QStringLiteral("Twice a day, with meals (Caninsulin, Vetsulin, and similar)"))
            .strength(QStringLiteral("U-40"))
            .dose(QStringLiteral("4.5"), QStringLiteral("U-100"))
            .schedule(QStringLiteral("Twice daily"))
            .vet(QStringLiteral("Dr Lane"), QStringLiteral("Oak Vets"),
                 QStringLiteral("01234 567890"))
            .save();
        storage::save_diet(
            900, 2,
            {storage::DietFood{.name = "Acana Light & Fit", .grams = "146.6", .kcal = "448"},
             storage::DietFood{.name = "Green beans", .grams = "40", .kcal = "14"}});
        storage::set_setting(settings_keys::sitter_notes,
                             QStringLiteral("Walk at noon.\nFood in the blue tin.\nSpare key "
                                            "with the neighbour at number 12."));
        storage::add_weight(QStringLiteral("2025-02-01"), 31.5);
        storage::add_weight(QStringLiteral("2025-03-01"), 30.9);
        const QStringList times = {"07:30", "09:30", "11:30", "13:30", "15:30", "17:30", "19:30"};
        const QList<double> values = {18.2, 14.1, 9.8, 7.4, 8.9, 12.6, 17.5};
        for (qsizetype i = 0; i < times.size(); ++i)
            storage::add_reading(QStringLiteral("2025-03-04"), times.at(i), values.at(i),
                                 QStringLiteral("mmol/L"), QStringLiteral("Curve"), QString(),
                                 QStringLiteral("2025-03-04"));

        QTemporaryDir mine, other, setup;
        const QString tool = QStringLiteral(TAVIMOR_PRINT_CHECK);
        const QString family_here = run(tool, {dir->app_dir(), mine.path(), MOMENT}).trimmed();
        const QString family_there =
            run(tool, {dir->app_dir(), other.path(), MOMENT}, one_unrelated_font(setup)).trimmed();
        QCOMPARE(family_here, QStringLiteral("DejaVu Sans"));
        QCOMPARE(family_there, QStringLiteral("DejaVu Sans"));

        for (const char* name : {"report.pdf", "care_sheet.pdf"}) {
            const QString here = mine.filePath(QString::fromLatin1(name));
            const QString there = other.filePath(QString::fromLatin1(name));
            QVERIFY2(QFile::exists(here) && QFile::exists(there), name);
            // Only the program's face, embedded, on either machine.
            const QStringList expected = {QStringLiteral("DejaVuSans-Bold embedded:yes"),
                                          QStringLiteral("DejaVuSans embedded:yes")};
            QCOMPARE(fonts_in(here), expected);
            QCOMPARE(fonts_in(there), expected);
            QCOMPARE(page_count(here), page_count(there));
            const QString words = words_and_places(here);
            QVERIFY(words.contains(QStringLiteral(">Pelko</word>")));
            QCOMPARE(words_and_places(there), words);
        }
        QCOMPARE(page_count(mine.filePath(QStringLiteral("care_sheet.pdf"))), 1);
        // Copied out of the PDF, text reads as plain letters, not ligatures.
        const QString text =
            run(QStringLiteral("pdftotext"),
                {mine.filePath(QStringLiteral("report.pdf")), QStringLiteral("-")});
        QVERIFY(text.contains(QStringLiteral("fi")));
        QVERIFY(!text.contains(QChar(0xFB01)) && !text.contains(QChar(0xFB02)));

        // The window, drawn pixel for pixel the same.
        const QImage home_here(mine.filePath(QStringLiteral("home.png")));
        QVERIFY(!home_here.isNull());
        QVERIFY(home_here == QImage(other.filePath(QStringLiteral("home.png"))));
    }

    void window_keeps_working_on_the_desktop_font_when_the_face_cant_load() {
        const QFont before = QApplication::font();
        QVERIFY(!fonts::load({QStringLiteral(":/fonts/no-such-face.ttf")}));
        const QString desktop = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
        QCOMPARE(fonts::family(), desktop);
        QApplication::setFont(fonts::at_points(11)); // as the program's set-up does
        {
            MainWindow window;
            QCOMPARE(window.font().family(), desktop);
            window.resize(760, 520);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QVERIFY(!window.grab().isNull());
        }
        // Back to the program's own face for the tests after this one.
        QVERIFY(fonts::load());
        QCOMPARE(fonts::family(), QStringLiteral("DejaVu Sans"));
        QApplication::setFont(before);
    }
};

TAVIMOR_TEST_MAIN(TestPrintFonts)
#include "test_print_fonts.moc"
