/*
 * Tests a dial that shows traction and braking around a ring. Its static helpers (sector sweep,
 * setpoint angle, number marks, gap angles) are checked against worked tables, and the widget is
 * rendered into images whose pixels are probed at polar positions. Each *_data function fills the
 * rows that its same-named slot reads through QFETCH and QTEST. Before rendering, every pixel test
 * sets a black window and white text through UseColours, so probed colours can be compared
 * exactly.
 */
#include "TestMain.h"
#include "WidgetImage.h"
#include "ZugkraftDisplay.h"

#include <limits>

using WidgetImage::Polar;
using WidgetImage::PolarFromX;
using WidgetImage::Render;

// Qt Test runs each *_data slot first, then runs its namesake once for every row that slot added.
class TestZugkraftDisplay : public QObject
{
    Q_OBJECT
private slots:
    void sectorSweep_data();
    void sectorSweep();
    void setpointAngle_data();
    void setpointAngle();
    void numberMarks_data();
    void numberMarks();
    void gapAngles_data();
    void gapAngles();
    void rangeBelow10IsRefused();

    void sector_data();
    void sector();
    void setpointTriangle();
    void dimming();
    void degenerateRangePaints();
};

namespace {
const QColor kBackground(0, 0, 0);
const QColor kForeground(255, 255, 255);
// kBlue and kYellow are the colours the sector rows expect for traction and for braking.
const QColor kBlue(0, 54, 253);
const QColor kYellow(255, 255, 0);
// Centre of a 400 x 400 render; every polar probe is measured from it.
const QPointF kCentre(200, 200);
// Expected result for a setpoint too large for an int, and the range end in the bounded gap-angle
// row.
constexpr int kIntMax = std::numeric_limits<int>::max();

// Mark angles in order, so the test can compare them one by one with a tolerance.
QList<double> Angles(const QVector<ZugkraftDisplay::Mark>& marks)
{
    QList<double> angles;
    for (const auto& mark : marks)
        angles.append(mark.angle);
    return angles;
}

QList<qint64> Values(const QVector<ZugkraftDisplay::Mark>& marks)
{
    QList<qint64> values;
    for (const auto& mark : marks)
        values.append(mark.value);
    return values;
}

// Window and WindowText are the two palette roles that the probes compare against as background
// and foreground.
void UseColours(QWidget& widget)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, kBackground);
    palette.setColor(QPalette::WindowText, kForeground);
    widget.setPalette(palette);
}
}

void TestZugkraftDisplay::sectorSweep_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("braking");
    QTest::addColumn<double>("sweep");
    // The traction side spans 154 degrees, and a negative sweep runs clockwise: 300 of 300 gives
    // -154, and 150 of 300 gives -77.
    QTest::newRow("full traction clockwise") << 300.0 << -240 << -154.0;
    QTest::newRow("half traction") << 150.0 << -240 << -77.0;
    QTest::newRow("full braking anticlockwise") << -150.0 << -150 << 154.0;
    // The braking end's sign does not matter: -75 against 150 gives +77, which is half of 154,
    // anticlockwise.
    QTest::newRow("braking end given positive") << -75.0 << 150 << 77.0;
    QTest::newRow("zero") << 0.0 << -240 << 0.0;
    // A braking end of 0 must give no sector rather than divide by zero.
    QTest::newRow("braking end 0: no sector") << -50.0 << 0 << 0.0;
}

void TestZugkraftDisplay::sectorSweep()
{
    QFETCH(double, value);
    QFETCH(int, braking);
    QTEST(ZugkraftDisplay::SectorSweep(value, braking, 300), "sweep");
}

void TestZugkraftDisplay::setpointAngle_data()
{
    QTest::addColumn<double>("setpoint");
    QTest::addColumn<int>("braking");
    QTest::addColumn<int>("angle");
    QTest::newRow("zero at the top") << 0.0 << -240 << 0;
    QTest::newRow("traction truncates") << 150.0 << -240 << 77;
    QTest::newRow("braking turns anticlockwise") << -75.0 << -150 << -77;
    QTest::newRow("braking end 0") << -75.0 << 0 << 0;
    // 1e300 is expected to saturate at INT_MAX instead of overflowing the conversion to int.
    QTest::newRow("huge setpoint") << 1e300 << -240 << kIntMax;
}

void TestZugkraftDisplay::setpointAngle()
{
    QFETCH(double, setpoint);
    QFETCH(int, braking);
    QTEST(ZugkraftDisplay::SetpointAngle(setpoint, braking, 300), "angle");
}

void TestZugkraftDisplay::numberMarks_data()
{
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("traction");
    QTest::addColumn<QList<qint64>>("values");
    QTest::addColumn<QList<double>>("angles");
    // 300 / 50 gives six steps, so each number advances 154 / 6 degrees from -90 at the top.
    QTest::newRow("traction 300 by 50")
        << 300 << 50 << true << QList<qint64>{0, 50, 100, 150, 200, 250, 300}
        << QList<double>{-90, -90 + 154 / 6.0, -90 + 2 * 154 / 6.0, -90 + 3 * 154 / 6.0, -90 + 4 * 154 / 6.0,
                         -90 + 5 * 154 / 6.0, -90 + 6 * 154 / 6.0};
    // 240 / (240 / 50) = 60: the braking numbers step by 60.
    QTest::newRow("braking 240 by 50") << -240 << 50 << false << QList<qint64>{0, 60, 120, 180, 240}
                                       << QList<double>{-90, -128.5, -167, -205.5, -244};
    // When the end is 0, the end is smaller than one step, or the step is 0, the only mark is zero
    // at -90.
    QTest::newRow("end 0: only zero") << 0 << 50 << false << QList<qint64>{0} << QList<double>{-90};
    QTest::newRow("end below step: only zero") << -30 << 50 << false << QList<qint64>{0} << QList<double>{-90};
    QTest::newRow("step 0: only zero") << 300 << 0 << true << QList<qint64>{0} << QList<double>{-90};
}

void TestZugkraftDisplay::numberMarks()
{
    QFETCH(int, end);
    QFETCH(int, step);
    QFETCH(bool, traction);
    const auto marks = ZugkraftDisplay::NumberMarks(end, step, traction);
    QTEST(Values(marks), "values");
    QFETCH(QList<double>, angles);
    // Sizes are compared first so the loop below indexes both lists within bounds.
    QCOMPARE(marks.size(), angles.size());
    for (int i = 0; i < angles.size(); ++i)
        QVERIFY(qFuzzyCompare(Angles(marks)[i], angles[i]));
}

void TestZugkraftDisplay::gapAngles_data()
{
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("traction");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("spacing");
    // Half steps of 25: 12 per 154 degrees, continued to +90 (under the bottom gap).
    QTest::newRow("traction 300 by 50") << 300 << 50 << true << 15 << 154 / 12.0;
    // Spacing is taken between the first two angles only, so the rows can differ in how far the
    // list runs.
    QTest::newRow("braking 240 by 50") << -240 << 50 << false << 11 << 154 / 9.0;
    // A step of 1 has no half step, so only the starting angle is produced.
    QTest::newRow("step 1 has no half step") << 300 << 1 << true << 1 << 0.0;
    QTest::newRow("end 0") << 0 << 50 << false << 1 << 0.0;
    // The list is capped at 10000 entries; a spacing of -1 skips the spacing check below.
    QTest::newRow("huge range is bounded") << kIntMax << 2 << true << 10000 << -1.0;
}

void TestZugkraftDisplay::gapAngles()
{
    QFETCH(int, end);
    QFETCH(int, step);
    QFETCH(bool, traction);
    QFETCH(double, spacing);
    const QVector<double> angles = ZugkraftDisplay::GapAngles(end, step, traction);
    QTEST(angles.size(), "count");
    // Every list starts at -90, the top of the dial.
    QCOMPARE(angles.first(), -90.0);
    if (spacing > 0)
        QVERIFY(qFuzzyCompare(std::abs(angles[1] - angles[0]), spacing));
}

void TestZugkraftDisplay::rangeBelow10IsRefused()
{
    ZugkraftDisplay display;
    // A traction end of 5 is refused, and both ends keep their defaults of 240 and 300; the next
    // call shows that 10 is accepted.
    display.setRange(-100, 5);
    QCOMPARE(display.brakeMaximum(), 240);
    QCOMPARE(display.tractionMaximum(), 300);
    display.setRange(-100, 10);
    QCOMPARE(display.brakeMaximum(), -100);
    QCOMPARE(display.tractionMaximum(), 10);
}

void TestZugkraftDisplay::sector_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("braking");
    QTest::addColumn<double>("inside");
    QTest::addColumn<QColor>("insideColour");
    QTest::addColumn<double>("outside");
    // Probe angles (clockwise from the x axis) lie between the gap lines of half a step.
    QTest::newRow("full traction") << 300.0 << -240 << -90 + 6 * 154 / 12.0 + 6.4 << kBlue << -90 - 154 / 18.0;
    QTest::newRow("half traction") << 150.0 << -240 << -90 + 154 / 24.0 << kBlue << -90 + 7 * 154 / 12.0 + 6.4;
    QTest::newRow("full braking") << -150.0 << -150 << -90 - 5 * 154 / 6.0 - 12.8 << kYellow << -90 + 154 / 24.0;
    QTest::newRow("zero: the ring in the foreground") << 0.0 << -240 << -90 + 154 / 24.0 << kForeground
                                                      << -90 - 154 / 18.0;
}

void TestZugkraftDisplay::sector()
{
    QFETCH(double, value);
    QFETCH(int, braking);
    QFETCH(double, inside);
    QFETCH(QColor, insideColour);
    QFETCH(double, outside);
    ZugkraftDisplay display;
    UseColours(display);
    display.setRange(braking, 300);
    display.setValue(value);
    // The value reads back exactly as it was set.
    QCOMPARE(display.value(), value);
    const QImage image = Render(display, QSize(400, 400));
    // Radius 142 lies on the ring: the sector colour inside the sweep and the foreground past it.
    COMPARE_PIXEL(image, PolarFromX(kCentre, 1, 142, inside), insideColour);
    COMPARE_PIXEL(image, PolarFromX(kCentre, 1, 142, outside), kForeground);
    // Inside the ring the disc, in the ring below the dial (beside the box) the gap: background.
    COMPARE_PIXEL(image, PolarFromX(kCentre, 1, 60, inside), kBackground);
    COMPARE_PIXEL(image, PolarFromX(kCentre, 1, 142, 70), kBackground);
}

void TestZugkraftDisplay::setpointTriangle()
{
    ZugkraftDisplay display;
    UseColours(display);
    display.setRange(-150, 300);
    // -77 is the angle expected for a setpoint of -75 against a braking end of -150 (see
    // setpointAngle_data).
    const QPoint braking = Polar(kCentre, 1, 175, -77);
    const QPoint top = Polar(kCentre, 1, 175, 0);
    QImage image = Render(display, QSize(400, 400));
    // With no setpoint set, the top probe is foreground and the -77 probe green.
    COMPARE_PIXEL(image, top, kForeground);
    COMPARE_PIXEL(image, braking, QColor(0, 128, 0));
    // Stored only; the next repaint shows it.
    display.setSetpoint(-75);
    QCOMPARE(display.setpoint(), -75.0);
    image = Render(display, QSize(400, 400));
    // After the setpoint is set and the dial rendered again, the two colours change places: yellow
    // at -77 and green at the top.
    COMPARE_PIXEL(image, braking, kYellow);
    COMPARE_PIXEL(image, top, QColor(0, 128, 0));
}

void TestZugkraftDisplay::dimming()
{
    ZugkraftDisplay display;
    UseColours(display);
    display.setValue(300);
    // Asked for 55, the dial dims only as far as its white labels still read on its black
    // face at 3:1: to 90 of 255.
    display.setBrightness(55);
    const QImage image = Render(display, QSize(600, 400));
    // The wider 600 x 400 render puts the dial centre at (300, 200).
    const QPoint ring = PolarFromX(QPointF(300, 200), 1, 142, -10);
    // The ring's traction blue, the top area's green and the side area's green are each probed at
    // brightness 55.
    COMPARE_PIXEL(image, ring, QColor(0, 19, 89));
    COMPARE_PIXEL(image, QPoint(120, 20), QColor(0, 45, 0));
    COMPARE_PIXEL(image, QPoint(50, 200), QColor(0, 128, 0));
}

void TestZugkraftDisplay::degenerateRangePaints()
{
    ZugkraftDisplay display;
    UseColours(display);
    // A braking end of 0 with an INT_MAX traction end, scale steps of (0, 1), a negative value and
    // a NaN setpoint test degenerate input together.
    display.setRange(0, kIntMax);
    display.setScaleSteps(0, 1);
    display.setValue(-50);
    display.setSetpoint(std::numeric_limits<double>::quiet_NaN());
    // A NaN setpoint reads back as 0.
    QCOMPARE(display.setpoint(), 0.0);
    const QImage image = Render(display, QSize(400, 400));
    // No braking range: no sector, the ring stays in the foreground.
    COMPARE_PIXEL(image, PolarFromX(kCentre, 1, 142, -150), kForeground);
}

// Expands to the test program's main, which runs the slots above.
LOKARION_TEST_MAIN(TestZugkraftDisplay)
#include "tst_ZugkraftDisplay.moc"
