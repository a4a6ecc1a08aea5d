// What an owner reads about insulin, food and hypos, gathered the way it is
// shown: every page of the main window as built, each FAQ pop-up and the
// Emergency card opened from their buttons, every topic of the list-and-reader
// pages, and the vet report's document. The safety wording stands where it
// belongs, the wording it replaced is nowhere, and the figures the guidance
// quotes are the ones the calculators work with.
#include "app/main_window.h"
#include "food/nutrition.h"
#include "pages/insulin_page.h"
#include "pages/profile_page.h"
#include "pages/vet_report.h"
#include "store/numbers.h"
#include "store/storage.h"
#include "test_support.h"
#include "ui/dialogs.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

using testing_support::plain_text_of;
using testing_support::ProfileBuilder;
using testing_support::shown_text;
namespace {

// Every text a person can read in a widget tree, shown or waiting to be
// shown (a hidden note still counts: it appears when its case comes up).
QStringList texts_of(const QWidget* root) {
    // The texts come out grouped by widget kind, not in reading order. An expected phrase that
    // runs across two widgets can therefore match only when both are of the same kind and next to
    // each other in findChildren order, as the label pairs of the reading table are.
    QStringList out;
    // Blank texts are dropped, so a place that held only empty labels counts as empty when
    // initTestCase() checks what was reached.
    auto add = [&out](const QString& text) {
        if (!text.trimmed().isEmpty())
            out.append(text);
    };
    for (const QLabel* l : root->findChildren<QLabel*>())
        add(shown_text(l));
    for (const QAbstractButton* b : root->findChildren<QAbstractButton*>())
        add(b->text());
    // This reads only the document the editor holds at this moment. Pages that swap articles in
    // one reader need gather() to step through their topics.
    for (const QTextEdit* t : root->findChildren<QTextEdit*>())
        add(t->toPlainText());
    // Tab titles, list rows and combo choices are item data, not child labels, so the label search
    // above can't find them and they are read by index. For a combo box that includes the choices
    // not currently selected.
    for (const QTabWidget* t : root->findChildren<QTabWidget*>())
        for (int i = 0; i < t->count(); ++i)
            add(t->tabText(i));
    for (const QListWidget* l : root->findChildren<QListWidget*>())
        for (int i = 0; i < l->count(); ++i)
            add(l->item(i)->text());
    for (const QComboBox* c : root->findChildren<QComboBox*>())
        for (int i = 0; i < c->count(); ++i)
            add(c->itemText(i));
    return out;
}

// Clicks a button that opens a modal dialog and returns the dialog's texts.
QStringList texts_of_popup(QAbstractButton* button) {
    // A modal dialog runs its own event loop inside the click, so nothing after mouseClick() runs
    // until the dialog closes. The zero timer is therefore queued first: it fires inside that
    // loop, reads the dialog and closes it.
    QStringList seen;
    QTimer::singleShot(0, [&seen] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            seen = texts_of(modal);
            // The window title isn't the text of any child widget, so it is added by hand.
            seen.prepend(modal->windowTitle());
            // Closing ends the dialog's loop and lets mouseClick() return; without it the test
            // would hang here. The texts are already copied into strings by then.
            modal->close();
        }
    });
    QTest::mouseClick(button, Qt::LeftButton);
    return seen;
}

// Call this only after a DataFixture has been started, so that the profile goes into the test's
// own folder. The dose of 6.0 matters: quoted_figures_match_the_calculators() expects the helper
// to make 2 units of it, so changing it means changing that expected text too.
void save_dog() {
    ProfileBuilder()
        .name(QStringLiteral("Bea"))
        .insulin(QStringLiteral("Twice a day, with meals (Caninsulin, Vetsulin, and similar)"))
        .dose(QStringLiteral("6.0"))
        .schedule(QStringLiteral("Twice daily"))
        .set(QStringLiteral("vet_name"), QStringLiteral("Dr Ana Ruiz"))
        .set(QStringLiteral("vet_phone"), QStringLiteral("555 1234"))
        .save();
}

// Texts by where they are shown.
using Corpus = QMap<QString, QStringList>;

// The order matters. The profile is saved before the window is built, and the slider, chips and
// topics are worked before the whole window is read for "pages". Places overlap: the insulin
// page's texts turn up again under "pages", because it is a child of the same window.
Corpus gather() {
    Corpus corpus;
    save_dog();
    MainWindow window;
    window.resize(1280, 900);
    window.show();
    testing_support::all_pages(window);
    // Lets the event loop run briefly, so that events queued by showing the window and its pages
    // are handled before anything is read.
    QTest::qWait(1);

    // The part-meal helper with nothing eaten shows its zero-meal message.
    auto* insulin = window.findChild<InsulinDosesPage*>();
    // QVERIFY can't be used here, because it returns without a value and this function has to
    // return a Corpus. qFatal stops the run instead of letting a null page be used below.
    if (!insulin)
        qFatal("no Insulin & doses page");
    // The zero-meal row looks for a message that belongs to an empty meal, so the slider has to be
    // at 0 before the page's texts are taken on the next line.
    insulin->findChild<QSlider*>(QStringLiteral("mealSlider"))->setValue(0);
    corpus[QStringLiteral("insulin")] = texts_of(insulin);

    // Every Diet target profile once, so each table has been shown.
    for (auto* chips : window.findChildren<QWidget*>(QStringLiteral("profileChips")))
        for (auto* chip : chips->findChildren<QPushButton*>()) {
            // The table lies outside the row of chips, so the chips' parent is read after each
            // click. The texts are appended, since the next click changes what is shown.
            QTest::mouseClick(chip, Qt::LeftButton);
            corpus[QStringLiteral("diet targets")] += texts_of(chips->parentWidget());
        }

    // Every topic of the list-and-reader pages (FAQs, Learn, Support).
    for (QListWidget* list : window.findChildren<QListWidget*>(QStringLiteral("learnlist"))) {
        // Climbs to the nearest ancestor that contains a reader, so that each list is paired with
        // the reader of its own page and not with that of another list-and-reader page.
        QWidget* page = list->parentWidget();
        while (page && !page->findChild<QTextEdit*>(QStringLiteral("reader")))
            page = page->parentWidget();
        // Selecting a row is what puts its article in the reader, so the text is copied before the
        // next row replaces it.
        for (int row = 0; row < list->count(); ++row) {
            list->setCurrentRow(row);
            for (const QTextEdit* reader : page->findChildren<QTextEdit*>(QStringLiteral("reader")))
                corpus[QStringLiteral("readers")] += reader->toPlainText();
        }
    }

    // Every page as built, Sources included.
    corpus[QStringLiteral("pages")] = texts_of(&window);

    // The pop-ups: each page's FAQs and the header's Emergency card.
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
        if (b->text() == QLatin1String("FAQs"))
            corpus[QStringLiteral("faq popups")] += texts_of_popup(b);
    // This button is found by its object name, while the FAQ buttons are matched by their caption
    // because there are several of them. A new caption for those would leave "faq popups" empty,
    // and initTestCase() would fail on it.
    corpus[QStringLiteral("emergency")] =
        texts_of_popup(window.findChild<QAbstractButton*>(QStringLiteral("emergency")));

    // The vet report's document, as printed.
    const report_content::Content content = report_content::load();
    // The report is made as HTML and turned into plain text, so that tags can't split a phrase the
    // tests look for.
    corpus[QStringLiteral("vet report")] = {plain_text_of(vet_report::html(
        content, report_content::dog_name(content.profile), false, false, QString(), QString()))};

    // Whatever message boxes came up on the way.
    for (const dialogs::Shown& s : dialogs::shown())
        corpus[QStringLiteral("message boxes")] += s.title + QLatin1Char('\n') + s.text;
    // The corpus holds only strings, so it stays valid after the window and its pages are
    // destroyed on return.
    return corpus;
}

// All the texts of one place, one after another.
QString joined(const QStringList& texts) {
    // The line break keeps neighbouring texts apart for patterns written with plain spaces: a
    // number ending one text can't join words starting the next. stands_where_it_belongs() undoes
    // this on purpose by making all spacing single.
    return texts.join(QStringLiteral("\n"));
}

} // namespace

// Qt Test calls initTestCase() first, and a slot ending in _data supplies the rows for the test of
// the same name. The three tests only read m_corpus, so they don't depend on each other's order.
class TestSafetyWording final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void stands_where_it_belongs_data();
    void stands_where_it_belongs();
    void retired_wording_is_gone_data();
    void retired_wording_is_gone();
    void quoted_figures_match_the_calculators();

private:
    Corpus m_corpus; // gathered once, in a data folder of its own
};

// A failure here makes Qt Test skip the remaining tests, so they never pass or fail on a
// half-gathered corpus. "message boxes" is left out of the list of places because a walk may bring
// up none.
void TestSafetyWording::initTestCase() {
    {
        // The folder must be started before gather() saves the profile and builds the pages. The
        // inner scope gives it up once the strings are held, so later tests can start folders of
        // their own.
        testing_support::DataFixture dir;
        dir.start();
        m_corpus = gather();
    }
    // Everything was reached: the walk itself is part of what is tested.
    for (const char* place :
         {"insulin", "diet targets", "readers", "pages", "faq popups", "emergency", "vet report"})
        QVERIFY2(!m_corpus.value(QString::fromLatin1(place)).isEmpty(), place);
}

// Each row names a corpus key and a phrase that must occur there. A misspelt key gives an empty
// text and so a failing row, not a silent pass.
void TestSafetyWording::stands_where_it_belongs_data() {
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("text");

    // Shared by five rows: the safety note, two FAQs, the Learn topic on changing food and the
    // Sources entry. It starts in lower case because the comparison is case-sensitive and the
    // phrase stands in mid-sentence. Rewording it means rewording all five places.
    const QString trigger =
        QStringLiteral("if your dog refuses a whole meal, eats poorly at a second meal in a row, "
                       "or seems at all unwell, phone your vet");
    const QString insulin = QStringLiteral("insulin");
    // One wording for ketones, and every retelling of the hypo steps ends
    // with the next dose.
    const QString same_day = QStringLiteral("phone your vet straight away (the same day)");
    // The full stop is part of the check: the sentence has to end at "(the same day)" with nothing
    // added after it. The banner row below leaves it off, so there more words may follow.
    QTest::newRow("ketones: the emergency card")
        << "emergency" << QStringLiteral("on a urine strip, ") + same_day + QLatin1Char('.');
    QTest::newRow("ketones: the emergency card's banner")
        << "emergency" << QStringLiteral("High blood sugar / ketones \u2014 ") + same_day;
    QTest::newRow("ketones: Learn")
        << "readers"
        << QStringLiteral("Ketones over 'trace' on a urine strip mean ") + same_day +
               QLatin1Char('.');
    QTest::newRow("ketones: the part-meal card")
        << insulin << QStringLiteral("with ketones over 'trace', ") + same_day;
    QTest::newRow("ketones: the high-glucose FAQ")
        << "readers" << QStringLiteral("ketoacidosis (DKA), so ") + same_day + QLatin1Char('.');
    // Used for the two retellings only. The card's own step says "next insulin dose" and starts a
    // sentence, so the row for steps 5 and 6 spells it out separately.
    const QString next_dose = QStringLiteral("don't give the next dose until your vet has said so");
    QTest::newRow("hypo steps retold: the hypo FAQ")
        << "readers" << QStringLiteral("When in doubt, treat \u2014 and ") + next_dose;
    QTest::newRow("hypo steps retold: Learn")
        << "readers"
        << QStringLiteral("go to the nearest emergency vet now \u2014 and ") + next_dose;
    // The advice keeps its one exception here; the absolute form, "Never change the dose because
    // of a single", is refused everywhere by a row of retired_wording_is_gone_data().
    QTest::newRow("one reading: Learn")
        << "readers"
        << QStringLiteral("Don't change the dose yourself because of one reading \u2014 the only "
                          "exception is a pre-injection check your vet has set up.");
    // Found only because gather() set the meal slider to 0 before reading the page. Its "roughly a
    // third of the usual dose" is also picked up by quoted_figures_match_the_calculators(), so the
    // fraction is tied to the helper's arithmetic.
    QTest::newRow("zero-meal message")
        << insulin
        << QStringLiteral(
               "Your dog ate nothing, or almost nothing: don't give the usual dose. Check for hypo "
               "signs, test the glucose if you can and a urine strip for ketones, and phone your "
               "vet before giving any insulin \u2014 unless your vet has already told you what to "
               "give when your dog won't eat. If their rule is a reduced dose, this helper's rule "
               "works out at roughly a third of the usual dose: a diabetic dog still needs some "
               "insulin with no food, because the liver keeps releasing glucose, and stopping "
               "insulin altogether risks ketoacidosis.");
    // The comma after "hasn't eaten" is significant: the same words closed by a full stop are
    // retired wording, since the rule would then stop before saying to phone the vet.
    QTest::newRow("bold rule under the reading table")
        << insulin
        << QStringLiteral("Never give insulin to a dog showing hypo signs. If your dog hasn't "
                          "eaten, don't give the usual dose \u2014 phone your vet first, unless "
                          "they have already told you what to give.");
    QTest::newRow("part-meal hint")
        << insulin
        << QStringLiteral("Use this only with a part-meal rule your vet has agreed with you.");
    QTest::newRow("safety note trigger") << insulin << trigger;
    // The two units go together at about 18 mg/dL to 1 mmol/L, with some figures rounded: 11 × 18
    // = 198, given as 200, and 9 × 18 = 162, given as 160, while 8 gives 144 and 5.5 gives 99. A
    // changed limit has to change in both units.
    QTest::newRow("reading guide opening")
        << insulin
        << QStringLiteral("Only if your vet uses a pre-injection check: Before you inject, the "
                          "reading should be above 11 mmol/L (200 mg/dL).");
    // Reading and guide of each row, as the table reads them out.
    QTest::newRow("row 11+") << insulin
                             << QStringLiteral(
                                    "11 mmol/L+\u00a0 (200+ mg/dL)\nGive the usual dose");
    // The reading and its guide are separate texts, hence the line break. The no-break space also
    // counts as spacing, so simplified() turns it and the space after it into one on both sides of
    // the comparison.
    QTest::newRow("row 9-11") << insulin
                              << QStringLiteral("9\u201311 mmol/L\u00a0 (160\u2013200 mg/dL)\nGive "
                                                "\u00be of the dose");
    QTest::newRow("row 8-9") << insulin
                             << QStringLiteral("8\u20139 mmol/L\u00a0 (144\u2013160 mg/dL)\nGive "
                                               "\u00bd of the dose");
    QTest::newRow("row 5.5-8") << insulin
                               << QStringLiteral(
                                      "5.5\u20138 mmol/L\u00a0 (99\u2013144 mg/dL)\nGive "
                                      "\u00bc of the dose");
    // The hypo note names its own figure, 3.3, between the row's 5.5 and "treat for hypo". That is
    // what keeps this row clear of the retired patterns, so the 3.3 can't be dropped from the
    // wording. The closing words are also how the bold rule begins.
    QTest::newRow("row below 5.5")
        << insulin
        << QStringLiteral(
               "Below 5.5 mmol/L\u00a0 (below 99 mg/dL)\nDo not inject \u2014 phone your "
               "vet\nBelow 3.3 mmol/L (60 mg/dL), or any hypo signs: treat for hypo now "
               "\u2014 the red Emergency button shows what to do.\nNever give insulin");

    const QString emergency = QStringLiteral("emergency");
    QTest::newRow("hypo step 1")
        << emergency
        << QStringLiteral(
               "Rub honey or glucose syrup onto the gums now \u2014 about a teaspoon for "
               "every 5 kg (10 lb) of body weight. Never pour liquid into the mouth (it "
               "can be breathed into the lungs), and mind your fingers: a dog that is "
               "fitting or confused can bite without meaning to.");
    // Both steps are in one phrase, so the row fails if they are swapped or if another text comes
    // between them.
    QTest::newRow("hypo steps 5 and 6, in order")
        << emergency
        << QStringLiteral("Phone your vet straight away for advice \u2014 your dog may need to be "
                          "seen. Don't give the next insulin dose until your vet has said so.\n"
                          "If your dog is still collapsed or fitting after a few minutes, or you "
                          "can't reach your vet, go to the nearest emergency vet now \u2014 keep "
                          "rubbing honey on the gums on the way.");

    const QString faqs = QStringLiteral("faq popups");
    QTest::newRow("FAQ: refuses to eat, trigger") << faqs
                                                  << (QStringLiteral("Whatever your vet's "
                                                                     "rule, ") +
                                                      trigger + QLatin1Char('.'));
    QTest::newRow("FAQ: refuses to eat, no usual dose")
        << faqs
        << QStringLiteral("Don't give the usual dose. Check for hypo signs, test the glucose if "
                          "you can and a urine strip for ketones, and phone your vet before giving "
                          "any insulin \u2014 unless your vet has already told you what to give "
                          "when your dog won't eat.");
    QTest::newRow("FAQ: gone off food, trigger")
        << faqs << (QStringLiteral("But ") + trigger + QStringLiteral(": loss of appetite"));
    QTest::newRow("FAQ: sick after the injection")
        << faqs
        << QStringLiteral("Don't give any extra insulin to make up for it, and ask your vet before "
                          "the next dose.");
    QTest::newRow("FAQ: treats with meals")
        << faqs
        << QStringLiteral("give them with meals, not between them, unless your vet agrees "
                          "otherwise");
    // The four nutrients are named on purpose: the broader claim, "Every figure on the Diet &
    // weight page", is one of the retired wordings.
    QTest::newRow("FAQ: what is on a DMB basis")
        << faqs
        << QStringLiteral("Every fat, protein, fibre and carb figure on the Diet & weight page is "
                          "on a DMB basis");
    QTest::newRow("FAQ: many vets feed first")
        << faqs << QStringLiteral("many vets ask you to feed first");
    // The amount per 5 kg and the bite warning are told in three places, each in its own words:
    // the Emergency card, this FAQ and Learn. Each has its own row, so a change to the advice has
    // to reach all three texts and all three rows.
    QTest::newRow("FAQ: hypo amount and bite")
        << faqs
        << QStringLiteral("about a teaspoon for every 5 kg (10 lb) of body weight \u2014 and never "
                          "pour liquid into the mouth. Mind your fingers: a dog that is fitting or "
                          "confused can bite without meaning to.");
    QTest::newRow("FAQ: hypo emergency vet")
        << faqs
        << QStringLiteral("If your dog is still collapsed or fitting after a few minutes, or you "
                          "can't reach your vet, go to the nearest emergency vet now.");

    const QString readers = QStringLiteral("readers");
    QTest::newRow("Learn: hypo amount and bite")
        << readers
        << QStringLiteral("about a teaspoon for every 5 kg (10 lb) of body weight, never poured "
                          "into the mouth, and mind your fingers, because a dog that is fitting or "
                          "confused can bite without meaning to.");
    QTest::newRow("Learn: hypo emergency vet")
        << readers
        << QStringLiteral("If your dog is still collapsed or fitting after a few minutes, or you "
                          "can't reach your vet, go to the nearest emergency vet now.");
    QTest::newRow("Learn: many vets feed first")
        << readers << QStringLiteral("Many vets ask you to feed first");
    QTest::newRow("Learn: changing food, trigger") << readers << trigger;
    // The Sources entry has no key of its own; it is read from the whole window under "pages".
    QTest::newRow("Sources: a dog that won't eat")
        << QStringLiteral("pages")
        << (QStringLiteral("A dog that won't eat \u2014 ") + trigger +
            QStringLiteral(": When a diabetic pet is vomiting or not eating"));
}

// All texts of the place become one line, so a phrase may run over several texts. A label ending
// "(200+ mg/dL)" followed by one reading "Give the usual dose" matches the row that has a line
// break between them. Letter case still has to agree.
void TestSafetyWording::stands_where_it_belongs() {
    QFETCH(QString, place);
    QFETCH(QString, text);
    // Compared with all spacing made single: how a table's cells or a
    // paragraph's lines are broken is layout, not wording.
    const QString all = joined(m_corpus.value(place)).simplified();
    QVERIFY2(all.contains(text.simplified()), qPrintable(place + QStringLiteral(": ") + text));
}

// There is no place column, because retired wording must be absent from the whole corpus.
void TestSafetyWording::retired_wording_is_gone_data() {
    QTest::addColumn<QRegularExpression>("pattern");
    // Case is ignored so that a phrase is caught at the start of a sentence as well as inside one,
    // and the dot also matches line breaks, so the distance patterns can reach across the lines of
    // one text.
    const auto re = [](const QString& p) {
        return QRegularExpression(p, QRegularExpression::CaseInsensitiveOption |
                                         QRegularExpression::DotMatchesEverythingOption);
    };
    QTest::newRow("the bold rule ending \"hasn't eaten.\"")
        << re(QStringLiteral("hasn't eaten\\."));
    QTest::newRow("\"more than twelve hours\"") << re(QStringLiteral("more than twelve hours"));
    // 5.5 mmol/L is a reason not to inject, not a hypo: no "treat for hypo"
    // with 5.5 the nearest figure on either side.
    QTest::newRow("\"treat for hypo\" after 5.5")
        << re(QStringLiteral("5\\.5(?:(?!\\d\\.\\d).){0,120}treat for hypo"));
    // Both distance patterns step forward one character at a time, up to 120, and stop at any
    // figure of the form digit, point, digit. In "Below 5.5 ... Below 3.3 mmol/L ... treat for
    // hypo" the walk from 5.5 stops at 3.3, so there is no match. Without the 3.3 it would reach
    // "treat for hypo" and the test would fail.
    QTest::newRow("\"treat for hypo\" before 5.5")
        << re(QStringLiteral("treat for hypo(?:(?!\\d\\.\\d).){0,120}5\\.5"));
    QTest::newRow("\"most vets\" feed first") << re(QStringLiteral("most vets ask you to feed"));
    QTest::newRow("every Diet figure on DMB")
        << re(QStringLiteral("Every figure on the Diet & weight page"));
    QTest::newRow("a call only at a second refusal")
        << re(QStringLiteral("phone your vet if it refuses a second"));
    QTest::newRow("ketones: the vet only today")
        << re(QStringLiteral("ketones \u2014 phone the vet today"));
    QTest::newRow("a single reading, never")
        << re(QStringLiteral("Never change the dose because of a single"));
}

// Texts are tried one by one, not joined, so the end of one label and the start of the next can't
// form a retired phrase by accident.
void TestSafetyWording::retired_wording_is_gone() {
    QFETCH(QRegularExpression, pattern);
    for (auto it = m_corpus.cbegin(); it != m_corpus.cend(); ++it)
        for (const QString& text : it.value()) {
            // The failure message gives the place and the words that matched, which matters
            // because a pattern can span far more than its fixed words.
            const QRegularExpressionMatch m = pattern.match(text);
            QVERIFY2(!m.hasMatch(), qPrintable(it.key() + QStringLiteral(": ") + m.captured()));
        }
}

// Each part collects figures from the gathered wording with a pattern and compares them with what
// the code works out. The minimum counts are needed because a loop over no matches would pass
// without checking anything.
void TestSafetyWording::quoted_figures_match_the_calculators() {
    QStringList all_texts;
    for (const QStringList& texts : std::as_const(m_corpus))
        all_texts += texts;
    const QString all = joined(all_texts);

    // A third: a dog that ate nothing, on a dose of 6, gets 2 from the helper
    // (shown only as what to give if the vet has said so), and every text
    // that speaks of the floor calls it a third.
    {
        // The folder used by initTestCase() is gone by now, so the dog is saved again in a new one
        // before the page is built. With nothing eaten, the dose of 6 comes out as 6 / 3 = 2
        // units.
        testing_support::DataFixture dir;
        dir.start();
        save_dog();
        InsulinDosesPage page;
        page.findChild<QSlider*>(QStringLiteral("mealSlider"))->setValue(0);
        QCOMPARE(
            page.findChild<QLabel*>(QStringLiteral("onlyIfVetSaid"))->text(),
            QStringLiteral("Only if your vet has told you to: 2 units (a third of the dose)."));
    }
    // The pattern accepts other fractions and percentages too. A text saying "about 25% of the
    // usual dose" is then captured and fails the comparison, where a pattern for "a third" alone
    // would pass over it.
    const QRegularExpression floor(
        QStringLiteral("(?:about|roughly) (a \\w+|\\w+ percent|\\d+ ?%) of the usual dose"));
    int floors = 0;
    for (auto it = floor.globalMatch(all); it.hasNext(); ++floors)
        QCOMPARE(it.next().captured(1), QStringLiteral("a third"));
    QVERIFY(floors >= 2); // the helper's message and the FAQ

    // 2.5 ×: every "an N-unit dose draws to M" is what the profile's syringe
    // converter says for N.
    const QRegularExpression draw(QStringLiteral("(\\d+)-unit dose draws to (?:the )?(\\d+)"));
    int draws = 0;
    for (auto it = draw.globalMatch(all); it.hasNext(); ++draws) {
        // The first capture is the dose and the second the mark to draw to. With the factor of
        // 2.5, a text saying that a 4-unit dose draws to 10 needs the converter's answer for 4 to
        // contain "draw to <b>10</b>"; the tags are there because that answer is markup.
        const QRegularExpressionMatch m = it.next();
        QVERIFY(ProfilePage::syringe_text(m.captured(1).toDouble())
                    .contains(QStringLiteral("draw to <b>%1</b>").arg(m.captured(2))));
    }
    QVERIFY(draws >= 2); // the handling card and the syringe FAQ
    // The factor itself is written in two ways, with the multiplication sign and with the word
    // "times", and both must be present.
    QVERIFY(all.contains(QStringLiteral("2.5 \u00d7 the dose number")));
    QVERIFY(all.contains(QStringLiteral("2.5 times the dose number")));

    // 5.6–13.9: every target range the guidance quotes is the one a fresh
    // Monitoring page starts with.
    {
        // No profile is saved in this folder, so the two boxes show the page's starting values and
        // not a range kept from earlier.
        testing_support::DataFixture dir;
        dir.start();
        MainWindow window;
        testing_support::all_pages(window);
        const auto* lo = window.findChild<QDoubleSpinBox*>(QStringLiteral("targetLow"));
        const auto* hi = window.findChild<QDoubleSpinBox*>(QStringLiteral("targetHigh"));
        QVERIFY(lo && hi);
        // The unit is part of the pattern, so ranges quoted in mg/dL are left out and can't be
        // compared with boxes that hold mmol/L.
        const QRegularExpression range(
            QStringLiteral("between (\\d+(?:\\.\\d+)?) and (\\d+(?:\\.\\d+)?) mmol/L"));
        int ranges = 0;
        for (auto it = range.globalMatch(all); it.hasNext(); ++ranges) {
            // The figures are compared as numbers, so "between 5.6 and 13.9 mmol/L" gives 5.6 for
            // the low box and 13.9 for the high one, however many decimals the text shows.
            const QRegularExpressionMatch m = it.next();
            QCOMPARE(m.captured(1).toDouble(), lo->value());
            QCOMPARE(m.captured(2).toDouble(), hi->value());
        }
        QVERIFY(ranges >= 2); // the FAQ and the Learn article
    }

    // Fibre words start at the Diet targets' own thresholds.
    const QRegularExpression target(
        QStringLiteral("(High|Moderate) \\(\u2265(\\d+(?:\\.\\d+)?)%\\)"));
    QStringList levels;
    // Only the Diet target tables are searched. They contain the thresholds of each profile
    // because gather() clicked through all the chips.
    for (auto it = target.globalMatch(joined(m_corpus.value(QStringLiteral("diet targets"))));
         it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString word = m.captured(1).toLower();
        const double at = m.captured(2).toDouble();
        QCOMPARE(nutrition::fibre_level(at), word);
        // Checks that the word starts exactly at the threshold. If a table said "Moderate (≥3%)",
        // then 3 would have to give "moderate" and 2.99 some other word.
        QVERIFY(nutrition::fibre_level(at - 0.01) != word);
        levels.append(word);
    }
    // The same level can appear for several profiles, in any order, so the list is reduced and
    // sorted before it is compared. The comparison also proves that both words were met, so the
    // loop can't have passed on nothing.
    levels.removeDuplicates();
    levels.sort();
    QCOMPARE(levels, QStringList({QStringLiteral("high"), QStringLiteral("moderate")}));
}

// The class with Q_OBJECT is defined in this .cpp file, so its moc output has to be included here,
// below the class, for the slots to be found and linked.
TAVIMOR_TEST_MAIN(TestSafetyWording)
#include "test_safety_wording.moc"
