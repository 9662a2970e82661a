#include "CredentialAnswer.h"
#include "CredentialCall.h"
#include "KeychainCredentialStore.h"
#include "TestMain.h"
#include "Xdotool.h"

#include <QDBusInterface>
#include <QProcess>
#include <QSignalSpy>

// KDE's wallet as a user meets it on a KDE desktop: its dialogs (the wizard that makes a new
// wallet, the unlock dialog of a closed one) stay open as long as the user takes, while the bus
// gives up on the wallet's answer long before. ctest runs these through
// tests/support/with-keyring.sh --kwallet (a display, a bus that gives up after 2 s, and the
// wallet service of its own); the dialogs are answered with xdotool, as the user's keys would.
class TestKWalletPrompt : public QObject
{
    Q_OBJECT

    // The bus's own errors, to see when it gave up on the wallet's answer, and the calls that
    // open the wallet, to see when it was asked again.
    QProcess busMonitor;
    QByteArray busSeen;

    int BusCount(const char* what)
    {
        busSeen += busMonitor.readAllStandardOutput();
        return busSeen.count(what);
    }
    int BusGaveUpCount() { return BusCount("error_name=org.freedesktop.DBus.Error.NoReply"); }
    int WalletOpenCount() { return BusCount("member=open\n"); }
    // The wallet's dialog once it shows, focused, other than `shownBefore`.
    static QString WalletDialog(const QString& shownBefore = QString())
    {
        QString window;
        const auto shows = [&] {
            window = Xdotool::FocusedWindow("kwalletd5");
            return !window.isEmpty() && window != shownBefore;
        };
        return QTest::qWaitFor(shows, 20000) ? window : QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(qgetenv("XDG_CURRENT_DESKTOP") == "KDE" && qEnvironmentVariableIsSet("DISPLAY"),
                 "needs a KDE desktop's wallet: run through with-keyring.sh --kwallet");
        busMonitor.start("dbus-monitor", {"type='error'", "type='method_call',interface='org.kde.KWallet',member='open'"});
        QVERIFY(busMonitor.waitForStarted());
    }
    void cleanupTestCase()
    {
        busMonitor.kill();
        busMonitor.waitForFinished();
    }

    // First, while there is no wallet: the wizard is left open after the bus gave up, then a
    // new wallet is made. The hash typed meanwhile is kept, and nothing ends before.
    void walletMadeAfterTheBusGaveUpKeepsTheHash()
    {
        KeychainCredentialStore store;
        CredentialCall* write = store.Write("user/hash", "kept-hash");
        QSignalSpy answered(write, &CredentialCall::finished);
        const QString wizard = WalletDialog();
        QVERIFY(!wizard.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(BusGaveUpCount() > 0, 20000);
        QCOMPARE(answered.count(), 0);

        // "Classic, blowfish encrypted file", then Finish (the default button then), then the
        // new wallet's password twice.
        Xdotool::Run({"mousemove", "--window", wizard, "200", "167", "click", "1"});
        Xdotool::Run({"key", "Return"});
        QVERIFY(!WalletDialog(wizard).isEmpty());
        Xdotool::ChoosePassword("lokarion-test");
        QTRY_COMPARE_WITH_TIMEOUT(answered.count(), 1, 20000);
        QCOMPARE(answered.first().first().value<CredentialCall::Outcome>(), CredentialCall::Outcome::Done);
        QCOMPARE(CredentialAnswer(KeychainCredentialStore().Read("user/hash")), QString("Done kept-hash"));
    }

    // A closed wallet whose unlock dialog is turned down after the bus gave up, once or over and
    // over: one Cancel is a refusal, not a keyring error, for every call that waited for the
    // dialog. Meanwhile no call says that the keyring gives no answer: its dialog is open. The
    // keyring library asks for one call at a time; the other waits in its queue, and would open
    // the dialog again once the first is answered.
    void unlockTurnedDownAfterTheBusGaveUpIsARefusal_data()
    {
        QTest::addColumn<bool>("alsoWrite");
        QTest::addColumn<int>("busGaveUp");
        QTest::newRow("a read") << false << 1;
        QTest::newRow("a read and a write") << true << 3;
    }
    void unlockTurnedDownAfterTheBusGaveUpIsARefusal()
    {
        QFETCH(bool, alsoWrite);
        QFETCH(int, busGaveUp);
        QDBusInterface wallet("org.kde.kwalletd5", "/modules/kwalletd5", "org.kde.KWallet");
        QCOMPARE(wallet.call("closeAllWallets").type(), QDBusMessage::ReplyMessage);
        const int gaveUpBefore = BusGaveUpCount();
        const int opensBefore = WalletOpenCount();
        KeychainCredentialStore store;
        QList<CredentialCall*> calls{store.Read("user/hash")};
        QVERIFY(!WalletDialog().isEmpty());
        if (alsoWrite)
            calls << store.Write("user/hash", "turned-down");
        QList<CredentialCall::Outcome> outcomes;
        QObject listener;  // gone before `outcomes`: a late answer finds nobody listening
        for (CredentialCall* call : calls)
            connect(call, &CredentialCall::finished, &listener, [&](CredentialCall::Outcome outcome) { outcomes << outcome; });
        // Each time the bus gave up, the wallet is opened once more: by the call that asks again
        // or the next in the keyring library's queue. That open must have reached the wallet
        // before its dialog is turned down, or the wallet shows its dialog anew for it; its
        // answer to a later call of ours says it has read every call before.
        const auto askedAgain = [&] {
            const int gaveUp = BusGaveUpCount() - gaveUpBefore;
            return gaveUp >= busGaveUp && WalletOpenCount() - opensBefore == 1 + gaveUp;
        };
        QTRY_VERIFY_WITH_TIMEOUT(askedAgain(), 20000);
        QCOMPARE(wallet.call("networkWallet").type(), QDBusMessage::ReplyMessage);
        QVERIFY(outcomes.isEmpty());
        for (CredentialCall* call : calls)
            QVERIFY(!call->KeyringSilent());

        Xdotool::Run({"key", "Escape"});
        QTRY_COMPARE_WITH_TIMEOUT(outcomes.size(), calls.size(), 20000);
        for (CredentialCall::Outcome outcome : outcomes)
            QCOMPARE(outcome, CredentialCall::Outcome::Refused);
    }
};

LOKARION_TEST_MAIN(TestKWalletPrompt)
#include "keyring_KWalletPrompt.moc"
