#include "TSInterfaceBridge.h"

#include "BridgeTimings.h"
#include "StoppableConnect.h"

#include <QDeadlineTimer>
#include <QHostInfo>
#include <QLoggingCategory>
#include <QStringList>
#include <QTcpSocket>
#include <QThread>

namespace {
// A line per frame costs more than reading the frame: off unless asked for, with
// QT_LOGGING_RULES="lokarion.bridge.debug=true".
Q_LOGGING_CATEGORY(bridgeDebug, "lokarion.bridge", QtInfoMsg)

const char* const clientName = "Lokarion";
// Late answers an echoing bridge may still send on one connection; beyond them the oldest
// number is forgotten (a frame with it then reads as numbered otherwise).
constexpr int maxOwedNumbers = 64;
// How long a frame numbered for no request of ours waits for an echoing bridge's real answer
// before it is taken for this request's: a copy is followed by the real answer at once.
constexpr int strayLookMs = 300;

// The next stretch of a wait that ends at `deadline`: at most StopLookMs.
int Stretch(const QDeadlineTimer& deadline)
{
    return int(qBound<qint64>(0, deadline.remainingTime(), TSInterfaceBridge::StopLookMs));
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

bool TSInterfaceBridge::Pause(int ms) const
{
    const QDeadlineTimer deadline(ms);
    while (!StopRequested()) {
        if (deadline.hasExpired())
            return true;
        QThread::msleep(quint64(Stretch(deadline)));
    }
    return false;
}

int TSInterfaceBridge::Connect(QString& text)
{
    ForgetLastRequest();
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
    commandsEchoed = false;
    QString error;
    const bool opened = OpenSocket(error);
    if (opened) {
        text = QStringLiteral("CONNECTED");
        failure.clear();
        Log(QStringLiteral("Client: Connected"));
        Handshake();
    }
    if (StopRequested()) {
        // Given up half way: nothing of it stays.
        ReleaseSocket();
        error = QStringLiteral("stopped");
    } else if (opened) {
        return Done;
    }
    failure = QStringLiteral("%1:%2: %3").arg(address).arg(port).arg(error);
    Log(QStringLiteral("Client: not connected"));
    text = QStringLiteral("not CONNECTED");
    return NotConnected;
}

bool TSInterfaceBridge::OpenSocket(QString& error)
{
    ReleaseSocket();
    closingByUs = false;
    input.Clear();
    answersOwed = false;
    owedNumbers.clear();
    const QDeadlineTimer deadline(BridgeTimings::Current().connectTimeoutMs);
    // A name is looked up first, in one blocking call; an address is taken as it is.
    const QHostInfo host = QHostInfo::fromName(address);
    if (host.error() != QHostInfo::NoError) {
        error = host.errorString();
        return false;
    }
    error = QStringLiteral("no address");
    // Each address in turn, as a name may stand for an IPv6 and an IPv4 one.
    for (const QHostAddress& hostAddress : host.addresses()) {
        const qintptr descriptor = StoppableConnect(hostAddress, port, deadline, StopLookMs,
                                                    [this] { return StopRequested(); }, error);
        if (descriptor < 0) {
            if (StopRequested() || deadline.hasExpired())
                break;
            continue;
        }
        socket = new QTcpSocket;
        connect(socket, &QTcpSocket::disconnected, this, &TSInterfaceBridge::disconnected);
        if (socket->setSocketDescriptor(descriptor)) {
            connected = true;
            socketDescriptor = descriptor;
            return true;
        }
        error = socket->errorString();
        ReleaseSocket();
    }
    return false;
}

void TSInterfaceBridge::Handshake()
{
    // Failures here do not fail the connect: the next requests show whether the bridge works.
    // A wait that runs out is silence, said at once; the rest of the handshake is left out,
    // since its answers would queue behind the missing one (a fresh connection shakes hands
    // again, see StreamOutOfStep), and a silent bridge is told within one wait of the start.
    // Its answers never say that the bridge answers again: only a data request's answer
    // shows that the simulator's values come.
    const BridgeTimings timings = BridgeTimings::Current();
    BridgeTelegram request;
    QString answer;
    bool serverNameEchoed = false;
    bool serverNameCommand = false;
    if (!HandshakeRequest(CommandServerName, QStringLiteral("Get Server name"), answer, serverNameEchoed,
                          serverNameCommand))
        return;
    if (!Pause(timings.handshakePauseMs))
        return;
    if (NextTelegram(CommandClientName, QString::fromLatin1(clientName), request))
        SendFrame(request.GetFrame());
    if (!Pause(timings.handshakePauseMs))
        return;
    bool clientIdEchoed = false;
    bool clientIdCommand = false;
    if (!HandshakeRequest(CommandClientId, QStringLiteral("Get ClientID"), answer, clientIdEchoed, clientIdCommand))
        return;
    Log(QStringLiteral("Client: ID: %1").arg(answer));
    // Both, since a bridge that numbers every answer 0 matches the first request of a new
    // interface, which is numbered 0.
    DecideNumbering(serverNameEchoed && clientIdEchoed, serverNameCommand && clientIdCommand);
}

bool TSInterfaceBridge::HandshakeRequest(int command, const QString& payload, QString& answer, bool& echoed,
                                         bool& commandEchoed)
{
    BridgeTelegram request;
    if (!NextTelegram(command, payload, request))
        return false;
    DropWaiting();
    SendFrame(request.GetFrame());
    // On a connection that owes nothing, in order: the next frame is this request's answer,
    // whatever number it carries.
    QByteArray frame;
    if (ReadFrameBytes(frame, QDeadlineTimer(BridgeTimings::Current().readTimeoutMs)) < 0) {
        answersOwed = true;
        if (IsConnected() && !StopRequested()) {
            if (numbering == Numbering::Unknown)
                Log(QStringLiteral("Client: No answer to the handshake: the bridge's numbering is told by the next one"));
            SetAnswering(false);
        }
        return false;
    }
    const BridgeTelegram telegram(frame);
    answer = telegram.GetPayload();
    echoed = telegram.GetSequence() == request.GetSequence();
    commandEchoed = telegram.GetCommand() == command;
    return true;
}

void TSInterfaceBridge::DecideNumbering(bool echoed, bool commandsToo)
{
    if (numbering != Numbering::Unknown)
        return;
    numbering = echoed ? Numbering::Echo : Numbering::Own;
    Log(echoed ? QStringLiteral("Client: The bridge answers with its requests' numbers: a late answer is "
                                "dropped by its number")
               : QStringLiteral("Client: The bridge numbers its answers its own way: answers are read in order, "
                                "and after a missed one the connection is opened again"));
    commandsEchoed = commandsToo;
    if (commandsToo)
        Log(QStringLiteral("Client: The bridge answers with its requests' commands: a copy of another request's "
                           "answer is dropped by its command"));
}

void TSInterfaceBridge::ReadInOrderFromNowOn(int dropped, int wanted)
{
    numbering = Numbering::Own;
    commandsEchoed = false;
    // Whatever of it is still on its way is left behind with the connection.
    answersOwed = true;
    owedNumbers.clear();
    Log(QStringLiteral("Client: %1 answer(s) with numbers of no waiting request dropped, none for %2: the bridge "
                       "numbers its answers otherwise now, so they are read in order from now on, and the "
                       "connection is opened again")
            .arg(dropped)
            .arg(wanted));
}

void TSInterfaceBridge::Owe(int number)
{
    owedNumbers.append(number);
    if (owedNumbers.size() > maxOwedNumbers)
        owedNumbers.removeFirst();
}

bool TSInterfaceBridge::TakeOwed(int number)
{
    return owedNumbers.removeOne(number);
}

bool TSInterfaceBridge::AnswersOwed() const
{
    // Part of a frame is buffered: its rest may never come, and a length read from it could
    // swallow the next answers. Whole frames buffered, or answers owed: only an echoing
    // bridge's can be told from the next request's.
    if (numbering == Numbering::Echo)
        return input.HoldsFrameBegun();
    return !input.IsEmpty() || answersOwed;
}

bool TSInterfaceBridge::StreamOutOfStep(bool bytesWaiting) const
{
    // Bytes before the request are an answer to none of ours, an answer sent twice for one:
    // read in order, they would be taken for this request's. An echoing bridge's are dropped
    // by their number.
    return AnswersOwed() || (bytesWaiting && numbering != Numbering::Echo);
}

bool TSInterfaceBridge::BytesWaiting()
{
    if (!socket)
        return false;
    if (socket->bytesAvailable() <= 0)
        socket->waitForReadyRead(0);
    // The look may have found the connection closed, and so released the socket.
    return socket && socket->bytesAvailable() > 0;
}

void TSInterfaceBridge::DropWaiting()
{
    if (!BytesWaiting() && input.IsEmpty())
        return;
    if (socket)
        socket->readAll();
    input.Clear();
    Log(QStringLiteral("Client: Bytes that came before a request of the handshake dropped"));
}

bool TSInterfaceBridge::Reopen()
{
    // Said once a silence in the log pane, and at debug level while it lasts or when the bridge
    // answers throughout (an answer sent twice, numbering that changed).
    const bool said = reopenSaid || answering;
    emit sigDebugString(QStringLiteral("Client: Connection to %1:%2 closed and opened again, so that no late "
                                       "answer is taken for another request's")
                            .arg(address)
                            .arg(port),
                        said ? 0 : 1);
    reopenSaid = reopenSaid || !answering;
    QString error;
    if (OpenSocket(error)) {
        Handshake();
        return IsConnected() && !StopRequested();
    }
    ReleaseSocket();
    if (StopRequested())
        return false;
    // A connection the bridge does not take again is lost like any other.
    lostReason = QStringLiteral("could not connect again: %1").arg(error);
    Log(QStringLiteral("Client: Disconnected"));
    emit sigDisconnected();
    return false;
}

int TSInterfaceBridge::Disconnect()
{
    if (connected && socket) {
        closingByUs = true;
        socket->disconnectFromHost();
        // disconnectFromHost() may already have closed it and so released it. What it has still
        // to write may hold it open; a stop does not wait for that.
        const QDeadlineTimer deadline(BridgeTimings::Current().disconnectTimeoutMs);
        while (socket && socket->state() != QAbstractSocket::UnconnectedState && !StopRequested()
               && !deadline.hasExpired())
            socket->waitForDisconnected(Stretch(deadline));
        if (socket && socket->state() != QAbstractSocket::UnconnectedState)
            socket->abort();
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
    ForgetLastRequest();
    if (!IsConnected())
        return NotConnected;
    // Looked at whatever the bridge's kind, so that a connection the bridge has closed is
    // noticed before a request is written into it (and said as lost, not opened again).
    const bool waiting = BytesWaiting();
    if (!IsConnected() || StopRequested())
        return NotConnected;
    if (StreamOutOfStep(waiting) && !Reopen())
        return NotConnected;
    BridgeTelegram request;
    if (!NextTelegram(command, payload, request)) {
        text.clear();
        return Done;
    }
    // The fresh connection's handshake went unanswered too: the next frame would be its
    // answer, not this request's. The request is still sent, so that a written value reaches
    // the bridge once it reads again; its answer is left behind with the connection.
    const bool inStep = !AnswersOwed();
    lastRequestSent = SendFrame(request.GetFrame()) >= 0;
    BridgeTelegram answer;
    bool framesCame = false;
    const int count = inStep ? ReceiveAnswer(request.GetSequence(), command, answer, framesCame) : -1;
    text = answer.GetPayload();
    // No answer because the connection ended on the way, or a stop gave up the wait: the
    // request failed with it, and its empty text must not pass for the bridge's answer.
    if (count < 0 && (!IsConnected() || StopRequested()))
        return NotConnected;
    if (count >= 0) {
        SetAnswering(true);
        return Done;
    }
    answersOwed = true;
    lastRequestUnanswered = true;
    if (numbering == Numbering::Echo)
        Owe(request.GetSequence());
    // A bridge that sent frames meanwhile answers, only not this request: not silent.
    if (!framesCame)
        SetAnswering(false);
    return Done;
}

int TSInterfaceBridge::ReceiveAnswer(int wanted, int command, BridgeTelegram& answer, bool& framesCame)
{
    QDeadlineTimer deadline(BridgeTimings::Current().readTimeoutMs);
    int late = 0;
    int otherwise = 0;
    // The first frame that fits no request of ours while none is owed: a copy of an earlier
    // answer, or this request's own under a numbering that changed (every answer 0 from now on,
    // a counter that wrapped). The real answer follows a copy at once; when none follows within
    // a short look, the frame is this request's answer. So a bridge that answers is followed at
    // once, not after a wait, and a copy is never taken for another request's answer.
    QByteArray stray;
    QDeadlineTimer strayLook(QDeadlineTimer::Forever);
    QByteArray frame;
    for (;;) {
        const bool looking = !stray.isEmpty() && strayLook.deadline() < deadline.deadline();
        if (ReadFrameBytes(frame, looking ? strayLook : deadline) < 0)
            break;
        BridgeTelegram telegram;
        const bool parsed = telegram.Parse(frame);
        const bool numberFits = numbering != Numbering::Echo || (parsed && telegram.GetSequence() == wanted);
        const bool commandFits = !commandsEchoed || (parsed && telegram.GetCommand() == command);
        if (numberFits && commandFits) {
            if (late > 0)
                Log(QStringLiteral("Client: %1 late answer(s) dropped before the answer to %2").arg(late).arg(wanted));
            if (otherwise > 0)
                Log(QStringLiteral("Client: %1 answer(s) that fit no waiting request dropped before the answer to %2")
                        .arg(otherwise)
                        .arg(wanted));
            answer = telegram;
            return frame.size();
        }
        // The answer to a request we gave up on, or none of ours: its payload would be taken
        // for this request's (the client id as the loco name).
        if (numbering == Numbering::Echo && parsed && TakeOwed(telegram.GetSequence())) {
            ++late;
        } else {
            ++otherwise;
            if (stray.isEmpty() && owedNumbers.isEmpty()) {
                stray = frame;
                strayLook = QDeadlineTimer(strayLookMs);
            }
        }
        qCDebug(bridgeDebug).noquote().nospace() << socketDescriptor << ": Answer " << telegram.GetSequence()
                                                 << " (command " << telegram.GetCommand() << ") dropped, waiting for "
                                                 << wanted;
    }
    if (!stray.isEmpty() && !deadline.hasExpired() && !StopRequested() && IsConnected()) {
        answer = BridgeTelegram(stray);
        TakeStray(answer, wanted, command);
        return stray.size();
    }
    answer = BridgeTelegram();
    framesCame = late + otherwise > 0;
    if (StopRequested() || !IsConnected())
        return -1;
    if (late > 0)
        Log(QStringLiteral("Client: %1 late answer(s) dropped, none for %2").arg(late).arg(wanted));
    // Answers came, none with a number we wait for: the bridge does not echo (any more).
    if (otherwise > 0)
        ReadInOrderFromNowOn(otherwise, wanted);
    return -1;
}

void TSInterfaceBridge::TakeStray(const BridgeTelegram& stray, int wanted, int command)
{
    if (numbering == Numbering::Echo && stray.GetSequence() != wanted) {
        numbering = Numbering::Own;
        Log(QStringLiteral("Client: Answer %1 carries the number of no request, and no other came: the bridge numbers "
                           "its answers otherwise now, so it is taken as the answer to %2, and answers are read in "
                           "order from now on")
                .arg(stray.GetSequence())
                .arg(wanted));
    }
    if (commandsEchoed && stray.GetCommand() != command) {
        commandsEchoed = false;
        Log(QStringLiteral("Client: An answer with command %1, and no other, came for command %2: the bridge's "
                           "commands are not compared from now on")
                .arg(stray.GetCommand())
                .arg(command));
    }
}

void TSInterfaceBridge::SetAnswering(bool value)
{
    if (value == answering)
        return;
    answering = value;
    // The next silence's first reopen is said again.
    if (value)
        reopenSaid = false;
    emit sigAnswering(value);
}

qint64 TSInterfaceBridge::SendTelegram(const QString& frame)
{
    return SendFrame(frame.toUtf8());
}

qint64 TSInterfaceBridge::SendFrame(const QByteArray& frame)
{
    if (!connected || !socket || StopRequested())
        return -1;
    const qint64 written = socket->write(frame);
    if (written < 0)
        return -1;
    // A small frame usually goes out at once, without a wait; a failed write may close the
    // socket and so release it.
    socket->flush();
    // One wait may see only part of a large frame go out; the deadline covers all of it.
    const QDeadlineTimer deadline(BridgeTimings::Current().writeTimeoutMs);
    while (socket && socket->bytesToWrite() > 0) {
        if (StopRequested() || deadline.hasExpired())
            return -1;
        socket->waitForBytesWritten(Stretch(deadline));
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
    // at the one deadline, so a trickling answer cannot hold the request longer, and looks at
    // the stop flag on its way.
    while (socket && connected && !StopRequested()) {
        input.Append(socket->readAll());
        if (TakeFrame(frame)) {
            qCDebug(bridgeDebug).noquote().nospace() << socketDescriptor << ": Data in: " << QString::fromUtf8(frame);
            return frame.size();
        }
        if (deadline.hasExpired() || socket->state() != QAbstractSocket::ConnectedState)
            break;
        // A frame begun: a short pause lets more of it gather before the next look.
        if (!input.IsEmpty())
            QThread::msleep(quint64(qMin<qint64>(BridgeTimings::Current().bodyPauseMs, deadline.remainingTime())));
        if (socket && socket->bytesAvailable() <= 0)
            socket->waitForReadyRead(Stretch(deadline));
    }
    frame.clear();
    return -1;
}

bool TSInterfaceBridge::TakeFrame(QByteArray& frame)
{
    bool dropped = false;
    QByteArray piece;
    BridgeFrameReader::Piece kind;
    while ((kind = input.Next(piece)) == BridgeFrameReader::Piece::Junk)
        dropped = true;
    if (kind == BridgeFrameReader::Piece::Frame) {
        frame = piece;
        return true;
    }
    // Said when nothing that could become a frame is left.
    if (dropped && input.IsEmpty())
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
