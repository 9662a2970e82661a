#pragma once

#include <QString>
#include <Qt>

// Which window a display button opens for a configuration's display number, and the window
// flags of the cab-unit windows. Pure functions, so the tables are tested on their own.
namespace DisplayChoice {

enum class MfaWindow {
    None,
    BR101,
    BR145,
    BR442,
    Railjet,
    OEBB8090,
    BR155,
    UsDisplay,
};

enum class MtdWindow {
    None,
    BR145,
    Railjet,
};

// The MFA button's window. 1, 2 and 4 open the BR 101 display when the simulator's loco
// name contains "BR 101", "BR101" or "vR_Apmbzf" (case-sensitive), else the BR 145 display.
MfaWindow ForMfa(int display, const QString& locoName);
// The MTD button's window.
MtdWindow ForMtd(int display);

// The flags of the EbuLa, MTD and BR 442 windows: no title-bar controls of the system
// (they are dragged with the mouse), on top of other windows when `topmost`.
Qt::WindowFlags FrameFlags(bool topmost);

}
