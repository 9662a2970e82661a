#pragma once

#include "BridgeFrameReader.h"
#include "BridgeTelegram.h"
#include "TSInterfaceBase.h"

#include <QElapsedTimer>
#include <QVector>

class QDeadlineTimer;
class QTcpSocket;

// The simulator through the Kestrelink bridge: a TCP client that sends one frame per request
// and reads its answer, with blocking socket calls in the worker thread (the socket has no
// event loop of its own). Every wait comes from BridgeTimings, and every wait looks at the stop
// flag at least every StopLookMs: a raised flag ends the operation as not connected.
//
// The bridge answers each request but the client name with one frame, in order, and may put
// what it likes in an answer's number and command fields. Which frame answers which request,
// in one rule, for the handshake's requests as for any other; what the client knows of a
// connection it learns from that connection's answers alone:
// 1. Nothing that had begun to come before a request left is its answer: frames waiting are
//    passed over, and so is a frame whose first bytes were waiting, once it is whole.
// 2. Bytes that can start no frame are passed over wherever they come (a line end after a frame).
// 3. Once two answers in a row have carried their requests' numbers, an answer is known by its
//    number, and a frame with another one is passed over; the same for their commands. When a
//    wait runs out after frames that carried another number (but the number of a request here
//    whose wait ran out: its late answer) or another command, the bridge echoes otherwise now,
//    and answers are known by what is left of that, or by their order.
// 4. A frame the same as one that came on this connection before is a copy and is passed over,
//    unless two different frames here have carried the same number: such a bridge may answer a
//    request in the very bytes of an earlier frame (the same values, "OK" to every write), and
//    bytes tell nothing there.
// 5. Otherwise the first frame after the request is its answer. Its text is handed on only in
//    the request's shape: a values answer holds a value asked for, a loco name is no other
//    answer's text (train data, a controller list, the server's name or the client id).
// 6. A wait that runs out with half a frame here, or on a connection read by order without any
//    frame after the request that may have been its answer (a copy is none where the numbers
//    tell frames apart), leaves an answer owed that the next request would take: that request
//    first opens a fresh connection, which owes nothing (and pays the handshake's two pauses of
//    one second). So a fresh connection comes at most once a wait.
// How soon a frame comes never decides what it is. sigAnswering(false) is said once no answer
// to a request after the handshake has been taken for one wait, whatever the reason.
//
// What the client does with the bridges it may meet:
//   numbers (commands) its   | copies, late answers            | how they are followed
//   answers                  |                                 |
//   -------------------------+---------------------------------+--------------------------------
//   as the requests (echo)   | none, whole, split, late        | by number, no fresh connection
//   every one 0, constant    | none                            | by order, no fresh connection
//   its own count, otherwise | none, whole, split, late        | by order, copies by their bytes
//   every one 0, commands    | whole, split, late              | by command, copies waiting or
//   echoed                   |                                 | of another command passed over
//   echo, then otherwise     | any                             | one wait lost at the change,
//                            |                                 | said as not answering
//   otherwise, then echo     | any                             | by number from the 2nd answer
//   any                      | line ends or junk between frames| passed over, nothing lost
//   any                      | an answer later than the wait   | by number: passed over; by
//                            |                                 | order: a fresh connection
//   every one 0 and one      | a copy that comes after the next| cannot be told from an answer
//   command                  | request left                    | to it: taken, if of its shape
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
        Misshapen,  // its answer came, but not in the shape of an answer to it
        Silent,     // nothing came within the wait
        OutOfStep,  // frames came, none known to be its answer
        Ended,      // the connection ended, or a stop gave up the wait
        NoBridge,   // the peer's first bytes were no bridge frames (a connection's first answer)
    };

    // How many frames (and answers' numbers) are kept to know copies by: a copy may come a
    // second after its answer.
    static constexpr int Kept = 64;
    // How many numbers of unanswered requests are kept, to know their late answers by.
    static constexpr int UnansweredKept = 16;

    bool IsConnected() const;
    // One request: frame out, its answer back; `text` becomes the answer's payload.
    int Request(int command, const QString& payload, QString& text);
    // Sends `request` (sent with `payload`) and reads its answer, for the handshake and after it.
    Outcome Exchange(const BridgeTelegram& request, const QString& payload, BridgeTelegram& answer);
    // Rule 1 before a request leaves: takes in what has come, passes over its frames and junk,
    // and marks a frame begun as come before the request.
    void PassOverWaiting();
    // The fields of a frame that said the bridge echoes otherwise now.
    struct Fields
    {
        bool number = false;
        bool command = false;
    };
    // Why `frame`, read after `request` left and no copy, is passed over; empty when it is the
    // answer.
    QString PassedOver(const BridgeTelegram& frame, const BridgeTelegram& request, Fields& other) const;
    bool KnownByNumber() const { return echoRun >= 2; }
    bool KnownByCommand() const { return commandRun >= 2; }
    // What an answer is known by now, for the log.
    QString KeyText() const;
    // Keeps a frame that came, to know its copies; true when it is one, the same as a frame that
    // came here before where that makes it no answer (rule 4).
    bool Remember(const BridgeTelegram& telegram);
    // Remembers `answer` as taken for `request` and learns what it carried.
    void Take(const BridgeTelegram& answer, const BridgeTelegram& request);
    // Rule 5: whether the text of the answer to `request` (sent with `payload`) may be handed on.
    bool HasShape(const QString& text, const BridgeTelegram& request, const QString& payload) const;
    // After a wait that ran out: what is owed, what the bridge's numbers showed.
    Outcome WaitRanOut(const BridgeTelegram& request, bool framesCame, bool answerMayHaveCome, bool junkCame,
                       Fields other);
    // Whether this connection's frames have shown that each carries a number of its own.
    bool NumbersTellFramesApart() const { return !numbersRepeat && numbersSeen >= 2; }
    // A debug line for a frame passed over while the answer to request `wanted` was awaited.
    void LogPassedOver(const BridgeTelegram& frame, int wanted, const QString& why) const;
    // A request after the handshake had its answer.
    void AnswerTaken();
    // Why a request went without its answer, for a wait that ended Silent or OutOfStep.
    QString MissText(Outcome outcome) const;
    // The read wait, "10 s", as the lines about a wait that ran out name it.
    static QString WaitText();
    // `request` went without its answer, for `why`.
    void AnswerMissed(const BridgeTelegram& request, const QString& why);
    // One handshake request; `answer` is its answer when Answered.
    Outcome HandshakeRequest(int command, const QString& payload, BridgeTelegram& answer);
    // A socket connected to the bridge, or none and why; no handshake. Whatever was known of
    // the connection before is forgotten: another program may listen at the address now.
    bool OpenSocket(QString& error);
    // Reads what waits in the socket into its buffer without waiting (and so notices a
    // connection the bridge has closed).
    void TakeInWaiting();
    // A fresh connection and handshake in place of one that owes an answer; false (and the
    // connection lost, unless a stop ended it) when the bridge cannot be reached again.
    bool Reopen();
    // Tells a change of whether the bridge answers, and why it does not.
    void SetAnswering(bool value, const QString& why = QString());
    // Numbers the next frame; false (and nothing numbered) when it would not fit the format.
    bool NextTelegram(int command, const QString& payload, BridgeTelegram& telegram);
    // Shakes hands on a fresh connection. NoBridge when the peer answers with bytes that are
    // no frames; Answered, Silent or Ended otherwise.
    Outcome Handshake();
    qint64 SendFrame(const QByteArray& frame);
    // Waits for bytes only while none are buffered, and no longer than `deadline`. `stale`
    // becomes whether the frame had begun before the last request left; `junk` is set when
    // bytes that can start no frame were passed over.
    int ReadFrameBytes(QByteArray& frame, const QDeadlineTimer& deadline, bool* stale = nullptr, bool* junk = nullptr);
    // Takes the first whole frame out of `input`, passing over bytes in front of it that cannot
    // start one (and then setting `junk`); false while none is whole.
    bool TakeFrame(QByteArray& frame, bool& stale, bool& junk);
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
    // Of the bytes in `input` when the last request left, how many are still to be taken:
    // a frame that starts among them had begun before it.
    int bytesBeforeRequest = 0;
    // What this connection's frames have shown: how many answers in a row carried their
    // requests' numbers, and whether two frames that are no copies carried the same number.
    int echoRun = 0;
    int commandRun = 0;
    bool numbersRepeat = false;
    // How many different numbers the frames here have carried, counted up to 2.
    int numbersSeen = 0;
    // The frames that came here, oldest first, at most Kept (copies once).
    struct Came
    {
        QByteArray frame;
        int number = 0;
    };
    QVector<Came> seen;
    // Numbers of requests here whose wait ran out, oldest first, at most UnansweredKept.
    QVector<int> unanswered;
    // The handshake's answers on this connection: a loco name is neither.
    QString serverNameText;
    QString clientIdText;
    // Why this connection owes an answer that the next request would take; empty: none.
    QString owed;
    // Since the last answer to a request after the handshake (or the connect).
    QElapsedTimer sinceAnswer;
    // Monotonic times of the fresh connections opened, the last minute's.
    QElapsedTimer clock;
    QVector<qint64> reopens;
    // When a fresh connection was last said where the user sees it; -1: not since Connect.
    qint64 reopenSaidMs = -1;
    qintptr socketDescriptor = -1;
    int sequence = 0;
    bool connected = false;
    // Disconnect is closing the socket: its end is no loss.
    bool closingByUs = false;
    // The last request after the handshake got its answer (true for a new connection).
    bool answering = true;
};
