#pragma once

// The primary screen's dots per inch. Font sizes of cab labels and the tool-bar icons
// scale by physical / logical DPI. The offscreen platform always reports 100 / 100, so
// tests override the values here.
//
// Qt's own scale factor (QT_SCALE_FACTOR) must not enter that ratio: under it Qt counts the
// screen in larger pixels and reports the physical DPI divided by the device pixel ratio,
// while the logical DPI stays. The physical DPI is therefore taken back to the screen's own
// pixels, so that 96 dpi with a factor of 1.5 compares as 96 / 96.
struct ScreenDpi
{
    double physical = 96.0;
    double logical = 96.0;
    // Device pixels per Qt pixel: 1 unless a scale factor is in force.
    double devicePixelRatio = 1.0;
};

namespace ScreenInfo {
// The primary screen's values as Qt reports them (see above), or the override when one is set.
ScreenDpi ReportedDpi();
// ReportedDpi() with the physical DPI in the screen's own pixels (times the device pixel ratio).
ScreenDpi PrimaryDpi();
// physical / logical of PrimaryDpi(); 1 when the logical value is not positive.
double DpiRatio();
// The one way a font size (points or pixels) grows with the screen, for the cab screens, their
// keys and lamps and the plan tables: `size` x `dpiRatio`, cut to a whole size (never rounded
// up, so a text never outgrows the room measured for it), at least 1 and at most 1000. A ratio
// that is no usable number (not finite, 0 or below) leaves the size as it is.
int ScaledFontSize(double size, double dpiRatio);
// The same at the primary screen's DpiRatio().
int ScaledFontSize(double size);
// How much larger than designed a window opens that sizes its drawing from its view (the
// EbuLa): as much as the desktop grows texts given in points (logical DPI / 96) and the cab
// screens' fonts (DpiRatio()) together, never smaller than designed.
double ViewGrowth();
// For tests: report `dpi` instead of the screen's values, as Qt would report them.
void SetOverride(const ScreenDpi& dpi);
void ClearOverride();
}
