#include "AppSettings.h"
#include "InMemoryCredentialStore.h"
#include "TestMain.h"
#include "TestSettingsFile.h"

#include <QFile>
#include <QFontDatabase>
#include <QIcon>
#include <QSettings>
#include <QThread>
#include <memory>

class TestAppSettings : public QObject
{
    Q_OBJECT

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

    void hashKeptInMemoryWhenStoreFails()
    {
        TestSettingsFile::Write({{"user/hash", "old-secret"}});
        InMemoryCredentialStore::Instance()->SetFailWrites(true);
        {
            AppSettings settings;
            settings.SetUserHash("new-secret");
            QCOMPARE(settings.GetUserHash(), QString("new-secret"));
        }
        QSettings ini(TestSettingsFile::IniPath(), QSettings::IniFormat);
        QCOMPARE(ini.value("user/hash").toString(), QString("old-secret"));
        QFile file(TestSettingsFile::IniPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("new-secret"));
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
