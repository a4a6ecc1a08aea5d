// One store operation in a process of its own, for tests that run it under
// strace's fault injection or need a second copy of the program holding
// the data folder.
//
//   tavimor_store_child restore APP ZIP   prints "restored N" or "failed: why",
//                                         and "unconfirmed: why" after
//                                         "restored N" when the swap's
//                                         folder sync failed
//   tavimor_store_child restore-then-save APP ZIP
//                                         the same, then logs a dose in the
//                                         same session: "saved" or
//                                         "failed: why" on a line of its own
//   tavimor_store_child export APP ZIP    prints "saved" or "failed: why"
//   tavimor_store_child recover APP       the start-up recovery, then "ok"
//   tavimor_store_child replace APP NAME SOURCE
//                                         the data file NAME made SOURCE's
//                                         bytes with the safe write, as a
//                                         sync from another computer lands;
//                                         prints "saved"
//   tavimor_store_child hold-lock APP     takes the data folder's lock, prints
//                                         "locked" and waits to be killed
//
// Exits 0 when the operation succeeded, 1 when it failed, 2 on bad usage.
#include "store/backup.h"
#include "store/data_folder.h"
#include "store/folder_lock.h"
#include "store/safe_write.h"
#include "store/storage.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <unistd.h>

int main(int argc, char** argv) {
    // The system's reasons in the same language as the test that reads them.
    std::setlocale(LC_ALL, "");
    if (argc < 3)
        return 2;
    const QString op = QString::fromLocal8Bit(argv[1]);
    storage::set_app_dir_for_tests(QString::fromLocal8Bit(argv[2]));
    const QString path = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    try {
        if (op == QLatin1String("restore") || op == QLatin1String("restore-then-save")) {
            try {
                const int n = storage::restore_backup(path);
                std::printf("restored %d\n", n);
                const QStringList unconfirmed = storage::take_unconfirmed();
                if (!unconfirmed.isEmpty())
                    std::printf("unconfirmed: %s\n",
                                unconfirmed.join(QStringLiteral("; ")).toLocal8Bit().constData());
            } catch (const storage::StoreError& e) {
                if (op == QLatin1String("restore"))
                    throw;
                std::printf("failed: %s\n", e.description().toLocal8Bit().constData());
            }
            if (op == QLatin1String("restore-then-save")) {
                // What the owner does next: logs the dose just given.
                storage::add_dose_given(QStringLiteral("2025-03-05"), QStringLiteral("07:35"), 4.5,
                                        QStringLiteral("Sam"), QString());
                std::printf("saved\n");
            }
        } else if (op == QLatin1String("export")) {
            storage::export_backup(path);
            std::printf("saved\n");
        } else if (op == QLatin1String("recover")) {
            storage::data_dir();
            std::printf("ok\n");
        } else if (op == QLatin1String("replace") && argc > 4) {
            QFile source(QString::fromLocal8Bit(argv[4]));
            if (!source.open(QIODevice::ReadOnly))
                return 2;
            const QByteArray bytes = source.readAll();
            storage::atomic_write(storage::data_path(path), [&](QByteArray& out) { out = bytes; });
            std::printf("saved\n");
        } else if (op == QLatin1String("hold-lock")) {
            storage::FolderLock lock;
            if (lock.take(storage::data_folder_path()) != storage::FolderLock::Taken) {
                std::printf("failed: not locked\n");
                return 1;
            }
            std::printf("locked\n");
            std::fflush(stdout);
            for (;;)
                ::pause();
        } else {
            return 2;
        }
    } catch (const storage::StoreError& e) {
        std::printf("failed: %s\n", e.description().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
