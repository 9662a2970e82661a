/*
 * Drives a cab display made of a tractive-effort gauge, an LZB bar, a speedometer and a lamp panel
 * from the loco's configured slots. A 500 ms timer leads to UpdateDisplay, which asks the
 * ClassicMfaWalk to Tick and then runs UpdateFromConfig. That method restyles when Track reports a
 * change, then walks the dispatch table with a lambda for this file's own rules. It then adds a
 * family-specific distance or RscLzbBlock step and the controller-bound lamps. ApplyStyle lays the
 * shared looks first and, for loco names matching IsBr101Config, overrides the needles and lamp
 * colours.
 */
#include "WidgetMFA_BR101.h"

#include "CabFaces.h"
#include "ClassicMfaWalk.h"
#include "ControlLight.h"
#include "InstrumentMath.h"
#include "LZBDisplayBR145.h"
#include "Speedometer.h"
#include "ZugkraftDisplayAnalog.h"

#include <iterator>

using namespace ClassicLampPanel;
using InstrumentMath::SafeInt;

namespace {
// Own rule numbers run on from FirstOwnRule, so the lambda in UpdateFromConfig can tell them from
// the shared rule numbers the same table uses; the shared numbers fall to its default case.
enum OwnRule {
    VsollstellerRule = FirstOwnRule,
    AfbRule,
    LzbLampSRule,
    LzbLampGRule,
    LzbPanelRule,
    LzbLampEndeRule,
    LzbDistanceRule,
    LzbSpeedWithControllerRule,
    LzbTargetSpeedRule,
};

// Each entry pairs a LocoData slot with a rule number; Walk gets the element count from std::size,
// so the count follows the rows.
const ClassicDispatch kDispatch[] = {
    {&LocoData::Hauptschalter, MainSwitchRule},
    {&LocoData::Beschleunigungsmesser, EffortGaugeRule},
    {&LocoData::Zugkraftvorwahl, EffortSetpointRule},
    {&LocoData::Speedometer, SpeedRule},
    {&LocoData::SpeedometerVsoll, VsollMarkerRule},
    {&LocoData::Vsollsteller, VsollstellerRule},
    {&LocoData::AFB_Active, AfbRule},
    {&LocoData::Sifa_Weg, SifaRule},
    {&LocoData::LZB_ML_S, LzbLampSRule},
    {&LocoData::LZB_ML_G, LzbLampGRule},
    {&LocoData::LZBPanelStatus, LzbPanelRule},
    {&LocoData::LZB_ML_ENDE, LzbLampEndeRule},
    {&LocoData::LZBDistance, LzbDistanceRule},
    {&LocoData::LZBSpeed, LzbSpeedWithControllerRule},
    {&LocoData::LZBTargetSpeed, LzbTargetSpeedRule},
    {&LocoData::PZB85, Pzb85Rule},
    {&LocoData::PZB70, Pzb70Rule},
    {&LocoData::PZB55, Pzb55Rule},
    {&LocoData::PZBBefehl40, PzbBefehl40Rule},
    {&LocoData::PZB500Hz, Pzb500HzRule},
    {&LocoData::PZB1000Hz, Pzb1000HzRule},
};

// Plain case-sensitive substring test: "BR 101 Foo" matches, "br101" does not.
bool IsBr101Config(const QString& locoName)
{
    return locoName.contains(QLatin1String("BR101")) || locoName.contains(QLatin1String("BR 101"))
           || locoName.contains(QLatin1String("vR_Apmbzf"));
}
}

WidgetMFA_BR101::WidgetMFA_BR101(AppSettings* settings, TrainData* trainData, QWidget* parent,
                                 Qt::WindowFlags flags)
    : WidgetMFA(settings, trainData, parent, flags)
{
    // The form is built before the walk, which is handed pointers to its gauge, LZB bar,
    // speedometer and panel; ApplyStyle comes last because it reaches the widgets through the
    // walk.
    ui.setupUi(this);
    CabFaces::Adopt(this);
    walk = std::make_unique<ClassicMfaWalk>(*this, ui.widget_traktion, ui.widget_LZB, ui.widget_speed, ui.panel);
    connect(&updateTimer, &QTimer::timeout, this, &WidgetMFA::OnUpdateSecondTimer);
    RestoreGeometry();
    updateTimer.start(500);
    ApplyStyle();
}

WidgetMFA_BR101::~WidgetMFA_BR101() = default;

// Also guarded when called directly, not from the timer: the needles process events.
void WidgetMFA_BR101::UpdateDisplay()
{
    if (IsClosing())
        return;
    BusyScope busy(*this);
    if (walk->Tick())
        UpdateFromConfig();
}

void WidgetMFA_BR101::UpdateFromConfig()
{
    // Track receives the remembered display and family; on a true result the style is applied
    // again before any value is shown, so the new scales and lamps are in place first.
    if (walk->Track(lastDisplay, lastConfigTyp))
        ApplyStyle();
    LocoData& loco = *locoData;
    Speedometer* speed = walk->Speed();
    const auto hasController = &ClassicMfaWalk::HasController;

    const auto own = [&](int rule, VControllerBase& slot, const SlotReading& reading) {
        switch (rule) {
        // Forwarded to the shared controller rule only when the slot has a controller; without one
        // this rule does nothing.
        case VsollstellerRule:
            if (hasController(slot))
                walk->ApplyRule(VsollControllerRule, slot, reading);
            break;
        case AfbRule:
            if (hasController(slot)) {
                // Marker and digit box both follow the scaled value: any value above 0 shows them,
                // 0 or below hides them.
                speed->setVsollMarkerVisible(reading.scaled > 0);
                speed->setDigitBoxVisible(reading.scaled > 0);
            }
            break;
        case LzbLampSRule:
            walk->SetLamp(LightS, SlotReading::LampOn(reading.raw));
            break;
        case LzbLampGRule:
            walk->SetLamp(LightG, SlotReading::LampOn(reading.raw));
            break;
        case LzbPanelRule: {
            const bool on = reading.raw != 0.0f;
            walk->SetLamp(LightUe, on);
            ui.widget_LZB->setActive(on);
            speed->setTargetMarkerVisible(on);
            // On display 4 the digit box is set visible whenever this rule runs, whether the panel
            // is on or off; this rule never hides it.
            if (lastDisplay == 4)
                speed->setDigitBoxVisible(true);
            break;
        }
        case LzbLampEndeRule:
            walk->SetLamp(LightEnde, SlotReading::LampOn(reading.raw));
            break;
        case LzbDistanceRule:
            ui.widget_LZB->setDistance(SafeInt(reading.scaled));
            break;
        case LzbSpeedWithControllerRule:
            if (hasController(slot))
                walk->ApplyRule(LzbSpeedRule, slot, reading);
            break;
        case LzbTargetSpeedRule: {
            // Fallbacks in order: a shown value of 0 takes the Vsoll needle's value. Then, if the
            // single target slot has no controller but the hundreds slot has one, the three split
            // slots win over both.
            int target = reading.shown;
            if (target == 0)
                target = SafeInt(loco.SpeedometerVsoll.CtrlValue);
            if (!hasController(loco.LZBTargetSpeed) && hasController(loco.LZBTargetSpeedH))
                target = SlotReading::ThreeDigitTarget(loco.LZBTargetSpeedH.CtrlValue, loco.LZBTargetSpeedZ.CtrlValue,
                                                       loco.LZBTargetSpeedE.CtrlValue);
            speed->setTargetDigits(target);
            break;
        }
        default:
            break;
        }
    };
    // A false result from Walk ends the update and skips the family step and the lamps below.
    if (!walk->Walk(kDispatch, int(std::size(kDispatch)), own))
        return;

    // Family 2 reads the split vR distance; family 6 hands the LZB block to the walk with false;
    // other families have no extra step.
    if (lastConfigTyp == 2)
        UpdateVrDistance();
    else if (lastConfigTyp == 6)
        walk->RscLzbBlock(lastDisplay, false);
    // Runs after the dispatch, so for slots with a controller the S, G and Ü lamps end as set
    // there, over what the own lamp rules set.
    UpdateLampsWithController();
}

// The "vR " family spreads the distance over a kilometre slot, a hundreds slot and a bar.
void WidgetMFA_BR101::UpdateVrDistance()
{
    const LocoData& loco = *locoData;
    if (ClassicMfaWalk::HasController(loco.LZBDistance)) {
        // Worked: 2.5 km gives 2500 m; a hundreds slot of 3 adds 300 for 2800. A bar of 12,
        // strictly between 0 and 40, replaces both with 1200. At 12 km the 10000 default stays
        // and, with no bar, is shown as 0.
        int distance = 10000;
        const float kilometres = loco.LZBDistance.CtrlValue;
        if (kilometres < 10.0f)
            distance = SafeInt(kilometres * 1000.0f);
        if (ClassicMfaWalk::HasController(loco.LZBDistance_100))
            distance = SafeInt(loco.LZBDistance_100.CtrlValue * 100.0f + float(distance));
        const double bar = loco.LZBBalken.CtrlValue;
        if (bar > 0 && bar < 40)
            distance = SafeInt(bar * 100.0);
        if (distance >= 10000)
            distance = 0;
        ui.widget_LZB->setDistance(distance);
    }
    if (ClassicMfaWalk::HasController(loco.LZBSpeed))
        walk->Speed()->setTargetMarker(SafeInt(loco.LZBSpeed.CtrlValue));
}

void WidgetMFA_BR101::UpdateLampsWithController()
{
    const LocoData& loco = *locoData;
    const struct
    {
        const VControllerBase& slot;
        Lamp lamp;
    } lamps[] = {{loco.LZB_ML_S, LightS},
                 {loco.LZB_ML_G, LightG},
                 {loco.LZB_ML_B, LightB},
                 {loco.LZB_ML_UE, LightUe},
                 {loco.HoheAbbremsung, HoheAbbremsung}};
    for (const auto& step : lamps)
        if (ClassicMfaWalk::HasController(step.slot))
            walk->SetLamp(step.lamp, SlotReading::LampOn(step.slot.CtrlValue));
    // The lamp reads "ZS aus": lit while the train bus is off.
    if (ClassicMfaWalk::HasController(loco.Zugsammelschiene))
        walk->SetLamp(Zugsammelschiene, loco.Zugsammelschiene.CtrlValue == 0.0f);
    if (ClassicMfaWalk::HasController(loco.Tuer_LM))
        walk->SetLamp(Tueren, SlotReading::LampOn(loco.Tuer_LM.CtrlValue));
}

void WidgetMFA_BR101::ApplyStyle()
{
    Speedometer* speed = walk->Speed();
    walk->StyleGaugeColors();
    speed->setColors(palette().color(QPalette::Window), Qt::white);
    speed->setSpeedTextVisible(false);
    walk->StyleScales12(lastDisplay);
    const bool round = ClassicMfaWalk::RoundLamps(lastDisplay);
    walk->StyleLightFace(lastDisplay, true);
    walk->StyleSpeedometer();
    walk->StyleRange();
    walk->StyleLamps(round);
    // ApplyStyle also runs at the end of the constructor, so locoData is tested before its name is
    // read.
    if (locoData && IsBr101Config(locoData->Loconame)) {
        speed->setStyle(1);
        walk->Gauge()->setStyle(1);
        const QColor cream(231, 211, 165);
        const QColor slate(112, 128, 148);
        walk->LampAt(HoheAbbremsung)->setColors(QColor(255, 0, 0), QColor(67, 13, 17), Qt::white);
        walk->LampAt(ElektronischeBremse)->setColors(cream, slate, Qt::black);
        walk->LampAt(Zugsammelschiene)->setColors(cream, slate, Qt::black);
        walk->LampAt(Hauptschalter)->setColors(cream, slate, Qt::black);
    }
}
