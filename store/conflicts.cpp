#include "store/conflicts.h"

#include "store/csv.h"
#include "store/data_folder.h"
#include "store/safe_write.h"
#include "store/store_error.h"
#include "store/table_io.h"
#include "store/tables/profile.h"
#include "store/tables/registry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>

namespace storage::conflicts {

namespace {

const QRegularExpression& copy_name_pattern() {
    static const QRegularExpression re(
        QStringLiteral("^(.+)\\.sync-conflict-\\d{8}-\\d{6}-[A-Z0-9]{7}\\.csv$"));
    return re;
}

bool only_grows(const QString& file) {
    static const QStringList growing = {
        QStringLiteral("glucose_readings.csv"), QStringLiteral("curve_exercise.csv"),
        QStringLiteral("weight_log.csv"), QStringLiteral("doses_given.csv"),
        QStringLiteral("observations.csv")};
    return growing.contains(file);
}

// A table's rows in its own columns' order, without its header; a copy
// written under another header gives each column by name.
QList<QStringList> rows_of(const tables::Table& table, const QByteArray& bytes) {
    QList<QStringList> rows = csv::parse(bytes);
    if (rows.isEmpty())
        return rows;
    const bool headed = rows.first().contains(table.columns.first());
    if (!headed && table.shape != tables::Shape::WeighIns)
        throw StoreError(QStringLiteral("it has no header"));
    // A weigh-in file may leave its header out: its columns are then in order.
    const table_io::Layout layout(headed ? rows.takeFirst() : table.columns);
    QList<const table_io::Layout::Column*> columns;
    for (const QString& c : table.columns)
        columns.append(layout.find(c));
    QList<QStringList> out;
    out.reserve(rows.size());
    for (const QStringList& r : rows) {
        QStringList row;
        for (const table_io::Layout::Column* c : columns)
            row.append(layout.value(r, c));
        if (std::any_of(row.cbegin(), row.cend(), [](const QString& v) { return !v.isEmpty(); }))
            out.append(row);
    }
    return out;
}

// The rows of both, each row as many times as the side that has it most:
// a row on both sides is kept once, and merging again adds nothing.
QList<QStringList> union_of(const QList<QStringList>& ours, const QList<QStringList>& theirs) {
    QHash<QStringList, qsizetype> count;
    for (const QStringList& r : ours)
        ++count[r];
    QList<QStringList> out = ours;
    QHash<QStringList, qsizetype> seen;
    for (const QStringList& r : theirs)
        if (++seen[r] > count.value(r))
            out.append(r);
    // One order on every computer: date, time, then the rest of the row.
    std::sort(out.begin(), out.end());
    return out;
}

QList<Difference> key_differences(const QString& file, const KeyValues& kept,
                                  const KeyValues& other) {
    QList<Difference> out;
    QStringList keys = kept.keys();
    for (const QString& k : other.keys())
        if (!keys.contains(k))
            keys.append(k);
    for (const QString& k : keys)
        if (kept.value(k) != other.value(k))
            out.append({file, k, kept.value(k), other.value(k)});
    return out;
}

qint64 modified_ms(const QString& path) {
    return QFileInfo(path).lastModified().toMSecsSinceEpoch();
}

// Moves a merged copy into merged/, under a name of its own there.
QString keep_merged(const QString& dir, const QString& copy) {
    const QString folder = QDir(dir).filePath(MERGED_FOLDER);
    if (!QDir().mkpath(folder))
        throw StoreError(QStringLiteral("The folder %1 could not be made.").arg(folder));
    QString target = QDir(folder).filePath(copy);
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = QDir(folder).filePath(QStringLiteral("%1-%2").arg(n).arg(copy));
    if (!QFile::rename(QDir(dir).filePath(copy), target))
        throw StoreError(QStringLiteral("%1 could not be moved into %2.").arg(copy, folder));
    // Kept for 30 days from its merging, however old the copy was.
    QFile moved(target);
    if (moved.open(QIODevice::ReadWrite))
        moved.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
    return target;
}

void clear_old_merged(const QString& dir) {
    const QDir folder(QDir(dir).filePath(MERGED_FOLDER));
    const QDateTime cutoff = QDateTime::currentDateTimeUtc().addDays(-KEEP_MERGED_DAYS);
    static const QRegularExpression numbered(QStringLiteral("^\\d+-"));
    for (const QFileInfo& fi : folder.entryInfoList(QDir::Files)) {
        const bool merged_copy = !data_file_of(QString(fi.fileName()).remove(numbered)).isEmpty();
        if (merged_copy && fi.lastModified().toUTC() < cutoff)
            QFile::remove(fi.absoluteFilePath());
    }
}

} // namespace

QString data_file_of(const QString& copy_name) {
    const QRegularExpressionMatch m = copy_name_pattern().match(copy_name);
    if (!m.hasMatch())
        return {};
    const QString file = m.captured(1) + QStringLiteral(".csv");
    return tables::find(file) ? file : QString();
}

QStringList find() {
    QStringList out;
    const QDir dir(data_dir());
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name))
        if (!data_file_of(name).isEmpty())
            out.append(name);
    return out;
}

Report merge_all() {
    Report report;
    const QString dir = data_dir();
    for (const QString& copy : find()) {
        const QString file = data_file_of(copy);
        const tables::Table& table = *tables::find(file);
        const QString copy_path = QDir(dir).filePath(copy);
        const QString file_path = QDir(dir).filePath(file);
        QByteArray theirs_bytes, ours_bytes;
        try {
            theirs_bytes = read_file(copy_path);
            ours_bytes = read_file(file_path);
        } catch (const StoreError& e) {
            report.unreadable.append(copy + QStringLiteral(": ") + e.description());
            continue;
        }
        if (only_grows(file)) {
            QList<QStringList> ours, theirs;
            try {
                theirs = rows_of(table, theirs_bytes);
            } catch (const StoreError& e) {
                report.unreadable.append(copy + QStringLiteral(": ") + e.description());
                continue;
            }
            // A data file of ours that isn't laid out as its records is left
            // alone (its page says why), and so is the copy.
            if (!ours_bytes.isEmpty() && !table_io::in_layout(file, ours_bytes)) {
                report.unreadable.append(
                    copy + QStringLiteral(": %1 isn't laid out as Tavimor writes it").arg(file));
                continue;
            }
            ours = ours_bytes.isEmpty() ? QList<QStringList>() : rows_of(table, ours_bytes);
            QList<QStringList> merged = union_of(ours, theirs);
            if (file == QStringLiteral("observations.csv")) {
                QHash<QString, int> per_date;
                for (const QStringList& r : merged)
                    if (++per_date[r.value(0)] == 2)
                        report.two_records_dates.append(r.value(0));
            }
            merged.prepend(table.columns);
            QByteArray bytes;
            table_io::rows_bytes(bytes, merged);
            if (bytes != ours_bytes)
                atomic_write(file_path, [&](QByteArray& out) { out = bytes; });
            report.grown.append(file);
        } else {
            // The newer file is kept whole; the other is told.
            const bool theirs_newer = modified_ms(copy_path) > modified_ms(file_path);
            const QByteArray& kept = theirs_newer ? theirs_bytes : ours_bytes;
            const QByteArray& other = theirs_newer ? ours_bytes : theirs_bytes;
            if (table.shape == tables::Shape::KeyValues) {
                // Read as the store reads them: of a key written twice, the
                // profile takes the last value and the settings the first.
                const bool later_wins = file == tables::profile::table().file;
                report.differences.append(
                    key_differences(file, table_io::key_values_in(kept, later_wins),
                                    table_io::key_values_in(other, later_wins)));
            } else if (kept != other)
                report.differences.append({file, QString(), QString(), QString()});
            if (theirs_newer)
                atomic_write(file_path, [&](QByteArray& out) { out = theirs_bytes; });
        }
        report.merged.append(file);
        report.kept_in.append(keep_merged(dir, copy));
    }
    report.merged.removeDuplicates();
    report.grown.removeDuplicates();
    clear_old_merged(dir);
    return report;
}

} // namespace storage::conflicts
