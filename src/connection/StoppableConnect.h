#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

class QDeadlineTimer;
class QHostAddress;

// Connects a TCP socket of the system's to `host`:`port` by `deadline`, never blocking for more
// than `stretchMs` at a time and asking `stopped` between the stretches. Qt's own wait for a
// connect gives the connect up when it runs out, so it cannot wait in stretches, and a
// connecting QTcpSocket tells its descriptor to no one; the connected descriptor is handed to
// QAbstractSocket::setSocketDescriptor, which owns it from then on. -1 when no connection was
// made, with the reason in `error` ("stopped" when `stopped` said so).
qintptr StoppableConnect(const QHostAddress& host, quint16 port, const QDeadlineTimer& deadline, int stretchMs,
                         const std::function<bool()>& stopped, QString& error);
