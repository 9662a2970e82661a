// Plays a bridge that the input describes against the real bridge client over a real TCP
// connection on 127.0.0.1, and checks every text the client hands on against its own request.
// The bridge makes every answer a function of its own request: the request's number stands in
// every train data, value, list, write answer and loco name (but for a standing train, whose
// train data and values stay alike), so an answer handed to another request is seen; values
// are asked for the same ids every time, as the poll asks for them.
//
// The input chooses, for each kind of request (its command), how the bridge numbers its answers
// (echo, 0, a constant, a count of its own, the number + 500, random, the request before's) and
// what command it gives them (echo, 0, a constant), switching any kind at any answer; where the
// client's numbering starts; whether the handshake's two answers are alike and the train stands;
// what goes behind every frame (line ends, a stray byte, a frame cut short); and how each answer
// goes out: as it is, twice, with a copy split around the next request, behind a copy of the
// answer before (or of the one before that), behind a frame cut short, or held until the next
// request (or the one after it).
//
// The oracle, for every request:
// - its text is its own answer's, or empty when it went without one. The one exception, where
//   frames cannot tell a copy or a late answer from the answer: from a bridge that sends copies
//   after the next request left or holds answers, an earlier answer in a frame that began after
//   the request left (a copy in front of its answer, or a late answer), whose number and
//   command had not shown, with the answer before it, that they are their request's (unless
//   this request has its command): an answer of the same kind, or, of a shape the request
//   takes, a copy (two kinds may be answered alike) or a late answer whose kind was renumbered
//   at it (CopyFramesCannotTell). Two answers show it only where both went out on time with no
//   frame between them and the one before: else the client may have taken another frame for
//   either;
// - a bridge that frames follow (one frame per request, in order, and beyond that only bytes
//   that start no frame, frames cut short and copies that began before the next request left)
//   is followed without a wait lost and without "not answering", on one connection where it
//   keeps to the protocol, but for what frames cannot tell from a late answer or a copy, once
//   each: an answer that carries the number (the command) of the request before; an answer the
//   same as an earlier frame where answers of its kind had counted on their own (and a fresh
//   connection); where a frame cut short waits when such a wait runs out, a fresh connection;
// - any other bridge is back in step when it behaves again: after one request, every request is
//   answered.
// FUZZ_TRACE=1 prints what each request got and the client's lines, to follow an input.
#include "BridgeTelegram.h"
#include "BridgeTimings.h"
#include "QuickBridgeTimings.h"
#include "TSInterfaceBridge.h"

#include <QCoreApplication>
#include <QHash>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QTcpSocket>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <random>
#include <thread>

namespace {
enum class Numbers { Echo, Zero, Constant, Count, Plus500, Random, Before, Kinds };
enum class Commands { Echo, Zero, Constant, Kinds };
enum class Send { Plain, Twice, SplitCopy, CopyInFront, OlderCopyInFront, CutInFront, Held, Kinds };

// How the bridge numbers the answers of one kind of request.
struct Scheme
{
    Numbers numbers = Numbers::Echo;
    Commands commands = Commands::Echo;
    int constant = 0;
};

// From the `answer`-th answer on, `command` (0: every command) is answered by `scheme`.
struct Switch
{
    int answer = 0;
    int command = 0;
    Scheme scheme;
};

constexpr int requests = 12;
// Requests at the end that the bridge answers plainly; the last `settled` of them must all be
// answered (the first may still meet an answer held back before it).
constexpr int calmEnd = 3;
constexpr int settled = 2;
const int asked[] = {4, 5, 6, 7, 8, 9, 10};

struct Script
{
    Scheme start;
    QVector<Switch> switches;
    int clientStart = 0;
    bool alike = false;     // the handshake's two answers the same text
    bool standing = false;  // train data and values the same at every request
    QByteArray between;     // after every frame: line ends, a stray byte, or a frame cut short
    QVector<Send> sends;    // per answer, handshake answers included
    QVector<int> holds;     // per answer: how many requests later a held answer goes out
    QVector<int> asks;      // per request after the handshake
    quint32 seed = 1;
    // One frame a request, in order.
    bool WithinProtocol() const
    {
        if (!between.isEmpty())
            return false;
        for (Send send : sends)
            if (send != Send::Plain)
                return false;
        return true;
    }
    // Beyond that, only what frames tell whatever the numbers: bytes that start no frame, frames
    // cut short, copies that began before the next request left.
    bool FramesTellTheExtra() const
    {
        for (Send send : sends)
            if (send == Send::CopyInFront || send == Send::OlderCopyInFront || send == Send::Held)
                return false;
        return true;
    }
};

Scheme ReadScheme(uint8_t a, uint8_t b)
{
    Scheme scheme;
    scheme.numbers = Numbers(a % int(Numbers::Kinds));
    scheme.commands = Commands(b % int(Commands::Kinds));
    scheme.constant = (a >> 3) * 37 + (b >> 2);
    return scheme;
}

Script Read(const uint8_t* data, size_t size)
{
    Script script;
    auto at = [&](size_t i) { return i < size ? data[i] : uint8_t(0); };
    script.start = ReadScheme(at(0), at(1));
    const uint8_t flags = at(2);
    script.alike = flags & 1;
    script.standing = flags & 2;
    const int between = flags >> 2 & 3;
    static const QByteArray betweens[] = {QByteArray(), "\r\n", "x", "@000090;005;000000;cut"};
    script.between = betweens[between];
    static const int starts[] = {0, 3, 17, 500, 999990, 999997, 65533, 41};
    script.clientStart = starts[flags >> 4 & 7];
    script.seed = at(3) + 1;
    // Two handshake answers, then one per request: what goes out, what is asked, and perhaps a
    // new scheme for a kind.
    for (int i = 0; i < 2 + requests; ++i) {
        const size_t base = 4 + 4 * size_t(i);
        const bool calm = i >= 2 + requests - calmEnd;
        script.sends << (calm ? Send::Plain : Send(at(base) % int(Send::Kinds)));
        // Held past the next request only where it still goes out before the calm end.
        script.holds << ((at(base) & 0x80) && i + 2 <= 2 + requests - calmEnd ? 2 : 1);
        if (i >= 2)
            script.asks << asked[at(base + 1) % 7];
        const uint8_t change = at(base + 2);
        if (change & 0x80)
            script.switches << Switch{i, change & 0x40 ? 0 : asked[(change >> 3) % 7], ReadScheme(change, at(base + 3))};
    }
    return script;
}

// What the bridge answers to `request`, a function of the request alone.
QString AnswerText(const Script& script, int command, int number, const QString& payload)
{
    const int varying = script.standing ? 0 : number;
    switch (command) {
    case 2: return QStringLiteral("Fuzz bridge");
    case 3: return script.alike ? QStringLiteral("Fuzz bridge") : QStringLiteral("7");
    case 4: return QStringLiteral("48.1:11.5:0:12:30:%1:0:0:0:ZN%1:text:0:G:100:200:160:500").arg(varying);
    case 5: return QStringLiteral("Loco %1").arg(number);
    case 6: {
        QString groups;
        for (const QString& id : payload.split(QLatin1Char(':')))
            groups += QStringLiteral("%1:%2.5::").arg(id).arg(varying);
        return groups;
    }
    case 7: return QStringLiteral("1::Throttle %1::0::1::2::Brake::0::1::").arg(number);
    case 8: return QStringLiteral("ok %1 %2").arg(payload).arg(number);
    case 9: return QStringLiteral("in %1").arg(number);
    default: return QStringLiteral("re %1 %2").arg(payload).arg(number);
    }
}

// Whether the client can take an answer to `answered` for a request of `command` by its text:
// train data, values and the controller list have their own shapes; a loco name is any text
// that is none of those; the handshake's and the writes' answers are any text.
bool ShapeFits(int command, int answered)
{
    switch (command) {
    case 4:
    case 6:
    case 7: return answered == command;
    case 5: return answered != 4 && answered != 6 && answered != 7;
    default: return true;
    }
}

// An answer as the bridge sent it.
struct Sent
{
    QByteArray frame;
    QString text;
    int requestNumber = 0;
    int requestCommand = 0;
    int number = 0;
    int command = 0;
    int connection = 0;
    // It went out on time, with no frame between it and the answer before it but copies that
    // frames tell (of an answer that had shown its number, or its command where this request
    // has another): a client that took the answer before as its request's takes this one.
    bool alone = false;
    // It was held back: a client may have taken it for a later request of another kind.
    bool held = false;
    // It and the answer before it on its connection carried their requests' numbers; their
    // commands, to two different commands; both went out alone: what lets a client know its
    // copies.
    bool numbersShown = false;
    bool commandsShown = false;
};

// The answers whose frames begin in one write of the bridge, made when a request came: these
// began after that request left.
struct Write
{
    enum How { Own, Copy, Late };  // its request's answer, a copy of one sent, one held back
    struct Begun
    {
        int at = 0;  // its place in Bridge::Answers()
        How how = Own;
    };
    int connection = 0;
    int requestNumber = 0;
    QVector<Begun> answers;
};

// The bridge: one connection at a time (a new one replaces the old), in a thread of its own.
class Bridge
{
public:
    explicit Bridge(const Script& script) : script(script), random(script.seed) {}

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
    // Every answer sent, in order.
    QVector<Sent> Answers() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return answers;
    }
    // Every write made, in order.
    QVector<Write> Writes() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return writes;
    }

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
                older.clear();
                lastAt = olderAt = -1;
                previous = Sent();
                lastTwice = false;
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

    Scheme SchemeFor(int command, int answer) const
    {
        Scheme scheme = script.start;
        for (const Switch& change : script.switches)
            if (change.answer <= answer && (change.command == 0 || change.command == command))
                scheme = change.scheme;
        return scheme;
    }

    int Number(const Scheme& scheme, int command, int sequence)
    {
        switch (scheme.numbers) {
        case Numbers::Echo: return sequence;
        case Numbers::Zero: return 0;
        case Numbers::Constant: return scheme.constant % 1000;
        case Numbers::Count: return (scheme.constant + counts[command]++) % 1000000;
        case Numbers::Plus500: return (sequence + 500) % 1000000;
        case Numbers::Random: return int(random() % 1000000);
        case Numbers::Before: return sequence > 0 ? sequence - 1 : 999999;
        default: return sequence;
        }
    }

    static int Command(const Scheme& scheme, int command)
    {
        switch (scheme.commands) {
        case Commands::Echo: return command;
        case Commands::Zero: return 0;
        default: return scheme.constant % 12;
        }
    }

    // Whether frames tell a copy of `copied` from the answer to a request of `command`.
    static bool Shown(const Sent& copied, int command)
    {
        return copied.numbersShown || (copied.commandsShown && copied.command != command);
    }

    void Answer(QTcpSocket& socket, const BridgeTelegram& request)
    {
        if (request.GetCommand() == 1)
            return;
        const int index = answered++;
        const int command = request.GetCommand();
        Write write{connections, request.GetSequence(), {}};
        const Scheme scheme = SchemeFor(command, index);
        const QString payload = QString::fromUtf8(request.GetFrame().mid(BridgeTelegram::HeaderSize).chopped(1));
        Sent sent;
        sent.text = AnswerText(script, command, request.GetSequence(), payload);
        sent.requestNumber = request.GetSequence();
        sent.requestCommand = command;
        sent.number = Number(scheme, command, request.GetSequence());
        sent.command = Command(scheme, command);
        sent.connection = connections;
        sent.frame = BridgeTelegram(sent.command, sent.number, sent.text).GetFrame();
        const Send send = script.sends.value(index, Send::Plain);
        // Copies of the answer before (twice, split) and in front of this one.
        bool copiesTold = true;
        const auto told = [&](const Sent& copied) { copiesTold = copiesTold && Shown(copied, command); };
        if (!rest.isEmpty() || lastTwice)
            told(previous);
        if (send == Send::CopyInFront && !last.isEmpty())
            told(lastSent);
        if (send == Send::OlderCopyInFront && !older.isEmpty())
            told(olderSent);
        sent.alone = held.isEmpty() && send != Send::Held && copiesTold;
        sent.held = send == Send::Held;
        lastTwice = send == Send::Twice;
        if (!previous.frame.isEmpty() && sent.alone && previous.alone) {
            sent.numbersShown = sent.number == sent.requestNumber && previous.number == previous.requestNumber;
            sent.commandsShown = sent.command == sent.requestCommand && previous.command == previous.requestCommand
                                 && previous.requestCommand != sent.requestCommand;
        }
        previous = sent;
        const QByteArray& frame = sent.frame;
        // The rest of a split copy began in the write before.
        QByteArray out = rest;
        rest.clear();
        for (int i = 0; i < held.size();) {
            if (held[i].goesOutAt > index) {
                ++i;
                continue;
            }
            out += held[i].frame;
            write.answers << Write::Begun{held[i].at, Write::Late};
            held.remove(i);
        }
        if (send == Send::CopyInFront && !last.isEmpty()) {
            out += last + script.between;
            write.answers << Write::Begun{lastAt, Write::Copy};
        }
        if (send == Send::OlderCopyInFront && !older.isEmpty()) {
            out += older + script.between;
            write.answers << Write::Begun{olderAt, Write::Copy};
        }
        if (send == Send::CutInFront)
            out += frame.left(frame.size() - 3);
        if (send == Send::Held) {
            held << Held{frame + script.between, index, index + script.holds.value(index, 1)};
        } else {
            out += frame + script.between;
            write.answers << Write::Begun{index, Write::Own};
            if (send == Send::Twice)
                out += frame + script.between;
            if (send == Send::SplitCopy) {
                out += frame.left(frame.size() / 2);
                rest = frame.mid(frame.size() / 2) + script.between;
            }
        }
        older = last;
        olderSent = lastSent;
        olderAt = lastAt;
        last = frame;
        lastSent = sent;
        lastAt = index;
        {
            std::lock_guard<std::mutex> lock(mutex);
            answers << sent;
            writes << write;
        }
        if (qEnvironmentVariableIsSet("FUZZ_TRACE"))
            qInfo("bridge, connection %d, request %d (command %d): %s", connections.load(), request.GetSequence(),
                  command, out.constData());
        socket.write(out);
        socket.flush();
        while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(1000)) {
        }
    }

    const Script script;
    std::thread thread;
    std::atomic<bool> stop{false};
    std::atomic<int> connections{0};
    std::mt19937 random;
    int answered = 0;
    QHash<int, int> counts;
    mutable std::mutex mutex;
    QVector<Sent> answers;
    QVector<Write> writes;
    // The places in `answers` of the answer before and the one before that.
    int lastAt = -1;
    int olderAt = -1;
    Sent previous;    // the answer before on this connection
    QByteArray last;  // the answer before, for a copy
    QByteArray older; // the answer before that one
    Sent lastSent;
    Sent olderSent;
    // Answers held back, each until the answer at `goesOutAt` goes out.
    struct Held
    {
        QByteArray frame;
        int at = -1;
        int goesOutAt = 0;
    };
    QVector<Held> held;
    QByteArray rest;  // the second half of a split copy
    bool lastTwice = false; // the answer before went out twice
};

// Lets the client's numbering start anywhere.
class Client : public TSInterfaceBridge
{
public:
    using TSInterfaceBridge::NextSequence;
    using TSInterfaceBridge::SetNextSequence;
};

[[noreturn]] void Fail(const char* what, const QString& detail)
{
    qFatal("%s: %s", what, qPrintable(detail));
}

// Whether the answer at `at` is the same as an earlier frame on its connection where answers of
// its kind had counted on their own: two of them carried different numbers, and no two
// different frames there carried one number. Frames cannot tell it from a copy.
bool CountedThenAlike(const QVector<Sent>& answers, int at)
{
    const Sent& answer = answers[at];
    bool same = false;
    bool counted = false;
    int numberOfKind = -1;
    QHash<int, QByteArray> frameOfNumber;
    for (int i = at - 1; i >= 0 && answers[i].connection == answer.connection; --i) {
        const Sent& earlier = answers[i];
        same = same || earlier.frame == answer.frame;
        const auto known = frameOfNumber.constFind(earlier.number);
        if (known != frameOfNumber.constEnd() && *known != earlier.frame)
            return false;
        frameOfNumber.insert(earlier.number, earlier.frame);
        if (earlier.requestCommand == answer.requestCommand) {
            counted = counted || (numberOfKind >= 0 && numberOfKind != earlier.number);
            numberOfKind = earlier.number;
        }
    }
    return same && counted;
}

// The waits a bridge that frames follow may cost: what frames cannot tell from a late answer
// or a copy, once each. `alike` becomes whether an answer was the same as an earlier frame
// where its kind had counted: a copy's wait leaves the answer owed, to be left behind with a
// fresh connection.
int WaitsItMayCost(const QVector<Sent>& answers, bool& alike)
{
    bool numberBefore = false;
    bool commandBefore = false;
    bool alikeBefore = false;
    // Two answers in a row on a connection carried their requests' numbers; an answer carried
    // its command.
    bool numbersEchoed = false;
    bool carriedCommand = false;
    const auto carriedNumber = [](const Sent& answer) { return answer.number == answer.requestNumber; };
    for (int i = 0; i < answers.size(); ++i) {
        const Sent& answer = answers[i];
        if (i > 0) {
            const Sent& before = answers[i - 1];
            numberBefore = numberBefore
                           || (numbersEchoed && answer.number == before.requestNumber
                               && before.number != before.requestNumber && answer.number != answer.requestNumber);
            commandBefore = commandBefore
                            || (carriedCommand && answer.command == before.requestCommand
                                && before.command != before.requestCommand
                                && answer.command != answer.requestCommand);
            numbersEchoed = numbersEchoed
                            || (before.connection == answer.connection && carriedNumber(before) && carriedNumber(answer));
        }
        alikeBefore = alikeBefore || CountedThenAlike(answers, i);
        carriedCommand = carriedCommand || answer.command == answer.requestCommand;
    }
    alike = alikeBefore;
    return int(numberBefore) + int(commandBefore) + int(alikeBefore);
}

// Whether the answer at `at` does not carry its request's number where the two answers of its
// kind that went out on time before it on its connection did: a late answer renumbered while the
// client waited for it by number (one answer that carried its number may have met a constant; a
// held one the client may have taken for another kind's).
bool RenumberedAt(const QVector<Sent>& answers, int at)
{
    const Sent& late = answers[at];
    if (late.number == late.requestNumber)
        return false;
    int carried = 0;
    for (int before = at - 1; before >= 0 && answers[before].connection == late.connection; --before) {
        const Sent& earlier = answers[before];
        if (earlier.requestCommand != late.requestCommand || earlier.held)
            continue;
        if (earlier.number != earlier.requestNumber)
            return false;
        if (++carried == 2)
            return true;
    }
    return false;
}

// Whether `text`, handed for request `number` of `command`, is what frames cannot tell from
// its answer: an earlier answer in a frame that began after the request left (on its
// connection, then), whose number and command had not shown that they are their request's
// (unless this request has its command), and that is
// - an answer to a request of the same kind;
// - or, of a shape this request takes, a copy of an answer sent before (two kinds may be
//   answered alike), or a late answer that its kind's numbering changed at (a kind whose
//   last two answers carried their requests' numbers is waited for, its late answer known by
//   its number).
bool CopyFramesCannotTell(const QVector<Sent>& answers, const QVector<Write>& writes, int number, int command,
                          const QString& text)
{
    for (const Write& write : writes) {
        if (write.requestNumber != number)
            continue;
        for (const Write::Begun& begun : write.answers) {
            const Sent& before = answers[begun.at];
            if (before.requestNumber == number || before.text != text || before.numbersShown
                || (before.commandsShown && before.command != command))
                continue;
            if (before.requestCommand == command)
                return true;
            if (ShapeFits(command, before.requestCommand)
                && (begun.how == Write::Copy || (begun.how == Write::Late && RenumberedAt(answers, begun.at))))
                return true;
        }
    }
    return false;
}

// Whether the answer to request `number` carries the number of the request before it.
bool CarriesNumberBefore(const QVector<Sent>& answers, int number)
{
    for (int i = 1; i < answers.size(); ++i)
        if (answers[i].requestNumber == number)
            return answers[i].number == answers[i - 1].requestNumber && answers[i].number != number;
    return false;
}

void Check(const Script& script, Client& client, Bridge& bridge, const int& notAnswering)
{
    const bool withinProtocol = script.WithinProtocol();
    const bool framesTell = script.FramesTellTheExtra();
    int unanswered = 0;
    for (int i = 0; i < script.asks.size(); ++i) {
        const int command = script.asks[i];
        // The values asked for are the same every time, as the poll asks for them.
        QString text = command == 6   ? QStringLiteral("100:101")
                       : command == 8 ? QStringLiteral("%1:0.%2").arg(i).arg(i)
                       : command == 9 ? QStringLiteral("T%1:x:0:G:100:200:160:500").arg(i)
                       : command == 10 ? QStringLiteral("token %1").arg(i % 2)
                                       : QString();
        const QString payload = text;
        int code = 0;
        switch (command) {
        case 4: code = client.GetTrainData(text); break;
        case 5: code = client.GetLocoName(text); break;
        case 6: code = client.GetControllerValues(text); break;
        case 7: code = client.GetControllerList(text); break;
        case 8: code = client.SetControllerValue(text); break;
        case 9: code = client.WriteTrainDataIntern(text); break;
        default: code = client.SendCommand(text); break;
        }
        if (code != TSInterfaceBase::Done)
            Fail("request failed", QString::number(code));
        if (text.isEmpty() != client.LastRequestUnanswered())
            Fail("an empty text passes for an answer, or an answer for none", text);
        const QVector<Sent> sent = bridge.Answers();
        // This request's own answer, known by its number: the last the client gave out (a fresh
        // connection's handshake comes before it).
        const int number = client.NextSequence() == 0 ? TSInterfaceBridge::MaxSequence : client.NextSequence() - 1;
        QString own;
        for (const Sent& answer : sent)
            if (answer.requestNumber == number)
                own = answer.text;
        if (qEnvironmentVariableIsSet("FUZZ_TRACE"))
            qInfo("check %d: request %d command %d -> %s (own: %s)", i, number, command, qPrintable(text), qPrintable(own));
        if (text.isEmpty()) {
            ++unanswered;
            // But for the one wait an answer that carries the request before's number may cost.
            if (!framesTell && i >= script.asks.size() - settled && !CarriesNumberBefore(sent, number))
                Fail("not back in step when the bridge behaves", QString::number(i));
            continue;
        }
        if (text != own && !(!framesTell && CopyFramesCannotTell(sent, bridge.Writes(), number, command, text)))
            Fail("an answer handed to another request",
                 QString("%1 (command %2) -> %3 (own: %4)").arg(payload).arg(command).arg(text, own));
    }
    if (framesTell) {
        bool alike = false;
        const int may = WaitsItMayCost(bridge.Answers(), alike);
        // A wait that runs out with a frame cut short waiting leaves its answer owed.
        const int connections = withinProtocol ? (alike ? 2 : 1) : 1 + may;
        if (bridge.Connections() > connections)
            Fail("a bridge that frames follow took a fresh connection", QString::number(bridge.Connections()));
        if (unanswered > may)
            Fail("a bridge that frames follow lost a wait", QString("%1 of %2").arg(unanswered).arg(may));
        if (notAnswering > may)
            Fail("a bridge that frames follow said not to answer", QString::number(notAnswering));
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
    // bridge holds back and what frames cannot tell run it out.
    timings.readTimeoutMs = 2000;
    timings.handshakePauseMs = 0;
    BridgeTimings::SetCurrent(timings);

    Bridge bridge(script);
    const quint16 port = bridge.Listen();
    {
        Client client;
        int notAnswering = 0;
        if (qEnvironmentVariableIsSet("FUZZ_TRACE"))
            QObject::connect(&client, &TSInterfaceBase::sigDebugString,
                             [](const QString& line, int) { qInfo("%s", qPrintable(line)); });
        QObject::connect(&client, &TSInterfaceBase::sigAnswering, [&notAnswering](bool answering, const QString&) {
            notAnswering += answering ? 0 : 1;
        });
        client.SetNextSequence(script.clientStart);
        QString text = QStringLiteral("127.0.0.1;%1").arg(port);
        if (client.Connect(text) != TSInterfaceBase::Done)
            Fail("connect failed", client.FailureText());
        Check(script, client, bridge, notAnswering);
        client.Disconnect();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    bridge.Stop();
    return 0;
}
