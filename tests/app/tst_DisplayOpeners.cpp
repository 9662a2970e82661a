#include "AppSettings.h"
#include "InMemoryCredentialStore.h"
#include "LokarionMain.h"
#include "ModalBoxAnswerer.h"
#include "ScreenInfo.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "WidgetDisplayIndicator.h"
#include "WidgetMTD_BR145.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPointer>
#include <memory>

// The display buttons of a real main window, offscreen.
class TestDisplayOpeners : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<LokarionMain> window;

    QAction* Action(const char* name) const
    {
        auto* action = window->findChild<QAction*>(name);
        if (!action)
            qFatal("no %s in the main window", name);
        return action;
    }
    QStringList PaneLines() const
    {
        return window->findChild<QPlainTextEdit*>("plainTextEdit_debug")->toPlainText().split('\n');
    }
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
        QList<QWidget*> displays;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget != window.get() && widget->isWindow() && widget->inherits("QWidget")
                && !widget->inherits("QMenu") && widget->objectName() != "qtooltip_label")
                displays << widget;
        return displays;
    }
    void Configure(int display, const QString& locoName, bool ddi = true, bool dmi = true)
    {
        window->locoData.Display = display;
        window->locoData.IsDDI = ddi;
        window->locoData.IsDMI = dmi;
        window->currentLocoName = locoName;
        Action("action_openMFA")->setEnabled(ddi);
        Action("action_openwidgetMTD")->setEnabled(dmi);
    }

private slots:
    void init()
    {
        InMemoryCredentialStore::Instance()->Clear();
        ScreenInfo::SetOverride({96.0, 96.0});
        TestSettingsFile::Write();
        window = std::make_unique<LokarionMain>();
    }
    void cleanup()
    {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(Displays().isEmpty());
        ScreenInfo::ClearOverride();
    }

    void buttonsAreConnected()
    {
        // Triggering the actions reaches the slots: the log lines prove it.
        Configure(5, "RJ");
        Action("action_openMFA")->trigger();
        QCOMPARE(LinesWith("(Main) - MFA display 5 not available yet"), 1);
        Configure(4, "RJ");
        Action("action_openwidgetMTD")->trigger();
        QCOMPARE(LinesWith("(Main) - MTD display 4 not available yet"), 1);
        Action("actionToolEbuLa")->trigger();
        QCOMPARE(LinesWith("(Main) - EbuLa not available yet"), 1);
        Action("actionTest_Dev")->trigger();
        QCOMPARE(LinesWith("(Main) - Test Dev not available yet"), 1);
    }

    void windowsNotBuiltYet_data()
    {
        QTest::addColumn<int>("display");
        QTest::addColumn<bool>("mtd");
        QTest::addColumn<QString>("line");
        for (int display : {3, 5, 8, 9, 10, 11, 100})
            QTest::newRow(QByteArray("MFA ") + QByteArray::number(display))
                << display << false << QString("(Main) - MFA display %1 not available yet").arg(display);
        for (int display : {4, 5, 8})
            QTest::newRow(QByteArray("MTD ") + QByteArray::number(display))
                << display << true << QString("(Main) - MTD display %1 not available yet").arg(display);
        for (int display : {-1, 6, 7, 101})
            QTest::newRow(QByteArray("MFA nothing for ") + QByteArray::number(display)) << display << false << QString();
        for (int display : {-1, 6, 7, 12, 13, 100, 101})
            QTest::newRow(QByteArray("MTD nothing for ") + QByteArray::number(display)) << display << true << QString();
    }
    void windowsNotBuiltYet()
    {
        QFETCH(int, display);
        QFETCH(bool, mtd);
        QFETCH(QString, line);
        Configure(display, "DB BR 145:Expert");
        const int before = PaneLines().size();
        if (mtd)
            window->OnOpenMTD();
        else
            window->OnOpenMFA();
        // Nothing opens and the button stays on; one line at level 1 when a window is meant.
        QVERIFY(Displays().isEmpty());
        QVERIFY(!window->mfaOpen && !window->mtdOpen);
        QVERIFY(Action("action_openMFA")->isEnabled());
        QVERIFY(Action("action_openwidgetMTD")->isEnabled());
        if (line.isEmpty()) {
            QCOMPARE(PaneLines().size(), before);
        } else {
            QCOMPARE(LinesWith(line), 1);
            window->settings->SetLogLevel(2);
            mtd ? window->OnOpenMTD() : window->OnOpenMFA();
            QCOMPARE(LinesWith(line), 1);  // below the pane's level now
        }
    }

    // The BR 145 MTD for its display numbers: frame flags, size, icon, both records set
    // before the first tick, write-back connected, the button back on when it closes.
    void br145Mtd_data()
    {
        QTest::addColumn<int>("display");
        QTest::addColumn<bool>("topmost");
        for (int display : {1, 2, 3, 9, 10, 11})
            QTest::newRow(QByteArray::number(display)) << display << (display == 9);
    }
    void br145Mtd()
    {
        QFETCH(int, display);
        QFETCH(bool, topmost);
        window->settings->SetDisplaysTopmost(topmost);
        Configure(display, "DB BR 145:Expert");
        Action("action_openwidgetMTD")->trigger();
        QCOMPARE(Displays().size(), 1);
        QPointer<WidgetMTD_BR145> mtd = qobject_cast<WidgetMTD_BR145*>(Displays().first());
        QVERIFY(mtd);
        QVERIFY(mtd->isVisible() && !mtd->parent());
        QVERIFY(mtd->windowFlags() & Qt::CustomizeWindowHint);
        QCOMPARE(bool(mtd->windowFlags() & Qt::WindowStaysOnTopHint), topmost);
        QCOMPARE(mtd->minimumSize(), QSize(800, 500));
        QVERIFY(!mtd->windowIcon().isNull());
        QCOMPARE(mtd->FormVariant(), 0);
        QVERIFY(window->mtdOpen);
        QVERIFY(!Action("action_openwidgetMTD")->isEnabled());
        // The first tick already has both records: the train number shows.
        window->trainData.intern.trainNumber = "4711";
        mtd->OnUpdateSecondTimer();
        QCOMPARE(mtd->findChild<QLabel*>("label_Zugnummer")->text(), QString("Zug 4711"));
        mtd->close();
        QTRY_VERIFY(!mtd);
        QVERIFY(!window->mtdOpen);
        QVERIFY(Action("action_openwidgetMTD")->isEnabled());
    }

    void closeSlotsTurnTheButtonsOnTwice()
    {
        Configure(2, "x", false, false);
        window->mfaOpen = window->mtdOpen = window->ebulaOpen = true;
        Action("actionToolEbuLa")->setEnabled(false);
        for (int round = 0; round < 2; ++round) {
            window->OnCloseMFA();
            window->OnCloseMTD();
            window->OnCloseEbula();
            // Whatever the configuration says now.
            QVERIFY(Action("action_openMFA")->isEnabled());
            QVERIFY(Action("action_openwidgetMTD")->isEnabled());
            QVERIFY(Action("actionToolEbuLa")->isEnabled());
            QVERIFY(!window->mfaOpen && !window->mtdOpen && !window->ebulaOpen);
        }
    }

    void pressureWindowsAreOnlyHidden()
    {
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
        QCOMPARE(first->windowFlags() & Qt::WindowStaysOnTopHint, Qt::WindowFlags());
        first->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first);
        QVERIFY(!first->isVisible());
        // They keep no flag: the main window may close while they are open.
        QVERIFY(!window->mfaOpen && !window->mtdOpen && !window->ebulaOpen);
        QVERIFY(Action("actionActionOpenDisplayPressure")->isEnabled());
    }
};

LOKARION_TEST_MAIN(TestDisplayOpeners)
#include "tst_DisplayOpeners.moc"
