// The emergency card: fixed texts in order, and the vet card's cases.
#include "pages/emergency.h"
#include "store/clock.h"
#include "store/storage.h"
#include "test_support.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <memory>

// Opens the emergency dialog on records that each case sets up for itself and checks its wording,
// its order and what can be seen without scrolling. init and cleanup start and stop the data
// fixture around each test and each data row, and a test that needs records saves them before it
// builds the dialog. Where order matters, texts_in_order reads the labels by their height on
// screen; elsewhere they are found by object name or by text.
class TestEmergency : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_dir.start(); }
    void cleanup() { m_dir.stop(); }
    void fixed_texts_in_order();
    void vet_card_data();
    void vet_card();
    void phones_in_view_without_scrolling();
    void small_window_scrolls_and_keeps_close();

private:
    testing_support::DataFixture m_dir;
};

namespace {
// Every label of the dialog's scrolling content, top to bottom.
QStringList texts_in_order(QDialog& dialog) {
    // Label positions mean nothing before the layout has run, so the dialog is shown and the event
    // loop gets a moment. The great height leaves room for the whole card at once.
    dialog.resize(560, 2400);
    dialog.show();
    QTest::qWait(1);
    // Starting from the scroll area's own widget leaves out labels that stand outside the
    // scrolling part.
    auto* content = dialog.findChild<QScrollArea*>(QStringLiteral("scroll"))->widget();
    QList<QLabel*> labels = content->findChildren<QLabel*>();
    // isHidden is true for a label hidden on its own account, so lines that do not apply drop out.
    labels.removeIf([](QLabel* l) { return l->isHidden(); });
    // Heights are mapped to the common content widget, because y() counts from a label's direct
    // parent. The stable sort keeps labels at the same height in the order they were found.
    std::stable_sort(labels.begin(), labels.end(), [content](QLabel* a, QLabel* b) {
        return a->mapTo(content, QPoint(0, 0)).y() < b->mapTo(content, QPoint(0, 0)).y();
    });
    QStringList out;
    for (QLabel* l : labels)
        out.append(l->text());
    return out;
}
} // namespace

void TestEmergency::fixed_texts_in_order() {
    // Nothing has been saved, so the vet, dose and honey lines are the ones for an owner with no
    // records.
    EmergencyDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Emergency"));
    QCOMPARE(dialog.minimumSize(), QSize(560, 640));
    const QStringList texts = texts_in_order(dialog);
    // The count comes first: a failure returns here, before at(10) could reach past the end, and
    // an added label is noticed even if the known texts still match.
    QCOMPARE(texts.size(), 11);
    QCOMPARE(texts.at(0),
             QStringLiteral("If your dog is unconscious, collapsed or fitting, this is an "
                            "emergency: rub honey on the "
                            "gums (never pour anything into the mouth) and phone your vet now."));
    // Who to phone first, then what an emergency vet asks first.
    QCOMPARE(texts.at(1), QStringLiteral("Your vet"));
    QCOMPARE(texts.at(2), QStringLiteral("Add your vet's name and number in My dog, so they're "
                                         "right here when you need them."));
    QCOMPARE(texts.at(3), QStringLiteral("No dose logged today"));
    QCOMPARE(texts.at(4), QStringLiteral("Hypo \u2014 low blood sugar \u2014 act now"));
    QCOMPARE(texts.at(5),
             QStringLiteral("Honey: about a teaspoon for every 5 kg (10 lb) of body weight."));
    QVERIFY(texts.at(6).startsWith(QStringLiteral("<ol style='margin:0 0 0 -18px;'>")));
    // Each step must start further on than the one before. The list tag comes first, so even the
    // first step lies past 0, and a missing step gives -1 and fails.
    qsizetype at = 0;
    for (const QString& step : emergency::HYPO_STEPS) {
        const qsizetype found =
            texts.at(6).indexOf(QStringLiteral("<li style='margin-bottom:7px;'>") + step);
        QVERIFY2(found > at, qPrintable(step));
        at = found;
    }
    // The loop above would pass on an empty list, so the number of steps is checked as well.
    QCOMPARE(emergency::HYPO_STEPS.size(), 6);
    QCOMPARE(texts.at(7), emergency::HYPO_SIGNS);
    QCOMPARE(texts.at(8),
             QStringLiteral("High blood sugar / ketones \u2014 phone your vet straight "
                            "away (the same day)"));
    QCOMPARE(texts.at(9), QStringLiteral("Watch for: ") + emergency::DKA_SIGNS);
    QVERIFY(texts.at(10).startsWith(QStringLiteral("Left unchecked these can build")));
    QVERIFY(testing_support::find_button(&dialog, QStringLiteral("Close")));
}

// The name line joins name and practice with a comma, after trimming. The hint to add a vet
// appears when neither a name nor a phone number is left.
void TestEmergency::vet_card_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("practice");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("line"); // empty: no name line
    QTest::addColumn<QString>("shown_phone");
    QTest::addColumn<bool>("hint");
    QTest::newRow("nothing saved") << ""
                                   << ""
                                   << ""
                                   << ""
                                   << "" << true;
    QTest::newRow("all three") << " Dr Ana Ruiz "
                               << "Hill Vets"
                               << " 01234 567890 "
                               << "Dr Ana Ruiz, Hill Vets"
                               << "01234 567890" << false;
    // With a phone number but no name, the practice stands in the name line alone.
    QTest::newRow("practice and phone") << ""
                                        << "Hill Vets"
                                        << "555 1234"
                                        << "Hill Vets"
                                        << "555 1234" << false;
    QTest::newRow("name only") << "Dr Ana Ruiz"
                               << ""
                               << ""
                               << "Dr Ana Ruiz"
                               << "" << false;
    QTest::newRow("phone only") << ""
                                << ""
                                << "555 1234"
                                << ""
                                << "555 1234" << false;
    // A practice without a name or number gives nobody to ring, so it is not shown and the hint
    // stays.
    QTest::newRow("practice only") << ""
                                   << "Hill Vets"
                                   << ""
                                   << ""
                                   << "" << true;
    QTest::newRow("blanks only") << "   "
                                 << ""
                                 << "  "
                                 << ""
                                 << "" << true;
    // Ampersands and angle brackets must come through untouched, neither escaped nor dropped as
    // markup.
    QTest::newRow("shown as typed") << "Rex & <Max> Vets"
                                    << ""
                                    << ""
                                    << "Rex & <Max> Vets"
                                    << "" << false;
}

void TestEmergency::vet_card() {
    QFETCH(QString, name);
    QFETCH(QString, practice);
    QFETCH(QString, phone);
    QFETCH(QString, line);
    QFETCH(QString, shown_phone);
    QFETCH(bool, hint);
    testing_support::ProfileBuilder().vet(name, practice, phone).save();

    EmergencyDialog dialog;
    auto* line_label = dialog.findChild<QLabel*>(QStringLiteral("vetLine"));
    auto* phone_label = dialog.findChild<QLabel*>(QStringLiteral("vetPhone"));
    // A missing label and an empty one count as the same, so the dialog may do either when there
    // is nothing to show.
    QCOMPARE(line_label ? line_label->text() : QString(), line);
    // As rich text, <Max> would be taken for a tag and vanish from the name.
    if (line_label)
        QCOMPARE(line_label->textFormat(), Qt::PlainText);
    QCOMPARE(phone_label ? phone_label->text() : QString(), shown_phone);
    if (phone_label) {
        QVERIFY(phone_label->styleSheet().contains(QStringLiteral("23px")));
        QVERIFY(phone_label->styleSheet().contains(QStringLiteral("#1f5fa6")));
    }
    // Works both ways: the hint must be there when expected and absent when not.
    QCOMPARE(testing_support::find_label_containing(
                 &dialog, QStringLiteral("Add your vet's name and number in My dog")) != nullptr,
             hint);
}

// At the window's usual size the two numbers to ring stand in view at once,
// with today's insulin and this dog's honey.
void TestEmergency::phones_in_view_without_scrolling() {
    testing_support::ProfileBuilder()
        .name(QStringLiteral("Pelko"))
        .vet(QStringLiteral("Dr Lane"), QStringLiteral("Oak Vets"), QStringLiteral("01234 567890"))
        .set(QStringLiteral("emergency_clinic_name"), QStringLiteral("Night Vets"))
        .set(QStringLiteral("emergency_clinic_phone"), QStringLiteral("01234 999000"))
        .save();
    // 12.0 kg at a teaspoon for every 5 kg is 2.4, which the card shows as 2½.
    storage::add_weight(QStringLiteral("2025-03-01"), 12.0);
    // The dose is dated by the program's own clock, so that the card counts it as today's.
    storage::add_dose_given(appclock::today().toString(Qt::ISODate), QStringLiteral("07:32"), 4.5,
                            QStringLiteral("Sam"), QString());
    QWidget window;
    window.resize(1180, 900);
    window.show();
    // The dialog is not resized here: what counts is the size it takes by itself over this window.
    EmergencyDialog dialog(&window);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* viewport = dialog.findChild<QScrollArea*>(QStringLiteral("scroll"))->viewport();
    for (const char* name : {"vetPhone", "clinicPhone", "todaysInsulin", "honeyLine"}) {
        auto* l = dialog.findChild<QLabel*>(QString::fromLatin1(name));
        QVERIFY2(l && l->isVisible(), name);
        // A label scrolled out of sight still counts as visible to Qt, so its whole rectangle must
        // also lie inside the viewport.
        const QRect in_view(l->mapTo(viewport, QPoint(0, 0)), l->size());
        QVERIFY2(viewport->rect().contains(in_view), name);
    }
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("clinicPhone"))->text(),
             QStringLiteral("01234 999000"));
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("todaysInsulin"))->text(),
             QStringLiteral("Today's insulin: 4.5 units at 07:32 (Sam)"));
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("honeyLine"))->text(),
             QStringLiteral("Honey: about 2\u00BD teaspoons for Pelko (12.0 kg)."));
}

void TestEmergency::small_window_scrolls_and_keeps_close() {
    EmergencyDialog dialog;
    // This is the dialog's minimum size, the tightest case an owner can reach.
    dialog.resize(560, 640);
    dialog.show();
    QTest::qWait(1);
    auto* scroll = dialog.findChild<QScrollArea*>(QStringLiteral("scroll"));
    // A maximum above 0 means that the content is taller than the space for it.
    QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
    QAbstractButton* close = testing_support::find_button(&dialog, QStringLiteral("Close"));
    QVERIFY(close->isVisible());
    QVERIFY(dialog.rect().contains(close->geometry()));
    // Close has to start below the scroll area, outside the part that moves, so scrolling cannot
    // carry it away.
    QVERIFY(close->geometry().top() >= scroll->geometry().bottom());
    QTest::mouseClick(close, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

TAVIMOR_TEST_MAIN(TestEmergency)
#include "test_emergency.moc"
