/*
 * Counts each paint event of the widget it is parented to and calls the callback, through an event
 * filter installed at construction.
 */
#include "PaintSpy.h"

#include <QEvent>
#include <QWidget>

PaintSpy::PaintSpy(QWidget* widget, std::function<void()> callback)
    : QObject(widget)
    , onPaint(std::move(callback))
{
    widget->installEventFilter(this);
}

bool PaintSpy::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        ++count;
        if (onPaint)
            onPaint();
    }
    return QObject::eventFilter(watched, event);
}
