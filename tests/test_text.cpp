// Stored text made safe for rich text and for a suggested file name.
#include "care/text.h"
#include "test_support_core.h"

#include <QTest>

class TestText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void escape_data() {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("markup") << "<b>Rex & Max</b>"
                                << "&lt;b&gt;Rex &amp; Max&lt;/b&gt;";
        // "&" goes first, so an entity already written stays visible as typed.
        QTest::newRow("an entity as typed") << "&lt;3"
                                            << "&amp;lt;3";
        QTest::newRow("nothing to do") << "Pelko"
                                       << "Pelko";
        QTest::newRow("empty") << ""
                               << "";
    }
    void escape() {
        QFETCH(QString, plain);
        QFETCH(QString, escaped);
        QCOMPARE(text::esc(plain), escaped);
    }

    void file_name_data() {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("safe");
        QTest::newRow("a plain name") << "Pelko Ä"
                                      << "Pelko Ä";
        QTest::newRow("folders") << "../Rex/Max\\Bo"
                                 << ".._Rex_Max_Bo";
        QTest::newRow("reserved") << "a:b*c?d\"e<f>g|h"
                                  << "a_b_c_d_e_f_g_h";
        QTest::newRow("control characters")
            << QString::fromUtf8("Rex\nMax\tBo\x01") << "Rex_Max_Bo_";
    }
    void file_name() {
        QFETCH(QString, plain);
        QFETCH(QString, safe);
        QCOMPARE(text::file_name_safe(plain), safe);
    }
};

TAVIMOR_GUILESS_TEST_MAIN(TestText)
#include "test_text.moc"
