// Backup and restore of the data folder, on libzip (deflate).
//
// Restore is a clean swap in three steps, so that the eight known files are
// always the whole old set or the whole new set, even if the program dies:
//   1. every wanted entry is read to its end (size capped, read errors fatal)
//      into ".restore-staging/" inside the data folder and synced;
//   2. the journal ".restore-journal" is written, naming the files to
//      restore: from here on the swap is decided;
//   3. the old known files move to ".restore-old/", the staged ones move
//      into place, the journal is removed and the two folders deleted.
// A store that finds a journal when it first touches the folder finishes
// step 3; without one it throws away any staging left behind.
#include "store/backup.h"

#include "store/clock.h"
#include "store/storage.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <zip.h>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <unistd.h>
#endif

namespace storage {

namespace {

const QString STAGING = QStringLiteral(".restore-staging");
const QString OLD = QStringLiteral(".restore-old");
const QString JOURNAL = QStringLiteral(".restore-journal");

// No honest data file comes near this (ten years of records make well under
// 2 MB), and eight of them still fit in memory and on any disk.
constexpr qint64 MAX_ENTRY_BYTES = 256LL * 1024 * 1024;
// A backup archive holds at most a few dozen entries; far more means it is
// not one of ours, and walking millions of names would only waste time.
constexpr zip_int64_t MAX_ENTRIES = 100000;

int g_fault_step = -1; // tests only

void maybe_fault(int step) {
    if (g_fault_step == step)
        throw StoreError(QStringLiteral("Injected failure at restore step %1.").arg(step));
}

QString sys_error() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

void sync_path(const QString& path, bool folder) {
#ifdef Q_OS_WIN
    Q_UNUSED(path);
    Q_UNUSED(folder);
#else
    const int fd = ::open(QFile::encodeName(path).constData(),
                          (folder ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
#endif
}

void rename_over(const QString& from, const QString& to) {
#ifdef Q_OS_WIN
    QFile::remove(to);
    if (!QFile::rename(from, to))
#else
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
#endif
        throw StoreError(QStringLiteral("Couldn't move %1 into place: %2")
                             .arg(QFileInfo(to).fileName(), sys_error()));
}

struct ZipCloser {
    void operator()(zip_t* z) const {
        if (z)
            zip_discard(z);
    }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

QString zip_error_text(int code) {
    zip_error_t err;
    zip_error_init_with_code(&err, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&err));
    zip_error_fini(&err);
    return text;
}

QString base_name(const QString& entry) {
    const qsizetype cut =
        std::max(entry.lastIndexOf(QLatin1Char('/')), entry.lastIndexOf(QLatin1Char('\\')));
    return entry.mid(cut + 1);
}

QStringList read_journal(const QString& dir) {
    QFile f(QDir(dir).filePath(JOURNAL));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList names;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QString name = QString::fromUtf8(line).trimmed();
        if (known_files().contains(name))
            names.append(name);
    }
    return names;
}

// Step 3, also used to finish a swap cut short.
void finish_swap(const QString& dir, const QStringList& restore) {
    const QDir d(dir);
    QDir().mkpath(d.filePath(OLD));
    for (const QString& name : known_files()) {
        const QString staged = d.filePath(STAGING + u'/' + name);
        const QString live = d.filePath(name);
        if (restore.contains(name) && !QFile::exists(staged))
            continue; // already swapped in: what is live is the new copy
        if (QFile::exists(live))
            rename_over(live, d.filePath(OLD + u'/' + name));
    }
    maybe_fault(3);
    for (const QString& name : restore) {
        const QString staged = d.filePath(STAGING + u'/' + name);
        if (QFile::exists(staged)) {
            rename_over(staged, d.filePath(name));
            maybe_fault(4);
        }
    }
    sync_path(dir, true);
    if (!QFile::remove(d.filePath(JOURNAL)) && QFile::exists(d.filePath(JOURNAL)))
        throw StoreError(QStringLiteral("Couldn't finish the restore: %1").arg(sys_error()));
    sync_path(dir, true);
    QDir(d.filePath(OLD)).removeRecursively();
    QDir(d.filePath(STAGING)).removeRecursively();
}

} // namespace

namespace detail {
void set_restore_fault_for_tests(int step) {
    g_fault_step = step;
}
} // namespace detail

void recover_interrupted_restore(const QString& dir) {
    const QDir d(dir);
    if (QFile::exists(d.filePath(JOURNAL))) {
        try {
            finish_swap(dir, read_journal(dir));
        } catch (...) {
            // Left for the next start; the store keeps working on what is there.
        }
        return;
    }
    QDir(d.filePath(STAGING)).removeRecursively();
    QDir(d.filePath(OLD)).removeRecursively();
}

QString backup_default_name() {
    return QStringLiteral("Tavimor backup ") + today_iso() + QStringLiteral(".zip");
}

void export_backup(const QString& archive_path) {
    const QDir dir(data_dir());
    QStringList names;
    for (const QString& n : dir.entryList(QDir::Files))
        if (n.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
            names.append(n);
    std::sort(names.begin(), names.end()); // plain character order

    if (names.isEmpty()) {
        // libzip writes nothing at all for an archive without entries; an
        // empty ZIP is just its 22-byte end-of-central-directory record.
        QByteArray empty("PK\x05\x06", 4);
        empty.append(18, '\0');
        _atomic_write(archive_path, [&](QByteArray& out) { out = empty; });
        return;
    }

    // The archive is built in memory (the data files are small) and then
    // written through the safe write, so a failed export leaves no half
    // archive and never touches an older file at that path until done.
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &err);
    if (!src)
        throw StoreError(QString::fromUtf8(zip_error_strerror(&err)));
    ZipPtr za(zip_open_from_source(src, ZIP_TRUNCATE, &err));
    if (!za) {
        const QString why = QString::fromUtf8(zip_error_strerror(&err));
        zip_source_free(src);
        zip_error_fini(&err);
        throw StoreError(why);
    }
    zip_error_fini(&err);
    zip_source_keep(src);
    std::unique_ptr<zip_source_t, decltype(&zip_source_free)> keep(src, &zip_source_free);

    QList<QByteArray> contents; // alive until the archive is closed
    contents.reserve(names.size());
    for (const QString& name : names) {
        contents.append(read_file(dir.filePath(name)));
        const QByteArray& bytes = contents.last();
        zip_source_t* entry = zip_source_buffer(za.get(), bytes.constData(), bytes.size(), 0);
        if (!entry)
            throw StoreError(QString::fromUtf8(zip_strerror(za.get())));
        const QByteArray utf8 = name.toUtf8();
        const zip_int64_t idx =
            zip_file_add(za.get(), utf8.constData(), entry, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (idx < 0) {
            zip_source_free(entry);
            throw StoreError(QString::fromUtf8(zip_strerror(za.get())));
        }
        zip_set_file_compression(za.get(), zip_uint64_t(idx), ZIP_CM_DEFLATE, 0);
        const QDateTime mtime = QFileInfo(dir.filePath(name)).lastModified();
        zip_file_set_mtime(za.get(), zip_uint64_t(idx), time_t(mtime.toSecsSinceEpoch()), 0);
    }
    if (zip_close(za.get()) != 0)
        throw StoreError(QString::fromUtf8(zip_strerror(za.get())));
    (void)za.release(); // closed: libzip freed it

    QByteArray archive;
    if (zip_source_open(src) < 0)
        throw StoreError(QString::fromUtf8(zip_error_strerror(zip_source_error(src))));
    char buf[65536];
    zip_int64_t n = 0;
    while ((n = zip_source_read(src, buf, sizeof buf)) > 0)
        archive.append(buf, qsizetype(n));
    zip_source_close(src);
    if (n < 0)
        throw StoreError(QString::fromUtf8(zip_error_strerror(zip_source_error(src))));
    _atomic_write(archive_path, [&](QByteArray& out) { out = archive; });
}

int restore_backup(const QString& archive_path) {
    const QString dir = data_dir();
    const QDir d(dir);

    int code = 0;
    ZipPtr za(
        zip_open(QFile::encodeName(archive_path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!za)
        throw StoreError(zip_error_text(code));

    const zip_int64_t count = zip_get_num_entries(za.get(), 0);
    if (count > MAX_ENTRIES)
        throw StoreError(QStringLiteral("This backup holds far more files than a Tavimor backup "
                                        "does (%1), so it was not restored.")
                             .arg(count));
    // Base name -> entry index; the last of several entries wins.
    QMap<QString, zip_uint64_t> wanted;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(za.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!raw)
            continue;
        const QString base = base_name(QString::fromUtf8(raw));
        if (known_files().contains(base))
            wanted.insert(base, zip_uint64_t(i));
    }
    if (wanted.isEmpty())
        throw StoreError(QStringLiteral("This file doesn't look like a Tavimor backup."));

    // Step 1: stage every wanted entry, read to its end.
    const QString staging = d.filePath(STAGING);
    QDir(staging).removeRecursively();
    errno = 0;
    if (!QDir().mkpath(staging)) {
        // The owner needs the reason (a read-only or full folder), not only the place.
        const QString why =
            errno != 0 ? sys_error() : QStringLiteral("the folder can't be written");
        throw StoreError(QStringLiteral("Couldn't prepare the restore in %1: %2.").arg(dir, why));
    }
    auto abandon = [&] { QDir(staging).removeRecursively(); };
    try {
        int staged = 0;
        for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
            const QString& name = it.key();
            zip_stat_t st;
            zip_stat_init(&st);
            if (zip_stat_index(za.get(), it.value(), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) &&
                st.size > zip_uint64_t(MAX_ENTRY_BYTES))
                throw StoreError(QStringLiteral("“%1” in this backup is far larger than any real "
                                                "data file, so nothing was restored.")
                                     .arg(name));
            zip_file_t* zf = zip_fopen_index(za.get(), it.value(), 0);
            if (!zf)
                throw StoreError(QStringLiteral("“%1” in this backup can't be read: %2")
                                     .arg(name, QString::fromUtf8(zip_strerror(za.get()))));
            std::unique_ptr<zip_file_t, decltype(&zip_fclose)> guard(zf, &zip_fclose);
            QFile out(QDir(staging).filePath(name));
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
                throw StoreError(
                    QStringLiteral("Couldn't write %1: %2").arg(name, out.errorString()));
            qint64 total = 0;
            char buf[65536];
            zip_int64_t n = 0;
            // Debian's libzip does not hold an entry to its declared size and
            // reports damage only at the end of its data, so read to the end
            // with our own cap and treat any read error as fatal.
            while ((n = zip_fread(zf, buf, sizeof buf)) > 0) {
                total += n;
                if (total > MAX_ENTRY_BYTES)
                    throw StoreError(QStringLiteral("“%1” in this backup is far larger than any "
                                                    "real data file, so nothing was restored.")
                                         .arg(name));
                if (out.write(buf, n) != n)
                    throw StoreError(
                        QStringLiteral("Couldn't write %1: %2").arg(name, out.errorString()));
            }
            if (n < 0)
                throw StoreError(QStringLiteral("“%1” in this backup is damaged: %2")
                                     .arg(name, QString::fromUtf8(zip_file_strerror(zf))));
            if (!out.flush())
                throw StoreError(
                    QStringLiteral("Couldn't write %1: %2").arg(name, out.errorString()));
#ifndef Q_OS_WIN
            if (::fsync(out.handle()) != 0)
                throw StoreError(QStringLiteral("Couldn't write %1: %2").arg(name, sys_error()));
#endif
            out.close();
            if (++staged == 1)
                maybe_fault(1);
        }
        sync_path(staging, true);
        maybe_fault(2);
    } catch (...) {
        abandon();
        throw;
    }

    // Step 2: the journal decides the swap.
    const QStringList names = wanted.keys();
    try {
        _atomic_write(d.filePath(JOURNAL), [&](QByteArray& out) {
            for (const QString& n : names)
                out += n.toUtf8() + '\n';
        });
    } catch (...) {
        abandon();
        throw;
    }

    // Step 3: swap. A failure here puts the old files back; if even that
    // fails, the journal stays and the next start finishes the swap.
    try {
        finish_swap(dir, names);
    } catch (...) {
        try {
            const QDir old(d.filePath(OLD));
            for (const QString& name : names) {
                const QString live = d.filePath(name);
                const QString staged = d.filePath(STAGING + u'/' + name);
                if (!QFile::exists(staged) && QFile::exists(live))
                    rename_over(live, staged); // the new copy goes back to staging
            }
            for (const QString& name : old.entryList(QDir::Files))
                rename_over(old.filePath(name), d.filePath(name));
            QFile::remove(d.filePath(JOURNAL));
            sync_path(dir, true);
            QDir(d.filePath(OLD)).removeRecursively();
            abandon();
        } catch (...) {
        }
        throw;
    }
    return int(names.size());
}

QStringList backup_contents(const QString& archive_path) {
    // Kept apart from the restore on purpose: this only reads the names of
    // the central directory and never opens an entry.
    int code = 0;
    zip_t* za =
        zip_open(QFile::encodeName(archive_path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!za) {
        zip_error_t err;
        zip_error_init_with_code(&err, code);
        const QString why = QString::fromUtf8(zip_error_strerror(&err));
        zip_error_fini(&err);
        throw StoreError(why);
    }
    const std::unique_ptr<zip_t, decltype(&zip_discard)> guard(za, &zip_discard);
    QSet<QString> found;
    const zip_int64_t count = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < count && found.size() < known_files().size(); ++i) {
        const char* raw = zip_get_name(za, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!raw)
            continue;
        const QString entry = QString::fromUtf8(raw);
        const qsizetype cut =
            std::max(entry.lastIndexOf(QLatin1Char('/')), entry.lastIndexOf(QLatin1Char('\\')));
        const QString base = entry.mid(cut + 1);
        if (known_files().contains(base))
            found.insert(base);
    }
    QStringList names;
    for (const QString& name : known_files())
        if (found.contains(name))
            names.append(name);
    return names;
}

} // namespace storage
