// Plays a bridge that the input describes against the real bridge client over a real TCP
// connection on 127.0.0.1, and checks what the client hands on. The bridge makes every answer
// a function of its request: a values answer names the ids asked for, a written value and a free
// command are answered with their own text, a loco name carries the bridge's count of loco-name
// answers. So an answer handed to the wrong request is seen. The free commands repeat, so that a
// bridge whose numbers repeat sends the very bytes of an earlier answer.
//
// The input's first bytes choose how the bridge numbers its answers (echo, all 0, its own count,
// echo through the handshake and otherwise later, every other one echoed), whether it echoes the
// commands and what it puts between frames; then each byte pair says how one answer goes out
// (as it is, twice, a copy split around the next request, a copy in front of the next answer,
// held until the next request) and what the client asks next.
//
// The oracle:
// - never an answer of another request (one exception, below): no values of other ids, no
//   other request's text, no loco name older than one already handed;
// - a bridge that answers each request with one frame in order, however it numbers, is followed
//   on one connection and every request is answered, but the one that meets a change of its
//   numbering from echoing to otherwise;
// - any other bridge is back in step when it behaves again: the last requests are answered.
// The exception, said in the client's header: a bridge whose numbers repeat cannot show that a
// copy in front of the next answer is no answer; such a copy of an earlier answer is let
// through where it has the request's shape.
#include "BridgeTelegram.h"
#include "BridgeTimings.h"
#include "QuickBridgeTimings.h"
#include "TSInterfaceBridge.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QTcpSocket>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>

namespace {
enum class Numbering { Echo, Zero, Counter, EchoThenZero, Alternate, Count };
enum class Send { Plain, Twice, SplitCopy, CopyInFront, Held, Count };

struct Script
{
    Numbering numbering = Numbering::Echo;
    bool commandsEchoed = true;
    QByteArray between;        // after every frame
    QVector<Send> sends;       // per answer, handshake answers included
    QVector<int> asks;         // per request after the handshake: 5, 6, 8 or 10
    bool WithinPart() const
    {
        if (!between.isEmpty())
            return false;
        for (Send send : sends)
            if (send != Send::Plain)
                return false;
        return true;
    }
};

constexpr int requests = 10;
// Requests at the end that the bridge answers plainly: they must all be answered.
constexpr int calmEnd = 3;

Script Read(const uint8_t* data, size_t size)
{
    Script script;
    auto at = [&](size_t i) { return i < size ? data[i] : uint8_t(0); };
    script.numbering = Numbering(at(0) % int(Numbering::Count));
    script.commandsEchoed = (at(1) & 1) == 0;
    const int between = at(1) >> 1 & 3;
    script.between = between == 1 ? QByteArray("\r\n") : between == 2 ? QByteArray("x") : QByteArray();
    // Two handshake answers, then one per request.
    for (int i = 0; i < 2 + requests; ++i) {
        const uint8_t byte = at(2 + 2 * size_t(i));
        const bool calm = i >= 2 + requests - calmEnd;
        script.sends << (calm ? Send::Plain : Send(byte % int(Send::Count)));
        if (i >= 2) {
            static const int commands[] = {5, 6, 8, 10};
            script.asks << commands[at(3 + 2 * size_t(i)) % 4];
        }
    }
    return script;
}

// What the bridge answers to a request with `command` and `payload`; `locoCount` counts the
// loco names answered.
QString AnswerText(int command, const QString& payload, int& locoCount)
{
    switch (command) {
    case 2: return QStringLiteral("Fuzz bridge");
    case 3: return QStringLiteral("7");
    case 5: return QStringLiteral("Loco %1").arg(++locoCount);
    case 6: {
        QString groups;
        for (const QString& id : payload.split(QLatin1Char(':')))
            groups += QStringLiteral("%1:%2.5::").arg(id).arg(id.toInt() * 2);
        return groups;
    }
    case 8: return QStringLiteral("ok ") + payload;
    default: return QStringLiteral("re ") + payload;
    }
}

// The bridge: one connection at a time (a new one replaces the old), in a thread of its own.
class Bridge
{
public:
    explicit Bridge(const Script& script) : script(script) {}

    quint16 Listen()
    {
        std::atomic<quint16> listening{0};
        std::atomic<bool> ready{false};
        thread = std::thread([&] {
            QTcpServer server;
            server.listen(QHostAddress::LocalHost, 0);
            listening = server.serverPort();
            ready = true;
            Run(server);
        });
        while (!ready)
            std::this_thread::yield();
        return listening;
    }

    void Stop()
    {
        stop = true;
        thread.join();
    }

    int Connections() const { return connections; }

private:
    void Run(QTcpServer& server)
    {
        std::unique_ptr<QTcpSocket> socket;
        QByteArray buffer;
        while (!stop) {
            if (server.waitForNewConnection(socket ? 0 : 10)) {
                socket.reset(server.nextPendingConnection());
                ++connections;
                // A copy is of an answer on its own connection.
                buffer.clear();
                held.clear();
                rest.clear();
                last.clear();
            }
            if (!socket || !socket->waitForReadyRead(10))
                continue;
            buffer += socket->readAll();
            while (buffer.size() >= BridgeTelegram::HeaderSize) {
                const int length = buffer.mid(1, 6).toInt();
                if (buffer.size() < length + 8)
                    break;
                const BridgeTelegram request(buffer.left(length + 8));
                buffer.remove(0, length + 8);
                Answer(*socket, request);
            }
        }
    }

    int Number(int sequence)
    {
        const int answer = answers++;
        switch (script.numbering) {
        case Numbering::Echo: return sequence;
        case Numbering::Zero: return 0;
        case Numbering::Counter: return 500 + answer;
        case Numbering::EchoThenZero: return answer < 2 ? sequence : 0;
        case Numbering::Alternate: return answer % 2 == 0 ? sequence : 0;
        default: return sequence;
        }
    }

    void Answer(QTcpSocket& socket, const BridgeTelegram& request)
    {
        if (request.GetCommand() == 1)
            return;
        const QString payload = QString::fromUtf8(request.GetFrame().mid(BridgeTelegram::HeaderSize).chopped(1));
        const int command = script.commandsEchoed ? request.GetCommand() : 0;
        const QByteArray frame =
            BridgeTelegram(command, Number(request.GetSequence()), AnswerText(request.GetCommand(), payload, locoCount))
                .GetFrame();
        const Send send = script.sends.value(sent++, Send::Plain);
        QByteArray out = rest + held;
        rest.clear();
        held.clear();
        if (send == Send::CopyInFront)
            out += last + script.between;
        if (send == Send::Held) {
            held = frame + script.between;
        } else {
            out += frame + script.between;
            if (send == Send::Twice)
                out += frame + script.between;
            if (send == Send::SplitCopy) {
                out += frame.left(frame.size() / 2);
                rest = frame.mid(frame.size() / 2) + script.between;
            }
        }
        last = frame;
        socket.write(out);
        socket.flush();
        while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(1000)) {
        }
    }

    const Script script;
    std::thread thread;
    std::atomic<bool> stop{false};
    std::atomic<int> connections{0};
    int answers = 0;
    int sent = 0;
    int locoCount = 0;
    QByteArray last;   // the answer before, for a copy
    QByteArray held;   // an answer held until the next request
    QByteArray rest;   // the second half of a split copy
};

[[noreturn]] void Fail(const char* what, const QString& detail)
{
    qFatal("%s: %s", what, qPrintable(detail));
}

void Check(const Script& script, TSInterfaceBridge& client, Bridge& bridge)
{
    const bool repeats = script.numbering == Numbering::Zero || script.numbering == Numbering::EchoThenZero
                         || script.numbering == Numbering::Alternate;
    const bool part = script.WithinPart();
    int lastLoco = 0;
    // The texts the bridge answered the handshake and the requests so far with.
    QStringList handed = {AnswerText(2, QString(), lastLoco), AnswerText(3, QString(), lastLoco)};
    int unanswered = 0;
    for (int i = 0; i < script.asks.size(); ++i) {
        const int command = script.asks[i];
        // Every values and write request has its own ids and texts, so that no two are answered
        // alike; the free commands repeat, as a bridge may answer them in the same bytes.
        QString text = command == 6 ? QStringLiteral("%1:%2").arg(100 + 2 * i).arg(101 + 2 * i)
                       : command == 8 ? QStringLiteral("%1:0.%2").arg(i).arg(i)
                                      : QStringLiteral("token %1").arg(i % 2);
        const QString payload = text;
        int unused = 0;
        const QString own = AnswerText(command, payload, unused);
        int code = 0;
        switch (command) {
        case 5: code = client.GetLocoName(text); break;
        case 6: code = client.GetControllerValues(text); break;
        case 8: code = client.SetControllerValue(text); break;
        default: code = client.SendCommand(text); break;
        }
        if (code != TSInterfaceBase::Done)
            Fail("request failed", QString::number(code));
        if (text.isEmpty() != client.LastRequestUnanswered())
            Fail("an empty text passes for an answer, or an answer for none", text);
        const QStringList before = handed;
        handed << own;
        if (text.isEmpty()) {
            ++unanswered;
            if (i >= script.asks.size() - calmEnd)
                Fail("not back in step when the bridge behaves", QString::number(i));
            continue;
        }
        bool right = false;
        if (command == 5) {
            right = text.startsWith(QLatin1String("Loco ")) && text.mid(5).toInt() > lastLoco;
            if (right)
                lastLoco = text.mid(5).toInt();
        } else {
            right = text == own;
        }
        // A copy in front of the next answer, from a bridge whose numbers repeat: an earlier
        // answer, nothing else.
        const bool earlier = before.contains(text) || text.startsWith(QLatin1String("Loco "));
        if (!right && !(repeats && !part && earlier))
            Fail("an answer handed to another request", payload + " -> " + text);
    }
    if (part) {
        if (bridge.Connections() != 1)
            Fail("a bridge within the protocol took a fresh connection", QString::number(bridge.Connections()));
        if (unanswered > (script.numbering == Numbering::EchoThenZero ? 1 : 0))
            Fail("a bridge within the protocol left requests unanswered", QString::number(unanswered));
    }
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char arg0[] = "fuzz_bridgefollow";
    static char* argv[] = {arg0, nullptr};
    static QCoreApplication app(argc, argv);
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("lokarion.bridge.debug=false"));
        return true;
    }();
    (void)quiet;
    const Script script = Read(data, size);
    BridgeTimings timings = QuickBridgeTimings();
    timings.disconnectTimeoutMs = 100;
    // Long enough that a loopback answer is never late on a busy machine: only the answers the
    // bridge holds back and the one a numbering change costs run it out.
    timings.readTimeoutMs = 2000;
    timings.handshakePauseMs = 0;
    BridgeTimings::SetCurrent(timings);

    Bridge bridge(script);
    const quint16 port = bridge.Listen();
    {
        TSInterfaceBridge client;
        QString text = QStringLiteral("127.0.0.1;%1").arg(port);
        if (client.Connect(text) != TSInterfaceBase::Done)
            Fail("connect failed", client.FailureText());
        Check(script, client, bridge);
        client.Disconnect();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    bridge.Stop();
    return 0;
}
