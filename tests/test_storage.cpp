// The data store: file formats, matching rules, round trips and the safe write.
#include "store/clock.h"
#include "store/csv.h"
#include "store/numbers.h"
#include "store/settings_keys.h"
#include "store/storage.h"
#include "store/weight_units.h"
#include "test_support_core.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace storage;

class TestStorage : public QObject {
    Q_OBJECT
    testing_support::DataFixture dir;

private Q_SLOTS:
    void init() { dir.start(); }
    void cleanup() { dir.stop(); }

    void first_start_creates_empty_folder() {
        QVERIFY(!QFileInfo::exists(dir->data_dir()));
        QVERIFY(load_profile().isEmpty());
        QVERIFY(QFileInfo(dir->data_dir()).isDir());
        QVERIFY(load_weights().isEmpty());
        QVERIFY(load_observations().isEmpty());
        QVERIFY(!load_observation(QStringLiteral("2025-03-05")));
        QVERIFY(load_readings().isEmpty());
        QVERIFY(load_user_foods().isEmpty());
        QCOMPARE(load_diet().components.size(), 0);
        QCOMPARE(get_setting(QStringLiteral("x"), QStringLiteral("d")), QStringLiteral("d"));
        QCOMPARE(dir->files(), QStringList());
    }

    void csv_format_quotes_only_when_needed() {
        QCOMPARE(csv::format_row({QStringLiteral("a"), QStringLiteral("b c"), QString()}),
                 QByteArray("a,b c,\r\n"));
        QCOMPARE(csv::format_row({QStringLiteral("x,y"), QStringLiteral("say \"hi\""),
                                  QStringLiteral("l1\nl2")}),
                 QByteArray("\"x,y\",\"say \"\"hi\"\"\",\"l1\nl2\"\r\n"));
    }

    void csv_parse_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<QStringList>>("rows");
        using L = QList<QStringList>;
        QTest::newRow("crlf") << QByteArray("a,b\r\nc,d\r\n") << L{{"a", "b"}, {"c", "d"}};
        QTest::newRow("lf and bare cr")
            << QByteArray("a,b\nc,d\re,f") << L{{"a", "b"}, {"c", "d"}, {"e", "f"}};
        QTest::newRow("blank lines skipped")
            << QByteArray("\r\na\r\n\r\n\r\nb\r\n") << L{{"a"}, {"b"}};
        QTest::newRow("quoted line break")
            << QByteArray("\"l1\r\nl2\",x\r\n") << L{{"l1\r\nl2", "x"}};
        QTest::newRow("doubled quotes") << QByteArray("\"a \"\"b\"\"\",c") << L{{"a \"b\"", "c"}};
        QTest::newRow("bom stripped") << QByteArray("\xEF\xBB\xBF"
                                                    "date,x\r\n")
                                      << L{{"date", "x"}};
        QTest::newRow("open quote at end")
            << QByteArray("a,\"never closed") << L{{"a", "never closed"}};
        QTest::newRow("empty fields") << QByteArray(",,\r\n") << L{{"", "", ""}};
        QTest::newRow("nul byte kept as text")
            << QByteArray("a\0b,c", 5)
            << L{{QString(QStringLiteral("a")) + QChar(0) + QStringLiteral("b"), "c"}};
    }
    void csv_parse() {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QStringList>, rows);
        QCOMPARE(csv::parse(bytes), rows);
    }

    void round_trip_awkward_text() {
        const QString note = QStringLiteral("comma, \"quote\" and\r\nline break \u00e9");
        add_reading(QStringLiteral("2025-03-05"), QStringLiteral("07:30"), 5.25,
                    QStringLiteral("mmol/L"), QStringLiteral("Random"), note);
        const QList<Reading> rows = load_readings();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().note, note);
        QCOMPARE(rows.first().value, QStringLiteral("5.2"));
        QVERIFY(!dir->read(READINGS_FILE).startsWith("\xEF\xBB\xBF"));
        QVERIFY(dir->read(READINGS_FILE).startsWith("date,time,value,unit,context,note,curve\r\n"));

        Profile p;
        p.set(QStringLiteral("name"), QStringLiteral("Rex, \"the\" dog\nsecond line"));
        save_profile(p);
        QCOMPARE(load_profile(), p);
    }

    void bom_in_header_keeps_first_column() {
        dir->write(OBS_FILE, QByteArray("\xEF\xBB\xBF"
                                        "date,eating,notes\r\n2025-03-05,Worse,hi\r\n"));
        const auto obs = load_observation(QStringLiteral("2025-03-05"));
        QVERIFY(obs);
        QCOMPARE(obs->eating, QStringLiteral("Worse"));
        save_observation({.date = "2025-03-06", .eating = "Normal"});
        const QByteArray after = dir->read(OBS_FILE);
        QVERIFY(after.startsWith(
            "date,eating,drinking,weeing,energy,notes\r\n2025-03-05,Worse,,,,hi\r\n"));
    }

    void profile_later_key_wins_settings_first_key_wins() {
        dir->write(PROFILE_FILE, "name,A\r\nbreed,B\r\nname,C\r\nlonely\r\n");
        const Profile p = load_profile();
        QCOMPARE(p.value(QStringLiteral("name")), QStringLiteral("C"));
        QCOMPARE(p.keys(), (QStringList{"name", "breed"}));

        dir->write(SETTINGS_FILE, "weight_unit,lbs\r\nsingle\r\nweight_unit,kg\r\nfood_region,,"
                                  "extra\r\nglucose_unit,mg/dL\r\n");
        QCOMPARE(get_setting(QStringLiteral("weight_unit")), QStringLiteral("lbs"));
        QCOMPARE(get_setting(QStringLiteral("food_region"), QStringLiteral("uk")), QString());
        QVERIFY(find_setting(QStringLiteral("food_region")).has_value());
        QVERIFY(!find_setting(QStringLiteral("Weight_unit")).has_value());

        // Setting a key moves it to the end and drops one-field rows.
        set_setting(QStringLiteral("weight_unit"), QStringLiteral("kg"));
        QCOMPARE(dir->read(SETTINGS_FILE),
                 QByteArray("food_region,,extra\r\nglucose_unit,mg/dL\r\nweight_unit,kg\r\n"));
    }

    void weight_unit_reads_kg_unless_lbs_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("unit");
        QTest::newRow("lbs") << "lbs"
                             << "lbs";
        QTest::newRow("kg") << "kg"
                            << "kg";
        QTest::newRow("empty") << ""
                               << "kg";
        QTest::newRow("other") << "LBS"
                               << "kg";
    }
    void weight_unit_reads_kg_unless_lbs() {
        QFETCH(QString, stored);
        QFETCH(QString, unit);
        set_setting(settings_keys::weight_unit, stored);
        QCOMPARE(get_weight_unit(), unit);
    }

    void weights_order_and_format() {
        add_weight(QStringLiteral("2025-03-05"), 66.0 / weight_units::LBS_PER_KG);
        add_weight(QStringLiteral("2025-01-01"), QStringLiteral("20"));
        QCOMPARE(dir->read(WEIGHT_FILE),
                 QByteArray("date,weight_kg\r\n2025-03-05,29.9\r\n2025-01-01,20.0\r\n"));
        const auto w = load_weights();
        QCOMPARE(w.size(), 2);
        QCOMPARE(w.last().date, QStringLiteral("2025-01-01"));
        QVERIFY_THROWS_EXCEPTION(StoreError,
                                 add_weight(QStringLiteral("2025-01-02"), QStringLiteral("heavy")));
        QCOMPARE(load_weights().size(), 2);
        clear_weights();
        QVERIFY(!dir->exists(WEIGHT_FILE));
        clear_weights(); // nothing to delete is fine
    }

    // A log as the program writes it gains the new line at its end; any
    // other log is rewritten whole. Both give the bytes a rewrite gives.
    void add_weight_same_bytes_as_rewrite_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::newRow("none") << QByteArray();
        QTest::newRow("as written") << QByteArray("date,weight_kg\r\n2025-01-01,20.5\r\n");
        QTest::newRow("header only") << QByteArray("date,weight_kg\r\n");
        QTest::newRow("weight not as stored") << QByteArray("date,weight_kg\r\n2025-01-01,20\r\n");
        QTest::newRow("stored forms")
            << QByteArray("date,weight_kg\r\n1,0.0\r\n2,0.5\r\n3,99999999999999.9\r\n4,-2.5\r\n");
        QTest::newRow("leading zero") << QByteArray("date,weight_kg\r\n2025-01-01,07.5\r\n");
        QTest::newRow("minus zero") << QByteArray("date,weight_kg\r\n2025-01-01,-0.0\r\n");
        QTest::newRow("more digits than a double keeps")
            << QByteArray("date,weight_kg\r\n2025-01-01,12345678901234567.5\r\n");
        QTest::newRow("two decimals") << QByteArray("date,weight_kg\r\n2025-01-01,20.25\r\n");
        QTest::newRow("exponent") << QByteArray("date,weight_kg\r\n2025-01-01,2e1\r\n");
        QTest::newRow("junk line") << QByteArray("date,weight_kg\r\n2025-01-01,abc\r\n");
        QTest::newRow("no header") << QByteArray("2025-01-01,20.5\r\n");
        QTest::newRow("line breaks only") << QByteArray("date,weight_kg\n2025-01-01,20.5\n");
        QTest::newRow("quoted date") << QByteArray("date,weight_kg\r\n\"1,2\",20.5\r\n");
        QTest::newRow("third column") << QByteArray("date,weight_kg\r\n2025-01-01,20.5,x\r\n");
    }

    void add_weight_same_bytes_as_rewrite() {
        QFETCH(QByteArray, before);
        if (!before.isEmpty())
            dir->write(WEIGHT_FILE, before);
        QByteArray want = "date,weight_kg\r\n";
        for (const WeighIn& w : load_weights())
            want += csv::format_row({w.date, num::fixed(w.weight_kg, 1)});
        want += "2025-02-01,21.3\r\n";
        add_weight(QStringLiteral("2025-02-01"), 21.26);
        QCOMPARE(dir->read(WEIGHT_FILE), want);
    }

    void weights_keep_first_line_when_not_header_skip_junk() {
        dir->write(WEIGHT_FILE, "2025-01-01,20.5\r\n2025-01-02,abc\r\nshort\r\n2025-01-03,"
                                "inf\r\n2025-01-04,nan\r\n2025-01-05, 21 \r\n");
        const auto w = load_weights();
        QCOMPARE(w.size(), 2);
        QCOMPARE(w.at(0).weight_kg, 20.5);
        QCOMPARE(w.at(1).weight_kg, 21.0);
    }

    void observations_one_row_per_day_sorted_newest_first() {
        save_observation({.date = "2025-03-05", .eating = "Normal"});
        save_observation({.date = "2025-03-07", .eating = "Worse"});
        save_observation({.date = "2025-03-05", .eating = "A bit off", .notes = "x"});
        const QList<Row> raw = load_table(OBS_FILE);
        QCOMPARE(raw.size(), 2);
        QCOMPARE(raw.last().value(QStringLiteral("date")), QStringLiteral("2025-03-05"));
        QCOMPARE(load_observation(QStringLiteral("2025-03-05"))->eating,
                 QStringLiteral("A bit off"));

        dir->write(OBS_FILE,
                   "date,eating\r\n2025-01-01,a\r\n,nodate\r\n2025-02-01,b\r\n2025-01-01,c\r\n");
        QStringList order;
        for (const Observation& r : load_observations())
            order << r.eating;
        QCOMPARE(order, (QStringList{"b", "a", "c", "nodate"}));
        QCOMPARE(load_observation(QStringLiteral("2025-01-01"))->eating, QStringLiteral("c"));

        // The date tested row by row: quoted, not ASCII, longer and shorter
        // than the one sought, each row's own text and none of the last's.
        dir->write(OBS_FILE, "date,eating\r\n\"2025-01-01\",quoted\r\n2025-01-01\xC3\xA9,accent\r\n"
                             "2025-01-01x,longer\r\n2025-01-0,shorter\r\n2025-01-01,plain\r\n"
                             "2025-01-02,later\r\n");
        QCOMPARE(load_observation(QStringLiteral("2025-01-01"))->eating, QStringLiteral("plain"));
        QCOMPARE(load_observation(QStringLiteral("2025-01-01\u00E9"))->eating,
                 QStringLiteral("accent"));
        QCOMPARE(load_observation(QStringLiteral("2025-01-0"))->eating, QStringLiteral("shorter"));
        dir->write(OBS_FILE, "date,eating\r\n2025-01-01x,longer\r\n\"2025-01-01\",quoted\r\n");
        QCOMPARE(load_observation(QStringLiteral("2025-01-01"))->eating, QStringLiteral("quoted"));
    }

    void readings_filters_and_first_match_delete() {
        add_reading("2025-03-05", "07:30", 6.0, "mmol/L", "Random", "first");
        add_reading("2025-03-05", "07:30", 6.0, "mg/dL", "Nadir (lowest)", "second");
        add_reading("2025-03-05", "08:00", 9.0, "mmol/L", "Curve", "", "2025-03-05");
        QCOMPARE(spot_readings().size(), 2);
        QCOMPARE(curve_readings("2025-03-05").size(), 1);
        // Unit, context and note are not compared: the first of the two goes.
        Reading target = spot_readings().last();
        delete_reading(target);
        const auto left = spot_readings();
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.first().note, QStringLiteral("second"));
        // A reading with no curve matches a spot check whatever its unit.
        delete_reading({.date = "2025-03-05", .time = "07:30", .value = "6.0"});
        QCOMPARE(spot_readings().size(), 0);
        QCOMPARE(curve_readings("2025-03-05").size(), 1);

        add_exercise("2025-03-05", "09:00", "09:30");
        add_exercise("2025-03-05", "09:00", "09:30");
        add_exercise("2025-03-06", "10:00", "10:30");
        QCOMPARE(load_exercise("2025-03-05").size(), 2);
        delete_exercise(load_exercise("2025-03-05").last());
        QCOMPARE(load_exercise("2025-03-05").size(), 1);
        QCOMPARE(load_exercise("2025-03-06").size(), 1);
    }

    // The quick readers agree with the plain ones on a hand-edited file:
    // columns out of order, one named twice, short rows, ties on date and
    // time, a quoted curve date, quoted and non-ASCII dates and times
    // (compared as text, beside the plain ones read as bytes).
    void readings_latest_spots_and_curve_dates_match_plain_readers() {
        dir->write(READINGS_FILE, "time,curve,value,date,note,date\r\n"
                                  "07:30,,6.1,2025-03-04,a,2025-03-05\r\n"
                                  "07:30,,6.2,x,b,2025-03-05\r\n"
                                  "08:00,2025-03-01,9.0,2025-03-01,,2025-03-01\r\n"
                                  "09:00,\"2025-03-02\",9.5,,,2025-03-02\r\n"
                                  "06:00,,5.0,2025-03-06\r\n"
                                  "23:00\r\n"
                                  "08:00,2025-03-01,8.0,,,2025-03-01\r\n"
                                  "07:30,,6.3,,c,2025-03-05\r\n"
                                  "\"07:30\",\"\",6.4,,d,\"2025-03-05\"\r\n"
                                  "07:3\xC3\xB6,,6.6,,f,2025-03-05\r\n"
                                  "07:30,,6.7,,g,2025-02-0\xC3\xA9\r\n"
                                  "07:30,,6.8,,h,2025-03-\r\n");
        QList<Reading> spots = spot_readings();
        std::stable_sort(spots.begin(), spots.end(), [](const Reading& a, const Reading& b) {
            return std::pair(a.date, a.time) > std::pair(b.date, b.time);
        });
        QList<Reading> all = load_readings();
        std::stable_sort(all.begin(), all.end(), [](const Reading& a, const Reading& b) {
            return std::pair(a.date, a.time) > std::pair(b.date, b.time);
        });
        for (qsizetype n : {0, 1, 2, 4, 100}) {
            QCOMPARE(latest_spot_readings(n), spots.mid(0, n));
            QCOMPARE(latest_readings(n), all.mid(0, n));
        }
        // The short row reaches only the first "date" column: 2025-03-06.
        QCOMPARE(latest_spot_readings(100).first().value, QStringLiteral("5.0"));

        QStringList dates;
        for (const Reading& r : load_readings())
            if (!r.curve.isEmpty() && !dates.contains(r.curve))
                dates.append(r.curve);
        QCOMPARE(curve_dates(), dates);
        QCOMPARE(curve_dates(), QStringList({"2025-03-01", "2025-03-02"}));
    }

    void unknown_columns_drop_on_rewrite_ragged_rows_read_empty() {
        dir->write(READINGS_FILE, "value,date,extra,time\r\n5.5,2025-03-05,zzz,07:00\r\n6.5\r\n");
        const QList<Reading> rows = load_readings();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).time, QStringLiteral("07:00"));
        QCOMPARE(rows.at(1).date, QString());
        add_reading("2025-03-06", "08:00", 7, "mmol/L", "Random");
        QVERIFY(dir->read(READINGS_FILE)
                    .startsWith("date,time,value,unit,context,note,curve\r\n2025-03-05,07:00,5.5,,,"
                                ",\r\n,,6.5,,,,\r\n"));
    }

    void diet_save_and_load() {
        appclock::set_now_for_tests(QDateTime(QDate(2025, 3, 5), QTime(10, 0)));
        save_diet(900.5, 2.9,
                  {{"Acana", "146.5", "449.5", "11.5", "8.0", "35.0", ""}, {.name = "Topper"}});
        appclock::set_now_for_tests(QDateTime());
        QCOMPARE(dir->read(DIET_FILE),
                 QByteArray("name,grams,kcal,fat,moist,protein,fibre\r\nAcana,146,450,11.5,8.0,35."
                            "0,\r\nTopper,0,0,,,,\r\n"));
        const Diet d = load_diet();
        QCOMPARE(d.daily_target, QStringLiteral("900"));
        QCOMPARE(d.meals_per_day, QStringLiteral("2"));
        QCOMPARE(d.saved_date, QStringLiteral("2025-03-05"));
        QCOMPARE(d.components.size(), 2);
    }

    void user_foods_name_rules_and_numbers() {
        save_user_food("Chicken", "Fresh", 1.65, 3.6, 65.0);
        save_user_food(" chicken ", "Dry", 9, 1.0, 1.0); // same name: nothing written
        save_user_food("Kibble", "Dry", 3.65, std::nullopt, 8.0, 25.5, 0.0);
        QCOMPARE(dir->read(USER_FOODS_FILE),
                 QByteArray("name,type,cals_per_g,fat,moist,protein,fibre\r\nChicken,Fresh,1.650,3."
                            "6,65.0,,\r\nKibble,Dry,3.650,,8.0,25.5,0.0\r\n"));
        const auto foods = load_user_foods();
        QCOMPARE(foods.size(), 2);
        QCOMPARE(foods.at(1).fat, std::optional<double>());
        QCOMPARE(foods.at(1).fibre, std::optional<double>(0.0));
        QCOMPARE(foods.at(1).source, QStringLiteral("Your own entry"));
        delete_user_food("CHICKEN");
        QCOMPARE(load_user_foods().size(), 1);

        dir->write(USER_FOODS_FILE, "name,cals_per_g,fat\r\nOld,,x\r\nNan,nan,1e999\r\n");
        const auto old = load_user_foods();
        QCOMPARE(old.size(), 2);
        QCOMPARE(old.at(0).type, QStringLiteral("Dry"));
        QCOMPARE(old.at(0).cals_per_g, std::optional<double>(0.0));
        QCOMPARE(old.at(0).fat, std::optional<double>());
        QCOMPARE(old.at(1).cals_per_g, std::optional<double>(0.0));
        QCOMPARE(old.at(1).fat, std::optional<double>());
    }

    // Foods kept before foods had a type are dry foods, and stay so through
    // every rewrite: adding a food or removing one never writes an empty type.
    void own_foods_without_a_type_stay_dry() {
        for (const bool removing : {false, true}) {
            dir->write(USER_FOODS_FILE,
                       "name,cals_per_g,fat,moist\r\nOld kibble,3.6,10,8\r\nChews,3.1,,\r\n");
            if (removing)
                delete_user_food("Chews");
            else
                save_user_food("Stew", "Wet", 0.9, 4.0, 78.0);
            const QList<FoodRecord> foods = load_user_foods();
            QCOMPARE(foods.first().name, QStringLiteral("Old kibble"));
            QCOMPARE(foods.first().type, QStringLiteral("Dry"));
            QVERIFY(dir->read(USER_FOODS_FILE).contains("\r\nOld kibble,Dry,3.6,10,8,,\r\n"));
            QCOMPARE(foods.size(), removing ? 1 : 3);
        }
        dir->write(USER_FOODS_FILE, "name,type,cals_per_g\r\nBlank,,3.5\r\n");
        QCOMPARE(load_user_foods().first().type, QStringLiteral("Dry"));
    }

    void data_folder_deleted_mid_run_is_recreated() {
        save_profile(Profile());
        QVERIFY(QDir(dir->data_dir()).removeRecursively());
        QVERIFY(load_profile().isEmpty());
        QVERIFY(QFileInfo(dir->data_dir()).isDir());
        set_setting("a", "b");
        QCOMPARE(get_setting("a"), QStringLiteral("b"));
    }

    void failed_write_keeps_old_file_and_no_temp() {
        set_setting("a", "1");
        const QByteArray before = dir->read(SETTINGS_FILE);
        // A writer that fails half-way.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 atomic_write(dir->path(SETTINGS_FILE), [](QByteArray& out) {
                                     out += "half";
                                     throw std::runtime_error("boom");
                                 }));
        QCOMPARE(dir->read(SETTINGS_FILE), before);
        QCOMPARE(dir->files(), QStringList{SETTINGS_FILE});

        // A folder that cannot be written.
        QFile::setPermissions(dir->data_dir(), QFile::ReadOwner | QFile::ExeOwner);
        if (::geteuid() != 0) {
            QVERIFY_THROWS_EXCEPTION(StoreError, set_setting("a", "2"));
            QCOMPARE(dir->read(SETTINGS_FILE), before);
        }
        QFile::setPermissions(dir->data_dir(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(dir->files(), QStringList{SETTINGS_FILE});
    }

    void disk_full_during_write_keeps_old_file() {
        // A child process limited to a small file size stands in for a disk
        // that fills during the write: the big write fails part-way.
        set_setting("a", "1");
        const QByteArray before = dir->read(SETTINGS_FILE);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            rlimit lim{4096, 4096};
            ::setrlimit(RLIMIT_FSIZE, &lim);
            try {
                set_setting("big", QString(100000, QLatin1Char('x')));
            } catch (const StoreError&) {
                ::_exit(7);
            }
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 7);
        QCOMPARE(dir->read(SETTINGS_FILE), before);
        QCOMPARE(dir->files(), QStringList{SETTINGS_FILE});
    }

    void safe_write_keeps_permissions() {
        set_setting("a", "1");
        QVERIFY(QFile::permissions(dir->path(SETTINGS_FILE)) & QFile::ReadOther);
        QFile::setPermissions(dir->path(SETTINGS_FILE), QFile::ReadOwner | QFile::WriteOwner);
        set_setting("a", "2");
        QCOMPARE(QFile::permissions(dir->path(SETTINGS_FILE)),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    }

    // A file in another layout (no header, or re-saved by a spreadsheet with
    // semicolons) is not read as its table: every change that would write
    // it is refused with the reason, and the file stays as it is until a
    // backup is restored or it is moved away.
    void file_in_another_layout_never_written_over_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("change"); // index into changes() below
        const QByteArray doses = "2025-03-01,07:30,4.5,Sam,\r\n2025-03-01,19:30,4.5,Sam,\r\n";
        const QByteArray semi_doses =
            "date;time;units;given_by;note\r\n2025-03-01;07:30;4,5;Sam;\r\n";
        QTest::newRow("doses without a header, a dose logged") << DOSES_GIVEN_FILE << doses << 0;
        QTest::newRow("doses in semicolons, a dose logged") << DOSES_GIVEN_FILE << semi_doses << 0;
        QTest::newRow("doses in semicolons, a dose removed") << DOSES_GIVEN_FILE << semi_doses << 1;
        QTest::newRow("readings in semicolons, a reading added")
            << READINGS_FILE
            << QByteArray("date;time;value;unit\r\n2025-03-01;07:30;6,1;mmol/L\r\n") << 2;
        QTest::newRow("weigh-ins in semicolons, a weigh-in added")
            << WEIGHT_FILE << QByteArray("date;weight_kg\r\n2025-03-01;30,5\r\n") << 3;
        QTest::newRow("weigh-ins in semicolons, all cleared")
            << WEIGHT_FILE << QByteArray("date;weight_kg\r\n2025-03-01;30,5\r\n") << 4;
        QTest::newRow("profile in semicolons, saved")
            << PROFILE_FILE << QByteArray("name;Pelko\r\ndose;4,5\r\n") << 5;
        QTest::newRow("settings in semicolons, one set")
            << SETTINGS_FILE << QByteArray("weight_unit;kg\r\nglucose_unit;mmol/L\r\n") << 6;
        QTest::newRow("diet in semicolons, diet saved")
            << DIET_FILE << QByteArray("name;grams;kcal\r\nKibble;200;700\r\n") << 7;
        QTest::newRow("daily records without a header, one saved")
            << OBS_FILE << QByteArray("2025-03-01,Normal,Normal,Normal,Normal,\r\n") << 8;
    }
    void file_in_another_layout_never_written_over() {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(int, change);
        const QList<std::function<void()>> changes = {
            [] { add_dose_given("2025-03-02", "07:30", 4.5, "Sam", ""); },
            [] {
                delete_dose_given({"2025-03-01", "07:30", "4.5", "Sam", ""});
            },
            [] { add_reading("2025-03-02", "07:30", 6.1, "mmol/L", "Random"); },
            [] { add_weight("2025-03-02", 30.4); },
            [] { clear_weights(); },
            [] {
                Profile p;
                p.set("name", "Pelko");
                save_profile(p);
            },
            [] { set_setting("weight_unit", "lbs"); },
            [] {
                save_diet(900, 2,
                          {storage::DietFood{.name = "Kibble", .grams = "200", .kcal = "700"}});
            },
            [] { save_observation({.date = "2025-03-02", .eating = "Normal"}); },
        };
        dir->write(file, bytes);
        const QStringList before = dir->files();
        try {
            changes.at(change)();
            QFAIL("the change was made");
        } catch (const StoreError& e) {
            QCOMPARE(e.description(),
                     QStringLiteral("Couldn't read %1: it isn't in Tavimor's layout \u2014 nothing "
                                    "was changed. To start this record afresh, move the file out "
                                    "of the data folder, or restore a backup on the Reports page.")
                         .arg(file));
        }
        QCOMPARE(dir->read(file), bytes);
        QCOMPARE(dir->files(), before); // nothing else written either
    }

    // A row of far more fields than any table has columns is one unreadable
    // row, left out and told once; the rows around it read as ever.
    void row_of_thousands_of_fields_is_left_out_and_told_once() {
        const QByteArray commas(200000, ',');
        dir->write(READINGS_FILE, "date,time,value,unit,context,note,curve\r\n"
                                  "2025-03-01,07:30,6.1,mmol/L,Random,,\r\n" +
                                      commas + "\r\n2025-03-01,09:30,7.1,mmol/L,Random,,\r\n");
        take_read_notes();
        QCOMPARE(load_readings().size(), 2);
        QCOMPARE(
            take_read_notes(),
            QStringList{QStringLiteral(
                "glucose_readings.csv has a line that is no Tavimor record (far more fields "
                "than a record has). It was left out, and goes when the file is next saved.")});
        QCOMPARE(spot_readings().size(), 2);
        QCOMPARE(take_read_notes(), QStringList()); // told once
        qsizetype left_out = 0;
        QCOMPARE(csv::parse(commas + "\r\na,b\r\n", &left_out).size(), 1);
        QCOMPARE(left_out, 1);
    }

    // What a store noted stays with it: a change held back in one program
    // folder neither blocks another folder's store nor is lost while that
    // one is in use.
    void a_store_keeps_what_it_noted_to_itself() {
        const QString why = QStringLiteral("The last restore is not settled yet.");
        hold_changes(
            QStringLiteral("restore"), [] { return false; }, why);
        const auto add = [] {
            add_reading(QStringLiteral("2025-03-01"), QStringLiteral("07:30"), 6.1,
                        QStringLiteral("mmol/L"), QStringLiteral("Random"));
        };
        QVERIFY_THROWS_EXCEPTION(StoreError, add());
        {
            const testing_support::TempDataDir other;
            add();
            QCOMPARE(load_readings().size(), 1);
            QVERIFY(other.exists(READINGS_FILE));
        }
        QVERIFY(!dir->exists(READINGS_FILE));
        try {
            add();
            QFAIL("the held change was let through");
        } catch (const StoreError& e) {
            QCOMPARE(e.description(), why);
        }
        hold_changes(
            QStringLiteral("restore"), [] { return true; }, why);
        add();
        QCOMPARE(load_readings().size(), 1);
    }

    void stray_temp_files_removed_only_when_old() {
        QDir().mkpath(dir->data_dir());
        const QString old_tmp = dir->path(QStringLiteral("dog_profile.csv.AbC123.tmp"));
        const QString new_tmp = dir->path(QStringLiteral("weight_log.csv.XyZ789.tmp"));
        const QString foreign = dir->path(QStringLiteral("notes.tmp"));
        for (const QString& p : {old_tmp, new_tmp, foreign}) {
            QFile f(p);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        QFile f(old_tmp);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                              QFileDevice::FileModificationTime));
        f.close();
        load_profile();
        QVERIFY(!QFile::exists(old_tmp));
        QVERIFY(QFile::exists(new_tmp));
        QVERIFY(QFile::exists(foreign));
    }
};

TAVIMOR_GUILESS_TEST_MAIN(TestStorage)
#include "test_storage.moc"
