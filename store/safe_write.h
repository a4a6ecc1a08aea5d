// The disk under the store: the safe write of one file or of several
// together, the reading of a whole file, and what became of changes whose
// folder sync failed. Knows the data files by name only (the size cap is
// theirs, and a save journal names nothing else), never their contents.
#pragma once

#include "store/store_error.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace storage {

// The program's folder: the executable's, or the one tests set.
QString app_dir();
// Tests only: point the store at another program folder ("data" goes
// inside it). An empty path restores the executable's folder.
void set_app_dir_for_tests(const QString& dir);

// The safe write: a temporary "*.tmp" file in the target's folder, filled by
// `writer`, flushed, synced, renamed over the target, folder synced. The
// rename is the commit point. A failure before it removes the temporary
// file, leaves the target as it was and throws StoreError. After it the
// new content is in place: when the folder sync fails twice, the save
// still counts as made and the reason is noted for take_unconfirmed().
void atomic_write(const QString& target, const std::function<void(QByteArray&)>& writer);

// The reasons noted since the last call for changes that were made but
// whose folder sync failed (each reason once), then forgotten.
QStringList take_unconfirmed();
// Notes such a reason (the store's own rooms: a restore's swap).
void note_unconfirmed(const QString& reason);

// A change of this session that could not be settled on disk: a restore
// whose journal could not be closed, or a two-file save that could not be
// undone. Until `settle` succeeds, every change of a data file first tries
// it again and, while it fails, is refused with `why`: nothing is written
// into a folder that the next start would put back. Held under `key`; a
// second hold under the same key replaces the first.
void hold_changes(const QString& key, const std::function<bool()>& settle, const QString& why);
// Settles every hold, or throws StoreError with the first one's reason.
void settle_held_changes();

// No data file the program writes comes near this (ten years of records
// make about 1 MB); a larger one is not read.
inline constexpr qint64 MAX_DATA_FILE_BYTES = qint64{64} * 1024 * 1024;

// Reads a whole data file; only a file that does not exist gives an empty
// array. Throws StoreError with the reason when the file cannot be opened,
// looked at or read, is not a regular file, or is above the size cap.
QByteArray read_file(const QString& path);

// One file of a save of several: its name in `dir` and its new bytes.
struct Part {
    QString name;
    QByteArray bytes;
};
// The journal of a save of several files, and the name it takes once done.
inline const QString SAVE_JOURNAL = QStringLiteral(".save-journal");
inline const QString SAVE_DONE = QStringLiteral(".save-done");
// Saves every part into `dir`, all of them or none, through a journal that
// the next start finishes or undoes (recover_save_journal) when the save
// was cut short. Throws StoreError with the failing call's reason.
void save_together(const QString& dir, const QList<Part>& parts);
// Puts back the old contents a save of several files cut short left named
// in its journal, and clears what it left behind. Only the copy of the
// program that holds the folder's lock may call it.
void recover_save_journal(const QString& dir);

// The pieces of the safe write that the store's other rooms build on.
namespace disk {
// The last system call's failure, in words.
QString last_error();
// Syncs a folder after a change in it (twice before giving up); a failure is
// noted for take_unconfirmed().
void confirm_folder(const QString& dir);
// A whole file, or nothing when it does not exist; throws as read_file.
std::optional<QByteArray> read_if_there(const QString& path);
} // namespace disk

} // namespace storage
