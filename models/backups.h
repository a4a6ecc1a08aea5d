// Backup and restore as the Reports page offers them: the file name
// suggested, the export, a look into a backup, the question a restore asks
// in the owner's words, and the restore. Each throws StoreError with the
// reason.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace backups {

// "Tavimor backup 2025-03-05.zip" for today.
QString default_name();
void export_to(const QString& archive_path);
// The known data files the archive holds.
QStringList contents(const QString& archive_path);
// How recent the backup's records are (the last change of its newest
// file); invalid when the archive doesn't say.
QDateTime records_as_of(const QString& archive_path);
// The owner's name for a data file's records ("doses given"), and names
// listed as "a, b and c".
QString record_name(const QString& file);
QString listed(const QStringList& names);

// What the restore question says: the date of the backup's records (when
// `as_of` is valid), what it holds and, when the data folder has records the
// backup lacks, that those go.
QString restore_question(const QStringList& in_backup, const QDateTime& as_of);
// Returns how many files were restored.
int restore_from(const QString& archive_path);
// What the owner is told once the files `restored` came back, in their
// words: "Restored the profile, weigh-ins and walks. Every page now shows
// the restored records."
QString restored_message(const QStringList& restored);

// Where this copy keeps the records (the folder the backups are made of),
// as the owner's system writes paths.
QString records_folder();

} // namespace backups
