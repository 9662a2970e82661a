#include "PaintSpy.h"
#include "PowerBar.h"
#include "SpeedometerUsDigital.h"
#include "TestMain.h"
#include "WidgetImage.h"

#include <limits>

using WidgetImage::Polar;
using WidgetImage::Render;

class TestUsInstruments : public QObject
{
    Q_OBJECT
private slots:
    void needleAngle_data();
    void needleAngle();
    void numbers_data();
    void numbers();
    void readout_data();
    void readout();
    void dialPainting_data();
    void dialPainting();
    void dialStaysInsideANarrowWidget();
    void barWidth_data();
    void barWidth();
    void powerBarPainting_data();
    void powerBarPainting();
    void powerBarIsAntialiased();
    void powerBarRepaintsOnChange();
};

namespace {
const QColor kFill(0, 128, 0);
const QColor kText(200, 0, 0);
}

void TestUsInstruments::needleAngle_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("angle");
    QTest::newRow("0") << 0.0 << -100.0;
    QTest::newRow("80") << 80.0 << 100.0;
    QTest::newRow("42.9 not truncated") << 42.9 << 200 / 80.0 * 42.9 - 100;
}

void TestUsInstruments::needleAngle()
{
    QFETCH(double, value);
    QTEST(SpeedometerUsDigital::NeedleAngle(value), "angle");
}

// Numbers every 10 from 170 degrees (from the x axis, clockwise) in steps of 25, each
// coordinate of radius 110 truncated.
void TestUsInstruments::numbers_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QPoint>("centre");
    QTest::newRow("0 at 170") << 0 << QPoint(-108, 19);
    QTest::newRow("20 at 220") << 2 << QPoint(-84, -70);
    QTest::newRow("40 at 270") << 4 << QPoint(0, -110);
    QTest::newRow("70 at 345") << 7 << QPoint(106, -28);
    QTest::newRow("80 at 370") << 8 << QPoint(108, 19);
}

void TestUsInstruments::numbers()
{
    QFETCH(int, index);
    QCOMPARE(SpeedometerUsDigital::NumberCount(), 9);
    QTEST(SpeedometerUsDigital::NumberCentre(index), "centre");
}

void TestUsInstruments::readout_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("80") << 80.0 << QString("80");
    QTest::newRow("42.9 truncated") << 42.9 << QString("42");
    QTest::newRow("huge") << 1e300 << QString("2147483647");
}

void TestUsInstruments::readout()
{
    QFETCH(double, value);
    QTEST(SpeedometerUsDigital::ReadoutText(value), "text");
}

void TestUsInstruments::dialPainting_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("shown");
    QTest::newRow("0") << 0.0 << 0.0;
    QTest::newRow("42.9") << 42.9 << 42.9;
    QTest::newRow("80") << 80.0 << 80.0;
    QTest::newRow("nan counts as 0") << std::numeric_limits<double>::quiet_NaN() << 0.0;
    QTest::newRow("infinity counts as 0") << std::numeric_limits<double>::infinity() << 0.0;
}

// 400 x 400: the origin sits at the centre moved by the margins (5, 10) and 20 more down,
// scaled by 2.
void TestUsInstruments::dialPainting()
{
    QFETCH(double, value);
    QFETCH(double, shown);
    SpeedometerUsDigital dial;
    QPalette palette = dial.palette();
    palette.setColor(QPalette::WindowText, kText);
    dial.setPalette(palette);
    dial.setValue(value);
    // As wide as the form makes it: the dial is drawn at twice its design size.
    const QImage image = Render(dial, QSize(600, 400));
    const QPointF origin(305, 230);
    const double angle = SpeedometerUsDigital::NeedleAngle(shown);
    COMPARE_PIXEL(image, Polar(origin, 2, 40, angle), QColor(255, 255, 255));
    COMPARE_PIXEL(image, Polar(origin, 2, 40, angle + 20), kFill);
    // The arc (the dial is higher than this widget: probed where it is inside) and the hub.
    COMPARE_COLOR(WidgetImage::Brightest(image, Polar(origin, 2, 130, 44)), kText);
    COMPARE_PIXEL(image, Polar(origin, 2, 3, angle + 180), kText);
    // Ticks every 12.5 degrees from -100: long (radius 120 to 130) at 20 and 30, short (125
    // to 130) at 25.
    for (double degrees : {-50.0, -25.0})
        COMPARE_COLOR(WidgetImage::Brightest(image, Polar(origin, 2, 126, degrees)), kText);
    // The short tick is one pixel wide here: no pixel need be covered whole.
    COMPARE_COLOR_WITHIN(WidgetImage::Brightest(image, Polar(origin, 2, 128, -37.5)), kText, 16, "short tick");
    COMPARE_COLOR(WidgetImage::Brightest(image, Polar(origin, 2, 122, -37.5)), kFill);
}

// A widget narrower than the dial's height asks for shrinks the dial to its width: arc and
// numbers stay inside, no column at the edges is drawn on.
void TestUsInstruments::dialStaysInsideANarrowWidget()
{
    SpeedometerUsDigital dial;
    QPalette palette = dial.palette();
    palette.setColor(QPalette::WindowText, kText);
    dial.setPalette(palette);
    const QImage image = Render(dial, QSize(200, 300));
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        QVERIFY2(image.pixelColor(0, y) == kFill && image.pixelColor(image.width() - 1, y) == kFill,
                 qPrintable(QString("drawn on at the edge, row %1").arg(y)));
        for (int x = 0; x < image.width(); ++x)
            inked += image.pixelColor(x, y) != kFill ? 1 : 0;
    }
    QVERIFY(inked > 0);
}

void TestUsInstruments::barWidth_data()
{
    QTest::addColumn<double>("percent");
    QTest::addColumn<int>("width");
    QTest::newRow("half") << 50.0 << 100;
    QTest::newRow("truncated") << 33.3 << 66;
    QTest::newRow("beyond") << 150.0 << 300;
    QTest::newRow("huge") << 1e300 << std::numeric_limits<int>::max();
}

void TestUsInstruments::barWidth()
{
    QFETCH(double, percent);
    QTEST(PowerBar::BarWidth(200, percent), "width");
}

void TestUsInstruments::powerBarPainting_data()
{
    QTest::addColumn<double>("percent");
    QTest::addColumn<int>("filledTo");
    QTest::newRow("0 paints nothing") << 0.0 << 0;
    QTest::newRow("negative paints nothing") << -5.0 << 0;
    QTest::newRow("nan paints nothing") << std::numeric_limits<double>::quiet_NaN() << 0;
    QTest::newRow("half") << 50.0 << 100;
    QTest::newRow("150 clipped at the edge") << 150.0 << 200;
    QTest::newRow("huge clipped at the edge") << 1e300 << 200;
    QTest::newRow("infinity paints nothing") << std::numeric_limits<double>::infinity() << 0;
}

void TestUsInstruments::powerBarPainting()
{
    QFETCH(double, percent);
    QFETCH(int, filledTo);
    PowerBar bar;
    QPalette palette = bar.palette();
    palette.setColor(QPalette::Text, kText);
    bar.setPalette(palette);
    bar.setPercent(percent);
    const QImage image = Render(bar, QSize(200, 20));
    if (filledTo > 0)
        COMPARE_PIXEL(image, QPoint(filledTo - 2, 10), kText);
    if (filledTo < 200)
        COMPARE_PIXEL(image, QPoint(filledTo + 2, 10), kFill);
    // Nothing at all, not even the outline of an empty bar.
    if (filledTo == 0)
        COMPARE_PIXEL(image, QPoint(0, 10), kFill);
}

// The outline's pen of width 1 lies centred on the rectangle's edges: antialiased, the right
// edge and the bottom row are half covered, a blend of bar and background.
void TestUsInstruments::powerBarIsAntialiased()
{
    PowerBar bar;
    QPalette palette = bar.palette();
    palette.setColor(QPalette::Text, kText);
    bar.setPalette(palette);
    bar.setPercent(50);
    const QImage image = Render(bar, QSize(200, 20));
    for (const QPoint at : {QPoint(100, 10), QPoint(50, 19)}) {
        const QColor pixel = image.pixelColor(at);
        QVERIFY2(pixel.red() > kFill.red() + 40 && pixel.red() < kText.red() - 40,
                 qPrintable(QString("(%1,%2) is %3").arg(at.x()).arg(at.y()).arg(WidgetImage::Describe(pixel).constData())));
        QVERIFY(pixel.green() > kText.green() + 20 && pixel.green() < kFill.green() - 20);
    }
}

// A display feeds the bar on every tick: a new value must show, the same one (or another
// that counts as the same, NaN for 0) need not be painted again.
void TestUsInstruments::powerBarRepaintsOnChange()
{
    PowerBar bar;
    bar.resize(200, 20);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    PaintSpy spy(&bar, {});
    const auto paintsAfter = [&](double percent) {
        const int before = spy.Count();
        bar.setPercent(percent);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return spy.Count() - before;
    };
    QCOMPARE(paintsAfter(50), 1);
    QCOMPARE(paintsAfter(50), 0);
    QCOMPARE(paintsAfter(50.5), 1);
    QCOMPARE(paintsAfter(0), 1);
    QCOMPARE(paintsAfter(std::numeric_limits<double>::quiet_NaN()), 0);
    QCOMPARE(paintsAfter(-3), 1);
}

LOKARION_TEST_MAIN(TestUsInstruments)
#include "tst_UsInstruments.moc"
