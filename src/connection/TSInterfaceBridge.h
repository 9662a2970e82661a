#pragma once

#include "BridgeFrameReader.h"
#include "BridgeTelegram.h"
#include "TSInterfaceBase.h"

#include <QVector>

class QDeadlineTimer;
class QTcpSocket;

// The simulator through the Kestrelink bridge: a TCP client that sends one frame per request
// and reads its answer, with blocking socket calls in the worker thread (the socket has no
// event loop of its own). Every wait comes from BridgeTimings, and every wait looks at the stop
// flag at least every StopLookMs: a raised flag ends the operation as not connected.
//
// The bridge answers every request but the client name with one frame, in order; whether an
// answer carries its request's sequence number is up to the bridge, and it may change its mind.
// The handshake tells the two kinds apart (see Numbering). A bridge that paused longer than our
// wait (a simulator loading a route) sends the answers we gave up on later, all at once. From
// an echoing bridge each late one is dropped by its number and the connection stays; a wait
// that runs out over frames carrying numbers of no request still waiting shows that the bridge
// numbers otherwise now, and from then on it is read as one that does not echo. A bridge that
// does not echo gives no way to tell a late answer from the next one, so after a missed answer,
// or with bytes waiting before a request (an answer sent twice), the client starts a fresh
// connection (and handshake) before the next request: a late answer can cost requests while
// the bridge is slow, but never shifts the answers after it. A frame still incomplete when its
// wait ends is left behind the same way, whatever the bridge's kind.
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
    // How the bridge numbers its answers, told by the handshake's two answers on a connection
    // that owes nothing, so that each answer is known to be its request's.
    enum class Numbering {
        Unknown,  // no handshake answered yet: read in order, like Own
        Echo,     // each answer carries its request's sequence number
        Own,      // numbered some other way (every answer 0, a counter of its own, ...)
    };

    bool IsConnected() const;
    // One request: frame out, its answer back; `text` becomes the answer's payload.
    int Request(int command, const QString& payload, QString& text);
    // The answer to the request numbered `wanted` with `command`, within one read wait: an
    // echoing bridge's frames are read until one carries that number (the others are dropped),
    // any other bridge's next frame is the answer; from a bridge that answers with its
    // requests' commands, a frame of another command is none of this request's either (a copy
    // of an earlier answer). A frame that fits no request and is followed by none that fits is
    // taken after a short look (the bridge answers otherwise now). Its byte count, or -1 when
    // none came whole (or the connection ended, or a stop came); `framesCame` then says whether
    // other frames did.
    int ReceiveAnswer(int wanted, int command, BridgeTelegram& answer, bool& framesCame);
    // Takes a frame that fitted no request as the answer to `wanted`: what did not fit of it is
    // not looked at any more.
    void TakeStray(const BridgeTelegram& stray, int wanted, int command);
    // An echoing bridge's wait ran out over frames whose numbers are of no request waiting.
    void ReadInOrderFromNowOn(int dropped, int wanted);
    // Remembers a request of this connection whose answer an echoing bridge still owes, and
    // takes such a number back when its late answer comes (false: none of those).
    void Owe(int number);
    bool TakeOwed(int number);
    // Sends one handshake request and takes its answer's payload and whether the answer
    // carried the request's number and command; false when none came.
    bool HandshakeRequest(int command, const QString& payload, QString& answer, bool& echoed, bool& commandEchoed);
    // A socket connected to the bridge, or none and why; no handshake.
    bool OpenSocket(QString& error);
    // Whether a missed or half-read answer is still on its way, where it would be taken for
    // the next request's; from a bridge read in order, also bytes waiting in the socket.
    bool StreamOutOfStep(bool bytesWaiting) const;
    // What is owed on this connection whatever waits in the socket: a frame begun, or a missed
    // answer of a bridge read in order.
    bool AnswersOwed() const;
    // Reads what waits in the socket into its buffer without waiting (and so notices a
    // connection the bridge has closed); whether any bytes are there.
    bool BytesWaiting();
    // A fresh connection owes nothing: whatever is already here is no answer to what follows.
    void DropWaiting();
    // A fresh connection and handshake in place of one that is out of step; false (and the
    // connection lost, unless a stop ended it) when the bridge cannot be reached again.
    bool Reopen();
    void DecideNumbering(bool echoed, bool commandsToo);
    // Tells a change of whether the bridge answers.
    void SetAnswering(bool value);
    // Numbers the next frame; false (and nothing numbered) when it would not fit the format.
    bool NextTelegram(int command, const QString& payload, BridgeTelegram& telegram);
    void Handshake();
    qint64 SendFrame(const QByteArray& frame);
    // Waits for bytes only while none are buffered, and no longer than `deadline`.
    int ReadFrameBytes(QByteArray& frame, const QDeadlineTimer& deadline);
    // Takes the first whole frame out of `input`, dropping bytes in front of it that cannot
    // start one; false while none is whole.
    bool TakeFrame(QByteArray& frame);
    // Sleeps `ms` in stretches that look at the stop flag; false when it was raised.
    bool Pause(int ms) const;
    void Log(const QString& text);
    void ReleaseSocket();

    QTcpSocket* socket = nullptr;
    QString address;
    quint16 port = 0;
    // Received bytes not yet taken: whole frames that came together with an answer, the start
    // of one, or nothing.
    BridgeFrameReader input;
    Numbering numbering = Numbering::Unknown;
    // The handshake's answers carried their requests' commands: an answer with another command
    // is a copy of an earlier one. Decided with the numbering; given up for good when a frame of
    // another command is taken as an answer.
    bool commandsEchoed = false;
    // A request on this connection went without its answer.
    bool answersOwed = false;
    // Echo: the numbers of this connection's requests whose answers did not come, oldest first.
    QVector<int> owedNumbers;
    // The reopen of this silence has been said where the user sees it.
    bool reopenSaid = false;
    qintptr socketDescriptor = -1;
    int sequence = 0;
    bool connected = false;
    // Disconnect is closing the socket: its end is no loss.
    bool closingByUs = false;
    // The last data request got its answer (true for a new connection).
    bool answering = true;
};
