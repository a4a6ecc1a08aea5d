#include "store/folder_lock.h"

#include "store/storage.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace storage {

FolderLock::FolderLock() = default;

FolderLock::~FolderLock() = default; // QLockFile removes its file when it goes

QString FolderLock::path() {
    // Not data_dir(): that runs the start-up recovery, which must wait until
    // the lock is ours.
    return QDir(app_dir()).filePath(QStringLiteral("data/.tavimor.lock"));
}

FolderLock::Outcome FolderLock::take() {
    const QString file = path();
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
