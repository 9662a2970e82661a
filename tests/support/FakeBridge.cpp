/*
 * Runs a fake bridge in a thread of its own: FakeBridge, called from the test's threads, either
 * changes the shared FakeBridgeState under its one mutex or invokes methods of a FakeBridgeServer
 * that was moved to that thread. Each frame received is parsed, recorded in the state, passed to
 * its command's handler, renumbered by the shared shaping, given the first matching queued shape,
 * and then held back or handed to the single pump. The constructor's blocking Listen call has
 * finished before port() can be read. The destructor runs Shutdown in the bridge's thread before
 * it stops that thread.
 */
#include "FakeBridge.h"

#include "AnswerPump.h"
#include "BridgeFrameReader.h"

#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QMutex>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <utility>

const char* const FakeBridge::DefaultLocoName = "Kestrel:DB BR 101:BR 101 Rot";
const char* const FakeBridge::DefaultControllerList = "0::Regulator::0::1::1::Reverser::-1::1::";
const char* const FakeBridge::DefaultTrainData = "50.1:8.2:0.5:12:30:15:0:0:0:ICE 123:Text:1234.5:9:169:300:200:200";
const char* const FakeBridge::DefaultClientId = "7";

// What the test's thread and the bridge's thread share.
struct FakeBridgeState
{
    // A shape waiting for an answer; a command of 0 matches an answer of any command.
    struct QueuedShape
    {
        int command;
        FakeBridge::Shape shape;
    };

    mutable QMutex mutex;
    QHash<int, FakeBridge::Handler> handlers;  // none: the default handler
    QVector<QueuedShape> shapes;
    QVector<FakeBridge::Frame> frames;
    int connectionCount = 0;
    bool clientConnected = false;
    AnswerShaping shaping;
    bool silent = false;
    // Mirrors the server's held.size(), so that heldAnswerCount() can read it under the mutex from
    // any thread without touching the server's own vector.
    int heldCount = 0;

    // Under the mutex because setNumbering may change the shaping from the test's thread while an
    // answer is being renumbered here.
    QByteArray Renumbered(const QByteArray& answer)
    {
        QMutexLocker lock(&mutex);
        return shaping.Renumbered(answer);
    }

    // Returns a copy of the handler, so the handler runs after the lock is released; a command
    // with no handler set falls back to DefaultAnswer.
    FakeBridge::Handler HandlerFor(int command) const
    {
        QMutexLocker lock(&mutex);
        return handlers.value(command, &FakeBridge::DefaultAnswer);
    }

    // Removes the first shape whose command is 0 or equal to `command`, keeping the order of the
    // rest; e.g. with [(7,A),(0,B)] queued, an answer to command 5 takes B and leaves (7,A). With
    // no match it returns a default Shape.
    FakeBridge::Shape TakeShape(int command)
    {
        QMutexLocker lock(&mutex);
        for (int i = 0; i < shapes.size(); ++i) {
            if (shapes[i].command == 0 || shapes[i].command == command)
                return shapes.takeAt(i).shape;
        }
        return {};
    }
};

// The part that lives in the bridge's thread.
class FakeBridgeServer : public QObject
{
public:
    explicit FakeBridgeServer(std::shared_ptr<FakeBridgeState> state) : state(std::move(state)), pump(this) {}

    // The port listened on, or 0 with the reason in `error`. QTcpServer binds with
    // SO_REUSEADDR on Unix, so a port whose previous listener has just ended (its closed
    // connections still lingering) can be listened on again at once.
    quint16 Listen(quint16 port, QString& error)
    {
        // A child of this object, so it lives in the bridge's thread; the sockets it accepts are
        // its children, which Shutdown relies on.
        server = new QTcpServer(this);
        connect(server, &QTcpServer::newConnection, this, &FakeBridgeServer::Accept);
        if (!server->listen(QHostAddress::LocalHost, port)) {
            error = server->errorString();
            return 0;
        }
        return server->serverPort();
    }

    // Clears the pump before the sockets its steps may refer to are aborted, then deletes the
    // server and, with it, the accepted sockets.
    void Shutdown()
    {
        pump.Clear();
        for (QTcpSocket* socket : server->findChildren<QTcpSocket*>())
            socket->abort();
        delete server;
        server = nullptr;
    }

    // Only stops listening; accepted connections stay open.
    void StopListening() { server->close(); }

    // Raw bytes go to the newest connection as one unshaped step, so they are not renumbered.
    void QueueRaw(const QByteArray& bytes) { pump.Queue(newest, AnswerShaping::Step{bytes}); }

    // Empties `held` with one swap and queues its answers in arrival order, each with the shape it
    // took on arrival.
    void ReleaseHeld()
    {
        const QVector<Held> answers = std::exchange(held, {});
        {
            QMutexLocker lock(&state->mutex);
            state->heldCount = 0;
        }
        for (const Held& answer : answers)
            QueueAnswer(answer.socket, answer.bytes, answer.shape);
    }
    // An empty step marked to close, so the connection closes only after everything queued before
    // it has gone out.
    void QueueClose() { pump.Queue(newest, AnswerShaping::Step{{}, 0, true}); }
    // Held answers are not in the pump, so they do not count here.
    bool AllSent() const { return pump.IsEmpty(); }

private:
    struct Held
    {
        // A QPointer, so a socket deleted after its connection closed reads as null instead of
        // dangling.
        QPointer<QTcpSocket> socket;
        QByteArray bytes;
        FakeBridge::Shape shape;
    };

    // Loops until no connection is pending, because one newConnection signal can stand for
    // several. Each one accepted becomes `newest`, the target of sendRaw and closeClient.
    void Accept()
    {
        while (QTcpSocket* socket = server->nextPendingConnection()) {
            // Without this the second part of a split answer may sit in Nagle's buffer.
            socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            newest = socket;
            {
                QMutexLocker lock(&state->mutex);
                ++state->connectionCount;
                state->clientConnected = true;
            }
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] { Closed(socket); });
        }
    }

    // Only the newest connection clears clientConnected, so an older one closing does not report
    // the newest as gone. The socket is deleted later because this runs inside its own signal.
    void Closed(QTcpSocket* socket)
    {
        if (socket == newest) {
            QMutexLocker lock(&state->mutex);
            state->clientConnected = false;
        }
        input.remove(socket);
        socket->deleteLater();
    }

    void Read(QTcpSocket* socket)
    {
        // One reader per socket, created on its first data, so that a frame arriving over several
        // reads is joined; pieces other than Frame are skipped.
        BridgeFrameReader& reader = input[socket];
        reader.Append(socket->readAll());
        QByteArray piece;
        BridgeFrameReader::Piece kind;
        while ((kind = reader.Next(piece)) != BridgeFrameReader::Piece::None) {
            if (kind == BridgeFrameReader::Piece::Frame)
                Received(socket, piece);
        }
    }

    void Received(QTcpSocket* socket, const QByteArray& bytes)
    {
        FakeBridge::Frame frame;
        frame.bytes = bytes;
        // Fixed offsets of the BuildFrame layout: "@000014;005;000042;OK;" gives command 5,
        // sequence 42 and payload "OK" (from index 19, without the final ";").
        frame.command = bytes.mid(8, 3).toInt();
        frame.sequence = bytes.mid(12, 6).toInt();
        frame.payload = bytes.mid(19, bytes.size() - 20);
        frame.arrivedMs = FakeBridge::Now();
        {
            QMutexLocker lock(&state->mutex);
            // Recorded before the handler runs, so frames() also lists requests that get no
            // answer.
            state->frames.append(frame);
        }
        const std::optional<QByteArray> answer = state->HandlerFor(frame.command)(frame);
        // An unanswered request consumes no shape.
        if (!answer)
            return;
        // Numbers and shape are fixed on arrival, so held answers keep the numbering order of
        // their requests.
        const QByteArray sent = state->Renumbered(*answer);
        const FakeBridge::Shape shape = state->TakeShape(frame.command);
        {
            QMutexLocker lock(&state->mutex);
            // Until the held answers are out, later ones join them, so that none overtakes.
            if (state->silent || !held.isEmpty()) {
                held.append({socket, sent, shape});
                state->heldCount = held.size();
                return;
            }
        }
        QueueAnswer(socket, sent, shape);
    }

    void QueueAnswer(QTcpSocket* socket, const QByteArray& answer, const FakeBridge::Shape& shape)
    {
        pump.Queue(socket, AnswerShaping::Steps(answer, shape));
    }

    std::shared_ptr<FakeBridgeState> state;
    QTcpServer* server = nullptr;
    QPointer<QTcpSocket> newest;
    QHash<QTcpSocket*, BridgeFrameReader> input;
    // One for all connections: a stalled answer holds back every later one.
    AnswerPump pump;
    QVector<Held> held;  // answers kept back while silent, in arrival order
};

// The server has no parent, so it can be moved to the thread before that thread starts. The
// blocking call waits for Listen to run there, which is why listeningPort and error are read later
// without a lock.
FakeBridge::FakeBridge(quint16 listenPort)
    : state(std::make_shared<FakeBridgeState>()), thread(std::make_unique<QThread>())
{
    server = new FakeBridgeServer(state);
    server->moveToThread(thread.get());
    thread->start();
    QMetaObject::invokeMethod(
        server, [this, listenPort] { listeningPort = server->Listen(listenPort, error); },
        Qt::BlockingQueuedConnection);
}

FakeBridge::~FakeBridge()
{
    // Shutdown must run in the bridge's thread, where the server and its sockets live.
    QMetaObject::invokeMethod(server, [this] { server->Shutdown(); }, Qt::BlockingQueuedConnection);
    thread->quit();
    thread->wait();
    delete server;  // its thread has ended, so it can go from here
}

quint16 FakeBridge::port() const
{
    return listeningPort;
}

bool FakeBridge::isListening() const
{
    return listeningPort != 0;
}

QString FakeBridge::listenError() const
{
    return error;
}

QString FakeBridge::connectText() const
{
    return QStringLiteral("127.0.0.1;%1").arg(listeningPort);
}

void FakeBridge::setHandler(int command, Handler handler)
{
    QMutexLocker lock(&state->mutex);
    // Replaces any earlier handler for the same command.
    state->handlers.insert(command, std::move(handler));
}

void FakeBridge::setAnswer(int command, const QString& payload)
{
    const QByteArray bytes = payload.toUtf8();
    // The payload is converted once; each answer carries the request's own command and sequence,
    // which the shaping's numbering may change later.
    setHandler(command, [bytes](const Frame& request) -> std::optional<QByteArray> {
        return BuildFrame(request.command, request.sequence, bytes);
    });
}

void FakeBridge::setNoAnswer(int command)
{
    setHandler(command, [](const Frame&) -> std::optional<QByteArray> { return std::nullopt; });
}

// With no handlers every command falls back to DefaultAnswer; numbering, the silent flag and the
// recorded frames are kept.
void FakeBridge::resetAnswers()
{
    QMutexLocker lock(&state->mutex);
    state->handlers.clear();
    state->shapes.clear();
}

void FakeBridge::shapeNextAnswer(const Shape& shape, int command)
{
    QMutexLocker lock(&state->mutex);
    state->shapes.append({command, shape});
}

void FakeBridge::setNumbering(Numbering numbering, int firstNumber, int fromAnswer)
{
    QMutexLocker lock(&state->mutex);
    state->shaping.SetNumbering(numbering, firstNumber, fromAnswer);
}

void FakeBridge::setSilent(bool silent)
{
    {
        QMutexLocker lock(&state->mutex);
        state->silent = silent;
    }
    // Not blocking: heldAnswerCount() may still be nonzero right after this returns. Requests
    // arriving before ReleaseHeld runs still join the held list, since it is not yet empty.
    if (!silent)
        QMetaObject::invokeMethod(server, [server = server] { server->ReleaseHeld(); });
}

int FakeBridge::heldAnswerCount() const
{
    QMutexLocker lock(&state->mutex);
    return state->heldCount;
}

bool FakeBridge::allSent() const
{
    bool sent = false;
    // Blocking, so that the pump is read in its own thread.
    QMetaObject::invokeMethod(server, [this, &sent] { sent = server->AllSent(); }, Qt::BlockingQueuedConnection);
    return sent;
}

void FakeBridge::sendRaw(const QByteArray& bytes)
{
    // Not blocking; calls posted from one thread run in order, so successive sendRaw and
    // closeClient keep their order.
    QMetaObject::invokeMethod(server, [server = server, bytes] { server->QueueRaw(bytes); });
}

void FakeBridge::closeClient()
{
    QMetaObject::invokeMethod(server, [server = server] { server->QueueClose(); });
}

void FakeBridge::stopListening()
{
    // Blocking, so that no connection is accepted once this returns.
    QMetaObject::invokeMethod(server, [server = server] { server->StopListening(); }, Qt::BlockingQueuedConnection);
}

QVector<FakeBridge::Frame> FakeBridge::frames() const
{
    QMutexLocker lock(&state->mutex);
    return state->frames;
}

void FakeBridge::clearFrames()
{
    QMutexLocker lock(&state->mutex);
    state->frames.clear();
}

int FakeBridge::connectionCount() const
{
    QMutexLocker lock(&state->mutex);
    return state->connectionCount;
}

bool FakeBridge::clientConnected() const
{
    QMutexLocker lock(&state->mutex);
    return state->clientConnected;
}

QByteArray FakeBridge::BuildFrame(int command, int sequence, const QByteArray& payload)
{
    // The length field counts payload plus 12 (command, sequence, their separators and the final
    // ";"): command 5, sequence 42, "OK" give "@000014;005;000042;OK;".
    return '@' + QByteArray::number(payload.size() + 12).rightJustified(6, '0') + ';'
           + QByteArray::number(command).rightJustified(3, '0') + ';'
           + QByteArray::number(sequence).rightJustified(6, '0') + ';' + payload + ';';
}

QByteArray FakeBridge::ZeroLengthHeader()
{
    return QByteArrayLiteral("@000000;");
}

std::optional<QByteArray> FakeBridge::DefaultAnswer(const Frame& request)
{
    QByteArray payload;
    switch (request.command) {
    case 2: payload = "Kestrelink Testbridge"; break;
    case 3: payload = DefaultClientId; break;
    case 4: payload = DefaultTrainData; break;
    case 5: payload = QByteArray(DefaultLocoName); break;
    case 6:
        // Payload "12:34" gives "12:0::34:0::"; an empty payload still gives one entry, ":0::".
        for (const QByteArray& id : request.payload.split(':'))
            payload += id + ":0::";
        break;
    case 7: payload = DefaultControllerList; break;
    case 8:
    case 9:
    case 10: payload = "OK"; break;
    // Command 1 and any other command outside 2 to 10 get no answer.
    default: return std::nullopt;
    }
    return BuildFrame(request.command, request.sequence, payload);
}

qint64 FakeBridge::Now()
{
    // Started on the first call, once for all threads, so every arrivedMs counts from the same
    // moment.
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}
