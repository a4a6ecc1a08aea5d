// The CSV reader works on the file's bytes for speed; it must split and
// decode exactly as the plain reading of the rules does: decode the whole
// file, then walk it one character at a time. That plain reader is kept
// here as the reference, and the two are compared on awkward files and on
// many generated ones (quotes in odd places, bare CRs, broken UTF-8).
#include "store/csv.h"
#include "test_support_core.h"

#include <QRandomGenerator>

namespace {

QList<QStringList> reference_parse(const QByteArray& bytes) {
    const QString text = QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool in_quotes = false;
    bool row_has_content = false;
    const qsizetype n = text.size();
    auto end_field = [&] {
        row.append(field);
        field.clear();
    };
    auto end_row = [&] {
        if (row_has_content) {
            end_field();
            rows.append(row);
        }
        row.clear();
        field.clear();
        row_has_content = false;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (in_quotes) {
            if (c == u'"') {
                if (i + 1 < n && text.at(i + 1) == u'"') {
                    field.append(u'"');
                    ++i;
                } else {
                    in_quotes = false;
                }
            } else {
                field.append(c);
            }
            continue;
        }
        if (c == u'"') {
            in_quotes = true;
            row_has_content = true;
        } else if (c == u',') {
            row_has_content = true;
            end_field();
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            end_row();
        } else {
            row_has_content = true;
            field.append(c);
        }
    }
    end_row();
    return rows;
}

} // namespace

class TestCsv final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void same_as_reference_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("plain") << QByteArray("a,b,c\r\n1,2,3\r\n");
        QTest::newRow("no final line break") << QByteArray("a,b\r\n1,2");
        QTest::newRow("blank lines") << QByteArray("\r\n\r\na\r\n\n\rb\r\n");
        QTest::newRow("only commas") << QByteArray(",,\r\n,\r\n");
        QTest::newRow("quoted comma and quote") << QByteArray("\"x,y\",\"say \"\"hi\"\"\"\r\n");
        QTest::newRow("line break in quotes") << QByteArray("\"a\r\nb\",c\r\n");
        QTest::newRow("quote mid field") << QByteArray("ab\"c,d\"e,f\r\n");
        QTest::newRow("open quote at end") << QByteArray("a,\"bc\r\nd");
        QTest::newRow("empty quoted") << QByteArray("\"\",\"\"\r\n\"\"\r\n");
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF"
                                                       "date,x\r\n1,2\r\n");
        QTest::newRow("utf-8 text") << QByteArray("Caf\xC3\xA9,\xE2\x80\x94\r\n");
        QTest::newRow("broken utf-8 by marks")
            << QByteArray("\xE2\x82,\xE2\"\x82\xAC\",\xC3\r\n\xFF");
        QTest::newRow("bare CR") << QByteArray("a\rb\r\r\nc");
    }

    void same_as_reference() {
        QFETCH(QByteArray, bytes);
        QCOMPARE(csv::parse(bytes), reference_parse(bytes));
    }

    void same_as_reference_on_generated_files() {
        static const QByteArray PIECES[] = {
            "a",    "b c",      ",",        "\"",   "\"\"", "\r",           "\n",
            "\r\n", "\xC3\xA9", "\xE2\x82", "\xAC", "\xFF", "\xEF\xBB\xBF", " "};
        QRandomGenerator rng(20261220);
        for (int i = 0; i < 20000; ++i) {
            QByteArray bytes;
            const int n = int(rng.bounded(30));
            for (int k = 0; k < n; ++k)
                bytes += PIECES[rng.bounded(int(std::size(PIECES)))];
            const QList<QStringList> got = csv::parse(bytes);
            const QList<QStringList> want = reference_parse(bytes);
            if (got != want)
                QFAIL(qPrintable(
                    QStringLiteral("differs on %1").arg(QString::fromLatin1(bytes.toHex()))));
            // A row read again from its own bytes is the same row, whole.
            csv::scan(bytes, [&](const csv::Fields& fields) {
                QList<QStringList> again;
                csv::scan_rows(fields.bytes(),
                               [&](const csv::Fields& f) { again.append(f.all()); });
                if (again != QList<QStringList>{fields.all()})
                    QFAIL(qPrintable(QStringLiteral("a row read again differs on %1")
                                         .arg(QString::fromLatin1(bytes.toHex()))));
            });
        }
    }

    // A file counted as canonical must be exactly what rewriting its rows
    // gives, since an append then only adds the new row's bytes; and every
    // file the writer makes must count as canonical, or appends stay slow.
    void canonical_means_rewrite_is_identical() {
        static const QStringList FIELDS = {QStringLiteral("date"), QStringLiteral("note"),
                                           QStringLiteral("curve")};
        // Long pieces make rows that cross the reader's 16-byte steps.
        static const QByteArray PIECES[] = {"a",
                                            "2025-03-05",
                                            ",",
                                            "\"",
                                            "\"\"",
                                            "\r",
                                            "\n",
                                            "\r\n",
                                            "\xC3\xA9",
                                            "\xE2\x82",
                                            "\xFF",
                                            " ",
                                            "",
                                            "Pre-injection (fasting)",
                                            "2025-03-05,07:30,6.1,mmol/L"};
        static const QString TEXTS[] = {QString(),
                                        QStringLiteral("x"),
                                        QStringLiteral("a,b"),
                                        QStringLiteral("say \"hi\""),
                                        QStringLiteral("two\r\nlines"),
                                        QStringLiteral("caf\u00e9"),
                                        QStringLiteral("\ufeffmark"),
                                        QStringLiteral("Pre-injection (fasting), after a walk")};
        const QByteArray header = csv::format_row(FIELDS);
        auto rewrite = [&](const QByteArray& bytes) {
            QByteArray out = header;
            const QList<QStringList> rows = csv::parse(bytes);
            for (qsizetype r = 1; r < rows.size(); ++r) {
                QStringList line = rows.at(r);
                line.resize(FIELDS.size());
                out += csv::format_row(line);
            }
            return out;
        };
        QRandomGenerator rng(5);
        int canonical_seen = 0;
        for (int i = 0; i < 20000; ++i) {
            QByteArray bytes = header;
            const int rows = int(rng.bounded(4));
            if (i % 2) { // as the writer makes it
                for (int r = 0; r < rows; ++r)
                    bytes += csv::format_row(
                        {TEXTS[rng.bounded(8)], TEXTS[rng.bounded(8)], TEXTS[rng.bounded(8)]});
                QVERIFY2(csv::is_canonical(bytes, FIELDS), bytes.toHex().constData());
            } else { // anything at all after the header
                const int n = int(rng.bounded(20));
                for (int k = 0; k < n; ++k)
                    bytes += PIECES[rng.bounded(int(std::size(PIECES)))];
            }
            if (csv::is_canonical(bytes, FIELDS)) {
                ++canonical_seen;
                QVERIFY2(rewrite(bytes) == bytes, bytes.toHex().constData());
            }
        }
        QVERIFY(canonical_seen > 10000);
        QVERIFY(!csv::is_canonical(QByteArray(), FIELDS));
        QVERIFY(!csv::is_canonical("\xEF\xBB\xBF" + header, FIELDS));
        // A header whose first field starts with U+FEFF: its bytes start
        // with what the reader takes for a byte-order mark and drops, so a
        // rewrite could never give them back.
        const QStringList marked{QStringLiteral("\uFEFF")};
        QVERIFY(!csv::is_canonical("\xEF\xBB\xBF\r\n\xEF\xBB\xBF\r\n", marked));
        QVERIFY(!csv::is_canonical(header + "a,b\r\n", FIELDS));       // too few fields
        QVERIFY(!csv::is_canonical(header + "a,b,c,d\r\n", FIELDS));   // too many
        QVERIFY(!csv::is_canonical(header + "a,b,c\n", FIELDS));       // LF only
        QVERIFY(!csv::is_canonical(header + "\"a\",b,c\r\n", FIELDS)); // quoted for nothing
        QVERIFY(!csv::is_canonical(header + "\r\n", FIELDS));          // blank line
        QVERIFY(csv::is_canonical(header + ",,\r\n", FIELDS));
        // The reader keeps 32,767 characters of a field, so a longer one
        // would be cut by a rewrite.
        const QByteArray longest(csv::MAX_FIELD_CHARS, 'a');
        QVERIFY(csv::is_canonical(header + "a," + longest + ",c\r\n", FIELDS));
        QVERIFY(!csv::is_canonical(header + "a," + longest + "a,c\r\n", FIELDS));
    }
};

TAVIMOR_GUILESS_TEST_MAIN(TestCsv)
#include "test_csv.moc"
