#pragma once

#include "LabelLooks.h"

// The lamp looks the Railjet MFA and the ÖBB 8090 share: the texts and the picture their lamp
// rules write, with their sizes. Both the rules and the cells' reservations take them from
// here, so a changed text keeps its room on both displays.
namespace RailjetLampLooks {
using Look = LabelLooks::Look;
inline const Look LetterB = LabelLooks::Points("B", 18);
inline const Look Digit85 = LabelLooks::Points("85", 20);
inline const Look Digit70 = LabelLooks::Points("70", 20);
inline const Look Digit55 = LabelLooks::Points("55", 20);
inline const Look LetterS = LabelLooks::Points("S", 20);
inline const Look LetterG = LabelLooks::Points("G", 20);
inline const Look Hz1000 = LabelLooks::Points("1000\nHz", 10);
inline const Look Hz500 = LabelLooks::Points("500\nHz", 10);
inline const Look Befehl40 = LabelLooks::Points("Befehl\n40", 10);
inline const Look Ende = LabelLooks::Points("Ende", 14);
inline const Look Pzb = LabelLooks::Points("PZB", 18);
inline const Look TrainBusOff = LabelLooks::Points("ZS\naus", 15);
inline const Look MainSwitchOff = LabelLooks::Points("H\naus", 15);
inline const Look Sifa = LabelLooks::Points("SIFA", 15);
inline const Look Brake = LabelLooks::Picture(":icons/ebremse_railjet");
}
