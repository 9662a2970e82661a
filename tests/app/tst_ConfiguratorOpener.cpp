/*
 * Exercises the main window's Lok Konfigurator action twice. The first test opens two non-modal
 * configurators without a bridge and counts the "Loco Config not found" log line to tell that
 * accept reloads the configuration while reject does not. The second points the settings at a
 * FakeBridge and a WebTestServer, connects, saves a main-switch choice with value 2.5 through a
 * scripted file dialog, checks the reload and the written line, then publishes from a second
 * configurator. Modal boxes are answered by ModalBoxAnswerer, whose preferred button changes
 * between steps.
 */
#include "AppSettings.h"
#include "BridgeTimings.h"
#include "DlgTrainConfigurator.h"
#include "FakeBridge.h"
#include "ScriptedFileDialogs.h"
#include "LocoAssignmentFile.h"
#include "PublishDigest.h"
#include "LokarionMain.h"
#include "ModalBoxAnswerer.h"
#include "QuickBridgeTimings.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "WebTestServer.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

namespace {
// Upper bound in milliseconds for the waits on the connection, on the configurator filling in and
// on the upload answer.
constexpr int Patience = 15000;
// Six "::"-separated groups of an index, a name and two numbers, indices 0 to 5, given as the
// bridge's answer for 7.
const char kControllers[] = "0::Regulator::0::1::1::Reverser::-1::1::2::TrainBrake::0::1::3::VirtualMainSwitch::0::1::"
                            "4::Ammeter::0::1000::5::SpeedometerKPH::0::300::";
}

class TestConfiguratorOpener : public QObject
{
    Q_OBJECT

private slots:
    // "Lok Konfigurator" opens a new configurator each time, without blocking, as a child of
    // the main window; its acceptance reloads the main window's configuration.
    void opensAndReloadsOnSave()
    {
        TestSettingsFile::Write({{"logging/level", 0}});
        auto window = std::make_unique<LokarionMain>();
        // Exists before the triggers, so a modal box opened by a configurator is answered instead
        // of blocking the test.
        ModalBoxAnswerer answerer;
        auto* action = window->findChild<QAction*>("action_configurator_train_assign");
        QVERIFY(action);
        action->trigger();
        action->trigger();
        const auto dialogs = window->findChildren<DlgTrainConfigurator*>();
        QCOMPARE(dialogs.size(), 2);
        for (DlgTrainConfigurator* dialog : dialogs) {
            QVERIFY(dialog->isVisible());
            QVERIFY(!dialog->isModal());
            QCOMPARE(dialog->parentWidget(), window.get());
        }

        auto* pane = window->findChild<QPlainTextEdit*>("plainTextEdit_debug");
        // Counted rather than looked for, since the message can already be in the pane from
        // start-up; only the rise after accept matters.
        const int before = pane->toPlainText().count("Loco Config not found");
        dialogs.first()->accept();
        QCOMPARE(pane->toPlainText().count("Loco Config not found"), before + 1);
        // Cancel does not reload.
        dialogs.last()->reject();
        QCOMPARE(pane->toPlainText().count("Loco Config not found"), before + 1);
        // Retried because the two dialogs only leave the window's children once control returns to
        // the event loop.
        QTRY_VERIFY(window->findChildren<DlgTrainConfigurator*>().isEmpty());
    }

    // The whole way: connected to the bridge, the configurator offers the live controllers and
    // the assigned configuration, saves a choice and a fractional standard value, the main
    // window reloads, and a second configurator publishes the file.
    void connectedEndToEnd()
    {
        // Set before the main window and its connection exist; no handshake pause keeps the
        // connect within Patience.
        BridgeTimings timings = QuickBridgeTimings();
        timings.handshakePauseMs = 0;
        BridgeTimings::SetCurrent(timings);
        FakeBridge bridge;
        bridge.setAnswer(7, kControllers);
        // The name matches Loconame in br101.cfg and the assignment entry below, so connecting
        // loads that file.
        bridge.setAnswer(5, "DB BR 101:Expert");
        WebTestServer web;
        QVERIFY(web.Start());
        web.AddAnswer("danke");
        // The ethernet entries point at the fake bridge's port; the allowed digest is built from
        // the same name and hash that SetUserHash stores, which the export step relies on.
        TestSettingsFile::Write({{"logging/level", 0},
                                 {"interface/type", 1},
                                 {"ethernet/ip", "127.0.0.1"},
                                 {"ethernet/port", bridge.port()},
                                 {"url/host", web.BaseUrl()},
                                 {"user/name", "anna"},
                                 {"user/allowed", PublishDigest("anna", "h4sh")}});
        AppSettings(nullptr).SetUserHash("h4sh");
        const QString work = TestSettingsFile::WorkFolder();
        QVERIFY(TestFiles::Write(work + "/lococonfig/br101.cfg", "Loconame=DB BR 101:Expert\nAutor=anna\n"));
        QVERIFY(LocoAssignmentFile::Write(work + "/locos.cfg", {{"BR101", "br101.cfg", {"DB BR 101:Expert"}}}));

        auto window = std::make_unique<LokarionMain>();
        auto* pane = window->findChild<QPlainTextEdit*>("plainTextEdit_debug");
        window->findChild<QPushButton*>("pushButton_clientStartStop")->click();
        QTRY_VERIFY_WITH_TIMEOUT(pane->toPlainText().contains("Loco Config loaded"), Patience);

        ModalBoxAnswerer answerer;
        answerer.SetPreferredButton(QMessageBox::Yes);
        window->findChild<QAction*>("action_configurator_train_assign")->trigger();
        QPointer<DlgTrainConfigurator> dialog = window->findChild<DlgTrainConfigurator*>();
        QVERIFY(dialog);
        auto* box = dialog->findChild<QComboBox*>("comboBox_hauptschalter");
        // The title names the file once the configurator has taken in the assignment; the combo
        // then holds seven entries, one more than the six controllers.
        QTRY_COMPARE_WITH_TIMEOUT(dialog->windowTitle(), QString("Lok-Konfigurator br101.cfg"), Patience);
        QCOMPARE(box->count(), 7);
        QCOMPARE(dialog->findChild<QLineEdit*>("lineEdit_autor")->text(), QString("anna"));

        // Index 4 is VirtualMainSwitch: the extra entry sits at 0, so Regulator is 1 and
        // controller index 3 lands at 4, as the saved line "3:VirtualMainSwitch:…:2.5:" confirms.
        box->setCurrentIndex(4);
        dialog->findChild<QLineEdit*>("lineEdit_hauptschalter_std")->setText("2.5");
        // Answers the next file dialog with the existing path, so Save writes over br101.cfg
        // without anyone choosing a file.
        ScriptedFileDialogs files;
        files.Answer(work + "/lococonfig/br101.cfg");
        const int loads = pane->toPlainText().count("Loco Config loaded");
        dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Save)->click();
        // The QPointer turns null once the saved dialog is deleted; the count then shows one more
        // configuration load by the main window.
        QTRY_VERIFY(!dialog);
        QCOMPARE(pane->toPlainText().count("Loco Config loaded"), loads + 1);
        QVERIFY(TestFiles::Contents(work + "/lococonfig/br101.cfg").contains("Hauptschalter=3:VirtualMainSwitch:0:0:1:2.5:"));

        window->findChild<QAction*>("action_configurator_train_assign")->trigger();
        dialog = window->findChild<DlgTrainConfigurator*>();
        files.Answer(work + "/lococonfig/br101.cfg");
        // No for the boxes during export; the server's confirmation box is still recorded among
        // the answered ones.
        answerer.SetPreferredButton(QMessageBox::No);
        QTRY_COMPARE_WITH_TIMEOUT(dialog->findChild<QComboBox*>("comboBox_hauptschalter")->count(), 7, Patience);
        dialog->findChild<QPushButton*>("pushButton_export")->click();
        QTRY_VERIFY_WITH_TIMEOUT(answerer.Answered().contains(
                                     QString::fromUtf8("Lokarion|Datei wurde zum Server gesendet und wird überprüft!")),
                                 Patience);
        // Exactly one upload reached the server, and its body carries the saved 2.5.
        QCOMPARE(web.Requests().size(), 1);
        QVERIFY(web.Requests().first().body.contains("2.5"));
        // This dialog was neither accepted nor rejected, so it is deleted here before the
        // connection is stopped.
        delete dialog;

        // The same button disconnects; waiting until the bridge sees no client ends the test
        // without a live connection.
        window->findChild<QPushButton*>("pushButton_clientStartStop")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!bridge.clientConnected(), Patience);
    }
};

LOKARION_TEST_MAIN(TestConfiguratorOpener)
#include "tst_ConfiguratorOpener.moc"
