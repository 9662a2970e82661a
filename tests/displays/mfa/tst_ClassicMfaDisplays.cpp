/*
 * Exercises the classic multi-function displays of three loco series through their update calls,
 * with the loco configuration built in memory rather than read from a file. Window<Display> owns
 * the train data, a Config and a display whose own timer is stopped. Only Update() from the test
 * then moves it, and lamps, speedometer, effort gauge and LZB bar are found by name or type.
 * Config::Add sets a slot's value and appends it to configuredSlots, the list the displays walk,
 * so the order of Add calls is the walk order. Some tests post a zero-delay timer that fires while
 * a needle sweep runs the event loop, to see how a close or a reload in the middle of a walk is
 * handled.
 */
#include "AppSettings.h"
#include "ControlLight.h"
#include "LZBDisplayBR145.h"
#include "LocoData.h"
#include "Speedometer.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "WidgetImage.h"
#include "WidgetMFA_BR101.h"
#include "WidgetMFA_BR145.h"
#include "WidgetMFA_BR155.h"
#include "ZugkraftDisplayAnalog.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <limits>
#include <memory>

namespace {
using Member = VControllerBase LocoData::*;

// A loco configuration built in memory, as the file reader would leave it: each slot named
// in "the file" is listed in configuredSlots with its second id.
struct Config
{
    LocoData loco;

    // Gives the slot a controller id (tests pass -1 for none), a raw value, and secondId = 1000
    // plus its list position, so the third slot added gets 1002. Returns the slot so that a test
    // can set limits or adjust.
    VControllerBase& Add(Member member, float raw, int ctrlId = 1)
    {
        VControllerBase& slot = loco.*member;
        slot.CtrlID = ctrlId;
        slot.CtrlValue = raw;
        slot.secondId = 1000 + loco.configuredSlots.size();
        loco.configuredSlots.append(&slot);
        return slot;
    }
};

// A display whose own timer stays still, so that only the test's calls update it (a tick
// of the timer would otherwise run inside a needle sweep on a slow machine).
template <typename Display>
class Quiet : public Display
{
public:
    using Display::Display;
    // Stops the display's own update timer, so that only the test's Update calls change the
    // picture.
    void StopTimer() { this->updateTimer.stop(); }
};

template <typename Display>
struct Window
{
    // The display is given a pointer to this train data.
    TrainData train;
    Config config;
    // A QPointer, so it turns null if the display deletes itself after a close.
    QPointer<Quiet<Display>> display;

    // loco.Display picks the style and ConfigTyp the family. Both are set before SetLocoData hands
    // the loco to the display.
    explicit Window(int displayNumber = 1, int configTyp = -1)
    {
        config.loco.Display = displayNumber;
        config.loco.ConfigTyp = configTyp;
        display = new Quiet<Display>(nullptr, &train);
        display->StopTimer();
        display->show();
        display->SetLocoData(&config.loco);
    }
    // Deleting through data() does nothing if the display is already gone.
    ~Window() { delete display.data(); }

    // Runs the timer slot as a tick would, which is the path the displays take in use.
    void Update() { display->OnUpdateSecondTimer(); }
    template <typename T>
    T* Child(const char* name) const
    {
        // The template keyword is needed because the type of display depends on Display.
        T* child = display->template findChild<T*>(name);
        // qFatal aborts at once, so a renamed child is reported by name instead of failing later
        // on a null pointer.
        if (!child)
            qFatal("no %s", name);
        return child;
    }
    ControlLight* Lamp(const char* name) const { return Child<ControlLight>(name); }
    Speedometer* Speed() const { return Child<Speedometer>("widget_speed"); }
    ZugkraftDisplayAnalog* Gauge() const { return Child<ZugkraftDisplayAnalog>("widget_traktion"); }
    LZBDisplayBR145* Lzb() const
    {
        // Found by type, not name; it may return null.
        auto* lzb = display->template findChild<LZBDisplayBR145*>();
        return lzb;
    }
};

// The pixel of a lamp near its left edge at half height: inside both shapes, clear of the
// centred caption.
QColor LampPixel(QWidget& window, ControlLight* lamp)
{
    // Maps a point in the lamp's own coordinates to window coordinates and scales it by the device
    // pixel ratio, since the grabbed image is in device pixels. Example: a 60 × 30 lamp is sampled
    // at (10, 15).
    const QImage image = window.grab().toImage();
    const QPoint inner = lamp->mapTo(&window, QPoint(lamp->width() / 6, lamp->height() / 2));
    return image.pixelColor(inner * image.devicePixelRatio());
}

QColor Dimmed(const QColor& color)
{
    // A dark lamp is its off colour under black of alpha 150.
    const auto channel = [](int value) { return (value * 105 + 127) / 255; };
    return QColor(channel(color.red()), channel(color.green()), channel(color.blue()));
}
}

class TestClassicMfaDisplays : public QObject
{
    Q_OBJECT

private slots:
    // A fresh settings file before each test.
    void init() { TestSettingsFile::Write(); }
    // Deletes closed displays that are waiting on deferred deletion, so none outlive their test.
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void tickWithoutRecords()
    {
        // No train data: nothing at all; no configuration: only the train-data speed.
        auto* display = new WidgetMFA_BR145(nullptr, nullptr);
        display->UpdateDisplay();
        QCOMPARE(display->findChild<Speedometer*>("widget_speed")->speed(), 0.0f);
        delete display;
        TrainData train;
        train.speed = 50;
        WidgetMFA_BR101 br101(nullptr, &train);
        // A stack object must not be deleted by Qt when the window closes.
        br101.setAttribute(Qt::WA_DeleteOnClose, false);
        br101.UpdateDisplay();
        // The expected speed is the train-data speed times 1.60934; 50 gives about 80.47.
        QCOMPARE(br101.findChild<Speedometer*>("widget_speed")->speed(), float(50 * 1.60934));
    }

    void mainSwitchLamp_data()
    {
        QTest::addColumn<float>("raw");
        QTest::addColumn<bool>("lit");
        // Values below 1, zero and NaN all light the lamp; only 1.0 turns it off.
        QTest::newRow("0.999") << 0.999f << true;
        QTest::newRow("1.0") << 1.0f << false;
        QTest::newRow("0") << 0.0f << true;
        QTest::newRow("nan") << std::numeric_limits<float>::quiet_NaN() << true;
    }
    void mainSwitchLamp()
    {
        QFETCH(float, raw);
        QFETCH(bool, lit);
        Window<WidgetMFA_BR145> br145;
        Window<WidgetMFA_BR101> br101;
        // The BR 155 display is built with display number 12.
        Window<WidgetMFA_BR155> br155(12);
        br145.config.Add(&LocoData::Hauptschalter, raw);
        br101.config.Add(&LocoData::Hauptschalter, raw);
        br155.config.Add(&LocoData::Hauptschalter, raw);
        br145.Update();
        br101.Update();
        br155.Update();
        QCOMPARE(br145.Lamp("label_hauptschalter")->isOn(), lit);
        QCOMPARE(br101.Lamp("label_hauptschalter")->isOn(), lit);
        QCOMPARE(br155.Lamp("label_hauptschalter")->isOn(), lit);
        // By pixels too: the on colour, or the off colour dimmed.
        const QColor on(40, 40, 40);
        // Off is the dimmed off colour, which for black is black again.
        COMPARE_COLOR_NEAR(LampPixel(*br145.display, br145.Lamp("label_hauptschalter")), lit ? on : Dimmed(Qt::black));
    }

    void lampPixelsAtComputedPoints()
    {
        // Display 2 gives round lamps, so the sample point lies inside an ellipse.
        Window<WidgetMFA_BR145> window(2);
        window.config.Add(&LocoData::Sifa_Weg, 1);
        window.Update();
        ControlLight* sifa = window.Lamp("label_sifa");
        QVERIFY(sifa->isOn() && sifa->isRound());
        COMPARE_COLOR_NEAR(LampPixel(*window.display, sifa), QColor(231, 211, 165));
        // Outside the ellipse, in the lamp's corner, the window shows through.
        const QImage image = window.display->grab().toImage();
        // The lamp's top-left corner lies outside the ellipse.
        COMPARE_COLOR_NEAR(image.pixelColor(sifa->mapTo(window.display, QPoint(0, 0))), QColor(11, 11, 11));
        window.config.loco.Sifa_Weg.CtrlValue = 0;
        window.Update();
        // Off shows the off colour dimmed.
        COMPARE_COLOR_NEAR(LampPixel(*window.display, sifa), Dimmed(QColor(112, 128, 148)));
    }

    void br145PzbByFamily_data()
    {
        QTest::addColumn<int>("configTyp");
        QTest::addColumn<float>("pzb85");
        QTest::addColumn<QString>("lit");
        // The rows list the lit lamps in the order of the loop below, joined by commas. The family
        // numbers 5, 3, 6 and 4 are taken as the rows name them.
        QTest::newRow("HRQ category 2") << 5 << 2.0f << "label_pzb_70";
        QTest::newRow("HRQ category 1") << 5 << 1.0f << "label_pzb_85";
        QTest::newRow("HRQ category 3") << 5 << 3.0f << "label_pzb_55";
        QTest::newRow("DTG exactly 1") << 3 << 1.0f << "label_pzb_85,label_pzb_befehl40";
        // Under 1 the 85 lamp stays off in this family.
        QTest::newRow("DTG 0.99") << 3 << 0.99f << "label_pzb_befehl40";
        QTest::newRow("RSC 1.7") << 6 << 1.7f << "label_pzb_85,label_pzb_befehl40";
        QTest::newRow("other family") << 4 << 1.0f << "";
    }
    void br145PzbByFamily()
    {
        QFETCH(int, configTyp);
        QFETCH(float, pzb85);
        QFETCH(QString, lit);
        Window<WidgetMFA_BR145> window(1, configTyp);
        window.config.Add(&LocoData::PZB85, pzb85);
        // Befehl40 is set in every row, yet it is lit only in the families whose rows name it.
        window.config.Add(&LocoData::PZBBefehl40, 1);
        window.config.Add(&LocoData::PZB_State, 0);
        window.Update();
        QStringList on;
        for (const char* name : {"label_pzb_85", "label_pzb_70", "label_pzb_55", "label_pzb_befehl40",
                                 "label_pzb_500hz", "label_pzb_1000hz"})
            if (window.Lamp(name)->isOn())
                on << name;
        QCOMPARE(on.join(','), lit);
    }

    void br145HrqFrequency()
    {
        Window<WidgetMFA_BR145> window(1, 5);
        // 2.9 lights the 500 Hz lamp and 1 the 1000 Hz lamp, in the family numbered 5.
        window.config.Add(&LocoData::PZB_State, 2.9f);
        window.Update();
        QVERIFY(window.Lamp("label_pzb_500hz")->isOn());
        QVERIFY(!window.Lamp("label_pzb_1000hz")->isOn());
        window.config.loco.PZB_State.CtrlValue = 1;
        window.Update();
        QVERIFY(!window.Lamp("label_pzb_500hz")->isOn());
        QVERIFY(window.Lamp("label_pzb_1000hz")->isOn());
    }

    void br145LzbSpeedDtg_data()
    {
        QTest::addColumn<float>("raw");
        QTest::addColumn<int>("target");
        // 159.5 is rounded to 160; negative and infinite values show 0, both as the marker and as
        // the digits.
        QTest::newRow("159.5") << 159.5f << 160;
        QTest::newRow("-0.5") << -0.5f << 0;
        QTest::newRow("inf") << std::numeric_limits<float>::infinity() << 0;
    }
    void br145LzbSpeedDtg()
    {
        QFETCH(float, raw);
        QFETCH(int, target);
        Window<WidgetMFA_BR145> window(1, 3);
        window.config.Add(&LocoData::LZBSpeed, raw);
        window.Update();
        QCOMPARE(window.Speed()->targetMarker(), target);
        QCOMPARE(window.Speed()->vsollDigits(), target);
    }

    void br145RscBlock()
    {
        // Without LZBPanelStatus only the first of S, G, Ende with a controller is set.
        Window<WidgetMFA_BR145> window(1, 6);
        window.config.Add(&LocoData::LZB_ML_S, 1);
        window.config.Add(&LocoData::LZB_ML_G, 1);
        window.config.Add(&LocoData::LZBDistance, 12345.6f);
        window.Update();
        QVERIFY(window.Lamp("label_light_s")->isOn());
        // Compared with GetLzbLampG instead of a fixed value.
        QCOMPARE(window.Lamp("label_light_g")->isOn(), window.config.loco.GetLzbLampG() != 0);
        // 12345.6 shows 0, while 9999.9 shows 9999: the digits are cut off, not rounded.
        QCOMPARE(window.Lzb()->distanceValue(), 0);
        window.config.loco.LZBDistance.CtrlValue = 9999.9f;
        window.Update();
        QCOMPARE(window.Lzb()->distanceValue(), 9999);
    }

    void br145AfbInRscFamily()
    {
        Window<WidgetMFA_BR145> window(1, 6);
        window.config.Add(&LocoData::AFB_Active, 1);
        // No controller id, yet the entry is still walked.
        window.config.Add(&LocoData::Vsollsteller, 100.9f, -1);
        window.Update();
        QVERIFY(window.Speed()->isDigitBoxVisible());
        // The Vsollsteller entry after AFB_Active sets the rounded digits last.
        QCOMPARE(window.Speed()->vsollDigits(), 101);
        // With the entries swapped, AFB_Active now comes last, and 100.9 shows as 100 instead of
        // 101.
        window.config.loco.configuredSlots.swapItemsAt(0, 1);
        window.Update();
        QCOMPARE(window.Speed()->vsollDigits(), 100);
    }

    void effortGaugeCompletesMinimum()
    {
        Window<WidgetMFA_BR145> window;
        // Raw -60 with adjust, a maximum of 300 and an over-minimum of -150: the missing minimum
        // is filled with -300, the gauge shows -30, and its range is -150 to 0.
        VControllerBase& slot = window.config.Add(&LocoData::Beschleunigungsmesser, -60);
        slot.adjust = 1;
        slot.CtrlMax = 300;
        slot.CtrlOverMin = -150;
        window.Update();
        QCOMPARE(window.config.loco.Beschleunigungsmesser.CtrlMin, -300);
        QCOMPARE(window.Gauge()->value(), -30);
        QCOMPARE(window.Gauge()->minimum(), -150);
        QCOMPARE(window.Gauge()->maximum(), 0);
    }

    void speedFromSlot()
    {
        // A named Speedometer slot, even without controller, replaces the train-data speed.
        Window<WidgetMFA_BR145> window;
        window.train.speed = 10;
        // A slot without a controller still replaces the train speed of 10.
        VControllerBase& slot = window.config.Add(&LocoData::Speedometer, 42, -1);
        slot.CtrlMax = 200;
        window.Update();
        QCOMPARE(window.Speed()->speed(), 42.0f);
        QCOMPARE(window.Speed()->maxSpeed(), 200);
        // With the list emptied and the train speed raised to 60, the last slot value of 42 stays
        // on the speedometer.
        window.config.loco.configuredSlots.clear();
        window.train.speed = 60;
        window.Update();
        QCOMPARE(window.Speed()->speed(), 42.0f);
    }

    void setSpeedControllerBlinks()
    {
        Window<WidgetMFA_BR145> window;
        window.config.Add(&LocoData::Vsollsteller, 80);
        QList<bool> visible;
        for (int i = 0; i < 4; ++i) {
            window.Update();
            visible << window.Speed()->isVsollMarkerVisible();
        }
        // A nonzero value makes the marker alternate between updates, starting hidden.
        QCOMPARE(visible, (QList<bool>{false, true, false, true}));
        // At 0 the marker stays hidden over three updates.
        window.config.loco.Vsollsteller.CtrlValue = 0;
        window.Update();
        window.Update();
        window.Update();
        QVERIFY(!window.Speed()->isVsollMarkerVisible());
    }

    void styleByDisplay_data()
    {
        QTest::addColumn<int>("display");
        QTest::addColumn<bool>("round");
        QTest::addColumn<QPoint>("labelSteps");
        QTest::addColumn<QColor>("gaugeFace");
        // Style per display number: round lamps, gauge label steps and gauge face colour.
        QTest::newRow("1") << 1 << false << QPoint(50, 20) << QColor(11, 11, 11);
        QTest::newRow("2") << 2 << true << QPoint(50, 20) << QColor(11, 11, 11);
        QTest::newRow("3") << 3 << true << QPoint(50, 50) << QColor(11, 11, 11);
        QTest::newRow("4") << 4 << true << QPoint(50, 100) << QColor(200, 200, 200);
        QTest::newRow("12") << 12 << false << QPoint(50, 50) << QColor(11, 11, 11);
    }
    void styleByDisplay()
    {
        QFETCH(int, display);
        QFETCH(bool, round);
        QFETCH(QPoint, labelSteps);
        QFETCH(QColor, gaugeFace);
        Window<WidgetMFA_BR145> window(display);
        window.Update();
        QCOMPARE(window.Lamp("label_light_b")->isRound(), round);
        QCOMPARE(window.Lamp("label_oben_4")->isRound(), round);
        QCOMPARE(window.Gauge()->labelSteps(), labelSteps);
        QCOMPARE(window.Gauge()->faceColor(), gaugeFace);
        // These values stay the same for every style.
        QCOMPARE(window.Gauge()->minimum(), -150);
        QCOMPARE(window.Speed()->maxSpeed(), 160);
        QVERIFY(window.Speed()->isSpeedTextVisible());
        QCOMPARE(window.Lamp("label_pzb_500hz")->isOn(), false);
    }

    void styleChangeFrom4To2()
    {
        Window<WidgetMFA_BR145> window(4);
        window.Update();
        QCOMPARE(window.Speed()->faceColor(), QColor(200, 200, 200));
        // Only the display number changes, and the next update applies the new style.
        window.config.loco.Display = 2;
        window.Update();
        // The gauge returns to the window colour, the speedometer keeps its light face.
        QCOMPARE(window.Gauge()->faceColor(), QColor(11, 11, 11));
        QCOMPARE(window.Gauge()->labelSteps(), QPoint(50, 20));
        QCOMPARE(window.Speed()->faceColor(), QColor(200, 200, 200));
        QVERIFY(window.Lamp("label_sifa")->isRound());
    }

    void br101VrDistance_data()
    {
        QTest::addColumn<float>("distance");
        QTest::addColumn<float>("hundreds");
        QTest::addColumn<float>("bar");
        QTest::addColumn<int>("expected");
        // The distance input of 2.5 reads as 2500; 25 reads as 0; a nonzero bar value of 12.34
        // gives 1234 and wins over the distance; hundreds of 3 added to 2 give 2300.
        QTest::newRow("2.5 km") << 2.5f << -1.0f << 0.0f << 2500;
        QTest::newRow("25 is not below 10") << 25.0f << -1.0f << 0.0f << 0;
        QTest::newRow("bar wins") << 2.5f << 3.0f << 12.34f << 1234;
        QTest::newRow("with hundreds") << 2.0f << 3.0f << 0.0f << 2300;
    }
    void br101VrDistance()
    {
        QFETCH(float, distance);
        QFETCH(float, hundreds);
        QFETCH(float, bar);
        Window<WidgetMFA_BR101> window(1, 2);
        window.config.Add(&LocoData::LZBDistance, distance);
        // A negative hundreds value in the data means no such slot is added.
        if (hundreds >= 0)
            window.config.Add(&LocoData::LZBDistance_100, hundreds);
        window.config.Add(&LocoData::LZBBalken, bar);
        window.Update();
        QTEST(window.Lzb()->distanceValue(), "expected");
    }

    void br101TrainBusLamp()
    {
        Window<WidgetMFA_BR101> window;
        // 0 lights the lamp and 1 turns it off.
        window.config.Add(&LocoData::Zugsammelschiene, 0);
        window.Update();
        QVERIFY(window.Lamp("label_zugsammelschiene")->isOn());
        window.config.loco.Zugsammelschiene.CtrlValue = 1;
        window.Update();
        QVERIFY(!window.Lamp("label_zugsammelschiene")->isOn());
        // Without a controller the lamp is never touched.
        window.config.loco.Zugsammelschiene.CtrlID = -1;
        window.config.loco.Zugsammelschiene.CtrlValue = 0;
        window.Update();
        QVERIFY(!window.Lamp("label_zugsammelschiene")->isOn());
    }

    void br101TargetDigits()
    {
        Window<WidgetMFA_BR101> window;
        window.config.Add(&LocoData::LZBTargetSpeed, 0);
        // 120.7 shows as 120 digits: cut off, where the LZB target speed on the BR 155 rounds
        // 159.5 to 160.
        window.config.Add(&LocoData::SpeedometerVsoll, 120.7f);
        window.Update();
        QCOMPARE(window.Speed()->targetDigits(), 120);

        Window<WidgetMFA_BR101> digits;
        // The target speed has no controller, so the hundreds, tens and ones digits 1, 2 and 5
        // give 125.
        digits.config.Add(&LocoData::LZBTargetSpeed, 0, -1);
        digits.config.Add(&LocoData::LZBTargetSpeedH, 1);
        digits.config.Add(&LocoData::LZBTargetSpeedZ, 2);
        digits.config.Add(&LocoData::LZBTargetSpeedE, 5);
        digits.Update();
        QCOMPARE(digits.Speed()->targetDigits(), 125);
    }

    void br101AfbWithoutControllerTouchesNothing()
    {
        Window<WidgetMFA_BR101> window(3);
        // The AFB slot has no controller id.
        window.config.Add(&LocoData::AFB_Active, 1, -1);
        window.Update();
        // The test hides the digit box itself; an update without a controller must not show it
        // again.
        window.Speed()->setDigitBoxVisible(false);
        window.Update();
        QVERIFY(!window.Speed()->isDigitBoxVisible());
        QVERIFY(!window.Speed()->isVsollMarkerVisible());
        // With a controller id the same value shows both the box and the marker.
        window.config.loco.AFB_Active.CtrlID = 4;
        window.Update();
        QVERIFY(window.Speed()->isDigitBoxVisible());
        QVERIFY(window.Speed()->isVsollMarkerVisible());
    }

    void br101PanelLampLosesToUeSlot()
    {
        Window<WidgetMFA_BR101> window;
        // The panel status activates the bar, while the UE slot at 0 keeps the UE lamp off.
        window.config.Add(&LocoData::LZBPanelStatus, 1);
        window.config.Add(&LocoData::LZB_ML_UE, 0);
        window.Update();
        QVERIFY(!window.Lamp("label_light_ue")->isOn());
        QVERIFY(window.Lzb()->isActive());
    }

    void br101Look()
    {
        Window<WidgetMFA_BR101> window(2);
        // This loco name with display 2 gives the red high-braking lamp and needle style 1.
        window.config.loco.Loconame = "DB BR 101";
        window.config.Add(&LocoData::HoheAbbremsung, 1);
        window.Update();
        QVERIFY(window.Lamp("label_light_s")->isRound());
        QCOMPARE(window.Gauge()->labelSteps(), QPoint(50, 20));
        QCOMPARE(window.Gauge()->tickSteps(), QPoint(10, 5));
        QCOMPARE(window.Speed()->needleStyle(), 1);
        QCOMPARE(window.Gauge()->gaugeStyle(), 1);
        QVERIFY(!window.Speed()->isSpeedTextVisible());
        ControlLight* lamp = window.Lamp("label_hohe_abbremsung");
        QVERIFY(lamp->isOn());
        COMPARE_COLOR_NEAR(LampPixel(*window.display, lamp), QColor(255, 0, 0));
        // Another loco's configuration: panel colours again, the needles stay.
        window.config.loco.Loconame = "DB BR 145";
        window.config.loco.Display = 1;
        window.Update();
        COMPARE_COLOR_NEAR(LampPixel(*window.display, lamp), QColor(40, 40, 40));
        QCOMPARE(window.Speed()->needleStyle(), 1);
    }

    void br155Preselection()
    {
        Window<WidgetMFA_BR155> window(12);
        auto* first = window.template Child<QLabel>("label_traktion0");
        auto* second = window.template Child<QLabel>("label_traktion1");
        // Before any update both digits read "0".
        QCOMPARE(first->text() + second->text(), QString("00"));
        window.config.Add(&LocoData::Zugkraftvorwahl, 45);
        window.Update();
        QCOMPARE(first->text(), QString("4"));
        QCOMPARE(second->text(), QString("5"));
        // -3 puts a "-" in the first place and 3 in the second.
        window.config.loco.Zugkraftvorwahl.CtrlValue = -3;
        window.Update();
        QCOMPARE(first->text() + "|" + second->text(), QString("-|3"));
    }

    void br155Gauge()
    {
        Window<WidgetMFA_BR155> window(12);
        // With adjust, maximum 100 and over-maximum 100, raw 29 shows 28 as both value and
        // setpoint.
        VControllerBase& slot = window.config.Add(&LocoData::Beschleunigungsmesser, 29);
        slot.adjust = 1;
        slot.CtrlMax = 100;
        slot.CtrolOverMax = 100;
        window.Update();
        QCOMPARE(window.Gauge()->value(), 28);
        QCOMPARE(window.Gauge()->setpointValue(), 28);
        QCOMPARE(window.Gauge()->maximum(), 100);
        // With no over-maximum and a minimum of -40, the range becomes -40 to 100 and the value
        // shows 0.
        slot.CtrolOverMax = 0;
        slot.CtrlMin = -40;
        window.Update();
        QCOMPARE(window.Gauge()->minimum(), -40);
        QCOMPARE(window.Gauge()->maximum(), 100);
        QCOMPARE(window.Gauge()->value(), 0);
    }

    void br155StyleAndLzb()
    {
        Window<WidgetMFA_BR155> window(13);
        window.Update();
        QVERIFY(!window.Lamp("label_sifa")->isRound());
        QCOMPARE(window.Gauge()->labelSteps(), QPoint(50, 20));
        QCOMPARE(window.Gauge()->tickSteps(), QPoint(10, 5));
        // No LZBPanelStatus: lamp off, bar inactive, no marker, and no digit box although
        // the style shows it.
        QVERIFY(!window.Lamp("label_light_ue")->isOn());
        QVERIFY(!window.Lzb()->isActive());
        QVERIFY(!window.Speed()->isTargetMarkerVisible());
        QVERIFY(!window.Speed()->isDigitBoxVisible());
        // 159.5 shows 160 target digits.
        window.config.Add(&LocoData::LZBTargetSpeed, 159.5f);
        window.Update();
        QCOMPARE(window.Speed()->targetDigits(), 160);
        // Display 4 on BR 155 gives round lamps, the light speedometer face and the speed text.
        window.config.loco.Display = 4;
        window.Update();
        QVERIFY(window.Lamp("label_sifa")->isRound());
        QCOMPARE(window.Speed()->faceColor(), QColor(200, 200, 200));
        QVERIFY(window.Speed()->isSpeedTextVisible());
    }

    // A close from a posted event while the speedometer's needle steps: the walk stops after
    // that call, nothing after it runs, and the window goes once the tick has returned.
    void closeDuringNeedleSweep_data()
    {
        QTest::addColumn<bool>("fromTimerSlot");
        QTest::newRow("tick") << true;
        QTest::newRow("update called directly") << false;
    }
    void closeDuringNeedleSweep()
    {
        QFETCH(bool, fromTimerSlot);
        TestSettingsFile::Write();
        // Real settings, so the close can store the window geometry checked below.
        AppSettings settings;
        TrainData train;
        Config config;
        config.loco.Display = 1;
        // 150 of a possible 160: the needle must step up from 0, and the event loop runs during
        // the steps, which fires the timer set below.
        VControllerBase& speed = config.Add(&LocoData::Speedometer, 150);
        speed.CtrlMax = 160;
        // Added after the speed slot. Value 0 would light the main-switch lamp, so a dark lamp
        // later shows that the walk stopped.
        config.Add(&LocoData::Hauptschalter, 0);
        QPointer<Quiet<WidgetMFA_BR145>> display = new Quiet<WidgetMFA_BR145>(&settings, &train);
        display->StopTimer();
        display->show();
        display->SetLocoData(&config.loco);
        ControlLight* lamp = display->findChild<ControlLight*>("label_hauptschalter");
        QVERIFY(!lamp->isOn());
        bool closedDuringSweep = false;
        // The display is the timer's context, so the call is dropped if the display is gone. It
        // records whether the needle was still short of 150 when the close came.
        QTimer::singleShot(0, display, [&] {
            closedDuringSweep = display->findChild<Speedometer*>("widget_speed")->speed() < 150;
            display->close();
        });
        if (fromTimerSlot)
            display->OnUpdateSecondTimer();
        else
            display->UpdateDisplay();
        QVERIFY(closedDuringSweep);
        // The display still exists: deletion waits until the update has returned.
        QVERIFY(display);
        QVERIFY(display->IsClosing());
        QVERIFY(!display->isVisible());
        QVERIFY(!lamp->isOn());  // the entry after the interrupted one did not run
        QVERIFY(!settings.GetWindowGeometry("MFA").isEmpty());
        display->OnUpdateSecondTimer();  // a late tick does nothing
        QVERIFY(!lamp->isOn());
        // Processing deferred deletes removes the display, and the QPointer turns null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!display);
    }

    // Another configuration loaded while a needle steps: the walk finishes the list it began
    // with; the new list acts at the next tick.
    void slotsReloadedDuringWalk()
    {
        Window<WidgetMFA_BR145> window;
        VControllerBase& speed = window.config.Add(&LocoData::Speedometer, 100);
        speed.CtrlMax = 160;
        window.config.Add(&LocoData::Hauptschalter, 0);
        LocoData& loco = window.config.loco;
        // The lambda leaves configuredSlots holding Sifa_Weg alone, with a controller and value 1.
        QTimer::singleShot(0, window.display, [&loco] {
            loco.configuredSlots.clear();
            loco.configuredSlots.squeeze();
            loco.Sifa_Weg.CtrlID = 3;
            loco.Sifa_Weg.CtrlValue = 1;
            loco.configuredSlots.append(&loco.Sifa_Weg);
        });
        window.Update();
        // The main-switch lamp from the old list is lit and Sifa from the new list is not.
        QVERIFY(window.Lamp("label_hauptschalter")->isOn());
        QVERIFY(!window.Lamp("label_sifa")->isOn());
        // The next update walks the new list.
        window.Update();
        QVERIFY(window.Lamp("label_sifa")->isOn());
    }

    void badValuesGiveADefinedPicture()
    {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float inf = std::numeric_limits<float>::infinity();
        Window<WidgetMFA_BR145> br145(1, 6);
        Window<WidgetMFA_BR101> br101(2, 2);
        Window<WidgetMFA_BR155> br155(12, 6);
        // A NaN, an infinite and a huge negative train speed, one per display.
        br145.train.speed = nan;
        br101.train.speed = inf;
        br155.train.speed = -1e30f;
        for (Config* config : {&br145.config, &br101.config, &br155.config}) {
            for (Member member : {&LocoData::Beschleunigungsmesser, &LocoData::Zugkraftvorwahl,
                                  &LocoData::LZBDistance, &LocoData::LZBTargetSpeed, &LocoData::Vsollsteller,
                                  &LocoData::LZBTargetSpeedH, &LocoData::LZBBalken})
                config->Add(member, nan).adjust = 1;
            VControllerBase& huge = config->Add(&LocoData::Speedometer, inf);
            // Integer extremes as over-limits for an infinite speed.
            huge.CtrlOverMin = std::numeric_limits<int>::min();
            huge.CtrolOverMax = std::numeric_limits<int>::max();
            config->Add(&LocoData::AFB_Active, -inf).adjust = 1;
        }
        br145.Update();
        br101.Update();
        br155.Update();
        // Every gauge settles at 0 despite the NaN values.
        for (ZugkraftDisplayAnalog* gauge : {br145.Gauge(), br101.Gauge(), br155.Gauge()})
            QCOMPARE(gauge->value(), 0);
        QCOMPARE(br145.Speed()->speed(), 0.0f);
        // The BR 101 speedometer takes the largest int as its maximum.
        QCOMPARE(br101.Speed()->maxSpeed(), std::numeric_limits<int>::max());
        QCOMPARE(br155.template Child<QLabel>("label_traktion0")->text(), QString("0"));
        QCOMPARE(br101.Lzb()->distanceValue(), 0);
    }
};

LOKARION_TEST_MAIN(TestClassicMfaDisplays)
#include "tst_ClassicMfaDisplays.moc"
