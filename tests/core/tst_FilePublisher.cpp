/*
 * Tests publishing a file to the web server: the digest that opens the publish gate, the
 * form-encoded request body, and the whole send path through a local test server to a window's
 * reply slot. Before every row the recorded requests are cleared, the server answers again, and a
 * fresh settings file points url/host at it. FilePublisher::Send hands the finished reply to the
 * window's slot. That slot calls HandleAnswer, which shows one box and reports whether the server
 * took the file, and ModalBoxAnswerer records the box instead of blocking. Other cases cover
 * refused and untrusted connections, two sends at once and abandoning a send along with its
 * window.
 */
#include "AppSettings.h"
#include "DebugOutputCapture.h"
#include "FilePublisher.h"
#include "PublishDigest.h"
#include "ModalBoxAnswerer.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "WebTestServer.h"

#include <QNetworkReply>
#include <QWidget>

namespace {
// The checks below search the request body, every header and the debug output for this value's
// first characters, to show that the stored user hash never leaves the program.
const QString secretHash = "s3cr3t+hash&=";
}

// A window that publishes, as the configurator and the plan editors do.
class PublishingWindow : public QWidget
{
    Q_OBJECT
public:
    // Counts calls of the reply slot; the tests wait on it with QTRY_COMPARE, so it must rise once
    // per finished reply.
    int answers = 0;
    // Result of the last HandleAnswer call: true only when the server took the file.
    bool lastTaken = false;
public slots:
    void OnNewFilePostReplyFinished(QNetworkReply* reply)
    {
        ++answers;
        // The answer rows show the failure prefix followed by the status line in the box, and the
        // success text alone when the status is 200.
        lastTaken = FilePublisher::HandleAnswer(reply, this, Q_FUNC_INFO, "Strecke konnte nicht gesendet werden.\n",
                                                "Strecke wurde zum Server gesendet und wird überprüft!");
    }
};

class TestFilePublisher : public QObject
{
    Q_OBJECT

private:
    WebTestServer server;
    std::unique_ptr<AppSettings> settings;

    // Destroys the old AppSettings before the settings file is rewritten, so only one of them
    // exists at a time and the new one reads the new values.
    void MakeSettings(const QVariantMap& values)
    {
        settings.reset();
        TestSettingsFile::Write(values);
        settings = std::make_unique<AppSettings>();
    }

    // A loco config named br101.cfg, which Body sends as type=3; the body rows vary only its
    // content.
    PublishItems Items(const QString& content = "Loconame=BR 101\n")
    {
        PublishItems items;
        items.category = SharedFileCategory::LocoConfig;
        items.fileName = "br101.cfg";
        items.content = content;
        return items;
    }

private slots:
    // One server serves every row of every case; if it cannot start, the whole test stops here.
    void initTestCase() { QVERIFY(server.Start()); }

    // Runs before every row, so silence or queued state left by an earlier case cannot leak into
    // the next one.
    void init()
    {
        server.ClearRequests();
        server.SetSilent(false);
        MakeSettings({{"url/host", server.BaseUrl()}});
    }

    void digest_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hash");
        QTest::addColumn<QString>("digest");
        // Every expected digest is 32 lower-case hex digits; the gate rows rely on that form.
        QTest::newRow("empty") << "" << "" << "d41d8cd98f00b204e9800998ecf8427e";
        QTest::newRow("name and hash") << "anna" << "0123abcd" << "c4481461296c19174443fcb43c6fab75";
        QTest::newRow("non-ASCII name as UTF-8") << QString::fromUtf8("Jörg") << "s3cr3t"
                                                 << "f4846552e7e0275d9a706df7a5b85c90";
        QTest::newRow("name only") << "anna" << "" << "a70f9e38ff015afaa9ab0aacabee2e13";
    }
    void digest()
    {
        QFETCH(QString, name);
        QFETCH(QString, hash);
        QFETCH(QString, digest);
        QCOMPARE(PublishDigest(name, hash), digest);
    }

    void gate_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hash");
        QTest::addColumn<QString>("allowed");
        QTest::addColumn<bool>("open");
        // The gate opens only when user/allowed equals PublishDigest of the current name and hash:
        // the digest here is the one the digest rows expect for anna and 0123abcd.
        QTest::newRow("confirmed login") << "anna" << "0123abcd" << "c4481461296c19174443fcb43c6fab75" << true;
        QTest::newRow("nothing set, allowed at its default") << "" << "" << "0" << false;
        QTest::newRow("failed login stored 0") << "anna" << "0123abcd" << "0" << false;
        // The same stored digest no longer matches once the name differs.
        QTest::newRow("name changed after the login") << "bernd" << "0123abcd" << "c4481461296c19174443fcb43c6fab75"
                                                      << false;
        // The comparison is case-sensitive, so the same digest in capitals keeps the gate shut.
        QTest::newRow("digest in capitals") << "anna" << "0123abcd" << "C4481461296C19174443FCB43C6FAB75" << false;
        QTest::newRow("the hash itself is no key") << "anna" << "0123abcd" << "0123abcd" << false;
    }
    void gate()
    {
        QFETCH(QString, name);
        QFETCH(QString, hash);
        QFETCH(QString, allowed);
        QFETCH(bool, open);
        QVariantMap values{{"user/name", name}};
        // An allowed of "0" means no stored key: the row then leaves user/allowed out of the file,
        // so its default applies.
        if (allowed != "0")
            values.insert("user/allowed", allowed);
        MakeSettings(values);
        settings->SetUserHash(hash);
        QCOMPARE(FilePublisher::GateOpen(*settings), open);
    }

    void body_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QByteArray>("encoded");
        // The rows trace the encoding: '=' becomes %3D, a space %20, '&' %26, a line break %0A,
        // '#' %23, '%' %25 and UTF-8 bytes are percent-encoded, while '+' and ':' pass through
        // unchanged.
        QTest::newRow("key, equals sign and space") << "Loconame=Class 101" << QByteArray("Loconame%3DClass%20101");
        QTest::newRow("plus stays") << "a+b" << QByteArray("a+b");
        QTest::newRow("umlaut as UTF-8") << QString::fromUtf8("ä") << QByteArray("%C3%A4");
        QTest::newRow("comment line") << "#ConfigName=CtrlID" << QByteArray("%23ConfigName%3DCtrlID");
        QTest::newRow("ampersand and line break") << "a&b\nc" << QByteArray("a%26b%0Ac");
        QTest::newRow("colons as they are") << "0:Regulator:0" << QByteArray("0:Regulator:0");
        // A text that looks encoded must arrive as the same text, not as what it encodes.
        QTest::newRow("percent signs") << "100% %2B %26" << QByteArray("100%25%20%252B%20%2526");
    }
    void body()
    {
        QFETCH(QString, content);
        QFETCH(QByteArray, encoded);
        // The body always starts with '?', empty=1 and an empty id, and ends with the encoded
        // content.
        QCOMPARE(FilePublisher::Body(Items(content)), "?empty=1&id=&type=3&filename=br101.cfg&content=" + encoded);
    }

    // A road map with plan items sends type=1 and adds track_name and version between filename and
    // content, encoded the same way as the content.
    void planBody()
    {
        PublishItems items;
        items.category = SharedFileCategory::RoadMap;
        items.fileName = "strecke a.sfp";
        items.withPlanItems = true;
        items.trackName = "Köln - Aachen";
        items.version = "1.2";
        items.content = "x";
        QCOMPARE(FilePublisher::Body(items),
                 QByteArray("?empty=1&id=&type=1&filename=strecke%20a.sfp&track_name=K%C3%B6ln%20-%20Aachen"
                            "&version=1.2&content=x"));
    }

    void answer_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("box");
        // Only 200 counts as taken; any other status, a redirect included, shows the failure
        // prefix followed by the status code and its reason phrase.
        QTest::newRow("taken") << 200 << true
                               << "Lokarion|Strecke wurde zum Server gesendet und wird überprüft!";
        QTest::newRow("server error") << 500 << false
                                      << "Lokarion|Strecke konnte nicht gesendet werden.\n500 Internal Server Error";
        QTest::newRow("not found") << 404 << false << "Lokarion|Strecke konnte nicht gesendet werden.\n404 Not Found";
        QTest::newRow("redirect") << 302 << false << "Lokarion|Strecke konnte nicht gesendet werden.\n302 Found";
    }
    void answer()
    {
        QFETCH(int, status);
        QFETCH(bool, taken);
        QFETCH(QString, box);
        // The 302 row queues a redirect to another page instead of an answer; the single recorded
        // request below shows that Send does not follow it.
        if (status == 302)
            server.AddRedirect(server.BaseUrl().toUtf8() + "/elsewhere.php");
        else
            server.AddAnswer("<b>thanks</b> checked", status);
        settings->SetUserHash(secretHash);

        PublishingWindow window;
        ModalBoxAnswerer answerer;
        DebugOutputCapture debug;
        // Send returns the network manager it created; it must be a child of the window so that it
        // goes away with the window.
        QNetworkAccessManager* manager = FilePublisher::Send(*settings, Items(), &window,
                                                             &PublishingWindow::OnNewFilePostReplyFinished);
        QCOMPARE(manager->parent(), &window);
        // QTRY_COMPARE runs the event loop until the reply slot has been called.
        QTRY_COMPARE(window.answers, 1);
        QCOMPARE(window.lastTaken, taken);
        QCOMPARE(answerer.Answered(), QStringList{box});

        // One request, to the one address, never following a redirect.
        QCOMPARE(server.Requests().size(), 1);
        const RecordedRequest request = server.Requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QByteArray("/newfile.php"));
        QCOMPARE(request.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(request.body, FilePublisher::Body(Items()));
        // No credential travels with the file.
        QVERIFY(!request.body.contains("s3cr3t"));
        for (const QByteArray& value : request.headers)
            QVERIFY(!value.contains("s3cr3t"));
        QVERIFY(!debug.Text().contains("s3cr3t"));
        // A redirect carries no answer text, so the server's words are looked for in the log only
        // for the other statuses.
        if (status != 302)
            QVERIFY(debug.Text().contains("<b>thanks</b> checked"));
    }

    void refusedConnection()
    {
        // The unreachable address makes the connection fail before any answer, so the slot still
        // runs once and reports failure.
        MakeSettings({{"url/host", WebTestServer::UnreachableBaseUrl()}});
        PublishingWindow window;
        ModalBoxAnswerer answerer;
        FilePublisher::Send(*settings, Items(), &window, &PublishingWindow::OnNewFilePostReplyFinished);
        QTRY_COMPARE(window.answers, 1);
        QVERIFY(!window.lastTaken);
        QCOMPARE(answerer.Answered().size(), 1);
        QVERIFY2(answerer.Answered().first().startsWith("Lokarion|Strecke konnte nicht gesendet werden.\nConnection refused"),
                 qPrintable(answerer.Answered().first()));
    }

    // An impostor's certificate is never accepted: nothing is sent, the failure box shows.
    void untrustedServer()
    {
        WebTestServer impostor(WebTestServer::Mode::HttpsUntrusted);
        QVERIFY(impostor.Start());
        impostor.AddAnswer("ok");
        MakeSettings({{"url/host", impostor.BaseUrl()}});
        PublishingWindow window;
        ModalBoxAnswerer answerer;
        FilePublisher::Send(*settings, Items(), &window, &PublishingWindow::OnNewFilePostReplyFinished);
        QTRY_COMPARE(window.answers, 1);
        QVERIFY(!window.lastTaken);
        QCOMPARE(answerer.Answered().size(), 1);
        QVERIFY(answerer.Answered().first().startsWith("Lokarion|Strecke konnte nicht gesendet werden.\n"));
        // No request is recorded because the connection is refused at the certificate, before
        // anything is sent.
        QVERIFY(impostor.Requests().isEmpty());
    }

    void severalAtOnce()
    {
        // One queued answer per request: two sends need two.
        server.AddAnswer("ok");
        server.AddAnswer("ok");
        PublishingWindow window;
        ModalBoxAnswerer answerer;
        FilePublisher::Send(*settings, Items(), &window, &PublishingWindow::OnNewFilePostReplyFinished);
        FilePublisher::Send(*settings, Items(), &window, &PublishingWindow::OnNewFilePostReplyFinished);
        QTRY_COMPARE(window.answers, 2);
        QCOMPARE(answerer.Answered().size(), 2);
        QCOMPARE(server.Requests().size(), 2);
    }

    // A window closed while its publish hangs takes the request with it: no answer, no box.
    void abandonedWithItsWindow()
    {
        // A silent server never answers, so the reply stays open until it is abandoned.
        server.SetSilent(true);
        ModalBoxAnswerer answerer;
        auto* window = new PublishingWindow;
        FilePublisher::Send(*settings, Items(), window, &PublishingWindow::OnNewFilePostReplyFinished);
        QTRY_COMPARE(server.Requests().size(), 1);
        // Abandon removes every network manager under the window, so the hanging reply can no
        // longer reach the slot.
        FilePublisher::Abandon(window);
        QVERIFY(window->findChildren<QNetworkAccessManager*>().isEmpty());
        QCOMPARE(window->answers, 0);
        delete window;
        // Gives queued events 100 ms to run, so a late finished reply would show up as a box.
        QTest::qWait(100);
        QVERIFY(answerer.Answered().isEmpty());
    }
};

LOKARION_TEST_MAIN(TestFilePublisher)
#include "tst_FilePublisher.moc"
