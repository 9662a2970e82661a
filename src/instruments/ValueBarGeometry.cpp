#include "ValueBarGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// Beyond this a scale has more ticks than any screen has pixel rows; stop there so that a
// wild range never stalls the paint.
constexpr int MaxTicks = 4096;

double ClampY(double y) { return std::clamp(y, 0.0, double(ValueBarGeometry::Height)); }

double Span(int minimum, int maximum) { return double(maximum) - double(minimum); }

// Units per step of the scale: (bar height - 2) / span.
double UnitStep(const ValueBarFrame& frame, int minimum, int maximum)
{
    return (frame.barHeight - 2) / Span(minimum, maximum);
}

}

ValueBarLayout ValueBarGeometry::ComputeLayout(int margin, int maximumTextWidth, int fontHeight, int captionHeight)
{
    ValueBarLayout layout;
    layout.left = margin + maximumTextWidth;
    layout.top = fontHeight + margin;
    layout.right = 10;
    layout.bottom = captionHeight + 2 * margin;
    return layout;
}

ValueBarFrame ValueBarGeometry::Frame(const ValueBarLayout& layout, int margin)
{
    ValueBarFrame frame;
    frame.barWidth = Width - (layout.left + 10) - (margin + layout.right);
    frame.barHeight = Height - layout.top - layout.bottom;
    frame.x0 = layout.left + 10;
    frame.x1 = layout.left + frame.barWidth + 10;
    frame.top = layout.top;
    frame.y1 = layout.top + frame.barHeight;
    frame.innerLeft = layout.left + 11;
    frame.innerTop = layout.top + 1;
    frame.innerRight = layout.left + frame.barWidth + 9;
    frame.innerBottom = layout.top + frame.barHeight - 1;
    return frame;
}

bool ValueBarGeometry::HasSpan(int minimum, int maximum) { return minimum < maximum; }

QRectF ValueBarGeometry::FillRect(const ValueBarLayout& layout, int margin, int value, int minimum, int maximum)
{
    if (!HasSpan(minimum, maximum) || value == minimum || value == 0)
        return QRectF();
    const ValueBarFrame frame = Frame(layout, margin);
    const double rise = std::trunc((std::fabs(double(value)) - minimum) * frame.barHeight / Span(minimum, maximum));
    const double bottom = frame.innerBottom;
    const double y0 = ClampY(std::min(bottom, bottom - rise));
    const double y1 = ClampY(std::max(bottom, bottom - rise));
    const double width = std::max(0, frame.barWidth - 4);
    return QRectF(layout.left + 12, y0, width, y1 - y0);
}

QVector<ValueBarTick> ValueBarGeometry::ScaleTicks(const ValueBarLayout& layout, int margin, int minimum,
                                                   int maximum, int minorStep, int majorStep)
{
    QVector<ValueBarTick> ticks;
    if (!HasSpan(minimum, maximum))
        return ticks;
    const ValueBarFrame frame = Frame(layout, margin);
    const double k = UnitStep(frame, minimum, maximum);
    const qint64 span = qint64(maximum) - minimum;
    auto add = [&](qint64 i, bool numbered) {
        ticks.append({int(maximum - i), ClampY(layout.top + 2 + i * k), numbered});
    };
    // Positions counted from the top: numbered at every multiple of the major step, short
    // ticks every minor step after each numbered one until the next.
    const qint64 major = majorStep >= 1 ? majorStep : span + 1;
    for (qint64 start = 0; start <= span && ticks.size() < MaxTicks; start += major) {
        add(start, true);
        if (minorStep < 1)
            continue;
        for (qint64 i = start + minorStep; i < start + major && i <= span && ticks.size() < MaxTicks; i += minorStep)
            add(i, false);
    }
    return ticks;
}

int ValueBarGeometry::MinimumHeight(int margin, int fontHeight, int fontAscent, int captionHeight)
{
    if (captionHeight <= 0)
        return 0;
    const ValueBarLayout layout = ComputeLayout(margin, 0, fontHeight, captionHeight);
    // Whatever the range, a numbered mark can sit on the bar's bottom edge; its number is
    // drawn from half a line above the mark.
    const int bottomMark = Frame(layout, margin).y1;
    const int numberBottom = bottomMark - fontHeight / 2 + fontAscent;
    const int below = std::max(1, Height - numberBottom);
    // number bottom x h / Height <= h - margin - caption height - 1 (one pixel between).
    return int(std::ceil((margin + captionHeight + 1) * double(Height) / below));
}

double ValueBarGeometry::MarkerY(const ValueBarLayout& layout, int margin, int markerValue, int minimum, int maximum)
{
    const ValueBarFrame frame = Frame(layout, margin);
    if (!HasSpan(minimum, maximum))
        return ClampY(frame.barHeight - 2 + layout.top);
    const double k = UnitStep(frame, minimum, maximum);
    return ClampY((frame.barHeight - 2) - std::fabs(double(markerValue)) * k + layout.top);
}

QPolygonF ValueBarGeometry::MarkerPolygon(const ValueBarLayout& layout, int side, int shape, double y)
{
    double x = 0;
    if (side == 0)
        x = layout.left + 5;
    else if (side == 1)
        x = 85;
    else
        return QPolygonF();
    // The marker's 10 x 10 square has its top left at (x, y - 5).
    if (shape == 1) {
        if (side == 0)
            return QPolygonF({{x, y - 5}, {x + 10, y}, {x, y + 5}});
        return QPolygonF({{x + 10, y - 5}, {x + 10, y + 5}, {x, y}});
    }
    if (shape == 0)
        return QPolygonF({{x + 5, y - 5}, {x + 10, y}, {x + 5, y + 5}, {x, y}});
    return QPolygonF();
}
