#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QQueue>
#include <QTcpServer>

class QTcpSocket;

// A request as the test web server received it.
struct RecordedRequest
{
    QByteArray method;
    QByteArray path;                       // with the query
    QMap<QByteArray, QByteArray> headers;  // names in lower case
    QByteArray body;
};

// A real HTTP or HTTPS server on 127.0.0.1 for tests of the web requests: it records every
// request and answers each with the next scripted answer (404 with an empty body when the
// script has run out), then closes the connection. Runs in the test's own thread: the code
// under test waits in local event loops, which serve the server too.
class WebTestServer : public QTcpServer
{
    Q_OBJECT
public:
    // HttpsUntrusted presents a certificate that nothing trusts, as an impostor would.
    enum class Mode { Http, Https, HttpsUntrusted };

    explicit WebTestServer(Mode mode = Mode::Http, QObject* parent = nullptr);

    // Listens on a free port; false when it could not.
    bool Start();
    // "http://127.0.0.1:<port>" or "https://127.0.0.1:<port>".
    QString BaseUrl() const;

    void AddAnswer(const QByteArray& body, int status = 200);
    // Answers the next request with a redirect to `location`.
    void AddRedirect(const QByteArray& location, int status = 302);
    // Answers every request for `path` (as sent, with its query) with `body` and `status`, or
    // with a redirect to `location` when one is given, however often it is asked; other
    // paths take the next answer of the queue.
    void AddPathAnswer(const QByteArray& path, const QByteArray& body, int status = 200,
                       const QByteArray& location = QByteArray());
    // While silent, requests are recorded and never answered (a server that hangs).
    void SetSilent(bool silent) { this->silent = silent; }
    QList<RecordedRequest> Requests() const { return requests; }
    void ClearRequests() { requests.clear(); }

    // Makes the test certificate trusted by every TLS connection this process makes from now
    // on, besides the system's own authorities. For the test process only.
    static void TrustTestCertificate();
    // A base address at which nothing listens (connections are refused).
    static QString UnreachableBaseUrl();

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void OnReadyRead(QTcpSocket* socket);
    bool TakeRequest(QByteArray* buffer, RecordedRequest* request) const;
    void Reply(QTcpSocket* socket, const QByteArray& path);

    Mode mode;
    QList<RecordedRequest> requests;
    struct Answer
    {
        int status;
        QByteArray body;
        QByteArray location;
    };
    QQueue<Answer> answers;
    QHash<QByteArray, Answer> pathAnswers;
    bool silent = false;
    QHash<QTcpSocket*, QByteArray> buffers;
};
