/*
 * Checks the analog gauge in two ways. Its static geometry helpers (tick kinds from a letter
 * pattern, tick and number counts, number anchors, needle and setpoint angles, step counts) are
 * compared with hand-computed tables. Real widgets are shown or rendered to images, and their
 * pixels are probed at polar positions around the centre. The stepping tests expect setValue to
 * paint every whole value between the old and the new one before it returns. They use PaintSpy
 * callbacks to count paints and to inject events between two steps: a deletion, or a newer value.
 */
#include "PaintSpy.h"
#include "TestMain.h"
#include "WidgetImage.h"
#include "ZugkraftDisplayAnalog.h"

#include <QPointer>
#include <QTimer>
#include <limits>

// Registers the tick kind with the meta-type system so that QList<Kind> can serve as a data column
// in tickKinds_data.
Q_DECLARE_METATYPE(ZugkraftDisplayAnalog::TickKind)

using Kind = ZugkraftDisplayAnalog::TickKind;
using WidgetImage::Polar;
using WidgetImage::Render;

class TestZugkraftDisplayAnalog : public QObject
{
    Q_OBJECT
private slots:
    void tickKinds_data();
    void tickKinds();
    void counts_data();
    void counts();
    void numberAnchors_data();
    void numberAnchors();
    void angles_data();
    void angles();
    void stepCount_data();
    void stepCount();

    void steppingPaintsEachWholeValue();
    void deletedDuringStepping_data();
    void deletedDuringStepping();
    void laterValueTakesOverASweep();

    void needleAndSetpoint_data();
    void needleAndSetpoint();
    void defaultTicks_data();
    void defaultTicks();
    void style1Needle();
    void degenerateRangePaints();
};

namespace {
// The renders are expected to show kWhite on the needle and ticks, and kBlack beside them.
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
// The centre of a 400 by 400 render, the origin of the Polar probes.
const QPointF kCentre(200, 200);
// Extremes used to check that counts, angles and step counts stay bounded and do not overflow.
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
}

// Each row gives a pattern and the kinds expected for indices 0, 1, 2 and on. Index 0 is Long in
// every row, even for an empty pattern. After that the letters repeat from index 1, so "ssssl"
// makes indices 5 and 10 long. A letter other than s, m or l gives None.
void TestZugkraftDisplayAnalog::tickKinds_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QList<Kind>>("kinds");
    QTest::newRow("default") << "ssssl"
                             << QList<Kind>{Kind::Long, Kind::Short, Kind::Short, Kind::Short, Kind::Short,
                                            Kind::Long, Kind::Short, Kind::Short};
    QTest::newRow("repeats") << "sml"
                             << QList<Kind>{Kind::Long, Kind::Short, Kind::Medium, Kind::Long, Kind::Short,
                                            Kind::Medium, Kind::Long};
    QTest::newRow("other letters draw nothing")
        << "sx" << QList<Kind>{Kind::Long, Kind::Short, Kind::None, Kind::Short};
    QTest::newRow("empty pattern: only the zero tick") << "" << QList<Kind>{Kind::Long, Kind::None, Kind::None};
}

// The index is the failure message, so a mismatch names the tick that went wrong.
void TestZugkraftDisplayAnalog::tickKinds()
{
    QFETCH(QString, pattern);
    QFETCH(QList<Kind>, kinds);
    for (int i = 0; i < kinds.size(); ++i)
        QVERIFY2(ZugkraftDisplayAnalog::TickKindAt(i, pattern) == kinds[i], qPrintable(QString::number(i)));
}

// Ticks and numbers count from 0 to the scale end in steps, so 80 by 10 gives 9 and −150 by 10
// gives 16. The angle between ticks is 140 degrees over the intervals: 140/8 = 17.5, or 140/15 on
// the braking side. An end of 0, an end below the step, or a step of 0 leaves only the zero tick
// at angle 0. The int minimum with step 1 is capped at 10000 ticks, while the angle still divides
// 140 by 2147483648.
void TestZugkraftDisplayAnalog::counts_data()
{
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<double>("tickAngle");
    QTest::addColumn<int>("numbers");
    QTest::newRow("traction default") << 80 << 10 << 9 << 17.5 << 9;
    QTest::newRow("braking default") << -150 << 10 << 16 << 140 / 15.0 << 16;
    QTest::newRow("braking numbers by 50") << -150 << 50 << 4 << 140 / 3.0 << 4;
    QTest::newRow("end 0: only zero") << 0 << 10 << 1 << 0.0 << 1;
    QTest::newRow("end below step: only zero") << 5 << 10 << 1 << 0.0 << 1;
    QTest::newRow("step 0: only zero") << 80 << 0 << 1 << 0.0 << 1;
    QTest::newRow("huge range is bounded") << kIntMin << 1 << 10000 << 140 / 2147483648.0 << 10000;
}

// QTEST compares each helper with the column of that name in the current row.
void TestZugkraftDisplayAnalog::counts()
{
    QFETCH(int, end);
    QFETCH(int, step);
    QTEST(ZugkraftDisplayAnalog::TickCount(end, step), "ticks");
    QTEST(ZugkraftDisplayAnalog::TickAngleStep(end, step), "tickAngle");
    QTEST(ZugkraftDisplayAnalog::NumberCount(end, step), "numbers");
}

void TestZugkraftDisplayAnalog::numberAnchors_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("positive");
    QTest::addColumn<QPoint>("anchor");
    QTest::newRow("zero at the top") << 0 << 2 << true << QPoint(0, -140);
    // With the defaults "50" stands at the scale end, 50 degrees below the x axis... above it.
    QTest::newRow("last traction number at the end") << 1 << 2 << true << QPoint(89, 107);
    QTest::newRow("braking 150 at the end") << 3 << 4 << false << QPoint(-89, 107);
    QTest::newRow("braking 50") << 1 << 4 << false << QPoint(-101, -96);
    QTest::newRow("single number") << 0 << 1 << false << QPoint(0, -140);
}

void TestZugkraftDisplayAnalog::numberAnchors()
{
    QFETCH(int, index);
    QFETCH(int, count);
    QFETCH(bool, positive);
    QTEST(ZugkraftDisplayAnalog::NumberAnchor(index, count, positive), "anchor");
}

// The needle angle is value·140/maximum for traction and value·140/−minimum for braking, so 45
// gives 78.75 and −100 gives −93.33. The setpoint truncates these towards zero, to 78 and −93. A
// maximum of 0 gives 0. Nothing is clamped: the int minimum gives about −2004318071.5, and
// −2004318071 for the setpoint.
void TestZugkraftDisplayAnalog::angles_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<double>("needle");
    QTest::addColumn<int>("setpoint");
    QTest::newRow("traction end") << 80 << -150 << 80 << 140.0 << 140;
    QTest::newRow("braking end") << -150 << -150 << 80 << -140.0 << -140;
    QTest::newRow("traction truncates") << 45 << -150 << 80 << 78.75 << 78;
    QTest::newRow("braking truncates") << -100 << -150 << 80 << -100 * 140 / 150.0 << -93;
    QTest::newRow("maximum 0") << 10 << -150 << 0 << 0.0 << 0;
    QTest::newRow("int min value") << kIntMin << -150 << 80 << 2147483648.0 * 140 / -150 << -2004318071;
}

void TestZugkraftDisplayAnalog::angles()
{
    QFETCH(int, value);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QTEST(ZugkraftDisplayAnalog::NeedleAngle(value, minimum, maximum), "needle");
    QTEST(ZugkraftDisplayAnalog::SetpointAngle(value, minimum, maximum), "setpoint");
}

// StepCount is the distance between the two values, capped at the scale span of 80 − (−150) = 230,
// so even the int extremes give 230 without overflow. With the full int range as the scale the cap
// is 2000.
void TestZugkraftDisplayAnalog::stepCount_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<qint64>("steps");
    QTest::newRow("60 to 70") << 60 << 70 << qint64(10);
    QTest::newRow("down") << 0 << -100 << qint64(100);
    QTest::newRow("same value") << 5 << 5 << qint64(0);
    QTest::newRow("far beyond: one sweep of the scale") << 0 << kIntMax << qint64(230);
    QTest::newRow("extremes do not overflow") << kIntMin << kIntMax << qint64(230);
}

void TestZugkraftDisplayAnalog::stepCount()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QTEST(ZugkraftDisplayAnalog::StepCount(from, to, -150, 80), "steps");
    QCOMPARE(ZugkraftDisplayAnalog::StepCount(kIntMin, kIntMax, kIntMin, kIntMax), qint64(2000));
}

// The spy records value() at each paint. The list is checked right after setValue(65) returns, so
// the five paints 61..65 happen inside that call. The repeated setValue(65) paints only once
// processEvents runs.
void TestZugkraftDisplayAnalog::steppingPaintsEachWholeValue()
{
    ZugkraftDisplayAnalog gauge;
    gauge.resize(200, 200);
    gauge.show();
    QVERIFY(QTest::qWaitForWindowExposed(&gauge));
    gauge.setValue(60);
    // Lets paints already queued from showing and from setValue(60) finish, so the spy does not
    // record them.
    QCoreApplication::processEvents();
    QList<int> painted;
    PaintSpy spy(&gauge, [&] { painted.append(gauge.value()); });
    gauge.setValue(65);
    QCOMPARE(painted, (QList<int>{61, 62, 63, 64, 65}));
    QCOMPARE(gauge.value(), 65);
    // Also an unchanged value ends with one repaint.
    painted.clear();
    gauge.setValue(65);
    QCoreApplication::processEvents();
    QCOMPARE(painted, QList<int>{65});
}

// With false the window is deleted directly. With true it is closed with WA_DeleteOnClose, which
// deletes it only when a later DeferredDelete event is handled.
void TestZugkraftDisplayAnalog::deletedDuringStepping_data()
{
    QTest::addColumn<bool>("closeWindow");
    QTest::newRow("window deleted") << false;
    QTest::newRow("window closed, deleting itself") << true;
}

// An event between two steps deletes the display's window, or closes it as the user does;
// the stepping must not touch the deleted gauge. Run under valgrind as well.
void TestZugkraftDisplayAnalog::deletedDuringStepping()
{
    QFETCH(bool, closeWindow);
    QPointer<QWidget> window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose, closeWindow);
    QPointer<ZugkraftDisplayAnalog> gauge = new ZugkraftDisplayAnalog(window);
    window->resize(200, 200);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    int paints = 0;
    // On the third paint a zero-delay timer is queued, with the window as its context. It can fire
    // only if the stepping runs the event loop between steps, so the deletion lands in the middle
    // of the sweep from 0 to −150.
    new PaintSpy(gauge, [&] {
        if (++paints == 3)
            QTimer::singleShot(0, window, [&] {
                if (closeWindow)
                    window->close();
                else
                    delete window;
            });
    });
    gauge->setValue(-150);
    // Delivers the deleteLater posted by close(), so both QPointers are null in either row.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
    QVERIFY(gauge.isNull());
    // A full sweep would paint once for each of the 150 values; fewer paints show that the
    // stepping stopped once the gauge was gone.
    QVERIFY2(paints < 150, QByteArray::number(paints));
}

// Each row probes the needle at radius 100, white on its angle and black 20 degrees off it, and
// the dark red setpoint mark at radius 192. A value of zero points the needle straight up.
void TestZugkraftDisplayAnalog::needleAndSetpoint_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("setpoint");
    QTest::newRow("traction") << 40 << 45;
    QTest::newRow("braking") << -75 << -120;
    QTest::newRow("zero") << 0 << 80;
}

void TestZugkraftDisplayAnalog::needleAndSetpoint()
{
    QFETCH(int, value);
    QFETCH(int, setpoint);
    ZugkraftDisplayAnalog gauge;
    gauge.setValue(value);
    gauge.setSetpoint(setpoint);
    const QImage image = Render(gauge, QSize(400, 400));
    const double needle = ZugkraftDisplayAnalog::NeedleAngle(value, -150, 80);
    COMPARE_PIXEL(image, Polar(kCentre, 1, 100, needle), kWhite);
    COMPARE_PIXEL(image, Polar(kCentre, 1, 100, needle + 20), kBlack);
    const int mark = ZugkraftDisplayAnalog::SetpointAngle(setpoint, -150, 80);
    COMPARE_PIXEL(image, Polar(kCentre, 1, 192, mark), QColor(128, 0, 0));
}

void TestZugkraftDisplayAnalog::defaultTicks_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<bool>("isLong");
    QTest::newRow("0") << 0.0 << true;
    QTest::newRow("20 short") << 2 * 17.5 << false;
    QTest::newRow("50 long") << 5 * 17.5 << true;
    QTest::newRow("80 short") << 8 * 17.5 << false;
    QTest::newRow("-40 short") << -4 * 140 / 15.0 << false;
    QTest::newRow("-50 long") << -5 * 140 / 15.0 << true;
    QTest::newRow("-150 long") << -140.0 << true;
}

// Long ticks reach from radius 190 to 170, the others end at 180 or 176: at 173 only the
// long ones are painted.
void TestZugkraftDisplayAnalog::defaultTicks()
{
    // The angles repeat the defaults: 17.5 degrees per 10 on the traction side and 140/15 per 10
    // on the braking side. So "20" lies at 35 degrees and "−50" at about −46.67.
    QFETCH(double, angle);
    QFETCH(bool, isLong);
    ZugkraftDisplayAnalog gauge;
    gauge.setSetpoint(-10);
    const QImage image = Render(gauge, QSize(1600, 1600));
    const QPointF centre(800, 800);
    const QColor inner = WidgetImage::Brightest(image, Polar(centre, 4, 173, angle));
    COMPARE_COLOR(inner, isLong ? kWhite : kBlack);
    // Every tick, short ones included, covers radius 185.
    const QColor outer = WidgetImage::Brightest(image, Polar(centre, 4, 185, angle));
    COMPARE_COLOR(outer, kWhite);
}

// Style 1 on a dark blue background. The probes sit just right of the needle, on the needle above
// the centre, below right of the centre, and 150 below the centre where the background shows.
void TestZugkraftDisplayAnalog::style1Needle()
{
    ZugkraftDisplayAnalog gauge;
    gauge.setStyle(1);
    gauge.setColors(QColor(0, 0, 90), kWhite);
    const QImage image = Render(gauge, QSize(400, 400));
    COMPARE_PIXEL(image, QPoint(200 + 6, 200 - 50), QColor(158, 149, 52));
    COMPARE_PIXEL(image, QPoint(200, 200 - 50), kWhite);
    COMPARE_PIXEL(image, QPoint(200 + 20, 200 + 20), kBlack);
    COMPARE_PIXEL(image, QPoint(200, 200 + 150), QColor(0, 0, 90));
}

// A range of 0 to INT_MAX, with zero tick and label steps and empty patterns, must still paint.
// The range is kept as set, and a value of −20 with minimum 0 leaves the needle at angle 0.
void TestZugkraftDisplayAnalog::degenerateRangePaints()
{
    ZugkraftDisplayAnalog gauge;
    gauge.setRange(0, kIntMax);
    gauge.setTickSteps(0, 1);
    gauge.setLabelSteps(0, 1);
    gauge.setTickPatterns("", "");
    gauge.setValue(-20);
    QCOMPARE(gauge.minimum(), 0);
    QCOMPARE(gauge.maximum(), kIntMax);
    const QImage image = Render(gauge, QSize(400, 400));
    // A braking side without range keeps the needle at the top.
    COMPARE_PIXEL(image, Polar(kCentre, 1, 100, 0), kWhite);
}

LOKARION_TEST_MAIN(TestZugkraftDisplayAnalog)

// A value asked for while the needle still sweeps towards an older one is where it stays.
void TestZugkraftDisplayAnalog::laterValueTakesOverASweep()
{
    // The window is on the stack and the gauge is its child, so the gauge goes with the window at
    // the end.
    QWidget window;
    auto* gauge = new ZugkraftDisplayAnalog(&window);
    window.resize(200, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Starts at 200 so that the sweep to −150 is long. The 20th paint queues setValue(120), which
    // can run only inside that sweep.
    gauge->setValue(200);
    int paints = 0;
    bool askedAgain = false;
    new PaintSpy(gauge, [&] {
        if (++paints == 20)
            QTimer::singleShot(0, gauge, [&] {
                gauge->setValue(120);
                askedAgain = true;
            });
    });
    gauge->setValue(-150);
    // askedAgain shows that the newer request ran before the first setValue returned. value()
    // being 120 shows that the older sweep did not go on to −150 afterwards.
    QVERIFY(askedAgain);
    QCOMPARE(gauge->value(), 120);
}

#include "tst_ZugkraftDisplayAnalog.moc"
