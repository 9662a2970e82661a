// bridge-relay: sits between lokarion and a bridge (fake-kestrelink or a real one) and plays
// the bridges the protocol allows, for trying the program by hand. Requests pass straight
// through; the bridge's answers are cut into frames and sent on changed as asked (the same
// numbering and shaping as the tests' FakeBridge, see AnswerShaping.h).
//
//   bridge-relay [--listen PORT] [--to HOST:PORT] [options]
//
//   --listen PORT        where lokarion connects (default 47813)
//   --to HOST:PORT       the bridge (default 127.0.0.1:47812)
//   --renumber RULE      how the answers are numbered: zero (every answer 0), counter (the
//                        relay's own count from 1), wrap16 (the bridge's number modulo 65536,
//                        a 16-bit counter that wraps), alternate (every other answer as the
//                        bridge numbered it, the ones between 0), before (the bridge's number
//                        less one: the number of the request before)
//   --renumber-after N   the answers before the Nth pass as the bridge numbered them (the
//                        handshake's two answers echo, later ones do not: --renumber-after 3)
//   --repeat N           send the Nth answer twice (may be given more than once)
// Answers count from 1, over all of the relay's connections.
//   --silent-first S     answer nothing for the first S seconds after the first connection
//                        (a simulator still loading), then send every held answer in order
//   --hold AT:S          AT seconds after the first connection, hold the answers for S
//                        seconds, then send them all at once (a simulator loading a route)
// Both count from the relay's first connection, as a simulator's state does: a client that
// connects again meanwhile meets the same silence, not a new one.
//   --trickle MS         send each answer byte by byte, MS milliseconds between bytes
//   --split K:MS         send the first K bytes of each answer, the rest MS milliseconds later
//                        (K from 1 to 7 splits the 8-byte header)
//   --verbose            print every frame that passes
//
// Example: fake-kestrelink --port 47812 tests/tools/example.loco &
//          bridge-relay --renumber zero --renumber-after 3 --repeat 20 --hold 40:25
// and set lokarion's bridge port to 47813.

#include "AnswerPump.h"
#include "AnswerShaping.h"
#include "BridgeFrameReader.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QPointer>
#include <QMap>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstdio>
#include <utility>

namespace {
struct Options
{
    QString host = QStringLiteral("127.0.0.1");
    quint16 bridgePort = 47812;
    int silentFirstMs = 0;
    int holdAtMs = -1;
    int holdForMs = 0;
    AnswerShaping::Shape shape;  // of every answer
    QSet<int> repeated;          // answers (from 1) that go out twice
    bool verbose = false;
};

// What all connections share, as a simulator's state: the clock of holds and silences, and
// the count and numbering of the answers.
struct Shared
{
    QElapsedTimer sinceFirstConnection;
    AnswerShaping shaping;
    int answers = 0;
};

// One program connection and its own connection to the bridge.
class Relay : public QObject
{
public:
    Relay(QTcpSocket* program, const Options& options, Shared& shared, QObject* parent)
        : QObject(parent), program(program), options(options), shared(shared), pump(new AnswerPump(this))
    {
        program->setParent(this);
        program->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        bridge = new QTcpSocket(this);
        bridge->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        age.start();
        if (!shared.sinceFirstConnection.isValid())
            shared.sinceFirstConnection.start();
        pump->SetHold([this] { return HeldFor(); });
        connect(program, &QTcpSocket::readyRead, this, [this] { pendingRequests += this->program->readAll(); Forward(); });
        connect(bridge, &QTcpSocket::connected, this, &Relay::Forward);
        connect(bridge, &QTcpSocket::readyRead, this, [this] { FromBridge(bridge->readAll()); });
        connect(program, &QTcpSocket::disconnected, this, &QObject::deleteLater);
        connect(bridge, &QTcpSocket::disconnected, this, [this] { this->program->disconnectFromHost(); });
        bridge->connectToHost(options.host, options.bridgePort);
    }

private:
    void Forward()
    {
        if (bridge->state() == QAbstractSocket::ConnectedState && !pendingRequests.isEmpty())
            bridge->write(std::exchange(pendingRequests, {}));
    }

    // Bytes that are no frame pass on as they came, shaped like an answer.
    void FromBridge(const QByteArray& bytes)
    {
        input.Append(bytes);
        QByteArray piece;
        BridgeFrameReader::Piece kind;
        while ((kind = input.Next(piece)) != BridgeFrameReader::Piece::None) {
            if (kind == BridgeFrameReader::Piece::Junk) {
                AnswerShaping::Shape junk = options.shape;
                junk.twice = false;
                pump->Queue(program, AnswerShaping::Steps(piece, junk));
                continue;
            }
            const int number = ++shared.answers;
            const QByteArray answer = shared.shaping.Renumbered(piece);
            AnswerShaping::Shape shape = options.shape;
            shape.twice = options.repeated.contains(number);
            if (options.verbose) {
                std::printf("%7.3f answer %d%s %s\n", age.elapsed() / 1000.0, number, shape.twice ? " (twice)" : "",
                            answer.constData());
                std::fflush(stdout);
            }
            pump->Queue(program, AnswerShaping::Steps(answer, shape));
        }
    }

    // Milliseconds until answers may flow; 0: now.
    int HeldFor() const
    {
        const qint64 now = shared.sinceFirstConnection.elapsed();
        if (now < options.silentFirstMs)
            return int(options.silentFirstMs - now);
        if (options.holdAtMs >= 0 && now >= options.holdAtMs && now < options.holdAtMs + options.holdForMs)
            return int(options.holdAtMs + options.holdForMs - now);
        return 0;
    }

    QPointer<QTcpSocket> program;
    QTcpSocket* bridge = nullptr;
    const Options& options;
    Shared& shared;
    AnswerPump* pump;
    QElapsedTimer age;
    QByteArray pendingRequests;
    BridgeFrameReader input;
};

bool ReadPair(const QString& text, int& first, int& second)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    bool ok1 = false;
    bool ok2 = false;
    if (parts.size() == 2) {
        first = parts[0].toInt(&ok1);
        second = parts[1].toInt(&ok2);
    }
    return ok1 && ok2;
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption listen("listen", "Port lokarion connects to.", "port", "47813");
    const QCommandLineOption to("to", "The bridge.", "host:port", "127.0.0.1:47812");
    const QCommandLineOption renumber("renumber", "zero, counter, wrap16, alternate or before.", "rule");
    const QCommandLineOption renumberAfter("renumber-after", "Renumber from the Nth answer on.", "n");
    const QCommandLineOption repeat("repeat", "Send the Nth answer twice.", "n");
    const QCommandLineOption silentFirst("silent-first", "Seconds without answers at first.", "seconds");
    const QCommandLineOption hold("hold", "Hold answers for S seconds from AT seconds on.", "at:seconds");
    const QCommandLineOption trickle("trickle", "Milliseconds between the bytes of an answer.", "ms");
    const QCommandLineOption split("split", "Split each answer after K bytes for MS.", "k:ms");
    const QCommandLineOption verbose("verbose", "Print every answer.");
    parser.addOptions({listen, to, renumber, renumberAfter, repeat, silentFirst, hold, trickle, split, verbose});
    parser.process(app);

    Options options;
    Shared shared;
    const auto fail = [](const char* what) {
        std::fprintf(stderr, "bridge-relay: %s\n", what);
        return 2;
    };
    const QString target = parser.value(to);
    const int colon = target.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0)
        return fail("--to needs HOST:PORT");
    options.host = target.left(colon);
    options.bridgePort = quint16(target.mid(colon + 1).toUInt());
    if (parser.isSet(renumber)) {
        const QMap<QString, AnswerShaping::Numbering> rules = {{"zero", AnswerShaping::Numbering::Zero},
                                                               {"counter", AnswerShaping::Numbering::Counter},
                                                               {"wrap16", AnswerShaping::Numbering::Wrap16},
                                                               {"alternate", AnswerShaping::Numbering::Alternate},
                                                               {"before", AnswerShaping::Numbering::Before}};
        const QString rule = parser.value(renumber);
        if (!rules.contains(rule))
            return fail("--renumber is zero, counter, wrap16, alternate or before");
        bool ok = true;
        const int after = parser.isSet(renumberAfter) ? parser.value(renumberAfter).toInt(&ok) : 1;
        if (!ok || after < 1)
            return fail("--renumber-after needs a number from 1");
        shared.shaping.SetNumbering(rules.value(rule), 1, after - 1);
    } else if (parser.isSet(renumberAfter)) {
        return fail("--renumber-after needs --renumber");
    }
    for (const QString& value : parser.values(repeat)) {
        bool ok = false;
        const int number = value.toInt(&ok);
        if (!ok || number < 1)
            return fail("--repeat needs a number from 1");
        options.repeated.insert(number);
    }
    options.silentFirstMs = int(parser.value(silentFirst).toDouble() * 1000);
    if (parser.isSet(hold)) {
        int at = 0;
        int seconds = 0;
        if (!ReadPair(parser.value(hold), at, seconds))
            return fail("--hold needs AT:SECONDS");
        options.holdAtMs = at * 1000;
        options.holdForMs = seconds * 1000;
    }
    if (parser.isSet(trickle))
        options.shape.trickleMs = parser.value(trickle).toInt();
    if (parser.isSet(split) && !ReadPair(parser.value(split), options.shape.splitAt, options.shape.splitPauseMs))
        return fail("--split needs K:MS");
    options.verbose = parser.isSet(verbose);

    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, quint16(parser.value(listen).toUInt())))
        return fail(qPrintable(server.errorString()));
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* socket = server.nextPendingConnection())
            new Relay(socket, options, shared, &app);
    });
    std::printf("bridge-relay: 127.0.0.1:%d to %s\n", server.serverPort(), qPrintable(target));
    std::fflush(stdout);
    return app.exec();
}
