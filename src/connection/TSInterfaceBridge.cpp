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
    address = parts[0];
    // Only the low 16 bits count: "112347" is port 46811.
    port = static_cast<quint16>(parts[1].toUInt());
    Log(QStringLiteral("Client: Try connect to server %1, %2").arg(address).arg(port));

    ReleaseSocket();
    lostReason.clear();
    answering = true;
    reopenSaid = false;
    // Another program may listen at the address now.
    numbering = Numbering::Unknown;
    QString error;
    if (!OpenSocket(error)) {
        // The socket stays until the interface goes; requests find it unconnected.
        failure = QStringLiteral("%1:%2: %3").arg(address).arg(port).arg(error);
        Log(QStringLiteral("Client: not connected"));
        text = QStringLiteral("not CONNECTED");
        return NotConnected;
    }
    text = QStringLiteral("CONNECTED");
    failure.clear();
    Log(QStringLiteral("Client: Connected"));
    Handshake();
    return Done;
}

bool TSInterfaceBridge::OpenSocket(QString& error)
{
    ReleaseSocket();
    closingByUs = false;
    input.clear();
    answersOwed = false;
    socket = new QTcpSocket;
    connect(socket, &QTcpSocket::disconnected, this, &TSInterfaceBridge::disconnected);
    socket->connectToHost(address, port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    if (!socket->waitForConnected(BridgeTimings::Current().connectTimeoutMs)) {
        error = socket->errorString();
        return false;
    }
    connected = true;
    socketDescriptor = socket->socketDescriptor();
    return true;
}

void TSInterfaceBridge::Handshake()
{
    // Failures here do not fail the connect: the next requests show whether the bridge works.
    // A wait that runs out is silence, said at once; the rest of the handshake is left out,
    // since its answers would queue behind the missing one (a fresh connection shakes hands
    // again, see StreamOutOfStep), and a silent bridge is told within one wait of the start.
    const BridgeTimings timings = BridgeTimings::Current();
    BridgeTelegram request;
    QString answer;
    bool serverNameEchoed = false;
    if (!HandshakeRequest(CommandServerName, QStringLiteral("Get Server name"), answer, serverNameEchoed))
        return;
    QThread::msleep(timings.handshakePauseMs);
    if (NextTelegram(CommandClientName, QString::fromLatin1(clientName), request))
        SendFrame(request.GetFrame());
    QThread::msleep(timings.handshakePauseMs);
    bool clientIdEchoed = false;
    if (!HandshakeRequest(CommandClientId, QStringLiteral("Get ClientID"), answer, clientIdEchoed))
        return;
    Log(QStringLiteral("Client: ID: %1").arg(answer));
    // Both, since a bridge that numbers every answer 0 matches the first request of a new
    // interface, which is numbered 0.
    DecideNumbering(serverNameEchoed && clientIdEchoed);
}

bool TSInterfaceBridge::HandshakeRequest(int command, const QString& payload, QString& answer, bool& echoed)
{
    BridgeTelegram request;
    if (!NextTelegram(command, payload, request))
        return false;
    SendFrame(request.GetFrame());
    // On a connection that owes nothing, in order: the next frame is this request's answer,
    // whatever number it carries.
    QByteArray frame;
    if (ReadFrameBytes(frame, QDeadlineTimer(BridgeTimings::Current().readTimeoutMs)) < 0) {
        answersOwed = true;
        if (IsConnected()) {
            if (numbering == Numbering::Unknown)
                Log(QStringLiteral("Client: No answer to the handshake: the bridge's numbering is told by the next one"));
            SetAnswering(false);
        }
        return false;
    }
    const BridgeTelegram telegram(frame);
    answer = telegram.GetPayload();
    echoed = telegram.GetSequence() == request.GetSequence();
    SetAnswering(true);
    return true;
}

void TSInterfaceBridge::DecideNumbering(bool echoed)
{
    if (numbering != Numbering::Unknown)
        return;
    numbering = echoed ? Numbering::Echo : Numbering::Own;
    Log(echoed ? QStringLiteral("Client: The bridge answers with its requests' numbers: a late answer is "
                                "dropped by its number")
               : QStringLiteral("Client: The bridge numbers its answers its own way: answers are read in order, "
                                "and after a missed one the connection is opened again"));
}

bool TSInterfaceBridge::StreamOutOfStep() const
{
    // Part of a frame is buffered: its rest may never come, and a length read from it could
    // swallow the next answers. Answers owed: only an echoing bridge's can be told from the
    // next request's.
    return !input.isEmpty() || (answersOwed && numbering != Numbering::Echo);
}

bool TSInterfaceBridge::Reopen()
{
    // Said once a silence in the log pane, and at debug level while it lasts.
    emit sigDebugString(QStringLiteral("Client: Connection to %1:%2 closed and opened again, so that no late "
                                       "answer is taken for another request's")
                            .arg(address)
                            .arg(port),
                        reopenSaid ? 0 : 1);
    reopenSaid = true;
    QString error;
    if (OpenSocket(error)) {
        Handshake();
        return IsConnected();
    }
    // A connection the bridge does not take again is lost like any other.
    lostReason = QStringLiteral("could not connect again: %1").arg(error);
    ReleaseSocket();
    Log(QStringLiteral("Client: Disconnected"));
    emit sigDisconnected();
    return false;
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
    if (StreamOutOfStep() && !Reopen())
        return NotConnected;
    BridgeTelegram request;
    if (!NextTelegram(command, payload, request)) {
        text.clear();
        return Done;
    }
    SendFrame(request.GetFrame());
    BridgeTelegram answer;
    // The fresh connection's handshake went unanswered too: the next frame would be its
    // answer, not this request's. The request is still sent, so that a written value reaches
    // the bridge once it reads again; its answer is left behind with the connection.
    const bool inStep = !StreamOutOfStep();
    const int count = inStep ? ReceiveAnswer(request.GetSequence(), answer) : -1;
    text = answer.GetPayload();
    // No answer because the connection ended on the way: the request failed with it, and its
    // empty text must not pass for the bridge's answer.
    if (count < 0 && !IsConnected())
        return NotConnected;
    if (count < 0)
        answersOwed = true;
    SetAnswering(count >= 0);
    return Done;
}

int TSInterfaceBridge::ReceiveAnswer(int wanted, BridgeTelegram& answer)
{
    QDeadlineTimer deadline(BridgeTimings::Current().readTimeoutMs);
    int dropped = 0;
    QByteArray frame;
    while (ReadFrameBytes(frame, deadline) >= 0) {
        BridgeTelegram telegram;
        const bool parsed = telegram.Parse(frame);
        if (numbering != Numbering::Echo || (parsed && telegram.GetSequence() == wanted)) {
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
    // Bytes already here are looked at first: after a pause the bridge sends the answers it
    // owes all at once, and they wait in the buffer, not on the wire. Every wait below ends
    // at the one deadline, so a trickling answer cannot hold the request longer.
    while (socket && connected) {
        input.append(socket->readAll());
        if (TakeFrame(frame)) {
            qCDebug(bridgeDebug).noquote().nospace() << socketDescriptor << ": Data in: " << QString::fromUtf8(frame);
            return frame.size();
        }
        if (deadline.hasExpired() || socket->state() != QAbstractSocket::ConnectedState)
            break;
        // A frame begun: a short pause lets more of it gather before the next look.
        if (!input.isEmpty())
            QThread::msleep(quint64(qMin<qint64>(BridgeTimings::Current().bodyPauseMs, deadline.remainingTime())));
        if (socket && socket->bytesAvailable() <= 0)
            socket->waitForReadyRead(int(deadline.remainingTime()));
    }
    frame.clear();
    return -1;
}

bool TSInterfaceBridge::TakeFrame(QByteArray& frame)
{
    bool dropped = false;
    int from = 0;
    while (true) {
        const int at = input.indexOf('@', from);
        if (at < 0) {
            dropped = dropped || !input.isEmpty();
            input.clear();
            break;
        }
        // Judged on the header bytes that are here: a candidate is dropped as soon as one of
        // them is wrong, and waited for while they are right so far, however few there are.
        const int here = qMin(input.size() - at, headerBytes);
        bool fits = true;
        for (int i = 1; i < here && i < headerBytes - 1 && fits; ++i)
            fits = input[at + i] >= '0' && input[at + i] <= '9';
        int length = 0;
        if (fits && here == headerBytes)
            fits = input[at + headerBytes - 1] == ';' && ReadLength(input.constData() + at + 1, length);
        if (!fits) {
            from = at + 1;
            continue;
        }
        if (at > 0) {
            dropped = true;
            input.remove(0, at);
        }
        if (here < headerBytes || input.size() < headerBytes + length)
            return false;
        frame = input.left(headerBytes + length);
        input.remove(0, headerBytes + length);
        return true;
    }
    if (dropped)
        Log(QStringLiteral("Client: Header not found."));
    return false;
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
