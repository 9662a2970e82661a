#include "AppSettings.h"
#include "DebugOutputCapture.h"
#include "FakeBridge.h"
#include "FakeRailDriver.h"
#include "QuickBridgeTimings.h"
#include "TSClientThread.h"
#include "TSInterfaceDll.h"
#include "TestMain.h"
#include "TestSettingsFile.h"

#include <QLibrary>
#include <QScopeGuard>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <memory>
#include <vector>

// Receives the worker's signals the way the main window does: connected by signature,
// living in the GUI thread, so that results arrive queued.
class Recorder : public QObject
{
    Q_OBJECT
public:
    QList<Job> jobs;
    QList<QPair<QString, int>> lines;
    int offGuiThread = 0;

    void Listen(TSClientThread* worker)
    {
        QVERIFY(connect(worker, SIGNAL(sigJobFinished(Job)), this, SLOT(OnJob(Job))));
        QVERIFY(connect(worker, SIGNAL(sigDebugString(QString, int)), this, SLOT(OnLine(QString, int))));
    }
    bool HasLine(const QString& text, int level) const { return lines.contains(qMakePair(text, level)); }
    int CountLines(const QString& text, int level) const { return lines.count(qMakePair(text, level)); }
    // The lines of that level that start with `prefix` and contain every one of `parts`.
    QStringList LinesNaming(const QString& prefix, const QStringList& parts, int level) const
    {
        QStringList found;
        for (const auto& line : lines) {
            if (line.second != level || !line.first.startsWith(prefix))
                continue;
            if (std::all_of(parts.cbegin(), parts.cend(), [&](const QString& part) { return line.first.contains(part); }))
                found << line.first;
        }
        return found;
    }
    QString AllLines() const
    {
        QStringList all;
        for (const auto& line : lines)
            all << QString("%1 %2").arg(line.second).arg(line.first);
        return all.join('\n');
    }

public slots:
    void OnJob(Job job)
    {
        offGuiThread += QThread::currentThread() != qApp->thread();
        jobs << job;
    }
    void OnLine(QString text, int level)
    {
        offGuiThread += QThread::currentThread() != qApp->thread();
        lines << qMakePair(text, level);
    }
};

// A port whose listener never takes a connection and whose backlog is full: a connect to it
// neither succeeds nor fails (the system drops its first packet and the ones it sends again)
// until the client gives up.
class FullBacklog
{
public:
    // False when the backlog could not be filled.
    bool Fill()
    {
        if (!server.listen(QHostAddress::LocalHost, 0))
            return false;
        server.pauseAccepting();
        for (int i = 0; i < 1000; ++i) {
            auto socket = std::make_unique<QTcpSocket>();
            socket->connectToHost(QHostAddress::LocalHost, server.serverPort());
            // A loopback connect the system takes is made at once; this one was not taken.
            if (!socket->waitForConnected(1000))
                return true;
            waiting.push_back(std::move(socket));
        }
        return false;
    }
    quint16 Port() const { return server.serverPort(); }

private:
    QTcpServer server;
    std::vector<std::unique_ptr<QTcpSocket>> waiting;
};

// The worker end to end: jobs queued from the GUI thread, handled by the real interfaces.
class TestTSClientThread : public QObject
{
    Q_OBJECT

    FakeRailDriver fake{"full"};
    std::unique_ptr<AppSettings> settings;
    std::unique_ptr<TSClientThread> worker;
    Recorder recorder;

    // A fresh settings file and worker for the given interface type and simulator folder.
    void MakeWorker(int type, const QString& folder = FakeRailDriver::SimulatorFolder())
    {
        worker.reset();
        settings.reset();
        TestSettingsFile::Write({{"interface/type", type}, {"paths/ts2017", folder}});
        settings = std::make_unique<AppSettings>();
        worker = std::make_unique<TSClientThread>(settings.get());
        recorder.Listen(worker.get());
    }

    // Queues the jobs, starts the worker and waits for it to end and for `answers` results.
    void Run(const QList<Job>& jobs, int answers)
    {
        const int before = recorder.jobs.size();
        for (const Job& job : jobs)
            worker->AddJob(job);
        worker->start();
        QVERIFY(worker->wait(20000));
        QTRY_COMPARE_WITH_TIMEOUT(recorder.jobs.size(), before + answers, 10000);
        // Nothing more is on its way.
        QCoreApplication::processEvents();
        QCOMPARE(recorder.jobs.size(), before + answers);
    }

    Job RunOne(const Job& job)
    {
        Run({job}, 1);
        return recorder.jobs.isEmpty() ? Job() : recorder.jobs.last();
    }

    void Connect()
    {
        const Job answer = RunOne(Job(0, "127.0.0.1;47812"));
        QCOMPARE(answer.text, QString("CONNECTED"));
        QVERIFY(worker->IsConnected());
    }

    // A worker connected to `bridge`, with the handshake's frames forgotten.
    void ConnectToBridge(FakeBridge& bridge)
    {
        MakeWorker(1);
        const Job answer = RunOne(Job(0, bridge.connectText()));
        QCOMPARE(answer.text, QString("CONNECTED"));
        QTRY_COMPARE(bridge.frames().size(), 3);
        bridge.clearFrames();
    }

    void SetUpSimulator()
    {
        fake.SetControllerNames("Regulator::Reverser::TrainBrake::VirtualThrottle::SpeedometerKPH");
        for (int id = 0; id < 5; ++id) {
            fake.SetControllerValue(id, 0, id * 0.25f);
            fake.SetControllerValue(id, 2, 10.0f * (id + 1));
        }
        fake.SetLocoName("DB BR 101");
        fake.SetControllerValue(400, 0, 48.5f);
        fake.SetControllerValue(401, 0, 9.25f);
        fake.SetControllerValue(406, 0, 14.0f);
        fake.SetRailSimValue(30, 50.0f);
    }

private slots:
    void initTestCase() { BridgeTimings::SetCurrent(QuickBridgeTimings()); }

    void init()
    {
        fake.Reset();
        recorder.jobs.clear();
        recorder.lines.clear();
        recorder.offGuiThread = 0;
    }

    void cleanup()
    {
        worker.reset();
        settings.reset();
        // No interface call ever ran in the GUI thread.
        QCOMPARE(fake.CallsFromThisThread(), 0);
    }

    void jobRecord()
    {
        const Job none;
        QCOMPARE(none.type, -1);
        QCOMPARE(none.text, QString("no Job"));
        MakeWorker(0);
        QVERIFY(QMetaType::type("Job") != QMetaType::UnknownType);
    }

    void queueOperations()
    {
        MakeWorker(0);
        QCOMPARE(worker->TakeNextJob().type, -1);
        QCOMPARE(worker->TakeNextJob().text, QString("no job"));
        worker->AddJob(Job(10, "Get TrainData"));
        worker->AddJob(Job(5, "Get Loco Name"));
        worker->AddJob(Job(5, "second"));
        QCOMPARE(worker->JobCount(), 3);
        QCOMPARE(recorder.lines.first(), qMakePair(QString("(Thread) - new Job: Get TrainData"), 0));
        QCOMPARE(worker->FindJob(5).text, QString("Get Loco Name"));
        QCOMPARE(worker->FindJob(1).type, -1);
        QCOMPARE(worker->FindJob(1).text, QString());
        QCOMPARE(worker->JobCount(), 3);
        QCOMPARE(worker->TakeNextJob().type, 10);
        QCOMPARE(worker->TakeNextJob().text, QString("Get Loco Name"));
        QCOMPARE(worker->JobCount(), 1);
    }

    // A poll job waits once per kind: the queue stays short however long the simulator is
    // silent, and a waiting job asks for what was asked last.
    void pollJobsQueueOncePerKind()
    {
        MakeWorker(0);
        QVERIFY(worker->AddPollJob(Job(10, "Get TrainData")));
        QVERIFY(worker->AddPollJob(Job(7, "1:2")));
        worker->AddJob(Job(12, "1:0.5"));
        for (int tick = 0; tick < 50; ++tick) {
            QVERIFY(!worker->AddPollJob(Job(10, "Get TrainData")));
            QVERIFY(!worker->AddPollJob(Job(7, "3:4")));
        }
        worker->AddJob(Job(12, "1:0.5"));
        QCOMPARE(worker->JobCount(), 4);
        QCOMPARE(worker->FindJob(7).text, QString("3:4"));
        QCOMPARE(worker->TakeNextJob().type, 10);
        QCOMPARE(worker->TakeNextJob().type, 7);
    }

    // A silent bridge's empty texts are no answers: they come back as unanswered, the
    // controller list is asked for again by the worker itself until the bridge answers (also
    // when it was silent from the very first request), and a written value is said as not
    // confirmed. What the bridge owed then lands on its own request.
    void silentBridgeIsAskedAgain()
    {
        BridgeTimings timings = QuickBridgeTimings();
        timings.readTimeoutMs = 300;
        timings.handshakePauseMs = 0;
        BridgeTimings::SetCurrent(timings);
        auto restore = qScopeGuard([] { BridgeTimings::SetCurrent(QuickBridgeTimings()); });
        FakeBridge bridge;
        bridge.setSilent(true);
        MakeWorker(1);
        QList<Job> unanswered;
        QList<QPair<Job, int>> failedWrites;
        connect(worker.get(), &TSClientThread::sigUnanswered, this, [&](const Job& job) { unanswered << job; });
        connect(worker.get(), &TSClientThread::sigWriteFailed, this,
                [&](const Job& job, int why) { failedWrites << qMakePair(job, why); });
        QCOMPARE(RunOne(Job(0, bridge.connectText())).text, QString("CONNECTED"));

        worker->AddJob(Job(12, "5:0.5"));
        worker->AddJob(Job(3, "Controller List"));
        worker->start();
        // The list is asked for again and again, with no one but the worker asking.
        QTRY_VERIFY_WITH_TIMEOUT(std::count_if(unanswered.cbegin(), unanswered.cend(),
                                               [](const Job& job) { return job.type == 3; })
                                     >= 3,
                                 10000);
        QCOMPARE(unanswered.first().type, 12);
        QCOMPARE(unanswered.first().text, QString("5:0.5"));
        QCOMPARE(failedWrites.size(), 1);
        QCOMPARE(failedWrites.first().first.text, QString("5:0.5"));
        QCOMPARE(failedWrites.first().second, int(TSClientThread::WriteUnanswered));
        // No empty text passed for an answer.
        QVERIFY(recorder.jobs.size() == 1);

        bridge.setSilent(false);
        QTRY_VERIFY_WITH_TIMEOUT(!recorder.jobs.isEmpty() && recorder.jobs.last().type == 3, 10000);
        QCOMPARE(recorder.jobs.last().text, QString(FakeBridge::DefaultControllerList));
        QVERIFY(worker->wait(10000));
        QCOMPARE(worker->JobCount(), 0);
        QVERIFY(worker->IsConnected());
    }

    // A write on a connection that ended is said with why: not connected before it was taken,
    // or lost on its way.
    void writeWithoutConnectionIsReported()
    {
        MakeWorker(0);
        QList<QPair<Job, int>> failedWrites;
        connect(worker.get(), &TSClientThread::sigWriteFailed, this,
                [&](const Job& job, int why) { failedWrites << qMakePair(job, why); });
        Run({Job(12, "3:1"), Job(14, "RJ 42:Text:1:2:3:4:5:6"), Job(10, "Get TrainData")}, 3);
        QCOMPARE(recorder.jobs.at(0).text, QString("NOT CONNECTED"));
        QTRY_COMPARE(failedWrites.size(), 2);
        QCOMPARE(failedWrites.at(0).first.text, QString("3:1"));
        QCOMPARE(failedWrites.at(0).second, int(TSClientThread::WriteNotConnected));
        QCOMPARE(failedWrites.at(1).first.type, 14);
        QCOMPARE(failedWrites.at(1).first.text, QString("RJ 42:Text:1:2:3:4:5:6"));
    }

    void emptyQueueRunsNothing()
    {
        MakeWorker(0);
        worker->start();
        QVERIFY(worker->wait(5000));
        QCoreApplication::processEvents();
        QVERIFY(recorder.jobs.isEmpty());
        QVERIFY(recorder.lines.isEmpty());
    }

    // Every kind of job through the library interface, in several runs of the same worker.
    void libraryEndToEnd()
    {
        SetUpSimulator();
        MakeWorker(0);
        Connect();
        QVERIFY(recorder.HasLine("(InterfaceDLL) - RailDriver library loaded", 1));
        QVERIFY(fake.IsConnected());

        const QList<Job> jobs = {
            Job(3, "Controller List"), Job(4, "Get ControllerlistValue"), Job(5, "Get Loco Name"),
            Job(7, "1:3"), Job(10, "Get TrainData"), Job(12, "2:0.75"), Job(13, "x"),
            Job(14, "1:2:3:4:5:6:7:8"), Job(2, "noop"), Job(6, "six"), Job(8, "eight"), Job(9, "nine"),
            Job(11, "eleven"), Job(99, "other"), Job(-4, "negative"),
        };
        Run(jobs, jobs.size());
        const QList<Job> answers = recorder.jobs.mid(1);
        const QStringList expected = {
            "0::Regulator::0::10::1::Reverser::0::20::2::TrainBrake::0::30::3::VirtualThrottle::0::40::"
            "4::SpeedometerKPH::0::50::",
            "0::Regulator::0::10::0::1::Reverser::0::20::0.25::2::TrainBrake::0::30::0.5::"
            "3::VirtualThrottle::0::40::0.75::4::SpeedometerKPH::0::50::1::",
            "DB BR 101",
            "1:0.25::3:0.75::",
            "48.5000000:9.2500000:0.0000000:14:0:0:50.00:0:0",
            "Set CtrlValue: 2:0.75",
            "NOT_CHANGED",
            "1:2:3:4:5:6:7:8", "noop", "six", "eight", "nine", "eleven", "other", "negative",
        };
        for (int i = 0; i < jobs.size(); ++i) {
            QCOMPARE(answers.at(i).type, jobs.at(i).type);
            QCOMPARE(answers.at(i).text, expected.at(i));
        }
        int id = -1;
        float value = 0;
        QVERIFY(fake.SetCall(0, &id, &value));
        QCOMPARE(id, 2);
        QCOMPARE(value, 0.75f);

        // Stop: answered "NOT CONNECTED" with its own type, and the library is told.
        const Job stop = RunOne(Job(1, "Disconnect"));
        QCOMPARE(stop.type, 1);
        QCOMPARE(stop.text, QString("NOT CONNECTED"));
        QVERIFY(!worker->IsConnected());
        QVERIFY(!fake.IsConnected());
        QCOMPARE(recorder.offGuiThread, 0);
    }

    // The stop button while a slow simulator has let the queue grow.
    void disconnectWinsOverQueuedJobs()
    {
        SetUpSimulator();
        MakeWorker(0);
        Connect();
        const int valueCalls = fake.CallCount("GetControllerValue");
        QList<Job> jobs;
        for (int i = 0; i < 5; ++i)
            jobs << Job(10, "Get TrainData") << Job(5, "Get Loco Name");
        jobs << Job(1, "Disconnect") << Job(7, "1:2");
        Run(jobs, 1);
        QCOMPARE(recorder.jobs.last().type, 1);
        QCOMPARE(recorder.jobs.last().text, QString("NOT CONNECTED"));
        QCOMPARE(worker->JobCount(), 0);
        QCOMPARE(fake.CallCount("GetControllerValue"), valueCalls);
        QCOMPARE(fake.CallCount("GetLocoName"), 0);
        QVERIFY(!fake.IsConnected());
    }

    void failedConnect_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<QString>("interfaceLine");
        QTest::addColumn<QStringList>("reason"); // what the one "(Client) - " line names
        const QString notLoaded = "(InterfaceDLL) - RailDriver library not loaded. ";
        // The loader's own words for the missing library, as Qt gives them.
        const QString missing = FakeRailDriver::EmptySimulatorFolder() + TSInterfaceDll::LibraryFileName();
        QLibrary probe(missing);
        QVERIFY(!probe.load());
        QTest::newRow("no library") << 0 << FakeRailDriver::EmptySimulatorFolder() << false << notLoaded
                                    << QStringList{missing, probe.errorString()};
        QTest::newRow("empty folder setting") << 0 << "" << false << notLoaded
                                              << QStringList{"No simulator folder is set"};
        QTest::newRow("relative folder") << 0 << "fakesimulators/full" << false << notLoaded
                                         << QStringList{"\"fakesimulators/full\""};
        const QString noSet = FakeRailDriver::SimulatorFolder("no_SetRailDriverConnected");
        QTest::newRow("no SetRailDriverConnected")
            << 0 << noSet << false << "" << QStringList{noSet + TSInterfaceDll::LibraryFileName(), "SetRailDriverConnected"};
        QTest::newRow("library refuses") << 0 << FakeRailDriver::SimulatorFolder() << true << ""
                                         << QStringList{FakeRailDriver::SimulatorFolder() + TSInterfaceDll::LibraryFileName(),
                                                        "no connection to the simulator"};
        QTest::newRow("type 2") << 2 << FakeRailDriver::SimulatorFolder() << false << ""
                                << QStringList{"interface type 2: no such interface"};
        QTest::newRow("type 7") << 7 << FakeRailDriver::SimulatorFolder() << false << ""
                                << QStringList{"interface type 7: no such interface"};
    }

    // A connect that fails comes back "NOT CONNECTED", and later jobs never reach a library.
    void failedConnect()
    {
        QFETCH(int, type);
        QFETCH(QString, folder);
        QFETCH(bool, refuse);
        QFETCH(QString, interfaceLine);
        QFETCH(QStringList, reason);
        fake.SetRefuseConnect(refuse);
        MakeWorker(type, folder);
        const Job answer = RunOne(Job(0, "127.0.0.1;47812"));
        QCOMPARE(answer.type, 0);
        QCOMPARE(answer.text, QString("NOT CONNECTED"));
        QVERIFY(!worker->IsConnected());
        // The reason is the main window's to say, in its one line; here only a debug line.
        const QStringList reasonLines = recorder.LinesNaming("(Client) - ", reason, 0);
        QVERIFY2(reasonLines.size() == 1, qPrintable(recorder.AllLines()));
        QVERIFY2(recorder.LinesNaming("(Client) - ", {}, 3).isEmpty(), qPrintable(recorder.AllLines()));
        for (const QString& part : reason)
            QVERIFY2(worker->ConnectFailure().contains(part), qPrintable(worker->ConnectFailure()));
        if (!interfaceLine.isEmpty()) {
            const bool found = std::any_of(recorder.lines.cbegin(), recorder.lines.cend(), [&](const auto& line) {
                return line.first.startsWith(interfaceLine) && line.second == 3;
            });
            QVERIFY(found);
        }
        const int callsAfterConnect = fake.CallCount("SetRailDriverConnected") + fake.CallCount("GetRailDriverConnected");
        if (type != 0)
            QCOMPARE(callsAfterConnect, 0);

        const Job write = RunOne(Job(12, "5:0.5"));
        QCOMPARE(write.type, 12);
        QCOMPARE(write.text, QString("NOT CONNECTED"));
        QCOMPARE(fake.SetCallCount(), 0);
        QCOMPARE(fake.CallCount("SetRailDriverConnected") + fake.CallCount("GetRailDriverConnected"),
                 callsAfterConnect);
    }

    void jobsWithoutConnection_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("level"); // of the not-connected line; -1 none
        QTest::addColumn<int>("lines"); // "(Client) - " lines in all
        QTest::newRow("controller list") << 3 << 0 << 2;
        QTest::newRow("loco name") << 5 << 0 << 2;
        QTest::newRow("train data") << 10 << 0 << 2;
        QTest::newRow("no action") << 8 << 0 << 2;
        // Disconnect finds nothing to end: its not-connected answer is its result, and no line
        // reads like a failure.
        QTest::newRow("disconnect") << 1 << -1 << 0;
        QTest::newRow("unknown type") << 42 << -1 << 1;
    }

    // Without a connection every job is answered "NOT CONNECTED", with debug lines (level 0)
    // that say so: not connected (code 1) where a connection is needed, no interface (code 3).
    // The main window says it once where the user sees it.
    void jobsWithoutConnection()
    {
        QFETCH(int, type);
        QFETCH(int, level);
        QFETCH(int, lines);
        MakeWorker(0);
        const Job answer = RunOne(Job(type, "text"));
        QCOMPARE(answer.type, type);
        QCOMPARE(answer.text, QString("NOT CONNECTED"));
        const QString notConnected = "(Client) - " + TSInterfaceBase::ErrorText(TSInterfaceBase::NotConnected);
        const QString noInterface = "(Client) - " + TSInterfaceBase::ErrorText(TSInterfaceBase::NoInterface);
        const int clientLines = recorder.CountLines(notConnected, 0) + recorder.CountLines(noInterface, 0)
                                + recorder.CountLines(noInterface, 3);
        QCOMPARE(recorder.CountLines(notConnected, 3) + recorder.CountLines(noInterface, 3), 0);
        QCOMPARE(clientLines, lines);
        if (level >= 0)
            QVERIFY(recorder.HasLine(notConnected, level));
        QCOMPARE(fake.CallCount("SetRailDriverConnected"), 0);
    }

    // Program exit while a slow connect still blocks: the worker is destroyed only after its
    // run has returned, and the interface is given up in the worker thread.
    void destroyedWhileConnectBlocks()
    {
        fake.SetConnectDelay(800);
        MakeWorker(0);
        worker->AddJob(Job(0, "127.0.0.1;47812"));
        worker->AddJob(Job(3, "Controller List"));
        worker->start();
        QTRY_COMPARE_WITH_TIMEOUT(fake.CallCount("SetRailDriverConnected"), 1, 10000);
        QPointer<QThread> guard(worker.get());
        worker.reset();
        QVERIFY(guard.isNull());
        // The connect finished, the queued job was dropped, and the library was let go.
        QCOMPARE(fake.CallCount("SetRailDriverConnected"), 2);
        QVERIFY(!fake.IsConnected());
        QCOMPARE(fake.CallCount("GetControllerList"), 0);
        QCoreApplication::processEvents();
        QVERIFY(recorder.jobs.isEmpty());
    }

    // The same road through the Kestrelink bridge: one request frame per job, its answer
    // as the result; what the bridge does not provide comes back unchanged.
    void bridgeEndToEnd()
    {
        FakeBridge bridge;
        bridge.setAnswer(8, "value set");
        bridge.setAnswer(9, "train data stored");
        ConnectToBridge(bridge);
        QVERIFY(recorder.HasLine("Client: Connected", 0));

        const QList<Job> jobs = {
            Job(3, "Controller List"), Job(5, "Get Loco Name"), Job(7, "1:3"), Job(10, "Get TrainData"),
            Job(12, "5:0.5"), Job(14, "1234:Text:9:169:300:200:200:0"), Job(4, "Get ControllerlistValue"),
            Job(13, "changed?"),
        };
        Run(jobs, jobs.size());
        const QList<Job> answers = recorder.jobs.mid(1);
        const QStringList expected = {
            FakeBridge::DefaultControllerList, FakeBridge::DefaultLocoName, "1:0::3:0::", FakeBridge::DefaultTrainData,
            "value set", "train data stored", "Get ControllerlistValue", "changed?",
        };
        for (int i = 0; i < jobs.size(); ++i) {
            QCOMPARE(answers.at(i).type, jobs.at(i).type);
            QCOMPARE(answers.at(i).text, expected.at(i));
        }
        const QVector<FakeBridge::Frame> frames = bridge.frames();
        QCOMPARE(frames.size(), 6);
        const QList<QPair<int, QByteArray>> requests = {
            {7, "Get Controller list"}, {5, "Get Loco name"}, {6, "1:3"}, {4, "Get Train data"}, {8, "5:0.5"},
            {9, "1234:Text:9:169:300:200:200:0"},
        };
        for (int i = 0; i < requests.size(); ++i) {
            QCOMPARE(frames.at(i).command, requests.at(i).first);
            QCOMPARE(frames.at(i).payload, requests.at(i).second);
        }

        const Job stop = RunOne(Job(1, "Disconnect"));
        QCOMPARE(stop.type, 1);
        QCOMPARE(stop.text, QString("NOT CONNECTED"));
        QTRY_VERIFY(!bridge.clientConnected());
        QCOMPARE(recorder.offGuiThread, 0);
        // A Stop is no failure: no "(Client) - " line at all, and nothing was lost.
        for (const auto& line : recorder.lines)
            QVERIFY2(!line.first.startsWith("(Client) - "), qPrintable(line.first));
        QVERIFY(worker->LostReason().isEmpty());
    }

    // A written value whose connection ends on its way: said as perhaps written when its frame
    // had left, as not written when it never left (the bridge had closed the connection).
    void bridgeWriteCutOff_data()
    {
        QTest::addColumn<bool>("closedBefore");
        QTest::addColumn<bool>("queuedBehind");  // behind a request that finds the connection lost
        QTest::addColumn<int>("failure");
        QTest::newRow("cut after the frame left") << false << false << int(TSClientThread::WriteLostAfterSent);
        QTest::newRow("closed before it was written") << true << false << int(TSClientThread::WriteLost);
        QTest::newRow("queued behind the request that finds it closed") << true << true << int(TSClientThread::WriteLost);
    }

    void bridgeWriteCutOff()
    {
        QFETCH(bool, closedBefore);
        QFETCH(bool, queuedBehind);
        QFETCH(int, failure);
        FakeBridge bridge;
        ConnectToBridge(bridge);
        QList<QPair<Job, int>> failedWrites;
        connect(worker.get(), &TSClientThread::sigWriteFailed, this,
                [&](const Job& job, int why) { failedWrites << qMakePair(job, why); });
        if (closedBefore) {
            bridge.closeClient();
            QTRY_VERIFY(!bridge.clientConnected());
        } else {
            FakeBridge::Shape cut;
            cut.closeAfter = 0;
            bridge.shapeNextAnswer(cut, 8);
        }
        if (queuedBehind) {
            Run({Job(10, "Get TrainData"), Job(12, "5:0.5")}, 2);
            QCOMPARE(recorder.jobs.at(recorder.jobs.size() - 2).text, QString("NOT CONNECTED"));
        }
        QCOMPARE(queuedBehind ? recorder.jobs.last().text : RunOne(Job(12, "5:0.5")).text, QString("NOT CONNECTED"));
        QTRY_COMPARE(failedWrites.size(), 1);
        QCOMPARE(failedWrites.first().first.text, QString("5:0.5"));
        QCOMPARE(failedWrites.first().second, failure);
        QCOMPARE(bridge.frames().size(), closedBefore ? 0 : 1);
        QVERIFY(!worker->IsConnected());
    }

    // Stop while the worker waits for the bridge, with the program's own waits (10 s for an
    // answer, 30 s for a connect): the wait ends at once, the job that waited comes back "NOT
    // CONNECTED" and the Disconnect right after it, without a word of silence and without the
    // job being taken for unanswered. Only a wait that the Stop ends lets the answers come
    // within QTRY's few seconds.
    void stopEndsTheWait_data()
    {
        QTest::addColumn<QString>("wait");
        QTest::addColumn<int>("type");  // of the job that waits
        QTest::addColumn<bool>("writeQueued");  // a written value waits behind it, never sent
        QTest::newRow("an answer of a silent bridge") << "answer" << 10 << false;
        QTest::newRow("a written value's answer") << "answer" << 12 << false;
        QTest::newRow("a write queued behind an answer") << "answer" << 10 << true;
        QTest::newRow("the handshake's first answer") << "handshake" << 0 << false;
        QTest::newRow("the handshake's pause") << "pause" << 0 << false;
        QTest::newRow("a connect that is never taken") << "connect" << 0 << false;
    }

    void stopEndsTheWait()
    {
        QFETCH(QString, wait);
        QFETCH(int, type);
        QFETCH(bool, writeQueued);
        const auto restore = qScopeGuard([] { BridgeTimings::SetCurrent(QuickBridgeTimings()); });
        FakeBridge bridge;
        FullBacklog backlog;
        QString address = bridge.connectText();
        if (wait == "answer") {
            ConnectToBridge(bridge);
            bridge.setSilent(true);
        } else {
            MakeWorker(1);
        }
        BridgeTimings programs;
        programs.handshakePauseMs = wait == "pause" ? 30000 : 0;
        BridgeTimings::SetCurrent(programs);
        if (wait == "handshake")
            bridge.setSilent(true);
        if (wait == "connect") {
            QVERIFY(backlog.Fill());
            address = QString("127.0.0.1;%1").arg(backlog.Port());
        }
        QList<Job> unanswered;
        QList<bool> answering;
        QList<int> failedWrites;
        connect(worker.get(), &TSClientThread::sigUnanswered, this, [&](const Job& job) { unanswered << job; });
        connect(worker.get(), &TSClientThread::sigAnswering, this, [&](bool value) { answering << value; });
        QStringList failedTexts;
        connect(worker.get(), &TSClientThread::sigWriteFailed, this, [&](const Job& job, int why) {
            failedWrites << why;
            failedTexts << job.text;
        });
        const int before = recorder.jobs.size();

        worker->AddJob(Job(type, type == 0 ? address : type == 12 ? "5:0.5" : "Get TrainData"));
        worker->start();
        // Inside the wait: the connect was begun, or the request reached the bridge (and the
        // server name's answer left, for the pause after it).
        if (wait == "connect")
            QTRY_VERIFY(recorder.HasLine(QString("Client: Try connect to server 127.0.0.1, %1").arg(backlog.Port()), 0));
        else
            QTRY_VERIFY(bridge.frames().size() == 1 && bridge.allSent());
        if (writeQueued)
            worker->AddJob(Job(12, "7:1"));
        worker->AddJob(Job(1, "Disconnect"));
        worker->start();

        QTRY_COMPARE(recorder.jobs.size(), before + 2);
        QCOMPARE(recorder.jobs.at(before).type, type);
        QCOMPARE(recorder.jobs.at(before).text, QString("NOT CONNECTED"));
        QCOMPARE(recorder.jobs.at(before + 1).type, 1);
        QCOMPARE(recorder.jobs.at(before + 1).text, QString("NOT CONNECTED"));
        QVERIFY(worker->wait(5000));
        QVERIFY(unanswered.isEmpty());
        QVERIFY(answering.isEmpty());
        QCOMPARE(failedWrites, type == 12    ? QList<int>({TSClientThread::WriteLostAfterSent})
                               : writeQueued ? QList<int>({TSClientThread::WriteLost})
                                             : QList<int>());
        QCOMPARE(failedTexts, type == 12 ? QStringList{"5:0.5"} : writeQueued ? QStringList{"7:1"} : QStringList());
        QCOMPARE(bridge.frames().size(), wait == "connect" ? 0 : 1);
        if (type == 0)
            QVERIFY2(worker->ConnectFailure().endsWith(": stopped"), qPrintable(worker->ConnectFailure()));
        QVERIFY(worker->LostReason().isEmpty());
        QTRY_VERIFY(!bridge.clientConnected());
        // The Stop is over: the same worker connects again.
        BridgeTimings::SetCurrent(QuickBridgeTimings());
        bridge.setSilent(false);
        QCOMPARE(RunOne(Job(0, bridge.connectText())).text, QString("CONNECTED"));
    }

    // The poll tick starts the worker whether or not a run is still going. A start during a
    // run changes nothing: the run takes the new job too, and Qt has nothing to complain of.
    void startDuringARun()
    {
        FakeBridge bridge;
        ConnectToBridge(bridge);
        FakeBridge::Shape slow;
        slow.delayMs = 300;
        bridge.shapeNextAnswer(slow, 4);
        const int before = recorder.jobs.size();
        DebugOutputCapture capture;
        worker->AddJob(Job(10, "Get TrainData"));
        worker->start();
        worker->AddJob(Job(5, "Get Loco Name"));
        worker->start();
        QVERIFY(worker->wait(20000));
        QTRY_COMPARE(recorder.jobs.size(), before + 2);
        QCOMPARE(recorder.jobs.at(before).text, FakeBridge::DefaultTrainData);
        QCOMPARE(recorder.jobs.at(before + 1).text, FakeBridge::DefaultLocoName);
        QVERIFY2(capture.Lines().isEmpty(), qPrintable(capture.Text()));
        // And the next run starts as any other.
        QCOMPARE(RunOne(Job(5, "Get Loco Name")).text, FakeBridge::DefaultLocoName);
    }

    // Stop behind ten poll jobs: one answer, and not one of the ten reaches the bridge.
    void bridgeDisconnectWinsOverQueuedJobs()
    {
        FakeBridge bridge;
        ConnectToBridge(bridge);
        QList<Job> jobs;
        for (int i = 0; i < 5; ++i)
            jobs << Job(10, "Get TrainData") << Job(7, "1:2");
        jobs << Job(1, "Disconnect");
        Run(jobs, 1);
        QCOMPARE(recorder.jobs.last().type, 1);
        QCOMPARE(recorder.jobs.last().text, QString("NOT CONNECTED"));
        QTRY_VERIFY(!bridge.clientConnected());
        QVERIFY(bridge.frames().isEmpty());
    }

    // The bridge goes away between two polls. No answer may be the request's own text
    // (it would pass for a loco name or train data), and from then on it is "NOT CONNECTED".
    void bridgeClosesMidSession()
    {
        FakeBridge bridge;
        ConnectToBridge(bridge);
        bridge.closeClient();
        QTRY_VERIFY(!bridge.clientConnected());

        const QList<Job> jobs = {Job(5, "Get Loco Name"), Job(5, "Get Loco Name"), Job(10, "Get TrainData")};
        Run(jobs, jobs.size());
        const QList<Job> answers = recorder.jobs.mid(1);
        // The first request meets the closed socket and is answered "NOT CONNECTED" itself:
        // an empty text would pass for an answer of the bridge.
        QCOMPARE(answers.at(0).text, QString("NOT CONNECTED"));
        QCOMPARE(answers.at(1).text, QString("NOT CONNECTED"));
        QCOMPARE(answers.at(2).text, QString("NOT CONNECTED"));
        QVERIFY(!worker->IsConnected());
        QCOMPARE(bridge.connectionCount(), 1);
        // Why, for the main window's one line.
        QCOMPARE(worker->LostReason(), QString("The remote host closed the connection"));

        // Still answered, without a new connection being tried.
        QCOMPARE(RunOne(Job(12, "5:0.5")).text, QString("NOT CONNECTED"));
        QCOMPARE(bridge.connectionCount(), 1);
    }

    void bridgeConnectFails_data()
    {
        QTest::addColumn<bool>("listening");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reason"); // %1: the closed port
        QTest::newRow("nobody listening") << false << "" << "127.0.0.1:%1: Connection refused";
        QTest::newRow("text without port") << true << "127.0.0.1" << "\"127.0.0.1\": no \"address;port\"";
    }

    void bridgeConnectFails()
    {
        QFETCH(bool, listening);
        QFETCH(QString, text);
        QFETCH(QString, reason);
        FakeBridge bridge;
        quint16 closedPort = 0;
        if (!listening) {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            closedPort = probe.serverPort();
        }
        MakeWorker(1);
        const Job answer = RunOne(Job(0, listening ? text : QString("127.0.0.1;%1").arg(closedPort)));
        QCOMPARE(answer.type, 0);
        QCOMPARE(answer.text, QString("NOT CONNECTED"));
        QVERIFY(recorder.HasLine("Client: not connected", 0));
        QVERIFY2(recorder.HasLine("(Client) - " + reason.arg(closedPort), 0), qPrintable(recorder.AllLines()));
        QCOMPARE(worker->ConnectFailure(), reason.arg(closedPort));
        QCOMPARE(bridge.connectionCount(), 0);
    }

    // Program exit while the bridge is slow to shake hands.
    void destroyedWhileBridgeConnectBlocks()
    {
        FakeBridge bridge;
        FakeBridge::Shape slow;
        slow.delayMs = 600;
        bridge.shapeNextAnswer(slow, 2);
        MakeWorker(1);
        worker->AddJob(Job(0, bridge.connectText()));
        worker->AddJob(Job(3, "Controller List"));
        worker->start();
        QTRY_COMPARE(bridge.frames().size(), 1);
        worker.reset();
        // The handshake was given up, the controller list never asked for, and the
        // connection closed by the worker thread on its way out.
        QTRY_VERIFY(!bridge.clientConnected());
        QCOMPARE(bridge.frames().size(), 1);
        QCoreApplication::processEvents();
        QVERIFY(recorder.jobs.isEmpty());
    }

    void destroyedWhileConnected()
    {
        MakeWorker(0);
        Connect();
        worker.reset();
        QVERIFY(!fake.IsConnected());
    }
};

LOKARION_TEST_MAIN(TestTSClientThread)
#include "tst_TSClientThread.moc"
