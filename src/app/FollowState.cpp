#include "FollowState.h"

FollowState::FollowState(QObject* parent)
    : QObject(parent)
{
}

void FollowState::SetConnection(const QString& name, const QString& address)
{
    interfaceName = name;
    peer = address;
}

bool FollowState::IsConnected() const
{
    return linked && Active();
}

bool FollowState::TrainFollowed() const
{
    return state == State::Following || state == State::NoConfiguration;
}

FollowState::State FollowState::WithData() const
{
    return configKnown && !configured ? State::NoConfiguration : State::Following;
}

void FollowState::Become(State next)
{
    Update(next, valuesRead);
}

void FollowState::Update(State next, bool read)
{
    const bool wasConfigurationFollowed = ConfigurationFollowed();
    const State before = state;
    state = next;
    valuesRead = read;
    if (before != state || wasConfigurationFollowed != ConfigurationFollowed())
        emit sigChanged();
}

void FollowState::Connecting()
{
    linked = false;
    // The configuration still loaded is the last connection's loco's until the new loco's
    // name has been asked for and its configuration loaded again.
    configKnown = false;
    Update(State::Connecting, false);
}

void FollowState::Connected()
{
    if (!Active())
        return;
    const bool wasConnected = IsConnected();
    linked = true;
    // Now connected: Stop ends a connection, and writes go out.
    if (!wasConnected)
        emit sigChanged();
}

void FollowState::AnswerCame()
{
    if (linked && state == State::Connecting)
        Become(State::Waiting);
}

void FollowState::Answering(bool answering, const QString& why)
{
    if (!Active())
        return;
    if (!answering && state != State::NotAnswering) {
        emit sigDebugString(QString("(Client) - %1 does not answer: %2").arg(ConnectionName(), why), 2);
        // What was read before the silence is no longer the train's.
        Update(State::NotAnswering, false);
    } else if (answering && state == State::NotAnswering) {
        emit sigDebugString(QString("(Client) - %1 answers again").arg(ConnectionName()), 1);
        // Followed again with the data that the answers bring.
        Become(linked ? State::Waiting : State::Connecting);
    }
}

void FollowState::DataCame()
{
    if (state == State::Waiting || state == State::Following || state == State::NoConfiguration)
        Become(WithData());
}

void FollowState::ConfiguredValuesCame()
{
    // Values read before the current loco's configuration is known are read by the ids of the
    // configuration of before, which need not be this loco's.
    if (!configKnown)
        return;
    if (state == State::Waiting || state == State::Following || state == State::NoConfiguration)
        Update(state, true);
}

void FollowState::ConfigurationLoaded(bool loaded, bool hasValues)
{
    configKnown = true;
    configured = loaded;
    // The values of a new load are those of the file until the next answer brings them.
    const bool read = loaded && !hasValues;
    if (state == State::Following || state == State::NoConfiguration)
        Update(WithData(), read);
    else
        Update(state, read);
}

void FollowState::Stopped()
{
    if (Active())
        emit sigDebugString(QString("(Client) - %1 stopped").arg(ConnectionName()), 1);
    linked = false;
    Update(State::Stopped, false);
}

// "(Client) - Kestrelink connection to 127.0.0.1:47812 lost: The remote host closed the
// connection", as the connect errors name address and reason.
void FollowState::Lost(const QString& reason)
{
    if (!IsConnected())
        return;
    QString line = QString("(Client) - %1 lost").arg(ConnectionName());
    if (!reason.isEmpty())
        line += ": " + reason;
    emit sigDebugString(line, 2);
    linked = false;
    Update(State::Lost, false);
}

// One line with what was tried and why: "(Client) - Kestrelink not connected: 127.0.0.1:47813:
// Connection refused". A connect that Stop ended was wanted to end.
void FollowState::ConnectFailed(const QString& reason)
{
    if (!Active())
        return;
    QString line = QString("(Client) - %1 not connected").arg(interfaceName);
    if (!reason.isEmpty())
        line += ": " + reason;
    emit sigDebugString(line, 2);
    linked = false;
    Update(State::Stopped, false);
}

// "Value 0.5 for controller 3", "Entered train data \"...\"".
QString FollowState::WrittenWhat(const Job& request)
{
    if (request.type == 12) {
        const int colon = request.text.indexOf(':');
        if (colon > 0)
            return QString("Value %1 for controller %2").arg(request.text.mid(colon + 1), request.text.left(colon));
        return QString("Value \"%1\"").arg(request.text);
    }
    return QString("Entered train data \"%1\"").arg(request.text);
}

// A request that left may have been carried out even when its answer never came: only one that
// never left is said as not written, so that nobody writes a value twice on our word.
void FollowState::WriteFailed(const Job& request, WriteFailure why, int waitMs)
{
    QString line;
    switch (why) {
    case WriteFailure::NotConnected:
        line = QString("(Client) - %1 not written: %2 not connected").arg(WrittenWhat(request), interfaceName);
        break;
    case WriteFailure::Lost:
        line = QString("(Client) - %1 not written: %2 %3 before it was sent")
                   .arg(WrittenWhat(request), ConnectionName(), state == State::Lost ? "lost" : "stopped");
        break;
    case WriteFailure::NoAnswer:
        line = QString("(Client) - %1 perhaps not written: %2 did not answer within %3 s")
                   .arg(WrittenWhat(request), ConnectionName())
                   .arg(waitMs / 1000.0);
        break;
    case WriteFailure::OutOfStep:
        line = QString("(Client) - %1 perhaps not written: %2 sent no answer known to be its own")
                   .arg(WrittenWhat(request), ConnectionName());
        break;
    case WriteFailure::LostAfterSent:
        line = QString("(Client) - %1 perhaps not written: %2 %3 after it was sent, before its answer came")
                   .arg(WrittenWhat(request), ConnectionName(), state == State::Lost ? "lost" : "stopped");
        break;
    }
    emit sigDebugString(line, 2);
}

QString FollowState::ConnectionName() const
{
    if (peer.isEmpty())
        return interfaceName + " connection";
    return QString("%1 connection to %2").arg(interfaceName, peer);
}

QString FollowState::StatusText(const QString& name) const
{
    switch (state) {
    case State::NotAnswering:
        // Also while connecting: a bridge that has never answered is not called connected.
        return QString("%1 not answering").arg(name);
    case State::Connecting:
        // The address, not the name: the bar is narrow, and only the bridge has an address.
        return peer.isEmpty() ? QString("%1 connecting").arg(name) : QString("Connecting to %1").arg(peer);
    case State::Stopped:
    case State::Lost:
        return QString("%1 not connected").arg(name);
    default:
        return QString("%1 connected").arg(name);
    }
}

QStringList FollowState::StatusTexts(const QString& name, const QString& address)
{
    return {QString("%1 not connected").arg(name), QString("%1 connected").arg(name),
            QString("%1 not answering").arg(name), QString("%1 connecting").arg(name),
            QString("Connecting to %1").arg(address)};
}
