#include "GeoHelpers.h"
#include "LocoData.h"
#include "PlanFiles.h"
#include "ScriptedLoco.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

class TestScriptedLoco : public QObject
{
    Q_OBJECT

private:
    static QString WriteScript(QTemporaryFile& file, const QByteArray& text)
    {
        if (!file.open())
            qFatal("no temporary file");
        file.write(text);
        file.close();
        return file.fileName();
    }

private slots:
    // The BR 145 script and its configuration: the configuration's controllers are the
    // script's, and it opens the BR 145 MTD (display 1, MTD flag).
    void br145ScriptAndConfiguration()
    {
        ScriptedLoco loco;
        QString error;
        QVERIFY2(loco.Load(BR145_SCRIPT, &error), qPrintable(error));
        QCOMPARE(loco.LocoName(), QString("DB BR 145:Expert"));
        LocoData config;
        QVERIFY(config.ReadFile(BR145_CONFIG));
        QCOMPARE(config.Display, 1);
        QVERIFY(config.IsDMI);
        QCOMPARE(config.configuredSlots.size(), LocoData::SlotCount);
        const QString list = loco.ControllerList();
        for (const char* key : {"Hauptschalter", "StromabnehmerStatus", "Spannung", "Oberstrom", "Beschleunigungsmesser",
                                "Zugart", "PZB_wach"}) {
            const VControllerBase* slot = config.SlotByKey(key);
            QVERIFY2(list.contains(QString("%1::%2::").arg(slot->CtrlID).arg(slot->CtrlName)), key);
        }
        QCOMPARE(loco.Values("2:3:4:5:6"), QString("2:1::3:1::4:15::5:280::6:180::"));
        // The entry's category reaches the script; the vigilance key is held from 60 s on.
        QCOMPARE(loco.SetValue(QString("%1:2").arg(config.Zugart.CtrlID)), QString("set: 7:2"));
        QCOMPARE(loco.Values("7:8"), QString("7:2::8:0::"));
        const auto timed = loco.TimedStatements();
        QVERIFY(!timed.isEmpty());
        QCOMPARE(timed.last().seconds, 60.0);
        QVERIFY(loco.Apply(timed.last().statement));
        QCOMPARE(loco.Values(QString::number(config.PZB_wach.CtrlID)), QString("8:1::"));
        // The tools' assignment file gives the script's loco this configuration.
        QVector<LocoAssignment> assignments;
        QVERIFY(LocoData::ReadLocoAssignments(TOOLS_LOCOS_CFG, assignments));
        bool assigned = false;
        for (const LocoAssignment& entry : assignments)
            assigned |= entry.fileName == "br145.cfg" && entry.locos.contains(loco.LocoName());
        QVERIFY(assigned);
    }

    // The BR 442 script and its configuration: display 10 with the "DTG" lamp rules and the
    // MFA flag; the lamps' controllers are the script's and change over time.
    void br442ScriptAndConfiguration()
    {
        ScriptedLoco loco;
        QString error;
        QVERIFY2(loco.Load(BR442_SCRIPT, &error), qPrintable(error));
        QCOMPARE(loco.LocoName(), QString("DB BR 442:Expert"));
        LocoData config;
        QVERIFY(config.ReadFile(BR442_CONFIG));
        QCOMPARE(config.Display, 10);
        QCOMPARE(config.ConfigTyp, 3);
        QVERIFY(config.IsDDI);
        const QString list = loco.ControllerList();
        for (const char* key : {"Hauptschalter", "Speedometer", "Beschleunigungsmesser", "PZB_Active", "PZB85",
                                "PZB1000Hz", "Sifa_Weg"}) {
            const VControllerBase* slot = config.SlotByKey(key);
            QVERIFY2(slot->CtrlID != -1, key);
            QVERIFY2(list.contains(QString("%1::%2::").arg(slot->CtrlID).arg(slot->CtrlName)), key);
        }
        QCOMPARE(loco.Values("2:7:8:11"), QString("2:1::7:80::8:1::11:1::"));
        QVERIFY(loco.TimedStatements().size() >= 8);
        QVector<LocoAssignment> assignments;
        QVERIFY(LocoData::ReadLocoAssignments(TOOLS_LOCOS_CFG, assignments));
        bool assigned = false;
        for (const LocoAssignment& entry : assignments)
            assigned |= entry.fileName == "br442.cfg" && entry.locos.contains(loco.LocoName());
        QVERIFY(assigned);
    }

    // The timetable editor's script: the train moves north every 10 s, the clock going along.
    void timetableScriptMovesTheTrain()
    {
        ScriptedLoco loco;
        QString error;
        QVERIFY2(loco.Load(TIMETABLE_SCRIPT, &error), qPrintable(error));
        QCOMPARE(loco.LocoName(), QString("DB BR 101:Expert"));
        QVERIFY(loco.TrainData().startsWith("50.1:8.2:0.5:12:30:15:"));
        const auto timed = loco.TimedStatements();
        QCOMPARE(timed.size(), 5);
        QCOMPARE(timed.first().seconds, 10.0);
        QVERIFY(loco.Apply(timed.first().statement));
        QVERIFY(loco.TrainData().startsWith("50.103:8.2:0.6:12:30:25:"));
        QCOMPARE(loco.TrainData().split(':').size(), 17);
    }

    // The ÖBB 8090 script and its configuration: display 8, family 1, every bound slot on one
    // of the script's controllers, assigned in locos.cfg.
    void oebb8090ScriptAndConfiguration()
    {
        ScriptedLoco loco;
        QString error;
        QVERIFY2(loco.Load(OEBB8090_SCRIPT, &error), qPrintable(error));
        QCOMPARE(loco.LocoName(), QString("OeBB 8090:Expert"));
        LocoData config;
        QVERIFY(config.ReadFile(OEBB8090_CONFIG));
        QCOMPARE(config.Display, 8);
        QCOMPARE(config.ConfigTyp, 1);
        QVERIFY(config.IsDDI);
        const QString list = loco.ControllerList();
        int bound = 0;
        for (int i = 0; i < LocoData::SlotCount; ++i) {
            const VControllerBase* slot = config.Slot(i);
            if (slot->CtrlID == -1)
                continue;
            ++bound;
            QVERIFY2(list.contains(QString("%1::%2::").arg(slot->CtrlID).arg(slot->CtrlName)),
                     qPrintable(LocoData::SlotKey(i)));
        }
        QCOMPARE(bound, 18);
        QCOMPARE(loco.Values("3:4:5"), QString("3:80::4:120::5:1::"));
        QVERIFY(loco.TimedStatements().size() >= 10);
        QVector<LocoAssignment> assignments;
        QVERIFY(LocoData::ReadLocoAssignments(TOOLS_LOCOS_CFG, assignments));
        bool assigned = false;
        for (const LocoAssignment& entry : assignments)
            assigned |= entry.fileName == "oebb8090.cfg" && entry.locos.contains(loco.LocoName());
        QVERIFY(assigned);
    }

    // The ES44AC script, its configuration (display 100, MFA flag, the eight slots of the US
    // screen on the script's controllers) and its plan: the scripted positions reach the
    // rows the README names.
    void es44acScriptConfigurationAndPlan()
    {
        ScriptedLoco loco;
        QString error;
        QVERIFY2(loco.Load(ES44AC_SCRIPT, &error), qPrintable(error));
        QCOMPARE(loco.LocoName(), QString("US ES44AC:Expert"));
        LocoData config;
        QVERIFY(config.ReadFile(ES44AC_CONFIG));
        QCOMPARE(config.Display, 100);
        QVERIFY(config.IsDDI);
        const QString list = loco.ControllerList();
        for (const char* key : {"Speedometer", "Zugkraftvorwahl", "Reverser", "TrainBrakeCylinderBar", "HLL", "HBL",
                                "LocoBrakeCylinderBar", "Beschleunigungsmesser"}) {
            const VControllerBase* slot = config.SlotByKey(key);
            QVERIFY2(slot->CtrlID != -1, key);
            QVERIFY2(list.contains(QString("%1::%2::").arg(slot->CtrlID).arg(slot->CtrlName)), key);
        }
        QCOMPARE(config.Beschleunigungsmesser.adjust, 1);
        QCOMPARE(config.Beschleunigungsmesser.CtrolOverMax, 100);
        QCOMPARE(config.Beschleunigungsmesser.CtrlMax, 200);
        QVector<LocoAssignment> assignments;
        QVERIFY(LocoData::ReadLocoAssignments(TOOLS_LOCOS_CFG, assignments));
        bool assigned = false;
        for (const LocoAssignment& entry : assignments)
            assigned |= entry.fileName == "es44ac.cfg" && entry.locos.contains(loco.LocoName());
        QVERIFY(assigned);

        TrainTimeTable plan;
        QVERIFY(ReadTimeTable(ES44AC_PLAN, plan, false));
        QCOMPARE(plan.Entries.size(), 6);
        // Start, after 20 s and after 40 s: the first, third and fifth row, within the
        // default tolerance of 50 m and no nearer to another row.
        QStringList positions{loco.TrainData()};
        for (const ScriptedLoco::Timed& statement : loco.TimedStatements()) {
            if (statement.statement.startsWith("train ")) {
                QVERIFY(loco.Apply(statement.statement));
                positions << loco.TrainData();
            }
        }
        QCOMPARE(positions.size(), 3);
        for (int i = 0; i < positions.size(); ++i) {
            const QStringList fields = positions.at(i).split(':');
            for (int row = 0; row < plan.Entries.size(); ++row) {
                const float km = GreatCircleDistance(plan.Entries[row].Lat, plan.Entries[row].Lon, fields[0].toFloat(),
                                                     fields[1].toFloat());
                QCOMPARE(km <= 0.05f, row == 2 * i);
            }
        }
    }

    void exampleScriptGivesBridgeAnswers()
    {
        ScriptedLoco loco;
        QString error;
        QVERIFY2(loco.Load(EXAMPLE_SCRIPT, &error), qPrintable(error));
        QCOMPARE(loco.LocoName(), QString("DB BR 101:Expert"));
        QVERIFY(loco.ControllerList().startsWith("0::Regulator::0::1::1::Reverser::-1::1::"));
        QCOMPARE(loco.ControllerList().count("::"), 6 * 4);
        QCOMPARE(loco.TrainData().split(':').size(), 17);
        QCOMPARE(loco.Values("3:4:9"), QString("3:1::4:420::9:0::"));
        QCOMPARE(loco.TimedStatements().size(), 2);
        QCOMPARE(loco.TimedStatements().at(1).seconds, 40.0);

        // A write-back shows in the next poll; a timed statement changes the loco.
        QCOMPARE(loco.SetValue("3:0.5"), QString("set: 3:0.5"));
        QCOMPARE(loco.Values("3"), QString("3:0.5::"));
        QCOMPARE(loco.SetValue("3"), QString("not set: 3"));
        QVERIFY(loco.Apply(loco.TimedStatements().at(1).statement));
        QCOMPARE(loco.LocoName(), QString("DB ICE 3"));

        // A new connection starts the script from its beginning: written values and timed
        // statements are undone, the timed statements themselves stay to be run again.
        const QString list = "0::Regulator::0::1::1::Reverser::-1::1::";
        loco.Restart();
        QCOMPARE(loco.LocoName(), QString("DB BR 101:Expert"));
        QCOMPARE(loco.Values("3:4:9"), QString("3:1::4:420::9:0::"));
        QVERIFY(loco.ControllerList().startsWith(list));
        QCOMPARE(loco.ControllerList().count("::"), 6 * 4);
        QCOMPARE(loco.TrainData(), QString("50.1:8.2:0.5:12:30:15:0:0:0:IC 2013::0:9:169:300:200:400"));
        QCOMPARE(loco.TimedStatements().size(), 2);
    }

    // Every script of tests/tools is a loco as the simulator lists one: at least the five
    // controllers below which the program takes the list for "no train yet" and polls nothing.
    void everyScriptHasARealControllerList()
    {
        const QDir tools = QFileInfo(EXAMPLE_SCRIPT).absoluteDir();
        const QStringList scripts = tools.entryList({"*.loco"}, QDir::Files);
        QVERIFY(scripts.size() >= 10);
        for (const QString& name : scripts) {
            ScriptedLoco loco;
            QString error;
            QVERIFY2(loco.Load(tools.filePath(name), &error), qPrintable(name + ": " + error));
            const int controllers = loco.ControllerList().count("::") / 4;
            QVERIFY2(controllers >= 5, qPrintable(QString("%1: %2 controllers").arg(name).arg(controllers)));
            // Every timed statement too: a loco change keeps the list.
            for (const ScriptedLoco::Timed& step : loco.TimedStatements())
                QVERIFY(loco.Apply(step.statement));
            QCOMPARE(loco.ControllerList().count("::") / 4, controllers);
        }
    }

    // The README's road-map walkthrough: the train moves north every 10 s and then stops;
    // the example timetable beside it is one the EbuLa's choice page lists and loads.
    void roadMapScriptAndExampleTimetable()
    {
        ScriptedLoco loco;
        QString error;
        QVERIFY2(loco.Load(ROADMAP_SCRIPT, &error), qPrintable(error));
        QCOMPARE(loco.LocoName(), QString("DB BR 101:Expert"));
        double latitude = loco.TrainData().section(':', 0, 0).toDouble();
        QCOMPARE(latitude, 50.1);
        const auto timed = loco.TimedStatements();
        QCOMPARE(timed.size(), 6);
        for (int i = 0; i < 5; ++i) {
            QVERIFY(loco.Apply(timed.at(i).statement));
            const double next = loco.TrainData().section(':', 0, 0).toDouble();
            QVERIFY2(next > latitude, qPrintable(loco.TrainData()));
            QCOMPARE(loco.TrainData().section(':', 1, 1), QString("8.2"));
            latitude = next;
        }
        QVERIFY(loco.Apply(timed.last().statement));
        QCOMPARE(loco.Values("5"), QString("5:0::"));

        TrainTimeTable header;
        QVERIFY(ReadTimeTable(EXAMPLE_TIMETABLE, header, true));
        QCOMPARE(header.ScheduleID, QString("RB 34"));
        QCOMPARE(header.Description, QString("Regionalbahn\nHalt in allen Bahnhöfen"));
        TrainTimeTable table;
        QVERIFY(ReadTimeTable(EXAMPLE_TIMETABLE, table, false));
        QCOMPARE(table.Entries.size(), 5);
        QCOMPARE(table.Entries.last().Station, QString("Friedberg"));
        QCOMPARE(table.Entries.at(2).Type, int(Haltestelle));
        // Written back by the program, it is the same file.
        QFile file(EXAMPLE_TIMETABLE);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(TimeTableBytes(table), file.readAll());
    }

    void badLineRejectsWholeScript_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::newRow("unknown keyword") << QByteArray("loco A\nspeed 30\n");
        QTest::newRow("controller without name") << QByteArray("controller 0 0 1\n");
        QTest::newRow("value not a number") << QByteArray("value 3 on\n");
        QTest::newRow("train of 9 fields") << QByteArray("train 1:2:3:4:5:6:7:8:9\n");
        QTest::newRow("timed bad statement") << QByteArray("loco A\nat 5 loco\n");
        QTest::newRow("timed without seconds") << QByteArray("at soon loco B\n");
    }
    void badLineRejectsWholeScript()
    {
        QFETCH(QByteArray, script);
        QTemporaryFile file;
        ScriptedLoco loco;
        QString error;
        QVERIFY(!loco.Load(WriteScript(file, script), &error));
        QVERIFY(!error.isEmpty());
        // Nothing of it was taken over.
        QCOMPARE(loco.LocoName(), QString("Scripted Loco"));
        QVERIFY(loco.ControllerList().isEmpty());
    }
};

LOKARION_TEST_MAIN(TestScriptedLoco)
#include "tst_ScriptedLoco.moc"
