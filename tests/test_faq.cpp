// The FAQ sets, the pop-up's document and window, and the FAQs page.
#include "content/faq_content.h"
#include "pages/faqs_page.h"
#include "test_support.h"
#include "ui/faq_dialog.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTimer>
#include <memory>

using testing_support::plain_text_of;

namespace {
// Pins the wording and behaviour of the FAQ feature: the expected questions are copied out here by
// topic and compared with the sets the program holds. The first tests walk FAQ_SECTIONS() to check
// order, count and answer text. The next ones build HTML for the pop-up and the page from the same
// sets and look at it raw or as plain text. The last ones drive real widgets, the dialog, its
// button and the FAQs page, and read back what their browsers show. A question added, reworded or
// moved in the program must be changed in these lists too.
const QStringList MONITORING_Q = {
    "What are safe glucose levels?",
    "What is hypoglycaemia (a hypo)?",
    "What is hyperglycaemia (high glucose)?",
    "My vet has said not to test at home \u2014 is that right?",
    "Does exercise affect glucose levels?",
    "Why did my dog's reading suddenly spike?",
    "What is a glucose curve and do I need to do one?",
    "Should I run the curve at home or at the vet?",
    "What is the nadir?",
    "My dog's morning reading is high \u2014 should I increase the dose?",
    "What is a Somogyi overswing?",
};
// Order matters beyond the set comparison: index 2 is the one question allowed a three-paragraph
// answer, and the first question is what popup_window() looks for.
const QStringList INSULIN_Q = {
    "Should I inject before or after my dog eats?",
    "What if my dog refuses to eat anything at all?",
    "Why has my dog suddenly gone off food \u2014 is it something I've done?",
    "My dog was sick straight after eating \u2014 what do I do about the injection?",
    "What is a fur shot and what should I do?",
    "Why does my dog yelp or flinch when I inject?",
    "Is it safe to reuse a syringe?",
    "Can I inject an hour earlier or later than usual if something comes up?",
    "Why can't diabetes be controlled with diet alone?",
};
const QStringList DIET_Q = {
    "Why does it matter that I use the same food at the same time each day?",
    "Should I measure food by cup or by weight?",
    "What fat percentage should I look for in a food?",
    "What is dry matter basis and why does it matter?",
    "Why is fibre important in a diabetic dog's diet?",
    "My dog is losing weight even though I'm feeding enough \u2014 why?",
    "Should I feed extra to try to stop the weight loss?",
    "Can my dog still have treats?",
    "How should I switch my dog to a new food?",
    "My dog's regular food ran out \u2014 what can I use short-term?",
    "My dog has a history of pancreatitis as well as diabetes \u2014 does that change the food?",
    "Is raw feeding suitable for a diabetic dog?",
};
const QStringList WEIGHT_Q = {
    "Why does weight matter for diabetes control?",
    "How often should I weigh my dog?",
    "My dog has lost a lot of weight since diagnosis \u2014 is that normal?",
    "What is body condition score?",
    "My dog is overweight \u2014 will losing weight help?",
    "Should I reduce calories to help my dog lose weight?",
    "My dog is very thin \u2014 should I feed more to help them put weight on?",
};
// The syringe question must stay third, because content_agrees_with_the_program() reads its answer
// by index 2.
const QStringList MY_DOG_Q = {
    "What should I enter as ideal weight \u2014 and how do I know what it is?",
    "My dog has lost a lot of weight since diagnosis \u2014 which weight do I use?",
    "What is the difference between U-40 and U-100 syringes?",
    "Why does the app ask for my injection times?",
    "Should I enter my vet's prescribed dose even if I sometimes give less?",
    "Does it matter which insulin type I select?",
};
const QStringList SUPPORT_Q = {
    "Is it normal to grieve before my dog has even died?",
    "How do I know if it's the right time?",
    "I feel guilty about decisions I've made \u2014 is that normal?",
    "Should I talk to my children about it?",
    "Is losing a dog really as hard as losing a person?",
    "How long does grief last, and does it follow a pattern?",
    "Where can I find other owners who understand what this is like?",
    "Is there someone I can talk to directly, not just online?",
    "I'm exhausted by the day-to-day care \u2014 is that normal?",
    "When should I get help for myself, rather than just carrying on?",
};
const QStringList ABOUT_Q = {"What sources were researched to build this app?"};

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data is not a
// test itself but fills the table for the slot of the same name.
class TestFaq final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt calls this before each test function and again before each row of a table, so the one
    // m_dir object is started many times during a run.
    void init() { m_dir.start(); }

    void sections_data();
    void sections();
    void every_answer_is_written();
    void the_one_three_paragraph_answer();
    void content_agrees_with_the_program();

    void escaping_data();
    void escaping();
    void popup_shows_text_as_typed();
    void footer_box_only_when_given();
    void popup_window();
    void faq_button_opens_a_fresh_popup();

    void faqs_page_walks_every_topic();
    void faqs_page_ignores_rows_outside_the_list();
    void faqs_page_new_topic_starts_at_top();
    void empty_set_line();

private:
    testing_support::DataFixture m_dir;
};

// The row number is an index into FAQ_SECTIONS(), so the table fixes the order of the topics as
// well as their headings. The column names must match the QFETCH names in sections().
void TestFaq::sections_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QStringList>("questions");
    QTest::newRow("monitoring") << 0 << "Monitoring & glucose curves" << MONITORING_Q;
    QTest::newRow("insulin") << 1 << "Insulin & doses" << INSULIN_Q;
    QTest::newRow("diet") << 2 << "Diet & feeding" << DIET_Q;
    QTest::newRow("weight") << 3 << "Weight & body condition" << WEIGHT_Q;
    QTest::newRow("my dog") << 4 << "My dog \u2014 profile questions" << MY_DOG_Q;
    QTest::newRow("support") << 5 << "Support & coping" << SUPPORT_Q;
    QTest::newRow("about") << 6 << "About this app" << ABOUT_Q;
}

void TestFaq::sections() {
    QFETCH(int, row);
    QFETCH(QString, heading);
    QFETCH(QStringList, questions);
    // A failed QCOMPARE leaves the function, so a shorter section list stops here and the lookup
    // by row below can't run past its end.
    QCOMPARE(FAQ_SECTIONS().size(), 7);
    const FaqSection& s = FAQ_SECTIONS().at(row);
    QCOMPARE(s.heading, heading);
    QStringList actual;
    for (const FaqEntry& e : *s.set)
        actual.append(e.question);
    // Comparing whole lists catches a question that is missing, extra, reworded or out of order,
    // not just a wrong count.
    QCOMPARE(actual, questions);
}

void TestFaq::every_answer_is_written() {
    int total = 0;
    for (const FaqSection& s : FAQ_SECTIONS()) {
        for (const FaqEntry& e : *s.set) {
            ++total;
            // Padding doesn't count: after trimming, at least 41 characters must be left. The
            // question is the failure message, so the log names the entry at fault.
            QVERIFY2(e.answer.trimmed().size() > 40, qPrintable(e.question));
            // Plain text only: the dialog escapes it, so markup would show as typed.
            QVERIFY2(!e.answer.contains(QLatin1Char('<')), qPrintable(e.question));
            // Paragraphs are parted by an empty line, so two such breaks give three pieces and
            // pass, while a third break gives four and fails.
            QVERIFY2(e.answer.split(QStringLiteral("\n\n")).size() <= 3, qPrintable(e.question));
        }
    }
    // The seven lists above add up as 11 + 9 + 12 + 7 + 6 + 10 + 1 = 56. This number has to move
    // with them when a question is added or dropped.
    QCOMPARE(total, 56);
}

void TestFaq::the_one_three_paragraph_answer() {
    QStringList three;
    for (const FaqSection& s : FAQ_SECTIONS())
        for (const FaqEntry& e : *s.set)
            if (e.answer.split(QStringLiteral("\n\n")).size() == 3)
                three.append(e.question);
    // Exactly one entry across all topics may have three paragraphs. The layout check below
    // depends on it, as it needs an answer with a known paragraph break.
    QCOMPARE(three, QStringList{INSULIN_Q.at(2)});

    // Its paragraphs stay apart in both views: an empty line between them.
    const FaqEntry& entry = INSULIN_FAQS.at(2);
    // The last 20 characters of the first paragraph serve as an anchor for finding where that
    // paragraph ends in the rendered text.
    const QString first_end = entry.answer.section(QStringLiteral("\n\n"), 0, 0).right(20);
    const QString popup = plain_text_of(FaqDialog::build_html("Insulin & doses", INSULIN_FAQS));
    const QString page = plain_text_of(FaqsPage::topic_html("Insulin & doses", INSULIN_FAQS));
    for (const QString& text : {popup, page}) {
        const qsizetype at = text.indexOf(first_end);
        // Above zero rather than merely found, since the heading and question come before the
        // answer in both views.
        QVERIFY(at > 0);
        // Takes the two characters right after the anchor. One newline would only mean a new line,
        // while two mean that an empty line is really there.
        QCOMPARE(text.mid(at + first_end.size(), 2), QStringLiteral("\n\n"));
    }
}

void TestFaq::content_agrees_with_the_program() {
    // The syringe rule the right way round, as the profile's converter says.
    const QString syringe = MY_DOG_FAQS.at(2).answer;
    // The factors follow from the strengths: 100 / 40 = 2.5 for U-40 insulin in a U-100 syringe,
    // and 40 / 100 = 0.4 the other way round. Swapping them would turn the advice into a wrong
    // dose, so the phrases are matched word for word.
    QVERIFY(syringe.contains(QStringLiteral("draw to 2.5 times the dose number")));
    QVERIFY(syringe.contains(QStringLiteral("draws to the 12 mark")));
    QVERIFY(syringe.contains(QStringLiteral("0.4 of the dose")));
    // One mark on a U-40 syringe is 1/40 ml, which holds 2.5 units of U-100 insulin, hence the
    // overdose this sentence warns of.
    QVERIFY(syringe.contains(QStringLiteral("U-100 insulin in a U-40 syringe, gives about 2\u00bd "
                                            "times too much")));
    // The part-meal floor.
    QVERIFY(INSULIN_FAQS.at(1).answer.contains(QStringLiteral("about a third of the usual dose")));
    // The default target range of Monitoring.
    QVERIFY(MONITORING_FAQS.at(0).answer.contains(QStringLiteral("5.6 and 13.9 mmol/L")));
}

void TestFaq::escaping_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");
    // Text that already looks like an entity must have its ampersand escaped, so the reader sees
    // the typed characters and not a bare angle bracket.
    QTest::newRow("ampersand first") << "&lt;"
                                     << "&amp;lt;";
    // This row also guards the order of replacement: were the ampersand handled after the
    // brackets, "<" would become "&lt;" and then "&amp;lt;".
    QTest::newRow("angles") << "<b>Rex</b>"
                            << "&lt;b&gt;Rex&lt;/b&gt;";
    QTest::newRow("line break") << "one\ntwo"
                                << "one<br>two";
    // A carriage return with its line feed counts as one break, not two.
    QTest::newRow("windows break") << "one\r\ntwo"
                                   << "one<br>two";
    // Both breaks are kept, which is what leaves an empty line between the paragraphs of an
    // answer.
    QTest::newRow("blank line") << "one\n\ntwo"
                                << "one<br><br>two";
    QTest::newRow("plain") << "Rex"
                           << "Rex";
}

void TestFaq::escaping() {
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    QCOMPARE(FaqDialog::esc(text), escaped);
}

void TestFaq::popup_shows_text_as_typed() {
    // Special characters stand in the title, question, answer and footer alike, so a single place
    // that skips the escaping loses its "<...>" as an unknown tag and fails its own check.
    const FaqSet set = {{"Rex & <Max>?", "Give 1 < 2 & 3 > 2\nnext line"}};
    const QString plain = plain_text_of(FaqDialog::build_html("A & <B>", set, "Foot & <note>"));
    QVERIFY(plain.contains("Frequently asked questions \u2014 A & <B>"));
    QVERIFY(plain.contains("Rex & <Max>?"));
    QVERIFY(plain.contains("Give 1 < 2 & 3 > 2\nnext line"));
    QVERIFY(plain.contains("Foot & <note>"));
    // The FAQs page escapes the same way.
    const QString page = plain_text_of(FaqsPage::topic_html("T & <U>", set));
    QVERIFY(page.contains("T & <U>"));
    QVERIFY(page.contains("Rex & <Max>?"));
    QVERIFY(page.contains("Give 1 < 2 & 3 > 2\nnext line"));
}

void TestFaq::footer_box_only_when_given() {
    const QString diet_footer =
        "For more weight-related questions \u2014 ideal weight, body condition score, and weight "
        "tracking \u2014 see the Weight & body condition tab in My dog.";
    const QString with = FaqDialog::build_html("Diet & weight", DIET_FAQS, diet_footer);
    // This colour is how the test recognises the footer box. If the dialog's colour changes,
    // change it here and in the loop below together, or the check that the box is absent would
    // pass without proving anything.
    QVERIFY(with.contains("background:#f0f4f8"));
    QVERIFY(with.endsWith(FaqDialog::esc(diet_footer) + "</p></div>"));
    for (const QString& footer : {QString(), QStringLiteral("")}) {
        const QString without = FaqDialog::build_html("Monitoring", MONITORING_FAQS, footer);
        QVERIFY(!without.contains("background:#f0f4f8"));
        // With no footer the last answer has to close the document, so even an empty box after it
        // would fail.
        QVERIFY(without.endsWith(FaqDialog::esc(MONITORING_FAQS.last().answer) + "</p></div>"));
    }
}

void TestFaq::popup_window() {
    QWidget parent;
    // Declared after its parent, so it is destroyed first and the parent never deletes an object
    // that lives on the stack.
    FaqDialog dialog("Insulin & doses", INSULIN_FAQS, &parent);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("FAQs \u2014 Insulin & doses"));
    QCOMPARE(dialog.minimumWidth(), 580);
    QCOMPARE(dialog.minimumHeight(), 500);
    QCOMPARE(dialog.maximumWidth(), 720);
    auto* browser = dialog.findChild<QTextBrowser*>();
    QVERIFY(browser);
    QVERIFY(!browser->openExternalLinks());
    QVERIFY(browser->toPlainText().contains(INSULIN_Q.first()));
    auto* close = qobject_cast<QPushButton*>(testing_support::find_button(&dialog, "Close"));
    QVERIFY(close);
    QCOMPARE(close->width(), 100);
    // Uses show() rather than exec(), so no nested event loop blocks the test and the click on
    // Close can be sent from here.
    dialog.show();
    QTest::mouseClick(close, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestFaq::faq_button_opens_a_fresh_popup() {
    QWidget page;
    auto* button = new QPushButton("FAQs", &page);
    connect_faq_button(button, &page, "Support", SUPPORT_FAQS);
    QStringList seen;
    for (int round = 0; round < 2; ++round) {
        // The click below doesn't return while the modal pop-up is open, so the code that inspects
        // and closes it must be queued beforehand and runs inside the pop-up's own event loop.
        QTimer::singleShot(0, [&seen] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            auto* browser = modal->findChild<QTextBrowser*>();
            seen.append(
                modal->windowTitle() + "|" +
                (browser && browser->toPlainText().contains(SUPPORT_Q.first()) ? "ok" : "no"));
            // Ends the modal loop, which lets the click return and the next round begin. With no
            // modal window nothing is recorded, and the final comparison fails for want of an
            // entry.
            modal->close();
        });
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Two equal entries show that the button works again after its pop-up has been closed.
    QCOMPARE(seen, QStringList({"FAQs \u2014 Support|ok", "FAQs \u2014 Support|ok"}));
}

void TestFaq::faqs_page_walks_every_topic() {
    FaqsPage page;
    auto* list = page.findChild<QListWidget*>("learnlist");
    auto* reader = page.findChild<QTextBrowser*>("reader");
    QVERIFY(list && reader);
    QCOMPARE(list->width(), 260);
    QCOMPARE(list->count(), 7);
    // The first topic shows at once.
    QVERIFY(reader->toPlainText().startsWith("Monitoring & glucose curves"));
    for (int row = 0; row < list->count(); ++row) {
        const FaqSection& s = FAQ_SECTIONS().at(row);
        QCOMPARE(list->item(row)->text(), s.heading);
        QCOMPARE(list->item(row)->sizeHint().width(), 232);
        QVERIFY(list->item(row)->sizeHint().height() >= 56);
        // Selects a topic through the list, not through show_topic(). The text is read straight
        // afterwards without running events, so the reader must be updated within this call.
        list->setCurrentRow(row);
        const QString text = reader->toPlainText();
        // Starting with the new heading means the previous topic was replaced, not added to.
        QVERIFY(text.startsWith(s.heading));
        for (const FaqEntry& e : *s.set)
            QVERIFY2(text.contains(e.question), qPrintable(e.question));
    }
}

void TestFaq::faqs_page_ignores_rows_outside_the_list() {
    FaqsPage page;
    auto* reader = page.findChild<QTextBrowser*>("reader");
    const QString before = reader->toHtml();
    // Qt's list reports -1 when no row is current, and 7 is one past the last valid index, 6. Both
    // must leave the reader as it was.
    page.show_topic(-1);
    page.show_topic(7);
    // Compares HTML rather than plain text, so a change in formatting alone would show too.
    QCOMPARE(reader->toHtml(), before);
}

void TestFaq::faqs_page_new_topic_starts_at_top() {
    FaqsPage page;
    page.resize(900, 500);
    page.show();
    // The scroll range depends on the laid-out size, so the window has to be on screen before the
    // bar is looked at.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto* list = page.findChild<QListWidget*>("learnlist");
    auto* reader = page.findChild<QTextBrowser*>("reader");
    list->setCurrentRow(2); // the longest set
    QScrollBar* bar = reader->verticalScrollBar();
    // Without something to scroll, the bar would rest at 0 anyway and the checks below would prove
    // nothing.
    QVERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    list->setCurrentRow(0);
    QCOMPARE(bar->value(), 0);
    // The same again in the other direction, from the 11 questions of row 0 back to the 12 of row
    // 2.
    bar->setValue(bar->maximum());
    list->setCurrentRow(2);
    QCOMPARE(bar->value(), 0);
}

void TestFaq::empty_set_line() {
    const QString text = plain_text_of(FaqsPage::topic_html("Nothing & more", {}));
    QCOMPARE(text, QStringLiteral("Nothing & more\nNo questions here yet."));
    // The plain text above can't tell italics from normal type, so the markup of the line is
    // checked separately.
    QVERIFY(FaqsPage::topic_html("x", {}).contains("<p><i>No questions here yet.</i></p>"));
}

// The .moc file is included after this because the Q_OBJECT class is defined in a .cpp file, and
// its generated code needs to see that definition.
TAVIMOR_TEST_MAIN(TestFaq)
#include "test_faq.moc"
