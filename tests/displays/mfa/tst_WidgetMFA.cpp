#include "AppSettings.h"
#include "LocoData.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "WidgetMFA.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

namespace {
// The smallest display: counts its updates and runs what the test gives it inside one.
class ProbeDisplay : public WidgetMFA
{
public:
    ProbeDisplay(AppSettings* settings, TrainData* trainData)
        : WidgetMFA(settings, trainData)
    {
        setWindowTitle("MFA");
        resize(300, 200);
        connect(&updateTimer, &QTimer::timeout, this, &WidgetMFA::OnUpdateSecondTimer);
        RestoreGeometry();
    }
    void UpdateDisplay() override
    {
        ++updates;
        if (onUpdate)
            onUpdate(*this);
    }
    LocoData* Loco() const { return locoData; }

    int updates = 0;
    std::function<void(ProbeDisplay&)> onUpdate;
};

// Processes events until the window says it is closing, at most `rounds` times, as a needle
// sweep does; whether the window was closing after the call that closed it.
bool ProcessUntilClosing(ProbeDisplay& display, int rounds)
{
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::processEvents();
        if (display.IsClosing())
            return true;
    }
    return false;
}
}

class TestWidgetMFA : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppSettings> settings;
    TrainData trainData;

private slots:
    void init()
    {
        TestSettingsFile::Write();
        settings = std::make_unique<AppSettings>();
    }
    void cleanup()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settings.reset();
    }

    void baseState()
    {
        auto* display = new ProbeDisplay(settings.get(), &trainData);
        QVERIFY(display->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(!display->IsClosing());
        QCOMPARE(display->Loco(), nullptr);
        LocoData loco;
        display->SetLocoData(&loco);
        QCOMPARE(display->Loco(), &loco);
        QCOMPARE(display->updates, 0);  // setting the configuration updates nothing
        display->OnUpdateSecondTimer();
        QCOMPARE(display->updates, 1);
        delete display;
    }

    void delayBounds_data()
    {
        QTest::addColumn<int>("milliseconds");
        QTest::addColumn<int>("minimumElapsed");
        QTest::addColumn<bool>("processesEvents");
        QTest::newRow("99 returns at once") << 99 << 0 << false;
        QTest::newRow("0") << 0 << 0 << false;
        QTest::newRow("-500") << -500 << 0 << false;
        QTest::newRow("250 waits two steps") << 250 << 200 << true;
    }
    void delayBounds()
    {
        QFETCH(int, milliseconds);
        QFETCH(int, minimumElapsed);
        QFETCH(bool, processesEvents);
        ProbeDisplay display(nullptr, &trainData);
        display.setAttribute(Qt::WA_DeleteOnClose, false);
        bool posted = false;
        QTimer::singleShot(0, &display, [&] { posted = true; });
        QElapsedTimer clock;
        clock.start();
        display.Delay(milliseconds);
        const qint64 elapsed = clock.elapsed();
        QCOMPARE(posted, processesEvents);
        QVERIFY2(elapsed >= minimumElapsed, qPrintable(QString::number(elapsed)));
        if (!processesEvents)
            QVERIFY2(elapsed < 100, qPrintable(QString::number(elapsed)));
    }

    void geometryIsSharedByTitle()
    {
        auto* first = new ProbeDisplay(settings.get(), &trainData);
        first->show();
        QVERIFY(QTest::qWaitForWindowExposed(first));
        first->setGeometry(140, 90, 512, 384);
        QPointer<ProbeDisplay> guard(first);
        first->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);
        QVERIFY(!settings->GetWindowGeometry("MFA").isEmpty());

        // Any window titled "MFA" opens where the last one was closed.
        ProbeDisplay second(settings.get(), &trainData);
        second.setAttribute(Qt::WA_DeleteOnClose, false);
        QCOMPARE(second.size(), QSize(512, 384));
        second.show();
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        QCOMPARE(second.geometry().topLeft(), QPoint(140, 90));
    }

    void unreadableGeometryKeepsTheFormSize()
    {
        settings->SetWindowGeometry("no geometry at all", "MFA");
        ProbeDisplay display(settings.get(), &trainData);
        display.setAttribute(Qt::WA_DeleteOnClose, false);
        QCOMPARE(display.size(), QSize(300, 200));
    }

    void nullSettingsStoreNothing()
    {
        auto* display = new ProbeDisplay(nullptr, &trainData);
        QCOMPARE(display->size(), QSize(300, 200));
        display->show();
        QVERIFY(QTest::qWaitForWindowExposed(display));
        display->OnUpdateSecondTimer();
        QPointer<ProbeDisplay> guard(display);
        display->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);
        QVERIFY(settings->GetWindowGeometry("MFA").isEmpty());
    }

    // A close that arrives while the update processes events: the window hides and keeps
    // its memory until the update has returned, then goes.
    void closeDuringUpdate()
    {
        auto* display = new ProbeDisplay(settings.get(), &trainData);
        display->show();
        QVERIFY(QTest::qWaitForWindowExposed(display));
        QPointer<ProbeDisplay> guard(display);
        bool closingSeen = false;
        bool hiddenInside = false;
        int nestedUpdates = -1;
        display->onUpdate = [&](ProbeDisplay& self) {
            if (self.updates > 1)
                return;
            QTimer::singleShot(0, &self, [&self] { self.close(); });
            closingSeen = ProcessUntilClosing(self, 20);
            hiddenInside = !self.isVisible();
            // A tick that still arrives now is not run.
            self.OnUpdateSecondTimer();
            nestedUpdates = self.updates;
            // Events that would delete a closed window are run here too.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        display->OnUpdateSecondTimer();
        QVERIFY(closingSeen);
        QVERIFY(hiddenInside);
        QCOMPARE(nestedUpdates, 1);
        QVERIFY(guard);  // still there after the update returned: deletion is deferred
        QVERIFY(!settings->GetWindowGeometry("MFA").isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);
    }

    void closeDuringDelay()
    {
        auto* display = new ProbeDisplay(settings.get(), &trainData);
        display->show();
        QVERIFY(QTest::qWaitForWindowExposed(display));
        QPointer<ProbeDisplay> guard(display);
        QTimer::singleShot(0, display, [display] { display->close(); });
        QElapsedTimer clock;
        clock.start();
        display->Delay(3000);
        // The wait ends after the step in which the window was closed, not after 30 steps.
        QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(guard);
        QVERIFY(display->IsClosing());
        QVERIFY(!display->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);
    }

    // A window closed outside an update waits for its deletion like any other: a tick that
    // arrives first runs nothing. Its update would process events, and a close made outside
    // every event loop lets those events delete the window under the update.
    void tickAfterCloseRunsNothing()
    {
        auto* display = new ProbeDisplay(settings.get(), &trainData);
        display->show();
        QVERIFY(QTest::qWaitForWindowExposed(display));
        QPointer<ProbeDisplay> guard(display);
        display->close();
        QVERIFY(guard);
        QVERIFY(display->IsClosing());
        display->OnUpdateSecondTimer();
        QCOMPARE(display->updates, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);
    }

    // Delay inside an update: only the outermost call lets the window go.
    void closeDuringNestedDelay()
    {
        auto* display = new ProbeDisplay(settings.get(), &trainData);
        display->show();
        QPointer<ProbeDisplay> guard(display);
        bool aliveAfterDelay = false;
        display->onUpdate = [&](ProbeDisplay& self) {
            QTimer::singleShot(0, &self, [&self] { self.close(); });
            self.Delay(200);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            aliveAfterDelay = !guard.isNull() && self.IsClosing();
        };
        display->OnUpdateSecondTimer();
        QVERIFY(aliveAfterDelay);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);
    }
};

LOKARION_TEST_MAIN(TestWidgetMFA)
#include "tst_WidgetMFA.moc"
