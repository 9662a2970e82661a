#pragma once

#include <QPolygonF>
#include <QRectF>
#include <QVector>

// Space kept free around the bar, in the bar's logical units (100 wide, 300 high).
struct ValueBarLayout
{
    int left = 10;
    int top = 30;
    int right = 10;
    int bottom = 50;
};

// The bar's sunken frame in logical units.
struct ValueBarFrame
{
    int x0 = 0;          // outer left edge
    int x1 = 0;          // outer right edge
    int top = 0;         // outer top edge
    int y1 = 0;          // outer bottom edge
    int innerLeft = 0;   // inner (shadow) left line
    int innerTop = 0;
    int innerRight = 0;  // inner (midlight) right line
    int innerBottom = 0;
    int barWidth = 0;
    int barHeight = 0;
};

struct ValueBarTick
{
    int value = 0;
    double y = 0;        // exact position; the painter truncates it
    bool numbered = false;
};

// The value bar's geometry as pure functions of its settings, in logical units. Every
// position coming from a value is held inside the 100 x 300 field, and a bar whose range
// has no positive span has no fill, scale or marker.
namespace ValueBarGeometry {

constexpr int Width = 100;
constexpr int Height = 300;

ValueBarLayout ComputeLayout(int margin, int maximumTextWidth, int fontHeight, int captionHeight);
ValueBarFrame Frame(const ValueBarLayout& layout, int margin);

// True when minimum < maximum: only then is there a scale to place values on.
bool HasSpan(int minimum, int maximum);

// The fill rising from the bar's bottom by |value|; an empty rectangle for no fill (value
// 0, value equal to the minimum, or no span).
QRectF FillRect(const ValueBarLayout& layout, int margin, int value, int minimum, int maximum);

// Ticks from the top (the maximum) down to the minimum. Numbered ticks every `majorStep`
// units counted from the top, short ticks every `minorStep` units counted again from each
// numbered tick. A step below 1 gives no ticks of its kind beyond the numbered top tick.
QVector<ValueBarTick> ScaleTicks(const ValueBarLayout& layout, int margin, int minimum, int maximum,
                                 int minorStep, int majorStep);

// The least widget height, in pixels, at which a number on the bar's bottom mark stays above
// the caption: the scale is drawn in logical units stretched to the widget, while the
// caption keeps its pixel height at the widget's bottom. 0 when there is no caption.
int MinimumHeight(int margin, int fontHeight, int fontAscent, int captionHeight);

// The marker's vertical centre for `markerValue` (its magnitude), held inside the field.
double MarkerY(const ValueBarLayout& layout, int margin, int markerValue, int minimum, int maximum);

// Side 0 left of the bar, 1 right; shape 1 triangle pointing at the bar, 0 diamond. Other
// sides or shapes give an empty polygon.
QPolygonF MarkerPolygon(const ValueBarLayout& layout, int side, int shape, double markerY);

}
