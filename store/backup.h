// Backup and restore of the data folder as one ZIP archive.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace storage {

// "Tavimor backup 2025-03-05.zip" for today.
QString backup_default_name();

// Writes every *.csv file of the data folder into a ZIP at `archive_path`.
// Throws StoreError with a description on any failure, a data file that
// cannot be listed or read whole among them; a failed export writes
// nothing at that path.
void export_backup(const QString& archive_path);

// Replaces the nine known data files with those found in the archive, as a
// clean swap; returns how many were restored. Throws StoreError on failure,
// leaving the data folder as it was. Once the swap is decided a failing
// folder sync no longer undoes it: the count is returned, as the folder
// holds the restored set.
int restore_backup(const QString& archive_path);

// A read-only look into an archive: the known data-file names it holds (an
// entry inside a folder of the archive counts by its base name), in the
// order of known_files(). Nothing is extracted or staged. Throws StoreError
// when the file can't be read as a ZIP archive.
QStringList backup_contents(const QString& archive_path);
// How recent the backup's records are: the newest time its known data files
// carry in the archive (each keeps its file's last change); invalid when
// none carries one. Throws StoreError as above.
QDateTime backup_records_as_of(const QString& archive_path);

} // namespace storage
