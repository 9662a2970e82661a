#include "AppSettings.h"
#include "CredentialStore.h"
#include "KeychainCredentialStore.h"
#include "PendingCredentialWrite.h"
#include "TestMain.h"
#include "TestSettingsFile.h"

#include <QFile>
#include <QSignalSpy>

// The one test against the real keyring; ctest runs it through tests/support/with-keyring.sh.
class TestKeychainCredentialStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"),
                 "needs a session bus with a keyring: run through with-keyring.sh");
    }

    void cleanup() { CredentialStore::SetActive(nullptr); }

    // First, while the fresh keyring holds nothing: a value still in the file counts until
    // the next store moves the credential into the keyring.
    void settingsKeepTheHashInTheKeyring()
    {
        KeychainCredentialStore keyring;
        CredentialStore::SetActive(&keyring);
        const QString hash = "0cc175b9c0f1b6a831c399e269772661";
        TestSettingsFile::Write({{"user/hash", "older-value"}});
        {
            AppSettings settings;
            QCOMPARE(settings.GetUserHash(), QString("older-value"));
            settings.SetUserHash(hash);
        }
        QFile ini(TestSettingsFile::IniPath());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QByteArray content = ini.readAll();
        QVERIFY(!content.contains(hash.toUtf8()));
        QVERIFY(!content.contains("older-value"));

        AppSettings again;
        QCOMPARE(again.GetUserHash(), hash);
    }

    void writeAndReadBack()
    {
        KeychainCredentialStore store;
        QVERIFY(store.Write("user/hash", "first-value"));
        QString value;
        QVERIFY(store.Read("user/hash", &value));
        QCOMPARE(value, QString("first-value"));

        QVERIFY(store.Write("user/hash", QString::fromUtf8("zweiter Wert äöü")));
        KeychainCredentialStore another;
        QVERIFY(another.Read("user/hash", &value));
        QCOMPARE(value, QString::fromUtf8("zweiter Wert äöü"));
    }

    // A write the store stops waiting for goes on: its answer is reported when it comes, and
    // the value is kept. (No wait at all stands in for a keyring prompt the user still has open;
    // a keyring that answers within no time at all stores at once, which is fine as well.)
    void lateAnswerIsReported()
    {
        KeychainCredentialStore store(0, 60 * 1000);
        if (!store.Write("user/late", "late-value")) {
            PendingCredentialWrite* waiting = store.WaitingWrite();
            QVERIFY(waiting);
            QSignalSpy answered(waiting, &PendingCredentialWrite::finished);
            QVERIFY(answered.wait(10000));
            QCOMPARE(answered.first().first().value<PendingCredentialWrite::Outcome>(),
                     PendingCredentialWrite::Outcome::Stored);
            QVERIFY(!store.WaitingWrite());
        }
        QString value;
        QVERIFY(KeychainCredentialStore().Read("user/late", &value));
        QCOMPARE(value, QString("late-value"));
    }

    // An emptied user hash is removed from the keyring, not stored as an empty secret.
    void removeForgetsTheValue()
    {
        KeychainCredentialStore store;
        QVERIFY(store.Write("user/remove-me", "value"));
        QVERIFY(store.Remove("user/remove-me"));
        QString value;
        QVERIFY(!store.Read("user/remove-me", &value));
        // Nothing left to remove is what was asked for.
        QVERIFY(store.Remove("user/remove-me"));
    }

    void missingKeyIsNotFound()
    {
        KeychainCredentialStore store;
        QString value = "untouched";
        QVERIFY(!store.Read("no/such/key", &value));
    }
};

LOKARION_TEST_MAIN(TestKeychainCredentialStore)
#include "keyring_KeychainCredentialStore.moc"
