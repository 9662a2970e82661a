#include "FrameWatch.h"

#include "ScreenFit.h"

#include <QEvent>
#include <QWidget>

FrameWatch::FrameWatch(QWidget* window)
    : QObject(window)
    , window(window)
    , seen(ScreenFit::FrameMargins(window))
{
    window->installEventFilter(this);
}

bool FrameWatch::eventFilter(QObject* watched, QEvent* event)
{
    // A window manager that frames a window moves it by the frame's widths, or resizes it.
    const QEvent::Type type = event->type();
    if (watched == window && (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show)) {
        const QMargins frame = ScreenFit::FrameMargins(window);
        if (frame != seen) {
            seen = frame;
            emit sigChanged();
        }
    }
    return false;
}
