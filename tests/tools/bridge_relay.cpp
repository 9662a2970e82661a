// bridge-relay: sits between lokarion and a bridge (fake-kestrelink or a real one) and plays
// the bridges the protocol allows, for trying the program by hand. Requests pass straight
// through; the bridge's answers are cut into frames and sent on changed as asked.
//
//   bridge-relay [--listen PORT] [--to HOST:PORT] [options]
//
//   --listen PORT        where lokarion connects (default 47813)
//   --to HOST:PORT       the bridge (default 127.0.0.1:47812)
//   --renumber zero|counter
//                        every answer numbered 0, or by the relay's own count from 1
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
//          bridge-relay --renumber zero --hold 20:25
// and set lokarion's bridge port to 47813.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QPointer>
#include <QQueue>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <cstdio>
#include <utility>

namespace {
struct Options
{
    QString host = QStringLiteral("127.0.0.1");
    quint16 bridgePort = 47812;
    enum class Renumber { No, Zero, Counter } renumber = Renumber::No;
    int silentFirstMs = 0;
    int holdAtMs = -1;
    int holdForMs = 0;
    int trickleMs = -1;
    int splitAt = -1;
    int splitPauseMs = 0;
    bool verbose = false;
};

// One program connection and its own connection to the bridge.
QElapsedTimer& SinceFirstConnection()
{
    static QElapsedTimer clock;
    return clock;
}

class Relay : public QObject
{
public:
    Relay(QTcpSocket* program, const Options& options, QObject* parent)
        : QObject(parent), program(program), options(options)
    {
        program->setParent(this);
        program->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        bridge = new QTcpSocket(this);
        bridge->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        age.start();
        if (!SinceFirstConnection().isValid())
            SinceFirstConnection().start();
        connect(program, &QTcpSocket::readyRead, this, [this] { pendingRequests += this->program->readAll(); Forward(); });
        connect(bridge, &QTcpSocket::connected, this, &Relay::Forward);
        connect(bridge, &QTcpSocket::readyRead, this, [this] { FromBridge(bridge->readAll()); });
        connect(program, &QTcpSocket::disconnected, this, &QObject::deleteLater);
        connect(bridge, &QTcpSocket::disconnected, this, [this] { this->program->disconnectFromHost(); });
        connect(&pump, &QTimer::timeout, this, &Relay::Pump);
        pump.setSingleShot(true);
        bridge->connectToHost(options.host, options.bridgePort);
    }

private:
    struct Step
    {
        QByteArray bytes;
        int pauseMs;  // before these bytes
    };

    void Forward()
    {
        if (bridge->state() == QAbstractSocket::ConnectedState && !pendingRequests.isEmpty())
            bridge->write(std::exchange(pendingRequests, {}));
    }

    void FromBridge(const QByteArray& bytes)
    {
        input += bytes;
        while (true) {
            const int at = input.indexOf('@');
            if (at < 0) {
                Queue(std::exchange(input, {}));
                return;
            }
            if (at > 0)
                Queue(input.left(at));
            input.remove(0, at);
            if (input.size() < 8)
                return;
            bool ok = false;
            const int length = input.mid(1, 6).toInt(&ok);
            if (!ok || length <= 0 || input[7] != ';') {
                Queue(input.left(1));
                input.remove(0, 1);
                continue;
            }
            if (input.size() < 8 + length)
                return;
            Queue(Renumbered(input.left(8 + length)));
            input.remove(0, 8 + length);
        }
    }

    QByteArray Renumbered(QByteArray frame)
    {
        if (options.renumber != Options::Renumber::No && frame.size() >= 19) {
            const int number = options.renumber == Options::Renumber::Zero ? 0 : ++counter % 1000000;
            frame.replace(12, 6, QByteArray::number(number).rightJustified(6, '0'));
        }
        if (options.verbose) {
            std::printf("%7.3f answer %s\n", age.elapsed() / 1000.0, frame.constData());
            std::fflush(stdout);
        }
        return frame;
    }

    // One answer (or stray bytes) into the outgoing queue, shaped as asked.
    void Queue(const QByteArray& bytes)
    {
        if (bytes.isEmpty())
            return;
        if (options.trickleMs >= 0) {
            for (int i = 0; i < bytes.size(); ++i)
                steps.enqueue({bytes.mid(i, 1), i == 0 ? 0 : options.trickleMs});
        } else if (options.splitAt > 0 && options.splitAt < bytes.size()) {
            steps.enqueue({bytes.left(options.splitAt), 0});
            steps.enqueue({bytes.mid(options.splitAt), options.splitPauseMs});
        } else {
            steps.enqueue({bytes, 0});
        }
        Pump();
    }

    // Milliseconds until answers may flow; 0: now.
    int HeldFor() const
    {
        const qint64 now = SinceFirstConnection().elapsed();
        if (now < options.silentFirstMs)
            return int(options.silentFirstMs - now);
        if (options.holdAtMs >= 0 && now >= options.holdAtMs && now < options.holdAtMs + options.holdForMs)
            return int(options.holdAtMs + options.holdForMs - now);
        return 0;
    }

    void Pump()
    {
        if (pump.isActive())
            return;
        while (!steps.isEmpty()) {
            const int held = HeldFor();
            if (held > 0) {
                pump.start(held);
                return;
            }
            Step& next = steps.head();
            if (next.pauseMs > 0) {
                pump.start(std::exchange(next.pauseMs, 0));
                return;
            }
            program->write(steps.dequeue().bytes);
            program->flush();
        }
    }

    QPointer<QTcpSocket> program;
    QTcpSocket* bridge = nullptr;
    const Options options;
    QElapsedTimer age;
    QByteArray pendingRequests;
    QByteArray input;
    QQueue<Step> steps;
    QTimer pump;
    int counter = 0;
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
    const QCommandLineOption renumber("renumber", "zero or counter.", "rule");
    const QCommandLineOption silentFirst("silent-first", "Seconds without answers at first.", "seconds");
    const QCommandLineOption hold("hold", "Hold answers for S seconds from AT seconds on.", "at:seconds");
    const QCommandLineOption trickle("trickle", "Milliseconds between the bytes of an answer.", "ms");
    const QCommandLineOption split("split", "Split each answer after K bytes for MS.", "k:ms");
    const QCommandLineOption verbose("verbose", "Print every answer.");
    parser.addOptions({listen, to, renumber, silentFirst, hold, trickle, split, verbose});
    parser.process(app);

    Options options;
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
        const QString rule = parser.value(renumber);
        if (rule == QLatin1String("zero"))
            options.renumber = Options::Renumber::Zero;
        else if (rule == QLatin1String("counter"))
            options.renumber = Options::Renumber::Counter;
        else
            return fail("--renumber is zero or counter");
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
        options.trickleMs = parser.value(trickle).toInt();
    if (parser.isSet(split) && !ReadPair(parser.value(split), options.splitAt, options.splitPauseMs))
        return fail("--split needs K:MS");
    options.verbose = parser.isSet(verbose);

    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, quint16(parser.value(listen).toUInt())))
        return fail(qPrintable(server.errorString()));
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* socket = server.nextPendingConnection())
            new Relay(socket, options, &app);
    });
    std::printf("bridge-relay: 127.0.0.1:%d to %s\n", server.serverPort(), qPrintable(target));
    std::fflush(stdout);
    return app.exec();
}
