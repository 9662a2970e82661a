#pragma once

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <functional>

class QFontMetricsF;

// The texts of a painted instrument belong to its face: they are sized in pixels of the
// instrument's own drawing, never in points. A font in points grows with the screen's font
// DPI (a 150 % desktop draws 12 points with 24 pixels instead of 16) while the face keeps its
// pixels, so the numbers would run into rings, bars and readouts. A size given in points is
// taken at the 96 dpi the instruments were laid out at; drawn through the instrument's
// scaling, the text then grows and shrinks with the instrument alone.
namespace InstrumentFont {

// The DPI the instruments were designed at.
constexpr qreal kDesignDpi = 96.0;

// The pixels `points` take at the design DPI (at least 1).
int DesignPixels(qreal points);
// `font` sized in pixels: a size in points becomes its design pixels, a pixel size stays.
QFont InPixels(const QFont& font);
// A copy of `font` at the design pixels of `points`.
QFont AtPoints(const QFont& font, qreal points);
// The size the font stands for in points at the design DPI (pixel size × 72 / 96).
qreal DesignPoints(const QFont& font);

// The largest pixel size from 1 to `font`'s own (in pixels, see InPixels) at which `fits`
// holds; 1 when none does. Used where a size that reads well on one face would outgrow a
// smaller one.
QFont Fitted(const QFont& font, const std::function<bool(const QFont&)>& fits);

// The air a caption keeps inside its lamp or key cell beyond its text, both sides together.
// At 96 dpi the forms' own cells give their captions the air they have; a desktop of more
// dots per inch grows the captions (fonts in points) but not the cells, and the captions
// would fill them from edge to edge. From 96 to 144 dpi (`logicalDpi`) the air grows from
// nothing to a quarter of the font's line height left and right and an eighth above and
// below (whole pixels, rounded up), and stays so above.
QSize CaptionAir(const QFont& font, qreal logicalDpi);
// The same at the primary screen's logical DPI.
QSize CaptionAir(const QFont& font);

// Where the ink of `text` lies when drawn with `font` at the baseline point `origin`.
QRectF InkRect(const QFont& font, const QString& text, const QPointF& origin);
// Whether every corner of `rect` lies within `radius` of the origin.
bool InsideCircle(const QRectF& rect, qreal radius);

}
