// The restore's journal and the clean swap it steers; store/backup.cpp
// describes the whole restore.
#include "store/restore_journal.h"

#include "store/file_stamp.h"
#include "store/safe_write.h"
#include "store/tables/registry.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace storage {

namespace restore_journal {

int g_fault_step = -1; // tests only (detail::set_restore_fault_for_tests)

void maybe_fault(int step) {
    if (g_fault_step == step)
        throw StoreError(QStringLiteral("Injected failure at restore step %1.").arg(step));
}

QString sys_error() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

StoreError too_large(const QString& name, qint64 bytes) {
    const qint64 mb = (bytes + MIB - 1) / MIB;
    return StoreError(
        QStringLiteral("This backup holds a file far larger than any Tavimor record (%1, %2 MB).")
            .arg(name)
            .arg(mb));
}

// What is at `path` itself: a link is Other, whatever it points at.
Kind kind_of(const QString& path) {
#ifdef Q_OS_WIN
    const QFileInfo fi(path);
    if (fi.isSymLink() || fi.isJunction())
        return Kind::Other;
    if (!fi.exists())
        return Kind::Missing;
    return fi.isDir() ? Kind::Dir : fi.isFile() ? Kind::File : Kind::Other;
#else
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT ? Kind::Missing : Kind::Other;
    return S_ISREG(st.st_mode) ? Kind::File : S_ISDIR(st.st_mode) ? Kind::Dir : Kind::Other;
#endif
}

// Removes a file, a link or a folder tree without ever following a link: a
// link in the place of one of our folders goes itself, and what it points
// at is left alone. (Qt's removeRecursively removes the links inside a tree
// as links, but walks into a link given as the tree itself.)
bool remove_no_follow(const QString& path) {
    switch (kind_of(path)) {
    case Kind::Missing:
        return true;
    case Kind::Dir:
        return QDir(path).removeRecursively();
    default:
#ifdef Q_OS_WIN
        return QFile::remove(path) || QDir().rmdir(path);
#else
        return ::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT;
#endif
    }
}

bool sync_folder(const QString& path) {
#ifdef Q_OS_WIN
    Q_UNUSED(path);
    return true; // NTFS orders the renames itself; there is no folder handle to sync.
#else
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return ok;
#endif
}

void rename_over(const QString& from, const QString& to) {
    disk::note_change();
#ifdef Q_OS_WIN
    QFile::remove(to);
    if (!QFile::rename(from, to))
#else
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
#endif
        throw StoreError(QStringLiteral("Couldn't move %1 into place: %2")
                             .arg(QFileInfo(to).fileName(), sys_error()));
}

QByteArray journal_bytes(const QList<Planned>& files, const QStringList& before) {
    QByteArray out = JOURNAL_HEAD + '\n';
    for (const Planned& p : files)
        out += p.name.toUtf8() + '\t' + QByteArray::number(p.size) + '\t' + p.sha256 + '\n';
    out += "before";
    for (const QString& name : before)
        out += '\t' + name.toUtf8();
    out += '\n';
    return out;
}

Journal read_journal(const QString& dir) {
    Journal j;
    const QString path = QDir(dir).filePath(JOURNAL);
    const Kind kind = kind_of(path);
    if (kind == Kind::Missing)
        return j;
    j.present = true;
    QFile f(path);
    if (kind != Kind::File || !f.open(QIODevice::ReadOnly))
        return j;
    const QByteArray bytes = f.read(qint64{64} * 1024);
    if (bytes.isEmpty() && f.error() == QFileDevice::NoError && f.size() == 0) {
        // Written whole and renamed into place, a journal is never empty:
        // an empty one was emptied after its swap was made.
        j.readable = j.done = true;
        return j;
    }
    const QList<QByteArray> lines = bytes.split('\n');
    if (lines.value(0) == JOURNAL_HEAD) {
        for (qsizetype i = 1; i < lines.size(); ++i) {
            if (lines.at(i).isEmpty())
                continue;
            const QList<QByteArray> parts = lines.at(i).split('\t');
            if (parts.value(0) == "before") {
                j.knows_before = true;
                for (qsizetype k = 1; k < parts.size(); ++k)
                    j.before.append(QString::fromUtf8(parts.at(k)));
                continue;
            }
            bool ok = parts.size() == 3;
            Planned p;
            if (ok) {
                p.name = QString::fromUtf8(parts.at(0));
                p.size = parts.at(1).toLongLong(&ok);
                p.sha256 = parts.at(2);
            }
            if (!ok || !known_files().contains(p.name) || p.sha256.size() != 64)
                return j; // not one we wrote: not readable
            j.files.append(p);
        }
    } else {
        for (const QByteArray& line : lines) {
            const QString name = QString::fromUtf8(line).trimmed();
            if (known_files().contains(name))
                j.files.append({name, -1, {}});
        }
    }
    j.readable = true;
    return j;
}

// Whether `path` is a regular file holding what the journal planned.
bool holds(const QString& path, const Planned& p) {
    if (kind_of(path) != Kind::File)
        return false;
    if (p.sha256.isEmpty())
        return true; // an older journal: being there is all it can say
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() != p.size)
        return false;
    QCryptographicHash h(QCryptographicHash::Sha256);
    return h.addData(&f) && h.result().toHex() == p.sha256;
}

// Every named file is staged whole, or the swap had begun and it is
// provably already in place.
bool can_finish(const QString& dir, const Journal& j) {
    if (!j.readable || j.files.isEmpty())
        return false;
    const QDir d(dir);
    const bool begun = kind_of(d.filePath(OLD)) == Kind::Dir;
    for (const Planned& p : j.files) {
        const QString staged = d.filePath(STAGING + u'/' + p.name);
        if (holds(staged, p))
            continue;
        if (begun && kind_of(staged) == Kind::Missing && holds(d.filePath(p.name), p))
            continue;
        return false;
    }
    return true;
}

// Marks a journal whose swap is made as done: renamed to ".restore-done",
// or where even that fails, emptied. False when neither could be done (the
// journal still names a swap to follow).
bool close_journal(const QString& dir) {
    const QDir d(dir);
    const QString journal = d.filePath(JOURNAL);
    if (kind_of(journal) == Kind::Missing)
        return true;
    for (int attempt = 0; attempt < 2; ++attempt) {
#ifdef Q_OS_WIN
        QFile::remove(d.filePath(DONE));
        const bool renamed = QFile::rename(journal, d.filePath(DONE));
#else
        const bool renamed = ::rename(QFile::encodeName(journal).constData(),
                                      QFile::encodeName(d.filePath(DONE)).constData()) == 0;
#endif
        if (renamed || kind_of(journal) == Kind::Missing) {
            sync_folder(dir);
            return true;
        }
    }
    QFile f(journal);
    if (kind_of(journal) == Kind::File && f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        const bool emptied = f.flush();
#ifndef Q_OS_WIN
        ::fsync(f.handle());
#endif
        f.close();
        if (emptied && QFileInfo(journal).size() == 0)
            return true;
    }
    return false;
}

// What a made swap leaves: the old files, the staging and the closed
// journal. Tried twice; what stays is cleared at the next start.
void tidy_after_swap(const QString& dir) {
    const QDir d(dir);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const bool gone = remove_no_follow(d.filePath(OLD)) &&
                          remove_no_follow(d.filePath(STAGING)) &&
                          (read_journal(dir).present
                               ? read_journal(dir).done && remove_no_follow(d.filePath(JOURNAL))
                               : true) &&
                          remove_no_follow(d.filePath(DONE));
        if (gone)
            break;
    }
    sync_folder(dir);
}

// Step 3, also used to finish a swap cut short. Throws only while a move
// is still to be made; once the last one has happened the restore is made,
// and what is left (journal and folders) is tidied up now or at the next
// start.
void finish_swap(const QString& dir, const Journal& j) {
    const QDir d(dir);
    const QString old = d.filePath(OLD);
    const QStringList restore = j.names();
    if (kind_of(old) != Kind::Dir) {
        remove_no_follow(old);
        if (!QDir().mkdir(old))
            throw StoreError(
                QStringLiteral("Couldn't prepare the restore in %1: %2").arg(dir, sys_error()));
    }
    for (const QString& name : known_files()) {
        const QString staged = d.filePath(STAGING + u'/' + name);
        const QString live = d.filePath(name);
        if (restore.contains(name) && kind_of(staged) == Kind::Missing)
            continue; // already swapped in: what is live is the new copy
        if (kind_of(live) != Kind::Missing)
            rename_over(live, d.filePath(OLD + u'/' + name));
    }
    maybe_fault(3);
    for (const QString& name : restore) {
        const QString staged = d.filePath(STAGING + u'/' + name);
        if (kind_of(staged) != Kind::Missing) {
            rename_over(staged, d.filePath(name));
            maybe_fault(4);
        }
    }
    if (!sync_folder(dir) && !sync_folder(dir))
        note_unconfirmed(sys_error());
    // The restore is made. Nothing left behind may ever roll it back, nor
    // finish it again over saves made since: the journal is closed first,
    // then the rest tidied away.
    if (!close_journal(dir))
        hold_changes(
            JOURNAL, [dir] { return close_journal(dir); },
            QStringLiteral("The restore made a moment ago couldn't be finished on disk "
                           "(%1), so nothing more can be saved just now. Please close and "
                           "reopen Tavimor; the restored records are kept.")
                .arg(sys_error()));
    tidy_after_swap(dir);
}

// Puts back what a swap had moved and throws the journal away: the new
// copies that had moved in go back to the staging, the old files come back
// from ".restore-old/", and the staging goes before the journal, so a
// journal left behind can never finish a swap the owner was told failed.
void undo_swap(const QString& dir, const Journal& j) {
    const QDir d(dir);
    const QString old = d.filePath(OLD);
    const QString staging = d.filePath(STAGING);
    if (kind_of(old) == Kind::Dir) {
        for (const Planned& p : j.files) {
            const QString staged = d.filePath(STAGING + u'/' + p.name);
            const QString live = d.filePath(p.name);
            // A live file that was there before and has no copy aside was
            // never moved: it is the old one, even when its bytes are the
            // backup's, and it stays.
            const bool moved_in = !j.knows_before ||
                                  kind_of(d.filePath(OLD + u'/' + p.name)) != Kind::Missing ||
                                  !j.before.contains(p.name);
            if (moved_in && kind_of(staged) == Kind::Missing && holds(live, p)) {
                if (kind_of(staging) != Kind::Dir) {
                    remove_no_follow(staging);
                    QDir().mkdir(staging);
                }
                rename_over(live, staged);
            }
        }
        for (const QString& name : known_files()) {
            const QString kept = d.filePath(OLD + u'/' + name);
            if (kind_of(kept) != Kind::Missing)
                rename_over(kept, d.filePath(name));
        }
    }
    if (!remove_no_follow(old) || !remove_no_follow(staging))
        throw StoreError(
            QStringLiteral("Couldn't clear the unfinished restore: %1").arg(sys_error()));
    sync_folder(dir);
    if (!remove_no_follow(d.filePath(JOURNAL)))
        throw StoreError(
            QStringLiteral("Couldn't clear the unfinished restore: %1").arg(sys_error()));
    sync_folder(dir);
}

// Writes the journal and returns once its rename has happened; throws only
// before that, when nothing has changed. (The safe write reports a failing
// folder sync after its rename like any other failure, which here would
// tell the owner "couldn't restore" about a restore that is decided.)
void write_journal(const QString& dir, const QByteArray& bytes) {
    const QDir d(dir);
    auto fail = [](const QString& why) {
        throw StoreError(QStringLiteral("Couldn't prepare the restore: %1").arg(why));
    };
    QTemporaryFile tmp(d.filePath(JOURNAL + QStringLiteral(".XXXXXX.tmp")));
    tmp.setAutoRemove(true);
    if (!tmp.open())
        fail(tmp.errorString());
#ifdef Q_OS_WIN
    if (tmp.write(bytes) != bytes.size() || !tmp.flush())
        fail(tmp.errorString());
    if (_commit(tmp.handle()) != 0)
        fail(sys_error());
#else
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(tmp.handle(), at, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            fail(n < 0 ? sys_error() : QStringLiteral("nothing more could be written"));
        at += n;
        left -= n;
    }
    if (::fsync(tmp.handle()) != 0)
        fail(sys_error());
#endif
    tmp.close();
    rename_over(tmp.fileName(), d.filePath(JOURNAL));
    tmp.setAutoRemove(false);
    // Decided. One retry of the folder sync; if the system still can't
    // confirm it, the swap goes ahead all the same, and the owner is told
    // as after any save.
    if (!sync_folder(dir) && !sync_folder(dir))
        note_unconfirmed(sys_error());
}

// A kill inside write_journal leaves its temporary file; no other copy can
// be writing one while this one holds the folder, so any age goes.
void remove_journal_strays(const QString& dir) {
    const QDir d(dir);
    const QStringList strays =
        d.entryList({JOURNAL + QStringLiteral(".*.tmp")},
                    QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : strays)
        remove_no_follow(d.filePath(name));
}

} // namespace restore_journal

namespace detail {
void set_restore_fault_for_tests(int step) {
    restore_journal::g_fault_step = step;
}
} // namespace detail

void recover_interrupted_restore(const QString& dir) {
    using namespace restore_journal;
    const QDir d(dir);
    remove_journal_strays(dir);
    const Journal j = read_journal(dir);
    if (j.present && j.done) {
        tidy_after_swap(dir); // made long ago: never followed again
        return;
    }
    if (j.present) {
        try {
            if (can_finish(dir, j))
                finish_swap(dir, j);
            else
                undo_swap(dir, j);
        } catch (...) {
            // Left for the next start; the store keeps working on what is there.
        }
        return;
    }
    remove_no_follow(d.filePath(STAGING));
    remove_no_follow(d.filePath(OLD));
    remove_no_follow(d.filePath(DONE));
}

} // namespace storage
