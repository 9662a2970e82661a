#include "CredentialAnswer.h"
#include "CredentialCall.h"
#include "KeychainCredentialStore.h"
#include "TestMain.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>

#include <atomic>

namespace {
// The Secret Service as the bus shows it to the keyring library: it answers every call with
// its own error, or it hangs and answers nothing (as a keyring daemon that was stopped).
class StandInSecretService : public QDBusVirtualObject
{
public:
    std::atomic<bool> hangs{false};

    QString introspect(const QString&) const override { return QString(); }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (!hangs)
            connection.send(message.createErrorReply("org.freedesktop.DBus.Error.Failed", "The keyring is broken"));
        return true;
    }
};
}

// What a keyring's call says is told by what the bus and the keyring say, not by how long they
// took: no keyring on the bus, the keyring's own error, and a keyring that does not answer.
// ctest runs this through tests/support/with-keyring.sh --none: a bus that knows no keyring and
// gives up on an answer after 2 s, on which the test plays the Secret Service where a row needs one.
class TestKeyringAnswers : public QObject
{
    Q_OBJECT

    StandInSecretService service;
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "stand-in-secret-service");

private slots:
    void initTestCase()
    {
        QVERIFY2(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS") && !qEnvironmentVariableIsSet("DISPLAY"),
                 "needs a bus without a keyring: run through with-keyring.sh --none");
        QVERIFY(bus.registerVirtualObject("/org/freedesktop/secrets", &service, QDBusConnection::SubPath));
    }

    void whatTheBusAndTheKeyringSay_data()
    {
        QTest::addColumn<QString>("keyring");
        QTest::addColumn<bool>("write");
        // What counts as an answer at once: every answer or none.
        QTest::addColumn<int>("quickMs");
        QTest::addColumn<QString>("said");
        QTest::newRow("no keyring on the bus, answered late") << "none" << false << 0 << "Unreachable ";
        QTest::newRow("no keyring on the bus, a write") << "none" << true << 0 << "Unreachable ";
        QTest::newRow("the keyring's error, at once") << "error" << false << 60000 << "Failed ";
        // The bus gives up on it long before the call's limit: it is asked again until then.
        QTest::newRow("a keyring that does not answer") << "hangs" << true << 0 << "NoAnswer ";
    }
    void whatTheBusAndTheKeyringSay()
    {
        QFETCH(QString, keyring);
        QFETCH(bool, write);
        QFETCH(int, quickMs);
        QFETCH(QString, said);
        if (keyring == "none") {
            bus.unregisterService("org.freedesktop.secrets");
        } else {
            service.hangs = keyring == "hangs";
            QVERIFY(bus.registerService("org.freedesktop.secrets"));
        }
        QCOMPARE(bus.interface()->isServiceRegistered("org.freedesktop.secrets").value(), keyring != "none");
        KeychainCredentialStore store(5000, 7000, quickMs);
        CredentialCall* call = write ? store.Write("user/hash", "new-hash") : store.Read("user/hash");
        QCOMPARE(CredentialAnswer(call), said);
    }
};

LOKARION_TEST_MAIN(TestKeyringAnswers)
#include "keyring_KeyringAnswers.moc"
