/*
 * Tests the main window's driver-status tick: each call of OnTimeTrainDriverStatus may send a
 * status report to a local HTTPS test server and, while recording, add a line to the user's record
 * file, and stopping a recording may upload that file as a trip. Make builds a fresh window from a
 * written settings file for each test, and the helpers read the debug pane, the record file and
 * the server's request log. The clock is fixed, so each record file gets the same time stamp in
 * its name. The server answers every login check by its path, while status and trip answers are
 * queued within each test. Most tests set the connection state directly through the window's
 * follow object; one drives a real connection to a fake bridge.
 */
#include "AppSettings.h"
#include "Clock.h"
#include "DebugOutputCapture.h"
#include "FakeBridge.h"
#include "InMemoryCredentialStore.h"
#include "LokarionMain.h"
#include "ModalBoxAnswerer.h"
#include "QuickBridgeTimings.h"
#include "ScriptedFileDialogs.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "WebTestHooks.h"
#include "WebTestServer.h"

#include <QAction>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTimer>
#include <limits>
#include <memory>

namespace {
// Milliseconds the QTRY waits allow before a test fails.
constexpr int Patience = 15000;
const QString secretHash = "s=cret+hash%&";
const QDateTime noonUtc(QDate(2019, 1, 1), QTime(12, 0), Qt::UTC);
const QByteArray statusPath = "/index.php?option=com_velmora&view=lastposition";
const QByteArray tripPath = "/index.php?option=com_velmora&view=trip";
const QByteArray loginPath = "/index.php?option=com_velmora&view=checklogins";
// The answerer records each message box as title and text joined by "|", so this is the stop
// question as it is compared.
const QString question = "Lokarion Recorder|Möchtest du die aufgezeichnete Fahrt zum Server senden?";
}

class TestMainDriverStatus : public QObject
{
    Q_OBJECT

private:
    // One server for the whole run; requests are cleared before each test and again within tests
    // that count them.
    WebTestServer https{WebTestServer::Mode::Https};
    std::unique_ptr<LokarionMain> window;

    // The window is reset first, so the old one is gone before the settings file and records
    // folder are written for the new one.
    void Make(bool sendData, const QVariantMap& extra = {})
    {
        window.reset();
        // Entries in extra replace these defaults with the same key, since QVariantMap::insert
        // overwrites.
        QVariantMap all = {{"logging/level", 0}, {"user/name", "Anna"}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            all.insert(it.key(), it.value());
        TestSettingsFile::Write(all);
        // The window makes the records folder afresh.
        QDir(TestSettingsFile::WorkFolder() + "/records").removeRecursively();
        window = std::make_unique<LokarionMain>();
        // The hash is set after construction and is then sent with every report and upload,
        // percent-encoded.
        window->settings->SetUserHash(secretHash);
        // With sending on, the start-up step (at 1 s) checks the login itself. Its check has an
        // answer of its own, and the test goes on once it was asked: the step waits for the answer
        // in a local event loop, so the request is seen only after the step is over. So the step
        // never takes an answer meant for the test, however late a busy machine runs it.
        if (sendData) {
            window->settings->SetUserSendData(true);
            // The check is answered by the path answer set in initTestCase; clearing afterwards
            // leaves the test counting only its own requests.
            QTRY_COMPARE_WITH_TIMEOUT(Requests(loginPath), 1, Patience);
            https.ClearRequests();
        }
    }
    QAction* Record() { return window->findChild<QAction*>("actionStart_Record"); }
    QString Pane() { return window->findChild<QPlainTextEdit*>("plainTextEdit_debug")->toPlainText(); }
    QString RecordFile(const QString& name = "Anna") const
    {
        // The number is noonUtc in seconds since the epoch, the fixed clock's time when recording
        // starts.
        return TestSettingsFile::WorkFolder() + "/records/" + name + "_1546344000.rec";
    }
    // The speed is in miles per hour; a record line turns 50 into 80.4672, that is 50 × 1.609344
    // km/h.
    void SetTrain(float latitude, float longitude, float mph = 50)
    {
        window->trainData.latitude = latitude;
        window->trainData.longitude = longitude;
        window->trainData.speed = mph;
        window->trainData.locoName = "DB BR 101:Expert";
    }
    // The status reports and uploads that reached the server.
    int Requests(const QByteArray& path)
    {
        int count = 0;
        for (const RecordedRequest& request : https.Requests())
            count += request.path == path;
        return count;
    }
    void WaitForResults(int count)
    {
        // The count also takes in UserStatusResultError lines and the trip upload's answer, which
        // carry the same word.
        QTRY_COMPARE_WITH_TIMEOUT(Pane().count("UserStatusResult"), count, Patience);
    }

private slots:
    void initTestCase()
    {
        // Fast bridge timings keep the bridge test's connects and disconnects short.
        BridgeTimings timings = QuickBridgeTimings();
        timings.handshakePauseMs = 0;
        BridgeTimings::SetCurrent(timings);
        WebTestServer::TrustTestCertificate();
        QVERIFY(https.Start());
        SetFixedWebBaseForTests(https.BaseUrl());
        // Every login check of the run, the start-up step's too, is answered so.
        https.AddPathAnswer(loginPath, "Login=success\nUserID=42\n");
        // The fixed clock makes recordStart and the record file name the same in every test.
        Clock::SetFixedTime(noonUtc.toLocalTime());
    }

    void init()
    {
        https.ClearRequests();
        // Stored credentials would carry over between windows without this.
        InMemoryCredentialStore::Instance()->Clear();
    }

    void cleanup()
    {
        if (window)
            window->follow->Stopped();
        window.reset();
    }

    // A repeating 30 s timer of the window's own, running from the start, unconnected.
    void timerRunsForTheWindowsLife()
    {
        Make(false);
        QTimer* found = nullptr;
        // Only direct children are searched, so timers owned by child widgets are not counted.
        for (QTimer* timer : window->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
            if (timer->interval() == 30000)
                found = timer;
        QVERIFY(found);
        QVERIFY(found->isActive());
        QVERIFY(!found->isSingleShot());
        // Its tick is the driver-status tick.
        Record()->trigger();
        window->follow->Connecting();
        window->follow->Connected();
        SetTrain(50.1f, 8.2f, 0);
        // Emits the timer's signal by name, so the tick runs at once instead of after 30 s.
        QMetaObject::invokeMethod(found, "timeout");
        // The speed is 0 here, so the line shows 0 rather than a converted value.
        QCOMPARE(TestFiles::Contents(RecordFile()), QByteArray("50.1;8.2;0;DB BR 101:Expert\n"));
    }

    void tick_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<float>("latitude");
        QTest::addColumn<float>("longitude");
        QTest::addColumn<float>("mph");
        QTest::addColumn<bool>("sendData");
        QTest::addColumn<bool>("recording");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QByteArray>("line");
        // NaN rows check that an unreadable position or speed blocks both the report and the
        // record line.
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const QByteArray none = "<missing>";
        QTest::newRow("report and record") << true << 51.5f << 7.f << 50.f << true << true << true
                                           << QByteArray("51.5;7;80.4672;DB BR 101:Expert\n");
        QTest::newRow("record only") << true << 51.5f << 7.f << 50.f << false << true << false
                                     << QByteArray("51.5;7;80.4672;DB BR 101:Expert\n");
        QTest::newRow("report only") << true << 51.5f << 7.f << 50.f << true << false << true << none;
        QTest::newRow("neither") << true << 51.5f << 7.f << 50.f << false << false << false << none;
        QTest::newRow("not connected") << false << 51.5f << 7.f << 50.f << true << true << false << none;
        // Both coordinates 0 counts as no position yet; the two rows after it show that a single 0
        // still counts.
        QTest::newRow("no position yet") << true << 0.f << 0.f << 50.f << true << true << false << none;
        QTest::newRow("latitude 0") << true << 0.f << 7.f << 0.f << true << true << true
                                    << QByteArray("0;7;0;DB BR 101:Expert\n");
        QTest::newRow("longitude 0") << true << 51.5f << 0.f << 0.f << true << true << true
                                     << QByteArray("51.5;0;0;DB BR 101:Expert\n");
        QTest::newRow("nan latitude") << true << nan << 7.f << 0.f << true << true << false << none;
        QTest::newRow("nan speed") << true << 51.5f << 7.f << nan << true << true << false << none;
    }
    void tick()
    {
        QFETCH(bool, connected);
        QFETCH(float, latitude);
        QFETCH(float, longitude);
        QFETCH(float, mph);
        QFETCH(bool, sendData);
        QFETCH(bool, recording);
        QFETCH(bool, sent);
        QFETCH(QByteArray, line);
        Make(sendData);
        if (recording)
            Record()->trigger();
        if (connected) {
            window->follow->Connecting();
            window->follow->Connected();
        } else {
            window->follow->Stopped();
        }
        SetTrain(latitude, longitude, mph);
        // One answer for the one report expected; rows that send nothing queue none.
        if (sent)
            https.AddAnswer("stored");
        window->OnTimeTrainDriverStatus();
        if (sent)
            WaitForResults(1);
        else
            QTest::qWait(200);

        QCOMPARE(Requests(statusPath), sent ? 1 : 0);
        // The total is checked too, so no login check or upload went out beside the report.
        QCOMPARE(https.Requests().size(), sent ? 1 : 0);
        QCOMPARE(Pane().count("(Main) - send user status to server"), sent ? 1 : 0);
        QCOMPARE(Pane().count("(Main) - UserStatusResult: stored"), sent ? 1 : 0);
        QCOMPARE(TestFiles::Contents(RecordFile()), line);
        // The tick leaves the record action's state as it was, sent or not.
        QCOMPARE(Record()->isChecked(), recording);
        https.ClearRequests();
    }

    // Start, lines while connected, none while not, more in the same file after reconnecting;
    // stopping asks, and Yes uploads the file and keeps it.
    void recordingThroughAReconnect()
    {
        FakeBridge bridge;
        // Six controllers as id::name::min::max groups, so the controller list counts as complete.
        bridge.setAnswer(7, "0::Regulator::0::1::1::Reverser::-1::1::2::TrainBrake::0::1::3::VirtualMainSwitch::0::1::"
                            "4::Ammeter::0::1000::5::SpeedometerKPH::0::300::");
        bridge.setAnswer(5, "DB BR 101:Expert");
        // Interface type 1 with this address and port makes the window connect to the fake bridge.
        Make(true, {{"interface/type", 1}, {"ethernet/ip", "127.0.0.1"}, {"ethernet/port", bridge.port()},
                    {"interface/updateinterval", 100}});
        QPushButton* start = window->findChild<QPushButton*>("pushButton_clientStartStop");
        Record()->trigger();
        QCOMPARE(Record()->text(), QString("Stop Record"));
        QCOMPARE(window->recordStart, noonUtc);
        // Nothing is written before the first tick.
        QVERIFY(!QFile::exists(RecordFile()));

        start->click();
        QTRY_VERIFY_WITH_TIMEOUT(window->IsConnected(), Patience);
        QTRY_COMPARE_WITH_TIMEOUT(window->trainData.latitude, 50.1f, Patience);
        QTRY_COMPARE_WITH_TIMEOUT(window->trainData.locoName, QString("DB BR 101:Expert"), Patience);
        window->OnTimeTrainDriverStatus();
        start->click();
        // Waiting for the button to be enabled again makes sure the next click starts a new
        // connection.
        QTRY_VERIFY_WITH_TIMEOUT(!window->IsConnected() && start->isEnabled(), Patience);
        // This tick runs while disconnected, so it neither writes nor reports; hence two lines and
        // two results overall.
        window->OnTimeTrainDriverStatus();
        start->click();
        QTRY_VERIFY_WITH_TIMEOUT(window->IsConnected(), Patience);
        window->OnTimeTrainDriverStatus();
        WaitForResults(2);
        const QByteArray lines = "50.1;8.2;0;DB BR 101:Expert\n50.1;8.2;0;DB BR 101:Expert\n";
        QCOMPARE(TestFiles::Contents(RecordFile()), lines);

        ModalBoxAnswerer answerer;
        answerer.SetPreferredButton(QMessageBox::Yes);
        // Queued for the trip upload that the Yes answer starts.
        https.AddAnswer("trip stored");
        Record()->trigger();
        QCOMPARE(Record()->text(), QString("Start Record"));
        QCOMPARE(answerer.Answered(), QStringList{question});
        // The trip's answer is logged as a UserStatusResult too, making three with the two
        // reports.
        WaitForResults(3);
        QCOMPARE(Requests(tripPath), 1);
        const QByteArray body = https.Requests().last().body;
        // The hash "s=cret+hash%&" shows each special character escaped: = as %3D, + as %2B, % as
        // %25 and & as %26.
        QVERIFY2(body.startsWith("userid=Anna&userhash=s%3Dcret%2Bhash%25%26&loconame=DB%20BR%20101%3AExpert&"
                                 "recordid=1546344000&content=" + lines.toPercentEncoding() + "&"),
                 body);
        QVERIFY(Pane().contains("(Main) - UserStatusResult: trip stored"));
        // The file stays after the upload.
        QCOMPARE(TestFiles::Contents(RecordFile()), lines);
        start->click();
        QTRY_VERIFY_WITH_TIMEOUT(!window->IsConnected(), Patience);
    }

    void stopQuestion_data()
    {
        QTest::addColumn<bool>("sendData");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<int>("uploads");
        QTest::newRow("no") << true << int(QMessageBox::No) << QStringList{question} << 0;
        // With sending off, no question is asked at all, whatever the preferred button.
        QTest::newRow("not allowed") << false << int(QMessageBox::Yes) << QStringList() << 0;
    }
    void stopQuestion()
    {
        QFETCH(bool, sendData);
        QFETCH(int, answer);
        QFETCH(QStringList, boxes);
        QFETCH(int, uploads);
        Make(sendData);
        Record()->trigger();
        window->follow->Connecting();
        window->follow->Connected();
        SetTrain(50.1f, 8.2f, 0);
        if (sendData)
            https.AddAnswer("stored");
        window->OnTimeTrainDriverStatus();
        ModalBoxAnswerer answerer;
        answerer.SetPreferredButton(QMessageBox::StandardButton(answer));
        Record()->trigger();
        // Gives a wrongly started upload time to reach the server.
        QTest::qWait(300);
        QCOMPARE(answerer.Answered(), boxes);
        QCOMPARE(Requests(tripPath), uploads);
        // Neither answer removes the record file.
        QCOMPARE(TestFiles::Contents(RecordFile()), QByteArray("50.1;8.2;0;DB BR 101:Expert\n"));
        https.ClearRequests();
    }

    // A failed open while recording: unchecked without the stop question, and no upload.
    void openFailureEndsTheRecordingSilently()
    {
        Make(true);
        const QString records = TestSettingsFile::WorkFolder() + "/records";
        QVERIFY(QDir(records).removeRecursively());
        // A plain file where the folder should be makes the open fail.
        QVERIFY(TestFiles::Write(records));
        Record()->trigger();
        window->follow->Connecting();
        window->follow->Connected();
        SetTrain(50.1f, 8.2f, 0);
        https.AddAnswer("stored");
        ModalBoxAnswerer answerer;
        answerer.SetPreferredButton(QMessageBox::Yes);
        const QDateTime started = window->recordStart;
        // The clock runs ten minutes on during the tick, yet the error still names 1546344000, so
        // the file name comes from recordStart, not from the tick's time, which would give
        // 1546344600.
        Clock::SetFixedTime(noonUtc.addSecs(600));
        window->OnTimeTrainDriverStatus();
        Clock::SetFixedTime(noonUtc.toLocalTime());
        WaitForResults(1);
        // The file must go so that later windows can make the records folder again.
        QVERIFY(QFile::remove(records));

        QVERIFY(!Record()->isChecked());
        QCOMPARE(Record()->text(), QString("Start Record"));
        // Only the error box shows; the failure unchecks the action without the stop question.
        QCOMPARE(answerer.Answered().size(), 1);
        QVERIFY2(answerer.Answered().first().startsWith("Lokarion Error|Can not open file: Anna_1546344000.rec\n"),
                 qPrintable(answerer.Answered().first()));
        QCOMPARE(window->recordStart, started);
        QCOMPARE(Requests(tripPath), 0);
        // The report still went out, although the record line failed.
        QCOMPARE(Requests(statusPath), 1);
    }

    // The upload looks for the file under the current user name.
    void uploadAfterANameChange()
    {
        Make(true);
        Record()->trigger();
        window->follow->Connecting();
        window->follow->Connected();
        SetTrain(50.1f, 8.2f, 0);
        https.AddAnswer("stored");
        window->OnTimeTrainDriverStatus();
        WaitForResults(1);
        window->settings->SetUserName("Bob");
        ModalBoxAnswerer answerer;
        answerer.SetPreferredButton(QMessageBox::Yes);
        Record()->trigger();
        // First the stop question, then the error for Bob's file, which was never written.
        QCOMPARE(answerer.Answered().size(), 2);
        QCOMPARE(answerer.Answered().first(), question);
        QVERIFY2(answerer.Answered().last().startsWith("Lokarion Error|Can not open file: Bob_1546344000.rec\n"),
                 qPrintable(answerer.Answered().last()));
        QTest::qWait(200);
        QCOMPARE(Requests(tripPath), 0);
        // Anna's file, written before the rename, is left untouched.
        QVERIFY(QFile::exists(RecordFile()));
    }

    // Failures are one level-3 line naming the address; the hash is nowhere.
    void failedReportIsOneLineWithoutTheHash()
    {
        Make(true, {{"logging/asfile", true}});
        // This server's certificate is not trusted, so the TLS connection fails.
        WebTestServer impostor(WebTestServer::Mode::HttpsUntrusted);
        QVERIFY(impostor.Start());
        SetFixedWebBaseForTests(impostor.BaseUrl());
        window->follow->Connecting();
        window->follow->Connected();
        SetTrain(50.1f, 8.2f, 0);
        ModalBoxAnswerer answerer;
        QString debug;
        {
            DebugOutputCapture capture;
            window->OnTimeTrainDriverStatus();
            // The error line contains UserStatusResult, so one result is waited for.
            WaitForResults(1);
            debug = capture.Text();
        }
        SetFixedWebBaseForTests(https.BaseUrl());
        QVERIFY(Pane().contains("(Main) - UserStatusResultError: request of " + impostor.BaseUrl() + statusPath
                                + " failed: "));
        QVERIFY(answerer.Answered().isEmpty());
        // The failed handshake leaves the impostor with no recorded request.
        QVERIFY(impostor.Requests().isEmpty());
        const QString logFile = QString::fromUtf8(TestFiles::Contents(TestSettingsFile::WorkFolder() + "/lokarion.log"));
        QVERIFY(logFile.contains("UserStatusResultError"));
        // "cret" is a piece of the hash, so no copy of it, however encoded, may appear in the
        // pane, the log file or the debug output.
        for (const QString& text : {Pane(), logFile, debug})
            QVERIFY(!text.contains("cret") && !text.contains("userhash"));
    }

    // The login check's answer is no driver-status answer.
    void loginAnswersStayOutOfTheStatusLog()
    {
        Make(true);
        // No answer is queued; the login path answer from initTestCase serves this check.
        QVERIFY(window->OnCheckUserLogin());
        // Gives a wrongly logged answer time to show in the pane.
        QTest::qWait(200);
        QVERIFY(!Pane().contains("UserStatusResult"));
    }

    // A report the server never answers does not hold up closing the window.
    void outstandingReportDoesNotDelayClosing()
    {
        // A plain TCP listener never completes the TLS handshake, so the report gets no answer.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        Make(true);
        SetFixedWebBaseForTests(QString("https://127.0.0.1:%1").arg(silent.serverPort()));
        window->follow->Connecting();
        window->follow->Connected();
        SetTrain(50.1f, 8.2f, 0);
        window->OnTimeTrainDriverStatus();
        QTest::qWait(200);
        window->follow->Stopped();
        window->show();
        QElapsedTimer clock;
        clock.start();
        QVERIFY(window->close());
        window.reset();
        // Closing must not wait anywhere near a full network timeout for the report.
        QVERIFY(clock.elapsed() < 5000);
        SetFixedWebBaseForTests(https.BaseUrl());
    }

    void copyMenuItemCopiesIntoTheWorkFolder()
    {
        Make(false);
        // The source lies outside the work folder, in a sibling folder.
        const QString source = TestSettingsFile::WorkFolder() + "/../incoming/x.brh";
        QVERIFY(TestFiles::Write(source, "brake table"));
        ScriptedFileDialogs dialogs;
        dialogs.AnswerFiles({source});
        ModalBoxAnswerer answerer;
        window->findChild<QAction*>("action_copy_files")->trigger();
        QCOMPARE(dialogs.Questions().size(), 1);
        // The scripted dialogs record each question as kind, title and further fields joined by
        // "|".
        QVERIFY(dialogs.Questions().first().startsWith("open files|Lokarion Dateien kopieren|"));
        QCOMPARE(dialogs.Parents(), QList<QWidget*>{window.get()});
        const QString target = TestSettingsFile::WorkFolder() + "/lococonfig/x.brh";
        // The result box lists each copied file as source -> target with its outcome.
        QCOMPARE(answerer.Answered(), QStringList{"Lokarion Dateien importieren|" + source + " -> " + target + ": kopiert\n"});
        QCOMPARE(TestFiles::Contents(target), QByteArray("brake table"));
        // Removed so later tests start without it.
        QVERIFY(QFile::remove(target));
    }
};

LOKARION_TEST_MAIN(TestMainDriverStatus)
#include "tst_MainDriverStatus.moc"
