#include "CabFaces.h"
#include "InstrumentFont.h"
#include "WidgetImage.h"
#include "TestMain.h"
#include "ValueBar.h"
#include "ValueBarGeometry.h"

#include <QLabel>
#include <climits>

using WidgetImage::Render;

Q_DECLARE_METATYPE(QVector<int>)

namespace {
const QColor Blue(0, 0, 255);
const QColor Yellow(255, 255, 0);
const QColor Background(255, 0, 255);

// A bar as the MTD forms make it, stretched to twice the logical size so that one logical
// unit is two pixels.
struct BarFixture
{
    ValueBar bar;
    BarFixture(int minimum, int maximum)
    {
        bar.setMargin(5);
        bar.setFont(QFont(CabFaces::Sans(), 9));
        bar.resize(200, 600);
        bar.setRange(minimum, maximum);
    }
    QPoint Pixel(double x, double y) const { return QPoint(int(x * 2), int(y * 2)); }
    ValueBarFrame Frame() const { return ValueBarGeometry::Frame(bar.barLayout(), bar.margin()); }
    double BarMiddle() const { return bar.barLayout().left + 12 + Frame().barWidth / 2.0; }
};

QVector<int> TickValues(const QVector<ValueBarTick>& ticks, bool numbered)
{
    QVector<int> values;
    for (const ValueBarTick& tick : ticks)
        if (tick.numbered == numbered)
            values.append(tick.value);
    return values;
}
}

class TestValueBar : public QObject
{
    Q_OBJECT

private slots:
    void scaleTicks_data()
    {
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("major");
        QTest::addColumn<QVector<int>>("numbered");
        QTest::addColumn<QVector<int>>("shortTicks");
        QVector<int> every50;
        for (int v = 950; v > 0; v -= 50)
            if (v % 250 != 0)
                every50.append(v);
        QTest::newRow("0..1000 by 50 and 250")
            << 0 << 1000 << 50 << 250 << QVector<int>{1000, 750, 500, 250, 0} << every50;
        QTest::newRow("minor count restarts at each numbered tick")
            << 0 << 100 << 30 << 50 << QVector<int>{100, 50, 0} << QVector<int>{70, 20};
        QTest::newRow("negative range") << -20 << 20 << 5 << 10 << QVector<int>{20, 10, 0, -10, -20}
                                        << QVector<int>{15, 5, -5, -15};
        QTest::newRow("major step not reaching the bottom")
            << 0 << 10 << 0 << 4 << QVector<int>{10, 6, 2} << QVector<int>{};
        QTest::newRow("steps 0: only the top") << 0 << 100 << 0 << 0 << QVector<int>{100} << QVector<int>{};
        QTest::newRow("major 0, minor 25") << 0 << 100 << 25 << 0 << QVector<int>{100}
                                           << QVector<int>{75, 50, 25, 0};
        QTest::newRow("no span") << 50 << 50 << 10 << 10 << QVector<int>{} << QVector<int>{};
        QTest::newRow("reversed range") << 100 << 0 << 10 << 50 << QVector<int>{} << QVector<int>{};
    }
    void scaleTicks()
    {
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, minor);
        QFETCH(int, major);
        QFETCH(QVector<int>, numbered);
        QFETCH(QVector<int>, shortTicks);
        const QVector<ValueBarTick> ticks = ValueBarGeometry::ScaleTicks({}, 5, minimum, maximum, minor, major);
        QCOMPARE(TickValues(ticks, true), numbered);
        QCOMPARE(TickValues(ticks, false), shortTicks);
    }

    // The top tick sits at the bar's top + 2, the bottom tick on the bar's bottom edge.
    void scaleTickPositions()
    {
        const ValueBarLayout layout{20, 30, 10, 50};
        const ValueBarFrame frame = ValueBarGeometry::Frame(layout, 5);
        QVector<ValueBarTick> ticks = ValueBarGeometry::ScaleTicks(layout, 5, 0, 100, 0, 50);
        QCOMPARE(ticks.size(), 3);
        QCOMPARE(ticks.first().y, 32.0);
        QCOMPARE(ticks[1].y, 32.0 + (frame.barHeight - 2) / 2.0);
        QCOMPARE(ticks.last().y, double(frame.y1));
    }

    // A wild range from a configuration must not stall the paint.
    void hugeRangeStaysBounded()
    {
        const QVector<ValueBarTick> ticks = ValueBarGeometry::ScaleTicks({}, 5, INT_MIN, INT_MAX, 1, 2);
        QVERIFY(!ticks.isEmpty());
        QVERIFY(ticks.size() <= 4096);
        for (const ValueBarTick& tick : ticks)
            QVERIFY(tick.y >= 0 && tick.y <= ValueBarGeometry::Height);
    }

    // The fill's top and bottom, in logical units, for the default layout and margin 0.
    void fillRect_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<double>("top");     // -1: no fill
        QTest::addColumn<double>("bottom");
        const ValueBarFrame frame = ValueBarGeometry::Frame({}, 0);
        const double bottom = frame.innerBottom;
        const int bh = frame.barHeight;
        QTest::newRow("zero") << 0 << -100 << 100 << -1.0 << 0.0;
        QTest::newRow("at the minimum") << 10 << 10 << 100 << -1.0 << 0.0;
        QTest::newRow("no span") << 50 << 50 << 50 << -1.0 << 0.0;
        QTest::newRow("reversed range") << 50 << 100 << 0 << -1.0 << 0.0;
        QTest::newRow("half") << 50 << 0 << 100 << bottom - (50 * bh / 100) << bottom;
        QTest::newRow("negative by magnitude") << -300 << 0 << 1000 << bottom - (300 * bh / 1000) << bottom;
        QTest::newRow("full") << 100 << 0 << 100 << bottom - bh << bottom;
        QTest::newRow("far over the range: held to the widget") << 5000 << 0 << 100 << 0.0 << bottom;
        QTest::newRow("most negative int") << INT_MIN << 0 << 100 << 0.0 << bottom;
        QTest::newRow("below a positive minimum: downwards")
            << 5 << 10 << 100 << bottom << bottom + 5 * bh / 90;
        QTest::newRow("far below the minimum: held to the widget") << 1 << 1000 << 1001 << bottom << 300.0;
    }
    void fillRect()
    {
        QFETCH(int, value);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(double, top);
        QFETCH(double, bottom);
        const QRectF fill = ValueBarGeometry::FillRect({}, 0, value, minimum, maximum);
        if (top < 0) {
            QVERIFY(fill.isNull());
            return;
        }
        QCOMPARE(fill.top(), top);
        QCOMPARE(fill.bottom(), bottom);
        QCOMPARE(fill.left(), 10.0 + 12);
        QCOMPARE(fill.width(), double(ValueBarGeometry::Frame({}, 0).barWidth - 4));
    }

    void markerShape_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("shape");
        QTest::addColumn<QPolygonF>("expected");
        // Default layout: left 10, so the left marker's square starts at x = 15; y = 100.
        QTest::newRow("triangle left") << 0 << 1 << QPolygonF({{15, 95}, {25, 100}, {15, 105}});
        QTest::newRow("triangle right") << 1 << 1 << QPolygonF({{95, 95}, {95, 105}, {85, 100}});
        QTest::newRow("diamond left") << 0 << 0 << QPolygonF({{20, 95}, {25, 100}, {20, 105}, {15, 100}});
        QTest::newRow("diamond right") << 1 << 0 << QPolygonF({{90, 95}, {95, 100}, {90, 105}, {85, 100}});
        QTest::newRow("side 2: none") << 2 << 0 << QPolygonF();
        QTest::newRow("shape 2: none") << 0 << 2 << QPolygonF();
    }
    void markerShape()
    {
        QFETCH(int, side);
        QFETCH(int, shape);
        QFETCH(QPolygonF, expected);
        QCOMPARE(ValueBarGeometry::MarkerPolygon({}, side, shape, 100), expected);
    }

    // Default layout (10, 30, 10, 50), margin 0: bar height 220, 2.18 units per step of 0..100.
    void markerY()
    {
        QCOMPARE(ValueBarGeometry::MarkerY({}, 0, 40, 0, 100), 218 - 40 * 2.18 + 30);
        QCOMPARE(ValueBarGeometry::MarkerY({}, 0, -40, 0, 100), 218 - 40 * 2.18 + 30);
        QCOMPARE(ValueBarGeometry::MarkerY({}, 0, 0, 0, 100), 248.0);
        QCOMPARE(ValueBarGeometry::MarkerY({}, 0, 100000, 0, 100), 0.0);
    }

    // Layout (20, 30, 10, 50) with margin 5: bar width 100 - 30 - 15 = 55, height 220.
    void frameGeometry()
    {
        const ValueBarFrame frame = ValueBarGeometry::Frame({20, 30, 10, 50}, 5);
        QCOMPARE(frame.barWidth, 55);
        QCOMPARE(frame.barHeight, 220);
        QCOMPARE(QVector<int>({frame.x0, frame.x1, frame.top, frame.y1}), QVector<int>({30, 85, 30, 250}));
        QCOMPARE(QVector<int>({frame.innerLeft, frame.innerTop, frame.innerRight, frame.innerBottom}),
                 QVector<int>({31, 31, 84, 249}));
        const ValueBarLayout layout = ValueBarGeometry::ComputeLayout(5, 24, 15, 30);
        QCOMPARE(QVector<int>({layout.left, layout.top, layout.right, layout.bottom}), QVector<int>({29, 20, 10, 40}));
    }

    // Probes just inside and just outside the fill's top edge.
    void fillEdge_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("positive, blue") << 60 << Blue;
        QTest::newRow("negative, yellow") << -30 << Yellow;
    }
    void fillEdge()
    {
        QFETCH(int, value);
        QFETCH(QColor, colour);
        BarFixture f(0, 100);
        f.bar.setValue(value);
        const ValueBarFrame frame = f.Frame();
        const double edge = frame.innerBottom - int(qAbs(value) * frame.barHeight / 100);
        const QImage image = Render(f.bar, Background);
        COMPARE_COLOR_NEAR(image.pixelColor(f.Pixel(f.BarMiddle(), edge + 3)), colour);
        COMPARE_COLOR_NEAR(image.pixelColor(f.Pixel(f.BarMiddle(), frame.innerBottom - 2)), colour);
        COMPARE_COLOR_NEAR(image.pixelColor(f.Pixel(f.BarMiddle(), edge - 3)), Background);
    }

    // The least height for the scale, by the bar's geometry: a caption of 21 px under a
    // numbered mark on the bar's bottom edge, the number drawn from half a line above it.
    void minimumHeight_data()
    {
        QTest::addColumn<int>("margin");
        QTest::addColumn<int>("fontHeight");
        QTest::addColumn<int>("ascent");
        QTest::addColumn<int>("captionHeight");
        QTest::addColumn<int>("height");
        // Layout top 21, bottom 31: the mark at 269, the number's baseline at 261 + 13 = 274;
        // 27 px of margin, caption and gap over the 26 units below it: 27 x 300 / 26.
        QTest::newRow("form bar") << 5 << 16 << 13 << 21 << 312;
        // Mark at 280, baseline 283: 21 x 300 / 17.
        QTest::newRow("no margin") << 0 << 10 << 8 << 20 << 371;
        QTest::newRow("no caption") << 5 << 16 << 13 << 0 << 0;
    }
    void minimumHeight()
    {
        QFETCH(int, margin);
        QFETCH(int, fontHeight);
        QFETCH(int, ascent);
        QFETCH(int, captionHeight);
        QTEST(ValueBarGeometry::MinimumHeight(margin, fontHeight, ascent, captionHeight), "height");
    }

    // At that height the lowest number stands whole above the caption; lower, the caption
    // covers its foot.
    void lowestNumberAboveTheCaption_data()
    {
        QTest::addColumn<int>("lower");
        QTest::addColumn<bool>("whole");
        QTest::newRow("least height") << 0 << true;
        QTest::newRow("20 px lower") << 20 << false;
        QTest::newRow("60 px lower") << 60 << false;
    }
    void lowestNumberAboveTheCaption()
    {
        QFETCH(int, lower);
        QFETCH(bool, whole);
        QWidget window;
        auto* bar = new ValueBar(&window);
        bar->setMargin(5);
        bar->setFont(QFont(CabFaces::Sans(), 10));
        bar->setText("Fahrmotor 1");
        bar->setRange(0, 100);
        bar->setTickSteps(5, 10);
        window.resize(200, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(bar->minimumHeightForScale() > 0);
        bar->resize(130, bar->minimumHeightForScale() - lower);
        const QImage image = Render(*bar, Background);
        const QLabel* caption = bar->captionLabel();
        QCOMPARE(caption->y() + caption->height() + bar->margin(), bar->height());
        // The numbers' column, left of the ticks; the number "0" is the lowest ink in it.
        const double sx = bar->width() / 100.0;
        int lowestInk = -1;
        for (int y = 0; y < caption->y(); ++y)
            for (int x = int(bar->margin() * sx) + 1; x < int(bar->barLayout().left * sx); ++x)
                if (qGray(image.pixel(x, y)) < 64)
                    lowestInk = y;
        QVERIFY(lowestInk > caption->y() - 30);
        QCOMPARE(lowestInk < caption->y() - 1, whole);
    }

    // Frame, unit and scale are kept between repaints: changes of the stored-only tick
    // steps and of the label's frame show at the next repaint all the same.
    void faceFollowsItsSettings()
    {
        BarFixture f(0, 100);
        const ValueBarLayout layout = f.bar.barLayout();
        const ValueBarFrame frame = f.Frame();
        const double middleTick = layout.top + 2 + (frame.barHeight - 2) / 2.0;
        const QPoint tickAt50 = f.Pixel(layout.left + 5, int(middleTick));
        const QColor ink = f.bar.palette().color(QPalette::WindowText);
        QImage image = Render(f.bar, Background);
        COMPARE_COLOR_NEAR(image.pixelColor(tickAt50), Background);
        COMPARE_COLOR_NEAR(image.pixelColor(0, 300), Background);

        f.bar.setTickSteps(0, 50);
        image = Render(f.bar, Background);
        COMPARE_COLOR_NEAR(image.pixelColor(tickAt50), ink);
        COMPARE_COLOR_NEAR(image.pixelColor(0, 300), Background);

        f.bar.setFrameStyle(QFrame::Box | QFrame::Plain);
        COMPARE_COLOR_NEAR(Render(f.bar, Background).pixelColor(0, 300), ink);
    }

    // A value far over the range fills up to the widget's top, over the bar's frame.
    void overRangeFillsToTheTop()
    {
        BarFixture f(0, 100);
        f.bar.setValue(5000);
        const QImage image = Render(f.bar, Background);
        COMPARE_COLOR_NEAR(image.pixelColor(f.Pixel(f.BarMiddle(), 1)), Blue);
        COMPARE_COLOR_NEAR(image.pixelColor(f.Pixel(f.BarMiddle(), f.bar.barLayout().top - 2)), Blue);
    }

    // A fresh bar or an unassigned slot (minimum == maximum): frame, unit and caption only.
    void noSpanDrawsNoFillOrScale()
    {
        BarFixture f(0, 100);
        f.bar.setTickSteps(10, 50);
        f.bar.setValue(50);
        const ValueBarLayout layout = f.bar.barLayout();
        const QPoint topTick = f.Pixel(layout.left + 5, layout.top + 2);
        const QPoint inFill = f.Pixel(f.BarMiddle(), f.Frame().innerBottom - 5);
        QImage image = Render(f.bar, Background);
        COMPARE_COLOR_NEAR(image.pixelColor(topTick), f.bar.palette().color(QPalette::WindowText));
        COMPARE_COLOR_NEAR(image.pixelColor(inFill), Blue);

        f.bar.setRange(100, 100);
        f.bar.setMarkerVisible(true);
        image = Render(f.bar, Background);
        COMPARE_COLOR_NEAR(image.pixelColor(topTick), Background);
        COMPARE_COLOR_NEAR(image.pixelColor(inFill), Background);
    }

    // The sunken frame: dark top and left, light right and bottom, shadow and midlight
    // inside them. A bar without span keeps its frame.
    void sunkenFrame_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::newRow("0..100") << 100;
        QTest::newRow("no span") << 0;
    }
    void sunkenFrame()
    {
        QFETCH(int, maximum);
        const QColor dark(200, 0, 0), light(0, 200, 0), shadow(0, 0, 200), midlight(200, 200, 0);
        BarFixture f(0, maximum);
        QPalette look = f.bar.palette();
        look.setColor(QPalette::Dark, dark);
        look.setColor(QPalette::Light, light);
        look.setColor(QPalette::Shadow, shadow);
        look.setColor(QPalette::Midlight, midlight);
        f.bar.setPalette(look);
        const ValueBarFrame frame = f.Frame();
        const double middleX = (frame.x0 + frame.x1) / 2.0;
        const double middleY = (frame.top + frame.y1) / 2.0;
        const QImage image = Render(f.bar, Background);
        COMPARE_COLOR_NEAR(image.pixelColor(f.Pixel(middleX, frame.top)), dark);
        COMPARE_COLOR_NEAR(image.pixelColor(f.Pixel(frame.x0, middleY)), dark);
        COMPARE_COLOR_NEAR(image.pixelColor(f.Pixel(frame.x1, middleY)), light);
        COMPARE_COLOR_NEAR(image.pixelColor(f.Pixel(middleX, frame.y1)), light);
        COMPARE_COLOR_NEAR(image.pixelColor(f.Pixel(middleX, frame.innerTop)), shadow);
        COMPARE_COLOR_NEAR(image.pixelColor(f.Pixel(frame.innerLeft, middleY)), shadow);
        COMPARE_COLOR_NEAR(image.pixelColor(f.Pixel(frame.innerRight, middleY)), midlight);
        COMPARE_COLOR_NEAR(image.pixelColor(f.Pixel(middleX, frame.innerBottom)), midlight);
        COMPARE_COLOR_NEAR(image.pixelColor(f.Pixel(middleX, middleY)), Background);

        // The kept face follows the palette's colour group, as direct painting would.
        const QColor disabledDark(90, 0, 90);
        look.setColor(QPalette::Disabled, QPalette::Dark, disabledDark);
        f.bar.setPalette(look);
        COMPARE_COLOR_NEAR(Render(f.bar, Background).pixelColor(f.Pixel(middleX, frame.top)), dark);
        f.bar.setEnabled(false);
        COMPARE_COLOR_NEAR(Render(f.bar, Background).pixelColor(f.Pixel(middleX, frame.top)), disabledDark);
    }

    void marker_data()
    {
        QTest::addColumn<bool>("visible");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("markerValue");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("right, positive") << true << 1 << 40 << Blue;
        QTest::newRow("right, -40: at 40, yellow") << true << 1 << -40 << Yellow;
        QTest::newRow("zero is blue") << true << 1 << 0 << Blue;
        QTest::newRow("hidden") << false << 1 << 40 << Background;
        QTest::newRow("side 2") << true << 2 << 40 << Background;
    }
    void marker()
    {
        QFETCH(bool, visible);
        QFETCH(int, side);
        QFETCH(int, markerValue);
        QFETCH(QColor, colour);
        BarFixture f(0, 100);
        f.bar.setMarkerShape(0);
        f.bar.setMarkerSide(side);
        f.bar.setMarkerVisible(visible);
        f.bar.setMarkerValue(markerValue);
        const ValueBarFrame frame = f.Frame();
        const double y = frame.barHeight - 2 - qAbs(markerValue) * (frame.barHeight - 2) / 100.0 + f.bar.barLayout().top;
        // The diamond's centre on the right: x = 85 + 5.
        COMPARE_COLOR_NEAR(Render(f.bar, Background).pixelColor(f.Pixel(90, y)), colour);
    }

    // The layout is taken with the font in use before setFont; setRange takes the current one.
    void setFontLaysOutWithThePreviousFont()
    {
        ValueBar bar;
        bar.setMargin(5);
        const QFont small(CabFaces::Sans(), 8);
        const QFont large(CabFaces::Sans(), 24);
        bar.setFont(small);
        bar.setRange(0, 1000);
        // Measured in the fonts' pixels at 96 dpi, whatever the screen's font DPI.
        const QFontMetrics smallPixels(InstrumentFont::InPixels(small));
        const int smallTop = smallPixels.height() + 5;
        const int largeTop = QFontMetrics(InstrumentFont::InPixels(large)).height() + 5;
        QCOMPARE(bar.barLayout().top, smallTop);
        QCOMPARE(bar.barLayout().left, 5 + smallPixels.horizontalAdvance("1000"));

        bar.setFont(large);
        QCOMPARE(bar.font().pointSize(), 24);
        // The caption takes the bar's font in pixels: 24 points at 96 dpi.
        QCOMPARE(bar.captionLabel()->font().pixelSize(), 32);
        QCOMPARE(bar.captionLabel()->font().family(), bar.font().family());
        QCOMPARE(bar.barLayout().top, smallTop);

        bar.setFont(small);
        QCOMPARE(bar.barLayout().top, largeTop);
        bar.setRange(0, 1000);
        QCOMPARE(bar.barLayout().top, smallTop);
        QCOMPARE(bar.minimum(), 0);
        QCOMPARE(bar.maximum(), 1000);
    }

    void setTextGoesToTheCaption()
    {
        QWidget window;
        auto* bar = new ValueBar(&window);
        bar->setMargin(5);
        bar->resize(30, 300);
        window.show();
        QLabel* caption = bar->captionLabel();
        QCOMPARE(caption->parentWidget(), bar);
        QVERIFY(!caption->isVisible());

        bar->setText("Fahrmotor 1");
        const int textWidth = QFontMetrics(caption->font()).horizontalAdvance("Fahrmotor 1");
        QCOMPARE(caption->text(), QString("Fahrmotor 1"));
        QVERIFY(bar->text().isEmpty());
        QVERIFY(caption->isVisible());
        QCOMPARE(caption->minimumWidth(), textWidth);
        // The bar was narrower than the caption: it is widened to the text plus 4 margins.
        QVERIFY(bar->width() >= textWidth + 20);
        // Showing the caption gives it its own height; the next paint places it again.
        Render(*bar);
        QCOMPARE(caption->pos(), QPoint(5, bar->height() - caption->height() - 5));

        // A resize holds the bar at least as wide as the caption plus four margins.
        caption->resize(150, caption->height());
        bar->resize(400, 300);
        QCOMPARE(bar->minimumWidth(), 150 + 20);

        bar->setText(QString());
        QVERIFY(caption->text().isEmpty());
        QVERIFY(caption->isVisible());

        // Through the base type the bar's own label text is set, as in Qt.
        static_cast<QLabel*>(bar)->setText("own");
        QCOMPARE(bar->text(), QString("own"));
    }
};

LOKARION_TEST_MAIN(TestValueBar)
#include "tst_ValueBar.moc"
