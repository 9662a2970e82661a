#pragma once

#include "BridgeAnswerTrail.h"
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
// what it likes in an answer's number and command fields. So the first frame that comes whole
// after a request left is its answer, for the handshake's requests as for any other, unless the
// frames on this connection show that it belongs to something else:
// 1. It had begun to come before the request left, in a fresh connection's handshake too: a
//    frame waiting, or one whose first bytes were (a split copy). Bytes that can start no frame
//    (a line end, a broken header, a frame not ending where its length says) are no frame.
// 2. Where answers carry their requests' numbers (two in a row did: no constant does that): it
//    is a copy of an answer taken among them, or it carries the number of a request here whose
//    wait ran out (its kind's answers did so twice in a row), or of the request before, taken
//    with a frame of another number: a late answer. Where answers carry their requests'
//    commands (two in a row, to different commands, did): it is a copy of an answer taken among
//    them for another command, or it carries the command of a request here whose wait ran out
//    with nothing that may have been its answer (by the order, its answer is next).
// 3. Where an answer here has carried its request's command: it carries the command of the
//    request before, which was taken with a frame of another one: that request's own answer,
//    late, behind a frame taken for it (a copy in the handshake, whose first answer is all a
//    connection has then). Such a late answer counts as that request's for what 2 learns.
// 4. Where the numbers tell frames apart (no two different frames here carried one number, and
//    two answers to this request's command carried different ones: a bridge that counts on its
//    own), it is the same as a frame that came here before: a copy.
// 5. It is not of the request's shape and carries the number or the command of the request
//    before, which was taken with a frame of another one: that request's own answer, late, and
//    the read one behind (a late answer was taken where nothing told it from the answer).
// A wait that runs out after frames were passed over for 2 to 5 forgets what made them so: the
// frame may have been the answer after all (a bridge that numbers otherwise now), and it has
// to be shown again; the request before, once wrong, never counts again on the connection,
// and a frame passed over as its late answer counts as this request's. So such a change costs
// one wait, said as no answer; a bridge that keeps to the order costs nothing else, whatever
// it numbers.
// The answer's text is handed on only in the request's shape: a values answer holds a value
// asked for, a loco name is no list of groups and no train data.
// A wait that runs out with half a frame here, or for a kind whose answers' numbers told
// nothing with no frame after the request that may have been its answer, leaves an answer owed
// that the next request would take: that request first opens a fresh connection, which owes
// nothing (and pays the handshake's two pauses of one second). So a fresh connection comes at
// most once a wait, and only where an answer may still come.
// How soon a frame comes never decides what it is. sigAnswering(false) is said once no answer
// to a request has been taken for one wait, whatever the reason, with why.
//
// What the client does with the bridges it may meet:
//   numbers (commands) its   | beyond one answer a request     | how they are followed
//   answers                  |                                 |
//   -------------------------+---------------------------------+--------------------------------
//   any, each kind its own   | none                            | by order, at full speed
//   way, changing any time,  |                                 |
//   answers alike or not     |                                 |
//   any, then the number     | none                            | one wait lost at the change,
//   (command) of the request |                                 | said, then by order
//   before                   |                                 |
//   answers of one command   | none                            | one wait lost where one is the
//   counted, then alike      |                                 | same as the one before, said,
//                            |                                 | and a fresh connection
//   as the requests (echo)   | copies whole, split, in front;  | copies and late answers passed
//                            | late answers                    | over, no fresh connection
//   its own count            | copies whole, split, in front   | copies passed over once two
//                            |                                 | answers of one kind came
//   every one alike, or an   | a copy or a late answer that    | cannot be told from the answer:
//   echo or count not yet    | comes after the next request    | that request takes the text of
//   shown                    | left                            | an earlier answer if of its
//                            |                                 | shape (any text is a write's);
//                            |                                 | back in step once an answer
//                            |                                 | comes before its request left,
//                            |                                 | or not of its shape with the
//                            |                                 | number or command of the
//                            |                                 | request before (5)
//   any                      | line ends or junk between       | passed over, nothing lost
//                            | frames, frames cut short        |
//   any                      | an answer later than the wait   | by number where its kind's show
//                            |                                 | it: passed over; else afresh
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
    int NextSequence() const { return sequence; }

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

    bool IsConnected() const;
    // One request: frame out, its answer back; `text` becomes the answer's payload.
    int Request(int command, const QString& payload, QString& text);
    // Sends `request` (sent with `payload`) and reads its answer, for the handshake and after it.
    Outcome Exchange(const BridgeTelegram& request, const QString& payload, BridgeTelegram& answer);
    // Before `request` leaves: takes in what has come, passes over its frames and junk, and
    // marks a frame begun as come before the request.
    void PassOverWaiting(const BridgeTelegram& request);
    // Whether the text of the answer to `request` (sent with `payload`) may be handed on.
    bool HasShape(const QString& text, const BridgeTelegram& request, const QString& payload) const;
    // After a wait that ran out: what is owed, what is forgotten.
    Outcome WaitRanOut(const BridgeTelegram& request, bool framesCame, bool answerMayHaveCome, bool junkCame,
                       int shownBy);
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
    // Forgets what the frames of the connection have shown.
    void ForgetConnection();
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
    // What this connection's frames have shown.
    BridgeAnswerTrail trail;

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
