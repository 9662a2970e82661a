/*
 * Tests TSInterfaceDll against a fake controller library that it loads from prepared simulator
 * folders, checking both the return code and the text each method rewrites in place. A shared
 * FakeRailDriver for the "full" folder is reset before every test; tests seed it through its
 * setters, then construct the interface on that folder. Rows whose variant folder starts with
 * "no_" load a second fake on that folder instead, and expect different codes and texts. Each
 * data-driven test pairs a *_data function, which declares columns and rows, with a test that
 * fetches the row values by column name. A QSignalSpy on sigDebugString records the message and
 * number Connect emits.
 */
#include "FakeRailDriver.h"
#include "TSInterfaceDll.h"
#include "TestMain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <limits>

// The library interface against the fake controller library, loaded from folders laid out
// like the simulator's.
class TestTSInterfaceDll : public QObject
{
    Q_OBJECT

    FakeRailDriver fake{"full"};

    // Three controllers with limits and current values.
    void SetUpThreeControllers(FakeRailDriver& lib)
    {
        // Position in this "::"-separated list becomes the controller id, so Regulator is 0,
        // Reverser 1 and TrainBrake 2, as the expected strings in controllerLists show.
        lib.SetControllerNames("Regulator::Reverser::TrainBrake");
        // Each row holds kinds 0, 1 and 2 for one id: current value, minimum and maximum. The
        // lists expect the limits truncated toward zero, so Regulator's -1.5 and 1.9 come out as
        // -1 and 1, and TrainBrake's 100.7 as 100.
        const float limits[3][3] = {{0.25f, -1.5f, 1.9f}, {0, -1, 1}, {0.5f, 0, 100.7f}};
        for (int id = 0; id < 3; ++id)
            for (int kind = 0; kind < 3; ++kind)
                lib.SetControllerValue(id, kind, limits[id][kind]);
    }

private slots:
    // The member fake keeps its state between test functions, so it is cleared here before each
    // one runs.
    void init() { fake.Reset(); }

    void fileNamesPerPlatform()
    {
#ifdef Q_OS_WIN
        // Windows names end in .dll; other platforms add a lib prefix and end in .so. The legacy
        // names drop the 64.
        QCOMPARE(TSInterfaceDll::LibraryFileName(), QString("/plugins/RailDriver64.dll"));
        QCOMPARE(TSInterfaceDll::LegacyLibraryFileName(), QString("/plugins/RailDriver.dll"));
#else
        QCOMPARE(TSInterfaceDll::LibraryFileName(), QString("/plugins/libRailDriver64.so"));
        QCOMPARE(TSInterfaceDll::LegacyLibraryFileName(), QString("/plugins/libRailDriver.so"));
#endif
    }

    void notLoaded_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("reason");
        // An empty reason passes the contains() check for any message, so this row tests only the
        // prefix, the level and the placeholder texts.
        QTest::newRow("no library in folder") << FakeRailDriver::EmptySimulatorFolder() << "";
        QTest::newRow("empty setting") << "" << "No simulator folder is set";
        QTest::newRow("relative folder") << "fakesimulators/full" << "is not an absolute path";
        QTest::newRow("missing folder") << FakeRailDriver::SimulatorFolder("does-not-exist") << "is not an absolute path";
    }

    // A library that is not there answers 2 everywhere; Connect says why in the log.
    void notLoaded()
    {
        QFETCH(QString, folder);
        QFETCH(QString, reason);
        // The relative row must not load even where that relative folder does exist.
        const QString previous = QDir::currentPath();
        // QFileInfo::absolutePath drops the last path part, so for a folder ending in
        // fakesimulators/full this moves to the parent of fakesimulators. From there the relative
        // row "fakesimulators/full" does exist, which proves it is rejected for being relative.
        QDir::setCurrent(QFileInfo(FakeRailDriver::SimulatorFolder()).absolutePath() + "/..");
        TSInterfaceDll dll(folder);
        // The working directory is restored right after construction, and IsLoaded is checked
        // after that, so these rows expect the load decision to be made in the constructor.
        QDir::setCurrent(previous);
        QVERIFY(!dll.IsLoaded());

        QSignalSpy log(&dll, &TSInterfaceBase::sigDebugString);
        QString text = "127.0.0.1;47812";
        QCOMPARE(dll.Connect(text), int(TSInterfaceBase::LibraryNotLoaded));
        // Connect returns LibraryNotLoaded without touching the address text.
        QCOMPARE(text, QString("127.0.0.1;47812"));
        QCOMPARE(log.count(), 1);
        const QString line = log.at(0).at(0).toString();
        QVERIFY2(line.startsWith("(InterfaceDLL) - RailDriver library not loaded. "), qPrintable(line));
        QVERIFY2(line.contains(reason), qPrintable(line));
        // The second signal argument is 3 here, while a successful load in connect() reports 1.
        QCOMPARE(log.at(0).at(1).toInt(), 3);

        struct Case {
            int (TSInterfaceDll::*op)(QString&);
            QString expected;
        };
        // Each call must return LibraryNotLoaded. The list and value getters keep the input "in";
        // the others overwrite it with a fixed placeholder, in lower or upper case depending on
        // the method.
        const Case cases[] = {
            {&TSInterfaceDll::GetTrainData, "no result"},
            {&TSInterfaceDll::GetControllerList, "in"},
            {&TSInterfaceDll::GetControllerListValues, "in"},
            {&TSInterfaceDll::GetControllerValues, "in"},
            {&TSInterfaceDll::GetControllerValue, "in"},
            {&TSInterfaceDll::SetControllerValue, "no result"},
            {&TSInterfaceDll::GetLocoName, "NO RESULT"},
            {&TSInterfaceDll::IsLocoChanged, "NO RESULT"},
        };
        for (const Case& c : cases) {
            QString t = "in";
            QCOMPARE((dll.*c.op)(t), int(TSInterfaceBase::LibraryNotLoaded));
            QCOMPARE(t, c.expected);
        }
        QCOMPARE(dll.Disconnect(), int(TSInterfaceBase::LibraryNotLoaded));
        // Disconnect must not reach the library when nothing is loaded.
        QCOMPARE(fake.CallCount("SetRailDriverConnected"), 0);
    }

    void connect_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("connected") << "full" << false << 0 << "CONNECTED";
        // The library refusing gives code 1 and leaves the text as it was.
        QTest::newRow("library says not connected") << "full" << true << 1 << "in";
        QTest::newRow("no SetRailDriverConnected") << "no_SetRailDriverConnected" << false << 4 << "in";
        // With that function absent, a refusal goes unseen and Connect still reports 0 and
        // CONNECTED.
        QTest::newRow("no GetRailDriverConnected") << "no_GetRailDriverConnected" << true << 0 << "CONNECTED";
    }

    void connect()
    {
        QFETCH(QString, variant);
        QFETCH(bool, refuse);
        QFETCH(int, code);
        QFETCH(QString, text);
        // A separate fake for the row's variant folder; resetting it first keeps state from
        // earlier rows out.
        FakeRailDriver lib(variant);
        lib.Reset();
        lib.SetRefuseConnect(refuse);
        TSInterfaceDll dll(FakeRailDriver::SimulatorFolder(variant));
        QVERIFY(dll.IsLoaded());
        QSignalSpy log(&dll, &TSInterfaceBase::sigDebugString);
        QString t = "in";
        QCOMPARE(dll.Connect(t), code);
        QCOMPARE(t, text);
        QCOMPARE(log.count(), 1);
        // Only the load message is expected, logged once, with no extra line from Connect itself.
        QCOMPARE(log.at(0).at(0).toString(), QString("(InterfaceDLL) - RailDriver library loaded"));
        QCOMPARE(log.at(0).at(1).toInt(), 1);
    }

    void disconnectTellsTheLibrary()
    {
        TSInterfaceDll dll(FakeRailDriver::SimulatorFolder());
        QString t;
        // An empty text is enough for Connect to succeed.
        QCOMPARE(dll.Connect(t), 0);
        QVERIFY(fake.IsConnected());
        QCOMPARE(dll.Disconnect(), 0);
        QVERIFY(!fake.IsConnected());
    }

    void controllerLists_data()
    {
        QTest::addColumn<int>("op"); // 0 "::", 1 ";", 2 with values
        QTest::addColumn<QString>("expected");
        // Each controller is written as id, name, minimum and maximum, each followed by the
        // separator, including the last. The values row inserts the current value after the
        // maximum, in shortest form: 0.25, 0 and 0.5.
        QTest::newRow("groups") << 0 << "0::Regulator::-1::1::1::Reverser::-1::1::2::TrainBrake::0::100::";
        QTest::newRow("semicolon") << 1 << "0;Regulator;-1;1;1;Reverser;-1;1;2;TrainBrake;0;100;";
        QTest::newRow("values") << 2
                                << "0::Regulator::-1::1::0.25::1::Reverser::-1::1::0::2::TrainBrake::0::100::0.5::";
    }

    // Ids are positions in the name list; limits are truncated toward zero.
    void controllerLists()
    {
        QFETCH(int, op);
        QFETCH(QString, expected);
        SetUpThreeControllers(fake);
        TSInterfaceDll dll(FakeRailDriver::SimulatorFolder());
        QString text = "Controller List";
        // op selects the method: 0 the "::" list, 1 the semicolon list, anything else the list
        // with values.
        const int code = op == 0 ? dll.GetControllerList(text)
                                 : op == 1 ? dll.GetControllerListSemicolon(text) : dll.GetControllerListValues(text);
        QCOMPARE(code, 0);
        QCOMPARE(text, expected);
    }

    void controllerListJson()
    {
        SetUpThreeControllers(fake);
        TSInterfaceDll dll(FakeRailDriver::SimulatorFolder());
        QString text;
        QCOMPARE(dll.GetControllerListJson(text), 0);
        // The JSON is an indented object whose "controller" array holds one object per controller
        // with integer ID, Min and Max and a string Name.
        QVERIFY(text.contains('\n')); // indented
        const QJsonArray list = QJsonDocument::fromJson(text.toUtf8()).object().value("controller").toArray();
        QCOMPARE(list.size(), 3);
        QCOMPARE(list.at(2).toObject().value("ID").toInt(), 2);
        QCOMPARE(list.at(2).toObject().value("Name").toString(), QString("TrainBrake"));
        QCOMPARE(list.at(2).toObject().value("Min").toInt(), 0);
        QCOMPARE(list.at(2).toObject().value("Max").toInt(), 100);
    }

    void controllerListOddNames_data()
    {
        QTest::addColumn<QByteArray>("names");
        QTest::addColumn<bool>("null");
        QTest::addColumn<QString>("expected");
        // A trailing "::" yields a third, empty name with id 2. Limits that were never set come
        // out as 0.
        QTest::newRow("trailing separator") << QByteArray("A::B::") << false << "0::A::0::0::1::B::0::0::2::::0::0::";
        QTest::newRow("no separators") << QByteArray("Just one name") << false << "0::Just one name::0::0::";
        QTest::newRow("utf-8") << QByteArray("T\xc3\xbcr") << false << QString::fromUtf8("0::T\xc3\xbcr::0::0::");
        // A null name pointer still returns 0, but it empties the text.
        QTest::newRow("null pointer") << QByteArray() << true << "";
    }

    void controllerListOddNames()
    {
        QFETCH(QByteArray, names);
        QFETCH(bool, null);
        QFETCH(QString, expected);
        fake.SetControllerNames(null ? nullptr : names.constData());
        TSInterfaceDll dll(FakeRailDriver::SimulatorFolder());
        QString text = "Controller List";
        QCOMPARE(dll.GetControllerList(text), 0);
        QCOMPARE(text, expected);
    }

    // Limits far outside int, infinities and NaN from the library end in numbers, never in
    // undefined conversions.
    void absurdLimits()
    {
        fake.SetControllerNames("A::B::C");
        const float inf = std::numeric_limits<float>::infinity();
        // Kinds 1 and 2 are the minimum and maximum. The expected list shows -1e30 and -inf
        // clamped to -2147483648, 1e30 and inf clamped to 2147483647, NaN turned into 0, and -2.9
        // truncated to -2.
        fake.SetControllerValue(0, 1, -1e30f);
        fake.SetControllerValue(0, 2, 1e30f);
        fake.SetControllerValue(1, 1, -inf);
        fake.SetControllerValue(1, 2, inf);
        fake.SetControllerValue(2, 1, std::numeric_limits<float>::quiet_NaN());
        fake.SetControllerValue(2, 2, -2.9f);
        TSInterfaceDll dll(FakeRailDriver::SimulatorFolder());
        QString text;
        QCOMPARE(dll.GetControllerList(text), 0);
        QCOMPARE(text, QString("0::A::-2147483648::2147483647::1::B::-2147483648::2147483647::2::C::0::-2::"));
        // A value of 1e20 under id 406 must appear clamped to 2147483647 in the train data.
        fake.SetControllerValue(406, 0, 1e20f);
        QCOMPARE(dll.GetTrainData(text), 0);
        QVERIFY2(text.contains(":2147483647:"), qPrintable(text));
    }

    void missingFunctions_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("in");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("out");
        // These indices select entries in the ops array of missingFunctions, so both must keep the
        // same order.
        enum { List, Semicolon, Json, Values, ValuesOf, Value, Set, Loco, Changed, Train };
        const QString gcl = "no_GetControllerList";
        const QString gcv = "no_GetControllerValue";
        const QString fni = "FUNCTION NOT IMPLEMENTED";
        QTest::newRow("list without list") << gcl << int(List) << "in" << 5 << fni;
        QTest::newRow("semicolon without list") << gcl << int(Semicolon) << "in" << 5 << fni;
        QTest::newRow("json without list") << gcl << int(Json) << "in" << 5 << fni;
        QTest::newRow("list values without list") << gcl << int(Values) << "in" << 5 << fni;
        // Without GetControllerValue, both list forms still return 0 but with an empty text. The
        // JSON form returns 0 and leaves "in" untouched.
        QTest::newRow("list without values") << gcv << int(List) << "in" << 0 << "";
        QTest::newRow("semicolon without values") << gcv << int(Semicolon) << "in" << 0 << "";
        QTest::newRow("json without values") << gcv << int(Json) << "in" << 0 << "in";
        QTest::newRow("values of ids") << gcv << int(ValuesOf) << "1:2" << 5 << fni;
        QTest::newRow("one value") << gcv << int(Value) << "1;0" << 5 << fni;
        // Train data answers 4 and "no result" here, unlike the 5 and FUNCTION NOT IMPLEMENTED of
        // the value getters.
        QTest::newRow("train data") << gcv << int(Train) << "in" << 4 << "no result";
        QTest::newRow("set value") << "no_SetControllerValue" << int(Set) << "5:0.5" << 5 << fni;
        QTest::newRow("loco name") << "no_GetLocoName" << int(Loco) << "in" << 4 << "NO RESULT";
        // A missing change query still returns 0, with NO RESULT as its text.
        QTest::newRow("loco changed") << "no_GetRailSimLocoChanged" << int(Changed) << "in" << 0 << "NO RESULT";
    }

    void missingFunctions()
    {
        QFETCH(QString, variant);
        QFETCH(int, op);
        QFETCH(QString, in);
        QFETCH(int, code);
        QFETCH(QString, out);
        FakeRailDriver lib(variant);
        lib.Reset();
        SetUpThreeControllers(lib);
        lib.SetLocoName("BR 101");
        TSInterfaceDll dll(FakeRailDriver::SimulatorFolder(variant));
        QVERIFY(dll.IsLoaded());
        using Op = int (TSInterfaceDll::*)(QString&);
        const Op ops[] = {&TSInterfaceDll::GetControllerList,       &TSInterfaceDll::GetControllerListSemicolon,
                          &TSInterfaceDll::GetControllerListJson,   &TSInterfaceDll::GetControllerListValues,
                          &TSInterfaceDll::GetControllerValues,     &TSInterfaceDll::GetControllerValue,
                          &TSInterfaceDll::SetControllerValue,      &TSInterfaceDll::GetLocoName,
                          &TSInterfaceDll::IsLocoChanged,           &TSInterfaceDll::GetTrainData};
        QString text = in;
        // Calls the method chosen by the row's op through a pointer to member and compares the
        // code and the rewritten text.
        QCOMPARE((dll.*ops[op])(text), code);
        QCOMPARE(text, out);
    }

    void controllerValues_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        // Ids are ":"-separated, and each answer is id:value followed by "::". The value 123456.78
        // is printed with six significant digits, giving 123457.
        QTest::newRow("two ids") << "3:7" << "3:0.5::7:123457::";
        QTest::newRow("empty text is id 0") << "" << "0:-2.25::";
        // "x:7:" splits into "x", "7" and an empty field; both the non-number and the empty field
        // become id 0, so three entries come back.
        QTest::newRow("ids that are no numbers") << "x:7:" << "0:-2.25::7:123457::0:-2.25::";
    }

    void controllerValues()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        fake.SetControllerValue(0, 0, -2.25f);
        fake.SetControllerValue(3, 0, 0.5f);
        fake.SetControllerValue(7, 0, 123456.78f);
        TSInterfaceDll dll(FakeRailDriver::SimulatorFolder());
        QString text = in;
        QCOMPARE(dll.GetControllerValues(text), 0);
        QCOMPARE(text, out);
    }

    void oneControllerValue_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("out");
        // The input is id;kind separated by a semicolon; kind 2 returns the stored 1e6, which is
        // printed as 1e+06.
        QTest::newRow("maximum") << "3;2" << 0 << "1e+06";
        QTest::newRow("value") << "3;0" << 0 << "0.5";
        // Any field count other than two answers 5 and FUNCTION NOT IMPLEMENTED.
        QTest::newRow("one field") << "3" << 5 << "FUNCTION NOT IMPLEMENTED";
        QTest::newRow("three fields") << "3;0;1" << 5 << "FUNCTION NOT IMPLEMENTED";
    }

    void oneControllerValue()
    {
        QFETCH(QString, in);
        QFETCH(int, code);
        QFETCH(QString, out);
        fake.SetControllerValue(3, 0, 0.5f);
        fake.SetControllerValue(3, 2, 1e6f);
        TSInterfaceDll dll(FakeRailDriver::SimulatorFolder());
        QString text = in;
        QCOMPARE(dll.GetControllerValue(text), code);
        QCOMPARE(text, out);
    }

    void setValue_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("out");
        QTest::addColumn<int>("id");
        QTest::addColumn<float>("value");
        // A valid "id:value" pair returns 0 and echoes the input after "Set CtrlValue: ". Every
        // malformed form returns 6 and "no result".
        QTest::newRow("id and value") << "5:0.5" << 0 << "Set CtrlValue: 5:0.5" << 5 << 0.5f;
        QTest::newRow("negative") << "12:-1" << 0 << "Set CtrlValue: 12:-1" << 12 << -1.0f;
        QTest::newRow("one field") << "5" << 6 << "no result" << -1 << 0.0f;
        QTest::newRow("three fields") << "5:0.5:1" << 6 << "no result" << -1 << 0.0f;
        QTest::newRow("id no number") << "x:0.5" << 6 << "no result" << -1 << 0.0f;
        // An empty value is rejected here, unlike GetControllerValues, where an empty id becomes
        // 0.
        QTest::newRow("value no number") << "5:" << 6 << "no result" << -1 << 0.0f;
    }

    // Only a well-formed pair reaches the simulator.
    void setValue()
    {
        QFETCH(QString, in);
        QFETCH(int, code);
        QFETCH(QString, out);
        QFETCH(int, id);
        QFETCH(float, value);
        TSInterfaceDll dll(FakeRailDriver::SimulatorFolder());
        QString text = in;
        QCOMPARE(dll.SetControllerValue(text), code);
        QCOMPARE(text, out);
        // An id of -1 in a row means the library must receive no call at all.
        QCOMPARE(fake.SetCallCount(), id < 0 ? 0 : 1);
        if (id >= 0) {
            int gotId = -1;
            float gotValue = 0;
            // Reads the first call the fake recorded, to check the id and the float as the library
            // received them.
            QVERIFY(fake.SetCall(0, &gotId, &gotValue));
            QCOMPARE(gotId, id);
            QCOMPARE(gotValue, value);
        }
    }

    void locoName()
    {
        TSInterfaceDll dll(FakeRailDriver::SimulatorFolder());
        fake.SetLocoName("DB BR 101 \xc3\x84");
        QString text = "Get Loco Name";
        QCOMPARE(dll.GetLocoName(text), 0);
        // The library's bytes are decoded as UTF-8.
        QCOMPARE(text, QString::fromUtf8("DB BR 101 \xc3\x84"));
        // A null answer is a failed call, not a loco called "".
        fake.SetLocoName(nullptr);
        // Code 4 and NO RESULT, and the previous name is overwritten.
        QCOMPARE(dll.GetLocoName(text), 4);
        QCOMPARE(text, QString("NO RESULT"));
    }

    void locoChanged()
    {
        TSInterfaceDll dll(FakeRailDriver::SimulatorFolder());
        QString text;
        // The text input is ignored; only the library's flag picks IS_CHANGED or NOT_CHANGED.
        fake.SetLocoChanged(true);
        QCOMPARE(dll.IsLocoChanged(text), 0);
        QCOMPARE(text, QString("IS_CHANGED"));
        fake.SetLocoChanged(false);
        QCOMPARE(dll.IsLocoChanged(text), 0);
        QCOMPARE(text, QString("NOT_CHANGED"));
    }

    void trainData_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("expected");
        // Without GetRailSimValue, only six fields come back, and the decimals are shortened to
        // six significant digits, so 51.2345678 becomes 51.2346.
        QTest::newRow("six fields") << "no_GetRailSimValue" << "48.5:51.2346:-0.0125:13:5:59";
        // With the full library, the first three fields carry seven decimals, the clock fields
        // stay whole, and three more fields follow.
        QTest::newRow("nine fields") << "full" << "48.5000000:51.2345695:-0.0125000:13:5:59:88.75:0.25:1e+07";
    }

    // Clock fields are truncated toward zero; the speed is written positive.
    void trainData()
    {
        QFETCH(QString, variant);
        QFETCH(QString, expected);
        FakeRailDriver lib(variant);
        lib.Reset();
        // Matching values against the expected strings: ids 400, 401, 404, 406, 407 and 408 fill
        // the first six fields in that order. Fields 4 to 6 drop fractions: 13.99 gives 13 and 5.5
        // gives 5.
        lib.SetControllerValue(400, 0, 48.5f);
        lib.SetControllerValue(401, 0, 51.2345678f);
        lib.SetControllerValue(404, 0, -0.0125f);
        lib.SetControllerValue(406, 0, 13.99f);
        lib.SetControllerValue(407, 0, 5.5f);
        lib.SetControllerValue(408, 0, 59.0f);
        // Keys 30, 2 and 7 fill fields seven to nine. The -88.749 under key 30 loses its sign and
        // appears as 88.75, and 1e7 appears as 1e+07.
        lib.SetRailSimValue(30, -88.749f);
        lib.SetRailSimValue(2, 0.25f);
        lib.SetRailSimValue(7, 1e7f);
        TSInterfaceDll dll(FakeRailDriver::SimulatorFolder(variant));
        QString text = "Get TrainData";
        QCOMPARE(dll.GetTrainData(text), 0);
        QCOMPARE(text, expected);
    }

    void notProvided()
    {
        TSInterfaceDll dll(FakeRailDriver::SimulatorFolder());
        QString text = "1:2:3:4:5:6:7:8";
        // Both calls return 5 and leave the text unchanged.
        QCOMPARE(dll.WriteTrainDataIntern(text), 5);
        QCOMPARE(text, QString("1:2:3:4:5:6:7:8"));
        QCOMPARE(dll.SendCommand(text), 5);
        QCOMPARE(text, QString("1:2:3:4:5:6:7:8"));
    }
};

// The macro supplies main for this test class. The .moc include after it is needed because the
// Q_OBJECT class is declared in this .cpp file.
LOKARION_TEST_MAIN(TestTSInterfaceDll)
#include "tst_TSInterfaceDll.moc"
