#include "Manometer.h"
#include "ManometerGeometry.h"
#include "WidgetImage.h"
#include "TestMain.h"

#include <QtMath>
#include <cmath>
#include <limits>

using WidgetImage::Render;

namespace {
const QColor FirstNeedle(135, 42, 34);
const QColor SecondNeedle(171, 143, 2);
const QColor Background(255, 0, 255);

// The pixel at `radius` logical units from the centre of a square gauge of `side` pixels,
// in the direction `degrees` clockwise from up.
QPoint AlongNeedle(int side, double degrees, double radius)
{
    const double scale = side / 400.0;
    const double a = qDegreesToRadians(degrees);
    return QPoint(int(side / 2 + radius * scale * std::sin(a)), int(side / 2 - radius * scale * std::cos(a)));
}
}

class TestManometer : public QObject
{
    Q_OBJECT

private slots:
    void needleAngle_data()
    {
        QTest::addColumn<double>("bar");
        QTest::addColumn<double>("degrees");
        QTest::newRow("0 at the zero mark") << 0.0 << -140.0;
        QTest::newRow("6 straight up") << 6.0 << 0.0;
        QTest::newRow("12 at the scale end") << 12.0 << 140.0;
        QTest::newRow("13 past the end") << 13.0 << 163.333;
        QTest::newRow("-1 before the zero mark") << -1.0 << -163.333;
        QTest::newRow("NaN counts as 0") << std::numeric_limits<double>::quiet_NaN() << -140.0;
        QTest::newRow("infinity counts as 0") << std::numeric_limits<double>::infinity() << -140.0;
    }
    void needleAngle()
    {
        QFETCH(double, bar);
        QFETCH(double, degrees);
        QVERIFY(qAbs(ManometerGeometry::NeedleAngle(bar) - degrees) < 0.001);
    }

    void scale()
    {
        QCOMPARE(ManometerGeometry::TickCount(), 61);
        QCOMPARE(ManometerGeometry::TickAngle(0), -140.0);
        QVERIFY(qAbs(ManometerGeometry::TickAngle(60) - 140.0) < 1e-9);
        QVERIFY(ManometerGeometry::IsLongTick(0) && ManometerGeometry::IsLongTick(55));
        QVERIFY(!ManometerGeometry::IsLongTick(1) && !ManometerGeometry::IsLongTick(59));
        QCOMPARE(ManometerGeometry::NumberCount(), 13);
        QCOMPARE(ManometerGeometry::NumberText(0), QString("0"));
        QCOMPARE(ManometerGeometry::NumberText(12), QString("12"));
        // "0" lower left and "12" lower right, both on the radius-140 arc.
        const QPoint zero = ManometerGeometry::NumberAnchor(0);
        const QPoint twelve = ManometerGeometry::NumberAnchor(12);
        QVERIFY(zero.x() < 0 && zero.y() > 0);
        QVERIFY(twelve.x() > 0 && twelve.y() > 0);
        QVERIFY(qAbs(std::hypot(zero.x(), zero.y()) - 140) < 2);
    }

    // Needle probes halfway along each needle, where it is a few pixels wide.
    void needles_data()
    {
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("second");
        QTest::newRow("apart") << 6.0 << 3.0;
        QTest::newRow("past both ends") << 13.0 << -1.0;
        QTest::newRow("NaN at zero") << std::numeric_limits<double>::quiet_NaN() << 9.5;
    }
    void needles()
    {
        QFETCH(double, first);
        QFETCH(double, second);
        Manometer gauge;
        gauge.resize(400, 400);
        gauge.setValues(first, second);
        const QImage image = Render(gauge, Background);
        const double firstSafe = std::isfinite(first) ? first : 0;
        COMPARE_COLOR_NEAR(image.pixelColor(AlongNeedle(400, 280 / 12.0 * firstSafe - 140, 100)), FirstNeedle);
        COMPARE_COLOR_NEAR(image.pixelColor(AlongNeedle(400, 280 / 12.0 * second - 140, 100)), SecondNeedle);
        // The face between the needles stays the dial's black.
        COMPARE_COLOR_NEAR(image.pixelColor(AlongNeedle(400, 180, 100)), Qt::black);
    }

    // Where the needles coincide the first one is on top.
    void firstNeedleOnTop()
    {
        Manometer gauge;
        gauge.resize(300, 300);
        gauge.setValues(4.5, 4.5);
        QCOMPARE(gauge.firstValue(), 4.5);
        COMPARE_COLOR_NEAR(Render(gauge).pixelColor(AlongNeedle(300, 280 / 12.0 * 4.5 - 140, 60)), FirstNeedle);
    }

    // The face fits the smaller side and is drawn again after a resize.
    void faceFollowsTheSize()
    {
        Manometer gauge;
        gauge.resize(400, 400);
        QImage image = Render(gauge, Background);
        COMPARE_COLOR_NEAR(image.pixelColor(199, 5), Qt::black);
        gauge.resize(200, 200);
        image = Render(gauge, Background);
        QCOMPARE(image.size(), QSize(200, 200));
        // Outside the smaller dial's circle, inside the larger one's.
        COMPARE_COLOR_NEAR(image.pixelColor(199, 5), Background);
        COMPARE_COLOR_NEAR(image.pixelColor(100, 190), Qt::black);
        gauge.resize(400, 200);
        image = Render(gauge, Background);
        COMPARE_COLOR_NEAR(image.pixelColor(50, 100), Background);
        COMPARE_COLOR_NEAR(image.pixelColor(200, 190), Qt::black);
    }
};

LOKARION_TEST_MAIN(TestManometer)
#include "tst_Manometer.moc"
