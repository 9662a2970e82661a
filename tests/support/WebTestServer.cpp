/*
 * Serves scripted HTTP or HTTPS answers on loopback. Each connection's bytes gather in a
 * per-socket buffer until TakeRequest finds a whole request. That request is recorded and, unless
 * the server is silent, answered by Reply, which closes the connection; on disconnect the buffer
 * is dropped and the socket is deleted later.
 */
#include "WebTestServer.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>

namespace {
// Requests of the program are a few hundred bytes; anything far larger is a runaway.
const int maxRequestSize = 1 << 20;

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    // A missing certificate file ends the test process at once rather than serving without it.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("test certificate missing: %s", qPrintable(path));
    return file.readAll();
}

QByteArray ReasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    default: return "Status";
    }
}
}

WebTestServer::WebTestServer(Mode mode, QObject* parent)
    : QTcpServer(parent)
    , mode(mode)
{
}

bool WebTestServer::Start()
{
    // Port 0 lets the system choose a free port; BaseUrl reads it back through serverPort().
    return listen(QHostAddress::LocalHost, 0);
}

QString WebTestServer::BaseUrl() const
{
    const QString scheme = mode == Mode::Http ? "http" : "https";
    return QString("%1://127.0.0.1:%2").arg(scheme).arg(serverPort());
}

void WebTestServer::AddAnswer(const QByteArray& body, int status)
{
    answers.enqueue({status, body, QByteArray()});
}

void WebTestServer::AddRedirect(const QByteArray& location, int status)
{
    answers.enqueue({status, QByteArray(), location});
}

void WebTestServer::AddPathAnswer(const QByteArray& path, const QByteArray& body, int status,
                                  const QByteArray& location)
{
    pathAnswers.insert(path, {status, body, location});
}

void WebTestServer::TrustTestCertificate()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificates(QSslCertificate::fromData(ReadFile(LOKARION_TEST_CERT_DIR "/cert.pem")));
    QSslConfiguration::setDefaultConfiguration(configuration);
}

QString WebTestServer::UnreachableBaseUrl()
{
    // A port that was free a moment ago and that nobody listens on any more.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QString("http://127.0.0.1:%1").arg(port);
}

void WebTestServer::incomingConnection(qintptr descriptor)
{
    QTcpSocket* socket = nullptr;
    if (mode != Mode::Http) {
        // Https reads cert.pem and key.pem from the certificate folder, and HttpsUntrusted reads
        // untrusted-cert.pem and untrusted-key.pem; the key is read as an elliptic-curve key.
        const QString prefix = QString(LOKARION_TEST_CERT_DIR) + (mode == Mode::Https ? "/" : "/untrusted-");
        auto* secure = new QSslSocket(this);
        secure->setSocketDescriptor(descriptor);
        secure->setLocalCertificate(QSslCertificate(ReadFile(prefix + "cert.pem")));
        secure->setPrivateKey(QSslKey(ReadFile(prefix + "key.pem"), QSsl::Ec));
        secure->startServerEncryption();
        socket = secure;
    } else {
        socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
    }
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        buffers.remove(socket);
        socket->deleteLater();
    });
}

void WebTestServer::OnReadyRead(QTcpSocket* socket)
{
    // Bytes may arrive in pieces, so they accumulate per socket until a request is complete.
    QByteArray& buffer = buffers[socket];
    buffer += socket->readAll();
    if (buffer.size() > maxRequestSize) {
        socket->abort();
        return;
    }
    RecordedRequest request;
    // At most one request is taken per readyRead; any bytes after it stay in the buffer.
    if (!TakeRequest(&buffer, &request))
        return;
    requests.append(request);
    if (!silent)
        Reply(socket, request.path);
}

bool WebTestServer::TakeRequest(QByteArray* buffer, RecordedRequest* request) const
{
    // No blank line yet means the header is incomplete, so it waits for more bytes.
    const int headerEnd = buffer->indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return false;
    const QList<QByteArray> lines = buffer->left(headerEnd).split('\n');
    // The lines were split on '\n', so trimming drops the '\r'. For example, "GET /a?b=1 HTTP/1.1"
    // gives method GET and path /a?b=1.
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request->method = requestLine.value(0);
    request->path = requestLine.value(1);
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines.at(i).indexOf(':');
        // A line without a colon, or one that starts with a colon, is skipped.
        if (colon > 0)
            request->headers.insert(lines.at(i).left(colon).trimmed().toLower(), lines.at(i).mid(colon + 1).trimmed());
    }
    // A missing or unreadable Content-Length counts as no body. Example: a header ending at 40
    // puts the body at 44, so Content-Length 10 needs 54 buffered bytes.
    const int bodyLength = request->headers.value("content-length", "0").toInt();
    const int bodyStart = headerEnd + 4;
    if (buffer->size() < bodyStart + bodyLength)
        return false;
    request->body = buffer->mid(bodyStart, bodyLength);
    buffer->remove(0, bodyStart + bodyLength);
    return true;
}

void WebTestServer::Reply(QTcpSocket* socket, const QByteArray& path)
{
    // A path answer wins and stays for later requests. Otherwise the next queued answer is used
    // up, or a 404 with an empty body is sent when the queue is empty.
    const auto bound = pathAnswers.constFind(path);
    const Answer answer = bound != pathAnswers.constEnd() ? *bound
        : answers.isEmpty()                               ? Answer{404, QByteArray(), QByteArray()}
                                                          : answers.dequeue();
    QByteArray response = "HTTP/1.1 " + QByteArray::number(answer.status) + " " + ReasonPhrase(answer.status) + "\r\n";
    if (!answer.location.isEmpty())
        response += "Location: " + answer.location + "\r\n";
    response += "Content-Type: text/plain; charset=utf-8\r\n";
    response += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    response += "Connection: close\r\n\r\n";
    response += answer.body;
    socket->write(response);
    // Disconnects once the queued bytes are written, matching the Connection: close header.
    socket->disconnectFromHost();
}
