#include "AppSettings.h"
#include "CredentialAnswer.h"
#include "CredentialCall.h"
#include "FileSizeLimit.h"
#include "InMemoryCredentialStore.h"
#include "TestMain.h"
#include "TestSettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QIcon>
#include <QSettings>
#include <QThread>
#include <memory>

class TestAppSettings : public QObject
{
    Q_OBJECT

    static QByteArray FileBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    static QByteArray IniBytes() { return FileBytes(TestSettingsFile::IniPath()); }
    // The file as a user's editor leaves it.
    static void WriteIni(const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(TestSettingsFile::IniPath()).absolutePath());
        QFile file(TestSettingsFile::IniPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), qint64(bytes.size()));
    }

    // The next start is a new process that reads the file from the disk; in this one, the
    // settings class would answer from what it keeps in memory for a file it has written, unless
    // the file looks changed since.
    static void AsAtNextStart()
    {
        QFile file(TestSettingsFile::IniPath());
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    }

private slots:
    void init()
    {
        TestSettingsFile::Remove();
        InMemoryCredentialStore::Instance()->Clear();
    }

    void defaultsWithoutFile()
    {
        AppSettings settings;
        QCOMPARE(settings.GetInterfaceType(), 0);
        QCOMPARE(settings.GetUpdateInterval(), 500);
        QCOMPARE(settings.GetEthernetIp(), QString("127.0.0.1"));
        QCOMPARE(settings.GetEthernetPort(), quint16(47812));
        QCOMPARE(settings.GetEbulaTolerance(), 50);
        QCOMPARE(settings.GetLogLevel(), 1);
        QCOMPARE(settings.GetUserAllowed(), QString("0"));
        QCOMPARE(settings.GetCabEditorPathImages(), QString("./"));
        QVERIFY(settings.GetCheckVersion());
        QVERIFY(settings.GetTimetableCorrectionTime());
        QVERIFY(!settings.GetLogAsFile());
        QVERIFY(!settings.GetDisplaysTopmost());
        QVERIFY(!settings.GetDisplaysStartup());
        QVERIFY(!settings.GetUserSendData());
        QVERIFY(settings.GetPathTS2017().isEmpty());
        QVERIFY(settings.GetNickname().isEmpty());
        QVERIFY(settings.GetUserName().isEmpty());
        QVERIFY(settings.GetUserHash().isEmpty());
        QVERIFY(settings.GetMainWindowGeometry().isEmpty());
        QVERIFY(settings.GetMainWindowState().isEmpty());
        QVERIFY(settings.GetWindowGeometry("MFA").isEmpty());
        QCOMPARE(settings.currentPollInterval, 0);
        QCOMPARE(settings.GetVersion(), QString("1.1.1.279"));
        QVERIFY(settings.FileName().endsWith("/Lokarion/lokarion.ini"));
        QCOMPARE(settings.GetWorkFolder(), QFileInfo(settings.FileName()).absolutePath());
        QVERIFY(!QFile::exists(settings.FileName()));
    }

    void webAddressesStayOnTheReservedHost()
    {
        AppSettings settings;
        QCOMPARE(settings.GetUrlHost(), QString("http://lokarion.invalid"));
        QVERIFY(settings.GetUrlCheckLogins().startsWith("https://lokarion.invalid/index.php?"));
        QVERIFY(settings.GetUrlCheckLogins().endsWith("option=com_velmora&view=checklogins"));
        QVERIFY(settings.GetUrlTrip().endsWith("view=trip"));
        QVERIFY(settings.GetUrlLastPosition().endsWith("view=lastposition"));
    }

    void urlHostEditedInFileLeavesFixedAddresses()
    {
        TestSettingsFile::Write({{"url/host", "http://example.test"}});
        AppSettings settings;
        QCOMPARE(settings.GetUrlHost(), QString("http://example.test"));
        QVERIFY(settings.GetUrlCheckLogins().startsWith("https://lokarion.invalid/"));
    }

    void portKeepsLow16Bits_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("expected");
        QTest::newRow("70000") << QVariant(70000) << 4464;
        QTest::newRow("65535") << QVariant(65535) << 65535;
        QTest::newRow("65536") << QVariant(65536) << 0;
        QTest::newRow("text") << QVariant("abc") << 0;
    }

    void portKeepsLow16Bits()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, expected);
        TestSettingsFile::Write({{"ethernet/port", stored}});
        AppSettings settings;
        QCOMPARE(int(settings.GetEthernetPort()), expected);
    }

    void valuesReachTheFile()
    {
        {
            AppSettings settings;
            settings.SetInterfaceType(1);
            settings.SetEthernetPort(4711);
            settings.SetWindowGeometry(QByteArray("geo"), "MFD");
            settings.SetUserName("anna");
        }
        QSettings ini(TestSettingsFile::IniPath(), QSettings::IniFormat);
        QCOMPARE(ini.value("interface/type").toInt(), 1);
        QCOMPARE(ini.value("ethernet/port").toInt(), 4711);
        QCOMPARE(ini.value("windowgeometry/MFD").toByteArray(), QByteArray("geo"));
        QCOMPARE(ini.value("user/name").toString(), QString("anna"));
        AppSettings again;
        QCOMPARE(again.GetWindowGeometry("MFD"), QByteArray("geo"));
    }

    void hashMovesFromFileToStore()
    {
        TestSettingsFile::Write({{"user/hash", "old-secret"}});
        {
            AppSettings settings;
            QCOMPARE(settings.GetUserHash(), QString("old-secret"));
            settings.SetUserHash("new-secret");
            QCOMPARE(settings.GetUserHash(), QString("new-secret"));
        }
        QCOMPARE(InMemoryCredentialStore::Instance()->Values().value("user/hash"), QString("new-secret"));
        QFile ini(TestSettingsFile::IniPath());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QByteArray content = ini.readAll();
        QVERIFY(!content.contains("secret"));
        AppSettings again;
        QCOMPARE(again.GetUserHash(), QString("new-secret"));
    }

    // A hash the store refuses is kept for this run, and the setter's call says so; the file
    // keeps what it had.
    void hashKeptInMemoryWhenStoreFails()
    {
        TestSettingsFile::Write({{"user/hash", "old-secret"}});
        InMemoryCredentialStore::Instance()->SetFailWrites(true);
        {
            AppSettings settings;
            QCOMPARE(CredentialAnswer(settings.SetUserHash("new-secret")), QString("Unreachable "));
            QCOMPARE(settings.GetUserHash(), QString("new-secret"));
        }
        QSettings ini(TestSettingsFile::IniPath(), QSettings::IniFormat);
        QCOMPARE(ini.value("user/hash").toString(), QString("old-secret"));
        QFile file(TestSettingsFile::IniPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("new-secret"));
    }

    // A keyring that has not answered a read (locked, its prompt open) or did not give the hash
    // leaves the hash unknown, and an answer that comes late is the hash from then on. The first
    // caller waits for the store's wait at most; no later one waits or asks again (an upload
    // would bring the prompt back each time): the settings dialog asks again. The file's older
    // hash stands in meanwhile.
    void hashReadThatIsNotAnswered_data()
    {
        using Outcome = CredentialCall::Outcome;
        QTest::addColumn<Outcome>("late");      // the answer to the first read
        QTest::addColumn<QString>("afterwards"); // what GetUserHash gives then
        QTest::newRow("answered late") << Outcome::Done << "stored-secret";
        QTest::newRow("no answer within the limit") << Outcome::NoAnswer << "old-secret";
        QTest::newRow("prompt turned down") << Outcome::Refused << "old-secret";
        QTest::newRow("nothing after the prompt") << Outcome::NothingAfterPrompt << "old-secret";
    }
    void hashReadThatIsNotAnswered()
    {
        QFETCH(CredentialCall::Outcome, late);
        QFETCH(QString, afterwards);
        InMemoryCredentialStore* store = InMemoryCredentialStore::Instance();
        CredentialAnswer(store->Write("user/hash", "stored-secret"));
        TestSettingsFile::Write({{"user/hash", "old-secret"}});
        store->SetReadsWait(10 * 60 * 1000);
        store->SetWaitMs(50);
        AppSettings settings;
        QCOMPARE(settings.GetUserHash(), QString("old-secret"));
        QVERIFY(!settings.UserHashKnown());
        CredentialCall* read = store->WaitingRead();
        QVERIFY(read);
        // Asked already: a read under way is the one the dialog waits for too.
        store->ClearCalls();
        QCOMPARE(settings.GetUserHash(), QString("old-secret"));
        QCOMPARE(settings.ReadUserHash(), read);
        QCOMPARE(store->Calls(), QStringList());

        store->AnswerWaitingRead(late);
        store->SetReadsWait(0);
        QCOMPARE(settings.GetUserHash(), afterwards);
        QCOMPARE(settings.UserHashKnown(), late == CredentialCall::Outcome::Done);
        QCOMPARE(store->Calls(), QStringList());
        if (late != CredentialCall::Outcome::Done) {
            // The dialog asks again, and takes what the keyring gives now.
            QVERIFY(settings.ReadUserHash());
            QCOMPARE(settings.GetUserHash(), QString("stored-secret"));
            QCOMPARE(store->Calls(), QStringList({"read user/hash"}));
        }
        // A read never wrote anything.
        QCOMPARE(store->Values().value("user/hash"), QString("stored-secret"));
    }

    // A hash set while a read waits is newer than whatever that read brings.
    void hashSetWhileAReadWaits()
    {
        InMemoryCredentialStore* store = InMemoryCredentialStore::Instance();
        CredentialAnswer(store->Write("user/hash", "stored-secret"));
        store->SetReadsWait(10 * 60 * 1000);
        AppSettings settings;
        QVERIFY(settings.ReadUserHash());
        QCOMPARE(CredentialAnswer(settings.SetUserHash("typed-secret")), QString("Done "));
        store->AnswerWaitingRead(CredentialCall::Outcome::Done);
        QCOMPARE(settings.GetUserHash(), QString("typed-secret"));
    }

    // Getters keep what they read; every way a value changes must reach the next read.
    void aValueReadFollowsEveryChange()
    {
        AppSettings settings;
        QCOMPARE(settings.GetLogLevel(), 1);   // not in the file yet: the default
        settings.SetLogLevel(3);
        QCOMPARE(settings.GetLogLevel(), 3);
        QCOMPARE(settings.GetWindowGeometry("MFD"), QByteArray());
        settings.SetWindowGeometry("geo", "MFD");
        QCOMPARE(settings.GetWindowGeometry("MFD"), QByteArray("geo"));
        QVERIFY(settings.Sync());
        QCOMPARE(settings.GetLogLevel(), 3);
        QCOMPARE(settings.GetWindowGeometry("MFD"), QByteArray("geo"));
        // A value set in another thread is what the next read here gets.
        std::unique_ptr<QThread> writer(QThread::create([&] { settings.SetLogLevel(0); }));
        writer->start();
        QVERIFY(writer->wait(5000));
        QCOMPARE(settings.GetLogLevel(), 0);
    }

    void twoThreadsReadAndWrite()
    {
        AppSettings settings;
        std::atomic<int> wrongReads{0};
        QThread* writer = QThread::create([&] {
            for (int i = 0; i < 2000; ++i) {
                settings.SetInterfaceType(i % 2);
                settings.SetPathTS2017(i % 2 ? "/a" : "/b");
            }
        });
        writer->start();
        for (int i = 0; i < 2000; ++i) {
            const int type = settings.GetInterfaceType();
            const QString path = settings.GetPathTS2017();
            if ((type != 0 && type != 1) || (!path.isEmpty() && path != "/a" && path != "/b"))
                ++wrongReads;
        }
        writer->wait();
        delete writer;
        QCOMPARE(wrongReads.load(), 0);
    }

    // Values typed into the file by hand: the interval within the settings dialog's range, the
    // default for what is no whole number; a note names each value that is not used as it stands.
    void handEditedValues_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("note");
        const QString none;
        QTest::newRow("interval abc") << QByteArray("[interface]\nupdateinterval=abc") << 500 << 47812 << 1
                                      << "interface/updateinterval=\"abc\" cannot be used as it stands; 500 ms is used";
        QTest::newRow("interval empty") << QByteArray("[interface]\nupdateinterval=") << 500 << 47812 << 1
                                        << "interface/updateinterval=\"\" cannot be used as it stands; 500 ms is used";
        QTest::newRow("interval 0") << QByteArray("[interface]\nupdateinterval=0") << 50 << 47812 << 1
                                    << "interface/updateinterval=\"0\" cannot be used as it stands; 50 ms is used";
        QTest::newRow("interval -500") << QByteArray("[interface]\nupdateinterval=-500") << 50 << 47812 << 1
                                       << "interface/updateinterval=\"-500\" cannot be used as it stands; 50 ms is used";
        QTest::newRow("interval 20") << QByteArray("[interface]\nupdateinterval=20") << 50 << 47812 << 1
                                     << "interface/updateinterval=\"20\" cannot be used as it stands; 50 ms is used";
        QTest::newRow("interval 50") << QByteArray("[interface]\nupdateinterval=50") << 50 << 47812 << 1 << none;
        QTest::newRow("interval 500") << QByteArray("[interface]\nupdateinterval=500") << 500 << 47812 << 1 << none;
        QTest::newRow("interval 5000") << QByteArray("[interface]\nupdateinterval=5000") << 5000 << 47812 << 1 << none;
        QTest::newRow("interval 99999") << QByteArray("[interface]\nupdateinterval=99999") << 5000 << 47812 << 1
                                        << "interface/updateinterval=\"99999\" cannot be used as it stands; 5000 ms is used";
        QTest::newRow("interval 99999999999")
            << QByteArray("[interface]\nupdateinterval=99999999999") << 500 << 47812 << 1
            << "interface/updateinterval=\"99999999999\" cannot be used as it stands; 500 ms is used";
        QTest::newRow("interval a list") << QByteArray("[interface]\nupdateinterval=5,0") << 500 << 47812 << 1
                                         << "interface/updateinterval=\"5,0\" cannot be used as it stands; 500 ms is used";
        QTest::newRow("port text") << QByteArray("[ethernet]\nport=abc") << 500 << 0 << 1
                                   << "ethernet/port=\"abc\" cannot be used as it stands; 0 is used";
        QTest::newRow("port negative") << QByteArray("[ethernet]\nport=-1") << 500 << 0 << 1
                                       << "ethernet/port=\"-1\" cannot be used as it stands; 0 is used";
        QTest::newRow("port too big") << QByteArray("[ethernet]\nport=70000") << 500 << 4464 << 1
                                      << "ethernet/port=\"70000\" cannot be used as it stands; 4464 is used";
        QTest::newRow("port 4711") << QByteArray("[ethernet]\nport=4711") << 500 << 4711 << 1 << none;
        QTest::newRow("level text") << QByteArray("[logging]\nlevel=abc") << 500 << 47812 << 0
                                    << "logging/level=\"abc\" cannot be used as it stands; 0 is used";
        QTest::newRow("level empty") << QByteArray("[logging]\nlevel=") << 500 << 47812 << 0
                                     << "logging/level=\"\" cannot be used as it stands; 0 is used";
        QTest::newRow("level 3") << QByteArray("[logging]\nlevel=3") << 500 << 47812 << 3 << none;
    }

    void handEditedValues()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, interval);
        QFETCH(int, port);
        QFETCH(int, level);
        QFETCH(QString, note);
        WriteIni(line + "\n");
        AppSettings settings;
        QCOMPARE(settings.GetUpdateInterval(), interval);
        QCOMPARE(int(settings.GetEthernetPort()), port);
        QCOMPARE(settings.GetLogLevel(), level);
        const QStringList expected = note.isEmpty() ? QStringList() : QStringList{"(Main) - lokarion.ini: " + note};
        QCOMPARE(settings.UnusableValueNotes(), expected);
        // Nothing is rewritten: after the program's next write the file still says the same.
        settings.SetNickname("x");
        QVERIFY(settings.Sync());
        QCOMPARE(AppSettings().UnusableValueNotes(), expected);
    }

    // A value edited into the file while the program runs is used by the next read a second
    // or so later, as the kept values are let go once the file has changed.
    // The edit may come in another encoding than the file had: read as typed, and kept so.
    void valueEditedWhileRunningIsUsed_data()
    {
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<QString>("host");
        QTest::newRow("ASCII") << QByteArray("http://after.example.test") << "http://after.example.test";
        QTest::newRow("UTF-8 into a Latin-1 file") << QByteArray("http://m\xC3\xBCller.test")
                                                   << QString::fromUtf8("http://müller.test");
    }
    void valueEditedWhileRunningIsUsed()
    {
        QFETCH(QByteArray, typed);
        QFETCH(QString, host);
        // A hand edit of old, in Latin-1.
        WriteIni("[url]\nhost=http://before.test\n[main]\nnickname=Zo\xEB\n");
        AppSettings settings;
        QCOMPARE(settings.GetNickname(), QString::fromUtf8("Zoë"));
        QCOMPARE(settings.GetUrlHost(), QString("http://before.test"));
        QCOMPARE(settings.GetLogLevel(), 1);
        settings.SetUserName("anna");
        QVERIFY(settings.Sync());
        QByteArray edited = IniBytes();
        edited.replace("http://before.test", typed);
        QTest::qWait(1100);
        WriteIni(edited);
        QTRY_COMPARE_WITH_TIMEOUT(settings.GetUrlHost(), host, 5000);
        // What the program set itself stays.
        QCOMPARE(settings.GetUserName(), QString("anna"));
        settings.SetLogLevel(2);
        QVERIFY(settings.Sync());
        AppSettings next;
        QCOMPARE(next.GetUrlHost(), host);
        QCOMPARE(next.GetNickname(), QString::fromUtf8("Zoë"));
    }

    // A file that the settings class could not parse safely is moved aside, whole, and the
    // store starts with the defaults; the program's own files are never taken for one.
    void damagedFileIsMovedAside()
    {
        const QByteArray forged = "[ethernet]\nip=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\nport=4711\n";
        WriteIni(forged);
        const QString path = TestSettingsFile::IniPath();
        {
            AppSettings settings;
            QCOMPARE(settings.DamagedFileMovedTo(), path + ".damaged");
            QVERIFY(!settings.DamagedFileIgnored());
            QCOMPARE(settings.FileName(), path);
            QCOMPARE(settings.GetEthernetIp(), QString("127.0.0.1"));
            QCOMPARE(settings.GetEthernetPort(), quint16(47812));
        }
        QCOMPARE(FileBytes(path + ".damaged"), forged);

        // The name is taken: the next one carries the time.
        WriteIni(forged);
        {
            AppSettings settings;
            QVERIFY(settings.DamagedFileMovedTo().startsWith(path + ".damaged-"));
            QCOMPARE(settings.DamagedFileMovedTo().size(), (path + ".damaged-yyyyMMdd-HHmmss").size());
            QCOMPARE(FileBytes(settings.DamagedFileMovedTo()), forged);
            QFile::remove(settings.DamagedFileMovedTo());
        }
        QFile::remove(path + ".damaged");

        // A file the program wrote, geometry and texts with "@" included, stays where it is.
        {
            AppSettings settings;
            settings.SetMainWindowGeometry(QByteArray("\x01\xd9\xd0\xcb\0\x03@Variant(", 15));
            settings.SetNickname("@Variant(\\0)");
            settings.SetUserName("anna@Variant(1)");
        }
        const QByteArray written = IniBytes();
        {
            AppSettings settings;
            QVERIFY(settings.DamagedFileMovedTo().isEmpty());
            QCOMPARE(settings.GetNickname(), QString("@Variant(\\0)"));
            QCOMPARE(settings.GetUserName(), QString("anna@Variant(1)"));
        }
        QCOMPARE(IniBytes(), written);
        QVERIFY(!QFile::exists(path + ".damaged"));
    }

    // Sync() reports a failure only when the file was not written: a line of a hand-edited
    // file that the settings class cannot parse is no failure of writing, a full disk is.
    void syncReportsOnlyFailedWrites_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("diskFull");
        QTest::newRow("comment") << QByteArray("# Kommentar\n[main]\nnickname=Anna\n") << false;
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF[main]\nnickname=Anna\n") << false;
        QTest::newRow("line without =") << QByteArray("[main]\nnickname=Anna\nnur Text\n") << false;
        QTest::newRow("one byte") << QByteArray("x") << false;
        QTest::newRow("section without bracket") << QByteArray("[main\nnickname=Anna\n") << false;
        QTest::newRow("one byte, disk full") << QByteArray("x") << true;
        QTest::newRow("clean file, disk full") << QByteArray("[main]\nnickname=Anna\n") << true;
        // What a failed write could not save stays in this run and is saved by the next sync.
        QTest::newRow("empty file, disk full") << QByteArray() << true;
    }
    void syncReportsOnlyFailedWrites()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, diskFull);
        WriteIni(bytes);
        {
            AppSettings settings;
            settings.SetNickname("Bertha");
            if (diskFull) {
                FileSizeLimit limit(4);
                QVERIFY(!settings.Sync());
                QCOMPARE(IniBytes(), bytes);
                QCOMPARE(settings.WriteFailureReason(), QString::fromUtf8("Die Datei ist zu groß für den Datenträger."));
            } else {
                QVERIFY(settings.Sync());
                // Nothing left to write is no failure either.
                QVERIFY(settings.Sync());
            }
            // Written once the disk has room again.
            QVERIFY(settings.Sync());
            QCOMPARE(settings.GetNickname(), QString("Bertha"));
        }
        QVERIFY(IniBytes().contains("nickname=Bertha"));
        AppSettings again;
        QCOMPARE(again.GetNickname(), QString("Bertha"));
    }

    // Text that is no settings file is read as the settings class reads it, and the file stays
    // where it is (only a serialised value or a file that is no text is moved aside).
    void otherDamageStaysInPlace_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text only") << QByteArray("just some words\n[[[\n=x\n");
    }

    void otherDamageStaysInPlace()
    {
        QFETCH(QByteArray, bytes);
        WriteIni(bytes);
        {
            AppSettings settings;
            QVERIFY(settings.DamagedFileMovedTo().isEmpty());
            QVERIFY(!settings.DamagedFileIgnored());
            QCOMPARE(settings.GetUpdateInterval(), 500);
            QCOMPARE(settings.GetEthernetPort(), quint16(47812));
        }
        QCOMPARE(IniBytes(), bytes);
        QVERIFY(!QFile::exists(TestSettingsFile::IniPath() + ".damaged"));
    }

    // Texts beyond ASCII in every form a settings file comes in, over two starts: the first
    // reads the file and writes a change, the second reads what the first left. A file that is
    // no text is moved aside whole and said, and the settings start on their defaults. What the
    // first start stores (`typed`, as user name and, where the file names none, as the work
    // folder's last part) is any text a user can type.
    void textEncodingsOverTwoStarts_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("nickname");
        QTest::addColumn<QString>("workFolder");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("movedAside");
        const QString juergen = QString::fromUtf8("Jürgen Weiß €");
        const QString folder = QString::fromUtf8("/home/jürgen/Lokführer");
        const QString zoe = QString::fromUtf8("Zoë");
        const QByteArray utf8 = "[main]\nnickname=J\xC3\xBCrgen Wei\xC3\x9F \xE2\x82\xAC\n"
                                "[paths]\nworkfolder=/home/j\xC3\xBCrgen/Lokf\xC3\xBChrer\n";
        QTest::newRow("UTF-8 with a byte-order mark") << "\xEF\xBB\xBF" + utf8 << juergen << folder << zoe << false;
        QTest::newRow("UTF-8") << utf8 << juergen << folder << zoe << false;
        QTest::newRow("CR LF line ends") << QByteArray(utf8).replace("\n", "\r\n") << juergen << folder << zoe << false;
        QTest::newRow("escapes as the program wrote them")
            << QByteArray("[main]\nnickname=J\\xfcrgen Wei\\xdf \\x20ac\n[paths]\nworkfolder=/home/j\\xfcrgen/Lokf\\xfchrer\n")
            << juergen << folder << zoe << false;
        QTest::newRow("Latin-1 hand edit") << QByteArray("[main]\nnickname=J\xFCrgen Wei\xDF\n")
                                           << QString::fromUtf8("Jürgen Weiß") << QString() << zoe << false;
        // A line added in Latin-1 (an "echo >>" under a Latin-1 locale) leaves the others UTF-8.
        QTest::newRow("one Latin-1 line in a UTF-8 file") << utf8 + "[user]\nallowed=M\xFCller\n" << juergen << folder
                                                         << zoe << false;
        QTest::newRow("Windows-1252 hand edit")
            << QByteArray("[main]\r\nnickname=J\xFCrgen \x96 \x84Lokf\xFChrer\x93 5 \x80\r\n")
            << QString::fromUtf8("Jürgen – „Lokführer“ 5 €") << QString() << zoe << false;
        QTest::newRow("trailing Ctrl-Z") << utf8 + "\x1A" << juergen << folder << zoe << false;
        // Characters beyond the Basic Multilingual Plane, and a leading U+FEFF, typed by hand and
        // typed into the program.
        QTest::newRow("emoji") << QByteArray("[main]\nnickname=Anna \xF0\x9F\x9A\x82\n[paths]\n"
                                             "workfolder=/home/anna/Z\xC3\xBCge \xF0\x9F\x9A\x86\n")
                               << QString::fromUtf8("Anna 🚂") << QString::fromUtf8("/home/anna/Züge 🚆")
                               << QString::fromUtf8("Anna 🚂") << false;
        QTest::newRow("emoji typed") << utf8 << juergen << QString() << QString::fromUtf8("Züge 🚆") << false;
        QTest::newRow("CJK extension") << QByteArray("[main]\nnickname=\xF0\xA0\x80\x8B\n") << QString::fromUtf8("𠀋")
                                       << QString() << QString::fromUtf8("𠀋1") << false;
        QTest::newRow("leading U+FEFF") << QByteArray("[main]\nnickname=\xEF\xBB\xBFZo\xC3\xAB\n")
                                        << QChar(0xFEFF) + zoe << QString() << QChar(0xFEFF) + zoe << false;
        QByteArray utf16("\xFF\xFE");
        for (const QChar c : QString::fromUtf8(utf8)) {
            utf16.append(char(c.unicode() & 0xff));
            utf16.append(char(c.unicode() >> 8));
        }
        QTest::newRow("UTF-16") << utf16 << QString() << QString() << zoe << true;
        QByteArray random(400, '\0');
        quint32 state = 50;
        for (char& c : random) {
            state = state * 1103515245u + 12345u;
            c = char(state >> 23);
        }
        QTest::newRow("random bytes") << random << QString() << QString() << zoe << true;
    }
    void textEncodingsOverTwoStarts()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, nickname);
        QFETCH(QString, workFolder);
        QFETCH(QString, typed);
        QFETCH(bool, movedAside);
        WriteIni(bytes);
        const QString path = TestSettingsFile::IniPath();
        const QString folder = workFolder.isEmpty() ? "/home/anna/" + typed : workFolder;
        {
            AppSettings first;
            QCOMPARE(first.DamagedFileMovedTo(), movedAside ? path + ".damaged" : QString());
            QCOMPARE(first.DamagedFileWasNoText(), movedAside);
            QCOMPARE(first.GetNickname(), nickname);
            if (!workFolder.isEmpty())
                QCOMPARE(first.GetWorkFolder(), workFolder);
            first.SetUserName(typed);
            if (workFolder.isEmpty())
                first.SetWorkFolder(folder);
            QVERIFY(first.Sync());
        }
        AsAtNextStart();
        {
            AppSettings second;
            QVERIFY(second.DamagedFileMovedTo().isEmpty());
            QCOMPARE(second.GetNickname(), nickname);
            QCOMPARE(second.GetWorkFolder(), folder);
            QCOMPARE(second.GetUserName(), typed);
            if (QByteArray(QTest::currentDataTag()) == "one Latin-1 line in a UTF-8 file")
                QCOMPARE(second.GetUserAllowed(), QString::fromUtf8("Müller"));
        }
        if (movedAside)
            QCOMPARE(FileBytes(path + ".damaged"), bytes);
        QFile::remove(path + ".damaged");
    }

    // A file changed by another program while this one runs. One that turned into a file that
    // cannot be read (an editor saved it as UTF-16) is not written over: the settings class's own
    // write from the event loop waits, and the next Sync moves the file aside whole, says where,
    // and writes every setting of this run. One that lost values (a sync tool emptied it, an
    // editor crashed while saving it, it was deleted) gets them back at the next write, the
    // settings class's own included, and Sync says so. A folder in its place is said as a cause
    // that a new try cannot mend; the values stay in this run and reach the file once it can
    // be written. Every value read at the start, and every one set since, is there at the next.
    void fileChangedFromOutsideWhileRunning_data()
    {
        QTest::addColumn<QString>("change");  // "write" the bytes, "delete", "folder"
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("outcome"); // "moved", "moved, no text", "written again", "not written"
        QByteArray utf16("\xFF\xFE");
        for (const char c : QByteArray("[main]\r\nnickname=Anna\r\n")) {
            utf16.append(c);
            utf16.append('\0');
        }
        QTest::newRow("UTF-16") << "write" << utf16 << "moved, no text";
        QTest::newRow("NUL") << "write" << QByteArray("[main]\nnickname=A\0nna\n", 22) << "moved, no text";
        QTest::newRow("serialised value") << "write"
                                          << QByteArray("[main]\nnickname=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n")
                                          << "moved";
        QTest::newRow("emptied") << "write" << QByteArray() << "written again";
        QTest::newRow("cut short") << "write" << QByteArray("[ethernet]\nport=4711\n[url]\nho") << "written again";
        QTest::newRow("deleted") << "delete" << QByteArray() << "written again";
        QTest::newRow("folder in its place") << "folder" << QByteArray() << "not written";
    }
    void fileChangedFromOutsideWhileRunning()
    {
        QFETCH(QString, change);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, outcome);
        WriteIni("[ethernet]\nport=4711\n[url]\nhost=http://kept.test\n");
        const QString path = TestSettingsFile::IniPath();
        {
            AppSettings settings;
            QCOMPARE(settings.GetUrlHost(), QString("http://kept.test"));
            settings.SetNickname(QString::fromUtf8("Anna 🚂"));
            QVERIFY(settings.Sync());
            QVERIFY(!settings.FileLostValues());
            if (change == "write")
                WriteIni(bytes);
            else
                QVERIFY(QFile::remove(path));
            if (change == "folder")
                QVERIFY(QDir().mkpath(path));
            // The settings class's own write comes from the event loop.
            settings.SetUserName("anna");
            if (outcome == "written again") {
                QTRY_VERIFY(IniBytes().contains("host=http://kept.test"));
                // And the settings class goes on writing on its own.
                settings.SetTimetableCorrectionTime(false);
                QTRY_VERIFY(IniBytes().contains("correctiontime=false"));
            } else if (outcome.startsWith("moved")) {
                QTest::qWait(100);
                QCOMPARE(IniBytes(), bytes);
            }
            QVERIFY(settings.DamagedFileMovedWhileRunning().isEmpty());
            // What this run knows stays, whatever the file holds now.
            QCOMPARE(settings.GetUrlHost(), QString("http://kept.test"));
            QCOMPARE(settings.GetEthernetPort(), quint16(4711));

            QCOMPARE(settings.Sync(), outcome != "not written");
            QCOMPARE(settings.FileLostValues(), outcome == "written again");
            QCOMPARE(settings.DamagedFileMovedWhileRunning(), outcome.startsWith("moved") ? path + ".damaged" : QString());
            if (outcome.startsWith("moved"))
                QCOMPARE(settings.DamagedFileWasNoText(), outcome == "moved, no text");
            if (outcome == "not written") {
                QCOMPARE(settings.WriteFailureReason(),
                         QString::fromUtf8("An der Stelle der Datei steht ein Ordner; ein neuer Versuch ändert daran nichts."));
                QCOMPARE(settings.GetNickname(), QString::fromUtf8("Anna 🚂"));
                // Once the folder is gone, the file is written whole.
                QVERIFY(QDir(path).removeRecursively());
                QVERIFY(settings.Sync());
            }
        }
        if (outcome.startsWith("moved"))
            QCOMPARE(FileBytes(path + ".damaged"), bytes);
        AsAtNextStart();
        AppSettings next;
        QVERIFY(next.DamagedFileMovedTo().isEmpty());
        QCOMPARE(next.GetNickname(), QString::fromUtf8("Anna 🚂"));
        QCOMPARE(next.GetUserName(), QString("anna"));
        QCOMPARE(next.GetUrlHost(), QString("http://kept.test"));
        QCOMPARE(next.GetEthernetPort(), quint16(4711));
        QFile::remove(path + ".damaged");
    }

    // When the damaged file cannot be moved, it stays untouched and this run works on a
    // settings file of its own that nothing keeps.
    void damagedFileThatCannotBeMovedIsIgnored()
    {
        const QByteArray forged = "[a]\nk=\\x40Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n";
        WriteIni(forged);
        const QString path = TestSettingsFile::IniPath();
        // Every name it could be moved to is taken, for the seconds this takes.
        QStringList taken{path + ".damaged"};
        const QDateTime now = QDateTime::currentDateTime();
        for (int second = 0; second < 5; ++second)
            taken << path + ".damaged-" + now.addSecs(second).toString("yyyyMMdd-HHmmss");
        for (const QString& name : taken)
            QVERIFY(QDir().mkpath(name));
        QString temporary;
        {
            AppSettings settings;
            QVERIFY(settings.DamagedFileMovedTo().isEmpty());
            QVERIFY(settings.DamagedFileIgnored());
            temporary = settings.FileName();
            QVERIFY(temporary != path);
            QCOMPARE(settings.GetUpdateInterval(), 500);
            settings.SetUpdateInterval(250);
            QCOMPARE(settings.GetUpdateInterval(), 250);
            QVERIFY(settings.Sync());
        }
        QCOMPARE(IniBytes(), forged);
        QVERIFY(!QFile::exists(temporary));
        for (const QString& name : taken)
            QVERIFY(QDir(name).removeRecursively());
    }

    void interfaceTypeNames_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::newRow("0") << 0 << "Raildriver";
        QTest::newRow("1") << 1 << "Kestrelink";
        QTest::newRow("2") << 2 << "Zusi-Server";
        QTest::newRow("3") << 3 << "unknown";
        QTest::newRow("-1") << -1 << "unknown";
    }

    void interfaceTypeNames()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        QCOMPARE(InterfaceTypeName(type), name);
    }

    void resourcesAreCompiledIn_data()
    {
        QTest::addColumn<QString>("icon");
        for (const char* name : {":/icons/icon_main", ":/icons/icon_ebula", ":/icons/icon_mtd", ":/icons/icon_mta",
                                 ":/icons/Resources/icon_settings.png", ":/icons/Resources/icon_indicator.png",
                                 ":/icons/Resources/icon_main.png"})
            QTest::newRow(name) << QString(name);
    }

    void resourcesAreCompiledIn()
    {
        QFETCH(QString, icon);
        QVERIFY(!QIcon(icon).pixmap(32, 32).isNull());
        QVERIFY(QFile::exists(":/fonts/ledfont"));
        QVERIFY(QFontDatabase::addApplicationFont(":/fonts/ledfont") >= 0);
    }
};

LOKARION_TEST_MAIN(TestAppSettings)
#include "tst_AppSettings.moc"
