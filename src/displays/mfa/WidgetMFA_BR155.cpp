/*
 * Drives the BR 155 display: LZB lamps, distance and digits come straight from LocoData on each
 * update. The dispatch table is then walked with a lambda for three own rules: the effort gauge,
 * the two-digit preselection and the target digits. The constructor wires the walk to the form's
 * frame_LZB and reserves the width of the preselection cells. ApplyStyle adds gauge steps for
 * displays 12 and 13 and a 160 km/h dial.
 */
#include "WidgetMFA_BR155.h"

#include "CabFaces.h"
#include "ClassicMfaWalk.h"
#include "ControlLight.h"
#include "InstrumentMath.h"
#include "LabelLooks.h"
#include "LZBDisplayBR145.h"
#include "Speedometer.h"
#include "ZugkraftDisplayAnalog.h"

#include <iterator>

using namespace ClassicLampPanel;
using InstrumentMath::SafeInt;

namespace {
// GaugeRule and PreselectionRule take the table places where the other displays put the shared
// effort rules.
enum OwnRule { GaugeRule = FirstOwnRule, PreselectionRule, TargetSpeedRule };

const ClassicDispatch kDispatch[] = {
    {&LocoData::Hauptschalter, MainSwitchRule},
    {&LocoData::Beschleunigungsmesser, GaugeRule},
    {&LocoData::Zugkraftvorwahl, PreselectionRule},
    {&LocoData::Speedometer, SpeedRule},
    {&LocoData::SpeedometerVsoll, VsollMarkerRule},
    {&LocoData::Vsollsteller, VsollControllerRule},
    {&LocoData::AFB_Active, AfbActiveRule},
    {&LocoData::Sifa_Weg, SifaRule},
    {&LocoData::LZBSpeed, LzbSpeedRule},
    {&LocoData::LZBTargetSpeed, TargetSpeedRule},
    {&LocoData::PZB85, Pzb85Rule},
    {&LocoData::PZB70, Pzb70Rule},
    {&LocoData::PZB55, Pzb55Rule},
    {&LocoData::PZBBefehl40, PzbBefehl40Rule},
    {&LocoData::PZB500Hz, Pzb500HzRule},
    {&LocoData::PZB1000Hz, Pzb1000HzRule},
};
}

WidgetMFA_BR155::WidgetMFA_BR155(AppSettings* settings, TrainData* trainData, QWidget* parent,
                                 Qt::WindowFlags flags)
    : WidgetMFA(settings, trainData, parent, flags)
{
    ui.setupUi(this);
    CabFaces::Adopt(this);
    walk = std::make_unique<ClassicMfaWalk>(*this, ui.widget_traktion, ui.frame_LZB, ui.widget_speed, ui.panel);
    connect(&updateTimer, &QTimer::timeout, this, &WidgetMFA::OnUpdateSecondTimer);
    RestoreGeometry();
    updateTimer.start(500);
    ApplyStyle();
    // The two preselection cells show a digit or the minus sign each: each is as wide as the
    // widest of them, so that a preselection that changes moves no lamp of the panel.
    LabelLooks characters;
    // Eleven looks, the minus sign and the ten digits, are measured together for both cells.
    for (const QChar character : QStringLiteral("-0123456789"))
        characters << LabelLooks::Text(QString(character));
    characters.Reserve({ui.label_traktion0, ui.label_traktion1});
}

WidgetMFA_BR155::~WidgetMFA_BR155() = default;

QString WidgetMFA_BR155::PreselectionText(float raw)
{
    // Worked: 5 gives "05", and 123 gives "12" after left(2); -5 is already two wide, so it stays
    // "-5".
    return QString("%1").arg(SafeInt(raw), 2, 10, QChar('0')).left(2);
}

// Also guarded when called directly, not from the timer: the needles process events.
void WidgetMFA_BR155::UpdateDisplay()
{
    if (IsClosing())
        return;
    BusyScope busy(*this);
    if (walk->Tick())
        UpdateFromConfig();
}

void WidgetMFA_BR155::UpdateFromConfig()
{
    if (walk->Track(lastDisplay, lastConfigTyp))
        ApplyStyle();
    LocoData& loco = *locoData;
    Speedometer* speed = walk->Speed();
    ZugkraftDisplayAnalog* gauge = walk->Gauge();

    walk->SetLamp(LightB, loco.IsLzbLampB());
    walk->SetLamp(LightS, loco.GetLzbLampS() != 0);
    walk->SetLamp(LightG, loco.GetLzbLampG() != 0);
    walk->SetLamp(LightEnde, loco.IsLzbLampEnde());
    ui.frame_LZB->setDistance(loco.GetLzbTargetDistance());
    const bool panelOn = loco.IsLzbPanelOn();
    walk->SetLamp(LightUe, panelOn);
    ui.frame_LZB->setActive(panelOn);
    speed->setTargetMarkerVisible(panelOn);
    // Unlike the BR 145 display, the digit box follows the panel on every display here.
    speed->setDigitBoxVisible(panelOn);
    speed->setTargetDigits(loco.GetLzbTargetSpeed());

    // Nothing follows the walk, so its result is not needed.
    walk->Walk(kDispatch, int(std::size(kDispatch)), [&](int rule, VControllerBase& slot, const SlotReading& reading) {
        switch (rule) {
        case GaugeRule: {
            // The range is reset only when it differs from the reading's bounds, so an unchanged
            // range is not set again on each update.
            if (gauge->minimum() != reading.lo || gauge->maximum() != reading.hi)
                gauge->setRange(SafeInt(reading.lo), SafeInt(reading.hi));
            const int value = SafeInt(SlotReading::EffortValueBR155(slot));
            gauge->setValue(value);
            // This return ends the lambda for this step only, and the setpoint is left unset.
            if (IsClosing())
                return;
            // The setpoint mark follows the needle.
            gauge->setSetpoint(value);
            break;
        }
        case PreselectionRule: {
            const QString text = PreselectionText(reading.raw);
            ui.label_traktion0->setText(text.mid(0, 1));
            ui.label_traktion1->setText(text.mid(1, 1));
            break;
        }
        case TargetSpeedRule:
            // Overrides the digits set from GetLzbTargetSpeed before the walk whenever the table
            // reaches this slot.
            speed->setTargetDigits(reading.shown);
            break;
        default:
            break;
        }
    });
}

void WidgetMFA_BR155::ApplyStyle()
{
    ZugkraftDisplayAnalog* gauge = walk->Gauge();
    Speedometer* speed = walk->Speed();
    walk->StyleGaugeColors();
    walk->StyleScales12(lastDisplay);
    const bool round = ClassicMfaWalk::RoundLamps(lastDisplay);
    // This display passes false here, where the other two MFA displays pass true.
    walk->StyleLightFace(lastDisplay, false);
    if (lastDisplay == 12 || lastDisplay == 13) {
        gauge->setLabelSteps(50, 20);
        gauge->setTickSteps(10, 5);
        gauge->setTickPatterns("mmmml", "ml");
    }
    // Shown at styling, but UpdateFromConfig sets it from the panel on every update.
    speed->setDigitBoxVisible(true);
    speed->setMaxSpeed(160);
    speed->setSpeedTextVisible(true);
    walk->StyleRange();
    walk->StyleLamps(round);
}
