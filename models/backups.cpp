#include "models/backups.h"

#include "store/backup.h"
#include "store/data_folder.h"
#include "store/shared_folder.h"
#include "store/storage.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QLocale>
#include <QPair>

namespace backups {

namespace {
// The data files by the names the owner knows them, in the order a list of
// them reads best.
const QList<QPair<QString, QString>>& record_names() {
    static const QList<QPair<QString, QString>> names = {
        {storage::PROFILE_FILE, QStringLiteral("profile")},
        {storage::WEIGHT_FILE, QStringLiteral("weigh-ins")},
        {storage::READINGS_FILE, QStringLiteral("glucose readings")},
        {storage::EXERCISE_FILE, QStringLiteral("walks")},
        {storage::OBS_FILE, QStringLiteral("daily records")},
        {storage::DIET_FILE, QStringLiteral("diet")},
        {storage::USER_FOODS_FILE, QStringLiteral("own foods")},
        {storage::DOSES_GIVEN_FILE, QStringLiteral("doses given")},
        {storage::SETTINGS_FILE, QStringLiteral("settings")},
    };
    return names;
}

} // namespace

QString record_name(const QString& file) {
    for (const auto& [f, name] : record_names())
        if (f == file)
            return name;
    return file;
}

// "a, b and c".
QString listed(const QStringList& names) {
    if (names.size() < 2)
        return names.join(QString());
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
           names.last();
}

QDateTime records_as_of(const QString& archive_path) {
    return storage::backup_records_as_of(archive_path);
}

QString restored_message(const QStringList& restored) {
    QStringList names;
    for (const auto& [file, name] : record_names())
        if (restored.contains(file))
            names.append(name);
    return QStringLiteral("Restored the ") + listed(names) +
           QStringLiteral(". Every page now shows the restored records.");
}

QString restore_question(const QStringList& in_backup, const QDateTime& as_of) {
    const QDir data(storage::data_dir());
    QStringList holds, removed;
    for (const auto& [file, name] : record_names()) {
        if (in_backup.contains(file))
            holds.append(name);
        else if (QFileInfo::exists(data.filePath(file)))
            removed.append(name);
    }
    const QString from =
        as_of.isValid()
            ? QStringLiteral(" (its records as of %1)")
                  .arg(QLocale(QLocale::English, QLocale::UnitedKingdom)
                           .toString(as_of, QStringLiteral("d MMMM yyyy, HH:mm")))
            : QString();
    QString text = QStringLiteral("This will REPLACE the data currently in the app with the "
                                  "contents of this backup") +
                   from + QStringLiteral(".\n\nIt holds: ") + holds.join(QStringLiteral(", ")) +
                   QLatin1Char('.');
    if (!removed.isEmpty())
        text += QStringLiteral("\n\nThese records are not in the backup and will be removed: ") +
                removed.join(QStringLiteral(", ")) + QLatin1Char('.');
    if (!storage::shared_folder::root(data.absolutePath()).isEmpty())
        text += QStringLiteral("\n\nThe other computers sharing this folder will get the "
                               "restored records too.");
    return text + QStringLiteral("\n\nAre you sure you want to continue?");
}

QString default_name() {
    return storage::backup_default_name();
}

void export_to(const QString& archive_path) {
    storage::export_backup(archive_path);
}

QStringList contents(const QString& archive_path) {
    return storage::backup_contents(archive_path);
}

int restore_from(const QString& archive_path) {
    return storage::restore_backup(archive_path);
}

QString records_folder() {
    return QDir::toNativeSeparators(storage::data_folder_path());
}

} // namespace backups
