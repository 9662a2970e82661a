#include "WidgetDisplayIndicator.h"

#include "AppSettings.h"
#include "CabFaces.h"
#include "LocoData.h"
#include "ScreenInfo.h"
#include "ui_WidgetIndicators.h"

#include <cmath>

namespace {
// Used when the settings give no usable interval: a timer of 0 ms would keep the GUI
// thread busy for nothing.
constexpr int DefaultInterval = 500;
}

WidgetDisplayIndicator::WidgetDisplayIndicator(AppSettings* settingsStore, LocoData* locoData, QWidget* parent,
                                               Qt::WindowFlags flags)
    : QWidget(parent, flags), ui(std::make_unique<Ui::WidgetIndicators>()), settings(settingsStore), loco(locoData)
{
    ui->setupUi(this);
    CabFaces::Adopt(this);
    const int side = GaugeMinimumSide();
    for (QWidget* gauge : {static_cast<QWidget*>(ui->manoZylinderdruck), static_cast<QWidget*>(ui->manoHLL_HBL)})
        gauge->setMinimumSize(side, side);
    connect(&timer, &QTimer::timeout, this, &WidgetDisplayIndicator::OnTimerUpdate);
    const int interval = settings ? settings->GetUpdateInterval() : DefaultInterval;
    timer.start(interval > 0 ? interval : DefaultInterval);
}

WidgetDisplayIndicator::~WidgetDisplayIndicator() = default;

int WidgetDisplayIndicator::GaugeMinimumSide()
{
    const double ratio = ScreenInfo::DpiRatio();
    // A ratio that is no usable number leaves the side as designed.
    if (!std::isfinite(ratio) || ratio <= 0 || ratio > 10)
        return ReadableGaugeSide;
    return int(std::lround(ReadableGaugeSide * ratio));
}

bool WidgetDisplayIndicator::HasController(const VControllerBase& slot) { return slot.CtrlID != -1; }

void WidgetDisplayIndicator::OnTimerUpdate()
{
    if (!loco)
        return;
    // Each gauge shows its pair only when both slots have a controller; otherwise it shows no
    // needle: what it showed last may be another loco's, after a loco change. The first (red,
    // upper) needle is the train's brake cylinder and the brake pipe.
    if (HasController(loco->LocoBrakeCylinderBar) && HasController(loco->TrainBrakeCylinderBar))
        ui->manoZylinderdruck->setValues(loco->TrainBrakeCylinderBar.CtrlValue, loco->LocoBrakeCylinderBar.CtrlValue);
    else
        ui->manoZylinderdruck->clearValues();
    if (HasController(loco->HLL) && HasController(loco->HBL))
        ui->manoHLL_HBL->setValues(loco->HBL.CtrlValue, loco->HLL.CtrlValue);
    else
        ui->manoHLL_HBL->clearValues();
}
