/*
 * Drives the shared instruments and lamp panel of a classic MFA window from the window's train and
 * loco data. The constructor stores the gauge, LZB display, speedometer, panel lamps and the
 * form's minimum size. On each update, Tick runs first, then Track. The header's Walk passes each
 * matched slot to ApplyRule, and RscLzbBlock follows; on a restyle the Style steps run. Loco()
 * dereferences window.locoData without a check, so Track, ApplyRule and RscLzbBlock are only valid
 * in an update where Tick returned true.
 */
#include "ClassicMfaWalk.h"

#include "CabForm.h"
#include "ControlLight.h"
#include "InstrumentMath.h"
#include "LZBDisplayBR145.h"
#include "Speedometer.h"
#include "ZugkraftDisplayAnalog.h"

using namespace ClassicLampPanel;
using InstrumentMath::SafeInt;

// formMinimum is read once, here, and StyleLamps hands this stored size on each time it runs.
ClassicMfaWalk::ClassicMfaWalk(WidgetMFA& window, ZugkraftDisplayAnalog* gauge, LZBDisplayBR145* lzb,
                               Speedometer* speed, const Widgets& panel)
    : window(window)
    , gauge(gauge)
    , lzb(lzb)
    , speed(speed)
    , lamps(panel.lamps)
    , blankLamps(panel.blanks)
    , formMinimum(window.minimumSize())
{
}

// lamp indexes the fixed array without a bounds check, so it must be below LampCount.
void ClassicMfaWalk::SetLamp(Lamp lamp, bool on) const { lamps[lamp]->setOn(on); }

bool ClassicMfaWalk::Tick()
{
    // Without train data the update stops before any instrument is touched.
    if (!window.trainData)
        return false;
    // speedFromController is set by SpeedRule, so once a speed slot has driven the speedometer
    // this fallback no longer runs. The factor turns 50 into about 80.47.
    if (!window.speedFromController) {
        speed->setSpeed(float(double(window.trainData->speed) * 1.60934));
        // Checked after the speedometer call, so the caller can stop before touching a window that
        // is closing.
        if (window.IsClosing())
            return false;
    }
    // True only with loco data, because the steps that follow dereference it through Loco().
    return window.locoData != nullptr;
}

bool ClassicMfaWalk::Track(int& lastDisplay, int& lastConfigTyp) const
{
    // The comparison runs before the overwrite. For example, lastDisplay 1 and Display 4 returns
    // true and leaves lastDisplay at 4. ConfigTyp is stored but never affects the result.
    const bool changed = Loco().Display != lastDisplay;
    lastDisplay = Loco().Display;
    lastConfigTyp = Loco().ConfigTyp;
    return changed;
}

void ClassicMfaWalk::ApplyRule(int rule, VControllerBase& slot, const SlotReading& reading)
{
    switch (rule) {
    case MainSwitchRule:
        // The lamp reads "HS aus": lit unless the switch is exactly on.
        SetLamp(Hauptschalter, reading.raw != 1.0f);
        break;
    case EffortGaugeRule:
        // The range is reset only when a bound differs, so an unchanged range is not pushed to the
        // gauge on every tick.
        if (gauge->minimum() != reading.lo || gauge->maximum() != reading.hi)
            gauge->setRange(SafeInt(reading.lo), SafeInt(reading.hi));
        // EffortValue may write a completed CtrlMin back into the slot, which is why slot is
        // passed non-const.
        gauge->setValue(SafeInt(SlotReading::EffortValue(slot, reading.hi)));
        break;
    case EffortSetpointRule:
        gauge->setSetpoint(SafeInt(SlotReading::EffortValue(slot, reading.hi)));
        break;
    case SpeedRule:
        // This flag turns off the train-data speed fallback in Tick from now on.
        window.speedFromController = true;
        // As with the gauge range, the maximum is set only when it changed.
        if (speed->maxSpeed() != reading.hi)
            speed->setMaxSpeed(SafeInt(reading.hi));
        speed->setSpeed(reading.raw);
        break;
    case VsollMarkerRule:
        speed->setVsollMarker(SafeInt(reading.raw));
        break;
    case VsollControllerRule:
        // Blinks with a period of two ticks while digits are set.
        speed->setVsollMarkerVisible(!speed->isVsollMarkerVisible() && speed->vsollDigits() > 0);
        // The digits are stored after the visibility is decided, so the blink test sees the
        // previous tick's digits.
        speed->setVsollDigits(reading.shown);
        break;
    case AfbActiveRule:
        // The marker shows only while the scaled AFB value is above 0.
        speed->setVsollMarkerVisible(reading.scaled > 0);
        break;
    case SifaRule:
        SetLamp(Sifa, SlotReading::LampOn(reading.raw));
        break;
    case LzbSpeedRule:
        speed->setTargetMarker(reading.shown);
        speed->setVsollDigits(reading.shown);
        break;
    case Pzb85Rule:
        // Unlike the other PZB lamps, this lamp lights only when the scaled value is exactly 1,
        // not on any nonzero raw value.
        SetLamp(Pzb85, reading.scaled == 1.0);
        break;
    case Pzb70Rule:
        SetLamp(Pzb70, SlotReading::LampOn(reading.raw));
        break;
    case Pzb55Rule:
        SetLamp(Pzb55, SlotReading::LampOn(reading.raw));
        break;
    case PzbBefehl40Rule:
        SetLamp(PzbBefehl40, SlotReading::LampOn(reading.raw));
        break;
    case Pzb500HzRule:
        SetLamp(Pzb500Hz, SlotReading::LampOn(reading.raw));
        break;
    case Pzb1000HzRule:
        SetLamp(Pzb1000Hz, SlotReading::LampOn(reading.raw));
        break;
    // Rule numbers outside the catalogue are ignored here; Walk sends numbers from FirstOwnRule on
    // to the display's own handler.
    default:
        break;
    }
}

void ClassicMfaWalk::RscLzbBlock(int lastDisplay, bool digitBoxByAfb)
{
    LocoData& loco = Loco();
    // This is an else-if chain, so only the first configured slot of panel status, S, G and ENDE
    // is shown on a given call.
    if (HasController(loco.LZBPanelStatus)) {
        const bool on = loco.LZBPanelStatus.CtrlValue != 0.0f;
        SetLamp(LightUe, on);
        lzb->setActive(on);
        speed->setTargetMarkerVisible(on);
        // The digit box shows while LZB is on, or, when the caller asks for it, while AFB_Active
        // is above 0.
        speed->setDigitBoxVisible(on || (digitBoxByAfb && loco.AFB_Active.CtrlValue > 0));
        // Display 4 overrides the line above and keeps the digit box visible even with LZB off.
        if (lastDisplay == 4)
            speed->setDigitBoxVisible(true);
    } else if (HasController(loco.LZB_ML_S)) {
        SetLamp(LightS, SlotReading::LampOn(loco.LZB_ML_S.CtrlValue));
    } else if (HasController(loco.LZB_ML_G)) {
        SetLamp(LightG, SlotReading::LampOn(loco.LZB_ML_G.CtrlValue));
    } else if (HasController(loco.LZB_ML_ENDE)) {
        SetLamp(LightEnde, SlotReading::LampOn(loco.LZB_ML_ENDE.CtrlValue));
    }
    if (HasController(loco.LZBDistance)) {
        const int distance = SafeInt(loco.LZBDistance.CtrlValue);
        // Distances of 10000 or more show as 0. For example, 12000 gives 0 and 9999 stays 9999.
        lzb->setDistance(distance >= 10000 ? 0 : distance);
    }
    if (HasController(loco.LZBTargetSpeedH)) {
        // Only the hundreds slot is checked for a controller; the tens value is read as it stands.
        // For example, 1 and 6 give 160.
        const int target = SlotReading::TwoDigitTarget(loco.LZBTargetSpeedH.CtrlValue, loco.LZBTargetSpeedZ.CtrlValue);
        // A negative result leaves the previous target digits in place.
        if (target >= 0)
            speed->setTargetDigits(target);
    }
}

// The gauge face takes the window palette's background colour, with white for the foreground.
void ClassicMfaWalk::StyleGaugeColors() { gauge->setColors(window.palette().color(QPalette::Window), Qt::white); }

void ClassicMfaWalk::StyleScales12(int lastDisplay)
{
    // Only Displays 1 and 2 get these scale steps; any other Display keeps the gauge's current
    // scale.
    if (lastDisplay != 1 && lastDisplay != 2)
        return;
    gauge->setLabelSteps(50, 20);
    gauge->setTickSteps(10, 5);
    gauge->setTickPatterns("mmmml", "ml");
}

// Displays 2, 3 and 4 use round lamps; all others, 1 included, use square ones.
bool ClassicMfaWalk::RoundLamps(int lastDisplay) { return lastDisplay == 2 || lastDisplay == 3 || lastDisplay == 4; }

void ClassicMfaWalk::StyleLightFace(int lastDisplay, bool hideSpeedText)
{
    // The light grey face is applied only for Display 4 and covers both the gauge and the
    // speedometer.
    if (lastDisplay != 4)
        return;
    const QColor face(200, 200, 200);
    gauge->setColors(face, Qt::black);
    gauge->setLabelSteps(50, 100);
    gauge->setTickSteps(10, 20);
    gauge->setTickPatterns("mmmml", "mmmml");
    speed->setColors(face, Qt::black);
    if (hideSpeedText)
        speed->setSpeedTextVisible(false);
    speed->setDigitBoxVisible(true);
}

void ClassicMfaWalk::StyleSpeedometer()
{
    speed->setDigitBoxVisible(true);
    speed->setSpeedTextVisible(false);
    // The scale is fixed at 160 here, until a SpeedRule slot sets its own maximum.
    speed->setMaxSpeed(160);
}

void ClassicMfaWalk::StyleRange() { gauge->setRange(-150, 80); }

void ClassicMfaWalk::StyleLamps(bool round)
{
    // Each lamp takes its colour set from Colors, indexed by its position in the panel.
    for (int i = 0; i < LampCount; ++i) {
        const LampColors colors = Colors(Lamp(i));
        lamps[i]->setColors(colors.on, colors.off, colors.text);
        lamps[i]->setRound(round);
    }
    // Blank lamps carry no colours but share the shape, so the panel stays uniform.
    for (ControlLight* blank : blankLamps)
        blank->setRound(round);
    // Round lamps need more room for their captions than the form's minimum leaves them.
    CabForm::KeepMinimumForLayout(&window, formMinimum);
}
