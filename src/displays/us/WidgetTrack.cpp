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

int WidgetTrack::EndHeight(double grade) { return InstrumentMath::SafeInt(kStartHeight - grade * 1000 * 4); }

void WidgetTrack::paintEvent(QPaintEvent*)
{
    // The painter's own starting pen: the window-text colour, one pixel wide.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawLine(QPoint(0, kStartHeight), QPoint(width(), EndHeight(grade)));
}
