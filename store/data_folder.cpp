// The data folder: found beside the program, made when missing, and put
// right on first touch (a restore or a save of several files cut short is
// finished or undone, stray copies of a save are cleared).
#include "store/data_folder.h"

#include "store/restore_journal.h"
#include "store/safe_write.h"
#include "store/store.h"
#include "store/tables/registry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace storage {

namespace {

// A stray copy left by a kill in the middle of a save is removed only once
// it is a few minutes old, so that a second running copy of the program
// never loses a save that is in flight.
constexpr qint64 STRAY_AGE_SECS = qint64{10} * 60;

void remove_strays(const QString& dir) {
    const QDir d(dir);
    const QDateTime cutoff = QDateTime::currentDateTimeUtc().addSecs(-STRAY_AGE_SECS);
    const QFileInfoList entries =
        d.entryInfoList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& fi : entries) {
        const QString name = fi.fileName();
        const bool ours = std::any_of(known_files().cbegin(), known_files().cend(),
                                      [&](const QString& k) { return name.startsWith(k + u'.'); });
        if (ours && fi.lastModified().toUTC() < cutoff)
            QFile::remove(fi.absoluteFilePath());
    }
}

void first_touch(const QString& dir) {
    if (!Store::current().first_touch(dir))
        return;
    // Finish (or undo) a restore or a save of two files that was cut short,
    // before anything reads.
    recover_interrupted_restore(dir);
    recover_save_journal(dir);
    remove_strays(dir);
}

} // namespace

QString data_folder_path() {
    return Store::current().data_folder();
}

QString data_dir() {
    QString dir = data_folder_path();
    if (Store::current().read_only())
        return dir; // a missing folder reads as no records
    if (!QFileInfo(dir).isDir() && !QDir().mkpath(dir))
        throw StoreError(QStringLiteral("The data folder could not be created (%1).").arg(dir));
    first_touch(dir);
    return dir;
}

QString data_path(const QString& file_name) {
    return QDir(data_dir()).filePath(file_name);
}

} // namespace storage
