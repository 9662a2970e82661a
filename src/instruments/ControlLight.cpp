#include "ControlLight.h"

#include <QPainter>

ControlLight::ControlLight(QWidget* parent, Qt::WindowFlags flags) : QLabel(parent, flags) {}

void ControlLight::setColors(const QColor& on, const QColor& off, const QColor& text)
{
    onColor = on;
    offColor = off;
    textColor = text;
    update();
}

void ControlLight::setOn(bool value)
{
    on = value;
    update();
}

void ControlLight::setRound(bool value)
{
    round = value;
    update();
}

void ControlLight::drawShape(QPainter& painter) const
{
    if (round)
        painter.drawEllipse(0, 0, width(), height());
    else
        painter.drawRect(0, 0, width(), height());
}

void ControlLight::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const QColor fill = on ? onColor : offColor;
    painter.setPen(QPen(fill, 1));
    painter.setBrush(fill);
    drawShape(painter);

    painter.setPen(textColor);
    painter.drawText(rect(), Qt::AlignCenter, text());

    if (!on) {
        // The same shape once more in translucent black: the dark lamp and its caption
        // read as switched off whatever colours the style gave them.
        const QColor shade(0, 0, 0, 150);
        painter.setPen(QPen(shade, 1));
        painter.setBrush(shade);
        drawShape(painter);
    }
}
