/*
 * Tests Speedometer in two ways: its static geometry helpers (angles, tick and number layout, step
 * counts, digit text) are called directly with no widget, and real dials are rendered off-screen
 * with WidgetImage::Render and probed pixel by pixel at polar positions. The stepping tests show a
 * dial in an exposed window and attach a PaintSpy that records dial.speed() at each paint. They
 * compare the recorded list right after setSpeed returns, so they expect every half-km/h step to
 * be painted within that call, with the event loop running between steps.
 */
#include "PaintSpy.h"
#include "Speedometer.h"
#include "TestMain.h"
#include "WidgetImage.h"

#include <QPointer>
#include <QTimer>
#include <limits>

using WidgetImage::Polar;
using WidgetImage::Render;

class TestSpeedometer : public QObject
{
    Q_OBJECT
private slots:
    void angles_data();
    void angles();
    void ticks_data();
    void ticks();
    void numbers_data();
    void numbers();
    void stepCount_data();
    void stepCount();
    void digitText_data();
    void digitText();

    void steppingPaintsEachHalfKmh_data();
    void steppingPaintsEachHalfKmh();
    void shownSpeedDoesNothing_data();
    void shownSpeedDoesNothing();
    void hugeChangeStepsAcrossTheScaleOnly();
    void deletedDuringStepping();
    void laterSpeedTakesOverASweep();
    void maximumBelow20IsRefused();

    void needleAndFace_data();
    void needleAndFace();
    void style1Needle();
    void markers();
    void lastTickOfAnUnevenMaximum();
    void digitBoxColors();
    void digitBoxLiesOverTheNeedle();
    void dimming();
    void degenerateScaleStepPaints();
};

namespace {
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kFill(0, 128, 0);
// The centre of a 400 x 400 render; the tests use it with scale 1.
const QPointF kCentre(200, 200);

// Shows the dial in a window of its own and waits until it can paint.
void ShowAndExpose(QWidget& widget)
{
    // QVERIFY returns only from this helper when it fails, so a caller goes on with an unexposed
    // window.
    widget.resize(200, 200);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
}
}

void TestSpeedometer::angles_data()
{
    QTest::addColumn<double>("speed");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<double>("needle");
    QTest::addColumn<int>("marker");
    // The scale spans 280 degrees from -140 to 140 over 0..maximum. For 100 of 240, 100 * 280 /
    // 240 - 140 = -23.33, so the needle is at -23.33 and the marker truncates to -23.
    QTest::newRow("zero point") << 0.0 << 240 << -140.0 << -140;
    QTest::newRow("middle") << 120.0 << 240 << 0.0 << 0;
    QTest::newRow("end") << 240.0 << 240 << 140.0 << 140;
    QTest::newRow("marker truncates") << 100.0 << 240 << 100 * 280 / 240.0 - 140 << -23;
    QTest::newRow("marker truncates toward zero") << 200.0 << 240 << 200 * 280 / 240.0 - 140 << 93;
    // Nothing clamps the angle: 300 * 280 / 240 - 140 = 210.
    QTest::newRow("beyond the end") << 300.0 << 240 << 210.0 << 210;
}

void TestSpeedometer::angles()
{
    QFETCH(double, speed);
    QFETCH(int, maximum);
    QTEST(Speedometer::NeedleAngle(speed, maximum), "needle");
    QTEST(Speedometer::MarkerAngle(int(speed), maximum), "marker");
}

void TestSpeedometer::ticks_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("lastAngle");
    // One tick per 5 km/h: 240 / 5 + 1 = 49.
    QTest::newRow("240") << 240 << 49 << 140.0;
    // 163 / 5 = 32.6 steps share the 280 degrees, so tick 32 lands at about 134.85, short of 140.
    QTest::newRow("163 falls short of the end") << 163 << 33 << -140 + 32 * 280 / 32.6;
    // The count is capped at 10000. The -1 angle tells ticks() to skip the angle check.
    QTest::newRow("huge maximum is bounded") << std::numeric_limits<int>::max() << 10000 << -1.0;
}

void TestSpeedometer::ticks()
{
    QFETCH(int, maximum);
    QFETCH(double, lastAngle);
    QTEST(Speedometer::TickCount(maximum), "count");
    if (lastAngle != -1.0)
        QCOMPARE(-140 + (Speedometer::TickCount(maximum) - 1) * Speedometer::TickAngleStep(maximum), lastAngle);
    // Long every 20 km/h, medium on the odd tens, short between.
    const qreal lengths[] = {20, 10, 24, 10, 20};
    const qreal widths[] = {1, 0.5, 1, 0.5, 1};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(Speedometer::TickShape(i).length, lengths[i]);
        QCOMPARE(Speedometer::TickShape(i).width, widths[i]);
    }
}

void TestSpeedometer::numbers_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("count");
    QTest::addColumn<QPoint>("first");
    QTest::addColumn<QPoint>("last");
    // 140 * cos/sin of 128 and 128 + 285 = 413 (= 53) degrees, truncated.
    QTest::newRow("240 by 20") << 240 << 20 << 13 << QPoint(-86, 110) << QPoint(84, 111);
    // 240 / 25 = 9.6: numbers 0 to 225, the last at 128 + 9 * 285 / 9.6 degrees.
    QTest::newRow("step does not divide") << 240 << 25 << 10 << QPoint(-86, 110) << QPoint(114, 80);
    // With a step of 0 or below, only the zero number is placed, so its first and last anchors are
    // the same.
    QTest::newRow("step 0 draws only zero") << 240 << 0 << 1 << QPoint(-86, 110) << QPoint(-86, 110);
    QTest::newRow("negative step draws only zero") << 240 << -20 << 1 << QPoint(-86, 110) << QPoint(-86, 110);
    QTest::newRow("huge maximum is bounded") << std::numeric_limits<int>::max() << 1 << 10000 << QPoint(-86, 110)
                                             << QPoint(-86, 110);
}

void TestSpeedometer::numbers()
{
    QFETCH(int, maximum);
    QFETCH(int, step);
    QFETCH(int, count);
    QCOMPARE(Speedometer::NumberCount(maximum, step), count);
    QTEST(Speedometer::NumberAnchor(0, maximum, step), "first");
    // In the capped row the expected last anchor is never fetched.
    if (count < 10000)
        QTEST(Speedometer::NumberAnchor(count - 1, maximum, step), "last");
}

void TestSpeedometer::stepCount_data()
{
    QTest::addColumn<double>("difference");
    QTest::addColumn<qint64>("steps");
    // Steps are half a km/h, rounded up: 0.3 gives one step, and -10 gives 20 by magnitude.
    QTest::newRow("0.3 makes one step") << 0.3 << qint64(1);
    QTest::newRow("10 down") << -10.0 << qint64(20);
    QTest::newRow("whole scale") << 240.0 << qint64(480);
    // The count is held to the whole scale, twice the maximum: 2 * 240 = 480.
    QTest::newRow("beyond the scale") << 1e9 << qint64(480);
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << qint64(0);
}

void TestSpeedometer::stepCount()
{
    QFETCH(double, difference);
    QTEST(Speedometer::StepCount(difference, 240), "steps");
    // A huge scale from a configuration: the needle jumps after a bounded number of steps.
    QCOMPARE(Speedometer::StepCount(1e12, std::numeric_limits<int>::max()), qint64(2000));
}

void TestSpeedometer::digitText_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("vsollVisible");
    QTest::addColumn<QString>("text");
    // A target of -1 means none. With the vsoll marker hidden the text is empty.
    QTest::newRow("nothing: only the ghost digits") << -1 << false << QString();
    QTest::newRow("set speed while its marker shows") << -1 << true << QString("080");
    // The target is zero-padded to three digits and takes precedence over the set speed of 80.
    QTest::newRow("target wins") << 5 << true << QString("005");
    QTest::newRow("four digits") << 1234 << false << QString("1234");
}

void TestSpeedometer::digitText()
{
    QFETCH(int, target);
    QFETCH(bool, vsollVisible);
    QTEST(Speedometer::DigitText(target, vsollVisible, 80), "text");
}

void TestSpeedometer::steppingPaintsEachHalfKmh_data()
{
    QTest::addColumn<float>("from");
    QTest::addColumn<float>("to");
    QTest::addColumn<QList<float>>("painted");
    QTest::addColumn<float>("shown");
    // The spy records speed() at each paint, so each listed value is a painted half-km/h step.
    QTest::newRow("up by 2") << 60.f << 62.f << QList<float>{60.5f, 61.f, 61.5f, 62.f} << 62.f;
    // Only 0.5 is painted during the call. Afterwards the stored speed is the exact 0.3.
    QTest::newRow("0.3: one step, then the exact value") << 0.f << 0.3f << QList<float>{0.5f} << 0.3f;
    // The steps pass through negative values, but speed() reports the magnitude once the sweep
    // ends.
    QTest::newRow("reversing from rest shows the magnitude")
        << 0.f << -2.f << QList<float>{-0.5f, -1.f, -1.5f, -2.f} << 2.f;
    QTest::newRow("nan counts as 0") << 1.f << std::numeric_limits<float>::quiet_NaN() << QList<float>{0.5f, 0.f}
                                     << 0.f;
}

void TestSpeedometer::steppingPaintsEachHalfKmh()
{
    QFETCH(float, from);
    QFETCH(float, to);
    Speedometer dial;
    ShowAndExpose(dial);
    // QTRY_COMPARE and processEvents let the first change settle, so the spy created below counts
    // only the second one.
    dial.setSpeed(from);
    QTRY_COMPARE(dial.speed(), from);
    QCoreApplication::processEvents();
    QList<float> painted;
    PaintSpy spy(&dial, [&] { painted.append(dial.speed()); });
    dial.setSpeed(to);
    QTEST(painted, "painted");
    QTEST(dial.speed(), "shown");
}

void TestSpeedometer::shownSpeedDoesNothing_data()
{
    QTest::addColumn<float>("value");
    QTest::newRow("same value") << 30.f;
    // -30 at a shown 30 counts as no change, since the shown speed is a magnitude.
    QTest::newRow("reversing at the shown speed") << -30.f;
}

void TestSpeedometer::shownSpeedDoesNothing()
{
    Speedometer dial;
    ShowAndExpose(dial);
    dial.setSpeed(30);
    QCoreApplication::processEvents();
    PaintSpy spy(&dial, {});
    QFETCH(float, value);
    dial.setSpeed(value);
    QCoreApplication::processEvents();
    QCOMPARE(spy.Count(), 0);
    QCOMPARE(dial.speed(), 30.f);
}

void TestSpeedometer::hugeChangeStepsAcrossTheScaleOnly()
{
    Speedometer dial;
    ShowAndExpose(dial);
    PaintSpy spy(&dial, {});
    // 1e30 is capped at StepCount's 480 paints, but the stored speed is the value as given.
    dial.setSpeed(1e30f);
    QVERIFY2(spy.Count() <= 480, QByteArray::number(spy.Count()));
    QCOMPARE(dial.speed(), 1e30f);
    dial.setSpeed(std::numeric_limits<float>::infinity());
    // An infinite speed is stored as 0.
    QCOMPARE(dial.speed(), 0.f);
}

// The display's window can be closed by an event that runs between two steps; the
// stepping must stop without touching the deleted dial. Run under valgrind as well.
void TestSpeedometer::deletedDuringStepping()
{
    QPointer<QWidget> window = new QWidget;
    // Both QPointers turn null when their object is deleted. Deleting the parent window deletes
    // the dial as its child.
    QPointer<Speedometer> dial = new Speedometer(window);
    window->resize(200, 200);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    int paints = 0;
    new PaintSpy(dial, [&] {
        if (++paints == 3)
            QTimer::singleShot(0, window, [&] { delete window; });
    });
    dial->setSpeed(200);
    QVERIFY(window.isNull());
    QVERIFY(dial.isNull());
    // Reaching 200 from 0 would take 400 steps, so fewer paints show that the stepping stopped
    // after the delete.
    QVERIFY2(paints < 400, QByteArray::number(paints));
}

// A speed asked for while the needle still sweeps towards an older one (the window reads the
// train's values once more before it is unveiled) is where the needle stays: the older sweep
// does not go on afterwards.
void TestSpeedometer::laterSpeedTakesOverASweep()
{
    Speedometer dial;
    ShowAndExpose(dial);
    dial.setSpeed(110);
    // setSpeed returns only after the sweep ends, so the speed is already 110 here.
    QCOMPARE(dial.speed(), 110.0f);
    int paints = 0;
    bool askedAgain = false;
    QList<float> afterwards;
    new PaintSpy(&dial, [&] {
        if (askedAgain)
            afterwards << dial.speed();
        if (++paints == 20)
            QTimer::singleShot(0, &dial, [&] {
                dial.setSpeed(80);
                askedAgain = true;
            });
    });
    dial.setSpeed(0);
    QVERIFY(askedAgain);
    QCOMPARE(dial.speed(), 80.0f);
    // Every paint after the nested call shows 80, so the older sweep toward 0 does not resume.
    for (float speed : afterwards)
        QCOMPARE(speed, 80.0f);
}

void TestSpeedometer::maximumBelow20IsRefused()
{
    Speedometer dial;
    // A maximum below 20 is ignored and the default of 240 stays. 20 itself is accepted.
    dial.setMaxSpeed(10);
    QCOMPARE(dial.maxSpeed(), 240);
    dial.setMaxSpeed(20);
    QCOMPARE(dial.maxSpeed(), 20);
}

void TestSpeedometer::needleAndFace_data()
{
    QTest::addColumn<float>("speed");
    QTest::addColumn<QSize>("size");
    QTest::newRow("0 at lower left") << 0.f << QSize(400, 400);
    QTest::newRow("60") << 60.f << QSize(400, 400);
    QTest::newRow("120 straight up") << 120.f << QSize(400, 400);
    QTest::newRow("240 at lower right") << 240.f << QSize(400, 400);
    QTest::newRow("wide widget centres the dial") << 150.f << QSize(600, 400);
    QTest::newRow("small widget scales the dial") << 90.f << QSize(200, 300);
}

void TestSpeedometer::needleAndFace()
{
    QFETCH(float, speed);
    QFETCH(QSize, size);
    Speedometer dial;
    dial.setSpeed(speed);
    const QImage image = Render(dial, size);
    const QPointF centre(size.width() / 2, size.height() / 2);
    // The dial fits the smaller side: for 200 x 300 it is centred at (100, 150) at scale 0.5.
    const double scale = qMin(size.width(), size.height()) / 400.0;
    const double angle = Speedometer::NeedleAngle(speed, 240);
    COMPARE_PIXEL(image, Polar(centre, scale, 100, angle), kWhite);
    // 25 degrees beside the needle, at the same radius, only the black face should show.
    COMPARE_PIXEL(image, Polar(centre, scale, 100, angle + 25), kBlack);
    // Straight down, between the scale's ends, only the face.
    COMPARE_PIXEL(image, Polar(centre, scale, 150, 180), kBlack);
    // Outside the dial's circle the widget paints nothing.
    COMPARE_PIXEL(image, QPoint(1, 1), kFill);
}

void TestSpeedometer::style1Needle()
{
    Speedometer dial;
    dial.setStyle(1);
    dial.setSpeed(120);
    const QImage image = Render(dial, QSize(400, 400));
    // The dial points straight up at 120. At radius 50 the style-1 needle shows this colour 6 px
    // right of centre, while the centre line is white.
    COMPARE_PIXEL(image, QPoint(200 + 6, 200 - 50), QColor(158, 149, 52));
    COMPARE_PIXEL(image, QPoint(200, 200 - 50), kWhite);
    COMPARE_PIXEL(image, QPoint(200 + 6, 200 - 90), kWhite);
    // The BR 101 hub is black and wider than the standard one.
    COMPARE_PIXEL(image, QPoint(200 + 20, 200 + 20), kBlack);
}

void TestSpeedometer::markers()
{
    Speedometer dial;
    dial.setVsollMarker(100);
    dial.setTargetMarker(200);
    // The vsoll marker is probed at radius 180 and the target marker at 192, both at the truncated
    // marker angle.
    const QPoint vsoll = Polar(kCentre, 1, 180, Speedometer::MarkerAngle(100, 240));
    const QPoint target = Polar(kCentre, 1, 192, Speedometer::MarkerAngle(200, 240));
    QImage image = Render(dial, QSize(400, 400));
    // Markers start hidden: setting their values alone does not paint them.
    QVERIFY(!WidgetImage::Near(image.pixelColor(vsoll), QColor(255, 0, 255)));
    QVERIFY(!WidgetImage::Near(image.pixelColor(target), QColor(255, 0, 0)));

    dial.setVsollMarkerVisible(true);
    dial.setTargetMarkerVisible(true);
    QVERIFY(dial.isVsollMarkerVisible());
    QVERIFY(dial.isTargetMarkerVisible());
    image = Render(dial, QSize(400, 400));
    COMPARE_PIXEL(image, vsoll, QColor(255, 0, 255));
    COMPARE_PIXEL(image, target, QColor(255, 0, 0));
}

void TestSpeedometer::lastTickOfAnUnevenMaximum()
{
    Speedometer dial;
    dial.setMaxSpeed(163);
    // Rendered at 800 x 800, so Polar uses scale 2 about (400, 400).
    const QImage image = Render(dial, QSize(800, 800));
    const QPointF centre(400, 400);
    const double last = -140 + 32 * Speedometer::TickAngleStep(163);
    // Tick 32 is a long one (k = 0), from radius 190 inwards to 170.
    COMPARE_PIXEL_WITHIN(image, Polar(centre, 2, 180, last), kWhite, 8);
    // For 163 the scale ends short of 140, so no tick is drawn there.
    COMPARE_PIXEL(image, Polar(centre, 2, 180, 140), kBlack);
    // After a change of the maximum the cached face is painted anew.
    dial.setMaxSpeed(160);
    const QImage redrawn = Render(dial, QSize(800, 800));
    COMPARE_PIXEL_WITHIN(redrawn, Polar(centre, 2, 180, 140), kWhite, 8);
}

void TestSpeedometer::digitBoxColors()
{
    Speedometer dial;
    // A point inside the digit box: it is black face while the box is hidden, and (40, 40, 40) by
    // default once it is shown.
    const QPoint corner(200 - 29, 200 + 131);
    QImage image = Render(dial, QSize(400, 400));
    COMPARE_PIXEL(image, corner, kBlack);
    dial.setDigitBoxVisible(true);
    image = Render(dial, QSize(400, 400));
    COMPARE_PIXEL(image, corner, QColor(40, 40, 40));
    // The first colour given is the box's background.
    dial.setDigitBoxColors(QColor(0, 0, 200), QColor(255, 255, 0));
    image = Render(dial, QSize(400, 400));
    COMPARE_PIXEL(image, corner, QColor(0, 0, 200));
}

// Beyond the scale end the BR 101 needle's tip reaches down into the digit box, which is
// painted after the needle and so hides it.
void TestSpeedometer::digitBoxLiesOverTheNeedle()
{
    Speedometer dial;
    dial.setStyle(1);
    // 320 / 280 of the scale: the needle points straight down.
    dial.setSpeed(240 * 320 / 280.0f);
    // The needle tip at radius 132, doubled for the 800 px render.
    const QPoint tipInBox(400, 400 + 2 * 132);
    QImage image = Render(dial, QSize(800, 800));
    COMPARE_PIXEL(image, tipInBox, kWhite);
    dial.setDigitBoxVisible(true);
    image = Render(dial, QSize(800, 800));
    QVERIFY2(image.pixelColor(tipInBox).red() <= 50, WidgetImage::Describe(image.pixelColor(tipInBox)));
}

void TestSpeedometer::dimming()
{
    Speedometer dial;
    dial.setSpeed(120);
    dial.setColors(QColor(0, 0, 200), kWhite);
    // Dimmed to 0, the dial dims only as far as its white numbers still read on its blue
    // face at 3:1 (to 96 of 255): dimmed further, their 1.6:1 at the screen's dimmest level
    // left them unreadable.
    dial.setBrightness(0);
    QImage image = Render(dial, QSize(600, 400));
    // (300, 100) is on the upright needle, 100 above the centre. The blue face dims by the same
    // factor: 200 * 96 / 255 = 75.3, giving 75.
    COMPARE_PIXEL(image, QPoint(300, 100), QColor(96, 96, 96));
    COMPARE_PIXEL(image, QPoint(300, 350), QColor(0, 0, 75));
    // Outside the dial's square nothing is dimmed.
    COMPARE_PIXEL(image, QPoint(50, 200), kFill);

    dial.setBrightness(155);
    image = Render(dial, QSize(600, 400));
    COMPARE_PIXEL(image, QPoint(300, 100), QColor(155, 155, 155));
    // At brightness 155 white becomes 155, and blue becomes 200 * 155 / 255 = 121.6, giving 122.
    COMPARE_PIXEL(image, QPoint(300, 350), QColor(0, 0, 122));
}

void TestSpeedometer::degenerateScaleStepPaints()
{
    Speedometer dial;
    // A step of 0 with the largest maximum: the capped tick and number counts let the paint
    // finish. 100 km/h on that scale sits at about -140 degrees, where the needle is probed.
    dial.setScaleStep(0);
    dial.setMaxSpeed(std::numeric_limits<int>::max());
    dial.setSpeed(100);
    const QImage image = Render(dial, QSize(400, 400));
    COMPARE_PIXEL(image, Polar(kCentre, 1, 100, -140), kWhite);
}

LOKARION_TEST_MAIN(TestSpeedometer)
#include "tst_Speedometer.moc"
