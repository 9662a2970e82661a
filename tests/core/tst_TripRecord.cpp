/*
 * Tests the texts TripRecord produces: one semicolon-separated record line, the coordinate and
 * speed strings of a report, and a record's file name and path built from a user and a start time,
 * plus Clock's fixed time.
 */
#include "Clock.h"
#include "TestMain.h"
#include "TripRecord.h"

#include <limits>

class TestTripRecord : public QObject
{
    Q_OBJECT

private slots:
    // Latitude and longitude are the float values the train data holds; the speed is
    // multiplied in double precision.
    void line_data()
    {
        QTest::addColumn<float>("latitude");
        QTest::addColumn<float>("longitude");
        QTest::addColumn<float>("mph");
        QTest::addColumn<QString>("loco");
        QTest::addColumn<QString>("line");
        QTest::newRow("bridge example") << 50.1f << 8.2f << 0.f << "DB BR 101:Expert" << "50.1;8.2;0;DB BR 101:Expert\n";
        // 50 mph becomes 80.4672 km/h (50 × 1.609344), and with six significant digits 51.123456
        // is written as 51.1235.
        QTest::newRow("six digits") << 51.123456f << -0.1276f << 50.f << "BR 145" << "51.1235;-0.1276;80.4672;BR 145\n";
        QTest::newRow("plain half") << 51.5f << 7.f << 1.f << "x" << "51.5;7;1.60934;x\n";
        // Six significant digits turn 179.99999 into 180 and 0.00001 into 1e-05; 1000 mph gives
        // 1609.34.
        QTest::newRow("tiny and large") << 0.00001f << 179.99999f << 1000.f << ""
                                        << "1e-05;180;1609.34;\n";
        // The loco name is written as it is: neither its "%1" nor its semicolon is filled or
        // escaped.
        QTest::newRow("loco name with percent") << 1.f << 2.f << 0.f << "Lok %1;ü" << "1;2;0;Lok %1;ü\n";
    }
    void line()
    {
        QFETCH(float, latitude);
        QFETCH(float, longitude);
        QFETCH(float, mph);
        QFETCH(QString, loco);
        QFETCH(QString, line);
        QCOMPARE(TripRecord::Line(latitude, longitude, mph, loco), line);
    }

    void reportNumbers_data()
    {
        QTest::addColumn<float>("degrees");
        QTest::addColumn<QString>("coordinate");
        // A report coordinate shows more digits, so it shows the float's own value, 51.12345505,
        // rather than the decimal that was typed.
        QTest::newRow("nearest float to 51.123456") << 51.123456f << "51.12345505";
        QTest::newRow("51.5") << 51.5f << "51.5";
        QTest::newRow("negative") << -8.25f << "-8.25";
        QTest::newRow("zero") << 0.f << "0";
    }
    void reportNumbers()
    {
        QFETCH(float, degrees);
        QFETCH(QString, coordinate);
        QCOMPARE(TripRecord::ReportCoordinate(degrees), coordinate);
    }

    void reportSpeed()
    {
        QCOMPARE(TripRecord::ReportSpeed(50.f), QString("80.4672"));
        QCOMPARE(TripRecord::ReportSpeed(0.f), QString("0"));
        // SpeedKmh keeps the double 80.4672 that ReportSpeed writes as text.
        QCOMPARE(TripRecord::SpeedKmh(50.f), 80.4672);
    }

    void fileName_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QString>("name");
        const QDateTime noonUtc(QDate(2019, 1, 1), QTime(12, 0), Qt::UTC);
        // The id is the start's whole seconds since 1970 UTC.
        QTest::newRow("Anna") << "Anna" << noonUtc << "Anna_1546344000.rec";
        // The same instant in another zone has the same id.
        QTest::newRow("local offset") << "Anna" << noonUtc.toOffsetFromUtc(3600) << "Anna_1546344000.rec";
        // Milliseconds are cut off, not rounded.
        QTest::newRow("whole seconds") << "B" << noonUtc.addMSecs(999) << "B_1546344000.rec";
        // Slashes and backslashes become underscores so the name cannot leave the records folder;
        // the dots stay.
        QTest::newRow("separators stay inside the folder") << "../x\\y" << noonUtc << ".._x_y_1546344000.rec";
        // An invalid start time gives id 0.
        QTest::newRow("no start") << "Anna" << QDateTime() << "Anna_0.rec";
        // This id is larger than a signed 32-bit integer can hold.
        QTest::newRow("beyond 2038") << "C" << QDateTime(QDate(2100, 1, 1), QTime(0, 0), Qt::UTC)
                                     << "C_4102444800.rec";
    }
    void fileName()
    {
        QFETCH(QString, user);
        QFETCH(QDateTime, start);
        QFETCH(QString, name);
        QCOMPARE(TripRecord::FileName(user, TripRecord::RecordId(start)), name);
        // PathFor places the file name in a "records" folder under the given one.
        QCOMPARE(TripRecord::PathFor("/w", user, TripRecord::RecordId(start)), "/w/records/" + name);
    }

    void clockCanBeFixed()
    {
        const QDateTime fixed(QDate(2019, 1, 1), QTime(12, 0), Qt::UTC);
        Clock::SetFixedTime(fixed);
        QCOMPARE(Clock::Now(), fixed);
        Clock::ClearFixedTime();
        // Once the fixed time is cleared, Now follows the system clock again, here checked to
        // within 5 seconds.
        QVERIFY(qAbs(Clock::Now().secsTo(QDateTime::currentDateTime())) < 5);
    }
};

LOKARION_TEST_MAIN(TestTripRecord)
#include "tst_TripRecord.moc"
