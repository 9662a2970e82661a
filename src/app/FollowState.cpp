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
    return state != State::Stopped && state != State::Lost;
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
    if (next == state)
        return;
    state = next;
    emit sigChanged();
}

void FollowState::Connected()
{
    // The configuration still loaded is the last connection's loco's until the new loco's
    // name has been asked for and its configuration loaded again.
    configured = false;
    Become(State::Waiting);
}

void FollowState::Answering(bool answering, int waitMs)
{
    if (!IsConnected())
        return;
    if (!answering && state != State::NotAnswering) {
        emit sigDebugString(QString("(Client) - %1 does not answer: no answer within %2 s")
                                .arg(ConnectionName())
                                .arg(waitMs / 1000.0),
                            2);
        Become(State::NotAnswering);
    } else if (answering && state == State::NotAnswering) {
        emit sigDebugString(QString("(Client) - %1 answers again").arg(ConnectionName()), 1);
        // Followed again with the data that the answer brings.
        Become(State::Waiting);
    }
}

void FollowState::DataCame()
{
    if (state == State::Waiting || state == State::Following || state == State::NoConfiguration)
        Become(WithData());
}

void FollowState::ConfigurationLoaded(bool loaded)
{
    configured = loaded;
    if (state == State::Following || state == State::NoConfiguration)
        Become(WithData());
}

void FollowState::Stopped()
{
    if (IsConnected())
        emit sigDebugString(QString("(Client) - %1 stopped").arg(ConnectionName()), 1);
    Become(State::Stopped);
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
    Become(State::Lost);
}

void FollowState::ConnectFailed()
{
    emit sigDebugString(QString("(Client) - %1 not connected").arg(interfaceName), 2);
}

QString FollowState::ConnectionName() const
{
    if (peer.isEmpty())
        return interfaceName + " connection";
    return QString("%1 connection to %2").arg(interfaceName, peer);
}

QString FollowState::StatusText(const QString& name) const
{
    if (!IsConnected())
        return QString("%1 not connected").arg(name);
    if (state == State::NotAnswering)
        return QString("%1 not answering").arg(name);
    return QString("%1 connected").arg(name);
}

QStringList FollowState::StatusTexts(const QString& name)
{
    return {QString("%1 not connected").arg(name), QString("%1 connected").arg(name),
            QString("%1 not answering").arg(name)};
}
