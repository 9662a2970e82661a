#include "WidgetMainUsDisplay.h"

#include "CabFaces.h"
#include "InstrumentMath.h"
#include "LocoData.h"
#include "TrainData.h"
#include "WidgetES44AC.h"

#include <QCloseEvent>
#include <QPalette>

WidgetMainUsDisplay::WidgetMainUsDisplay(AppSettings* settings, TrainData* trainData, LocoData* locoData,
                                         QWidget* parent, Qt::WindowFlags flags)
    : WidgetMainUsDisplay(
          settings, trainData, locoData,
          [settings, trainData](WidgetMainUsDisplay* window) { return new WidgetES44AC(window, settings, trainData); },
          parent, flags)
{
}

WidgetMainUsDisplay::WidgetMainUsDisplay(AppSettings* settings, TrainData* trainData, LocoData* locoData,
                                         const ScreenMaker& makeScreen, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , locoData(locoData)
    , trainData(trainData)
    , settings(settings)
{
    QPalette look = palette();
    look.setColor(QPalette::All, QPalette::Window, Qt::black);
    look.setColor(QPalette::All, QPalette::WindowText, Qt::white);
    setPalette(look);

    // Before and after the screen: what it measures while it builds is measured in the cab
    // face, and what it names is drawn with it.
    CabFaces::Adopt(this);
    // No layout: resizeEvent keeps the screen at the window's size.
    screen = makeScreen(this);
    CabFaces::Adopt(this);

    connect(&updateTimer, &QTimer::timeout, this, &WidgetMainUsDisplay::OnUpdateTimer);
    updateTimer.start(200);
}

double WidgetMainUsDisplay::EffortValue(double value, int adjust, int ctrlOverMax, int ctrlMax)
{
    // Without a range to scale by, the value is shown as it is.
    if (adjust == 0 || ctrlMax == 0)
        return value;
    return double(ctrlOverMax) * value / double(ctrlMax);
}

void WidgetMainUsDisplay::OnUpdateTimer()
{
    if (!locoData || !screen)
        return;
    WidgetMainUsBase* target = screen;
    const LocoData& loco = *locoData;
    const auto configured = [](const VControllerBase& slot) { return slot.CtrlID != -1; };
    const auto value = [](const VControllerBase& slot) { return double(slot.CtrlValue); };

    if (trainData)
        target->SetGrade(double(trainData->gradient));
    if (configured(loco.LocoBrakeCylinderBar))
        target->SetBrakeCylinder(value(loco.LocoBrakeCylinderBar));
    if (configured(loco.HBL))
        target->SetMainReservoir(value(loco.HBL));
    if (configured(loco.HLL))
        target->SetBrakePipe(value(loco.HLL));
    if (configured(loco.TrainBrakeCylinderBar))
        target->SetEqualizingReservoir(value(loco.TrainBrakeCylinderBar));
    if (configured(loco.Speedometer))
        target->SetSpeed(value(loco.Speedometer));
    if (configured(loco.Zugkraftvorwahl))
        target->SetThrottle(value(loco.Zugkraftvorwahl), double(loco.Zugkraftvorwahl.CtrlMax));
    if (configured(loco.Reverser))
        target->SetReverser(InstrumentMath::SafeInt(value(loco.Reverser)));
    if (configured(loco.Beschleunigungsmesser)) {
        const VControllerBase& effort = loco.Beschleunigungsmesser;
        target->SetEffort(EffortValue(value(effort), effort.adjust, effort.CtrolOverMax, effort.CtrlMax));
    }
    target->Update();
}

QSize WidgetMainUsDisplay::minimumSizeHint() const
{
    return screen ? screen->minimumSizeHint() : QWidget::minimumSizeHint();
}

void WidgetMainUsDisplay::resizeEvent(QResizeEvent* event)
{
    if (screen)
        screen->setFixedSize(size());
    QWidget::resizeEvent(event);
}

void WidgetMainUsDisplay::closeEvent(QCloseEvent* event)
{
    updateTimer.stop();
    if (screen) {
        screen->close();
        screen->deleteLater();
    }
    QWidget::closeEvent(event);
    // The main window re-enables its button now, while the window closes; Qt sends
    // destroyed() once more when the window is finally deleted.
    emit destroyed(this);
    deleteLater();
}
