/*
 * Qt Test checks of the plan records. The checks cover the defaults a fresh TimeTableEntry,
 * RoadMap and TrainTimeTable start with, the fixed numbers of the entry types, and how
 * RoadMapToTimeTable turns a road map into a timetable. The conversion copies the shared header
 * fields and each point as a row, and leaves every timetable-only field at its default.
 */
#include "TestMain.h"
#include "TrainTimeTable.h"

class TestPlanRecords : public QObject
{
    Q_OBJECT

private slots:
    // FileType tells the two record kinds apart: a road map starts at 1 and a timetable at 2.
    // Version starts as the string "0", not as an empty string.
    void defaults()
    {
        const TimeTableEntry row;
        QCOMPARE(row.Index, -1);
        QCOMPARE(row.Type, int(Leer));
        QCOMPARE(row.Speed, 0);
        QCOMPARE(row.Lat, 0.0f);
        QVERIFY(row.Station.isEmpty() && row.CalculatedTime.isEmpty());

        const RoadMap map;
        QCOMPARE(map.Version, QString("0"));
        QCOMPARE(map.FileType, 1);
        QCOMPARE(map.Unit, 0);
        QVERIFY(map.Entries.isEmpty());

        const TrainTimeTable table;
        QCOMPARE(table.Version, QString("0"));
        QCOMPARE(table.FileType, 2);
        QCOMPARE(table.Vmax, 0);
        QCOMPARE(table.TrainWeight, 0);
        QCOMPARE(table.TrainLength, 0);
        QVERIFY(table.Entries.isEmpty());
    }

    void entryTypeValues()
    {
        // Stored in files as numbers: the values must not move.
        QCOMPARE(int(Leer), 0);
        QCOMPARE(int(Start), 1);
        QCOMPARE(int(Ende), 2);
        QCOMPARE(int(Haltestelle), 3);
        QCOMPARE(int(ZugAnhalten), 4);
        QCOMPARE(int(Durchfahrt), 5);
    }

    // A fully filled map with one real point and one default point shows which fields cross over
    // and which are dropped.
    void roadMapToTimeTable()
    {
        RoadMap map;
        map.FilePath = "/work/roadsections/strecke.sfp";
        map.Nickname = "lok";
        map.Name = "Köln - Aachen";
        map.CreateDate = "01.02.2024";
        map.LastUpdateDate = "03.04.2024";
        map.ExpiryDate = "05.06.2025";
        map.Version = "7";
        map.UID = "{uid}";
        map.Unit = 1;
        map.FileType = 1;
        RoadMapEntry point;
        point.Index = 4;
        point.Lat = 50.5f;
        point.Lon = 6.25f;
        point.Elevation = 120;
        point.Slope = -3.5f;
        point.Distance = 12.5f;
        point.Speed = 160;
        point.Station = "Düren";
        point.Symbol = "LZB";
        point.Gradient = "5";
        map.Entries = {point, RoadMapEntry()};

        const TrainTimeTable table = RoadMapToTimeTable(map);
        QCOMPARE(table.FilePath, map.FilePath);
        QCOMPARE(table.Nickname, map.Nickname);
        QCOMPARE(table.Name, map.Name);
        // A road map has no schedule ID of its own, so the timetable takes the map's Name as its
        // ScheduleID.
        QCOMPARE(table.ScheduleID, map.Name);
        QCOMPARE(table.CreateDate, map.CreateDate);
        QCOMPARE(table.LastUpdateDate, map.LastUpdateDate);
        QCOMPARE(table.ExpiryDate, map.ExpiryDate);
        QCOMPARE(table.Version, map.Version);
        QCOMPARE(table.UID, map.UID);
        QCOMPARE(table.Unit, 1);
        // The timetable ends up with FileType 2, even though the map had 1.
        QCOMPARE(table.FileType, 2);
        QVERIFY(table.Description.isEmpty() && table.Scenario.isEmpty() && table.TrainNumber.isEmpty());
        QCOMPARE(table.TrainWeight + table.TrainLength + table.Vmax, 0);
        QCOMPARE(table.Entries.size(), 2);

        const TimeTableEntry& row = table.Entries[0];
        QCOMPARE(row.Index, 4);
        QCOMPARE(row.Lat, 50.5f);
        QCOMPARE(row.Lon, 6.25f);
        QCOMPARE(row.Distance, 12.5f);
        QCOMPARE(row.Speed, 160);
        QCOMPARE(row.Station, QString("Düren"));
        QCOMPARE(row.Symbol, QString("LZB"));
        QCOMPARE(row.Gradient, QString("5"));
        // Elevation and Slope are not carried over: the point had 120 and -3.5, but the row has 0.
        QCOMPARE(row.Elevation, 0.0f);
        QCOMPARE(row.Slope, 0.0f);
        QCOMPARE(row.Type, int(Leer));
        QVERIFY(row.Arrival.isEmpty() && row.Departure.isEmpty() && row.Remark.isEmpty());
        // A default point still becomes a row, with Index -1 and type Leer, so the rows keep the
        // count and order of the points.
        QCOMPARE(table.Entries[1].Index, -1);
        QCOMPARE(table.Entries[1].Type, int(Leer));
    }

    // An empty map gives an empty row list, but the header is still converted: FileType 2 and a
    // ScheduleID taken from the name.
    void emptyRoadMapToTimeTable()
    {
        RoadMap map;
        map.Name = "leer";
        const TrainTimeTable table = RoadMapToTimeTable(map);
        QVERIFY(table.Entries.isEmpty());
        QCOMPARE(table.FileType, 2);
        QCOMPARE(table.ScheduleID, QString("leer"));
    }
};

LOKARION_TEST_MAIN(TestPlanRecords)
#include "tst_PlanRecords.moc"
