// The main window's connection end to end: the real LokarionMain (offscreen) with its real
// worker thread, against the fake controller library (a real shared library) and the fake
// bridge (a real TCP server in its own thread).

#include "AppSettings.h"
#include "FakeBridge.h"
#include "FakeRailDriver.h"
#include "LocoData.h"
#include "DisplayOpener.h"
#include "LokarionMain.h"
#include "NotFollowingVeil.h"
#include "QuickBridgeTimings.h"
#include "RunningDistanceFile.h"
#include "TSClientThread.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "ValueBar.h"
#include "WidgetMTD_BR145.h"
#include "Speedometer.h"
#include "WebTestHooks.h"
#include "WebTestServer.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QThread>
#include <atomic>
#include <memory>

namespace {
// Generous: a loaded machine must not turn a slow pass into a failure.
constexpr int Patience = 15000;
// The loco name is asked for every 5000 ms; a change shows within two requests.
constexpr int LocoChangePatience = 15000;

// Six controllers, so the list counts as complete; the library's ids are the positions.
const char* const sixControllers = "Regulator::Reverser::TrainBrake::VirtualMainSwitch::Ammeter::SpeedometerKPH";

// The same six controllers as the bridge sends them: "id::name::min::max::" per controller.
const char* const sixBridgeControllers =
    "0::Regulator::0::1::1::Reverser::-1::1::2::TrainBrake::0::1::3::VirtualMainSwitch::0::1::"
    "4::Ammeter::0::1000::5::SpeedometerKPH::0::300::";

void WriteTextFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

QByteArray ReadTextFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A configuration in the work folder: main switch on controller 3, voltage and line
// current both on controller 4, the rest without controller.
void WriteConfiguration(const QString& fileName, bool withMfa)
{
    LocoData config;
    config.Loconame = fileName;
    config.IsDDI = withMfa;
    config.IsDMI = false;
    config.Display = 1;
    config.SlotByKey("Hauptschalter")->CtrlID = 3;
    config.SlotByKey("Spannung")->CtrlID = 4;
    config.SlotByKey("Oberstrom")->CtrlID = 4;
    QDir().mkpath(TestSettingsFile::WorkFolder() + "/lococonfig");
    QVERIFY(config.WriteFile(TestSettingsFile::WorkFolder() + "/lococonfig/" + fileName));
}

// "BR101" for the loco "DB BR 101:Expert", "ICE" for "DB ICE 3".
void WriteAssignments()
{
    WriteConfiguration("br101.cfg", true);
    WriteConfiguration("ice.cfg", false);
    QVector<LocoAssignment> list;
    list.append({"BR101", "br101.cfg", {"DB BR 101:Expert"}});
    list.append({"ICE", "ice.cfg", {"DB ICE 3"}});
    QVERIFY(LocoData::WriteLocoAssignments(TestSettingsFile::WorkFolder() + "/locos.cfg", list));
}

QString DistPath(const QString& locoName)
{
    return RunningDistanceFile::PathFor(TestSettingsFile::WorkFolder(), locoName);
}
}

class TestMainRoad : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<LokarionMain> window;
    std::unique_ptr<FakeRailDriver> library;
    WebTestServer https{WebTestServer::Mode::Https};

    LokarionMain* Make(const QVariantMap& settings)
    {
        QVariantMap all = {{"logging/level", 0}, {"interface/updateinterval", 100}};
        for (auto it = settings.cbegin(); it != settings.cend(); ++it)
            all.insert(it.key(), it.value());
        TestSettingsFile::Write(all);
        WriteAssignments();
        window = std::make_unique<LokarionMain>();
        return window.get();
    }
    LokarionMain* MakeForLibrary(const QString& simulatorFolder = FakeRailDriver::SimulatorFolder())
    {
        return Make({{"interface/type", 0}, {"paths/ts2017", simulatorFolder}});
    }

    LokarionMain* MakeForBridge(FakeBridge& bridge)
    {
        bridge.setAnswer(7, sixBridgeControllers);
        bridge.setAnswer(5, "DB BR 101:Expert");
        return Make({{"interface/type", 1}, {"ethernet/ip", "127.0.0.1"}, {"ethernet/port", bridge.port()}});
    }
    QVector<FakeBridge::Frame> FramesOf(const FakeBridge& bridge, int command)
    {
        QVector<FakeBridge::Frame> found;
        for (const FakeBridge::Frame& frame : bridge.frames())
            if (frame.command == command)
                found.append(frame);
        return found;
    }

    template <typename T>
    T* Child(const char* name)
    {
        T* child = window->findChild<T*>(name);
        if (!child)
            qFatal("no %s in the main window", name);
        return child;
    }
    QPushButton* Button() { return Child<QPushButton>("pushButton_clientStartStop"); }
    // The address fields' own state; with the library the group around them is off anyway.
    bool AddressEditable()
    {
        QWidget* group = Child<QWidget>("groupBox");
        return Child<QLineEdit>("lineEdit_ip")->isEnabledTo(group) && Child<QLineEdit>("lineEdit_port")->isEnabledTo(group);
    }
    QString LocoField() { return Child<QLineEdit>("lineEdit_loconame")->text(); }
    QString Pane() { return Child<QPlainTextEdit>("plainTextEdit_debug")->toPlainText(); }
    int PaneCount(const QString& text) { return Pane().count(text); }
    const VControllerBase& Slot(const char* key) { return *window->locoData.SlotByKey(key); }

    // Presses Start and waits until the loco's configuration is loaded.
    void StartUntilLocoKnown(const QString& locoName)
    {
        Button()->click();
        QTRY_VERIFY_WITH_TIMEOUT(window->IsConnected(), Patience);
        QTRY_COMPARE_WITH_TIMEOUT(window->currentLocoName, locoName, Patience);
    }
    void StopAndWait()
    {
        QVERIFY(window->IsConnected());
        Button()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!window->worker, Patience);
        QVERIFY(!window->IsConnected());
    }
    void PrepareLibraryLoco(const char* locoName)
    {
        library->SetControllerNames(sixControllers);
        library->SetLocoName(locoName);
        library->SetControllerValue(3, 0, 1.0f);
        library->SetControllerValue(4, 0, 15.5f);
        library->SetControllerValue(400, 0, 48.0f);
        library->SetControllerValue(401, 0, 11.0f);
    }

private slots:
    void initTestCase()
    {
        library = std::make_unique<FakeRailDriver>();
        // No handshake pauses, and a silent bridge costs a second per request, not ten.
        BridgeTimings timings = QuickBridgeTimings();
        timings.handshakePauseMs = 0;
        timings.readTimeoutMs = 1000;
        BridgeTimings::SetCurrent(timings);
        WebTestServer::TrustTestCertificate();
        QVERIFY(https.Start());
        SetFixedWebBaseForTests(https.BaseUrl());
    }

    void init()
    {
        library->Reset();
    }

    void cleanup()
    {
        if (window && window->IsConnected())
            StopAndWait();
        window.reset();
    }

    // Start, list, loco name, configuration, live values, write-back, Stop, and Start again.
    void libraryConnectionRunsThroughAndStops()
    {
        PrepareLibraryLoco("DB BR 101:Expert");
        WriteTextFile(DistPath("DB BR 101:Expert"), "120\n");
        MakeForLibrary();
        QCOMPARE(window->settings->currentPollInterval, 0);
        QCOMPARE(window->queueLabel->text(), QString());

        StartUntilLocoKnown("DB BR 101:Expert");
        QCOMPARE(window->connectionLabel->text(), QString("Raildriver connected"));
        QCOMPARE(Button()->text(), QString("Stop"));
        QVERIFY(!AddressEditable());
        QVERIFY(Child<QAction>("actionControllerliste_speichern")->isEnabled());
        QVERIFY(Child<QAction>("action_overview_controllerlist")->isEnabled());
        QCOMPARE(window->controllerList.Count(), 6);
        QTRY_VERIFY(window->locoData.configLoaded);
        QCOMPARE(window->locoData.configName, QString("br101"));
        QCOMPARE(LocoField(), QString("DB BR 101:Expert"));
        QCOMPARE(window->trainData.locoName, QString("DB BR 101:Expert"));
        QVERIFY(Child<QAction>("action_openMFA")->isEnabled());
        QVERIFY(!Child<QAction>("action_openwidgetMTD")->isEnabled());
        QVERIFY(Pane().contains("Loco Config loaded:\nbr101.cfg"));
        QVERIFY(Pane().contains("Controller count: 6"));

        // Job 7 brings the configured controllers' values into the slots; two slots share one.
        QTRY_COMPARE_WITH_TIMEOUT(Slot("Spannung").CtrlValue, 15.5f, Patience);
        QCOMPARE(Slot("Oberstrom").CtrlValue, 15.5f);
        QCOMPARE(Slot("Hauptschalter").CtrlValue, 1.0f);
        library->SetControllerValue(3, 0, 0.0f);
        QTRY_COMPARE_WITH_TIMEOUT(Slot("Hauptschalter").CtrlValue, 0.0f, Patience);
        // The running distance was read from the loco's file once its configuration loaded.
        QTRY_COMPARE_WITH_TIMEOUT(window->trainData.latitude, 48.0f, Patience);
        QCOMPARE(window->trainData.intern.runningDistance, 120.0f);
        QCOMPARE(window->pollTimer->interval(), 100);
        QCOMPARE(window->settings->currentPollInterval, 100);
        QTRY_VERIFY(window->queueLabel->text().startsWith("Job-Warteschleife:"));

        window->OnWriteControllerValue(2, 0.25f);
        QTRY_COMPARE_WITH_TIMEOUT(library->SetCallCount(), 1, Patience);
        int id = 0;
        float value = 0;
        QVERIFY(library->SetCall(0, &id, &value));
        QCOMPARE(id, 2);
        QCOMPARE(value, 0.25f);
        QTRY_VERIFY(Pane().contains("Set CtrlValue: 2:0.25"));

        StopAndWait();
        QCOMPARE(Button()->text(), QString("Start"));
        QCOMPARE(LocoField(), QString("no loco"));
        QCOMPARE(window->connectionLabel->text(), QString("Raildriver not connected"));
        QCOMPARE(window->controllerList.Count(), 0);
        QVERIFY(window->currentLocoName.isEmpty());
        QVERIFY(AddressEditable());
        QVERIFY(!Child<QAction>("action_overview_controllerlist")->isEnabled());
        QVERIFY(!window->pollTimer->isActive());
        QVERIFY(!library->IsConnected());
        // The distance went into the loco's file on the way out.
        QCOMPARE(ReadTextFile(DistPath("DB BR 101:Expert")), QByteArray("120\n"));
        // The configuration stays until the next loco name.
        QVERIFY(window->locoData.configLoaded);
        // The released worker is deleted once its run has returned.
        QTRY_COMPARE(window->findChildren<TSClientThread*>().size(), 0);
        window->OnTimeOnSeconds();
        QCOMPARE(window->queueLabel->text(), QString("Thread not started:"));
        window->OnWriteControllerValue(2, 0.75f);
        QTest::qWait(300);
        QCOMPARE(library->SetCallCount(), 1);

        // Start after Stop: a new worker, a new connection, the same loco again.
        const int listCalls = library->CallCount("GetControllerList");
        StartUntilLocoKnown("DB BR 101:Expert");
        QCOMPARE(window->findChildren<TSClientThread*>().size(), 1);
        QVERIFY(library->IsConnected());
        QVERIFY(library->CallCount("GetControllerList") > listCalls);
    }

    // The values of all controllers are asked for only while the controller overview shows;
    // each answer goes out to it as a copy of the list.
    void controllerOverviewIsFedOnlyWhileItShows()
    {
        PrepareLibraryLoco("DB BR 101:Expert");
        MakeForLibrary();
        StartUntilLocoKnown("DB BR 101:Expert");
        QSignalSpy copies(window.get(), &LokarionMain::sigControllers);
        QWidget overview;
        window->overviewDialog = &overview;
        window->OnTimeOnSeconds();
        QTest::qWait(300);
        QVERIFY(!Pane().contains("new Job: Get ControllerlistValue"));
        QCOMPARE(copies.count(), 0);

        overview.show();
        QTRY_VERIFY_WITH_TIMEOUT(copies.count() > 0, Patience);
        const auto controllers = copies.last().first().value<QVector<VControllerBase>>();
        QCOMPARE(controllers.size(), 6);
        QCOMPARE(controllers.at(4).CtrlValue, 15.5f);
        window->overviewDialog = nullptr;
    }

    void libraryThatCannotBeLoadedLeavesStartReady()
    {
        MakeForLibrary(FakeRailDriver::EmptySimulatorFolder());
        Button()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!window->connectPending, Patience);
        QVERIFY(!window->IsConnected());
        QCOMPARE(window->connectionLabel->text(), QString("Raildriver not connected"));
        QCOMPARE(Button()->text(), QString("Start"));
        QCOMPARE(LocoField(), QString("no loco"));
        QVERIFY(AddressEditable());
        QVERIFY(Pane().contains("(Client) - Raildriver not connected"));
        // Only the not-connected display; nothing is polled, the poll timer never started.
        QTest::qWait(300);
        QVERIFY(!window->pollTimer->isActive());
        // The queue label says that no worker runs, not a queue length.
        QCOMPARE(window->queueLabel->text(), QString("Thread not started:"));
        QVERIFY(window->controllerList.Count() == 0);

        // The window closes: nothing is connected.
        window->show();
        QVERIFY(window->close());
    }

    // "NOT CONNECTED" while connected shows the not-connected state and the one line of the
    // lost connection; past that it is no loco name, value or reply (a connect answer still
    // ends its connect job).
    void notConnectedAnswerByJobType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("locoField");
        QTest::addColumn<QString>("paneLine");
        QTest::newRow("connect") << 0 << "no loco" << "(Client) - Raildriver connection lost";
        QTest::newRow("loco name") << 5 << "no loco" << "(Client) - Raildriver connection lost";
        QTest::newRow("train data") << 10 << "no loco" << "(Client) - Raildriver connection lost";
        QTest::newRow("written value") << 12 << "no loco" << "(Client) - Raildriver connection lost";
    }
    void notConnectedAnswerByJobType()
    {
        QFETCH(int, type);
        QFETCH(QString, locoField);
        QFETCH(QString, paneLine);
        PrepareLibraryLoco("DB BR 101:Expert");
        MakeForLibrary();
        StartUntilLocoKnown("DB BR 101:Expert");
        QTRY_COMPARE_WITH_TIMEOUT(window->trainData.latitude, 48.0f, Patience);
        window->OnTSClientJobFinsished(Job(type, "NOT CONNECTED"));
        QVERIFY(!window->IsConnected());
        QCOMPARE(Button()->text(), QString("Start"));
        QCOMPARE(window->connectionLabel->text(), QString("Raildriver not connected"));
        QVERIFY(AddressEditable());
        QCOMPARE(LocoField(), locoField);
        // The loco is forgotten, so that the next connection's name counts as a change.
        QCOMPARE(window->currentLocoName, QString());
        QCOMPARE(window->trainData.latitude, 48.0f);
        QVERIFY(Pane().contains(paneLine));
        // Said once; the answer is no loco name and no reply of the simulator.
        QCOMPARE(PaneCount("(Client) - Raildriver connection lost"), 1);
        QVERIFY(!Pane().contains("Loco Name changed: NOT CONNECTED"));
        QVERIFY(!Pane().contains(" NOT CONNECTED\n"));
        // Another such answer says nothing more.
        window->OnTSClientJobFinsished(Job(10, "NOT CONNECTED"));
        QCOMPARE(PaneCount("(Client) - Raildriver connection lost"), 1);
        // Until the next Start the ticks only label.
        window->OnTimeOnSeconds();
        QCOMPARE(window->queueLabel->text(), QString("Thread not started:"));
    }

    // Fewer than 5 controllers (no train yet): warn, wait 2000 ms, ask again; no loco name.
    void shortControllerListIsAskedForAgain()
    {
        library->SetControllerNames("Regulator::Reverser");
        library->SetLocoName("DB BR 101:Expert");
        MakeForLibrary();
        Button()->click();
        // The result slot itself pauses, so the next list may already be in when it is seen.
        QTRY_VERIFY_WITH_TIMEOUT(PaneCount("Keine Controller gefunden. Versuche erneut") >= 1, Patience);
        QTRY_VERIFY_WITH_TIMEOUT(library->CallCount("GetControllerList") >= 2, Patience);
        QCOMPARE(library->CallCount("GetLocoName"), 0);
        QVERIFY(window->currentLocoName.isEmpty());

        // The train appears: the next list is complete and the loco name follows.
        PrepareLibraryLoco("DB BR 101:Expert");
        QTRY_COMPARE_WITH_TIMEOUT(window->currentLocoName, QString("DB BR 101:Expert"), Patience);
        QCOMPARE(window->controllerList.Count(), 6);
        QCOMPARE(window->pollTimer->interval(), 100);
    }

    // A Disconnect answer handled inside the 2000 ms pause leaves no worker to ask again.
    void stopDuringTheListPauseAsksNoMore()
    {
        library->SetControllerNames("Regulator");
        MakeForLibrary();
        // Stop is pressed 200 ms into the first pause, whose event processing handles it.
        bool pressed = false;
        connect(Child<QPlainTextEdit>("plainTextEdit_debug"), &QPlainTextEdit::textChanged, this, [&] {
            if (!pressed && Pane().contains("Keine Controller gefunden")) {
                pressed = true;
                QTimer::singleShot(200, Button(), &QPushButton::click);
            }
        });
        Button()->click();
        QTRY_VERIFY_WITH_TIMEOUT(pressed, Patience);
        QTRY_VERIFY_WITH_TIMEOUT(!window->worker, Patience);
        QTest::qWait(2500);
        QCOMPARE(library->CallCount("GetControllerList"), 1);
        QCOMPARE(PaneCount("Keine Controller gefunden. Versuche erneut"), 1);
        QCOMPARE(Button()->text(), QString("Start"));
        QVERIFY(!library->IsConnected());
    }

    // The login check of the start-up step takes the status bar for its own text; once it
    // holds, the bar shows the connection as it is then, which may have come up meanwhile.
    void loginCheckGivesTheStatusBarBackToTheConnection_data()
    {
        QTest::addColumn<bool>("connect");
        QTest::addColumn<QString>("label");
        QTest::newRow("connected") << true << "Raildriver connected";
        QTest::newRow("not connected") << false << "Raildriver not connected";
    }
    void loginCheckGivesTheStatusBarBackToTheConnection()
    {
        QFETCH(bool, connect);
        QFETCH(QString, label);
        PrepareLibraryLoco("DB BR 101:Expert");
        MakeForLibrary();
        if (connect)
            StartUntilLocoKnown("DB BR 101:Expert");
        window->settings->SetUserSendData(true);
        window->settings->SetCheckVersion(false);
        https.AddAnswer("Login=success\nUserID=7\n");
        window->OnStartApplication();
        QCOMPARE(window->connectionLabel->text(), label);
        QCOMPARE(window->IsConnected(), connect);
    }

    // From the press of Start on, the button offers Stop and the status bar says that a
    // connection is being made; Stop then ends the attempt (the library's connect cannot be cut
    // short: its Disconnect follows at once), no second connection is made, and nothing more is
    // asked at close. A Start afterwards connects as the first one would have.
    void stopWhileConnectingEndsTheAttempt()
    {
        PrepareLibraryLoco("DB BR 101:Expert");
        library->SetConnectDelay(800);
        MakeForLibrary();
        QPushButton* button = Button();
        button->click();
        QCOMPARE(button->text(), QString("Stop"));
        QCOMPARE(window->connectionLabel->text(), QString("Raildriver connecting"));
        TSClientThread* first = window->worker;
        button->click();
        QCOMPARE(window->connectionLabel->text(), QString("Raildriver not connected"));
        QCOMPARE(PaneCount("(Client) - Raildriver connection stopped"), 1);
        QVERIFY(window->worker == first || !window->worker);
        // The worker lets go of the connection, and the button offers Start again.
        QTRY_VERIFY_WITH_TIMEOUT(!window->worker && button->isEnabled(), Patience);
        QCOMPARE(button->text(), QString("Start"));
        QVERIFY(!window->IsConnected());
        // Not begun at all, or connected and let go at once.
        const int connectCalls = library->CallCount("SetRailDriverConnected");
        QVERIFY2(connectCalls == 0 || connectCalls == 2, qPrintable(QString::number(connectCalls)));
        QVERIFY(!Pane().contains("Raildriver not connected"));
        QVERIFY(!Pane().contains("Raildriver connected"));
        QVERIFY(!window->pollTimer->isActive());

        library->SetConnectDelay(0);
        StartUntilLocoKnown("DB BR 101:Expert");
        QCOMPARE(window->findChildren<TSClientThread*>().size(), 1);
    }

    // The loco changes: the old loco's distance goes to its file, the new one's
    // configuration and distance are loaded, and the controller list is asked for again.
    void locoChangeStoresAndReadsRunningDistance()
    {
        PrepareLibraryLoco("DB BR 101:Expert");
        WriteTextFile(DistPath("DB BR 101:Expert"), "120\n");
        WriteTextFile(DistPath("DB ICE 3"), "7\n");
        MakeForLibrary();
        StartUntilLocoKnown("DB BR 101:Expert");
        QTRY_COMPARE_WITH_TIMEOUT(window->trainData.latitude, 48.0f, Patience);
        // About 1.1 km north.
        library->SetControllerValue(400, 0, 48.01f);
        QTRY_COMPARE_WITH_TIMEOUT(window->trainData.latitude, 48.01f, Patience);
        QVERIFY(window->trainData.intern.runningDistance > 121.0f);
        const int listCalls = library->CallCount("GetControllerList");

        // The same name again: only its line, nothing reloaded or asked for.
        const int changes = PaneCount("Loco Name changed");
        window->OnTSClientJobFinsished(Job(5, "DB BR 101:Expert"));
        QCOMPARE(PaneCount("Loco Name changed"), changes);
        QCOMPARE(window->controllerList.Count(), 6);

        library->SetLocoName("DB ICE 3");
        QTRY_COMPARE_WITH_TIMEOUT(window->currentLocoName, QString("DB ICE 3"), LocoChangePatience);
        QCOMPARE(ReadTextFile(DistPath("DB BR 101:Expert")), QByteArray("121\n"));
        QCOMPARE(window->locoData.configName, QString("ice"));
        QCOMPARE(window->trainData.intern.runningDistance, 7.0f);
        QVERIFY(!Child<QAction>("action_openMFA")->isEnabled());
        QVERIFY(Pane().contains("Loco Name changed: DB ICE 3"));
        QTRY_VERIFY_WITH_TIMEOUT(library->CallCount("GetControllerList") > listCalls, Patience);
        QTRY_COMPARE_WITH_TIMEOUT(window->controllerList.Count(), 6, Patience);

        // A loco without configuration (handed in directly, to spare another 5 s): not
        // found, buttons off, no values polled.
        window->OnTSClientJobFinsished(Job(5, "Unknown Loco"));
        QCOMPARE(window->currentLocoName, QString("Unknown Loco"));
        // Another loco has other controllers: the list is emptied at once.
        QCOMPARE(window->controllerList.Count(), 0);
        QVERIFY(!window->locoData.configLoaded);
        QVERIFY(Pane().contains("Loco Config not found"));
        QVERIFY(!Child<QAction>("action_openMFA")->isEnabled());
        QVERIFY(!Child<QAction>("action_openwidgetMTD")->isEnabled());
    }

    // Values of the configured controllers, train data and both write-backs over the wire.
    void bridgeValuesAndWriteBacks()
    {
        FakeBridge bridge;
        // The group of three fields is no value and must not reach the main switch.
        bridge.setAnswer(6, "3:0.5::4:15.5::99:2::3:9:9::");
        MakeForBridge(bridge);
        StartUntilLocoKnown("DB BR 101:Expert");
        QCOMPARE(window->connectionLabel->text(), QString("Kestrelink connected"));
        QTRY_COMPARE_WITH_TIMEOUT(Slot("Spannung").CtrlValue, 15.5f, Patience);
        QCOMPARE(Slot("Oberstrom").CtrlValue, 15.5f);
        QCOMPARE(Slot("Hauptschalter").CtrlValue, 0.5f);
        // Job 7 asks for the configured slots' controllers, in slot order.
        const QVector<FakeBridge::Frame> valueRequests = FramesOf(bridge, 6);
        QVERIFY(!valueRequests.isEmpty());
        QCOMPARE(valueRequests.first().payload, QByteArray("3:4:4"));
        QTRY_COMPARE_WITH_TIMEOUT(window->trainData.latitude, 50.1f, Patience);
        QCOMPARE(window->trainData.intern.trainNumber, QString("ICE 123"));

        bridge.setAnswer(8, "value set");
        window->OnWriteControllerValue(17, 0.5f);
        QTRY_COMPARE_WITH_TIMEOUT(FramesOf(bridge, 8).size(), 1, Patience);
        QCOMPARE(FramesOf(bridge, 8).first().payload, QByteArray("17:0.5"));
        QTRY_VERIFY(Pane().contains("value set"));

        window->trainData.intern.trainNumber = "RJ 42";
        window->OnWriteTraindataIntern(window->trainData.intern);
        QTRY_COMPARE_WITH_TIMEOUT(FramesOf(bridge, 9).size(), 1, Patience);
        QCOMPARE(FramesOf(bridge, 9).first().payload, QByteArray("RJ 42:Text:1234.5:9:169:300:200:200"));

        StopAndWait();
        QTRY_VERIFY_WITH_TIMEOUT(!bridge.clientConnected(), Patience);
        // Closing works once the Disconnect answer is in.
        window->show();
        QVERIFY(window->close());
    }

    // A slow bridge lets the queue grow: the interval rises, and falls again once it drains.
    // The poll asks for one job of each kind at a time; written values all queue.
    void slowBridgeRaisesTheIntervalAndFastOneLowersIt()
    {
        FakeBridge bridge;
        // Shared with the bridge's thread, which may still answer a poll after this function ends.
        auto slow = std::make_shared<std::atomic<bool>>(false);
        for (int command : {4, 8})
            bridge.setHandler(command, [slow](const FakeBridge::Frame& request) {
                if (*slow)
                    QThread::msleep(150);
                return FakeBridge::DefaultAnswer(request);
            });
        MakeForBridge(bridge);
        StartUntilLocoKnown("DB BR 101:Expert");
        QTRY_COMPARE_WITH_TIMEOUT(window->pollTimer->interval(), 100, Patience);

        *slow = true;
        for (int value = 0; value < 40; ++value)
            window->OnWriteControllerValue(3, float(value));
        QTRY_VERIFY_WITH_TIMEOUT(Pane().contains("Updateinterval erhoeht auf: 1100 ms"), 30000);
        QCOMPARE(window->pollTimer->interval(), 1100);
        QCOMPARE(window->settings->currentPollInterval, 1100);
        QVERIFY(window->pollTimer->isActive());

        *slow = false;
        QTRY_VERIFY_WITH_TIMEOUT(Pane().contains("Updateinterval veringert auf: 100 ms"), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(window->pollTimer->interval(), 100, Patience);
        QCOMPARE(window->settings->currentPollInterval, 100);
    }

    // The bridge goes away mid-session: the not-connected state, then a fresh Start works.
    void vanishedBridgeShowsNotConnectedAndStartsAgain()
    {
        FakeBridge bridge;
        MakeForBridge(bridge);
        StartUntilLocoKnown("DB BR 101:Expert");
        TSClientThread* lost = window->worker;

        bridge.closeClient();
        QTRY_VERIFY_WITH_TIMEOUT(!window->IsConnected(), Patience);
        QCOMPARE(window->connectionLabel->text(), QString("Kestrelink not connected"));
        QCOMPARE(Button()->text(), QString("Start"));
        QVERIFY(AddressEditable());
        // One line with the address and the reason.
        const QString lostLine = QString("(Client) - Kestrelink connection to 127.0.0.1:%1 lost: ").arg(bridge.port());
        QTRY_COMPARE(PaneCount(lostLine), 1);
        QVERIFY(!window->pollTimer->isActive());
        window->OnTimeOnSeconds();
        QCOMPARE(window->queueLabel->text(), QString("Thread not started:"));
        // The idle worker is kept until the next Start.
        QCOMPARE(window->worker.data(), lost);

        Button()->click();
        QTRY_VERIFY_WITH_TIMEOUT(window->IsConnected(), Patience);
        QCOMPARE(bridge.connectionCount(), 2);
        QVERIFY(window->worker.data() != lost);
        QTRY_COMPARE(window->findChildren<TSClientThread*>().size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(window->currentLocoName, QString("DB BR 101:Expert"), Patience);
        QTRY_COMPARE_WITH_TIMEOUT(window->controllerList.Count(), 6, Patience);
    }

    // The bridge program ends and comes back; Start again brings the same loco back as on the
    // first connection: its name in the field, its configuration and its running distance.
    void bridgeThatComesBackLoadsTheLocoAgain()
    {
        auto bridge = std::make_unique<FakeBridge>();
        const quint16 port = bridge->port();
        MakeForBridge(*bridge);
        StartUntilLocoKnown("DB BR 101:Expert");
        QTRY_VERIFY_WITH_TIMEOUT(window->locoData.configLoaded, Patience);
        QTRY_COMPARE_WITH_TIMEOUT(window->trainData.latitude, 50.1f, Patience);
        QCOMPARE(PaneCount("Loco Config loaded:"), 1);

        bridge.reset();
        QTRY_VERIFY_WITH_TIMEOUT(!window->IsConnected(), Patience);
        QTRY_COMPARE_WITH_TIMEOUT(LocoField(), QString("no loco"), Patience);
        QVERIFY(window->currentLocoName.isEmpty());
        // The distance so far went into the loco's file when the connection was lost.
        QCOMPARE(ReadTextFile(DistPath("DB BR 101:Expert")),
                 RunningDistanceFile::Content(window->trainData.intern.runningDistance));

        // Meanwhile the file says something else: the next connection reads it again. This
        // bridge's train data has a field too few and is ignored, so that the distance it
        // carries does not cover what was read.
        WriteTextFile(DistPath("DB BR 101:Expert"), "777\n");
        bridge = std::make_unique<FakeBridge>(port);
        bridge->setAnswer(7, sixBridgeControllers);
        bridge->setAnswer(5, "DB BR 101:Expert");
        bridge->setAnswer(4, "50.1:8.2:0.5:12:0:0:0:0:0:ICE 123::0:9:169:300:200");
        StartUntilLocoKnown("DB BR 101:Expert");
        QTRY_COMPARE_WITH_TIMEOUT(LocoField(), QString("DB BR 101:Expert"), Patience);
        QTRY_COMPARE_WITH_TIMEOUT(PaneCount("Loco Config loaded:"), 2, Patience);
        QVERIFY(window->locoData.configLoaded);
        QCOMPARE(window->trainData.intern.runningDistance, 777.0f);
        // Read once: the next loco-name answer, the same name, loads nothing more.
        const int names = PaneCount("Loco Name: ");
        QTRY_VERIFY_WITH_TIMEOUT(PaneCount("Loco Name: ") > names, LocoChangePatience);
        QCOMPARE(PaneCount("Loco Config loaded:"), 2);
        StopAndWait();
    }

    // A bridge that stops answering, or answers junk, never blocks the window, and Stop works.
    void silentOrGarbledBridgeStillStops()
    {
        FakeBridge bridge;
        MakeForBridge(bridge);
        StartUntilLocoKnown("DB BR 101:Expert");
        QTRY_COMPARE_WITH_TIMEOUT(window->trainData.latitude, 50.1f, Patience);

        bridge.setHandler(4, [](const FakeBridge::Frame&) { return std::optional<QByteArray>("no frame at all"); });
        // Two requests for train data answered so: a good answer that was on its way before has
        // been handled by now.
        const int asked = FramesOf(bridge, 4).size();
        QTRY_VERIFY_WITH_TIMEOUT(FramesOf(bridge, 4).size() >= asked + 2, Patience);
        window->trainData.latitude = 1.0f;
        QTest::qWait(500);
        QCOMPARE(window->trainData.latitude, 1.0f);
        QVERIFY(window->IsConnected());

        bridge.setNoAnswer(4);
        bridge.setNoAnswer(6);
        QTRY_COMPARE_WITH_TIMEOUT(window->connectionLabel->text(), QString("Kestrelink not answering"), Patience);
        // One poll job of each kind waits, however long the silence.
        QTest::qWait(500);
        QVERIFY2(window->worker->JobCount() <= 4, qPrintable(QString::number(window->worker->JobCount())));
        StopAndWait();
        QCOMPARE(Button()->text(), QString("Start"));
        window->show();
        QVERIFY(window->close());
    }

    // The BR 145 MTD behind the MTD button: it opens for the loco's configuration, shows the
    // bridge's values, train number and time, follows a change, and closing turns the button on.
    void mtdFollowsTheBridge()
    {
        FakeBridge bridge;
        bridge.setAnswer(7, sixBridgeControllers);
        bridge.setAnswer(5, "DB BR 145:Expert");
        bridge.setAnswer(4, "50.1:8.2:0.5:14:25:40:0:0:0:IC 2013::12.4:9:169:300:200:400");
        bridge.setAnswer(6, "2:1::3:1::4:15::5:300::");
        TestSettingsFile::Write({{"logging/level", 0}, {"interface/updateinterval", 100}, {"interface/type", 1},
                                 {"ethernet/ip", "127.0.0.1"}, {"ethernet/port", bridge.port()}});
        LocoData config;
        config.Loconame = "BR 145";
        config.Display = 1;
        config.IsDMI = true;
        config.Hauptschalter.CtrlID = 3;
        config.Hauptschalter.CtrlMax = 1;
        config.Spannung.CtrlID = 4;
        config.Spannung.CtrlMax = 20;
        config.Oberstrom.CtrlID = 5;
        config.Oberstrom.CtrlMax = 600;
        config.StromabnehmerStatus.CtrlID = 2;
        config.StromabnehmerStatus.CtrlMax = 1;
        QDir().mkpath(TestSettingsFile::WorkFolder() + "/lococonfig");
        QVERIFY(config.WriteFile(TestSettingsFile::WorkFolder() + "/lococonfig/br145.cfg"));
        QVERIFY(LocoData::WriteLocoAssignments(TestSettingsFile::WorkFolder() + "/locos.cfg",
                                               {{"BR145", "br145.cfg", {"DB BR 145:Expert"}}}));
        window = std::make_unique<LokarionMain>();
        StartUntilLocoKnown("DB BR 145:Expert");
        QAction* mtdButton = Child<QAction>("action_openwidgetMTD");
        QTRY_VERIFY_WITH_TIMEOUT(mtdButton->isEnabled(), Patience);

        mtdButton->trigger();
        QPointer<WidgetMTD_BR145> mtd;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<WidgetMTD_BR145*>(widget))
                mtd = found;
        QVERIFY(mtd && mtd->isVisible());
        QVERIFY(!mtdButton->isEnabled());
        auto* voltage = mtd->findChild<ValueBar*>("valueBarOberleitungspannung");
        auto* current = mtd->findChild<ValueBar*>("valueBarOberleitungStrom");
        QTRY_COMPARE_WITH_TIMEOUT(mtd->findChild<QLabel*>("label_Zugnummer")->text(), QString("Zug IC 2013"), Patience);
        QTRY_COMPARE_WITH_TIMEOUT(voltage->value(), 15, Patience);
        QTRY_COMPARE_WITH_TIMEOUT(current->value(), 300, Patience);
        QCOMPARE(voltage->captionLabel()->text(), QString("HS-Ein"));
        const QString date = QLocale::system().toString(QDateTime(QDate::currentDate(), QTime(14, 25, 40)),
                                                        "ddd, dd.MM.yy");
        QCOMPARE(mtd->findChild<QLabel*>("label_DateTime")->text(), date);

        QCOMPARE(mtd->findChild<QLabel*>("label_statusmelder2")->text(), QString());
        bridge.setAnswer(6, "2:1::3:0::4:15::5:0::");
        QTRY_COMPARE_WITH_TIMEOUT(mtd->findChild<QLabel*>("label_statusmelder2")->text(),
                                  QString("Hauptschalter einschalten"), Patience);
        QCOMPARE(voltage->captionLabel()->text(), QString("HS-Aus"));

        mtd->close();
        QTRY_VERIFY(!mtd);
        QVERIFY(mtdButton->isEnabled());
        QVERIFY(!window->displayOpener->MtdOpen());
        StopAndWait();
    }

    // A loco change to a loco without a configuration ("DB ICE 3" has none here): the open MTD
    // shows that it does not follow instead of the old loco's values, and its energy counter
    // stops adding up the frozen current; the EbuLa, which shows train data only, goes on.
    // Back on the configured loco both follow again.
    void locoWithoutConfigurationVeilsTheDisplays()
    {
        FakeBridge bridge;
        bridge.setAnswer(7, sixBridgeControllers);
        bridge.setAnswer(5, "DB BR 145:Expert");
        bridge.setAnswer(4, "50.1:8.2:0.5:14:25:40:0:0:0:IC 2013::12.4:9:169:300:200:400");
        bridge.setAnswer(6, "2:1::3:1::4:15::5:600::");
        TestSettingsFile::Write({{"logging/level", 0}, {"interface/updateinterval", 100}, {"interface/type", 1},
                                 {"ethernet/ip", "127.0.0.1"}, {"ethernet/port", bridge.port()}});
        LocoData config;
        config.Loconame = "BR 145";
        config.Display = 1;
        config.IsDMI = true;
        config.Spannung.CtrlID = 4;
        config.Spannung.CtrlMax = 20;
        config.Oberstrom.CtrlID = 5;
        config.Oberstrom.CtrlMax = 600;
        QDir().mkpath(TestSettingsFile::WorkFolder() + "/lococonfig");
        QVERIFY(config.WriteFile(TestSettingsFile::WorkFolder() + "/lococonfig/br145.cfg"));
        QVERIFY(LocoData::WriteLocoAssignments(TestSettingsFile::WorkFolder() + "/locos.cfg",
                                               {{"BR145", "br145.cfg", {"DB BR 145:Expert"}}}));
        window = std::make_unique<LokarionMain>();
        StartUntilLocoKnown("DB BR 145:Expert");
        QAction* mtdButton = Child<QAction>("action_openwidgetMTD");
        QTRY_VERIFY_WITH_TIMEOUT(mtdButton->isEnabled(), Patience);
        mtdButton->trigger();
        Child<QAction>("actionToolEbuLa")->trigger();
        QPointer<QWidget> mtd;
        QPointer<QWidget> ebula;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<WidgetMTD_BR145*>(widget))
                mtd = widget;
            else if (widget->inherits("WidgetMFD"))
                ebula = widget;
        }
        QVERIFY(mtd && ebula);
        QTRY_VERIFY_WITH_TIMEOUT(!NotFollowingVeil::IsSet(mtd) && !NotFollowingVeil::IsSet(ebula), Patience);
        auto* energy = mtd->findChild<QLabel*>("label_powerVerbrauch");
        QTRY_VERIFY_WITH_TIMEOUT(energy->text() != "0 kWh", Patience);

        bridge.setAnswer(5, "DB ICE 3");
        QTRY_VERIFY_WITH_TIMEOUT(NotFollowingVeil::IsSet(mtd), LocoChangePatience);
        QVERIFY(Pane().contains("Loco Config not found"));
        // It says why: the connection is fine, the configuration is missing.
        QCOMPARE(NotFollowingVeil::ShownTitle(mtd), QString("KEINE LOKKONFIGURATION"));
        QVERIFY(!NotFollowingVeil::IsSet(ebula));
        QVERIFY(mtd->isVisible());
        const QString counted = energy->text();
        QTest::qWait(1500);  // three of the MTD's ticks at least, with 4.5 MW still on its bars
        QCOMPARE(energy->text(), counted);

        bridge.setAnswer(5, "DB BR 145:Expert");
        QTRY_VERIFY_WITH_TIMEOUT(!NotFollowingVeil::IsSet(mtd), LocoChangePatience);
        QTRY_VERIFY_WITH_TIMEOUT(energy->text() != counted, Patience);
        QVERIFY(!NotFollowingVeil::IsSet(ebula));
        mtd->close();
        ebula->close();
        QTRY_VERIFY(!mtd && !ebula);
        StopAndWait();
    }

    // The BR 145 MTD's train-data entry end to end: the keys on the window opened from its
    // button, the category through the main window to the simulator, by bridge and library,
    // and the vigilance key (held at 1 on controller 3) taking the values over.
    void mtdEntryWritesTheCategory_data()
    {
        QTest::addColumn<bool>("bridged");
        QTest::newRow("bridge") << true;
        QTest::newRow("library") << false;
    }
    void mtdEntryWritesTheCategory()
    {
        QFETCH(bool, bridged);
        FakeBridge bridge;
        QVariantMap settings = {{"logging/level", 0}, {"interface/updateinterval", 100}};
        if (bridged) {
            bridge.setAnswer(7, sixBridgeControllers);
            bridge.setAnswer(5, "DB BR 145:Expert");
            bridge.setAnswer(6, "2:1::3:1::");
            bridge.setAnswer(8, "value set");
            settings.insert("interface/type", 1);
            settings.insert("ethernet/ip", "127.0.0.1");
            settings.insert("ethernet/port", bridge.port());
        } else {
            PrepareLibraryLoco("DB BR 145:Expert");
            settings.insert("interface/type", 0);
            settings.insert("paths/ts2017", FakeRailDriver::SimulatorFolder());
        }
        TestSettingsFile::Write(settings);
        LocoData config;
        config.Loconame = "BR 145";
        config.Display = 1;
        config.IsDMI = true;
        config.Zugart.CtrlID = 2;
        config.Zugart.CtrlMax = 3;
        config.PZB_wach.CtrlID = 3;
        config.PZB_wach.CtrlMax = 1;
        QDir().mkpath(TestSettingsFile::WorkFolder() + "/lococonfig");
        QVERIFY(config.WriteFile(TestSettingsFile::WorkFolder() + "/lococonfig/br145.cfg"));
        QVERIFY(LocoData::WriteLocoAssignments(TestSettingsFile::WorkFolder() + "/locos.cfg",
                                               {{"BR145", "br145.cfg", {"DB BR 145:Expert"}}}));
        window = std::make_unique<LokarionMain>();
        StartUntilLocoKnown("DB BR 145:Expert");
        QAction* mtdButton = Child<QAction>("action_openwidgetMTD");
        QTRY_VERIFY_WITH_TIMEOUT(mtdButton->isEnabled(), Patience);
        QTRY_COMPARE_WITH_TIMEOUT(Slot("PZB_wach").CtrlValue, 1.0f, Patience);
        mtdButton->trigger();
        QPointer<WidgetMTD_BR145> mtd;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<WidgetMTD_BR145*>(widget))
                mtd = found;
        QVERIFY(mtd);

        // BRH 07: 70, category 2.
        for (const char* key : {"4", "1", "bottom", "0", "bottom", "7", "E", "E"})
            for (QAbstractButton* button : mtd->findChildren<QAbstractButton*>())
                if (button->text() == key) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    break;
                }
        if (bridged) {
            QTRY_COMPARE_WITH_TIMEOUT(FramesOf(bridge, 8).size(), 1, Patience);
            QCOMPARE(FramesOf(bridge, 8).first().payload, QByteArray("2:2"));
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(library->SetCallCount(), 1, Patience);
            int id = 0;
            float value = 0;
            QVERIFY(library->SetCall(0, &id, &value));
            QCOMPARE(id, 2);
            QCOMPARE(value, 2.0f);
        }
        QTRY_VERIFY(Pane().contains("Set CtrlValue: 2:2") || Pane().contains("value set"));
        QTRY_COMPARE_WITH_TIMEOUT(mtd->findChild<QLabel*>("label_statusZDE")->text(), QString("Zugdaten betätigt"),
                                  Patience);
        QCOMPARE(mtd->findChild<QLabel*>("label_out_brh")->text(), QString("07"));
        QCOMPARE(mtd->findChild<QLineEdit*>("lineEdit_BRH")->text(), QString("70"));
        mtd->close();
        QTRY_VERIFY(!mtd);
}

    // The BR 442 display behind the MFA button, fed by the bridge.
    void br442FollowsTheBridge()
    {
        FakeBridge bridge;
        bridge.setAnswer(7, sixBridgeControllers);
        bridge.setAnswer(5, "DB BR 442:Expert");
        bridge.setAnswer(4, "50.1:8.2:0.5:9:15:30:0:0:0:RB 27::12.4:9:120:70:160:130");
        bridge.setAnswer(6, "3:1::5:20::");
        TestSettingsFile::Write({{"logging/level", 0}, {"interface/updateinterval", 100}, {"interface/type", 1},
                                 {"ethernet/ip", "127.0.0.1"}, {"ethernet/port", bridge.port()}});
        LocoData config;
        config.Loconame = "BR 442";
        config.Display = 10;
        config.ConfigTyp = 3;
        config.IsDDI = true;
        config.Hauptschalter.CtrlID = 3;
        config.Hauptschalter.CtrlMax = 1;
        config.Speedometer.CtrlID = 5;
        config.Speedometer.CtrlMax = 200;
        QDir().mkpath(TestSettingsFile::WorkFolder() + "/lococonfig");
        QVERIFY(config.WriteFile(TestSettingsFile::WorkFolder() + "/lococonfig/br442.cfg"));
        QVERIFY(LocoData::WriteLocoAssignments(TestSettingsFile::WorkFolder() + "/locos.cfg",
                                               {{"BR442", "br442.cfg", {"DB BR 442:Expert"}}}));
        window = std::make_unique<LokarionMain>();
        StartUntilLocoKnown("DB BR 442:Expert");
        QAction* mfaButton = Child<QAction>("action_openMFA");
        QTRY_VERIFY_WITH_TIMEOUT(mfaButton->isEnabled(), Patience);

        mfaButton->trigger();
        QPointer<QWidget> display;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->findChild<QLabel*>("label_clock") && widget->isVisible())
                display = widget;
        QVERIFY(display);
        QVERIFY(!mfaButton->isEnabled());
        auto* dial = display->findChild<Speedometer*>("widget_speedometer");
        QTRY_COMPARE_WITH_TIMEOUT(display->findChild<QLabel*>("label_clock")->text(), QString("09:15:30"), Patience);
        QTRY_COMPARE_WITH_TIMEOUT(dial->speed(), 20.0f, Patience);
        QCOMPARE(dial->maxSpeed(), 200);
        QCOMPARE(display->findChild<QLabel*>("label_lm10")->text(), QString());
        bridge.setAnswer(6, "3:0::5:20::");
        QTRY_COMPARE_WITH_TIMEOUT(display->findChild<QLabel*>("label_lm10")->text(), QString("HS\naus"), Patience);

        display->close();
        QTRY_VERIFY(!display);
        QVERIFY(mfaButton->isEnabled());
        QVERIFY(!window->displayOpener->MfaOpen());
        StopAndWait();
    }
};

LOKARION_TEST_MAIN(TestMainRoad)
#include "tst_MainRoad.moc"
