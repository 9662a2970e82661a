#include "PowerBar.h"

#include "InstrumentMath.h"

#include <QPainter>

PowerBar::PowerBar(QWidget* parent)
    : QLabel(parent)
{
}

void PowerBar::setPercent(double value)
{
    // The bar is transparent, so each repaint also repaints the group box under it, title
    // and frame included: a display feeding the same effort on every tick must not pay for
    // a picture that cannot have changed.
    const double newPercent = InstrumentMath::Finite(value);
    if (newPercent == percent)
        return;
    percent = newPercent;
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
