#pragma once

#include "BridgeFrameReader.h"
#include "BridgeTelegram.h"
#include "TSInterfaceBase.h"

class QDeadlineTimer;
class QTcpSocket;

// The simulator through the Kestrelink bridge: a TCP client that sends one frame per request
// and reads its answer, with blocking socket calls in the worker thread (the socket has no
// event loop of its own). Every wait comes from BridgeTimings, and every wait looks at the stop
// flag at least every StopLookMs: a raised flag ends the operation as not connected.
//
// Which frame answers which request, in one rule:
// - The handshake of each connection shows whether the bridge answers with its requests'
//   sequence numbers and whether with their commands. What it echoes is an answer's key on
//   that connection; a bridge that echoes neither is read by order alone.
// - A request's answer is the first frame after it that carries its key (an answer to a
//   values request must also hold a value asked for).
// - A frame that carries the key of the answer before, and not this request's, is a copy of
//   that answer (a bridge that sent it twice): it is passed over, before the request or after.
// - Anything else puts the connection out of step: a frame that is neither, bytes that wait
//   before a request and are no copy, a frame left half read, a wait that runs out. The
//   request then has no answer, and the next request first opens a fresh connection. That
//   request pays for it: the handshake's two pauses of one second.
// How soon a frame comes never decides anything. "Does not answer" (sigAnswering) is said only
// when a wait ran out and no frame came at all.
class TSInterfaceBridge : public TSInterfaceBase
{
    Q_OBJECT
public:
    // The commands of the bridge protocol.
    enum Command {
        CommandClientName = 1,  // the bridge answers this one with nothing
        CommandServerName = 2,
        CommandClientId = 3,
        CommandTrainData = 4,
        CommandLocoName = 5,
        CommandControllerValues = 6,
        CommandControllerList = 7,
        CommandSetValue = 8,
        CommandTrainDataIntern = 9,
        CommandFree = 10,
    };
    // Sequence numbers run from 0 to this and then start at 0 again.
    static constexpr int MaxSequence = 999999;
    // The longest stretch of a wait without a look at the stop flag.
    static constexpr int StopLookMs = 100;

    TSInterfaceBridge();
    ~TSInterfaceBridge() override;

    // `text` is "address;port". Connects, then shakes hands (server name, client name,
    // client id). Code 0 and "CONNECTED", or code 1 and "not CONNECTED" (also when stopped).
    int Connect(QString& text) override;
    int Disconnect() override;
    int GetTrainData(QString& text) override;
    int GetControllerList(QString& text) override;
    int GetControllerListJson(QString& text) override;
    int GetControllerListSemicolon(QString& text) override;
    int GetControllerValues(QString& text) override;
    int SetControllerValue(QString& text) override;
    int WriteTrainDataIntern(QString& text) override;
    int SendCommand(QString& text) override;
    int GetLocoName(QString& text) override;

    // Writes the frame and waits until it is out: the bytes written, or -1.
    qint64 SendTelegram(const QString& frame);
    // Reads one whole frame (header search and body) within one read wait: its byte count, or
    // -1. A frame cut short by the wait stays buffered for the next read.
    int ReadFrame(QString& frame);
    // ReadFrame, parsed; after a failed read the telegram is empty.
    int ReceiveTelegram(BridgeTelegram& telegram);

public slots:
    // The socket closed: by Disconnect, by a failed read or by the bridge.
    void disconnected();

protected:
    // Where the numbering goes on; lets a test reach the wrap without a million requests.
    void SetNextSequence(int next) { sequence = next; }

private:
    // What became of a request's answer.
    enum class Outcome {
        Answered,   // its answer came
        Silent,     // nothing came within the wait
        OutOfStep,  // frames came, none known to be its answer
        Ended,      // the connection ended, or a stop gave up the wait
        NoBridge,   // the peer sent bytes that are no bridge frames (the handshake only)
    };

    bool IsConnected() const;
    // One request: frame out, its answer back; `text` becomes the answer's payload.
    int Request(int command, const QString& payload, QString& text);
    // The rule above, for one frame: whether it carries the key of `request` (sent with
    // `payload`) and fits it, and whether it is a copy of the answer before a request numbered
    // `sequence` with `command`.
    bool IsAnswer(const BridgeTelegram& frame, const BridgeTelegram& request, const QString& payload) const;
    bool IsCopy(const BridgeTelegram& frame, int sequence, int command) const;
    bool CarriesKey(const BridgeTelegram& frame, int sequence, int command) const;
    // Before a request numbered `sequence` with `command`: copies waiting are dropped, anything
    // else puts the connection out of step. Also notices a connection the bridge has closed.
    void LookAtWaiting(int sequence, int command);
    // Reads frames after `request` (sent with `payload`) until its answer, within one read wait.
    Outcome ReceiveAnswer(const BridgeTelegram& request, const QString& payload, BridgeTelegram& answer);
    // A debug line for a copy passed over while request `wanted` was to be sent or answered.
    void LogCopy(const BridgeTelegram& copy, int wanted) const;
    void PutOutOfStep(const QString& why);
    bool OutOfStep() const { return !outOfStep.isEmpty(); }
    // One handshake request and the first frame after it, which is its answer on a fresh
    // connection whatever it carries.
    Outcome HandshakeRequest(int command, const QString& payload, BridgeTelegram& request, BridgeTelegram& answer);
    // A socket connected to the bridge, or none and why; no handshake.
    bool OpenSocket(QString& error);
    // Reads what waits in the socket into its buffer without waiting (and so notices a
    // connection the bridge has closed); whether any bytes are there.
    bool BytesWaiting();
    // A fresh connection owes nothing: whatever is already here is no answer to what follows.
    void DropWaiting();
    // A fresh connection and handshake in place of one that is out of step; false (and the
    // connection lost, unless a stop ended it) when the bridge cannot be reached again.
    bool Reopen();
    // Tells a change of whether the bridge answers.
    void SetAnswering(bool value);
    // Numbers the next frame; false (and nothing numbered) when it would not fit the format.
    bool NextTelegram(int command, const QString& payload, BridgeTelegram& telegram);
    // Shakes hands on a fresh connection and learns the answers' key. NoBridge when the peer
    // answers with bytes that are no frames; Answered, Silent or Ended otherwise.
    Outcome Handshake();
    qint64 SendFrame(const QByteArray& frame);
    // Waits for bytes only while none are buffered, and no longer than `deadline`. With
    // `junkCame` given, also ends when bytes that can start no frame came and nothing else.
    int ReadFrameBytes(QByteArray& frame, const QDeadlineTimer& deadline, bool* junkCame = nullptr);
    // Takes the first whole frame out of `input`, dropping bytes in front of it that cannot
    // start one (and then setting `junk`); false while none is whole.
    bool TakeFrame(QByteArray& frame, bool& junk);
    // Sleeps `ms` in stretches that look at the stop flag; false when it was raised.
    bool Pause(int ms) const;
    void Log(const QString& text);
    void ReleaseSocket();
    // "address:port" as the connect job named them.
    QString Peer() const;
    // Why a peer is no bridge, for the lines that say so.
    static QString NoBridgeText();

    QTcpSocket* socket = nullptr;
    QString address;
    quint16 port = 0;
    // Received bytes not yet taken: whole frames that came together with an answer, the start
    // of one, or nothing.
    BridgeFrameReader input;
    // The answers' key on this connection, as its handshake showed it.
    bool numbersEchoed = false;
    bool commandsEchoed = false;
    // The answer taken last on this connection: a frame with its key is a copy of it.
    BridgeTelegram lastAnswer;
    // Why this connection is out of step; empty while it is in step.
    QString outOfStep;
    // A fresh connection of this Connect has been said where the user sees it.
    bool reopenSaid = false;
    qintptr socketDescriptor = -1;
    int sequence = 0;
    bool connected = false;
    // Disconnect is closing the socket: its end is no loss.
    bool closingByUs = false;
    // The last data request got its answer (true for a new connection).
    bool answering = true;
};
