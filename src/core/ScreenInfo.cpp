#include "ScreenInfo.h"

#include <QGuiApplication>
#include <QScreen>
#include <optional>

namespace {
std::optional<ScreenDpi> dpiOverride;
}

ScreenDpi ScreenInfo::PrimaryDpi()
{
    if (dpiOverride)
        return *dpiOverride;
    ScreenDpi dpi;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        dpi.physical = screen->physicalDotsPerInch();
        dpi.logical = screen->logicalDotsPerInch();
    }
    return dpi;
}

double ScreenInfo::DpiRatio()
{
    const ScreenDpi dpi = PrimaryDpi();
    return dpi.logical > 0 ? dpi.physical / dpi.logical : 1.0;
}

void ScreenInfo::SetOverride(const ScreenDpi& dpi) { dpiOverride = dpi; }

void ScreenInfo::ClearOverride() { dpiOverride.reset(); }
