#include "store/folder_lock.h"

#include "store/storage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace storage {

FolderLock::FolderLock() = default;

FolderLock::~FolderLock() {
    if (m_early.valid())
        m_early.wait(); // the thread still writes into m_lock
} // QLockFile removes its file when it goes

QString FolderLock::path() {
    // Not data_dir(): that runs the start-up recovery, which must wait until
    // the lock is ours.
    return QDir(app_dir()).filePath(QStringLiteral("data/.tavimor.lock"));
}

FolderLock::Outcome FolderLock::take() {
    const QString file = path();
    if (m_early.valid()) {
        const Outcome early = m_early.get();
        if (m_early_file == file)
            return early;
        m_lock.reset(); // a lock on the wrong folder protects nothing
    }
    return take_at(file);
}

void FolderLock::begin_taking() {
    // The executable's folder as the application object will find it: the
    // canonical path of /proc/self/exe. Without it (no /proc), take() does
    // the whole job later.
    QString dir;
    if (QCoreApplication::instance()) {
        dir = app_dir();
    } else {
        const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
        if (!exe.isEmpty())
            dir = QFileInfo(exe).path();
    }
    if (dir.isEmpty() || m_early.valid())
        return;
    m_early_file = QDir(dir).filePath(QStringLiteral("data/.tavimor.lock"));
    m_early = std::async(std::launch::async, [this, file = m_early_file] { return take_at(file); });
}

FolderLock::Outcome FolderLock::take_at(const QString& file) {
    QDir().mkpath(QFileInfo(file).absolutePath());
    m_lock = std::make_unique<QLockFile>(file);
    // Held for the program's life, so no age makes it stale: only a lock
    // whose process is gone is taken over.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return Taken;
    const QLockFile::LockError why = m_lock->error();
    m_lock.reset();
    return why == QLockFile::LockFailedError ? HeldElsewhere : Unavailable;
}

} // namespace storage
