#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QTransform>
#include <functional>

class QPainter;
class QWidget;

// One pre-rendered layer of an instrument (its face, its scale): the parts that change only
// with the widget's size or look are painted once into a transparent pixmap and blitted on
// every repaint, which keeps a repaint near the cost of one blit. The layer is painted anew
// when the widget's size, its device pixel ratio or the `look` key changes.
class FaceCache
{
public:
    using PaintFunction = std::function<void(QPainter&)>;

    // Blits the layer at the widget's origin; the painter must still be in the widget's own
    // pixel coordinates and is left so. `transform` maps the logical coordinates that `paint`
    // draws in to widget pixels (the same one the widget then uses for its live parts).
    // `bounds`, when given, is the logical rectangle that holds everything `paint` draws:
    // only that part is blitted (a transparent pixel costs as much to blend as any other),
    // widened by `margin` pixels for antialiased edges.
    void Draw(QPainter& painter, const QWidget& widget, const QTransform& transform, const QByteArray& look,
              const PaintFunction& paint, const QRectF& bounds = QRectF(), int margin = 2);
    // Forces the next Draw to paint the layer anew.
    void Invalidate();

private:
    bool IsCurrent(const QWidget& widget, qreal ratio, const QByteArray& look) const;

    QPixmap pixmap;
    QByteArray cachedLook;
    QTransform cachedTransform;
};
