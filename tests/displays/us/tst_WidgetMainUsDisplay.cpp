/*
 * Drives the US display window offscreen with locomotive and train records it reads, and checks
 * what each timer tick passes to its screen. RecordingWindow gives the window a factory that
 * builds a RecordingScreen, so a call to OnUpdateTimer leaves an ordered list of setter calls to
 * compare against. The other tests use the default screen, a WidgetES44AC, and read its labels,
 * pages and pixels. Each test builds its own records and window on top of the AppSettings made in
 * init. cleanup runs pending deferred deletes before that settings object goes, because closed
 * windows delete themselves later.
 */
#include "AppSettings.h"
#include "FormFitCheck.h"
#include "LocoData.h"
#include "ScreenInfo.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "TrainData.h"
#include "WidgetES44AC.h"
#include "WidgetMainUsBase.h"
#include "WidgetMainUsDisplay.h"
#include "WidgetTrack.h"
#include "WidgetImage.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QSignalSpy>
#include <QStackedWidget>
#include <cmath>
#include <limits>
#include <memory>

namespace {
// A screen that writes down every call the window makes, in order.
class RecordingScreen : public WidgetMainUsBase
{
public:
    explicit RecordingScreen(QWidget* parent)
        : WidgetMainUsBase(parent)
    {
    }
    // With the default 'g' format of QString::arg, 1.5 is recorded as "1.5" and 2.0 as "2", which
    // is how the expected lists in feedingOrder are written.
    void SetSpeed(double v) override { calls << QString("Speed %1").arg(v); }
    // The throttle is recorded with the maximum the window passes alongside it, so
    // Zugkraftvorwahl's value 2 and CtrlMax 8 become "Throttle 2 8".
    void SetThrottle(double v, double max) override { calls << QString("Throttle %1 %2").arg(v).arg(max); }
    void SetReverser(int p) override { calls << QString("Reverser %1").arg(p); }
    void SetEqualizingReservoir(double v) override { calls << QString("ER %1").arg(v); }
    void SetBrakePipe(double v) override { calls << QString("BP %1").arg(v); }
    void SetMainReservoir(double v) override { calls << QString("Main %1").arg(v); }
    void SetBrakeCylinder(double v) override { calls << QString("BC %1").arg(v); }
    // Besides the text, the effort is kept as a number so that effortScaling can compare it
    // numerically with a tolerance, not through its printed form.
    void SetEffort(double v) override
    {
        calls << QString("Effort %1").arg(v);
        effort = v;
    }
    void SetGrade(double v) override { calls << QString("Grade %1").arg(v); }
    // Update closes each tick that feeds anything, so every non-empty expected list ends with it.
    void Update() override { calls << "Update"; }

    // The calls in the order the window made them; a new screen starts with an empty list, which
    // noLocoDataFeedsNothing relies on.
    QStringList calls;
    double effort = 0;
};

// A display window whose screen is a RecordingScreen, so a test can read back what one tick fed.
class RecordingWindow : public WidgetMainUsDisplay
{
public:
    // The factory lambda receives the window and creates the screen with the window as its parent,
    // so the window's child tree owns it.
    RecordingWindow(AppSettings* settings, TrainData* trainData, LocoData* locoData)
        : WidgetMainUsDisplay(
              settings, trainData, locoData, [](WidgetMainUsDisplay* window) { return new RecordingScreen(window); },
              nullptr, {})
    {
    }
    // The static_cast holds because this window's factory only ever makes a RecordingScreen.
    RecordingScreen* Recorder() const { return static_cast<RecordingScreen*>(Screen()); }
};

// Stands for the least size the window's screen needs, which the opener makes its minimum.
const QSize Minimum(0, 0);

// Names a size for the data tags: the invalid QSize() stands for the opening size, Minimum for the
// least size, and any other size reads like "800x500", giving tags such as "page 1 minimum 1.5".
QString SizeName(const QSize& size)
{
    if (!size.isValid())
        return QStringLiteral("opening");
    if (size == Minimum)
        return QStringLiteral("minimum");
    return QString("%1x%2").arg(size.width()).arg(size.height());
}

// Leaves the window at its opening size, brings it to its screen's least size, or to `size`.
void Resize(QWidget& window, const QSize& size)
{
    // Minimum is tested before isValid because QSize(0, 0) is itself valid and would otherwise
    // shrink the window to nothing; an invalid size falls through both branches and leaves the
    // window as it opened.
    if (size == Minimum)
        window.resize(window.minimumSizeHint());
    else if (size.isValid())
        window.resize(size);
}

// Slots not passed through here are not fed at all, as the "nothing configured" row of
// feedingOrder expects.
void Configure(VControllerBase& slot, int id, float value)
{
    slot.CtrlID = id;
    slot.CtrlValue = value;
}
}

// The US display window: what each tick hands to its screen, and its close.
class TestWidgetMainUsDisplay : public QObject
{
    Q_OBJECT

private:
    // Rebuilt in init after the settings file is written, so every test reads the same fresh file.
    std::unique_ptr<AppSettings> settings;

private slots:
    void init()
    {
        // Fixes the screen at 96 by 96 per inch so that sizes and fonts do not depend on the
        // machine; pagesFit replaces the first value with its own scaled one.
        ScreenInfo::SetOverride({96.0, 96.0});
        TestSettingsFile::Write();
        settings = std::make_unique<AppSettings>();
    }
    void cleanup()
    {
        // Windows closed during a test delete themselves through deferred deletes; running those
        // here lets them go while the settings object still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settings.reset();
        ScreenInfo::ClearOverride();
    }

    void feedingOrder_data()
    {
        QTest::addColumn<QString>("configured");
        QTest::addColumn<bool>("withTrainData");
        QTest::addColumn<QStringList>("calls");
        // Expected order: the grade from the train record, then BC from LocoBrakeCylinderBar's 4,
        // Main from HBL's 6, BP from HLL's 5 and ER from TrainBrakeCylinderBar's 3, then speed,
        // throttle with its maximum, reverser, effort, and Update last.
        const QStringList all = {"Grade 0.5", "BC 4",        "Main 6",      "BP 5",          "ER 3", "Speed 1.5",
                                 "Throttle 2 8", "Reverser 1", "Effort 7",   "Update"};
        QTest::newRow("every slot") << QString("all") << true << all;
        // Without a train record only the grade is missing; mid(1) drops it from the front of the
        // full list.
        QTest::newRow("no train data") << QString("all") << false << QStringList(all.mid(1));
        // With no slot configured a tick still sends the grade and Update.
        QTest::newRow("nothing configured") << QString() << true << QStringList{"Grade 0.5", "Update"};
        QTest::newRow("speed and effort only") << QString("speed effort") << true
                                               << QStringList{"Grade 0.5", "Speed 1.5", "Effort 7", "Update"};
    }
    void feedingOrder()
    {
        QFETCH(QString, configured);
        QFETCH(bool, withTrainData);
        QFETCH(QStringList, calls);
        LocoData loco;
        TrainData train;
        train.gradient = 0.5f;
        // Speed comes from the Speedometer slot, so 99 must never appear, while 1.5 does whenever
        // that slot is set.
        train.speed = 99;  // never fed as speed
        const bool all = configured == "all";
        if (all) {
            Configure(loco.TrainBrakeCylinderBar, 1, 3);
            Configure(loco.LocoBrakeCylinderBar, 2, 4);
            Configure(loco.HLL, 3, 5);
            Configure(loco.HBL, 4, 6);
            Configure(loco.Zugkraftvorwahl, 5, 2);
            loco.Zugkraftvorwahl.CtrlMax = 8;
            // 1.9 arrives as reverser position 1 because the value is cut toward zero, which
            // reverserTruncation checks case by case.
            Configure(loco.Reverser, 6, 1.9f);
        }
        if (all || configured.contains("speed"))
            Configure(loco.Speedometer, 7, 1.5f);
        if (all || configured.contains("effort"))
            Configure(loco.Beschleunigungsmesser, 8, 7);
        // The rows without train data pass a null train record.
        RecordingWindow window(settings.get(), withTrainData ? &train : nullptr, &loco);
        window.OnUpdateTimer();
        QCOMPARE(window.Recorder()->calls, calls);
    }

    void noLocoDataFeedsNothing()
    {
        TrainData train;
        // Without a loco record a tick makes no call at all, not even the grade from the train
        // record or Update.
        RecordingWindow window(settings.get(), &train, nullptr);
        window.OnUpdateTimer();
        QVERIFY(window.Recorder()->calls.isEmpty());
    }

    void effortScaling_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<int>("adjust");
        QTest::addColumn<int>("overMax");
        QTest::addColumn<int>("ctrlMax");
        QTest::addColumn<double>("effort");
        // The rows expect value × CtrolOverMax ÷ CtrlMax whenever adjust is 1 or 2 and CtrlMax is
        // not 0, and the plain value otherwise: 50 × 100 ÷ 200 = 25, 30 × 100 ÷ 60 = 50, 10 × 100
        // ÷ −20 = −50.
        QTest::newRow("unscaled") << 50.0f << 0 << 100 << 200 << 50.0;
        QTest::newRow("scaled") << 50.0f << 1 << 100 << 200 << 25.0;
        QTest::newRow("scaled negative") << -50.0f << 1 << 100 << 200 << -25.0;
        QTest::newRow("adjust 2 scales too") << 30.0f << 2 << 100 << 60 << 50.0;
        QTest::newRow("CtrlMax 0: unscaled") << 50.0f << 1 << 100 << 0 << 50.0;
        QTest::newRow("negative range") << 10.0f << 1 << 100 << -20 << -50.0;
        // 1e30 × 2147483647 ÷ 1 is far beyond any int, so this row expects the product in floating
        // point; the float 1e30f is widened to double before the expected value is formed.
        QTest::newRow("huge") << 1e30f << 1 << std::numeric_limits<int>::max() << 1 << double(1e30f) * 2147483647.0;
    }
    void effortScaling()
    {
        QFETCH(float, value);
        QFETCH(int, adjust);
        QFETCH(int, overMax);
        QFETCH(int, ctrlMax);
        QFETCH(double, effort);
        LocoData loco;
        Configure(loco.Beschleunigungsmesser, 8, value);
        loco.Beschleunigungsmesser.adjust = adjust;
        loco.Beschleunigungsmesser.CtrolOverMax = overMax;
        loco.Beschleunigungsmesser.CtrlMax = ctrlMax;
        // CtrlOverMin and CtrlMin play no part in the expected results; giving them unusual values
        // shows that.
        loco.Beschleunigungsmesser.CtrlOverMin = 777;  // never involved
        loco.Beschleunigungsmesser.CtrlMin = -5;
        TrainData train;
        RecordingWindow window(settings.get(), &train, &loco);
        window.OnUpdateTimer();
        // A relative tolerance of 1e-12 lets the huge row compare after float and double
        // arithmetic, where an exact match could fail.
        QVERIFY(qAbs(window.Recorder()->effort - effort) <= qAbs(effort) * 1e-12);
        // The tick must not write back into the slot; CtrlMin keeps the −5 set above.
        QCOMPARE(loco.Beschleunigungsmesser.CtrlMin, -5);
    }

    void reverserTruncation_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<int>("position");
        // The float is cut toward zero: 0.99 and 0.9 give 0, −1.5 gives −1 and 1.9 gives 1. NaN
        // and infinity give 0, and ±1e30 are held at the int limits instead of overflowing.
        QTest::newRow("0.99") << 0.99f << 0;
        QTest::newRow("0.9") << 0.9f << 0;
        QTest::newRow("-1.0") << -1.0f << -1;
        QTest::newRow("-1.5") << -1.5f << -1;
        QTest::newRow("1.9") << 1.9f << 1;
        QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << 0;
        QTest::newRow("infinite") << std::numeric_limits<float>::infinity() << 0;
        QTest::newRow("1e30") << 1e30f << std::numeric_limits<int>::max();
        QTest::newRow("-1e30") << -1e30f << std::numeric_limits<int>::min();
    }
    void reverserTruncation()
    {
        QFETCH(float, value);
        QFETCH(int, position);
        LocoData loco;
        Configure(loco.Reverser, 6, value);
        // With no train record the expected list holds only the reverser and Update.
        RecordingWindow window(settings.get(), nullptr, &loco);
        window.OnUpdateTimer();
        QCOMPARE(window.Recorder()->calls, QStringList({QString("Reverser %1").arg(position), "Update"}));
    }

    // The real ES44AC screen fed through the window: the float of the slot is compared as
    // the double it widens to at the notch thresholds.
    void realScreenFromSlots_data()
    {
        QTest::addColumn<float>("throttle");
        QTest::addColumn<QString>("notch");
        // Widened to double, 0.35f is about 0.3499999940 and stays under 0.35, while 0.6f, about
        // 0.6000000238, and 0.2f, about 0.2000000030, land just above theirs; each row records the
        // notch text that results.
        QTest::newRow("float 0.35 lies below 0.35") << 0.35f << "2";
        QTest::newRow("float 0.6 lies above 0.6") << 0.6f << "5";
        QTest::newRow("float 0.2 lies above 0.2") << 0.2f << "2";
        QTest::newRow("0") << 0.0f << "IDLE";
        QTest::newRow("1.4") << 1.4f << "8";
    }
    void realScreenFromSlots()
    {
        QFETCH(float, throttle);
        QFETCH(QString, notch);
        LocoData loco;
        TrainData train;
        // A gradient of 0.0123f is expected as "12.30%" on the slope label.
        train.gradient = 0.0123f;
        Configure(loco.Zugkraftvorwahl, 5, throttle);
        // HLL feeds the brake pipe label, where 89.5 is shown as "90".
        Configure(loco.HLL, 3, 89.5f);
        Configure(loco.Reverser, 6, -1.0f);
        // No factory lambda is given here, so the screen is a WidgetES44AC, as windowShape checks.
        WidgetMainUsDisplay window(settings.get(), &train, &loco, nullptr, {});
        window.OnUpdateTimer();
        QWidget* screen = window.Screen();
        QCOMPARE(screen->findChild<QLabel*>("label_throttle")->text(), notch);
        QCOMPARE(screen->findChild<QLabel*>("label_brake_bp")->text(), QString("90"));
        QCOMPARE(screen->findChild<QLabel*>("label_reverser")->text(), QString("REV"));
        QCOMPARE(screen->findChild<QLabel*>("label_slope")->text(), QString("12.30%"));
        // Unconfigured slots keep the form's texts.
        QCOMPARE(screen->findChild<QLabel*>("label_brake_er")->text(), QString("90"));
        QCOMPARE(screen->findChild<QLabel*>("label_MainReservoirPressure")->text(), QString("140"));
        QCOMPARE(screen->findChild<QLabel*>("label_LocoBrakeCylinderPressurePSI")->text(), QString("2"));
    }

    // Odd configurations: nothing crashes, integers come out safe.
    void oddValues_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("pressure");
        // On all four pressure labels NaN and both infinities come out as 0, ±1e30 as the int
        // limits, and −12.5 as −12.
        QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << "0";
        QTest::newRow("infinite") << std::numeric_limits<float>::infinity() << "0";
        QTest::newRow("-infinite") << -std::numeric_limits<float>::infinity() << "0";
        QTest::newRow("1e30") << 1e30f << QString::number(std::numeric_limits<int>::max());
        QTest::newRow("-1e30") << -1e30f << QString::number(std::numeric_limits<int>::min());
        QTest::newRow("negative") << -12.5f << "-12";
    }
    void oddValues()
    {
        QFETCH(float, value);
        QFETCH(QString, pressure);
        LocoData loco;
        TrainData train;
        // The same odd value goes into the gradient and into every slot, each slot with its own id
        // counting up from 1.
        train.gradient = value;
        int id = 1;
        for (VControllerBase* slot : {&loco.TrainBrakeCylinderBar, &loco.LocoBrakeCylinderBar, &loco.HLL, &loco.HBL,
                                      &loco.Zugkraftvorwahl, &loco.Reverser, &loco.Speedometer,
                                      &loco.Beschleunigungsmesser})
            Configure(*slot, id++, value);
        loco.Beschleunigungsmesser.adjust = 1;
        // CtrlMax 0 keeps the effort unscaled, as the "CtrlMax 0" row of effortScaling shows, so
        // the INT_MAX over-maximum never enters a product.
        loco.Beschleunigungsmesser.CtrlMax = 0;
        loco.Beschleunigungsmesser.CtrolOverMax = std::numeric_limits<int>::max();
        WidgetMainUsDisplay window(settings.get(), &train, &loco, nullptr, {});
        // Shown at a real size so that the pages are laid out and painted with these values, not
        // only set.
        window.resize(932, 770);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.OnUpdateTimer();
        QWidget* screen = window.Screen();
        for (const char* name : {"label_brake_er", "label_brake_bp", "label_MainReservoirPressure",
                                 "label_LocoBrakeCylinderPressurePSI"})
            QCOMPARE(screen->findChild<QLabel*>(name)->text(), pressure);
        // Painted with those values, on every page.
        auto* es44ac = static_cast<WidgetES44AC*>(screen);
        // After switching to the track page a second tick feeds it, and grab paints it; a null
        // pixmap fails the test.
        es44ac->ShowTrackMenu();
        window.OnUpdateTimer();
        QVERIFY(!window.grab().isNull());
    }

    void windowShape()
    {
        LocoData loco;
        TrainData train;
        WidgetMainUsDisplay window(settings.get(), &train, &loco, nullptr, {});
        // Black window background, and white for text in the disabled state.
        QCOMPARE(window.palette().color(QPalette::Active, QPalette::Window), QColor(Qt::black));
        QCOMPARE(window.palette().color(QPalette::Disabled, QPalette::WindowText), QColor(Qt::white));
        // Without a layout, the window itself keeps the screen at its size, which the resize at
        // the end checks.
        QVERIFY(!window.layout());
        QVERIFY(window.windowTitle().isEmpty());
        QCOMPARE(window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly),
                 QList<QWidget*>{window.Screen()});
        QVERIFY(qobject_cast<WidgetES44AC*>(window.Screen()));
        QVERIFY(window.UpdateTimer().isActive());
        // A tick every 200 ms, running from construction on.
        QCOMPARE(window.UpdateTimer().interval(), 200);
        // The screen follows the window's size.
        window.resize(640, 500);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.resize(700, 820);
        // QTRY because the screen follows the window's new size only after the resize has been
        // processed.
        QTRY_COMPARE(window.Screen()->size(), QSize(700, 820));
    }

    // Every page of the screen at the window's opening size (the screen's own) and at the least
    // size its screen's form needs (what the opener gives it as its minimum), with fonts scaled
    // by 1 and 1.5: no text cut, no two widgets over each other.
    void pagesFit_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("ratio");
        // 3 pages × 2 sizes × 2 font ratios make 12 rows.
        for (int page = 0; page < 3; ++page)
            for (const QSize& size : {QSize(), Minimum})
                for (double ratio : {1.0, 1.5})
                    QTest::newRow(qPrintable(QString("page %1 %2 %3").arg(page).arg(SizeName(size)).arg(ratio)))
                        << page << size << ratio;
    }
    void pagesFit()
    {
        QFETCH(int, page);
        QFETCH(QSize, size);
        QFETCH(double, ratio);
        // Only the first value is multiplied by the ratio, so a ratio of 1.5 gives 144 against 96.
        ScreenInfo::SetOverride({96.0 * ratio, 96.0});
        LocoData loco;
        TrainData train;
        WidgetMainUsDisplay window(settings.get(), &train, &loco, nullptr, {});
        auto* screen = qobject_cast<WidgetES44AC*>(window.Screen());
        QVERIFY(screen);
        // Page 0 is shown from the start; page 1 is the track menu and page 2 the track selection,
        // which the index of stackedWidget_content confirms below.
        if (page == 1)
            screen->ShowTrackMenu();
        else if (page == 2)
            screen->ShowTrackSelection();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Resized only after the window is exposed; the QTRY waits until the screen has caught up
        // with the new size.
        Resize(window, size);
        QTRY_COMPARE(window.Screen()->size(), window.size());
        QCOMPARE(screen->findChild<QStackedWidget*>("stackedWidget_content")->currentIndex(), page);
        // If LOKARION_SAVE_SCREENS names a folder, each row's picture is saved there under its
        // data tag.
        if (!qEnvironmentVariableIsEmpty("LOKARION_SAVE_SCREENS"))
            window.grab().save(qEnvironmentVariable("LOKARION_SAVE_SCREENS") + "/us_" + QTest::currentDataTag() + ".png");
        VERIFY_FORM_FITS(&window);
    }

    // The grade line of the track page lies inside its widget at the window's sizes, level or
    // sloping either way; at the window's opening and least size a grade of 1 % runs across the
    // whole width.
    void gradeLineOnTheTrackPage_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("grade");
        // 4 sizes × 4 grades make 16 rows; only the first two sizes are the window's own, which
        // must show the line in all five probes.
        for (const QSize& size : {QSize(), Minimum, QSize(800, 500), QSize(640, 480)})
            for (double grade : {0.0, 0.01, -0.01, -0.005}) {
                const QString tag = QString("%1 grade %2").arg(SizeName(size)).arg(grade);
                QTest::newRow(qPrintable(tag)) << size << grade;
            }
    }
    void gradeLineOnTheTrackPage()
    {
        QFETCH(QSize, size);
        QFETCH(double, grade);
        LocoData loco;
        TrainData train;
        WidgetMainUsDisplay window(settings.get(), &train, &loco, nullptr, {});
        auto* screen = qobject_cast<WidgetES44AC*>(window.Screen());
        screen->ShowTrackMenu();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Resize(window, size);
        QTRY_COMPARE(window.Screen()->size(), window.size());
        auto* track = screen->findChild<WidgetTrack*>("widget_track");
        QVERIFY(track && track->isVisible());
        // The grade is set on the track widget directly, not through a tick.
        track->SetGrade(grade);
        const QImage image = window.grab().toImage();
        // The track widget's rectangle in window coordinates, used to find it inside the grab of
        // the whole window.
        const QRect area(track->mapTo(&window, QPoint(0, 0)), track->size());
        QVERIFY2(area.height() > 20, qPrintable(QString("track widget %1 high").arg(area.height())));
        int probed = 0;
        // Five columns: near the left edge, at each quarter and near the right edge.
        for (int x : {2, area.width() / 4, area.width() / 2, area.width() * 3 / 4, area.width() - 3}) {
            // Four pixels per per mille, from the middle of the widget's height: a steep grade
            // leaves a low widget before its right edge.
            const double y = area.height() / 2 - grade * 4000 * x / area.width();
            // For example, a widget 400 wide and 100 high with grade 0.01 puts x = 397 at 50 −
            // 0.01 × 4000 × 397 ÷ 400 = 10.3, which lies inside; columns outside 1 to height − 2
            // are skipped, not failed.
            if (y < 1 || y > area.height() - 2)
                continue;
            ++probed;
            // WidgetImage::Brightest is asked at the expected point with 1, and the line must have
            // a red component above 100 there.
            const QColor probe = WidgetImage::Brightest(image, area.topLeft() + QPoint(x, qRound(y)), 1);
            QVERIFY2(probe.red() > 100, qPrintable(QString("no line at %1,%2 in %3x%4").arg(x).arg(y).arg(area.width()).arg(area.height())));
        }
        // Even at the other sizes, at least two columns must fall on the line inside the widget.
        QVERIFY2(probed >= 2, qPrintable(QString("line leaves the %1 pixel high widget at once").arg(area.height())));
        const bool ownSize = !size.isValid() || size == Minimum;
        if (ownSize)
            QVERIFY2(probed == 5, qPrintable(QString("line leaves the %1 pixel high widget").arg(area.height())));
    }

    // The timer feeds on its own, and a close stops it at once: destroyed() arrives during the
    // close, the window and the screen go afterwards and destroyed() arrives once more.
    void closing()
    {
        LocoData loco;
        TrainData train;
        // Made on the heap because a closed window deletes itself; the QPointers show when the
        // window and its screen are gone.
        auto* window = new RecordingWindow(settings.get(), &train, &loco);
        QPointer<RecordingWindow> guard(window);
        QPointer<WidgetMainUsBase> screen(window->Screen());
        window->show();
        // QTRY waits for the window's own timer to deliver a tick; OnUpdateTimer is never called
        // here.
        QTRY_VERIFY(window->Recorder()->calls.contains("Update"));
        // The spy is connected before the lambda, so it has already counted each emission when the
        // lambda runs and sees 1 on the first.
        QSignalSpy destroyed(window, SIGNAL(destroyed(QObject*)));
        bool screenThereAtSignal = false;
        connect(window, &QObject::destroyed, this, [&] {
            if (destroyed.size() == 1)
                screenThereAtSignal = screen;
        });
        window->close();
        // close emits destroyed once before any deletion, and the screen is still there at that
        // moment.
        QCOMPARE(destroyed.size(), 1);
        QVERIFY(screenThereAtSignal);
        // The window is still a live object here because its deletion is deferred.
        QVERIFY(!window->UpdateTimer().isActive());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);
        QVERIFY(!screen);
        // The second destroyed comes with the actual deletion.
        QCOMPARE(destroyed.size(), 2);
    }

    // Two windows side by side, each with its own timer and screen, reading one record.
    void twoWindowsShareTheRecords()
    {
        LocoData loco;
        TrainData train;
        // HBL feeds the main reservoir label, where 133.4 is shown as "133".
        Configure(loco.HBL, 4, 133.4f);
        // Closed windows delete themselves: made on the heap.
        QPointer<WidgetMainUsDisplay> first = new WidgetMainUsDisplay(settings.get(), &train, &loco, nullptr, {});
        // On the stack and never closed, so it lives until the end of the test.
        WidgetMainUsDisplay second(settings.get(), &train, &loco, nullptr, {});
        QVERIFY(first->Screen() != second.Screen());
        for (WidgetMainUsDisplay* window : {first.data(), &second})
            QTRY_COMPARE(window->Screen()->findChild<QLabel*>("label_MainReservoirPressure")->text(), QString("133"));
        first->close();
        // Written into the shared record after the first window closed; the second picks it up on
        // its next tick.
        loco.HBL.CtrlValue = 120;
        QTRY_COMPARE(second.Screen()->findChild<QLabel*>("label_MainReservoirPressure")->text(), QString("120"));
        QVERIFY(second.UpdateTimer().isActive());
        // The first window's deferred deletion runs once the event loop turns, which QTRY gives
        // it.
        QTRY_VERIFY(!first);
    }
};

LOKARION_TEST_MAIN(TestWidgetMainUsDisplay)
#include "tst_WidgetMainUsDisplay.moc"
