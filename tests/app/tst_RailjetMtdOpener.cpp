// The Railjet MTD behind the main window's MTD button: the real LokarionMain (offscreen) and
// its worker against the fake bridge, so that a confirmed country system reaches the wire.

#include "AppSettings.h"
#include "FakeBridge.h"
#include "FormFitCheck.h"
#include "LocoData.h"
#include "DisplayOpener.h"
#include "LokarionMain.h"
#include "QuickBridgeTimings.h"
#include "TSClientThread.h"
#include "ScreenInfo.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "ValueBar.h"
#include "WidgetMTD_Railjet.h"

#include <QAction>
#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <memory>

namespace {
// Opens the Railjet MTD through the main window's MTD action and checks the opened window and its
// round trip to the fake bridge. One test sets the window's loco data directly, with no client,
// and checks frame flags, least size, icon, the train number label and that the "aus" key closes
// the display and enables the action again. The other starts the client against the fake bridge,
// follows voltage and current through scripted command-6 answers, enters a country system and
// expects one command-8 write "3:1", then reports that value back and checks the display. Keys are
// found by caption among grouped buttons.
constexpr int Patience = 15000;
// Groups of id, name, least and largest value; CountrySystem on 3, Voltage on 4 and Ammeter on 5
// match the CtrlIDs of the configuration written below.
const char* const Controllers = "0::Regulator::0::1::1::Reverser::-1::1::2::Pantograph::0::1::"
                                "3::CountrySystem::0::3::4::Voltage::0::30::5::Ammeter::0::700::";

// Takes the first button with this caption that belongs to a button group, so an ungrouped button
// with the same text is passed over, and presses then releases it. When none matches, the row
// fails with the caption in the message.
void Press(QWidget* window, const QString& caption)
{
    for (QAbstractButton* key : window->findChildren<QAbstractButton*>())
        if (key->text() == caption && key->group()) {
            QTest::mousePress(key, Qt::LeftButton);
            QTest::mouseRelease(key, Qt::LeftButton);
            return;
        }
    QFAIL(qPrintable("no key " + caption));
}

// Searches only top-level widgets and returns the first Railjet MTD found, or nullptr when none is
// open.
WidgetMTD_Railjet* OpenRailjet()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<WidgetMTD_Railjet*>(widget))
            return found;
    return nullptr;
}
}

class TestRailjetMtdOpener : public QObject
{
    Q_OBJECT

    std::unique_ptr<LokarionMain> window;

    // A missing child ends the whole run through qFatal, not only the current row.
    template <typename T>
    T* Child(const char* name)
    {
        T* child = window->findChild<T*>(name);
        if (!child)
            qFatal("no %s", name);
        return child;
    }

private slots:
    // Quick bridge timings, no handshake pause, a one-second read timeout and overridden screen
    // values for every test.
    void initTestCase()
    {
        BridgeTimings timings = QuickBridgeTimings();
        timings.handshakePauseMs = 0;
        timings.readTimeoutMs = 1000;
        BridgeTimings::SetCurrent(timings);
        ScreenInfo::SetOverride({96.0, 96.0});
    }
    // Flushing deferred deletes after the window goes makes sure objects it left to deleteLater
    // are gone before the next window is built.
    void cleanup()
    {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Display numbers 4, 5 and 8: frame flags, size, icon, both records, the button.
    void opens_data()
    {
        // Only display 5 runs with the topmost setting on, so both values of the flag are seen.
        QTest::addColumn<int>("display");
        QTest::addColumn<bool>("topmost");
        QTest::newRow("4") << 4 << false;
        QTest::newRow("5") << 5 << true;
        QTest::newRow("8") << 8 << false;
    }
    // Runs without the client: the opener is reached with hand-set loco data and a hand-enabled
    // action.
    void opens()
    {
        QFETCH(int, display);
        QFETCH(bool, topmost);
        // A default settings file, so this row does not depend on what an earlier test left
        // behind.
        TestSettingsFile::Write();
        window = std::make_unique<LokarionMain>();
        // Set before the action is triggered, since the stay-on-top flag is checked on the window
        // it opens.
        window->settings->SetDisplaysTopmost(topmost);
        // Marks a configuration as loaded, with the row's display number and IsDMI, in place of
        // one read through the worker.
        window->locoData.configLoaded = true;
        window->locoData.Display = display;
        window->locoData.IsDMI = true;
        QAction* button = Child<QAction>("action_openwidgetMTD");
        button->setEnabled(true);
        button->trigger();
        QPointer<WidgetMTD_Railjet> mtd = OpenRailjet();
        // The display must open visible and as a top-level window with no parent.
        QVERIFY(mtd && mtd->isVisible() && !mtd->parent());
        QVERIFY(mtd->windowFlags() & Qt::CustomizeWindowHint);
        QCOMPARE(bool(mtd->windowFlags() & Qt::WindowStaysOnTopHint), topmost);
        // The opener's least size, raised to what the form needs: its pages are taller.
        QCOMPARE(mtd->minimumSize(), mtd->minimumSizeHint().expandedTo(QSize(800, 500)));
        // Proves the form's hint is the larger height, so the raise in the comparison above really
        // happens.
        QVERIFY(mtd->minimumSize().height() > 500);
        QVERIFY(FormFitCheck::FitsScreen(mtd->minimumSize()));
        QVERIFY(!mtd->windowIcon().isNull());
        // While the display is open the opener reports it and keeps the action disabled.
        QVERIFY(window->displayOpener->MtdOpen() && !button->isEnabled());
        window->trainData.intern.trainNumber = "RJ 66";
        // Calling the per-second update by hand copies the train number from the window's train
        // data into the label, with the prefix "Railjet+Zug ".
        mtd->OnUpdateSecondTimer();
        QCOMPARE(mtd->findChild<QLabel*>("label_Zugnummer")->text(), QString("Railjet+Zug RJ 66"));
        // The derived signal is the one connected.
        QVERIFY(QObject::disconnect(mtd, SIGNAL(sigWriteControllerValue(int, float)), window.get(),
                                    SLOT(OnWriteControllerValue(int, float))));
        // The "aus" key closes the display; once it is deleted, the opener reports it closed and
        // the action is enabled again.
        Press(mtd, "aus");
        QTRY_VERIFY(!mtd);
        QVERIFY(!window->displayOpener->MtdOpen() && button->isEnabled());
    }

    // With the bridge: values follow the script and "E" on the system page puts the
    // country system on the wire.
    void systemReachesTheBridge()
    {
        // The same command numbers as in the MFA test; command 6 reports pantograph 1, system 0,
        // voltage 15 and current 350.
        FakeBridge bridge;
        bridge.setAnswer(7, Controllers);
        bridge.setAnswer(5, "RJ Taurus:Expert");
        bridge.setAnswer(4, "47.8:13.0:0.5:10:20:30:0:0:0:RJ 42::12.4:9:169:300:200:400");
        bridge.setAnswer(6, "2:1::3:0::4:15::5:350::");
        bridge.setAnswer(8, "value set");
        TestSettingsFile::Write({{"logging/level", 0}, {"interface/updateinterval", 100}, {"interface/type", 1},
                                 {"ethernet/ip", "127.0.0.1"}, {"ethernet/port", bridge.port()}});
        // Each CtrlID and CtrlMax matches the id and largest value in Controllers.
        LocoData config;
        config.Loconame = "Railjet";
        config.Display = 5;
        config.IsDMI = true;
        config.StromabnehmerStatus.CtrlID = 2;
        config.StromabnehmerStatus.CtrlMax = 1;
        config.System_Land.CtrlID = 3;
        config.System_Land.CtrlMax = 3;
        config.Spannung.CtrlID = 4;
        config.Spannung.CtrlMax = 30;
        config.Oberstrom.CtrlID = 5;
        config.Oberstrom.CtrlMax = 700;
        QDir().mkpath(TestSettingsFile::WorkFolder() + "/lococonfig");
        QVERIFY(config.WriteFile(TestSettingsFile::WorkFolder() + "/lococonfig/railjet.cfg"));
        // Ties the reported loco name "RJ Taurus:Expert" to railjet.cfg.
        QVERIFY(LocoData::WriteLocoAssignments(TestSettingsFile::WorkFolder() + "/locos.cfg",
                                               {{"Railjet", "railjet.cfg", {"RJ Taurus:Expert"}}}));
        window = std::make_unique<LokarionMain>();
        Child<QPushButton>("pushButton_clientStartStop")->click();
        // The loco name on the window shows the worker has connected and read the loco.
        QTRY_COMPARE_WITH_TIMEOUT(window->currentLocoName, QString("RJ Taurus:Expert"), Patience);
        QAction* button = Child<QAction>("action_openwidgetMTD");
        QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), Patience);
        button->trigger();
        QPointer<WidgetMTD_Railjet> mtd = OpenRailjet();
        QVERIFY(mtd);
        // The train number comes from the command-4 record, with the same prefix as in the other
        // test.
        QTRY_COMPARE_WITH_TIMEOUT(mtd->findChild<QLabel*>("label_Zugnummer")->text(), QString("Railjet+Zug RJ 42"),
                                  Patience);
        Press(mtd, "3");
        auto* voltage = mtd->findChild<ValueBar*>("valueBar_spannung");
        auto* current = mtd->findChild<ValueBar*>("valueBar_primaerstrom");
        QTRY_COMPARE_WITH_TIMEOUT(voltage->value(), 15, Patience);
        QTRY_COMPARE_WITH_TIMEOUT(current->value(), 350, Patience);
        // A new answer for the polled values; with the 100 ms update interval the current bar
        // follows to 200.
        bridge.setAnswer(6, "2:1::3:0::4:16::5:200::");
        QTRY_COMPARE_WITH_TIMEOUT(current->value(), 200, Patience);

        for (const char* key : {"0", "8", "6", "bottom", "E"})
            Press(mtd, key);
        // Waits for traffic first; the bridge's frames also hold requests other than writes, so
        // only command 8 is compared below.
        QTRY_VERIFY_WITH_TIMEOUT(!bridge.frames().isEmpty(), Patience);
        auto writes = [&]() {
            QList<QByteArray> payloads;
            for (const FakeBridge::Frame& frame : bridge.frames())
                if (frame.command == 8)
                    payloads << frame.payload;
            return payloads;
        };
        // Exactly one write: CountrySystem, id 3, set to 1.
        QTRY_COMPARE_WITH_TIMEOUT(writes(), QList<QByteArray>{QByteArray("3:1")}, Patience);
        // The simulator's controller then reports the system, and the display follows it.
        bridge.setAnswer(6, "2:1::3:1::4:16::5:200::");
        // The window's train data takes the reported system, and the system icon's "land" property
        // follows it.
        QTRY_COMPARE_WITH_TIMEOUT(window->trainData.intern.systemIndex, 1, Patience);
        QCOMPARE(mtd->findChild<QLabel*>("label_system_icon")->property("land").toInt(), 1);

        mtd->close();
        QTRY_VERIFY(!mtd);
        QVERIFY(button->isEnabled());
        // Stopping the client clears the window's worker pointer, which the test waits for.
        Child<QPushButton>("pushButton_clientStartStop")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!window->worker, Patience);
    }
};

LOKARION_TEST_MAIN(TestRailjetMtdOpener)
#include "tst_RailjetMtdOpener.moc"
