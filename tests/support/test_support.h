// Test helpers for pages and widgets, on top of the GUI-free ones: the
// dialog seam in test mode and small finders for widgets by object name,
// property or text, failing the run where a missing widget would crash.
#pragma once

#include "test_support_core.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QString>
#include <QTest>

class MainWindow;

namespace widgets {
class EasySpin;
class EasyTime;
} // namespace widgets

namespace testing_support {

// First descendant button whose visible text (with "&&" read as "&") is `text`.
QAbstractButton* find_button(QWidget* root, const QString& text);
// First label whose text contains `fragment`.
QLabel* find_label_containing(QWidget* root, const QString& fragment);

// First label whose "role" property is `role` (the pages tag their
// result lines so), or none; and every such label, in order.
QLabel* by_role(QWidget* root, const char* role);
QList<QLabel*> all_by_role(QWidget* root, const char* role);
// The number box of that object name; a missing one ends the test run.
widgets::EasySpin* spin(QWidget* page, const char* name);

// The descendant of that type and object name; a missing one ends the run.
template <typename T> T* named(QWidget* root, const char* name) {
    T* w = root->findChild<T*>(QString::fromLatin1(name));
    if (!w)
        qFatal("no widget named %s", name);
    return w;
}

// The time box whose "field" property is `field`; a missing one ends the run.
widgets::EasyTime* time_box(QWidget* root, const QString& field);

// Clicks the button of that text with the mouse, as a person does; a
// missing one ends the test run.
void click(QWidget* root, const QString& text);

// The food picker whose "picker" property is `which` ("main", "add" …),
// or none.
QComboBox* picker(QWidget* root, const char* which);
// The first line of a list box that starts with `start`, or that is
// exactly `text`; -1 when none is.
int line_of(QComboBox* box, const QString& start);
int line_exactly(QComboBox* box, const QString& text);

// Rich text as a person reads it, without the markup; and a label's text
// so, whichever format it shows.
QString plain_text_of(const QString& html);
QString shown_text(const QLabel* label);

// The program's application set-up, for tests that build pages.
void prepare_gui_test();

// The main window shows with Home alone and builds each other page when
// its section is first opened. A test that needs every page builds the
// missing ones at once; one that should see the window on the screen first
// shows it, waits for it and then builds them (false when the window never
// came up or a page is missing).
void all_pages(MainWindow& window);
bool wait_for_all_pages(MainWindow& window);

} // namespace testing_support

// Like QTEST_MAIN, with the program's own application set-up, dialogs in
// test mode and the offscreen platform.
#define TAVIMOR_TEST_MAIN(TestClass)                                                               \
    int main(int argc, char** argv) {                                                              \
        qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty()                            \
                                       ? QByteArray("offscreen")                                   \
                                       : qgetenv("QT_QPA_PLATFORM"));                              \
        QApplication app(argc, argv);                                                              \
        testing_support::prepare_gui_test();                                                       \
        TestClass tc;                                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
