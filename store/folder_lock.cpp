#include "store/folder_lock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace storage {

namespace {

#ifndef Q_OS_WIN
// Moves whatever stands at the lock's path out of the way, without
// following it: rename works on a link, a folder or a pipe as on a file.
void set_aside(const QByteArray& path) {
    const QByteArray aside =
        path + ".set-aside-" + QByteArray::number(QDateTime::currentMSecsSinceEpoch());
    ::rename(path.constData(), aside.constData());
}

int open_lock_file(const QByteArray& path, int flags) {
    int fd = -1;
    do {
        fd = ::open(path.constData(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool is_regular(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

int lock_now(int fd, int how) {
    int rc = 0;
    do {
        rc = ::flock(fd, how | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    return rc;
}
#endif

} // namespace

FolderLock::FolderLock() = default;

FolderLock::~FolderLock() {
    release();
}

void FolderLock::release() {
#ifndef Q_OS_WIN
    // The file stays: removing it would let a copy that opened it a moment
    // earlier lock a name no other copy can see. Closing lets the lock go.
    if (m_fd >= 0)
        ::close(m_fd);
#endif
    m_fd = -1;
}

QString FolderLock::path(const QString& data_folder) {
    // Not data_dir(): that runs the start-up recovery, which must wait until
    // the lock is ours.
    return QDir(data_folder).filePath(QStringLiteral(".tavimor.lock"));
}

FolderLock::Outcome FolderLock::take(const QString& data_folder) {
    const QString file = path(data_folder);
    if (m_begun) {
        m_begun = false;
        if (m_file == file)
            return m_early;
        release(); // a lock on the wrong folder protects nothing
    }
    return take_at(file);
}

void FolderLock::begin_taking(const QString& data_folder) {
    if (data_folder.isEmpty() || m_begun)
        return; // take() does the whole job later
    m_early = take_at(path(data_folder));
    m_begun = true;
}

FolderLock::Outcome FolderLock::take_at(const QString& file) {
    release();
    m_file = file;
    QDir().mkpath(QFileInfo(file).absolutePath());
#ifdef Q_OS_WIN
    return Unavailable;
#else
    const QByteArray name = QFile::encodeName(file);
    int fd = -1;
    for (int attempt = 0; attempt < 3 && fd < 0; ++attempt) {
        struct stat st {};
        if (::lstat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
            set_aside(name);
        }
        fd = open_lock_file(name, O_RDWR | O_CREAT);
        if (fd >= 0 && !is_regular(fd)) {
            ::close(fd); // replaced between the look and the open
            fd = -1;
            set_aside(name);
            continue;
        }
        if (fd < 0 && errno == ELOOP) {
            set_aside(name);
            continue;
        }
        if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
            // A folder that can't be written, or a lock file this user may
            // not write: an existing file can still be locked for reading.
            fd = open_lock_file(name, O_RDONLY);
            if (fd >= 0 && !is_regular(fd)) {
                ::close(fd);
                fd = -1;
            }
            if (fd < 0) {
                // One that can't even be read is set aside when the folder
                // allows it, and a fresh one made.
                set_aside(name);
                fd = open_lock_file(name, O_RDWR | O_CREAT);
            }
            if (fd < 0)
                return Unavailable; // the folder can't hold a lock: nor a save
        }
    }
    if (fd < 0)
        return Unavailable;
    if (lock_now(fd, LOCK_EX) != 0) {
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return busy ? HeldElsewhere : Unavailable;
    }
    m_fd = fd;
    // Who holds it, for the message a second copy shows; not forced to
    // disk, since nothing depends on it.
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    const QByteArray who = QByteArray::number(qint64(::getpid())) + '\n' + host + '\n';
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t n = ::pwrite(fd, who.constData(), size_t(who.size()), 0);
    }
    return Taken;
#endif
}

qint64 FolderLock::holder_pid(const QString& data_folder) {
    QFile f(path(data_folder));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return 0;
    bool ok = false;
    const qint64 pid = f.read(32).split('\n').value(0).trimmed().toLongLong(&ok);
    return ok && pid > 0 ? pid : 0;
}

bool FolderLock::held_by_another(const QString& data_folder) {
#ifdef Q_OS_WIN
    return false;
#else
    const int fd = open_lock_file(QFile::encodeName(path(data_folder)), O_RDONLY);
    if (fd < 0)
        return false;
    bool held = false;
    if (is_regular(fd) && lock_now(fd, LOCK_SH) != 0)
        held = errno == EWOULDBLOCK;
    ::close(fd); // lets go of the shared lock taken just now, if it was
    return held;
#endif
}

} // namespace storage
