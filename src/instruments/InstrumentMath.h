#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QPainter;

// Small helpers every painted instrument shares: turning values from the simulator or a
// loco configuration into integers without undefined behaviour, the LED font, the dimming.
namespace InstrumentMath {

// Upper bound for the marks (ticks, numbers, gap lines) one scale side may draw. A scale
// with more marks than this is unreadable anyway; the bound keeps a nonsensical range
// from a configuration from turning a repaint into a loop of millions of lines.
constexpr int kMaxScaleMarks = 10000;
// Upper bound for the steps of one needle movement (each processes events). A scale from a
// configuration's huge range would otherwise keep the window stepping for hours; beyond
// this the needle jumps.
constexpr qint64 kMaxNeedleSteps = 2000;

// A non-finite value counts as 0.
double Finite(double value);
// Truncates toward zero; non-finite values give 0, the result is clamped to the range of int.
int SafeInt(double value);
// Rounds halves away from zero; non-finite values give 0, clamped to the range of int.
int SafeRound(double value);
// Rounds halves upward, floor(value + 0.5): 2.5 gives 3, -2.5 gives -2 (as qRound does);
// non-finite values give 0, clamped to the range of int. The cab displays' "rounded" values.
int SafeRoundHalfUp(double value);
// Clamps a 64-bit value to the range of int.
int ClampToInt(qint64 value);

// The value rounded to whole hundreds, halves away from zero (the LZB readouts).
int RoundToHundreds(int value);

// The decimal number padded on the left with '0' to at least `width` places.
QString ZeroPadded(int value, int width);

// The seven-segment font ":/fonts/ledfont" at the given pixel size. The resource is
// registered with the font database once per process, not once per widget. When it
// cannot be loaded, a default QFont is returned (and `loaded` set to false).
QFont LedFont(int pixelSize, bool* loaded = nullptr);

// The BR 101 needle (olive shaft, white band and tip, white centre line), pointing up from
// the origin in a dial's logical coordinates (units of a 400 wide dial).
void DrawBr101Needle(QPainter& painter);

// Black with the alpha that dims an instrument to `brightness` (0..255, 255 = undimmed);
// values outside 0..255 are clamped.
QColor DimmingColor(int brightness);

}
