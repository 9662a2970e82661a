/*
 * Keeps one transparent, widget-sized pixmap of a layer. It is painted again only when the size,
 * pixel ratio, look key or transform changes. Otherwise Draw is one blit, which can be limited to
 * the rectangle the layer's content covers.
 */
#include "FaceCache.h"

#include <QPainter>
#include <QWidget>

void FaceCache::Draw(QPainter& painter, const QWidget& widget, const QTransform& transform, const QByteArray& look,
                     const PaintFunction& paint, const QRectF& bounds, int margin)
{
    // A painter without a device falls back to a ratio of 1.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    if (!IsCurrent(widget, ratio, look) || cachedTransform != transform) {
        pixmap = QPixmap(widget.size() * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter layer(&pixmap);
        layer.setFont(widget.font());
        layer.setRenderHint(QPainter::Antialiasing, painter.testRenderHint(QPainter::Antialiasing));
        layer.setTransform(transform);
        paint(layer);
        cachedLook = look;
        cachedTransform = transform;
    }
    if (bounds.isNull()) {
        painter.drawPixmap(0, 0, pixmap);
        return;
    }
    // Example: bounds (-100,-100,200,200) at scale 1 and origin (150,100) map to (50,0,200,200).
    // The margin widens that to (48,-2,204,204), and clipping to the widget cuts off the negative
    // edge. The source is multiplied by the ratio because the pixmap holds device pixels.
    const QRect area = transform.mapRect(bounds).toAlignedRect().adjusted(-margin, -margin, margin, margin)
                       & QRect(QPoint(0, 0), widget.size());
    const QRectF source(area.topLeft() * ratio, area.size() * ratio);
    painter.drawPixmap(QRectF(area), pixmap, source);
}

void FaceCache::Invalidate() { pixmap = QPixmap(); }

bool FaceCache::IsCurrent(const QWidget& widget, qreal ratio, const QByteArray& look) const
{
    return !pixmap.isNull() && pixmap.devicePixelRatioF() == ratio && pixmap.size() == widget.size() * ratio
           && cachedLook == look;
}
