/*
 * Tests the loco configuration record LocoData and its controller slots VControllerBase. It covers
 * how a record is written to a configuration file and read back, what each kind of line does to a
 * record that already holds values, and which lines the reader reports as damaged. It also checks
 * the lookups that turn live controller values into LZB numbers, lamp states and brake table
 * entries. The helpers at the top fix the expected slot and file orders, split written bytes into
 * lines by the platform's line end, and map configured slot pointers back to their keys. Every
 * test builds its own records, and all files go into one temporary folder owned by the test
 * object.
 */
#include "LocoData.h"
#include "TestMain.h"

#include <QTemporaryDir>
#include <QTextCodec>
#include <QTextStream>

#include <functional>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

// The function slots in declaration order, and the order of the controller lines in a file;
// files exchanged between users depend on both, so they are spelled out here once more.
const QStringList kSlotOrder = {
    "Hauptschalter", "Batterieschalter", "Spannung", "Oberstrom", "StromabnehmerStatus", "EbulaDayNight",
    "Fuehrerstand", "Zugart", "VBrakeControl", "VThrottleControl", "Teilnehmer", "System_Land",
    "Zugsammelschiene", "Reverser", "Zugkraftvorwahl", "Beschleunigungsmesser", "Batteriespannung", "Speedometer",
    "SpeedometerVsoll", "Vsollsteller", "Tuer_LM", "Tuer_LM_R", "AFB_Active", "PZB_Active", "PZB_State", "PZB85",
    "PZB85_inv", "PZB70", "PZB70_inv", "PZB55", "PZB55_inv", "PZB1000Hz", "PZB1000Hz_inv", "PZB500Hz",
    "PZB500Hz_inv", "PZBBefehl40", "PZB_wach", "PZB_zwang", "PZB_restriction", "LZBOnOff", "LZBPanelStatus",
    "LZBDistance", "LZBDistance_100", "LZBBalken", "LZBSpeed", "LZBTargetSpeed", "LZBTargetSpeedH",
    "LZBTargetSpeedZ", "LZBTargetSpeedE", "LZB_ML_B", "LZB_ML_S", "LZB_ML_S_inv", "LZB_ML_G", "LZB_ML_G_inv",
    "LZB_ML_H", "LZB_ML_H_inv", "LZB_ML_UE", "LZB_ML_ENDE", "Sifa_Active", "Sifa_Weg", "Sifa_zwang",
    "LocoBrakeCylinderBar", "TrainBrakeCylinderBar", "HLL", "HBL", "Federspeicherbremse", "HoheAbbremsung",
    "Bremsart"};

// The writer's order differs from declaration order. Reverser, for example, is at index 7 here but
// at 13 in kSlotOrder, which is why a read-back secondId is 1000 plus the position in this list.
const QStringList kFileOrder = {
    "Hauptschalter", "Batterieschalter", "Spannung", "Oberstrom", "StromabnehmerStatus", "EbulaDayNight",
    "Fuehrerstand", "Reverser", "Zugkraftvorwahl", "Zugart", "VBrakeControl", "VThrottleControl", "Teilnehmer",
    "System_Land", "Zugsammelschiene", "Beschleunigungsmesser", "Batteriespannung", "Speedometer",
    "SpeedometerVsoll", "Vsollsteller", "Tuer_LM", "Tuer_LM_R", "Sifa_Active", "Sifa_Weg", "Sifa_zwang",
    "AFB_Active", "PZB_Active", "PZB_State", "PZB85", "PZB85_inv", "PZB70", "PZB70_inv", "PZB55", "PZB55_inv",
    "PZB_wach", "PZB_zwang", "PZB1000Hz", "PZB1000Hz_inv", "PZB500Hz", "PZB500Hz_inv", "PZBBefehl40",
    "PZB_restriction", "LZBOnOff", "LZBPanelStatus", "LZBDistance", "LZBDistance_100", "LZBBalken", "LZBSpeed",
    "LZBTargetSpeed", "LZBTargetSpeedH", "LZBTargetSpeedZ", "LZBTargetSpeedE", "LZB_ML_B", "LZB_ML_ENDE",
    "LZB_ML_S", "LZB_ML_S_inv", "LZB_ML_G", "LZB_ML_G_inv", "LZB_ML_H", "LZB_ML_H_inv", "LZB_ML_UE",
    "LocoBrakeCylinderBar", "TrainBrakeCylinderBar", "HLL", "HBL", "Federspeicherbremse", "HoheAbbremsung",
    "Bremsart"};

// Lines are written through a text-mode device.
#ifdef Q_OS_WIN
const QByteArray kLineEnd = "\r\n";
#else
// Tests compare raw bytes against this, so a file written on Windows is expected to end every line
// with CR LF.
const QByteArray kLineEnd = "\n";
#endif

// Splits on the whole line end, not on '\n', so no CR is left on a line on Windows. "a\r\nb\r\n"
// gives {"a", "b"}, and a final line end adds no empty line.
QList<QByteArray> FileLines(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    int start = 0;
    // Each search starts just past the previous line end, so a line end is never found twice.
    for (int end = bytes.indexOf(kLineEnd); end >= 0; end = bytes.indexOf(kLineEnd, start)) {
        lines.append(bytes.mid(start, end - start));
        start = end + kLineEnd.size();
    }
    if (start < bytes.size())
        lines.append(bytes.mid(start));   // an unterminated last line
    return lines;
}

// An unopened file reads as an empty array, which the comparisons that follow then report as a
// mismatch.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Opens the file without text mode, so tests decide every line end and byte themselves.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// Runs the record's text reader over bytes held in memory, for tests that only care what the lines
// do to the record.
void ReadFromText(LocoData& data, QByteArray text)
{
    QTextStream in(&text);
    data.ReadText(in);
}

// For each configured pointer, searches Slot(0) to Slot(SlotCount - 1) for the same address. A
// pointer that is not into this record becomes "<foreign>", so it fails a comparison instead of
// matching a key.
QStringList ConfiguredKeys(const LocoData& data)
{
    QStringList keys;
    for (const VControllerBase* slot : data.configuredSlots) {
        int index = 0;
        while (index < LocoData::SlotCount && data.Slot(index) != slot)
            ++index;
        keys << (index < LocoData::SlotCount ? LocoData::SlotKey(index) : QString("<foreign>"));
    }
    return keys;
}

// A record with something in every kind of field, for write/read checks.
void Fill(LocoData& data)
{
    // Values chosen to stress the writer: colons in Loconame, non-ASCII text in Autor, and a mix
    // of set and unset flags.
    data.Loconame = "DTG:Class 101:Lok";
    data.Version = "1.4b";
    data.Autor = "Jürgen Ölmann";
    data.Display = 3;
    data.ConfigTyp = 5;
    data.IsEbula = true;
    data.IsDMI = false;
    data.IsDDI = true;
    // Nine fields in this order: the eight of the file's comment line, then adjust.
    data.Hauptschalter.FromString("12:MainSwitch:1:0:1:0:0:0:0");
    data.Speedometer.FromString("7:SpeedometerKPH:88.25:0:250:0.5:0:300:1");
    // A CtrlSTD of 1234567 has seven significant digits, one more than the file keeps, so
    // roundTrip expects 1234570 back.
    data.HLL.FromString("3:BrakePipe:5:0:10:1234567:-5:100:1");
    // An unbound slot with a negative CtrlMin and a non-ASCII name must still round-trip.
    data.Bremsart.FromString("-1:Schalter Ä:0:-3:3:0:0:0:0");
    // The name must come back with its "%1" and "%9" untouched, so it must never go through
    // placeholder substitution.
    data.Zugart.FromString("4:Zugart %1 bis %9:2:0:3:0:0:0:0");
    // The value 7 is not written: the row becomes "BRT0=0:50:60:10:20:-1:0:5:6:7:8:9", and after a
    // read its value is -1.
    data.AddBrakeTableRow({0, 50, 60, 7, {10, 20, -1, 0, 5, 6, 7, 8, 9}});
    data.AddBrakeTableRow({51, 100, 80, -1, {30}});
}

// secondId and kind are left out on purpose: secondId depends on the line position in the file,
// and kind is never part of the file.
void CompareSlot(const VControllerBase& got, const VControllerBase& want)
{
    QCOMPARE(got.CtrlID, want.CtrlID);
    QCOMPARE(got.CtrlName, want.CtrlName);
    QCOMPARE(got.CtrlValue, want.CtrlValue);
    QCOMPARE(got.CtrlMin, want.CtrlMin);
    QCOMPARE(got.CtrlMax, want.CtrlMax);
    QCOMPARE(got.CtrlSTD, want.CtrlSTD);
    QCOMPARE(got.CtrlOverMin, want.CtrlOverMin);
    QCOMPARE(got.CtrolOverMax, want.CtrolOverMax);
    QCOMPARE(got.adjust, want.adjust);
}

// configuredSlots points into the record itself.
static_assert(!std::is_copy_constructible_v<LocoData> && !std::is_copy_assignable_v<LocoData>);
// A move would leave the same pointers aimed at the old object.
static_assert(!std::is_move_constructible_v<LocoData> && !std::is_move_assignable_v<LocoData>);

} // namespace

// Every test writes under its own file name inside dir, and the folder is removed together with
// the test object.
class TestLocoData : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    // A new record has every slot unbound (id -1, secondId -1), and Slot() answers nullptr outside
    // 0 to SlotCount - 1, at both ends.
    void freshRecord()
    {
        LocoData data;
        QCOMPARE(data.Version, QString("0"));
        QCOMPARE(data.Display, -1);
        QCOMPARE(data.ConfigTyp, -1);
        QVERIFY(!data.IsEbula && !data.IsDDI && !data.IsDMI && !data.configLoaded);
        QVERIFY(data.brakeTable.isEmpty() && data.configuredSlots.isEmpty());
        QVERIFY(data.configName.isEmpty() && data.Autor.isEmpty() && data.Loconame.isEmpty());
        for (int i = 0; i < LocoData::SlotCount; ++i) {
            QCOMPARE(data.Slot(i)->CtrlID, -1);
            QCOMPARE(data.Slot(i)->secondId, -1);
        }
        // Kinds are fixed per slot by the record itself; roundTrip shows that reading a file
        // leaves them as they are.
        QCOMPARE(data.Hauptschalter.kind, 62);
        QCOMPARE(data.Spannung.kind, 8);
        QCOMPARE(data.Oberstrom.kind, 7);
        QCOMPARE(data.Batterieschalter.kind, 0);
        QCOMPARE(data.Slot(LocoData::SlotCount), nullptr);
        QCOMPARE(data.Slot(-1), nullptr);
    }

    // Every slot under its own key, in declaration order, and the writer's order of keys.
    void slotTable()
    {
        LocoData data;
        // The list above must match the record's slot count exactly, or every index check below
        // compares the wrong keys.
        QCOMPARE(kSlotOrder.size(), LocoData::SlotCount);
        for (int i = 0; i < LocoData::SlotCount; ++i) {
            QCOMPARE(LocoData::SlotKey(i), kSlotOrder[i]);
            // SlotKey and SlotByKey must agree with the index table for every slot, so that a key
            // always finds the slot at that index.
            QCOMPARE(data.SlotByKey(kSlotOrder[i]), data.Slot(i));
            // Later fields lie further on in the record: the index table follows the
            // declarations without gaps or swaps.
            if (i > 0)
                QVERIFY(std::less<const VControllerBase*>()(data.Slot(i - 1), data.Slot(i)));
        }
        // Both ends of the table are checked against named fields, plus two keys in the middle
        // that have a similar neighbour.
        QCOMPARE(data.Slot(0), &data.Hauptschalter);
        QCOMPARE(data.SlotByKey("Sifa_Weg"), &data.Sifa_Weg);
        QCOMPARE(data.SlotByKey("LZBDistance_100"), &data.LZBDistance_100);
        QCOMPARE(data.Slot(LocoData::SlotCount - 1), &data.Bremsart);
        // Key lookup is case-sensitive: a lower-case key finds no slot.
        QCOMPARE(data.SlotByKey("hauptschalter"), nullptr);
        QCOMPARE(LocoData::FileKeyOrder(), kFileOrder);
    }

    // An untouched record still writes every line, which fixes the file's layout and its defaults.
    void writeFreshRecordLineByLine()
    {
        const QString path = dir.filePath("fresh.cfg");
        LocoData data;
        QVERIFY(data.WriteFile(path));
        const QByteArray bytes = ReadBytes(path);
        QVERIFY(bytes.endsWith(kLineEnd));
        const QList<QByteArray> lines = FileLines(bytes);
        // One comment line, eight header lines and 68 controller lines.
        QCOMPARE(lines.size(), 1 + 8 + 68);
        QCOMPARE(lines[0], QByteArray("#ConfigName=CtrlID:CtrlName:CtrlValue:CtrlMin:CtrlMax:CtrlSTD:CtrlOverMin:CtrolOverMax"));
        const QList<QByteArray> header = {"Loconame=", "Version=0", "Autor=", "Display=-1", "ConfigTyp=-1",
                                          "IsEbula=0", "IsDMI=0", "IsDDI=0"};
        for (int i = 0; i < header.size(); ++i)
            QCOMPARE(lines[1 + i], header[i]);
        // Controller lines start at index 9, right after the comment line and the eight header
        // lines.
        for (int i = 0; i < kFileOrder.size(); ++i)
            QCOMPARE(QString(lines[9 + i]), kFileOrder[i] + "=-1::0:0:0:0:0:0:0");
    }

    // Checks the exact text of set values, including a float that needs an exponent and the brake
    // rows.
    void writeFilledRecordLines()
    {
        const QString path = dir.filePath("filled.cfg");
        LocoData data;
        Fill(data);
        QVERIFY(data.WriteFile(path));
        // The platform's locale encoding: UTF-8 on Linux, the ANSI code page on Windows.
        QTextCodec* locale = QTextCodec::codecForLocale();
        // The bytes are decoded line by line with the locale codec that the writer is expected to
        // use.
        const QByteArray bytes = ReadBytes(path);
        QStringList lines;
        for (const QByteArray& line : FileLines(bytes))
            lines << locale->toUnicode(line);
        QCOMPARE(lines[1], QString("Loconame=DTG:Class 101:Lok"));
        QCOMPARE(lines[2], QString("Version=1.4b"));
        QCOMPARE(lines[3], QString("Autor=Jürgen Ölmann"));
        // mid(4, 5) takes the five number and flag lines that follow Autor.
        QCOMPARE(lines.mid(4, 5), (QStringList{"Display=3", "ConfigTyp=5", "IsEbula=1", "IsDMI=0", "IsDDI=1"}));
        QVERIFY(lines.contains("Hauptschalter=12:MainSwitch:1:0:1:0:0:0:0"));
        QVERIFY(lines.contains("Speedometer=7:SpeedometerKPH:88.25:0:250:0.5:0:300:1"));
        QVERIFY(lines.contains("Zugart=4:Zugart %1 bis %9:2:0:3:0:0:0:0"));
        // 1234567 is written with six significant digits, as 1.23457e+06.
        QVERIFY(lines.contains("HLL=3:BrakePipe:5:0:10:1.23457e+06:-5:100:1"));
        // 77 = 1 + 8 + 68 lines come before the brake rows. Rows are numbered from 0 in table
        // order, and the second row has a single column, so it has four fields.
        QCOMPARE(lines.mid(77), (QStringList{"BRT0=0:50:60:10:20:-1:0:5:6:7:8:9", "BRT1=51:100:80:30"}));
        // The encoded line is matched between two line ends, so a byte-order mark or a shifted
        // encoding would fail the check.
        QVERIFY(bytes.contains(kLineEnd + locale->fromUnicode("Autor=Jürgen Ölmann") + kLineEnd));
    }

    // Writes a filled record and reads it into a fresh one, then compares every field the format
    // keeps.
    void roundTrip()
    {
        const QString path = dir.filePath("roundtrip.cfg");
        LocoData written;
        Fill(written);
        QVERIFY(written.WriteFile(path));

        LocoData read;
        // configName is not part of the file, so reading leaves it as it was set.
        read.configName = "kept";
        QVERIFY(read.ReadFile(path));
        QCOMPARE(read.configName, QString("kept"));
        QCOMPARE(read.Loconame, written.Loconame);
        QCOMPARE(read.Version, written.Version);
        QCOMPARE(read.Autor, written.Autor);
        QCOMPARE(read.Display, 3);
        QCOMPARE(read.ConfigTyp, 5);
        QVERIFY(read.IsEbula && read.IsDDI && !read.IsDMI);
        for (int i = 0; i < LocoData::SlotCount; ++i) {
            // HLL is skipped in the loop because its CtrlSTD loses a digit; it is checked on its
            // own below.
            if (read.Slot(i) == &read.HLL)
                continue;
            CompareSlot(*read.Slot(i), *written.Slot(i));
        }
        // Six significant digits are all the format keeps.
        QCOMPARE(read.HLL.CtrlSTD, 1234570.0f);
        QCOMPARE(read.HLL.CtrlName, QString("BrakePipe"));

        QCOMPARE(read.brakeTable.size(), 2);
        QCOMPARE(read.brakeTable[0].bhFrom, 0);
        QCOMPARE(read.brakeTable[0].bhTo, 50);
        QCOMPARE(read.brakeTable[0].brakeHundredths, 60);
        // The 7 given to AddBrakeTableRow is not in the file, so the row reads back with value -1.
        QCOMPARE(read.brakeTable[0].value, -1);
        QCOMPARE(read.brakeTable[0].columns, written.brakeTable[0].columns);
        QCOMPARE(read.brakeTable[1].columns, QVector<int>{30});
        QCOMPARE(read.GetBrakeTable()[1].value, -1);

        // Every line listed, in the writer's order, with 1000 + line position.
        QCOMPARE(ConfiguredKeys(read), kFileOrder);
        QCOMPARE(read.Hauptschalter.secondId, 1000);
        QCOMPARE(read.Batterieschalter.secondId, 1001);
        QCOMPARE(read.Reverser.secondId, 1007);
        QCOMPARE(read.Sifa_Weg.secondId, 1023);
        QCOMPARE(read.LZB_ML_UE.secondId, 1060);
        QCOMPARE(read.Bremsart.secondId, 1067);
        // The kinds are not part of the file.
        QCOMPARE(read.Hauptschalter.kind, 62);

        // Read into a record that already holds one: same result, nothing stacked up.
        QVERIFY(read.ReadFile(path));
        // A second read replaces configuredSlots and the brake table instead of appending: 68 and
        // 2, not 136 and 4.
        QCOMPARE(read.configuredSlots.size(), 68);
        QCOMPARE(read.brakeTable.size(), 2);
    }

    // Version and Loconame hold a line break followed by text that would read as a brake row and
    // as a Display line.
    void lineBreaksInValuesStayOnOneLine()
    {
        const QString path = dir.filePath("breaks.cfg");
        LocoData written;
        written.Version = "2\nBRT0=1:2:3";
        written.Loconame = "A\r\nDisplay=9";
        written.Spannung.CtrlName = "Volt";
        written.Spannung.CtrlID = 4;
        QVERIFY(written.WriteFile(path));
        LocoData read;
        QVERIFY(read.ReadFile(path));
        // After reading, none of the smuggled lines takes effect: all 68 controller lines are
        // found, there is no brake row, Display stays -1, and no damage is reported.
        QCOMPARE(read.configuredSlots.size(), 68);
        QVERIFY(read.brakeTable.isEmpty());
        QCOMPARE(read.Display, -1);
        QCOMPARE(read.Hauptschalter.CtrlID, -1);
        QCOMPARE(read.Spannung.CtrlID, 4);
        QVERIFY(read.ReadDamage().isEmpty());
    }

    // Controller names as the simulator may report them, ":" included: each comes back whole,
    // with every number in its own field, and the lines after it untouched.
    void controllerNamesRoundTrip_data()
    {
        // Each name goes into Zugkraftvorwahl of a filled record, which is then written and read
        // back.
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Zugkraft";
        QTest::newRow("one colon") << "Zugkraft:Soll";
        QTest::newRow("leading colon") << ":Vorne";
        QTest::newRow("trailing colon") << "Hinten:";
        // Eight numbers after colons: a reader that split the line from the front would take them
        // as the fields.
        QTest::newRow("numbers after colons") << "A:1:2:3:4:5:6:7:8";
        QTest::newRow("colons only") << ":::";
        QTest::newRow("equals and blanks") << " Soll = 5 : Ist ";
        QTest::newRow("empty") << "";
        // This row also sets a NaN value and a negative infinite CtrlSTD, so the number fields
        // themselves are unusual.
        QTest::newRow("odd values") << "Wert:nan";
    }

    void controllerNamesRoundTrip()
    {
        QFETCH(QString, name);
        const QString path = dir.filePath("names.cfg");
        LocoData written;
        Fill(written);
        // Every field holds a number other than its default, so a field shifted by the name's
        // colons shows up in CompareSlot.
        written.Zugkraftvorwahl.FromString("17:x:42.5:-3:250:2.5:10:90:1");
        written.Zugkraftvorwahl.CtrlName = name;
        if (name == "Wert:nan") {
            // Live values the simulator sent: they must not make the name lose its ":".
            written.Zugkraftvorwahl.CtrlValue = std::numeric_limits<float>::quiet_NaN();
            written.Zugkraftvorwahl.CtrlSTD = -std::numeric_limits<float>::infinity();
        }
        QVERIFY(written.WriteFile(path));

        LocoData read;
        QVERIFY(read.ReadFile(path));
        QVERIFY2(read.ReadDamage().isEmpty(), qPrintable(read.ReadDamage().join('\n')));
        CompareSlot(read.Zugkraftvorwahl, written.Zugkraftvorwahl);
        // Zugart follows and Reverser precedes Zugkraftvorwahl in the file, so a name that
        // swallowed a neighbouring line would change one of them.
        CompareSlot(read.Zugart, written.Zugart);
        CompareSlot(read.Reverser, written.Reverser);
        QCOMPARE(read.configuredSlots.size(), 68);
    }

    // Lines of older or other makings read as they always did.
    void controllerLineFields_data()
    {
        // "sound" means that FromString returns true and that the file reader reports nothing for
        // the same text.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("adjust");
        QTest::addColumn<bool>("sound");
        QTest::newRow("nine fields") << "4:Volt:15:0:20:0:0:0:1" << "Volt" << 20 << 1 << true;
        // With eight fields adjust is absent and keeps its old 7, and the line still counts as
        // sound.
        QTest::newRow("eight fields") << "4:Volt:15:0:20:0:0:0" << "Volt" << 20 << 7 << true;
        // Extra parts after the ninth field that are no numbers are tolerated.
        QTest::newRow("parts after the ninth that are no numbers") << "4:Volt:15:0:20:0:0:0:1:x" << "Volt" << 20 << 1
                                                                   << true;
        // The name is taken as "Zug", and "Soll" then stands where a number belongs, so the line
        // is not sound and CtrlMax ends up 0.
        QTest::newRow("colon name of eight fields") << "4:Zug:Soll:15:0:20:0:0:0" << "Zug" << 0 << 0 << false;
        QTest::newRow("number that is none") << "4:Volt:15:0:zwanzig:0:0:0:1" << "Volt" << 0 << 1 << false;
        QTest::newRow("id that is none") << "x:Volt:15:0:20:0:0:0:1" << "Volt" << 20 << 1 << false;
        // Too few fields change nothing: the old name, the CtrlMax of 9 and the adjust of 7 all
        // stay.
        QTest::newRow("short") << "4:Volt" << "Old" << 9 << 7 << false;
    }

    void controllerLineFields()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(int, max);
        QFETCH(int, adjust);
        QFETCH(bool, sound);
        // Start values that differ from every expected result, so an untouched field can be told
        // from a written one.
        VControllerBase slot;
        slot.CtrlName = "Old";
        slot.CtrlMax = 9;
        slot.adjust = 7;
        QCOMPARE(slot.FromString(text), sound);
        QCOMPARE(slot.CtrlName, name);
        QCOMPARE(slot.CtrlMax, max);
        QCOMPARE(slot.adjust, adjust);

        LocoData data;
        // Through the file reader, a line that is not sound gives exactly one damage entry,
        // holding the whole line.
        ReadFromText(data, ("Spannung=" + text + "\n").toUtf8());
        QCOMPARE(data.ReadDamage().isEmpty(), sound);
        if (!sound)
            QCOMPARE(data.ReadDamage(), QStringList{"Spannung=" + text});
    }

    // A name that the file cannot keep is refused with the reason; the old file stays.
    void controllerNameWithLineBreakIsRefused()
    {
        // First writes a sound file, whose bytes must survive the refused write below.
        const QString path = dir.filePath("refused.cfg");
        LocoData old;
        Fill(old);
        QVERIFY(old.WriteFile(path));
        const QByteArray before = ReadBytes(path);

        LocoData data;
        Fill(data);
        data.Spannung.CtrlID = 4;
        // The line break is followed by text that would read as a Hauptschalter line.
        data.Spannung.CtrlName = "Volt\nHauptschalter=5:x:0:0:0:0:0:0:0";
        QString reason;
        // WriteFile returns false and fills the optional reason; the bytes on disk stay the same.
        QVERIFY(!data.WriteFile(path, &reason));
        QCOMPARE(reason, QString("The controller name of Spannung holds a line break, which a configuration file "
                                 "cannot keep"));
        QCOMPARE(ReadBytes(path), before);
    }

    // What the reader cannot take is told, a line at a time; a sound file tells nothing.
    void damage_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("damage");
        // The empty cell in "BRT0=1:2:3:4::6" is not damage.
        QTest::newRow("sound") << QByteArray("Display=3\nIsDDI=1\nBRT0=1:2:3:4::6\nSpannung=4:Volt:15:0:20:0:0:0:1\n")
                               << QStringList{};
        QTest::newRow("display") << QByteArray("Loconame=x\nDisplay=abc\nIsDDI=1\n") << QStringList{"Display=abc"};
        // Each bad line is reported whole, in file order. An empty flag value counts as bad, and
        // the sound IsEbula=1 line is not listed.
        QTest::newRow("flags and type") << QByteArray("IsDDI=ja\nIsDMI=\nConfigTyp=2.5\nIsEbula=1\n")
                                        << QStringList{"IsDDI=ja", "IsDMI=", "ConfigTyp=2.5"};
        QTest::newRow("brake row") << QByteArray("Display=3\nBRT0=1:x:3\n") << QStringList{"BRT0=1:x:3"};
        // When no line at all is recognised, one summary entry stands in for per-line reports.
        QTest::newRow("empty") << QByteArray() << QStringList{"no line of a configuration"};
        QByteArray noise;
        // The same bytes every run, each between 1 and 251, so the text holds no NUL.
        for (int i = 0; i < 3000; ++i)
            noise += char((i * 7919 + 13) % 251 + 1);
        QTest::newRow("random bytes") << noise << QStringList{"no line of a configuration"};
        QByteArray many;
        for (int i = 0; i < 40; ++i)
            many += "Display=" + QByteArray(200, 'x') + "\n";
        // Forty bad lines give only five entries. Each is cut after 80 characters ("Display=" is
        // 8, plus 72 "x") and ends in "...".
        const QString shortened = "Display=" + QString(72, 'x') + "...";
        QTest::newRow("many long lines") << many
                                         << QStringList{shortened, shortened, shortened, shortened, shortened};
    }

    void damage()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, damage);
        const QString path = dir.filePath("damage.cfg");
        WriteBytes(path, text);
        LocoData data;
        QVERIFY(data.ReadFile(path));
        QCOMPARE(data.ReadDamage(), damage);
        // The next read starts afresh.
        WriteBytes(path, "Display=3\n");
        QVERIFY(data.ReadFile(path));
        QVERIFY(data.ReadDamage().isEmpty());
    }

    // Hand-made files: what each line does to a record that already holds values.
    void readLines_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("configured");

        // A header line alone configures no slot, and the brake table is emptied.
        QTest::newRow("only Display") << QByteArray("Display=3\n") << QStringList{};
        // The later Spannung line overwrites the earlier one, and configuredSlots lists both.
        // Spannung's secondId is 1002, from its last position.
        QTest::newRow("same key twice")
            << QByteArray("Spannung=4:Volt:15:0:20:0:0:0:1\nHauptschalter=2:HS:1:0:1:0:0:0:0\n"
                          "Spannung=5:Volt2:16:0:25:1:0:0:0\n")
            << QStringList{"Spannung", "Hauptschalter", "Spannung"};
        // Keys that start with another key are matched whole: LZBDistance_100 does not set
        // LZBDistance.
        QTest::newRow("similar keys") << QByteArray("LZBDistance_100=9:H:3:0:9:0:0:0:0\nPZB85_inv=8:I:1:0:1:0:0:0:0\n")
                                      << QStringList{"LZBDistance_100", "PZB85_inv"};
        // A blank line, a leading blank, lower case, a missing "=" and a leading "#" each make a
        // line that is skipped and configures nothing.
        QTest::newRow("ignored lines")
            << QByteArray("\n hauptschalter=1:a:0:0:0:0:0:0:0\n Spannung=1:a:0:0:0:0:0:0:0\nhauptschalter=1:a:0:0:0:0:0:0:0\n"
                          "Hauptschalter 1:a\n#Spannung=1:a:0:0:0:0:0:0:0\nVersion\nBRT no equals\n")
            << QStringList{};
        // A short line still configures Spannung at position 0, giving secondId 1000, while its
        // values stay as they were.
        QTest::newRow("short controller line") << QByteArray("Spannung=4:Volt\n") << QStringList{"Spannung"};
        QTest::newRow("eight fields") << QByteArray("Hauptschalter=2:HS:1:0:1:0:0:0\n") << QStringList{"Hauptschalter"};
        // The CR is stripped before parsing, so adjust reads as 1, and Display after it is read
        // too.
        QTest::newRow("CRLF") << QByteArray("IsDDI=1\r\nHauptschalter=2:HS:1:0:1:0:0:0:1\r\nDisplay=7\r\n")
                              << QStringList{"Hauptschalter"};
        QTest::newRow("flags") << QByteArray("IsDDI=2\nIsDMI=x\nIsEbula=-1\n") << QStringList{};
        // Rows are taken in file order; the text after "BRT" is not used as an index.
        QTest::newRow("brake rows") << QByteArray("BRT9=5:10:60\nBRT0=1:2:3:4::6\nBRTx=7\n") << QStringList{};
    }

    void readLines()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, configured);
        LocoData data;
        // Preloads the record so the reader must clear configuredSlots and the brake table but
        // leave alone values that no line names.
        Fill(data);
        data.Spannung.FromString("1:Old:2:3:4:5:6:7:1");
        data.Hauptschalter.adjust = 3;
        data.IsDMI = true;
        data.brakeTable.append({1, 1, 1, -1, {}});
        data.configuredSlots.append(&data.Bremsart);
        const QString path = dir.filePath(QString("lines-%1.cfg").arg(QTest::currentDataTag()));
        WriteBytes(path, text);
        QVERIFY(data.ReadFile(path));
        QCOMPARE(ConfiguredKeys(data), configured);

        const QString tag = QTest::currentDataTag();
        // Keys that no line names keep their values.
        if (!configured.contains("Speedometer")) {
            // Speedometer is named by no line, so it keeps Fill's id 7 and the secondId of -1.
            QCOMPARE(data.Speedometer.CtrlID, 7);
            QCOMPARE(data.Speedometer.secondId, -1);
        }
        // Without a BRT line, Fill's two rows and the extra one all go.
        if (!text.contains("BRT"))
            QVERIFY(data.brakeTable.isEmpty());
        if (tag == "only Display") {
            QCOMPARE(data.Display, 3);
            QCOMPARE(data.ConfigTyp, 5);
            QCOMPARE(data.Version, QString("1.4b"));
            QCOMPARE(data.Spannung.CtrlName, QString("Old"));
        } else if (tag == "same key twice") {
            QCOMPARE(data.Spannung.CtrlID, 5);
            QCOMPARE(data.Spannung.CtrlName, QString("Volt2"));
            QCOMPARE(data.Spannung.CtrlMax, 25);
            // adjust is 0, from the ninth field of the second Spannung line.
            QCOMPARE(data.Spannung.adjust, 0);
            QCOMPARE(data.Hauptschalter.secondId, 1001);
            QCOMPARE(data.Spannung.secondId, 1002);
        } else if (tag == "similar keys") {
            QCOMPARE(data.LZBDistance.CtrlID, -1);
            QCOMPARE(data.LZBDistance_100.CtrlID, 9);
            QCOMPARE(data.PZB85.CtrlID, -1);
            QCOMPARE(data.PZB85_inv.CtrlID, 8);
        } else if (tag == "ignored lines") {
            QCOMPARE(data.Hauptschalter.CtrlID, 12);
            QCOMPARE(data.Spannung.CtrlID, 1);
            QCOMPARE(data.Version, QString("1.4b"));
        } else if (tag == "short controller line") {
            QCOMPARE(data.Spannung.CtrlID, 1);
            QCOMPARE(data.Spannung.CtrlName, QString("Old"));
            // These are the preloaded values from "1:Old:2:3:4:5:6:7:1"; only the position in the
            // list is new.
            QCOMPARE(data.Spannung.adjust, 1);
            QCOMPARE(data.Spannung.secondId, 1000);
        } else if (tag == "eight fields") {
            QCOMPARE(data.Hauptschalter.CtrlID, 2);
            // An eight-field line keeps the preloaded adjust of 3.
            QCOMPARE(data.Hauptschalter.adjust, 3);
        } else if (tag == "CRLF") {
            QVERIFY(data.IsDDI);
            QCOMPARE(data.Display, 7);
            QCOMPARE(data.Hauptschalter.adjust, 1);
        } else if (tag == "flags") {
            // "2" and "-1" both read as true, while "x" turns the preloaded true into false.
            QVERIFY(data.IsDDI);
            QVERIFY(!data.IsDMI);
            QVERIFY(data.IsEbula);
        } else if (tag == "brake rows") {
            QCOMPARE(data.brakeTable.size(), 3);
            QCOMPARE(data.brakeTable[0].bhFrom, 5);
            QCOMPARE(data.brakeTable[0].bhTo, 10);
            QCOMPARE(data.brakeTable[0].brakeHundredths, 60);
            QVERIFY(data.brakeTable[0].columns.isEmpty());
            // The empty cell reads as 0.
            QCOMPARE(data.brakeTable[1].columns, (QVector<int>{4, 0, 6}));
            // A row short of fields keeps the missing ones empty.
            QCOMPARE(data.brakeTable[2].bhFrom, 7);
            // A row with only one field keeps -1 in every missing number.
            QCOMPARE(data.brakeTable[2].bhTo, -1);
            QCOMPARE(data.brakeTable[2].brakeHundredths, -1);
        }
    }

    // Without a file, ReadFile returns false and clears configuredSlots, but the brake table and
    // the other values stay.
    void missingFile()
    {
        LocoData data;
        Fill(data);
        data.configuredSlots.append(&data.HLL);
        QVERIFY(!data.ReadFile(dir.filePath("no-such.cfg")));
        QVERIFY(data.configuredSlots.isEmpty());
        QCOMPARE(data.brakeTable.size(), 2);
        QCOMPARE(data.Version, QString("1.4b"));
        QCOMPARE(data.HLL.CtrlID, 3);
    }

    // Truncated at any byte, or plain junk: the reader still says it read the file, takes
    // what is there, and lists one entry per controller line it saw.
    void damagedFiles_data()
    {
        // cut is a byte count; a negative one counts back from the end of the full file.
        QTest::addColumn<int>("cut");
        QTest::newRow("inside the header") << 60;
        QTest::newRow("inside a controller line") << 700;
        QTest::newRow("after the controllers") << -40;
        // An empty file still counts as read.
        QTest::newRow("empty") << 0;
    }

    void damagedFiles()
    {
        QFETCH(int, cut);
        const QString full = dir.filePath("full.cfg");
        LocoData written;
        Fill(written);
        QVERIFY(written.WriteFile(full));
        QByteArray bytes = ReadBytes(full);
        // The row with -40 keeps all but the last 40 bytes.
        bytes.truncate(cut >= 0 ? cut : bytes.size() + cut);
        const QString path = dir.filePath(QString("cut%1.cfg").arg(cut));
        WriteBytes(path, bytes);

        LocoData read;
        read.Bremsart.CtrlName = "untouched";
        // Reading succeeds however the file was cut.
        QVERIFY(read.ReadFile(path));
        int controllerLines = 0;
        // Splitting on '\n' counts lines on both platforms. A line cut in the middle still starts
        // with "key=" and counts, because a short controller line configures its slot.
        for (const QByteArray& line : bytes.split('\n'))
            for (const QString& key : kFileOrder)
                controllerLines += line.startsWith((key + "=").toLatin1()) ? 1 : 0;
        QCOMPARE(read.configuredSlots.size(), controllerLines);
        QCOMPARE(ConfiguredKeys(read), kFileOrder.mid(0, controllerLines));
        // Bremsart is the last controller line, so it only takes the written name when all 68
        // lines are present.
        if (controllerLines < 68)
            QCOMPARE(read.Bremsart.CtrlName, QString("untouched"));
    }

    void junk()
    {
        QByteArray junk;
        // Arbitrary bytes, including NUL, CR and LF.
        for (int i = 0; i < 4096; ++i)
            junk.append(char((i * 7919 + 13) % 256));
        junk += "\nHLL=\xff\xfe:";
        junk += '\0';   // a NUL byte inside a line
        // Fields that are no numbers, that overflow or that are missing: the HLL line is still
        // configured.
        junk += ":nan:99999999999999:-:inf:1e40:x:\n";
        // Both "BRT=" and "BRT1=:::::" become rows. 1e40 is beyond the float range. ConfigTyp=3
        // puts the distance on the metre path.
        junk += "LZBDistance=1:a:1e40:0:0:0:0:0:0\nBRT=\nBRT1=:::::\nConfigTyp=3\n";
        LocoData data;
        ReadFromText(data, junk);
        QCOMPARE(ConfiguredKeys(data), (QStringList{"HLL", "LZBDistance"}));
        QCOMPARE(data.brakeTable.size(), 2);
        // Out-of-range live values give defined answers.
        QCOMPARE(data.GetLzbTargetDistance(), std::numeric_limits<int>::max());
        // A NaN distance gives 0, and the infinite one before it gave the largest int.
        data.LZBDistance.CtrlValue = std::numeric_limits<float>::quiet_NaN();
        QCOMPARE(data.GetLzbTargetDistance(), 0);
    }

    void writeFailures()
    {
        LocoData data;
        const QString blocker = dir.filePath("plainfile");
        WriteBytes(blocker, "x");
        // The parent of the target path is a plain file, so the write cannot succeed.
        QVERIFY(!data.WriteFile(blocker + "/x.cfg"));

        // A folder where the file should be: the rename at the end fails.
        const QString folder = dir.filePath("folder.cfg");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(!data.WriteFile(folder));
        // The folder is still there, and no temporary file with "folder" in its name is left next
        // to it, hidden files included.
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter("folder").size(), 0);
    }

    // A folder the user may not write into: reported, and the old file stays as it was.
    void readOnlyFolder()
    {
        const QString folder = dir.filePath("readonly");
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/loco.cfg";
        LocoData old;
        Fill(old);
        QVERIFY(old.WriteFile(path));
        const QByteArray before = ReadBytes(path);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        // If this probe opens, permissions do not hold for this user and a refusal cannot be
        // shown, so the test skips.
        const bool userCanWriteAnyway = QFile(folder + "/probe").open(QIODevice::WriteOnly);
        LocoData changed;
        changed.Version = "2";
        const bool written = changed.WriteFile(path);
        // Permissions are restored before any check can leave the test, so the temporary folder
        // can still be removed.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (userCanWriteAnyway)
            QSKIP("this user writes into read-only folders");
        QVERIFY(!written);
        QCOMPARE(ReadBytes(path), before);
        // Neither a temporary file nor the probe is left behind, only the old file.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"loco.cfg"});
    }

    // A disk that fills up while writing: reported, and the previous file survives whole.
    void fullDiskKeepsOldFile()
    {
#ifdef Q_OS_LINUX
        const QString path = dir.filePath("full-disk.cfg");
        LocoData old;
        Fill(old);
        // The old file is written before the limit is set.
        QVERIFY(old.WriteFile(path));
        const QByteArray before = ReadBytes(path);

        LocoData bigger;
        Fill(bigger);
        // Two hundred extra rows make the new file much larger than the old one.
        for (int i = 0; i < 200; ++i)
            bigger.AddBrakeTableRow({i, i, i, -1, {1, 2, 3, 4, 5, 6, 7, 8, 9}});
        rlimit saved;
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // process.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        // Any write at or past 1024 bytes into a file fails from here on.
        small.rlim_cur = 1024;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        const bool written = bigger.WriteFile(path);
        // Limit and handler are restored before the checks, so a failing check cannot leave them
        // set for later tests.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        QVERIFY(!written);
        QCOMPARE(ReadBytes(path), before);
#else
        QSKIP("needs a file-size limit");
#endif
    }

    void brakeLookup_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("expected");
        // Rows (0..50, 60: 10, 20) and (40..100, 80: 30, empty).
        QTest::newRow("both rows match, later wins") << 45 << 1 << 30;
        // The later row's -1 cell wins over the first row's 20.
        QTest::newRow("later empty cell wins") << 45 << 2 << -1;
        QTest::newRow("first row only") << 20 << 2 << 20;
        QTest::newRow("lower edge") << 0 << 1 << 10;
        // Ranges are inclusive, so 50 also lies in the later row, whose second column is -1.
        QTest::newRow("upper edge first row") << 50 << 2 << -1;
        QTest::newRow("upper edge last row") << 100 << 1 << 30;
        QTest::newRow("just below") << -1 << 1 << -1;
        QTest::newRow("just above") << 101 << 1 << -1;
        QTest::newRow("far outside") << 200 << 1 << -1;
        // Column 0 and a column past every row both give -1.
        QTest::newRow("column 0") << 20 << 0 << -1;
        QTest::newRow("column past the row") << 20 << 3 << -1;
    }

    void brakeLookup()
    {
        QFETCH(int, value);
        QFETCH(int, column);
        QFETCH(int, expected);
        LocoData data;
        data.AddBrakeTableRow({0, 50, 60, -1, {10, 20}});
        data.AddBrakeTableRow({40, 100, 80, -1, {30, -1}});
        QCOMPARE(data.LookupBrakeTable(value, column), expected);
    }

    void brakeFilter()
    {
        LocoData data;
        data.AddBrakeTableRow({0, 100, 60, -1, {0, 5}});
        data.AddBrakeTableRow({101, 200, 70, -1, {-1, 0, 1, 2, 3, 4, 5, 6, 7}});
        // A cell holding 0 reads as -1, and 50 matches only the first row.
        QCOMPARE(data.LookupBrakeTable(50, 1), -1);
        // A column of 0, a negative one, or one past all nine columns gives no rows.
        QCOMPARE(data.FilterBrakeTable(0).size(), 0);
        QCOMPARE(data.FilterBrakeTable(-3).size(), 0);
        QCOMPARE(data.FilterBrakeTable(10).size(), 0);

        // For column 1, the first row holds 0 and is dropped; the second holds -1 and is kept.
        const QVector<BrakeTableRow> first = data.FilterBrakeTable(1);
        QCOMPARE(first.size(), 1);   // an entry of 0 drops the row, an empty cell does not
        QCOMPARE(first[0].bhFrom, 101);
        QCOMPARE(first[0].bhTo, 200);
        QCOMPARE(first[0].brakeHundredths, 70);
        QCOMPARE(first[0].value, -1);
        // A result row carries the chosen cell in value and has no columns.
        QVERIFY(first[0].columns.isEmpty());
        // For column 2, the first row gives 5, and the second row, whose cell is 0, is dropped.
        const QVector<BrakeTableRow> second = data.FilterBrakeTable(2);
        QCOMPARE(second.size(), 1);
        QCOMPARE(second[0].value, 5);
        // The table itself is not touched.
        QCOMPARE(data.GetBrakeTable()[0].columns, (QVector<int>{0, 5}));
    }

    void controllerIdsAndValues()
    {
        LocoData data;
        // With no configured slot the list is an empty string.
        QCOMPARE(data.GetControllerIdList(), QString());
        ReadFromText(data, "Spannung=12:V:0:0:0:0:0:0:0\nHLL=-1:none:0:0:0:0:0:0:0\n"
                           "Oberstrom=3:A:0:0:0:0:0:0:0\nHBL=12:V:0:0:0:0:0:0:0\n");
        // The HLL id of -1 is left out, and the repeated 12 is kept, in line order.
        QCOMPARE(data.GetControllerIdList(), QString("12:3:12"));
        data.Speedometer.CtrlID = 3;   // bound to a controller but named by no line

        QVector<VControllerBase> values = {VControllerBase("V", 12, 0, 0), VControllerBase("A", 3, 0, 0),
                                           VControllerBase("none", -1, 0, 0), VControllerBase("X", 99, 0, 0)};
        values[0].CtrlValue = 15.5f;
        values[1].CtrlValue = -2;
        values[2].CtrlValue = 7;
        values[3].CtrlValue = 8;
        values[1].CtrlMax = 99;
        // Values go to configured slots by CtrlID, and only CtrlValue is copied.
        data.UpdateControllerValues(values);
        QCOMPARE(data.Spannung.CtrlValue, 15.5f);
        QCOMPARE(data.HBL.CtrlValue, 15.5f);
        QCOMPARE(data.Oberstrom.CtrlValue, -2.0f);
        // The CtrlMax of 99 in the incoming value is not taken.
        QCOMPARE(data.Oberstrom.CtrlMax, 0);
        // Speedometer is bound to 3 but not configured, so it keeps 0.
        QCOMPARE(data.Speedometer.CtrlValue, 0.0f);
        // The unassigned slot is configured with id -1, so it takes the value of id -1.
        QCOMPARE(data.HLL.CtrlValue, 7.0f);
        for (int i = 0; i < LocoData::SlotCount; ++i)
            QVERIFY(data.Slot(i)->CtrlValue != 8.0f);   // no slot uses controller 99

        // Of two values for one id the later one counts; slots without a value keep theirs.
        QVector<VControllerBase> twice = {VControllerBase("V", 12, 0, 0), VControllerBase("A", 3, 0, 0),
                                          VControllerBase("V", 12, 0, 0)};
        twice[0].CtrlValue = 1;
        twice[1].CtrlValue = 5;
        twice[2].CtrlValue = 2;
        data.UpdateControllerValues(twice);
        // Of the two values for id 12, the later one (2) reaches both slots bound to 12.
        QCOMPARE(data.Spannung.CtrlValue, 2.0f);
        QCOMPARE(data.HBL.CtrlValue, 2.0f);
        QCOMPARE(data.Oberstrom.CtrlValue, 5.0f);
        QCOMPARE(data.HLL.CtrlValue, 7.0f);

        // The same from (id, value) pairs.
        data.UpdateControllerValues(LocoData::IdValues{{3, 4.0f}, {12, 6.0f}, {99, 8.0f}, {12, 9.0f}});
        // Pairs follow the same rules: the later 9 beats 6, and id 99 reaches no slot.
        QCOMPARE(data.Spannung.CtrlValue, 9.0f);
        QCOMPARE(data.HBL.CtrlValue, 9.0f);
        QCOMPARE(data.Oberstrom.CtrlValue, 4.0f);
        QCOMPARE(data.HLL.CtrlValue, 7.0f);

        LocoData empty;
        ReadFromText(empty, "HLL=-1:none:0:0:0:0:0:0:0\n");
        // The only configured slot has id -1, so the list is empty.
        QCOMPARE(empty.GetControllerIdList(), QString());
    }

    // The list is kept between calls; it must follow every way the configured ids change.
    void controllerIdListFollowsTheSlots()
    {
        LocoData data;
        ReadFromText(data, "Spannung=12:V:0:0:0:0:0:0:0\nOberstrom=3:A:0:0:0:0:0:0:0\n");
        QCOMPARE(data.GetControllerIdList(), QString("12:3"));
        // Changing the id of a configured slot directly must change the list.
        data.Oberstrom.CtrlID = 40;
        QCOMPARE(data.GetControllerIdList(), QString("12:40"));
        // An id of -1 drops the slot from the list.
        data.Spannung.CtrlID = -1;
        QCOMPARE(data.GetControllerIdList(), QString("40"));
        data.Spannung.CtrlID = 12;
        // A pointer appended by hand counts like one the reader added.
        data.configuredSlots.append(&data.HBL);
        data.HBL.CtrlID = 7;
        QCOMPARE(data.GetControllerIdList(), QString("12:40:7"));
        data.configuredSlots.removeFirst();
        QCOMPARE(data.GetControllerIdList(), QString("40:7"));
        // The same ids in another order are another request.
        std::swap(data.configuredSlots[0], data.configuredSlots[1]);
        // After the swap, the same ids in the other order give "7:40".
        QCOMPARE(data.GetControllerIdList(), QString("7:40"));
        // A new read replaces the whole list.
        ReadFromText(data, "HLL=5:X:0:0:0:0:0:0:0\n");
        QCOMPARE(data.GetControllerIdList(), QString("5"));
        data.configuredSlots.clear();
        QCOMPARE(data.GetControllerIdList(), QString());
    }

    void lzbNumbers_data()
    {
        QTest::addColumn<int>("configTyp");
        QTest::addColumn<QString>("bindings");   // "key=id:value" separated by blanks
        QTest::addColumn<int>("distance");
        QTest::addColumn<int>("speed");

        // 2.5 km plus 3 hundreds: 2500 + 300 = 2800. A bar of 0 does not count.
        QTest::newRow("5 km and hundreds") << 5 << "LZBDistance=1:2.5 LZBDistance_100=2:3 LZBBalken=3:0" << 2800 << 0;
        // A bar of 12.5 wins and gives 1250.
        QTest::newRow("5 bar wins") << 5 << "LZBDistance=1:2.5 LZBDistance_100=2:3 LZBBalken=3:12.5" << 1250 << 0;
        // A bar of 40 does not win: the result is 2500, from the kilometres alone.
        QTest::newRow("5 bar at 40") << 5 << "LZBDistance=1:2.5 LZBBalken=3:40" << 2500 << 0;
        // 12 km gives 9900.
        QTest::newRow("5 far") << 5 << "LZBDistance=1:12 LZBBalken=3:0" << 9900 << 0;
        // Unbound slots are ignored even though they hold values.
        QTest::newRow("5 unassigned") << 5 << "LZBDistance=-1:2 LZBBalken=-1:12.5" << 9900 << 0;
        // The distance is cut (1234.9 gives 1234) while the speed is rounded (79.5 gives 80).
        QTest::newRow("3 metres") << 3 << "LZBDistance=1:1234.9 LZBTargetSpeed=4:79.5" << 1234 << 80;
        // -2.5 rounds to -2.
        QTest::newRow("3 negative speed") << 3 << "LZBTargetSpeed=4:-2.5" << 9900 << -2;
        QTest::newRow("3 speed rounds") << 3 << "LZBTargetSpeed=4:79.49" << 9900 << 79;
        // A speed below the int range gives the smallest int.
        QTest::newRow("3 speed far below") << 3 << "LZBTargetSpeed=4:-3e9" << 9900 << std::numeric_limits<int>::min();
        // -3.7 is cut to -3. The three digit slots give 160, and LZBTargetSpeed's 55 is not used.
        QTest::newRow("6 digits") << 6 << "LZBDistance=1:-3.7 LZBTargetSpeedH=5:1 LZBTargetSpeedZ=6:6 "
                                          "LZBTargetSpeedE=7:9 LZBTargetSpeed=4:55" << -3 << 160;
        // With the hundreds slot unbound, the speed falls back to LZBTargetSpeed.
        QTest::newRow("6 without hundreds") << 6 << "LZBTargetSpeedH=-1:1 LZBTargetSpeed=4:55" << 9900 << 55;
        QTest::newRow("3 ignores digits") << 3 << "LZBTargetSpeedH=5:1 LZBTargetSpeedZ=6:6" << 9900 << 0;
        QTest::newRow("4 nothing") << 4 << "LZBDistance=1:100 LZBBalken=3:12" << 9900 << 0;
        // With an unset type the distance is 9900, but the speed still reads 55.
        QTest::newRow("unset") << -1 << "LZBDistance=1:100 LZBTargetSpeed=4:55" << 9900 << 55;
    }

    void lzbNumbers()
    {
        QFETCH(int, configTyp);
        QFETCH(QString, bindings);
        QFETCH(int, distance);
        QFETCH(int, speed);
        LocoData data;
        data.ConfigTyp = configTyp;
        // Each item reads "key=id:value" and binds that slot directly, without a file.
        for (const QString& item : bindings.split(' ')) {
            const QStringList keyRest = item.split('=');
            const QStringList idValue = keyRest[1].split(':');
            // An unknown key fails here rather than setting nothing.
            VControllerBase* slot = data.SlotByKey(keyRest[0]);
            QVERIFY(slot != nullptr);
            slot->CtrlID = idValue[0].toInt();
            slot->CtrlValue = idValue[1].toFloat();
        }
        QCOMPARE(data.GetLzbTargetDistance(), distance);
        QCOMPARE(data.GetLzbTargetSpeed(), speed);
    }

    void lzbLamps_data()
    {
        QTest::addColumn<int>("configTyp");
        QTest::addColumn<int>("lampId");
        QTest::addColumn<float>("lamp");
        QTest::addColumn<int>("invId");
        QTest::addColumn<float>("inv");
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("state");
        // The state column as the rows show it: 0 off, 1 lit, 2 inverted.
        QTest::newRow("off") << 1 << 1 << 0.0f << 2 << 0.0f << false << 0;
        QTest::newRow("lit") << 6 << 1 << 1.0f << 2 << 0.0f << true << 1;
        QTest::newRow("inverted") << 3 << 1 << 0.0f << 2 << 1.0f << false << 2;
        // A lit lamp beats its inverted slot: 0.5 and 1 give 1.
        QTest::newRow("both") << 5 << 1 << 0.5f << 2 << 1.0f << true << 1;
        // An unbound lamp slot is ignored, so the inverted slot alone gives 2.
        QTest::newRow("unassigned lamp") << 2 << -1 << 1.0f << 2 << 1.0f << false << 2;
        QTest::newRow("unassigned both") << 2 << -1 << 1.0f << -1 << 1.0f << false << 0;
        // Negative values read as off.
        QTest::newRow("negative") << 2 << 1 << -1.0f << 2 << -1.0f << false << 0;
        // Types 0, -1 and 7 give every lamp off, whatever the slots hold.
        QTest::newRow("type 0") << 0 << 1 << 1.0f << 2 << 1.0f << false << 0;
        QTest::newRow("type unset") << -1 << 1 << 1.0f << 2 << 1.0f << false << 0;
        QTest::newRow("type 7") << 7 << 1 << 1.0f << 2 << 1.0f << false << 0;
    }

    void lzbLamps()
    {
        QFETCH(int, configTyp);
        QFETCH(int, lampId);
        QFETCH(float, lamp);
        QFETCH(int, invId);
        QFETCH(float, inv);
        QFETCH(bool, on);
        QFETCH(int, state);
        LocoData data;
        data.ConfigTyp = configTyp;
        // All plain lamp slots share one id and value, so their answers must agree.
        for (VControllerBase* slot : {&data.LZBPanelStatus, &data.LZB_ML_B, &data.LZB_ML_ENDE, &data.LZB_ML_G,
                                      &data.LZB_ML_S}) {
            slot->CtrlID = lampId;
            slot->CtrlValue = lamp;
        }
        for (VControllerBase* slot : {&data.LZB_ML_G_inv, &data.LZB_ML_S_inv}) {
            slot->CtrlID = invId;
            slot->CtrlValue = inv;
        }
        QCOMPARE(data.IsLzbPanelOn(), on);
        QCOMPARE(data.IsLzbLampB(), on);
        QCOMPARE(data.IsLzbLampEnde(), on);
        QCOMPARE(int(data.GetLzbLampG()), state);
        QCOMPARE(int(data.GetLzbLampS()), state);
        // The lamps are independent of each other.
        data.LZB_ML_S.CtrlValue = 0;
        // Clearing S and its inverted slot must leave G as it was.
        data.LZB_ML_S_inv.CtrlValue = 0;
        QCOMPARE(int(data.GetLzbLampG()), state);
        QCOMPARE(int(data.GetLzbLampS()), 0);
    }
};

LOKARION_TEST_MAIN(TestLocoData)
#include "tst_LocoData.moc"
