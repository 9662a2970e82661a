#pragma once

#include "AnswerShaping.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

class QThread;
class FakeBridgeServer;
struct FakeBridgeState;

// A Kestrelink bridge for tests: a real QTcpServer on 127.0.0.1 (port chosen by the system)
// in a thread of its own, so that a client blocking in the test's thread or in the worker
// thread talks to it as to the real program. Every member may be called from any thread.
//
// Answers: each request frame gets one answer frame carrying the request's command and
// sequence number, built by the command's handler. The default handlers answer commands
// 2 to 10 with DefaultAnswer() and never answer command 1 (the client's name), as the real
// bridge does. Answers, raw bytes and closes leave in the order they were queued.
//
// The protocol lets a bridge number its answers as it likes and pause as long as it likes;
// setNumbering, setSilent and the shapes play such bridges (AnswerShaping, shared with the
// tool bridge-relay).
//
// Typical use:
//     FakeBridge bridge;
//     bridge.setAnswer(5, "DB BR 101");
//     FakeBridge::Shape split;
//     split.splitAt = 19;
//     split.splitPauseMs = 50;
//     bridge.shapeNextAnswer(split, 7);
//     client.Connect(text = bridge.connectText());
//     QTRY_COMPARE(bridge.frames().size(), 3);
class FakeBridge
{
public:
    struct Frame
    {
        QByteArray bytes;    // the whole frame as received, "@" to the final ";"
        int command = 0;
        int sequence = 0;
        QByteArray payload;  // the bytes between the header and the final ";"
        qint64 arrivedMs = 0;  // Now() when the frame was complete
    };
    // Returns the complete bytes to send in answer to `request` (usually BuildFrame(...)),
    // or std::nullopt to send nothing. Runs in the bridge's thread.
    using Handler = std::function<std::optional<QByteArray>(const Frame& request)>;

    // How one answer goes out (see AnswerShaping::Shape): held, split, trickled, cut, twice.
    using Shape = AnswerShaping::Shape;
    // Carried by BuildFrame's answers after their handler built them (raw bytes keep theirs):
    // Echo (the request's number, the default), Zero, Counter (the bridge's own count of
    // answers, from `firstNumber` on, over all connections), Wrap16, Alternate.
    using Numbering = AnswerShaping::Numbering;

    // Listening on 127.0.0.1 when the constructor returns, unless the port is taken (see
    // isListening); port 0 lets the system choose.
    explicit FakeBridge(quint16 listenPort = 0);
    ~FakeBridge();
    FakeBridge(const FakeBridge&) = delete;
    FakeBridge& operator=(const FakeBridge&) = delete;

    quint16 port() const;  // 0 when not listening
    bool isListening() const;
    // Why the constructor could not listen, as the system says it.
    QString listenError() const;
    // "127.0.0.1;<port>": the text of a connect job aimed at this bridge.
    QString connectText() const;

    void setHandler(int command, Handler handler);
    // Answers `command` with this payload (UTF-8), framed with the request's numbers.
    void setAnswer(int command, const QString& payload);
    void setNoAnswer(int command);
    // Every command back to its default handler; queued shapes are dropped.
    void resetAnswers();

    // Applies `shape` to the next answer of `command` (0: of any command). Shapes queue up;
    // each answer takes the first matching one when its request arrives (a held answer
    // keeps the shape it took then).
    void shapeNextAnswer(const Shape& shape, int command = 0);

    // The sequence number of every answer from the `fromAnswer`-th one on, counted from now
    // (0: the next one); see Numbering.
    void setNumbering(Numbering numbering, int firstNumber = 1, int fromAnswer = 0);

    // Silent: requests are received (frames()) and answered, but the answers are held back,
    // in order, until setSilent(false) sends them all, each on the connection its request came
    // on (an answer for a connection closed meanwhile is lost). Set it before the client
    // connects to be silent from the first request on, the handshake's included.
    void setSilent(bool silent);
    // Answers held back by setSilent and not yet sent.
    int heldAnswerCount() const;
    // Whether every answer, raw byte and close queued so far has gone out (not counting the
    // answers held back by setSilent): what the bridge sent waits at the client.
    bool allSent() const;

    // Sends bytes to the newest client, after whatever is queued before them.
    void sendRaw(const QByteArray& bytes);
    // Closes the newest client's connection, after whatever is queued before.
    void closeClient();
    // Takes no further connections; those already made stay.
    void stopListening();

    // Every frame received since start (or clearFrames), in arrival order.
    QVector<Frame> frames() const;
    void clearFrames();
    // Connections accepted since start.
    int connectionCount() const;
    // Whether the newest client is still connected.
    bool clientConnected() const;

    static QByteArray BuildFrame(int command, int sequence, const QByteArray& payload);
    // "@000000;": a header that announces no body.
    static QByteArray ZeroLengthHeader();
    // What the default handlers send: a framed answer for commands 2 to 10, none otherwise.
    // 4: a 17-field train-data text, 5: DefaultLocoName, 6: "<id>:0::" for each requested id,
    // 7: DefaultControllerList, others a short text.
    static std::optional<QByteArray> DefaultAnswer(const Frame& request);
    static const char* const DefaultLocoName;
    static const char* const DefaultControllerList;
    static const char* const DefaultTrainData;
    static const char* const DefaultClientId;
    // The monotonic clock of Frame::arrivedMs, in milliseconds.
    static qint64 Now();

private:
    std::shared_ptr<FakeBridgeState> state;
    std::unique_ptr<QThread> thread;
    FakeBridgeServer* server = nullptr;
    quint16 listeningPort = 0;
    QString error;
};
