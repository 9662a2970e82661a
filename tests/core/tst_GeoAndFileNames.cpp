/*
 * Tests the great-circle distance in kilometres and the file-name normaliser. The distance rows
 * check ordinary pairs, equal points and float inputs whose rounding pushes the cosine just past 1
 * or -1, where the result must still be finite. A non-finite coordinate must give NaN rather than
 * a distance. The name rows check how German letters are replaced, how text is lower-cased and how
 * brackets and colons are handled.
 */
#include "FileNames.h"
#include "GeoHelpers.h"
#include "TestMain.h"

#include <cmath>
#include <limits>

class TestGeoAndFileNames : public QObject
{
    Q_OBJECT

private slots:
    void greatCircleDistance_data()
    {
        QTest::addColumn<float>("lat1");
        QTest::addColumn<float>("lon1");
        QTest::addColumn<float>("lat2");
        QTest::addColumn<float>("lon2");
        QTest::addColumn<float>("km");
        // 111.31949 km is one degree of arc on a sphere of radius 6378.137 km, π × 6378.137 / 180;
        // the next row gives the same value along the equator.
        QTest::newRow("one degree north") << 50.0f << 8.0f << 51.0f << 8.0f << 111.31949f;
        QTest::newRow("one degree east on the equator") << 0.0f << 0.0f << 0.0f << 1.0f << 111.31949f;
        QTest::newRow("Berlin to Munich") << 52.52f << 13.405f << 48.137f << 11.575f << 504.9028f;
        QTest::newRow("equal points") << 48.1f << 11.5f << 48.1f << 11.5f << 0.0f;
        // The cosine comes out a hair above 1 here: 0, not NaN.
        QTest::newRow("a few centimetres apart") << 86.199913f << 10.0f << 86.199913f
                                                 << std::nextafter(10.0f, 100.0f) << 0.0f;
        // And a hair below -1 here: half the circumference, not NaN.
        QTest::newRow("near-antipodal") << -87.1499863f << -179.0f << 87.1499863f << 1.0f
                                        << float(3.141592653589793 * 6378.137);
    }

    void greatCircleDistance()
    {
        QFETCH(float, lat1);
        QFETCH(float, lon1);
        QFETCH(float, lat2);
        QFETCH(float, lon2);
        QFETCH(float, km);
        const float distance = GreatCircleDistance(lat1, lon1, lat2, lon2);
        // Prints the distance if it is NaN or infinite, before the comparison runs.
        QVERIFY2(std::isfinite(distance), qPrintable(QString::number(double(distance))));
        QCOMPARE(distance, km);
    }

    void greatCircleDistanceOfANonFinitePointIsNotFinite()
    {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float inf = std::numeric_limits<float>::infinity();
        // Never 0: that would make a plan row count as reached.
        QVERIFY(std::isnan(GreatCircleDistance(nan, 8.0f, 50.0f, 8.0f)));
        QVERIFY(std::isnan(GreatCircleDistance(50.0f, 8.0f, 50.0f, nan)));
        QVERIFY(std::isnan(GreatCircleDistance(50.0f, inf, 50.0f, 8.0f)));
    }

    void normalizeFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("replaceColon");
        QTest::addColumn<QString>("result");
        // Ä becomes "ae" and everything is lower-cased; each bracket becomes '_', and with
        // replaceColon the colon does too, giving "aepfel _1__ br 101".
        QTest::newRow("colon replaced") << QString::fromUtf8("Äpfel [1]: BR 101") << true << "aepfel _1__ br 101";
        QTest::newRow("colon kept") << QString::fromUtf8("Äpfel [1]: BR 101") << false << "aepfel _1_: br 101";
        QTest::newRow("sharp s") << QString::fromUtf8("Große Straße") << true << "grosse strasse";
        QTest::newRow("sharp s, colon kept") << QString::fromUtf8("Große Straße") << false << "grosse strasse";
        QTest::newRow("upper umlauts") << QString::fromUtf8("Übergabe ÖBB") << false << "uebergabe oebb";
        QTest::newRow("lower umlauts") << QString::fromUtf8("Köln Süd Bär") << false << "koeln sued baer";
        // Only umlauts and ß are replaced: É is just lower-cased, and '.', '/' and '\' stay as
        // they are.
        QTest::newRow("other letters and path characters stay")
            << QString::fromUtf8("Éclair ./x\\y é") << true << QString::fromUtf8("éclair ./x\\y é");
        // An empty name gives an empty result.
        QTest::newRow("empty") << QString() << true << QString();
    }

    void normalizeFileName()
    {
        QFETCH(QString, name);
        QFETCH(bool, replaceColon);
        QFETCH(QString, result);
        QCOMPARE(NormalizeFileName(name, replaceColon), result);
    }
};

LOKARION_TEST_MAIN(TestGeoAndFileNames)
#include "tst_GeoAndFileNames.moc"
