// What the program keeps of a data file it has read: kept while the file is
// as it was, so that the minute's tick and every arrival read nothing, and
// read again the moment anything changed the file, by this program or by
// another, a rewrite of the same size in the same instant included.
#include "care/reminders.h"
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
        dose_book::recent(appclock::today());
        dose_reminders::at(appclock::now());
        const quint64 before = storage::disk::reads();
        for (int tick = 0; tick < 3; ++tick) {
            QCOMPARE(dog_details::load().name(), QStringLiteral("Rex"));
            QCOMPARE(times(dose_book::recent(appclock::today())),
                     QStringList{QStringLiteral("07:40")});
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

    // Home, the reminders and the Insulin page read only the recent part of
    // the log, and a curve day only its own date: what they show must be
    // what the whole log gives, around midnight and the year's end too, with
    // rows as other programs write them (a padded date, a date in another
    // form, one that isn't a date).
    void the_recent_part_of_the_log_shows_what_the_whole_log_shows() {
        ProfileBuilder().name(QStringLiteral("Rex")).schedule(QStringLiteral("Twice daily")).save();
        QByteArray log = "date,time,units,given_by,note\r\n";
        for (QDate d(2026, 10, 1); d <= QDate(2027, 1, 3); d = d.addDays(1)) {
            const QByteArray day = d.toString(Qt::ISODate).toLatin1();
            // Given late enough to count for the day before, or early.
            log += day + ",00:40,4.5,Sam,\r\n" + day + ",07:10,4.5,,\r\n";
            if (d.day() % 3 == 0)
                log += "  " + day + "  ,19:50,4.5,Jo,padded\r\n";
            if (d.day() % 7 == 0)
                log += day + ",23:55,4.5,Alex,\r\n";
        }
        log += "2026-12-20T00:00,08:00,4.5,,not a plain date\r\n"
               "20/12/2026,08:00,4.5,,\r\n"
               "2026-13-01,08:00,4.5,,\r\n"
               ",08:00,4.5,,\r\n";
        m_dir->write(storage::DOSES_GIVEN_FILE, log);
        const QList<dose_log::LoggedDose> all = dose_book::logged();
        const storage::DogProfile profile = dog_details::load();
        const reminders::Choice choice{15, 30};
        const auto seen = [](const QList<dose_log::LoggedDose>& doses) {
            QStringList out;
            for (const dose_log::LoggedDose& d : doses)
                out.append(d.date.toString(Qt::ISODate) + d.time.toString(QStringLiteral("HH:mm")) +
                           d.given_by + d.note + d.units);
            return out;
        };
        const auto rows = [](const QList<dose_log::HomeRow>& home) {
            QStringList out;
            for (const dose_log::HomeRow& r : home)
                out.append(r.text);
            return out;
        };
        for (const QDateTime& now : {QDateTime(QDate(2026, 12, 21), QTime(0, 30)),
                                     QDateTime(QDate(2026, 12, 21), QTime(7, 50)),
                                     QDateTime(QDate(2026, 12, 21), QTime(23, 59)),
                                     QDateTime(QDate(2027, 1, 1), QTime(0, 5)),
                                     QDateTime(QDate(2027, 1, 3), QTime(19, 55)),
                                     QDateTime(QDate(2026, 10, 2), QTime(8, 0))}) {
            const QDate today = now.date();
            const QList<dose_log::LoggedDose> recent = dose_book::recent(today);
            if (today > QDate(2026, 12, 1)) // the later part of a log is never built
                QVERIFY2(recent.size() < all.size() / 3, qPrintable(now.toString()));
            QCOMPARE(seen(dose_log::recent(recent, today)), seen(dose_log::recent(all, today)));
            QCOMPARE(rows(dose_log::home_rows(profile, recent, now)),
                     rows(dose_log::home_rows(profile, all, now)));
            QCOMPARE(reminders::standing(profile, recent, choice, now),
                     reminders::standing(profile, all, choice, now));
            for (int back = 0; back < 3; ++back) {
                const QDate day = today.addDays(-back);
                QCOMPARE(dose_log::logged_times(dose_book::on(day.toString(Qt::ISODate)), day),
                         dose_log::logged_times(all, day));
            }
        }
        // The padded rows are read, the rows without a plain date are not.
        QCOMPARE(seen(dose_book::on(QStringLiteral("2026-12-21"))),
                 (QStringList{QStringLiteral("2026-12-2100:40Sam4.5"),
                              QStringLiteral("2026-12-2107:10"
                                             "4.5"),
                              QStringLiteral("2026-12-2119:50Jopadded4.5"),
                              QStringLiteral("2026-12-2123:55Alex4.5")}));
        QVERIFY(dose_book::on(QStringLiteral("2026-13-01")).isEmpty());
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
