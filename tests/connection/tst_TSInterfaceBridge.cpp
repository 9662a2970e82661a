#include "DebugOutputCapture.h"
#include "FakeBridge.h"
#include "QuickBridgeTimings.h"
#include "TSInterfaceBridge.h"
#include "TestMain.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QThread>
#include <algorithm>
#include <functional>
#include <memory>

Q_DECLARE_METATYPE(FakeBridge::Shape)
Q_DECLARE_METATYPE(FakeBridge::Numbering)

namespace {
// For the tests that wait for something that never comes. Still long enough for the part of
// an answer that does come on a busy machine.
void ShortenReadTimeout()
{
    BridgeTimings timings = QuickBridgeTimings();
    timings.readTimeoutMs = 500;
    BridgeTimings::SetCurrent(timings);
}

using Operation = std::function<int(TSInterfaceBridge&, QString&)>;

// Lets the tests start the numbering where they like.
class NumberedBridge : public TSInterfaceBridge
{
public:
    using TSInterfaceBridge::SetNextSequence;
};
}

Q_DECLARE_METATYPE(Operation)
using NumberScheme = std::function<QPair<int, int>(int, int)>;
Q_DECLARE_METATYPE(NumberScheme)

class TestTSInterfaceBridge : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FakeBridge> bridge;
    std::unique_ptr<NumberedBridge> client;
    QStringList log;
    QList<int> logLevels;
    int disconnects = 0;
    BridgeTimings startTimings;

    void ConnectClient()
    {
        QString text = bridge->connectText();
        QCOMPARE(client->Connect(text), 0);
        QCOMPARE(text, QString("CONNECTED"));
        QTRY_COMPARE(bridge->frames().size(), 3);
        bridge->clearFrames();
        log.clear();
    }

    // Connects to a bridge that numbers every answer 0 and gives it the command 000, and that
    // answers `command` with `answer`.
    void ConnectByOrderAlone(int command, const QString& answer)
    {
        bridge->setNumbering(FakeBridge::Numbering::Zero);
        for (int each = 2; each <= 10; ++each)
            bridge->setHandler(each, [command, answer](const FakeBridge::Frame& request) {
                QByteArray frame = request.command == command ? FakeBridge::BuildFrame(0, 0, answer.toUtf8())
                                                              : *FakeBridge::DefaultAnswer(request);
                return std::optional<QByteArray>(frame.replace(8, 3, "000"));
            });
        ConnectClient();
    }

    // Asks each kind of request twice, so that an echoing bridge has shown for each that its
    // answers carry their requests' numbers; forgets the frames and the log.
    void AskEachKindTwice()
    {
        for (int round = 0; round < 2; ++round) {
            QString text;
            QCOMPARE(client->GetLocoName(text), 0);
            QCOMPARE(client->GetTrainData(text), 0);
            QCOMPARE(client->GetControllerList(text), 0);
            QCOMPARE(client->SetControllerValue(text = "3:0.5"), 0);
        }
        bridge->clearFrames();
        log.clear();
        logLevels.clear();
    }

    // The lines that say a fresh connection was opened in place of one that owes an answer.
    QStringList Reopens() const
    {
        return log.filter(QRegularExpression(
            QString("^Client: Connection to 127\\.0\\.0\\.1:%1 opened again( \\(\\d+ times in the last minute\\))?, "
                    "since an answer on it may still come and would be taken for the next request's: ")
                .arg(bridge->port())));
    }

    // The one frame the bridge received since the last clearFrames().
    FakeBridge::Frame OnlyFrame()
    {
        const QVector<FakeBridge::Frame> frames = bridge->frames();
        if (frames.size() != 1)
            qWarning() << "frames received:" << frames.size();
        return frames.value(0);
    }

private slots:
    void initTestCase()
    {
        startTimings = BridgeTimings::Current();
        qRegisterMetaType<FakeBridge::Shape>();
    }

    void init()
    {
        BridgeTimings::SetCurrent(QuickBridgeTimings());
        bridge = std::make_unique<FakeBridge>();
        client = std::make_unique<NumberedBridge>();
        log.clear();
        logLevels.clear();
        disconnects = 0;
        connect(client.get(), &TSInterfaceBase::sigDebugString, this, [this](const QString& text, int level) {
            log << text;
            logLevels << level;
        });
        connect(client.get(), &TSInterfaceBase::sigDisconnected, this, [this] { ++disconnects; });
    }

    void cleanup()
    {
        client.reset();
        bridge.reset();
    }

    void timingDefaults()
    {
        // What the program runs with: nothing before this test changed the record.
        QCOMPARE(startTimings.connectTimeoutMs, 30000);
        QCOMPARE(startTimings.disconnectTimeoutMs, 30000);
        QCOMPARE(startTimings.writeTimeoutMs, 10000);
        QCOMPARE(startTimings.readTimeoutMs, 10000);
        QCOMPARE(startTimings.handshakePauseMs, 1000);
        QCOMPARE(startTimings.bodyPauseMs, 10);
    }

    void handshakeOnTheWire()
    {
        QString text = bridge->connectText();
        QCOMPARE(client->Connect(text), 0);
        QCOMPARE(text, QString("CONNECTED"));

        const QVector<FakeBridge::Frame> frames = bridge->frames();
        QCOMPARE(frames.size(), 3);
        QCOMPARE(frames[0].bytes, QByteArray("@000027;002;000000;Get Server name;"));
        QCOMPARE(frames[1].bytes, QByteArray("@000020;001;000001;Lokarion;"));
        QCOMPARE(frames[2].bytes, QByteArray("@000024;003;000002;Get ClientID;"));
        // A pause after the server name's answer and another after the client name.
        const int pause = QuickBridgeTimings().handshakePauseMs;
        QVERIFY2(frames[1].arrivedMs - frames[0].arrivedMs >= pause - 1,
                 qPrintable(QString::number(frames[1].arrivedMs - frames[0].arrivedMs)));
        QVERIFY2(frames[2].arrivedMs - frames[1].arrivedMs >= pause - 1,
                 qPrintable(QString::number(frames[2].arrivedMs - frames[1].arrivedMs)));

        QCOMPARE(log, QStringList({QString("Client: Try connect to server 127.0.0.1, %1").arg(bridge->port()),
                                   "Client: Connected",
                                   QString("Client: ID: ") + FakeBridge::DefaultClientId}));
        QCOMPARE(logLevels, QList<int>({0, 0, 0}));

        QString name;
        QCOMPARE(client->GetLocoName(name), 0);
        QCOMPARE(name, QString(FakeBridge::DefaultLocoName));
        QCOMPARE(bridge->frames().size(), 4);
        QCOMPARE(bridge->frames()[3].bytes, QByteArray("@000025;005;000003;Get Loco name;"));
    }

    // A bridge silent from the first request on (a simulator still loading), echoing or not.
    // The first wait of the handshake is said as silence at once and ends the handshake; every
    // request meanwhile takes a fresh connection, and the first one after the bridge answers
    // again gets its own answer, whatever was left unanswered before.
    void silentFromTheStart_data()
    {
        QTest::addColumn<FakeBridge::Numbering>("numbering");
        QTest::newRow("echoing") << FakeBridge::Numbering::Echo;
        QTest::newRow("every answer 0") << FakeBridge::Numbering::Zero;
    }

    void silentFromTheStart()
    {
        QFETCH(FakeBridge::Numbering, numbering);
        ShortenReadTimeout();
        bridge->setNumbering(numbering);
        bridge->setSilent(true);
        QSignalSpy answering(client.get(), &TSInterfaceBase::sigAnswering);
        QString text = bridge->connectText();
        QCOMPARE(client->Connect(text), 0);
        QCOMPARE(text, QString("CONNECTED"));
        // Said while the connect still ran, and nothing asked after the unanswered frame.
        QCOMPARE(answering.size(), 1);
        QCOMPARE(answering[0][0].toBool(), false);
        QCOMPARE(bridge->frames().size(), 1);
        QVERIFY(!log.filter("Client: ID:").size());
        QVERIFY2(log.contains("Client: No answer to request 0 (command 2): nothing came within 0.5 s"),
                 qPrintable(log.join('\n')));

        // Still silent: a written value reaches the bridge all the same, on a fresh connection.
        text = "3:0.5";
        QCOMPARE(client->SetControllerValue(text), 0);
        QCOMPARE(text, QString());
        QCOMPARE(bridge->connectionCount(), 2);
        QCOMPARE(answering.size(), 1);
        QCOMPARE(disconnects, 0);
        QCOMPARE(Reopens().size(), 1);
        QVERIFY2(Reopens().first().endsWith("next request's: no answer to request 0 within 0.5 s"),
                 qPrintable(Reopens().first()));
        QCOMPARE(logLevels.at(log.indexOf(Reopens().first())), 1);

        bridge->setSilent(false);
        QTRY_COMPARE(bridge->heldAnswerCount(), 0);
        text = "job";
        QCOMPARE(client->GetLocoName(text), 0);
        QCOMPARE(text, QString(FakeBridge::DefaultLocoName));
        QCOMPARE(answering.size(), 2);
        QCOMPARE(answering[1][0].toBool(), true);
        QCOMPARE(client->GetTrainData(text), 0);
        QCOMPARE(text, QString(FakeBridge::DefaultTrainData));
        QCOMPARE(disconnects, 0);
        int writes = 0;
        for (const FakeBridge::Frame& frame : bridge->frames())
            writes += frame.command == 8 ? 1 : 0;
        QCOMPARE(writes, 1);
        // Said once in the pane for the whole silence.
        QCOMPARE(Reopens().size(), bridge->connectionCount() - 1);
        QCOMPARE(logLevels.count(1), 1);
    }

    void connectFailures_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("no port") << "127.0.0.1";
        QTest::newRow("two separators") << "127.0.0.1;1;2";
        QTest::newRow("empty") << "";
        QTest::newRow("nobody listening") << "127.0.0.1;%closed";
    }

    void connectFailures()
    {
        QFETCH(QString, text);
        if (text.contains("%closed")) {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            text.replace("%closed", QString::number(probe.serverPort()));
        }  // closed again here
        QCOMPARE(client->Connect(text), 1);
        QCOMPARE(text, QString("not CONNECTED"));
        QCOMPARE(log.last(), QString("Client: not connected"));

        QString request = "job text";
        QCOMPARE(client->GetLocoName(request), 1);
        QCOMPARE(request, QString("job text"));
        QCOMPARE(client->Disconnect(), 0);
        QCOMPARE(disconnects, 0);
    }

    // Another program on the bridge's port, one that answers with bytes that are no bridge
    // frames (a web server's "400 Bad Request", kept open or closed after it): the connect fails
    // at once, said with the address, and the peer is never said to be silent.
    void peerThatIsNoBridge_data()
    {
        QTest::addColumn<bool>("closes");
        // Connected before to a bridge that left half a frame when a wait ran out.
        QTest::addColumn<bool>("halfFrameBefore");
        QTest::newRow("keeps the connection") << false << false;
        QTest::newRow("closes after its answer") << true << false;
        QTest::newRow("after half a frame from a bridge") << false << true;
    }

    void peerThatIsNoBridge()
    {
        QFETCH(bool, closes);
        QFETCH(bool, halfFrameBefore);
        if (halfFrameBefore) {
            FakeBridge earlier;
            // A header whose body would swallow the next peer's first bytes.
            earlier.setHandler(5, [](const FakeBridge::Frame&) {
                return std::optional<QByteArray>("@000090;005;000003;ab");
            });
            QString text = earlier.connectText();
            QCOMPARE(client->Connect(text), 0);
            ShortenReadTimeout();
            QCOMPARE(client->GetLocoName(text), 0);
            QVERIFY(client->LastRequestUnanswered());
            client->Disconnect();
            BridgeTimings::SetCurrent(QuickBridgeTimings());
        }
        const QByteArray http = "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        for (int command = 2; command <= 10; ++command)
            bridge->setHandler(command, [http](const FakeBridge::Frame&) { return std::optional<QByteArray>(http); });
        if (closes) {
            FakeBridge::Shape close;
            close.closeAfter = http.size();
            bridge->shapeNextAnswer(close);
        }
        QSignalSpy answering(client.get(), &TSInterfaceBase::sigAnswering);
        QString text = bridge->connectText();
        QCOMPARE(client->Connect(text), 1);
        QCOMPARE(text, QString("not CONNECTED"));
        QCOMPARE(client->FailureText(), QString("127.0.0.1:%1: the program there answers, but not as a Kestrelink bridge")
                                            .arg(bridge->port()));
        QCOMPARE(answering.size(), 0);
        QCOMPARE(bridge->frames().size(), 1);
        QCOMPARE(bridge->connectionCount(), 1);
        QString request = "job text";
        QCOMPARE(client->GetLocoName(request), 1);
    }

    void portAboveTheRangeWraps()
    {
        QString text = QString("127.0.0.1;%1").arg(bridge->port() + 65536);
        QCOMPARE(client->Connect(text), 0);
        QTRY_COMPARE(bridge->connectionCount(), 1);
        QVERIFY(log.first().endsWith(QString(", %1").arg(bridge->port())));
    }

    void requests_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("command");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QString>("result");
        QTest::newRow("train data") << Operation(&TSInterfaceBridge::GetTrainData) << "ignored" << 4
                                    << QByteArray("Get Train data") << FakeBridge::DefaultTrainData;
        QTest::newRow("loco name") << Operation(&TSInterfaceBridge::GetLocoName) << "" << 5
                                   << QByteArray("Get Loco name") << FakeBridge::DefaultLocoName;
        QTest::newRow("controller values") << Operation(&TSInterfaceBridge::GetControllerValues) << "0:12" << 6
                                           << QByteArray("0:12") << "0:0::12:0::";
        QTest::newRow("controller list") << Operation(&TSInterfaceBridge::GetControllerList) << "" << 7
                                         << QByteArray("Get Controller list") << FakeBridge::DefaultControllerList;
        QTest::newRow("set value") << Operation(&TSInterfaceBridge::SetControllerValue) << "3:0.5" << 8
                                   << QByteArray("3:0.5") << "OK";
        QTest::newRow("train data intern") << Operation(&TSInterfaceBridge::WriteTrainDataIntern)
                                           << "RJ 66::12:9:169:300:200:200" << 9
                                           << QByteArray("RJ 66::12:9:169:300:200:200") << "OK";
        QTest::newRow("free command, umlaut") << Operation(&TSInterfaceBridge::SendCommand)
                                              << QString::fromUtf8("Grüße;x") << 10
                                              << QByteArray("Gr\xc3\xbc\xc3\x9f" "e;x") << "OK";
    }

    void requests()
    {
        QFETCH(Operation, operation);
        QFETCH(QString, text);
        QFETCH(int, command);
        QFETCH(QByteArray, payload);
        QFETCH(QString, result);
        ConnectClient();
        QCOMPARE(operation(*client, text), 0);
        QCOMPARE(text, result);
        const FakeBridge::Frame frame = OnlyFrame();
        QCOMPARE(frame.command, command);
        QCOMPARE(frame.sequence, 3);
        QCOMPARE(frame.payload, payload);
        QCOMPARE(frame.bytes.size(), 8 + 12 + payload.size());
        QCOMPARE(frame.bytes.left(7), "@" + QByteArray::number(12 + payload.size()).rightJustified(6, '0'));
    }

    void answerWithUmlauts()
    {
        ConnectClient();
        bridge->setAnswer(5, QString::fromUtf8("Lok Müller; Ölzug"));
        QString name;
        QCOMPARE(client->GetLocoName(name), 0);
        QCOMPARE(name, QString::fromUtf8("Lok Müller; Ölzug"));
    }

    void notImplemented_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::newRow("json list") << Operation(&TSInterfaceBridge::GetControllerListJson);
        QTest::newRow("semicolon list") << Operation(&TSInterfaceBridge::GetControllerListSemicolon);
        QTest::newRow("list with values") << Operation(&TSInterfaceBridge::GetControllerListValues);
        QTest::newRow("one value") << Operation(&TSInterfaceBridge::GetControllerValue);
        QTest::newRow("loco changed") << Operation(&TSInterfaceBridge::IsLocoChanged);
    }

    void notImplemented()
    {
        QFETCH(Operation, operation);
        ConnectClient();
        QString text = "the job's own text";
        QCOMPARE(operation(*client, text), 5);
        QCOMPARE(text, QString("the job's own text"));
        QCOMPARE(bridge->frames().size(), 0);
    }

    void requestsWithoutConnection()
    {
        QString text = "0:1";
        QCOMPARE(client->GetControllerValues(text), 1);
        QCOMPARE(text, QString("0:1"));
        QCOMPARE(client->SendTelegram("@000012;004;000000;;"), qint64(-1));
        QString frame;
        QCOMPARE(client->ReadFrame(frame), -1);
        QCOMPARE(client->Disconnect(), 0);
        QCOMPARE(bridge->connectionCount(), 0);
    }

    // How an answer reaches the client: all end in the right text.
    void answerShapes_data()
    {
        QTest::addColumn<FakeBridge::Shape>("shape");
        FakeBridge::Shape shape;
        QTest::newRow("whole") << shape;
        shape.before = "tail of an old answer;";
        QTest::newRow("junk before the @") << shape;
        shape.before = FakeBridge::ZeroLengthHeader();
        QTest::newRow("zero-length header") << shape;
        shape.before = "@00a031;";
        QTest::newRow("length not a number") << shape;
        shape.before = "@000031:";
        QTest::newRow("no separator after the length") << shape;
        shape.before = "xx" + FakeBridge::ZeroLengthHeader() + "yy";
        QTest::newRow("junk around a zero-length header") << shape;
        shape = {};
        shape.splitAt = 19;
        shape.splitPauseMs = 50;
        QTest::newRow("split after the header") << shape;
        shape.splitAt = 9;
        QTest::newRow("split after 9 bytes") << shape;
        shape.splitAt = 30;
        QTest::newRow("split in the body") << shape;
        shape.splitAt = 29;  // inside the "ü"
        QTest::newRow("split inside a character") << shape;
        shape.splitAt = 40;  // before the final ";"
        shape.before = "junk";
        QTest::newRow("junk and split") << shape;
        shape = {};
        shape.delayMs = 300;
        QTest::newRow("late answer") << shape;
        // A segment may end anywhere in the header; the rest comes well within the wait.
        for (int at = 1; at < 8; ++at) {
            shape = {};
            shape.splitAt = at;
            shape.splitPauseMs = 200;
            QTest::addRow("header split after %d byte(s)", at) << shape;
        }
        shape.before = "tail;@00";
        shape.splitAt = 3;
        QTest::newRow("junk like a header, then a split header") << shape;
        shape = {};
        shape.trickleMs = 2;
        QTest::newRow("byte by byte") << shape;
    }

    void answerShapes()
    {
        QFETCH(FakeBridge::Shape, shape);
        ConnectClient();
        const QString name = QString::fromUtf8("DB BR 101 Grün"); // bytes 19..33, "ü" at 29 and 30
        bridge->setAnswer(5, name);
        bridge->shapeNextAnswer(shape, 5);
        QString text;
        QCOMPARE(client->GetLocoName(text), 0);
        QCOMPARE(text, name);
        QVERIFY(!log.contains("Client: Header not found."));
        QCOMPARE(disconnects, 0);
        // And the stream is in step for the next request.
        QCOMPARE(client->GetTrainData(text), 0);
        QCOMPARE(text, QString(FakeBridge::DefaultTrainData));
    }

    void readFrameJoinsSegments()
    {
        ConnectClient();
        const QByteArray frame = FakeBridge::BuildFrame(5, 9, QByteArray(200, 'x'));
        FakeBridge::Shape shape;
        shape.splitAt = 100;
        shape.splitPauseMs = 50;
        bridge->setHandler(5, [frame](const FakeBridge::Frame&) { return std::optional<QByteArray>(frame); });
        bridge->shapeNextAnswer(shape);
        QVERIFY(client->SendTelegram("@000025;005;000003;Get Loco name;") > 0);
        QString text;
        QCOMPARE(client->ReadFrame(text), 8 + 212);
        QCOMPARE(text.toUtf8(), frame);
    }

    // A bridge that gets the request but never answers it, echoing or not: said once as
    // silence, and not said as answering again until a data request's answer comes. Every
    // request after a missed answer takes a fresh connection, whose handshake is answered.
    // An answer that never comes may still come late. An echoing bridge's late answer is
    // known by its number once answers of its kind have carried theirs, and the connection
    // stays; by order it would be taken for the next request's, so each silent request leaves
    // for a fresh connection.
    void bridgeDoesNotAnswer_data()
    {
        QTest::addColumn<FakeBridge::Numbering>("numbering");
        QTest::addColumn<int>("connections");
        QTest::newRow("echoing") << FakeBridge::Numbering::Echo << 1;
        QTest::newRow("every answer 0") << FakeBridge::Numbering::Zero << 3;
    }

    void bridgeDoesNotAnswer()
    {
        QFETCH(FakeBridge::Numbering, numbering);
        QFETCH(int, connections);
        bridge->setNumbering(numbering);
        ConnectClient();
        AskEachKindTwice();
        bridge->setNoAnswer(4);
        ShortenReadTimeout();
        QSignalSpy answering(client.get(), &TSInterfaceBase::sigAnswering);
        QString text = "job";
        QCOMPARE(client->GetTrainData(text), 0);
        QCOMPARE(text, QString());
        QVERIFY(client->LastRequestSent());
        QVERIFY(client->LastRequestUnanswered());
        QVERIFY(!client->LastRequestOutOfStep());
        QCOMPARE(log, QStringList({"Client: No answer to request 11 (command 4): nothing came within 0.5 s"}));
        text = "job";
        QCOMPARE(client->GetTrainData(text), 0);
        QCOMPARE(text, QString());
        // Told once, not for every unanswered request.
        QCOMPARE(answering.size(), 1);
        QCOMPARE(answering[0][0].toBool(), false);
        // The next answer is the next request's.
        BridgeTimings::SetCurrent(QuickBridgeTimings());
        QCOMPARE(client->GetLocoName(text), 0);
        QCOMPARE(text, QString(FakeBridge::DefaultLocoName));
        QVERIFY(!client->LastRequestUnanswered());
        QCOMPARE(answering.size(), 2);
        QCOMPARE(answering[1][0].toBool(), true);
        QCOMPARE(disconnects, 0);
        QVERIFY(bridge->clientConnected());
        QCOMPARE(bridge->connectionCount(), connections);
    }

    // An echoing bridge that numbers its answers otherwise after the handshake, at once or
    // hours later: every later answer 0, a 16-bit counter that wraps after 65,536 requests,
    // every other answer echoed, each kind of answer its own way. It still answers each request
    // with one frame in order, and every answer is taken at once, on the same connection. The
    // one change that frames cannot tell from a late answer: answers that carry the number of
    // the request before. It costs one wait, said as no answer, and then never again.
    void numberingChangesAfterTheHandshake_data()
    {
        QTest::addColumn<FakeBridge::Numbering>("numbering");
        QTest::addColumn<int>("fromAnswer");      // the first answer numbered otherwise, from 0
        QTest::addColumn<int>("nextSequence");    // -1: where the handshake left it
        QTest::addColumn<bool>("locoNamesZero");  // loco names 0 and writes with command 0 throughout
        QTest::addColumn<QList<int>>("unanswered");
        const auto zero = FakeBridge::Numbering::Zero;
        // The handshake's two answers echo.
        QTest::newRow("every later answer 0") << zero << 2 << -1 << false << QList<int>();
        // Every number below 65,536 echoes: 65534 and 65535 do, 65536 is answered as 0.
        QTest::newRow("16-bit counter wrapping") << FakeBridge::Numbering::Wrap16 << 0 << 65534 << false
                                                 << QList<int>();
        QTest::newRow("every other answer echoed") << FakeBridge::Numbering::Alternate << 2 << -1 << false
                                                   << QList<int>();
        QTest::newRow("echoing, loco names 0, writes command 0") << FakeBridge::Numbering::Echo << 0 << -1 << true
                                                                  << QList<int>();
        QTest::newRow("the request before's number") << FakeBridge::Numbering::Before << 2 << -1 << false
                                                     << QList<int>({1});
    }

    void numberingChangesAfterTheHandshake()
    {
        QFETCH(FakeBridge::Numbering, numbering);
        QFETCH(int, fromAnswer);
        QFETCH(int, nextSequence);
        QFETCH(bool, locoNamesZero);
        QFETCH(QList<int>, unanswered);
        bridge->setNumbering(numbering, 1, fromAnswer);
        if (locoNamesZero) {
            bridge->setHandler(5, [](const FakeBridge::Frame&) {
                return std::optional<QByteArray>(FakeBridge::BuildFrame(5, 0, FakeBridge::DefaultLocoName));
            });
            bridge->setHandler(8, [](const FakeBridge::Frame& request) {
                return std::optional<QByteArray>(FakeBridge::BuildFrame(0, request.sequence, "written"));
            });
        }
        ConnectClient();
        if (nextSequence >= 0)
            client->SetNextSequence(nextSequence);
        ShortenReadTimeout();
        QSignalSpy answering(client.get(), &TSInterfaceBase::sigAnswering);

        const QVector<Operation> asks = {[](TSInterfaceBridge& c, QString& t) { return c.GetLocoName(t); },
                                         [](TSInterfaceBridge& c, QString& t) { return c.GetTrainData(t); },
                                         [](TSInterfaceBridge& c, QString& t) { return c.GetControllerList(t); },
                                         [](TSInterfaceBridge& c, QString& t) { return c.SetControllerValue(t = "3:0.5"); }};
        const QStringList expected = {FakeBridge::DefaultLocoName, FakeBridge::DefaultTrainData,
                                      FakeBridge::DefaultControllerList, locoNamesZero ? "written" : "OK"};
        QList<int> missed;
        for (int request = 0; request < 12; ++request) {
            QString answer = "job";
            QCOMPARE(asks[request % 4](*client, answer), 0);
            // An answer is the request's own or none at all, never another one's.
            if (answer.isEmpty()) {
                QVERIFY(client->LastRequestUnanswered());
                QVERIFY(client->LastRequestOutOfStep());
                missed << request;
            } else {
                QVERIFY2(answer == expected[request % 4], qPrintable(answer));
            }
        }
        QCOMPARE(missed, unanswered);
        QCOMPARE(answering.size(), unanswered.isEmpty() ? 0 : 2);
        QCOMPARE(bridge->connectionCount(), 1);
        QCOMPARE(disconnects, 0);
        QCOMPARE(log.filter("Client: No answer to request ").size(), unanswered.size());
        QCOMPARE(Reopens().size(), 0);
    }

    // Bridges that answer each request with one frame in order, whatever they put in its number
    // and command: a number for each kind of its own, one for all, identical answers (the
    // handshake's two, polls of a standing train), a stray frame ahead of the handshake's
    // answer. Each is followed from the start at full speed, on one connection, and the
    // handshake's answers never make a later answer unshaped.
    void everyNumberingAtFullSpeed_data()
    {
        // (command, sequence) of a request to (number, command) of its answer
        using Scheme = NumberScheme;
        QTest::addColumn<Scheme>("scheme");
        QTest::addColumn<bool>("handshakeAlike");  // the client id answered in the server name's bytes
        QTest::addColumn<bool>("stray");           // a loco name's frame just ahead of the server name's answer
        QTest::newRow("handshake echoes, every later answer 77, alike")
            << Scheme([](int command, int sequence) { return qMakePair(command <= 3 ? sequence : 77, command); })
            << false << false;
        QTest::newRow("every answer 0 and command 0, the handshake's alike")
            << Scheme([](int, int) { return qMakePair(0, 0); }) << true << false;
        QTest::newRow("every answer numbered as its command")
            << Scheme([](int command, int) { return qMakePair(command, command); }) << false << false;
        QTest::newRow("each kind its own way")
            << Scheme([](int command, int sequence) {
                   switch (command) {
                   case 5: return qMakePair(0, 5);
                   case 4: return qMakePair(4, 0);
                   case 7: return qMakePair(sequence + 500, 7);
                   case 8: return qMakePair(sequence, 0);
                   default: return qMakePair(sequence, command);
                   }
               })
            << false << false;
        QTest::newRow("echoing, a stray frame in the handshake")
            << Scheme([](int command, int sequence) { return qMakePair(sequence, command); }) << false << true;
    }

    void everyNumberingAtFullSpeed()
    {
        using Scheme = NumberScheme;
        QFETCH(Scheme, scheme);
        QFETCH(bool, handshakeAlike);
        QFETCH(bool, stray);
        for (int command = 2; command <= 10; ++command)
            bridge->setHandler(command, [=](const FakeBridge::Frame& request) {
                FakeBridge::Frame asked = request;
                if (handshakeAlike && request.command == 3)
                    asked.command = 2;
                QByteArray answer = *FakeBridge::DefaultAnswer(asked);
                const QPair<int, int> fields = scheme(request.command, request.sequence);
                answer.replace(8, 3, QByteArray::number(fields.second).rightJustified(3, '0'));
                answer.replace(12, 6, QByteArray::number(fields.first).rightJustified(6, '0'));
                if (stray && request.command == 2)
                    answer.prepend(FakeBridge::BuildFrame(5, 0, FakeBridge::DefaultLocoName));
                return std::optional<QByteArray>(answer);
            });
        ShortenReadTimeout();
        QSignalSpy answering(client.get(), &TSInterfaceBase::sigAnswering);
        QString text = bridge->connectText();
        QCOMPARE(client->Connect(text), 0);

        const QVector<Operation> asks = {[](TSInterfaceBridge& c, QString& t) { return c.GetLocoName(t); },
                                         [](TSInterfaceBridge& c, QString& t) { return c.GetTrainData(t); },
                                         [](TSInterfaceBridge& c, QString& t) { return c.GetTrainData(t); },
                                         [](TSInterfaceBridge& c, QString& t) { return c.GetControllerList(t); },
                                         [](TSInterfaceBridge& c, QString& t) { return c.GetControllerValues(t = "3:12"); },
                                         [](TSInterfaceBridge& c, QString& t) { return c.SetControllerValue(t = "3:0.5"); }};
        const QStringList expected = {FakeBridge::DefaultLocoName, FakeBridge::DefaultTrainData,
                                      FakeBridge::DefaultTrainData, FakeBridge::DefaultControllerList,
                                      "3:0::12:0::", "OK"};
        for (int request = 0; request < 2 * asks.size(); ++request) {
            QString answer = "job";
            QCOMPARE(asks[request % asks.size()](*client, answer), 0);
            QVERIFY2(answer == expected[request % asks.size()],
                     qPrintable(QString("%1: %2\n%3").arg(request).arg(answer, log.join('\n'))));
        }
        QVERIFY2(log.filter("No answer").isEmpty(), qPrintable(log.join('\n')));
        QCOMPARE(answering.size(), 0);
        QCOMPARE(bridge->connectionCount(), 1);
    }

    // A bridge that sends answers twice, a frame of no request, or line ends between its
    // frames. Whatever had begun to come before a request left is passed over, and so is a
    // frame the same as an answer taken (a copy), wherever it comes: waiting before the next
    // request, split around it, or after it left in front of that request's answer, in the
    // handshake too. None of them costs an answer or a fresh connection.
    void extraFrame_data()
    {
        QTest::addColumn<FakeBridge::Numbering>("numbering");
        QTest::addColumn<bool>("commandsEchoed");
        QTest::addColumn<int>("twice");  // the command whose next answer goes twice; -1: every answer
        // The command whose answer comes behind a copy of the answer before it, after its
        // request left, the answer itself 0.5 s later: 4 (train data behind the loco name), 3
        // (client id behind the server name); 0: none.
        QTest::addColumn<int>("copyBefore");
        QTest::addColumn<bool>("splitCopy");  // the loco name's copy begins behind it and ends behind the next answer
        QTest::addColumn<bool>("stray");  // a frame of no request after the first answer
        QTest::addColumn<QByteArray>("after");  // behind every answer
        const auto echo = FakeBridge::Numbering::Echo;
        const auto zero = FakeBridge::Numbering::Zero;
        const auto count = FakeBridge::Numbering::Counter;
        const QByteArray none;
        QTest::newRow("echoing, loco name twice") << echo << true << 5 << 0 << false << false << none;
        QTest::newRow("every answer 0, loco name twice") << zero << true << 5 << 0 << false << false << none;
        QTest::newRow("by order alone, loco name twice") << zero << false << 5 << 0 << false << false << none;
        QTest::newRow("echoing, server name twice") << echo << true << 2 << 0 << false << false << none;
        QTest::newRow("every answer 0, server name twice") << zero << true << 2 << 0 << false << false << none;
        QTest::newRow("echoing, client id twice") << echo << true << 3 << 0 << false << false << none;
        QTest::newRow("every answer 0, client id twice") << zero << true << 3 << 0 << false << false << none;
        QTest::newRow("echoing, every answer twice") << echo << true << -1 << 0 << false << false << none;
        QTest::newRow("every answer 0, every answer twice") << zero << true << -1 << 0 << false << false << none;
        QTest::newRow("by order alone, every answer twice") << zero << false << -1 << 0 << false << false << none;
        QTest::newRow("echoing, a copy, then the answer 0.5 s later") << echo << true << 4 << 0 << false << false << none;
        QTest::newRow("every answer 0, a copy, then the answer 0.5 s later") << zero << true << 4 << 0 << false << false << none;
        QTest::newRow("own count, a copy, then the answer 0.5 s later") << count << true << 4 << 0 << false << false << none;
        QTest::newRow("echoing, a copy of the server name after the client id's request") << echo << true << 0 << 3 << false << false << none;
        QTest::newRow("every answer 0, a copy of the server name after the client id's request") << zero << true << 0 << 3 << false << false << none;
        QTest::newRow("echoing, a copy split around the next request") << echo << true << 0 << 0 << true << false << none;
        QTest::newRow("every answer 0, a copy split around the next request") << zero << true << 0 << 0 << true << false << none;
        QTest::newRow("echoing, a frame of no request waiting") << echo << true << 0 << 0 << false << true << none;
        QTest::newRow("every answer 0, a frame of no request waiting") << zero << true << 0 << 0 << false << true << none;
        QTest::newRow("echoing, CR LF after every frame") << echo << true << 0 << 0 << false << false << QByteArray("\r\n");
        QTest::newRow("by order alone, CR LF after every frame") << zero << false << 0 << 0 << false << false << QByteArray("\r\n");
        QTest::newRow("by order alone, a byte between frames") << zero << false << -1 << 0 << false << false << QByteArray("x");
    }

    void extraFrame()
    {
        QFETCH(FakeBridge::Numbering, numbering);
        QFETCH(bool, commandsEchoed);
        QFETCH(int, twice);
        QFETCH(int, copyBefore);
        QFETCH(bool, splitCopy);
        QFETCH(bool, stray);
        QFETCH(QByteArray, after);
        bridge->setNumbering(numbering);
        // The number a copy of the answer to request `sequence` carries.
        const auto copyNumber = [numbering](int sequence) { return numbering == FakeBridge::Numbering::Echo ? sequence : 0; };
        for (int command = 2; command <= 10; ++command)
            bridge->setHandler(command, [=](const FakeBridge::Frame& request) {
                QByteArray answer = *FakeBridge::DefaultAnswer(request);
                if (!commandsEchoed)
                    answer.replace(8, 3, "000");
                // The bridge renumbers only the first frame it is given.
                answer.replace(12, 6, QByteArray::number(copyNumber(request.sequence)).rightJustified(6, '0'));
                if (request.command == copyBefore) {
                    const int before = copyBefore == 4 ? 5 : 2;
                    const int gap = copyBefore == 4 ? 1 : 2;
                    FakeBridge::Frame earlier = request;
                    earlier.command = before;
                    earlier.sequence = request.sequence - gap;
                    QByteArray copy = *FakeBridge::DefaultAnswer(earlier);
                    copy.replace(12, 6, QByteArray::number(copyNumber(earlier.sequence)).rightJustified(6, '0'));
                    answer.prepend(copy + after);
                }
                if (splitCopy && request.command == 5)
                    answer += after + answer.left(15);
                if (splitCopy && request.command == 4) {
                    FakeBridge::Frame earlier = request;
                    earlier.command = 5;
                    earlier.sequence = request.sequence - 1;
                    QByteArray copy = *FakeBridge::DefaultAnswer(earlier);
                    copy.replace(12, 6, QByteArray::number(copyNumber(earlier.sequence)).rightJustified(6, '0'));
                    answer.prepend(copy.mid(15) + after);
                }
                return std::optional<QByteArray>(answer + after);
            });
        if (copyBefore != 0) {
            // The copy comes after the request left, and that request's own answer half a second
            // later, well after any short look.
            FakeBridge::Shape copyFirst;
            copyFirst.splitAt = 30;
            copyFirst.splitPauseMs = 500;
            bridge->shapeNextAnswer(copyFirst, copyBefore);
        }
        FakeBridge::Shape twiceShape;
        twiceShape.twice = true;
        for (int answer = 0; answer < (twice < 0 ? 12 : twice > 0 ? 1 : 0); ++answer)
            bridge->shapeNextAnswer(twiceShape, qMax(twice, 0));
        QString text = bridge->connectText();
        QCOMPARE(client->Connect(text), 0);
        // A copy of the server name in front of the client id's answer is the one thing frames
        // cannot tell from the answer: a bridge may answer both alike.
        const QString id = copyBefore == 3 ? "Kestrelink Testbridge" : FakeBridge::DefaultClientId;
        QVERIFY2(log.contains(QString("Client: ID: ") + id), qPrintable(log.join('\n')));
        // Whatever the bridge sent has come before the next request leaves (on the loopback a
        // frame written is a frame here), but for the copies that are to come after it. By order
        // alone, a copy that comes after the next request left cannot be told from its answer.
        const bool copiesBeforeTheRequest = copyBefore == 0 && !splitCopy;
        if (copiesBeforeTheRequest)
            QTRY_VERIFY(bridge->allSent());

        const QVector<Operation> asks = {[](TSInterfaceBridge& c, QString& t) { return c.GetLocoName(t); },
                                         [](TSInterfaceBridge& c, QString& t) { return c.GetTrainData(t); },
                                         [](TSInterfaceBridge& c, QString& t) { return c.GetControllerList(t); }};
        const QStringList expected = {FakeBridge::DefaultLocoName, FakeBridge::DefaultTrainData,
                                      FakeBridge::DefaultControllerList};
        QSignalSpy answering(client.get(), &TSInterfaceBase::sigAnswering);
        for (int request = 0; request < 6; ++request) {
            QString answer = "job";
            QCOMPARE(asks[request % 3](*client, answer), 0);
            QVERIFY2(answer == expected[request % 3], qPrintable(QString::number(request) + '\n' + log.join('\n')));
            if (request == 0 && stray)
                bridge->sendRaw(FakeBridge::BuildFrame(9, 3, "stray"));
            if (copiesBeforeTheRequest)
                QTRY_VERIFY(bridge->allSent());
        }
        QCOMPARE(bridge->connectionCount(), 1);
        QCOMPARE(answering.size(), 0);
        QCOMPARE(disconnects, 0);
        QVERIFY2(log.filter("No answer").isEmpty(), qPrintable(log.join('\n')));
    }

    // A bridge that numbers every answer 0, gives the handshake's answers command 0 and the
    // others their requests' commands, sends a copy of the server name's answer in front of the
    // client id's, and holds the client id's answer back until the next request came, and that
    // one's until the one after. Nothing tells the copy from the client id's answer, nor that
    // answer from the loco name's: the loco name may take it. The loco name's own answer then
    // comes for the train data, not of its shape and with the loco name's command: the read is
    // one behind, and the train data's own answer is taken behind it. From there every answer
    // is right, at once, on one connection.
    void fallenBehindIsBackInStepWhereCommandsTellIt()
    {
        auto held = std::make_shared<QByteArray>();
        auto toHold = std::make_shared<QSet<int>>(QSet<int>{3, 5});
        for (int command = 2; command <= 10; ++command)
            bridge->setHandler(command, [held, toHold](const FakeBridge::Frame& request) {
                QByteArray answer = FakeBridge::DefaultAnswer(request)->replace(12, 6, "000000");
                if (request.command <= 3)
                    answer.replace(8, 3, "000");
                QByteArray out = *held;
                held->clear();
                if (request.command == 3)
                    out += FakeBridge::BuildFrame(0, 0, "Kestrelink Testbridge");
                if (toHold->remove(request.command))
                    *held = answer;
                else
                    out += answer;
                return std::optional<QByteArray>(out);
            });
        bridge->setNumbering(FakeBridge::Numbering::Zero);
        ShortenReadTimeout();
        QString text = bridge->connectText();
        QCOMPARE(client->Connect(text), 0);
        QSignalSpy answering(client.get(), &TSInterfaceBase::sigAnswering);

        QString first = "job";
        QCOMPARE(client->GetLocoName(first), 0);
        QCOMPARE(first, QString(FakeBridge::DefaultClientId));
        const QVector<Operation> asks = {[](TSInterfaceBridge& c, QString& t) { return c.GetTrainData(t); },
                                         [](TSInterfaceBridge& c, QString& t) { return c.GetControllerList(t); },
                                         [](TSInterfaceBridge& c, QString& t) { return c.GetLocoName(t); },
                                         [](TSInterfaceBridge& c, QString& t) { return c.SetControllerValue(t = "3:0.5"); }};
        const QStringList expected = {FakeBridge::DefaultTrainData, FakeBridge::DefaultControllerList,
                                      FakeBridge::DefaultLocoName, "OK"};
        for (int request = 0; request < 8; ++request) {
            QString answer = "job";
            QCOMPARE(asks[request % 4](*client, answer), 0);
            QVERIFY2(answer == expected[request % 4], qPrintable(QString("%1: %2\n%3").arg(request).arg(answer, log.join('\n'))));
        }
        QVERIFY2(log.filter("No answer").isEmpty(), qPrintable(log.join('\n')));
        QCOMPARE(answering.size(), 0);
        QCOMPARE(bridge->connectionCount(), 1);
    }

    // The bridge pauses longer than the client waits (a simulator loading), then sends every
    // answer it owes at once. Each request takes only its own answer, never another one's, and
    // within a few requests of the pause's end every answer is right again, for good. An
    // echoing bridge's late answers are known by their numbers where answers of their kind have
    // carried theirs; else they are left behind with a connection opened afresh, said once in
    // the pane: so a late write whose kind is numbered alike, behind a handshake that echoed.
    void lateAnswersAfterAPause_data()
    {
        QTest::addColumn<FakeBridge::Numbering>("numbering");
        QTest::addColumn<int>("firstNumber");
        QTest::addColumn<bool>("byNumber");
        QTest::addColumn<bool>("echoAfter");  // the bridge echoes from the answer after the late one on
        QTest::addColumn<int>("paused");      // the command whose next answer comes late
        QTest::addColumn<int>("pauseMs");  // -1: never, and the bridge goes on at once
        // Writes numbered 77 with command 0 throughout (each kind asked twice first); every
        // answer with command 0 and the client id's in one write with a copy of it.
        QTest::addColumn<bool>("writesAlike");
        QTest::addColumn<bool>("clientIdTwice");
        const auto echo = FakeBridge::Numbering::Echo;
        const auto zero = FakeBridge::Numbering::Zero;
        const auto counter = FakeBridge::Numbering::Counter;
        // Three of the client's waits.
        QTest::newRow("echoing") << echo << 0 << true << false << 5 << 1500 << false << false;
        QTest::newRow("every answer 0") << zero << 0 << false << false << 5 << 1500 << false << false;
        QTest::newRow("every answer 0, then echoing") << zero << 0 << false << true << 5 << 1500 << false << false;
        QTest::newRow("own counter from 1") << counter << 1 << false << false << 5 << 1500 << false << false;
        // Matches the first request's 0, not the client id's 2.
        QTest::newRow("own counter from 0") << counter << 0 << false << false << 5 << 1500 << false << false;
        // The write's answer comes within the loco name's wait.
        QTest::newRow("echoing, writes 77 with command 0, a write late")
            << echo << 0 << false << false << 8 << 750 << true << false;
        // The loco name is asked first on the fresh connection, with the copy waiting.
        QTest::newRow("every answer 0 and command 0, the client id twice, a write never answered")
            << zero << 0 << false << false << 8 << -1 << false << true;
    }

    void lateAnswersAfterAPause()
    {
        QFETCH(FakeBridge::Numbering, numbering);
        QFETCH(int, firstNumber);
        QFETCH(bool, byNumber);
        QFETCH(bool, echoAfter);
        QFETCH(int, paused);
        QFETCH(int, pauseMs);
        QFETCH(bool, writesAlike);
        QFETCH(bool, clientIdTwice);
        bridge->setNumbering(numbering, firstNumber);
        const auto answerAsTheBridgeDoes = [&](int command) {
            bridge->setHandler(command, [=](const FakeBridge::Frame& request) {
                if (writesAlike && request.command == 8)
                    return std::optional<QByteArray>(FakeBridge::BuildFrame(0, 77, "set: 3:0.5"));
                QByteArray answer = *FakeBridge::DefaultAnswer(request);
                if (clientIdTwice)
                    answer.replace(8, 3, "000").replace(12, 6, "000000");
                return std::optional<QByteArray>(clientIdTwice && request.command == 3 ? answer + answer : answer);
            });
        };
        for (int command = 2; command <= 10; ++command)
            answerAsTheBridgeDoes(command);
        QString text = bridge->connectText();
        QCOMPARE(client->Connect(text), 0);
        // Loco name, train data, controller list and a write in turn, from the paused one on.
        QVector<Operation> asks = {[](TSInterfaceBridge& c, QString& t) { return c.GetLocoName(t); },
                                   [](TSInterfaceBridge& c, QString& t) { return c.GetTrainData(t); },
                                   [](TSInterfaceBridge& c, QString& t) { return c.GetControllerList(t); },
                                   [](TSInterfaceBridge& c, QString& t) { return c.SetControllerValue(t = "3:0.5"); }};
        QStringList expected = {FakeBridge::DefaultLocoName, FakeBridge::DefaultTrainData,
                                FakeBridge::DefaultControllerList, writesAlike ? "set: 3:0.5" : "OK"};
        if (paused == 8) {
            std::rotate(asks.begin(), asks.begin() + 3, asks.end());
            std::rotate(expected.begin(), expected.begin() + 3, expected.end());
        }
        if (byNumber || writesAlike)
            AskEachKindTwice();
        if (echoAfter)
            bridge->setNumbering(FakeBridge::Numbering::Echo, 1, 1);
        log.clear();
        logLevels.clear();
        QSignalSpy answering(client.get(), &TSInterfaceBase::sigAnswering);
        FakeBridge::Shape pause;
        pause.delayMs = pauseMs;
        if (pauseMs < 0)
            bridge->setNoAnswer(paused);
        else
            bridge->shapeNextAnswer(pause, paused);
        ShortenReadTimeout();

        int firstAnswered = -1;
        for (int request = 0; request < 15; ++request) {
            QString answer = "job";
            QCOMPARE(asks[request % 4](*client, answer), 0);
            if (request == 0 && pauseMs < 0)
                answerAsTheBridgeDoes(paused);
            // An answer is the request's own or none at all, never another one's.
            if (answer.isEmpty()) {
                QVERIFY2(firstAnswered < 0, qPrintable(QString("request %1 unanswered after the pause").arg(request)));
                continue;
            }
            QVERIFY2(answer == expected[request % 4],
                     qPrintable(QString("%1: %2\n%3").arg(request).arg(answer, log.join('\n'))));
            if (firstAnswered < 0)
                firstAnswered = request;
        }
        // The pause is at most three waits long; a busy machine may add a few.
        QVERIFY2(firstAnswered > 0 && firstAnswered <= 10, qPrintable(QString::number(firstAnswered)));
        QCOMPARE(disconnects, 0);
        QVERIFY(bridge->clientConnected());
        if (byNumber) {
            QCOMPARE(bridge->connectionCount(), 1);
            QVERIFY(Reopens().isEmpty());
        } else {
            QVERIFY(bridge->connectionCount() >= 2);
            QCOMPARE(logLevels.count(1), 1);
            QCOMPARE(logLevels.at(log.indexOf(Reopens().first())), 1);
        }
        // Said once when the answers stopped and once when they came back.
        QCOMPARE(answering.size(), 2);
        QCOMPARE(answering[0][0].toBool(), false);
        QCOMPARE(answering[1][0].toBool(), true);
    }

    // An answer not whole within its wait is silence, whatever part of it came: the request
    // gets the empty text, the connection stays for the worker, and the next request gets its
    // own answer on a fresh one (the part that came could otherwise be read as the start of
    // the next answer, or its length swallow it).
    void incompleteAnswer_data()
    {
        QTest::addColumn<FakeBridge::Shape>("shape");
        QTest::addColumn<QByteArray>("answer");  // empty: the default
        FakeBridge::Shape shape;
        // Twice the wait: the bridge's later answers queue behind it.
        shape.splitAt = 25;
        shape.splitPauseMs = 1000;
        QTest::newRow("body stalls") << shape << QByteArray();
        shape.splitAt = 4;
        QTest::newRow("header stalls") << shape << QByteArray();
        shape = {};
        shape.trickleMs = 25;  // some 1.2 s for the whole answer
        QTest::newRow("byte by byte, beyond the wait") << shape << QByteArray();
        QTest::newRow("huge length, short body") << FakeBridge::Shape() << QByteArray("@999999;005;000003;short;");
        QTest::newRow("a header alone") << FakeBridge::Shape() << QByteArray("@000031;");
    }

    void incompleteAnswer()
    {
        QFETCH(FakeBridge::Shape, shape);
        QFETCH(QByteArray, answer);
        ConnectClient();
        QSignalSpy answering(client.get(), &TSInterfaceBase::sigAnswering);
        if (!answer.isEmpty()) {
            bridge->setHandler(5, [answer](const FakeBridge::Frame&) { return std::optional<QByteArray>(answer); });
        }
        bridge->shapeNextAnswer(shape, 5);
        ShortenReadTimeout();
        QString text = "job";
        QCOMPARE(client->GetLocoName(text), 0);
        QCOMPARE(text, QString());
        QCOMPARE(answering.size(), 1);
        QCOMPARE(answering[0][0].toBool(), false);
        QCOMPARE(disconnects, 0);

        bridge->resetAnswers();
        BridgeTimings::SetCurrent(QuickBridgeTimings());
        text = "job";
        QCOMPARE(client->GetTrainData(text), 0);
        QCOMPARE(text, QString(FakeBridge::DefaultTrainData));
        QCOMPARE(client->GetLocoName(text), 0);
        QCOMPARE(text, QString(FakeBridge::DefaultLocoName));
        QCOMPARE(answering.size(), 2);
        QCOMPARE(bridge->connectionCount(), 2);
        QCOMPARE(disconnects, 0);
        QVERIFY(client->LostReason().isEmpty());
    }

    // A bridge that does not number its answers missed one and then takes no new connection:
    // the connection is lost as if the bridge had closed it.
    void reopenRefused()
    {
        bridge->setNumbering(FakeBridge::Numbering::Zero);
        ConnectClient();
        bridge->setNoAnswer(4);
        ShortenReadTimeout();
        QString text = "job";
        QCOMPARE(client->GetTrainData(text), 0);
        QCOMPARE(text, QString());
        QCOMPARE(disconnects, 0);
        bridge->stopListening();
        text = "job";
        QCOMPARE(client->GetLocoName(text), 1);
        QCOMPARE(disconnects, 1);
        QVERIFY(log.contains("Client: Disconnected"));
        QVERIFY2(client->LostReason().startsWith("could not connect again: "), qPrintable(client->LostReason()));
        QCOMPARE(client->GetLocoName(text), 1);
        QCOMPARE(disconnects, 1);
    }

    // The bridge closes the connection inside an answer: the request fails with it.
    void bridgeClosesInAnAnswer_data()
    {
        QTest::addColumn<int>("closeAfter");
        QTest::newRow("in the body") << 25;
        QTest::newRow("just after the header") << 12;
        QTest::newRow("inside the header") << 4;
    }

    void bridgeClosesInAnAnswer()
    {
        QFETCH(int, closeAfter);
        ConnectClient();
        FakeBridge::Shape shape;
        shape.closeAfter = closeAfter;
        bridge->shapeNextAnswer(shape, 5);
        QString text = "job";
        QCOMPARE(client->GetLocoName(text), 1);
        QCOMPARE(text, QString());
        QCOMPARE(disconnects, 1);
        QVERIFY(log.contains("Client: Disconnected"));
        QVERIFY(!client->LostReason().isEmpty());
        QTRY_VERIFY(!bridge->clientConnected());

        text = "next job";
        QCOMPARE(client->GetTrainData(text), 1);
        QCOMPARE(text, QString("next job"));
        QCOMPARE(client->GetControllerList(text), 1);
        QCOMPARE(bridge->frames().size(), 1);
        QCOMPARE(bridge->connectionCount(), 1);
        QCOMPARE(disconnects, 1);
    }

    // What a broken or hostile peer may send as the answer.
    void badAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("headerNotFound");
        QTest::newRow("no @ at all") << QByteArray("garbage without a header;;;") << "" << true;
        QTest::newRow("negative length") << QByteArray("@-00001;005;000003;x;") << "" << true;
        QTest::newRow("only a zero-length header") << FakeBridge::ZeroLengthHeader() << "" << true;
        // A header whose fields are no numbers is no frame. The bridge answered the handshake
        // with its requests' numbers and commands: a copy of the answer before (the client id's)
        // is passed over; a frame of any other number or command is the answer.
        QTest::newRow("numbers that are none") << QByteArray("@000014;abc;xyz123;hi;") << "" << true;
        QTest::newRow("another request's number") << QByteArray("@000014;005;000002;hi;@000014;005;000003;hi;")
                                                 << "hi" << false;
        // Any command is the bridge's to give.
        QTest::newRow("command not the request's") << QByteArray("@000014;004;000003;hi;") << "hi" << false;
        QTest::newRow("a copy of the answer before in front")
            << QByteArray("@000013;003;000002;7;@000014;005;000003;hi;") << "hi" << false;
        QTest::newRow("not UTF-8") << QByteArray("@000015;005;000003;\xff\xfe\xc3;") << QString(3, QChar(0xFFFD))
                                   << false;
        QTest::newRow("body shorter than 12 bytes") << QByteArray("@000001;x") << "" << true;
        QTest::newRow("cut short, then the next frame")
            << QByteArray("@000024;005;000003;DB BR@000014;005;000003;hi;") << "hi" << false;
        QTest::newRow("no final separator") << QByteArray("@000014;005;000003;hiX") << "" << true;
    }

    void badAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, result);
        QFETCH(bool, headerNotFound);
        ConnectClient();
        bridge->setHandler(5, [answer](const FakeBridge::Frame&) { return std::optional<QByteArray>(answer); });
        // Most of these are no answer to the request: the client reads on to the end of its wait.
        ShortenReadTimeout();
        QString text = "job";
        QCOMPARE(client->GetLocoName(text), 0);
        QCOMPARE(text, result);
        QCOMPARE(log.contains("Client: Header not found."), headerNotFound);
        QCOMPARE(disconnects, 0);
    }

    // A values request's answer must hold a value of an id asked for: any other text (a loco
    // name read by order, values of other controllers) is not handed on. The frame was the
    // request's, so the connection owes nothing and stays.
    void valuesAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("result");
        QTest::newRow("the values asked for") << "3:0.5::12:1::" << "3:0.5::12:1::";
        QTest::newRow("one of them") << "12:1::" << "12:1::";
        QTest::newRow("a loco name") << "Kestrel:DB BR 103:BR 103 Rot" << "";
        QTest::newRow("a loco name with one colon") << "Loco:BR 101" << "";
        QTest::newRow("values of other controllers") << "4:1::5:2::" << "";
        QTest::newRow("nothing") << "" << "";
        QTest::newRow("an id of nine characters that is no number") << "Throttle1:0.5::" << "";
        QTest::newRow("an id of ten digits") << "3000000000:0.5::" << "";
    }

    void valuesAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(QString, result);
        // Read by order alone, so that nothing but the text tells.
        ConnectByOrderAlone(6, answer);
        QSignalSpy answering(client.get(), &TSInterfaceBase::sigAnswering);
        QString text = "3:12";
        QCOMPARE(client->GetControllerValues(text), 0);
        QCOMPARE(text, result);
        QCOMPARE(client->LastRequestUnanswered(), result.isEmpty());
        QCOMPARE(client->LastRequestOutOfStep(), result.isEmpty());
        QCOMPARE(answering.size(), 0);
        QCOMPARE(client->GetLocoName(text), 0);
        QCOMPARE(text, QString(FakeBridge::DefaultLocoName));
        QCOMPARE(bridge->connectionCount(), 1);
    }

    // A bridge that numbers each answer as the request before and answers values of other
    // controllers. The first such frame carries the number of the request before, which was
    // taken with a frame of another number: it may be that request's late answer, and costs a
    // wait. Once wrong, that reason counts no more on the connection: the next ones are no
    // answer at once.
    void misshapenValuesCostOneWait()
    {
        bridge->setNumbering(FakeBridge::Numbering::Before);
        bridge->setHandler(6, [](const FakeBridge::Frame& request) {
            return std::optional<QByteArray>(FakeBridge::BuildFrame(6, request.sequence, "4:1::5:2::"));
        });
        ConnectClient();
        ShortenReadTimeout();
        for (int request = 0; request < 3; ++request) {
            QString text = "3:12";
            QCOMPARE(client->GetControllerValues(text), 0);
            QCOMPARE(text, QString());
        }
        QVERIFY2(log.filter("none of the frames that came within").size() == 1, qPrintable(log.join('\n')));
        QCOMPARE(log.filter("its answer is not shaped as one").size(), 2);
        QCOMPARE(bridge->connectionCount(), 1);
    }

    // A loco name is plain text: read by order, the text of another request's answer (train
    // data, a controller list, values, the client id) is no loco name and is not handed on.
    void locoNameAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("result");
        QTest::newRow("a loco name") << "Kestrel:DB BR 103:BR 103 Rot" << "Kestrel:DB BR 103:BR 103 Rot";
        QTest::newRow("no loco") << "" << "";
        QTest::newRow("train data") << FakeBridge::DefaultTrainData << "";
        QTest::newRow("a controller list") << FakeBridge::DefaultControllerList << "";
        QTest::newRow("values") << "3:0.5::" << "";
        // What the handshake was answered with says nothing of a loco's name.
        QTest::newRow("the client id's text") << FakeBridge::DefaultClientId << FakeBridge::DefaultClientId;
    }

    void locoNameAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(QString, result);
        ConnectByOrderAlone(5, answer);
        QString text = "job";
        QCOMPARE(client->GetLocoName(text), 0);
        QCOMPARE(text, result);
        QCOMPARE(client->LastRequestUnanswered(), result.isEmpty() && !answer.isEmpty());
        QCOMPARE(client->GetTrainData(text), 0);
        QCOMPARE(text, QString(FakeBridge::DefaultTrainData));
        QCOMPARE(bridge->connectionCount(), 1);
    }

    void shortLengthIsNoFrame()
    {
        // The length ends the frame before its final ";": no frame, and all of it junk. The
        // request goes unanswered, the next one gets its own answer.
        ConnectClient();
        AskEachKindTwice();
        bridge->setHandler(5, [](const FakeBridge::Frame&) {
            return std::optional<QByteArray>("@000013;005;000011;abcdef;");
        });
        ShortenReadTimeout();
        QString text = "job";
        QCOMPARE(client->GetLocoName(text), 0);
        QCOMPARE(text, QString());
        QVERIFY(log.contains("Client: Header not found."));
        QCOMPARE(client->GetTrainData(text), 0);
        QCOMPARE(text, QString(FakeBridge::DefaultTrainData));
        QCOMPARE(bridge->connectionCount(), 1);
    }

    void bridgeClosesBetweenRequests()
    {
        ConnectClient();
        QVERIFY(client->LostReason().isEmpty());
        bridge->closeClient();
        QTRY_COMPARE(disconnects, 1);
        QCOMPARE(log, QStringList({"Client: Disconnected"}));
        QString text = "job";
        QCOMPARE(client->GetTrainData(text), 1);
        QCOMPARE(text, QString("job"));
        // The socket's own words for it.
        QCOMPARE(client->LostReason(), QString("The remote host closed the connection"));

        // A new connection has lost nothing yet.
        text = bridge->connectText();
        QCOMPARE(client->Connect(text), 0);
        QVERIFY(client->LostReason().isEmpty());
    }

    void disconnect()
    {
        ConnectClient();
        QCOMPARE(client->Disconnect(), 0);
        QCOMPARE(disconnects, 1);
        QCOMPARE(log, QStringList({"Client: Disconnected"}));
        // Ended by us: nothing was lost.
        QVERIFY(client->LostReason().isEmpty());
        QTRY_VERIFY(!bridge->clientConnected());
        QString text = "job";
        QCOMPARE(client->GetLocoName(text), 1);
        QCOMPARE(text, QString("job"));
        QCOMPARE(client->Disconnect(), 0);
        QCOMPARE(disconnects, 1);
    }

    void worksInAThreadWithoutEventLoop()
    {
        // As in the worker: blocking calls only, so the socket's disconnected() arrives
        // inside them and its deletion waits for the end of the thread.
        FakeBridge::Shape cut;
        cut.closeAfter = 25;
        bridge->shapeNextAnswer(cut, 4);
        QStringList lines;
        QList<int> codes;
        QStringList texts;
        int threadDisconnects = 0;
        std::unique_ptr<QThread> worker(QThread::create([&] {
            TSInterfaceBridge threadClient;
            QObject::connect(&threadClient, &TSInterfaceBase::sigDebugString,
                             [&](const QString& text, int) { lines << text; });
            QObject::connect(&threadClient, &TSInterfaceBase::sigDisconnected, [&] { ++threadDisconnects; });
            QString text = bridge->connectText();
            codes << threadClient.Connect(text);
            text.clear();
            codes << threadClient.GetLocoName(text);
            texts << text;
            BridgeTimings::SetCurrent([] {
                BridgeTimings timings = QuickBridgeTimings();
                timings.readTimeoutMs = 500;
                return timings;
            }());
            codes << threadClient.GetTrainData(text);
            texts << text;
            codes << threadClient.GetLocoName(text);
        }));
        worker->start();
        QVERIFY(worker->wait(20000));
        QCOMPARE(codes, QList<int>({0, 0, 1, 1}));
        QCOMPARE(texts, QStringList({FakeBridge::DefaultLocoName, ""}));
        QCOMPARE(threadDisconnects, 1);
        QCOMPARE(lines.last(), QString("Client: Disconnected"));
        QTRY_VERIFY(!bridge->clientConnected());
    }

    void debugOutputIsOffUnlessAskedFor()
    {
        ConnectClient();
        DebugOutputCapture capture;
        QString text;
        QCOMPARE(client->GetLocoName(text), 0);
        QCOMPARE(client->Disconnect(), 0);
        QVERIFY2(!capture.Text().contains(QLatin1String("Data in")), qPrintable(capture.Text()));
        QVERIFY2(!capture.Text().contains(QLatin1String("Disconnected")), qPrintable(capture.Text()));
    }

    void debugOutput()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("lokarion.bridge.debug=true"));
        const auto restore = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
        ConnectClient();
        DebugOutputCapture capture;
        QString text;
        QCOMPARE(client->GetLocoName(text), 0);
        QCOMPARE(client->Disconnect(), 0);
        const QStringList lines = capture.Lines();
        QVERIFY2(lines.size() == 2, qPrintable(capture.Text()));
        QVERIFY(lines[0].endsWith(": Data in: " + FakeBridge::BuildFrame(5, 3, FakeBridge::DefaultLocoName)));
        QVERIFY(lines[1].endsWith(" Disconnected"));
        // Both start with the socket's descriptor.
        QVERIFY(lines[0].section(':', 0, 0).toInt() > 0);
        QCOMPARE(lines[1].section(' ', 0, 0), lines[0].section(':', 0, 0));
    }

    void sequenceWrapsAfterSixDigits()
    {
        ConnectClient();
        client->SetNextSequence(999999);
        QString text;
        QCOMPARE(client->GetLocoName(text), 0);
        QCOMPARE(client->GetLocoName(text), 0);
        const QVector<FakeBridge::Frame> frames = bridge->frames();
        QCOMPARE(frames.size(), 2);
        QVERIFY(frames[0].bytes.startsWith("@000025;005;999999;"));
        QVERIFY(frames[1].bytes.startsWith("@000025;005;000000;"));
        QCOMPARE(text, QString(FakeBridge::DefaultLocoName));
    }

    void frameLengthLimit_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<bool>("sent");
        // 12 + payload bytes must fit six digits.
        QTest::newRow("largest frame") << QString(999987, 'x') << true;
        QTest::newRow("one byte more") << QString(999988, 'x') << false;
        QTest::newRow("fewer characters than bytes") << QString(499994, QChar(0x00FC)) << false;
    }

    void frameLengthLimit()
    {
        QFETCH(QString, payload);
        QFETCH(bool, sent);
        ConnectClient();
        QString text = payload;
        QCOMPARE(client->SendCommand(text), 0);
        QCOMPARE(text, sent ? QString("OK") : QString());
        QCOMPARE(log.size(), sent ? 0 : 1);
        if (!sent)
            QCOMPARE(log.first(), QString("Client: Request too long, not sent (%1 bytes).").arg(payload.toUtf8().size() + 12));
        // A refused request uses no sequence number and sends nothing.
        QCOMPARE(client->GetLocoName(text), 0);
        const QVector<FakeBridge::Frame> frames = bridge->frames();
        QCOMPARE(frames.size(), sent ? 2 : 1);
        QCOMPARE(frames.last().sequence, sent ? 4 : 3);
        QCOMPARE(text, QString(FakeBridge::DefaultLocoName));
    }
};

LOKARION_TEST_MAIN(TestTSInterfaceBridge)
#include "tst_TSInterfaceBridge.moc"
