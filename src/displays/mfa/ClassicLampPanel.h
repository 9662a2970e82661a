#pragma once

#include <QColor>
#include <array>

// The lamps every classic MFA form (BR 101, BR 145, BR 155) has under the same object
// names, in the order the style colours them.
namespace ClassicLampPanel {

enum Lamp {
    HoheAbbremsung,
    ElektronischeBremse,
    Zugsammelschiene,
    Hauptschalter,
    Tueren,
    Sifa,
    PrueftasteLampen,
    Pzb85,
    Pzb70,
    Pzb55,
    PzbBefehl40,
    Pzb500Hz,
    Pzb1000Hz,
    LightH,
    LightE40,
    LightEnde,
    LightB,
    LightUe,
    LightG,
    LightEl,
    LightV40,
    LightS,
    LightPruefStoerung,
    Notbremse,
    LampCount
};

struct LampColors
{
    QColor on;
    QColor off;
    QColor text;
};

const char* ObjectName(Lamp lamp);
LampColors Colors(Lamp lamp);

}
