#include "AppSettings.h"
#include "CabFaces.h"
#include "LocoData.h"
#include "Manometer.h"
#include "ScreenInfo.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "WidgetDisplayIndicator.h"

#include <QGridLayout>
#include <QImage>
#include <QPointer>

namespace {
// The needles a gauge shows (first, second); none when it shows none.
QVector<double> Needles(const Manometer* gauge)
{
    if (!gauge->showsNeedles())
        return {};
    return {gauge->firstValue(), gauge->secondValue()};
}

// Pixels in the colours of the two needles (dark red, dark yellow).
int NeedlePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c == QColor(135, 42, 34) || c == QColor(171, 143, 2))
                ++count;
        }
    return count;
}

void Assign(VControllerBase& slot, int id, float value)
{
    slot.CtrlID = id;
    slot.CtrlValue = value;
}

struct Window
{
    explicit Window(LocoData* loco, int interval = 500) : settings(MakeSettings(interval)), window(settings.get(), loco)
    {
    }
    static std::unique_ptr<AppSettings> MakeSettings(int interval)
    {
        TestSettingsFile::Write({{"interface/updateinterval", interval}});
        return std::make_unique<AppSettings>();
    }
    Manometer* Cylinders() { return window.findChild<Manometer*>("manoZylinderdruck"); }
    Manometer* Pipes() { return window.findChild<Manometer*>("manoHLL_HBL"); }

    std::unique_ptr<AppSettings> settings;
    WidgetDisplayIndicator window;
};
}

class TestWidgetDisplayIndicator : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { TestSettingsFile::Remove(); }

    void form()
    {
        LocoData loco;
        Window w(&loco);
        QWidget& window = w.window;
        QCOMPARE(window.objectName(), QString("WidgetIndicators"));
        QCOMPARE(window.windowTitle(), QString("Form"));
        QCOMPARE(window.size(), QSize(400, 684));
        QCOMPARE(window.font().family(), CabFaces::Family("Arial"));
        QCOMPARE(window.font().pointSize(), 16);
        QVERIFY(!window.parentWidget());
        QVERIFY(!window.testAttribute(Qt::WA_DeleteOnClose));
        const QPalette& look = window.palette();
        for (auto group : {QPalette::Active, QPalette::Inactive}) {
            QCOMPARE(look.color(group, QPalette::WindowText), QColor(Qt::white));
            QCOMPARE(look.color(group, QPalette::Base), QColor(Qt::white));
            QCOMPARE(look.color(group, QPalette::Window), QColor(82, 107, 118));
        }
        QCOMPARE(look.color(QPalette::Disabled, QPalette::WindowText), QColor(120, 120, 120));
        QCOMPARE(look.color(QPalette::Disabled, QPalette::Base), QColor(82, 107, 118));
        QCOMPARE(look.color(QPalette::Disabled, QPalette::Window), QColor(82, 107, 118));

        auto* grid = window.findChild<QGridLayout*>("gridLayout");
        QVERIFY(grid);
        QVERIFY(w.Cylinders() && w.Pipes());
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(w.Cylinders()), &row, &column, &rowSpan, &columnSpan);
        QCOMPARE(QVector<int>({row, column, rowSpan, columnSpan}), QVector<int>({0, 0, 1, 1}));
        grid->getItemPosition(grid->indexOf(w.Pipes()), &row, &column, &rowSpan, &columnSpan);
        QCOMPARE(QVector<int>({row, column, rowSpan, columnSpan}), QVector<int>({1, 0, 1, 1}));
        QVERIFY(w.Cylinders()->text().isEmpty() && w.Pipes()->text().isEmpty());
        QVERIFY(!w.Pipes()->autoFillBackground());
    }

    // Which slots have a controller decides which gauge takes its pair.
    void pairs_data()
    {
        QTest::addColumn<int>("locoCylinder");
        QTest::addColumn<int>("trainCylinder");
        QTest::addColumn<int>("hll");
        QTest::addColumn<int>("hbl");
        // first, second needle; empty: no needle
        QTest::addColumn<QVector<double>>("cylinders");
        QTest::addColumn<QVector<double>>("pipes");
        // Values: loco cylinder 1.5, train cylinder 3.25, HLL 9, HBL 5.
        const QVector<double> none;
        QTest::newRow("all configured") << 10 << 11 << 12 << 13 << QVector<double>{3.25, 1.5}
                                        << QVector<double>{5, 9};
        QTest::newRow("no HLL") << 10 << 11 << -1 << 13 << QVector<double>{3.25, 1.5} << none;
        QTest::newRow("no train cylinder") << 10 << -1 << 12 << 13 << none << QVector<double>{5, 9};
        QTest::newRow("controller id 0 counts") << 0 << 0 << 0 << 0 << QVector<double>{3.25, 1.5}
                                                << QVector<double>{5, 9};
        QTest::newRow("nothing configured") << -1 << -1 << -1 << -1 << none << none;
    }
    void pairs()
    {
        QFETCH(int, locoCylinder);
        QFETCH(int, trainCylinder);
        QFETCH(int, hll);
        QFETCH(int, hbl);
        QFETCH(QVector<double>, cylinders);
        QFETCH(QVector<double>, pipes);
        LocoData loco;
        Assign(loco.LocoBrakeCylinderBar, locoCylinder, 1.5f);
        Assign(loco.TrainBrakeCylinderBar, trainCylinder, 3.25f);
        Assign(loco.HLL, hll, 9.0f);
        Assign(loco.HBL, hbl, 5.0f);
        Window w(&loco);
        w.window.OnTimerUpdate();
        QCOMPARE(Needles(w.Cylinders()), cylinders);
        QCOMPARE(Needles(w.Pipes()), pipes);
    }

    // A slot that loses its controller (a loco change to a configuration without it) takes
    // the gauge's needles away: what they showed was another loco's. Values are taken as they
    // stand, without range scaling, and a slot served again shows its needles again.
    void missingSlotShowsNoNeedle()
    {
        LocoData loco;
        Assign(loco.HLL, 1, 10.0f);
        Assign(loco.HBL, 2, 4.5f);
        loco.HBL.CtrlMax = 1;
        loco.HBL.adjust = 1;
        Window w(&loco);
        w.window.resize(w.window.sizeHint());
        w.window.OnTimerUpdate();
        QCOMPARE(Needles(w.Pipes()), QVector<double>({4.5, 10.0}));
        const QImage shown = w.Pipes()->grab().toImage();
        loco.HLL.CtrlID = -1;
        loco.HBL.CtrlValue = 2.0f;
        w.window.OnTimerUpdate();
        QCOMPARE(Needles(w.Pipes()), QVector<double>());
        // Drawn without them: no pixel of either needle's colour is left.
        const QImage empty = w.Pipes()->grab().toImage();
        QVERIFY(NeedlePixels(shown) > 0);
        QCOMPARE(NeedlePixels(empty), 0);
        loco.HLL.CtrlID = 1;
        w.window.OnTimerUpdate();
        QCOMPARE(Needles(w.Pipes()), QVector<double>({2.0, 10.0}));
    }

    // However small the window is made, both gauges keep the side at which their numbers and
    // needles read; on a 144 dpi screen that side grows as the fonts do.
    void smallestWindowKeepsGaugesReadable_data()
    {
        QTest::addColumn<double>("physicalDpi");
        QTest::addColumn<int>("side");
        QTest::newRow("96 dpi") << 96.0 << 200;
        QTest::newRow("144 dpi") << 144.0 << 300;
    }
    void smallestWindowKeepsGaugesReadable()
    {
        QFETCH(double, physicalDpi);
        QFETCH(int, side);
        ScreenInfo::SetOverride({physicalDpi, 96});
        LocoData loco;
        Window w(&loco);
        ScreenInfo::ClearOverride();
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        w.window.resize(34, 76);
        QTRY_VERIFY(w.window.width() > 34);
        for (Manometer* gauge : {w.Cylinders(), w.Pipes()}) {
            QVERIFY2(gauge->width() >= side && gauge->height() >= side,
                     qPrintable(QString("%1 x %2").arg(gauge->width()).arg(gauge->height())));
            QVERIFY(w.window.rect().contains(gauge->geometry()));
        }
        QVERIFY(!w.Cylinders()->geometry().intersects(w.Pipes()->geometry()));
        // The window still opens at its own size, which holds both.
        Window opened(&loco);
        QCOMPARE(opened.window.size(), QSize(400, 684));
    }

    void nullLocoDataDoesNothing()
    {
        Window w(nullptr);
        w.window.OnTimerUpdate();
        QCOMPARE(w.Cylinders()->firstValue(), 0.0);
        QCOMPARE(w.Pipes()->secondValue(), 0.0);
    }

    // The interval is read once, when the window is built; 0 would spin the GUI thread, and
    // the settings store gives it as the settings dialog's least, 50 ms.
    void interval_data()
    {
        QTest::addColumn<int>("configured");
        QTest::addColumn<int>("expected");
        QTest::newRow("configured") << 250 << 250;
        QTest::newRow("zero") << 0 << 50;
        QTest::newRow("negative") << -20 << 50;
    }
    void interval()
    {
        QFETCH(int, configured);
        QFETCH(int, expected);
        Window w(nullptr, configured);
        QCOMPARE(w.window.updateInterval(), expected);
        w.settings->SetUpdateInterval(1000);
        QCOMPARE(w.window.updateInterval(), expected);
    }

    // The timer feeds the gauges while the window is hidden, and closing only hides it.
    void timerRunsWhileHiddenAndClosed()
    {
        LocoData loco;
        Assign(loco.LocoBrakeCylinderBar, 1, 0.5f);
        Assign(loco.TrainBrakeCylinderBar, 2, 0.25f);
        auto w = std::make_unique<Window>(&loco, 10);
        QPointer<WidgetDisplayIndicator> window(&w->window);
        QTRY_COMPARE(w->Cylinders()->firstValue(), 0.25);

        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(window->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window);
        QVERIFY(window->isHidden());
        loco.TrainBrakeCylinderBar.CtrlValue = 6.0f;
        QTRY_COMPARE(w->Cylinders()->firstValue(), 6.0);
    }
};

LOKARION_TEST_MAIN(TestWidgetDisplayIndicator)
#include "tst_WidgetDisplayIndicator.moc"
