/*
 * Runs WebServiceChecks against two local test servers. The version check sends a GET to the plain
 * HTTP server named by the settings' url/host. The login check POSTs a form to the fixed HTTPS web
 * base. init gives every test function fresh settings and a fresh checks object. The log callback
 * records each line as "level|text" in logLines, and ModalBoxAnswerer captures each message box as
 * "title|text". initTestCase sets the fixed web base, and loginCheckFailures changes it for one
 * call and then puts it back.
 */
#include "AppSettings.h"
#include "DebugOutputCapture.h"
#include "ModalBoxAnswerer.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "WebServiceChecks.h"
#include "WebTestHooks.h"
#include "WebTestServer.h"

#include <QWidget>

namespace {
// The path the version check must request, relative to the url/host base.
const QByteArray versionPath = "/jdownloads/Lokarion/VersionsInfo/version_lokarion.txt";
const QByteArray loginPath = "/index.php?option=com_velmora&view=checklogins";
// Holds characters that form encoding has to escape, so the expected request body shows each one
// escaped.
const QString secretHash = "s=cret+hash%&";
}

class TestWebServiceChecks : public QObject
{
    Q_OBJECT

private:
    // Version requests go to the plain server and login requests to the HTTPS one, so each test
    // counts requests on one server only.
    WebTestServer http{WebTestServer::Mode::Http};
    WebTestServer https{WebTestServer::Mode::Https};
    QWidget window;
    QStringList logLines;
    std::unique_ptr<AppSettings> settings;
    // checks is built with settings.get(), so MakeChecks releases checks before settings and it
    // never outlives the object that pointer names.
    std::unique_ptr<WebServiceChecks> checks;

    void MakeChecks(const QString& urlHost)
    {
        checks.reset();
        settings.reset();
        // The user name holds a space, '&' and '=' so that the login body shows all three encoded.
        TestSettingsFile::Write({{"url/host", urlHost}, {"user/name", "Anna & Bernd=Zug"}});
        settings = std::make_unique<AppSettings>();
        // The hash is set through SetUserHash, not through the settings file.
        settings->SetUserHash(secretHash);
        logLines.clear();
        // Joins level and text, e.g. level 3 with "(Main) - version check failed" becomes
        // "3|(Main) - version check failed", the form every expected log line uses.
        checks = std::make_unique<WebServiceChecks>(settings.get(), &window, [this](const QString& text, int level) {
            logLines << QString("%1|%2").arg(level).arg(text);
        });
    }

private slots:
    void initTestCase()
    {
        // The certificate is trusted before the servers start so that login requests to the HTTPS
        // server pass the TLS check; the impostor in loginCheckFailures uses its own untrusted
        // mode.
        WebTestServer::TrustTestCertificate();
        QVERIFY(http.Start());
        QVERIFY(https.Start());
        // Login requests go to this base in every test unless a test sets another one for a while.
        SetFixedWebBaseForTests(https.BaseUrl());
    }

    void init()
    {
        http.ClearRequests();
        https.ClearRequests();
        // Each test function starts with empty request records and checks aimed at the plain
        // server.
        MakeChecks(http.BaseUrl());
    }

    void versionCheck_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("fromMenu");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QStringList>("boxes");
        // %1 is filled with the served text as it is, trailing newline included, so the rows
        // compare boxes with startsWith.
        const QString newBox = "Lokarion Versionscheck|New version available - v%1\nPlease download and install new version";
        // A newer version gives a box only when the check was started from the menu; at start-up
        // there is only the log line.
        QTest::newRow("newer from the menu") << QByteArray("1.1.1.282\n") << 200 << true
                                            << "3|(Main) - new version available - v1.1.1.282\n"
                                            << QStringList{newBox.arg("1.1.1.282\n")};
        QTest::newRow("newer at start-up") << QByteArray("1.1.1.282\n") << 200 << false
                                          << "3|(Main) - new version available - v1.1.1.282\n" << QStringList();
        QTest::newRow("newer minor, fewer digits") << QByteArray("1.1.2.0") << 200 << true
                                                  << "3|(Main) - new version available - v1.1.2.0"
                                                  << QStringList{newBox.arg("1.1.2.0")};
        QTest::newRow("equal") << QByteArray("1.1.1.279") << 200 << true << "3|(Main) - this version is up to date"
                               << QStringList();
        QTest::newRow("older") << QByteArray("1.1.1.9\r\n") << 200 << true << "3|(Main) - this version is up to date"
                               << QStringList();
        // Text that is not a version, and an empty body, both end as a failed check with no box.
        QTest::newRow("garbage") << QByteArray("<html>moved</html>") << 200 << true
                                 << "3|(Main) - version check failed" << QStringList();
        QTest::newRow("empty") << QByteArray() << 200 << true << "3|(Main) - version check failed" << QStringList();
        // A 404 gives an error box even at start-up, unlike the newer-version case, and the box
        // and the log both carry the network error code.
        QTest::newRow("not found") << QByteArray("9.9.9.9") << 404 << false << "3|(Main) - version check failed"
                                   << QStringList{"Lokarion|Network error: 203\n"};
    }
    void versionCheck()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(bool, fromMenu);
        QFETCH(QString, result);
        QFETCH(QStringList, boxes);
        http.AddAnswer(answer, status);
        ModalBoxAnswerer answerer;
        checks->CheckNewVersion(fromMenu);

        // Every check logs this level 1 line first.
        QCOMPARE(logLines.first(), QString("1|(Main) - check new version, please wait..."));
        QCOMPARE(logLines.last(), result);
        QCOMPARE(answerer.Answered().size(), boxes.size());
        for (int i = 0; i < boxes.size(); ++i)
            QVERIFY2(answerer.Answered().at(i).startsWith(boxes.at(i)), qPrintable(answerer.Answered().at(i)));
        // When the request fails, the second log line carries the network error. When it succeeds,
        // there are only the wait line and the result.
        if (status != 200)
            QVERIFY(logLines.at(1).startsWith("3|(Main) - Network error : 203\n"));
        else
            QCOMPARE(logLines.size(), 2);

        QCOMPARE(http.Requests().size(), 1);
        const RecordedRequest request = http.Requests().first();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.path, versionPath);
        // "charset" goes out as a request header of its own.
        QCOMPARE(request.headers.value("charset"), QByteArray("utf-8"));
    }

    void unreachableVersionFile()
    {
        // No server listens at this base, so the failure happens before any HTTP status; the box
        // and the log carry a different code than the 404 row.
        MakeChecks(WebTestServer::UnreachableBaseUrl());
        ModalBoxAnswerer answerer;
        checks->CheckNewVersion(true);
        QCOMPARE(answerer.Answered().size(), 1);
        QVERIFY(answerer.Answered().first().startsWith("Lokarion|Network error: 1\n"));
        QVERIFY(logLines.at(1).startsWith("3|(Main) - Network error : 1\n"));
        QCOMPARE(logLines.last(), QString("3|(Main) - version check failed"));
    }

    void loginCheckSendsTheFormOverHttps_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("success");
        QTest::addColumn<int>("userId");
        QTest::addColumn<QString>("failText");
        // The server answers with key=value lines. An answer with two '=' signs is a format error,
        // while an empty answer counts as a failed login.
        QTest::newRow("success") << QByteArray("Login=success\nUserID=42\n") << true << 42 << "";
        QTest::newRow("failed") << QByteArray("Login=failed\n") << false << 0 << "Login failed...";
        QTest::newRow("two equals signs") << QByteArray("a=b=c") << false << 0 << "Wrong Format";
        QTest::newRow("empty") << QByteArray() << false << 0 << "Login failed...";
    }
    void loginCheckSendsTheFormOverHttps()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, success);
        QFETCH(int, userId);
        QFETCH(QString, failText);
        https.AddAnswer(answer);
        // Whenever the server answered, the reply is engaged, even for a failed login;
        // loginCheckFailures shows that only transport failures give an empty optional.
        const std::optional<LoginReply> reply = checks->CheckUserLogin(settings->GetUserName(), settings->GetUserHash());
        QVERIFY(reply);
        QCOMPARE(reply->success, success);
        QCOMPARE(reply->userId, userId);
        QCOMPARE(reply->failText, failText);

        QCOMPARE(https.Requests().size(), 1);
        const RecordedRequest request = https.Requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, loginPath);
        QCOMPARE(request.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
        // Each field is percent-encoded, with a space as %20 rather than '+', and every field, the
        // last one too, ends in '&'.
        QCOMPARE(request.body, QByteArray("userid=Anna%20%26%20Bernd%3DZug&userhash=s%3Dcret%2Bhash%25%26&"));
        // The login check writes nothing to the log callback, whether it succeeds or fails.
        QVERIFY(logLines.isEmpty());
    }

    void loginCheckFailures_data()
    {
        QTest::addColumn<int>("server");
        QTest::newRow("untrusted certificate") << 0;
        QTest::newRow("server error") << 1;
        QTest::newRow("nobody listening") << 2;
    }
    void loginCheckFailures()
    {
        QFETCH(int, server);
        // Started in every row, so row 0 can use it and the other rows can show that it receives
        // nothing.
        WebTestServer impostor(WebTestServer::Mode::HttpsUntrusted);
        QVERIFY(impostor.Start());
        // Row 0 uses the impostor with its untrusted certificate, row 1 the trusted server
        // answering 500, and row 2 an unreachable base switched to https.
        const QString base = server == 0 ? impostor.BaseUrl()
                           : server == 1 ? https.BaseUrl()
                                         : WebTestServer::UnreachableBaseUrl().replace("http:", "https:");
        if (server == 1)
            https.AddAnswer("Login=success", 500);
        SetFixedWebBaseForTests(base);
        std::optional<LoginReply> reply;
        QStringList debugLines;
        ModalBoxAnswerer answerer;
        {
            // Scoped so that only the debug output of the one login call is kept.
            DebugOutputCapture capture;
            reply = checks->CheckUserLogin(settings->GetUserName(), settings->GetUserHash());
            debugLines = capture.Lines();
        }
        // Restored before the checks, because a failing QVERIFY returns at once and the later
        // tests need the trusted base.
        SetFixedWebBaseForTests(https.BaseUrl());

        // Every failure gives an empty optional, no box and no log line, only a debug line.
        QVERIFY(!reply);
        // With the untrusted certificate, the request never reaches the impostor.
        QVERIFY(impostor.Requests().isEmpty());
        QVERIFY(answerer.Answered().isEmpty());
        QVERIFY(logLines.isEmpty());
        const QString prefix = "request of " + base + QString(loginPath) + " failed: ";
        // Exactly one debug line reports the failed request, with the full URL in it.
        QVERIFY2(debugLines.filter(prefix).size() == 1, qPrintable(debugLines.join("\n")));
        // Neither the hash nor its encoded form reaches the debug output.
        QVERIFY(!debugLines.join("\n").contains("cret"));
    }
};

LOKARION_TEST_MAIN(TestWebServiceChecks)
#include "tst_WebServiceChecks.moc"
