// The safe write of one data file and of several together, the reading of
// a whole file, and the notes of changes made but not confirmed on disk.
#include "store/safe_write.h"

#include "store/file_stamp.h"
#include "store/store.h"
#include "store/tables/registry.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace storage {

// ---------------------------------------------------------------- folders

namespace {

QString sys_error() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool sync_folder(const QString& dir) {
#ifdef Q_OS_WIN
    Q_UNUSED(dir);
    return true; // NTFS orders the rename itself; there is no folder handle to sync.
#else
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
#endif
}

} // namespace

void set_app_dir_for_tests(const QString& dir) {
    Store::current().set_app_dir(dir);
}

QString app_dir() {
    return Store::current().app_dir();
}

// ---------------------------------------------------------------- one file

namespace {

// After a rename or removal the change is made; only whether it reached the
// disk is in doubt. The folder sync is tried twice before the owner is told.
void note_unconfirmed_reason(const QString& note) {
    Store::current().note_unconfirmed(note);
}

void confirm_folder(const QString& dir) {
    if (sync_folder(dir) || sync_folder(dir))
        return;
    note_unconfirmed_reason(sys_error());
}

// A replacement filled, flushed and synced beside its target, not yet in
// place. Nothing has changed until commit() renames it over the target;
// dropped before that, it removes itself. A data file that would be larger
// than the store reads back is refused before anything is written.
//
// The temporary file is made here rather than by QTemporaryFile: that one
// is made unnamed (O_TMPFILE) and given its name by a link later, and when
// that link fails the reason it leaves is the rename's "No such file or
// directory". Made here, every failing call is the one told.
class StagedWrite {
    // The temporary file's name, removed on every way out (a failure inside
    // the constructor too) until the rename has made it the target.
    struct Temporary {
        QString path;
        bool renamed = false;
        Temporary() = default;
        Q_DISABLE_COPY_MOVE(Temporary)
        ~Temporary() {
            if (renamed || path.isEmpty())
                return;
#ifdef Q_OS_WIN
            QFile::remove(path);
#else
            ::unlink(QFile::encodeName(path).constData());
#endif
        }
    };

public:
    StagedWrite(const QString& target, const std::function<void(QByteArray&)>& writer)
        : m_target(target), m_shown(QFileInfo(target).fileName()) {
        QByteArray bytes;
        writer(bytes);
        if (bytes.size() > MAX_DATA_FILE_BYTES && known_files().contains(m_shown))
            throw FileTooLarge(
                QStringLiteral("Couldn't save %1: it would be larger than Tavimor can read back "
                               "(%2 MB; at most %3 MB), so nothing was changed.")
                    .arg(m_shown)
                    .arg((bytes.size() + (qint64{1} << 20) - 1) >> 20)
                    .arg(MAX_DATA_FILE_BYTES >> 20));
#ifdef Q_OS_WIN
        QTemporaryFile tmp(QDir(QFileInfo(target).absolutePath())
                               .filePath(m_shown + QStringLiteral(".XXXXXX.tmp")));
        tmp.setAutoRemove(false);
        if (!tmp.open())
            fail(tmp.errorString());
        m_tmp.path = tmp.fileName();
        if (tmp.write(bytes) != bytes.size() || !tmp.flush())
            fail(tmp.errorString());
        if (_commit(tmp.handle()) != 0)
            fail(sys_error());
        tmp.close();
#else
        const QString folder = QFileInfo(target).absolutePath();
        int fd = -1;
        for (int attempt = 0; fd < 0; ++attempt) {
            QString suffix;
            for (int i = 0; i < 6; ++i)
                suffix +=
                    QLatin1Char("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                                    [QRandomGenerator::global()->bounded(62)]);
            const QString name =
                QDir(folder).filePath(m_shown + u'.' + suffix + QStringLiteral(".tmp"));
            do {
                fd = ::open(QFile::encodeName(name).constData(),
                            O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
            } while (fd < 0 && errno == EINTR);
            if (fd >= 0)
                m_tmp.path = name;
            else if (errno != EEXIST || attempt > 100)
                fail(sys_error());
        }
        // A temporary file is private (0600); the replaced file keeps the
        // permissions it had, and a new one gets the usual ones for this
        // user. A failure here leaves the file private, never unsaved.
        struct stat st {};
        if (::stat(QFile::encodeName(target).constData(), &st) == 0) {
            ::fchmod(fd, st.st_mode & 07777);
        } else {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            ::fchmod(fd, 0666 & ~mask);
        }
        // Straight to the descriptor: when the disk fills part-way, the next
        // write's errno is the reason the owner needs ("No space left on
        // device").
        const char* at = bytes.constData();
        qsizetype left = bytes.size();
        while (left > 0) {
            const ssize_t n = ::write(fd, at, size_t(left));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                const QString why =
                    n < 0 ? sys_error() : QStringLiteral("nothing more could be written");
                ::close(fd);
                fail(why);
            }
            at += n;
            left -= n;
        }
        int synced = 0;
        do {
            synced = ::fsync(fd);
        } while (synced != 0 && errno == EINTR);
        if (synced != 0) {
            const QString why = sys_error();
            ::close(fd);
            fail(why);
        }
        // A failing close can be the first word of a write that never
        // reached the disk (on a network folder): it counts.
        if (::close(fd) != 0 && errno != EINTR)
            fail(sys_error());
#endif
    }
    ~StagedWrite() = default;
    Q_DISABLE_COPY_MOVE(StagedWrite)

    // The commit point: before the rename nothing has changed and a failure
    // is thrown; after it the new content is the file.
    void commit() {
#ifdef Q_OS_WIN
        if (!MoveFileExW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(m_tmp.path).utf16()),
                         reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(m_target).utf16()),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            fail(QStringLiteral("the file could not be replaced"));
#else
        if (::rename(QFile::encodeName(m_tmp.path).constData(),
                     QFile::encodeName(m_target).constData()) != 0)
            fail(sys_error());
#endif
        m_tmp.renamed = true;
    }

    // The temporary file's path, for a save that spans two files.
    QString temporary() const {
        return m_tmp.path;
    }
    // Leaves the temporary file on disk when this goes: a journal names it.
    void keep_temporary() {
        m_tmp.renamed = true;
    }

private:
    [[noreturn]] void fail(const QString& why) const {
        throw StoreError(QStringLiteral("Couldn't save %1: %2").arg(m_shown, why));
    }

    QString m_target;
    QString m_shown;
    Temporary m_tmp;
};

// Reads a whole file, or nothing when it does not exist. Only regular files
// are read, opened without blocking, so that a pipe or device given a data
// file's name cannot hang the program, and none above the size cap.
std::optional<QByteArray> read_existing(const QString& path) {
    disk::note_read();
    const QString shown = QFileInfo(path).fileName();
    auto fail = [&](const QString& why) {
        throw StoreError(QStringLiteral("Couldn't read %1: %2").arg(shown, why));
    };
    auto too_large = [&](qint64 size) {
        fail(QStringLiteral("it is far larger than any Tavimor record (%1 MB)")
                 .arg(size / (qint64{1024} * 1024)));
    };
#ifdef Q_OS_WIN
    QFile f(path);
    if (!f.exists())
        return std::nullopt;
    if (!f.open(QIODevice::ReadOnly))
        fail(f.errorString());
    if (f.size() > MAX_DATA_FILE_BYTES)
        too_large(f.size());
    QByteArray bytes = f.read(MAX_DATA_FILE_BYTES + 1);
    if (f.error() != QFileDevice::NoError)
        fail(f.errorString());
    if (bytes.size() > MAX_DATA_FILE_BYTES)
        too_large(bytes.size());
    return bytes;
#else
    int fd = -1;
    do {
        fd = ::open(QFile::encodeName(path).constData(),
                    O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (errno == ENOENT)
            return std::nullopt; // the one failure that means "no records yet"
        fail(sys_error());
    }
    const std::unique_ptr<int, void (*)(int*)> closer(&fd, [](int* f) { ::close(*f); });
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        fail(sys_error());
    if (!S_ISREG(st.st_mode))
        fail(QStringLiteral("it is not an ordinary file"));
    if (st.st_size > MAX_DATA_FILE_BYTES)
        too_large(st.st_size);
    QByteArray bytes;
    bytes.resize(qsizetype(st.st_size) + 1); // one more byte sees a file that grew
    qsizetype got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got > MAX_DATA_FILE_BYTES)
                too_large(got);
            bytes.resize(std::min<qsizetype>(got * 2, MAX_DATA_FILE_BYTES + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fail(sys_error());
        if (n == 0)
            break;
        got += n;
    }
    if (got > MAX_DATA_FILE_BYTES)
        too_large(got);
    bytes.truncate(got);
    return bytes;
#endif
}

} // namespace

QStringList take_unconfirmed() {
    return Store::current().take_unconfirmed();
}

void note_unconfirmed(const QString& reason) {
    note_unconfirmed_reason(reason);
}

namespace {
// Whether `target` is one of the data folder's own files: only their
// changes wait for a hold. A PDF or a backup written elsewhere never does.
bool in_data_folder(const QString& target) {
    return QFileInfo(target).absolutePath() ==
           QFileInfo(Store::current().data_folder()).absoluteFilePath();
}
} // namespace

void hold_changes(const QString& key, const std::function<bool()>& settle, const QString& why) {
    Store::current().hold(key, settle, why);
}

void settle_held_changes() {
    Store::current().settle_holds();
}

namespace {
void refuse_when_reading_only(const QString& name) {
    if (Store::current().read_only())
        throw StoreError(
            QStringLiteral("Couldn't save %1: this run of Tavimor only reads the records.")
                .arg(QFileInfo(name).fileName()));
}
} // namespace

void atomic_write(const QString& target, const std::function<void(QByteArray&)>& writer) {
    refuse_when_reading_only(target);
    if (Store::current().holding() && in_data_folder(target))
        settle_held_changes();
    StagedWrite staged(target, writer);
    disk::note_change();
    staged.commit();
    disk::note_change();
    Store::current().note_written(target);
    confirm_folder(QFileInfo(target).absolutePath());
}

QByteArray read_file(const QString& path) {
    return read_existing(path).value_or(QByteArray());
}

// ---------------------------------------------------------------- several files together

namespace {

// A save that changes several files at once keeps a journal while its
// renames are made: each file's name, the copy of its old content kept
// beside it ("-" when there was none) and the new content's size and hash.
// Closed (renamed to ".save-done") once every rename is made, it decides
// nothing more. Found open at the next start, the save was cut short or
// could not be undone, and each file that holds the new content gets its
// old content back: the owner was never told that save was made.
const QByteArray SAVE_JOURNAL_HEAD = QByteArrayLiteral("tavimor save journal 1");

QByteArray sha256_hex(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

bool rename_file(const QString& from, const QString& to) {
#ifdef Q_OS_WIN
    QFile::remove(to);
    return QFile::rename(from, to);
#else
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#endif
}

bool remove_file(const QString& path) {
#ifdef Q_OS_WIN
    return QFile::remove(path) || !QFileInfo::exists(path);
#else
    return ::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT;
#endif
}

// Whether anything may stand at `path`: only "no such file" says no. (Qt's
// QFileInfo::exists asks access(), and takes any failure of it for "no".)
bool may_exist(const QString& path) {
#ifdef Q_OS_WIN
    return QFileInfo::exists(path);
#else
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 || errno != ENOENT;
#endif
}

// Whether `path` holds exactly these bytes (size, then hash).
bool holds_content(const QString& path, qint64 size, const QByteArray& sha) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() != size)
        return false;
    QCryptographicHash h(QCryptographicHash::Sha256);
    return h.addData(&f) && h.result().toHex() == sha;
}

// Closes an open journal: renamed to its done name, or emptied.
bool close_save_journal(const QString& dir) {
    const QString journal = QDir(dir).filePath(SAVE_JOURNAL);
    if (!may_exist(journal))
        return true;
    if (rename_file(journal, QDir(dir).filePath(SAVE_DONE)) ||
        rename_file(journal, QDir(dir).filePath(SAVE_DONE))) {
        sync_folder(dir);
        return true;
    }
    QFile f(journal);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        f.close();
        if (QFileInfo(journal).size() == 0) {
            remove_file(journal); // emptied is closed; gone is tidier still
            return true;
        }
    }
    return false;
}

// Puts back the old content of every file the journal names that holds its
// new content, then clears the journal. False while a step fails; then the
// journal stays for the next try.
bool undo_save_journal(const QString& dir) {
    const QDir d(dir);
    QFile f(d.filePath(SAVE_JOURNAL));
    if (!f.exists())
        return remove_file(d.filePath(SAVE_DONE));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> lines = f.read(qint64{64} * 1024).split('\n');
    f.close();
    if (lines.value(0) == SAVE_JOURNAL_HEAD) {
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QList<QByteArray> parts = lines.at(i).split('\t');
            if (parts.size() != 4)
                continue;
            const QString name = QString::fromUtf8(parts.at(0));
            const QString kept = QString::fromUtf8(parts.at(1));
            if (!known_files().contains(name) || kept.contains(u'/'))
                continue;
            const QString target = d.filePath(name);
            if (holds_content(target, parts.at(2).toLongLong(), parts.at(3))) {
                const bool back =
                    kept == QStringLiteral("-")
                        ? remove_file(target)
                        : may_exist(d.filePath(kept)) && rename_file(d.filePath(kept), target);
                if (!back)
                    return false;
            }
            if (kept != QStringLiteral("-"))
                remove_file(d.filePath(kept));
        }
    }
    sync_folder(dir);
    return remove_file(d.filePath(SAVE_JOURNAL)) && (sync_folder(dir), true) &&
           remove_file(d.filePath(SAVE_DONE));
}

// The old contents a closed journal names, left when they couldn't be
// removed after the save: litter, cleared with the journal.
void clear_closed_save_journal(const QString& dir) {
    const QDir d(dir);
    QFile f(d.filePath(SAVE_DONE));
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QList<QByteArray> lines = f.read(qint64{64} * 1024).split('\n');
    f.close();
    if (lines.value(0) == SAVE_JOURNAL_HEAD)
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QString kept = QString::fromUtf8(lines.at(i).split('\t').value(1));
            const bool ours =
                std::any_of(known_files().cbegin(), known_files().cend(),
                            [&](const QString& k) { return kept.startsWith(k + u'.'); });
            if (ours && kept.endsWith(QStringLiteral(".tmp")) && !kept.contains(u'/'))
                remove_file(d.filePath(kept));
        }
    remove_file(d.filePath(SAVE_DONE));
}

} // namespace

void recover_save_journal(const QString& dir) {
    disk::note_change();
    const QDir d(dir);
    const QFileInfo journal(d.filePath(SAVE_JOURNAL));
    if (!may_exist(journal.filePath())) {
        clear_closed_save_journal(dir);
        return;
    }
    if (journal.exists() && journal.size() == 0) {
        remove_file(journal.filePath()); // closed by emptying: made
        return;
    }
    if (!undo_save_journal(dir))
        hold_changes(
            SAVE_JOURNAL, [dir] { return undo_save_journal(dir); },
            QStringLiteral("A save that was cut short can't be put right just now, so "
                           "nothing more can be saved. Please close and reopen Tavimor."));
}

// Saves every part, all of them or none. Each new content and each old one
// is written and synced beside its file first; the journal is then put in
// place, the renames made, and the journal closed: that is the commit
// point. A failing rename, or a journal that can't be closed, puts the old
// contents back and tells the failing call's reason; when even that fails,
// every later change waits (hold_changes) and the next start puts them back.
void save_together(const QString& dir, const QList<Part>& parts) {
    refuse_when_reading_only(parts.isEmpty() ? dir : parts.first().name);
    disk::note_change();
    std::vector<std::unique_ptr<StagedWrite>> fresh, kept;
    QByteArray journal = SAVE_JOURNAL_HEAD + '\n';
    for (const Part& part : parts) {
        const QString path = QDir(dir).filePath(part.name);
        const std::optional<QByteArray> old = read_existing(path);
        fresh.push_back(
            std::make_unique<StagedWrite>(path, [&](QByteArray& out) { out = part.bytes; }));
        QString kept_name = QStringLiteral("-");
        if (old) {
            kept.push_back(
                std::make_unique<StagedWrite>(path, [&](QByteArray& out) { out = *old; }));
            kept_name = QFileInfo(kept.back()->temporary()).fileName();
        } else {
            kept.push_back(nullptr);
        }
        journal += part.name.toUtf8() + '\t' + kept_name.toUtf8() + '\t' +
                   QByteArray::number(part.bytes.size()) + '\t' + sha256_hex(part.bytes) + '\n';
    }
    {
        StagedWrite staged(QDir(dir).filePath(SAVE_JOURNAL),
                           [&](QByteArray& out) { out = journal; });
        staged.commit();
    }
    // From here the journal names the old contents: they stay on disk
    // until the save is made or undone, whatever happens to this process.
    for (auto& k : kept)
        if (k)
            k->keep_temporary();
    // A folder that can't confirm the journal reached the disk is told like
    // any unconfirmed save (the renames below could reach it first, after a
    // power cut); the save goes on.
    confirm_folder(dir);
    auto undo_or_hold = [&] {
        if (!undo_save_journal(dir))
            hold_changes(
                SAVE_JOURNAL, [dir] { return undo_save_journal(dir); },
                QStringLiteral("The last save couldn't be finished or undone, so nothing "
                               "more can be saved just now. Please close and reopen "
                               "Tavimor; that save will be undone then."));
        take_unconfirmed(); // the save is reported as not made
    };
    try {
        for (auto& f : fresh)
            f->commit();
        for (const Part& part : parts)
            Store::current().note_written(QDir(dir).filePath(part.name));
    } catch (const StoreError&) {
        undo_or_hold();
        throw;
    }
    if (!close_save_journal(dir)) {
        const QString why = sys_error();
        undo_or_hold();
        throw StoreError(QStringLiteral("Couldn't save %1: %2").arg(parts.first().name, why));
    }
    confirm_folder(dir);
    // The old contents kept beside their files go, and the closed journal
    // (a leftover is cleared at the next start).
    for (auto& k : kept)
        if (k && !remove_file(k->temporary()))
            remove_file(k->temporary()); // once more; a stray left is cleared later
    if (!remove_file(QDir(dir).filePath(SAVE_DONE)))
        remove_file(QDir(dir).filePath(SAVE_DONE));
}

// ---------------------------------------------------------------- for the store's other rooms

namespace disk {

QString last_error() {
    return sys_error();
}

void confirm_folder(const QString& dir) {
    storage::confirm_folder(dir);
}

std::optional<QByteArray> read_if_there(const QString& path) {
    return read_existing(path);
}

} // namespace disk

} // namespace storage
