// Backup and restore of the data folder, on libzip (deflate).
//
// Restore is a clean swap, so that the nine known files are always the
// whole old set or the whole new set, even if the program dies or a system
// call fails part-way:
//   1. every wanted entry is read to its end (size capped, read errors fatal)
//      into ".restore-staging/" inside the data folder and synced;
//   2. the journal ".restore-journal" is written, naming each file to
//      restore with its size and SHA-256. Its rename is the commit point:
//      before it nothing has changed and a failure says so; once it has
//      happened the restore goes ahead, even if the folder sync after it
//      fails;
//   3. the old known files move to ".restore-old/", the staged ones move
//      into place; then the journal is removed and the two folders deleted.
//      A failing move in this step puts the old files back before the
//      journal goes, so a restore reported as failed is the old set.
// A store that finds a journal when it first touches the folder finishes
// the swap only when every named file is staged whole, or the swap had
// begun (".restore-old/" is there) and the live file is provably the staged
// one (its size and hash); otherwise it puts back what had moved and throws
// the journal away. Nothing here follows a link when removing.
#include "store/backup.h"

#include "store/clock.h"
#include "store/restore_journal.h"
#include "store/storage.h"
#include "store/zip_library.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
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

using namespace restore_journal;

namespace {

// A backup archive holds at most a few dozen entries; far more means it is
// not one of ours, and walking millions of names would only waste time.
constexpr zip_int64_t MAX_ENTRIES = 100000;

struct ZipCloser {
    void operator()(zip_t* z) const {
        if (z)
            libzip().zip_discard(z);
    }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

QString zip_error_text(int code) {
    zip_error_t err;
    libzip().zip_error_init_with_code(&err, code);
    QString text = QString::fromUtf8(libzip().zip_error_strerror(&err));
    libzip().zip_error_fini(&err);
    return text;
}

QString base_name(const QString& entry) {
    const qsizetype cut =
        std::max(entry.lastIndexOf(QLatin1Char('/')), entry.lastIndexOf(QLatin1Char('\\')));
    return entry.mid(cut + 1);
}

} // namespace

QString backup_default_name() {
    return QStringLiteral("Tavimor backup ") + today_iso() + QStringLiteral(".zip");
}

namespace {

struct DataFile {
    QString name;
    QByteArray bytes;
    qint64 mtime = 0; // seconds since the epoch
};

// Every *.csv data file, listed and read whole. Qt's folder listing and
// QFile::exists() take a failing system call for "no more files" or "no
// such file", which would make a backup that silently lacks a file; the
// listing and the reads here report every error instead.
QList<DataFile> read_data_files(const QString& dir) {
    auto is_csv = [](const QString& n) {
        return n.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) &&
               !n.startsWith(QLatin1Char('.'));
    };
    QList<DataFile> out;
#ifdef Q_OS_WIN
    for (const QFileInfo& fi : QDir(dir).entryInfoList(QDir::Files, QDir::Name)) {
        if (!is_csv(fi.fileName()))
            continue;
        QFile f(fi.absoluteFilePath());
        if (!f.open(QIODevice::ReadOnly))
            throw StoreError(
                QStringLiteral("Couldn't read %1: %2").arg(fi.fileName(), f.errorString()));
        DataFile df{fi.fileName(), f.readAll(), fi.lastModified().toSecsSinceEpoch()};
        if (f.error() != QFileDevice::NoError)
            throw StoreError(
                QStringLiteral("Couldn't read %1: %2").arg(fi.fileName(), f.errorString()));
        out.append(df);
    }
#else
    const QByteArray folder = QFile::encodeName(dir);
    DIR* listing = ::opendir(folder.constData());
    if (!listing)
        throw StoreError(QStringLiteral("Couldn't list the data folder: %1").arg(sys_error()));
    struct DirCloser {
        void operator()(DIR* p) const { ::closedir(p); }
    };
    std::unique_ptr<DIR, DirCloser> guard(listing);
    QStringList names;
    for (;;) {
        errno = 0;
        const dirent* e = ::readdir(listing);
        if (!e) {
            if (errno != 0)
                throw StoreError(
                    QStringLiteral("Couldn't list the data folder: %1").arg(sys_error()));
            break;
        }
        const QString name = QFile::decodeName(e->d_name);
        if (is_csv(name))
            names.append(name);
    }
    guard.reset();
    std::sort(names.begin(), names.end()); // plain character order
    for (const QString& name : names) {
        auto fail = [&name] {
            throw StoreError(QStringLiteral("Couldn't read %1: %2").arg(name, sys_error()));
        };
        const QByteArray path = QFile::encodeName(QDir(dir).filePath(name));
        struct stat st;
        if (::stat(path.constData(), &st) != 0) {
            if (errno == ENOENT)
                continue; // a link to nothing, or gone since the listing
            fail();
        }
        if (!S_ISREG(st.st_mode))
            continue; // a folder or a device with a .csv name is no data file
        // Non-blocking, so that a FIFO put there since the stat cannot hang us.
        const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            fail();
        std::unique_ptr<int, void (*)(int*)> closer(new int(fd), [](int* p) {
            ::close(*p);
            delete p;
        });
        if (::fstat(fd, &st) != 0)
            fail();
        if (!S_ISREG(st.st_mode))
            continue;
        DataFile df{name, {}, qint64(st.st_mtime)};
        df.bytes.reserve(qsizetype(st.st_size));
        char buf[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                fail();
            if (n == 0)
                break;
            df.bytes.append(buf, qsizetype(n));
        }
        out.append(df);
    }
#endif
    return out;
}

} // namespace

namespace {
// The archive of those files, built in memory (the data files are small).
QByteArray zip_of(const QList<DataFile>& files) {
    if (files.isEmpty()) {
        // libzip writes nothing at all for an archive without entries; an
        // empty ZIP is just its 22-byte end-of-central-directory record.
        QByteArray empty("PK\x05\x06", 4);
        empty.append(18, '\0');
        return empty;
    }

    zip_error_t err;
    libzip().zip_error_init(&err);
    zip_source_t* src = libzip().zip_source_buffer_create(nullptr, 0, 0, &err);
    if (!src)
        throw StoreError(QString::fromUtf8(libzip().zip_error_strerror(&err)));
    ZipPtr za(libzip().zip_open_from_source(src, ZIP_TRUNCATE, &err));
    if (!za) {
        const QString why = QString::fromUtf8(libzip().zip_error_strerror(&err));
        libzip().zip_source_free(src);
        libzip().zip_error_fini(&err);
        throw StoreError(why);
    }
    libzip().zip_error_fini(&err);
    libzip().zip_source_keep(src);
    std::unique_ptr<zip_source_t, decltype(&::zip_source_free)> keep(src, libzip().zip_source_free);

    for (const DataFile& file : files) {
        const QByteArray& bytes = file.bytes; // alive until the archive is closed
        zip_source_t* entry =
            libzip().zip_source_buffer(za.get(), bytes.constData(), bytes.size(), 0);
        if (!entry)
            throw StoreError(QString::fromUtf8(libzip().zip_strerror(za.get())));
        const QByteArray utf8 = file.name.toUtf8();
        const zip_int64_t idx = libzip().zip_file_add(za.get(), utf8.constData(), entry,
                                                      ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (idx < 0) {
            libzip().zip_source_free(entry);
            throw StoreError(QString::fromUtf8(libzip().zip_strerror(za.get())));
        }
        libzip().zip_set_file_compression(za.get(), zip_uint64_t(idx), ZIP_CM_DEFLATE, 0);
        libzip().zip_file_set_mtime(za.get(), zip_uint64_t(idx), time_t(file.mtime), 0);
    }
    if (libzip().zip_close(za.get()) != 0)
        throw StoreError(QString::fromUtf8(libzip().zip_strerror(za.get())));
    (void)za.release(); // closed: libzip freed it

    QByteArray archive;
    if (libzip().zip_source_open(src) < 0)
        throw StoreError(
            QString::fromUtf8(libzip().zip_error_strerror(libzip().zip_source_error(src))));
    char buf[65536];
    zip_int64_t n = 0;
    while ((n = libzip().zip_source_read(src, buf, sizeof buf)) > 0)
        archive.append(buf, qsizetype(n));
    libzip().zip_source_close(src);
    if (n < 0)
        throw StoreError(
            QString::fromUtf8(libzip().zip_error_strerror(libzip().zip_source_error(src))));
    return archive;
}
} // namespace

void export_backup(const QString& archive_path) {
    // Every file is read whole before anything is written: a file that
    // cannot be listed or read fails the backup with its reason. The
    // archive is written through the safe write, so a failed export leaves
    // no half archive and never touches an older file at that path.
    const QByteArray archive = zip_of(read_data_files(data_dir()));
    atomic_write(archive_path, [&](QByteArray& out) { out = archive; });
}

bool holds_records(const QString& data_folder) {
    return std::any_of(known_files().cbegin(), known_files().cend(), [&](const QString& name) {
        return QFileInfo(QDir(data_folder).filePath(name)).isFile();
    });
}

int copy_records_from(const QString& other_data_folder) {
    // Only read: the other folder is neither touched nor put right, so a
    // copy of the program still using it loses nothing.
    const QList<DataFile> files = read_data_files(other_data_folder);
    QTemporaryDir aside;
    if (!aside.isValid())
        throw StoreError(QStringLiteral("Couldn't prepare the copy: %1").arg(aside.errorString()));
    const QString archive = aside.filePath(QStringLiteral("records.zip"));
    const QByteArray bytes = zip_of(files);
    atomic_write(archive, [&](QByteArray& out) { out = bytes; });
    return restore_backup(archive);
}

int restore_backup(const QString& archive_path) {
    const QString dir = data_dir();
    const QDir d(dir);

    int code = 0;
    const QByteArray path = QFile::encodeName(archive_path);
    ZipPtr za(libzip().zip_open(path.constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!za && code == ZIP_ER_EXISTS) {
        // The same entry name twice: the consistency check refuses it as
        // "File already exists", though the last of them is simply the one
        // to take. Open without that check; entries are taken by index.
        za.reset(libzip().zip_open(path.constData(), ZIP_RDONLY, &code));
    }
    if (!za)
        throw StoreError(zip_error_text(code));

    const zip_int64_t count = libzip().zip_get_num_entries(za.get(), 0);
    if (count > MAX_ENTRIES)
        throw StoreError(QStringLiteral("This backup holds far more files than a Tavimor backup "
                                        "does (%1), so it was not restored.")
                             .arg(count));
    // Base name -> entry index; the last of several entries wins.
    QMap<QString, zip_uint64_t> wanted;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = libzip().zip_get_name(za.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!raw)
            continue;
        const QString base = base_name(QString::fromUtf8(raw));
        if (known_files().contains(base))
            wanted.insert(base, zip_uint64_t(i));
    }
    if (wanted.isEmpty())
        throw StoreError(QStringLiteral("This file doesn't look like a Tavimor backup."));

    // The sizes the archive declares, checked before anything is staged.
    {
        qint64 total = 0, largest = 0;
        QString largest_name;
        for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
            zip_stat_t st;
            libzip().zip_stat_init(&st);
            if (libzip().zip_stat_index(za.get(), it.value(), 0, &st) != 0 ||
                !(st.valid & ZIP_STAT_SIZE))
                continue;
            const qint64 size = qint64(std::min<zip_uint64_t>(st.size, zip_uint64_t(1) << 50));
            if (size > MAX_FILE_BYTES)
                throw too_large(it.key(), size);
            total += size;
            if (size > largest) {
                largest = size;
                largest_name = it.key();
            }
        }
        // Named by its largest file: each one alone passed, but together
        // they are far more than any real set of records.
        if (total > MAX_RESTORE_BYTES)
            throw too_large(largest_name, largest);
    }

    // An earlier restore of this session that could not be finished or
    // tidied up is settled first, so that its leftovers never mix with this
    // one.
    settle_held_changes();
    if (read_journal(dir).present || kind_of(d.filePath(DONE)) != Kind::Missing)
        recover_interrupted_restore(dir);
    if (read_journal(dir).present)
        throw StoreError(QStringLiteral("An earlier restore is not finished yet. Please close and "
                                        "reopen the app, then try again."));
    remove_no_follow(d.filePath(OLD));

    // Step 1: stage every wanted entry, read to its end.
    const QString staging = d.filePath(STAGING);
    remove_no_follow(staging);
    errno = 0;
    if (!QDir().mkpath(staging)) {
        // The owner needs the reason (a read-only or full folder), not only the place.
        const QString why =
            errno != 0 ? sys_error() : QStringLiteral("the folder can't be written");
        throw StoreError(QStringLiteral("Couldn't prepare the restore in %1: %2.").arg(dir, why));
    }
    auto abandon = [&] { remove_no_follow(staging); };
    Journal plan;
    plan.present = plan.readable = true;
    try {
        int staged = 0;
        qint64 all = 0;
        for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
            const QString& name = it.key();
            zip_file_t* zf = libzip().zip_fopen_index(za.get(), it.value(), 0);
            if (!zf)
                throw StoreError(
                    QStringLiteral("“%1” in this backup can't be read: %2")
                        .arg(name, QString::fromUtf8(libzip().zip_strerror(za.get()))));
            std::unique_ptr<zip_file_t, decltype(&::zip_fclose)> guard(zf, libzip().zip_fclose);
            QFile out(QDir(staging).filePath(name));
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
                throw StoreError(
                    QStringLiteral("Couldn't write %1: %2").arg(name, out.errorString()));
            QCryptographicHash hash(QCryptographicHash::Sha256);
            qint64 total = 0;
            char buf[65536];
            zip_int64_t n = 0;
            // Debian's libzip does not hold an entry to its declared size and
            // reports damage only at the end of its data, so read to the end
            // with our own caps and treat any read error as fatal.
            while ((n = libzip().zip_fread(zf, buf, sizeof buf)) > 0) {
                total += n;
                all += n;
                if (total > MAX_FILE_BYTES || all > MAX_RESTORE_BYTES)
                    throw too_large(name, total);
                hash.addData(QByteArrayView(buf, qsizetype(n)));
                if (out.write(buf, n) != n)
                    throw StoreError(
                        QStringLiteral("Couldn't write %1: %2").arg(name, out.errorString()));
            }
            if (n < 0)
                throw StoreError(QStringLiteral("“%1” in this backup is damaged: %2")
                                     .arg(name, QString::fromUtf8(libzip().zip_file_strerror(zf))));
            if (!out.flush())
                throw StoreError(
                    QStringLiteral("Couldn't write %1: %2").arg(name, out.errorString()));
#ifndef Q_OS_WIN
            if (::fsync(out.handle()) != 0)
                throw StoreError(QStringLiteral("Couldn't write %1: %2").arg(name, sys_error()));
#endif
            out.close();
            plan.files.append({name, total, hash.result().toHex()});
            if (++staged == 1)
                maybe_fault(1);
        }
        if (!sync_folder(staging))
            throw StoreError(
                QStringLiteral("Couldn't write the restored files: %1").arg(sys_error()));
        // Every staged file must read back as its table: a backup of a file
        // of nothing but commas would otherwise restore, and every start
        // after it would be told the file is no record.
        for (const Planned& p : plan.files)
            if (!data_in_layout(p.name, read_file(QDir(staging).filePath(p.name))))
                throw StoreError(QStringLiteral("This backup's %1 isn't laid out as Tavimor's "
                                                "records, so nothing was restored.")
                                     .arg(p.name));
        maybe_fault(2);
        // Step 2: the journal's rename decides the swap.
        QStringList before;
        for (const QString& name : known_files())
            if (kind_of(d.filePath(name)) != Kind::Missing)
                before.append(name);
        write_journal(dir, journal_bytes(plan.files, before));
    } catch (...) {
        abandon();
        throw;
    }

    // Step 3: swap. A failing move puts the old files back; if even that
    // fails, the journal stays and the next start settles the folder.
    try {
        finish_swap(dir, plan);
    } catch (const StoreError& failed) {
        try {
            undo_swap(dir, plan);
        } catch (...) {
            // Nothing can be moved back just now. Without its staged copies
            // the next start cannot finish this swap, so it puts the old
            // files back: the folder ends as the owner is told. Until then
            // the folder is half one set and half the other, so no page may
            // write into it.
            for (const Planned& p : plan.files)
                remove_no_follow(QDir(staging).filePath(p.name));
            sync_folder(staging);
            const QString restart =
                QStringLiteral("Your records will be put back as they were when Tavimor is "
                               "next opened. Please close it and open it again now; nothing can "
                               "be saved until then.");
            hold_changes(
                JOURNAL,
                [dir, plan] {
                    try {
                        undo_swap(dir, plan);
                        return true;
                    } catch (...) {
                        return false;
                    }
                },
                QStringLiteral("Nothing can be saved until Tavimor has been closed and "
                               "opened again: the restore that failed couldn't put "
                               "every file back. ") +
                    restart);
            throw StoreError(failed.description() + QStringLiteral("\n\n") + restart);
        }
        throw;
    }
    return int(plan.files.size());
}

namespace {
// The archive opened to read its central directory only; throws StoreError
// when it isn't a readable ZIP archive.
std::unique_ptr<zip_t, decltype(&::zip_discard)> open_to_look(const QString& archive_path) {
    int code = 0;
    zip_t* za = libzip().zip_open(QFile::encodeName(archive_path).constData(),
                                  ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!za) {
        zip_error_t err;
        libzip().zip_error_init_with_code(&err, code);
        const QString why = QString::fromUtf8(libzip().zip_error_strerror(&err));
        libzip().zip_error_fini(&err);
        throw StoreError(why);
    }
    return {za, libzip().zip_discard};
}

// Each known data file the archive holds (an entry inside a folder counts
// by its base name), with its index, the first of that name.
QMap<QString, zip_uint64_t> known_entries(zip_t* za) {
    QMap<QString, zip_uint64_t> found;
    const zip_int64_t count = libzip().zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < count && found.size() < known_files().size(); ++i) {
        const char* raw = libzip().zip_get_name(za, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!raw)
            continue;
        const QString entry = QString::fromUtf8(raw);
        const qsizetype cut =
            std::max(entry.lastIndexOf(QLatin1Char('/')), entry.lastIndexOf(QLatin1Char('\\')));
        const QString base = entry.mid(cut + 1);
        if (known_files().contains(base) && !found.contains(base))
            found.insert(base, zip_uint64_t(i));
    }
    return found;
}
} // namespace

QStringList backup_contents(const QString& archive_path) {
    // Kept apart from the restore on purpose: this only reads the names of
    // the central directory and never opens an entry.
    const auto za = open_to_look(archive_path);
    const QMap<QString, zip_uint64_t> found = known_entries(za.get());
    QStringList names;
    for (const QString& name : known_files())
        if (found.contains(name))
            names.append(name);
    return names;
}

QDateTime backup_records_as_of(const QString& archive_path) {
    const auto za = open_to_look(archive_path);
    QDateTime newest;
    for (const zip_uint64_t index : known_entries(za.get())) {
        zip_stat_t st;
        libzip().zip_stat_init(&st);
        if (libzip().zip_stat_index(za.get(), index, 0, &st) != 0 || !(st.valid & ZIP_STAT_MTIME))
            continue;
        const QDateTime when = QDateTime::fromSecsSinceEpoch(qint64(st.mtime));
        if (!newest.isValid() || when > newest)
            newest = when;
    }
    return newest;
}

} // namespace storage
