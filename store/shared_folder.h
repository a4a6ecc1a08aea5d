// A data folder inside a folder that Syncthing shares between computers
// (the nearest folder holding Syncthing's marker, ".stfolder"). What each
// computer keeps to itself stays out of the sharing through the shared
// folder's ".stignore": the lock (an operating-system lock is this
// computer's alone), unfinished saves and restores, their temporary files
// and the conflict copies already merged.
#pragma once

#include <QString>
#include <QStringList>

namespace storage::shared_folder {

// The folder Syncthing shares that holds `data_folder`, or empty.
QString root(const QString& data_folder);

// Tavimor's lines for that folder's .stignore: a comment, then each pattern
// anchored at the data folder ("/data/.tavimor.lock" when the shared folder
// is the program folder).
QStringList patterns(const QString& root, const QString& data_folder);

struct Outcome {
    enum Kind {
        NotShared,   // no Syncthing folder holds the data folder
        AlreadyKept, // every pattern was there already
        Added,       // the missing patterns were added
        CannotWrite, // .stignore couldn't be written: `missing` says what to add
    } kind = NotShared;
    QString root;        // the shared folder
    QString ignore_file; // its .stignore
    QStringList missing; // patterns that weren't there
    QString why;         // CannotWrite: the reason
};

// Adds to the shared folder's .stignore the patterns it lacks, keeping
// every line already there as it was.
Outcome keep_private(const QString& data_folder);

} // namespace storage::shared_folder
