/*
 * Searches a widget's descendants for tests and hands back the first match by visible text,
 * property or object name. The finders that return a pointer or index give null or -1 when nothing
 * matches, which the test has to check, while spin, time_box and click stop the run through
 * qFatal. The set-up function ties in the GUI-free helpers by registering the dialog reset that
 * each new TempDataDir then runs.
 */
#include "test_support.h"

#include "app/application.h"
#include "app/main_window.h"
#include "ui/dialogs.h"
#include "ui/widgets.h"

#include <QTextDocument>

namespace testing_support {

QAbstractButton* find_button(QWidget* root, const QString& text) {
    const auto buttons = root->findChildren<QAbstractButton*>();
    for (QAbstractButton* b : buttons) {
        QString shown = b->text();
        // Escaped ampersands are parked as \x01 while the single shortcut marks are removed, or
        // both kinds would go. "Food && &walks" becomes "Food \x01 &walks", then "Food \x01
        // walks", and at last "Food & walks".
        shown.replace(QLatin1String("&&"), QLatin1String("\x01"));
        shown.remove(QLatin1Char('&'));
        shown.replace(QLatin1String("\x01"), QLatin1String("&"));
        if (shown == text)
            return b;
    }
    return nullptr;
}

QLabel* find_label_containing(QWidget* root, const QString& fragment) {
    const auto labels = root->findChildren<QLabel*>();
    for (QLabel* l : labels)
        if (l->text().contains(fragment))
            return l;
    return nullptr;
}

QLabel* by_role(QWidget* root, const char* role) {
    for (QLabel* l : root->findChildren<QLabel*>())
        if (l->property("role").toString() == QLatin1String(role))
            return l;
    return nullptr;
}

QList<QLabel*> all_by_role(QWidget* root, const char* role) {
    QList<QLabel*> out;
    for (QLabel* l : root->findChildren<QLabel*>())
        if (l->property("role").toString() == QLatin1String(role))
            out.append(l);
    return out;
}

widgets::EasySpin* spin(QWidget* page, const char* name) {
    auto* s = page->findChild<widgets::EasySpin*>(QString::fromLatin1(name));
    if (!s)
        qFatal("no spin box %s", name);
    return s;
}

widgets::EasyTime* time_box(QWidget* root, const QString& field) {
    for (auto* box : root->findChildren<widgets::EasyTime*>())
        if (box->property("field").toString() == field)
            return box;
    // qFatal doesn't return, so no value is needed after it.
    qFatal("no time box %s", qPrintable(field));
}

void click(QWidget* root, const QString& text) {
    QAbstractButton* b = find_button(root, text);
    if (!b)
        qFatal("no button %s", qPrintable(text));
    QTest::mouseClick(b, Qt::LeftButton);
}

QComboBox* picker(QWidget* root, const char* which) {
    for (QComboBox* c : root->findChildren<QComboBox*>())
        if (c->property("picker").toString() == QLatin1String(which))
            return c;
    return nullptr;
}

int line_of(QComboBox* box, const QString& start) {
    // The first match wins: with the lines "Rice, cooked" and "Rice", the start "Rice" gives 0
    // here, while line_exactly gives 1.
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).startsWith(start))
            return i;
    return -1;
}

int line_exactly(QComboBox* box, const QString& text) {
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i) == text)
            return i;
    return -1;
}

QString plain_text_of(const QString& html) {
    QTextDocument doc;
    doc.setHtml(html);
    return doc.toPlainText();
}

QString shown_text(const QLabel* label) {
    const QString text = label->text();
    // An AutoText label picks its format from its content, so the same Qt guess is made here. A
    // PlainText label keeps any tags, as they show on the screen.
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    return rich ? plain_text_of(text) : text;
}

void prepare_gui_test() {
    // Dereferences qApp, so the QApplication has to exist first.
    setup_application(*qApp);
    dialogs::set_test_mode(true);
    on_fresh_folder(&dialogs::clear);
}

void all_pages(MainWindow& window) {
    window.build_all_pages();
}

bool wait_for_all_pages(MainWindow& window) {
    if (!window.isVisible())
        window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    // Built only after the window is exposed, so the wait covers the window as it first opens.
    window.build_all_pages();
    return window.all_pages_built();
}

} // namespace testing_support
