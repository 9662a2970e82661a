#include "AppSettings.h"
#include "CredentialCall.h"
#include "CredentialAnswer.h"
#include "CredentialStore.h"
#include "KeychainCredentialStore.h"
#include "TestMain.h"
#include "TestSettingsFile.h"

#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QFile>

// The tests against a real keyring, unlocked, without a display: ctest runs them through
// tests/support/with-keyring.sh.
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
            QCOMPARE(CredentialAnswer(settings.SetUserHash(hash)), QString("Done "));
        }
        QFile ini(TestSettingsFile::IniPath());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QByteArray content = ini.readAll();
        QVERIFY(!content.contains(hash.toUtf8()));
        QVERIFY(!content.contains("older-value"));

        AppSettings again;
        QCOMPARE(again.GetUserHash(), hash);
    }

    // Nothing waits: every call comes back open, and says how it ended when the keyring answers.
    void everyCallAnswersLater()
    {
        KeychainCredentialStore store;
        CredentialCall* write = store.Write("user/hash", "first-value");
        QVERIFY(write->IsOpen());
        QCOMPARE(CredentialAnswer(write), QString("Done "));
        QCOMPARE(CredentialAnswer(store.Read("user/hash")), QString("Done first-value"));

        QCOMPARE(CredentialAnswer(store.Write("user/hash", QString::fromUtf8("zweiter Wert äöü"))), QString("Done "));
        KeychainCredentialStore another;
        QCOMPARE(CredentialAnswer(another.Read("user/hash")), QString::fromUtf8("Done zweiter Wert äöü"));
    }

    // An emptied user hash is removed from the keyring, not stored as an empty secret.
    void removeForgetsTheValue()
    {
        KeychainCredentialStore store;
        QCOMPARE(CredentialAnswer(store.Write("user/remove-me", "value")), QString("Done "));
        QCOMPARE(CredentialAnswer(store.Remove("user/remove-me")), QString("Done "));
        QCOMPARE(CredentialAnswer(store.Read("user/remove-me")), QString("NotFound "));
        // Nothing left to remove is what was asked for.
        QCOMPARE(CredentialAnswer(store.Remove("user/remove-me")), QString("Done "));
    }

    // Last, since it leaves the keyring locked: a locked keyring that cannot ask its user (there
    // is no display) refuses a write, and a read finds nothing after its prompt, which says
    // nothing of the value kept.
    void lockedKeyringRefuses()
    {
        KeychainCredentialStore store;
        QCOMPARE(CredentialAnswer(store.Write("user/hash", "kept")), QString("Done "));
        QDBusInterface service("org.freedesktop.secrets", "/org/freedesktop/secrets", "org.freedesktop.Secret.Service");
        const QDBusMessage locked = service.call(
            "Lock", QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath("/org/freedesktop/secrets/collection/login")}));
        QCOMPARE(locked.type(), QDBusMessage::ReplyMessage);
        QCOMPARE(CredentialAnswer(store.Write("user/hash", "new")), QString("Refused "));
        QCOMPARE(CredentialAnswer(store.Read("user/hash")), QString("NothingAfterPrompt "));
    }
};

LOKARION_TEST_MAIN(TestKeychainCredentialStore)
#include "keyring_KeychainCredentialStore.moc"
