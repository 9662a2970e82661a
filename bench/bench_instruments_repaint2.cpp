// Repaint cost of the lamps, cab labels, value bar and pressure gauge.
//
// Each widget is rendered at its form size (400 x 400 where it has no form of its own)
// into an image, many times; the median is printed beside a floor measured in the same
// run: blitting a pre-rendered face of the same size and drawing one antialiased needle
// line, which is about the least any repaint of such a widget can cost.

#include "ClickedLabelRailjet.h"
#include "ControlLight.h"
#include "LabelRailjet.h"
#include "Manometer.h"
#include "ValueBar.h"
#include "WidgetDisplayIndicator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLayout>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int WarmUpRuns = 20;
constexpr int MeasuredRuns = 401;

double MedianMicroseconds(const std::function<void(int)>& run)
{
    for (int i = 0; i < WarmUpRuns; ++i)
        run(i);
    std::vector<qint64> times;
    times.reserve(MeasuredRuns);
    QElapsedTimer timer;
    for (int i = 0; i < MeasuredRuns; ++i) {
        timer.start();
        run(i);
        times.push_back(timer.nsecsElapsed());
    }
    std::nth_element(times.begin(), times.begin() + MeasuredRuns / 2, times.end());
    return times[MeasuredRuns / 2] / 1000.0;
}

// Window backing stores are opaque 32-bit images.
QImage NewTarget(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::gray);
    return image;
}

double RepaintMicroseconds(QWidget& widget, const std::function<void(int)>& change)
{
    QImage target = NewTarget(widget.size());
    return MedianMicroseconds([&](int i) {
        change(i);
        // As a child in its window: the widget and its children, without the window
        // background that Qt would paint under a top-level widget.
        widget.render(&target, QPoint(), QRegion(), QWidget::DrawChildren);
    });
}

// A pre-rendered face blitted, then one needle from the centre towards the edge.
double FloorMicroseconds(QWidget& widget)
{
    QImage face(widget.size(), QImage::Format_ARGB32_Premultiplied);
    face.fill(Qt::transparent);
    widget.render(&face);
    QImage target = NewTarget(widget.size());
    const QPointF centre(widget.width() / 2.0, widget.height() / 2.0);
    return MedianMicroseconds([&](int i) {
        QPainter painter(&target);
        painter.drawImage(0, 0, face);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(135, 42, 34), 3));
        const double tip = std::min(widget.width(), widget.height()) * 0.4;
        painter.drawLine(centre, centre + QPointF(tip * ((i % 7) - 3) / 3.0, -tip));
    });
}

struct Case
{
    const char* name;
    std::unique_ptr<QWidget> widget;
    std::function<void(int)> change;
};

// The gauge's size in the brake-pressure window's form (400 x 684, two gauges stacked).
QSize ManometerFormSize()
{
    WidgetDisplayIndicator window(nullptr, nullptr);
    window.layout()->activate();
    return window.findChild<Manometer*>("manoZylinderdruck")->size();
}

std::vector<Case> Cases()
{
    std::vector<Case> cases;

    auto lampOn = std::make_unique<ControlLight>();
    lampOn->setText("PZB");
    lampOn->setColors(QColor(255, 255, 0), QColor(90, 90, 0), Qt::black);
    lampOn->setOn(true);
    cases.push_back({"ControlLight (on)", std::move(lampOn), [](int) {}});

    auto lampOff = std::make_unique<ControlLight>();
    lampOff->setText("LZB");
    lampOff->setColors(QColor(0, 0, 255), QColor(0, 0, 90), Qt::white);
    ControlLight* lampOffPtr = lampOff.get();
    cases.push_back({"ControlLight (blinking)", std::move(lampOff), [lampOffPtr](int i) { lampOffPtr->setOn(i % 2); }});

    for (int brightness : {255, 128}) {
        const bool dimmed = brightness < 255;
        auto label = std::make_unique<LabelRailjet>();
        label->setFont(QFont("DejaVu Sans", 16));
        label->setFrameShape(1);
        label->setBrightness(brightness);
        LabelRailjet* labelPtr = label.get();
        cases.push_back({dimmed ? "LabelRailjet (dimmed)" : "LabelRailjet", std::move(label),
                         [labelPtr](int i) { labelPtr->setText(QString("%1 km/h").arg(i % 200)); }});

        auto key = std::make_unique<ClickedLabelRailjet>();
        key->setText("Zugdaten");
        key->setFrameShape(1);
        key->setInverted(true);
        key->setBrightness(brightness);
        cases.push_back({dimmed ? "ClickedLabelRailjet (dimmed)" : "ClickedLabelRailjet", std::move(key), [](int) {}});
    }

    auto bar = std::make_unique<ValueBar>();
    bar->setMargin(5);
    bar->setFrameShape(QFrame::WinPanel);
    bar->setFrameShadow(QFrame::Sunken);
    bar->setFont(QFont("DejaVu Sans", 10));
    bar->setText("Fahrmotor 1");
    bar->setRange(0, 1000);
    bar->setTickSteps(50, 250);
    bar->setUnit("kN");
    bar->setMarkerVisible(true);
    bar->setMarkerValue(600);
    ValueBar* barPtr = bar.get();
    cases.push_back({"ValueBar", std::move(bar), [barPtr](int i) { barPtr->setValue((i * 37) % 1000 - 300); }});

    // Widgets without a form of their own are measured at 400 x 400.
    for (Case& c : cases)
        c.widget->resize(400, 400);

    auto gauge = std::make_unique<Manometer>();
    gauge->setFont(QFont("Arial", 16));
    gauge->resize(ManometerFormSize());
    Manometer* gaugePtr = gauge.get();
    cases.push_back(
        {"Manometer", std::move(gauge), [gaugePtr](int i) { gaugePtr->setValues((i % 50) / 5.0, (i % 30) / 4.0); }});

    return cases;
}

}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    std::printf("%-28s %10s %10s %7s  %s\n", "widget", "median us", "floor us", "ratio", "size");
    for (Case& c : Cases()) {
        QWidget& widget = *c.widget;
        widget.ensurePolished();
        const double repaint = RepaintMicroseconds(widget, c.change);
        const double floor = FloorMicroseconds(widget);
        std::printf("%-28s %10.1f %10.1f %7.2f  %dx%d\n", c.name, repaint, floor, repaint / floor, widget.width(),
                    widget.height());
    }
    return 0;
}
