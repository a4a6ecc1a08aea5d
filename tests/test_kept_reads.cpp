// What the program keeps of a data file it has read: kept while the file is
// as it was, so that the minute's tick and every arrival read nothing, and
// read again the moment anything changed the file, by this program or by
// another, a rewrite of the same size in the same instant included.
#include "models/dog_details.h"
#include "models/dose_book.h"
#include "models/dose_reminders.h"
#include "models/readings_log.h"
#include "store/clock.h"
#include "store/file_stamp.h"
#include "store/settings_keys.h"
#include "store/storage.h"
#include "test_support_core.h"

#include <QFile>
#include <QProcess>
#include <QTest>
#include <QThread>

using testing_support::ProfileBuilder;

namespace {
// A file changed within the last two seconds proves nothing by its stamp;
// an owner's files are older than that.
void let_the_files_settle() {
    QThread::msleep(2100);
}

// Another program changes the file in place, keeping its size: the times
// and the size may read as before, only the bytes differ.
void rewrite_in_place(const QString& path, const QByteArray& from, const QByteArray& to) {
    QCOMPARE(from.size(), to.size());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    QVERIFY(bytes.contains(from));
    bytes.replace(from, to);
    QVERIFY(f.seek(0));
    QCOMPARE(f.write(bytes), bytes.size());
}

QStringList times(const QList<dose_log::LoggedDose>& doses) {
    QStringList out;
    for (const dose_log::LoggedDose& d : doses)
        out.append(d.time.toString(QStringLiteral("HH:mm")));
    return out;
}
} // namespace

class TestKeptReads : public QObject {
    Q_OBJECT
    testing_support::DataFixture m_dir;

private Q_SLOTS:
    void init() { m_dir.start(QDateTime(QDate(2026, 12, 21), QTime(20, 0))); }
    void cleanup() { m_dir.stop(); }

    void the_tick_reads_nothing_and_every_change_is_seen() {
        ProfileBuilder().name(QStringLiteral("Rex")).schedule(QStringLiteral("Twice daily")).save();
        dose_book::log(QDate(2026, 12, 21), QTime(7, 30), 4.5, QStringLiteral("Sam"), QString());
        // Reminders on: the tick asks what stands (the evening dose, not logged).
        storage::set_setting(settings_keys::remind_before_minutes, QStringLiteral("10"));
        storage::set_setting(settings_keys::remind_missed_minutes, QStringLiteral("30"));
        const QString path = m_dir->path(storage::DOSES_GIVEN_FILE);

        // Just written: read again on each call until the file has settled,
        // as rewrites of the same size inside one tick of the file system's
        // clock leave every time and the size as they were.
        for (int i = 0; i < 50; ++i) {
            QCOMPARE(times(dose_book::logged()), QStringList{QStringLiteral("07:30")});
            rewrite_in_place(path, "07:30", "07:40");
            QCOMPARE(times(dose_book::logged()), QStringList{QStringLiteral("07:40")});
            rewrite_in_place(path, "07:40", "07:30");
        }
        rewrite_in_place(path, "07:30", "07:40");

        // What the minute's tick asks for, with nothing changed: no file read.
        let_the_files_settle();
        dog_details::load();
        dose_book::logged();
        dose_reminders::at(appclock::now());
        const quint64 before = storage::disk::reads();
        for (int tick = 0; tick < 3; ++tick) {
            QCOMPARE(dog_details::load().name(), QStringLiteral("Rex"));
            QCOMPARE(times(dose_book::logged()), QStringList{QStringLiteral("07:40")});
            QCOMPARE(dose_reminders::at(appclock::now()).standing.size(), 1);
        }
        QCOMPARE(storage::disk::reads(), before);

        // Another computer's dose, appended by another program (a shell in a
        // child process): seen at once, and the guard against a second dose
        // knows it.
        QCOMPARE(QProcess::execute(
                     QStringLiteral("/bin/sh"),
                     {QStringLiteral("-c"),
                      QStringLiteral("printf '2026-12-21,19:30,4.5,Alex,\\r\\n' >> \"$1\""),
                      QStringLiteral("sh"), path}),
                 0);
        QCOMPARE(times(dose_book::logged()),
                 (QStringList{QStringLiteral("07:40"), QStringLiteral("19:30")}));
        const std::optional<dose_log::LoggedDose> near =
            dose_book::too_near(QDate(2026, 12, 21), QTime(19, 45));
        QVERIFY(near);
        QCOMPARE(near->given_by, QStringLiteral("Alex"));

        // A settled file rewritten in place, the same size: seen.
        let_the_files_settle();
        QCOMPARE(dose_book::logged().size(), 2);
        rewrite_in_place(path, "19:30,4.5,Alex", "19:35,4.5,Jo  ");
        QCOMPARE(times(dose_book::logged()),
                 (QStringList{QStringLiteral("07:40"), QStringLiteral("19:35")}));
        QCOMPARE(dose_book::logged().at(1).given_by, QStringLiteral("Jo"));

        // This program's own change, and the file taken away.
        dose_book::remove(dose_book::logged().at(0));
        QCOMPARE(times(dose_book::logged()), QStringList{QStringLiteral("19:35")});
        QVERIFY(QFile::remove(path));
        QVERIFY(dose_book::logged().isEmpty());
        QCOMPARE(dog_details::load().name(), QStringLiteral("Rex"));
    }

    // The readings' kept answers follow the file the same way, and a new
    // data folder (a restore, another test) shares nothing with the old.
    void readings_answers_follow_the_file_and_the_folder() {
        readings_log::add_spot(QDate(2026, 12, 21), QStringLiteral("08:00"), 7.5,
                               QStringLiteral("mmol/L"), QStringLiteral("Random"), QString());
        let_the_files_settle();
        QCOMPARE(readings_log::latest(1).value(0).value, QStringLiteral("7.5"));
        readings_log::add_spot(QDate(2026, 12, 21), QStringLiteral("09:00"), 9.5,
                               QStringLiteral("mmol/L"), QStringLiteral("Random"), QString());
        QCOMPARE(readings_log::latest(1).value(0).value, QStringLiteral("9.5"));

        let_the_files_settle();
        QCOMPARE(readings_log::latest(1).value(0).value, QStringLiteral("9.5"));
        m_dir.start(QDateTime(QDate(2026, 12, 21), QTime(20, 0)));
        QVERIFY(readings_log::latest(1).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestKeptReads)
#include "test_kept_reads.moc"
