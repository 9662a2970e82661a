#include "TSInterfaceBridge.h"

#include "BridgeTimings.h"

#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QStringList>
#include <QTcpSocket>
#include <QThread>

namespace {
// A line per frame costs more than reading the frame: off unless asked for, with
// QT_LOGGING_RULES="lokarion.bridge.debug=true".
Q_LOGGING_CATEGORY(bridgeDebug, "lokarion.bridge", QtInfoMsg)

const char* const clientName = "Lokarion";
// Header bytes before the body: "@", six length digits, ";".
constexpr int headerBytes = 8;
// A header candidate needs the "@" and its seven bytes in the buffer.
constexpr int headerCandidateBytes = 9;

// Six ASCII digits, above 0.
bool ReadLength(const char* digits, int& length)
{
    int value = 0;
    for (int i = 0; i < 6; ++i) {
        const char c = digits[i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    length = value;
    return value > 0;
}
}

TSInterfaceBridge::TSInterfaceBridge() = default;

TSInterfaceBridge::~TSInterfaceBridge()
{
    ReleaseSocket();
}

void TSInterfaceBridge::ReleaseSocket()
{
    if (!socket)
        return;
    // No disconnected() from a socket that is going away.
    socket->disconnect(this);
    delete socket;
    socket = nullptr;
    connected = false;
}

void TSInterfaceBridge::Log(const QString& text)
{
    emit sigDebugString(text, 0);
}

bool TSInterfaceBridge::IsConnected() const
{
    return connected && socket && socket->state() == QAbstractSocket::ConnectedState;
}

int TSInterfaceBridge::Connect(QString& text)
{
    const QStringList parts = text.split(QLatin1Char(';'));
    if (parts.size() != 2) {
        failure = QStringLiteral("\"%1\": no \"address;port\"").arg(text);
        Log(QStringLiteral("Client: not connected"));
        text = QStringLiteral("not CONNECTED");
        return NotConnected;
    }
    const QString address = parts[0];
    // Only the low 16 bits count: "112347" is port 46811.
    const quint16 port = static_cast<quint16>(parts[1].toUInt());
    Log(QStringLiteral("Client: Try connect to server %1, %2").arg(address).arg(port));

    const BridgeTimings timings = BridgeTimings::Current();
    ReleaseSocket();
    lostReason.clear();
    closingByUs = false;
    answering = true;
    socket = new QTcpSocket;
    connect(socket, &QTcpSocket::disconnected, this, &TSInterfaceBridge::disconnected);
    socket->connectToHost(address, port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    if (!socket->waitForConnected(timings.connectTimeoutMs)) {
        // The socket stays until the interface goes; requests find it unconnected.
        failure = QStringLiteral("%1:%2: %3").arg(address).arg(port).arg(socket->errorString());
        Log(QStringLiteral("Client: not connected"));
        text = QStringLiteral("not CONNECTED");
        return NotConnected;
    }
    text = QStringLiteral("CONNECTED");
    failure.clear();
    connected = true;
    Log(QStringLiteral("Client: Connected"));
    socketDescriptor = socket->socketDescriptor();
    Handshake();
    return Done;
}

void TSInterfaceBridge::Handshake()
{
    // Failures here do not fail the connect: the next requests show whether the bridge works.
    const BridgeTimings timings = BridgeTimings::Current();
    BridgeTelegram telegram;
    BridgeTelegram answer;
    if (NextTelegram(CommandServerName, QStringLiteral("Get Server name"), telegram)) {
        SendFrame(telegram.GetFrame());
        ReceiveAnswer(telegram.GetSequence(), answer);
    }
    QThread::msleep(timings.handshakePauseMs);
    if (NextTelegram(CommandClientName, QString::fromLatin1(clientName), telegram))
        SendFrame(telegram.GetFrame());
    QThread::msleep(timings.handshakePauseMs);
    if (NextTelegram(CommandClientId, QStringLiteral("Get ClientID"), telegram)) {
        SendFrame(telegram.GetFrame());
        ReceiveAnswer(telegram.GetSequence(), answer);
        Log(QStringLiteral("Client: ID: %1").arg(answer.GetPayload()));
    }
}

int TSInterfaceBridge::Disconnect()
{
    if (connected && socket) {
        closingByUs = true;
        socket->disconnectFromHost();
        // disconnectFromHost() may already have closed it and so released it.
        if (socket && socket->state() != QAbstractSocket::UnconnectedState)
            socket->waitForDisconnected(BridgeTimings::Current().disconnectTimeoutMs);
    }
    return Done;
}

void TSInterfaceBridge::disconnected()
{
    qCDebug(bridgeDebug).noquote().nospace() << socketDescriptor << " Disconnected";
    Log(QStringLiteral("Client: Disconnected"));
    if (!socket)
        return;
    // The reason, unless the end was ours or a stalled answer has already given one.
    if (!closingByUs && lostReason.isEmpty())
        lostReason = socket->error() == QAbstractSocket::UnknownSocketError ? QStringLiteral("the connection closed")
                                                                             : socket->errorString();
    emit sigDisconnected();
    connected = false;
    // We may be inside one of the socket's own wait calls: it goes once control is back in
    // an event loop (or when the thread ends).
    socket->disconnect(this);
    socket->deleteLater();
    socket = nullptr;
}

bool TSInterfaceBridge::NextTelegram(int command, const QString& payload, BridgeTelegram& telegram)
{
    BridgeTelegram next(command, sequence, payload);
    if (next.GetLength() > BridgeTelegram::MaxLength) {
        Log(QStringLiteral("Client: Request too long, not sent (%1 bytes).").arg(next.GetLength()));
        return false;
    }
    telegram = next;
    sequence = sequence >= MaxSequence ? 0 : sequence + 1;
    return true;
}

int TSInterfaceBridge::Request(int command, const QString& payload, QString& text)
{
    if (!IsConnected())
        return NotConnected;
    BridgeTelegram request;
    if (!NextTelegram(command, payload, request)) {
        text.clear();
        return Done;
    }
    SendFrame(request.GetFrame());
    BridgeTelegram answer;
    const int count = ReceiveAnswer(request.GetSequence(), answer);
    text = answer.GetPayload();
    // No answer because the connection ended on the way: the request failed with it, and its
    // empty text must not pass for the bridge's answer.
    if (count < 0 && !IsConnected())
        return NotConnected;
    SetAnswering(count >= 0);
    return Done;
}

int TSInterfaceBridge::ReceiveAnswer(int wanted, BridgeTelegram& answer)
{
    QDeadlineTimer deadline(BridgeTimings::Current().readTimeoutMs);
    int dropped = 0;
    while (IsConnected()) {
        QByteArray frame;
        if (ReadFrameBytes(frame, deadline) >= 0) {
            BridgeTelegram telegram;
            if (telegram.Parse(frame) && telegram.GetSequence() == wanted) {
                if (dropped > 0)
                    Log(QStringLiteral("Client: %1 late answer(s) dropped before the answer to %2").arg(dropped).arg(wanted));
                answer = telegram;
                return frame.size();
            }
            // The answer to a request we gave up on, or none of ours: its payload would be
            // taken for this request's (train data as the loco name).
            ++dropped;
            qCDebug(bridgeDebug).noquote().nospace()
                << socketDescriptor << ": Answer " << telegram.GetSequence() << " dropped, waiting for " << wanted;
        }
        if (deadline.hasExpired())
            break;
    }
    if (dropped > 0)
        Log(QStringLiteral("Client: %1 late answer(s) dropped, none for %2").arg(dropped).arg(wanted));
    answer = BridgeTelegram();
    return -1;
}

void TSInterfaceBridge::SetAnswering(bool value)
{
    if (value == answering)
        return;
    answering = value;
    emit sigAnswering(value);
}

qint64 TSInterfaceBridge::SendTelegram(const QString& frame)
{
    return SendFrame(frame.toUtf8());
}

qint64 TSInterfaceBridge::SendFrame(const QByteArray& frame)
{
    if (!connected || !socket)
        return -1;
    const qint64 written = socket->write(frame);
    if (written < 0)
        return -1;
    // A small frame usually goes out at once, without a wait; a failed write may close the
    // socket and so release it.
    socket->flush();
    // One wait may see only part of a large frame go out; the deadline covers all of it.
    QDeadlineTimer deadline(BridgeTimings::Current().writeTimeoutMs);
    while (socket && socket->bytesToWrite() > 0) {
        if (!socket->waitForBytesWritten(int(deadline.remainingTime())))
            return -1;
    }
    return socket ? written : -1;
}

int TSInterfaceBridge::ReadFrame(QString& frame)
{
    QByteArray bytes;
    const int count = ReadFrameBytes(bytes, QDeadlineTimer(BridgeTimings::Current().readTimeoutMs));
    if (count >= 0)
        frame = QString::fromUtf8(bytes);
    return count;
}

int TSInterfaceBridge::ReadFrameBytes(QByteArray& frame, const QDeadlineTimer& deadline)
{
    if (!socket || !connected)
        return -1;
    // Bytes already here are read first: after a pause the bridge sends the answers it owes
    // all at once, and they wait in the buffer, not on the wire.
    if (socket->bytesAvailable() <= 0 && !socket->waitForReadyRead(int(deadline.remainingTime())))
        return -1;
    if (!socket)
        return -1;
    int length = 0;
    if (!FindHeader(length))
        return -1;
    if (!ReadBody(frame, length))
        return -1;
    qCDebug(bridgeDebug).noquote().nospace() << socketDescriptor << ": Data in: " << QString::fromUtf8(frame);
    return frame.size();
}

bool TSInterfaceBridge::FindHeader(int& length)
{
    while (true) {
        const qint64 available = socket->bytesAvailable();
        char byte = 0;
        if (socket->getChar(&byte) && byte == '@' && available >= headerCandidateBytes) {
            char rest[headerBytes - 1];
            if (socket->read(rest, sizeof rest) == qint64(sizeof rest) && rest[6] == ';' && ReadLength(rest, length))
                return true;
            // Not a header: the "@" and its seven bytes are dropped.
        }
        if (socket->bytesAvailable() <= 0) {
            Log(QStringLiteral("Client: Header not found."));
            return false;
        }
    }
}

bool TSInterfaceBridge::ReadBody(QByteArray& frame, int length)
{
    const BridgeTimings timings = BridgeTimings::Current();
    // The whole frame in one allocation, the body read straight into it; cut back to what
    // arrived when the body stays short.
    frame.resize(headerBytes + length);
    char* bytes = frame.data();
    bytes[0] = '@';
    for (int i = 6, rest = length; i >= 1; --i, rest /= 10)
        bytes[i] = char('0' + rest % 10);
    bytes[7] = ';';
    int received = 0;
    bool complete = true;
    for (int pass = 0; pass < timings.maxBodyPasses; ++pass) {
        const qint64 wanted = qMin<qint64>(socket->bytesAvailable(), length - received);
        const qint64 got = socket->read(bytes + headerBytes + received, wanted);
        received += int(qMax<qint64>(got, 0));
        if (received == length)
            break;
        if (!socket->waitForReadyRead(timings.readTimeoutMs)) {
            // A stalled body leaves the stream out of step: start again with a new connection.
            if (socket) {
                lostReason = QStringLiteral("an answer stopped in the middle for %1 ms").arg(timings.readTimeoutMs);
                socket->disconnectFromHost();
            }
            complete = false;
            break;
        }
        if (!socket) {
            complete = false;
            break;
        }
        QThread::msleep(timings.bodyPauseMs);
    }
    frame.resize(headerBytes + received);
    return complete;
}

int TSInterfaceBridge::ReceiveTelegram(BridgeTelegram& telegram)
{
    // Parsed from the bytes as they came: decoding them to text and encoding that again
    // would cost a copy each way for every answer.
    QByteArray frame;
    const int count = ReadFrameBytes(frame, QDeadlineTimer(BridgeTimings::Current().readTimeoutMs));
    telegram = count < 0 ? BridgeTelegram() : BridgeTelegram(frame);
    return count;
}

int TSInterfaceBridge::GetTrainData(QString& text)
{
    return Request(CommandTrainData, QStringLiteral("Get Train data"), text);
}

int TSInterfaceBridge::GetLocoName(QString& text)
{
    return Request(CommandLocoName, QStringLiteral("Get Loco name"), text);
}

int TSInterfaceBridge::GetControllerList(QString& text)
{
    return Request(CommandControllerList, QStringLiteral("Get Controller list"), text);
}

int TSInterfaceBridge::GetControllerValues(QString& text)
{
    return Request(CommandControllerValues, text, text);
}

int TSInterfaceBridge::SetControllerValue(QString& text)
{
    return Request(CommandSetValue, text, text);
}

int TSInterfaceBridge::WriteTrainDataIntern(QString& text)
{
    return Request(CommandTrainDataIntern, text, text);
}

int TSInterfaceBridge::SendCommand(QString& text)
{
    return Request(CommandFree, text, text);
}

int TSInterfaceBridge::GetControllerListJson(QString&)
{
    return NotImplemented;
}

int TSInterfaceBridge::GetControllerListSemicolon(QString&)
{
    return NotImplemented;
}
