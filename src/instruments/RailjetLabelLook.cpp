#include "RailjetLabelLook.h"

#include "InstrumentMath.h"

#include <QPainter>
#include <QPen>
#include <QtMath>
#include <algorithm>
#include <cmath>

QFont RailjetLabelLook::ScaledFont(const QFont& font)
{
    QFont scaled(font);
    // A pixel-sized font reports no point size.
    if (font.pointSizeF() > 0)
        scaled.setPointSize(ScreenInfo::ScaledFontSize(font.pointSizeF()));
    return scaled;
}

void RailjetLabelLook::PaintFrame(QPainter& painter, const QSize& size, int frameFlag, const QColor& colour,
                                  int lineWidth)
{
    if (frameFlag == 0)
        return;
    painter.setPen(QPen(QBrush(colour, Qt::SolidPattern), lineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, size.width(), size.height());
}

void RailjetLabelLook::PaintDimming(QPainter& painter, const QSize& size, int brightness)
{
    const QColor dimming = InstrumentMath::DimmingColor(brightness);
    if (dimming.alpha() > 0)
        painter.fillRect(0, 0, size.width(), size.height(), dimming);
}
