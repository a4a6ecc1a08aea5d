/*
 * Gives tests a throwaway data folder and lookups for widgets. While a TempDataDir lives, the
 * store works under its temporary folder, and read, write, exists and files reach the same files
 * through QFile and QDir, so a test can check bytes without going through the store. The finders
 * return null when nothing matches, apart from spin, which ends the run.
 */
#include "app/application.h"
#include "store/storage.h"
#include "test_support.h"
#include "ui/dialogs.h"
#include "ui/widgets.h"

#include <QDir>
#include <QFile>

namespace testing_support {

TempDataDir::TempDataDir() {
    storage::set_app_dir_for_tests(m_dir.path());
    dialogs::clear();
}

TempDataDir::~TempDataDir() {
    // This resets the store whichever folder it points at, so an older object must go before a
    // newer one is made.
    storage::set_app_dir_for_tests(QString());
}

QString TempDataDir::data_dir() const {
    return QDir(m_dir.path()).filePath(QStringLiteral("data"));
}

QString TempDataDir::path(const QString& file_name) const {
    return QDir(data_dir()).filePath(file_name);
}

QByteArray TempDataDir::read(const QString& file_name) const {
    QFile f(path(file_name));
    // A file that can't be opened reads as empty, so use exists() to tell a missing file from an
    // empty one.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void TempDataDir::write(const QString& file_name, const QByteArray& bytes) const {
    QDir().mkpath(data_dir());
    QFile f(path(file_name));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write fixture");
    f.write(bytes);
}

bool TempDataDir::exists(const QString& file_name) const {
    return QFile::exists(path(file_name));
}

QStringList TempDataDir::files() const {
    QStringList names = QDir(data_dir()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    return names;
}

QAbstractButton* find_button(QWidget* root, const QString& text) {
    const auto buttons = root->findChildren<QAbstractButton*>();
    for (QAbstractButton* b : buttons) {
        QString shown = b->text();
        // A doubled ampersand is parked as \x01 while the single shortcut marks are removed: "Food
        // && &Water" is matched as "Food & Water".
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

widgets::EasySpin* spin(QWidget* page, const char* name) {
    auto* s = page->findChild<widgets::EasySpin*>(QString::fromLatin1(name));
    if (!s)
        qFatal("no spin box %s", name);
    return s;
}

void prepare_gui_test() {
    setup_application(*qApp);
    dialogs::set_test_mode(true);
}

} // namespace testing_support
