/*
 * Tells the rest of the program when data files change on disk by another hand. Watcher events
 * start a short timer that ends in a look, and a look can also be called directly. It compares
 * each file's identity with the one last seen, then asks the store whether the program wrote that
 * version itself.
 */
#include "models/outside_changes.h"

#include "store/data_folder.h"
#include "store/file_stamp.h"
#include "store/store.h"
#include "store/tables/registry.h"

#include <QDir>
#include <QFile>
#include <QFileSystemWatcher>
#include <QTimer>

OutsideChanges::OutsideChanges(QObject* parent)
    : QObject(parent), m_watcher(new QFileSystemWatcher(this)), m_settle(new QTimer(this)),
      m_folder(storage::data_folder_path()) {
    m_settle->setSingleShot(true);
    m_settle->setInterval(SETTLE_MS);
    connect(m_settle, &QTimer::timeout, this, &OutsideChanges::look);
    // Starting a running timer begins its wait again, so events at 0, 100 and 200 ms lead to a
    // single look at about 450 ms.
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, m_settle,
            qOverload<>(&QTimer::start));
    connect(m_watcher, &QFileSystemWatcher::fileChanged, m_settle, qOverload<>(&QTimer::start));
    // A file that isn't there yet gets no entry, so its first appearance counts as a change unless
    // the program wrote it.
    for (const QString& name : storage::known_files())
        if (const auto id = storage::file_identity(QDir(m_folder).filePath(name)))
            m_seen.insert(name, *id);
    watch();
}

OutsideChanges::~OutsideChanges() = default;

void OutsideChanges::watch() {
    // A file replaced by a rename is no longer watched under its name: the
    // folder's watch sees the rename, and the file is watched again here.
    if (QDir(m_folder).exists() && !m_watcher->directories().contains(m_folder))
        m_watcher->addPath(m_folder);
    QStringList files;
    for (const QString& name : storage::known_files()) {
        const QString path = QDir(m_folder).filePath(name);
        if (QFile::exists(path) && !m_watcher->files().contains(path))
            files << path;
    }
    // Qt prints a warning when given an empty list of paths.
    if (!files.isEmpty())
        m_watcher->addPaths(files);
}

void OutsideChanges::look() {
    QStringList outside;
    for (const QString& name : storage::known_files()) {
        const std::optional<storage::FileStamp> id =
            storage::file_identity(QDir(m_folder).filePath(name));
        if (!id)
            continue; // can't be looked at just now; looked at again next time
        const auto seen = m_seen.constFind(name);
        if (seen != m_seen.cend() && *seen == *id)
            continue;
        // Noted before asking who wrote it, so each version is judged once and the program's own
        // writes become the new known state too.
        m_seen.insert(name, *id);
        if (!storage::Store::current().as_written(*id))
            outside << name;
    }
    // Watches are renewed before the signals go out, so a replaced file is watched again while the
    // receivers work.
    watch();
    if (!outside.isEmpty())
        emit changed(outside);
    // Comes on every look for as long as such a copy lies in the folder, not just when it first
    // turns up, so receivers must cope with repeats.
    if (!QDir(m_folder).entryList({QStringLiteral("*.sync-conflict-*")}, QDir::Files).isEmpty())
        emit copies_appeared();
}
