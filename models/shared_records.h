// The records when two computers share the data folder through Syncthing:
// Syncthing's conflict copies merged, in the owner's words, the choice
// between two daily records for one date, and what is kept out of the
// sharing, told once.
#pragma once

#include "store/records.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace shared_records {

// Two daily records for one date, each from one computer.
struct TwoRecords {
    QString date; // ISO
    storage::Observation first, second;
};

struct Merged {
    QStringList files;        // the data files that changed
    QString told;             // what to tell the owner; empty when nothing
    QList<TwoRecords> choose; // for the owner to choose between
};

// Whether a conflict copy lies in the data folder.
bool copies_waiting();

// Merges every conflict copy (store/conflicts.h) and says what came of it.
// Throws StoreError when a merged file can't be written.
Merged merge();

// "Two daily records for 4 Jan 2027 came from two computers: keep which?"
QString question(const TwoRecords& two);
// The two records as the owner knows them, then "Decide later".
QStringList answers(const TwoRecords& two);
// Keeps `chosen` as that date's only record. Throws StoreError.
void keep(const storage::Observation& chosen);

// Keeps this computer's own files out of the sharing when the data folder
// is in a folder Syncthing shares; what to tell the owner (once), or empty.
QString keep_private();

} // namespace shared_records
