/*
 * Computes the contrast ratio of two colours from their relative luminance, and picks or dims text
 * colours so that a text keeps 3:1 against its cell. The dimming functions search upward one
 * brightness level at a time from the requested one.
 */
#include "TextContrast.h"

#include <algorithm>
#include <cmath>

namespace {
// A text under this ratio to its cell is hard to read on a cab screen, the more so by night.
constexpr double LeastContrast = 3.0;

double Luminance(const QColor& colour)
{
    auto linear = [](double channel) {
        // Converts an sRGB channel to linear light, as in the WCAG relative luminance.
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}
}

double TextContrast::Ratio(const QColor& a, const QColor& b)
{
    const double la = Luminance(a) + 0.05;
    const double lb = Luminance(b) + 0.05;
    // Larger over smaller, so argument order does not matter; black and white give 1.05 / 0.05 =
    // 21.
    return la > lb ? la / lb : lb / la;
}

QColor TextContrast::Readable(const QColor& background, const QColor& given)
{
    if (Ratio(background, given) >= LeastContrast)
        return given;
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return Ratio(background, black) >= Ratio(background, white) ? black : white;
}

QColor TextContrast::Dimmed(const QColor& colour, int brightness)
{
    const int level = std::clamp(brightness, 0, 255);
    // Rounds to nearest: 255 at level 128 gives 32767 / 255 = 128. At level 255 each channel comes
    // back unchanged, and alpha is dropped.
    auto channel = [level](int value) { return (value * level + 127) / 255; };
    return QColor(channel(colour.red()), channel(colour.green()), channel(colour.blue()));
}

QColor TextContrast::DimmedReadable(const QColor& cell, const QColor& given, int brightness)
{
    const QColor dimmedCell = Dimmed(cell, brightness);
    // The least brightening of the text that reads: levels from the cell's up to undimmed.
    for (int level = std::clamp(brightness, 0, 255); level <= 255; ++level) {
        const QColor text = Dimmed(given, level);
        if (Ratio(dimmedCell, text) >= LeastContrast)
            return text;
    }
    return Readable(dimmedCell, given);
}

int TextContrast::ReadableDimming(const QColor& face, const QColor& text, int brightness)
{
    // Capped at the undimmed ratio, so a pair under 3:1 even undimmed stops at the first level as
    // good as undimmed instead of running to 255.
    const double least = std::min(LeastContrast, Ratio(face, text));
    int level = std::clamp(brightness, 0, 255);
    while (level < 255 && Ratio(Dimmed(face, level), Dimmed(text, level)) < least)
        ++level;
    return level;
}
