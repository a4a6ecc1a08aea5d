// libFuzzer target: restoring any bytes as a backup either succeeds with
// only known files written, or fails leaving the data folder as it was; and
// the look taken before asking names exactly the files a restore writes.
#include "store/backup.h"
#include "store/storage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir work;
    static const QString app = work.filePath(QStringLiteral("app"));
    const QString data_folder = QDir(app).filePath(QStringLiteral("data"));
    QDir(data_folder).removeRecursively();
    QDir().mkpath(data_folder);
    {
        QFile f(QDir(data_folder).filePath(QStringLiteral("dog_profile.csv")));
        f.open(QIODevice::WriteOnly);
        f.write("name,Old\r\n");
    }
    const QString zip = work.filePath(QStringLiteral("in.zip"));
    {
        QFile f(zip);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    storage::set_app_dir_for_tests(app);
    QStringList listed;
    try {
        listed = storage::backup_contents(zip);
    } catch (const storage::StoreError&) {
    }
    bool restored = false;
    try {
        restored = storage::restore_backup(zip) > 0;
    } catch (const storage::StoreError&) {
    }
    const QStringList names =
        QDir(data_folder).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& n : names)
        if (!storage::known_files().contains(n))
            std::abort(); // something other than a known file was written
    if (restored) {
        QStringList written = names;
        written.sort();
        listed.sort();
        if (written != listed)
            std::abort(); // the question would have named other files
    }
    if (!restored) {
        QFile f(QDir(data_folder).filePath(QStringLiteral("dog_profile.csv")));
        if (!f.open(QIODevice::ReadOnly) || f.readAll() != "name,Old\r\n")
            std::abort(); // a failed restore changed the folder
    }
    if (QDir(work.path()).entryList(QDir::Files).size() > 1)
        std::abort(); // nothing lands outside the data folder
    return 0;
}
