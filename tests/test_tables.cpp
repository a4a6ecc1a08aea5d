// The tables of the data files: every file once in the registry, and each
// record written and read back through the file with every field in its
// own column, whatever order a hand-edited header lists them in.
#include "store/storage.h"
#include "store/tables/registry.h"
#include "test_support_core.h"

#include <QFile>
#include <QSet>
#include <QTest>
#include <algorithm>

class TestTables final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_data.start(QDateTime(QDate(2026, 4, 5), QTime(9, 0))); }
    void cleanup() { m_data.stop(); }

    void every_file_once_with_its_layout() {
        QSet<QString> names;
        for (const storage::tables::Table& t : storage::tables::all()) {
            QVERIFY2(!names.contains(t.file), qPrintable(t.file));
            names.insert(t.file);
            QCOMPARE(storage::tables::find(t.file), &t);
            QCOMPARE(t.columns.isEmpty(), t.shape == storage::tables::Shape::KeyValues);
            // A file holding just its header is one of ours; a table's in
            // any order (the weight log is read by position).
            QByteArray header = t.columns.join(u',').toUtf8() + "\r\n";
            QVERIFY2(storage::data_in_layout(t.file, header), qPrintable(t.file));
            if (t.shape != storage::tables::Shape::Table)
                continue;
            QStringList reversed = t.columns;
            std::reverse(reversed.begin(), reversed.end());
            header = reversed.join(u',').toUtf8() + "\r\n";
            QVERIFY2(storage::data_in_layout(t.file, header), qPrintable(t.file));
        }
        QCOMPARE(names.size(), storage::known_files().size());
        QVERIFY(!storage::tables::find(QStringLiteral("notes.csv")));
    }

    // Every field distinct, so a field read from another's column shows.
    void records_keep_each_field_in_its_column() {
        const storage::Reading reading{"2026-04-05", "07:30",    "5.2",       "mmol/L",
                                       "Curve",      "a, \"b\"", "2026-04-04"};
        const storage::Walk walk{"2026-04-04", "09:00", "09:40"};
        const storage::DoseGiven dose{"2026-04-05", "07:35", "4.5", "Sam", "ate half"};
        const storage::Observation obs{"2026-04-05", "Normal", "A bit off",
                                       "Worse",      "Normal", "slept"};
        storage::add_readings({reading});
        storage::add_exercise(walk.curve, walk.start, walk.end);
        storage::add_dose_given(dose.date, dose.time, 4.5, dose.given_by, dose.note);
        storage::save_observation(obs);
        QCOMPARE(storage::load_readings(), QList<storage::Reading>{reading});
        QCOMPARE(storage::load_exercise(walk.curve), QList<storage::Walk>{walk});
        QCOMPARE(storage::load_doses_given(), QList<storage::DoseGiven>{dose});
        QCOMPARE(storage::load_observation(obs.date), obs);
        QCOMPARE(*storage::load_readings().first().number(), 5.2);
        QCOMPARE(*storage::load_doses_given().first().units_number(), 4.5);

        // The header in another order: the same records come back.
        m_data->write(storage::READINGS_FILE, "curve,note,context,unit,value,time,date\r\n"
                                              "2026-04-04,\"a, \"\"b\"\"\",Curve,mmol/L,5.2,"
                                              "07:30,2026-04-05\r\n");
        QCOMPARE(storage::load_readings(), QList<storage::Reading>{reading});
    }

    // An import lays its readings out as the file's lines first and adds
    // them later: the file ends as adding them at once leaves it, whatever
    // the file held, and a stop at the bar lays out nothing.
    void readings_laid_out_ahead_end_as_added_at_once() {
        const QList<storage::Reading> added = {
            {"2026-04-05", "07:30", "5.2", "mmol/L", "Random", "a, \"b\"", ""},
            {"2026-04-05", "09:00", "110", "mg/dL", "Curve", "", "2026-04-05"}};
        const QByteArray head = "date,time,value,unit,context,note,curve\r\n";
        for (const QByteArray& before : QList<QByteArray>{
                 QByteArray(), head, head + "2026-04-04,08:00,6.1,mmol/L,Random,,\r\n",
                 // Not as the program writes it: a byte-order mark, quoted and
                 // padded cells, another column order, a lone LF.
                 QByteArray("\xEF\xBB\xBF") + head + "\"2026-04-04\", 08:00 ,6.1,mmol/L,Random,,\n",
                 QByteArray("curve,note,context,unit,value,time,date\r\n,,Random,mmol/L,6.1,08:00,"
                            "2026-04-04\r\n")}) {
            const auto write_before = [&] {
                if (before.isNull())
                    QFile::remove(m_data->path(storage::READINGS_FILE));
                else
                    m_data->write(storage::READINGS_FILE, before);
            };
            write_before();
            storage::add_readings(added);
            const QByteArray at_once = m_data->read(storage::READINGS_FILE);
            write_before();
            const std::optional<storage::ReadingLines> lines = storage::lay_out_readings(added);
            QVERIFY(lines);
            storage::add_readings(*lines);
            QCOMPARE(m_data->read(storage::READINGS_FILE), at_once);
        }
        QVERIFY(!storage::lay_out_readings(added, [](int) { return false; }));
    }

private:
    testing_support::DataFixture m_data;
};

QTEST_GUILESS_MAIN(TestTables)
#include "test_tables.moc"
