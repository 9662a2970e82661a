#pragma once

#include "ScreenInfo.h"

#include <QColor>
#include <QFont>

class QPainter;
class QSize;

// What the Railjet-style labels and keys share: their own frame rectangle, the dimming
// overlay of the screen brightness levels and the key font that follows the screen's DPI.
namespace RailjetLabelLook {

// trunc(pointSize x physical / logical), at least 1 point. A font without a point size
// (pixel sized) reports a non-positive size; 0 is returned for it and the caller keeps the
// size it has.
int ScaledPointSize(qreal pointSize, const ScreenDpi& dpi);

// A copy of `font` with its point size scaled by the primary screen's physical/logical DPI.
QFont ScaledFont(const QFont& font);

// The frame of the Railjet labels: one rectangle along the widget's edges. A frame flag
// of 0 draws nothing; every other value the same rectangle.
void PaintFrame(QPainter& painter, const QSize& size, int frameFlag, const QColor& colour, int lineWidth);

// Black of alpha 255 - brightness over the whole widget.
void PaintDimming(QPainter& painter, const QSize& size, int brightness);

}
