// The Learn, Sources and Support pages and their content.
#include "content/learn_content.h"
#include "content/sources_content.h"
#include "content/support_content.h"
#include "pages/learn_page.h"
#include "pages/qol_check.h"
#include "pages/sources_page.h"
#include "pages/support_page.h"
#include "test_support.h"
#include "ui/dialogs.h"
#include "ui/list_reader.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSlider>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace {
// Every link target of a rich-text document, in order.
QStringList anchors(const QTextDocument* doc) {
    // Fragments are runs of text in one format, so a link with a bold word in it comes up several
    // times in a row. Removing duplicates also merges separate links that share an address and
    // keeps the first, so callers must compare with lists or counts reduced the same way.
    QStringList out;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isAnchor())
                out.append(it.fragment().charFormat().anchorHref());
    out.removeDuplicates(); // a link split over fragments counts once
    return out;
}

// A plain substring count on the markup as written: "<h3>" finds only opening tags without
// attributes, not "</h3>" or "<h3 style=...>".
int count(const QString& html, const QString& what) {
    return static_cast<int>(html.count(what));
}

// The low window height is meant for pages whose text must overflow, because the scrolling tests
// need a bar that can move. A failed QVERIFY in here returns from this helper only; the calling
// test is marked as failed but carries on.
void show_page(QWidget& page) {
    page.resize(1000, 520);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
}
} // namespace

// Qt Test runs each private slot as a test of its own, apart from init() and
// article_titles_data(), which feeds its rows to article_titles(). The tests build their own
// pages, so a selection or scroll position never carries over from one to the next.
class TestGuidancePages final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test function, and again before each row of article_titles().
    void init() { m_dir.start(); }

    void article_titles_data();
    void article_titles();
    void articles_keep_to_their_shape();
    void learn_first_visit();
    void learn_walks_every_article();
    void learn_new_article_starts_at_top();
    void link_opens_browser_and_article_stays();
    void no_sources_no_heading();

    void sources_groups_and_links();
    void sources_page_shows_them();

    void support_topics();
    void support_walks_topics_and_check_keeps_scores();
    void support_links_and_feedback();
    void support_faq_button();

private:
    // Shared by all the tests and started anew by init(). The Sources page test asks it for the
    // data folder that the "About Tavimor" text must name.
    testing_support::DataFixture m_dir;
};

void TestGuidancePages::article_titles_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("sources");
    const QList<QPair<QString, int>> rows = {
        {"Glucose meters & sensors \u2014 what the numbers mean", 4},
        {"Understanding the numbers \u2014 target range and the nadir", 2},
        {"When a reading can't be trusted", 4},
        {"Monitoring at home \u2014 spot checks and curves", 2},
        {"Once-daily and twice-daily insulin \u2014 what's the difference", 3},
        {"Exercise, heat and other things that move glucose", 3},
        {"Urine testing \u2014 what it can and can't tell you", 2},
        {"Diet & weight \u2014 why consistency matters", 4},
        {"Protein, fibre and reading the label properly", 3},
        {"Changing your dog's food \u2014 why it's hard, and how to win the bowl", 4},
        {"Eyes & cataracts in the diabetic dog", 3},
    };
    // The row names count from 1 and the index from 0, so a failure reported for row "3" is about
    // ARTICLES().at(2).
    for (int i = 0; i < rows.size(); ++i)
        QTest::newRow(qPrintable(QString::number(i + 1)))
            << i << rows.at(i).first << rows.at(i).second;
}

void TestGuidancePages::article_titles() {
    QFETCH(int, row);
    QFETCH(QString, title);
    QFETCH(int, sources);
    // Checked before at(row), which needs an index inside the list. An article added to the
    // content must also get a row in the table above, or this fails for every row.
    QCOMPARE(learn_content::ARTICLES().size(), 11);
    const learn_content::Article& a = learn_content::ARTICLES().at(row);
    QCOMPARE(a.title, title);
    // Counts the entries as stored, so an address cited twice counts twice here, unlike in
    // anchors().
    QCOMPARE(a.sources.size(), sources);
}

void TestGuidancePages::articles_keep_to_their_shape() {
    for (const learn_content::Article& a : learn_content::ARTICLES()) {
        // Paragraphs, level-3 headings, bold, italics and lists only.
        static const QRegularExpression tag(QStringLiteral("<(/?)([a-z0-9]+)[^>]*>"));
        const QStringList allowed = {"p", "h3", "b", "i", "ul", "li"};
        // Group 1 is the optional slash and group 2 the tag's name, so "</h3>" is checked as "h3"
        // just like its opening tag, while "<br/>" gives "br" and fails. Links are not allowed
        // either, which is why the anchors found on the Learn page can be compared with the
        // article's sources alone.
        for (auto m = tag.globalMatch(a.body); m.hasNext();) {
            const auto match = m.next();
            QVERIFY2(allowed.contains(match.captured(2)),
                     qPrintable(a.title + ": " + match.captured(0)));
            // The whole tag is searched, so an allowed tag with a style attribute is refused too.
            QVERIFY2(!match.captured(0).contains("style"), qPrintable(a.title));
        }
        // The length is taken after parsing, so tags do not count and an entity such as "&amp;"
        // counts as one character. Title and sources are not part of the body and stay outside the
        // 1800 to 4200 limits, which are themselves allowed.
        QTextDocument doc;
        doc.setHtml(a.body);
        const qsizetype length = doc.toPlainText().size();
        QVERIFY2(length >= 1800 && length <= 4200,
                 qPrintable(a.title + ": " + QString::number(length)));
        QVERIFY2(count(a.body, "<h3>") >= 3, qPrintable(a.title));
        for (const auto& source : a.sources) {
            QVERIFY(!source.first.isEmpty());
            QVERIFY2(source.second.startsWith("https://"), qPrintable(source.second));
            QVERIFY(QUrl(source.second).isValid());
        }
    }
}

// Nothing is selected or shown by the test: the constructor alone must pick the first row and fill
// the reader.
void TestGuidancePages::learn_first_visit() {
    LearnPage page;
    auto* list = page.findChild<QListWidget*>("learnlist");
    auto* reader = page.findChild<QTextBrowser*>("reader");
    QVERIFY(list && reader);
    QCOMPARE(list->currentRow(), 0);
    // Long titles must wrap onto further lines in full instead of ending in an ellipsis.
    QVERIFY(list->wordWrap());
    QCOMPARE(list->textElideMode(), Qt::ElideNone);
    const QString text = reader->toPlainText();
    QVERIFY(text.startsWith("Glucose meters & sensors \u2014 what the numbers mean"));
    QVERIFY(text.contains("First, a surprising fact: a dog's blood isn't like ours"));
    QVERIFY(text.contains("Sources"));
    // The first article has four sources in the titles table, so this also says that their four
    // addresses differ.
    QCOMPARE(anchors(reader->document()).size(), 4);
}

void TestGuidancePages::learn_walks_every_article() {
    LearnPage page;
    auto* list = page.findChild<QListWidget*>("learnlist");
    auto* reader = page.findChild<QTextBrowser*>("reader");
    QCOMPARE(list->count(), 11);
    for (int row = 0; row < list->count(); ++row) {
        const learn_content::Article& a = learn_content::ARTICLES().at(row);
        QCOMPARE(list->item(row)->text(), a.title);
        // The width is fixed but the height is a lower limit, which leaves room for a title that
        // wraps over more lines.
        QCOMPARE(list->item(row)->sizeHint().width(), 232);
        QVERIFY(list->item(row)->sizeHint().height() >= 56);
        // The list reports the change at once, so the reader can be checked on the next line. For
        // row 0, already current, no change is reported and the checks see what the constructor
        // put there.
        list->setCurrentRow(row);
        QVERIFY(reader->toPlainText().startsWith(a.title));
        // Reduced in the same way as in anchors(), keeping first occurrences, so the comparison
        // covers the order of the links as well as their addresses.
        QStringList want;
        for (const auto& s : a.sources)
            want.append(s.second);
        want.removeDuplicates();
        QCOMPARE(anchors(reader->document()), want);
    }
    // Valid topics are 0 to 10, so these are the nearest wrong numbers on either side and must
    // leave the last article in place. A QListWidget gives -1 as its current row when nothing is
    // selected.
    const QString before = reader->toHtml();
    page.show_topic(-1);
    page.show_topic(11);
    QCOMPARE(reader->toHtml(), before);
}

void TestGuidancePages::learn_new_article_starts_at_top() {
    LearnPage page;
    show_page(page);
    auto* list = page.findChild<QListWidget*>("learnlist");
    QScrollBar* bar = page.findChild<QTextBrowser*>("reader")->verticalScrollBar();
    // Without something to scroll, the bar would stand at 0 throughout and the final check would
    // prove nothing.
    QVERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    list->setCurrentRow(10);
    QCOMPARE(bar->value(), 0);
}

void TestGuidancePages::link_opens_browser_and_article_stays() {
    LearnPage page;
    show_page(page);
    auto* reader = page.findChild<QTextBrowser*>("reader");
    QScrollBar* bar = reader->verticalScrollBar();
    bar->setValue(bar->maximum());
    const int where = bar->value();
    const QString html = reader->toHtml();
    const QString address = learn_content::ARTICLES().at(0).sources.at(0).second;
    // Emitting the signal stands in for a mouse click on the link. The dialogs module records the
    // address as a "url" entry, which the test reads back.
    Q_EMIT reader->anchorClicked(QUrl(address));
    const QList<dialogs::Shown> shown = dialogs::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).kind, QStringLiteral("url"));
    QCOMPARE(shown.at(0).text, address);
    QCOMPARE(reader->toHtml(), html);
    QCOMPARE(bar->value(), where);
    // With openLinks on, QTextBrowser would follow a clicked link itself and replace the article.
    QVERIFY(!reader->openLinks());
}

// Calls the document builder directly, since each article in the titles table has sources and no
// Learn page can show the case without them.
void TestGuidancePages::no_sources_no_heading() {
    const QString none = list_reader::document("T", "<p>Body</p>", "Sources", {});
    QVERIFY(!none.contains("Sources"));
    // The exact markup is compared, quotes and closing div included, so a change in how the
    // builder writes its list must be made here too.
    const QString some =
        list_reader::document("T", "<p>Body</p>", "Sources", {{"A & B", "https://x.org/"}});
    QVERIFY(some.contains("<h3 style='color:#16293b;'>Sources</h3><ul><li><a "
                          "href='https://x.org/'>A & B</a></li></ul></div>"));
}

void TestGuidancePages::sources_groups_and_links() {
    const QString& html = sources_content::SOURCES_HTML();
    QTextDocument doc;
    doc.setHtml(html);
    QStringList headings;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (b.blockFormat().headingLevel() == 3)
            headings.append(b.text());
    QCOMPARE(headings,
             QStringList({"Daily calories & feeding", "Food data",
                          "Glucose levels, targets & monitoring",
                          "The emergencies \u2014 hypoglycaemia & DKA", "Glucose meters & sensors",
                          "Insulin types & once- vs twice-daily", "Insulin handling & doses",
                          "Things that affect glucose \u2014 stress, heat & exercise",
                          "Eyes & cataracts", "Quality of life, coping & pet loss"}));
    // Counted in the raw markup, repeated addresses included. Links outnumber entries, so the two
    // totals have to be updated separately when a source is added.
    QCOMPARE(count(html, "<li>"), 28);
    QCOMPARE(count(html, "<a href="), 38);
    QVERIFY(html.startsWith("<p>"));
    for (const char* name : {"Waltham", "<b>not</b>", "<b>Learn</b>", "<b>Support</b>"})
        QVERIFY2(html.contains(QLatin1StringView(name)), name);
    static const QRegularExpression href(QStringLiteral("href='([^']*)'"));
    for (auto m = href.globalMatch(html); m.hasNext();)
        QVERIFY(m.next().captured(1).startsWith("https://"));
}

void TestGuidancePages::sources_page_shows_them() {
    SourcesPage page;
    auto* reader = page.findChild<QTextBrowser*>("reader");
    QVERIFY(reader);
    // Searched by type without a name, so a list anywhere in the page would fail this.
    QVERIFY(!page.findChild<QListWidget*>());
    QVERIFY(reader->toPlainText().startsWith("This app is built from primary veterinary"));
    // Links that share an address count once here.
    QVERIFY(anchors(reader->document()).size() >= 30);

    // "About Tavimor" gives the version and where this copy keeps the records.
    dialogs::clear();
    testing_support::click(&page, "About Tavimor");
    QCOMPARE(dialogs::shown().size(), 1);
    QCOMPARE(dialogs::shown().at(0).title, QStringLiteral("About Tavimor"));
    // The expected text below is built from the same version string, so an empty one would match
    // on both sides and go unnoticed.
    QVERIFY(!QCoreApplication::applicationVersion().isEmpty());
    QCOMPARE(dialogs::shown().at(0).text,
             QStringLiteral("Tavimor %1\n\nCare records for a dog with diabetes, and a report for "
                            "the vet. It never sets or changes the dose your vet prescribed.\n\n"
                            "Your records are kept on this computer, in %2. To keep a copy "
                            "elsewhere, make a backup on the Reports page.")
                 .arg(QCoreApplication::applicationVersion(),
                      QDir::toNativeSeparators(m_dir->data_dir())));
}

void TestGuidancePages::support_topics() {
    const QStringList titles = {"Where to turn \u2014 the community and helplines",
                                "Is my dog doing OK? \u2014 a quality-of-life check",
                                "When it's hard \u2014 coping and the difficult decision",
                                "After a loss \u2014 grief is real",
                                "Looking after yourself",
                                "Give feedback on the app"};
    const auto& topics = support_content::ARTICLES();
    QCOMPARE(topics.size(), 6);
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(topics.at(i).title, titles.at(i));
        // Only the second topic, index 1, is interactive; the others are compared with an empty
        // string.
        QCOMPARE(topics.at(i).interactive, i == 1 ? QStringLiteral("qol") : QString());
        // Addresses belong in a topic's links and not in its body, so the anchors counted in the
        // reader come from the links list.
        QVERIFY(!topics.at(i).body.contains("<a "));
    }
    QVERIFY(topics.at(1).body.isEmpty() && topics.at(1).links.isEmpty());
    QVERIFY(topics.at(0).body.contains("0800 096 6606"));
}

void TestGuidancePages::support_walks_topics_and_check_keeps_scores() {
    SupportPage page;
    show_page(page);
    auto* list = page.findChild<QListWidget*>("learnlist");
    auto* reader = page.findChild<QTextBrowser*>("reader");
    auto* stack = page.findChild<QStackedWidget*>();
    QVERIFY(list && reader && stack);
    QCOMPARE(list->count(), 6);
    QCOMPARE(stack->currentWidget(), reader);
    QVERIFY(reader->toPlainText().startsWith("Where to turn"));

    QScrollBar* bar = reader->verticalScrollBar();
    // Leaves the reader scrolled down before the check comes to the front, so that the later test
    // for 0 shows that the next topic really starts at the top.
    list->setCurrentRow(3);
    bar->setValue(bar->maximum());

    list->setCurrentRow(1);
    QCOMPARE(stack->currentWidget(), page.qol());
    // The reader keeps its last topic while the check is in front.
    QVERIFY(reader->toPlainText().startsWith("After a loss"));
    page.qol()->sliders().at(0)->setValue(2);
    page.qol()->sliders().at(6)->setValue(9);

    list->setCurrentRow(2);
    QCOMPARE(stack->currentWidget(), reader);
    QVERIFY(reader->toPlainText().startsWith("When it's hard"));
    QCOMPARE(bar->value(), 0);

    list->setCurrentRow(1);
    QCOMPARE(page.qol()->sliders().at(0)->value(), 2);
    QCOMPARE(page.qol()->sliders().at(6)->value(), 9);
    // Taken as a plain sum, the 2 and 9 set above make 11, and the other 35 must come from the
    // sliders left untouched. The expected text therefore also depends on their starting values.
    QVERIFY(page.qol()->summary_label()->text().startsWith("<b>46 out of 70.</b>"));

    const QString before = reader->toHtml();
    // One past the last topic, asked for while the check is in front: neither the visible widget
    // nor the text waiting behind it may change.
    page.show_topic(6);
    QCOMPARE(stack->currentWidget(), page.qol());
    QCOMPARE(reader->toHtml(), before);
}

void TestGuidancePages::support_links_and_feedback() {
    SupportPage page;
    auto* list = page.findChild<QListWidget*>("learnlist");
    auto* reader = page.findChild<QTextBrowser*>("reader");
    list->setCurrentRow(4);
    QVERIFY(reader->toPlainText().startsWith("Looking after yourself"));
    // A topic without links must not get the "Links" heading either.
    QVERIFY(!reader->toPlainText().contains("Links"));
    QCOMPARE(anchors(reader->document()).size(), 0);

    list->setCurrentRow(5);
    const QString text = reader->toPlainText();
    QVERIFY(text.contains("Found the monitoring tools or the diet & weight calculators useful "
                          "\u2014 or confusing? Two minutes of honest feedback helps decide what "
                          "gets improved next."));
    // Plain text puts each block on its own line, so this shows the first link directly below its
    // heading.
    QVERIFY(text.contains("Links\nGive feedback"));
    const QStringList links = anchors(reader->document());
    QCOMPARE(links.size(), 1);
    // Compared part by part, leaving the host out, so a change of host alone does not fail the
    // test.
    const QUrl url(links.at(0));
    QCOMPARE(url.scheme(), QStringLiteral("https"));
    QCOMPARE(url.path(), QStringLiteral("/tavimor/feedback"));
    QCOMPARE(url.query(), QStringLiteral("role=owner"));
    Q_EMIT reader->anchorClicked(url);
    // Takes the newest entry, so anything recorded earlier does not matter.
    QCOMPARE(dialogs::shown().last().text, links.at(0));

    list->setCurrentRow(0);
    QCOMPARE(anchors(reader->document()).size(), 2);
    QVERIFY(reader->toPlainText().contains("Links\nBlue Cross Pet Loss Support"));
}

void TestGuidancePages::support_faq_button() {
    SupportPage page;
    auto* button = qobject_cast<QPushButton*>(testing_support::find_button(&page, "FAQs"));
    QVERIFY(button);
    QCOMPARE(button->objectName(), QStringLiteral("action"));
    QCOMPARE(button->toolTip(),
             QStringLiteral("Frequently asked questions about grief, coping and support"));
    QString title;
    // Queued before the click because a modal dialog can hold mouseClick() until it closes. The
    // timer then fires in the dialog's own event loop, notes the title and closes it, which lets
    // the click return. If no modal window is active at that moment, the title stays empty and the
    // last comparison fails.
    QTimer::singleShot(0, [&title] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            title = modal->windowTitle();
            modal->close();
        }
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(title, QStringLiteral("FAQs \u2014 Support"));
}

// The .moc include that follows has to stay: a Q_OBJECT class declared in a .cpp file needs its
// generated meta-object code compiled in with it.
TAVIMOR_TEST_MAIN(TestGuidancePages)
#include "test_guidance_pages.moc"
