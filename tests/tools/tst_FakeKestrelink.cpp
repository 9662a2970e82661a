#include "BridgeTelegram.h"
#include "TestMain.h"

#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

// The tool as a user runs it: a script's "at <seconds>" counts from the first connection, so
// a program started long after the tool still sees every timed statement.
class TestFakeKestrelink : public QObject
{
    Q_OBJECT

    static quint16 FreePort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }

    static QString AskLocoName(QTcpSocket& socket, int sequence)
    {
        socket.write(BridgeTelegram(5, sequence, "Get Loco Name").GetFrame());
        QByteArray answer;
        while (!answer.endsWith(';') && socket.waitForReadyRead(5000))
            answer += socket.readAll();
        return BridgeTelegram(answer).GetPayload();
    }

private slots:
    void timedStatementsCountFromTheFirstConnection()
    {
        QTemporaryDir dir;
        const QString script = dir.filePath("timed.loco");
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("loco First\nat 2 loco Second\n");
        file.close();
        const quint16 port = FreePort();
        QProcess tool;
        tool.start(FAKE_KESTRELINK, {"--port", QString::number(port), script});
        QVERIFY(tool.waitForStarted());
        QByteArray output;
        QTRY_VERIFY_WITH_TIMEOUT((output += tool.readAllStandardOutput()).contains("listening"), 10000);

        // Longer than the statement's two seconds, counted from the tool's start.
        QTest::qWait(3000);
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        QVERIFY(socket.waitForConnected(5000));
        QCOMPARE(AskLocoName(socket, 1), QString("First"));
        QTRY_COMPARE_WITH_TIMEOUT(AskLocoName(socket, 2), QString("Second"), 10000);

        tool.kill();
        tool.waitForFinished();
    }
};

LOKARION_TEST_MAIN(TestFakeKestrelink)
#include "tst_FakeKestrelink.moc"
