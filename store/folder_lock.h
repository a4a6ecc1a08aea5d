// One running copy of the program per data folder.
#pragma once

#include <QString>
#include <future>
#include <memory>

class QLockFile;

namespace storage {

// The data folder's lock, held for the program's whole life. Two copies on
// one folder would each run the start-up clean-up on the other's restore in
// flight and overwrite each other's saves; the lock keeps the second one out.
// A lock left by a copy that crashed (its process is gone) is taken over.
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

    // Creates the data folder when it is missing, and nothing else: no
    // recovery, no clean-up, no data file is read or written. After
    // begin_taking, waits for that take and returns its outcome, or takes the
    // lock again here when the program folder has turned out to be another.
    Outcome take();

    // Starts taking the lock of the folder the running executable is in on a
    // thread of its own, before the application object exists: the lock file
    // is forced to disk as it is written, and that wait then runs while the
    // program connects to the display. take() gives the outcome.
    void begin_taking();

    // The lock file's path for the store's present program folder.
    static QString path();

private:
    Outcome take_at(const QString& file);

    std::unique_ptr<QLockFile> m_lock;
    std::future<Outcome> m_early; // begin_taking's, until take() has it
    QString m_early_file;
};

} // namespace storage
