/*
 * Checks AnalogClock's defaults, the angle each static helper gives a hand, and where a 400-pixel
 * render puts hands and marks. Probe points come from WidgetImage::Polar around the picture's
 * centre at scale 2.
 */
#include "AnalogClock.h"
#include "TestMain.h"
#include "WidgetImage.h"

#include <QTimer>

using WidgetImage::Polar;
using WidgetImage::Render;

class TestAnalogClock : public QObject
{
    Q_OBJECT
private slots:
    void construction();
    void angles_data();
    void angles();
    void painting();
    void noTimeNoHands();
};

namespace {
// The colour the clock's palette gets for hands and marks, so that drawn ink can be told from the
// background.
const QColor kHands(0, 0, 200);
// What the probes expect wherever neither a hand nor a mark is drawn.
const QColor kFill(0, 128, 0);
}

void TestAnalogClock::construction()
{
    AnalogClock clock;
    QCOMPARE(clock.text(), QString());
    QCOMPARE(clock.windowTitle(), QString("Analog Clock"));
    QCOMPARE(clock.minimumSize(), QSize(150, 150));
    const auto timers = clock.findChildren<QTimer*>();
    QCOMPARE(timers.size(), 1);
    // The clock must already be ticking once a second when constructed, with exactly one child
    // timer.
    QCOMPARE(timers.first()->interval(), 1000);
    QVERIFY(timers.first()->isActive());
}

void TestAnalogClock::angles_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<double>("hour");
    QTest::addColumn<double>("minute");
    QTest::addColumn<double>("second");
    // 15 h × 30 + 30 min × 0.5 = 465, left unreduced; the minute hand is 30 × 6 = 180.
    QTest::newRow("15:30:00.000") << QTime(15, 30, 0, 0) << 465.0 << 180.0 << 0.0;
    // The hour angle ignores seconds and the minute angle takes whole seconds only (59 × 0.1 =
    // 5.9, not 5.95), while the second hand uses milliseconds: 59.5 × 6 = 357.
    QTest::newRow("00:00:59.500") << QTime(0, 0, 59, 500) << 0.0 << 5.9 << 357.0;
}

void TestAnalogClock::angles()
{
    QFETCH(QTime, time);
    QTEST(AnalogClock::HourAngle(time), "hour");
    QTEST(AnalogClock::MinuteAngle(time), "minute");
    QTEST(AnalogClock::SecondAngle(time), "second");
}

// 400 x 400: centre (200, 200), scaled by 2.
void TestAnalogClock::painting()
{
    AnalogClock clock;
    QPalette palette = clock.palette();
    palette.setColor(QPalette::WindowText, kHands);
    clock.setPalette(palette);
    clock.setDateTime(QDateTime(QDate(2024, 5, 1), QTime(15, 30, 0)));
    const QImage image = Render(clock, QSize(400, 400));
    const QPointF centre(200, 200);
    // 465 reduced by 360 is 105, where the hour hand lies; 150 degrees at the same radius is
    // empty.
    COMPARE_PIXEL(image, Polar(centre, 2, 30, 105), kHands);
    COMPARE_PIXEL(image, Polar(centre, 2, 30, 150), kFill);
    COMPARE_PIXEL(image, Polar(centre, 2, 60, 180), kHands);
    // The brightest pixel near the point is taken because the thin second hand may miss a single
    // probe.
    COMPARE_COLOR(WidgetImage::Brightest(image, Polar(centre, 2, 60, 0)), kHands);
    COMPARE_PIXEL(image, Polar(centre, 2, 60, 270), kFill);
    // Hour marks reach from 88 to 96, minute marks from 92 to 96.
    COMPARE_PIXEL(image, Polar(centre, 2, 90, 90), kHands);
    // 96 degrees is a minute mark (16 × 6); at radius 89 it is empty because minute marks start at
    // 92, and 93 degrees falls between two marks.
    COMPARE_PIXEL(image, Polar(centre, 2, 94, 96), kHands);
    COMPARE_PIXEL(image, Polar(centre, 2, 89, 96), kFill);
    COMPARE_PIXEL(image, Polar(centre, 2, 94, 93), kFill);
}

// An invalid date-time (no simulator time yet) draws the marks but no hands, where hour -1
// and minute -1 would otherwise have turned them to -30.5 and -6.1 degrees.
void TestAnalogClock::noTimeNoHands()
{
    AnalogClock clock;
    QPalette palette = clock.palette();
    palette.setColor(QPalette::WindowText, kHands);
    clock.setPalette(palette);
    clock.setDateTime(QDateTime());
    const QImage image = Render(clock, QSize(400, 400));
    const QPointF centre(200, 200);
    // No radius or angle of any hand, including the negative ones an hour or minute of -1 would
    // give, may show ink.
    for (double radius : {10.0, 30.0, 60.0})
        for (double degrees : {0.0, 90.0, 180.0, 270.0, -30.5, -6.1, 354.0})
            COMPARE_PIXEL(image, Polar(centre, 2, radius, degrees), kFill);
    // The hour mark at 90 degrees is still drawn without a time.
    COMPARE_PIXEL(image, Polar(centre, 2, 90, 90), kHands);
}

LOKARION_TEST_MAIN(TestAnalogClock)
#include "tst_AnalogClock.moc"
