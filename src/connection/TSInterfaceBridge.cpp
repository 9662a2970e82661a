#include "TSInterfaceBridge.h"

#include "BridgeTimings.h"
#include "ControllerListAnswer.h"
#include "StoppableConnect.h"
#include "LocoNameAnswer.h"
#include "TrainDataAnswer.h"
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
    reopenSaidMs = -1;
    reopens.clear();
    clock.start();
    sinceAnswer.start();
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
    ForgetConnection();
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

void TSInterfaceBridge::ForgetConnection()
{
    input.Clear();
    bytesBeforeRequest = 0;
    trail.Clear();
    owed.clear();
}

TSInterfaceBridge::Outcome TSInterfaceBridge::Handshake()
{
    // Failures here do not fail the connect: the next requests show whether the bridge works.
    // A server name that does not come ends the handshake: the connection owes its answer, and
    // the next request opens a fresh one.
    const BridgeTimings timings = BridgeTimings::Current();
    BridgeTelegram answer;
    const Outcome outcome = HandshakeRequest(CommandServerName, QStringLiteral("Get Server name"), answer);
    if (outcome != Outcome::Answered)
        return outcome;
    if (!Pause(timings.handshakePauseMs))
        return Outcome::Ended;
    BridgeTelegram request;
    if (NextTelegram(CommandClientName, QString::fromLatin1(clientName), request))
        SendFrame(request.GetFrame());
    if (!Pause(timings.handshakePauseMs))
        return Outcome::Ended;
    if (HandshakeRequest(CommandClientId, QStringLiteral("Get ClientID"), answer) == Outcome::Answered)
        Log(QStringLiteral("Client: ID: %1").arg(answer.GetPayload()));
    return StopRequested() ? Outcome::Ended : Outcome::Answered;
}

TSInterfaceBridge::Outcome TSInterfaceBridge::HandshakeRequest(int command, const QString& payload,
                                                               BridgeTelegram& answer)
{
    BridgeTelegram request;
    if (!NextTelegram(command, payload, request))
        return Outcome::Ended;
    PassOverWaiting(request);
    const Outcome outcome = Exchange(request, payload, answer);
    // The handshake's waits count as any other: silence from the start is said after one.
    if (outcome == Outcome::Silent || outcome == Outcome::OutOfStep)
        AnswerMissed(request, MissText(outcome));
    return outcome;
}

void TSInterfaceBridge::TakeInWaiting()
{
    if (!socket)
        return;
    if (socket->bytesAvailable() <= 0)
        socket->waitForReadyRead(0);
    // The look may have found the connection closed, and so released the socket.
    if (socket)
        input.Append(socket->readAll());
}

void TSInterfaceBridge::PassOverWaiting(const BridgeTelegram& request)
{
    TakeInWaiting();
    QByteArray frame;
    bool stale = false;
    bool junk = false;
    bytesBeforeRequest = 0;
    while (TakeFrame(frame, stale, junk)) {
        const BridgeTelegram telegram(frame);
        LogPassedOver(telegram, request.GetSequence(), QStringLiteral("it came before the request left"));
        trail.KeepBefore(telegram, request);
    }
    // What is left is the start of a frame, all of it here before the request.
    bytesBeforeRequest = input.Size();
}

bool TSInterfaceBridge::Reopen()
{
    const qint64 now = clock.elapsed();
    while (!reopens.isEmpty() && now - reopens.first() >= 60000)
        reopens.removeFirst();
    reopens << now;
    // In the pane at most once a minute, with how many there were; in the debug lines always.
    const bool say = reopenSaidMs < 0 || now - reopenSaidMs >= 60000;
    if (say)
        reopenSaidMs = now;
    const QString count = reopens.size() > 1
                              ? QStringLiteral(" (%1 times in the last minute)").arg(reopens.size())
                              : QString();
    emit sigDebugString(QStringLiteral("Client: Connection to %1 opened again%2, since an answer on it may still "
                                       "come and would be taken for the next request's: %3")
                            .arg(Peer(), count, owed),
                        say ? 1 : 0);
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
    // The request as it will leave, but for a fresh connection's handshake before it.
    PassOverWaiting(BridgeTelegram(command, sequence, QString()));
    if (!IsConnected() || StopRequested())
        return NotConnected;
    if (!owed.isEmpty()) {
        if (!Reopen())
            return NotConnected;
        // What the fresh connection's handshake left behind came before this request too.
        PassOverWaiting(BridgeTelegram(command, sequence, QString()));
        if (!IsConnected() || StopRequested())
            return NotConnected;
    }
    BridgeTelegram request;
    if (!NextTelegram(command, payload, request)) {
        text.clear();
        return Done;
    }
    if (!owed.isEmpty()) {
        // The fresh connection's handshake went unanswered too: the next frame would be its
        // answer, not this request's. The request is still sent, so that a written value
        // reaches the bridge once it reads again; its answer is left with the connection.
        lastRequestSent = SendFrame(request.GetFrame()) >= 0;
        lastRequestUnanswered = IsConnected();
        text.clear();
        if (!IsConnected() || StopRequested())
            return NotConnected;
        AnswerMissed(request, QStringLiteral("its fresh connection still owes an answer: %1").arg(owed));
        return Done;
    }
    BridgeTelegram answer;
    const Outcome outcome = Exchange(request, payload, answer);
    // `text` may be `payload`: only now is it the answer.
    text = outcome == Outcome::Answered ? answer.GetPayload() : QString();
    switch (outcome) {
    case Outcome::Answered:
        AnswerTaken();
        return Done;
    case Outcome::Ended:
    case Outcome::NoBridge:
        // The request failed with the connection, and its empty text must not pass for the
        // bridge's answer.
        return NotConnected;
    case Outcome::Misshapen:
        lastRequestOutOfStep = true;
        AnswerMissed(request, QStringLiteral("its answer is not shaped as one: \"%1\"").arg(answer.GetPayload().left(80)));
        break;
    case Outcome::OutOfStep:
        lastRequestOutOfStep = true;
        [[fallthrough]];
    case Outcome::Silent:
        AnswerMissed(request, MissText(outcome));
        break;
    }
    lastRequestUnanswered = true;
    return Done;
}

TSInterfaceBridge::Outcome TSInterfaceBridge::Exchange(const BridgeTelegram& request, const QString& payload,
                                                       BridgeTelegram& answer)
{
    lastRequestSent = SendFrame(request.GetFrame()) >= 0;
    const QDeadlineTimer deadline(BridgeTimings::Current().readTimeoutMs);
    // Frames that came after the request left, passed over for what the connection had shown.
    bool passedOver = false;
    int shownBy = 0;
    bool junkCame = false;
    QByteArray frame;
    bool stale = false;
    while (ReadFrameBytes(frame, deadline, &stale, &junkCame) >= 0) {
        const BridgeTelegram telegram(frame);
        int by = 0;
        QString why = stale ? QStringLiteral("it had begun before the request left")
                            : trail.PassedOver(telegram, request, by);
        const bool shaped = !why.isEmpty() || HasShape(telegram.GetPayload(), request, payload);
        if (!shaped)
            why = trail.PassedOverUnshaped(telegram, by);
        if (why.isEmpty()) {
            trail.Take(telegram, request);
            answer = telegram;
            return shaped ? Outcome::Answered : Outcome::Misshapen;
        }
        if (stale) {
            trail.KeepBefore(telegram, request);
        } else {
            trail.Keep(telegram, by, true);
            shownBy |= by;
            passedOver = true;
        }
        LogPassedOver(telegram, request.GetSequence(), why);
    }
    // A frame passed over as the request before's late answer may have been this one's,
    // numbered otherwise now; after a copy, or the late answer of a request whose number or
    // command it carries, this one's may still come.
    const bool answerMayHaveCome = BridgeAnswerTrail::MayHaveBeenTheAnswer(shownBy);
    return WaitRanOut(request, passedOver, answerMayHaveCome, junkCame, shownBy);
}

TSInterfaceBridge::Outcome TSInterfaceBridge::WaitRanOut(const BridgeTelegram& request, bool framesCame,
                                                         bool answerMayHaveCome, bool junkCame, int shownBy)
{
    // A peer whose first bytes are no frames is no bridge, whether it stays or closes.
    if (junkCame && trail.IsEmpty() && !framesCame && !input.HoldsFrameBegun() && !StopRequested())
        return Outcome::NoBridge;
    if (StopRequested() || !IsConnected())
        return Outcome::Ended;
    if (trail.WaitRanOut(request, shownBy))
        Log(QStringLiteral("Client: A frame passed over for request %1 may have been its answer: the bridge's "
                           "answers are taken by their order until their numbers and commands show otherwise")
                .arg(request.GetSequence()));
    if (input.HoldsFrameBegun())
        owed = QStringLiteral("half of a frame had come when the wait for request %1 ran out after %2")
                   .arg(request.GetSequence())
                   .arg(WaitText());
    else if (!trail.NumbersEcho(request.GetCommand()) && !answerMayHaveCome)
        owed = QStringLiteral("no answer to request %1 within %2").arg(request.GetSequence()).arg(WaitText());
    return framesCame ? Outcome::OutOfStep : Outcome::Silent;
}

bool TSInterfaceBridge::HasShape(const QString& text, const BridgeTelegram& request, const QString& payload) const
{
    switch (request.GetCommand()) {
    case CommandTrainData:
        return TrainDataAnswer::IsTrainData(text);
    case CommandControllerValues:
        return ValuesAnswer::AnswersRequest(text, payload);
    case CommandControllerList:
        return ControllerListAnswer::IsControllerList(text);
    case CommandLocoName:
        return LocoNameAnswer::IsLocoName(text);
    default:
        return true;
    }
}

void TSInterfaceBridge::LogPassedOver(const BridgeTelegram& frame, int wanted, const QString& why) const
{
    qCDebug(bridgeDebug).noquote().nospace() << socketDescriptor << ": Frame " << frame.GetSequence() << " (command "
                                             << frame.GetCommand() << ") passed over for request " << wanted << ": "
                                             << why;
}

void TSInterfaceBridge::AnswerTaken()
{
    sinceAnswer.start();
    SetAnswering(true);
}

QString TSInterfaceBridge::MissText(Outcome outcome) const
{
    const QString waited = WaitText();
    if (outcome == Outcome::OutOfStep)
        return QStringLiteral("none of the frames that came within %1 was its answer").arg(waited);
    return input.HoldsFrameBegun() ? QStringLiteral("only part of a frame came within %1").arg(waited)
                                   : QStringLiteral("nothing came within %1").arg(waited);
}

QString TSInterfaceBridge::WaitText()
{
    return QStringLiteral("%1 s").arg(BridgeTimings::Current().readTimeoutMs / 1000.0);
}

void TSInterfaceBridge::AnswerMissed(const BridgeTelegram& request, const QString& why)
{
    Log(QStringLiteral("Client: No answer to request %1 (command %2): %3")
            .arg(request.GetSequence())
            .arg(request.GetCommand())
            .arg(why));
    // Silence and answers out of step alike: no data for one wait is not answering.
    if (!sinceAnswer.isValid() || sinceAnswer.elapsed() >= BridgeTimings::Current().readTimeoutMs)
        SetAnswering(false, why);
}

void TSInterfaceBridge::SetAnswering(bool value, const QString& why)
{
    if (value == answering)
        return;
    answering = value;
    // The next trouble's first fresh connection is said again.
    if (value)
        reopenSaidMs = -1;
    emit sigAnswering(value, why);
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

int TSInterfaceBridge::ReadFrameBytes(QByteArray& frame, const QDeadlineTimer& deadline, bool* stale, bool* junk)
{
    // Bytes already here are looked at first: a frame may have come together with the one
    // before. Every wait below ends at the one deadline, so a trickling answer cannot hold the
    // request longer, and looks at the stop flag on its way.
    bool begunBefore = false;
    bool junkHere = false;
    int count = -1;
    while (socket && connected && !StopRequested()) {
        input.Append(socket->readAll());
        if (TakeFrame(frame, begunBefore, junkHere)) {
            qCDebug(bridgeDebug).noquote().nospace() << socketDescriptor << ": Data in: " << QString::fromUtf8(frame);
            count = frame.size();
            break;
        }
        if (deadline.hasExpired() || socket->state() != QAbstractSocket::ConnectedState)
            break;
        // A frame begun: a short pause lets more of it gather before the next look.
        if (!input.IsEmpty())
            QThread::msleep(quint64(qMin<qint64>(BridgeTimings::Current().bodyPauseMs, deadline.remainingTime())));
        if (socket && socket->bytesAvailable() <= 0)
            socket->waitForReadyRead(Stretch(deadline));
    }
    if (stale)
        *stale = begunBefore;
    if (junk)
        *junk = *junk || junkHere;
    if (count < 0)
        frame.clear();
    return count;
}

bool TSInterfaceBridge::TakeFrame(QByteArray& frame, bool& stale, bool& junk)
{
    bool dropped = false;
    QByteArray piece;
    BridgeFrameReader::Piece kind;
    while ((kind = input.Next(piece)) == BridgeFrameReader::Piece::Junk) {
        dropped = true;
        bytesBeforeRequest = qMax(0, bytesBeforeRequest - piece.size());
    }
    junk = junk || dropped;
    if (kind == BridgeFrameReader::Piece::Frame) {
        // Its "@" was here before the request left.
        stale = bytesBeforeRequest > 0;
        bytesBeforeRequest = qMax(0, bytesBeforeRequest - piece.size());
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
