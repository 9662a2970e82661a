/*
 * Maps a configuration's display number to the window kind each display button opens, with
 * unlisted numbers giving None, and builds the flags of the cab-unit windows.
 */
#include "DisplayChoice.h"

namespace DisplayChoice {

MfaWindow ForMfa(int display, const QString& locoName)
{
    switch (display) {
    case 1:
    case 2:
    case 4:
        if (locoName.contains(QLatin1String("BR 101")) || locoName.contains(QLatin1String("BR101"))
            || locoName.contains(QLatin1String("vR_Apmbzf")))
            return MfaWindow::BR101;
        return MfaWindow::BR145;
    case 3:
    case 9:
    case 10:
    case 11:
        return MfaWindow::BR442;
    case 5:
        return MfaWindow::Railjet;
    case 8:
        return MfaWindow::OEBB8090;
    case 12:
    case 13:
        return MfaWindow::BR155;
    case 100:
        return MfaWindow::UsDisplay;
    default:
        return MfaWindow::None;
    }
}

MtdWindow ForMtd(int display)
{
    // The table differs from ForMfa: display 4 opens a BR 101 or BR 145 MFA but a Railjet MTD, and
    // 100 (the US display) opens no MTD window.
    switch (display) {
    case 4:
    case 5:
    case 8:
        return MtdWindow::Railjet;
    case 1:
    case 2:
    case 3:
    case 9:
    case 10:
    case 11:
        return MtdWindow::BR145;
    default:
        return MtdWindow::None;
    }
}

Qt::WindowFlags FrameFlags(bool topmost)
{
    // CustomizeWindowHint alone turns off Qt's default title-bar hints.
    Qt::WindowFlags flags = Qt::CustomizeWindowHint;
    if (topmost)
        flags |= Qt::WindowStaysOnTopHint;
    return flags;
}

}
