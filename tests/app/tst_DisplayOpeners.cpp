/*
 * Offscreen integration tests that build a real main window for each test and drive its display
 * buttons (MFA, MTD, EbuLa and pressure indicators). They check which top-level window opens, its
 * flags, least size, icon and signal connections, and how each button's enabled state follows the
 * open windows and the loaded configuration. The test fixture writes a settings file before every
 * window is built and requires, at the end of each test, that no display is left over. The bridge
 * tests start a FakeBridge that answers the client's polls by command number, point the settings
 * at its local port and rebuild the window. They then wait, with long timeouts, for the polled
 * values to reach the display.
 */
#include "AppSettings.h"
#include "BridgeTimings.h"
#include "FakeBridge.h"
#include "FormFitCheck.h"
#include "QuickBridgeTimings.h"
#include "TSClientThread.h"
#include "Speedometer.h"
#include "InMemoryCredentialStore.h"
#include "DisplayOpener.h"
#include "LokarionMain.h"
#include "ModalBoxAnswerer.h"
#include "ScreenFit.h"
#include "ScreenInfo.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "WidgetDisplayIndicator.h"
#include "WidgetMTD_BR145.h"
#include "WidgetMFA_BR442.h"
#include "WidgetMFA.h"
#include "WidgetMFA_OEBB8090.h"
#include "ZugkraftDisplay.h"
#include "ZugkraftDisplayAnalog.h"
#include "WidgetMFD.h"
#include "EbulaGraphicsScene.h"
#include "ScriptedLoco.h"
#include <QAbstractButton>
#include <QGraphicsProxyWidget>
#include <QGraphicsSimpleTextItem>
#include <QTime>
#include <QGraphicsView>
#include "ControlLight.h"
#include <QLabel>

#include <QDir>

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QPointer>
#include <QSignalSpy>
#include <memory>

// The display buttons of a real main window, offscreen.
class TestDisplayOpeners : public QObject
{
    Q_OBJECT

private:
    // The window under test. init creates it, cleanup destroys it, and the bridge tests replace it
    // after writing their own settings, so other pointers into it must not outlive a test.
    std::unique_ptr<LokarionMain> window;

    // Looks up an action by its object name and ends the whole run with qFatal when none exists,
    // so a renamed action fails loudly rather than as a null dereference.
    QAction* Action(const char* name) const
    {
        auto* action = window->findChild<QAction*>(name);
        if (!action)
            qFatal("no %s in the main window", name);
        return action;
    }
    // Splits the debug pane's text into lines; tests take the count before a call so they can
    // check the lines the call added.
    QStringList PaneLines() const
    {
        return window->findChild<QPlainTextEdit*>("plainTextEdit_debug")->toPlainText().split('\n');
    }
    // Counts the lines that end with the text, not the lines that contain it, so the text must be
    // the tail of a line after its prefix.
    int LinesWith(const QString& text) const
    {
        int count = 0;
        for (const QString& line : PaneLines())
            count += line.endsWith(text) ? 1 : 0;
        return count;
    }
    // Top-level windows other than the main window that are still there.
    QList<QWidget*> Displays() const
    {
        // The tooltip label and menus are top-level widgets in Qt too; they are left out so that
        // they are not counted as displays.
        QList<QWidget*> displays;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget != window.get() && widget->isWindow() && widget->inherits("QWidget")
                && !widget->inherits("QMenu") && widget->objectName() != "qtooltip_label")
                displays << widget;
        return displays;
    }
    void Configure(int display, const QString& locoName, bool ddi = true, bool dmi = true)
    {
        // As a loaded configuration leaves it: a closed window's button follows it.
        window->locoData.configLoaded = true;
        // Setting the record alone does not touch the buttons here, so the two actions below are
        // enabled exactly by ddi and dmi; with the defaults both are on.
        window->locoData.Display = display;
        window->locoData.IsDDI = ddi;
        window->locoData.IsDMI = dmi;
        window->currentLocoName = locoName;
        Action("action_openMFA")->setEnabled(ddi);
        Action("action_openwidgetMTD")->setEnabled(dmi);
    }

private slots:
    void initTestCase()
    {
        // Starts from the quick timings and removes the handshake pause, with a one-second read
        // timeout, so the bridge tests connect and give up quickly. It is set once, before any
        // window is built.
        BridgeTimings timings = QuickBridgeTimings();
        timings.handshakePauseMs = 0;
        timings.readTimeoutMs = 1000;
        BridgeTimings::SetCurrent(timings);
    }

    void init()
    {
        // Each test starts from empty credentials, a fixed 96 dpi screen and a freshly written
        // settings file, all prepared before the window is constructed.
        InMemoryCredentialStore::Instance()->Clear();
        ScreenInfo::SetOverride({96.0, 96.0});
        TestSettingsFile::Write();
        window = std::make_unique<LokarionMain>();
    }
    void cleanup()
    {
        // The order matters. The window is destroyed first and DeferredDelete is then flushed, so
        // that displays closed through deleteLater are really gone before Displays() is checked. A
        // display that is still listed fails the test.
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(Displays().isEmpty());
        ScreenInfo::ClearOverride();
        // Resets the available screen area to 1920x1080, because everyWindowFitsASmallScreen
        // shrinks it.
        ScreenFit::SetAvailableOverride(QRect(0, 0, 1920, 1080));
    }

    void buttonsAreConnected()
    {
        // Triggering the action reaches the slot: a display opens and the button goes off.
        Configure(8, "RJ");
        // trigger() goes through the action's connection, unlike the tests that call OnOpenMFA
        // directly, so this test proves the wiring.
        Action("action_openMFA")->trigger();
        QCOMPARE(Displays().size(), 1);
        QVERIFY(!Action("action_openMFA")->isEnabled());
        // Closing only posts a deferred delete; the button is checked after that delete is
        // processed on the next line.
        Displays().first()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(Action("action_openMFA")->isEnabled());
    }

    void ebula()
    {
        // A file that holds no plan, for the choice page to say so.
        const QString plans = TestSettingsFile::WorkFolder() + "/traintimetables";
        // The .tfp file sits in the plans folder, so choosing it makes the scene report its path
        // in the pane.
        QVERIFY(QDir().mkpath(plans));
        QVERIFY(TestFiles::Write(plans + "/kaputt.tfp", "no plan in here\n"));
        Action("actionToolEbuLa")->trigger();
        // The scene's caption buttons are embedded top-level widgets; one frame window.
        QList<WidgetMFD*> frames;
        for (QWidget* display : Displays())
            if (auto* mfd = qobject_cast<WidgetMFD*>(display))
                frames << mfd;
        QCOMPARE(frames.size(), 1);
        // A QPointer turns null when the frame is deleted, and QTRY_VERIFY(!frame) below waits for
        // exactly that.
        QPointer<WidgetMFD> frame = frames.first();
        QCOMPARE(frame->FormVariant(), 1);
        QCOMPARE(frame->GetPage(), 3);
        // The opener's least size, raised to what the frame's keys need.
        QCOMPARE(frame->minimumSize(), frame->minimumSizeHint().expandedTo(QSize(400, 300)));
        // The least size must also fit the screen given by the overrides that init and cleanup
        // set.
        QVERIFY(FormFitCheck::FitsScreen(frame->minimumSize()));
        QVERIFY(!frame->windowIcon().isNull());
        auto* scene = frame->findChild<EbulaGraphicsScene*>();
        QVERIFY(scene);
        QCOMPARE(frame->GetGraphicsView()->scene(), scene);
        // While the frame is open the flag is set and the button is off, so a second frame cannot
        // open.
        QVERIFY(window->ebulaOpen);
        QVERIFY(!Action("actionToolEbuLa")->isEnabled());
        // The keys reach the scene, and what its plan choice says reaches the pane.
        QMetaObject::invokeMethod(frame, "sigButtonMenuClicked", Q_ARG(QString, "1"));
        QVERIFY(scene->ChoicePage());
        QMetaObject::invokeMethod(frame, "sigButtonMenuClicked", Q_ARG(QString, "bottom"));
        QMetaObject::invokeMethod(frame, "sigButtonMenuClicked", Q_ARG(QString, "E"));
        QVERIFY(!scene->ChoicePage());
        QCOMPARE(PaneLines().filter(" (EbuLa) - Plan not loaded: " + plans + "/kaputt.tfp (it holds no plan)").size(), 1);
        // "2" switches the scene to its FSD page.
        QMetaObject::invokeMethod(frame, "sigButtonMenuClicked", Q_ARG(QString, "2"));
        QVERIFY(scene->FsdPage());
        frame->close();
        // Polls the event loop until the deferred delete clears the pointer; only then are the
        // flag and the button expected back.
        QTRY_VERIFY(!frame);
        QVERIFY(!window->ebulaOpen);
        QVERIFY(Action("actionToolEbuLa")->isEnabled());
    }

    void windowsNotBuiltYet_data()
    {
        QTest::addColumn<int>("display");
        QTest::addColumn<bool>("mtd");
        // The MFA rows leave out 12, 13 and 100, which have MFA windows. The MTD rows include them
        // because the MTD choice has nothing for those numbers.
        for (int display : {-1, 6, 7, 101})
            QTest::newRow(QByteArray("MFA nothing for ") + QByteArray::number(display)) << display << false;
        for (int display : {-1, 6, 7, 12, 13, 100, 101})
            QTest::newRow(QByteArray("MTD nothing for ") + QByteArray::number(display)) << display << true;
    }
    void windowsNotBuiltYet()
    {
        QFETCH(int, display);
        QFETCH(bool, mtd);
        Configure(display, "DB BR 145:Expert");
        // The count taken before the call lets the test require exactly one new pane line.
        const int before = PaneLines().size();
        if (mtd)
            window->OnOpenMTD();
        else
            window->OnOpenMFA();
        // Nothing opens, the button stays on, and one line says so with the number.
        QVERIFY(Displays().isEmpty());
        // Neither opener flag is set, so no close slot will later flip a button.
        QVERIFY(!window->displayOpener->MfaOpen() && !window->displayOpener->MtdOpen());
        QVERIFY(Action("action_openMFA")->isEnabled());
        QVERIFY(Action("action_openwidgetMTD")->isEnabled());
        QCOMPARE(PaneLines().size(), before + 1);
        // QVERIFY2 prints the actual last line when the ending does not match.
        QVERIFY2(PaneLines().last().endsWith(QString("(Main) - Display %1 of the loco configuration has no %2 window")
                                                 .arg(display)
                                                 .arg(mtd ? "MTD" : "MFA")),
                 qPrintable(PaneLines().last()));
    }

    // The BR 145 MTD for its display numbers: frame flags, size, icon, both records set
    // before the first tick, write-back connected, the button back on when it closes.
    void br145Mtd_data()
    {
        QTest::addColumn<int>("display");
        QTest::addColumn<bool>("topmost");
        // Only display 9 runs with topmost on, so both states of the flag are covered.
        for (int display : {1, 2, 3, 9, 10, 11})
            QTest::newRow(QByteArray::number(display)) << display << (display == 9);
    }
    void br145Mtd()
    {
        QFETCH(int, display);
        QFETCH(bool, topmost);
        // The topmost setting is set before opening, because the flags are given to the window
        // when it opens.
        window->settings->SetDisplaysTopmost(topmost);
        Configure(display, "DB BR 145:Expert");
        Action("action_openwidgetMTD")->trigger();
        QCOMPARE(Displays().size(), 1);
        QPointer<WidgetMTD_BR145> mtd = qobject_cast<WidgetMTD_BR145*>(Displays().first());
        QVERIFY(mtd);
        // It has no parent, so it is a top-level window of its own and not a child of the main
        // window.
        QVERIFY(mtd->isVisible() && !mtd->parent());
        QVERIFY(mtd->windowFlags() & Qt::CustomizeWindowHint);
        QCOMPARE(bool(mtd->windowFlags() & Qt::WindowStaysOnTopHint), topmost);
        // The opener's least size, raised to what the form needs: its pages are taller.
        QCOMPARE(mtd->minimumSize(), mtd->minimumSizeHint().expandedTo(QSize(800, 500)));
        QVERIFY(mtd->minimumSize().height() > 500);
        QVERIFY(FormFitCheck::FitsScreen(mtd->minimumSize()));
        QVERIFY(!mtd->windowIcon().isNull());
        QCOMPARE(mtd->FormVariant(), 0);
        QVERIFY(window->displayOpener->MtdOpen());
        QVERIFY(!Action("action_openwidgetMTD")->isEnabled());
        // The first tick already has both records: the train number shows.
        window->trainData.intern.trainNumber = "4711";
        mtd->OnUpdateSecondTimer();
        QCOMPARE(mtd->findChild<QLabel*>("label_Zugnummer")->text(), QString("Zug 4711"));
        // The write-back signal reaches the main window (disconnect says whether it was connected).
        QVERIFY(QObject::disconnect(mtd, SIGNAL(sigWriteControllerValue(int, float)), window.get(),
                                    SLOT(OnWriteControllerValue(int, float))));
        mtd->close();
        QTRY_VERIFY(!mtd);
        QVERIFY(!window->displayOpener->MtdOpen());
        QVERIFY(Action("action_openwidgetMTD")->isEnabled());
    }

    void br442Display_data()
    {
        QTest::addColumn<int>("display");
        QTest::addColumn<bool>("topmost");
        // Only display 10 runs with topmost on here.
        for (int display : {3, 9, 10, 11})
            QTest::newRow(QByteArray::number(display)) << display << (display == 10);
    }
    // The BR 442 display: an MTD-type window behind the MFA button.
    void br442Display()
    {
        QFETCH(int, display);
        QFETCH(bool, topmost);
        window->settings->SetDisplaysTopmost(topmost);
        Configure(display, "DB BR 442:Expert");
        // The BR 442 window opens from the MFA button even though its class derives from
        // WidgetMTD.
        Action("action_openMFA")->trigger();
        QCOMPARE(Displays().size(), 1);
        QPointer<WidgetMTD> shown = qobject_cast<WidgetMTD*>(Displays().first());
        // Both casts must succeed: the window has to be a WidgetMTD that is concretely a
        // WidgetMFA_BR442.
        QVERIFY(shown && dynamic_cast<WidgetMFA_BR442*>(shown.data()));
        QVERIFY(shown->isVisible() && !shown->parent());
        QVERIFY(shown->windowFlags() & Qt::CustomizeWindowHint);
        QCOMPARE(bool(shown->windowFlags() & Qt::WindowStaysOnTopHint), topmost);
        QCOMPARE(shown->minimumSize(), shown->minimumSizeHint().expandedTo(QSize(800, 500)));
        QVERIFY(window->displayOpener->MfaOpen());
        QVERIFY(!Action("action_openMFA")->isEnabled());
        // The first tick already has both records: the simulator's time shows.
        window->trainData.hour = 6;
        window->trainData.minute = 7;
        window->trainData.second = 8;
        shown->OnUpdateSecondTimer();
        QCOMPARE(shown->findChild<QLabel*>("label_clock")->text(), QString("06:07:08"));
        // Unlike the BR 145 MTD, this window must also have its train-record write-back connected.
        QVERIFY(QObject::disconnect(shown, SIGNAL(sigWriteTrainDataIntern(TrainDataIntern&)), window.get(),
                                    SLOT(OnWriteTraindataIntern(TrainDataIntern&))));
        QVERIFY(QObject::disconnect(shown, SIGNAL(sigWriteControllerValue(int, float)), window.get(),
                                    SLOT(OnWriteControllerValue(int, float))));
        shown->close();
        QTRY_VERIFY(!shown);
        QVERIFY(!window->displayOpener->MfaOpen());
        QVERIFY(Action("action_openMFA")->isEnabled());
    }

    void classicDisplaysOpen_data()
    {
        QTest::addColumn<int>("display");
        QTest::addColumn<QString>("locoName");
        QTest::addColumn<QString>("windowClass");
        for (int display : {1, 2, 4}) {
            const QByteArray n = QByteArray::number(display);
            QTest::newRow(n + " BR101") << display << "Pack:BR101 Rot" << "WidgetMFA_BR101";
            QTest::newRow(n + " BR 101") << display << "DB BR 101:Expert" << "WidgetMFA_BR101";
            QTest::newRow(n + " vR_Apmbzf") << display << "vR_Apmbzf" << "WidgetMFA_BR101";
            // "db br 101" opens the BR 145 window, matching the case-sensitive choice.
            QTest::newRow(n + " lower case") << display << "db br 101" << "WidgetMFA_BR145";
            QTest::newRow(n + " other") << display << "DB BR 145:Expert" << "WidgetMFA_BR145";
        }
        // Displays 12 and 13 open the BR 155 window whatever the name.
        QTest::newRow("12") << 12 << "DB BR 155" << "WidgetMFA_BR155";
        QTest::newRow("13") << 13 << "DB BR 101" << "WidgetMFA_BR155";
    }
    void classicDisplaysOpen()
    {
        QFETCH(int, display);
        QFETCH(QString, locoName);
        QFETCH(QString, windowClass);
        Configure(display, locoName);
        // The main switch is made the only configured slot, with value 0. After UpdateDisplay its
        // lamp must be on, the same mapping the BR 101 bridge test shows (value 1 off, value 0
        // on).
        window->locoData.Hauptschalter.CtrlID = 3;
        window->locoData.Hauptschalter.CtrlValue = 0;
        window->locoData.configuredSlots = {&window->locoData.Hauptschalter};
        Action("action_openMFA")->trigger();
        const QList<QWidget*> displays = Displays();
        QCOMPARE(displays.size(), 1);
        QPointer<QWidget> opened = displays.first();
        // The class name from the meta-object checks the exact class, not just a base class.
        QCOMPARE(QString(opened->metaObject()->className()), windowClass);
        // Shown, given the configuration and the button turned off before the event loop runs.
        QVERIFY(opened->isVisible());
        QVERIFY(!Action("action_openMFA")->isEnabled());
        QVERIFY(window->displayOpener->MfaOpen());
        auto* mfa = qobject_cast<WidgetMFA*>(opened);
        QVERIFY(mfa);
        mfa->UpdateDisplay();
        QVERIFY(opened->findChild<ControlLight*>("label_hauptschalter")->isOn());
        QCOMPARE(opened->parent(), nullptr);
        // The classic MFA windows get neither the customize hint nor topmost, unlike the MTD-type
        // windows tested above.
        QCOMPARE(opened->windowFlags() & (Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint), Qt::WindowFlags());
        // WA_DeleteOnClose is what turns close() into a deletion, which in turn clears the
        // QPointer and runs the close handling.
        QVERIFY(opened->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(opened->windowTitle(), QString("MFA"));
        // The write-back signals and destroyed() reach the main window (disconnect says
        // whether the connection was there).
        QVERIFY(QObject::disconnect(opened, SIGNAL(sigWriteControllerValue(int, float)), window.get(),
                                    SLOT(OnWriteControllerValue(int, float))));
        QVERIFY(QObject::disconnect(opened, SIGNAL(sigWriteTrainDataIntern(TrainDataIntern&)), window.get(),
                                    SLOT(OnWriteTraindataIntern(TrainDataIntern&))));
        // The main window refuses to close while it is open.
        {
            // The answerer replies to the message box the refused close shows, and exactly one box
            // is expected; its scope ends before the display is closed.
            ModalBoxAnswerer answerer;
            QVERIFY(!window->close());
            QCOMPARE(answerer.Answered().size(), 1);
        }
        opened->close();
        // Flushing the deletion makes the pointer null and runs the close slot before the button
        // and flag checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!opened);
        QVERIFY(Action("action_openMFA")->isEnabled());
        QVERIFY(!window->displayOpener->MfaOpen());
    }

    // A configuration loaded while a display is open leaves that button off, so that no
    // second window can open.
    void configurationLoadedWhileOpen()
    {
        const QString work = window->settings->GetWorkFolder();
        QDir().mkpath(work + "/lococonfig");
        {
            // The configuration has display 1 and both windows chosen; it is written to its own
            // file, and the next line assigns that file to the BR 145 name so OnLoadLocoConfig
            // finds it for currentLocoName.
            LocoData config;
            config.Display = 1;
            config.IsDDI = true;
            config.IsDMI = true;
            QVERIFY(config.WriteFile(work + "/lococonfig/test.cfg"));
        }
        QVERIFY(LocoData::WriteLocoAssignments(work + "/locos.cfg", {{"test", "test.cfg", {"DB BR 145:Expert"}}}));
        window->currentLocoName = "DB BR 145:Expert";
        QVERIFY(window->OnLoadLocoConfig());
        QVERIFY(Action("action_openMFA")->isEnabled());
        window->OnOpenMFA();
        QCOMPARE(Displays().size(), 1);
        QPointer<QWidget> opened = Displays().first();
        // A second load with the MFA open keeps the MFA button off, while the MTD button, with no
        // MTD open, comes on.
        QVERIFY(window->OnLoadLocoConfig());
        QVERIFY(!Action("action_openMFA")->isEnabled());
        QVERIFY(Action("action_openwidgetMTD")->isEnabled());
        opened->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // After the close the button comes on again, because the loaded configuration chooses an
        // MFA.
        QVERIFY(Action("action_openMFA")->isEnabled());
    }

    // A loco change loads the next loco's configuration into the record the open displays
    // read. The BR 101 MFA drew a Railjet configuration's effort range (-300..300) under its
    // own number steps (50 braking, 20 traction): crowded, overlapping numbers for as long as
    // the Railjet was driven. The window a configuration does not choose is closed before it
    // draws anything of it, and the configuration's own window opens in its place; back on
    // the BR 101 its display is drawn with its own scale again, pixel for pixel.
    void locoChangeKeepsEveryDisplayOnItsOwnConfiguration()
    {
        const QString work = window->settings->GetWorkFolder();
        QDir().mkpath(work + "/lococonfig");
        for (const char* name : {"example_br101.cfg", "railjet_mfa.cfg", "br145.cfg"}) {
            // Stale copies are removed first because QFile::copy fails when the destination
            // already exists.
            QFile::remove(work + "/lococonfig/" + name);
            QVERIFY(QFile::copy(QString(EXAMPLE_DIR "/") + name, work + "/lococonfig/" + name));
        }
        QFile::remove(work + "/locos.cfg");
        QVERIFY(QFile::copy(EXAMPLE_DIR "/locos.cfg", work + "/locos.cfg"));
        // QVERIFY inside the lambda returns only from the lambda, so a failed load marks the test
        // failed but the body keeps running.
        const auto changeTo = [this](const QString& loco) {
            window->currentLocoName = loco;
            QVERIFY(window->OnLoadLocoConfig());
        };
        // Returns the one open display only when it is of exactly that class, and null otherwise,
        // so QTRY_VERIFY can poll it.
        const auto theDisplay = [this](const char* className) -> QWidget* {
            const QList<QWidget*> displays = Displays();
            if (displays.size() != 1 || QString(displays.first()->metaObject()->className()) != className)
                return nullptr;
            return displays.first();
        };
        const auto gaugeOf = [](QWidget* display) { return display->findChild<ZugkraftDisplayAnalog*>("widget_traktion"); };

        changeTo("DB BR 101:Expert");
        window->OnOpenMFA();
        QPointer<QWidget> br101 = theDisplay("WidgetMFA_BR101");
        QVERIFY(br101);
        // A fixed size makes the two grabs comparable pixel for pixel; the steps, range and
        // picture are kept for the return to the BR 101.
        br101->resize(940, 570);
        qobject_cast<WidgetMFA*>(br101.data())->UpdateDisplay();
        ZugkraftDisplayAnalog* gauge = gaugeOf(br101);
        const QPoint ownSteps = gauge->labelSteps();
        const QPoint ownRange(gauge->minimum(), gauge->maximum());
        QCOMPARE(ownSteps, QPoint(50, 20));
        const QImage ownFace = gauge->grab().toImage();

        // To the Railjet: the BR 101 goes without having taken the Railjet's range, and the
        // Railjet MFA opens in its place, its button off.
        const int linesBefore = PaneLines().size();
        changeTo("RWA Railjet:Expert");
        // Right after the load the BR 101 is hidden or already gone. If it still exists, its gauge
        // must hold its own range, which proves it never took the Railjet's -300..300.
        QVERIFY(!br101 || !br101->isVisible());
        if (br101)
            QCOMPARE(QPoint(gauge->minimum(), gauge->maximum()), ownRange);
        // Waits for the old window's deletion and for the Railjet window that opens in its place.
        QTRY_VERIFY(!br101);
        QTRY_VERIFY(theDisplay("WidgetMFA_Railjet"));
        QVERIFY(window->displayOpener->MfaOpen());
        QVERIFY(!Action("action_openMFA")->isEnabled());
        QStringList said = PaneLines().mid(linesBefore);
        // Exactly one pane line names the mismatch together with the loaded display number.
        QVERIFY2(said.filter("(Main) - The open MFA window is not the one of the loaded configuration (display 5)").size()
                     == 1,
                 qPrintable(said.join('\n')));

        // Back to the BR 101: its own display again, the same picture as before.
        changeTo("DB BR 101:Expert");
        QTRY_VERIFY(theDisplay("WidgetMFA_BR101"));
        // The pointer is reassigned because the earlier BR 101 window was deleted and this one is
        // new.
        br101 = theDisplay("WidgetMFA_BR101");
        br101->resize(940, 570);
        qobject_cast<WidgetMFA*>(br101.data())->UpdateDisplay();
        gauge = gaugeOf(br101);
        QCOMPARE(gauge->labelSteps(), ownSteps);
        QCOMPARE(QPoint(gauge->minimum(), gauge->maximum()), ownRange);
        // QImage equality compares the pixels, so any change of scale or range in the drawing
        // fails here.
        QCOMPARE(gauge->grab().toImage(), ownFace);

        // A configuration that chooses the same window keeps it open (it follows that one).
        changeTo("DB BR 101:Expert");
        // Deletions and events are flushed so that a replacement would already have happened;
        // getting back the same pointer proves the window was kept.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QCOMPARE(theDisplay("WidgetMFA_BR101"), br101.data());

        // A configuration without an MFA closes it, and the button stays off. The MTD goes the
        // same way: the BR 145's MTD closes for a configuration without an MTD.
        // Once the closed one is gone, the opener finds nothing to open in its place.
        QSignalSpy replaced(window->displayOpener.get(), &DisplayOpener::sigDisplaysReplaced);
        changeTo("DB BR 145:Expert");
        QTRY_COMPARE(replaced.count(), 1);
        // br145.cfg chooses no MFA, so the Railjet MFA closes, nothing opens in its place and the
        // button stays off.
        QVERIFY(Displays().isEmpty());
        QVERIFY(!window->displayOpener->MfaOpen());
        QVERIFY(!Action("action_openMFA")->isEnabled());
        window->OnOpenMTD();
        QVERIFY(theDisplay("WidgetMTD_BR145"));
        // The Railjet configuration has no MTD, so the BR 145 MTD closes with its button off,
        // while the MFA button comes on.
        changeTo("RWA Railjet:Expert");
        QTRY_COMPARE(replaced.count(), 2);
        QVERIFY(Displays().isEmpty());
        QVERIFY(!window->displayOpener->MtdOpen());
        QVERIFY(!Action("action_openwidgetMTD")->isEnabled());
        QVERIFY(Action("action_openMFA")->isEnabled());
    }

    // On a 1024 x 768 screen every window the main window opens without a modal loop, each
    // display by its display number included, opens with its frame inside the screen.
    void everyWindowFitsASmallScreen()
    {
        // A 1024x768 area replaces the default 1920x1080 for this test only; cleanup restores it.
        const QRect screen(0, 0, 1024, 768);
        ScreenFit::SetAvailableOverride(screen);
        ScreenFit::LimitEveryWindow();
        // The windows shown now that stand out of the screen; then every one is closed.
        const auto outside = [&](const QString& what) {
            QCoreApplication::processEvents();
            QStringList found;
            for (QWidget* shown : Displays()) {
                if (!shown->isVisible() || shown->graphicsProxyWidget())
                    continue;
                // The outer rectangle is the window's position with its size grown by the frame
                // margins. For example, at 0,0 a 1000x740 window with margins of 8 left, 31 top, 8
                // right and 8 bottom becomes 1016x779, which does not fit within 768 and is
                // reported.
                const QRect outer(shown->pos(), shown->size().grownBy(ScreenFit::FrameMargins(shown)));
                if (!screen.contains(outer))
                    found << QString("%1: %2 %3x%4 at %5,%6")
                                 .arg(what, shown->metaObject()->className())
                                 .arg(outer.width())
                                 .arg(outer.height())
                                 .arg(outer.x())
                                 .arg(outer.y());
            }
            for (QWidget* shown : Displays())
                if (!shown->graphicsProxyWidget())
                    shown->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return found.join("; ");
        };
        for (const char* action : {"actionRoadMapEditor", "actionTrainScheduleEditor", "action_configurator_train_assign",
                                   "actionCabEditor", "actionTest_Dev", "actionToolEbuLa",
                                   "actionActionOpenDisplayPressure"}) {
            // The action is forced on because trigger() does nothing on a disabled QAction.
            Action(action)->setEnabled(true);
            Action(action)->trigger();
            const QString problems = outside(action);
            QVERIFY2(problems.isEmpty(), qPrintable(problems));
        }
        // One number per MFA window class that the choice gives with a BR 101 name: BR101, BR442,
        // Railjet, ÖBB 8090, BR155 and the US display.
        for (int display : {1, 3, 5, 8, 12, 100}) {
            Configure(display, "DB BR 101:Expert");
            window->OnOpenMFA();
            QVERIFY(window->displayOpener->MfaOpen());
            const QString problems = outside(QString("MFA %1").arg(display));
            QVERIFY2(problems.isEmpty(), qPrintable(problems));
            // outside() has closed the window; the flag clears only once its deletion is
            // processed, so the test waits for it.
            QTRY_VERIFY(!window->displayOpener->MfaOpen());
        }
        // Display 1 gives the BR 145 MTD and display 5 the Railjet one.
        for (int display : {1, 5}) {
            Configure(display, "DB BR 145:Expert");
            window->OnOpenMTD();
            QVERIFY(window->displayOpener->MtdOpen());
            const QString problems = outside(QString("MTD %1").arg(display));
            QVERIFY2(problems.isEmpty(), qPrintable(problems));
            QTRY_VERIFY(!window->displayOpener->MtdOpen());
        }
    }

    void displaysOpenWhereTheLastOneClosed()
    {
        Configure(1, "DB BR 145");
        window->OnOpenMFA();
        QPointer<QWidget> first = Displays().first();
        // Waits until the window is exposed, so the geometry set next applies to a shown window
        // and is the one recorded when it closes.
        QVERIFY(QTest::qWaitForWindowExposed(first));
        first->setGeometry(70, 60, 1000, 600);
        first->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
        // A different class opens this time, with the same "MFA" title, and it is expected to take
        // the 1000x600 size the first one closed with.
        Configure(2, "DB BR 101");
        window->OnOpenMFA();
        QWidget* second = Displays().first();
        QCOMPARE(QString(second->metaObject()->className()), QString("WidgetMFA_BR101"));
        QCOMPARE(second->size(), QSize(1000, 600));
        second->close();
    }

    // The example configuration against the bridge, as the README describes it: the MFA
    // button opens the BR 101 display, which follows the polled values.
    void bridgeDrivesTheBr101Display()
    {
        FakeBridge bridge;
        // Replies by command number: 7 lists the controllers as id::name::min::max, 5 gives the
        // loco name, and 6 gives the values as id:value. Here that is 1 for the main switch (id 3)
        // and 87.5 for the speed (id 5).
        bridge.setAnswer(7, "0::Regulator::0::1::1::Reverser::-1::1::2::TrainBrake::0::1::"
                            "3::VirtualMainSwitch::0::1::4::Ammeter::0::1000::5::SpeedometerKPH::0::300::");
        bridge.setAnswer(5, "DB BR 101:Expert");
        bridge.setAnswer(6, "3:1::5:87.5::");
        // The window is destroyed before the settings are rewritten, and the new window, built
        // after the files are copied, is pointed at the fake bridge's local port.
        window.reset();
        TestSettingsFile::Write({{"interface/type", 1},
                                 {"interface/updateinterval", 100},
                                 {"ethernet/ip", "127.0.0.1"},
                                 {"ethernet/port", bridge.port()}});
        const QString work = TestSettingsFile::WorkFolder();
        QDir().mkpath(work + "/lococonfig");
        QFile::remove(work + "/locos.cfg");
        QFile::remove(work + "/lococonfig/example_br101.cfg");
        QVERIFY(QFile::copy(EXAMPLE_DIR "/locos.cfg", work + "/locos.cfg"));
        QVERIFY(QFile::copy(EXAMPLE_DIR "/example_br101.cfg", work + "/lococonfig/example_br101.cfg"));
        window = std::make_unique<LokarionMain>();
        window->findChild<QPushButton*>("pushButton_clientStartStop")->click();
        // The configuration loads only after the client has asked for the loco name and matched it
        // in locos.cfg, which can take several polls.
        QTRY_VERIFY_WITH_TIMEOUT(window->locoData.configLoaded, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(Action("action_openMFA")->isEnabled(), 15000);
        Action("action_openMFA")->trigger();
        QCOMPARE(Displays().size(), 1);
        QPointer<QWidget> display = Displays().first();
        QCOMPARE(QString(display->metaObject()->className()), QString("WidgetMFA_BR101"));
        auto* speed = display->findChild<Speedometer*>("widget_speed");
        auto* mainSwitch = display->findChild<ControlLight*>("label_hauptschalter");
        QTRY_COMPARE_WITH_TIMEOUT(speed->speed(), 87.5f, 15000);
        QVERIFY(!mainSwitch->isOn());
        // A main switch value of 0 lights the lamp on a later poll, so the test waits for it.
        bridge.setAnswer(6, "3:0::5:87.5::");
        QTRY_VERIFY_WITH_TIMEOUT(mainSwitch->isOn(), 15000);
        display->close();
        QTRY_VERIFY(!display);
        QVERIFY(Action("action_openMFA")->isEnabled());
        window->findChild<QPushButton*>("pushButton_clientStartStop")->click();
        // Stops the client and waits until it is disconnected and its worker is gone, before the
        // bridge leaves scope.
        QTRY_VERIFY_WITH_TIMEOUT(!window->IsConnected() && !window->worker, 15000);
    }

    // The Railjet example against the bridge: display 5 opens the Railjet MFA, whose clock,
    // needle, effort ring and PZB lamps follow the polled values; closing turns the button on.
    void bridgeDrivesTheRailjetDisplay()
    {
        FakeBridge bridge;
        bridge.setAnswer(7, "0::Regulator::0::1::1::TrainBrake::0::1::2::VirtualMainSwitch::0::1::"
                            "3::SpeedometerKPH::0::230::4::TractiveEffort::-300::300::5::PZBMode::0::3::"
                            "6::PZBActive::0::1::7::SifaLight::0::1::8::DoorLight::0::1::"
                            "9::LocoBrakeCylinder::0::5::");
        bridge.setAnswer(5, "RWA Railjet:Expert");
        // Speed 80, effort 120 and PZB mode 1 are expected as the needle at 80, "120 kN" and "85"
        // on label_lm2.
        bridge.setAnswer(6, "0:0.5::1:0::2:1::3:80::4:120::5:1::6:1::7:0::8:1::9:2::");
        // The 14, 05 and 30 of the train data reply are what the clock label must show.
        bridge.setAnswer(4, "47.8:13.0:0.0:14:05:30:0:0:0:RJ 560::0:9:150:205:230:400");
        window.reset();
        TestSettingsFile::Write({{"interface/type", 1},
                                 {"interface/updateinterval", 100},
                                 {"ethernet/ip", "127.0.0.1"},
                                 {"ethernet/port", bridge.port()}});
        const QString work = TestSettingsFile::WorkFolder();
        QDir().mkpath(work + "/lococonfig");
        QFile::remove(work + "/locos.cfg");
        QFile::remove(work + "/lococonfig/railjet_mfa.cfg");
        QVERIFY(QFile::copy(EXAMPLE_DIR "/locos.cfg", work + "/locos.cfg"));
        QVERIFY(QFile::copy(EXAMPLE_DIR "/railjet_mfa.cfg", work + "/lococonfig/railjet_mfa.cfg"));
        window = std::make_unique<LokarionMain>();
        window->findChild<QPushButton*>("pushButton_clientStartStop")->click();
        QTRY_VERIFY_WITH_TIMEOUT(window->locoData.configLoaded, 15000);
        QCOMPARE(window->locoData.Display, 5);
        QTRY_VERIFY_WITH_TIMEOUT(Action("action_openMFA")->isEnabled(), 15000);
        Action("action_openMFA")->trigger();
        QCOMPARE(Displays().size(), 1);
        QPointer<QWidget> display = Displays().first();
        QCOMPARE(QString(display->metaObject()->className()), QString("WidgetMFA_Railjet"));
        // The Railjet window's title is "MTD", and its geometry is saved under that title, as the
        // last checks show.
        QCOMPARE(display->windowTitle(), QString("MTD"));
        QVERIFY(!Action("action_openMFA")->isEnabled());
        auto* speed = display->findChild<Speedometer*>("widget_speedometer");
        auto* pzb85 = display->findChild<QLabel*>("label_lm2");
        QTRY_COMPARE_WITH_TIMEOUT(speed->speed(), 80.0f, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(display->findChild<QLabel*>("label_zugkraft")->text(), QString("120 kN"), 15000);
        QCOMPARE(pzb85->text(), QString("85"));
        QCOMPARE(display->findChild<QLabel*>("label_lm6")->text(), QString("PZB"));
        QTRY_COMPARE_WITH_TIMEOUT(display->findChild<QLabel*>("label_clock")->text(), QString("14:05:30"), 15000);
        // The second set gives speed 95, main switch 0 and PZB mode 2, expected as the needle at
        // 95, "H\naus" and "70" on label_lm3.
        bridge.setAnswer(6, "0:0.5::1:0::2:0::3:95::4:160::5:2::6:1::7:1::8:1::9:2::");
        QTRY_COMPARE_WITH_TIMEOUT(speed->speed(), 95.0f, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(display->findChild<QLabel*>("label_lm13")->text(), QString("H\naus"), 15000);
        QCOMPARE(display->findChild<QLabel*>("label_lm3")->text(), QString("70"));
        // A geometry is set before the close so that there is one to save.
        display->setGeometry(60, 50, 790, 480);
        display->close();
        QTRY_VERIFY(!display);
        QVERIFY(Action("action_openMFA")->isEnabled());
        QVERIFY(!window->settings->GetWindowGeometry("MTD").isEmpty());
        window->findChild<QPushButton*>("pushButton_clientStartStop")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!window->IsConnected() && !window->worker, 15000);
    }

    // Display 8 opens the ÖBB 8090 display: shown, configuration set before the event loop
    // runs, write-back connected, the button off while it is open.
    void oebb8090Opens()
    {
        Configure(8, "OeBB 8090:Expert");
        window->locoData.ConfigTyp = 3;
        window->locoData.Hauptschalter.CtrlID = 3;
        window->locoData.Hauptschalter.CtrlValue = 0;
        window->trainData.hour = 6;
        window->trainData.minute = 45;
        window->trainData.second = 0;
        Action("action_openMFA")->trigger();
        const QList<QWidget*> displays = Displays();
        QCOMPARE(displays.size(), 1);
        QPointer<QWidget> opened = displays.first();
        auto* display = dynamic_cast<WidgetMFA_OEBB8090*>(opened.data());
        QVERIFY(display);
        QVERIFY(opened->isVisible());
        QCOMPARE(opened->parent(), nullptr);
        // This window's title is "Form", and its geometry is saved under that name when it closes.
        QCOMPARE(opened->windowTitle(), QString("Form"));
        QVERIFY(window->displayOpener->MfaOpen());
        QVERIFY(!Action("action_openMFA")->isEnabled());
        display->UpdateDisplay();
        QCOMPARE(opened->findChild<QLabel*>("label_clock")->text(), QString("06:45:00"));
        // With the main switch value at 0 the status field reads "H\naus".
        QCOMPARE(opened->findChild<QLabel*>("label_lm10")->text(), QString("H\naus"));
        QVERIFY(QObject::disconnect(opened, SIGNAL(sigWriteControllerValue(int, float)), window.get(),
                                    SLOT(OnWriteControllerValue(int, float))));
        QVERIFY(QObject::disconnect(opened, SIGNAL(sigWriteTrainDataIntern(TrainDataIntern&)), window.get(),
                                    SLOT(OnWriteTraindataIntern(TrainDataIntern&))));
        opened->setGeometry(50, 40, 820, 600);
        opened->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!opened);
        QVERIFY(!window->displayOpener->MfaOpen());
        QVERIFY(Action("action_openMFA")->isEnabled());
        QVERIFY(!window->settings->GetWindowGeometry("Form").isEmpty());
    }

    // The ÖBB 8090 example against the bridge: display 8 opens the display, whose clock,
    // needle, effort ring, PZB fields and status lines follow the polled values.
    void bridgeDrivesTheOebb8090Display()
    {
        FakeBridge bridge;
        bridge.setAnswer(7, "0::Regulator::0::1::1::TrainBrake::0::1::2::VirtualMainSwitch::0::1::"
                            "3::SpeedometerKPH::0::230::4::TractiveEffort::-300::300::5::PZBMode::0::3::"
                            "6::PZBState::0::5::8::TrainCategory::0::3::10::PZB1000Hz::0::2::"
                            "11::PZBEmergency::0::1::16::BusBar::0::1::");
        bridge.setAnswer(5, "OeBB 8090:Expert");
        // Speed 80 and effort 120 are expected on the needle and the effort ring, and PZB mode 1
        // as "85".
        bridge.setAnswer(6, "0:0.5::1:0::2:1::3:80::4:120::5:1::6:0::8:1::10:0::11:0::16:1::");
        bridge.setAnswer(4, "47.3:11.1:0.0:06:45:00:0:0:0:REX 5960::0:9:120:180:200:300");
        window.reset();
        TestSettingsFile::Write({{"interface/type", 1},
                                 {"interface/updateinterval", 100},
                                 {"ethernet/ip", "127.0.0.1"},
                                 {"ethernet/port", bridge.port()}});
        const QString work = TestSettingsFile::WorkFolder();
        QDir().mkpath(work + "/lococonfig");
        QFile::remove(work + "/locos.cfg");
        QFile::remove(work + "/lococonfig/oebb8090.cfg");
        QVERIFY(QFile::copy(EXAMPLE_DIR "/locos.cfg", work + "/locos.cfg"));
        QVERIFY(QFile::copy(EXAMPLE_DIR "/oebb8090.cfg", work + "/lococonfig/oebb8090.cfg"));
        window = std::make_unique<LokarionMain>();
        window->findChild<QPushButton*>("pushButton_clientStartStop")->click();
        QTRY_VERIFY_WITH_TIMEOUT(window->locoData.configLoaded, 15000);
        QCOMPARE(window->locoData.Display, 8);
        QTRY_VERIFY_WITH_TIMEOUT(Action("action_openMFA")->isEnabled(), 15000);
        Action("action_openMFA")->trigger();
        QCOMPARE(Displays().size(), 1);
        QPointer<QWidget> display = Displays().first();
        QVERIFY(dynamic_cast<WidgetMFA_OEBB8090*>(display.data()));
        auto* speed = display->findChild<Speedometer*>("widget_speedometer");
        auto* effort = display->findChild<ZugkraftDisplay*>("widget_zugkraft");
        QTRY_COMPARE_WITH_TIMEOUT(speed->speed(), 80.0f, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(effort->value(), 120.0, 15000);
        QCOMPARE(effort->setpoint(), 150.0);
        QCOMPARE(display->findChild<QLabel*>("label_lm2")->text(), QString("85"));
        QCOMPARE(display->findChild<QLabel*>("label_lm6")->text(), QString("PZB"));
        QTRY_COMPARE_WITH_TIMEOUT(display->findChild<QLabel*>("label_clock")->text(), QString("06:45:00"), 15000);
        // The new values make the effort negative (-80) and set the PZB state, 1000 Hz and
        // emergency values, which the test expects as "1000\nHz" and the two status lines.
        bridge.setAnswer(6, "0:0::1:0::2:0::3:95::4:-80::5:1::6:2::8:1::10:1::11:1::16:1::");
        QTRY_COMPARE_WITH_TIMEOUT(speed->speed(), 95.0f, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(display->findChild<QLabel*>("label_lm10")->text(), QString("H\naus"), 15000);
        QCOMPARE(display->findChild<QLabel*>("label_lm3")->text(), QString("1000\nHz"));
        QCOMPARE(display->findChild<QLabel*>("label_status_left_1")->text(), QString("V-Überwachung 85km/h"));
        QCOMPARE(display->findChild<QLabel*>("label_status_left_2")->text(), QString("PZB - Zwangsbremsung"));
        QCOMPARE(effort->value(), -80.0);
        display->close();
        QTRY_VERIFY(!display);
        QVERIFY(Action("action_openMFA")->isEnabled());
        window->findChild<QPushButton*>("pushButton_clientStartStop")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!window->IsConnected() && !window->worker, 15000);
    }

    // The EbuLa as the README's walkthrough uses it: the example timetable in the work folder,
    // the scripted train of tests/tools/ebula.loco behind the bridge (its timed statements
    // applied one after another instead of on the clock), the tool-bar button, "1", "bottom"
    // and "E". The display follows the train: clock, number, the start-time correction, marker,
    // reserve, next stop and the page turning near its top; "aus" closes it.
    void bridgeDrivesTheEbula()
    {
        ScriptedLoco loco;
        QString error;
        // The script's 23 timed statements are applied one by one through runTo, not on a clock.
        QVERIFY2(loco.Load(EXAMPLE_DIR "/ebula.loco", &error), qPrintable(error));
        const QVector<ScriptedLoco::Timed> steps = loco.TimedStatements();
        QCOMPARE(steps.size(), 23);
        FakeBridge bridge;
        // Builds a reply frame that echoes the request's command and sequence, so the client can
        // pair the reply with its request.
        const auto answer = [](const FakeBridge::Frame& r, const QString& payload) {
            return std::optional<QByteArray>(FakeBridge::BuildFrame(r.command, r.sequence, payload.toUtf8()));
        };
        // Each handler reads the scripted loco's current state at the moment of the poll, so every
        // Apply changes the following answers.
        bridge.setHandler(4, [&loco, answer](const FakeBridge::Frame& r) { return answer(r, loco.TrainData()); });
        bridge.setHandler(5, [&loco, answer](const FakeBridge::Frame& r) { return answer(r, loco.LocoName()); });
        bridge.setHandler(6, [&loco, answer](const FakeBridge::Frame& r) {
            return answer(r, loco.Values(QString::fromUtf8(r.payload)));
        });
        bridge.setHandler(7, [&loco, answer](const FakeBridge::Frame& r) { return answer(r, loco.ControllerList()); });
        window.reset();
        TestSettingsFile::Write({{"interface/type", 1},
                                 {"interface/updateinterval", 100},
                                 {"ethernet/ip", "127.0.0.1"},
                                 {"ethernet/port", bridge.port()}});
        const QString plans = TestSettingsFile::WorkFolder() + "/traintimetables";
        QDir().mkpath(plans);
        QFile::remove(plans + "/ebula_example.tfp");
        QVERIFY(QFile::copy(EXAMPLE_DIR "/ebula_example.tfp", plans + "/ebula_example.tfp"));
        window = std::make_unique<LokarionMain>();
        window->findChild<QPushButton*>("pushButton_clientStartStop")->click();
        // The train number from command 4 arriving shows that polling runs before the EbuLa opens.
        QTRY_COMPARE_WITH_TIMEOUT(window->trainData.intern.trainNumber, QString("RB 27"), 15000);

        Action("actionToolEbuLa")->trigger();
        QPointer<WidgetMFD> frame;
        for (QWidget* display : Displays())
            if (auto* mfd = qobject_cast<WidgetMFD*>(display))
                frame = mfd;
        QVERIFY(frame);
        // Clicks the first button with that caption that belongs to a button group, so widgets
        // outside a group that carry the same text are passed over.
        const auto press = [&frame](const QString& caption) {
            for (QAbstractButton* key : frame->findChildren<QAbstractButton*>())
                if (key->text() == caption && key->group()) {
                    key->click();
                    return true;
                }
            return false;
        };
        QPointer<EbulaGraphicsScene> scene = frame->findChild<EbulaGraphicsScene*>();
        QVERIFY(press("1"));
        QVERIFY(scene->ChoicePage());
        QVERIFY(press("bottom"));
        QVERIFY(press("E"));
        QVERIFY(!scene->ChoicePage());
        // The example plan gives 24 rows, and its clock runs once it is chosen.
        QCOMPARE(scene->TimeTable().Entries.size(), 24);
        QVERIFY(scene->ClockRunning());

        // Standing at the start: the times move to the real start, 40 s late.
        QTRY_COMPARE_WITH_TIMEOUT(scene->ClockItem()->text(), QString("14:30:40"), 15000);
        QTRY_VERIFY(scene->TimesCorrected());
        QCOMPARE(scene->TimeTable().Entries[0].Arrival, QString("14:30:40"));
        // Each new drawing of the rows shows the plan's route there until the next clock tick
        // puts the train number back.
        QTRY_COMPARE(scene->NumberItem()->text(), QString("Zug RB 27"));
        QCOMPARE(scene->RowIndexes().last(), 0);
        QVERIFY(scene->Marker());
        QCOMPARE(scene->NextStopItem()->text(), QString("Nächster Halt: Mittelfeld"));
        QCOMPARE(scene->SpeedLimitItem()->text(), QString("ab km 2 : 100 km/h"));

        // Each step of the script puts the train on the next row and its clock 45 s on.
        int row = 0;
        // Applies the statements up to the target row, then waits for the clock at 14:30:40 plus
        // 45 s per row. Row 7, for example, adds 315 s and gives 14:35:55.
        const auto runTo = [&](int target) {
            for (; row < target; ++row)
                QVERIFY(loco.Apply(steps[row].statement));
            const QTime clock = QTime(14, 30, 40).addSecs(45 * row);
            QTRY_COMPARE_WITH_TIMEOUT(scene->ClockItem()->text(), clock.toString("HH:mm:ss"), 15000);
        };
        // Row 7 passed at 14:33:22 by the corrected plan, reached at 14:35:55.
        runTo(7);
        // The train is 153 s behind 14:33:22, shown as "-2min"; at row 16 it is 90 s behind
        // 14:41:10, shown as "-1min", so only whole minutes are shown.
        QCOMPARE(scene->ReserveItem()->text(), QString("-2min"));
        // A reserve of -2min is drawn in pure red.
        QCOMPARE(scene->ReserveItem()->brush().color(), QColor(255, 0, 0));
        QCOMPARE(scene->RowIndexes().last(), 0);
        // Row 9, the third from the top, keeps the page; row 10 turns it.
        runTo(9);
        QCOMPARE(scene->RowIndexes().last(), 0);
        QCOMPARE(scene->NextStopItem()->text(), QString("Nächster Halt: Oberau"));
        runTo(10);
        // After the turn the drawn rows run from index 21 down to 10.
        QTRY_COMPARE(scene->RowIndexes().last(), 10);
        QCOMPARE(scene->RowIndexes().first(), 21);
        // At Oberau, a stop: the reserve runs to its departure, 14:41:10 after the correction.
        runTo(16);
        QCOMPARE(scene->ReserveItem()->text(), QString("-1min"));
        QTRY_VERIFY(scene->Marker());
        QCOMPARE(scene->NextStopItem()->text(), QString("Nächster Halt: Oberau"));

        // "aus" closes the frame, and the scene is deleted with it.
        QVERIFY(press("aus"));
        QTRY_VERIFY(!frame);
        QVERIFY(!scene);
        QVERIFY(Action("actionToolEbuLa")->isEnabled());
        window->findChild<QPushButton*>("pushButton_clientStartStop")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!window->IsConnected() && !window->worker, 15000);
    }

    // A closed window's button follows the configuration, however often the close is said: on
    // for one that chooses the window, off for one that does not (or after a change to a loco
    // without one, where the button would open a window for the previous loco).
    void closeSlotsLetTheButtonsFollowTheConfiguration_data()
    {
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<bool>("ddi");
        QTest::addColumn<bool>("dmi");
        QTest::newRow("both chosen") << true << true << true;
        QTest::newRow("MFA only") << true << true << false;
        QTest::newRow("none chosen") << true << false << false;
        QTest::newRow("no configuration") << false << true << true;
    }
    void closeSlotsLetTheButtonsFollowTheConfiguration()
    {
        QFETCH(bool, loaded);
        QFETCH(bool, ddi);
        QFETCH(bool, dmi);
        // The buttons start opposite to what the close slots must give, and the record's real
        // flags are set only afterwards, so a passing check cannot come from the starting state.
        Configure(2, "x", !ddi, !dmi);
        window->locoData.IsDDI = ddi;
        window->locoData.IsDMI = dmi;
        window->locoData.configLoaded = loaded;
        window->ebulaOpen = true;
        Action("actionToolEbuLa")->setEnabled(false);
        // The second round calls every close slot again with nothing open and must give the same
        // buttons and flags.
        for (int round = 0; round < 2; ++round) {
            window->OnCloseMFA();
            window->OnCloseMTD();
            window->OnCloseEbula();
            QCOMPARE(Action("action_openMFA")->isEnabled(), loaded && ddi);
            QCOMPARE(Action("action_openwidgetMTD")->isEnabled(), loaded && dmi);
            QVERIFY(Action("actionToolEbuLa")->isEnabled());
            QVERIFY(!window->displayOpener->MfaOpen() && !window->displayOpener->MtdOpen() && !window->ebulaOpen);
        }
    }

    void pressureWindowsAreOnlyHidden()
    {
        // Opening through the slot and then through the action gives two indicator windows; the
        // test expects exactly two.
        window->OnOpenDisplayPressure();
        Action("actionActionOpenDisplayPressure")->trigger();
        const QList<WidgetDisplayIndicator*> windows = [] {
            QList<WidgetDisplayIndicator*> found;
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* indicator = qobject_cast<WidgetDisplayIndicator*>(widget))
                    found << indicator;
            return found;
        }();
        QCOMPARE(windows.size(), 2);
        QPointer<WidgetDisplayIndicator> first(windows.first());
        QVERIFY(first->isVisible());
        QVERIFY(first->parent() == nullptr);
        // These windows get no topmost flag, whatever the topmost setting.
        QCOMPARE(first->windowFlags() & Qt::WindowStaysOnTopHint, Qt::WindowFlags());
        first->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // After the close and the flushed deletes the pointer is still valid: the window was only
        // hidden.
        QVERIFY(first);
        QVERIFY(!first->isVisible());
        // They keep no flag: the main window may close while they are open.
        QVERIFY(!window->displayOpener->MfaOpen() && !window->displayOpener->MtdOpen() && !window->ebulaOpen);
        QVERIFY(Action("actionActionOpenDisplayPressure")->isEnabled());
    }
};

LOKARION_TEST_MAIN(TestDisplayOpeners)
#include "tst_DisplayOpeners.moc"
