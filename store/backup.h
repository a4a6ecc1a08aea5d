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

// Whether a data folder holds any of the known data files.
bool holds_records(const QString& data_folder);
// The records of another data folder (an earlier copy's) copied into this
// store's data folder as a restore of them: the same checks of every file
// and the same clean swap. The other folder is only read. Returns how many
// files came; throws StoreError as a restore does.
int copy_records_from(const QString& other_data_folder);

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
