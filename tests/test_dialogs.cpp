// The dialog seam: real message boxes show stored text exactly as typed.
#include "test_support.h"
#include "ui/dialogs.h"

#include <QMessageBox>
#include <QTimer>

// Exercises the dialog functions in both modes: with test mode off, real message boxes open and
// are inspected while they block, and with test mode on, queued answers replace the user and the
// calls are recorded. The real-box tests set a zero-delay timer first, because the dialog call
// returns only once its box is closed. Test mode is a switch shared by all the tests, so those two
// turn it back on before their final checks.
class TestDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void real_boxes_show_text_as_typed() {
        dialogs::set_test_mode(false);
        QString seen_text;
        // Starts as AutoText so that the PlainText check below fails unless the timer really read
        // the box.
        Qt::TextFormat seen_format = Qt::AutoText;
        // Fires inside the box's own event loop, and accept() there is what lets warning() return.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            seen_text = box->text();
            seen_format = box->textFormat();
            box->accept();
        });
        dialogs::warning(nullptr, QStringLiteral("Couldn't save"),
                         QStringLiteral("<b>Rex</b> & <Max>"));
        // A failing QCOMPARE leaves the function at once, so the mode is restored first; otherwise
        // the next test would open real boxes.
        dialogs::set_test_mode(true);
        QCOMPARE(seen_text, QStringLiteral("<b>Rex</b> & <Max>"));
        QCOMPARE(seen_format, Qt::PlainText);
    }

    void real_question_names_its_answers_and_escape_keeps() {
        dialogs::set_test_mode(false);
        QTimer::singleShot(0, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            QCOMPARE(box->textFormat(), Qt::PlainText);
            // The buttons say what they do; Return answers nothing, and
            // Escape gives the safe one.
            QStringList texts;
            for (QAbstractButton* b : box->buttons())
                texts << b->text();
            // Sorted so that the comparison doesn't depend on the order in which the box lists its
            // buttons.
            texts.sort();
            QCOMPARE(texts,
                     (QStringList{QStringLiteral("Clear all"), QStringLiteral("Keep them")}));
            QTest::keyClick(box, Qt::Key_Return);
            QVERIFY(box->isVisible());
            QTest::keyClick(box, Qt::Key_Escape);
        });
        const bool yes =
            dialogs::question(nullptr, QStringLiteral("Clear all?"), QStringLiteral("Sure?"),
                              QStringLiteral("Clear all"), QStringLiteral("Keep them"));
        dialogs::set_test_mode(true);
        QVERIFY(!yes);
    }

    void test_mode_records_and_answers() {
        dialogs::clear();
        dialogs::queue_answer(true);
        QVERIFY(dialogs::question(nullptr, QStringLiteral("T"), QStringLiteral("Q"),
                                  QStringLiteral("Do it"), QStringLiteral("Keep it")));
        // The first question used up the only queued answer, and an empty queue means no.
        QVERIFY(!dialogs::question(nullptr, QStringLiteral("T"), QStringLiteral("Q"),
                                   QStringLiteral("Do it"), QStringLiteral("Keep it")));
        dialogs::queue_file_name(QStringLiteral("/tmp/x.png"));
        QCOMPARE(dialogs::save_file_name(nullptr, QStringLiteral("Save"), QStringLiteral("a.png"),
                                         QString()),
                 QStringLiteral("/tmp/x.png"));
        QCOMPARE(dialogs::open_file_name(nullptr, QStringLiteral("Open"), QString(), QString()),
                 QString());
        // Two questions and two file requests since clear().
        QCOMPARE(dialogs::shown().size(), 4);
        // The exception stops inside guarded(), which returns false and puts what() after the
        // message, one blank line between.
        QVERIFY(!dialogs::guarded(nullptr, QStringLiteral("Couldn't save"),
                                  QStringLiteral("Sorry."),
                                  [] { throw std::runtime_error("disk full"); }));
        QCOMPARE(dialogs::shown().last().text, QStringLiteral("Sorry.\n\ndisk full"));
    }
};

TAVIMOR_TEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
