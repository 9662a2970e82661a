/*
 * Tests how the main window opens US display windows from two actions: "action_openMFA", which
 * opens one only for display number 100, and "actionTest_Dev", which opens a new one on each
 * trigger whatever the number. init builds a fresh main window per test with a screen override and
 * a new settings file, marks the configuration as loaded and enables the MFA action. cleanup
 * destroys that window, runs pending deferred deletions and requires that no visible US display is
 * left. The MFA display is wired to the main window and holds its close; Test Dev displays are
 * neither wired nor holding.
 */
#include "AppSettings.h"
#include "InMemoryCredentialStore.h"
#include "DisplayOpener.h"
#include "LokarionMain.h"
#include "ModalBoxAnswerer.h"
#include "ScreenInfo.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "WidgetMainUsDisplay.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <memory>

// The US display opened by a real main window: by display number 100 and by "Test Dev".
class TestUsDisplayOpeners : public QObject
{
    Q_OBJECT

private:
    // Rebuilt in init and destroyed in cleanup, so no test sees another's displays or action
    // state.
    std::unique_ptr<LokarionMain> window;

    QAction* Action(const char* name) const { return window->findChild<QAction*>(name); }
    // Searches the top-level widgets rather than the main window's children, because a US display
    // has no parent (see display100); hidden ones are left out.
    QList<WidgetMainUsDisplay*> UsWindows() const
    {
        QList<WidgetMainUsDisplay*> found;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* us = qobject_cast<WidgetMainUsDisplay*>(widget))
                if (us->isVisible())
                    found << us;
        return found;
    }

private slots:
    void init()
    {
        InMemoryCredentialStore::Instance()->Clear();
        // Fixed screen values so sizes do not depend on the machine; cleanup clears the override
        // again.
        ScreenInfo::SetOverride({96.0, 96.0});
        TestSettingsFile::Write();
        window = std::make_unique<LokarionMain>();
        window->locoData.configLoaded = true;
        window->locoData.IsDDI = true;
        // Enabled by hand so each test starts from a usable action; displayNumbers checks that an
        // opened display turns it off.
        Action("action_openMFA")->setEnabled(true);
    }
    void cleanup()
    {
        window.reset();
        // Closed displays are removed through deferred deletion, which runs only here or in an
        // event loop; without this flush the check below could see widgets not yet gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(UsWindows().isEmpty());
        ScreenInfo::ClearOverride();
    }

    // Only 100 opens a display: 101 and -1 leave the count at 0, MfaOpen() false and the action
    // enabled.
    void displayNumbers_data()
    {
        QTest::addColumn<int>("display");
        QTest::addColumn<bool>("opens");
        QTest::newRow("100") << 100 << true;
        QTest::newRow("101") << 101 << false;
        QTest::newRow("-1") << -1 << false;
    }
    void displayNumbers()
    {
        QFETCH(int, display);
        QFETCH(bool, opens);
        window->locoData.Display = display;
        Action("action_openMFA")->trigger();
        QCOMPARE(UsWindows().size(), opens ? 1 : 0);
        QCOMPARE(window->displayOpener->MfaOpen(), opens);
        // The action is off exactly while an MFA display is open, so a second one cannot be opened
        // from it.
        QCOMPARE(Action("action_openMFA")->isEnabled(), !opens);
    }

    void display100()
    {
        window->locoData.Display = 100;
        window->locoData.HBL.CtrlID = 4;
        // 131.6 shown as "132" below: the main reservoir label shows the controller value rounded
        // to a whole number.
        window->locoData.HBL.CtrlValue = 131.6f;
        window->OnOpenMFA();
        QCOMPARE(UsWindows().size(), 1);
        QPointer<WidgetMainUsDisplay> us = UsWindows().first();
        QVERIFY(!us->parent());
        // No smaller than its screen's form needs.
        QCOMPARE(us->minimumSize(), us->Screen()->minimumSizeHint());
        QVERIFY(us->minimumSize().isValid());
        QCOMPARE(us->windowFlags() & (Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint), Qt::WindowFlags());
        // It reads the main window's configuration.
        us->OnUpdateTimer();
        QCOMPARE(us->Screen()->findChild<QLabel*>("label_MainReservoirPressure")->text(), QString("132"));
        // disconnect() returns true only if this connection existed, which proves the display was
        // wired to the main window; it also removes it for the rest of the test.
        QVERIFY(QObject::disconnect(us, SIGNAL(sigWriteControllerValue(int, float)), window.get(),
                                    SLOT(OnWriteControllerValue(int, float))));
        // The main window refuses to close while it is open.
        {
            ModalBoxAnswerer answerer;
            QVERIFY(!window->close());
            QCOMPARE(answerer.Answered().size(), 1);
        }
        // The button comes back during the close, before the window is gone.
        bool enabledDuringClose = false;
        // Watched as a plain widget: the second destroyed() comes from the widget's own
        // destructor, when the object is no longer a US display.
        QPointer<QWidget> usWidget = us.data();
        connect(us, &QObject::destroyed, this, [&] {
            if (usWidget)
                enabledDuringClose = Action("action_openMFA")->isEnabled();
        });
        // close() does not delete at once: the display is still alive here, yet MfaOpen() is
        // already false.
        us->close();
        QVERIFY(us);
        QVERIFY(enabledDuringClose);
        QVERIFY(!window->displayOpener->MfaOpen());
        // Running the deferred deletion destroys the display, and the action stays enabled
        // afterwards.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!us);
        QVERIFY(Action("action_openMFA")->isEnabled());
        QVERIFY(!window->displayOpener->MfaOpen());
    }

    void testDevOpensAnyNumber()
    {
        window->locoData.Display = 1;
        Action("actionTest_Dev")->trigger();
        Action("actionTest_Dev")->trigger();
        const QList<WidgetMainUsDisplay*> opened = UsWindows();
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened[0]->minimumSize(), opened[0]->Screen()->minimumSizeHint());
        // Each Test Dev display gets its own screen object.
        QVERIFY(opened[0]->Screen() != opened[1]->Screen());
        QVERIFY(!window->displayOpener->MfaOpen());
        QVERIFY(Action("action_openMFA")->isEnabled());
        // Nothing connected: the write-back signal reaches nobody.
        QVERIFY(!QObject::disconnect(opened[0], SIGNAL(sigWriteControllerValue(int, float)), window.get(),
                                     SLOT(OnWriteControllerValue(int, float))));
        QPointer<WidgetMainUsDisplay> first = opened[0];
        first->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
        QVERIFY(!window->displayOpener->MfaOpen());
        // They do not keep the main window from closing.
        ModalBoxAnswerer answerer;
        // Closing succeeds with no box asked, unlike display100 where an open MFA display refuses
        // it.
        QVERIFY(window->close());
        QVERIFY(answerer.Answered().isEmpty());
    }
};

LOKARION_TEST_MAIN(TestUsDisplayOpeners)
#include "tst_UsDisplayOpeners.moc"
