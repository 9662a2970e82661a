// The main window's connection as a driver lives it, end to end against the fake bridge (a
// real TCP server): the same on every connection of a run, a lost bridge named once with its
// address and reason, a Stop logged as a stop, and open displays that show when they no
// longer follow the train.

#include "AppSettings.h"
#include "DisplayOpener.h"
#include "FakeBridge.h"
#include "FollowState.h"
#include "LokarionMain.h"
#include "ModalBoxAnswerer.h"
#include "NotFollowingVeil.h"
#include "PaintSpy.h"
#include "QuickBridgeTimings.h"
#include "ScriptedLoco.h"
#include "Speedometer.h"
#include "TSClientThread.h"
#include "TestMain.h"
#include "TestSettingsFile.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSemaphore>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <memory>

namespace {
constexpr int Patience = 15000;

std::optional<QByteArray> Answer(const FakeBridge::Frame& request, const QString& payload)
{
    return FakeBridge::BuildFrame(request.command, request.sequence, payload.toUtf8());
}

// A fake bridge that answers from a scripted loco, as fake-kestrelink does.
void AnswerFrom(FakeBridge& bridge, ScriptedLoco& loco)
{
    bridge.setHandler(4, [&loco](const FakeBridge::Frame& r) { return Answer(r, loco.TrainData()); });
    bridge.setHandler(5, [&loco](const FakeBridge::Frame& r) { return Answer(r, loco.LocoName()); });
    bridge.setHandler(6, [&loco](const FakeBridge::Frame& r) { return Answer(r, loco.Values(QString::fromUtf8(r.payload))); });
    bridge.setHandler(7, [&loco](const FakeBridge::Frame& r) { return Answer(r, loco.ControllerList()); });
    bridge.setHandler(8, [&loco](const FakeBridge::Frame& r) { return Answer(r, loco.SetValue(QString::fromUtf8(r.payload))); });
}

int FramesOf(const FakeBridge& bridge, int command)
{
    int count = 0;
    for (const FakeBridge::Frame& frame : bridge.frames())
        count += frame.command == command ? 1 : 0;
    return count;
}
}

class TestMainConnection : public QObject
{
    Q_OBJECT

private:
    // The client's read wait for a test; the waits before come back when the returned guard goes.
    static auto ReadWait(int ms)
    {
        const BridgeTimings before = BridgeTimings::Current();
        BridgeTimings timings = before;
        timings.readTimeoutMs = ms;
        BridgeTimings::SetCurrent(timings);
        return qScopeGuard([before] { BridgeTimings::SetCurrent(before); });
    }
    // Long enough for every answer on a busy machine, short enough for a quick test of a silence.
    static auto ShortReadWait() { return ReadWait(1000); }

    std::unique_ptr<LokarionMain> window;
    ScriptedLoco loco;

    void Make(quint16 port)
    {
        // The pane shows what a user sees (level 1 and up); the file holds every line.
        TestSettingsFile::Write({{"logging/level", 1},
                                 {"logging/asfile", true},
                                 {"interface/updateinterval", 100},
                                 {"interface/type", 1},
                                 {"ethernet/ip", "127.0.0.1"},
                                 {"ethernet/port", port}});
        window = std::make_unique<LokarionMain>();
    }
    QPushButton* Button() { return window->findChild<QPushButton*>("pushButton_clientStartStop"); }
    QString Pane() { return window->findChild<QPlainTextEdit*>("plainTextEdit_debug")->toPlainText(); }
    QStringList PaneLinesWith(const QString& text) { return Pane().split('\n').filter(text); }
    static QString LogFile()
    {
        QFile file(TestSettingsFile::WorkFolder() + "/lokarion.log");
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    void Start()
    {
        QVERIFY(!window->IsConnected());
        Button()->click();
        QTRY_VERIFY_WITH_TIMEOUT(window->IsConnected(), Patience);
    }
    void Stop()
    {
        QVERIFY(window->IsConnected());
        Button()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!window->worker, Patience);
    }
    // No line of the pane or of the log file is a time stamp alone.
    void NoEmptyLogLine()
    {
        for (const QString& line : Pane().split('\n'))
            QVERIFY2(!QRegularExpression("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d\\s*$").match(line).hasMatch(), qPrintable(Pane()));
        const QString file = LogFile();
        QVERIFY(!file.isEmpty());
        for (const QString& line : file.split('\n'))
            QVERIFY2(!QRegularExpression("^[\\d. :]+-\\s*$").match(line).hasMatch(), qPrintable(line));
    }
    // The example BR 101 (six controllers, speed on controller 5) with its configuration
    // assigned in the work folder.
    void PrepareExampleConfiguration()
    {
        QString error;
        QVERIFY2(loco.Load(EXAMPLE_DIR "/example.loco", &error), qPrintable(error));
        const QString work = TestSettingsFile::WorkFolder();
        QDir().mkpath(work + "/lococonfig");
        for (const QString& name : {QString("lococonfig/example_br101.cfg"), QString("locos.cfg")}) {
            QFile::remove(work + "/" + name);
            QVERIFY(QFile::copy(QString(EXAMPLE_DIR "/") + QFileInfo(name).fileName(), work + "/" + name));
        }
    }
    QWidget* Shown(const char* className)
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->inherits(className) && widget->isVisible())
                return widget;
        return nullptr;
    }
    // The MFA button, once the loaded configuration turns it on: the example's BR 101 MFA.
    void OpenBr101Mfa(QPointer<QWidget>& mfa)
    {
        auto* button = window->findChild<QAction*>("action_openMFA");
        QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), Patience);
        button->trigger();
        mfa = Shown("WidgetMFA_BR101");
    }
    QWidget* OpenEbula()
    {
        window->findChild<QAction*>("actionToolEbuLa")->trigger();
        QWidget* ebula = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->inherits("WidgetMFD"))
                ebula = widget;
        return ebula;
    }

private slots:
    void initTestCase()
    {
        BridgeTimings timings = QuickBridgeTimings();
        timings.handshakePauseMs = 0;
        BridgeTimings::SetCurrent(timings);
    }

    void init()
    {
        QString error;
        QVERIFY2(loco.Load(EXAMPLE_DIR "/ebula.loco", &error), qPrintable(error));
    }

    void cleanup()
    {
        if (window && window->IsConnected())
            Stop();
        window.reset();
    }

    // The README's EbuLa walkthrough in one run: Start, Stop, Start, Stop, Start. The script's
    // loco is polled on every connection alike, as a loco of at least five controllers is.
    void ebulaScriptIsPolledOnEveryConnection()
    {
        FakeBridge bridge;
        AnswerFrom(bridge, loco);
        Make(bridge.port());
        for (int connection = 1; connection <= 3; ++connection) {
            bridge.clearFrames();
            Start();
            // Train data asked for and shown, the loco known, the poll running.
            QTRY_VERIFY_WITH_TIMEOUT(FramesOf(bridge, 4) >= 3, Patience);
            QTRY_COMPARE_WITH_TIMEOUT(window->trainData.intern.trainNumber, QString("RB 27"), Patience);
            QTRY_COMPARE_WITH_TIMEOUT(window->currentLocoName, QString("DB BR 425:Expert"), Patience);
            QVERIFY(window->pollTimer->isActive());
            QCOMPARE(window->pollTimer->interval(), 100);
            QVERIFY(!Pane().contains("Keine Controller gefunden"));
            Stop();
            window->trainData.intern.trainNumber.clear();
        }
        QCOMPARE(bridge.connectionCount(), 3);
    }

    // The rule itself stays, and holds on the first connection as on the later ones: a loco
    // of fewer than five controllers is never polled; its list is asked for again every 2 s.
    void shortListIsNeverPolledOnAnyConnection()
    {
        FakeBridge bridge;  // its default list has two controllers
        Make(bridge.port());
        for (int connection = 1; connection <= 2; ++connection) {
            bridge.clearFrames();
            Start();
            QTRY_VERIFY_WITH_TIMEOUT(FramesOf(bridge, 7) >= 2, Patience);
            QCOMPARE(FramesOf(bridge, 4), 0);
            QCOMPARE(FramesOf(bridge, 5), 0);
            QVERIFY(!window->pollTimer->isActive());
            QVERIFY(Pane().contains("Keine Controller gefunden. Versuche erneut"));
            Stop();
        }
    }

    // Stop is a stop: one line that says so, none that reads like a failure.
    void stopIsLoggedAsAStop()
    {
        FakeBridge bridge;
        AnswerFrom(bridge, loco);
        Make(bridge.port());
        Start();
        QTRY_VERIFY_WITH_TIMEOUT(FramesOf(bridge, 4) >= 1, Patience);
        Stop();
        const QString stopped = QString("(Client) - Kestrelink connection to 127.0.0.1:%1 stopped").arg(bridge.port());
        QCOMPARE(PaneLinesWith(stopped).size(), 1);
        QVERIFY(!LogFile().contains("no simulator interface"));
        QVERIFY(!LogFile().contains(" lost"));
        QVERIFY(!LogFile().contains("(Client) - Kestrelink not connected"));
        NoEmptyLogLine();
    }

    // An answer already on its way when Stop is pressed belongs to the ended connection: the
    // controller list that comes after Stop starts no poll and asks nothing behind the
    // Disconnect, so no line reads like a failure.
    void answerOnItsWayAtStopStartsNothing()
    {
        FakeBridge bridge;
        AnswerFrom(bridge, loco);
        QSemaphore listMayGo;
        const auto release = qScopeGuard([&listMayGo] { listMayGo.release(100); });
        bridge.setHandler(7, [this, &listMayGo](const FakeBridge::Frame& r) {
            listMayGo.acquire();
            return Answer(r, loco.ControllerList());
        });
        Make(bridge.port());
        Start();
        QTRY_COMPARE_WITH_TIMEOUT(FramesOf(bridge, 7), 1, Patience);
        std::atomic<bool> listAnswered{false};
        connect(
            window->worker, &TSClientThread::sigJobFinished, this,
            [&listAnswered](const Job& job) {
                if (job.type == 3)
                    listAnswered = true;
            },
            Qt::DirectConnection);
        listMayGo.release();
        // No event is handled meanwhile: the list's answer waits for the window as Stop comes.
        QDeadlineTimer bound(Patience);
        while (!listAnswered && !bound.hasExpired())
            QThread::yieldCurrentThread();
        QVERIFY(listAnswered);
        Stop();
        QVERIFY(!window->pollTimer->isActive());
        QCOMPARE(FramesOf(bridge, 5), 0);
        QVERIFY(!LogFile().contains("no simulator interface"));
        QVERIFY(!LogFile().contains("(Client) - not connected"));
        QCOMPARE(bridge.connectionCount(), 1);
    }

    // A write whose request reached the bridge when Stop was pressed, its answer not yet come:
    // one line says that it may not have been written, and why; nothing else speaks of it.
    void writeCutOffByStopIsSaidOnce()
    {
        // Outlives the bridge, whose thread may wait on it until the guard lets it go.
        QSemaphore answerMayGo;
        FakeBridge bridge;
        const auto release = qScopeGuard([&answerMayGo] { answerMayGo.release(100); });
        AnswerFrom(bridge, loco);
        bridge.setHandler(8, [&answerMayGo](const FakeBridge::Frame& r) {
            answerMayGo.acquire();
            return std::optional<QByteArray>(FakeBridge::BuildFrame(r.command, r.sequence, "OK"));
        });
        Make(bridge.port());
        Start();
        QTRY_VERIFY_WITH_TIMEOUT(window->pollTimer->isActive(), Patience);
        window->OnWriteControllerValue(3, 0.5f);
        QTRY_COMPARE_WITH_TIMEOUT(FramesOf(bridge, 8), 1, Patience);
        Stop();
        const QString line = QString("(Client) - Value 0.5 for controller 3 perhaps not written: Kestrelink connection "
                                     "to 127.0.0.1:%1 stopped after it was sent, before its answer came")
                                 .arg(bridge.port());
        QTRY_COMPARE_WITH_TIMEOUT(PaneLinesWith(line).size(), 1, Patience);
        QVERIFY2(!Pane().contains("NOT CONNECTED"), qPrintable(Pane()));
        QVERIFY2(PaneLinesWith("controller 3").size() == 1, qPrintable(Pane()));
        NoEmptyLogLine();
    }

    // The bridge pauses longer than the client waits and then sends every answer it owes at
    // once, or falls silent and later answers again. Either way one line names it, the status
    // bar and the veil say it while it lasts, the queue stays short, and afterwards the same
    // loco is followed again by itself, with no answer taken for another request's.
    void silentBridgeIsToldAndFollowedAgain_data()
    {
        QTest::addColumn<bool>("pause");
        QTest::newRow("pause, then every answer at once") << true;
        QTest::newRow("silent, then answering again") << false;
    }
    void silentBridgeIsToldAndFollowedAgain()
    {
        QFETCH(bool, pause);
        const auto restore = ShortReadWait();

        FakeBridge bridge;
        AnswerFrom(bridge, loco);
        Make(bridge.port());
        Start();
        QTRY_COMPARE_WITH_TIMEOUT(window->currentLocoName, QString("DB BR 425:Expert"), Patience);
        QTRY_COMPARE_WITH_TIMEOUT(window->trainData.intern.trainNumber, QString("RB 27"), Patience);
        QPointer<QWidget> ebula = OpenEbula();
        QVERIFY(ebula);
        QTRY_VERIFY_WITH_TIMEOUT(!NotFollowingVeil::IsSet(ebula), Patience);
        QCOMPARE(window->connectionLabel->text(), QString("Kestrelink connected"));
        const int controllers = window->controllerList.Count();
        QVERIFY(controllers >= 5);
        const int nameChanges = PaneLinesWith("Loco Name changed:").size();

        int longest = 0;
        QTimer sampler;
        connect(&sampler, &QTimer::timeout, this, [&] {
            if (window->worker)
                longest = qMax(longest, window->worker->JobCount());
        });
        sampler.start(20);

        if (pause) {
            FakeBridge::Shape shape;
            shape.delayMs = 4000;  // several of the client's waits
            bridge.shapeNextAnswer(shape);
        } else {
            for (int command : {4, 5, 6, 7})
                bridge.setNoAnswer(command);
        }
        const QString silent = QString("(Client) - Kestrelink connection to 127.0.0.1:%1 does not answer: "
                                       "nothing came within 1 s")
                                   .arg(bridge.port());
        QTRY_COMPARE_WITH_TIMEOUT(PaneLinesWith(silent).size(), 1, Patience);
        QCOMPARE(window->connectionLabel->text(), QString("Kestrelink not answering"));
        QVERIFY(NotFollowingVeil::IsSet(ebula));
        QVERIFY(window->IsConnected());
        if (!pause) {
            // More waits run out, each said no more.
            const int asked = FramesOf(bridge, 4);
            QTRY_VERIFY_WITH_TIMEOUT(FramesOf(bridge, 4) >= asked + 3, Patience);
            QCOMPARE(window->connectionLabel->text(), QString("Kestrelink not answering"));
            AnswerFrom(bridge, loco);
        }

        QTRY_COMPARE_WITH_TIMEOUT(window->connectionLabel->text(), QString("Kestrelink connected"), Patience);
        QTRY_VERIFY_WITH_TIMEOUT(!NotFollowingVeil::IsSet(ebula), Patience);
        sampler.stop();
        QCOMPARE(PaneLinesWith(silent).size(), 1);
        QCOMPARE(PaneLinesWith(QString("(Client) - Kestrelink connection to 127.0.0.1:%1 answers again").arg(bridge.port()))
                     .size(),
                 1);
        // Asking on while requests wait would have queued some 30 jobs a second.
        QVERIFY2(longest < 30, qPrintable(QString::number(longest)));

        // The same loco, with its list, also by the next name asked for; no answer was taken for
        // another request's.
        const QString named = "Loco Name: DB BR 425:Expert";
        const int names = LogFile().count(named);
        QTRY_VERIFY_WITH_TIMEOUT(LogFile().count(named) > names, Patience);
        QCOMPARE(window->currentLocoName, QString("DB BR 425:Expert"));
        QCOMPARE(PaneLinesWith("Loco Name changed:").size(), nameChanges);
        QCOMPARE(window->controllerList.Count(), controllers);
        QVERIFY(!Pane().contains("Keine Controller gefunden"));
        QCOMPARE(window->trainData.intern.trainNumber, QString("RB 27"));
        QVERIFY(window->IsConnected());

        ebula->close();
        QTRY_VERIFY(!ebula);
    }

    // Every bridge the client must follow, through the real main window: silent from the
    // start, answering with its own numbers, an answer trickled out slower than the client
    // waits, a header split across two segments. Each ends with the loco followed, a value
    // that changed on the MFA and no veil. Then the MFA stays open across a Stop or a loss and
    // the next Start, the train going on at another speed meanwhile. Whenever the veil goes,
    // the MFA shows the train's speed, and while it is unveiled its needle only moves towards
    // it: never the speed of before the silence or the Start, nor the configuration file's 0.
    void everyBridgeIsFollowed_data()
    {
        QTest::addColumn<QString>("bridgeKind");
        QTest::addColumn<bool>("loss");  // the connection lost before the next Start, not stopped
        QTest::newRow("silent from the start, then answering") << "silent start" << false;
        QTest::newRow("answers all numbered 0") << "numbered 0" << true;
        QTest::newRow("answers numbered by the bridge's own count") << "own count" << false;
        QTest::newRow("an answer trickled slower than the wait") << "trickled" << true;
        QTest::newRow("a header split across segments") << "split header" << false;
        QTest::newRow("every answer twice, all numbered 0") << "twice" << false;
        QTest::newRow("echoes the handshake, every later answer 0") << "renumbered" << false;
        QTest::newRow("echoes, but loco names 0 and writes command 0") << "loco names 0" << false;
        // Cannot be told from a late answer once: one wait, said as not answering for that moment.
        QTest::newRow("echoes the handshake, then the request before's number") << "number before" << false;
        QTest::newRow("a line end between frames") << "line ends" << true;
    }
    void everyBridgeIsFollowed()
    {
        QFETCH(QString, bridgeKind);
        QFETCH(bool, loss);
        const auto restore = ShortReadWait();

        FakeBridge bridge;
        AnswerFrom(bridge, loco);
        Make(bridge.port());
        PrepareExampleConfiguration();
        const QString silentLine = QString("(Client) - Kestrelink connection to 127.0.0.1:%1 does not answer: "
                                           "nothing came within 1 s")
                                       .arg(bridge.port());
        // Every status the bar showed, in order.
        QStringList statuses;
        const QMetaObject::Connection watch = connect(window->follow, &FollowState::sigChanged, this, [&] {
            statuses << window->follow->StatusText("Kestrelink");
        });
        auto unwatch = qScopeGuard([watch] { QObject::disconnect(watch); });

        if (bridgeKind == "numbered 0")
            bridge.setNumbering(FakeBridge::Numbering::Zero);
        if (bridgeKind == "own count")
            bridge.setNumbering(FakeBridge::Numbering::Counter, 500);
        if (bridgeKind == "renumbered")
            bridge.setNumbering(FakeBridge::Numbering::Zero, 1, 2);
        if (bridgeKind == "number before")
            bridge.setNumbering(FakeBridge::Numbering::Before, 1, 2);
        if (bridgeKind == "loco names 0") {
            bridge.setHandler(5, [this](const FakeBridge::Frame& r) {
                return std::optional<QByteArray>(FakeBridge::BuildFrame(r.command, 0, loco.LocoName().toUtf8()));
            });
            bridge.setHandler(8, [this](const FakeBridge::Frame& r) {
                return std::optional<QByteArray>(
                    FakeBridge::BuildFrame(0, r.sequence, loco.SetValue(QString::fromUtf8(r.payload)).toUtf8()));
            });
        }
        if (bridgeKind == "line ends") {
            FakeBridge::Shape lineEnd;
            lineEnd.before = "\r\n";
            for (int answer = 0; answer < 3000; ++answer)
                bridge.shapeNextAnswer(lineEnd);
        }
        if (bridgeKind == "twice") {
            bridge.setNumbering(FakeBridge::Numbering::Zero);
            FakeBridge::Shape twice;
            twice.twice = true;
            // More than the whole run asks for.
            for (int answer = 0; answer < 3000; ++answer)
                bridge.shapeNextAnswer(twice);
        }
        if (bridgeKind == "silent start") {
            bridge.setSilent(true);
            Button()->click();
            // Said at once with its address, and never called connected before it answers.
            QTRY_COMPARE_WITH_TIMEOUT(PaneLinesWith(silentLine).size(), 1, Patience);
            QCOMPARE(window->connectionLabel->text(), QString("Kestrelink not answering"));
            QTRY_VERIFY_WITH_TIMEOUT(window->IsConnected(), Patience);
            // Well past the list's first request: the program goes on asking by itself.
            const int asked = bridge.frames().size();
            QTRY_VERIFY_WITH_TIMEOUT(bridge.frames().size() > asked + 1, Patience);
            QVERIFY2(!statuses.contains("Kestrelink connected"), qPrintable(statuses.join(", ")));
            QVERIFY(!Pane().contains("Kestrelink connected"));
            bridge.setSilent(false);
        } else {
            Start();
        }
        QTRY_COMPARE_WITH_TIMEOUT(window->currentLocoName, QString("DB BR 101:Expert"), Patience);
        QTRY_VERIFY_WITH_TIMEOUT(window->locoData.configLoaded, Patience);
        QTRY_COMPARE_WITH_TIMEOUT(window->connectionLabel->text(), QString("Kestrelink connected"), Patience);

        // The MFA shows the configuration's speed; until it has read it, it is veiled.
        QPointer<QWidget> mfa;
        OpenBr101Mfa(mfa);
        QVERIFY(mfa);
        Speedometer* speedometer = mfa->findChild<Speedometer*>();
        QVERIFY(speedometer);
        // Each step of the needle takes its time, as on a real screen: a sweep towards the
        // configuration file's 0 after the Start is still running when the values come.
        new PaintSpy(speedometer, [] { QThread::msleep(2); });

        // The train's speed as the bridge answers it, and what the MFA showed of it.
        float trainSpeed = 87.5f;
        bool silenced = false;
        QStringList unveiledWrong;
        int unveils = 0;
        bool wasVeiled = true;
        float lastSpeed = speedometer->speed();
        float lastTrainSpeed = trainSpeed;
        const auto sample = [&] {
            if (!mfa)
                return;
            silenced = silenced || window->follow->Current() == FollowState::State::NotAnswering;
            const bool veiled = NotFollowingVeil::IsSet(mfa);
            const float speed = speedometer->speed();
            if (!veiled && wasVeiled) {
                ++unveils;
                if (speed != trainSpeed)
                    unveiledWrong << QString("unveiled at %1 with the train at %2").arg(speed).arg(trainSpeed);
            } else if (!veiled && trainSpeed == lastTrainSpeed
                       && std::abs(speed - trainSpeed) > std::abs(lastSpeed - trainSpeed)) {
                unveiledWrong << QString("moved from %1 to %2 with the train at %3").arg(lastSpeed).arg(speed).arg(trainSpeed);
            }
            wasVeiled = veiled;
            lastSpeed = speed;
            lastTrainSpeed = trainSpeed;
        };
        QTimer sampler;
        connect(&sampler, &QTimer::timeout, this, sample);
        sampler.start(5);
        const auto setSpeed = [&](float speed) {
            // What the MFA shows up to now was shown for the speed of before.
            sample();
            QVERIFY(loco.Apply(QString("value 5 %1").arg(speed)));
            trainSpeed = speed;
        };
        QTRY_VERIFY_WITH_TIMEOUT(!NotFollowingVeil::IsSet(mfa) && speedometer->speed() == 87.5f, Patience);

        if (bridgeKind == "trickled") {
            FakeBridge::Shape trickle;
            trickle.trickleMs = 40;  // some 80 bytes of train data: about 3 s
            bridge.shapeNextAnswer(trickle, 4);
            const QString partLine = QString(silentLine).replace("nothing came", "only part of a frame came");
            QTRY_COMPARE_WITH_TIMEOUT(PaneLinesWith(partLine).size(), 1, Patience);
            QVERIFY(NotFollowingVeil::IsSet(mfa));
            QCOMPARE(window->connectionLabel->text(), QString("Kestrelink not answering"));
        } else if (bridgeKind == "split header") {
            FakeBridge::Shape split;
            split.splitAt = 3;
            split.splitPauseMs = 200;
            bridge.shapeNextAnswer(split, 6);
            bridge.shapeNextAnswer(split, 4);
        }
        setSpeed(111.5f);

        // Followed again with the new speed, by itself.
        QTRY_VERIFY_WITH_TIMEOUT(!NotFollowingVeil::IsSet(mfa) && speedometer->speed() == 111.5f, Patience);
        QTRY_COMPARE_WITH_TIMEOUT(window->connectionLabel->text(), QString("Kestrelink connected"), Patience);
        QCOMPARE(window->locoData.Speedometer.CtrlValue, 111.5f);
        QCOMPARE(window->currentLocoName, QString("DB BR 101:Expert"));
        QCOMPARE(PaneLinesWith("Loco Name changed:").size(), 1);
        QVERIFY(window->IsConnected());
        if (bridgeKind == "loco names 0") {
            // Its confirmation is taken as it comes: the write is not said perhaps undone.
            window->OnWriteControllerValue(3, 0.5f);
            QTRY_COMPARE_WITH_TIMEOUT(PaneLinesWith("set: 3:0.5").size(), 1, Patience);
            QVERIFY(!Pane().contains("not written"));
        }
        if (bridgeKind == "trickled")
            QVERIFY(silenced);
        else if (bridgeKind == "number before")
            QCOMPARE(PaneLinesWith("does not answer").size(), 1);
        else if (bridgeKind != "silent start")
            QVERIFY2(!Pane().contains("does not answer"), qPrintable(Pane()));
        // Only an answer that may still come costs a fresh connection.
        if (bridgeKind != "silent start" && bridgeKind != "trickled")
            QCOMPARE(bridge.connectionCount(), 1);

        // Across a Stop or a loss and the next Start, the MFA open all the while: veiled until it
        // shows what was read after the Start, then only the train's speed.
        if (loss) {
            bridge.closeClient();
            QTRY_VERIFY_WITH_TIMEOUT(!window->follow->Active(), Patience);
        } else {
            Stop();
        }
        QVERIFY(NotFollowingVeil::IsSet(mfa));
        QTRY_VERIFY_WITH_TIMEOUT(Button()->isEnabled(), Patience);
        setSpeed(120.0f);
        const int unveilsBefore = unveils;
        // The first values after the Start come a little late, as a busy simulator's do: the
        // MFA has begun to sweep towards the configuration file's 0 by then.
        FakeBridge::Shape late;
        late.delayMs = 300;
        bridge.shapeNextAnswer(late, 6);
        Start();
        QTRY_VERIFY_WITH_TIMEOUT(!NotFollowingVeil::IsSet(mfa) && speedometer->speed() == 120.0f, Patience);
        // A few more looks while it follows.
        const int names = LogFile().count("Loco Name: DB BR 101:Expert");
        QTRY_VERIFY_WITH_TIMEOUT(LogFile().count("Loco Name: DB BR 101:Expert") > names + 2, Patience);
        sampler.stop();
        QVERIFY2(unveils > unveilsBefore, qPrintable(QString::number(unveils)));
        QVERIFY2(unveiledWrong.isEmpty(), qPrintable(unveiledWrong.join("\n")));
        QCOMPARE(speedometer->speed(), 120.0f);
        mfa->close();
        QTRY_VERIFY(!mfa);
    }

    // The player moves to another cab without a loading pause: the change is noticed with the
    // next name asked, at the latest after the values of one more tick, and from then on no
    // display shows the new loco's values under the old configuration. Back in the first cab,
    // the MFA follows again, unveiled with the train's own speed.
    void locoChangeWithoutAPauseIsNoticedAtOnce()
    {
        FakeBridge bridge;
        AnswerFrom(bridge, loco);
        Make(bridge.port());
        PrepareExampleConfiguration();
        Start();
        QTRY_VERIFY_WITH_TIMEOUT(window->locoData.configLoaded, Patience);
        QPointer<QWidget> mfa;
        OpenBr101Mfa(mfa);
        QVERIFY(mfa);
        Speedometer* speedometer = mfa->findChild<Speedometer*>();
        QTRY_VERIFY_WITH_TIMEOUT(!NotFollowingVeil::IsSet(mfa) && speedometer->speed() == 87.5f, Patience);

        QStringList wrong;
        bool wasVeiled = false;
        QTimer sampler;
        connect(&sampler, &QTimer::timeout, this, [&] {
            const bool veiled = NotFollowingVeil::IsSet(mfa);
            if (!veiled && window->currentLocoName == "DB ICE 3")
                wrong << QString("unveiled under the old configuration at %1").arg(speedometer->speed());
            if (!veiled && wasVeiled && speedometer->speed() != 87.5f)
                wrong << QString("unveiled at %1").arg(speedometer->speed());
            wasVeiled = veiled;
        });
        sampler.start(5);

        // The new loco's controller 5 is no speed.
        const qint64 changedAt = FakeBridge::Now();
        QVERIFY(loco.Apply("loco DB ICE 3"));
        QVERIFY(loco.Apply("value 5 1"));
        QTRY_COMPARE_WITH_TIMEOUT(window->currentLocoName, QString("DB ICE 3"), Patience);
        QCOMPARE(NotFollowingVeil::ShownTitle(mfa), QString("KEINE LOKKONFIGURATION"));
        int valuesBeforeName = 0;
        for (const FakeBridge::Frame& frame : bridge.frames()) {
            if (frame.arrivedMs < changedAt)
                continue;
            if (frame.command == 5)
                break;
            valuesBeforeName += frame.command == 6 ? 1 : 0;
        }
        QVERIFY2(valuesBeforeName <= 1, qPrintable(QString::number(valuesBeforeName)));

        QVERIFY(loco.Apply("value 5 87.5"));
        QVERIFY(loco.Apply("loco DB BR 101:Expert"));
        QTRY_VERIFY_WITH_TIMEOUT(window->currentLocoName == "DB BR 101:Expert" && !NotFollowingVeil::IsSet(mfa),
                                 Patience);
        sampler.stop();
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("\n")));
        QCOMPARE(speedometer->speed(), 87.5f);
        mfa->close();
        QTRY_VERIFY(!mfa);
    }

    // Stop while the bridge keeps its answers, as it waits for a request's answer or for the
    // handshake's: the window says the stop at once, the worker lets go without waiting for the
    // answer (no wait of its runs out after the Stop, though the read wait is long), and closing
    // the window afterwards asks nothing.
    void stopActsWhileTheBridgeIsSilent_data()
    {
        QTest::addColumn<bool>("handshake");
        QTest::newRow("a request waits for its answer") << false;
        QTest::newRow("the handshake waits") << true;
    }
    void stopActsWhileTheBridgeIsSilent()
    {
        QFETCH(bool, handshake);
        // The program's own read wait: a Stop that waited for it would be seen.
        const auto restore = ReadWait(10000);

        FakeBridge bridge;
        AnswerFrom(bridge, loco);
        Make(bridge.port());
        if (handshake) {
            bridge.setSilent(true);
            Button()->click();
            QTRY_VERIFY_WITH_TIMEOUT(bridge.frames().size() >= 1, Patience);
        } else {
            Start();
            QTRY_COMPARE_WITH_TIMEOUT(window->currentLocoName, QString("DB BR 425:Expert"), Patience);
            bridge.setSilent(true);
            const int asked = bridge.frames().size();
            QTRY_VERIFY_WITH_TIMEOUT(bridge.frames().size() > asked, Patience);
        }
        QCOMPARE(Button()->text(), QString("Stop"));
        QPointer<TSClientThread> worker = window->worker;
        QVERIFY(worker);
        int waitsRunOut = 0;
        connect(worker, &TSClientThread::sigAnswering, this, [&](bool answering) { waitsRunOut += answering ? 0 : 1; });
        connect(worker, &TSClientThread::sigUnanswered, this, [&] { ++waitsRunOut; });

        Button()->click();
        QCOMPARE(window->connectionLabel->text(), QString("Kestrelink not connected"));
        QCOMPARE(PaneLinesWith(QString("(Client) - Kestrelink connection to 127.0.0.1:%1 stopped").arg(bridge.port())).size(),
                 1);
        QCOMPARE(Button()->text(), QString("Start"));
        QTRY_VERIFY_WITH_TIMEOUT(!worker && Button()->isEnabled(), Patience);
        QVERIFY(bridge.heldAnswerCount() > 0);
        QCOMPARE(waitsRunOut, 0);
        QVERIFY(!Pane().contains("does not answer"));
        QVERIFY(!Pane().contains("not connected:"));
        // What the Stop ended is no loss: nothing reads like a failure, in the pane or the file.
        QVERIFY(!LogFile().contains("no simulator interface"));

        ModalBoxAnswerer answerer;
        QVERIFY(window->close());
        QCOMPARE(answerer.Answered(), QStringList());
    }

    // The queue label tells a queue length only while a worker runs for a connection.
    void queueLabelAfterStopAndLoss()
    {
        auto bridge = std::make_unique<FakeBridge>();
        AnswerFrom(*bridge, loco);
        Make(bridge->port());
        for (bool stop : {true, false}) {
            Start();
            QTRY_VERIFY_WITH_TIMEOUT(window->queueLabel->text().startsWith("Job-Warteschleife:"), Patience);
            if (stop) {
                Stop();
            } else {
                bridge->closeClient();
                QTRY_VERIFY_WITH_TIMEOUT(!window->IsConnected(), Patience);
            }
            QCOMPARE(window->queueLabel->text(), QString("Thread not started:"));
            QCOMPARE(window->connectionLabel->text(), QString("Kestrelink not connected"));
        }
    }

    // A display opened before any train data came shows that it does not follow, until data come.
    void displayOpenedBeforeStartIsVeiled()
    {
        FakeBridge bridge;
        AnswerFrom(bridge, loco);
        Make(bridge.port());
        QPointer<QWidget> ebula = OpenEbula();
        QVERIFY(ebula);
        QVERIFY(NotFollowingVeil::IsSet(ebula));
        Start();
        QTRY_VERIFY_WITH_TIMEOUT(!NotFollowingVeil::IsSet(ebula), Patience);
        ebula->close();
        QTRY_VERIFY(!ebula);
    }

    // The bridge is killed while connected, between polls or while a written value waits for
    // its answer: one line names the address and the reason, no line is empty, the open
    // displays (and one opened afterwards) show that they no longer follow the train, and a
    // reconnect brings them back.
    void killedBridgeIsNamedOnceAndDisplaysStopFollowing_data()
    {
        QTest::addColumn<bool>("duringWriteBack");
        QTest::newRow("between polls") << false;
        QTest::newRow("during a write-back") << true;
    }
    void killedBridgeIsNamedOnceAndDisplaysStopFollowing()
    {
        QFETCH(bool, duringWriteBack);
        auto bridge = std::make_unique<FakeBridge>();
        const quint16 port = bridge->port();
        AnswerFrom(*bridge, loco);
        Make(port);
        Start();
        QTRY_COMPARE_WITH_TIMEOUT(window->trainData.intern.trainNumber, QString("RB 27"), Patience);
        QPointer<QWidget> ebula = OpenEbula();
        QVERIFY(ebula);
        QVERIFY(window->displayOpener->Following());
        QVERIFY(!NotFollowingVeil::IsSet(ebula));

        std::atomic<bool> written{false};
        if (duringWriteBack) {
            // The written value gets no answer: the worker waits for it when the bridge dies.
            bridge->setHandler(8, [&written](const FakeBridge::Frame&) -> std::optional<QByteArray> {
                written = true;
                return std::nullopt;
            });
            window->OnWriteControllerValue(3, 0.0f);
            QTRY_VERIFY_WITH_TIMEOUT(written, Patience);
        }
        bridge.reset();
        QTRY_VERIFY_WITH_TIMEOUT(!window->IsConnected(), Patience);
        QTest::qWait(500);  // the answers of every job still queued

        const QString address = QString("127.0.0.1:%1").arg(port);
        const QStringList lost = PaneLinesWith(" lost:");
        QCOMPARE(lost.size(), 1);
        QVERIFY2(QRegularExpression("\\(Client\\) - Kestrelink connection to " + QRegularExpression::escape(address)
                                    + " lost: \\S.+$")
                     .match(lost.first())
                     .hasMatch(),
                 qPrintable(lost.first()));
        // Nothing else that a user sees says it again, nor takes the answer for the simulator's;
        // a value that reached the bridge before the end is said as perhaps not written.
        const QString notWritten = "(Client) - Value 0 for controller 3 perhaps not written: Kestrelink connection to "
                                   + address + " lost after it was sent, before its answer came";
        QCOMPARE(PaneLinesWith(notWritten).size(), duringWriteBack ? 1 : 0);
        QVERIFY2(PaneLinesWith("(Client)").size() == (duringWriteBack ? 2 : 1), qPrintable(Pane()));
        QVERIFY(!Pane().contains("not connected"));
        QVERIFY(!Pane().contains("NOT CONNECTED"));
        QVERIFY(!Pane().contains("Keine Controller gefunden"));
        NoEmptyLogLine();
        QVERIFY(!window->pollTimer->isActive());

        // The open display says it no longer follows; so does one opened now.
        QVERIFY(!window->displayOpener->Following());
        QVERIFY(NotFollowingVeil::IsSet(ebula));
        window->findChild<QAction*>("actionActionOpenDisplayPressure")->trigger();
        QWidget* pressure = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->inherits("WidgetDisplayIndicator"))
                pressure = widget;
        QVERIFY(pressure);
        QCOMPARE(NotFollowingVeil::ShownTitle(pressure), QString("KEINE VERBINDUNG"));

        // The bridge comes back: Start again, and once data comes the EbuLa follows again. The
        // pressure window reads the loco configuration, which this loco has none of here: it
        // stays veiled.
        loco.Restart();
        bridge = std::make_unique<FakeBridge>(port);
        QVERIFY(bridge->isListening());
        AnswerFrom(*bridge, loco);
        Start();
        QTRY_VERIFY_WITH_TIMEOUT(window->displayOpener->Following(), Patience);
        QVERIFY(!NotFollowingVeil::IsSet(ebula));
        QVERIFY(!window->displayOpener->ConfigurationFollowed());
        QVERIFY(NotFollowingVeil::IsSet(pressure));
        QCOMPARE(PaneLinesWith(" lost:").size(), 1);

        ebula->close();
        QTRY_VERIFY(!ebula);
        delete pressure;
    }
};

LOKARION_TEST_MAIN(TestMainConnection)
#include "tst_MainConnection.moc"
