// The store's operations as the fault sweep and the fault tests drive them:
// each one change a page can ask of the store, made on a realistic folder.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <functional>

namespace store_ops {

using Files = QMap<QString, QByteArray>; // data file present -> bytes

enum class Kind {
    Files,   // judged on the nine data files: the whole old or whole new set
    Restore, // judged on the nine files once the next start has recovered
    Export,  // judged on the archive written outside the data folder
    Lock,    // taking the folder's lock: never refused when no one holds it,
             // and no data file touched
};

struct Op {
    const char* name;
    // Runs the change; `aside` is a folder outside the data folder (the
    // backup to restore lies there, an exported one goes there).
    std::function<void(const QString& aside)> run;
    Kind kind = Kind::Files;
    // For a restore: the save the owner makes next in the same session (a
    // dose logged), run after it whatever the restore's outcome; the folder
    // is judged once the next start has recovered it.
    std::function<void()> then = nullptr;
};

const QList<Op>& all();
const Op* find(const QString& name);

// The known data files of a program folder, and writing them back.
Files read_files(const QString& app);
void write_files(const QString& app, const Files& files);

// Every data file present, with `days` days of weigh-ins, readings, daily
// records and doses given from 1 Jan 2024; the store is left pointing at
// `app`.
Files seed_records(const QString& app, int days);
// A folder with every file present and months of rows; a backup of a
// different dog's records is made in `aside` for the restore to use.
Files seed(const QString& app, const QString& aside);
// The files a restore of that backup gives.
Files restored_set(const QString& aside);
// The archive an export writes into `aside`.
QString export_path(const QString& aside);

} // namespace store_ops
