#include "TSInterfaceBridge.h"

#include "BridgeTimings.h"
#include "StoppableConnect.h"
#include "ValuesAnswer.h"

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
    QString error;
    bool opened = OpenSocket(error);
    if (opened) {
        Log(QStringLiteral("Client: Connected"));
        if (Handshake() == Outcome::NoBridge) {
            opened = false;
            error = NoBridgeText();
        }
    }
    if (StopRequested()) {
        // Given up half way: nothing of it stays.
        error = QStringLiteral("stopped");
        opened = false;
    }
    if (opened) {
        text = QStringLiteral("CONNECTED");
        failure.clear();
        return Done;
    }
    ReleaseSocket();
    failure = QStringLiteral("%1: %2").arg(Peer(), error);
    Log(QStringLiteral("Client: not connected"));
    text = QStringLiteral("not CONNECTED");
    return NotConnected;
}

QString TSInterfaceBridge::Peer() const
{
    return QStringLiteral("%1:%2").arg(address).arg(port);
}

QString TSInterfaceBridge::NoBridgeText()
{
    return QStringLiteral("the program there answers, but not as a Kestrelink bridge");
}

bool TSInterfaceBridge::OpenSocket(QString& error)
{
    ReleaseSocket();
    closingByUs = false;
    input.Clear();
    // Another program may listen at the address now: its handshake tells the key anew.
    numbersEchoed = false;
    commandsEchoed = false;
    lastAnswer = BridgeTelegram();
    outOfStep.clear();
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

TSInterfaceBridge::Outcome TSInterfaceBridge::Handshake()
{
    // Failures here do not fail the connect: the next requests show whether the bridge works.
    // A wait that runs out is silence, said at once; the rest of the handshake is left out,
    // since its answers would queue behind the missing one (the connection is out of step, and
    // the next request opens a fresh one), and a silent bridge is told within one wait of the
    // start. Its answers never say that the bridge answers again: only a data request's answer
    // shows that the simulator's values come.
    const BridgeTimings timings = BridgeTimings::Current();
    BridgeTelegram serverNameRequest;
    BridgeTelegram serverName;
    Outcome outcome =
        HandshakeRequest(CommandServerName, QStringLiteral("Get Server name"), serverNameRequest, serverName);
    if (outcome != Outcome::Answered)
        return outcome;
    if (!Pause(timings.handshakePauseMs))
        return Outcome::Ended;
    BridgeTelegram request;
    if (NextTelegram(CommandClientName, QString::fromLatin1(clientName), request))
        SendFrame(request.GetFrame());
    if (!Pause(timings.handshakePauseMs))
        return Outcome::Ended;
    BridgeTelegram clientIdRequest;
    BridgeTelegram clientId;
    outcome = HandshakeRequest(CommandClientId, QStringLiteral("Get ClientID"), clientIdRequest, clientId);
    if (outcome != Outcome::Answered)
        return outcome;
    Log(QStringLiteral("Client: ID: %1").arg(clientId.GetPayload()));
    // Both answers, since a bridge that numbers every answer 0 matches the first request of a
    // new interface, which is numbered 0.
    numbersEchoed = serverName.GetSequence() == serverNameRequest.GetSequence()
                    && clientId.GetSequence() == clientIdRequest.GetSequence();
    commandsEchoed = serverName.GetCommand() == CommandServerName && clientId.GetCommand() == CommandClientId;
    lastAnswer = clientId;
    Log(QStringLiteral("Client: The bridge's answers carry %1: an answer is known by %2")
            .arg(numbersEchoed && commandsEchoed ? QStringLiteral("their requests' numbers and commands")
                 : numbersEchoed                 ? QStringLiteral("their requests' numbers")
                 : commandsEchoed                ? QStringLiteral("their requests' commands")
                                                 : QStringLiteral("neither their requests' numbers nor commands"),
                 numbersEchoed || commandsEchoed ? QStringLiteral("them") : QStringLiteral("its order alone")));
    return Outcome::Answered;
}

TSInterfaceBridge::Outcome TSInterfaceBridge::HandshakeRequest(int command, const QString& payload,
                                                               BridgeTelegram& request, BridgeTelegram& answer)
{
    if (!NextTelegram(command, payload, request))
        return Outcome::Ended;
    DropWaiting();
    SendFrame(request.GetFrame());
    // On a connection that owes nothing, in order: the next frame is this request's answer,
    // whatever it carries.
    QByteArray frame;
    bool junk = false;
    if (ReadFrameBytes(frame, QDeadlineTimer(BridgeTimings::Current().readTimeoutMs), &junk) >= 0) {
        answer = BridgeTelegram(frame);
        return Outcome::Answered;
    }
    if (StopRequested())
        return Outcome::Ended;
    // A bridge sends frames and nothing else, from its first answer on.
    if (junk)
        return Outcome::NoBridge;
    if (!IsConnected())
        return Outcome::Ended;
    PutOutOfStep(QStringLiteral("no answer to the handshake's request %1 within %2 s")
                     .arg(request.GetSequence())
                     .arg(BridgeTimings::Current().readTimeoutMs / 1000.0));
    SetAnswering(false);
    return Outcome::Silent;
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
    // Said once a Connect in the log pane, and at debug level after that.
    emit sigDebugString(QStringLiteral("Client: Connection to %1 opened again, since its answers were out of step "
                                       "with the requests: %2")
                            .arg(Peer(), outOfStep),
                        reopenSaid ? 0 : 1);
    reopenSaid = true;
    QString error;
    if (OpenSocket(error)) {
        const Outcome outcome = Handshake();
        if (outcome != Outcome::NoBridge)
            return IsConnected() && !StopRequested();
        error = NoBridgeText();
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
    LookAtWaiting(sequence, command);
    if (!IsConnected() || StopRequested())
        return NotConnected;
    if (OutOfStep() && !Reopen())
        return NotConnected;
    BridgeTelegram request;
    if (!NextTelegram(command, payload, request)) {
        text.clear();
        return Done;
    }
    // The fresh connection's handshake went unanswered too: the next frame would be its
    // answer, not this request's. The request is still sent, so that a written value reaches
    // the bridge once it reads again; its answer is left behind with the connection.
    const bool inStep = !OutOfStep();
    lastRequestSent = SendFrame(request.GetFrame()) >= 0;
    BridgeTelegram answer;
    const Outcome outcome = inStep ? ReceiveAnswer(request, payload, answer) : Outcome::Silent;
    text = answer.GetPayload();
    switch (outcome) {
    case Outcome::Answered:
        SetAnswering(true);
        return Done;
    case Outcome::Ended:
    case Outcome::NoBridge:
        // The request failed with the connection, and its empty text must not pass for the
        // bridge's answer.
        return NotConnected;
    case Outcome::Silent:
        if (inStep)
            SetAnswering(false);
        break;
    case Outcome::OutOfStep:
        lastRequestOutOfStep = true;
        break;
    }
    lastRequestUnanswered = true;
    return Done;
}

bool TSInterfaceBridge::CarriesKey(const BridgeTelegram& frame, int wanted, int command) const
{
    // Fewer bytes than a header carry no numbers at all.
    return frame.GetFrame().size() >= BridgeTelegram::HeaderSize
           && (!numbersEchoed || frame.GetSequence() == wanted) && (!commandsEchoed || frame.GetCommand() == command);
}

bool TSInterfaceBridge::IsAnswer(const BridgeTelegram& frame, const BridgeTelegram& request,
                                 const QString& payload) const
{
    if (!CarriesKey(frame, request.GetSequence(), request.GetCommand()))
        return false;
    // A bridge read by order alone gives no other way to see that another request's text
    // came, and values read from a loco name would move the displays.
    return request.GetCommand() != CommandControllerValues
           || ValuesAnswer::AnswersRequest(frame.GetPayload(), payload);
}

bool TSInterfaceBridge::IsCopy(const BridgeTelegram& frame, int wanted, int command) const
{
    // By order alone every frame carries every key: a copy cannot be told.
    return (numbersEchoed || commandsEchoed) && CarriesKey(frame, lastAnswer.GetSequence(), lastAnswer.GetCommand())
           && !CarriesKey(frame, wanted, command);
}

void TSInterfaceBridge::LookAtWaiting(int wanted, int command)
{
    if (!BytesWaiting() && input.IsEmpty())
        return;
    if (socket)
        input.Append(socket->readAll());
    QByteArray frame;
    bool junk = false;
    while (TakeFrame(frame, junk)) {
        const BridgeTelegram telegram(frame);
        if (!IsCopy(telegram, wanted, command)) {
            PutOutOfStep(QStringLiteral("answer %1 (command %2) came before request %3 was sent")
                             .arg(telegram.GetSequence())
                             .arg(telegram.GetCommand())
                             .arg(wanted));
            return;
        }
        LogCopy(telegram, wanted);
    }
    if (junk || !input.IsEmpty())
        PutOutOfStep(QStringLiteral("bytes of no whole frame came before request %1 was sent").arg(wanted));
}

TSInterfaceBridge::Outcome TSInterfaceBridge::ReceiveAnswer(const BridgeTelegram& request, const QString& payload,
                                                            BridgeTelegram& answer)
{
    const int waitMs = BridgeTimings::Current().readTimeoutMs;
    const QDeadlineTimer deadline(waitMs);
    int copies = 0;
    QByteArray frame;
    while (ReadFrameBytes(frame, deadline) >= 0) {
        const BridgeTelegram telegram(frame);
        if (IsAnswer(telegram, request, payload)) {
            answer = telegram;
            lastAnswer = telegram;
            return Outcome::Answered;
        }
        if (!IsCopy(telegram, request.GetSequence(), request.GetCommand())) {
            PutOutOfStep(QStringLiteral("answer %1 (command %2) is no answer to request %3 (command %4)")
                             .arg(telegram.GetSequence())
                             .arg(telegram.GetCommand())
                             .arg(request.GetSequence())
                             .arg(request.GetCommand()));
            return Outcome::OutOfStep;
        }
        ++copies;
        LogCopy(telegram, request.GetSequence());
    }
    if (StopRequested() || !IsConnected())
        return Outcome::Ended;
    PutOutOfStep(QStringLiteral("no answer to request %1 within %2 s%3")
                     .arg(request.GetSequence())
                     .arg(waitMs / 1000.0)
                     .arg(copies > 0 ? QStringLiteral(", only copies of the answer before") : QString()));
    // A bridge that sent frames meanwhile answers, only not this request: not silent.
    return copies > 0 ? Outcome::OutOfStep : Outcome::Silent;
}

void TSInterfaceBridge::LogCopy(const BridgeTelegram& copy, int wanted) const
{
    qCDebug(bridgeDebug).noquote().nospace() << socketDescriptor << ": Answer " << copy.GetSequence() << " (command "
                                             << copy.GetCommand() << ") passed over for request " << wanted
                                             << ": a copy of the answer before";
}

void TSInterfaceBridge::PutOutOfStep(const QString& why)
{
    if (outOfStep.isEmpty()) {
        outOfStep = why;
        Log(QStringLiteral("Client: Out of step: %1").arg(why));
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

int TSInterfaceBridge::ReadFrameBytes(QByteArray& frame, const QDeadlineTimer& deadline, bool* junkCame)
{
    // Bytes already here are looked at first: a frame may have come together with the one
    // before. Every wait below ends at the one deadline, so a trickling answer cannot hold the
    // request longer, and looks at the stop flag on its way.
    bool junk = false;
    while (socket && connected && !StopRequested()) {
        input.Append(socket->readAll());
        if (TakeFrame(frame, junk)) {
            qCDebug(bridgeDebug).noquote().nospace() << socketDescriptor << ": Data in: " << QString::fromUtf8(frame);
            if (junkCame)
                *junkCame = junk;
            return frame.size();
        }
        if (junkCame && junk && input.IsEmpty())
            break;
        if (deadline.hasExpired() || socket->state() != QAbstractSocket::ConnectedState)
            break;
        // A frame begun: a short pause lets more of it gather before the next look.
        if (!input.IsEmpty())
            QThread::msleep(quint64(qMin<qint64>(BridgeTimings::Current().bodyPauseMs, deadline.remainingTime())));
        if (socket && socket->bytesAvailable() <= 0)
            socket->waitForReadyRead(Stretch(deadline));
    }
    if (junkCame)
        *junkCame = junk;
    frame.clear();
    return -1;
}

bool TSInterfaceBridge::TakeFrame(QByteArray& frame, bool& junk)
{
    bool dropped = false;
    QByteArray piece;
    BridgeFrameReader::Piece kind;
    while ((kind = input.Next(piece)) == BridgeFrameReader::Piece::Junk)
        dropped = true;
    junk = junk || dropped;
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
