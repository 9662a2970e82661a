#include "PowerBar.h"

#include "InstrumentMath.h"

#include <QPainter>

PowerBar::PowerBar(QWidget* parent)
    : QLabel(parent)
{
}

void PowerBar::setPercent(double value)
{
    percent = InstrumentMath::Finite(value);
    update();
}

int PowerBar::BarWidth(int widgetWidth, double percent) { return InstrumentMath::SafeInt(widgetWidth * percent / 100); }

void PowerBar::paintEvent(QPaintEvent*)
{
    if (percent <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = palette().color(QPalette::Text);
    painter.setPen(QPen(color, 1));
    painter.setBrush(color);
    painter.drawRect(QRect(0, 0, BarWidth(width(), percent), height() - 1));
}
