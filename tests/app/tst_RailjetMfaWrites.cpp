// The Railjet MFA's write-backs end to end: the real LokarionMain (offscreen) with its worker,
// the window opened from the MFA button for a display-5 configuration, keys pressed on it, and
// what arrives at the fake bridge or the fake controller library.

#include "AppSettings.h"
#include "ClickedLabelRailjet.h"
#include "FakeBridge.h"
#include "FakeRailDriver.h"
#include "LocoData.h"
#include "LokarionMain.h"
#include "QuickBridgeTimings.h"
#include "ScreenInfo.h"
#include "TSClientThread.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "TrainDataText.h"
#include "WidgetMFA_Railjet.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <memory>

namespace {
// Drives the Railjet MFA of a running main window and checks what its key presses write to the
// simulator, once over the fake bridge and once through the fake controller library. Each row
// writes a settings file and a display-5 loco configuration, starts the client, waits for the loco
// name, opens the display from its action and clicks keys by object name. The writes are read back
// as "id:value" text, from the bridge's recorded command-8 and command-9 frames or from the
// library's recorded set calls. The pause scale is halved for the row and put back by a scope
// guard.
constexpr int Patience = 15000;

// Six controllers; the train category sits on id 5 (for the library: the sixth name).
const char* const BridgeControllers = "0::Regulator::0::1::1::TrainBrake::0::1::2::VirtualMainSwitch::0::1::"
                                      "3::SpeedometerKPH::0::230::4::TractiveEffort::-300::300::"
                                      "5::TrainCategory::0::3::";
const char* const LibraryControllers =
    "Regulator::TrainBrake::VirtualMainSwitch::SpeedometerKPH::TractiveEffort::TrainCategory";
// Must match TrainCategory's id in both lists and the configuration's Zugart.CtrlID; the entry's
// expected write "5:1" is built from it.
constexpr int CategoryId = 5;

// The function test's writes, in order, and the writes after which it waits (2 s, halved here).
const QStringList FunctionTest = {"84:1",  "84:0",  "103:1", "103:0", "142:1", "142:0",
                                  "101:0", "101:1", "101:2", "101:3", "101:1"};
// Indices into FunctionTest; for each index i the gap between write i and write i + 1 must be at
// least 750 ms, e.g. 0 checks "84:1" to "84:0". The 2 s pause halved is 1000 ms, so the check
// leaves 250 ms of slack. Index 9 reads the eleventh write, so every index must stay below
// FunctionTest.size() - 1.
const QVector<int> WaitAfter = {0, 2, 4, 6, 7, 8, 9};

// Searches only top-level widgets and returns the first Railjet MFA found, or nullptr when none is
// open.
WidgetMFA_Railjet* OpenRailjet()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<WidgetMFA_Railjet*>(widget))
            return found;
    return nullptr;
}

// Clicks the keys in the given order; a name without a matching key fails the test with that name
// as its message.
void Press(QWidget* display, const QStringList& keys)
{
    for (const QString& name : keys) {
        auto* key = display->findChild<ClickedLabelRailjet*>(name);
        QVERIFY2(key, qPrintable(name));
        QTest::mouseClick(key, Qt::LeftButton);
    }
}
}

// The fake library lives for the whole test case, while the main window is built per row and
// destroyed in cleanup.
class TestRailjetMfaWrites : public QObject
{
    Q_OBJECT

    std::unique_ptr<LokarionMain> window;
    std::unique_ptr<FakeRailDriver> library;

    // A missing child ends the whole run through qFatal, not only the current row.
    template <typename T>
    T* Child(const char* name)
    {
        T* child = window->findChild<T*>(name);
        if (!child)
            qFatal("no %s", name);
        return child;
    }

    // Writes the loco configuration into the work folder's lococonfig and an assignment list that
    // ties the simulator's loco name "RWA Railjet:Expert" to that file. Speedometer id 3 and the
    // category id match the controller lists above, with maxima 230 and 3.
    static void WriteConfiguration()
    {
        LocoData config;
        config.Loconame = "RWA Railjet";
        config.Display = 5;
        config.ConfigTyp = 1;
        config.IsDDI = true;
        config.Speedometer.CtrlID = 3;
        config.Speedometer.CtrlMax = 230;
        config.Zugart.CtrlID = CategoryId;
        config.Zugart.CtrlMax = 3;
        // Column 9: up to 160 km/h below bh 120, up to 230 from there on.
        config.AddBrakeTableRow({0, 119, 100, -1, {0, 0, 0, 0, 0, 0, 0, 0, 160}});
        config.AddBrakeTableRow({120, 250, 180, -1, {0, 0, 0, 0, 0, 0, 0, 0, 230}});
        QDir().mkpath(TestSettingsFile::WorkFolder() + "/lococonfig");
        QVERIFY(config.WriteFile(TestSettingsFile::WorkFolder() + "/lococonfig/railjet_mfa.cfg"));
        QVERIFY(LocoData::WriteLocoAssignments(TestSettingsFile::WorkFolder() + "/locos.cfg",
                                               {{"RWA Railjet", "railjet_mfa.cfg", {"RWA Railjet:Expert"}}}));
    }

private slots:
    // Every row runs with quick bridge timings, no handshake pause and a one-second read timeout,
    // and with the same overridden screen values.
    void initTestCase()
    {
        library = std::make_unique<FakeRailDriver>();
        BridgeTimings timings = QuickBridgeTimings();
        timings.handshakePauseMs = 0;
        timings.readTimeoutMs = 1000;
        BridgeTimings::SetCurrent(timings);
        ScreenInfo::SetOverride({96.0, 96.0});
    }
    // Flushing deferred deletes after the window goes makes sure objects it left to deleteLater
    // are gone before the next row builds a new window.
    void cleanup()
    {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Train number, an accepted entry and the function test, through the bridge or the library.
    void keysReachTheSimulator_data()
    {
        QTest::addColumn<bool>("bridged");
        QTest::newRow("bridge") << true;
        QTest::newRow("library") << false;
    }
    // A data-driven row: "bridge" goes through the fake bridge, "library" through the fake
    // controller library.
    void keysReachTheSimulator()
    {
        QFETCH(bool, bridged);
        // What reaches the simulator, not how long the function test takes: its pauses half as
        // long (the display's own test checks them whole).
        WidgetMFA::SetPauseScale(0.5);
        // Puts the scale back even when a check returns from the row early.
        const auto fullPauses = qScopeGuard([] { WidgetMFA::SetPauseScale(1.0); });
        // Built in both rows; in the library row its frames are only cleared, never read.
        FakeBridge bridge;
        QVariantMap settings = {{"logging/level", 0}, {"interface/updateinterval", 100}};
        if (bridged) {
            // Answers keyed by command: 7 the controller list, 5 the loco name, 4 a train data
            // record, 6 the polled values as "id:value::" pairs (speedometer 3 at 80, category 5
            // at 1), and 8 and 9 acknowledge writes.
            bridge.setAnswer(7, BridgeControllers);
            bridge.setAnswer(5, "RWA Railjet:Expert");
            bridge.setAnswer(4, "47.8:13.0:0.0:14:05:30:0:0:0:RJ 560::12.5:9:150:205:230:400");
            bridge.setAnswer(6, "3:80::5:1::");
            bridge.setAnswer(8, "value set");
            bridge.setAnswer(9, "OK");
            // Type 1 points the client at the bridge's address and port; type 0 in the other
            // branch uses the library with the simulator folder.
            settings.insert("interface/type", 1);
            settings.insert("ethernet/ip", "127.0.0.1");
            settings.insert("ethernet/port", bridge.port());
        } else {
            // Resetting clears the previous row's set calls, so libraryWrites(0) later sees only
            // this row's writes.
            library->Reset();
            library->SetControllerNames(LibraryControllers);
            library->SetLocoName("RWA Railjet:Expert");
            // Speedometer id 3 at 80, the same reading the bridge row gets from its command-6
            // answer.
            library->SetControllerValue(3, 0, 80.0f);
            settings.insert("interface/type", 0);
            settings.insert("paths/ts2017", FakeRailDriver::SimulatorFolder());
        }
        // Both files are in place before the window is constructed.
        TestSettingsFile::Write(settings);
        WriteConfiguration();
        window = std::make_unique<LokarionMain>();
        Child<QPushButton>("pushButton_clientStartStop")->click();
        // The loco name in the main window shows the worker has connected and read the loco.
        QTRY_COMPARE_WITH_TIMEOUT(Child<QLineEdit>("lineEdit_loconame")->text(), QString("RWA Railjet:Expert"), Patience);
        QAction* button = Child<QAction>("action_openMFA");
        // The MFA action is triggered only once it has become enabled.
        QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), Patience);
        button->trigger();
        QPointer<WidgetMFA_Railjet> display = OpenRailjet();
        QVERIFY(display);

        // Payloads of all recorded frames with the given command, in arrival order, decoded as
        // UTF-8.
        const auto commandPayloads = [&bridge](int command) {
            QStringList payloads;
            for (const FakeBridge::Frame& frame : bridge.frames())
                if (frame.command == command)
                    payloads << QString::fromUtf8(frame.payload);
            return payloads;
        };
        // Formats the library's set calls from index `from` on; through double and QString::arg a
        // value of 1.0f prints as "1", giving "84:1". Calls for which SetCall returns false are
        // left out.
        const auto libraryWrites = [this](int from) {
            QStringList writes;
            for (int i = from; i < library->SetCallCount(); ++i) {
                int id = 0;
                float value = 0;
                if (library->SetCall(i, &id, &value))
                    writes << QString("%1:%2").arg(id).arg(double(value));
            }
            return writes;
        };

        // The train number goes out as the entered train data (the next poll refills the record).
        QString entered;
        // Captures the train data the display emits, turned into its entered-text form; only its
        // start is checked against the digits pressed.
        connect(display.data(), &WidgetMFA::sigWriteTrainDataIntern, this,
                [&entered](TrainDataIntern& data) { entered = TrainDataText::EnteredText(data); });
        Press(display, {"label_menu1", "label_zugnummer_eingeben", "label_nr1", "label_nr2", "label_nr3",
                        "label_zugnummer_apply"});
        // The keys 1, 2, 3 give "123"; on the bridge this exact text must then be the only
        // command-9 payload.
        QVERIFY(entered.startsWith("123:"));
        if (bridged)
            QTRY_COMPARE_WITH_TIMEOUT(commandPayloads(9), QStringList{entered}, Patience);

        // An accepted entry: 150 % and 200 km/h in column 9, passenger train (category 1).
        Press(display, {"label_Dateineingeben", "label_reisezug", "label_eingabe_1", "label_eingabe_5",
                        "label_eingabe_0", "label_eingabe_apply", "label_eingabe_3", "label_eingabe_0",
                        "label_eingabe_0", "label_eingabe_apply", "label_eingabe_2", "label_eingabe_0",
                        "label_eingabe_0", "label_eingabe_apply", "label_eingabe_4", "label_eingabe_0",
                        "label_eingabe_0", "label_eingabe_apply"});
        // The second apply key; the first click lands while it is still disabled, then the test
        // waits up to Patience for it to enable before clicking again.
        auto* confirm = display->findChild<ClickedLabelRailjet*>("label_eingabe_apply_2");
        QTest::mouseClick(confirm, Qt::LeftButton);  // disabled for 2 s: nothing happens
        QTRY_VERIFY_WITH_TIMEOUT(confirm->isEnabled(), Patience);
        QTest::mouseClick(confirm, Qt::LeftButton);
        // Exactly these two controller writes in this order, with nothing before or after them.
        const QStringList entryWrites = {"102:0", QString("%1:1").arg(CategoryId)};
        if (bridged)
            QTRY_COMPARE_WITH_TIMEOUT(commandPayloads(8), entryWrites, Patience);
        else
            QTRY_COMPARE_WITH_TIMEOUT(libraryWrites(0), entryWrites, Patience);

        // The function test: its writes in order, each wait on the wire as well.
        bridge.clearFrames();
        // The bridge row starts from cleared frames, the library row from the current set-call
        // count, so the entry's writes are not compared again.
        const int before = bridged ? 0 : library->SetCallCount();
        Press(display, {"label_menu4", "label_funktionstest"});
        if (bridged) {
            // Arrival times of the command-8 frames, in the same order as FunctionTest.
            QTRY_COMPARE_WITH_TIMEOUT(commandPayloads(8), FunctionTest, Patience);
            QVector<qint64> arrived;
            for (const FakeBridge::Frame& frame : bridge.frames())
                if (frame.command == 8)
                    arrived << frame.arrivedMs;
            // The message gives the write's 1-based number and the measured gap.
            for (int i : WaitAfter)
                QVERIFY2(arrived[i + 1] - arrived[i] >= 750,
                         qPrintable(QString("after write %1: %2 ms").arg(i + 1).arg(arrived[i + 1] - arrived[i])));
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(libraryWrites(before), FunctionTest, Patience);
        }

        // The QPointer turns null once the display is deleted; after that the MFA action must be
        // enabled again.
        display->close();
        QTRY_VERIFY(!display);
        QVERIFY(button->isEnabled());
        auto* startStop = Child<QPushButton>("pushButton_clientStartStop");
        // The button reads "Start" again once the client has stopped.
        startStop->click();
        QTRY_COMPARE_WITH_TIMEOUT(startStop->text(), QString("Start"), Patience);
    }
};

LOKARION_TEST_MAIN(TestRailjetMfaWrites)
#include "tst_RailjetMfaWrites.moc"
