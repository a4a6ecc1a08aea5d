// One running copy of the program per data folder.
#pragma once

#include <QString>

namespace storage {

// The data folder's lock, held for the program's whole life. Two copies on
// one folder would each run the start-up clean-up on the other's restore in
// flight and overwrite each other's saves; the lock keeps the second one out.
//
// It is an operating-system lock (flock) on ".tavimor.lock" in the data folder, which the
// kernel lets go when the process ends however it ends, so no lock is ever
// left stale by a crash, a kill or a power cut. The file's contents (the
// holder's process id and host) only say who holds it; what is in the file,
// or that it can't be read, never decides anything. A lock path that is not
// an ordinary file (a folder, a link, a pipe) or that can't be opened is
// set aside, renamed and never followed, and the start goes on.
class FolderLock {
public:
    enum Outcome {
        Taken,         // this process now holds the folder
        HeldElsewhere, // another running copy holds it
        Unavailable,   // no lock could be made (e.g. the folder can't be written)
    };

    FolderLock();
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock of the data folder `data_folder`. Creates the folder
    // when it is missing, and nothing else: no
    // recovery, no clean-up, no data file is read or written. After
    // begin_taking, returns that take's outcome, or takes the lock here when
    // the program folder has turned out to be another.
    Outcome take(const QString& data_folder);

    // Takes the lock of the data folder `data_folder` before the
    // application object exists, so that nothing else can touch the folder
    // first. take() gives the outcome.
    void begin_taking(const QString& data_folder);
    // Whether begin_taking took the lock: the folder is this process's.
    bool taken_early() const { return m_begun && m_early == Taken; }

    // The lock file's path for the data folder `data_folder`.
    static QString path(const QString& data_folder);
    // The process id that folder's lock file names, or 0 when it names none.
    static qint64 holder_pid(const QString& data_folder);
    // Whether another process holds that folder's lock just now. Looks
    // only: takes nothing, creates and changes nothing.
    static bool held_by_another(const QString& data_folder);

private:
    Outcome take_at(const QString& file);
    void release();

    int m_fd = -1;
    QString m_file; // the lock file held, or the one begin_taking tried
    Outcome m_early = Unavailable;
    bool m_begun = false;
};

} // namespace storage
