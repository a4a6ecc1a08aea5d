// The store's session: the program folder it serves, the data folder's
// lock, and what the store has noted while the program runs (changes made
// but not confirmed on disk, changes held back until something is settled,
// lines left out on reading, the folders already put right). The program
// holds one for its whole life (main), and every test's data folder holds
// its own, so nothing a test noted reaches the next one.
#pragma once

#include "store/file_stamp.h"
#include "store/folder_lock.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

namespace storage {

class Store {
public:
    // Serves the program folder `app_dir` ("data" goes inside it), or the
    // executable's folder when it is empty. The newest store alive is the
    // one the store's functions work on; when it goes, the one before it
    // is again.
    explicit Store(const QString& app_dir = QString());
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // The newest store alive; with none (a tool that made none), one for
    // the executable's folder that lives as long as the process.
    static Store& current();

    QString app_dir() const;
    // Points this store at another program folder (tests and tools); an
    // empty path is the executable's folder.
    void set_app_dir(const QString& dir);
    // Where the records live, made or not: "data" in the program folder the
    // store was given; else "data" beside the executable for a copy that
    // can write there (the portable copy), and the user's data folder
    // ($XDG_DATA_HOME/tavimor, ~/.local/share/tavimor when unset) for an
    // installed one. Works before the application object exists.
    QString data_folder() const;
    // Whether this is an installed copy (its records in the user's data
    // folder, see data_folder()).
    bool installed() const;

    // The data folder's lock, held while this store lives: begun early (main
    // begins it before the application object exists), then taken.
    void begin_taking_lock() { m_lock.begin_taking(data_folder()); }
    FolderLock::Outcome take_lock() { return m_lock.take(data_folder()); }
    FolderLock& lock() { return m_lock; }

    // Changes made whose folder sync failed: each reason once, until taken.
    void note_unconfirmed(const QString& reason);
    QStringList take_unconfirmed();

    // Lines of a data file that are no record, told once per file while
    // their count stays the same.
    void note_left_out(const QString& file_name, qsizetype rows);
    QStringList take_read_notes();

    // A change that could not be settled on disk holds back every change of
    // a data file until `settle` succeeds (see hold_changes in safe_write.h).
    void hold(const QString& key, const std::function<bool()>& settle, const QString& why);
    bool holding() const { return !m_holds.isEmpty(); }
    void settle_holds();

    // A store that only reads (the reminders' timer run, which must not
    // disturb a folder the program may be writing): the data folder is
    // neither made nor put right, and every write is refused.
    void set_read_only(bool read_only) { m_read_only = read_only; }
    bool read_only() const { return m_read_only; }

    // The files this store wrote, each as it lay right after the write: a
    // file still lying so has not been changed by anything else since.
    void note_written(const QString& path);
    bool as_written(const FileStamp& now) const;

    // Whether `data_dir` is touched for the first time by this store: the
    // start-up clean-up runs once per folder.
    bool first_touch(const QString& data_dir);

private:
    struct Hold {
        QString key;
        std::function<bool()> settle;
        QString why;
    };

    QString m_app_dir; // empty: the executable's folder
    // data_folder() as first worked out for m_app_dir: every read and write
    // asks for it, and whether the copy is installed can't change meanwhile.
    mutable QString m_data_folder;
    FolderLock m_lock;
    QStringList m_unconfirmed;
    QMutex m_notes_mutex;                     // guards the two below
    QMap<QString, qsizetype> m_left_out_told; // file -> rows left out, as last told
    QStringList m_read_notes;
    QList<Hold> m_holds;
    QSet<QString> m_touched;
    bool m_read_only = false;
    QHash<QString, FileStamp> m_written;
};

} // namespace storage
