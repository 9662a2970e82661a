/*
 * Turns fonts given in points into fixed pixel sizes at 96 dpi, so instrument texts scale with the
 * instrument and not with the desktop's font DPI. It also steps fonts down until they fit, works
 * out the air around captions and tests text rectangles against a circle.
 */
#include "InstrumentFont.h"

#include "ScreenInfo.h"

#include <QFontMetricsF>
#include <QtMath>
#include <cmath>

namespace InstrumentFont {

int DesignPixels(qreal points)
{
    // NaN fails the test points > 0, so NaN, zero, negative and infinite sizes all give 1 pixel.
    // Example: 12 points gives 12 * 96 / 72 = 16 pixels.
    if (!(points > 0) || !std::isfinite(points))
        return 1;
    return qBound(1, qRound(points * kDesignDpi / 72.0), 10000);
}

QFont InPixels(const QFont& font)
{
    if (font.pixelSize() > 0)
        return font;
    QFont pixels = font;
    pixels.setPixelSize(DesignPixels(font.pointSizeF()));
    return pixels;
}

QFont AtPoints(const QFont& font, qreal points)
{
    QFont pixels = font;
    pixels.setPixelSize(DesignPixels(points));
    return pixels;
}

qreal DesignPoints(const QFont& font)
{
    if (font.pixelSize() > 0)
        return font.pixelSize() * 72.0 / kDesignDpi;
    return font.pointSizeF();
}

QFont Fitted(const QFont& font, const std::function<bool(const QFont&)>& fits)
{
    QFont candidate = InPixels(font);
    // Sizes in use lie between about 10 and 60 pixels and the first one mostly fits: a walk
    // down costs less than a search.
    for (int size = candidate.pixelSize(); size > 1; --size) {
        candidate.setPixelSize(size);
        if (fits(candidate))
            return candidate;
    }
    candidate.setPixelSize(1);
    return candidate;
}

QSize CaptionAir(const QFont& font, qreal logicalDpi)
{
    if (!std::isfinite(logicalDpi))
        return QSize(0, 0);
    // Example: at 120 dpi the share is 0.5, so a line height of 20 gives 10. The air is then 2 *
    // ceil(2.5) = 6 wide and 2 * ceil(1.25) = 4 high. The 1e-9 keeps an exact quotient such as 2.0
    // from rounding up to 3 through floating error.
    const qreal share = qBound(0.0, (logicalDpi - kDesignDpi) / (144.0 - kDesignDpi), 1.0);
    const qreal line = QFontMetricsF(font).height() * share;
    return QSize(2 * int(std::ceil(line / 4 - 1e-9)), 2 * int(std::ceil(line / 8 - 1e-9)));
}

QSize CaptionAir(const QFont& font) { return CaptionAir(font, ScreenInfo::ReportedDpi().logical); }

QRectF InkRect(const QFont& font, const QString& text, const QPointF& origin)
{
    return QFontMetricsF(font).tightBoundingRect(text).translated(origin);
}

bool InsideCircle(const QRectF& rect, qreal radius)
{
    // Compares squared distances, so no square root is needed. The circle is centred at the
    // origin, so the rectangle must be given in coordinates centred on the dial.
    const qreal limit = radius * radius;
    for (const QPointF& corner : {rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight()})
        if (corner.x() * corner.x() + corner.y() * corner.y() > limit)
            return false;
    return true;
}

}
