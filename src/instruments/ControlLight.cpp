#include "ControlLight.h"

#include <QPainter>

ControlLight::ControlLight(QWidget* parent, Qt::WindowFlags flags) : QLabel(parent, flags) {}

void ControlLight::setColors(const QColor& on, const QColor& off, const QColor& text)
{
    if (on == onColor && off == offColor && text == textColor)
        return;
    onColor = on;
    offColor = off;
    textColor = text;
    update();
}

void ControlLight::setOn(bool value)
{
    if (value == on)
        return;
    on = value;
    update();
}

void ControlLight::setRound(bool value)
{
    if (value == round)
        return;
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

bool ControlLight::Look::operator==(const Look& other) const
{
    return size == other.size && pixelRatio == other.pixelRatio && text == other.text && font == other.font
           && round == other.round && textColor == other.textColor && onColor == other.onColor
           && offColor == other.offColor;
}

ControlLight::Look ControlLight::currentLook() const
{
    return Look{size(), devicePixelRatioF(), text(), font(), round, textColor, onColor, offColor};
}

const QPixmap& ControlLight::lookPixmap(bool lit)
{
    CachedLook& cached = cache[lit ? 1 : 0];
    const Look look = currentLook();
    if (cached.pixmap.isNull() || !(cached.look == look)) {
        cached.look = look;
        cached.pixmap = QPixmap(size() * look.pixelRatio);
        cached.pixmap.setDevicePixelRatio(look.pixelRatio);
        cached.pixmap.fill(Qt::transparent);
        QPainter painter(&cached.pixmap);
        painter.setFont(font());
        paintLamp(painter, lit);
    }
    return cached.pixmap;
}

void ControlLight::paintEvent(QPaintEvent*)
{
    if (width() <= 0 || height() <= 0)
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, lookPixmap(on));
}

void ControlLight::paintLamp(QPainter& painter, bool lit) const
{
    painter.setRenderHint(QPainter::Antialiasing);

    const QColor fill = lit ? onColor : offColor;
    painter.setPen(QPen(fill, 1));
    painter.setBrush(fill);
    drawShape(painter);

    painter.setPen(textColor);
    painter.drawText(rect(), Qt::AlignCenter, text());

    if (!lit) {
        // The same shape once more in translucent black: the dark lamp and its caption
        // read as switched off whatever colours the style gave them.
        const QColor shade(0, 0, 0, 150);
        painter.setPen(QPen(shade, 1));
        painter.setBrush(shade);
        drawShape(painter);
    }
}
