// The quality-of-life check: its verdict rules and the check on screen.
#include "content/support_content.h"
#include "pages/qol_check.h"
#include "pages/support_page.h"
#include "test_support.h"

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <memory>

namespace {
const QString POSITIVE = "Taken together, these answers paint a reasonably positive picture.";
const QString DIFFICULT = "Several areas look difficult at the moment.";
const QString MIDDLE = "Some areas look harder than others.";
const QString VERY_LOW =
    "Even one area being very low \u2014 pain especially \u2014 is worth a vet "
    "conversation on its own.";
const QString CLOSING = "<br><br><i>This is only a reflection to help you and your vet \u2014 it "
                        "isn\u2019t a verdict.</i>";
} // namespace

// The verdict is tested at two levels: score lists go straight into QolCheck::summary, then real
// sliders and a whole SupportPage show that the window keeps up with it. Because a Q_OBJECT class
// is declared here in a .cpp file, its moc output has to be included at the end, or the test won't
// link.
class TestQol final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before each test function and again before each data row.
    void init() { m_dir.start(); }
    void verdicts_data();
    void verdicts();
    void check_on_screen();
    void redraws_cleanly_after_topic_switch_and_scroll();

private:
    testing_support::DataFixture m_dir;
};

// The rows sit on both sides of the limits. Positive starts at 45 points, but one score of 0 or 2
// rules it out even at 60 or 62. Difficult comes at 28 points, or with three scores of 3 whatever
// the total. The very-low sentence is decided apart from the verdict: a 2 brings it, a 3 doesn't.
void TestQol::verdicts_data() {
    QTest::addColumn<QList<int>>("scores");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<bool>("very_low");
    QTest::newRow("start: all 7") << QList<int>{7, 7, 7, 7, 7, 7, 7} << 49 << POSITIVE << "#1f7a4d"
                                  << false;
    QTest::newRow("hurt 0, rest 10")
        << QList<int>{0, 10, 10, 10, 10, 10, 10} << 60 << MIDDLE << "#34495e" << true;
    QTest::newRow("three at 3") << QList<int>{10, 10, 10, 10, 3, 3, 3} << 49 << DIFFICULT
                                << "#b9770f" << false;
    QTest::newRow("all 4: 28 is enough")
        << QList<int>{4, 4, 4, 4, 4, 4, 4} << 28 << DIFFICULT << "#b9770f" << false;
    QTest::newRow("all 5, one 9") << QList<int>{5, 5, 5, 9, 5, 5, 5} << 39 << MIDDLE << "#34495e"
                                  << false;
    QTest::newRow("all 0") << QList<int>{0, 0, 0, 0, 0, 0, 0} << 0 << DIFFICULT << "#b9770f"
                           << true;
    QTest::newRow("45 with no low")
        << QList<int>{7, 7, 7, 6, 6, 6, 6} << 45 << POSITIVE << "#1f7a4d" << false;
    QTest::newRow("44 with no low")
        << QList<int>{7, 7, 6, 6, 6, 6, 6} << 44 << MIDDLE << "#34495e" << false;
    // One point above the 28 that is enough for the difficult verdict, and one low score short of
    // the three that also lead there.
    QTest::newRow("29, two low") << QList<int>{3, 3, 5, 5, 5, 4, 4} << 29 << MIDDLE << "#34495e"
                                 << false;
    QTest::newRow("a 4 is not low")
        << QList<int>{4, 10, 10, 10, 10, 10, 10} << 64 << POSITIVE << "#1f7a4d" << false;
    QTest::newRow("one 2 is very low")
        << QList<int>{2, 10, 10, 10, 10, 10, 10} << 62 << MIDDLE << "#34495e" << true;
}

void TestQol::verdicts() {
    QFETCH(QList<int>, scores);
    QFETCH(int, total);
    QFETCH(QString, verdict);
    QFETCH(QString, colour);
    QFETCH(bool, very_low);
    const QolCheck::Summary s = QolCheck::summary(scores);
    QVERIFY(s.text.startsWith(QStringLiteral("<b>%1 out of 70.</b> ").arg(total) + verdict));
    QCOMPARE(s.colour, colour);
    // Compared with the flag rather than just verified, so a sentence that turns up uninvited
    // fails as well as a missing one.
    QCOMPARE(s.text.contains(VERY_LOW), very_low);
    QVERIFY(s.text.endsWith(CLOSING));
}

void TestQol::check_on_screen() {
    QolCheck check;
    const QList<QSlider*> sliders = check.sliders();
    QCOMPARE(sliders.size(), 7);
    // The value labels are matched to the sliders by position, so both lists have to come in the
    // order of QOL_ITEMS().
    const auto values = check.findChildren<QLabel*>("qolValue");
    QCOMPARE(values.size(), 7);
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(sliders.at(i)->value(), 7);
        QCOMPARE(sliders.at(i)->minimum(), 0);
        QCOMPARE(sliders.at(i)->maximum(), 10);
        QCOMPARE(values.at(i)->text(), QStringLiteral("7"));
        const QString name = support_content::QOL_ITEMS().at(i).name;
        QVERIFY(testing_support::find_label_containing(&check, "<b>" + name + "</b>"));
    }
    QLabel* summary = check.summary_label();
    QVERIFY(summary->text().startsWith("<b>49 out of 70.</b> " + POSITIVE));
    QCOMPARE(summary->styleSheet(), QStringLiteral("color:#1f7a4d; font-size:15px;"));

    // Pain at 0: the label follows the slider and the summary changes at once.
    sliders.at(0)->setValue(0);
    QCOMPARE(values.at(0)->text(), QStringLiteral("0"));
    // 49 less the 7 points of the first slider is 42, which is under 45 but well above 28, hence
    // the middle verdict.
    QVERIFY(summary->text().startsWith("<b>42 out of 70.</b> " + MIDDLE));
    QVERIFY(summary->text().contains(VERY_LOW));
    QCOMPARE(summary->styleSheet(), QStringLiteral("color:#34495e; font-size:15px;"));

    QVERIFY(testing_support::find_label_containing(&check, "by Dr Alice Villalobos."));
    QVERIFY(testing_support::find_label_containing(
        &check, "based on the vet \u201cHHHHHMM\u201d quality-of-life scale"));
}

// What the window shows on screen is what a fresh drawing of the same state
// gives: nothing left over from the topic shown before, no smear from
// scrolling. The offscreen screen's grab reads the window's backing store,
// the widget's own grab draws it anew.
void TestQol::redraws_cleanly_after_topic_switch_and_scroll() {
    SupportPage page;
    // The height is kept small on purpose, so that the check doesn't fit and has something to
    // scroll.
    page.resize(1000, 520);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto* list = page.findChild<QListWidget*>("learnlist");
    QVERIFY(list);
    // A long article first, so its heading and text sit where the check's
    // own background is.
    list->setCurrentRow(2);
    // The wait runs the event loop, so the article is really painted before the topic changes.
    // Without it there would be no old picture to leave traces.
    QTest::qWait(50);
    list->setCurrentRow(1);
    QTest::qWait(50);
    auto* scroll = page.qol()->findChild<QScrollArea*>("scroll");
    QVERIFY(scroll);
    QScrollBar* bar = scroll->verticalScrollBar();
    QVERIFY2(bar->maximum() > 40, "the check should scroll at this height");
    // Small steps with a pause let each scroll be painted on its own; set in one go, they could
    // merge into a single repaint. The bar stops at its maximum, so with a maximum of 41 the third
    // step would end at 41, not 51.
    for (int step = 0; step < 6; ++step) {
        bar->setValue(bar->value() + 17);
        QTest::qWait(20);
    }
    QTest::qWait(50);

    // Both pictures are brought to the same format, so that pixel values can be compared directly.
    const QImage shown =
        page.screen()->grabWindow(page.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage fresh = page.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The loops below run over the size of the fresh picture, so the other must be as large or
    // pixel() would read outside it.
    QCOMPARE(shown.size(), fresh.size());
    int differing = 0;
    for (int y = 0; y < fresh.height(); ++y)
        for (int x = 0; x < fresh.width(); ++x)
            if (shown.pixel(x, y) != fresh.pixel(x, y))
                ++differing;
    QCOMPARE(differing, 0);
}

TAVIMOR_TEST_MAIN(TestQol)
#include "test_qol.moc"
