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
    return linked && state != State::Stopped && state != State::Lost;
}

bool FollowState::TrainFollowed() const
{
    return state == State::Following || state == State::NoConfiguration;
}

FollowState::State FollowState::WithData() const
{
    return configured ? State::Following : State::NoConfiguration;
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
    Update(State::Connecting, false);
}

void FollowState::Connected()
{
    // The configuration still loaded is the last connection's loco's until the new loco's
    // name has been asked for and its configuration loaded again.
    configured = false;
    const bool wasConnected = IsConnected();
    linked = true;
    // A handshake that went unanswered: nothing has answered yet.
    const State next = state == State::NotAnswering ? State::NotAnswering : State::Waiting;
    const State before = state;
    Update(next, false);
    // Still not answering, but now connected: Stop is offered.
    if (before == next && !wasConnected)
        emit sigChanged();
}

void FollowState::Answering(bool answering, int waitMs)
{
    if (state == State::Stopped || state == State::Lost)
        return;
    if (!answering && state != State::NotAnswering) {
        emit sigDebugString(QString("(Client) - %1 does not answer: no answer within %2 s")
                                .arg(ConnectionName())
                                .arg(waitMs / 1000.0),
                            2);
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
    if (state == State::Waiting || state == State::Following || state == State::NoConfiguration)
        Update(state, true);
}

void FollowState::ConfigurationLoaded(bool loaded, bool hasValues)
{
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
    if (IsConnected())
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

void FollowState::ConnectFailed()
{
    emit sigDebugString(QString("(Client) - %1 not connected").arg(interfaceName), 2);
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

void FollowState::WriteFailed(const Job& request, WriteFailure why, int waitMs)
{
    QString line;
    switch (why) {
    case WriteFailure::NotConnected:
        line = QString("(Client) - %1 not written: %2 not connected").arg(WrittenWhat(request), interfaceName);
        break;
    case WriteFailure::Lost:
        line = QString("(Client) - %1 not written: %2 lost on the way").arg(WrittenWhat(request), ConnectionName());
        break;
    case WriteFailure::NoAnswer:
        // Sent, but nothing says that the simulator took it.
        line = QString("(Client) - %1 perhaps not written: %2 did not answer within %3 s")
                   .arg(WrittenWhat(request), ConnectionName())
                   .arg(waitMs / 1000.0);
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
    // Also while connecting: a bridge that has never answered is not called connected.
    if (state == State::NotAnswering)
        return QString("%1 not answering").arg(name);
    if (!IsConnected())
        return QString("%1 not connected").arg(name);
    return QString("%1 connected").arg(name);
}

QStringList FollowState::StatusTexts(const QString& name)
{
    return {QString("%1 not connected").arg(name), QString("%1 connected").arg(name),
            QString("%1 not answering").arg(name)};
}
