#include "AppSettings.h"
#include "DebugOutputCapture.h"
#include "DlgSettings.h"
#include "FileSizeLimit.h"
#include "InMemoryCredentialStore.h"
#include "FollowState.h"
#include "LokarionMain.h"
#include "ModalBoxAnswerer.h"
#include "OwnTempFiles.h"
#include "RunningDistanceFile.h"
#include "ScreenInfo.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "WebTestHooks.h"
#include "WebTestServer.h"
#include "WorkFolders.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

// The main window's work folder, start-up step, web checks, version label and running
// distance. Runs beside a stand-in "lokarion" whose file version is 2.0.10.3; the folder of
// this test is also where an older installation would have kept its folders.
class TestLokarionMainStartup : public QObject
{
    Q_OBJECT

private:
    WebTestServer http{WebTestServer::Mode::Http};
    WebTestServer https{WebTestServer::Mode::Https};
    std::unique_ptr<LokarionMain> window;
    QString work;

    LokarionMain* Make()
    {
        window = std::make_unique<LokarionMain>();
        return window.get();
    }
    QString Pane() { return window->findChild<QPlainTextEdit*>("plainTextEdit_debug")->toPlainText(); }
    QString ProgramFolder() { return QCoreApplication::applicationDirPath(); }

    void WriteSettings(const QVariantMap& extra = {})
    {
        QVariantMap values{{"url/host", http.BaseUrl()}, {"user/name", "anna"}, {"interface/type", 1}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            values.insert(it.key(), it.value());
        TestSettingsFile::Write(values);
    }

    void RemoveOldInstallation()
    {
        for (const char* name : {"roadsections", "records", "traintimetables", "lococonfig", "runningdistance"})
            QDir(ProgramFolder() + "/" + name).removeRecursively();
        QFile::remove(ProgramFolder() + "/locos.cfg");
    }

private slots:
    void initTestCase()
    {
        WebTestServer::TrustTestCertificate();
        QVERIFY(http.Start());
        QVERIFY(https.Start());
        SetFixedWebBaseForTests(https.BaseUrl());
    }

    void init()
    {
        InMemoryCredentialStore::Instance()->Clear();
        ScreenInfo::SetOverride({96.0, 96.0});
        work = TestSettingsFile::WorkFolder();
        QDir(work).removeRecursively();
        http.ClearRequests();
        https.ClearRequests();
    }

    void cleanup()
    {
        window.reset();
        RemoveOldInstallation();
        ScreenInfo::ClearOverride();
    }

    void constructionMakesTheWorkFolderAndShowsTheFileVersion()
    {
        WriteSettings();
        QVERIFY(TestFiles::Write(work + "/tmp/notes.txt"));
        QVERIFY(TestFiles::Write(work + "/tmp/keep"));
        QVERIFY(TestFiles::Write(OwnTempFiles::Claim(work + "/tmp", "route.sfp")));
        Make();
        QCOMPARE(window->versionLabel->text(), QString("v2.0.10.3"));
        for (const char* folder : {"/roadsections", "/records", "/traintimetables", "/lococonfig", "/runningdistance"})
            QVERIFY(QFileInfo(work + folder).isDir());
        // Only the program's own copy goes; the user's files in "tmp" stay.
        QVERIFY(!QFile::exists(work + "/tmp/route.sfp"));
        QVERIFY(QFile::exists(work + "/tmp/notes.txt"));
        QVERIFY(QFile::exists(work + "/tmp/keep"));
        const QString pane = Pane();
        QVERIFY(pane.contains(" (Main) - Folder founded: " + work + "\n"));
        QVERIFY(pane.contains(" (Main) - Folder created: " + work + "/lococonfig/\n"));
        QVERIFY(pane.indexOf("Folder created") < pane.indexOf("OpenSSL Lib:"));
    }

    void aboutActionOpensTheDialog()
    {
        WriteSettings();
        Make();
        ModalBoxAnswerer answerer;
        window->findChild<QAction*>("actionAbout")->trigger();
        QCOMPARE(answerer.Answered(), QStringList{"About|"});
    }

    void startUpStepRunsLoginAndVersionCheck()
    {
        WriteSettings({{"user/senddata", true}, {"main/checkversion", true}});
        InMemoryCredentialStore::Instance()->Write("user/hash", "secret");
        https.AddAnswer("Login=success\nUserID=42\n");
        http.AddAnswer("1.1.1.282\n");
        ModalBoxAnswerer answerer;
        Make()->show();
        QTRY_VERIFY(Pane().contains("(Main) - new version available - v1.1.1.282\n"));
        QCOMPARE(https.Requests().size(), 1);
        QCOMPARE(https.Requests().first().body, QByteArray("userid=anna&userhash=secret&"));
        QCOMPARE(http.Requests().size(), 1);
        // A login that holds gives the status bar back to the connection state.
        QCOMPARE(window->connectionLabel->text(), QString("Kestrelink not connected"));
        // At start-up a newer version is only logged.
        QVERIFY(answerer.Answered().isEmpty());
        QVERIFY(!Pane().contains("secret"));
    }

    // The login check waits for its answer while the window goes on working; a connection
    // that came up meanwhile is what the status bar shows once the login holds.
    void connectionMadeDuringTheLoginCheckIsShown()
    {
        WriteSettings({{"user/senddata", true}});
        https.AddAnswer("Login=success\nUserID=42\n");
        Make();
        QTimer::singleShot(0, window.get(), [this] {
            window->follow->Connecting();
            window->follow->Connected();
            window->follow->AnswerCame();
        });
        window->OnStartApplication();
        QCOMPARE(https.Requests().size(), 1);
        QCOMPARE(window->connectionLabel->text(), QString("Kestrelink connected"));
        window->follow->Stopped();
    }

    void loginResultInTheStatusBar_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("holds");
        QTest::addColumn<QString>("label");
        QTest::newRow("success") << QByteArray("UserID=7\nLogin=success") << 200 << true << "success UserID:7";
        QTest::newRow("failed") << QByteArray("Login=failed") << 200 << false << "Login failed...";
        QTest::newRow("wrong format") << QByteArray("Login=a=b") << 200 << false << "Wrong Format";
        QTest::newRow("server error") << QByteArray() << 500 << false << "Please wait...Check User Login";
    }
    void loginResultInTheStatusBar()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(bool, holds);
        QFETCH(QString, label);
        WriteSettings();
        https.AddAnswer(answer, status);
        Make();
        QCOMPARE(window->OnCheckUserLogin(), holds);
        QCOMPARE(window->connectionLabel->text(), label);
        QCOMPARE(https.Requests().size(), 1);
    }

    void failedLoginAtStartUpKeepsItsResult()
    {
        WriteSettings({{"user/senddata", true}});
        https.AddAnswer("Login=failed");
        Make();
        window->OnStartApplication();
        QCOMPARE(window->connectionLabel->text(), QString("Login failed..."));
        QVERIFY(http.Requests().isEmpty());
    }

    void checkUpdateFromTheMenuShowsABox()
    {
        WriteSettings();
        http.AddAnswer("1.1.2.0");
        Make();
        ModalBoxAnswerer answerer;
        window->findChild<QAction*>("actionCheck_Update")->trigger();
        QCOMPARE(answerer.Answered(),
                 QStringList{"Lokarion Versionscheck|New version available - v1.1.2.0\nPlease download and install new version"});
        QVERIFY(Pane().contains(" (Main) - check new version, please wait...\n"));
    }

    void unreachableServiceAtStartUp()
    {
        WriteSettings({{"main/checkversion", true}, {"url/host", WebTestServer::UnreachableBaseUrl()}});
        Make();
        ModalBoxAnswerer answerer;
        window->OnStartApplication();
        QCOMPARE(answerer.Answered().size(), 1);
        QVERIFY(answerer.Answered().first().startsWith("Lokarion|Network error: 1\n"));
        QVERIFY(Pane().endsWith(" (Main) - version check failed"));
        QVERIFY(!Pane().contains("up to date"));
    }

    void startUpMovesAnOldInstallation()
    {
        WriteSettings();
        QVERIFY(TestFiles::Write(ProgramFolder() + "/roadsections/a.sfp", "old a"));
        QVERIFY(TestFiles::Write(ProgramFolder() + "/roadsections/b.sfp", "old b"));
        QVERIFY(TestFiles::Write(work + "/roadsections/b.sfp", "new b"));
        QVERIFY(TestFiles::Write(ProgramFolder() + "/locos.cfg", "assignments"));
        Make();
        ModalBoxAnswerer answerer;
        answerer.SetPreferredButton(QMessageBox::Yes);
        window->OnStartApplication();
        // The question, then what stayed behind and why.
        QCOMPARE(answerer.Answered().size(), 2);
        QVERIFY(answerer.Answered().first().contains("\n" + ProgramFolder() + "/roadsections\n"));
        QVERIFY(answerer.Answered().first().endsWith("verschoben werden?"));
        QCOMPARE(answerer.Answered().last(), "Lokarion|Nicht verschoben, bleibt in\n" + ProgramFolder()
                                                 + "/roadsections:\n\nb.sfp: im neuen Ordner gibt es schon einen "
                                                   "Eintrag dieses Namens");
        QCOMPARE(TestFiles::Contents(work + "/roadsections/a.sfp"), QByteArray("old a"));
        QCOMPARE(TestFiles::Contents(work + "/roadsections/b.sfp"), QByteArray("new b"));
        QCOMPARE(TestFiles::Contents(ProgramFolder() + "/roadsections/b.sfp"), QByteArray("old b"));
        QCOMPARE(TestFiles::Contents(work + "/locos.cfg"), QByteArray("assignments"));
        QVERIFY(Pane().contains(" (Main) - moved file from " + ProgramFolder() + "/roadsections/a.sfp to "));
        QVERIFY(Pane().contains(" (Main) - can not move file from " + ProgramFolder() + "/roadsections/b.sfp to "));
    }

    // The keys and values of the settings file as the program leaves it.
    static QMap<QString, QVariant> IniContents()
    {
        QSettings ini(TestSettingsFile::IniPath(), QSettings::IniFormat);
        QMap<QString, QVariant> values;
        for (const QString& key : ini.allKeys())
            values.insert(key, ini.value(key));
        return values;
    }

    // A "lokarion.ini" with a forged value would end the program while it is read: the window
    // comes up all the same, says where the file went, and closing writes a fresh one.
    void forgedSettingsFileIsMovedAside()
    {
        // What a first run writes when it closes.
        TestSettingsFile::Remove();
        Make()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(window->close());
        window.reset();
        const QMap<QString, QVariant> firstRun = IniContents();
        QVERIFY(firstRun.contains("main/windowgeometry"));
        // Read back unchanged: nothing the program writes looks forged.
        {
            const QByteArray written = TestFiles::Contents(TestSettingsFile::IniPath());
            AppSettings again;
            QVERIFY(again.DamagedFileMovedTo().isEmpty());
            QCOMPARE(TestFiles::Contents(TestSettingsFile::IniPath()), written);
        }

        TestSettingsFile::Remove();
        const QByteArray forged = "[ethernet]\nip=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n";
        QVERIFY(TestFiles::Write(TestSettingsFile::IniPath(), forged));
        {
            ModalBoxAnswerer answerer;
            Make()->show();
            const QString moved = TestSettingsFile::IniPath() + ".damaged";
            QCOMPARE(answerer.Answered(),
                     QStringList(QString::fromUtf8("Lokarion|Die Einstellungsdatei lokarion.ini war beschädigt und "
                                                   "wurde nach\n%1\nverschoben. Alle Einstellungen stehen auf "
                                                   "ihren Vorgaben.")
                                     .arg(moved)));
        }
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QString moved = TestSettingsFile::IniPath() + ".damaged";
        QCOMPARE(TestFiles::Contents(moved), forged);
        QVERIFY(Pane().contains(QString::fromUtf8(" (Main) - lokarion.ini war beschädigt und wurde nach %1 verschoben\n")
                                    .arg(moved)));
        QVERIFY(window->close());
        window.reset();
        QCOMPARE(IniContents(), firstRun);
        QFile::remove(moved);
    }

    // The user's home chosen as work folder in "Einstellungen": its "tmp" holds the user's own
    // files, and they stay; the program's own copy there goes.
    void homeAsWorkFolderKeepsTheUsersTmp()
    {
        WriteSettings();
        Make();
        QTemporaryDir home;
        QVERIFY(TestFiles::Write(home.filePath("tmp/notes.txt"), "mine"));
        QVERIFY(TestFiles::Write(home.filePath("tmp/plan.sfp"), "mine too"));
        QVERIFY(TestFiles::Write(OwnTempFiles::Claim(home.filePath("tmp"), "route.sfp")));
        std::unique_ptr<ModalBoxAnswerer> answerer;
        QTimer answer;
        connect(&answer, &QTimer::timeout, this, [&] {
            auto* dialog = qobject_cast<DlgSettings*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            answer.stop();
            dialog->findChild<QLineEdit*>("lineEdit_path_work")->setText(home.path());
            // The questions that follow (moving the old folders) are answered No.
            answerer = std::make_unique<ModalBoxAnswerer>();
            answerer->SetPreferredButton(QMessageBox::No);
            dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
        });
        answer.start(20);
        window->OnOpenDlgSettings();
        QVERIFY(answerer);
        QCOMPARE(TestFiles::Contents(home.filePath("tmp/notes.txt")), QByteArray("mine"));
        QCOMPARE(TestFiles::Contents(home.filePath("tmp/plan.sfp")), QByteArray("mine too"));
        QVERIFY(!QFile::exists(home.filePath("tmp/route.sfp")));
        window.reset();
        // And at the next start.
        Make();
        QCOMPARE(TestFiles::Contents(home.filePath("tmp/notes.txt")), QByteArray("mine"));
        window.reset();
    }

    // A settings file saved as UTF-16 by an editor: moved aside whole, and said why.
    void settingsFileThatIsNoTextIsMovedAside()
    {
        TestSettingsFile::Remove();
        QByteArray utf16("\xFF\xFE");
        for (const char c : QByteArray("[main]\r\nnickname=Anna\r\n")) {
            utf16.append(c);
            utf16.append('\0');
        }
        QVERIFY(TestFiles::Write(TestSettingsFile::IniPath(), utf16));
        const QString moved = TestSettingsFile::IniPath() + ".damaged";
        {
            ModalBoxAnswerer answerer;
            Make();
            QCOMPARE(answerer.Answered(),
                     QStringList(QString::fromUtf8("Lokarion|Die Einstellungsdatei lokarion.ini ist keine lesbare "
                                                   "Textdatei und wurde nach\n%1\nverschoben. Alle "
                                                   "Einstellungen stehen auf ihren Vorgaben.")
                                     .arg(moved)));
        }
        QVERIFY(Pane().contains(
            QString::fromUtf8(" (Main) - lokarion.ini ist keine lesbare Textdatei und wurde nach %1 verschoben\n").arg(moved)));
        QCOMPARE(TestFiles::Contents(moved), utf16);
        window.reset();
        QFile::remove(moved);
    }

    // Settings that cannot be written at close: a box says so and why, in German, and the pane
    // the same; a cause that a new try cannot mend is said to be one. The file on disk is the one
    // before, whole.
    void settingsNotSavedAtCloseAreSaid_data()
    {
        QTest::addColumn<bool>("folderInPlace"); // else a full disk
        QTest::addColumn<QString>("reason");
        QTest::newRow("full disk") << false << QString::fromUtf8("Die Datei ist zu groß für den Datenträger.");
        QTest::newRow("folder in its place")
            << true << QString::fromUtf8("An der Stelle der Datei steht ein Ordner; ein neuer Versuch ändert daran nichts.");
    }
    void settingsNotSavedAtCloseAreSaid()
    {
        QFETCH(bool, folderInPlace);
        QFETCH(QString, reason);
        WriteSettings();
        Make()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(window->settings->Sync());
        const QString path = TestSettingsFile::IniPath();
        const QByteArray before = TestFiles::Contents(path);
        window->findChild<QLineEdit*>("lineEdit_ip")->setText("10.1.2.3");
        if (folderInPlace) {
            QVERIFY(QFile::remove(path));
            QVERIFY(QDir().mkpath(path));
        }
        ModalBoxAnswerer answerer;
        {
            FileSizeLimit limit(folderInPlace ? RLIM_INFINITY : 64);
            QVERIFY(window->close());
        }
        QCOMPARE(answerer.Answered(), QStringList("Lokarion|Die Einstellungen wurden nicht gespeichert:\n" + path
                                                  + "\n\n" + reason));
        QVERIFY(Pane().contains(QString::fromUtf8(" (Main) - lokarion.ini konnte nicht geschrieben werden: ") + path
                                + ": " + reason));
        if (folderInPlace)
            QVERIFY(QDir(path).removeRecursively());
        else
            QCOMPARE(TestFiles::Contents(path), before);
        window.reset();
    }

    // Another program empties the settings file while this one runs (a sync tool, an editor that
    // crashed while saving): nothing of it is lost, and the pane says that it was written anew.
    void settingsFileEmptiedWhileRunningIsWrittenAnew()
    {
        WriteSettings({{"main/nickname", "Anna"}});
        Make()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(TestFiles::Write(TestSettingsFile::IniPath(), QByteArray()));
        QVERIFY(window->close());
        QVERIFY(Pane().endsWith(QString::fromUtf8(" (Main) - lokarion.ini wurde während des Laufs von außen geändert und "
                                                  "hatte Einstellungen verloren; sie wurde mit allen Einstellungen neu "
                                                  "geschrieben")));
        window.reset();
        const QMap<QString, QVariant> written = IniContents();
        QCOMPARE(written.value("main/nickname").toString(), QString("Anna"));
        QCOMPARE(written.value("user/name").toString(), QString("anna"));
        QCOMPARE(written.value("url/host").toString(), http.BaseUrl());
    }

    // An editor saves the settings file as UTF-16 while the program runs: the close does not
    // write over it but moves it aside, says so in the pane and in a box, and writes its settings
    // to a new file.
    void settingsFileMadeUnreadableWhileRunningIsSaidAtClose()
    {
        WriteSettings();
        Make()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QByteArray utf16("\xFF\xFE");
        for (const char c : QByteArray("[main]\r\nnickname=Anna\r\n")) {
            utf16.append(c);
            utf16.append('\0');
        }
        QVERIFY(TestFiles::Write(TestSettingsFile::IniPath(), utf16));
        window->findChild<QLineEdit*>("lineEdit_ip")->setText("10.1.2.3");
        const QString moved = TestSettingsFile::IniPath() + ".damaged";
        ModalBoxAnswerer answerer;
        QVERIFY(window->close());
        QCOMPARE(answerer.Answered(),
                 QStringList(QString::fromUtf8("Lokarion|Die Einstellungsdatei lokarion.ini wurde während des Laufs "
                                               "von außen geändert und ist keine lesbare Textdatei mehr; sie wurde "
                                               "nach\n%1\nverschoben. Die Einstellungen dieses Laufs stehen in einer "
                                               "neuen lokarion.ini.")
                                 .arg(moved)));
        QVERIFY(Pane().contains(QString::fromUtf8(" (Main) - lokarion.ini wurde während des Laufs von außen geändert "
                                                  "und ist keine lesbare Textdatei mehr; sie wurde nach %1 verschoben")
                                    .arg(moved)));
        QCOMPARE(TestFiles::Contents(moved), utf16);
        window.reset();
        QFile file(TestSettingsFile::IniPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        QVERIFY(written.contains("ip=10.1.2.3"));
        QVERIFY(written.contains("workfolder="));
        QFile::remove(moved);
    }

    // A data folder that cannot be written: the user is told once, at the start, in the pane
    // and in a box, that settings and running distance will not be kept.
    void unwritableDataFolderIsToldOnce()
    {
        QTemporaryDir home;
        // A file where the data folder's parent should be: nothing can be made below it.
        QVERIFY(TestFiles::Write(home.filePath("share"), "not a folder"));
        const QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", home.filePath("share").toLocal8Bit());
        ModalBoxAnswerer answerer;
        Make();
        qputenv("XDG_DATA_HOME", oldDataHome);
        const QString folder = home.filePath("share") + "/Lokarion";
        QCOMPARE(Pane().count("cannot be written"), 1);
        QVERIFY(Pane().contains(" (Main) - The data folder " + folder
                                + " cannot be written: settings and running distance will not be kept\n"));
        QVERIFY(answerer.Answered().contains(QString::fromUtf8(
            "Lokarion|Der Datenordner %1 kann nicht beschrieben werden.\nEinstellungen und Laufleistung werden "
            "nicht gespeichert.")
                                                 .arg(folder)));
        window.reset();
    }

    // A new account has no "~/.local/share": the whole work folder is made, without a box.
    void firstStartOnAFreshAccount()
    {
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("HOME", home.path().toLocal8Bit());
        qunsetenv("XDG_DATA_HOME");
        ModalBoxAnswerer answerer;
        Make();
        qputenv("HOME", oldHome);
        qputenv("XDG_DATA_HOME", oldDataHome);
        QVERIFY(answerer.Answered().isEmpty());
        for (const QString& path : WorkFolders::Paths(home.path() + "/.local/share/Lokarion"))
            QVERIFY2(QFileInfo(path).isDir(), qPrintable(path));
        QVERIFY(Pane().contains(" (Main) - Folder created: " + home.path() + "/.local/share/Lokarion\n"));
        // The store writes its file when the window goes: while the folder is still there.
        window.reset();
    }

    void runningDistanceIsSavedAndRead()
    {
        WriteSettings();
        Make();
        const QString file = work + "/runningdistance/DB BR 101_Expert.dist";
        window->currentLocoName = "DB BR 101:Expert";
        window->trainData.intern.runningDistance = 1234.5f;
        // Before the first train data nothing is written.
        window->SaveRunningDistance();
        QVERIFY(!QFile::exists(file));

        window->trainData.latitude = 51.5f;
        window->SaveRunningDistance();
        QCOMPARE(TestFiles::Contents(file), QByteArray("1235\n"));
        window->trainData.intern.runningDistance = 3.0f;
        window->ReadRunningDistance();
        QCOMPARE(window->trainData.intern.runningDistance, 1235.0f);

        // Without a loco name, or without a file, the distance stays.
        window->currentLocoName.clear();
        window->SaveRunningDistance();
        window->ReadRunningDistance();
        window->currentLocoName = "DB/BR 218";
        DebugOutputCapture capture;
        window->ReadRunningDistance();
        QCOMPARE(window->trainData.intern.runningDistance, 1235.0f);
        // No file yet is no error.
        QVERIFY2(!capture.Text().contains("can not open file"), qPrintable(capture.Text()));
        QCOMPARE(QDir(work + "/runningdistance").entryList(QDir::Files), QStringList{"DB BR 101_Expert.dist"});
    }

    // A distance that cannot be kept is said in the pane, the reason in German as the line; a
    // name too long for a file name is kept under a shortened one.
    void runningDistanceFailuresAreSaid()
    {
        WriteSettings();
        Make();
        window->trainData.latitude = 51.5f;
        window->currentLocoName = "DB BR 101:Expert " + QString(320, 'x');
        window->trainData.intern.runningDistance = 77.0f;
        window->SaveRunningDistance();
        const QString path = RunningDistanceFile::PathFor(work, window->currentLocoName);
        QCOMPARE(TestFiles::Contents(path), QByteArray("77\n"));
        window->trainData.intern.runningDistance = 1.0f;
        window->ReadRunningDistance();
        QCOMPARE(window->trainData.intern.runningDistance, 77.0f);
        QVERIFY2(!Pane().contains("Laufleistung"), qPrintable(Pane()));

        {
            FileSizeLimit full(1);
            window->trainData.intern.runningDistance = 123456.0f;
            window->SaveRunningDistance();
        }
        QVERIFY2(Pane().endsWith(" (Main) - Laufleistung nicht gespeichert: " + path
                                 + QString::fromUtf8(" (Die Datei ist zu groß für den Datenträger)")),
                 qPrintable(Pane()));
        QCOMPARE(TestFiles::Contents(path), QByteArray("77\n"));

        // A file that is there but cannot be read.
        window->currentLocoName = "Versperrt";
        const QString blocked = RunningDistanceFile::PathFor(work, window->currentLocoName);
        QVERIFY(QDir().mkpath(blocked));
        window->ReadRunningDistance();
        QVERIFY2(Pane().endsWith(" (Main) - Laufleistung nicht gelesen: " + blocked
                                 + " (An der Stelle der Datei steht ein Ordner)"),
                 qPrintable(Pane()));
        QCOMPARE(window->trainData.intern.runningDistance, 123456.0f);
    }
};

LOKARION_TEST_MAIN(TestLokarionMainStartup)
#include "tst_LokarionMainStartup.moc"
