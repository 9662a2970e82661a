#pragma once

#include <QFont>
#include <QHash>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <functional>

class QPainter;

// Finds the pixel size at which a text fits its box. The bundled seven-segment font is wider
// than the boxes the instruments draw it into: at the instruments' own pixel sizes the first
// or last digit is cut, which reads as another number. The text is measured by drawing it the
// way the instrument draws it (same transform, same device pixel ratio, same placing) into a
// small image and reading where its ink lies, so hinting and the widget's scale are taken
// into account. Each answer is kept per key, size and ratio: a repaint costs a lookup.
class LedTextFit
{
public:
    // Paints the text with the given font, in the caller's logical coordinates.
    using DrawFunction = std::function<void(QPainter&, const QFont&)>;

    // The largest pixel size from 1 to `font`'s own at which `draw` leaves all its ink inside
    // `box`, at least one device pixel clear of its edges, when it paints through `transform`
    // on a device of pixel ratio `ratio`; 1 when no size fits. `key` names what `draw` paints
    // (its text and placing): answers are cached under it.
    int PixelSize(const QString& key, const QFont& font, const QRectF& box, const QTransform& transform, qreal ratio,
                  const DrawFunction& draw);
    // `font` at that pixel size.
    QFont Fitted(const QString& key, const QFont& font, const QRectF& box, const QTransform& transform, qreal ratio,
                 const DrawFunction& draw);

    // Uncached: whether the ink of `draw` with `font` lies inside `box` as above.
    static bool Fits(const QFont& font, const QRectF& box, const QTransform& transform, qreal ratio,
                     const DrawFunction& draw);

    // `box` made smaller by `pixels` device pixels on each side, for the painter's present
    // transform: text aligned to an edge of the box keeps that many pixels clear of it.
    static QRectF Inset(const QRectF& box, const QPainter& painter, qreal pixels);

private:
    QHash<QString, int> sizes;
};
