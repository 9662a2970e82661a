#pragma once

#include <QTimer>
#include <QWidget>
#include <memory>

class AppSettings;
class LocoData;
class VControllerBase;

namespace Ui {
class WidgetIndicators;
}

// The brake-pressure window: two gauges fed from the loaded loco configuration on a
// timer, one for the brake cylinders (train over loco), one for the main reservoir pipe
// and the brake pipe; a gauge whose pair the configuration does not serve shows no needle. Closing only hides it; its timer runs until it is destroyed.
class WidgetDisplayIndicator : public QWidget
{
    Q_OBJECT

public:
    // Neither pointer is owned; `loco` must outlive the window (the main window keeps it
    // for the whole run).
    explicit WidgetDisplayIndicator(AppSettings* settings, LocoData* loco, QWidget* parent = nullptr,
                                    Qt::WindowFlags flags = {});
    ~WidgetDisplayIndicator() override;

    int updateInterval() const { return timer.interval(); }

    // The least side of each gauge, in pixels at 96 dpi, grown by the screen's DPI ratio as the
    // window's font is: below it the numbers and needles shrink to dots. The window cannot
    // be made smaller than its two gauges at that side.
    static constexpr int ReadableGaugeSide = 200;
    static int GaugeMinimumSide();

public slots:
    void OnTimerUpdate();

private:
    static bool HasController(const VControllerBase& slot);

    std::unique_ptr<Ui::WidgetIndicators> ui;
    AppSettings* settings = nullptr;
    LocoData* loco = nullptr;
    QTimer timer;
};
