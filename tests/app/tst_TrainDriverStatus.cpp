/*
 * Tests TrainDriverStatus against an HTTPS test server: a tick posts the train's position as a
 * form body, the upload posts the whole record file, and while the record action is checked each
 * tick appends a line to the record file. Answers and failures only go to the log callback, a
 * silent server never blocks, and a record file that cannot be written stops the recording with
 * one box. Before each test init clears the server and rebuilds settings, the record action and
 * the status object through Make, and the log callback collects "level|text" lines into logLines.
 * The web base is fixed to the test server except where a test switches it and back.
 */
#include "AppSettings.h"
#include "DebugOutputCapture.h"
#include "FileSizeLimit.h"
#include "InMemoryCredentialStore.h"
#include "ModalBoxAnswerer.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "TrainData.h"
#include "TrainDriverStatus.h"
#include "WebTestHooks.h"
#include "WebTestServer.h"

#include <QAction>
#include <QDir>
#include <QNetworkReply>
#include <QTcpServer>
#include <QWidget>
#include <cmath>
#include <limits>

namespace {
// '=', '+', '%' and '&' must all be escaped in the body, as encodedHash shows; the test also
// checks that "cret" never shows up in any log.
const QString secretHash = "s=cret+hash%&";
// The user name and loco name carry characters the form body must encode.
const QString userName = "Anna & B+rn:ö";
// Space becomes %20, '&' %26, '+' %2B, ':' %3A and 'ö' its UTF-8 bytes %C3%B6.
const QByteArray encodedUser = "Anna%20%26%20B%2Brn%3A%C3%B6";
const QString locoName = "BR 101:Expert & Co+ö";
const QByteArray encodedLoco = "BR%20101%3AExpert%20%26%20Co%2B%C3%B6";
const QByteArray encodedHash = "s%3Dcret%2Bhash%25%26";
const QByteArray statusPath = "/index.php?option=com_velmora&view=lastposition";
const QByteArray tripPath = "/index.php?option=com_velmora&view=trip";
// In seconds since the epoch this is 1546344000, the number in the record file name and in the
// recordid field.
const QDateTime recordStart(QDate(2019, 1, 1), QTime(12, 0), Qt::UTC);
const float notANumber = std::numeric_limits<float>::quiet_NaN();
const float inf = std::numeric_limits<float>::infinity();

TrainData Train(float latitude, float longitude, float mph = 0, const QString& loco = "BR 145")
{
    TrainData train;
    train.latitude = latitude;
    train.longitude = longitude;
    // Speed is given in mph; 50 mph goes out and into the record as 80.4672, since 50 × 1.609344 =
    // 80.4672.
    train.speed = mph;
    train.locoName = loco;
    return train;
}
}

class TestTrainDriverStatus : public QObject
{
    Q_OBJECT

private:
    // The server stays up for the whole test case; the plain widget is handed to the status object
    // as its window.
    WebTestServer https{WebTestServer::Mode::Https};
    QWidget window;
    std::unique_ptr<QAction> record;
    std::unique_ptr<AppSettings> settings;
    std::unique_ptr<TrainDriverStatus> status;
    QStringList logLines;

    // The status object goes before the settings it is given. The records folder's permissions are
    // restored first, since an earlier row may have left it read-only; then it is removed whether
    // it is a file or a folder, and made anew. The test itself connects the network manager's
    // finished signal to HandleFinished.
    void Make(bool sendData)
    {
        status.reset();
        settings.reset();
        TestSettingsFile::Write({{"user/name", userName}, {"user/senddata", sendData}});
        // A fresh records folder for every case.
        const QString records = TestSettingsFile::WorkFolder() + "/records";
        QFile::setPermissions(records, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile::remove(records);
        QDir(records).removeRecursively();
        QDir().mkpath(records);
        settings = std::make_unique<AppSettings>();
        settings->SetUserHash(secretHash);
        record = std::make_unique<QAction>("Stop Record");
        record->setCheckable(true);
        logLines.clear();
        status = std::make_unique<TrainDriverStatus>(settings.get(), record.get(), &window,
                                                     [this](const QString& text, int level) {
                                                         logLines << QString("%1|%2").arg(level).arg(text);
                                                     });
        connect(status->Network(), &QNetworkAccessManager::finished, status.get(), &TrainDriverStatus::HandleFinished);
    }
    // User name, the seconds of recordStart and ".rec"; the number is fixed to recordStart.
    QString RecordFile() const { return TestSettingsFile::WorkFolder() + "/records/" + userName + "_1546344000.rec"; }
    // Waits until the log has a line for every request sent.
    bool WaitForAnswers(int count)
    {
        // "UserStatusResultError" also contains "UserStatusResult", so success and error lines
        // both count; gives up after 10 s.
        return QTest::qWaitFor([&] { return logLines.filter("UserStatusResult").size() >= count; }, 10000);
    }

private slots:
    // With the test certificate trusted the server is accepted; every request goes to its base
    // URL.
    void initTestCase()
    {
        WebTestServer::TrustTestCertificate();
        QVERIFY(https.Start());
        SetFixedWebBaseForTests(https.BaseUrl());
    }

    // Every test starts with no recorded requests, an emptied credential store and sending
    // allowed.
    void init()
    {
        https.ClearRequests();
        InMemoryCredentialStore::Instance()->Clear();
        Make(true);
    }

    void statusReportIsAFormPostOverHttps()
    {
        https.AddAnswer("OK position stored");
        QPointer<QNetworkReply> reply = status->Tick(Train(51.123456f, 8.5f, 50, locoName), true, recordStart);
        QVERIFY(reply);
        QVERIFY(WaitForAnswers(1));
        // Released once its line is written.
        QTRY_VERIFY(!reply);

        QCOMPARE(https.Requests().size(), 1);
        const RecordedRequest request = https.Requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, statusPath);
        QCOMPARE(request.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
        // The latitude is the float nearest 51.123456, written with ten significant digits as
        // 51.12345505; each field ends with '&', the last one as well.
        QCOMPARE(request.body, "userid=" + encodedUser + "&userhash=" + encodedHash
                                   + "&lat=51.12345505&lon=8.5&speed=80.4672&loconame=" + encodedLoco + "&");
        // Level 1 for the send line, 0 for the answer.
        QCOMPARE(logLines, (QStringList{"1|(Main) - send user status to server",
                                        "0|(Main) - UserStatusResult: OK position stored"}));
        // Not recording: no file.
        QVERIFY(!QFile::exists(RecordFile()));
    }

    void tripUploadSendsTheWholeFile()
    {
        // Written before the upload; the upload reads this file under the current user name.
        QVERIFY(TestFiles::Write(RecordFile(), "50.1;8.2;0;DB BR 101:Expert\n51.5;7;80.4672;Lok ü & +\n"));
        https.AddAnswer("trip stored");
        QVERIFY(status->SendRecord(locoName, recordStart));
        QVERIFY(WaitForAnswers(1));

        QCOMPARE(https.Requests().size(), 1);
        const RecordedRequest request = https.Requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, tripPath);
        QCOMPARE(request.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
        // The content field is the whole file, percent-encoded, and recordid is the seconds of
        // recordStart.
        QCOMPARE(request.body, "userid=" + encodedUser + "&userhash=" + encodedHash + "&loconame=" + encodedLoco
                                   + "&recordid=1546344000&content="
                                   + QByteArray("50.1;8.2;0;DB BR 101:Expert\n51.5;7;80.4672;Lok ü & +\n")
                                         .toPercentEncoding()
                                   + "&");
        // A trip upload logs the same send line as a status tick.
        QCOMPARE(logLines, (QStringList{"1|(Main) - send user status to server", "0|(Main) - UserStatusResult: trip stored"}));
        // The file stays.
        QVERIFY(QFile::exists(RecordFile()));
    }

    // A last line without its line end gets one, as every other line.
    void tripUploadEndsEveryLine()
    {
        // A CRLF line end goes out as LF only (%0A), and the last line without an end gets %0A
        // too.
        QVERIFY(TestFiles::Write(RecordFile(), "1;2;0;a\r\n3;4;0;b"));
        QVERIFY(status->SendRecord("x", recordStart));
        QVERIFY(WaitForAnswers(1));
        QVERIFY2(https.Requests().first().body.endsWith("&content=1%3B2%3B0%3Ba%0A3%3B4%3B0%3Bb%0A&"),
                 https.Requests().first().body);
    }

    void answersAndFailuresAreOnlyLogged_data()
    {
        // Server 0 is the trusted server answering with the given status, 1 a server with an
        // untrusted certificate, and 2 an address nobody listens on.
        QTest::addColumn<int>("server");
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("line");
        // The explicit length of 15 keeps the NUL byte and what follows; the 0xff byte shows up in
        // the log as the replacement character.
        QTest::newRow("garbage with 200") << 0 << 200 << QByteArray("<html>\xff\x00</html>", 15)
                                          << "0|(Main) - UserStatusResult: <html>\uFFFD";
        // For error rows "%1" stands for the request's URL.
        QTest::newRow("server error") << 0 << 500 << QByteArray("failed") << "3|(Main) - UserStatusResultError: request of %1 failed: ";
        QTest::newRow("untrusted certificate") << 1 << 200 << QByteArray() << "3|(Main) - UserStatusResultError: request of %1 failed: ";
        QTest::newRow("connection refused") << 2 << 200 << QByteArray() << "3|(Main) - UserStatusResultError: request of %1 failed: ";
    }
    void answersAndFailuresAreOnlyLogged()
    {
        QFETCH(int, server);
        QFETCH(int, httpStatus);
        QFETCH(QByteArray, answer);
        QFETCH(QString, line);
        WebTestServer impostor(WebTestServer::Mode::HttpsUntrusted);
        QVERIFY(impostor.Start());
        // The unreachable URL gets the https scheme, like the other two bases.
        const QString base = server == 0 ? https.BaseUrl()
                           : server == 1 ? impostor.BaseUrl()
                                         : WebTestServer::UnreachableBaseUrl().replace("http:", "https:");
        SetFixedWebBaseForTests(base);
        if (server == 0) {
            https.AddAnswer(answer, httpStatus);
            // Two answers, one each for the status tick and the trip upload.
            https.AddAnswer(answer, httpStatus);
        }
        QVERIFY(TestFiles::Write(RecordFile(), "1;2;0;a\n"));
        // Collects any box shown; none may appear for these rows.
        ModalBoxAnswerer answerer;
        QStringList debugLines;
        {
            DebugOutputCapture capture;
            QVERIFY(status->Tick(Train(1, 2), true, recordStart));
            QVERIFY(status->SendRecord("x", recordStart));
            QVERIFY(WaitForAnswers(2));
            debugLines = capture.Lines();
        }
        SetFixedWebBaseForTests(https.BaseUrl());

        QVERIFY(impostor.Requests().isEmpty());
        QVERIFY(answerer.Answered().isEmpty());
        const QStringList results = logLines.filter("UserStatusResult");
        QCOMPARE(results.size(), 2);
        // Both requests run at once, so their answers come in either order.
        for (const QString& url : {base + statusPath, base + tripPath}) {
            // An error line names its URL, so each URL matches exactly one line; the garbage row
            // has no URL, so both lines match it. Error lines must end with a line break.
            const QString expected = line.contains("%1") ? line.arg(url) : line;
            const QStringList found = results.filter(expected);
            QVERIFY2(found.size() == (line.contains("%1") ? 1 : 2), qPrintable(results.join("\n")));
            QVERIFY(found.first().startsWith(expected));
            if (line.startsWith("3|"))
                QVERIFY(found.first().endsWith("\n"));
        }
        // Neither the hash nor its encoded form is logged or written to the debug output.
        const QString everything = logLines.join("\n") + debugLines.join("\n");
        // Covers the log lines and the captured debug output together.
        QVERIFY(!everything.contains("cret"));
        QVERIFY(!everything.contains("userhash"));
    }

    // A server that takes the connection and never answers: the tick returns at once and
    // the reply stays outstanding until the status object goes, which does not wait for it.
    void silentServerNeverBlocks()
    {
        // Accepts the TCP connection but never answers, so the HTTPS request cannot finish.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        SetFixedWebBaseForTests(QString("https://127.0.0.1:%1").arg(silent.serverPort()));
        QElapsedTimer clock;
        clock.start();
        QPointer<QNetworkReply> reply = status->Tick(Train(1, 2), true, recordStart);
        QVERIFY(reply);
        QTest::qWait(300);
        QVERIFY(!reply->isFinished());
        // Destroying the status object deletes the open reply, which turns the QPointer null; the
        // 5 s bound shows it did not wait for the request.
        status.reset();
        QVERIFY(!reply);
        QVERIFY(clock.elapsed() < 5000);
        QVERIFY(logLines.filter("UserStatusResult").isEmpty());
        SetFixedWebBaseForTests(https.BaseUrl());
    }

    void recordLinesAreAppended()
    {
        // Sending is off, so both ticks return no reply while each still appends a line.
        Make(false);
        QVERIFY(TestFiles::Write(RecordFile(), "earlier;line\n"));
        record->setChecked(true);
        QVERIFY(!status->Tick(Train(50.1f, 8.2f, 0, "DB BR 101:Expert"), true, recordStart));
        QVERIFY(!status->Tick(Train(51.123456f, -0.5f, 50, "Lok ü"), true, recordStart));
        QCOMPARE(TestFiles::Contents(RecordFile()),
                 QByteArray("earlier;line\n50.1;8.2;0;DB BR 101:Expert\n51.1235;-0.5;80.4672;Lok \xc3\xbc\n"));
        QVERIFY(https.Requests().isEmpty());
        QVERIFY(record->isChecked());
        QCOMPARE(logLines, QStringList());
    }

    // Non-finite values (the bridge's "nan") send nothing and write nothing; the recording
    // goes on with the next good tick.
    void nonFiniteTicksAreSkipped_data()
    {
        QTest::addColumn<float>("latitude");
        QTest::addColumn<float>("longitude");
        QTest::addColumn<float>("mph");
        QTest::newRow("latitude nan") << notANumber << 8.2f << 0.f;
        QTest::newRow("longitude infinite") << 50.1f << -inf << 0.f;
        QTest::newRow("speed nan") << 50.1f << 8.2f << notANumber;
        QTest::newRow("speed infinite") << 50.1f << 8.2f << inf;
    }
    void nonFiniteTicksAreSkipped()
    {
        QFETCH(float, latitude);
        QFETCH(float, longitude);
        QFETCH(float, mph);
        // Sending is allowed here through init, so the good tick both sends and writes the first
        // line.
        record->setChecked(true);
        QVERIFY(!status->Tick(Train(latitude, longitude, mph), true, recordStart));
        QVERIFY(!QFile::exists(RecordFile()));
        https.AddAnswer("ok");
        QVERIFY(status->Tick(Train(50.1f, 8.2f), true, recordStart));
        QVERIFY(WaitForAnswers(1));
        QCOMPARE(TestFiles::Contents(RecordFile()), QByteArray("50.1;8.2;0;BR 145\n"));
        QCOMPARE(https.Requests().size(), 1);
        QVERIFY(record->isChecked());
    }

    // The record file cannot be opened or written: the recording ends at once without the stop
    // question, with a box that names the file; the lines written whole before stay, and a line
    // that did not fit is taken back, so that no empty or broken record is left for the upload.
    void recordFailureStopsTheRecording_data()
    {
        // Failure 0 to 4 as named in the rows; earlier is what the file held before, and box is
        // the expected start of the box text, with %1 the file name.
        QTest::addColumn<int>("failure");
        QTest::addColumn<QByteArray>("earlier");
        QTest::addColumn<QString>("box");
        const QString tooLarge =
            QString::fromUtf8("Lokarion Error|Can not open file: %1\nDie Datei ist zu groß für den Datenträger");
        QTest::newRow("records folder missing") << 0 << QByteArray() << "Lokarion Error|Can not open file: %1\n";
        QTest::newRow("a file in the folder's place") << 1 << QByteArray() << "Lokarion Error|Can not open file: %1\n";
        QTest::newRow("read-only folder") << 2 << QByteArray() << "Lokarion Error|Can not open file: %1\n";
        QTest::newRow("full disk") << 3 << QByteArray()
                                   << QString::fromUtf8("Lokarion Error|Can not open file: %1\nAuf dem Datenträger ist nicht "
                                                        "genug Platz frei");
        QTest::newRow("disk fills within the first line") << 4 << QByteArray() << tooLarge;
        QTest::newRow("disk fills within a later line") << 4 << QByteArray("50.1;8.2;0;BR 145\n51;8;0;BR 145\n")
                                                        << tooLarge;
    }
    void recordFailureStopsTheRecording()
    {
        QFETCH(int, failure);
        QFETCH(QByteArray, earlier);
        QFETCH(QString, box);
        Make(false);
        const QString records = TestSettingsFile::WorkFolder() + "/records";
        QVERIFY(QDir(records).removeRecursively());
        if (failure == 1)
            QVERIFY(TestFiles::Write(records));
        // A folder without the write permission; if a probe file can still be created there the
        // row is skipped and the permission restored.
        if (failure == 2) {
            QVERIFY(QDir().mkpath(records));
            QFile::setPermissions(records, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            QFile probe(records + "/probe");
            if (probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                QFile::setPermissions(records, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
                QSKIP("This user writes into read-only folders (root).");
            }
        }
        if (failure == 3) {
            QVERIFY(QDir().mkpath(records));
            // Writes to /dev/full fail for lack of space, which gives the full-disk box.
            QVERIFY(QFile::link("/dev/full", RecordFile()));
        }
        // The size limit is the earlier content plus 5 bytes, less than the 18-byte line
        // "50.1;8.2;0;BR 145\n", so the line is cut while it is written.
        if (failure == 4) {
            QVERIFY(QDir().mkpath(records));
            if (!earlier.isEmpty())
                QVERIFY(TestFiles::Write(RecordFile(), earlier));
        }
        record->setChecked(true);
        record->setText("Stop Record");
        int toggles = 0;
        // Counts triggers of the action; it must stay at zero while the action ends up unchecked.
        connect(record.get(), &QAction::triggered, this, [&] { ++toggles; });
        ModalBoxAnswerer answerer;
        {
            // Room for a part of the line only: the disk fills while it is written.
            auto full = failure == 4 ? std::make_unique<FileSizeLimit>(earlier.size() + 5) : nullptr;
            QVERIFY(!status->Tick(Train(50.1f, 8.2f), true, recordStart));
        }
        // Permissions back to normal so the next row's Make can remove the folder.
        QFile::setPermissions(records, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        QVERIFY(!record->isChecked());
        QCOMPARE(record->text(), QString("Start Record"));
        QCOMPARE(toggles, 0);
        QCOMPARE(answerer.Answered().size(), 1);
        // The box names only the file, not its folder.
        const QString expected = box.arg(userName + "_1546344000.rec");
        QVERIFY2(answerer.Answered().first().startsWith(expected), qPrintable(answerer.Answered().first()));
        // The next tick writes nothing and asks nothing.
        QVERIFY(!status->Tick(Train(50.1f, 8.2f), true, recordStart));
        QCOMPARE(answerer.Answered().size(), 1);
        // Removing the link must succeed, so the link was still there; it goes before the check
        // that no record file is left.
        if (failure == 3)
            QVERIFY(QFile::remove(RecordFile()));
        if (earlier.isEmpty())
            QVERIFY(!QFileInfo::exists(RecordFile()));
        else
            QCOMPARE(TestFiles::Contents(RecordFile()), earlier);
    }

    // The upload names the file by the current user name; after a change it is not there.
    void uploadOfAMissingFileSendsNothing()
    {
        // Written under the old user name; after the change SendRecord looks for
        // Bob_1546344000.rec, shows one box, returns false and sends nothing, even after 200 ms.
        QVERIFY(TestFiles::Write(RecordFile(), "1;2;0;a\n"));
        settings->SetUserName("Bob");
        ModalBoxAnswerer answerer;
        QVERIFY(!status->SendRecord("x", recordStart));
        QCOMPARE(answerer.Answered().size(), 1);
        QVERIFY2(answerer.Answered().first().startsWith("Lokarion Error|Can not open file: Bob_1546344000.rec\n"),
                 qPrintable(answerer.Answered().first()));
        QTest::qWait(200);
        QVERIFY(https.Requests().isEmpty());
        QVERIFY(logLines.isEmpty());
    }

    void stopQuestion_data()
    {
        QTest::addColumn<bool>("sendData");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("send");
        QTest::addColumn<int>("boxes");
        // With sending allowed the box is shown once and the answer decides; with sending not
        // allowed no box is shown and the result is false.
        QTest::newRow("yes") << true << int(QMessageBox::Yes) << true << 1;
        QTest::newRow("no") << true << int(QMessageBox::No) << false << 1;
        QTest::newRow("not allowed") << false << int(QMessageBox::Yes) << false << 0;
    }
    void stopQuestion()
    {
        QFETCH(bool, sendData);
        QFETCH(int, answer);
        QFETCH(bool, send);
        QFETCH(int, boxes);
        Make(sendData);
        ModalBoxAnswerer answerer;
        answerer.SetPreferredButton(QMessageBox::StandardButton(answer));
        // True only in the "yes" row.
        QCOMPARE(status->AskToSendRecord(), send);
        QCOMPARE(answerer.Answered(),
                 boxes ? QStringList{"Lokarion Recorder|Möchtest du die aufgezeichnete Fahrt zum Server senden?"}
                       : QStringList());
    }
};

LOKARION_TEST_MAIN(TestTrainDriverStatus)
#include "tst_TrainDriverStatus.moc"
