// Shared test helpers: a fresh data folder per test, the dialog seam in
// test mode, and small finders for widgets by object name or text.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace widgets {
class EasySpin;
}

namespace testing_support {

// A temporary program folder whose "data" folder the store uses until the
// object goes away.
class TempDataDir {
public:
    TempDataDir();
    ~TempDataDir();
    QString app_dir() const { return m_dir.path(); }
    QString data_dir() const;
    QString path(const QString& file_name) const;
    // Raw bytes of a data file ("" when missing).
    QByteArray read(const QString& file_name) const;
    void write(const QString& file_name, const QByteArray& bytes) const;
    bool exists(const QString& file_name) const;
    // Names of every file in the data folder, sorted.
    QStringList files() const;

private:
    QTemporaryDir m_dir;
};

// First descendant button whose visible text (with "&&" read as "&") is `text`.
QAbstractButton* find_button(QWidget* root, const QString& text);
// First label whose text contains `fragment`.
QLabel* find_label_containing(QWidget* root, const QString& fragment);

// First label whose "role" property is `role` (the Diet page tags its
// result lines so), or none.
QLabel* by_role(QWidget* root, const char* role);
// The number box of that object name; a missing one ends the test run.
widgets::EasySpin* spin(QWidget* page, const char* name);

// The program's application set-up, for tests that build pages.
void prepare_gui_test();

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
