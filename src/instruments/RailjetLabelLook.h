#pragma once

#include "ScreenInfo.h"

#include <QColor>
#include <QFont>

class QLabel;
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

// Whether `label` at `brightness` is painted by PaintDimmedText: a text on a label that can be
// used, dimmed. A text dimmed as far as its cell would be lost at the night's levels; a pixmap,
// and a key that cannot be used, dim with their cell.
bool DimsTextApart(const QLabel& label, int brightness);
// The colour the label's text stands on: the label's own background where it fills it, else
// that of the nearest widget behind it that does (the window's at the last).
QColor CellColour(const QLabel& label);
// Paints the label's frame and its cell dimmed, then its text over them in the colour
// TextContrast::DimmedReadable gives for the cell (a rich text in that colour where it names
// none of its own). The text is laid out as QLabel lays it out, in the same lines and place:
// dimming changes its colour only.
void PaintDimmedText(QPainter& painter, const QLabel& label, int frameFlag, const QColor& frameColour, int brightness);

}
