/*
 * Opens a non-blocking TCP connection itself, so that the wait for it can be cut into short
 * stretches. SocketAddress builds the address, the platform helpers make the socket non-blocking
 * and wait for the connect to end, and ConnectError reads how it ended. Every path that yields no
 * connection closes the descriptor and returns -1.
 */
#include "StoppableConnect.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <cstring>

#ifdef Q_OS_WIN
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {
#ifdef Q_OS_WIN
// Winsock counts its users; Qt's may not have started it yet.
struct Winsock
{
    Winsock()
    {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
    }
    ~Winsock() { WSACleanup(); }
};
using Descriptor = SOCKET;
const Descriptor noDescriptor = INVALID_SOCKET;
int LastError() { return WSAGetLastError(); }
bool ConnectGoesOn(int error) { return error == WSAEWOULDBLOCK; }
void Close(Descriptor descriptor) { closesocket(descriptor); }

bool MakeNonBlocking(Descriptor descriptor)
{
    u_long on = 1;
    return ioctlsocket(descriptor, FIONBIO, &on) == 0;
}

// Whether the connect has come to an end, well or not, within `ms`.
bool ConnectEnded(Descriptor descriptor, int ms)
{
    fd_set writable;
    fd_set failed;
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    FD_SET(descriptor, &writable);
    FD_SET(descriptor, &failed);
    // Split for select: 1500 ms gives 1 second and 500000 microseconds.
    timeval wait{ms / 1000, (ms % 1000) * 1000};
    // Winsock ignores the first argument; a connect that succeeds marks the socket writable, and
    // one that fails puts it in the failed set, so either counts as an end.
    return select(0, nullptr, &writable, &failed, &wait) > 0;
}
#else
using Descriptor = int;
const Descriptor noDescriptor = -1;
int LastError() { return errno; }
// A signal that interrupts connect leaves the connect going on in the background, so EINTR is
// waited out like EINPROGRESS.
bool ConnectGoesOn(int error) { return error == EINPROGRESS || error == EINTR; }
void Close(Descriptor descriptor) { ::close(descriptor); }

bool MakeNonBlocking(Descriptor descriptor)
{
    const int flags = fcntl(descriptor, F_GETFL);
    // The descriptor is also kept from passing to child processes started with exec.
    return flags >= 0 && fcntl(descriptor, F_SETFL, flags | O_NONBLOCK) == 0
           && fcntl(descriptor, F_SETFD, FD_CLOEXEC) == 0;
}

bool ConnectEnded(Descriptor descriptor, int ms)
{
    pollfd watched{descriptor, POLLOUT, 0};
    // Only POLLOUT is asked for; a failed connect still shows up as POLLERR or POLLHUP, so any
    // positive count means the connect ended.
    return poll(&watched, 1, ms) > 0;
}
#endif

// The socket address of `host`:`port`; its size, 0 for an address of neither kind.
int SocketAddress(const QHostAddress& host, quint16 port, sockaddr_storage& address)
{
    std::memset(&address, 0, sizeof(address));
    if (host.protocol() == QAbstractSocket::IPv4Protocol) {
        auto* ipv4 = reinterpret_cast<sockaddr_in*>(&address);
        ipv4->sin_family = AF_INET;
        ipv4->sin_port = htons(port);
        ipv4->sin_addr.s_addr = htonl(host.toIPv4Address());
        return int(sizeof(sockaddr_in));
    }
    if (host.protocol() == QAbstractSocket::IPv6Protocol) {
        auto* ipv6 = reinterpret_cast<sockaddr_in6*>(&address);
        ipv6->sin6_family = AF_INET6;
        ipv6->sin6_port = htons(port);
        const Q_IPV6ADDR bytes = host.toIPv6Address();
        std::memcpy(&ipv6->sin6_addr, &bytes, sizeof(bytes));
        ipv6->sin6_scope_id = host.scopeId().toUInt();
        return int(sizeof(sockaddr_in6));
    }
    return 0;
}

// The connect's own error once it has ended: 0 when it connected.
int ConnectError(Descriptor descriptor)
{
    int error = 0;
    socklen_t size = sizeof(error);
    // Should the query itself fail, its own error stands for the connect's.
    if (getsockopt(descriptor, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size) != 0)
        return LastError();
    return error;
}
}

qintptr StoppableConnect(const QHostAddress& host, quint16 port, const QDeadlineTimer& deadline, int stretchMs,
                         const std::function<bool()>& stopped, QString& error)
{
#ifdef Q_OS_WIN
    const Winsock winsock;
#endif
    sockaddr_storage address;
    const int addressSize = SocketAddress(host, port, address);
    if (addressSize == 0) {
        error = QStringLiteral("not an IP address: %1").arg(host.toString());
        return -1;
    }
    const Descriptor descriptor = socket(address.ss_family, SOCK_STREAM, IPPROTO_TCP);
    if (descriptor == noDescriptor || !MakeNonBlocking(descriptor)) {
        error = qt_error_string(LastError());
        if (descriptor != noDescriptor)
            Close(descriptor);
        return -1;
    }
    int result = 0;
    // A connect that succeeds at once leaves result at 0 and skips the wait.
    if (connect(descriptor, reinterpret_cast<const sockaddr*>(&address), socklen_t(addressSize)) != 0) {
        result = LastError();
        while (ConnectGoesOn(result)) {
            if (stopped()) {
                error = QStringLiteral("stopped");
                break;
            }
            if (deadline.hasExpired()) {
                error = QStringLiteral("Socket operation timed out");
                break;
            }
            // Each wait is the smaller of the time left and one stretch: 2500 ms left with
            // stretchMs 200 waits 200, and 50 ms left waits 50. A wait that runs out leaves result
            // unchanged, so the loop checks stop and deadline again.
            const int ms = int(qBound<qint64>(0, deadline.remainingTime(), stretchMs));
            if (ConnectEnded(descriptor, ms))
                result = ConnectError(descriptor);
        }
        // After a stop or a timeout, result still holds the in-progress code, so the text set in
        // the loop stays.
        if (result != 0 && !ConnectGoesOn(result))
            error = qt_error_string(result);
    }
    if (result != 0) {
        Close(descriptor);
        return -1;
    }
    return qintptr(descriptor);
}
