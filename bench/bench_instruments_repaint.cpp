// One repaint of every painted instrument, the median of many runs, beside the floor measured
// in the same run and in the same way: a widget of the same size whose repaint only blits a
// pre-rendered face and draws one antialiased needle line. A dial cannot be much cheaper than
// that; the goal is to stay within twice the floor.
//
// Each widget has the size its display form gives it (400 x 400 where it has no form of its
// own) and is rendered as a child in its window: into an opaque 32-bit image like a window's
// backing store, without the window background that Qt would paint under a top-level widget.
// Between two runs the value a display feeds on its update tick changes as it does in use
// (the LZB distances by 20 m, about one tick at full speed), so caches keyed by the look or
// a readout's text are measured as they work in use, not on an unchanged picture.

#include "AnalogClock.h"
#include "ClickedLabelRailjet.h"
#include "ControlLight.h"
#include "CoreResources.h"
#include "LZBDisplayBR145.h"
#include "LZBDisplayRailjet.h"
#include "LabelRailjet.h"
#include "Manometer.h"
#include "PowerBar.h"
#include "Speedometer.h"
#include "SpeedometerUsDigital.h"
#include "ValueBar.h"
#include "WidgetDisplayIndicator.h"
#include "ZugkraftDisplay.h"
#include "ZugkraftDisplayAnalog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLayout>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {
constexpr int kWarmUpRuns = 20;
constexpr int kRuns = 601;
const QSize kDefaultSize(400, 400);

// The floor: a blit of a face pre-rendered at the widget's size and one needle from the
// centre, whose angle changes from run to run like a live needle's.
class FloorWidget : public QWidget
{
public:
    explicit FloorWidget(const QSize& size)
    {
        resize(size);
        face = QPixmap(size);
        face.fill(Qt::transparent);
        QPainter painter(&face);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::white);
        painter.setBrush(Qt::black);
        painter.drawEllipse(QRect(QPoint(0, 0), size).adjusted(1, 1, -1, -1));
    }

    void SetRun(int run)
    {
        this->run = run;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawPixmap(0, 0, face);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(135, 42, 34), 3));
        const QPointF centre(width() / 2.0, height() / 2.0);
        const double tip = std::min(width(), height()) * 0.4;
        painter.drawLine(centre, centre + QPointF(tip * ((run % 7) - 3) / 3.0, -tip));
    }

private:
    QPixmap face;
    int run = 0;
};

// Median time in microseconds of one render of the widget after `change(run)`.
double MedianRepaint(QWidget& widget, const std::function<void(int)>& change)
{
    QImage target(widget.size(), QImage::Format_RGB32);
    target.fill(Qt::gray);
    const QWidget::RenderFlags flags =
        widget.autoFillBackground() ? QWidget::DrawWindowBackground | QWidget::DrawChildren : QWidget::DrawChildren;
    const auto render = [&](int run) {
        change(run);
        widget.render(&target, QPoint(), QRegion(), flags);
    };
    for (int i = 0; i < kWarmUpRuns; ++i)
        render(i);
    std::vector<double> times;
    times.reserve(kRuns);
    QElapsedTimer timer;
    for (int i = 0; i < kRuns; ++i) {
        timer.start();
        render(i);
        times.push_back(timer.nsecsElapsed() / 1000.0);
    }
    std::nth_element(times.begin(), times.begin() + kRuns / 2, times.end());
    return times[kRuns / 2];
}

struct Case
{
    const char* name;
    std::unique_ptr<QWidget> widget;
    std::function<void(int)> change;
};

template <typename W>
Case MakeCase(const char* name, std::unique_ptr<W> widget, std::function<void(W&, int)> change,
              const QSize& size = kDefaultSize)
{
    W* raw = widget.get();
    raw->resize(size);
    return {name, std::move(widget), [raw, change](int run) { change(*raw, run); }};
}

// The gauge's size in the brake-pressure window's form (400 x 684, two gauges stacked).
QSize ManometerFormSize()
{
    WidgetDisplayIndicator window(nullptr, nullptr);
    window.layout()->activate();
    return window.findChild<Manometer*>("manoZylinderdruck")->size();
}

void AddDials(std::vector<Case>& cases)
{
    auto speedometer = std::make_unique<Speedometer>();
    speedometer->setVsollMarkerVisible(true);
    speedometer->setVsollMarker(120);
    speedometer->setVsollDigits(120);
    speedometer->setTargetMarkerVisible(true);
    speedometer->setTargetMarker(80);
    speedometer->setDigitBoxVisible(true);
    // One step of 0.5 km/h per run, the smallest move the needle makes.
    cases.push_back(MakeCase<Speedometer>("Speedometer", std::move(speedometer),
                                          [](Speedometer& dial, int run) { dial.setSpeed(87 + (run % 2) * 0.5f); }));

    cases.push_back(MakeCase<ZugkraftDisplay>("ZugkraftDisplay", std::make_unique<ZugkraftDisplay>(),
                                              [](ZugkraftDisplay& ring, int run) {
                                                  ring.setValue(run % 60 * 5 - 100);
                                                  ring.setSetpoint(200);
                                                  ring.setThrottlePercent(64);
                                              }));

    auto dimmedRing = std::make_unique<ZugkraftDisplay>();
    dimmedRing->setBrightness(128);
    cases.push_back(MakeCase<ZugkraftDisplay>("ZugkraftDisplay (dimmed)", std::move(dimmedRing),
                                              [](ZugkraftDisplay& ring, int run) { ring.setValue(run % 60 * 5 - 100); }));

    auto analog = std::make_unique<ZugkraftDisplayAnalog>();
    analog->setSetpoint(60);
    cases.push_back(MakeCase<ZugkraftDisplayAnalog>(
        "ZugkraftDisplayAnalog", std::move(analog),
        [](ZugkraftDisplayAnalog& gauge, int run) { gauge.setValue(45 + run % 2); }));

    cases.push_back(MakeCase<SpeedometerUsDigital>(
        "SpeedometerUsDigital", std::make_unique<SpeedometerUsDigital>(),
        [](SpeedometerUsDigital& dial, int run) { dial.setValue(40 + (run % 30) / 10.0); }));

    cases.push_back(MakeCase<AnalogClock>("AnalogClock", std::make_unique<AnalogClock>(), [](AnalogClock& clock, int run) {
        clock.setDateTime(QDateTime(QDate(2024, 5, 1), QTime(15, 30, run % 60)));
    }));

    auto gauge = std::make_unique<Manometer>();
    gauge->setFont(QFont("Arial", 16));
    cases.push_back(MakeCase<Manometer>(
        "Manometer", std::move(gauge),
        [](Manometer& dial, int run) { dial.setValues((run % 50) / 5.0, (run % 30) / 4.0); }, ManometerFormSize()));
}

void AddBars(std::vector<Case>& cases)
{
    cases.push_back(MakeCase<LZBDisplayBR145>("LZBDisplayBR145", std::make_unique<LZBDisplayBR145>(),
                                              [](LZBDisplayBR145& bar, int run) { bar.setDistance(5230 - run % 200 * 20); }));

    auto railjetBar = std::make_unique<LZBDisplayRailjet>();
    railjetBar->setActive(true);
    railjetBar->setMode(5);
    cases.push_back(MakeCase<LZBDisplayRailjet>("LZBDisplayRailjet", std::move(railjetBar),
                                                [](LZBDisplayRailjet& bar, int run) { bar.setDistance(2300 - run % 100 * 20); }));

    auto valueBar = std::make_unique<ValueBar>();
    valueBar->setMargin(5);
    valueBar->setFrameShape(QFrame::WinPanel);
    valueBar->setFrameShadow(QFrame::Sunken);
    valueBar->setFont(QFont("DejaVu Sans", 10));
    valueBar->setText("Fahrmotor 1");
    valueBar->setRange(0, 1000);
    valueBar->setTickSteps(50, 250);
    valueBar->setUnit("kN");
    valueBar->setMarkerVisible(true);
    valueBar->setMarkerValue(600);
    cases.push_back(MakeCase<ValueBar>("ValueBar", std::move(valueBar),
                                       [](ValueBar& bar, int run) { bar.setValue((run * 37) % 1000 - 300); }));

    cases.push_back(MakeCase<PowerBar>("PowerBar", std::make_unique<PowerBar>(),
                                       [](PowerBar& bar, int run) { bar.setPercent(run % 100); }));
}

void AddLabels(std::vector<Case>& cases)
{
    auto lampOn = std::make_unique<ControlLight>();
    lampOn->setText("PZB");
    lampOn->setColors(QColor(255, 255, 0), QColor(90, 90, 0), Qt::black);
    lampOn->setOn(true);
    cases.push_back(MakeCase<ControlLight>("ControlLight (on)", std::move(lampOn), [](ControlLight&, int) {}));

    auto lampBlinking = std::make_unique<ControlLight>();
    lampBlinking->setText("LZB");
    lampBlinking->setColors(QColor(0, 0, 255), QColor(0, 0, 90), Qt::white);
    cases.push_back(MakeCase<ControlLight>("ControlLight (blinking)", std::move(lampBlinking),
                                           [](ControlLight& lamp, int run) { lamp.setOn(run % 2); }));

    for (int brightness : {255, 128}) {
        const bool dimmed = brightness < 255;
        auto label = std::make_unique<LabelRailjet>();
        label->setFont(QFont("DejaVu Sans", 16));
        label->setFrameShape(1);
        label->setBrightness(brightness);
        cases.push_back(MakeCase<LabelRailjet>(dimmed ? "LabelRailjet (dimmed)" : "LabelRailjet", std::move(label),
                                               [](LabelRailjet& l, int run) { l.setText(QString("%1 km/h").arg(run % 200)); }));

        auto key = std::make_unique<ClickedLabelRailjet>();
        key->setText("Zugdaten");
        key->setFrameShape(1);
        key->setInverted(true);
        key->setBrightness(brightness);
        cases.push_back(MakeCase<ClickedLabelRailjet>(dimmed ? "ClickedLabelRailjet (dimmed)" : "ClickedLabelRailjet",
                                                      std::move(key), [](ClickedLabelRailjet& k, int run) {
                                                          k.setInverted(run % 2);
                                                      }));
    }
}
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitCoreResources();

    std::vector<Case> cases;
    AddDials(cases);
    AddBars(cases);
    AddLabels(cases);

    std::printf("%-30s %10s %10s %7s  %s\n", "widget", "median us", "floor us", "ratio", "size");
    for (Case& c : cases) {
        QWidget& widget = *c.widget;
        widget.ensurePolished();
        FloorWidget floorWidget(widget.size());
        // The floor is measured right beside each widget, so both see the same machine state.
        const double floor = MedianRepaint(floorWidget, [&floorWidget](int run) { floorWidget.SetRun(run); });
        const double median = MedianRepaint(widget, c.change);
        std::printf("%-30s %10.1f %10.1f %7.2f  %dx%d\n", c.name, median, floor, median / floor, widget.width(),
                    widget.height());
    }
    return 0;
}
