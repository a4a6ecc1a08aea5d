// Backup and restore as the Reports page offers them: the file name
// suggested, the export, a look into a backup, the question a restore asks
// in the owner's words, and the restore. Each throws StoreError with the
// reason.
#pragma once

#include <QString>
#include <QStringList>

namespace backups {

// "Tavimor backup 2025-03-05.zip" for today.
QString default_name();
void export_to(const QString& archive_path);
// The known data files the archive holds.
QStringList contents(const QString& archive_path);
// What the restore question says: what the backup holds and, when the data
// folder has records the backup lacks, that those go.
QString restore_question(const QStringList& in_backup);
// Returns how many files were restored.
int restore_from(const QString& archive_path);

} // namespace backups
