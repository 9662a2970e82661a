/*
 * Tests how ControllerList turns the "::"-separated controller text into VControllerBase records
 * and display lines, and how it updates, looks up, replaces and saves them. It also tests
 * VControllerBase's colon-separated ToString/FromString form. ParseList builds the list from
 * groups of four fields (id, name, min, max), and UpdateValues then writes values by position from
 * groups of five. MinimalInterface overrides only the required methods, which shows what
 * TSInterfaceBase's defaults return and that ErrorText gives each code a distinct text.
 */
#include "ControllerList.h"
#include "TSInterfaceBase.h"
#include "TestMain.h"

#include <QSet>
#include <QTemporaryDir>

// An interface that provides only what every interface must; the rest are the defaults.
class MinimalInterface : public TSInterfaceBase
{
public:
    int Connect(QString&) override { return Done; }
    int Disconnect() override { return Done; }
    int GetTrainData(QString&) override { return Done; }
    int GetControllerList(QString&) override { return Done; }
    int GetControllerListJson(QString&) override { return NotImplemented; }
    int GetControllerListSemicolon(QString&) override { return NotImplemented; }
    int GetLocoName(QString&) override { return Done; }
};

class TestControllerList : public QObject
{
    Q_OBJECT

private slots:
    void parseList_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QList<int>>("ids");
        // Each group of four fields, id::name::min::max, gives one controller and one line of the
        // form "name min:X max:Y".
        QTest::newRow("two") << "0::Regulator::0::1::1::Reverser::-1::1::"
                             << QStringList{"Regulator min:0 max:1", "Reverser min:-1 max:1"} << QList<int>{0, 1};
        // Three fields make no group, so nothing is added.
        QTest::newRow("three fields") << "0::Regulator::0::" << QStringList{} << QList<int>{};
        QTest::newRow("empty") << "" << QStringList{} << QList<int>{};
        QTest::newRow("no separators") << "garbage text" << QStringList{} << QList<int>{};
        // The second group lacks its max, so it is dropped and gets no line.
        QTest::newRow("trailing partial group") << "3::A::0::5::4::B::"
                                                << QStringList{"A min:0 max:5"} << QList<int>{3};
        // Fields that are no numbers read as 0, for the id, min and max alike.
        QTest::newRow("numbers that are not numbers") << "x::A::y::z::" << QStringList{"A min:0 max:0"}
                                                      << QList<int>{0};
        // The name is copied literally, so "%2 %1" are not treated as QString::arg place markers.
        QTest::newRow("place markers in a name") << "7::Brake %2 %1::-3::9::"
                                                 << QStringList{"Brake %2 %1 min:-3 max:9"} << QList<int>{7};
    }

    void parseList()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QFETCH(QList<int>, ids);
        ControllerList list;
        // Passing true clears the list before adding.
        list.ParseList(text, true);
        QCOMPARE(list.GetLines(), lines);
        QList<int> got;
        for (const VControllerBase& c : list.GetControllers())
            got << c.CtrlID;
        QCOMPARE(got, ids);
    }

    void parseListAppendsOrClears()
    {
        ControllerList list;
        list.ParseList("0::A::0::1::", true);
        // Passing false appends to what is already there; the next call with true replaces both
        // entries.
        list.ParseList("1::B::0::1::", false);
        QCOMPARE(list.GetNames(), (QStringList{"A", "B"}));
        list.ParseList("2::C::0::1::", true);
        QCOMPARE(list.GetNames(), QStringList{"C"});
        list.Clear();
        QCOMPARE(list.Count(), 0);
    }

    void updateValuesByPosition()
    {
        ControllerList list;
        list.ParseList("0::A::0::1::1::B::0::1::2::C::0::1::", true);
        // Ids equal to Count or negative are ignored; an incomplete group is not used.
        list.UpdateValues("1::B::0::1::0.75::3::X::0::1::9::-1::Y::0::1::9::2::C::0::1::");
        const QVector<VControllerBase> all = list.GetControllers();
        QCOMPARE(all[0].CtrlValue, 0.0f);
        QCOMPARE(all[1].CtrlValue, 0.75f);
        QCOMPARE(all[2].CtrlValue, 0.0f);
    }

    void findById()
    {
        ControllerList list;
        list.ParseList("7::A::0::1::7::B::0::2::", true);
        VControllerBase found("untouched", 99, 0, 0);
        // When no controller matches, the out parameter keeps its old content.
        QVERIFY(!list.FindById(8, found));
        QCOMPARE(found.CtrlName, QString("untouched"));
        // Two controllers carry id 7; the first one, A, is returned.
        QVERIFY(list.FindById(7, found));
        QCOMPARE(found.CtrlName, QString("A"));
    }

    void hasId_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("has");
        const QString byPosition = "0::A::0::1::1::B::0::1::";
        const QString other = "7::A::0::1::2::B::0::1::";
        QTest::newRow("at its position") << byPosition << 1 << true;
        QTest::newRow("past the end") << byPosition << 2 << false;
        QTest::newRow("negative") << byPosition << -1 << false;
        QTest::newRow("elsewhere") << other << 7 << true;
        // In "other", position 1 holds id 2, and no controller has id 1.
        QTest::newRow("position holds another id") << other << 1 << false;
        // Id 2 sits at position 1 and is found by searching, even though position 2 lies past the
        // end.
        QTest::newRow("position holds another, found later") << other << 2 << true;
        QTest::newRow("empty list") << QString() << 0 << false;
    }

    void hasId()
    {
        QFETCH(QString, list);
        QFETCH(int, id);
        QFETCH(bool, has);
        ControllerList controllers;
        controllers.ParseList(list, true);
        QCOMPARE(controllers.HasId(id), has);
    }

    void replaceOutsideIsIgnored()
    {
        ControllerList list;
        list.ParseList("0::A::0::1::", true);
        // Positions outside 0..Count-1 are ignored and the list is left unchanged.
        list.Replace(1, VControllerBase("B", 1, 0, 1));
        list.Replace(-1, VControllerBase("B", 1, 0, 1));
        QCOMPARE(list.GetNames(), QStringList{"A"});
        list.Replace(0, VControllerBase("B", 1, 0, 1));
        QCOMPARE(list.GetNames(), QStringList{"B"});
    }

    void saveToFile()
    {
        QTemporaryDir dir;
        ControllerList list;
        list.ParseList("0::Regulator::0::1::1::Reverser::-1::1::", true);
        QVERIFY(list.SaveToFile(dir.filePath("loco.txt")));
        QFile file(dir.filePath("loco.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Each line ends in "\n", the last one included.
        QCOMPARE(file.readAll(), QByteArray("Regulator min:0 max:1\nReverser min:-1 max:1\n"));
        // Saving returns false when the target folder does not exist.
        QVERIFY(!list.SaveToFile(dir.filePath("missing/loco.txt")));
    }

    void fromString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The record starts with adjust 3 so that a missing ninth field visibly keeps it.
        QTest::newRow("eight fields") << "5:Throttle:0.5:0:1:0:0:100" << "5:Throttle:0.5:0:1:0:0:100:3";
        QTest::newRow("nine fields") << "5:Throttle:0.5:0:1:0:0:100:1" << "5:Throttle:0.5:0:1:0:0:100:1";
        // Seven fields are too few: the record reads as id -1 with an empty name and zeros, while
        // adjust is still 3.
        QTest::newRow("seven fields") << "5:Throttle:0.5:0:1:0:0" << "-1::0:0:0:0:0:0:3";
        // Trailing fields that are no numbers are dropped before the seven numbers are taken.
        QTest::newRow("extra fields that are no numbers ignored") << "1:A:2:3:4:5:6:7:1:x:y" << "1:A:2:3:4:5:6:7:1";
        // Seven numbers follow the name: what stands before them belongs to it.
        QTest::newRow("name with colons") << "1:Zugkraft:Soll:2:3:4:5:6:7:1" << "1:Zugkraft:Soll:2:3:4:5:6:7:1";
        // The last seven numbers here are 4:5:6:7:1:99:99, so "A:2:3" is the name and the text
        // comes back unchanged.
        QTest::newRow("name ending in numbers") << "1:A:2:3:4:5:6:7:1:99:99" << "1:A:2:3:4:5:6:7:1:99:99";
        // Fields that are no numbers all read as 0, adjust included; only the name B is kept.
        QTest::newRow("no numbers") << "a:B:c:d:e:f:g:h:i" << "0:B:0:0:0:0:0:0:0";
    }

    void fromString()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        VControllerBase controller;
        controller.adjust = 3;
        controller.secondId = 1004;
        controller.FromString(text);
        QCOMPARE(controller.ToString(), expected);
        // FromString leaves secondId alone, whatever the field count.
        QCOMPARE(controller.secondId, 1004);
    }

    void toStringNumberForms()
    {
        VControllerBase controller("Name", 2, -1, 1);
        controller.CtrlValue = 0.25f;
        controller.CtrlSTD = 1000000.0f;
        // Floats are written in short form, 0.25 as is and 1000000 as "1e+06"; fields not set read
        // 0.
        QCOMPARE(controller.ToString(), QString("2:Name:0.25:-1:1:1e+06:0:0:0"));
        VControllerBase withColon("A:B", 3, 0, 1);
        VControllerBase reread;
        // A colon in the name survives ToString and FromString, because the name is found from the
        // numeric fields around it.
        QVERIFY(reread.FromString(withColon.ToString()));
        QCOMPARE(reread.CtrlName, QString("A:B"));
        QCOMPARE(reread.CtrlMax, 1);
        VControllerBase marked("Brake %1 %3", 4, 0, 2);
        marked.CtrlValue = 0.5f;
        QCOMPARE(marked.ToString(), QString("4:Brake %1 %3:0.5:0:2:0:0:0:0"));
        // The single-int constructor sets kind.
        QCOMPARE(VControllerBase(62).kind, 62);
        QCOMPARE(VControllerBase().GetWriteCommand(), QString("not implemented"));
    }

    void interfaceDefaultsLeaveTheText()
    {
        MinimalInterface iface;
        const QString job = "Get something";
        QString text = job;
        // Each default returns NotImplemented and leaves its text argument as it was.
        QCOMPARE(iface.IsLocoChanged(text), int(TSInterfaceBase::NotImplemented));
        QCOMPARE(iface.GetControllerListValues(text), int(TSInterfaceBase::NotImplemented));
        QCOMPARE(iface.WriteTrainDataIntern(text), int(TSInterfaceBase::NotImplemented));
        QCOMPARE(text, job);
        // Each code has a text of its own for the log.
        QSet<QString> texts;
        // Codes 0 to 6, plus -1 and 7 outside that range, give nine texts, all different and none
        // empty.
        for (int code = 0; code <= 6; ++code)
            texts << TSInterfaceBase::ErrorText(code);
        texts << TSInterfaceBase::ErrorText(-1) << TSInterfaceBase::ErrorText(7);
        QVERIFY(!texts.contains(QString()));
        QCOMPARE(texts.size(), 9);
    }
};

LOKARION_TEST_MAIN(TestControllerList)
#include "tst_ControllerList.moc"
