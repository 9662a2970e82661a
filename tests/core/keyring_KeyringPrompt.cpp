#include "CredentialAnswer.h"
#include "CredentialCall.h"
#include "KeychainCredentialStore.h"
#include "TestMain.h"
#include "Xdotool.h"

#include <QSignalSpy>

// The keyring's own prompt as a user meets it on a desktop where no keyring was made yet: the
// keyring asks for the password of a new one before it stores anything. ctest runs these through
// tests/support/with-keyring.sh --prompts (a display and a keyring daemon of their own); the
// prompt is answered with xdotool, as the user's keys would.
class TestKeyringPrompt : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(qEnvironmentVariableIsSet("DISPLAY") && qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"),
                 "needs a display and a keyring daemon: run through with-keyring.sh --prompts");
    }

    // First, while there is no keyring: a write waits as long as the prompt is open, and says so,
    // and a prompt turned down is a refusal, not a keyring error.
    void turnedDownPromptIsARefusal()
    {
        KeychainCredentialStore store;
        CredentialCall* write = store.Write("user/hash", "new-hash");
        QSignalSpy answered(write, &CredentialCall::finished);
        QVERIFY(!write->PromptOpen());
        QVERIFY(!Xdotool::FocusedWindow("gcr-prompter").isEmpty());
        QTRY_VERIFY(write->PromptOpen());
        QCOMPARE(answered.count(), 0);
        Xdotool::Run({"key", "Escape"});
        QTRY_COMPARE_WITH_TIMEOUT(answered.count(), 1, 20000);
        QCOMPARE(answered.first().first().value<CredentialCall::Outcome>(), CredentialCall::Outcome::Refused);
    }

    // A password chosen for the new keyring: the write is answered then, and the hash is kept.
    void confirmedPromptKeepsTheHash()
    {
        KeychainCredentialStore store;
        CredentialCall* write = store.Write("user/hash", "kept-hash");
        QSignalSpy answered(write, &CredentialCall::finished);
        QVERIFY(!Xdotool::FocusedWindow("gcr-prompter").isEmpty());
        QCOMPARE(answered.count(), 0);
        Xdotool::ChoosePassword("lokarion-test");
        QTRY_COMPARE_WITH_TIMEOUT(answered.count(), 1, 20000);
        QCOMPARE(answered.first().first().value<CredentialCall::Outcome>(), CredentialCall::Outcome::Done);
        QCOMPARE(CredentialAnswer(KeychainCredentialStore().Read("user/hash")), QString("Done kept-hash"));
    }
};

LOKARION_TEST_MAIN(TestKeyringPrompt)
#include "keyring_KeyringPrompt.moc"
