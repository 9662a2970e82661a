#pragma once

#include "BridgeTelegram.h"
#include "TSInterfaceBase.h"

class QDeadlineTimer;
class QTcpSocket;

// The simulator through the Kestrelink bridge: a TCP client that sends one frame per request
// and reads its answer, with blocking socket calls in the worker thread (the socket has no
// event loop of its own). Every wait comes from BridgeTimings.
//
// An answer belongs to the request whose sequence number it carries. A bridge that paused
// longer than our wait (a simulator loading a route) sends the answers we gave up on later,
// all at once: each is dropped, and the client reads on until the request's own answer or the
// end of the wait, so the stream is back in step by itself after a pause of any length.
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

    TSInterfaceBridge();
    ~TSInterfaceBridge() override;

    // `text` is "address;port". Connects, then shakes hands (server name, client name,
    // client id). Code 0 and "CONNECTED", or code 1 and "not CONNECTED".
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
    // Reads one frame (header search, then the body) within one read wait: its byte count,
    // or -1.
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
    bool IsConnected() const;
    // One request: frame out, its answer back; `text` becomes the answer's payload.
    int Request(int command, const QString& payload, QString& text);
    // Reads frames until one carries `sequence`, dropping the others, within one read wait:
    // that frame's byte count, or -1 when none came (or the connection ended).
    int ReceiveAnswer(int sequence, BridgeTelegram& answer);
    // Tells a change of whether the bridge answers.
    void SetAnswering(bool value);
    // Numbers the next frame; false (and nothing numbered) when it would not fit the format.
    bool NextTelegram(int command, const QString& payload, BridgeTelegram& telegram);
    void Handshake();
    qint64 SendFrame(const QByteArray& frame);
    // Waits for bytes only while none are buffered, and no longer than `deadline`.
    int ReadFrameBytes(QByteArray& frame, const QDeadlineTimer& deadline);
    bool FindHeader(int& length);
    bool ReadBody(QByteArray& frame, int length);
    void Log(const QString& text);
    void ReleaseSocket();

    QTcpSocket* socket = nullptr;
    qintptr socketDescriptor = -1;
    int sequence = 0;
    bool connected = false;
    // Disconnect is closing the socket: its end is no loss.
    bool closingByUs = false;
    // The last request got its answer (true for a new connection).
    bool answering = true;
};
