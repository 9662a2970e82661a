#include "CredentialAnswer.h"
#include "CredentialCall.h"
#include "KeychainCredentialStore.h"
#include "TestMain.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QMutex>
#include <QThread>

namespace {
// KDE's wallet service as a user meets it when it goes without answering (it ends while a call
// waits, again and again): a call to open a wallet comes back at once with "no reply", as the bus
// says it then. It may come back after some calls and show its dialog: the calls after those
// are held unanswered. It counts the calls. It serves the bus from a thread of its own, since
// the keyring library asks it once with a call that blocks the test's thread.
class SilentWallet : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.KWallet")

public:
    // Counts anew; `silentOpens` calls get "no reply" (-1: all of them), the later ones are held.
    void Reset(int silentOpens)
    {
        QMutexLocker lock(&mutex);
        opens = 0;
        silent = silentOpens;
    }
    int Opens() const
    {
        QMutexLocker lock(&mutex);
        return opens;
    }

public slots:
    QString networkWallet() { return QStringLiteral("kdewallet"); }
    int open(const QString& /*wallet*/, qlonglong /*windowId*/, const QString& /*appId*/)
    {
        QMutexLocker lock(&mutex);
        if (silent >= 0 && opens >= silent) {
            ++opens;
            // As while its dialog is open: answered only when the user has answered.
            setDelayedReply(true);
            return -1;
        }
        ++opens;
        sendErrorReply(QDBusError::NoReply, "Message recipient disconnected from message bus without replying");
        return -1;
    }

private:
    mutable QMutex mutex;
    int opens = 0;
    int silent = -1;
};
}

// A keyring that gives "no reply" at once, over and over: waiting for it costs next to nothing,
// and what the call says of it is true. ctest runs this through tests/support/with-keyring.sh
// --kde-bare (a private bus without any keyring), on a desktop that says it is KDE.
class TestSilentWallet : public QObject
{
    Q_OBJECT

    QThread thread;
    SilentWallet* wallet = nullptr;

private slots:
    void initTestCase()
    {
        QVERIFY2(qgetenv("XDG_CURRENT_DESKTOP") == "KDE",
                 "needs a private bus on a KDE desktop: run through with-keyring.sh --kde-bare");
        wallet = new SilentWallet;
        wallet->moveToThread(&thread);
        connect(&thread, &QThread::finished, wallet, &QObject::deleteLater);
        thread.start();
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "silent-wallet");
        QVERIFY(bus.registerObject("/modules/kwalletd5", wallet, QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService("org.kde.kwalletd5"));
    }
    void cleanupTestCase()
    {
        thread.quit();
        thread.wait();
    }

    // Asked again once per pause, until the call's own limit: a handful of times over the wait,
    // not thousands. Meanwhile the call says that the keyring gives no answer, so that nobody is
    // told that it asks for its password.
    void noReplyAtOnceIsAskedAgainAfterAPause()
    {
        wallet->Reset(-1);
        const int pauseMs = 1000;
        const int limitMs = 3500;
        KeychainCredentialStore store(5000, limitMs, pauseMs);
        CredentialCall* write = store.Write("user/hash", "some-hash");
        bool silentHeard = false;
        connect(write, &CredentialCall::keyringSilentChanged, this, [&](bool silent) { silentHeard = silent; });
        QTRY_VERIFY_WITH_TIMEOUT(write->KeyringSilent() || !write->IsOpen(), 10000);
        QVERIFY(write->IsOpen());
        QVERIFY(silentHeard);

        QCOMPARE(CredentialAnswer(write), QString("NoAnswer "));
        // The first ask, and one after each pause that began within the limit.
        const int asks = wallet->Opens();
        QVERIFY2(asks >= 2 && asks <= limitMs / pauseMs + 1, qPrintable(QString::number(asks)));
    }

    // A wallet that comes back and shows its dialog: from then on the call no longer says that
    // the keyring gives no answer.
    void walletBackWithItsDialogIsWaitedFor()
    {
        wallet->Reset(1);
        KeychainCredentialStore store(5000, 60 * 1000, 500);
        CredentialCall* read = store.Read("user/hash");
        QTRY_VERIFY_WITH_TIMEOUT(read->KeyringSilent(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!read->KeyringSilent(), 10000);
        QVERIFY(read->IsOpen());
        QCOMPARE(wallet->Opens(), 2);
    }
};

LOKARION_TEST_MAIN(TestSilentWallet)
#include "keyring_SilentWallet.moc"
