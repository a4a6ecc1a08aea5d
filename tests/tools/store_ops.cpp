/*
 * Builds dog-record fixtures and a table of named store operations that tests can run against
 * them. seed() writes two donor folders, exports a backup from each, then fills the main folder
 * and leaves it as the current one. The operations act on whichever app folder was set last, and
 * the restoring ones read the zips in aside, so seed() has to run first. read_files() and
 * write_files() turn a data folder into a map of file bytes and back, which lets states be
 * compared exactly.
 */
#include "store_ops.h"

#include "store/backup.h"
#include "store/folder_lock.h"
#include "store/storage.h"

#include <QDate>
#include <QDir>
#include <QFile>

using namespace storage;

namespace store_ops {

namespace {
QString backup_path(const QString& aside) {
    return QDir(aside).filePath(QStringLiteral("other dog.zip"));
}
QString other_app(const QString& aside) {
    return QDir(aside).filePath(QStringLiteral("other"));
}
// A backup made before doses were logged: the other eight files.
QString eight_path(const QString& aside) {
    return QDir(aside).filePath(QStringLiteral("eight files.zip"));
}
QString eight_app(const QString& aside) {
    return QDir(aside).filePath(QStringLiteral("eight"));
}
// Takes no folder, because it writes to the current app folder. The operations that use it pass it
// beside their restore rather than inside it, so the restore and the dose after it stay two
// separate steps.
void log_next_dose() {
    add_dose_given(QStringLiteral("2025-03-05"), QStringLiteral("19:31"), 4.5,
                   QStringLiteral("Alex"), QString());
}
} // namespace

// The list is built on the first call and lives until the program ends, so the pointers find()
// hands out stay valid. Operations that change or delete a row name values that seed_records()
// writes; if the fixture changes, these must change with it.
const QList<Op>& all() {
    static const QList<Op> ops = {
        {"set_setting",
         [](const QString&) {
             set_setting(QStringLiteral("glucose_unit"), QStringLiteral("mg/dL"));
         }},
        {"save_profile",
         [](const QString&) {
             // Loads before setting, so the other seeded values, such as weight_now, are still in
             // the profile that is saved.
             Profile p = load_profile();
             p.set(QStringLiteral("name"), QStringLiteral("Rex"));
             save_profile(p);
         }},
        {"add_weight", [](const QString&) { add_weight(QStringLiteral("2025-03-05"), 21.5); }},
        {"replace_weight",
         [](const QString&) { replace_weight(QStringLiteral("2024-01-01"), 19.5); }},
        {"remove_weight",
         [](const QString&) {
             // Day 0 of the fixture: 20.0 + 0 * 0.01 gives 20.0.
             remove_weight({QStringLiteral("2024-01-01"), 20.0});
         }},
        {"clear_weights", [](const QString&) { clear_weights(); }},
        {"save_observation",
         [](const QString&) {
             // The fourth day after 2024-01-01, which seed() has already given an observation, so
             // this save meets an existing one.
             save_observation(
                 {.date = QStringLiteral("2024-01-05"), .eating = QStringLiteral("Worse")});
         }},
        {"add_reading",
         [](const QString&) {
             add_reading(QStringLiteral("2025-03-05"), QStringLiteral("08:00"), 6.5,
                         QStringLiteral("mmol/L"), QStringLiteral("Curve"), QString(),
                         QStringLiteral("2025-03-05"));
         }},
        {"delete_reading",
         [](const QString&) {
             // Day 0 again: 5.0 + 0 % 10 gives 5.0, here in its text form.
             delete_reading({.date = QStringLiteral("2024-01-01"),
                             .time = QStringLiteral("07:30"),
                             .value = QStringLiteral("5.0")});
         }},
        {"add_exercise",
         [](const QString&) {
             add_exercise(QStringLiteral("2025-03-05"), QStringLiteral("10:00"),
                          QStringLiteral("10:20"));
         }},
        {"save_user_food",
         [](const QString&) {
             save_user_food(QStringLiteral("Tuna"), QStringLiteral("Fish"), 1.16, 1.0, 70.0);
         }},
        {"delete_user_food", [](const QString&) { delete_user_food(QStringLiteral("chicken")); }},
        {"save_diet",
         [](const QString&) {
             save_diet(1000, 3,
                       {storage::DietFood{.name = QStringLiteral("New"),
                                          .grams = QStringLiteral("100"),
                                          .kcal = QStringLiteral("300")}});
         }},
        {"add_dose_given",
         [](const QString&) {
             add_dose_given(QStringLiteral("2025-03-05"), QStringLiteral("07:32"), 4.5,
                            QStringLiteral("Sam"), QStringLiteral("ate half, \"quickly\""));
         }},
        {"delete_dose_given",
         [](const QString&) {
             delete_dose_given({.date = QStringLiteral("2024-01-01"),
                                .time = QStringLiteral("07:35"),
                                .units = QStringLiteral("4.5"),
                                .given_by = QStringLiteral("Sam")});
         }},
        {"add_readings",
         [](const QString&) {
             // An import: three sensor readings of a day in one write.
             QList<Reading> rows;
             // The fields are filled by position, so this depends on the order of Reading's
             // members. The day appears twice, first as the reading's date and last as its curve.
             for (const char* time : {"00:05", "00:35", "01:05"})
                 rows.append({QStringLiteral("2025-03-04"), QString::fromLatin1(time),
                              QStringLiteral("7.4"), QStringLiteral("mmol/L"),
                              QStringLiteral("Curve"), QStringLiteral("LibreView sensor"),
                              QStringLiteral("2025-03-04")});
             add_readings(rows);
         }},
        {"set_sitter_notes",
         [](const QString&) {
             set_setting(QStringLiteral("sitter_notes"),
                         QStringLiteral("Walk at noon.\nFood in the blue tin, \"top shelf\"."));
         }},
        {"take_lock",
         [](const QString&) {
             FolderLock lock;
             // Only a lock held elsewhere becomes an error; other results let the operation finish
             // normally.
             if (lock.take(data_folder_path()) == FolderLock::HeldElsewhere)
                 throw StoreError(QStringLiteral("held elsewhere"));
         },
         Kind::Lock},
        {"export_backup", [](const QString& aside) { export_backup(export_path(aside)); },
         Kind::Export},
        {"restore_backup", [](const QString& aside) { restore_backup(backup_path(aside)); },
         Kind::Restore},
        {"restore_eight_files", [](const QString& aside) { restore_backup(eight_path(aside)); },
         Kind::Restore},
        {"restore_then_dose", [](const QString& aside) { restore_backup(backup_path(aside)); },
         Kind::Restore, log_next_dose},
        {"restore_eight_then_dose", [](const QString& aside) { restore_backup(eight_path(aside)); },
         Kind::Restore, log_next_dose},
    };
    return ops;
}

// The match is exact, case included. An unknown name gives nullptr, which the caller has to check.
const Op* find(const QString& name) {
    for (const Op& op : all())
        if (QString::fromLatin1(op.name) == name)
            return &op;
    return nullptr;
}

// Builds the path from app itself, so it can read a folder that isn't the current one. Only names
// in known_files() are looked at. A file that can't be opened gets no entry, while an empty one
// gets an entry with no bytes, so the two compare as different.
Files read_files(const QString& app) {
    Files f;
    const QDir d(QDir(app).filePath(QStringLiteral("data")));
    for (const QString& n : known_files()) {
        QFile file(d.filePath(n));
        if (file.open(QIODevice::ReadOnly))
            f.insert(n, file.readAll());
    }
    return f;
}

// Replaces the content of the files named in the map and leaves others in the folder alone, so a
// file missing from the map isn't deleted. A failed open or short write ends the process, since a
// test on half a fixture would mislead.
void write_files(const QString& app, const Files& files) {
    const QDir d(QDir(app).filePath(QStringLiteral("data")));
    QDir().mkpath(d.path());
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        QFile f(d.filePath(it.key()));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            f.write(it.value()) != it.value().size())
            qFatal("could not write the fixture %s", qPrintable(f.fileName()));
    }
}

// Leaves app as the current folder. With 60 days the dates run from 2024-01-01 to 2024-02-29, a
// leap year, so the operations dated 2025 fall on days without records. Commas, quotes and a line
// break are put in the texts on purpose, to exercise how they are stored.
Files seed_records(const QString& app, int days) {
    set_app_dir_for_tests(app);
    Profile p;
    p.set(QStringLiteral("name"), QStringLiteral("Pelko, \"the\" dog"));
    p.set(QStringLiteral("weight_now"), QStringLiteral("20.0"));
    save_profile(p);
    for (int i = 0; i < days; ++i) {
        const QString date = QDate(2024, 1, 1).addDays(i).toString(Qt::ISODate);
        add_weight(date, 20.0 + i * 0.01);
        // The remainder is taken before the sum, so values cycle from 5.0 to 14.0: day 13 gives
        // 5.0 + 3 = 8.0.
        add_reading(date, QStringLiteral("07:30"), 5.0 + i % 10, QStringLiteral("mmol/L"),
                    QStringLiteral("Random"), QStringLiteral("note, with comma"));
        save_observation({.date = date,
                          .eating = QStringLiteral("Normal"),
                          .notes = QStringLiteral("line\nbreak")});
        add_dose_given(date, QStringLiteral("07:35"), 4.5, QStringLiteral("Sam"), QString());
    }
    add_exercise(QStringLiteral("2024-02-01"), QStringLiteral("09:00"), QStringLiteral("09:30"));
    save_diet(900, 2,
              {storage::DietFood{.name = QStringLiteral("Kibble"),
                                 .grams = QStringLiteral("140"),
                                 .kcal = QStringLiteral("430")}});
    save_user_food(QStringLiteral("Chicken"), QStringLiteral("Fresh"), 1.65, 3.6, 65.0);
    set_setting(QStringLiteral("weight_unit"), QStringLiteral("kg"));
    return read_files(app);
}

// Order matters: each export takes the folder that is current at that moment, and the main folder
// comes last so that later operations land there. Returns the main folder's bytes as the starting
// state.
Files seed(const QString& app, const QString& aside) {
    QDir().mkpath(aside);
    set_app_dir_for_tests(other_app(aside));
    set_setting(QStringLiteral("weight_unit"), QStringLiteral("lbs"));
    add_weight(QStringLiteral("2020-01-01"), 9.0);
    Profile other;
    other.set(QStringLiteral("name"), QStringLiteral("Other dog"));
    save_profile(other);
    export_backup(backup_path(aside));
    seed_records(eight_app(aside), 5);
    // The doses file goes after seeding and before the export, so that the zip is made without it.
    QFile::remove(QDir(eight_app(aside)).filePath(QStringLiteral("data/") + DOSES_GIVEN_FILE));
    export_backup(eight_path(aside));

    seed_records(app, 60);
    // Drains what seeding may have left, so that a later call reports only on the operation under
    // test.
    take_unconfirmed();
    return read_files(app);
}

// What a restore of the first backup should bring back. It reads the donor folder at the time of
// the call, so that folder must stay as seed() left it.
Files restored_set(const QString& aside) {
    return read_files(other_app(aside));
}

// A name apart from the two seeded zips, so exporting doesn't overwrite a backup that the restore
// operations need.
QString export_path(const QString& aside) {
    return QDir(aside).filePath(QStringLiteral("exported.zip"));
}

} // namespace store_ops
