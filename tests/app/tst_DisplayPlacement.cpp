// Display windows open wholly inside the screen's available area: one after the other as a
// user opens them beside the main window, and again from a stored place beyond the edge.
// Run offscreen, and on a real X server under a window manager, which places every window
// that names no place of its own and may shift a stored one.

#include "AppSettings.h"
#include "DisplayOpener.h"
#include "InMemoryCredentialStore.h"
#include "LocoData.h"
#include "LokarionMain.h"
#include "ScreenFit.h"
#include "ScreenInfo.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "TrainData.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <memory>

class TestDisplayPlacement : public QObject
{
    Q_OBJECT

private:
    // The main window stands on the screen as the user opened it; the displays open as its
    // buttons open them, for a BR 145 configuration (its MFA and its MTD) and the EbuLa.
    std::unique_ptr<AppSettings> settings;
    std::unique_ptr<LokarionMain> window;
    std::unique_ptr<DisplayOpener> opener;
    TrainData trainData;
    LocoData locoData;
    const bool realScreen = QGuiApplication::platformName() == QLatin1String("xcb");

    QWidget* Open(const QString& display)
    {
        QWidget* opened = display == "MFA" ? opener->OpenMfa("DB BR 145:Expert")
                        : display == "MTD" ? opener->OpenMtd()
                                           : opener->OpenEbula();
        if (!opened)
            qFatal("no %s", qPrintable(display));
        return opened;
    }
    static QRect Available(const QWidget* display) { return ScreenFit::AvailableGeometry(display); }
    static bool Inside(const QWidget* display)
    {
        return display->isVisible() && Available(display).contains(display->frameGeometry());
    }
    static QByteArray Describe(const QWidget* display)
    {
        const QRect frame = display->frameGeometry();
        const QRect available = Available(display);
        return QString("%1 at %2,%3 %4 x %5, available %6,%7 %8 x %9")
            .arg(display->windowTitle())
            .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
            .arg(available.x()).arg(available.y()).arg(available.width()).arg(available.height())
            .toUtf8();
    }

private slots:
    void initTestCase()
    {
        // As main() does.
        ScreenFit::LimitEveryWindow();
        // Offscreen the screen is a stand-in of the small desktop the window manager run has.
        if (realScreen)
            ScreenFit::ClearAvailableOverride();
        else
            ScreenFit::SetAvailableOverride(QRect(0, 0, 1280, 900));
    }
    void init()
    {
        InMemoryCredentialStore::Instance()->Clear();
        // Offscreen the ratio of the small desktop; a real screen has its own.
        if (!realScreen)
            ScreenInfo::SetOverride({96.0, 96.0});
        TestSettingsFile::Write();
        settings = std::make_unique<AppSettings>();
        window = std::make_unique<LokarionMain>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        locoData.Display = 1;
        locoData.IsDDI = true;
        locoData.IsDMI = true;
        opener = std::make_unique<DisplayOpener>(window.get(), settings.get(), &trainData, &locoData,
                                                 [](const QString&, int) {});
    }
    void cleanup()
    {
        opener.reset();
        window.reset();
        settings.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ScreenInfo::ClearOverride();
    }

    // The order a new user follows: MFA, MTD, then the EbuLa, each placed beside the others.
    void oneAfterTheOther()
    {
        QList<QPointer<QWidget>> displays;
        for (const char* action : {"MFA", "MTD", "EbuLa"}) {
            displays << Open(action);
            QVERIFY(QTest::qWaitForWindowExposed(displays.last()));
        }
        for (const QPointer<QWidget>& display : displays)
            QTRY_VERIFY2_WITH_TIMEOUT(display && Inside(display), Describe(display), 10000);
    }

    // A window left partly beyond the screen's edges opens inside them the next time.
    void fromAStoredPlace_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QPoint>("offset");
        for (const char* action : {"EbuLa", "MTD", "MFA"}) {
            QTest::newRow(qPrintable(QString(action) + " low right")) << QString(action) << QPoint(300, 400);
            QTest::newRow(qPrintable(QString(action) + " high left")) << QString(action) << QPoint(-300, -200);
        }
    }
    void fromAStoredPlace()
    {
        QFETCH(QString, action);
        QFETCH(QPoint, offset);
        QPointer<QWidget> display = Open(action);
        QVERIFY(QTest::qWaitForWindowExposed(display));
        QTRY_VERIFY2_WITH_TIMEOUT(Inside(display), Describe(display), 10000);
        // Dragged, once placed, partly beyond a corner of the area.
        QTRY_VERIFY_WITH_TIMEOUT(!ScreenFit::Placing(display), 10000);
        const QRect available = Available(display);
        const QPoint corner = offset.x() > 0 ? available.bottomRight() - QPoint(display->width(), display->height())
                                             : available.topLeft();
        display->move(corner + offset);
        QTRY_COMPARE_WITH_TIMEOUT(display->pos(), corner + offset, 10000);
        display->close();
        QTRY_VERIFY(!display || !display->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        display = Open(action);
        QVERIFY(QTest::qWaitForWindowExposed(display));
        QTRY_VERIFY2_WITH_TIMEOUT(Inside(display), Describe(display), 10000);
    }
};

LOKARION_TEST_MAIN(TestDisplayPlacement)
#include "tst_DisplayPlacement.moc"
