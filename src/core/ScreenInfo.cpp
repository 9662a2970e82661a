/*
 * Reads the primary screen's DPI values from Qt, or from a test override held in one file-local
 * optional, and derives everything else from them. PrimaryDpi converts the physical value to
 * device pixels, DpiRatio divides it by the logical value, and ScaledFontSize and ViewGrowth build
 * on those. Because every function ends at ReportedDpi, a single SetOverride changes all of them
 * until ClearOverride is called.
 */
#include "ScreenInfo.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {
std::optional<ScreenDpi> dpiOverride;
}

ScreenDpi ScreenInfo::ReportedDpi()
{
    if (dpiOverride)
        return *dpiOverride;
    // Without a primary screen, the struct's defaults come back: 96 / 96 at ratio 1.
    ScreenDpi dpi;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        dpi.physical = screen->physicalDotsPerInch();
        dpi.logical = screen->logicalDotsPerInch();
        dpi.devicePixelRatio = screen->devicePixelRatio();
    }
    return dpi;
}

ScreenDpi ScreenInfo::PrimaryDpi()
{
    ScreenDpi dpi = ReportedDpi();
    // A ratio that is no number or not positive says nothing about the screen: left out.
    if (std::isfinite(dpi.devicePixelRatio) && dpi.devicePixelRatio > 0)
        dpi.physical *= dpi.devicePixelRatio;
    return dpi;
}

double ScreenInfo::DpiRatio()
{
    const ScreenDpi dpi = PrimaryDpi();
    return dpi.logical > 0 ? dpi.physical / dpi.logical : 1.0;
}

int ScreenInfo::ScaledFontSize(double size, double dpiRatio)
{
    const double scaled = std::isfinite(dpiRatio) && dpiRatio > 0 ? size * dpiRatio : size;
    if (!std::isfinite(scaled) || scaled < 1)
        return 1;
    // Truncation, not rounding: 10 at ratio 1.15 gives 11.5, which becomes 11. A ratio of 0.05
    // gives 0.5, which is raised to 1.
    return scaled > 1000 ? 1000 : int(std::trunc(scaled));
}

int ScreenInfo::ScaledFontSize(double size) { return ScaledFontSize(size, DpiRatio()); }

double ScreenInfo::ViewGrowth()
{
    return std::max(1.0, PrimaryDpi().logical / 96.0 * DpiRatio());
}

void ScreenInfo::SetOverride(const ScreenDpi& dpi) { dpiOverride = dpi; }

void ScreenInfo::ClearOverride() { dpiOverride.reset(); }
