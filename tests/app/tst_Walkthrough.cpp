// The README's walkthrough as a new user follows it: the preparing script, fake-kestrelink
// with the example script, the program on the prepared folder, "Start". Only the port differs
// from the README's, so that the test never meets a bridge someone is running by hand.

#include "LocoAssignmentFile.h"
#include "LokarionMain.h"
#include "ModalBoxAnswerer.h"
#include "TestMain.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTcpServer>
#include <QTemporaryDir>
#include <memory>

class TestWalkthrough : public QObject
{
    Q_OBJECT

    static quint16 FreePort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }

    // The README's preparing script, run on `folder` to its end.
    static void Prepare(QProcess& prepare, const QString& folder)
    {
        prepare.start("sh", {PREPARE_SCRIPT, folder});
        QVERIFY(prepare.waitForFinished(30000));
        QCOMPARE(prepare.exitCode(), 0);
    }

    // The configuration file that `locos.cfg` in `folder` assigns to `loco`; empty for none.
    static QString AssignedFile(const QString& folder, const QString& loco)
    {
        for (const LocoAssignment& entry : LocoAssignmentFile::Read(folder + "/locos.cfg"))
            if (entry.locos.contains(loco))
                return entry.fileName;
        return QString();
    }

private slots:
    // The README's sections after the walkthrough drive the other scripted locos in the
    // prepared folder. They once replaced its locos.cfg with tests/tools/locos.cfg, which left
    // the walkthrough's BR 101 without its configuration: the prepared file assigns them all,
    // the BR 101 to the walkthrough's own.
    void preparedFolderAssignsEveryScriptedLoco()
    {
        QTemporaryDir folder;
        QProcess prepare;
        Prepare(prepare, folder.path());
        if (QTest::currentTestFailed())
            return;
        const QString prepared = folder.path() + "/Lokarion";
        const QVector<LocoAssignment> sections = LocoAssignmentFile::Read(EXAMPLE_DIR "/locos.cfg");
        QVERIFY(sections.size() >= 7);
        for (const LocoAssignment& entry : sections)
            for (const QString& loco : entry.locos) {
                const QString expected = loco == "DB BR 101:Expert" ? QString("BR101.cfg") : entry.fileName;
                QCOMPARE(AssignedFile(prepared, loco) + " for " + loco, expected + " for " + loco);
            }
    }

    void exampleLocoAndConfigurationShow()
    {
        QTemporaryDir folder;
        QProcess prepare;
        Prepare(prepare, folder.path());
        if (QTest::currentTestFailed())
            return;
        QVERIFY(prepare.readAllStandardOutput().contains("XDG_DATA_HOME="));

        const quint16 port = FreePort();
        QProcess bridge;
        bridge.start(FAKE_KESTRELINK, {"--port", QString::number(port), EXAMPLE_SCRIPT});
        QVERIFY(bridge.waitForStarted());
        QByteArray output;
        QTRY_VERIFY_WITH_TIMEOUT((output += bridge.readAllStandardOutput()).contains("listening"), 10000);

        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", folder.path().toLocal8Bit());
        ModalBoxAnswerer answerer;
        auto window = std::make_unique<LokarionMain>();
        window->show();
        auto* ip = window->findChild<QLineEdit*>("lineEdit_ip");
        auto* portField = window->findChild<QLineEdit*>("lineEdit_port");
        QCOMPARE(ip->text(), QString("127.0.0.1"));
        QCOMPARE(portField->text(), QString("47812"));
        QVERIFY(ip->isEnabledTo(window.get()));
        portField->setText(QString::number(port));

        window->findChild<QPushButton*>("pushButton_clientStartStop")->click();
        auto* locoName = window->findChild<QLineEdit*>("lineEdit_loconame");
        QTRY_COMPARE_WITH_TIMEOUT(locoName->text(), QString("DB BR 101:Expert"), 20000);
        const QString pane = window->findChild<QPlainTextEdit*>("plainTextEdit_debug")->toPlainText();
        QVERIFY(pane.contains("Controller count: 6"));
        QVERIFY(pane.contains("Loco Config loaded:\nBR101.cfg"));
        QVERIFY(!pane.contains("lokarion.ini:"));
        // The dialogs' section names the file "Controllerliste speichern" writes for this loco.
        window->findChild<QAction*>("actionControllerliste_speichern")->trigger();
        QVERIFY(QFile::exists(folder.path() + "/Lokarion/DB BR 101_Expert.txt"));
        // The start-up step ran: no box, since the version check is off.
        QTest::qWait(1500);
        QVERIFY(answerer.Answered().isEmpty());

        auto* button = window->findChild<QPushButton*>("pushButton_clientStartStop");
        QCOMPARE(button->text(), QString("Stop"));
        button->click();
        QTRY_COMPARE_WITH_TIMEOUT(button->text(), QString("Start"), 20000);
        // The status bar as step 6 names it, left to right.
        QStringList bar;
        for (const QLabel* label : window->statusBar()->findChildren<QLabel*>())
            if (!label->text().startsWith('v'))
                bar << label->text();
        QCOMPARE(bar, QStringList({"Kestrelink not connected", "Thread not started:"}));
        QVERIFY(window->close());
        window.reset();
        qputenv("XDG_DATA_HOME", dataHome);
        bridge.kill();
        bridge.waitForFinished();
    }
};

LOKARION_TEST_MAIN(TestWalkthrough)
#include "tst_Walkthrough.moc"
