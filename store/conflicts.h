// Syncthing's conflict copies in the data folder: when two computers
// changed one file before they synced, the losing side is kept as
// "{name}.sync-conflict-{date}-{time}-{device}.csv". They are merged into
// the data file and then moved into "merged/" (kept for 30 days, each
// computer its own):
// - the tables that only grow (readings, walks, weigh-ins, doses given,
//   daily records) take the rows of both, a row on both sides once, and
//   are written in one order (date, time, then the rest of the row), so
//   that both computers merging the same copy write the same bytes;
// - the profile, the settings, the diet and own foods keep the newer file,
//   and what the other said differently is given back to be told.
// Merging again changes nothing. A copy that can't be read stays where it
// is and is given back to be told.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace storage::conflicts {

// Where merged copies are kept, inside the data folder.
inline const QString MERGED_FOLDER = QStringLiteral("merged");
inline constexpr int KEEP_MERGED_DAYS = 30;

// The data file a conflict copy's name belongs to ("doses_given.csv"), or
// empty when it is no conflict copy of one of ours.
QString data_file_of(const QString& copy_name);

// The conflict copies in the data folder, oldest name first.
QStringList find();

struct Difference {
    QString file;  // the data file, "dog_profile.csv"
    QString key;   // a profile or settings key; empty for a table
    QString kept;  // the value kept ("" when it has none)
    QString other; // what the other copy said
};

struct Report {
    QStringList merged;            // data files that took in a conflict copy
    QStringList grown;             // of those, the tables given the rows of both
    QList<Difference> differences; // of the files kept whole: what the other said
    QStringList two_records_dates; // daily records with two rows for one date
    QStringList unreadable;        // "name: reason" of copies left where they are
    QStringList kept_in;           // where the merged copies now lie
};

// Merges every conflict copy found, then clears merged copies older than
// 30 days. Throws StoreError when a merged file can't be written (the copy
// is then left where it was, to be merged next time).
Report merge_all();

} // namespace storage::conflicts
