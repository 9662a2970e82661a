#pragma once

#include <QColor>

// How well a text stands out from the cell it is written on, and the colour that makes it
// read: the one rule every cab screen writes its texts by, the painted instruments that dim
// themselves as much as the screens that pick a text colour for a cell.
namespace TextContrast {

// The contrast ratio of two colours by their relative luminance, from 1 (none) to 21.
double Ratio(const QColor& a, const QColor& b);
// `given` where it stands out from `background` by at least 3:1; else black on a light cell
// and white on a dark one.
QColor Readable(const QColor& background, const QColor& given);
// `colour` under black of alpha 255 - brightness (brightness 0..255, 255 = undimmed).
QColor Dimmed(const QColor& colour, int brightness);
// The colour a text of colour `given` is written in on a cell of `cell` dimmed to
// `brightness`: dimmed as far as the cell, where that reads; else dimmed only as far as it
// still reads at 3:1; else Readable on the dimmed cell. A screen dimmed for the night stays
// readable, and a darker level never brightens a text.
QColor DimmedReadable(const QColor& cell, const QColor& given, int brightness);
// The level a painted instrument whose texts are `text` on `face` dims to at `brightness`
// when it dims texts and face alike: `brightness`, or the dimmest level above it at which the
// texts still read at 3:1 (as well as they read undimmed, where that is less).
int ReadableDimming(const QColor& face, const QColor& text, int brightness);

}
