// Reading and writing numbers: halves to even, no locale, nothing non-finite.
#include "store/numbers.h"
#include "test_support_core.h"

// Qt Test runs a slot that has a matching _data slot once per table row. QFETCH finds a column by
// its name and type, so a renamed or retyped column must change in both slots.
class TestNumbers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "21.6" << true << 21.6;
        QTest::newRow("blanks") << " 7 " << true << 7.0;
        QTest::newRow("plus") << "+3" << true << 3.0;
        QTest::newRow("negative") << "-2.5" << true << -2.5;
        QTest::newRow("exponent") << "1e3" << true << 1000.0;
        // Paired with the 1e999 row below: a double ends near 1.8e308, so this value fits, while
        // 1e999 would turn into infinity and has to be refused.
        QTest::newRow("huge but finite") << "1e300" << true << 1e300;
        QTest::newRow("comma decimal") << "21,6" << false << 0.0;
        QTest::newRow("inf") << "inf" << false << 0.0;
        QTest::newRow("nan") << "nan" << false << 0.0;
        QTest::newRow("overflow") << "1e999" << false << 0.0;
        QTest::newRow("text") << "abc" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("trailing junk") << "5kg" << false << 0.0;
    }
    void parse() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        const auto v = num::parse(text);
        QCOMPARE(v.has_value(), ok);
        // Rejected rows carry 0.0 only to fill the column. The QCOMPARE above leaves the slot when
        // it fails, so an empty result is never dereferenced here.
        if (ok)
            QCOMPARE(*v, value);
    }

    void formats_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("one");
        QTest::addColumn<QString>("whole");
        QTest::addColumn<QString>("shortest");
        QTest::addColumn<QString>("general");
        // 0.25 is exact in binary and so a true tie at one decimal: it goes to the even digit,
        // 0.2, not up to 0.3.
        QTest::newRow("0.25") << 0.25 << "0.2"
                              << "0"
                              << "0.25"
                              << "0.25";
        QTest::newRow("2.5") << 2.5 << "2.5"
                             << "2"
                             << "2.5"
                             << "2.5";
        QTest::newRow("3.5") << 3.5 << "3.5"
                             << "4"
                             << "3.5"
                             << "3.5";
        // The two free-length forms differ on whole numbers: shortest keeps the ".0", general
        // drops it.
        QTest::newRow("12") << 12.0 << "12.0"
                            << "12"
                            << "12.0"
                            << "12";
        QTest::newRow("85.5") << 85.5 << "85.5"
                              << "86"
                              << "85.5"
                              << "85.5";
        // shortest writes all 17 digits of 29.937132022752223, while general stops at six
        // significant digits, 29.9371.
        QTest::newRow("29.93") << 66.0 / 2.20462 << "29.9"
                               << "30"
                               << "29.937132022752223"
                               << "29.9371";
        // A negative value that rounds to zero loses its sign in fixed and whole, so no "-0.0"
        // appears; the unrounded forms keep the minus.
        QTest::newRow("-0.04") << -0.04 << "0.0"
                               << "0"
                               << "-0.04"
                               << "-0.04";
        // No tie here: the nearest double to 0.15 lies slightly below it, so one decimal gives
        // 0.1, where a decimal tie to even would give 0.2.
        QTest::newRow("0.15 binary below half") << 0.15 << "0.1"
                                                << "0"
                                                << "0.15"
                                                << "0.15";
    }
    void formats() {
        QFETCH(double, value);
        QFETCH(QString, one);
        QFETCH(QString, whole);
        QFETCH(QString, shortest);
        QFETCH(QString, general);
        QCOMPARE(num::fixed(value, 1), one);
        QCOMPARE(num::whole(value), whole);
        QCOMPARE(num::shortest(value), shortest);
        QCOMPARE(num::general(value), general);
    }

    void three_decimals() { QCOMPARE(num::fixed(3.65, 3), QStringLiteral("3.650")); }
};

TAVIMOR_GUILESS_TEST_MAIN(TestNumbers)
#include "test_numbers.moc"
