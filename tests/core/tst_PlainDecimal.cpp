/*
 * Checks ReadPlainDecimal against QStringRef::toFloat over a table of well-formed, malformed and
 * out-of-range texts, demanding the same float bit for bit. It also checks that a reference into a
 * longer string is read only up to its own end.
 */
#include "PlainDecimal.h"
#include "TestMain.h"

#include <cstring>

class TestPlainDecimal : public QObject
{
    Q_OBJECT

private slots:
    // The reader must give exactly the float QStringRef::toFloat gives, sign of zero included.
    void sameAsQt_data()
    {
        QTest::addColumn<QString>("text");
        for (const char* text :
             {"0", "-0", "-0.0", "7", "15.5", "-0.25", "0.1", "0.3", "-2.675", "1000", "16777217", "16777219",
              "3.4028235", "123456789012345", "12345678.9012345", "0.000000000000001", "999999999999999",
              "99999999.9999999", "0.333333333333333", "1234567890123456", "0.1234567890123456",
              "1e3", "1E-2", "+5", " 5", "5 ", "5.", ".5", "-", "", ".", "1.2.3", "--1", "0012.5", "00",
              "0.0", "abc", "nan", "inf", "-inf", "1,5", "\u0663", "340282356779733661637539395458142568448"})
            QTest::newRow(text) << QString::fromUtf8(text);
    }

    void sameAsQt()
    {
        QFETCH(QString, text);
        const float expected = QStringRef(&text).toFloat();
        const float read = ReadPlainDecimal(QStringRef(&text));
        // memcmp compares bit patterns, so 0 and -0, equal under ==, count as different, while a
        // NaN, never equal under ==, can still match.
        QVERIFY2(std::memcmp(&expected, &read, sizeof(float)) == 0,
                 qPrintable(QString("%1 read as %2, Qt reads %3").arg(text).arg(double(read), 0, 'g', 17)
                                .arg(double(expected), 0, 'g', 17)));
    }

    // A part of a longer text is read by itself.
    void readsOnlyItsPart()
    {
        const QString text = "12.5:3";
        // leftRef(4) covers "12.5" and midRef(5) covers "3"; the colon at index 4 belongs to
        // neither.
        QCOMPARE(ReadPlainDecimal(text.leftRef(4)), 12.5f);
        QCOMPARE(ReadPlainDecimal(text.midRef(5)), 3.0f);
    }
};

LOKARION_TEST_MAIN(TestPlainDecimal)
#include "tst_PlainDecimal.moc"
