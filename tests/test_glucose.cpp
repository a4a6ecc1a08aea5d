// The glucose helpers every screen and the vet report share.
#include "care/glucose.h"
#include "test_support_core.h"

#include <QTest>

using glucose::Mark;
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(QList<Mark>)

class TestGlucose final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void to_min_data();
    void to_min();
    void convert_and_disp_data();
    void convert_and_disp();
    void disp_of_text_data();
    void disp_of_text();
    void nice_date_data();
    void nice_date();
    void feed_marks_data();
    void feed_marks();
    void stored_unit_and_targets();
};

void TestGlucose::to_min_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<int>>("minutes");
    const std::optional<int> none;
    QTest::newRow("07:30") << "07:30" << std::optional<int>(450);
    QTest::newRow("single digits") << "7:5" << std::optional<int>(425);
    QTest::newRow("spaces around parts") << " 7 : 05 " << std::optional<int>(425);
    QTest::newRow("no range check") << "25:00" << std::optional<int>(1500);
    QTest::newRow("midnight") << "00:00" << std::optional<int>(0);
    QTest::newRow("no colon") << "0730" << none;
    QTest::newRow("empty") << "" << none;
    QTest::newRow("two colons") << "07:30:00" << none;
    QTest::newRow("letters") << "7h:30" << none;
    QTest::newRow("empty minutes") << "07:" << none;
    QTest::newRow("decimal") << "7.5:00" << none;
    QTest::newRow("hex is no number") << "0x1:00" << none;
    QTest::newRow("overflowing hours") << "99999999999:00" << none;
}

void TestGlucose::to_min() {
    QFETCH(QString, text);
    QFETCH(std::optional<int>, minutes);
    QCOMPARE(glucose::to_min(text), minutes);
}

void TestGlucose::convert_and_disp_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<double>("converted");
    QTest::addColumn<QString>("shown");
    QTest::newRow("5.6 mmol to mg") << 5.6 << "mmol/L"
                                    << "mg/dL" << 100.8 << "101";
    QTest::newRow("250 mg to mmol") << 250.0 << "mg/dL"
                                    << "mmol/L" << 250.0 / 18 << "13.9";
    QTest::newRow("same unit untouched") << 6.25 << "mmol/L"
                                         << "mmol/L" << 6.25 << "6.2";
    QTest::newRow("factor exactly 18") << 10.0 << "mmol/L"
                                       << "mg/dL" << 180.0 << "180";
    // Only equality is tested: any other target unit divides.
    QTest::newRow("unknown target divides") << 36.0 << "mg/dL"
                                            << "mmol" << 2.0 << "2.0";
    QTest::newRow("halves to even, mg/dL") << 112.5 << "mg/dL"
                                           << "mg/dL" << 112.5 << "112";
    QTest::newRow("halves to even, 113.5") << 113.5 << "mg/dL"
                                           << "mg/dL" << 113.5 << "114";
    QTest::newRow("halves to even, mmol") << 0.25 << "mmol/L"
                                          << "mmol/L" << 0.25 << "0.2";
}

void TestGlucose::convert_and_disp() {
    QFETCH(double, value);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(double, converted);
    QFETCH(QString, shown);
    const double c = glucose::convert(value, from, to);
    QCOMPARE(c, converted);
    QCOMPARE(glucose::disp(c, to), shown);
}

void TestGlucose::disp_of_text_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("shown");
    QTest::newRow("stored mmol") << "6.2"
                                 << "mmol/L"
                                 << "6.2";
    QTest::newRow("stored mg") << "110.0"
                               << "mg/dL"
                               << "110";
    QTest::newRow("empty unit gets a decimal") << "7"
                                               << ""
                                               << "7.0";
    QTest::newRow("text returned as stored") << "high"
                                             << "mmol/L"
                                             << "high";
    QTest::newRow("empty returned as stored") << ""
                                              << "mmol/L"
                                              << "";
    QTest::newRow("inf is not a number") << "inf"
                                         << "mg/dL"
                                         << "inf";
    QTest::newRow("nan is not a number") << "nan"
                                         << "mmol/L"
                                         << "nan";
}

void TestGlucose::disp_of_text() {
    QFETCH(QString, value);
    QFETCH(QString, unit);
    QFETCH(QString, shown);
    QCOMPARE(glucose::disp(value, unit), shown);
}

void TestGlucose::nice_date_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("day without zero") << "2025-03-05"
                                      << "5 Mar";
    QTest::newRow("two-digit day") << "2024-12-25"
                                   << "25 Dec";
    QTest::newRow("invalid day unchanged") << "2025-02-30"
                                           << "2025-02-30";
    QTest::newRow("not a date unchanged") << "last week"
                                          << "last week";
    QTest::newRow("empty") << ""
                           << "";
}

void TestGlucose::nice_date() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(glucose::day_month(text), shown);
}

void TestGlucose::feed_marks_data() {
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<QString>("insulin");
    QTest::addColumn<QString>("am");
    QTest::addColumn<QString>("pm");
    QTest::addColumn<QList<Mark>>("marks");
    QTest::newRow("twice daily") << "Twice daily"
                                 << "Caninsulin"
                                 << "07:30"
                                 << "19:30" << QList<Mark>{{450, "fed 07:30"}, {1170, "fed 19:30"}};
    QTest::newRow("twice in any case")
        << "TWICE a day"
        << ""
        << "07:30"
        << "19:30" << QList<Mark>{{450, "fed 07:30"}, {1170, "fed 19:30"}};
    QTest::newRow("once daily: morning only") << "Once daily"
                                              << ""
                                              << "07:30"
                                              << "19:30" << QList<Mark>{{450, "fed 07:30"}};
    QTest::newRow("basal insulin is injected") << "Once daily"
                                               << "Long-acting (not tied to meals)"
                                               << "08:00"
                                               << "" << QList<Mark>{{480, "injected 08:00"}};
    QTest::newRow("spaces trimmed from the label")
        << "twice"
        << ""
        << " 07:30 "
        << "19:30" << QList<Mark>{{450, "fed 07:30"}, {1170, "fed 19:30"}};
    QTest::newRow("unreadable times give no mark") << "Twice daily"
                                                   << ""
                                                   << "soon"
                                                   << "" << QList<Mark>{};
}

void TestGlucose::feed_marks() {
    QFETCH(QString, frequency);
    QFETCH(QString, insulin);
    QFETCH(QString, am);
    QFETCH(QString, pm);
    QFETCH(QList<Mark>, marks);
    storage::Profile p;
    p.set("frequency", frequency);
    p.set("insulin_type", insulin);
    p.set("time_am", am);
    p.set("time_pm", pm);
    QCOMPARE(glucose::feed_marks(p), marks);
}

void TestGlucose::stored_unit_and_targets() {
    QCOMPARE(glucose::unit_from_setting("mg/dL"), QString("mg/dL"));
    for (const char* other : {"", "mmol/L", "mmol", "MG/DL", "abc"})
        QCOMPARE(glucose::unit_from_setting(QString::fromLatin1(other)), QString("mmol/L"));
    QCOMPARE(glucose::target_from_setting("6.50", 5.6), 6.5);
    for (const char* bad : {"", "abc", "inf", "nan", "1e300", "-1", "61"})
        QCOMPARE(glucose::target_from_setting(QString::fromLatin1(bad), 5.6), 5.6);
}

TAVIMOR_GUILESS_TEST_MAIN(TestGlucose)
#include "test_glucose.moc"
