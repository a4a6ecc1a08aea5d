#include "store/file_stamp.h"

#include <QDateTime>
#include <QFile>
#include <atomic>
#include <cerrno>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace storage {

namespace {
std::atomic<quint64> g_changes{0};
std::atomic<quint64> g_reads{0};

// A file changed this recently may change again with the same size inside
// one tick of the file system's clock; such a stamp proves nothing.
constexpr qint64 SETTLED_NS = qint64{2'000'000'000};
} // namespace

namespace disk {
void note_change() {
    g_changes.fetch_add(1, std::memory_order_relaxed);
}
quint64 changes() {
    return g_changes.load(std::memory_order_relaxed);
}
void note_read() {
    g_reads.fetch_add(1, std::memory_order_relaxed);
}
quint64 reads() {
    return g_reads.load(std::memory_order_relaxed);
}
} // namespace disk

std::optional<FileStamp> file_identity(const QString& path) {
    FileStamp s;
    s.path = path;
#ifdef Q_OS_WIN
    // Without the inode and the nanosecond times nothing is told.
    return std::nullopt;
#else
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT ? std::optional<FileStamp>(s) : std::nullopt;
    const auto ns = [](const timespec& t) { return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec; };
    s.device = qint64(st.st_dev);
    s.inode = qint64(st.st_ino);
    s.size = qint64(st.st_size);
    s.modified_ns = ns(st.st_mtim);
    s.changed_ns = ns(st.st_ctim);
    return s;
#endif
}

std::optional<FileStamp> file_stamp(const QString& path) {
    std::optional<FileStamp> id = file_identity(path);
    if (!id)
        return std::nullopt;
    FileStamp s = *id;
    s.changes = disk::changes();
    if (s.size < 0)
        return s;
    // The newer of the two times against the wall clock; a time ahead of the
    // clock (the clock was set back) is never settled.
    const qint64 now_ns = QDateTime::currentMSecsSinceEpoch() * 1'000'000;
    if (now_ns - std::max(s.modified_ns, s.changed_ns) < SETTLED_NS)
        return std::nullopt;
    return s;
}

} // namespace storage
