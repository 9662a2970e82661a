#include "BridgeTelegram.h"
#include "TestMain.h"

#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

// The tool as a user runs it: a script's "at <seconds>" counts from the first connection, so a
// program started long after the tool still sees every timed statement, and one that connects
// again meets the loco where the script has got to, as with a simulator.
class TestFakeKestrelink : public QObject
{
    Q_OBJECT

    static quint16 FreePort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }

    static QString Ask(QTcpSocket& socket, int command, int sequence, const QString& payload)
    {
        socket.write(BridgeTelegram(command, sequence, payload).GetFrame());
        QByteArray answer;
        while (!answer.endsWith(';') && socket.waitForReadyRead(5000))
            answer += socket.readAll();
        return BridgeTelegram(answer).GetPayload();
    }

    static QString AskLocoName(QTcpSocket& socket, int sequence) { return Ask(socket, 5, sequence, "Get Loco Name"); }

    static QString WriteScript(const QTemporaryDir& dir, const QByteArray& text)
    {
        const QString script = dir.filePath("script.loco");
        QFile file(script);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            return QString();
        return script;
    }

    // Starts the tool and waits for its "listening" line; false when it ends before.
    static bool StartListening(QProcess& tool, quint16 port, const QString& script)
    {
        tool.start(FAKE_KESTRELINK, {"--port", QString::number(port), script});
        if (!tool.waitForStarted())
            return false;
        QByteArray output;
        while (!output.contains("listening")) {
            if (!tool.waitForReadyRead(10000))
                return false;
            output += tool.readAllStandardOutput();
        }
        return true;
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

    // Stop and Start in the program, or a connection it opens afresh: the second connection
    // meets the loco where the script has got to, with the value written back on the first,
    // and no timed statement runs twice.
    void aLaterConnectionMeetsTheScriptWhereItIs()
    {
        QTemporaryDir dir;
        const QString script = WriteScript(dir, "loco First\ncontroller 3 0 1 Main\nat 2 loco Second\n");
        const quint16 port = FreePort();
        QProcess tool;
        QVERIFY(StartListening(tool, port, script));
        {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, port);
            QVERIFY(socket.waitForConnected(5000));
            QCOMPARE(AskLocoName(socket, 1), QString("First"));
            QCOMPARE(Ask(socket, 8, 2, "3:1"), QString("set: 3:1"));
            QTRY_COMPARE_WITH_TIMEOUT(AskLocoName(socket, 3), QString("Second"), 10000);
        }
        QTcpSocket again;
        again.connectToHost(QHostAddress::LocalHost, port);
        QVERIFY(again.waitForConnected(5000));
        QCOMPARE(AskLocoName(again, 1), QString("Second"));
        QCOMPARE(Ask(again, 6, 2, "3"), QString("3:1::"));
        QByteArray output;
        QTRY_VERIFY_WITH_TIMEOUT((output += tool.readAllStandardOutput()).contains("connection 2: the script runs on, "),
                                 10000);
        tool.kill();
        tool.waitForFinished();
        output += tool.readAllStandardOutput();
        QCOMPARE(output.count("at 2s: loco Second"), 1);
    }

    // A user ends the tool and starts it again at once, while the connections of the first
    // run still linger: the port is free to listen on.
    void startsAgainRightAfterARun()
    {
        QTemporaryDir dir;
        const QString script = WriteScript(dir, "loco First\n");
        const quint16 port = FreePort();
        QTcpSocket lingering;
        {
            QProcess first;
            QVERIFY(StartListening(first, port, script));
            lingering.connectToHost(QHostAddress::LocalHost, port);
            QVERIFY(lingering.waitForConnected(5000));
            QCOMPARE(AskLocoName(lingering, 1), QString("First"));
            first.kill();
            QVERIFY(first.waitForFinished());
        }
        QProcess second;
        QVERIFY(StartListening(second, port, script));
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        QVERIFY(socket.waitForConnected(5000));
        QCOMPARE(AskLocoName(socket, 1), QString("First"));
        second.kill();
        second.waitForFinished();
    }

    // A port that another program listens on: the reason, and status 1 without a crash.
    void takenPortEndsWithTheReason()
    {
        QTemporaryDir dir;
        const QString script = WriteScript(dir, "loco First\n");
        QTcpServer holder;
        QVERIFY(holder.listen(QHostAddress::LocalHost, 0));
        QProcess tool;
        tool.start(FAKE_KESTRELINK, {"--port", QString::number(holder.serverPort()), script});
        QVERIFY(tool.waitForFinished(30000));
        const QString errors = QString::fromLocal8Bit(tool.readAllStandardError());
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tool.exitCode(), 1);
        QVERIFY2(errors.startsWith(QString("fake-kestrelink: cannot listen on 127.0.0.1:%1: ").arg(holder.serverPort())),
                 qPrintable(errors));
        QVERIFY2(errors.contains("already in use"), qPrintable(errors));
        QVERIFY(!tool.readAllStandardOutput().contains("listening"));
    }
};

LOKARION_TEST_MAIN(TestFakeKestrelink)
#include "tst_FakeKestrelink.moc"
