// Changes to the data files made from outside the program: by a second
// computer's copy through a shared folder (Syncthing replaces a file as it
// syncs it), or by hand. A watcher on the data folder wakes it, and a look
// on each arrival catches what the watcher missed; a file still as the
// program itself last wrote it is no outside change.
#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>

class QFileSystemWatcher;
class QTimer;

namespace storage {
struct FileStamp;
}

class OutsideChanges final : public QObject {
    Q_OBJECT
public:
    // Watches the data folder as it is now; what lies there now is taken as
    // known.
    explicit OutsideChanges(QObject* parent = nullptr);
    ~OutsideChanges() override;
    OutsideChanges(const OutsideChanges&) = delete;
    OutsideChanges& operator=(const OutsideChanges&) = delete;

    // Looks at every data file now; `changed` comes when one changed from
    // outside since the last look.
    void look();

    // How long the watcher waits for a burst of changes to settle.
    static constexpr int SETTLE_MS = 250;

signals:
    // The data files (their names, "doses_given.csv") changed from outside.
    void changed(const QStringList& file_names);
    // Syncthing left a conflict copy of a data file in the folder.
    void copies_appeared();

private:
    void watch();

    QFileSystemWatcher* m_watcher;
    QTimer* m_settle;
    QString m_folder;
    QHash<QString, storage::FileStamp> m_seen; // file name -> as last looked at
};
