// The emergency card: fixed texts in order, and the vet card's cases.
#include "pages/emergency.h"
#include "store/storage.h"
#include "test_support.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <memory>

class TestEmergency : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_dir.start(); }
    void cleanup() { m_dir.stop(); }
    void fixed_texts_in_order();
    void vet_card_data();
    void vet_card();
    void small_window_scrolls_and_keeps_close();

private:
    testing_support::DataFixture m_dir;
};

namespace {
// Every label of the dialog's scrolling content, top to bottom.
QStringList texts_in_order(QDialog& dialog) {
    dialog.resize(560, 2400);
    dialog.show();
    QTest::qWait(1);
    auto* content = dialog.findChild<QScrollArea*>(QStringLiteral("scroll"))->widget();
    QList<QLabel*> labels = content->findChildren<QLabel*>();
    labels.removeIf([](QLabel* l) { return l->isHidden(); });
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
    EmergencyDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Emergency"));
    QCOMPARE(dialog.minimumSize(), QSize(560, 640));
    const QStringList texts = texts_in_order(dialog);
    QCOMPARE(texts.size(), 9);
    QCOMPARE(texts.at(0),
             QStringLiteral("If your dog is unconscious, collapsed or fitting, this is an "
                            "emergency: rub honey on the "
                            "gums (never pour anything into the mouth) and phone your vet now."));
    QCOMPARE(texts.at(1), QStringLiteral("Hypo \u2014 low blood sugar \u2014 act now"));
    QVERIFY(texts.at(2).startsWith(QStringLiteral("<ol style='margin:0 0 0 -18px;'>")));
    qsizetype at = 0;
    for (const QString& step : emergency::HYPO_STEPS) {
        const qsizetype found =
            texts.at(2).indexOf(QStringLiteral("<li style='margin-bottom:7px;'>") + step);
        QVERIFY2(found > at, qPrintable(step));
        at = found;
    }
    QCOMPARE(emergency::HYPO_STEPS.size(), 6);
    QCOMPARE(texts.at(3), emergency::HYPO_SIGNS);
    QCOMPARE(texts.at(4),
             QStringLiteral("High blood sugar / ketones \u2014 phone your vet straight "
                            "away (the same day)"));
    QCOMPARE(texts.at(5), QStringLiteral("Watch for: ") + emergency::DKA_SIGNS);
    QVERIFY(texts.at(6).startsWith(QStringLiteral("Left unchecked these can build")));
    QCOMPARE(texts.at(7), QStringLiteral("Your vet"));
    QCOMPARE(texts.at(8), QStringLiteral("Add your vet's name and number in My dog, so they're "
                                         "right here when you need them."));
    QVERIFY(testing_support::find_button(&dialog, QStringLiteral("Close")));
}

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
    QCOMPARE(line_label ? line_label->text() : QString(), line);
    if (line_label)
        QCOMPARE(line_label->textFormat(), Qt::PlainText);
    QCOMPARE(phone_label ? phone_label->text() : QString(), shown_phone);
    if (phone_label) {
        QVERIFY(phone_label->styleSheet().contains(QStringLiteral("23px")));
        QVERIFY(phone_label->styleSheet().contains(QStringLiteral("#1f5fa6")));
    }
    QCOMPARE(testing_support::find_label_containing(
                 &dialog, QStringLiteral("Add your vet's name and number in My dog")) != nullptr,
             hint);
}

void TestEmergency::small_window_scrolls_and_keeps_close() {
    EmergencyDialog dialog;
    dialog.resize(560, 640);
    dialog.show();
    QTest::qWait(1);
    auto* scroll = dialog.findChild<QScrollArea*>(QStringLiteral("scroll"));
    QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
    QAbstractButton* close = testing_support::find_button(&dialog, QStringLiteral("Close"));
    QVERIFY(close->isVisible());
    QVERIFY(dialog.rect().contains(close->geometry()));
    QVERIFY(close->geometry().top() >= scroll->geometry().bottom());
    QTest::mouseClick(close, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

TAVIMOR_TEST_MAIN(TestEmergency)
#include "test_emergency.moc"
