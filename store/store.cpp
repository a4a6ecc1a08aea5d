#include "store/store.h"

#include "store/file_stamp.h"
#include "store/store_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <unistd.h>
#include <utility>

namespace storage {

namespace {
// The stores alive, oldest first. Only the main thread makes or ends a
// store, before and after the start-up's reading threads, so the list
// needs no lock.
QList<Store*>& alive() {
    static QList<Store*> stores;
    return stores;
}
} // namespace

Store::Store(const QString& app_dir) : m_app_dir(app_dir) {
    disk::note_change(); // what was read before was another folder's
    alive().append(this);
}

Store::~Store() {
    alive().removeOne(this);
    disk::note_change();
}

Store& Store::current() {
    if (alive().isEmpty()) {
        // Made only when no store is alive, so it stays the oldest one.
        static Store fallback;
        return fallback;
    }
    return *alive().constLast();
}

namespace {
// The executable's folder as the application object finds it; before there
// is one, the canonical path of /proc/self/exe.
QString executable_folder() {
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return exe.isEmpty() ? QString() : QFileInfo(exe).path();
}

// A copy installed by the package: its folder can't be written (/usr/bin
// for anyone but root), or it stands in the installed layout, its menu
// entry in ../share/applications (so root, who may write in /usr/bin, and
// a copy unpacked elsewhere to be checked, count as installed too).
bool installed_copy(const QString& folder) {
    const QFileInfo dir(folder);
    if (dir.fileName() == QStringLiteral("bin") &&
        QFileInfo::exists(dir.dir().filePath(
            QStringLiteral("share/applications/io.github.tavimor.Tavimor.desktop"))))
        return true;
    return ::access(QFile::encodeName(folder).constData(), W_OK) != 0;
}
} // namespace

QString Store::app_dir() const {
    if (!m_app_dir.isEmpty())
        return m_app_dir;
    return executable_folder();
}

bool Store::installed() const {
    return m_app_dir.isEmpty() && installed_copy(app_dir());
}

QString Store::data_folder() const {
    if (m_data_folder.isEmpty())
        m_data_folder =
            installed()
                ? QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                      .filePath(QStringLiteral("tavimor"))
                : QDir(app_dir()).filePath(QStringLiteral("data"));
    return m_data_folder;
}

void Store::set_app_dir(const QString& dir) {
    disk::note_change();
    m_app_dir = dir;
    m_data_folder.clear();
}

void Store::note_unconfirmed(const QString& reason) {
    if (!m_unconfirmed.contains(reason))
        m_unconfirmed.append(reason);
}

QStringList Store::take_unconfirmed() {
    return std::exchange(m_unconfirmed, {});
}

void Store::note_left_out(const QString& file_name, qsizetype rows) {
    if (rows <= 0)
        return;
    const QMutexLocker lock(&m_notes_mutex); // two files may be read at once
    if (m_left_out_told.value(file_name) == rows)
        return;
    m_left_out_told.insert(file_name, rows);
    m_read_notes.append(
        QStringLiteral("%1 has %2 that %3 no Tavimor record (far more fields than a record "
                       "has). %4 left out, and %5 when the file is next saved.")
            .arg(file_name,
                 rows == 1 ? QStringLiteral("a line") : QStringLiteral("%1 lines").arg(rows),
                 rows == 1 ? QStringLiteral("is") : QStringLiteral("are"),
                 rows == 1 ? QStringLiteral("It was") : QStringLiteral("They were"),
                 rows == 1 ? QStringLiteral("goes") : QStringLiteral("go")));
}

QStringList Store::take_read_notes() {
    const QMutexLocker lock(&m_notes_mutex);
    return std::exchange(m_read_notes, {});
}

void Store::hold(const QString& key, const std::function<bool()>& settle, const QString& why) {
    m_holds.removeIf([&](const Hold& h) { return h.key == key; });
    m_holds.append({key, settle, why});
}

void Store::settle_holds() {
    while (!m_holds.isEmpty()) {
        const Hold first = m_holds.constFirst();
        if (!first.settle())
            throw StoreError(first.why);
        m_holds.removeIf([&](const Hold& h) { return h.key == first.key; });
    }
}

void Store::note_written(const QString& path) {
    if (const std::optional<FileStamp> id = file_identity(path))
        m_written.insert(path, *id);
}

bool Store::as_written(const FileStamp& now) const {
    const auto it = m_written.constFind(now.path);
    return it != m_written.cend() && *it == now;
}

bool Store::first_touch(const QString& data_dir) {
    if (m_touched.contains(data_dir))
        return false;
    m_touched.insert(data_dir);
    return true;
}

} // namespace storage
