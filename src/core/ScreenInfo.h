#pragma once

// The primary screen's dots per inch. Font sizes of cab labels and the tool-bar icons
// scale by physical / logical DPI. The offscreen platform always reports 100 / 100, so
// tests override the values here.
struct ScreenDpi
{
    double physical = 96.0;
    double logical = 96.0;
};

namespace ScreenInfo {
// The primary screen's values, or the override when one is set.
ScreenDpi PrimaryDpi();
// physical / logical of PrimaryDpi(); 1 when the logical value is not positive.
double DpiRatio();
// For tests: report `dpi` instead of the screen's values.
void SetOverride(const ScreenDpi& dpi);
void ClearOverride();
}
