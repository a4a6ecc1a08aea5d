// Long stored texts (a 60-letter dog name, a 300-letter vet name without a
// space) on Home, the dose line, the Emergency card and the vet report: no
// part of a screen is pushed past the window, single-line values end in "…"
// with the whole text in the tooltip, wrapped text breaks inside the word.
#include "app/dog_app.h"
#include "app/main_window.h"
#include "pages/emergency.h"
#include "pages/vet_report.h"
#include "store/storage.h"
#include "test_support.h"
#include "ui/text_fit.h"

#include <QListWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <utility>

using testing_support::ProfileBuilder;
namespace {
// 60 characters with spaces, and 300 without one.
const QString LONG_NAME =
    QStringLiteral("Sir Reginald Bartholomew Fluffington-Smythe III of Kentshire");
// The letter matters as well as the length: the report test counts each "W" it finds in the PDF,
// so another letter here needs the same change in that count.
const QString UNBROKEN = QString(300, QLatin1Char('W'));

// Callers pass an empty QString for a field their case leaves out. The clinic name is fixed here
// because the Emergency card case compares the vet line with the stored vet name followed by ",
// Riverside Vets".
void save_profile(const QString& name, const QString& breed, const QString& vet) {
    ProfileBuilder()
        .name(name)
        .breed(breed)
        .dose(QStringLiteral("4.5"))
        .schedule(QStringLiteral("Twice daily"))
        .vet(vet, QStringLiteral("Riverside Vets"), QStringLiteral("01632 960 123"))
        .save();
}

// Shown widgets under `root` whose right edge lies past the right edge of
// `frame` (the window, or the viewport they scroll in).
QStringList past_right_edge(QWidget* root, QWidget* frame) {
    // The result is one line of text per offending widget, so a failed check can print which
    // widget sticks out and by how much. An empty list means everything fits.
    QStringList out;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        // A hidden widget can keep a geometry that no layout has brought up to date, so it is
        // skipped, as is one with no width, which has no last pixel to measure.
        if (!w->isVisibleTo(frame) || w->width() <= 0)
            continue;
        // This is the x of the last pixel inside the widget, hence the minus one. A widget 100
        // wide at x 0 in a frame 100 wide ends at 99 and passes; moved to x 1 it ends at 100 and
        // is listed. mapTo() needs `frame` to be an ancestor of the widget, which holds for a
        // viewport and the page scrolled in it.
        const int right = w->mapTo(frame, QPoint(w->width() - 1, 0)).x();
        if (right >= frame->width())
            out.append(QStringLiteral("%1 %2 (right %3 > %4)")
                           .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                           .arg(right)
                           .arg(frame->width()));
    }
    return out;
}

// Finds the page's scroll area by object name and gives null if there is none. The callers use the
// result without a check, so renaming that object would crash them rather than fail a comparison.
QScrollArea* scroll_of(QWidget* page) {
    return page->findChild<QScrollArea*>(QStringLiteral("scroll"));
}

// Looks up a card by its caption: the key label's parent is the card, and the value is searched
// for only inside it, since the cards share the object name "cardVal". The result is null when no
// caption matches or when the value is not an ElidedLabel.
widgets::ElidedLabel* value_of(QWidget* home, const QString& caption) {
    for (QLabel* key : home->findChildren<QLabel*>(QStringLiteral("cardKey")))
        if (key->text() == caption)
            return key->parentWidget()->findChild<widgets::ElidedLabel*>(QStringLiteral("cardVal"));
    return nullptr;
}
} // namespace

class TestLongText : public QObject {
    Q_OBJECT
    testing_support::DataFixture dir;

private Q_SLOTS:
    // QtTest calls this before each test function and again before each data row. The date goes
    // with the weight saved below for 1 March, four days earlier.
    void init() { dir.start(QDateTime(QDate(2025, 3, 5), QTime(18, 0))); }
    void cleanup() { dir.stop(); }

    // The rows pin the limit: a run of 16 letters comes back untouched, while one of 17 gets a
    // break between each pair of neighbours. The limit counts letters with their accents, not code
    // units: the accented row has 17 letters in 34 code units and expects 16 breaks.
    void breakable_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // U+200B is the zero-width space: it allows a line break at its place but draws nothing,
        // so the text looks the same wherever no break is taken.
        const QString zw(QChar(0x200B));
        QTest::newRow("ordinary words") << "Dr Anna Pelkonen, Riverside Vets"
                                        << "Dr Anna Pelkonen, Riverside Vets";
        QTest::newRow("16 kept") << "abcdefghijklmnop"
                                 << "abcdefghijklmnop";
        // Only the long run changes; the short words "x" and "y" beside it stay whole. One arg()
        // call fills each %1, which puts 16 breaks between the 17 letters a to q.
        QTest::newRow("17 broken")
            << "x abcdefghijklmnopq y"
            << QStringLiteral("x a%1b%1c%1d%1e%1f%1g%1h%1i%1j%1k%1l%1m%1n%1o%1p%1q y").arg(zw);
        // An accent stays with its letter.
        QTest::newRow("combining marks")
            << QStringLiteral("e\u0301").repeated(17)
            << QStringLiteral("e\u0301").repeated(17).replace(
                   QStringLiteral("\u0301e"), QStringLiteral("\u0301") + zw + QLatin1Char('e'));
        QTest::newRow("empty") << ""
                               << "";
    }
    void breakable() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(widgets::breakable(text), shown);
    }

    // The two rows fail in different ways: the first text can wrap at its spaces, while the second
    // has no place to break and would force a plain label to its full width.
    void home_fits_the_window_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("60 characters") << LONG_NAME;
        QTest::newRow("300 without a space") << UNBROKEN;
    }
    void home_fits_the_window() {
        QFETCH(QString, name);
        // The name doubles as the breed, so more than one field on Home has to cope with the long
        // text in the same run.
        save_profile(name, name, UNBROKEN);
        storage::add_weight(QStringLiteral("2025-03-01"), 29.9);
        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QWidget* home = w.stack()->widget(HOME);
        QScrollArea* scroll = scroll_of(home);
        // A missing scroll bar alone proves little, because a page can have its bar turned off and
        // still be cut at the edge. The widgets are therefore measured as well.
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        const QStringList past = past_right_edge(scroll->widget(), scroll->viewport());
        QVERIFY2(past.isEmpty(), qPrintable(past.join(QLatin1Char('\n'))));

        // The four cards share the row equally.
        QList<int> widths;
        for (QLabel* key : home->findChildren<QLabel*>(QStringLiteral("cardKey")))
            widths.append(key->parentWidget()->width());
        // The failure message below reads widths[0] to widths[3], so the count has to be settled
        // first; a failed QCOMPARE leaves the function at once.
        QCOMPARE(widths.size(), 4);
        // One pixel of difference is allowed because a row seldom divides by four: 803 pixels for
        // the cards would give 201, 201, 201 and 200.
        QVERIFY2(*std::max_element(widths.begin(), widths.end()) -
                         *std::min_element(widths.begin(), widths.end()) <=
                     1,
                 qPrintable(QStringLiteral("%1 %2 %3 %4")
                                .arg(widths[0])
                                .arg(widths[1])
                                .arg(widths[2])
                                .arg(widths[3])));

        // The name is cut with "…", its whole text in the tooltip and in the
        // label itself (what a screen reader reads); a short value is whole.
        widgets::ElidedLabel* dog = value_of(home, QStringLiteral("Your dog"));
        QVERIFY(dog->shownText().endsWith(QChar(0x2026)));
        QCOMPARE(dog->toolTip(), name);
        QCOMPARE(dog->text(), name);
        widgets::ElidedLabel* weight = value_of(home, QStringLiteral("Latest weight"));
        QCOMPARE(weight->shownText(), QStringLiteral("29.9 kg"));
        // A value that fits has no tooltip, since it would only repeat what is already on the
        // card.
        QCOMPARE(weight->toolTip(), QString());
        auto* sub = weight->parentWidget()->findChild<QLabel*>(QStringLiteral("cardSub"));
        QCOMPARE(sub->text(), QStringLiteral("01 Mar"));

        // The label is looked up as a QLabel and then cast, so a subtitle that is no longer an
        // ElidedLabel gives null and fails the next check instead of being missed by the search.
        auto* subtitle = qobject_cast<widgets::ElidedLabel*>(
            home->findChildren<QLabel*>(QStringLiteral("pageDesc")).first());
        QVERIFY(subtitle);
        QCOMPARE(subtitle->text(), name + QStringLiteral(" at a glance \u2014 and today's record "
                                                         "for the vet."));
        // Only the 300-letter name is certain to overflow the line. With the 60-letter one the
        // sentence may fit, so no cut is demanded there.
        if (name == UNBROKEN)
            QVERIFY(subtitle->shownText().endsWith(QChar(0x2026)));
    }

    // The labels that remember their measures answer as a plain QLabel does,
    // through every change that can move a measure; each step is asked
    // before the next change, so a stale answer would show.
    void remembered_measures_follow_each_change() {
        // Both labels live in one parent with the application's style sheet and later get the same
        // object name, so the same style rules reach them and a difference can only come from the
        // remembering.
        QWidget holder;
        holder.setStyleSheet(qApp->styleSheet());
        widgets::MeasuredLabel remembered(QStringLiteral("Check the glucose before the next meal."),
                                          &holder);
        // This is the reference: no expected sizes are written down, so the case holds for
        // whatever fonts the machine has.
        QLabel plain(remembered.text(), &holder);
        widgets::ElidedLabel elided(QStringLiteral("Sir Reginald of Kentshire"), &holder);
        for (QLabel* l : {static_cast<QLabel*>(&remembered), &plain}) {
            l->setObjectName(QStringLiteral("fieldHint"));
            l->setWordWrap(true);
        }
        // In a plain-text label that has a buddy, "&N" marks a shortcut and the ampersand is not
        // drawn; without a buddy it is drawn. Setting and removing the buddy therefore changes the
        // width while the text stays the same.
        const QString buddy_text = QStringLiteral("&Notes for the vet about this week");
        QWidget buddy(&holder);
        // The steps add up, as nothing is reset between them: a step works on what the earlier
        // ones left, such as the indent of 25 that lasts until "framed". Moving or removing a step
        // changes what the later ones test.
        const QList<std::pair<const char*, std::function<void(QLabel*)>>> steps = {
            {"as made", [](QLabel*) {}},
            {"longer text",
             [](QLabel* l) {
                 l->setText(QStringLiteral("Missed a dose? Don't double up \u2014 if you're not "
                                           "sure it was given, don't give another."));
             }},
            {"bold", [](QLabel* l) { l->setStyleSheet(QStringLiteral("font-weight: 700;")); }},
            {"padding", [](QLabel* l) { l->setStyleSheet(QStringLiteral("padding: 6px 20px;")); }},
            {"margins", [](QLabel* l) { l->setContentsMargins(3, 4, 30, 5); }},
            {"margin", [](QLabel* l) { l->setMargin(7); }},
            {"indent", [](QLabel* l) { l->setIndent(25); }},
            {"centred", [](QLabel* l) { l->setAlignment(Qt::AlignCenter); }},
            {"not wrapped", [](QLabel* l) { l->setWordWrap(false); }},
            {"wrapped again", [](QLabel* l) { l->setWordWrap(true); }},
            {"lines",
             [](QLabel* l) {
                 // Both kinds of line ending are in one text, "\n" and "\r\n", since each has to
                 // count as a single break.
                 l->setText(QStringLiteral("Morning: 6.2 mmol/L\nEvening: 7.9 mmol/L\r\nNight: "
                                           "not measured"));
             }},
            {"a long word",
             [](QLabel* l) {
                 // Seventy letters without a space are wider than the narrow widths asked for
                 // below, so this covers a word that cannot fit on a line of its own.
                 l->setText(QStringLiteral("Food: ") + QString(70, QLatin1Char('m')) +
                            QStringLiteral(" and water"));
             }},
            {"right-to-left text",
             [](QLabel* l) {
                 // Hebrew words around a number mix two writing directions in one line.
                 l->setText(QStringLiteral("\u05D1\u05D3\u05D5\u05E7 \u05D0\u05EA "
                                           "\u05D4\u05E1\u05D5\u05DB\u05E8 6.2 "
                                           "\u05DC\u05E4\u05E0\u05D9 \u05D4\u05D0\u05E8\u05D5"
                                           "\u05D7\u05D4"));
             }},
            {"right and bottom",
             [](QLabel* l) { l->setAlignment(Qt::AlignRight | Qt::AlignBottom); }},
            {"justified", [](QLabel* l) { l->setAlignment(Qt::AlignJustify); }},
            {"framed",
             [](QLabel* l) {
                 l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                 l->setFrameStyle(QFrame::Box);
                 // A negative indent tells QLabel to choose its own, which is zero without a frame
                 // and depends on the font with one. That is why it is set along with the frame.
                 l->setIndent(-1);
             }},
            {"least width", [](QLabel* l) { l->setMinimumWidth(240); }},
            {"an ampersand",
             [](QLabel* l) { l->setText(QStringLiteral("Food & water are out of reach")); }},
            {"a tab", [](QLabel* l) { l->setText(QStringLiteral("Dose\t4 units at 7:00")); }},
            {"selectable",
             [](QLabel* l) {
                 l->setText(QStringLiteral("Check the glucose before the next meal."));
                 // Selectable text makes QLabel measure through a text control instead of its
                 // plain path, so the same words can come out with another size.
                 l->setTextInteractionFlags(Qt::TextSelectableByMouse);
             }},
            {"not selectable",
             [](QLabel* l) {
                 // This is QLabel's default flag. The frame and the least width are undone here
                 // too, so they do not weigh on the steps that follow.
                 l->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
                 l->setFrameStyle(QFrame::NoFrame);
                 l->setMinimumWidth(0);
             }},
            {"narrow at most", [](QLabel* l) { l->setMaximumWidth(150); }},
            {"rich text",
             [](QLabel* l) {
                 l->setTextFormat(Qt::RichText);
                 l->setText(QStringLiteral("<b>Low:</b> give a little honey and <i>call your "
                                           "vet</i> straight away."));
             }},
            {"right to left", [](QLabel* l) { l->setLayoutDirection(Qt::RightToLeft); }},
            {"mnemonic",
             [&buddy, &buddy_text](QLabel* l) {
                 // The rich text step set the format explicitly, and it would stay in force for
                 // later texts if it were not set back here.
                 l->setTextFormat(Qt::PlainText);
                 l->setText(buddy_text);
                 l->setBuddy(&buddy);
             }},
            {"no buddy", [](QLabel* l) { l->setBuddy(nullptr); }},
            {"font", [](QLabel* l) { l->setFont(QFont(l->font().family(), 19)); }},
            {"emptied", [](QLabel* l) { l->clear(); }},
        };
        for (const auto& [name, change] : steps) {
            change(&remembered);
            change(&plain);
            // QLabel keeps its size hint through a change of its least or
            // largest size; a change of indent makes it work the hint out
            // for the present state.
            plain.setIndent(plain.indent() + 1);
            // The indent ends where it began; from -1 it goes through 0 and back. Only the
            // reference label is nudged, because the remembering one has to notice the change by
            // itself.
            plain.setIndent(plain.indent() - 1);
            for (int width : {60, 180, 420, 900})
                QVERIFY2(
                    remembered.heightForWidth(width) == plain.heightForWidth(width),
                    qPrintable(QStringLiteral("%1 at %2").arg(QLatin1String(name)).arg(width)));
            QVERIFY2(remembered.sizeHint() == plain.sizeHint(), name);
            QVERIFY2(remembered.minimumSizeHint() == plain.minimumSizeHint(), name);
        }

        // A window resized again and again asks at ever new widths: the
        // shaped text is broken into lines afresh each time, far past where
        // the layout's running total of line widths would overflow, and
        // still answers as QLabel.
        const QString tale = QStringList(300, QStringLiteral("Biscuit ate well")).join(u' ');
        remembered.setFont(QFont());
        plain.setFont(QFont());
        // The text is 300 times 16 letters plus 299 spaces, 5099 characters, and the loop below
        // asks for its height at 1200 widths, from 200 to 1399.
        remembered.setText(tale);
        plain.setText(tale);
        for (int width = 200; width < 1400; ++width)
            QCOMPARE(remembered.heightForWidth(width), plain.heightForWidth(width));

        // The cut text follows its width, text and font.
        const auto fresh = [&elided] {
            // Works out the cut from the label's present font, text and width on each call,
            // keeping nothing, so it serves as the right answer after any change.
            return elided.fontMetrics().elidedText(elided.text(), Qt::ElideRight,
                                                   elided.contentsRect().width());
        };
        // Going back to 400 after 90 catches a label that keeps the narrow cut once it has made
        // it.
        for (int width : {400, 90, 400}) {
            // The holder is never shown, and Qt holds back resize events for hidden widgets. The
            // cut text therefore has to follow the width itself and cannot wait for an event.
            elided.resize(width, 30);
            QCOMPARE(elided.shownText(), fresh());
        }
        elided.resize(120, 30);
        elided.setText(LONG_NAME);
        QCOMPARE(elided.shownText(), fresh());
        elided.setStyleSheet(QStringLiteral("font-size: 9px;"));
        QCOMPARE(elided.shownText(), fresh());
        // Guards the comparisons above: if the whole name fitted in 120 pixels, they would pass
        // without any cut having been made.
        QVERIFY(elided.shownText() != elided.text());
        QCOMPARE(elided.toolTip(), elided.text());
    }

    void dose_line_wraps_inside_the_page() {
        save_profile(UNBROKEN, QString(), QString());
        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.nav()->setCurrentRow(INSULIN);
        QCoreApplication::processEvents();
        QWidget* page = w.stack()->widget(INSULIN);
        // The searched words come right after the dog's name, so the label found is the one that
        // has to carry all 300 letters.
        QLabel* line = testing_support::find_label_containing(page, QStringLiteral("'s dose: "));
        QVERIFY(line);
        QScrollArea* scroll = scroll_of(page);
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        // Here the edge is the first pixel after the label, without the minus one used in
        // past_right_edge(), so being equal to the viewport width still fits.
        const int right = line->mapTo(scroll->viewport(), QPoint(line->width(), 0)).x();
        QVERIFY2(right <= scroll->viewport()->width(), qPrintable(QString::number(right)));
        // Wrapped over several lines rather than cut.
        QVERIFY(line->height() > 3 * line->fontMetrics().height());
    }

    void emergency_card_keeps_its_steps_in_view() {
        save_profile(QString(), QString(), UNBROKEN);
        EmergencyDialog dialog;
        // The smallest size the dialog allows is the hardest case; at a larger size a line that is
        // too wide could go unnoticed.
        dialog.resize(dialog.minimumSize());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QScrollArea* scroll = scroll_of(&dialog);
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        const QStringList past = past_right_edge(scroll->widget(), scroll->viewport());
        QVERIFY2(past.isEmpty(), qPrintable(past.join(QLatin1Char('\n'))));
        auto* vet = dialog.findChild<QLabel*>(QStringLiteral("vetLine"));
        // The breaks are zero-width: the text reads as stored.
        QCOMPARE(vet->text().remove(QChar(0x200B)), UNBROKEN + QStringLiteral(", Riverside Vets"));
        // Several line heights show that the long name was wrapped; a label that cut it would stay
        // one line high.
        QVERIFY(vet->height() > 3 * vet->fontMetrics().height());
    }

    void report_keeps_long_names_on_the_page() {
        save_profile(UNBROKEN, UNBROKEN, UNBROKEN);
        QTemporaryDir out;
        const QString path = out.filePath(QStringLiteral("report.pdf"));
        vet_report::write_pdf(path, QString());
        QProcess p;
        // With -bbox, pdftotext writes each word with the box it takes up on the page, and the
        // last "-" sends that to standard output. The tool has to be installed on the machine that
        // runs the tests.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
        // Gives false both when the program could not be started and when it takes longer than 30
        // seconds, so a missing tool fails the case here.
        QVERIFY(p.waitForFinished(30000));
        const QString boxes = QString::fromUtf8(p.readAllStandardOutput());
        // Only the first page's width is read, and words from later pages are held against it too,
        // which relies on the pages being equally wide.
        const QRegularExpression page_re(QStringLiteral("<page width=\"([\\d.]+)\""));
        const auto page = page_re.match(boxes);
        QVERIFY2(page.hasMatch(), qPrintable(boxes.left(400)));
        const double page_width = page.captured(1).toDouble();
        // Captures a word's right edge and its text: from xMax="90.5" yMax="30">Rex< it takes 90.5
        // and Rex.
        const QRegularExpression word_re(QStringLiteral("xMax=\"([\\d.]+)\"[^>]*>([^<]*)<"));
        int ws = 0;
        for (auto it = word_re.globalMatch(boxes); it.hasNext();) {
            const auto m = it.next();
            QVERIFY2(
                m.captured(1).toDouble() <= page_width,
                qPrintable(m.captured(2).left(20) + QStringLiteral(" ends at ") + m.captured(1)));
            // A name broken over lines comes out as several words, so the letters are added up
            // rather than the words compared. The total must reach 3 × 300 = 900, and may pass it
            // because other words can hold a "W".
            ws += int(m.captured(2).count(QLatin1Char('W')));
        }
        // Every letter of the three long texts is on the page: the dog's
        // name in the title, the breed and the vet in the about block.
        QVERIFY2(ws >= 3 * UNBROKEN.size(), qPrintable(QString::number(ws)));
    }
};

TAVIMOR_TEST_MAIN(TestLongText)
#include "test_long_text.moc"
