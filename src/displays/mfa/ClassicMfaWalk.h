#pragma once

#include "ClassicLampPanel.h"
#include "LocoData.h"
#include "SlotReading.h"
#include "WidgetMFA.h"

#include <QVector>
#include <array>

class ControlLight;
class LZBDisplayBR145;
class Speedometer;
class ZugkraftDisplayAnalog;

// Rules of the catalogue that several classic displays share; a display's own rules take
// numbers from FirstOwnRule on.
enum ClassicRule {
    MainSwitchRule,
    EffortGaugeRule,
    EffortSetpointRule,
    SpeedRule,
    VsollMarkerRule,
    VsollControllerRule,
    AfbActiveRule,
    SifaRule,
    LzbSpeedRule,
    Pzb85Rule,
    Pzb70Rule,
    Pzb55Rule,
    PzbBefehl40Rule,
    Pzb500HzRule,
    Pzb1000HzRule,
    FirstOwnRule = 100
};

// One row of a display's dispatch table: the function slot and the rule it runs.
struct ClassicDispatch
{
    VControllerBase LocoData::*slot;
    int rule;
};

// What the classic MFA displays (BR 101, BR 145, BR 155) share, used by composition: the tick,
// the tracking of Display, the walk over the configured slots with the rule catalogue, the
// RSC LZB block, the lamp panel and the common style steps. Works on the window's
// instruments and the lamps of its form's panel.
class ClassicMfaWalk
{
public:
    ClassicMfaWalk(WidgetMFA& window, ZugkraftDisplayAnalog* gauge, LZBDisplayBR145* lzb, Speedometer* speed,
                   const ClassicLampPanel::Widgets& panel);

    ZugkraftDisplayAnalog* Gauge() const { return gauge; }
    LZBDisplayBR145* Lzb() const { return lzb; }
    Speedometer* Speed() const { return speed; }
    ControlLight* LampAt(ClassicLampPanel::Lamp lamp) const { return lamps[lamp]; }
    // Switches a lamp, repainting only when it changes.
    void SetLamp(ClassicLampPanel::Lamp lamp, bool on) const;

    // The tick's first steps: nothing without train data; the train-data speed while no
    // Speedometer slot has been met. True when the configuration's update should follow.
    bool Tick();
    // Takes the configuration's Display and ConfigTyp; true when Display changed (the
    // style runs again).
    bool Track(int& lastDisplay, int& lastConfigTyp) const;

    // Visits a copy of the configured slots (a configuration loaded while a needle steps
    // acts at the next tick). Entries of the table's functions run their rule: catalogue
    // rules here, the others through `own(rule, slot, reading)`. False when the window was
    // closed on the way; the caller then returns at once.
    template <typename OwnRule>
    bool Walk(const ClassicDispatch* table, int rows, OwnRule&& own);
    // One catalogue rule.
    void ApplyRule(int rule, VControllerBase& slot, const SlotReading& reading);

    // The RSC LZB block; `digitBoxByAfb` also shows the digit box while AFB_Active is above 0.
    void RscLzbBlock(int lastDisplay, bool digitBoxByAfb);

    // Steps of the common style, for the displays to compose in their order.
    void StyleGaugeColors();                  // 1
    void StyleScales12(int lastDisplay);      // 2
    static bool RoundLamps(int lastDisplay);  // 3
    void StyleLightFace(int lastDisplay, bool hideSpeedText);  // 4
    void StyleSpeedometer();                  // 5
    void StyleRange();                        // 6
    // Also keeps the window's minimum size what the lamps' shape needs.
    void StyleLamps(bool round);              // 7

    static bool HasController(const VControllerBase& slot) { return slot.CtrlID != -1; }
    static bool IsNamed(const VControllerBase& slot) { return slot.secondId != -1; }

private:
    LocoData& Loco() const { return *window.locoData; }

    WidgetMFA& window;
    ZugkraftDisplayAnalog* gauge;
    LZBDisplayBR145* lzb;
    Speedometer* speed;
    std::array<ControlLight*, ClassicLampPanel::LampCount> lamps{};
    QVector<ControlLight*> blankLamps;
    QSize formMinimum;  // the minimum size the form gives the window
};

template <typename OwnRule>
bool ClassicMfaWalk::Walk(const ClassicDispatch* table, int rows, OwnRule&& own)
{
    LocoData& loco = Loco();
    const QVector<VControllerBase*> entries = loco.configuredSlots;
    for (VControllerBase* entry : entries) {
        // An entry is the function slot it points at (second ids may repeat).
        const ClassicDispatch* row = table;
        const ClassicDispatch* end = table + rows;
        while (row != end && entry != &(loco.*(row->slot)))
            ++row;
        if (row == end)
            continue;
        const SlotReading reading = SlotReading::Of(*entry);
        if (row->rule < FirstOwnRule)
            ApplyRule(row->rule, *entry, reading);
        else
            own(row->rule, *entry, reading);
        if (window.IsClosing())
            return false;
    }
    return true;
}
