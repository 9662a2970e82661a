#include "WidgetTrack.h"

#include "InstrumentMath.h"

#include <QPainter>

WidgetTrack::WidgetTrack(QWidget* parent)
    : QWidget(parent, {})
{
}

void WidgetTrack::SetGrade(double newGrade)
{
    grade = newGrade;
    update();
}

int WidgetTrack::StartHeight(int widgetHeight) { return widgetHeight / 2; }

int WidgetTrack::EndHeight(double grade, int startHeight)
{
    return InstrumentMath::SafeInt(startHeight - InstrumentMath::Finite(grade) * 1000 * 4);
}

QSize WidgetTrack::minimumSizeHint() const
{
    // The line's end lies this far above or below its middle start; a pixel more on each side
    // keeps the antialiased line whole.
    const int rise = qAbs(EndHeight(0.01, 0));
    return QSize(0, 2 * (rise + 2));
}

void WidgetTrack::paintEvent(QPaintEvent*)
{
    // The painter's own starting pen: the window-text colour, one pixel wide.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int start = StartHeight(height());
    painter.drawLine(QPoint(0, start), QPoint(width(), EndHeight(grade, start)));
}
