// The follow state by event sequences: what the displays are told (train data followed,
// configuration followed), the status bar's text and the lines said on the way.

#include "FollowState.h"
#include "TestMain.h"

#include <QSignalSpy>

namespace {
// One letter per event: c connecting (Start), C connected, D train data came, V configured
// values came, L configuration loaded, E a configuration without controllers loaded, N no
// configuration, S not answering (silent), A answering again, P stopped, X lost, F connect failed.
void Run(FollowState& state, const QString& events)
{
    for (const QChar event : events) {
        switch (event.toLatin1()) {
        case 'c': state.Connecting(); break;
        case 'C': state.Connected(); break;
        case 'D': state.DataCame(); break;
        case 'V': state.ConfiguredValuesCame(); break;
        case 'L': state.ConfigurationLoaded(true); break;
        case 'E': state.ConfigurationLoaded(true, false); break;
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
        QTest::addColumn<bool>("connected");  // Stop is offered
        QTest::addColumn<QStringList>("lines");
        const QString name = "Kestrelink connection to 127.0.0.1:47812";
        const QString silent = "(Client) - " + name + " does not answer: no answer within 10 s";
        const QString again = "(Client) - " + name + " answers again";
        const QString lost = "(Client) - " + name + " lost: The remote host closed the connection";
        const QString stopped = "(Client) - " + name + " stopped";

        const QString notConnected = "(Client) - Kestrelink not connected";
        const QString on = "Kestrelink connected";
        const QString off = "Kestrelink not connected";
        const QString silentText = "Kestrelink not answering";

        QTest::newRow("before any Start") << "" << false << false << off << false << QStringList();
        QTest::newRow("configuration loaded before Start") << "L" << false << false << off << false << QStringList();
        QTest::newRow("connecting") << "c" << false << false << off << false << QStringList();
        QTest::newRow("connected, no data yet") << "cC" << false << false << on << true << QStringList();
        // A configuration from the last connection is not this one's until its loco is known.
        QTest::newRow("old configuration, data") << "LCD" << true << false << on << true << QStringList();
        // The configuration's displays follow once its values were read.
        QTest::newRow("configuration loaded, values to come") << "CDL" << true << false << on << true << QStringList();
        QTest::newRow("following") << "CDLV" << true << true << on << true << QStringList();
        QTest::newRow("configuration before data") << "CLDV" << true << true << on << true << QStringList();
        QTest::newRow("values before train data") << "CLVD" << true << true << on << true << QStringList();
        QTest::newRow("a configuration loaded again waits for its values")
            << "CDLVL" << true << false << on << true << QStringList();
        QTest::newRow("a configuration without controllers has none to wait for")
            << "CDE" << true << true << on << true << QStringList();
        QTest::newRow("loco without configuration") << "CDLVN" << true << false << on << true << QStringList();
        QTest::newRow("silent") << "CDLVS" << false << false << silentText << true << QStringList{silent};
        QTest::newRow("silent twice is said once")
            << "CDLVSSDS" << false << false << silentText << true << QStringList{silent};
        QTest::newRow("answering again, no data yet")
            << "CDLVSA" << false << false << on << true << QStringList{silent, again};
        // What was read before the silence is not the train's any more.
        QTest::newRow("answering again with train data only")
            << "CDLVSAD" << true << false << on << true << QStringList{silent, again};
        QTest::newRow("answering again with data")
            << "CDLVSADV" << true << true << on << true << QStringList{silent, again};
        QTest::newRow("answering without a silence says nothing")
            << "CDLVAD" << true << true << on << true << QStringList();
        QTest::newRow("lost") << "CDLVX" << false << false << off << false << QStringList{lost};
        QTest::newRow("lost while silent") << "CDLVSX" << false << false << off << false << QStringList{silent, lost};
        QTest::newRow("data after the loss change nothing")
            << "CDLVXDVA" << false << false << off << false << QStringList{lost};
        QTest::newRow("stopped") << "CDLVP" << false << false << off << false << QStringList{stopped};
        QTest::newRow("stopped, started again")
            << "CDLVPcCDLV" << true << true << on << true << QStringList{stopped};
        QTest::newRow("connect failed") << "cF" << false << false << off << false << QStringList{notConnected};
        QTest::newRow("silence before connecting is nobody's") << "SCDLV" << true << true << on << true
                                                               << QStringList();
        // A bridge that has never answered is never called connected: its handshake's first wait
        // that runs out is said at once, and "connected" comes with its first answer.
        QTest::newRow("silent handshake") << "cS" << false << false << silentText << false << QStringList{silent};
        QTest::newRow("silent handshake, connected")
            << "cSC" << false << false << silentText << true << QStringList{silent};
        QTest::newRow("silent handshake, first answer after the connect")
            << "cSCADLV" << true << true << on << true << QStringList{silent, again};
        QTest::newRow("silent handshake, answering before the connect")
            << "cSAC" << false << false << on << true << QStringList{silent, again};
        QTest::newRow("silent handshake, connect failed")
            << "cSF" << false << false << off << false << QStringList{silent, notConnected};
    }

    void sequences()
    {
        QFETCH(QString, events);
        QFETCH(bool, train);
        QFETCH(bool, configuration);
        QFETCH(QString, status);
        QFETCH(bool, connected);
        QFETCH(QStringList, lines);
        FollowState state;
        state.SetConnection("Kestrelink", "127.0.0.1:47812");
        QStringList said;
        connect(&state, &FollowState::sigDebugString, this, [&said](const QString& text, int) { said << text; });
        Run(state, events);
        QCOMPARE(state.TrainFollowed(), train);
        QCOMPARE(state.ConfigurationFollowed(), configuration);
        QCOMPARE(state.StatusText("Kestrelink"), status);
        QCOMPARE(state.IsConnected(), connected);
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
        // The configuration's displays may follow now.
        Run(state, "VV");
        QCOMPARE(changed.size(), 4);
    }

    // A written value that did not reach the simulator: which value, and why.
    void writeFailures_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("why");
        QTest::addColumn<QString>("line");
        const auto notConnected = int(FollowState::WriteFailure::NotConnected);
        const auto lost = int(FollowState::WriteFailure::Lost);
        const auto noAnswer = int(FollowState::WriteFailure::NoAnswer);
        QTest::newRow("not connected") << 12 << "3:0.5" << notConnected
                                       << "(Client) - Value 0.5 for controller 3 not written: Kestrelink not connected";
        QTest::newRow("lost") << 12 << "17:1" << lost
                              << "(Client) - Value 1 for controller 17 not written: Kestrelink connection to "
                                 "127.0.0.1:47812 lost on the way";
        QTest::newRow("no answer") << 12 << "3:0" << noAnswer
                                   << "(Client) - Value 0 for controller 3 perhaps not written: Kestrelink connection "
                                      "to 127.0.0.1:47812 did not answer within 2.5 s";
        QTest::newRow("train data") << 14 << "RJ 42:Text:1:2:3:4:5:6" << lost
                                    << "(Client) - Entered train data \"RJ 42:Text:1:2:3:4:5:6\" not written: "
                                       "Kestrelink connection to 127.0.0.1:47812 lost on the way";
    }
    void writeFailures()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(int, why);
        QFETCH(QString, line);
        FollowState state;
        state.SetConnection("Kestrelink", "127.0.0.1:47812");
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
        Run(state, "CDSAXCP");
        QCOMPARE(levels, QList<int>({2, 1, 2, 1}));
    }
};

LOKARION_TEST_MAIN(TestFollowState)
#include "tst_FollowState.moc"
