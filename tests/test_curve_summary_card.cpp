// The Glucose curve tab's summary card and its comparison with another
// curve day, driven as an owner would: pick a date, add a reading, choose a
// day to compare with, and read what the card, legend and chart then say.
#include "pages/curve_summary_card.h"
#include "pages/monitoring_page.h"
#include "store/storage.h"
#include "test_support.h"
#include "ui/glucose_curve_chart.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <memory>

using testing_support::named;

namespace {

// The dates are ISO text because store_day() hands them to storage::add_reading() as they stand
// and open_on() parses them with Qt::ISODate. DAY is the date init() sets the clock to; EARLIER
// lies 14 days before it and OLDEST 31.
const QString DAY = QStringLiteral("2026-12-21");
const QString EARLIER = QStringLiteral("2026-12-07");
const QString OLDEST = QStringLiteral("2026-11-20");

// Writes straight to the store in mmol/L, without the page. The cases call it before open_on(), so
// the page is built over a store that already holds the readings.
void store_day(const QString& date, const QList<std::pair<const char*, double>>& readings) {
    for (const auto& [time, value] : readings)
        storage::add_reading(date, QString::fromLatin1(time), value, glucose::MMOL,
                             glucose::CURVE_CONTEXT, QString(), date);
}

// Seven readings two hours apart, with the lowest 5.2 at 11:30 and the highest 14.2 at 19:30. The
// texts expected in the summary and comparison cases are worked out from these values, so a change
// here changes them too.
void store_example() {
    store_day(DAY, {{"07:30", 12.0},
                    {"09:30", 8.5},
                    {"11:30", 5.2},
                    {"13:30", 6.8},
                    {"15:30", 9.9},
                    {"17:30", 13.1},
                    {"19:30", 14.2}});
}

// The texts of the card's labels with that object name, top to bottom.
QStringList texts(QWidget* card, const char* name) {
    QCoreApplication::processEvents(); // lay out rows just made
    QList<QLabel*> labels = card->findChildren<QLabel*>(QString::fromLatin1(name));
    // findChildren() returns the labels in object-tree order, which need not be the order on
    // screen, so they are sorted by height within the card. The stable sort keeps labels at the
    // same height in the order they were found.
    std::stable_sort(labels.begin(), labels.end(), [card](QLabel* a, QLabel* b) {
        return a->mapTo(card, QPoint()).y() < b->mapTo(card, QPoint()).y();
    });
    QStringList out;
    // isHidden() asks whether the label itself was hidden, so a label is not dropped merely
    // because a parent is out of sight.
    for (QLabel* l : labels)
        if (!l->isHidden())
            out << l->text();
    return out;
}

} // namespace

// Cases store their readings first, then call open_on(), then read the page through the small
// finders below. The finders all go through m_page, which is null until open_on() has run, so none
// of them may be used before it.
class TestCurveSummaryCard final : public QObject {
    Q_OBJECT
    testing_support::DataFixture m_dir;
    std::unique_ptr<MonitoringPage> m_page;

    // Builds a fresh page on each call and keeps it in m_page; the returned pointer is only
    // borrowed. The date goes in through the date box, as an owner would enter it, and the events
    // are run so that pending layout is done before a case measures positions.
    MonitoringPage* open_on(const QString& date) {
        m_page = std::make_unique<MonitoringPage>();
        m_page->resize(1100, 1800);
        // findChild() without a name takes the first tab widget it meets, and the tab is picked by
        // position, so reordering the page's tabs would break every case here.
        m_page->findChild<QTabWidget*>()->setCurrentIndex(1); // the Glucose curve tab
        m_page->show();
        named<QDateEdit>(m_page.get(), "curveDate")->setDate(QDate::fromString(date, Qt::ISODate));
        QCoreApplication::processEvents();
        return m_page.get();
    }
    CurveSummaryCard* card() const { return m_page->findChild<CurveSummaryCard*>(); }
    QComboBox* compare() const { return named<QComboBox>(m_page.get(), "compareBox"); }
    QLabel* legend() const { return named<QLabel>(m_page.get(), "curveLegend"); }
    GlucoseCurveChart* chart() const {
        return named<GlucoseCurveChart>(m_page.get(), "curveChart");
    }
    // False both when no label holds the text and when one does but is hidden. isVisibleTo(card())
    // also counts parents hidden between the label and the card, which isHidden() would miss.
    bool shows(const QString& text) const {
        const QLabel* l = testing_support::find_label_containing(card(), text);
        return l && l->isVisibleTo(card());
    }

private Q_SLOTS:
    // The clock stands at 20:00, half an hour after the last example reading. The profile with its
    // dose schedule is saved once the fixture has started and before a page is built.
    void init() {
        m_dir.start(QDateTime(QDate(2026, 12, 21), QTime(20, 0)));
        testing_support::ProfileBuilder().schedule(QStringLiteral("Twice daily")).save();
    }
    void cleanup() {
        // The page goes before the data folder is stopped, so it never outlives the store it was
        // built over.
        m_page.reset();
        m_dir.stop();
    }

    void summary_of_the_day_under_the_chart() {
        store_example();
        open_on(DAY);
        QCOMPARE(texts(card(), "summaryLabel"),
                 (QStringList{"Before insulin", "Lowest (nadir)", "Highest", "Spread",
                              "Time in target", "Back above 13.9 mmol/L"}));
        // The figures agree with straight lines drawn between readings. From 13.1 at 17:30 to 14.2
        // at 19:30, 13.9 is crossed about 87 minutes in, near 11 h 27 min after 07:30, given as 11
        // h 25. Of the 720 minutes, about 44 lie below 5.6 and 33 above 13.9, hence 6 % and 5 %.
        QCOMPARE(texts(card(), "summaryValue"),
                 (QStringList{"12.0 mmol/L at 07:30",
                              "5.2 mmol/L at 11:30, 4 h 0 min after the injection",
                              "14.2 mmol/L at 19:30", "9.0 mmol/L (highest \u2212 lowest)",
                              "89 % within 5.6\u201313.9 mmol/L, 6 % below, 5 % above",
                              "about 11 h 25 min after the injection"}));
        // Comparing the whole list also proves that this is the only note: 5.2 is under the goal's
        // lower end of 5.6, and nothing else about the day raises one.
        QCOMPARE(texts(card(), "summaryNote"),
                 QStringList{QStringLiteral(
                     "The lowest reading is below the usual nadir goal of 5.6\u20138.3 \u2014 "
                     "worth showing your vet \u2014 don't change the dose yourself.")});
        QVERIFY(shows(curve_summary::CLOSING));
        // The closing line in plain type, not the hints' italics.
        const QLabel* closing = card()->findChild<QLabel*>(QStringLiteral("summaryClosing"));
        QVERIFY(closing && !closing->font().italic());
        QVERIFY(!shows(curve_summary::EMPTY));
        // The card sits below the chart.
        QVERIFY(card()->mapTo(m_page.get(), QPoint()).y() >
                chart()->mapTo(m_page.get(), QPoint()).y());
    }

    void empty_day_then_a_first_reading() {
        open_on(DAY);
        QVERIFY(shows(curve_summary::EMPTY));
        QVERIFY(!shows(curve_summary::CLOSING));
        QCOMPARE(texts(card(), "summaryLabel"), QStringList());

        // The reading goes in through the page's own boxes and button, not the store, so this also
        // proves that an open card refreshes itself.
        testing_support::time_box(m_page.get(), QStringLiteral("curveTime"))
            ->setText(QStringLiteral("03:30"));
        testing_support::spin(m_page.get(), "curveReading")->setValue(3.0);
        testing_support::click(m_page.get(), QStringLiteral("Add reading"));
        QVERIFY(!shows(curve_summary::EMPTY));
        // A single reading gives three rows; spread, time in target and the return above 13.9 do
        // not appear.
        QCOMPARE(texts(card(), "summaryLabel"),
                 (QStringList{"Before insulin", "Lowest (nadir)", "Highest"}));
        // A hypo reads in red, before the note on too few readings.
        const QList<QLabel*> notes = card()->findChildren<QLabel*>(QStringLiteral("summaryNote"));
        // The labels are fetched directly here, not through texts(), because the style sheet is
        // checked as well as the wording.
        QCOMPARE(notes.size(), 2);
        QVERIFY(
            notes.first()->text().startsWith(QStringLiteral("The lowest reading is in the hypo")));
        QVERIFY(notes.first()->styleSheet().contains(QStringLiteral("#c0392b")));
        // Index 1 is the "Lowest (nadir)" row, in the same order as the labels above.
        QVERIFY(texts(card(), "summaryValue")
                    .at(1)
                    .endsWith(QStringLiteral("(no dose time before the lowest reading \u2014 times "
                                             "are counted from the first reading)")));
    }

    void comparing_with_an_earlier_curve() {
        store_example();
        store_day(EARLIER, {{"07:30", 15.1}, {"09:30", 11.0}, {"13:30", 9.4}, {"17:30", 16.0}});
        store_day(OLDEST, {{"08:00", 10.0}, {"10:00", 6.0}});
        open_on(DAY);

        QStringList items;
        for (int i = 0; i < compare()->count(); ++i)
            items << compare()->itemText(i);
        // The other curve days are offered newest first after "(none)", and the day on show is not
        // offered against itself.
        QCOMPARE(items, (QStringList{"(none)", "7 Dec 2026", "20 Nov 2026"}));
        QCOMPARE(compare()->currentText(), QStringLiteral("(none)"));
        QVERIFY(legend()->isHidden());
        QVERIFY(chart()->compared().isEmpty());

        // Index 0 is "(none)", so 1 picks 7 Dec 2026, whose four readings the chart must then hold
        // as its compared points.
        compare()->setCurrentIndex(1);
        QCOMPARE(chart()->compared().size(), 4);
        QVERIFY(!legend()->isHidden());
        // simplified() folds runs of white space into single spaces, so the spacing between the
        // two legend entries does not matter.
        QCOMPARE(testing_support::shown_text(legend()).simplified(),
                 QStringLiteral("\u2014 21 Dec (this curve) \u2014 7 Dec (compared)"));
        QCOMPARE(chart()->accessibleDescription(),
                 QStringLiteral("Glucose curve for 21 Dec, 7 readings from 07:30 to 19:30, nadir "
                                "5.2 mmol/L at 11:30; compared with 7 Dec, 4 readings from 07:30 "
                                "to 17:30, nadir 9.4 mmol/L at 13:30"));
        QCOMPARE(texts(card(), "summaryHead"), (QStringList{"21 Dec", "7 Dec"}));
        const QStringList other = texts(card(), "summaryCompared");
        QCOMPARE(other.size(), 6);
        QCOMPARE(other.at(0), QStringLiteral("15.1 mmol/L at 07:30"));
        // Each day is timed from its own first dose: 07:30 to 13:30 is 6 h, while this day's
        // lowest comes after 4 h.
        QCOMPARE(other.at(1), QStringLiteral("9.4 mmol/L at 13:30, 6 h 0 min after the injection"));
        // The notes stay this day's: the earlier day's gap is not among them.
        QCOMPARE(texts(card(), "summaryNote").size(), 1);
        QVERIFY(
            texts(card(), "summaryNote")
                .first()
                .startsWith(QStringLiteral("The lowest reading is below the usual nadir goal")));

        // A new reading keeps the comparison; a new date drops it.
        testing_support::time_box(m_page.get(), QStringLiteral("curveTime"))
            ->setText(QStringLiteral("20:30"));
        testing_support::spin(m_page.get(), "curveReading")->setValue(14.0);
        testing_support::click(m_page.get(), QStringLiteral("Add reading"));
        QCOMPARE(compare()->currentText(), QStringLiteral("7 Dec 2026"));
        QCOMPARE(texts(card(), "summaryHead").size(), 2);

        named<QDateEdit>(m_page.get(), "curveDate")->setDate(QDate(2026, 12, 7));
        QCOMPARE(compare()->currentText(), QStringLiteral("(none)"));
        items.clear();
        for (int i = 0; i < compare()->count(); ++i)
            items << compare()->itemText(i);
        // With 7 Dec on show the list is made anew: that day drops out and 21 Dec takes its place.
        QCOMPARE(items, (QStringList{"(none)", "21 Dec 2026", "20 Nov 2026"}));
        QVERIFY(legend()->isHidden());
        QVERIFY(chart()->compared().isEmpty());
        QCOMPARE(texts(card(), "summaryHead"), QStringList());
        // Without a comparison the description names no date: "Glucose curve, 4 readings" and not
        // "Glucose curve for 7 Dec".
        QVERIFY(chart()->accessibleDescription().startsWith(QStringLiteral("Glucose curve, 4")));
    }

    // A one-reading day beside a full one: the rows it lacks read as a dash.
    void compared_rows_a_day_lacks_read_as_a_dash() {
        store_day(DAY, {{"11:30", 5.2}});
        store_day(EARLIER, {{"07:30", 15.1}, {"09:30", 11.0}, {"13:30", 9.4}, {"17:30", 16.0}});
        open_on(DAY);
        compare()->setCurrentIndex(1);
        // One reading alone would give three rows, so the other three are there for the compared
        // day's sake.
        QCOMPARE(texts(card(), "summaryLabel").size(), 6);
        const QStringList mine = texts(card(), "summaryValue");
        // mid(3) skips the three rows a single reading can fill and leaves spread, time in target
        // and the return above 13.9.
        QCOMPARE(mine.mid(3), (QStringList{"\u2014", "\u2014", "\u2014"}));
        QCOMPARE(texts(card(), "summaryCompared").at(3),
                 QStringLiteral("6.6 mmol/L (highest \u2212 lowest)"));
    }
};

TAVIMOR_TEST_MAIN(TestCurveSummaryCard)
#include "test_curve_summary_card.moc"
