// The follow state by event sequences: what the displays are told (train data followed,
// configuration followed), the status bar's text and the lines said on the way.

#include "FollowState.h"
#include "TestMain.h"

#include <QSignalSpy>

namespace {
// One letter per event: C connected, D data came, L configuration loaded, N no configuration,
// S not answering (silent), A answering again, P stopped, X lost, F connect failed.
void Run(FollowState& state, const QString& events)
{
    for (const QChar event : events) {
        switch (event.toLatin1()) {
        case 'C': state.Connected(); break;
        case 'D': state.DataCame(); break;
        case 'L': state.ConfigurationLoaded(true); break;
        case 'N': state.ConfigurationLoaded(false); break;
        case 'S': state.Answering(false, 10000); break;
        case 'A': state.Answering(true, 10000); break;
        case 'P': state.Stopped(); break;
        case 'X': state.Lost("The remote host closed the connection"); break;
        case 'F': state.ConnectFailed(); break;
        default: qFatal("no event %c", event.toLatin1());
        }
    }
}
}

class TestFollowState : public QObject
{
    Q_OBJECT

private slots:
    void sequences_data()
    {
        QTest::addColumn<QString>("events");
        QTest::addColumn<bool>("train");          // displays of train data only follow
        QTest::addColumn<bool>("configuration");  // displays of the configuration follow
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("lines");
        const QString name = "Kestrelink connection to 127.0.0.1:47812";
        const QString silent = "(Client) - " + name + " does not answer: no answer within 10 s";
        const QString again = "(Client) - " + name + " answers again";
        const QString lost = "(Client) - " + name + " lost: The remote host closed the connection";
        const QString stopped = "(Client) - " + name + " stopped";

        QTest::newRow("before any Start") << "" << false << false << "Kestrelink not connected" << QStringList();
        QTest::newRow("configuration loaded before Start")
            << "L" << false << false << "Kestrelink not connected" << QStringList();
        QTest::newRow("connected, no data yet") << "C" << false << false << "Kestrelink connected" << QStringList();
        // A configuration from the last connection is not this one's until its loco is known.
        QTest::newRow("old configuration, data") << "LCD" << true << false << "Kestrelink connected" << QStringList();
        QTest::newRow("following") << "CDL" << true << true << "Kestrelink connected" << QStringList();
        QTest::newRow("configuration before data") << "CLD" << true << true << "Kestrelink connected" << QStringList();
        QTest::newRow("loco without configuration") << "CDLN" << true << false << "Kestrelink connected" << QStringList();
        QTest::newRow("silent") << "CDLS" << false << false << "Kestrelink not answering" << QStringList{silent};
        QTest::newRow("silent twice is said once")
            << "CDLSSDS" << false << false << "Kestrelink not answering" << QStringList{silent};
        QTest::newRow("answering again, no data yet")
            << "CDLSA" << false << false << "Kestrelink connected" << QStringList{silent, again};
        QTest::newRow("answering again with data")
            << "CDLSAD" << true << true << "Kestrelink connected" << QStringList{silent, again};
        QTest::newRow("answering without a silence says nothing")
            << "CDLAD" << true << true << "Kestrelink connected" << QStringList();
        QTest::newRow("lost") << "CDLX" << false << false << "Kestrelink not connected" << QStringList{lost};
        QTest::newRow("lost while silent")
            << "CDLSX" << false << false << "Kestrelink not connected" << QStringList{silent, lost};
        QTest::newRow("data after the loss change nothing")
            << "CDLXDA" << false << false << "Kestrelink not connected" << QStringList{lost};
        QTest::newRow("stopped") << "CDLP" << false << false << "Kestrelink not connected" << QStringList{stopped};
        QTest::newRow("stopped, started again")
            << "CDLPCDL" << true << true << "Kestrelink connected" << QStringList{stopped};
        QTest::newRow("connect failed") << "F" << false << false << "Kestrelink not connected"
                                        << QStringList{"(Client) - Kestrelink not connected"};
        QTest::newRow("silence before connecting is nobody's") << "SCDL" << true << true << "Kestrelink connected"
                                                               << QStringList();
    }

    void sequences()
    {
        QFETCH(QString, events);
        QFETCH(bool, train);
        QFETCH(bool, configuration);
        QFETCH(QString, status);
        QFETCH(QStringList, lines);
        FollowState state;
        state.SetConnection("Kestrelink", "127.0.0.1:47812");
        QStringList said;
        connect(&state, &FollowState::sigDebugString, this, [&said](const QString& text, int) { said << text; });
        Run(state, events);
        QCOMPARE(state.TrainFollowed(), train);
        QCOMPARE(state.ConfigurationFollowed(), configuration);
        QCOMPARE(state.StatusText("Kestrelink"), status);
        QCOMPARE(said, lines);
    }

    // The main window redraws on a change only; a repeated event changes nothing.
    void changesAreSignalledOnce()
    {
        FollowState state;
        QSignalSpy changed(&state, &FollowState::sigChanged);
        Run(state, "CDDDL");
        // Waiting, NoConfiguration, Following.
        QCOMPARE(changed.size(), 3);
        Run(state, "DLD");
        QCOMPARE(changed.size(), 3);
    }

    // The silence is a warning, the way back a note; the loss a warning, the stop a note.
    void lineLevels()
    {
        FollowState state;
        QList<int> levels;
        connect(&state, &FollowState::sigDebugString, this, [&levels](const QString&, int level) { levels << level; });
        Run(state, "CDSAXCP");
        QCOMPARE(levels, QList<int>({2, 1, 2, 1}));
    }
};

LOKARION_TEST_MAIN(TestFollowState)
#include "tst_FollowState.moc"
