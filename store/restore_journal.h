// The restore's journal and its clean swap of the data files, and the
// recovery of a swap cut short (store/backup.cpp says how it works). The
// store's own rooms: backup and restore build on it, and the data folder's
// first touch recovers with it.
#pragma once

#include "store/store_error.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace storage {

// Called once when the store first touches a data folder: finishes or undoes
// a restore that was cut short, and clears what such a restore left behind.
// Only the copy of the program that holds the folder's lock may call it.
void recover_interrupted_restore(const QString& dir);

namespace detail {
// Tests only: make a restore fail at a given step (-1: never).
void set_restore_fault_for_tests(int step);
} // namespace detail

namespace restore_journal {

inline const QString STAGING = QStringLiteral(".restore-staging");
inline const QString OLD = QStringLiteral(".restore-old");
inline const QString JOURNAL = QStringLiteral(".restore-journal");
// What the journal becomes once its swap is made: only litter from then on,
// which no start may ever follow or undo.
inline const QString DONE = QStringLiteral(".restore-done");
// The first line of a journal that carries sizes and hashes. An older
// journal is a bare list of names.
inline const QByteArray JOURNAL_HEAD = QByteArrayLiteral("tavimor restore journal 2");

inline constexpr qint64 MIB = qint64{1024} * 1024;
// Ten years of records make about 1 MB; a file far above that is not one of
// ours, and restoring it would keep every later start busy reading it.
inline constexpr qint64 MAX_FILE_BYTES = 64 * MIB;
inline constexpr qint64 MAX_RESTORE_BYTES = 256 * MIB;

enum class Kind { Missing, File, Dir, Other };

// One file of a restore as the journal names it. An older journal gives
// no size and no hash.
struct Planned {
    QString name;
    qint64 size = -1;
    QByteArray sha256; // lower-case hex
};

struct Journal {
    bool present = false;
    bool readable = false;
    bool done = false; // emptied once its swap was made: litter
    // The known files that were there before the swap, when the journal
    // says (a journal of an earlier version doesn't): a live file without
    // an old copy aside was then either never moved (it was there) or is a
    // new copy moved in (it wasn't).
    bool knows_before = false;
    QStringList before;
    QList<Planned> files;
    QStringList names() const {
        QStringList out;
        for (const Planned& p : files)
            out.append(p.name);
        return out;
    }
};

// What the restore in store/backup.cpp builds on; each is described where
// it is defined.
void maybe_fault(int step);
QString sys_error();
StoreError too_large(const QString& name, qint64 bytes);
Kind kind_of(const QString& path);
bool remove_no_follow(const QString& path);
bool sync_folder(const QString& path);
void rename_over(const QString& from, const QString& to);
QByteArray journal_bytes(const QList<Planned>& files, const QStringList& before);
Journal read_journal(const QString& dir);
bool holds(const QString& path, const Planned& p);
bool can_finish(const QString& dir, const Journal& j);
bool close_journal(const QString& dir);
void tidy_after_swap(const QString& dir);
void finish_swap(const QString& dir, const Journal& j);
void undo_swap(const QString& dir, const Journal& j);
void write_journal(const QString& dir, const QByteArray& bytes);
void remove_journal_strays(const QString& dir);

} // namespace restore_journal

} // namespace storage
