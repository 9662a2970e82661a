// The follow state by event sequences: what the displays are told (train data followed,
// configuration followed), the status bar's text and the lines said on the way.

#include "FollowState.h"
#include "TestMain.h"

#include <QSignalSpy>

namespace {
// One letter per event, as the main window feeds them: c connecting (Start), C connected, Y an
// answer to a request for data (a controller list), D train data came, V configured values
// came (both answers too), L configuration loaded, E a configuration without controllers
// loaded, N no configuration, S not answering (silent), A answering again, P stopped, X lost,
// F connect failed.
void Run(FollowState& state, const QString& events)
{
    for (const QChar event : events) {
        switch (event.toLatin1()) {
        case 'c': state.Connecting(); break;
        case 'C': state.Connected(); break;
        case 'Y': state.AnswerCame(); break;
        case 'D': state.AnswerCame(); state.DataCame(); break;
        case 'V': state.AnswerCame(); state.ConfiguredValuesCame(); break;
        case 'L': state.ConfigurationLoaded(true); break;
        case 'E': state.ConfigurationLoaded(true, false); break;
        case 'N': state.ConfigurationLoaded(false); break;
        case 'S': state.Answering(false, "nothing came within 10 s"); break;
        case 'A': state.Answering(true, QString()); break;
        case 'P': state.Stopped(); break;
        case 'X': state.Lost("The remote host closed the connection"); break;
        case 'F': state.ConnectFailed("127.0.0.1:47812: Connection refused"); break;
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
        QTest::addColumn<bool>("waiting");        // the veil says the data are still to come
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("active");     // Stop is offered
        QTest::addColumn<bool>("connected");  // polls and writes go out
        QTest::addColumn<QStringList>("lines");
        const QString name = "Kestrelink connection to 127.0.0.1:47812";
        const QString silent = "(Client) - " + name + " does not answer: nothing came within 10 s";
        const QString again = "(Client) - " + name + " answers again";
        const QString lost = "(Client) - " + name + " lost: The remote host closed the connection";
        const QString stopped = "(Client) - " + name + " stopped";

        const QString notConnected = "(Client) - Kestrelink not connected: 127.0.0.1:47812: Connection refused";
        const QString on = "Kestrelink connected";
        const QString off = "Kestrelink not connected";
        const QString silentText = "Kestrelink not answering";
        const QString connecting = "Connecting to 127.0.0.1:47812";

        QTest::newRow("before any Start") << "" << false << false << false << off << false << false << QStringList();
        QTest::newRow("configuration loaded before Start")
            << "L" << false << false << false << off << false << false << QStringList();
        // From the press of Start on, the status says what is tried, and Stop is offered.
        QTest::newRow("connecting") << "c" << false << false << false << connecting << true << false << QStringList();
        // "connected" comes with the first answer to a request for data, not with the handshake.
        QTest::newRow("connected, nothing answered yet")
            << "cC" << false << false << false << connecting << true << true << QStringList();
        QTest::newRow("connected, answered, no train data yet")
            << "cCY" << false << false << true << on << true << true << QStringList();
        // A configuration from the last connection is not this one's until its loco is known.
        QTest::newRow("old configuration, data") << "LcCD" << true << false << false << on << true << true
                                                 << QStringList();
        QTest::newRow("old configuration's values do not count")
            << "LcCDV" << true << false << false << on << true << true << QStringList();
        QTest::newRow("old configuration's values, then the loco's configuration")
            << "LcCDVL" << true << false << false << on << true << true << QStringList();
        // The configuration's displays follow once its values were read.
        QTest::newRow("configuration loaded, values to come")
            << "cCDL" << true << false << false << on << true << true << QStringList();
        QTest::newRow("following") << "cCDLV" << true << true << false << on << true << true << QStringList();
        QTest::newRow("configuration before data") << "cCLDV" << true << true << false << on << true << true
                                                   << QStringList();
        QTest::newRow("values before train data") << "cCLVD" << true << true << false << on << true << true
                                                  << QStringList();
        QTest::newRow("a configuration loaded again waits for its values")
            << "cCDLVL" << true << false << false << on << true << true << QStringList();
        QTest::newRow("a configuration without controllers has none to wait for")
            << "cCDE" << true << true << false << on << true << true << QStringList();
        QTest::newRow("loco without configuration")
            << "cCDLVN" << true << false << false << on << true << true << QStringList();
        QTest::newRow("silent") << "cCDLVS" << false << false << false << silentText << true << true
                                << QStringList{silent};
        QTest::newRow("silent twice is said once")
            << "cCDLVSSDS" << false << false << false << silentText << true << true << QStringList{silent};
        QTest::newRow("answering again, no data yet")
            << "cCDLVSA" << false << false << true << on << true << true << QStringList{silent, again};
        // What was read before the silence is not the train's any more.
        QTest::newRow("answering again with train data only")
            << "cCDLVSAD" << true << false << false << on << true << true << QStringList{silent, again};
        QTest::newRow("answering again with data")
            << "cCDLVSADV" << true << true << false << on << true << true << QStringList{silent, again};
        QTest::newRow("answering without a silence says nothing")
            << "cCDLVAD" << true << true << false << on << true << true << QStringList();
        QTest::newRow("lost") << "cCDLVX" << false << false << false << off << false << false << QStringList{lost};
        QTest::newRow("lost while silent")
            << "cCDLVSX" << false << false << false << off << false << false << QStringList{silent, lost};
        QTest::newRow("data after the loss change nothing")
            << "cCDLVXDVA" << false << false << false << off << false << false << QStringList{lost};
        QTest::newRow("stopped") << "cCDLVP" << false << false << false << off << false << false
                                 << QStringList{stopped};
        QTest::newRow("stopped, started again")
            << "cCDLVPcCDLV" << true << true << false << on << true << true << QStringList{stopped};
        QTest::newRow("connect failed") << "cF" << false << false << false << off << false << false
                                        << QStringList{notConnected};
        // Stop ends a connect still being made; what the connect then answers is no news.
        QTest::newRow("stopped while connecting")
            << "cPFC" << false << false << false << off << false << false << QStringList{stopped};
        QTest::newRow("silence before connecting is nobody's")
            << "ScCDLV" << true << true << false << on << true << true << QStringList();
        // A bridge that has never answered is never called connected: its handshake's first wait
        // that runs out is said at once, and "connected" comes with its first answer.
        QTest::newRow("silent handshake")
            << "cS" << false << false << false << silentText << true << false << QStringList{silent};
        QTest::newRow("silent handshake, connected")
            << "cSC" << false << false << false << silentText << true << true << QStringList{silent};
        QTest::newRow("silent handshake, first answer after the connect")
            << "cSCADLV" << true << true << false << on << true << true << QStringList{silent, again};
        QTest::newRow("silent handshake, connect failed")
            << "cSF" << false << false << false << off << false << false << QStringList{silent, notConnected};
    }

    void sequences()
    {
        QFETCH(QString, events);
        QFETCH(bool, train);
        QFETCH(bool, configuration);
        QFETCH(bool, waiting);
        QFETCH(QString, status);
        QFETCH(bool, active);
        QFETCH(bool, connected);
        QFETCH(QStringList, lines);
        FollowState state;
        state.SetConnection("Kestrelink", "127.0.0.1:47812");
        QStringList said;
        connect(&state, &FollowState::sigDebugString, this, [&said](const QString& text, int) { said << text; });
        Run(state, events);
        QCOMPARE(state.TrainFollowed(), train);
        QCOMPARE(state.ConfigurationFollowed(), configuration);
        QCOMPARE(state.WaitingForData(), waiting);
        QCOMPARE(state.StatusText("Kestrelink"), status);
        QCOMPARE(state.Active(), active);
        QCOMPARE(state.IsConnected(), connected);
        QCOMPARE(said, lines);
    }

    // The main window redraws on a change only; a repeated event changes nothing.
    void changesAreSignalledOnce()
    {
        FollowState state;
        QSignalSpy changed(&state, &FollowState::sigChanged);
        Run(state, "cCDDDL");
        // Connecting, connected, Waiting, Following.
        QCOMPARE(changed.size(), 4);
        Run(state, "DLD");
        QCOMPARE(changed.size(), 4);
        // The configuration's displays may follow now.
        Run(state, "VV");
        QCOMPARE(changed.size(), 5);
    }

    // A written value that may not have reached the simulator: which value, and what is known.
    // Only a request that never left is said as not written.
    void writeFailures_data()
    {
        QTest::addColumn<QString>("events");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("why");
        QTest::addColumn<QString>("line");
        const auto notConnected = int(FollowState::WriteFailure::NotConnected);
        const auto lost = int(FollowState::WriteFailure::Lost);
        const auto noAnswer = int(FollowState::WriteFailure::NoAnswer);
        const auto afterSent = int(FollowState::WriteFailure::LostAfterSent);
        const auto outOfStep = int(FollowState::WriteFailure::OutOfStep);
        const QString name = "Kestrelink connection to 127.0.0.1:47812";
        QTest::newRow("not connected") << "" << 12 << "3:0.5" << notConnected
                                       << "(Client) - Value 0.5 for controller 3 not written: Kestrelink not connected";
        QTest::newRow("lost before it left") << "cCDX" << 12 << "17:1" << lost
                                             << "(Client) - Value 1 for controller 17 not written: " + name
                                                    + " lost before it was sent";
        // Dropped from the queue by Stop.
        QTest::newRow("stopped before it left") << "cCDP" << 12 << "17:1" << lost
                                                << "(Client) - Value 1 for controller 17 not written: " + name
                                                       + " stopped before it was sent";
        QTest::newRow("lost after it left") << "cCDX" << 12 << "10:3" << afterSent
                                            << "(Client) - Value 3 for controller 10 perhaps not written: " + name
                                                   + " lost after it was sent, before its answer came";
        QTest::newRow("stopped after it left") << "cCDP" << 12 << "10:3" << afterSent
                                               << "(Client) - Value 3 for controller 10 perhaps not written: " + name
                                                      + " stopped after it was sent, before its answer came";
        QTest::newRow("no answer") << "cCD" << 12 << "3:0" << noAnswer
                                   << "(Client) - Value 0 for controller 3 perhaps not written: " + name
                                          + " did not answer within 2.5 s";
        QTest::newRow("answers out of step") << "cCD" << 12 << "3:0" << outOfStep
                                             << "(Client) - Value 0 for controller 3 perhaps not written: " + name
                                                    + " sent no answer known to be its own";
        QTest::newRow("train data") << "cCDX" << 14 << "RJ 42:Text:1:2:3:4:5:6" << lost
                                    << "(Client) - Entered train data \"RJ 42:Text:1:2:3:4:5:6\" not written: " + name
                                           + " lost before it was sent";
    }
    void writeFailures()
    {
        QFETCH(QString, events);
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(int, why);
        QFETCH(QString, line);
        FollowState state;
        state.SetConnection("Kestrelink", "127.0.0.1:47812");
        Run(state, events);
        QStringList said;
        QList<int> levels;
        connect(&state, &FollowState::sigDebugString, this, [&](const QString& t, int level) {
            said << t;
            levels << level;
        });
        state.WriteFailed(Job(type, text), FollowState::WriteFailure(why), 2500);
        QCOMPARE(said, QStringList{line});
        QCOMPARE(levels, QList<int>{2});
    }

    // The silence is a warning, the way back a note; the loss a warning, the stop a note.
    void lineLevels()
    {
        FollowState state;
        QList<int> levels;
        connect(&state, &FollowState::sigDebugString, this, [&levels](const QString&, int level) { levels << level; });
        Run(state, "cCDSAXcCP");
        QCOMPARE(levels, QList<int>({2, 1, 2, 1}));
    }
};

LOKARION_TEST_MAIN(TestFollowState)
#include "tst_FollowState.moc"
