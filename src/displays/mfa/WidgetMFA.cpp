#include "WidgetMFA.h"

#include "AppSettings.h"
#include "CabFaces.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QThread>

WidgetMFA::WidgetMFA(AppSettings* settings, TrainData* trainData, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , trainData(trainData)
    , settings(settings)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // Before the form is built: what it measures while it builds is measured in the cab face.
    CabFaces::Adopt(this);
}

WidgetMFA::~WidgetMFA() = default;

void WidgetMFA::SetLocoData(LocoData* data) { locoData = data; }

void WidgetMFA::OnUpdateSecondTimer()
{
    if (closing)
        return;
    BusyScope busy(*this);
    UpdateDisplay();
}

namespace {
double pauseScale = 1.0;
}

void WidgetMFA::Delay(int milliseconds)
{
    BusyScope busy(*this);
    const int steps = milliseconds / 100;
    for (int step = 0; step < steps && !closing; ++step) {
        for (int i = 0; i < 10; ++i)
            Pause(10);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

void WidgetMFA::Pause(int milliseconds) { QThread::msleep(static_cast<unsigned long>(milliseconds * pauseScale)); }

void WidgetMFA::SetPauseScale(double scale) { pauseScale = scale; }

void WidgetMFA::RestoreGeometry()
{
    if (settings)
        restoreGeometry(settings->GetWindowGeometry(windowTitle()));
}

void WidgetMFA::closeEvent(QCloseEvent* event)
{
    if (closing) {
        // Already hidden and on its way out.
        event->accept();
        return;
    }
    if (settings)
        settings->SetWindowGeometry(saveGeometry(), windowTitle());
    // Hidden and on its way out either way: a tick that still comes before the deletion must
    // not update, since an update processes events and may run the deletion inside itself.
    closing = true;
    updateTimer.stop();
    if (busyDepth > 0) {
        // A call of this window is still on the stack: delete when it has ended.
        setAttribute(Qt::WA_DeleteOnClose, false);
    }
    QWidget::closeEvent(event);
}

WidgetMFA::BusyScope::BusyScope(WidgetMFA& window)
    : window(window)
{
    ++window.busyDepth;
}

WidgetMFA::BusyScope::~BusyScope()
{
    if (--window.busyDepth == 0 && window.closing)
        window.deleteLater();
}
