/*
 * Walks up from the data folder to the nearest folder holding Syncthing's marker, then appends to
 * its ignore file the patterns for names this computer keeps to itself. keep_private runs the
 * steps in order: root, patterns, read, compare, write. The file is written only when a pattern is
 * absent, and a StoreError from the read or the write is returned in the Outcome, not thrown on.
 */
#include "store/shared_folder.h"

#include "store/conflicts.h"
#include "store/folder_lock.h"
#include "store/restore_journal.h"
#include "store/safe_write.h"
#include "store/store_error.h"

#include <QDir>
#include <QFileInfo>

namespace storage::shared_folder {

namespace {

const QString MARKER = QStringLiteral(".stfolder");
const QString IGNORE_FILE = QStringLiteral(".stignore");
const QString COMMENT =
    QStringLiteral("// Tavimor: what each computer keeps to itself (its lock, unfinished saves)");

// The names in the data folder that are this computer's alone.
QStringList private_names(const QString& data_folder) {
    return {QFileInfo(FolderLock::path(data_folder)).fileName(),
            QStringLiteral("*.tmp"),
            SAVE_JOURNAL,
            SAVE_DONE,
            restore_journal::STAGING,
            restore_journal::OLD,
            restore_journal::JOURNAL,
            restore_journal::DONE,
            conflicts::MERGED_FOLDER};
}

// Syncthing reads "\", "*", "?", "[", "{" and "!" as pattern characters, and
// "//" or "#" at the start as a comment or a directive.
QString literal(const QString& path) {
    QString out;
    for (const QChar c : path) {
        if (QStringLiteral("\\*?[]{}!").contains(c))
            out += u'\\';
        out += c;
    }
    return out;
}

} // namespace

QString root(const QString& data_folder) {
    QDir dir(QFileInfo(data_folder).absoluteFilePath());
    // Looks at no more than 64 folders, the data folder itself first; finding no marker gives an
    // empty path, which keep_private reports as NotShared.
    for (int depth = 0; depth < 64; ++depth) {
        if (QFileInfo(dir.filePath(MARKER)).isDir())
            return dir.absolutePath();
        if (!dir.cdUp())
            break;
    }
    return {};
}

QStringList patterns(const QString& root, const QString& data_folder) {
    QString rel = QDir(root).relativeFilePath(QFileInfo(data_folder).absoluteFilePath());
    rel = rel == QStringLiteral(".") ? QString() : literal(rel) + u'/';
    QStringList out{COMMENT};
    for (const QString& name : private_names(data_folder))
        out << QStringLiteral("/") + rel + name;
    return out;
}

Outcome keep_private(const QString& data_folder) {
    Outcome o;
    o.root = root(data_folder);
    if (o.root.isEmpty())
        return o;
    o.ignore_file = QDir(o.root).filePath(IGNORE_FILE);
    const QStringList wanted = patterns(o.root, data_folder);
    QByteArray bytes;
    try {
        bytes = read_file(o.ignore_file);
    } catch (const StoreError& e) {
        o.kind = Outcome::CannotWrite;
        o.missing = wanted;
        o.why = e.description();
        return o;
    }
    QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    // Trimmed for comparing only, which also drops the "\r" of CRLF lines; the untouched bytes are
    // what gets written back.
    for (QString& l : lines)
        l = l.trimmed();
    // Skips the comment line, so its absence alone never causes a write.
    for (const QString& p : wanted.mid(1))
        if (!lines.contains(p))
            o.missing << p;
    if (o.missing.isEmpty()) {
        o.kind = Outcome::AlreadyKept;
        return o;
    }
    QByteArray added = bytes;
    // Otherwise the first added line would run into an unfinished last one.
    if (!added.isEmpty() && !added.endsWith('\n'))
        added += '\n';
    if (!lines.contains(COMMENT))
        added += COMMENT.toUtf8() + '\n';
    for (const QString& p : o.missing)
        added += p.toUtf8() + '\n';
    try {
        atomic_write(o.ignore_file, [&](QByteArray& out) { out = added; });
        o.kind = Outcome::Added;
    } catch (const StoreError& e) {
        // `missing` stays filled, so the caller can still show what to add.
        o.kind = Outcome::CannotWrite;
        o.why = e.description();
    }
    return o;
}

} // namespace storage::shared_folder
