/*
 * Qt Test cases for the two LZB distance displays. Data-driven rows check the static mappings of
 * LZBDisplayBR145 (which segments are lit, and the readout text) and of LZBDisplayRailjet (bar
 * value, readout text and readout visibility). Painting cases render a widget with Render and
 * compare single pixels against expected colours. The pixels they probe are placed with those same
 * static helpers (SegmentRect, BarValue, ScaleSpacing), so a change to the mappings moves the
 * probes with it. Each *_data slot fills the columns that its matching slot reads through QFETCH
 * and QTEST.
 */
#include "InstrumentMath.h"
#include "LZBDisplayBR145.h"
#include "LZBDisplayRailjet.h"
#include "TestMain.h"
#include "WidgetImage.h"

#include <QFontMetrics>
#include <limits>

using WidgetImage::Render;

class TestLZBDisplays : public QObject
{
    Q_OBJECT
private slots:
    void br145LitSegments_data();
    void br145LitSegments();
    void br145Readout_data();
    void br145Readout();
    void railjetBarValue_data();
    void railjetBarValue();
    void railjetReadout_data();
    void railjetReadout();

    void br145Painting_data();
    void br145Painting();
    void railjetInactiveDrawsOnlyThePanel();
    void railjetBar_data();
    void railjetBar();
};

namespace {
// Colours the painting tests expect: lit and unlit BR 145 segments, the Railjet panel (set as the
// palette's Window colour before rendering) and the Railjet bar.
const QColor kLit(177, 145, 83);
const QColor kUnlit(50, 50, 50);
const QColor kPanel(30, 30, 30);
const QColor kBar(227, 219, 65);
// The largest distance must give the same result as other large values, with no overflow in the
// arithmetic.
constexpr int kIntMax = std::numeric_limits<int>::max();

// Counts lit segments by asking IsSegmentLit for every index; for example, 100 m gives 4 according
// to the table below.
int LitCount(int metres)
{
    int count = 0;
    for (int i = 0; i < LZBDisplayBR145::kSegments; ++i)
        count += LZBDisplayBR145::IsSegmentLit(i, metres) ? 1 : 0;
    return count;
}
}

void TestLZBDisplays::br145LitSegments_data()
{
    QTest::addColumn<int>("metres");
    QTest::addColumn<int>("lit");
    // Negative distances and distances below 13 light no segment. From 4000 upward all 38 are lit,
    // so int max must still give 38.
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("negative") << -50 << 0;
    QTest::newRow("12") << 12 << 0;
    QTest::newRow("13 lights the bottom") << 13 << 1;
    QTest::newRow("100") << 100 << 4;
    QTest::newRow("101") << 101 << 5;
    QTest::newRow("1000") << 1000 << 23;
    QTest::newRow("1199") << 1199 << 23;
    QTest::newRow("1200") << 1200 << 24;
    QTest::newRow("1999") << 1999 << 27;
    QTest::newRow("2000 from its mark") << 2000 << 28;
    QTest::newRow("2999") << 2999 << 32;
    QTest::newRow("3000 from its mark") << 3000 << 33;
    QTest::newRow("4000 all") << 4000 << 38;
    QTest::newRow("int max") << kIntMax << 38;
}

void TestLZBDisplays::br145LitSegments()
{
    QFETCH(int, metres);
    QTEST(LitCount(metres), "lit");
    // Lit segments are always the lowest ones.
    const int lit = LitCount(metres);
    // Indices count from the top, so the lit ones are the last `lit` indices: with 4 lit out of
    // 38, these are indices 34 to 37.
    for (int i = 0; i < LZBDisplayBR145::kSegments; ++i)
        QCOMPARE(LZBDisplayBR145::IsSegmentLit(i, metres), i >= LZBDisplayBR145::kSegments - lit);
}

void TestLZBDisplays::br145Readout_data()
{
    QTest::addColumn<int>("metres");
    QTest::addColumn<QString>("text");
    // Exactly 4000 gives empty text. Other distances round to the nearest hundred (4049 gives
    // 4000, 4050 gives 4100), and the text is capped at 9900.
    QTest::newRow("4000: ghost digits only") << 4000 << QString();
    QTest::newRow("4049 rounds to 4000") << 4049 << QString("4000");
    QTest::newRow("4050") << 4050 << QString("4100");
    QTest::newRow("12000 capped") << 12000 << QString("9900");
    QTest::newRow("int max capped") << kIntMax << QString("9900");
}

void TestLZBDisplays::br145Readout()
{
    QFETCH(int, metres);
    QTEST(LZBDisplayBR145::ReadoutText(metres), "text");
}

void TestLZBDisplays::railjetBarValue_data()
{
    QTest::addColumn<int>("metres");
    QTest::addColumn<double>("value");
    // Zero and negative distances give no bar. 50 m gives 2.5, and from 3901 upward the value
    // stays at the full 38.
    QTest::newRow("0: no bar") << 0 << 0.0;
    QTest::newRow("negative: no bar") << -10 << 0.0;
    QTest::newRow("50") << 50 << 2.5;
    QTest::newRow("3900") << 3900 << 37.5;
    QTest::newRow("3901") << 3901 << 38.0;
    QTest::newRow("int max") << kIntMax << 38.0;
}

// At each mark's distance the bar's top meets that mark's position (counted from the bottom).
void TestLZBDisplays::railjetBarValue()
{
    QFETCH(int, metres);
    QTEST(LZBDisplayRailjet::BarValue(metres), "value");
    // For each mark, BarValue equals 38 minus its position; for example, 1000 m at position 15
    // gives 23.
    const int marks[] = {4000, 3000, 2000, 1000, 750, 500, 250, 100, 0};
    const int positions[] = {0, 5, 10, 15, 20, 25, 30, 33, 38};
    for (int i = 0; i < 9; ++i)
        QCOMPARE(LZBDisplayRailjet::BarValue(marks[i]), 38.0 - positions[i]);
}

void TestLZBDisplays::railjetReadout_data()
{
    QTest::addColumn<int>("metres");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("text");
    // Here the text is zero-padded to four digits and not capped, unlike BR 145. Rounding to 4000
    // hides the readout in mode 0, while mode 5 shows 350 as "0400".
    QTest::newRow("4049 rounds to 4000: hidden") << 4049 << 0 << false << QString("4000");
    QTest::newRow("4050") << 4050 << 0 << true << QString("4100");
    QTest::newRow("12000 not capped") << 12000 << 0 << true << QString("12000");
    QTest::newRow("mode 5 at 350") << 350 << 5 << true << QString("0400");
    QTest::newRow("mode 0 at 350") << 350 << 0 << false << QString("0400");
    QTest::newRow("negative counts as 0") << -350 << 5 << true << QString("0000");
}

void TestLZBDisplays::railjetReadout()
{
    QFETCH(int, metres);
    QFETCH(int, mode);
    QTEST(LZBDisplayRailjet::ReadoutVisible(metres, mode), "visible");
    QTEST(LZBDisplayRailjet::ReadoutText(metres), "text");
}

void TestLZBDisplays::br145Painting_data()
{
    QTest::addColumn<int>("metres");
    QTest::addColumn<double>("scale");
    // At full size the lit and unlit parts are cut between two segments; at a third of it
    // no pixel row is clear between them and the segments are drawn one by one.
    for (double scale : {1.0, 0.5, 1 / 3.0}) {
        // The data tag is formatted with two significant digits, so 1/3 appears as "0.33".
        const QByteArray size = QByteArray::number(scale, 'g', 2);
        QTest::newRow("0 at " + size) << 0 << scale;
        QTest::newRow("100 at " + size) << 100 << scale;
        QTest::newRow("1500 at " + size) << 1500 << scale;
        QTest::newRow("4000 at " + size) << 4000 << scale;
    }
}

// At scale 1 (400 x 800) the logical coordinates are pixels.
void TestLZBDisplays::br145Painting()
{
    QFETCH(int, metres);
    QFETCH(double, scale);
    LZBDisplayBR145 display;
    display.setDistance(metres);
    // The logical 400 x 800 size is scaled, and segment centres from SegmentRect are scaled by the
    // same factor to find their pixels.
    const QSize size(qRound(400 * scale), qRound(800 * scale));
    const QImage image = Render(display, size);
    for (int i = 0; i < LZBDisplayBR145::kSegments; ++i) {
        const QPoint centre = (QPointF(LZBDisplayBR145::SegmentRect(i).center()) * scale).toPoint();
        COMPARE_PIXEL(image, centre, LZBDisplayBR145::IsSegmentLit(i, metres) ? kLit : kUnlit);
    }
    // Panel beside the bar and the bar's background left of the segments.
    COMPARE_PIXEL(image, (QPointF(74, 400) * scale).toPoint(), QColor(20, 20, 20));
    // This point is probed only at scale 1, where logical and pixel coordinates coincide.
    if (scale == 1.0)
        COMPARE_PIXEL(image, QPoint(80, 400), QColor(40, 40, 40));
}

void TestLZBDisplays::railjetInactiveDrawsOnlyThePanel()
{
    LZBDisplayRailjet display;
    QPalette palette = display.palette();
    palette.setColor(QPalette::Window, kPanel);
    display.setPalette(palette);
    display.setDistance(4000);
    display.setMode(5);
    // Setting a distance and mode does not make the display active. While inactive, both probed
    // points show only the panel; after setActive, the bar appears at (150, 700).
    QVERIFY(!display.isActive());
    const QImage image = Render(display, QSize(200, 800));
    COMPARE_PIXEL(image, QPoint(150, 700), kPanel);
    COMPARE_PIXEL(image, QPoint(110, 300), kPanel);
    display.setActive(true);
    QVERIFY(display.isActive());
    COMPARE_PIXEL(Render(display, QSize(200, 800)), QPoint(150, 700), kBar);
}

void TestLZBDisplays::railjetBar_data()
{
    QTest::addColumn<int>("metres");
    QTest::newRow("100") << 100;
    QTest::newRow("1000") << 1000;
    QTest::newRow("4000") << 4000;
}

// Rendered at twice the logical 100 x 400; the bar rises from y = 392 by whole units.
void TestLZBDisplays::railjetBar()
{
    QFETCH(int, metres);
    LZBDisplayRailjet display;
    QPalette palette = display.palette();
    palette.setColor(QPalette::Window, kPanel);
    display.setPalette(palette);
    display.setActive(true);
    display.setDistance(metres);
    // This image serves only as the paint device for QFontMetrics, so that the LED height matches
    // the rendering's device; Render then replaces it.
    QImage image(QSize(200, 800), QImage::Format_ARGB32_Premultiplied);
    QFont led = InstrumentMath::LedFont(35);
    led.setWeight(75);
    const int ledHeight = QFontMetrics(led, &image).height();
    // The bar height in logical units is the bar value times the scale spacing for this LED
    // height, converted with SafeInt.
    const int height = InstrumentMath::SafeInt(LZBDisplayRailjet::BarValue(metres) * LZBDisplayRailjet::ScaleSpacing(ledHeight));
    image = Render(display, QSize(200, 800));
    const int top = 392 - height;
    // Two probes lie one logical unit inside each end of the bar and two lie one unit outside.
    // Each y is doubled to pixels because 200 x 800 is twice the logical size.
    COMPARE_PIXEL(image, QPoint(150, 2 * (top + 1)), kBar);
    COMPARE_PIXEL(image, QPoint(150, 2 * 391), kBar);
    COMPARE_PIXEL(image, QPoint(150, 2 * (top - 1)), kPanel);
    COMPARE_PIXEL(image, QPoint(150, 2 * 393), kPanel);
}

LOKARION_TEST_MAIN(TestLZBDisplays)
#include "tst_LZBDisplays.moc"
