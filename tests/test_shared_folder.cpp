// A data folder that Syncthing shares between two computers: the conflict
// copies Syncthing leaves are merged (the growing tables' rows of both, in
// one order on both computers, once however often; the newer profile kept
// and the other's differences told), a copy that can't be read is left, and
// the shared folder's .stignore keeps each computer's own files to itself.
#include "models/backups.h"
#include "models/shared_records.h"
#include "store/conflicts.h"
#include "store/settings_keys.h"
#include "store/shared_folder.h"
#include "store/storage.h"
#include "test_support_core.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTest>

using namespace storage;

namespace {
const QByteArray DOSES_HEAD = "date,time,units,given_by,note\r\n";
const QString COPY = QStringLiteral("doses_given.sync-conflict-20270104-072200-ABCDEFG.csv");

void set_age(const QString& path, int days) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QDateTime::currentDateTimeUtc().addDays(-days),
                          QFileDevice::FileModificationTime));
}
} // namespace

class TestSharedFolder final : public QObject {
    Q_OBJECT
    testing_support::DataFixture m_dir;

private Q_SLOTS:
    void init() { m_dir.start(); }
    void cleanup() { m_dir.stop(); }

    // Doses logged on both computers: every dose of both, a dose on both
    // sides once, in date and time order; the copy is moved into merged/,
    // and merging again finds nothing to do.
    void growing_tables_take_the_rows_of_both() {
        m_dir->write(DOSES_GIVEN_FILE, DOSES_HEAD + "2027-01-03,19:31,4.5,Sam,\r\n"
                                                    "2027-01-04,07:35,4.5,Sam,\r\n");
        m_dir->write(COPY, DOSES_HEAD + "2027-01-03,19:31,4.5,Sam,\r\n"
                                        "2027-01-04,07:20,4.5,Alex,\"early, before the walk\"\r\n");
        const conflicts::Report report = conflicts::merge_all();
        QCOMPARE(report.merged, QStringList{DOSES_GIVEN_FILE});
        QVERIFY(report.differences.isEmpty() && report.unreadable.isEmpty());
        const QByteArray merged = m_dir->read(DOSES_GIVEN_FILE);
        QCOMPARE(merged, DOSES_HEAD + "2027-01-03,19:31,4.5,Sam,\r\n"
                                      "2027-01-04,07:20,4.5,Alex,\"early, before the walk\"\r\n"
                                      "2027-01-04,07:35,4.5,Sam,\r\n");
        QVERIFY(!m_dir->exists(COPY));
        QVERIFY(QFile::exists(QDir(m_dir->data_dir()).filePath(QStringLiteral("merged/") + COPY)));
        QCOMPARE(conflicts::merge_all().merged, QStringList());
        QCOMPARE(m_dir->read(DOSES_GIVEN_FILE), merged);
    }

    // Both computers merge the same two versions, each with the other as its
    // copy: both write the same bytes, so Syncthing sees no new conflict.
    // The same for a weigh-in file without its header and a copy written
    // under another column order.
    void both_computers_write_the_same_bytes_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("one");
        QTest::addColumn<QByteArray>("other");
        QTest::newRow("doses") << DOSES_GIVEN_FILE
                               << DOSES_HEAD + "2027-01-04,07:35,4.5,Sam,\r\n"
                                               "2027-01-02,07:30,4.5,Sam,\r\n"
                               << DOSES_HEAD + "2027-01-04,07:20,4.0,Alex,\r\n"
                                               "2027-01-02,07:30,4.5,Sam,\r\n";
        QTest::newRow("weigh-ins, one without a header")
            << WEIGHT_FILE << QByteArray("2026-12-01,12.4\r\n2026-12-08,12.3\r\n")
            << QByteArray("date,weight_kg\r\n2026-12-08,12.3\r\n2026-12-15,12.2\r\n");
        QTest::newRow("readings, columns in another order")
            << READINGS_FILE
            << QByteArray("date,time,value,unit,context,note,curve\r\n"
                          "2027-01-04,08:00,9.1,mmol/L,,,\r\n")
            << QByteArray("time,date,value,unit,context,note,curve\r\n"
                          "12:00,2027-01-04,6.2,mmol/L,,,2027-01-04\r\n");
    }
    void both_computers_write_the_same_bytes() {
        QFETCH(QString, file);
        QFETCH(QByteArray, one);
        QFETCH(QByteArray, other);
        const QString copy = QString(file).replace(
            QStringLiteral(".csv"), QStringLiteral(".sync-conflict-20270104-072200-ABCDEFG.csv"));
        QVERIFY(!conflicts::data_file_of(copy).isEmpty());
        m_dir->write(file, one);
        m_dir->write(copy, other);
        conflicts::merge_all();
        const QByteArray here = m_dir->read(file);
        m_dir.stop();
        m_dir.start();
        m_dir->write(file, other);
        m_dir->write(copy, one);
        conflicts::merge_all();
        QCOMPARE(m_dir->read(file), here);
        QVERIFY(data_in_layout(file, here));
    }

    // Two different daily records for one date are both kept, for the
    // owner to choose; the same record on both sides is kept once.
    void two_daily_records_for_one_date() {
        const QByteArray head = "date,eating,drinking,weeing,energy,notes\r\n";
        m_dir->write(OBS_FILE, head + "2027-01-03,Normal,Normal,Normal,Normal,\r\n"
                                      "2027-01-04,Normal,Normal,Normal,Normal,\r\n");
        m_dir->write(QStringLiteral("observations.sync-conflict-20270104-090000-ZZZZZZZ.csv"),
                     head + "2027-01-03,Normal,Normal,Normal,Normal,\r\n"
                            "2027-01-04,A bit off,Worse,Normal,Normal,left half\r\n");
        const shared_records::Merged merged = shared_records::merge();
        QCOMPARE(merged.choose.size(), 1);
        const shared_records::TwoRecords& two = merged.choose.first();
        QCOMPARE(shared_records::question(two),
                 QStringLiteral("Two daily records for 4 Jan 2027 came from two computers: keep "
                                "which?"));
        const QStringList answers = shared_records::answers(two);
        QCOMPARE(answers.size(), 3);
        QCOMPARE(answers.last(), QStringLiteral("Decide later"));
        // Not chosen yet: asked again at the next start, with no copy left.
        QCOMPARE(shared_records::merge().choose.size(), 1);
        const storage::Observation worse =
            two.first.drinking == QStringLiteral("Worse") ? two.first : two.second;
        shared_records::keep(worse);
        QCOMPARE(load_observation(QStringLiteral("2027-01-04")), worse);
        QCOMPARE(load_observations().size(), 2);
        QVERIFY(shared_records::merge().choose.isEmpty());
        QCOMPARE(get_setting(settings_keys::two_records_dates), QString());
    }

    // The profile changed on both: the newer file is kept whole, and what
    // the other said differently is told in the owner's words; a newer copy
    // takes the place of the older file.
    void the_newer_profile_is_kept_and_the_other_told() {
        m_dir->write(PROFILE_FILE, "key,value\r\nname,Pelko\r\ndose,4.5\r\ntime_pm,19:30\r\n");
        const QString copy =
            QStringLiteral("dog_profile.sync-conflict-20270104-072200-ABCDEFG.csv");
        m_dir->write(copy, "key,value\r\nname,Pelko\r\ndose,5\r\ntime_pm,20:00\r\n");
        set_age(m_dir->path(copy), 1);
        const shared_records::Merged merged = shared_records::merge();
        QCOMPARE(merged.files, QStringList{PROFILE_FILE});
        QCOMPARE(m_dir->read(PROFILE_FILE),
                 "key,value\r\nname,Pelko\r\ndose,4.5\r\ntime_pm,19:30\r\n");
        QVERIFY2(merged.told.contains(QStringLiteral(
                     "The profile changed on two computers at once. The newer one is kept.\n"
                     "\u2022 Dose (units): the other said \u201c5\u201d; kept: \u201c4.5\u201d.\n"
                     "\u2022 Evening dose time: the other said \u201c20:00\u201d; kept: "
                     "\u201c19:30\u201d.")),
                 qPrintable(merged.told));

        m_dir->write(copy, "key,value\r\nname,Pelko\r\ndose,5\r\n");
        set_age(m_dir->path(PROFILE_FILE), 1);
        shared_records::merge();
        QCOMPARE(m_dir->read(PROFILE_FILE), "key,value\r\nname,Pelko\r\ndose,5\r\n");
        QCOMPARE(QDir(QDir(m_dir->data_dir()).filePath(QStringLiteral("merged")))
                     .entryList(QDir::Files)
                     .size(),
                 2);
    }

    // A copy that can't be read as its table stays where it lies and is
    // told; a copy of a file that isn't ours is none of Tavimor's business;
    // merged copies go after 30 days, counted from their merging.
    void unreadable_copies_stay_and_old_merged_copies_go() {
        m_dir->write(COPY, "2027-01-04,07:20,4.5,Alex,\r\n"); // no header
        m_dir->write(QStringLiteral("notes.sync-conflict-20270104-072200-ABCDEFG.csv"), "x\r\n");
        const QString merged_dir = QDir(m_dir->data_dir()).filePath(QStringLiteral("merged"));
        QVERIFY(QDir().mkpath(merged_dir));
        const QString old_copy =
            QDir(merged_dir)
                .filePath(QStringLiteral("weight_log.sync-conflict-20261101-072200-ABCDEFG.csv"));
        const QString mine = QDir(merged_dir).filePath(QStringLiteral("keep me.txt"));
        for (const QString& p : {old_copy, mine}) {
            QFile f(p);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        set_age(old_copy, 31);
        set_age(mine, 31);
        const shared_records::Merged merged = shared_records::merge();
        QVERIFY2(merged.told.contains(
                     QStringLiteral(
                         "A copy from another computer couldn't be read and is left as it is (") +
                     COPY + QStringLiteral(": it has no header).")),
                 qPrintable(merged.told));
        QVERIFY(m_dir->exists(COPY));
        QVERIFY(!QFile::exists(old_copy));
        QVERIFY(QFile::exists(mine));
        QVERIFY(!m_dir->exists(DOSES_GIVEN_FILE));
    }

    // The lock, unfinished saves and the merged copies stay out of the
    // sharing: added to the .stignore of the folder Syncthing shares, under
    // what was there, once; and said when they can't be added.
    void each_computer_keeps_its_own_files() {
        const QString root = m_dir->app_dir();
        QVERIFY(QDir(root).mkdir(QStringLiteral(".stfolder")));
        QCOMPARE(shared_folder::root(m_dir->data_dir()), root);
        const QString ignore = QDir(root).filePath(QStringLiteral(".stignore"));
        {
            QFile f(ignore);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("// mine\n*.bak");
        }
        const QString told = shared_records::keep_private();
        QVERIFY2(told.startsWith(QStringLiteral("Your records are in a folder Syncthing shares")),
                 qPrintable(told));
        QFile f(ignore);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        QVERIFY2(text.startsWith(QStringLiteral("// mine\n*.bak\n// Tavimor: ")), qPrintable(text));
        for (const char* p : {"/data/.tavimor.lock", "/data/*.tmp", "/data/.save-journal",
                              "/data/.restore-staging", "/data/merged"})
            QVERIFY2(text.contains(u'\n' + QString::fromLatin1(p) + u'\n'), p);
        QCOMPARE(shared_records::keep_private(), QString()); // told once
        QCOMPARE(shared_folder::keep_private(m_dir->data_dir()).kind,
                 shared_folder::Outcome::AlreadyKept);

        // A .stignore that can't be written: the lines to add are given.
        QVERIFY(QFile::remove(ignore));
        QVERIFY(QDir(root).mkdir(QStringLiteral(".stignore")));
        const shared_folder::Outcome o = shared_folder::keep_private(m_dir->data_dir());
        QCOMPARE(o.kind, shared_folder::Outcome::CannotWrite);
        QVERIFY(o.missing.contains(QStringLiteral("/data/.tavimor.lock")));
        QVERIFY(!o.why.isEmpty());
    }

    // The restore question warns that a restore reaches the other
    // computers too, only when the folder is shared.
    void the_restore_warns_when_the_folder_is_shared() {
        const QString warning = QStringLiteral(
            "The other computers sharing this folder will get the restored records too.");
        QVERIFY(!backups::restore_question({PROFILE_FILE}, QDateTime()).contains(warning));
        QVERIFY(QDir(m_dir->app_dir()).mkdir(QStringLiteral(".stfolder")));
        const QString text = backups::restore_question({PROFILE_FILE}, QDateTime());
        QVERIFY2(text.contains(QStringLiteral("\n\n") + warning +
                               QStringLiteral("\n\nAre you sure you want to continue?")),
                 qPrintable(text));
    }

    // A shared folder's name is taken literally in the patterns.
    void patterns_take_the_folder_name_literally() {
        QCOMPARE(
            shared_folder::patterns(QStringLiteral("/s"), QStringLiteral("/s/Rex [2] *new*/data"))
                .at(1),
            QStringLiteral("/Rex \\[2\\] \\*new\\*/data/.tavimor.lock"));
        QCOMPARE(
            shared_folder::patterns(QStringLiteral("/s/data"), QStringLiteral("/s/data")).at(1),
            QStringLiteral("/.tavimor.lock"));
    }
};

QTEST_GUILESS_MAIN(TestSharedFolder)
#include "test_shared_folder.moc"
