/*
 * Tests the static rules behind the EbuLa page without any widget: the layout geometry for a scene
 * size, clock-text arithmetic, passing times derived from distance and speed, finding rows near a
 * position, searching ahead for speed changes and stops, page turning and paging, and the speed
 * bar and distance texts. Every check calls an EbulaPage or EbulaGeometry function with fixed
 * inputs and compares against traced numbers, including edge inputs such as empty or malformed
 * times, NaN positions, out-of-range indexes and values at the ends of int.
 */
#include "EbulaPage.h"
#include "TestMain.h"

#include <limits>

namespace {
// Builds an entry with only the fields the timing and search rules read; the position stays
// default and is set per test where needed.
TimeTableEntry Row(float distance, int speed, int type = Leer, const QString& arrival = {},
                   const QString& departure = {})
{
    TimeTableEntry row;
    row.Distance = distance;
    row.Speed = speed;
    row.Type = type;
    row.Arrival = arrival;
    row.Departure = departure;
    return row;
}
}

// The pure rules of the EbuLa page and its tick.
class TestEbulaPage : public QObject
{
    Q_OBJECT

private slots:
    void geometry_data()
    {
        QTest::addColumn<QSizeF>("size");
        // The expected list follows this column order; table height 445 also fixes rh as 445/12,
        // one twelfth of the table per row.
        QTest::addColumn<QList<int>>("expected");  // y1 y2 q t table(x y w h) w7 status(y w h) reserveX bar button
        QTest::addColumn<double>("rh");
        QTest::newRow("800x600") << QSizeF(800, 600)
                                 << QList<int>{45, 75, 200, 266, 1, 75, 798, 445, 114, 521, 533, 40, 450, 39, 64}
                                 << 445 / 12.0;
        QTest::newRow("1203x901") << QSizeF(1203, 901)
                                  << QList<int>{67, 112, 300, 401, 1, 112, 1201, 669, 171, 782, 802, 60, 675, 58, 96}
                                  << 669 / 12.0;
    }
    void geometry()
    {
        QFETCH(QSizeF, size);
        QFETCH(QList<int>, expected);
        QFETCH(double, rh);
        const EbulaGeometry g = EbulaGeometry::For(size.width(), size.height());
        const QList<int> got{g.y1, g.y2, g.q, g.t, g.table.x(), g.table.y(), g.table.width(), g.table.height(),
                             g.w7, g.status.y(), g.status.width(), g.status.height(), g.reserveX, g.barHeight,
                             g.buttonWidth};
        // The first twelve values are compared as a block, then the last three one by one so a
        // failure names the field.
        QCOMPARE(got.mid(0, 12), expected.mid(0, 12));
        QCOMPARE(g.reserveX, expected[12]);
        QCOMPARE(g.barHeight, expected[13]);
        QCOMPARE(g.buttonWidth, expected[14]);
        QCOMPARE(g.rh, rh);
        // The bar ends at the bottom of the scene, below the status line.
        QVERIFY(size.height() - g.barHeight >= g.status.y() + g.status.height() - 1);
    }

    void times_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("seconds");
        QTest::newRow("plain") << "10:00:00" << "10:01:30" << 90;
        QTest::newRow("backwards") << "10:02:40" << "10:01:30" << -70;
        // SecondsBetween does not wrap past midnight: 00:05:00 is 300 s and 23:58:00 is 86280 s,
        // giving 300 - 86280 = -85980.
        QTest::newRow("midnight not wrapped") << "23:58:00" << "00:05:00" << -85980;
        QTest::newRow("empty") << "" << "10:00:00" << 0;
        // Any text that is not a complete HH:mm:ss time with hours 0 to 23 yields 0 rather than an
        // error.
        QTest::newRow("no time") << "10:00" << "10:00:30" << 0;
        QTest::newRow("hour -1") << "-1:00:00" << "10:00:30" << 0;
        QTest::newRow("25 h") << "10:00:00" << "25:00:00" << 0;
    }
    void times()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, seconds);
        QCOMPARE(EbulaPage::SecondsBetween(from, to), seconds);
    }

    void addSecondsAndReserve()
    {
        // Unlike SecondsBetween, AddSeconds wraps the day in both directions; empty or unreadable
        // input yields an empty string.
        QCOMPARE(EbulaPage::AddSeconds("23:59:30", 45), QString("00:00:15"));
        QCOMPARE(EbulaPage::AddSeconds("00:00:10", -20), QString("23:59:50"));
        QCOMPARE(EbulaPage::AddSeconds("", 45), QString());
        QCOMPARE(EbulaPage::AddSeconds("x", 45), QString());
        QCOMPARE(EbulaPage::ClockText(7, 5, 9), QString("07:05:09"));
        // Rounded up: the ceiling, not half-up.
        const QList<QPair<int, int>> cases{{-70, -1}, {-24, 0}, {0, 0}, {12, 1}, {60, 1}, {61, 2}, {-85980, -1433}};
        for (const auto& c : cases)
            QVERIFY2(EbulaPage::ReserveMinutes(c.first) == c.second, qPrintable(QString::number(c.first)));
    }

    void passingTimes()
    {
        // The worked example: start at 10:00:00, 2.5 km at 100 km/h.
        QVector<TimeTableEntry> rows{Row(0, 80, Start, "10:00:00", "10:00:00"), Row(2.5f, 100)};
        // 2.5 km at 100 km/h takes 2.5 / 100 h = 90 s, so the row after the 10:00:00 start is
        // passed at 10:01:30; the start row itself shows no computed time.
        QCOMPARE(EbulaPage::PassingTimes(rows, 0), (QVector<QString>{"", "10:01:30"}));
        // Vmax caps only when above 10.
        rows[1].Speed = 200;
        QCOMPARE(EbulaPage::PassingTimes(rows, 100)[1], QString("10:01:30"));
        // With a cap of 10 the row's 200 km/h applies and 2.5 km takes 45 s, the same as with no
        // cap at 0.
        QCOMPARE(EbulaPage::PassingTimes(rows, 10)[1], QString("10:00:45"));
        QCOMPARE(EbulaPage::PassingTimes(rows, 0)[1], QString("10:00:45"));
        // Before the first start nothing; a stop takes its departure; speed 0 leaves the row
        // without time and the last time and distance as they were.
        QVector<TimeTableEntry> more{Row(0, 100), Row(1, 100, Haltestelle, "08:00:00", "08:01:00"), Row(2, 0),
                                     Row(3, 100), Row(4, 100, Haltestelle, "08:05:00", "08:06:00"), Row(5, 120),
                                     Row(6, 60, Ende, "08:09:00", "")};
        const QVector<QString> t = EbulaPage::PassingTimes(more, 0);
        // 2 km at 100 km/h is 71.99999 s in single precision, cut to 71.
        QCOMPARE(t, (QVector<QString>{"", "", "", "08:01:11", "08:06:00", "08:06:30", ""}));
        // Speeds near the end of int and huge distances stay finite and in range.
        QVector<TimeTableEntry> odd{Row(0, 80, Start, "23:00:00"), Row(1e30f, 1), Row(2, std::numeric_limits<int>::max()),
                                    Row(-99.9f, -50)};
        const QVector<QString> o = EbulaPage::PassingTimes(odd, -5);
        for (const QString& time : o.mid(1))
            QVERIFY2(EbulaPage::SecondsBetween("00:00:00", time) >= 0 && time.size() == 8, qPrintable(time));
    }

    void rowsNearTheTrain()
    {
        QVector<TimeTableEntry> rows(4);
        // Rows one thousandth of a degree of latitude apart, about 111 m, with a far row at 51.0
        // that is never near.
        const float lats[] = {50.0f, 50.001f, 50.002f, 51.0f};
        for (int i = 0; i < 4; ++i) {
            rows[i].Lat = lats[i];
            rows[i].Lon = 8.0f;
        }
        // Two rows within 0.3 km: the later one is current.
        QCOMPARE(EbulaPage::CurrentRow(rows, 50.0005f, 8.0f), 2);
        QCOMPARE(EbulaPage::CurrentRow(rows, 52.0f, 8.0f), -1);
        QCOMPARE(EbulaPage::NearestRow(rows, 50.0018f, 8.0f, 50), 2);
        QCOMPARE(EbulaPage::NearestRow(rows, 60.0f, 8.0f, 50), -1);
        const float nan = std::numeric_limits<float>::quiet_NaN();
        // A NaN position matches no row, since every comparison with NaN is false.
        QCOMPARE(EbulaPage::CurrentRow(rows, nan, nan), -1);
        QCOMPARE(EbulaPage::NearestRow(rows, nan, 8.0f, 50), -1);
        float d = 0;
        // A tie keeps the upper (first) row.
        QCOMPARE(EbulaPage::Nearest({50.0f, 50.0f}, {8.0f, 8.0f}, 50.0f, 8.0f, 50, &d), 0);
        QCOMPARE(d, 0.0f);
    }

    void searches()
    {
        const QVector<TimeTableEntry> rows{Row(0, 80, Start), Row(1, 0), Row(2, 80), Row(3.25f, 120),
                                           Row(4, 100, Haltestelle), Row(5, 100, Ende)};
        // From row 0 the speed 80 continues; row 1's speed 0 is skipped, row 2 repeats 80, and row
        // 3's 120 is the first change.
        QCOMPARE(EbulaPage::NextSpeedChange(rows, 0), 3);
        QCOMPARE(EbulaPage::NextSpeedChange(rows, 4), -1);
        QCOMPARE(EbulaPage::NextSpeedChange(rows, 6), -1);
        // Start indexes past the end or below zero give -1 rather than reading outside the rows.
        QCOMPARE(EbulaPage::NextSpeedChange(rows, -1), -1);
        QCOMPARE(EbulaPage::NextStop(rows, 0), 4);
        // The search includes its start row, so a stop or an end at the start index returns that
        // index.
        QCOMPARE(EbulaPage::NextStop(rows, 4), 4);
        QCOMPARE(EbulaPage::NextStop(rows, 5), 5);
        QCOMPARE(EbulaPage::NextStop(rows, 99), -1);
    }

    void pageTurn_data()
    {
        QTest::addColumn<int>("nearest");
        QTest::addColumn<int>("rowIndex");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("turn");
        // A page turns when the nearest row on screen is -1, 0 or 1, unless the first row is
        // within the last three of the plan: 37 of 40 stays, 36 turns.
        QTest::newRow("no row near") << -1 << 0 << 40 << true;
        QTest::newRow("top row") << 0 << 20 << 40 << true;
        QTest::newRow("second row") << 1 << 20 << 40 << true;
        QTest::newRow("third row") << 2 << 20 << 40 << false;
        QTest::newRow("bottom row") << 11 << 8 << 40 << false;
        QTest::newRow("top in last three") << 0 << 37 << 40 << false;
        QTest::newRow("top before last three") << 0 << 36 << 40 << true;
    }
    void pageTurn()
    {
        QFETCH(int, nearest);
        QFETCH(int, rowIndex);
        QFETCH(int, rows);
        QFETCH(bool, turn);
        QCOMPARE(EbulaPage::TurnPage(nearest, rowIndex, rows), turn);
    }

    void paging_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("maxPage");  // highest first row reached by page steps
        QTest::addColumn<int>("maxRow");   // highest first row reached by row steps
        QTest::newRow("0") << 0 << 0 << 0;
        QTest::newRow("5") << 5 << 0 << 4;
        QTest::newRow("13") << 13 << 0 << 12;
        QTest::newRow("14") << 14 << 1 << 13;
        QTest::newRow("40") << 40 << 27 << 39;
    }
    void paging()
    {
        QFETCH(int, rows);
        QFETCH(int, maxPage);
        QFETCH(int, maxRow);
        int first = 0;
        // Ten page steps of 12 are enough to reach the end for every case; the last first row is
        // rows minus 13, clamped at 0: 40 gives 27 and 14 gives 1.
        for (int i = 0; i < 10; ++i)
            first = EbulaPage::PageStep(first, 12, rows);
        QCOMPARE(first, maxPage);
        first = EbulaPage::PageStep(first, -12, rows);
        QCOMPARE(first, std::max(0, maxPage - 12));
        first = 0;
        // Row steps stop at the last row, rows - 1, and a step back from 0 stays at 0.
        for (int i = 0; i < 50; ++i)
            first = EbulaPage::RowStep(first, 1, rows);
        QCOMPARE(first, maxRow);
        QCOMPARE(EbulaPage::RowStep(0, -1, rows), 0);
        // Drawing from the last row shows the last full page.
        QCOMPARE(EbulaPage::PageStartRow(maxRow, rows), std::max(0, rows - 12));
    }

    void speedBarAndDistance()
    {
        QCOMPARE(EbulaPage::SpeedBarX(0, 114), 0);
        QCOMPARE(EbulaPage::SpeedBarX(250, 114), 104);
        QCOMPARE(EbulaPage::SpeedBarX(300, 114), 124);
        // The extreme speeds map to the ends of int, so the bar position saturates instead of
        // overflowing.
        QCOMPARE(EbulaPage::SpeedBarX(std::numeric_limits<int>::max(), 1000), std::numeric_limits<int>::max());
        QCOMPARE(EbulaPage::SpeedBarX(std::numeric_limits<int>::min(), 1000), std::numeric_limits<int>::min());
        // The sentinel -99.9 and values that round to it give no text; other distances show one
        // decimal, 12.34 as "12.3".
        QCOMPARE(EbulaPage::DistanceText(-99.9f), QString());
        QCOMPARE(EbulaPage::DistanceText(12.34f), QString("12.3"));
        QCOMPARE(EbulaPage::DistanceText(-99.94f), QString());
    }
};

LOKARION_TEST_MAIN(TestEbulaPage)
#include "tst_EbulaPage.moc"
