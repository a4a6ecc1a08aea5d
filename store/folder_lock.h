// One running copy of the program per data folder.
#pragma once

#include <QString>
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
    // recovery, no clean-up, no data file is read or written.
    Outcome take();

    // The lock file's path for the store's present program folder.
    static QString path();

private:
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace storage
