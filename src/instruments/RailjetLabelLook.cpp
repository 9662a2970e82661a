#include "RailjetLabelLook.h"

#include "InstrumentMath.h"

#include <QPainter>
#include <QPen>
#include <QtMath>
#include <algorithm>
#include <cmath>

int RailjetLabelLook::ScaledPointSize(qreal pointSize, const ScreenDpi& dpi)
{
    if (!(pointSize > 0))
        return 0;
    double scaled = pointSize;
    if (dpi.logical > 0 && std::isfinite(dpi.physical) && std::isfinite(dpi.logical))
        scaled = pointSize * dpi.physical / dpi.logical;
    // A font of 0 points is refused by QFont; the smallest readable key font is 1 point.
    return std::max(1, static_cast<int>(std::min(std::trunc(scaled), 10000.0)));
}

QFont RailjetLabelLook::ScaledFont(const QFont& font)
{
    QFont scaled(font);
    const int points = ScaledPointSize(font.pointSizeF(), ScreenInfo::PrimaryDpi());
    if (points > 0)
        scaled.setPointSize(points);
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
