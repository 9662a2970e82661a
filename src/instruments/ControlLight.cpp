#include "ControlLight.h"

#include "InstrumentFont.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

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
    // The ellipse needs more room for the same caption than the rectangle.
    updateGeometry();
    update();
}

QSize ControlLight::captionSize() const
{
    if (text().isEmpty())
        return QSize(0, 0);
    return fontMetrics().size(0, text());
}

QSize ControlLight::sizeForCaption() const
{
    const QSize caption = captionSize();
    // A rectangle holds what QLabel's own hints hold.
    if (caption.isEmpty() || !round)
        return QSize(0, 0);
    // The smallest ellipse around a w x h rectangle is sqrt(2) w x sqrt(2) h; a pixel more on
    // each side keeps the antialiased glyph edges off the rim.
    const double factor = std::sqrt(2.0);
    return QSize(int(std::ceil(caption.width() * factor)) + 2, int(std::ceil(caption.height() * factor)) + 2);
}

QSize ControlLight::sizeWithAir(const QSize& labelHint) const
{
    // A round lamp's ellipse already leaves air around its caption.
    if (round || text().isEmpty())
        return labelHint;
    return labelHint + InstrumentFont::CaptionAir(font());
}

QSize ControlLight::minimumSizeHint() const
{
    return sizeWithAir(QLabel::minimumSizeHint()).expandedTo(sizeForCaption());
}

QSize ControlLight::sizeHint() const { return sizeWithAir(QLabel::sizeHint()).expandedTo(sizeForCaption()); }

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

    if (round) {
        // A caption wider than the ellipse would stand out of it in bright fragments on the
        // dark screen: everything outside the shape is taken away again.
        QPainterPath outside;  // the lamp's rectangle less the ellipse (odd-even fill)
        outside.addRect(QRectF(rect()));
        outside.addEllipse(QRectF(rect()));
        painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        painter.fillPath(outside, Qt::black);
    }
}
