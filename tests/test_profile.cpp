// The dog's profile read once, as values: every reader of the insulin's
// schedule gets the same answer, also from a file whose frequency and type
// disagree.
#include "care/curve_summary.h"
#include "care/dose_log.h"
#include "care/dosing.h"
#include "care/glucose.h"
#include "store/profile.h"
#include "test_support_core.h"

#include <QTest>

using testing_support::ProfileBuilder;

namespace {
// This type leaves the choice to the frequency: the rows below pair it with both once and twice
// daily. With BASAL_TYPE the frequency has no say.
const QString TWICE_TYPE =
    QStringLiteral("Twice a day with meals (Caninsulin, Vetsulin, and similar)");
const QString BASAL_TYPE = QStringLiteral("Once a day, not tied to meals (Toujeo, Tresiba)");
} // namespace

// Each check goes through the file: a profile is saved, loaded again as a DogProfile, and that one
// object is handed to the curve, dose log, glucose and dosing code, whose answers must agree.
class TestProfile final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init and cleanup around every table row, so each row starts the fixture again
    // at the same moment.
    void init() { m_data.start(QDateTime(QDate(2026, 4, 5), QTime(9, 0))); }
    void cleanup() { m_data.stop(); }

    void schedule_read_one_way_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("frequency");
        QTest::addColumn<QString>("am");
        QTest::addColumn<QString>("pm");
        QTest::addColumn<bool>("twice");
        QTest::addColumn<QStringList>("times");
        QTest::newRow("twice daily") << TWICE_TYPE << "Twice daily"
                                     << "07:30"
                                     << "19:30" << true << QStringList{"07:30", "19:30"};
        // The evening time stays in the file but is no dose time when the frequency is once daily.
        QTest::newRow("once daily") << TWICE_TYPE << "Once daily"
                                    << "07:30"
                                    << "19:30" << false << QStringList{"07:30"};
        // A hand-edited file: the basal type decides, whatever the frequency.
        QTest::newRow("basal that says twice") << BASAL_TYPE << "Twice daily"
                                               << "08:00"
                                               << "20:00" << false << QStringList{"08:00"};
        QTest::newRow("no morning time: the evening alone")
            << TWICE_TYPE << "Once daily"
            << ""
            << "19:30" << false << QStringList{"19:30"};
        // The frequency is read without regard to case, and a time may have blanks around it or
        // lack its leading zero: " 7:45 " becomes 07:45.
        QTest::newRow("times as typed by hand") << TWICE_TYPE << "twice DAILY"
                                                << " 7:45 "
                                                << "19:05" << true << QStringList{"07:45", "19:05"};
    }
    void schedule_read_one_way() {
        QFETCH(QString, type);
        QFETCH(QString, frequency);
        QFETCH(QString, am);
        QFETCH(QString, pm);
        QFETCH(bool, twice);
        QFETCH(QStringList, times);
        ProfileBuilder()
            .insulin(type)
            .dose(QStringLiteral("4.5"))
            .schedule(frequency, am, pm)
            .save();
        const storage::DogProfile p = storage::load_dog_profile();
        QCOMPARE(p.twice_daily(), twice);
        QStringList got;
        for (const QTime& t : p.dose_times())
            got.append(t.toString(QStringLiteral("HH:mm")));
        QCOMPARE(got, times);
        // Every rule asks the profile, so they agree.
        QCOMPARE(curve_summary::twice_daily(p), twice);
        // The guard is half the time between doses: 6 hours (360 minutes) for twice a day, 12
        // hours (720) for once.
        QCOMPARE(dose_log::guard_minutes(p), twice ? 6 * 60 : 12 * 60);
        QCOMPARE(dose_log::day_dose_times(p), p.dose_times());
        // Feed marks depend on the morning time: without one there are none, even though the
        // evening dose at 19:30 still counts as a dose time.
        if (!times.isEmpty())
            QCOMPARE(glucose::feed_marks(p).size(), am.trimmed().isEmpty() ? 0 : times.size());
        // At 21:00 every dose time in the table has passed, so the next dose is the first one of
        // the following day. This relies on each row listing at least one time.
        const auto next = dosing::next_dose_dt(p, QDateTime(QDate(2026, 4, 5), QTime(21, 0)));
        QVERIFY(next);
        QCOMPARE(next->time().toString(QStringLiteral("HH:mm")), times.first());
    }

    // Fills only some fields of the entry, saves it and reads it back. The name loses its blanks
    // and 12.04 kg is kept to one decimal as "12.0".
    void form_entry_written_in_order() {
        storage::ProfileEntry e;
        e.name = QStringLiteral("  Pelko ");
        e.birth = QDate(2019, 3, 1);
        e.weight_now_kg = 12.04;
        e.weight_ideal_kg = 11.0;
        e.insulin_type = TWICE_TYPE;
        e.dose_units = 4.5;
        e.syringe = QStringLiteral("U-100");
        e.strength = QStringLiteral("U-40");
        e.twice_daily = true;
        e.time_am = QTime(7, 30);
        e.time_pm = QTime(19, 30);
        storage::save_profile_entry(e);
        const storage::DogProfile p = storage::load_dog_profile();
        QCOMPARE(p.name(), QStringLiteral("Pelko"));
        QCOMPARE(p.weight_now_text(), QStringLiteral("12.0"));
        QCOMPARE(p.birth(), QDate(2019, 3, 1));
        QVERIFY(p.twice_daily());
        QCOMPARE(p.frequency(), QStringLiteral("Twice daily"));
        QCOMPARE(p.strength(), QStringLiteral("U-40"));
        // Checks the raw bytes: fields keep a fixed order, lines end in CRLF, and a field left
        // unset, like breed, still gets its line with nothing after the comma.
        QVERIFY(m_data->read(storage::PROFILE_FILE).startsWith("name,Pelko\r\nbreed,\r\nsex,"));
    }

private:
    // Started and stopped around each test; the last slot also reads the saved file through it.
    testing_support::DataFixture m_data;
};

TAVIMOR_GUILESS_TEST_MAIN(TestProfile)
#include "test_profile.moc"
