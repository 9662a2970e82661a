/*
 * Drives the BR 145 style display from the loco's LZB readings and a short dispatch table. After
 * Tick and Track, each update sets the LZB lamps, distance and digits straight from LocoData. It
 * then walks the table with a lambda that handles only the AFB rule. If the walk completes, it
 * sets the PZB lamps and the remaining LZB values by configuration family (lastConfigTyp).
 */
#include "WidgetMFA_BR145.h"

#include "CabFaces.h"
#include "ClassicMfaWalk.h"
#include "ControlLight.h"
#include "InstrumentMath.h"
#include "LZBDisplayBR145.h"
#include "Speedometer.h"
#include "ZugkraftDisplayAnalog.h"

#include <cmath>
#include <iterator>

using namespace ClassicLampPanel;
using InstrumentMath::SafeInt;

namespace {
// The only own rule: LZB and PZB slots are not in the table but read directly before and after the
// walk.
enum OwnRule { AfbRule = FirstOwnRule };

const ClassicDispatch kDispatch[] = {
    {&LocoData::Hauptschalter, MainSwitchRule},
    {&LocoData::Beschleunigungsmesser, EffortGaugeRule},
    {&LocoData::Zugkraftvorwahl, EffortSetpointRule},
    {&LocoData::Speedometer, SpeedRule},
    {&LocoData::SpeedometerVsoll, VsollMarkerRule},
    {&LocoData::Vsollsteller, VsollControllerRule},
    {&LocoData::AFB_Active, AfbRule},
    {&LocoData::Sifa_Weg, SifaRule},
};
}

WidgetMFA_BR145::WidgetMFA_BR145(AppSettings* settings, TrainData* trainData, QWidget* parent,
                                 Qt::WindowFlags flags)
    : WidgetMFA(settings, trainData, parent, flags)
{
    ui.setupUi(this);
    CabFaces::Adopt(this);
    walk = std::make_unique<ClassicMfaWalk>(*this, ui.widget_traktion, ui.widget_LZB, ui.widget_speed, ui.panel);
    connect(&updateTimer, &QTimer::timeout, this, &WidgetMFA::OnUpdateSecondTimer);
    RestoreGeometry();
    updateTimer.start(500);
    ApplyStyle();
}

WidgetMFA_BR145::~WidgetMFA_BR145() = default;

// Also guarded when called directly, not from the timer: the needles process events.
void WidgetMFA_BR145::UpdateDisplay()
{
    if (IsClosing())
        return;
    BusyScope busy(*this);
    if (walk->Tick())
        UpdateFromConfig();
}

void WidgetMFA_BR145::UpdateFromConfig()
{
    if (walk->Track(lastDisplay, lastConfigTyp))
        ApplyStyle();
    LocoData& loco = *locoData;
    Speedometer* speed = walk->Speed();

    ui.widget_LZB->setDistance(loco.GetLzbTargetDistance());
    walk->SetLamp(LightB, loco.IsLzbLampB());
    walk->SetLamp(LightS, loco.GetLzbLampS() != 0);
    walk->SetLamp(LightG, loco.GetLzbLampG() != 0);
    walk->SetLamp(LightEnde, loco.IsLzbLampEnde());
    const bool panelOn = loco.IsLzbPanelOn();
    walk->SetLamp(LightUe, panelOn);
    ui.widget_LZB->setActive(panelOn);
    speed->setTargetMarkerVisible(panelOn);
    speed->setTargetDigits(loco.GetLzbTargetSpeed());
    // Only display 4 ties the digit box to the panel here; under family 6 the AFB step in the walk
    // sets it again afterwards.
    if (lastDisplay == 4)
        speed->setDigitBoxVisible(panelOn);

    const bool completed =
        walk->Walk(kDispatch, int(std::size(kDispatch)), [&](int rule, VControllerBase& slot, const SlotReading& reading) {
            // Every rule but AfbRule is left untouched by this lambda.
            if (rule != AfbRule)
                return;
            walk->ApplyRule(AfbActiveRule, slot, reading);
            // Family 6 shows the digit box for a scaled AFB value above 0 and fills it with the
            // Vsoll setter's value.
            if (lastConfigTyp == 6) {
                speed->setDigitBoxVisible(reading.scaled > 0);
                speed->setVsollDigits(SafeInt(loco.Vsollsteller.CtrlValue));
            }
        });
    if (!completed)
        return;
    UpdatePzbLamps();
    UpdateLzbByFamily();
}

void WidgetMFA_BR145::UpdatePzbLamps()
{
    const LocoData& loco = *locoData;
    const auto named = &ClassicMfaWalk::IsNamed;
    switch (lastConfigTyp) {
    // Family 3 compares the float itself with 1.0, while family 6 below compares the value after
    // SafeInt.
    case 3:
        if (named(loco.PZB85))
            walk->SetLamp(Pzb85, loco.PZB85.CtrlValue == 1.0f);
        break;
    // Family 5 returns here, so the common table's slots are never read for it; other unlisted
    // families set no PZB lamp at all.
    case 5:
        // One slot carries the train category, another the frequency.
        if (named(loco.PZB85)) {
            const int category = SafeInt(loco.PZB85.CtrlValue);
            walk->SetLamp(Pzb85, category == 1);
            walk->SetLamp(Pzb70, category == 2);
            walk->SetLamp(Pzb55, category == 3);
        }
        if (named(loco.PZB_State)) {
            const int state = SafeInt(loco.PZB_State.CtrlValue);
            walk->SetLamp(Pzb1000Hz, state == 1);
            walk->SetLamp(Pzb500Hz, state == 2);
        }
        return;
    case 6:
        if (named(loco.PZB85))
            walk->SetLamp(Pzb85, SafeInt(loco.PZB85.CtrlValue) == 1);
        break;
    default:
        return;
    }
    const struct
    {
        const VControllerBase& slot;
        Lamp lamp;
    } common[] = {{loco.PZB70, Pzb70},
                  {loco.PZB55, Pzb55},
                  {loco.PZBBefehl40, PzbBefehl40},
                  {loco.PZB500Hz, Pzb500Hz},
                  {loco.PZB1000Hz, Pzb1000Hz}};
    // Only families 3 and 6 reach this loop; each named slot lights its lamp by LampOn, and
    // unnamed ones keep their state.
    for (const auto& step : common)
        if (named(step.slot))
            walk->SetLamp(step.lamp, SlotReading::LampOn(step.slot.CtrlValue));
}

void WidgetMFA_BR145::UpdateLzbByFamily()
{
    const LocoData& loco = *locoData;
    switch (lastConfigTyp) {
    case 3:
        if (ClassicMfaWalk::IsNamed(loco.LZBSpeed)) {
            // Half up in single precision, as the simulator's value comes.
            const int target = SafeInt(std::floor(loco.LZBSpeed.CtrlValue + 0.5f));
            walk->Speed()->setTargetMarker(target);
            walk->Speed()->setVsollDigits(target);
        }
        break;
    case 6:
        // The true argument differs from the BR 101 display's call, which passes false.
        walk->RscLzbBlock(lastDisplay, true);
        break;
    default:
        break;
    }
}

void WidgetMFA_BR145::ApplyStyle()
{
    walk->StyleGaugeColors();
    walk->StyleScales12(lastDisplay);
    const bool round = ClassicMfaWalk::RoundLamps(lastDisplay);
    walk->StyleLightFace(lastDisplay, true);
    walk->StyleSpeedometer();
    // The current speed stands as a number in the dial centre.
    walk->Speed()->setSpeedTextVisible(true);
    walk->StyleRange();
    walk->StyleLamps(round);
}
