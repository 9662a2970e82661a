/*
 * Checks the plan-file code from PlanFiles.h: how road-map and timetable bytes and paths are
 * parsed into RoadMap and TrainTimeTable records, that the header-only readers find the same
 * header as the full reader, how "<br>" and newlines convert, and that the writers produce fixed
 * bytes in any locale and keep the old file when a save fails. The helpers in the anonymous
 * namespace flatten a record into '|'-joined lines, so whole records compare as string lists, and
 * pair sample records with the exact bytes they must write. GermanLocale and FileSizeLimit change
 * process-wide state for one scope and restore it on destruction.
 */
#include "ModalBoxAnswerer.h"
#include "PlanFiles.h"
#include "TestFiles.h"
#include "TestMain.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <memory>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#endif

namespace {
// Seven significant digits in 'g' style, one more than the writers put into a file, so a value
// that lost digits through a write and read shows it: 1234567.f prints "1234567", while the same
// distance read back from "1.23457e+06" prints "1234570".
QString Num(float value)
{
    return QString::number(double(value), 'g', 7);
}

// One line per entry, every field in record order, for comparing by table.
QString Describe(const RoadMapEntry& e)
{
    // The order here is Index, Lat, Lon, Elevation, Slope, Distance, Speed, Station, Symbol,
    // Gradient, which is not the order of the file's fields (index, lat, lon, distance, speed,
    // station, symbol, elevation, slope, gradient); the expected rows in the tables below follow
    // this order.
    return QStringList{QString::number(e.Index), Num(e.Lat), Num(e.Lon), Num(e.Elevation), Num(e.Slope),
                       Num(e.Distance), QString::number(e.Speed), e.Station, e.Symbol, e.Gradient}
        .join('|');
}

QString Describe(const TimeTableEntry& e)
{
    // Casting to the base picks the RoadMapEntry overload, so a timetable line starts with the
    // same ten fields and then adds Arrival, Departure, Type, Remark and CalculatedTime.
    return Describe(static_cast<const RoadMapEntry&>(e)) + "|"
           + QStringList{e.Arrival, e.Departure, QString::number(e.Type), e.Remark, e.CalculatedTime}.join('|');
}

// Works for any container of either entry type; each element picks its own overload, and an empty
// container gives an empty list.
template <typename Entries>
QStringList Describe(const Entries& entries)
{
    QStringList lines;
    for (const auto& e : entries)
        lines << Describe(e);
    return lines;
}

QStringList Describe(const RoadMap& m)
{
    // FilePath comes first so that tests can drop it with mid(1) when only the path may differ;
    // the entry lines follow the header lines.
    return QStringList{m.FilePath, m.Nickname, m.Name, m.CreateDate, m.LastUpdateDate, m.ExpiryDate, m.Version,
                       m.UID, QString::number(m.Unit), QString::number(m.FileType)}
           + Describe(m.Entries);
}

QStringList Describe(const TrainTimeTable& t)
{
    // As for road maps, FilePath is the first line, cut off with mid(1) in the tests that compare
    // records read from different paths.
    return QStringList{t.FilePath, t.Nickname, t.Name, t.Description, t.Scenario, t.CreateDate,
                       t.LastUpdateDate, t.ExpiryDate, t.ScheduleID, t.TrainNumber,
                       QString::number(t.TrainWeight), QString::number(t.TrainLength), t.Version, t.UID,
                       QString::number(t.Vmax), QString::number(t.Unit), QString::number(t.FileType)}
           + Describe(t.Entries);
}

// Sets only the fields the samples vary; Elevation, Slope, Symbol and Gradient stay at the
// defaults of RoadMapEntry, which the expected rows show as 0 and empty.
RoadMapEntry Point(int index, float lat, float lon, float distance, int speed, const QString& station)
{
    RoadMapEntry e;
    e.Index = index;
    e.Lat = lat;
    e.Lon = lon;
    e.Distance = distance;
    e.Speed = speed;
    e.Station = station;
    return e;
}

// The entries are picked to exercise the writer: indexes 7,7,3,3,0,0 come out renumbered 0 to 5, a
// speed of 0 is written as the last nonzero speed before it (0,100,100,100,80,80 in
// sampleRoadMapBytes, the first staying 0), and 50.123456, 1.5e-05 and 1234567 test the six-digit
// number form.
RoadMap SampleRoadMap()
{
    RoadMap map;
    map.Name = "Köln - Aachen";
    map.Nickname = "lok";
    map.CreateDate = "01.02.2024";
    map.LastUpdateDate = "03.04.2024";
    map.ExpiryDate = "05.06.2025";
    map.Version = "3";
    map.UID = "{5e0c}";
    map.Unit = 0;
    map.FileType = 1;
    map.Entries = {Point(7, 50.123456f, 6.9f, 0, 0, "Köln Hbf"), Point(7, 50.5f, -0.0012f, 12.5f, 100, "Sig A"),
                   Point(3, 1.5e-05f, 0, 1234567.f, 0, ""), Point(3, 0, 0, 0, 0, "x"),
                   Point(0, 0, 0, 0, 80, "y"), Point(0, 0, 0, 0, 0, "z")};
    // Only this entry carries symbol, elevation, slope and gradient, so it is the one line of
    // sampleRoadMapBytes with all ten fields filled; the others write an empty symbol, "0;0" and
    // an empty gradient, which leaves a trailing ';'.
    map.Entries[1].Symbol = "LZB";
    map.Entries[1].Elevation = 123.25f;
    map.Entries[1].Slope = -2.5f;
    map.Entries[1].Gradient = "5";
    return map;
}

// The exact bytes WriteRoadMap must give for SampleRoadMap: CRLF line ends, header keys in this
// order (FileType before Unit), then ten fields per entry with six significant digits, so
// 50.123456 becomes 50.1235.
const QByteArray sampleRoadMapBytes = "Name=Köln - Aachen\r\n"
                                      "Nickname=lok\r\n"
                                      "CreateDate=01.02.2024\r\n"
                                      "LastUpdateDate=03.04.2024\r\n"
                                      "ExpiryDate=05.06.2025\r\n"
                                      "Version=3\r\n"
                                      "UID={5e0c}\r\n"
                                      "FileType=1\r\n"
                                      "Unit=0\r\n"
                                      "0;50.1235;6.9;0;0;Köln Hbf;;0;0;\r\n"
                                      "1;50.5;-0.0012;12.5;100;Sig A;LZB;123.25;-2.5;5\r\n"
                                      "2;1.5e-05;0;1.23457e+06;100;;;0;0;\r\n"
                                      "3;0;0;0;100;x;;0;0;\r\n"
                                      "4;0;0;0;80;y;;0;0;\r\n"
                                      "5;0;0;0;80;z;;0;0;\r\n";

// The Description's "\n" must be written as "<br>" while the Remark's literal "<br>" is written as
// it stands; indexes 9,9,2 are renumbered and the last entry's speed 0 takes 140 from the entry
// before.
TrainTimeTable SampleTimeTable()
{
    TrainTimeTable table;
    table.Name = "Köln - Aachen";
    table.Nickname = "lok";
    table.ScheduleID = "RE 1 Morgen";
    table.TrainNumber = "RE 10123";
    table.TrainWeight = 420;
    table.TrainLength = 160;
    table.Description = "Erste Zeile\nzweite Zeile";
    table.CreateDate = "01.02.2024";
    table.LastUpdateDate = "03.04.2024";
    table.ExpiryDate = "05.06.2025";
    table.Scenario = "[RE] Morgens";
    table.Version = "12";
    table.UID = "{a1}";
    table.Vmax = 160;
    table.Unit = 1;
    table.FileType = 2;
    const QVector<RoadMapEntry> points = {Point(9, 50.94f, 6.96f, 0.25f, 0, "Köln Hbf"),
                                          Point(9, 50.9f, 6.5f, 30, 140, "Horrem"),
                                          Point(2, 50.8f, 6.1f, 1e6f, 0, "Aachen")};
    for (const RoadMapEntry& p : points)
        table.Entries << RoadMapEntryToTimeTableEntry(p);
    // These kinds appear in sampleTimeTableBytes as type numbers: Start as 1, Durchfahrt as 5,
    // Ende as 2.
    table.Entries[0].Type = Start;
    table.Entries[0].Departure = "08:00:00";
    table.Entries[0].Elevation = 55;  // not part of the format
    table.Entries[1].Type = Durchfahrt;
    table.Entries[1].Remark = "<br> bleibt";
    table.Entries[1].Symbol = "Tunnel";
    table.Entries[2].Type = Ende;
    table.Entries[2].Arrival = "08:45:30";
    table.Entries[2].Gradient = "-3";
    table.Entries[2].CalculatedTime = "08:45:00";  // held in memory only
    return table;
}

// Entry fields run
// index;lat;lon;distance;speed;station;arrival;departure;type;remark;symbol;gradient, so the
// Elevation and CalculatedTime set above have no place, and the distance 1e6 is written as
// "1e+06".
const QByteArray sampleTimeTableBytes = "Name=Köln - Aachen\r\n"
                                        "Nickname=lok\r\n"
                                        "ScheduleID=RE 1 Morgen\r\n"
                                        "TrainNumber=RE 10123\r\n"
                                        "TrainWeight=420\r\n"
                                        "TrainLength=160\r\n"
                                        "Description=Erste Zeile<br>zweite Zeile\r\n"
                                        "CreateDate=01.02.2024\r\n"
                                        "LastUpdateDate=03.04.2024\r\n"
                                        "ExpiryDate=05.06.2025\r\n"
                                        "Scenario=[RE] Morgens\r\n"
                                        "Version=12\r\n"
                                        "UID={a1}\r\n"
                                        "Vmax=160\r\n"
                                        "FileType=2\r\n"
                                        "Unit=1\r\n"
                                        "0;50.94;6.96;0.25;0;Köln Hbf;;08:00:00;1;;;\r\n"
                                        "1;50.9;6.5;30;140;Horrem;;;5;<br> bleibt;Tunnel;\r\n"
                                        "2;50.8;6.1;1e+06;140;Aachen;08:45:30;;2;;;-3\r\n";

// A locale with "," as decimal point for the duration of a test.
class GermanLocale
{
public:
    // The member saved is default-constructed before this body runs and so holds the default
    // locale then in force; the destructor puts back that locale, whatever it was.
    GermanLocale() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    ~GermanLocale() { QLocale::setDefault(saved); }

private:
    QLocale saved;
};

#ifdef Q_OS_LINUX
// Files may grow to `bytes` only while it exists, as on a nearly full disk.
class FileSizeLimit
{
public:
    // Going past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process; with the signal
    // ignored the write fails with EFBIG instead, so the writer under test sees an ordinary write
    // error. Only the soft limit is lowered, so the destructor can raise it back to the saved
    // value.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
    }

private:
    rlimit saved{};
    void (*oldHandler)(int) = nullptr;
};
#endif
}

class TestPlanFiles : public QObject
{
    Q_OBJECT

private:
    // One temporary folder for the whole test object, shared by every test, so each test uses its
    // own file names and folders are made with mkpath, which also succeeds when the folder is
    // already there.
    QTemporaryDir dir;

    QString Path(const QString& name) const { return dir.filePath(name); }

private slots:
    // The rows show the entry-line rules of ReadRoadMapBytes: a line needs at least six
    // ';'-separated fields, elevation and slope are taken only once the ninth field is there,
    // further fields are dropped, text stays untrimmed, and a line starting with a road-map key is
    // never an entry.
    void roadMapEntryLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("entries");
        // Index|Lat|Lon|Elevation|Slope|Distance|Speed|Station|Symbol|Gradient
        QTest::newRow("5 fields skipped") << QByteArray("0;1;2;3;4\r\n") << QStringList();
        QTest::newRow("6 fields") << QByteArray("3;50.5;8.25;1.5;100;Bf\r\n")
                                  << QStringList{"3|50.5|8.25|0|0|1.5|100|Bf||"};
        QTest::newRow("7 fields") << QByteArray("3;50.5;8.25;1.5;100;Bf;Tel\r\n")
                                  << QStringList{"3|50.5|8.25|0|0|1.5|100|Bf|Tel|"};
        // The eighth field (elevation "99") alone is not enough: Elevation stays 0 until a slope
        // field follows.
        QTest::newRow("8 fields keep height and slope")
            << QByteArray("3;50.5;8.25;1.5;100;Bf;Tel;99\r\n") << QStringList{"3|50.5|8.25|0|0|1.5|100|Bf|Tel|"};
        QTest::newRow("9 fields") << QByteArray("3;50.5;8.25;1.5;100;Bf;Tel;99;-2\r\n")
                                  << QStringList{"3|50.5|8.25|99|-2|1.5|100|Bf|Tel|"};
        QTest::newRow("10 fields") << QByteArray("3;50.5;8.25;1.5;100;Bf;Tel;99;-2;G\r\n")
                                   << QStringList{"3|50.5|8.25|99|-2|1.5|100|Bf|Tel|G"};
        QTest::newRow("further fields ignored") << QByteArray("3;50.5;8.25;1.5;100;Bf;Tel;99;-2;G;x;y\r\n")
                                                << QStringList{"3|50.5|8.25|99|-2|1.5|100|Bf|Tel|G"};
        // Five separators make six empty fields, which is an entry with all numbers 0 and empty
        // texts.
        QTest::newRow("empty fields count") << QByteArray(";;;;;\r\n") << QStringList{"0|0|0|0|0|0|0|||"};
        // The trailing ';' supplies an empty sixth field, so "1;2;3;4;5;" is an entry with an
        // empty station; distance 4 and speed 5 appear in the sixth and seventh places of the
        // Describe row.
        QTest::newRow("final separator") << QByteArray("1;2;3;4;5;\r\n") << QStringList{"1|2|3|0|0|4|5|||"};
        QTest::newRow("text kept untrimmed") << QByteArray("1;2;3;4;5; Bf ; a b\r\n")
                                             << QStringList{"1|2|3|0|0|4|5| Bf | a b|"};
        QTest::newRow("header with separators adds no entry")
            << QByteArray("Name=a;b;c;d;e;f;g\r\n") << QStringList();
        // ScheduleID is no road-map key, so the line is split like any other: "ScheduleID=x" is
        // the index field, is not a number and reads as 0.
        QTest::newRow("timetable key is an entry candidate")
            << QByteArray("ScheduleID=x;1;2;3;4;S\r\n") << QStringList{"0|1|2|0|0|3|4|S||"};
        // A key counts only when '=' follows it directly; the line has a single field, so it is
        // neither header nor entry.
        QTest::newRow("blank before the equals sign") << QByteArray("Version =3\r\n") << QStringList();
        QTest::newRow("empty line") << QByteArray("\r\n\n") << QStringList();
        QTest::newRow("lf and crlf, last line open")
            << QByteArray("1;0;0;0;0;A\n2;0;0;0;0;B\r\n3;0;0;0;0;C")
            << QStringList{"1|0|0|0|0|0|0|A||", "2|0|0|0|0|0|0|B||", "3|0|0|0|0|0|0|C||"};
        // Only LF ends a line and only a CR right before it is removed: "A\rB\r\r\n" leaves the
        // station "A\rB\r".
        QTest::newRow("lone cr stays in the text")
            << QByteArray("1;0;0;0;0;A\rB\r\r\n") << QStringList{"1|0|0|0|0|0|0|A\rB\r||"};
        // Each invalid byte decodes to U+FFFD and the next line still decodes normally.
        QTest::newRow("bytes that are not utf-8")
            << QByteArray("1;0;0;0;0;A\xff\xfe" "B\r\n2;0;0;0;0;Ä\r\n")
            << QStringList{QString("1|0|0|0|0|0|0|A") + QChar(0xfffd) + QChar(0xfffd) + "B||",
                           "2|0|0|0|0|0|0|Ä||"};
    }

    void roadMapEntryLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, entries);
        RoadMap map;
        ReadRoadMapBytes(bytes, "p", map);
        QCOMPARE(Describe(map.Entries), entries);
    }

    // Every number field: blanks allowed, "." only, anything else (nan and out of range too) is 0.
    void numberFields_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<float>("asFloat");
        QTest::addColumn<int>("asWhole");
        QTest::newRow("plain") << QByteArray("12") << 12.0f << 12;
        QTest::newRow("decimal") << QByteArray("12.5") << 12.5f << 0;
        QTest::newRow("negative") << QByteArray("-0.0012") << -0.0012f << 0;
        QTest::newRow("negative whole") << QByteArray("-7") << -7.0f << -7;
        // Blanks and tabs around a number are skipped for both the float and the whole-number
        // fields.
        QTest::newRow("blanks around") << QByteArray(" \t12.5 ") << 12.5f << 0;
        QTest::newRow("blanks around whole") << QByteArray("  42 ") << 42.0f << 42;
        QTest::newRow("comma") << QByteArray("12,5") << 0.0f << 0;
        QTest::newRow("exponent") << QByteArray("1.5e-05") << 1.5e-05f << 0;
        QTest::newRow("large exponent") << QByteArray("1.23457e+06") << 1234570.0f << 0;
        QTest::newRow("leading zero") << QByteArray("007.25") << 7.25f << 0;
        QTest::newRow("no integer part") << QByteArray(".5") << 0.5f << 0;
        // The expected value is the compiler's own rounding of the same literal to float, so the
        // reader must round the long digit string the same way.
        QTest::newRow("fifteen digits") << QByteArray("50.1234567890123") << 50.1234567890123f << 0;
        QTest::newRow("more digits") << QByteArray("50.12345678901234567") << 50.12345678901234567f << 0;
        QTest::newRow("nan") << QByteArray("nan") << 0.0f << 0;
        QTest::newRow("inf") << QByteArray("-inf") << 0.0f << 0;
        QTest::newRow("beyond float") << QByteArray("1e39") << 0.0f << 0;
        // Fits a float but not an int: Lat gets the rounded float while Index and Speed read 0.
        QTest::newRow("beyond int") << QByteArray("99999999999") << 99999999999.0f << 0;
        QTest::newRow("largest int") << QByteArray("2147483647") << 2147483647.0f << 2147483647;
        // Written as a long long and narrowed, because "-2147483648" as an int literal is the
        // negation of a value outside int's range.
        QTest::newRow("smallest int") << QByteArray("-2147483648") << -2147483648.0f << int(-2147483648LL);
        QTest::newRow("text") << QByteArray("abc") << 0.0f << 0;
        QTest::newRow("digits then text") << QByteArray("12abc") << 0.0f << 0;
        QTest::newRow("minus alone") << QByteArray("-") << 0.0f << 0;
        QTest::newRow("empty") << QByteArray("") << 0.0f << 0;
        QTest::newRow("hex") << QByteArray("0x10") << 0.0f << 0;
        // The UTF-8 no-break space counts as a blank before the number.
        QTest::newRow("no-break space") << QByteArray("\xc2\xa0" "5") << 5.0f << 5;
    }

    void numberFields()
    {
        QFETCH(QByteArray, field);
        QFETCH(float, asFloat);
        QFETCH(int, asWhole);
        RoadMap map;
        // The field fills the index, lat, speed and slope places of one nine-field line (lon,
        // distance and elevation 0, station S); the ninth field is what makes the slope count.
        ReadRoadMapBytes(field + ";" + field + ";0;0;" + field + ";S;;0;" + field + "\r\n", "p", map);
        QCOMPARE(map.Entries.size(), 1);
        // Bit for bit: the reader must give what a correctly rounding conversion gives.
        QCOMPARE(map.Entries[0].Lat, asFloat);
        // QCOMPARE on floats allows a small relative difference, so == is what checks the exact
        // rounding for Lat and Slope.
        QVERIFY(map.Entries[0].Lat == asFloat);
        QVERIFY(map.Entries[0].Slope == asFloat);
        // Index and Speed take only whole numbers, so "12.5" gives 0 there while Lat holds 12.5.
        QCOMPARE(map.Entries[0].Index, asWhole);
        QCOMPARE(map.Entries[0].Speed, asWhole);
    }

    // Header rules: a BOM at the very start is dropped, a later line with the same key wins,
    // values stay untrimmed text (" 4" for Version) while numeric keys skip blanks (" 1 " gives
    // Unit 1), keys are case-sensitive ("name" is ignored), ScheduleID means nothing to a road
    // map, and the entry put in beforehand is cleared.
    void roadMapHeader()
    {
        RoadMap map;
        map.Entries << RoadMapEntry();
        ReadRoadMapBytes("\xEF\xBB\xBFName=erst\nName=  Strecke ; 1;2;3;4;5\r\n"
                         "Nickname=\r\nVersion= 4\r\nUID=u\nCreateDate=c\nLastUpdateDate=l\nExpiryDate=e\n"
                         "FileType=2\nUnit= 1 \nname=klein\nScheduleID=s\n",
                         "/some/path.sfp", map);
        QCOMPARE(Describe(map), (QStringList{"/some/path.sfp", "", "  Strecke ; 1;2;3;4;5", "c", "l", "e", " 4",
                                             "u", "1", "2"}));

        RoadMap other;
        // A FileType that is not a number reads as 0; the following read of empty bytes must then
        // reset every field, so the record equals a fresh one holding only the new FilePath.
        ReadRoadMapBytes("FileType=x\r\n", "q", other);
        QCOMPARE(other.FileType, 0);
        ReadRoadMapBytes("", "r", other);
        RoadMap empty;
        empty.FilePath = "r";
        QCOMPARE(Describe(other), Describe(empty));
    }

    // Timetable entry lines need ten fields, the eleventh and twelfth being symbol and gradient. A
    // "FileType=1" line makes the read return false and ends it, so later lines are not read;
    // headerOnly skips entry lines but reads the same header.
    void timeTableLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("headerOnly");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("fileType");
        QTest::addColumn<QStringList>("entries");
        // Index|Lat|Lon|Elevation|Slope|Distance|Speed|Station|Symbol|Gradient|Arrival|Departure|Type|Remark|Calc
        const QByteArray ten = "4;50.5;6.25;1.5;80;Bf;08:00:00;08:01:00;3;Bem\r\n";
        QTest::newRow("9 fields skipped") << QByteArray("4;50.5;6.25;1.5;80;Bf;08:00:00;08:01:00;3\r\n")
                                          << false << true << "" << 2 << QStringList();
        QTest::newRow("10 fields") << ten << false << true << "" << 2
                                   << QStringList{"4|50.5|6.25|0|0|1.5|80|Bf|||08:00:00|08:01:00|3|Bem|"};
        QTest::newRow("11 fields") << QByteArray("4;50.5;6.25;1.5;80;Bf;;;3;Bem;Sym\n") << false << true << ""
                                   << 2 << QStringList{"4|50.5|6.25|0|0|1.5|80|Bf|Sym||||3|Bem|"};
        QTest::newRow("12 fields") << QByteArray("4;50.5;6.25;1.5;80;Bf;;;3;Bem;Sym;Gr\n") << false << true << ""
                                   << 2 << QStringList{"4|50.5|6.25|0|0|1.5|80|Bf|Sym|Gr|||3|Bem|"};
        QTest::newRow("further fields ignored")
            << QByteArray("4;50.5;6.25;1.5;80;Bf;;;3;Bem;Sym;Gr;x;y;z\n") << false << true << "" << 2
            << QStringList{"4|50.5|6.25|0|0|1.5|80|Bf|Sym|Gr|||3|Bem|"};
        // Type keeps the number read even when it is none of the named kinds, and an unreadable
        // number gives 0.
        QTest::newRow("type outside the kinds stays") << QByteArray("0;0;0;0;0;A;;;17;\n") << false << true << ""
                                                      << 2 << QStringList{"0|0|0|0|0|0|0|A|||||17||"};
        QTest::newRow("nan and 1e39 read as 0") << QByteArray("nan;nan;1e39;inf;1e39;A;;;nan;\n") << false << true
                                                << "" << 2 << QStringList{"0|0|0|0|0|0|0|A|||||0||"};
        QTest::newRow("header only") << QByteArray("Name=N\n") + ten + ten << true << true << "N" << 2
                                     << QStringList();
        QTest::newRow("file type 0") << QByteArray("FileType=0\n") + ten << false << true << "" << 0
                                     << QStringList{"4|50.5|6.25|0|0|1.5|80|Bf|||08:00:00|08:01:00|3|Bem|"};
        QTest::newRow("file type 2") << QByteArray("FileType=2\n") + ten << false << true << "" << 2
                                     << QStringList{"4|50.5|6.25|0|0|1.5|80|Bf|||08:00:00|08:01:00|3|Bem|"};
        QTest::newRow("file type x reads as 0") << QByteArray("FileType=x\n") << false << true << "" << 0
                                                << QStringList();
        // The entry before "FileType=1" is kept and Name stays "N"; "Name=later" and the second
        // entry after it are not read.
        QTest::newRow("file type 1 stops the reading")
            << QByteArray("Name=N\n") + ten + "FileType=1\nName=later\n" + ten << false << false << "N" << 1
            << QStringList{"4|50.5|6.25|0|0|1.5|80|Bf|||08:00:00|08:01:00|3|Bem|"};
        QTest::newRow("file type 1 with header only")
            << QByteArray("FileType=1\r\nName=later\r\n") << true << false << "" << 1 << QStringList();
        QTest::newRow("last file type wins") << QByteArray("FileType=2\nFileType=0\n") << false << true << "" << 0
                                             << QStringList();
        QTest::newRow("bom, lf and open last line")
            << QByteArray("\xEF\xBB\xBFName=N\n") + ten.left(ten.size() - 2) << false << true << "N" << 2
            << QStringList{"4|50.5|6.25|0|0|1.5|80|Bf|||08:00:00|08:01:00|3|Bem|"};
        // Only the first three bytes of the data are a byte-order mark; here the mark starts the
        // second line, so "Name" is not found as a key and the name stays empty.
        QTest::newRow("bom not at the start is text") << QByteArray("\n\xEF\xBB\xBFName=N\n") << false << true << ""
                                                      << 2 << QStringList();
        QTest::newRow("empty") << QByteArray() << false << true << "" << 2 << QStringList();
        // The ScheduleID line with ten fields is read as a header value, not as an entry.
        QTest::newRow("road-map key is not a timetable key")
            << QByteArray("Name=N\nUnit=1\nScheduleID=a;b;c;d;e;f;g;h;i;j\n") << false << true << "N" << 2
            << QStringList();
    }

    void timeTableLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, headerOnly);
        QFETCH(bool, result);
        QFETCH(QString, name);
        QFETCH(int, fileType);
        QFETCH(QStringList, entries);
        // The record is pre-filled with an entry and a Scenario to show the reader resets them:
        // afterwards Scenario is empty, the only entries come from the bytes, and FilePath is set
        // even when the result is false.
        TrainTimeTable table;
        table.Entries << TimeTableEntry();
        table.Scenario = "before";
        QCOMPARE(ReadTimeTableBytes(bytes, "p.tfp", table, headerOnly), result);
        QCOMPARE(table.FilePath, QString("p.tfp"));
        QCOMPARE(table.Scenario, QString());
        QCOMPARE(table.Name, name);
        QCOMPARE(table.FileType, fileType);
        QCOMPARE(Describe(table.Entries), entries);
    }

    // A line of megabytes with millions of separators is split only as far as the format's fields.
    void hugeLine()
    {
        const QByteArray line = "1;2;3;4;5;" + QByteArray(1 << 20, 'x') + ";b;c;6;r;s;g" + QByteArray(3000000, ';')
                                + "tail\r\n";
        TrainTimeTable table;
        // As a timetable the first line has station of 1048576 'x', arrival b, departure c, type
        // 6, remark r, symbol s and gradient g; the three million empty fields and "tail" come
        // after the twelfth field and are dropped, and the second line shows the line end after
        // them is still found.
        QVERIFY(ReadTimeTableBytes(line + "2;0;0;0;0;next;;;0;\r\n", "p", table, false));
        QCOMPARE(table.Entries.size(), 2);
        QCOMPARE(table.Entries[0].Station.size(), 1 << 20);
        QCOMPARE(table.Entries[0].Remark, QString("r"));
        QCOMPARE(table.Entries[0].Gradient, QString("g"));
        QCOMPARE(table.Entries[1].Station, QString("next"));
        RoadMap map;
        // Read as a road map the same line gives symbol b, elevation c (0, not a number), slope 6
        // and, as the tenth field, gradient r.
        ReadRoadMapBytes(line, "p", map);
        QCOMPARE(map.Entries.size(), 1);
        QCOMPARE(map.Entries[0].Gradient, QString("r"));
    }

    // The header-only read finds header lines its own way; it must find the same ones.
    void headerOnlyFindsTheSameHeader_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray entry = "0;50;7;0;80;Bf;;;3;r\r\n";
        QTest::newRow("header after entries") << entry + entry + "Name=spät\r\nVmax=5\r\n";
        QTest::newRow("equals sign in entries") << QByteArray("0;a=b;7;0;80;Bf;;;3;r=s\r\nName=N\r\n1;=;=;=\r\nUID=u=v\n");
        QTest::newRow("key inside a line") << QByteArray("0;x;Name=N;0\r\nXName=M\r\n Name=O\r\nNickname=k\r\n");
        QTest::newRow("longest key") << QByteArray("LastUpdateDate=d\r\nLastUpdateDateX=e\r\n" + entry + "LastUpdateDate=f");
        QTest::newRow("equals far into a line") << QByteArray("abcdefghijklmnop=1\nName=N\nabcdefghijklmn=2\n");
        QTest::newRow("bom") << QByteArray("\xEF\xBB\xBFName=N\r\nFileType=0\r\n");
        QTest::newRow("bom later") << QByteArray("Name=N\r\n\xEF\xBB\xBFName=M\r\n");
        QTest::newRow("refused after entries") << entry + "Name=N\nFileType=1\nName=M\n";
        QTest::newRow("cr handling") << QByteArray("Name=N\r\r\nUID=\rx\nVersion=7\r");
        QTest::newRow("empty lines and lone equals") << QByteArray("\n\n=\n==\nName==\n\r\n");
        QTest::newRow("description") << QByteArray("Description=a<br>b=c\r\n");
        QTest::newRow("no line end") << QByteArray("Name=N");
        QTest::newRow("empty") << QByteArray("");
    }

    void headerOnlyFindsTheSameHeader()
    {
        QFETCH(QByteArray, bytes);
        TrainTimeTable full;
        // The full read is the reference, with its entries removed since a header-only read keeps
        // none; both reads must also agree on true or false.
        const bool fullResult = ReadTimeTableBytes(bytes, "p", full, false);
        full.Entries.clear();
        TrainTimeTable header;
        QCOMPARE(ReadTimeTableBytes(bytes, "p", header, true), fullResult);
        QCOMPARE(Describe(header), Describe(full));

        TrainTimeTable kept;
        // ReadTimeTableHeaderBytes takes no path, so FilePath is set by hand; the comparison is
        // made only when the full read succeeded, since in rows such as "refused after entries"
        // the full read stops at FileType=1.
        ReadTimeTableHeaderBytes(bytes, kept);
        kept.FilePath = "p";
        if (fullResult)
            QCOMPARE(Describe(kept), Describe(full));
    }

    void timeTableHeader()
    {
        TrainTimeTable table;
        // Only lowercase "<br>" in Description becomes a newline; Nickname keeps its blanks,
        // ScheduleID its separators and TrainNumber its text; " 420" reads 420 while "abc" and
        // "nan" read 0; the second Name wins and FileType is 2 with none given.
        QVERIFY(ReadTimeTableBytes("Name=N\r\nNickname= n \r\nDescription=a<br>b<BR>c<br>\r\n"
                                   "CreateDate=c\nLastUpdateDate=l\nExpiryDate=e\nScheduleID=s;1;2;3;4;5;6;7;8;9\n"
                                   "Scenario=sc\nTrainNumber=12 345\nTrainWeight= 420\nTrainLength=abc\n"
                                   "Version=\nUID=u\nVmax=nan\nUnit=1\nName=N2\n",
                                   "f", table, false));
        QCOMPARE(Describe(table), (QStringList{"f", " n ", "N2", "a\nb<BR>c\n", "sc", "c", "l", "e",
                                               "s;1;2;3;4;5;6;7;8;9", "12 345", "420", "0", "", "u", "0", "1",
                                               "2"}));
    }

    void readFromPaths()
    {
        const QString roadMapPath = Path("strecke.sfp");
        const QString timeTablePath = Path("fahrplan.tfp");
        QVERIFY(TestFiles::Write(roadMapPath, sampleRoadMapBytes));
        QVERIFY(TestFiles::Write(timeTablePath, sampleTimeTableBytes));

        RoadMap map;
        QVERIFY(ReadRoadMap(roadMapPath, map));
        QCOMPARE(map.FilePath, roadMapPath);
        QCOMPARE(map.Entries.size(), 6);

        // A timetable read as a road map: its entry lines become points.
        QVERIFY(ReadRoadMap(timeTablePath, map));
        QCOMPARE(map.FileType, 2);
        QCOMPARE(map.Entries.size(), 3);
        // The timetable line "1;50.9;6.5;30;140;Horrem;;;5;<br> bleibt;Tunnel;" read by road-map
        // positions: the empty arrival is the symbol, the empty departure the elevation (0), type
        // 5 the slope and the remark the gradient, while "Tunnel" is dropped.
        QCOMPARE(Describe(map.Entries[1]), QString("1|50.9|6.5|0|5|30|140|Horrem||<br> bleibt"));

        TrainTimeTable table;
        QVERIFY(ReadTimeTable(timeTablePath, table, false));
        QCOMPARE(table.Entries.size(), 3);
        // A header-only read of the same file into the record that holds three entries empties
        // Entries but still fills the header.
        QVERIFY(ReadTimeTable(timeTablePath, table, true));
        QVERIFY(table.Entries.isEmpty());
        QCOMPARE(table.ScheduleID, QString("RE 1 Morgen"));

        // A road map is refused by the timetable reader at its "FileType=1".
        QVERIFY(!ReadTimeTable(roadMapPath, table, false));
        // Lines before "FileType=1" (Name here) are read and FilePath is set, but no entries are
        // kept.
        QCOMPARE(table.FilePath, roadMapPath);
        QCOMPARE(table.Name, QString("Köln - Aachen"));
        QCOMPARE(table.FileType, 1);
        QVERIFY(table.Entries.isEmpty());
    }

    void unreadablePathsLeaveTheRecord_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << "missing.tfp";
        QTest::newRow("folder") << "folder.tfp";
        QTest::newRow("empty path") << "";
    }

    void unreadablePathsLeaveTheRecord()
    {
        QFETCH(QString, name);
        QVERIFY(QDir().mkpath(Path("folder.tfp")));
        // An empty name is passed as a null QString rather than as the bare folder path;
        // folder.tfp is there in every row, so the folder case finds it.
        const QString path = name.isEmpty() ? QString() : Path(name);

        RoadMap map = SampleRoadMap();
        map.FilePath = "old";
        const QStringList before = Describe(map);
        // A failed ReadRoadMap leaves every field, FilePath included, as it was.
        QVERIFY(!ReadRoadMap(path, map));
        QCOMPARE(Describe(map), before);

        TrainTimeTable table = SampleTimeTable();
        table.FilePath = "old";
        QVERIFY(!ReadTimeTable(path, table, false));
        QVERIFY(!ReadTimeTable(path, table, true));
        QCOMPARE(table.FilePath, QString("old"));
        // Both the full and the header-only read fail and leave FilePath "old"; the rest must
        // equal a fresh sample.
        QCOMPARE(Describe(table).mid(1), Describe(SampleTimeTable()).mid(1));

        // The header reader names the path even when it cannot read it, and keeps the rest.
        QVERIFY(!ReadTimeTableHeader(path, table));
        // In the "empty path" row this makes FilePath empty.
        QCOMPARE(table.FilePath, path);
        QCOMPARE(Describe(table).mid(1), Describe(SampleTimeTable()).mid(1));
    }

    void headerReaderKeepsWhatTheFileDoesNotName()
    {
        const QString path = Path("header.tfp");
        QVERIFY(TestFiles::Write(path, "Version=5\r\nFileType=1\r\nName=N\r\n0;0;0;0;0;A;;;1;\r\n"));
        TrainTimeTable table;
        table.Scenario = "kept";
        table.Entries << TimeTableEntry();
        // The header reader clears neither Scenario nor Entries and reads past "FileType=1", which
        // would end a full read: it returns true with Name "N" from the line after it.
        QVERIFY(ReadTimeTableHeader(path, table));
        QCOMPARE(table.FilePath, path);
        QCOMPARE(table.Version, QString("5"));
        QCOMPARE(table.FileType, 1);
        QCOMPARE(table.Name, QString("N"));
        QCOMPARE(table.Scenario, QString("kept"));
        QCOMPARE(table.Entries.size(), 1);
    }

    void brAndNewline_data()
    {
        QTest::addColumn<QString>("withBr");
        QTest::addColumn<QString>("withNewlines");
        QTest::addColumn<QString>("backToBr");
        QTest::newRow("plain") << "abc" << "abc" << "abc";
        QTest::newRow("two lines") << "a<br>b" << "a\nb" << "a<br>b";
        // Matching is on the exact text "<br>": other cases and forms such as "<br/>" and "<br >"
        // pass through both ways.
        QTest::newRow("case kept") << "a<BR>b<Br>c" << "a<BR>b<Br>c" << "a<BR>b<Br>c";
        QTest::newRow("variants kept") << "a<br/>b<br >c" << "a<br/>b<br >c" << "a<br/>b<br >c";
        // NewlineToBr turns only the LF into "<br>", so the CR that BrToNewline left in place
        // stays before it.
        QTest::newRow("cr stays") << "a\r<br>b" << "a\r\nb" << "a\r<br>b";
        QTest::newRow("ends") << "<br>a<br><br>" << "\na\n\n" << "<br>a<br><br>";
    }

    void brAndNewline()
    {
        QFETCH(QString, withBr);
        QFETCH(QString, withNewlines);
        QFETCH(QString, backToBr);
        QCOMPARE(BrToNewline(withBr), withNewlines);
        QCOMPARE(NewlineToBr(withNewlines), backToBr);
    }

    void writersByteForByte_data()
    {
        QTest::addColumn<bool>("german");
        QTest::newRow("C locale") << false;
        QTest::newRow("German locale") << true;
    }

    void writersByteForByte()
    {
        QFETCH(bool, german);
        // The unique_ptr keeps the German default locale in force to the end of the function,
        // across the writes and the reads back; both rows must give the same bytes, so no decimal
        // comma may reach the files.
        std::unique_ptr<GermanLocale> locale;
        if (german)
            locale.reset(new GermanLocale);

        const RoadMap map = SampleRoadMap();
        const QString roadMapPath = Path("written.sfp");
        QVERIFY(WriteRoadMap(roadMapPath, map));
        QCOMPARE(TestFiles::Contents(roadMapPath), sampleRoadMapBytes);
        // The record must still hold its own indexes and zero speeds after the write, although the
        // file renumbers them and fills the speeds.
        QCOMPARE(Describe(map), Describe(SampleRoadMap()));

        const TrainTimeTable table = SampleTimeTable();
        const QString timeTablePath = Path("written.tfp");
        QVERIFY(WriteTimeTable(timeTablePath, table));
        QCOMPARE(TestFiles::Contents(timeTablePath), sampleTimeTableBytes);
        QCOMPARE(Describe(table), Describe(SampleTimeTable()));

        // Read back: renumbered, carried speeds, six digits, description lines.
        RoadMap readMap;
        QVERIFY(ReadRoadMap(roadMapPath, readMap));
        // Elevation 55 and CalculatedTime were not written and read back as 0 and empty; the
        // six-digit form turns 1234567 into 1234570, and 1e6 reads back as 1000000.
        QCOMPARE(Describe(readMap.Entries),
                 (QStringList{"0|50.1235|6.9|0|0|0|0|Köln Hbf||", "1|50.5|-0.0012|123.25|-2.5|12.5|100|Sig A|LZB|5",
                              "2|1.5e-05|0|0|0|1234570|100|||", "3|0|0|0|0|0|100|x||", "4|0|0|0|0|0|80|y||",
                              "5|0|0|0|0|0|80|z||"}));
        TrainTimeTable readTable;
        QVERIFY(ReadTimeTable(timeTablePath, readTable, false));
        QCOMPARE(readTable.Description, QString("Erste Zeile\nzweite Zeile"));
        QCOMPARE(Describe(readTable.Entries),
                 (QStringList{"0|50.94|6.96|0|0|0.25|0|Köln Hbf||||08:00:00|1||",
                              "1|50.9|6.5|0|0|30|140|Horrem|Tunnel||||5|<br> bleibt|",
                              "2|50.8|6.1|0|0|1000000|140|Aachen||-3|08:45:30||2||"}));
    }

    // Written on a machine set to German, read on one set to English, and the other way round.
    void localesReadEachOthersFiles()
    {
        const QString path = Path("locale.tfp");
        {
            // The inner block ends the German locale before the read below; the second block sets
            // it again only for reading english.tfp.
            GermanLocale german;
            QVERIFY(WriteTimeTable(path, SampleTimeTable()));
        }
        TrainTimeTable english;
        QVERIFY(ReadTimeTable(path, english, false));
        QVERIFY(WriteTimeTable(Path("english.tfp"), english));
        TrainTimeTable german;
        {
            GermanLocale locale;
            QVERIFY(ReadTimeTable(Path("english.tfp"), german, false));
            // "12,5" is no number anywhere.
            RoadMap map;
            ReadRoadMapBytes("0;12,5;12.5;0;0;A\r\n", "p", map);
            QCOMPARE(map.Entries[0].Lat, 0.0f);
            QCOMPARE(map.Entries[0].Lon, 12.5f);
        }
        // After a write and read in each locale the records match apart from the path, and the
        // file written in the default locale equals the sample bytes first written under German.
        QCOMPARE(Describe(german).mid(1), Describe(english).mid(1));
        QCOMPARE(TestFiles::Contents(Path("english.tfp")), sampleTimeTableBytes);
    }

    // A file from another installation (BOM, LF, short lines) settles after one write.
    void readWriteRead()
    {
        // The second entry has eleven fields and a lon of "-0". The first write normalizes the
        // file: no BOM, CRLF, renumbered indexes, "-0" as "0", 1e-7 as "1e-07" and an empty
        // gradient as a trailing ';'; reading and writing that again must change nothing.
        const QByteArray foreign = "\xEF\xBB\xBF" "Name=Fremd\nFileType=0\nVmax= 120\nDescription=x<br>y\n"
                                   "5;50.1234567;7;1.0;0;A;;;3;r\n9;1e-7;-0;2.5;60;B;1:00;2:00;4;;S\n";
        TrainTimeTable first;
        QVERIFY(ReadTimeTableBytes(foreign, "p", first, false));
        const QByteArray written = TimeTableBytes(first);
        TrainTimeTable second;
        QVERIFY(ReadTimeTableBytes(written, "p", second, false));
        QCOMPARE(TimeTableBytes(second), written);
        QCOMPARE(second.Vmax, 120);
        QCOMPARE(second.FileType, 0);
        QCOMPARE(second.Description, QString("x\ny"));
        QCOMPARE(second.Entries.size(), 2);
        QCOMPARE(second.Entries[1].Speed, 60);
        QVERIFY2(written.endsWith("1;1e-07;0;2.5;60;B;1:00;2:00;4;;S;\r\n"), written.constData());

        const QByteArray foreignMap = "Name=M\nFileType=7\n3;1;2;3;0;A\n";
        RoadMap map;
        ReadRoadMapBytes(foreignMap, "p", map);
        const QByteArray mapWritten = RoadMapBytes(map);
        // Header keys missing from the data are written empty, the unset Version as "0" and
        // FileType 7 as read; the six-field entry gets index 0 and is filled out to ten fields.
        QCOMPARE(mapWritten, QByteArray("Name=M\r\nNickname=\r\nCreateDate=\r\nLastUpdateDate=\r\nExpiryDate=\r\n"
                                        "Version=0\r\nUID=\r\nFileType=7\r\nUnit=0\r\n0;1;2;3;0;A;;0;0;\r\n"));
        RoadMap again;
        ReadRoadMapBytes(mapWritten, "p", again);
        QCOMPARE(RoadMapBytes(again), mapWritten);
    }

    // A U+FEFF at the start of a field is a character of it; only the file's first bytes
    // are a byte-order mark. Read, write, read, write gives the same file.
    void leadingMarkInAFieldIsKept_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("timeTable");
        QTest::addColumn<QString>("expected"); // the field looked at, after the first read
        const QByteArray bom = "\xEF\xBB\xBF";
        const QString mark(QChar(0xFEFF));
        // Both marks after "UID=" belong to the value, since neither is at the start of the data.
        QTest::newRow("road-map uid, two marks") << "UID=" + bom + bom << false << mark + mark;
        QTest::newRow("road-map station") << "0;1;2;3;0;" + bom + "A\n" << false << mark + "A";
        QTest::newRow("timetable name") << "Name=" + bom + "N\n" << true << mark + "N";
        QTest::newRow("timetable remark") << "0;1;2;3;0;A;;;3;" + bom + "r\n" << true << mark + "r";
        // Only the mark that opens the data is dropped; the one after "Name=" stays part of the
        // name.
        QTest::newRow("file's own mark, then one in the name") << bom + "Name=" + bom + "N\n" << true << mark + "N";
        QTest::newRow("file's own mark only") << bom + "Name=N\n" << true << QString("N");
    }

    void leadingMarkInAFieldIsKept()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, timeTable);
        QFETCH(QString, expected);
        QByteArray first;
        QByteArray second;
        if (timeTable) {
            TrainTimeTable table;
            QVERIFY(ReadTimeTableBytes(bytes, "p", table, false));
            // With an entry the field looked at is its Remark or Station, otherwise the Name or
            // UID.
            QCOMPARE(table.Entries.isEmpty() ? table.Name : table.Entries[0].Remark, expected);
            first = TimeTableBytes(table);
            TrainTimeTable again;
            QVERIFY(ReadTimeTableBytes(first, "p", again, false));
            second = TimeTableBytes(again);
        } else {
            RoadMap map;
            ReadRoadMapBytes(bytes, "p", map);
            QCOMPARE(map.Entries.isEmpty() ? map.UID : map.Entries[0].Station, expected);
            first = RoadMapBytes(map);
            RoadMap again;
            ReadRoadMapBytes(first, "p", again);
            second = RoadMapBytes(again);
        }
        // The second write equals the first only if every read kept the field's leading mark.
        QCOMPARE(second, first);
    }

    // Texts are written as held: the format has no escaping.
    void writersStayLiteral()
    {
        RoadMap map;
        map.Name = "a\nb";
        map.Entries << Point(0, 0, 0, 0, 0, "x;y");
        // The LF in Name goes into the file as it stands, before the CRLF, and "x;y" puts y into
        // the symbol place of "0;0;0;0;0;x;y;;0;0;".
        const QByteArray bytes = RoadMapBytes(map);
        QVERIFY(bytes.startsWith("Name=a\nb\r\n"));
        QVERIFY(bytes.endsWith("0;0;0;0;0;x;y;;0;0;\r\n"));
    }

    void failedSaveKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("folder at the path") << "folder";
        QTest::newRow("read-only folder") << "readonly";
        QTest::newRow("full disk") << "full";
    }

    void failedSaveKeepsTheOldFile()
    {
        QFETCH(QString, how);
        const QString folder = Path("fail-" + how);
        QVERIFY(QDir().mkpath(folder));
        QString roadMapPath = folder + "/plan.sfp";
        QString timeTablePath = folder + "/plan.tfp";
        const QByteArray oldMap = "Name=alt\r\n";
        const QByteArray oldTable = "Name=alt\r\nFileType=2\r\n";
        if (how == "folder") {
            QVERIFY(QDir().mkpath(roadMapPath));
            QVERIFY(QDir().mkpath(timeTablePath));
        } else {
            QVERIFY(TestFiles::Write(roadMapPath, oldMap));
            QVERIFY(TestFiles::Write(timeTablePath, oldTable));
        }

        RoadMap map = SampleRoadMap();
        TrainTimeTable table = SampleTimeTable();
        // 2000 copies of entry 1 make each file about 100 kB, far past the 4096-byte limit of the
        // "full" row, so that write fails part way rather than at the start; 6 + 2000 gives the
        // 2006 checked at the end.
        for (int i = 0; i < 2000; ++i) {
            map.Entries << map.Entries[1];
            table.Entries << table.Entries[1];
        }

        // Answers the error boxes the failed saves show and records each as title, '|' and text,
        // so the test needs no user.
        ModalBoxAnswerer answerer;
        bool mapWritten = true;
        bool tableWritten = true;
        if (how == "readonly") {
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
            // The folder is only readable and searchable for its owner; opening a probe file tells
            // whether this user can still create files in it, as root can.
            const bool userCanWriteAnyway = QFile(folder + "/probe").open(QIODevice::WriteOnly);
            mapWritten = WriteRoadMap(roadMapPath, map);
            tableWritten = WriteTimeTable(timeTablePath, table);
            // Write permission is given back before QSKIP leaves the function, so the shared
            // temporary folder can still be removed; the writes run in every case.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            if (userCanWriteAnyway)
                QSKIP("this user writes into read-only folders");
        } else if (how == "full") {
#ifdef Q_OS_LINUX
            // The limit holds only inside this block; the guard's destructor lifts it before the
            // checks read the files back.
            FileSizeLimit limit(4096);
            mapWritten = WriteRoadMap(roadMapPath, map);
            tableWritten = WriteTimeTable(timeTablePath, table);
#else
            QSKIP("needs a file-size limit");
#endif
        } else {
            mapWritten = WriteRoadMap(roadMapPath, map);
            tableWritten = WriteTimeTable(timeTablePath, table);
        }

        QVERIFY(!mapWritten);
        QVERIFY(!tableWritten);
        const QStringList boxes = answerer.Answered();
        // One box per failed save. The prefix "Lokarion Error|Can not save file\n" is 33
        // characters, so size > 33 demands text after it; the road-map box must not end with its
        // path, while the timetable box ends with a newline and its path.
        QCOMPARE(boxes.size(), 2);
        QVERIFY2(boxes[0].startsWith("Lokarion Error|Can not save file\n") && boxes[0].size() > 33,
                 qPrintable(boxes[0]));
        QVERIFY(!boxes[0].endsWith(roadMapPath));
        QVERIFY2(boxes[1].startsWith("Lokarion Error|Can not save file\n") && boxes[1].endsWith("\n" + timeTablePath),
                 qPrintable(boxes[1]));
        if (how == "folder") {
            QVERIFY(QFileInfo(roadMapPath).isDir());
            QVERIFY(QFileInfo(timeTablePath).isDir());
            // No file is left beside the two folders, and in the other cases only the two plan
            // files with their old bytes, so no partial or temporary file remains.
            QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
        } else {
            QCOMPARE(TestFiles::Contents(roadMapPath), oldMap);
            QCOMPARE(TestFiles::Contents(timeTablePath), oldTable);
            QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), (QStringList{"plan.sfp", "plan.tfp"}));
        }
        // The record is the caller's and stays as it was.
        QCOMPARE(map.Entries.size(), 2006);
    }
};

LOKARION_TEST_MAIN(TestPlanFiles)
#include "tst_PlanFiles.moc"
