// One repaint of each painted instrument at 400 x 400, the median of many runs, beside the
// floor measured in the same run: a widget whose repaint only blits a pre-rendered face of
// the same size and draws one antialiased needle line. A dial cannot be much cheaper than
// that; the goal is to stay within twice the floor.

#include "AnalogClock.h"
#include "CoreResources.h"
#include "LZBDisplayBR145.h"
#include "LZBDisplayRailjet.h"
#include "PowerBar.h"
#include "Speedometer.h"
#include "SpeedometerUsDigital.h"
#include "ZugkraftDisplay.h"
#include "ZugkraftDisplayAnalog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {
constexpr int kRuns = 600;
const QSize kSize(400, 400);

class FloorWidget : public QWidget
{
public:
    FloorWidget()
    {
        resize(kSize);
        face = QPixmap(kSize);
        face.fill(Qt::transparent);
        QPainter painter(&face);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::black);
        painter.drawEllipse(QRect(QPoint(0, 0), kSize));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawPixmap(0, 0, face);
        painter.setPen(QPen(Qt::white, 4));
        painter.drawLine(QPointF(200, 200), QPointF(120, 90));
    }

private:
    QPixmap face;
};

// Median time in microseconds of one render of the widget into an image of its size.
double MedianRepaint(QWidget& widget)
{
    widget.resize(kSize);
    QImage image(kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::darkGray);
    widget.render(&image); // warms caches as a shown widget's first paint would
    std::vector<double> times;
    times.reserve(kRuns);
    QElapsedTimer timer;
    for (int i = 0; i < kRuns; ++i) {
        timer.start();
        widget.render(&image);
        times.push_back(timer.nsecsElapsed() / 1000.0);
    }
    std::nth_element(times.begin(), times.begin() + kRuns / 2, times.end());
    return times[kRuns / 2];
}

struct Case
{
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
};
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitCoreResources();

    const std::vector<Case> cases = {
        {"Speedometer", [] {
             auto dial = std::make_unique<Speedometer>();
             dial->setSpeed(87);
             dial->setVsollMarkerVisible(true);
             dial->setVsollMarker(120);
             dial->setVsollDigits(120);
             dial->setTargetMarkerVisible(true);
             dial->setTargetMarker(80);
             dial->setDigitBoxVisible(true);
             return dial;
         }},
        {"LZBDisplayBR145", [] {
             auto bar = std::make_unique<LZBDisplayBR145>();
             bar->setDistance(5230);
             return bar;
         }},
        {"LZBDisplayRailjet", [] {
             auto bar = std::make_unique<LZBDisplayRailjet>();
             bar->setActive(true);
             bar->setDistance(2300);
             bar->setMode(5);
             return bar;
         }},
        {"ZugkraftDisplay", [] {
             auto ring = std::make_unique<ZugkraftDisplay>();
             ring->setValue(180);
             ring->setSetpoint(200);
             ring->setThrottlePercent(64);
             return ring;
         }},
        {"ZugkraftDisplayAnalog", [] {
             auto gauge = std::make_unique<ZugkraftDisplayAnalog>();
             gauge->setValue(45);
             gauge->setSetpoint(60);
             return gauge;
         }},
        {"SpeedometerUsDigital", [] {
             auto dial = std::make_unique<SpeedometerUsDigital>();
             dial->setValue(42.9);
             return dial;
         }},
        {"PowerBar", [] {
             auto bar = std::make_unique<PowerBar>();
             bar->setPercent(64);
             return bar;
         }},
        {"AnalogClock", [] {
             auto clock = std::make_unique<AnalogClock>();
             clock->setDateTime(QDateTime(QDate(2024, 5, 1), QTime(15, 30, 12)));
             return clock;
         }},
    };

    FloorWidget floorWidget;
    std::printf("%-24s %12s %12s %8s\n", "widget", "median us", "floor us", "ratio");
    for (const Case& c : cases) {
        const std::unique_ptr<QWidget> widget = c.make();
        // The floor is measured right beside each widget, so both see the same machine state.
        const double floor = MedianRepaint(floorWidget);
        const double median = MedianRepaint(*widget);
        std::printf("%-24s %12.1f %12.1f %8.2f\n", c.name, median, floor, median / floor);
    }
    return 0;
}
