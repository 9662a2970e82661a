#include "FaceCache.h"

#include <QPainter>
#include <QWidget>

void FaceCache::Draw(QPainter& painter, const QWidget& widget, const QTransform& transform, const QByteArray& look,
                     const PaintFunction& paint)
{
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
    painter.drawPixmap(0, 0, pixmap);
}

void FaceCache::Invalidate() { pixmap = QPixmap(); }

bool FaceCache::IsCurrent(const QWidget& widget, qreal ratio, const QByteArray& look) const
{
    return !pixmap.isNull() && pixmap.devicePixelRatioF() == ratio && pixmap.size() == widget.size() * ratio
           && cachedLook == look;
}
