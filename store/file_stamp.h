// What a data file holds, told without reading it: where it is, which file
// it is (device and inode), its size and change times, and how many changes
// the program itself has made since it started. A value read from a file is
// kept for as long as the file's stamp stays the same, so that years of
// records are parsed once and not on every arrival or minute's tick.
#pragma once

#include <QHash>
#include <QMutex>
#include <QString>
#include <optional>

namespace storage {

struct FileStamp {
    QString path;
    qint64 device = 0;
    qint64 inode = 0;
    qint64 size = -1; // -1: there is no such file
    qint64 modified_ns = 0;
    qint64 changed_ns = 0;
    quint64 changes = 0; // the program's own changes so far (disk::changes)
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The file's stamp, or nothing when it cannot be trusted to tell a change:
// the file can't be looked at, or it was changed within the last two
// seconds, when a rewrite of the same size may leave every time as it was
// (file times advance in clock ticks, not nanoseconds). A file that isn't
// there has a stamp.
std::optional<FileStamp> file_stamp(const QString& path);

// The file as it lies now, however recently it changed: which file it is,
// its size and times (size -1 when there is none; `changes` left 0), or
// nothing when it can't be looked at. Tells one version of a file from the
// next, e.g. the program's own write from one made by another process.
std::optional<FileStamp> file_identity(const QString& path);

namespace disk {
// Counts a change the store makes in a data folder (a write, a removal, a
// restore's swap, a new folder), so that nothing kept from before it is
// used after it, even where the file system would show no difference.
void note_change();
quint64 changes();
// Counts a file the store opens to read, for the benchmarks and tests that
// show what a tick or an arrival reads.
void note_read();
quint64 reads();
} // namespace disk

// Values read from one file, each under a key (the query that read it: a
// date, a count), kept while the file's stamp stays the same. Safe to use
// from more than one thread; a value is copied out (Qt's containers share
// their data, so the copy is cheap). A few dozen keys at most are kept.
template <class T> class KeptReads {
public:
    // The value kept under `key` when `path` is as it was when it was read;
    // otherwise `read()` again (it may throw, and then nothing is kept).
    template <class Read> T get(const QString& path, const QString& key, Read read) {
        const std::optional<FileStamp> now = file_stamp(path);
        {
            const QMutexLocker lock(&m_mutex);
            const auto kept = m_kept.constFind(key);
            if (now && kept != m_kept.cend() && kept->stamp == *now)
                return kept->value;
        }
        T value = read();
        const QMutexLocker lock(&m_mutex);
        if (!now) {
            m_kept.remove(key);
        } else {
            if (m_kept.size() >= MAX_KEYS)
                m_kept.clear();
            m_kept.insert(key, {*now, value});
        }
        return value;
    }
    template <class Read> T get(const QString& path, Read read) { return get(path, {}, read); }

private:
    static constexpr qsizetype MAX_KEYS = 32;
    struct Kept {
        FileStamp stamp;
        T value;
    };
    QMutex m_mutex;
    QHash<QString, Kept> m_kept;
};

} // namespace storage
