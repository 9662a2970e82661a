#include "CredentialAnswer.h"
#include "CredentialCall.h"
#include "KeychainCredentialStore.h"
#include "TestMain.h"

#include <QProcess>
#include <QSignalSpy>

// The keyring's own prompt as a user meets it on a desktop where no keyring was made yet: the
// keyring asks for the password of a new one before it stores anything. ctest runs these through
// tests/support/with-keyring.sh --prompts (a display and a keyring daemon of their own); the
// prompt is answered with xdotool, as the user's keys would.
class TestKeyringPrompt : public QObject
{
    Q_OBJECT

    // Runs xdotool with `arguments`; its output, trimmed. Events go on meanwhile: the keyring
    // is asked only from the event loop.
    static QString Xdotool(const QStringList& arguments)
    {
        QProcess xdotool;
        QSignalSpy finished(&xdotool, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished));
        xdotool.start("xdotool", arguments);
        if (!finished.wait(20000)) {
            xdotool.kill();
            xdotool.waitForFinished();
        }
        return QString::fromLocal8Bit(xdotool.readAllStandardOutput()).trimmed();
    }
    // The prompt's window once it shows, focused; empty when none showed.
    static QString FocusedPrompt()
    {
        const QString window = Xdotool({"search", "--sync", "--onlyvisible", "--class", "gcr-prompter"}).section('\n', 0, 0);
        if (!window.isEmpty())
            Xdotool({"windowfocus", "--sync", window});
        return window;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(qEnvironmentVariableIsSet("DISPLAY") && qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"),
                 "needs a display and a keyring daemon: run through with-keyring.sh --prompts");
    }

    // First, while there is no keyring: a write waits as long as the prompt is open, and a prompt
    // turned down is a refusal, not a keyring error.
    void turnedDownPromptIsARefusal()
    {
        KeychainCredentialStore store;
        CredentialCall* write = store.Write("user/hash", "new-hash");
        QSignalSpy answered(write, &CredentialCall::finished);
        QVERIFY(!FocusedPrompt().isEmpty());
        QCOMPARE(answered.count(), 0);
        Xdotool({"key", "Escape"});
        QTRY_COMPARE_WITH_TIMEOUT(answered.count(), 1, 20000);
        QCOMPARE(answered.first().first().value<CredentialCall::Outcome>(), CredentialCall::Outcome::Refused);
    }

    // A password chosen for the new keyring: the write is answered then, and the hash is kept.
    void confirmedPromptKeepsTheHash()
    {
        KeychainCredentialStore store;
        CredentialCall* write = store.Write("user/hash", "kept-hash");
        QSignalSpy answered(write, &CredentialCall::finished);
        QVERIFY(!FocusedPrompt().isEmpty());
        QCOMPARE(answered.count(), 0);
        // "type" takes every argument after it as text: one call per step.
        Xdotool({"type", "lokarion-test"});
        Xdotool({"key", "Tab"});
        Xdotool({"type", "lokarion-test"});
        Xdotool({"key", "Return"});
        QTRY_COMPARE_WITH_TIMEOUT(answered.count(), 1, 20000);
        QCOMPARE(answered.first().first().value<CredentialCall::Outcome>(), CredentialCall::Outcome::Done);
        QCOMPARE(CredentialAnswer(KeychainCredentialStore().Read("user/hash")), QString("Done kept-hash"));
    }
};

LOKARION_TEST_MAIN(TestKeyringPrompt)
#include "keyring_KeyringPrompt.moc"
