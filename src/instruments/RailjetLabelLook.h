#pragma once

#include "ScreenInfo.h"

#include <QColor>
#include <QFont>

class QPainter;
class QSize;

// What the Railjet-style labels and keys share: their own frame rectangle, the dimming
// overlay of the screen brightness levels and the key font that follows the screen's DPI.
namespace RailjetLabelLook {

// A copy of `font` with its point size scaled by the primary screen's physical/logical DPI
// (ScreenInfo::ScaledFontSize); a pixel-sized font keeps its size.
QFont ScaledFont(const QFont& font);

// The frame of the Railjet labels: one rectangle along the widget's edges. A frame flag
// of 0 draws nothing; every other value the same rectangle.
void PaintFrame(QPainter& painter, const QSize& size, int frameFlag, const QColor& colour, int lineWidth);

// Black of alpha 255 - brightness over the whole widget.
void PaintDimming(QPainter& painter, const QSize& size, int brightness);

}
