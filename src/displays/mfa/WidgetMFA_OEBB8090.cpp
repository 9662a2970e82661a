#include "WidgetMFA_OEBB8090.h"

#include "AppSettings.h"
#include "CabFaces.h"
#include "CabForm.h"
#include "ClickedLabelRailjet.h"
#include "Clock.h"
#include "InstrumentMath.h"
#include "LZBDisplayRailjet.h"
#include "LabelLooks.h"
#include "RailjetLampLooks.h"
#include "LabelRailjet.h"
#include "LocoData.h"
#include "ScreenInfo.h"
#include "Speedometer.h"
#include "TrainData.h"
#include "ZugkraftDisplay.h"

#include <QGridLayout>
#include <QPixmap>
#include <QTime>
#include <algorithm>
#include <array>
#include <cmath>

using InstrumentMath::SafeInt;
using InstrumentMath::SafeRoundHalfUp;

namespace {
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kBlue(0, 54, 253);
const QColor kGrey(102, 102, 102);

bool HasController(const VControllerBase& slot) { return slot.CtrlID != -1; }

// The slot's value scaled into its over range when it asks for that. A divisor of 0 has
// no scaled value: the value is used as it is, so that the dial gets a finite number.
double Scaled(const VControllerBase& slot)
{
    const double v = slot.CtrlValue;
    if (slot.adjust != 1)
        return v;
    if (v > 0)
        return slot.CtrlMax != 0 ? v * slot.CtrolOverMax / slot.CtrlMax : v;
    if (v < 0)
        return slot.CtrlMin != 0 ? v * slot.CtrlOverMin / slot.CtrlMin : v;
    return v;
}

// Every text and picture the indicator fields and status lines take, in one place (the lamps'
// in the looks shared with the Railjet MFA): the lamp rules write them and the reservation keeps
// room for them.
using Look = LabelLooks::Look;
namespace Looks {
using namespace RailjetLampLooks;
// The speed supervision of the first status line (85, 70, 55, 45 or 0 km/h).
Look Supervision(int speed) { return LabelLooks::Points(QString("V-\u00dcberwachung %1km/h").arg(speed), 10); }
// The second status line; the text passes through the display's translation.
const char* const ForcedBrakeText = QT_TRANSLATE_NOOP("WidgetMFA", "PZB - Zwangsbremsung");
Look ForcedBrake() { return LabelLooks::Points(WidgetMFA::tr(ForcedBrakeText), 10); }
}
}

WidgetMFA_OEBB8090::WidgetMFA_OEBB8090(AppSettings* settings, TrainData* trainData, QWidget* parent,
                                       Qt::WindowFlags flags)
    : WidgetMFA(settings, trainData, parent, flags)
{
    ui.setupUi(this);
    CabFaces::Adopt(this);
    ReserveIndicatorRows();
    // The soft keys grow with the screen scale, as their captions' fonts do.
    for (ClickedLabelRailjet* key : {ui.label_menu1, ui.label_menu2, ui.label_menu3, ui.label_menu4})
        CabForm::SetScaledMinimumSize(key, QSize(60, 40));
    // The LZB bar's scale of nine numbers needs height to be read: the form's stretch alone
    // leaves it a few pixels at the window's smallest size.
    CabForm::SetScaledMinimumSize(ui.label_lzb_display, QSize(60, 160));
    // Measured once more as a whole: the first layout was taken while the form was still
    // being built, and the next one would place the rows a pixel apart from it.
    CabForm::SettleLayouts(this);
    if (settings)
        RestoreGeometry();
    connect(&updateTimer, &QTimer::timeout, this, &WidgetMFA::OnUpdateSecondTimer);
    // A 0 ms timer would run the update without pause and keep the GUI thread busy.
    const int interval = settings ? settings->GetUpdateInterval() : 500;
    updateTimer.start(interval > 0 ? interval : 500);
}

WidgetMFA_OEBB8090::~WidgetMFA_OEBB8090() { updateTimer.stop(); }

void WidgetMFA_OEBB8090::ReserveIndicatorRows()
{
    // At the size the window opens with, the form's stretch leaves the lamp row and the status
    // lines about 20 px: "H\naus" would show its first line only, and a lamp that lights would
    // take the room from the dials, which are then resized and repainted whole. So every field
    // is as large as the largest look the lamp rules give it, measured with its own font, and
    // as tall as the tallest look of its row: at a screen scale above 1 the fonts grow and
    // the fields with them.
    const struct
    {
        QLabel* field;
        LabelLooks looks;
    } lamps[] = {{ui.label_lm1, {Looks::LetterB}},
                 {ui.label_lm2, {Looks::Digit85, Looks::LetterS, Looks::LetterG}},
                 {ui.label_lm3, {Looks::Digit70, Looks::Hz1000, Looks::Hz500}},
                 {ui.label_lm4, {Looks::Digit55, Looks::Hz1000, Looks::Hz500}},
                 {ui.label_lm5, {Looks::Befehl40, Looks::Ende}},
                 {ui.label_lm6, {Looks::Pzb}},
                 {ui.label_lm10, {Looks::MainSwitchOff, Looks::TrainBusOff}},
                 {ui.label_lm13, {Looks::Brake}},
                 {ui.label_sifa, {Looks::Sifa}}};
    LabelLooks row;
    row.AsCaptions();
    for (const auto& lamp : lamps) {
        LabelLooks(lamp.looks).AsCaptions().Reserve(lamp.field, Qt::Horizontal);
        row << lamp.looks;
    }
    row.Reserve({ui.label_lm1, ui.label_lm2, ui.label_lm3, ui.label_lm4, ui.label_lm5, ui.label_lm6, ui.label_lm7,
                 ui.label_lm8, ui.label_lm9, ui.label_lm10, ui.label_lm11, ui.label_lm12, ui.label_lm13, ui.label_sifa},
                Qt::Vertical);

    const LabelLooks supervision{Looks::Supervision(85)};
    const LabelLooks forcedBrake{Looks::ForcedBrake()};
    supervision.Reserve(ui.label_status_left_1, Qt::Horizontal);
    forcedBrake.Reserve(ui.label_status_left_2, Qt::Horizontal);
    const LabelLooks lines = LabelLooks(supervision) << forcedBrake;
    lines.Reserve({ui.label_status_left_1, ui.label_status_left_2, ui.label_status_left_3}, Qt::Vertical);
}

// Also guarded when called directly, not from the timer: the needle processes events.
void WidgetMFA_OEBB8090::UpdateDisplay()
{
    if (IsClosing() || !trainData)
        return;
    BusyScope busy(*this);
    // Midnight until the first train data arrives (hour -1) or when the time is no time.
    QTime time(trainData->hour, trainData->minute, trainData->second);
    if (!time.isValid())
        time = QTime(0, 0);
    const QString clock = QDateTime(Clock::Now().date(), time).toString("hh:mm:ss");
    if (ui.label_clock->text() != clock)
        ui.label_clock->setText(clock);
    if (locoData)
        UpdateFromConfig();
}

void WidgetMFA_OEBB8090::UpdateFromConfig()
{
    LocoData& loco = *locoData;
    Speedometer* speed = ui.widget_speedometer;
    ZugkraftDisplay* effort = ui.widget_zugkraft;

    // 1. Scale end of the speedometer (it refuses ends below 20 itself).
    if (speed->maxSpeed() != loco.Speedometer.CtrlMax)
        speed->setMaxSpeed(loco.Speedometer.CtrlMax);

    // 2. Range of the effort dial; a refused end is asked for again on the next update.
    const VControllerBase& gauge = loco.Beschleunigungsmesser;
    if (gauge.CtrlOverMin == 0 && gauge.CtrolOverMax == 0) {
        if (effort->brakeMaximum() != gauge.CtrlMin)
            effort->setRange(gauge.CtrlMin, gauge.CtrlMax);
    } else if (effort->brakeMaximum() != gauge.CtrlOverMin || effort->tractionMaximum() != gauge.CtrolOverMax) {
        if (loco.Display == 11)
            effort->setScaleSteps(20, 10);
        else
            effort->setScaleSteps(50, 50);
        effort->setRange(gauge.CtrlOverMin, gauge.CtrolOverMax);
    }

    // 3. Automatic speed control, when the configuration names the slot.
    if (loco.AFB_Active.secondId != -1) {
        afbActive = loco.AFB_Active.CtrlValue != 0;
        speed->setVsollMarkerVisible(afbActive);
    }

    // 4. Speed. The needle steps while processing events: the window may be closed, and
    // job results may change the values read below.
    speed->setSpeed(loco.Speedometer.CtrlValue);
    if (IsClosing() || !locoData)
        return;
    if (HasController(loco.SpeedometerVsoll))
        speed->setVsollMarker(afbActive ? SafeInt(loco.SpeedometerVsoll.CtrlValue) : 0);

    // 5. Effort and preselection; both dial setters keep finite values only.
    const double e = Scaled(loco.Beschleunigungsmesser);
    const double p = Scaled(loco.Zugkraftvorwahl);
    // The dial repaints on every value; an unchanged one must not cost a repaint.
    if (effort->value() != InstrumentMath::Finite(e))
        effort->setValue(e);
    effort->setSetpoint(double(SafeInt(p)));
    if (HasController(loco.VThrottleControl))
        effort->setThrottlePercent(SafeRoundHalfUp(double(loco.VThrottleControl.CtrlValue) * 100));

    // 6. Electric-brake icon.
    if (HasController(loco.LocoBrakeCylinderBar)) {
        const bool lit = !ui.label_lm13->pixmap(Qt::ReturnByValue).isNull();
        const bool braking = loco.LocoBrakeCylinderBar.CtrlValue > 0;
        if (braking && !lit)
            ui.label_lm13->setPixmap(QPixmap(Looks::Brake.picture));
        else if (!braking && lit)
            ui.label_lm13->setPixmap(QPixmap());
    }

    // 7. Main switch, then the train bus while the main switch is closed.
    bool mainSwitchClosed = false;
    if (HasController(loco.Hauptschalter)) {
        if (loco.Hauptschalter.CtrlValue == 0)
            SetLabel(ui.label_lm10, Looks::MainSwitchOff.text, kGrey, kWhite, Looks::MainSwitchOff.size);
        else
            mainSwitchClosed = true;
    }
    if (mainSwitchClosed && HasController(loco.Zugsammelschiene)) {
        const float bus = loco.Zugsammelschiene.CtrlValue;
        if (bus == 0)
            SetLabel(ui.label_lm10, Looks::TrainBusOff.text, kWhite, kBlack, Looks::TrainBusOff.size);
        else if (bus > 0)
            SetLabel(ui.label_lm10, QString(), kBlack, kWhite, Looks::TrainBusOff.size);
    }

    // 8. PZB, LZB and Sifa only for the family they were made for.
    if (loco.ConfigTyp == 1)
        UpdatePzbLzbLamps();
}

void WidgetMFA_OEBB8090::UpdatePzbLzbLamps()
{
    LocoData& loco = *locoData;
    Speedometer* speed = ui.widget_speedometer;
    LabelRailjet* const fields[] = {ui.label_lm1, ui.label_lm2, ui.label_lm3,
                                    ui.label_lm4, ui.label_lm5, ui.label_lm6};
    // What the rules of this call put into each field (index 0 = label_lm1); a later rule
    // overwrites an earlier one, unfilled fields keep their look.
    std::array<LabelStyle, 6> fill{};
    auto set = [&](int field, const Look& look, const QColor& background, const QColor& foreground) {
        fill[field - 1] = LabelStyle{fields[field - 1], look.text, background, foreground, look.size};
    };
    // A field put out; an empty field keeps a font size all the same.
    auto dark = [&](int field, int size, const QColor& foreground) {
        fill[field - 1] = LabelStyle{fields[field - 1], QString(), kBlack, foreground, size};
    };
    auto raw = [](const VControllerBase& slot) { return slot.CtrlValue; };

    // 1. Train category.
    if (HasController(loco.Zugart)) {
        const int kind = SafeInt(raw(loco.Zugart));
        zugartSpeed = kind == 1 ? 85 : kind == 2 ? 70 : kind == 3 ? 55 : 0;
    }
    // 2. Sifa, at once.
    if (HasController(loco.Sifa_Weg)) {
        if (raw(loco.Sifa_Weg) == 0)
            SetLabel(ui.label_sifa, QString(), kWhite, kBlack, 10);
        else if (raw(loco.Sifa_Weg) > 0)
            SetLabel(ui.label_sifa, Looks::Sifa.text, kWhite, kBlack, Looks::Sifa.size);
    }
    // 3. LZB panel.
    if (HasController(loco.LZBPanelStatus)) {
        lzbActive = raw(loco.LZBPanelStatus) != 0;
        speed->setTargetMarkerVisible(lzbActive);
        speed->setDigitBoxVisible(lzbActive);
    }
    // 4. LZB B; without a controller the configured standard value counts.
    {
        const VControllerBase& b = loco.LZB_ML_B;
        const int v = SafeInt(HasController(b) ? raw(b) : b.CtrlSTD);
        if (v != 0)
            set(1, Looks::LetterB, kBlue, kWhite);
        else
            dark(1, Looks::LetterB.size, kWhite);
    }
    // 5. PZB mode.
    if (HasController(loco.PZB_Active)) {
        const float v = raw(loco.PZB_Active);
        for (int field : {2, 3, 4})
            dark(field, 10, kWhite);
        if (v == 1)
            set(2, Looks::Digit85, kBlue, kWhite);
        else if (v == 2)
            set(3, Looks::Digit70, kBlue, kWhite);
        else if (v == 3)
            set(4, Looks::Digit55, kBlue, kWhite);
        if (v > 0)
            set(6, Looks::Pzb, kBlue, kWhite);
    }
    // 6. PZB supervision digits.
    if (HasController(loco.PZB85)) {
        const float v = raw(loco.PZB85);
        if (v == 1)
            set(2, Looks::Digit85, kBlack, kWhite);
        else if (v == 2)
            set(3, Looks::Digit70, kBlack, kWhite);
        else if (v == 3)
            set(4, Looks::Digit55, kBlack, kWhite);
    }
    // 7. 1000 Hz.
    if (HasController(loco.PZB1000Hz)) {
        const float v = raw(loco.PZB1000Hz);
        if (v == 0)
            statusLine1 = LabelStyle{ui.label_status_left_1, QString(), kBlack, kBlack, 10};
        else if (v == 1)
            set(3, Looks::Hz1000, kYellow, kBlack);
        else if (v == 2)
            set(4, Looks::Hz1000, kYellow, kBlack);
    }
    // 8. 1000 Hz of the 70 mode.
    if (HasController(loco.PZB70) && raw(loco.PZB70) == 1)
        set(3, Looks::Hz1000, kBlack, kYellow);
    // 9. 500 Hz.
    if (HasController(loco.PZB500Hz)) {
        const float v = raw(loco.PZB500Hz);
        if (v == 1)
            set(3, Looks::Hz500, kRed, kBlack);
        else if (v == 2)
            set(4, Looks::Hz500, kRed, kBlack);
    }
    // 10. Befehl 40, only under PZB with a train category.
    if (HasController(loco.PZBBefehl40) && !lzbActive && zugartSpeed != 0) {
        if (raw(loco.PZBBefehl40) == 1)
            set(5, Looks::Befehl40, kWhite, kBlack);
        else
            dark(5, Looks::Befehl40.size, kBlack);
    }
    // 11. Speed supervision.
    if (HasController(loco.PZB_State) && raw(loco.PZB_State) > 0) {
        const float state = raw(loco.PZB_State);
        int supervised = 0;
        if (state == 2) {
            const float kind = raw(loco.Zugart);
            supervised = kind == 1 ? 85 : kind == 2 ? 70 : kind == 3 ? 55 : 0;
        } else if (state == 3 || state == 4 || state == 5) {
            supervised = 45;
        }
        const Look line = Looks::Supervision(supervised);
        statusLine1 = LabelStyle{ui.label_status_left_1, line.text, kYellow, kBlack, line.size};
    }
    // 12. Forced braking.
    if (HasController(loco.PZB_zwang)) {
        if (raw(loco.PZB_zwang) == 1)
            statusLine2 = LabelStyle{ui.label_status_left_2, Looks::ForcedBrake().text, kRed, kWhite,
                                     Looks::ForcedBrake().size};
        else
            statusLine2 = LabelStyle{ui.label_status_left_2, QString(), kBlack, kWhite, 10};
    }
    // 13, 14. LZB S and G.
    if (HasController(loco.LZB_ML_S) && raw(loco.LZB_ML_S) == 1)
        set(2, Looks::LetterS, kRed, kWhite);
    if (HasController(loco.LZB_ML_G) && raw(loco.LZB_ML_G) == 1)
        set(2, Looks::LetterG, kRed, kWhite);
    // 15. LZB end, only under LZB.
    if (HasController(loco.LZB_ML_ENDE) && lzbActive) {
        const float v = raw(loco.LZB_ML_ENDE);
        if (v == 1)
            set(5, Looks::Ende, kYellow, kBlack);
        else if (v == 2)
            set(5, Looks::Ende, kBlack, kYellow);
        else
            dark(5, Looks::Ende.size, kBlack);
    }
    // 16. Target distance. The bar repaints on every call; an unchanged distance must not
    // cost one.
    if (lzbActive) {
        const int metres = SafeInt(raw(loco.LZBDistance));
        if (metres != shownLzbDistance) {
            shownLzbDistance = metres;
            ui.label_lzb_display->setDistance(metres);
        }
    }
    // 17, 18. Target marker and digits.
    if (HasController(loco.LZBSpeed))
        speed->setTargetMarker(lzbActive ? SafeInt(raw(loco.LZBSpeed)) : 0);
    if (HasController(loco.LZBTargetSpeed))
        speed->setTargetDigits(SafeInt(raw(loco.LZBTargetSpeed)));
    // 19. The bar and the digit box follow the panel.
    if (ui.label_lzb_display->isActive() != lzbActive)
        ui.label_lzb_display->setActive(lzbActive);
    speed->setDigitBoxVisible(lzbActive);

    // 20. The fields in order, then the status lines.
    for (const LabelStyle& style : fill)
        if (style.label)
            SetLabel(style.label, style.text, style.background, style.foreground, style.fontSize);
    for (const LabelStyle* line : {&statusLine1, &statusLine2})
        if (line->label)
            SetLabel(line->label, line->text, line->background, line->foreground, line->fontSize);
}

void WidgetMFA_OEBB8090::SetLabel(QLabel* label, const QString& text, QColor background, QColor foreground,
                                  int fontSize)
{
    if (!label)
        return;
    const QFont font = LabelLooks::Points(text, fontSize > 0 ? fontSize : 1).Font(label->font());
    // Font, palette and text are set only when they change: each set repaints the field.
    if (label->font() != font)
        label->QWidget::setFont(font);

    // backgroundColor is never set here: the invalid colour, which paints opaque black.
    QPalette look = label->palette();
    const QBrush back(text.isEmpty() ? backgroundColor : background, Qt::SolidPattern);
    const QBrush fore(foreground, Qt::SolidPattern);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        look.setBrush(group, label->backgroundRole(), back);
        look.setBrush(group, label->foregroundRole(), fore);
    }
    if (label->palette() != look)
        label->setPalette(look);
    if (label->text() != text)
        label->QLabel::setText(text);
    if (!label->autoFillBackground())
        label->setAutoFillBackground(true);
}
