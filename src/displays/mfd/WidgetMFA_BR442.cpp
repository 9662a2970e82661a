/*
 * Drives the display's main page from the simulator's loco and train data. The constructor builds
 * the screen, reserves room for every lamp and status look, and picks the start page. On each
 * pass, UpdateDisplay sets the clock and, when loco data is present, UpdateValues sets the dials,
 * the brake symbol and the switch lamps. It then hands the lamp row and status lines to one of
 * three rule sets chosen by ConfigTyp. Each rule set fills a table of LabelStyle cells and writes
 * the table at the end, so a later rule overrides an earlier one on the same cell before anything
 * is shown. State kept between passes lets later passes skip unchanged work: the last display
 * number, the AFB and LZB flags, the shown distance and the RWA status lines.
 */
#include "WidgetMFA_BR442.h"

#include "AppSettings.h"
#include "BR442Rules.h"
#include "CabFaces.h"
#include "ClickedLabelRailjet.h"
#include "InstrumentMath.h"
#include "LZBDisplayRailjet.h"
#include "LabelLooks.h"
#include "LabelRailjet.h"
#include "LocoData.h"
#include "Speedometer.h"
#include "TrainData.h"
#include "ZugkraftDisplay.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGridLayout>
#include <QPixmap>
#include <QStackedWidget>
#include <QTime>
#include <QVector>

#include <algorithm>

using InstrumentMath::SafeInt;

namespace {

// Lamp colours. DTG and RWA use Blue; VR uses LightBlue, and only VR uses Orange.
const QColor Blue(0, 54, 253);
const QColor LightBlue(25, 124, 229);
const QColor Orange(196, 117, 47);
const QColor White(Qt::white);
const QColor Black(Qt::black);
const QColor Yellow(Qt::yellow);
const QColor Red(Qt::red);

// A Qt resource path: Looks::Brake is measured from it, and the brake symbol is loaded from it.
const char* const BrakePicture = ":icons/ebremse_railjet";

// A CtrlID of -1 marks a slot with no bound controller. Most rules test this before reading
// CtrlValue, because an unbound slot's value means nothing.
bool Configured(const VControllerBase& slot) { return slot.CtrlID != -1; }

// An exact comparison of controller codes: a value of 1.5 matches neither 1 nor 2, so neither rule
// fires.
bool Equals(const VControllerBase& slot, double value) { return double(slot.CtrlValue) == value; }

// The value when a controller is bound, else the configured standard value.
double Effective(const VControllerBase& slot) { return Configured(slot) ? slot.CtrlValue : slot.CtrlSTD; }

// Sets only the look fields. The cell's label pointer is left as it was, so a cell keeps the label
// it was made for.
void Fill(LabelStyle& cell, const QString& text, const QColor& background, const QColor& foreground, int size)
{
    cell.text = text;
    cell.background = background;
    cell.foreground = foreground;
    cell.fontSize = size;
}

// Every text and picture the lamps and status lines take, in one place: the lamp rules write
// them and the reservation keeps room for them.
using Look = LabelLooks::Look;
namespace Looks {
// Each size is used twice: the rules draw with it and ReserveIndicatorCells measures it. A new
// look therefore belongs both in its rule and in the reservation lists, or the lamp grows when it
// shows that look.
const Look Digit85 = LabelLooks::Points("85", 20);
const Look Digit70 = LabelLooks::Points("70", 20);
const Look Digit55 = LabelLooks::Points("55", 20);
const Look Hz1000 = LabelLooks::Points("1000\nHz", 10);
const Look Hz500 = LabelLooks::Points("500\nHz", 10);
const Look Befehl40 = LabelLooks::Points("Befehl\n40", 10);
const Look Ende = LabelLooks::Points("Ende", 14);
const Look LetterB = LabelLooks::Points("B", 20);
const Look LetterS = LabelLooks::Points("S", 20);
const Look LetterG = LabelLooks::Points("G", 20);
// The "B" of the RWA lines is smaller.
const Look RwaLetterB = LabelLooks::Points("B", 18);
// Pzb is used by DTG and RWA at 18 pt; VrPzb and VrLzb are the smaller 15 pt looks used by VR.
const Look Pzb = LabelLooks::Points("PZB", 18);
const Look VrPzb = LabelLooks::Points("PZB", 15);
const Look VrLzb = LabelLooks::Points("LZB", 15);
const Look Sifa = LabelLooks::Points("SIFA", 15);
const Look VrMainSwitch = LabelLooks::Points("HS", 15);
const Look MainSwitchOff = LabelLooks::Points("HS\naus", 12);
const Look TrainBusOff = LabelLooks::Points("ZS\naus", 12);
const Look Brake = LabelLooks::Picture(BrakePicture);

// The status lines.
const Look Overspeed = LabelLooks::Points("Geschwindigkeits\u00fcberschreitung", 10);
const Look DtgForcedBrake = LabelLooks::Points("PZB - Zwangsbremsung", 15);
const Look VrForcedBrake = LabelLooks::Points("PZB/LZB-Zwangsbremsung", 10);
const Look SifaForcedBrake = LabelLooks::Points("Sifa - Zwangsbremsung", 10);
// Translated in the context "WidgetMTD".
const char* const RwaForcedBrakeText = QT_TRANSLATE_NOOP("WidgetMTD", "PZB- Zwangsbremsung");
Look RwaForcedBrake()
{
    // A new translation is looked up on each call, so the reservation measures the text in the
    // language that is active when the screen is built.
    return LabelLooks::Points(QCoreApplication::translate("WidgetMTD", RwaForcedBrakeText), 10);
}
// The speed limit of the DTG lines, up to three digits.
Look Restriction(int speed)
{
    // The reservation measures this at 888, so a limit of up to three digits fits without resizing
    // the line.
    return LabelLooks::Points(QString::fromUtf8("V - \u00dcberwachung %1 km/h").arg(speed), 15);
}
// The supervised speed of the RWA lines.
Look Supervision(const QString& text) { return LabelLooks::Points(text, 10); }
}

// The size comes from the look, but the colours stay per rule, because one look appears in several
// colour pairs; Digit85, for example, is Blue on White, Black on LightBlue, or White on Blue.
void Fill(LabelStyle& cell, const Look& look, const QColor& background, const QColor& foreground)
{
    Fill(cell, look.text, background, foreground, look.size);
}

}

WidgetMFA_BR442::WidgetMFA_BR442(AppSettings* settings, int formVariant, QWidget* parent, Qt::WindowFlags flags)
    : WidgetMTD(settings, formVariant, parent, flags)
{
    // This must come first: every later step in the constructor reads the ui pointers.
    ui.setupUi(GetPageWidget(PageMain));
    CabFaces::Adopt(this);
    ReserveIndicatorCells();
    // With the startup setting on, the screen starts on the black page; a missing settings object
    // falls back to the main page.
    SetPage(GetSettings() && GetSettings()->GetDisplaysStartup() ? PageBlack : PageMain);
    // The frame restored the geometry before the screen existed.
    if (settings)
        restoreGeometry(settings->GetWindowGeometry(windowTitle()));
    // A default effort range of -300 to 300 holds until UpdateValues reads the controller's own
    // range.
    ui.widget_zugkraft->setRange(-300, 300);
    // The keys start in the day colour, which is the colour ToggleDayNight gives them on the
    // bright screen.
    SetButtonColor(DayKeyColour());
}

WidgetMFA_BR442::~WidgetMFA_BR442() = default;

void WidgetMFA_BR442::ReserveIndicatorCells()
{
    // The lamp row, its cells and the status lines are as large as their largest look from the
    // start, at the screen's DPI ratio. Else a lamp that lights (two lines at 12 pt for "HS aus",
    // the brake picture) makes the grid take room from the dials, which are then resized and
    // repainted whole on every such change; and the window's minimum size would not hold the
    // texts the lamps can show. Each lamp is as tall as the tallest look of the row, so that
    // the row keeps its height whichever lamp lights; a lamp's width is its own widest look.
    // Two pixels between a text and the frame rectangle the labels paint on their edge.
    const LabelLooks signal{Looks::Digit85, Looks::Digit70, Looks::Digit55, Looks::Hz1000, Looks::Hz500,
                            Looks::Befehl40, Looks::Ende, Looks::LetterB, Looks::LetterS, Looks::LetterG,
                            Looks::RwaLetterB};
    // label_lm6 shows Pzb in DTG and RWA, and VrPzb or VrLzb in VR.
    const LabelLooks pzb{Looks::Pzb, Looks::VrPzb, Looks::VrLzb};
    // label_lm9 and label_sifa show Sifa, or the HS lamp in VR.
    const LabelLooks sifa{Looks::Sifa, Looks::VrMainSwitch};
    // label_lm8 and label_lm10 share one list, so both are as wide as the wider of the two "aus"
    // looks.
    const LabelLooks switches{Looks::MainSwitchOff, Looks::TrainBusOff};
    const LabelLooks brake{Looks::Brake};
    const QVector<QPair<QLabel*, const LabelLooks*>> lamps{
        {ui.label_lm1, &signal},    {ui.label_lm2, &signal}, {ui.label_lm3, &signal},   {ui.label_lm4, &signal},
        {ui.label_lm5, &signal},    {ui.label_lm6, &pzb},    {ui.label_lm7, &signal},   {ui.label_lm8, &switches},
        {ui.label_lm9, &sifa},      {ui.label_lm10, &switches}, {ui.label_lm13, &brake}, {ui.label_sifa, &sifa}};
    // On the lamps themselves: a column's minimum width in the grid would also cap the
    // column, and the lamp columns share every added width.
    LabelLooks row;
    // Each lamp's width comes from its own list. Appending every list to row builds the union that
    // the heights are taken from.
    for (const auto& lamp : lamps) {
        lamp.first->setMargin(2);
        lamp.second->Reserve(lamp.first, Qt::Horizontal);
        row << *lamp.second;
    }
    // This second loop runs only after row holds every list. Reserving heights inside the first
    // loop would give the earlier lamps a smaller height than the later ones.
    for (const auto& lamp : lamps)
        row.Reserve(lamp.first, Qt::Vertical);

    const LabelLooks left{Looks::Restriction(888), Looks::Overspeed,
                          Looks::Supervision(BR442Rules::SupervisionText(85)), Looks::RwaForcedBrake()};
    const LabelLooks right{Looks::DtgForcedBrake, Looks::VrForcedBrake, Looks::SifaForcedBrake};
    // Copies left before appending, so left still reserves widths for the left column only. The
    // heights are then reserved over both columns, so the two columns line up.
    const LabelLooks lines = LabelLooks(left) << right;
    for (LabelRailjet* line : {ui.label_status_left_1, ui.label_status_left_2, ui.label_status_left_3,
                               ui.label_status_right_1, ui.label_status_right_2, ui.label_status_right_3})
        line->setMargin(2);
    left.Reserve({ui.label_status_left_1, ui.label_status_left_2, ui.label_status_left_3}, Qt::Horizontal);
    right.Reserve({ui.label_status_right_1, ui.label_status_right_2, ui.label_status_right_3}, Qt::Horizontal);
    lines.Reserve({ui.label_status_left_1, ui.label_status_left_2, ui.label_status_left_3, ui.label_status_right_1,
                   ui.label_status_right_2, ui.label_status_right_3},
                  Qt::Vertical);

    // The nested layouts (the dial's clock among them) keep their old hints until they are
    // activated, which happens only once the window is shown; an opener reads the window's
    // minimum size hint before that.
    const QList<QLayout*> layouts = findChildren<QLayout*>();
    // findChildren lists an object before its descendants. Walking the list backwards activates
    // inner layouts before the layouts that contain them, so the outer layouts read fresh hints.
    for (auto it = layouts.rbegin(); it != layouts.rend(); ++it)
        (*it)->activate();
    // Drops the cached hints from the page up to the window, so the window's minimum size hint is
    // recomputed the next time it is asked for.
    for (QWidget* widget = ui.page_main; widget; widget = widget->parentWidget())
        if (widget->layout())
            widget->layout()->invalidate();
}

// Runs before ToggleDayNight changes the page palette, so it captures the colours the instruments
// show right now.
void WidgetMFA_BR442::KeepInstrumentColours()
{
    // The contrast key rewrites the screen palette, which the LZB bar and the effort dial
    // inherit. They keep the colours they had: the bar paints its scale white whatever the
    // panel, so a white panel would hide the scale.
    const QList<QWidget*> instruments{ui.label_lzb_display, ui.widget_zugkraft};
    for (QWidget* instrument : instruments) {
        // A widget that already has its own palette inherits nothing and needs no snapshot.
        if (instrument->testAttribute(Qt::WA_SetPalette))
            continue;
        QPalette own = instrument->palette();
        // The mask sets one bit per colour role, marking every role as set on the widget itself.
        // setPalette then stops merging those roles with the parent's palette.
        own.resolve((1u << QPalette::NColorRoles) - 1);
        instrument->setPalette(own);
    }
}

void WidgetMFA_BR442::HandleMenuButton(QAbstractButton* key)
{
    // Only the key with the text "kont" acts; a null key or any other key is ignored.
    if (key && key->text() == "kont")
        ToggleDayNight();
}

void WidgetMFA_BR442::UpdateDisplay()
{
    // Without train data nothing is updated, not even the values from loco data.
    if (!trainData)
        return;
    QTime time(trainData->hour, trainData->minute, trainData->second, 0);
    // An impossible time, such as hour 25, is shown as 00:00:00.
    if (!time.isValid())
        time = QTime(0, 0, 0);
    ui.label_clock->setText(time.toString("hh:mm:ss"));
    if (locoData)
        UpdateValues();
}

void WidgetMFA_BR442::UpdateValues()
{
    // The needle steps process events: the window may be closed (or the configuration
    // replaced) before the pass goes on, so re-check after that call.
    BusyScope busy(*this);
    // locoData must not be null here; UpdateDisplay checks this before calling.
    LocoData& l = *locoData;
    Speedometer& dial = *ui.widget_speedometer;
    ZugkraftDisplay& effort = *ui.widget_zugkraft;

    // 1. Display number.
    if (l.Display != lastDisplay) {
        // The 9 range is applied only when the display number changes. Step 3 can still replace it
        // in the same pass if the controller gives its own limits.
        lastDisplay = l.Display;
        if (lastDisplay == 9) {
            effort.setRange(-145, 75);
            effort.setScaleSteps(20, 10);
        }
    }
    const int display = l.Display;
    const int configTyp = l.ConfigTyp;

    // 2. Scale end of the speed dial.
    if (l.Speedometer.CtrlMax != -1 && l.Speedometer.CtrlMax != dial.maxSpeed()) {
        dial.setMaxSpeed(l.Speedometer.CtrlMax);
        if (display == 9) {
            effort.setScaleSteps(20, 10);
            dial.setScaleStep(10);
        }
    }

    // 3. Range of the effort dial.
    const VControllerBase& b = l.Beschleunigungsmesser;
    // Without over-range limits, the range is CtrlMin to CtrlMax, re-set only when the brake end
    // differs. With them, for example -150 and 80 on display 10, the range becomes -150 to 80 with
    // steps of 20 and 20, except when ConfigTyp is 1.
    if (b.CtrlOverMin == 0 && b.CtrolOverMax == 0) {
        if (effort.brakeMaximum() != b.CtrlMin)
            effort.setRange(b.CtrlMin, b.CtrlMax);
    } else if ((effort.brakeMaximum() != b.CtrlOverMin || effort.tractionMaximum() != b.CtrolOverMax)
               && configTyp != 1) {
        effort.setRange(b.CtrlOverMin, b.CtrolOverMax);
        if (display == 11 || display == 3)
            effort.setScaleSteps(20, 10);
        else if (display == 10)
            effort.setScaleSteps(20, 20);
    }

    // 4. Automatic speed control.
    if (Configured(l.AFB_Active)) {
        // afbActive persists between passes, so an unbound AFB_Active leaves the last state in
        // force.
        afbActive = l.AFB_Active.CtrlValue != 0;
        dial.setVsollMarkerVisible(afbActive);
    }

    // 5. Speed, unscaled.
    dial.setSpeed(l.Speedometer.CtrlValue);
    // Comparing the pointer to &l catches loco data that was replaced while events ran; in that
    // case the rest of the pass is skipped.
    if (IsClosing() || locoData != &l)
        return;
    if (Configured(l.SpeedometerVsoll)) {
        if (afbActive) {
            dial.setVsollMarker(SafeInt(l.SpeedometerVsoll.CtrlValue));
            dial.setVsollDigits(SafeInt(l.SpeedometerVsoll.CtrlValue));
        } else {
            dial.setVsollMarker(0);
        }
    }

    // 6. Effort and preselection.
    const bool dtg442 = display == 10 && configTyp == 3;
    double bValue = BR442Rules::ScaledEffort(b.CtrlValue, b, dtg442);
    double zValue = BR442Rules::ScaledEffort(l.Zugkraftvorwahl.CtrlValue, l.Zugkraftvorwahl);
    if (display == 9 && configTyp == 2) {
        bValue = BR442Rules::Display9VrEffort(bValue);
        zValue = BR442Rules::Display9VrEffort(zValue);
    }
    // On DTG display 10, an effort of 0 shows the preselection instead: with bValue 0 and zValue
    // 40, the needle stands at 40.
    if (bValue == 0 && dtg442)
        bValue = zValue;
    bValue = InstrumentMath::Finite(bValue);
    // The needle is set only when the value changes.
    if (effort.value() != bValue)
        effort.setValue(bValue);
    effort.setSetpoint(SafeInt(zValue));
    if (Configured(l.VThrottleControl))
        effort.setThrottlePercent(BR442Rules::ThrottlePercent(l.VThrottleControl.CtrlValue));

    // 7. Electric brake symbol.
    if (Configured(l.LocoBrakeCylinderBar)) {
        // The label's pixmap is used as the state, so the picture is loaded only when braking
        // starts. With 0.5 bar and no pixmap, the picture is loaded; at 0 bar with a pixmap, it is
        // cleared.
        const bool braking = l.LocoBrakeCylinderBar.CtrlValue > 0;
        const bool showing = !ui.label_lm13->pixmap(Qt::ReturnByValue).isNull();
        if (braking && !showing)
            ui.label_lm13->setPixmap(QPixmap(Looks::Brake.picture));
        else if (!braking && showing)
            ui.label_lm13->setPixmap(QPixmap());
    }

    // 8. Main switch.
    mainSwitchOn = Effective(l.Hauptschalter) != 0;
    // Display 9 leaves label_lm10 alone; the VR rules use their own HS lamp instead.
    if (display != 9) {
        if (!mainSwitchOn)
            SetLabel(ui.label_lm10, Looks::MainSwitchOff.text, QColor(102, 102, 102), White, Looks::MainSwitchOff.size);
        else
            SetLabel(ui.label_lm10, "", Black, White, 15);
    }

    // 9. Train bus.
    if (Effective(l.Zugsammelschiene) == 0)
        SetLabel(ui.label_lm8, Looks::TrainBusOff.text, White, Black, Looks::TrainBusOff.size);
    else
        SetLabel(ui.label_lm8, "", Black, White, 15);

    // 10. LZB panel.
    if (Configured(l.LZBPanelStatus)) {
        // lzbActive persists between passes. The bar is switched only on a change.
        lzbActive = l.LZBPanelStatus.CtrlValue != 0;
        dial.setTargetMarkerVisible(lzbActive);
        if (ui.label_lzb_display->isActive() != lzbActive)
            ui.label_lzb_display->setActive(lzbActive);
    }

    // 11.-13. Digits.
    if (afbActive && Configured(l.SpeedometerVsoll))
        dial.setVsollDigits(SafeInt(l.SpeedometerVsoll.CtrlValue));
    // The digits show LZBTargetSpeed, while the marker follows LZBSpeed.
    if (lzbActive && Configured(l.LZBTargetSpeed)) {
        dial.setTargetDigits(SafeInt(l.LZBTargetSpeed.CtrlValue));
        dial.setTargetMarker(SafeInt(l.LZBSpeed.CtrlValue));
    }
    // The digit box stays visible while either AFB or LZB is active.
    dial.setDigitBoxVisible(lzbActive || afbActive);

    // 14. Lamps and status lines by configuration type.
    switch (configTyp) {
    // ConfigTyp 1 selects the RWA rules, 2 the VR rules and 3 the DTG rules; any other value
    // leaves the lamps and status lines as they are.
    case 1:
        UpdateIndicatorsRWA();
        break;
    case 2:
        UpdateIndicatorsVR();
        break;
    case 3:
        UpdateIndicatorsDTG();
        break;
    default:
        break;
    }
}

void WidgetMFA_BR442::ToggleDayNight()
{
    KeepInstrumentColours();
    QPalette palette = ui.page_main->palette();
    const bool toBright = !brightScreen;
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(toBright ? White : Black));
    palette.setBrush(QPalette::All, QPalette::WindowText, QBrush(toBright ? Black : White));
    palette.setBrush(QPalette::All, QPalette::Light,
                     QBrush(toBright ? QColor(50, 50, 50) : QColor(200, 200, 200)));
    SetButtonColor(toBright ? DayKeyColour() : White);
    if (toBright)
        ui.widget_speedometer->setColors(White, Black);
    else
        ui.widget_speedometer->setColors(Black, White);
    // The flag flips only after every colour has been chosen from its old value.
    brightScreen = toBright;
    // Set last, so the page's children take the new colours in one step, apart from the
    // instruments pinned above.
    ui.page_main->setPalette(palette);
}

// Unlit cells are painted in this colour, so they blend into either background.
QColor WidgetMFA_BR442::ScreenColour() const { return ui.page_main->palette().color(QPalette::Window); }

void WidgetMFA_BR442::ShowDistance(int metres)
{
    // The last distance is cached, so an unchanged distance causes no call on the bar.
    if (metres == shownDistance)
        return;
    shownDistance = metres;
    ui.label_lzb_display->setDistance(metres);
}

void WidgetMFA_BR442::UpdateLzbStep()
{
    const LocoData& l = *locoData;
    // The distance is updated only while LZB is active; otherwise the bar keeps the last distance.
    if (Configured(l.LZBDistance) && lzbActive)
        ShowDistance(SafeInt(l.LZBDistance.CtrlValue));
    if (Configured(l.LZBSpeed))
        ui.widget_speedometer->setTargetMarker(lzbActive ? SafeInt(l.LZBSpeed.CtrlValue) : 0);
}

// Every cell starts as empty text in the screen colour at 10 pt, so a cell that no rule lights is
// blanked on each pass. The rules run in order and overwrite each other: with both PZB85 and PZB55
// at 1, cell 3 shows 55.
void WidgetMFA_BR442::UpdateIndicatorsDTG()
{
    const LocoData& l = *locoData;
    const QColor screen = ScreenColour();
    const bool br442 = l.Display == 10;
    // On display 10, label_lm1 and label_lm3 swap places, and cell 7 uses label_sifa instead of
    // label_lm9.
    QLabel* const labels[9] = {br442 ? ui.label_lm3 : ui.label_lm1,
                               ui.label_lm2,
                               br442 ? ui.label_lm1 : ui.label_lm3,
                               ui.label_lm4,
                               ui.label_lm5,
                               ui.label_lm6,
                               br442 ? static_cast<QLabel*>(ui.label_sifa) : ui.label_lm9,
                               ui.label_status_left_1,
                               ui.label_status_right_1};
    LabelStyle cells[9];
    for (int i = 0; i < 9; ++i)
        cells[i] = LabelStyle{labels[i], QString(), screen, screen, 10};
    // Cell numbers are 1-based: cell(1) is cells[0].
    auto cell = [&cells](int number) -> LabelStyle& { return cells[number - 1]; };

    if (Configured(l.Sifa_Weg) && l.Sifa_Weg.CtrlValue > 0)
        Fill(cell(7), Looks::Sifa, White, Black);
    if (Configured(l.Zugart))
        trainCategorySpeed = BR442Rules::TrainCategorySpeed(l.Zugart.CtrlValue, trainCategorySpeed, false);
    if (Configured(l.PZB_Active) && l.PZB_Active.CtrlValue > 0)
        Fill(cell(6), Looks::Pzb, Blue, White);
    if (Configured(l.PZB85)) {
        // Value 1 lights 85 in cell 3; value 2 lights 85 in cell 4.
        if (Equals(l.PZB85, 1))
            Fill(cell(3), Looks::Digit85, Blue, White);
        else if (Equals(l.PZB85, 2))
            Fill(cell(4), Looks::Digit85, Blue, White);
    }
    if (Configured(l.PZB70) && Equals(l.PZB70, 1)) {
        // On display 10, PZB70 shows an inverted 85 in white and blue rather than 70.
        if (br442)
            Fill(cell(3), Looks::Digit85, White, Blue);
        else
            Fill(cell(3), Looks::Digit70, Blue, White);
    }
    if (Configured(l.PZB55) && Equals(l.PZB55, 1))
        Fill(cell(3), Looks::Digit55, Blue, White);
    if (Configured(l.PZB1000Hz)) {
        if (Equals(l.PZB1000Hz, 1))
            Fill(cell(2), Looks::Hz1000, Yellow, Black);
        else if (Equals(l.PZB1000Hz, 2))
            Fill(cell(3), Looks::Hz1000, Yellow, Black);
    }
    if (Configured(l.PZBBefehl40) && Equals(l.PZBBefehl40, 1))
        Fill(cell(2), Looks::Befehl40, White, Black);
    if (Configured(l.PZB500Hz)) {
        if (Equals(l.PZB500Hz, 1))
            Fill(cell(2), Looks::Hz500, Red, Black);
        else if (Equals(l.PZB500Hz, 2))
            Fill(cell(3), Looks::Hz500, Red, Black);
    }
    if (Configured(l.PZB_restriction)) {
        // A limit of 100 shows "V - Überwachung 100 km/h"; zero or a negative value leaves the
        // line blank.
        const int limit = SafeInt(l.PZB_restriction.CtrlValue);
        if (limit > 0)
            Fill(cell(8), Looks::Restriction(limit), Yellow, Black);
    }
    if (Configured(l.PZB_zwang) && SafeInt(l.PZB_zwang.CtrlValue) > 0)
        Fill(cell(9), Looks::DtgForcedBrake, Red, White);
    if (Configured(l.LZB_ML_S) && Equals(l.LZB_ML_S, 1))
        Fill(cell(5), Looks::LetterS, Red, White);
    if (Configured(l.LZB_ML_G) && Equals(l.LZB_ML_G, 1))
        Fill(cell(2), Looks::LetterG, Red, White);

    // UpdateLzbStep touches only the bar and the dial marker, not the cells, so it can run before
    // they are written.
    UpdateLzbStep();
    for (const LabelStyle& style : cells)
        SetLabel(style);
}

void WidgetMFA_BR442::UpdateIndicatorsVR()
{
    const LocoData& l = *locoData;
    const QColor screen = ScreenColour();
    // On display 9, label_lm1 and label_lm3 swap places, and cell 9 moves to label_sifa. Otherwise
    // cells 8 and 9 share label_lm9.
    const bool br189 = l.Display == 9;
    QLabel* const labels[15] = {br189 ? ui.label_lm3 : ui.label_lm1,
                                ui.label_lm2,
                                br189 ? ui.label_lm1 : ui.label_lm3,
                                ui.label_lm4,
                                ui.label_lm5,
                                ui.label_lm6,
                                ui.label_lm7,
                                ui.label_lm9,
                                br189 ? static_cast<QLabel*>(ui.label_sifa) : ui.label_lm9,
                                ui.label_status_left_1,
                                ui.label_status_left_2,
                                ui.label_status_left_3,
                                ui.label_status_right_1,
                                ui.label_status_right_2,
                                ui.label_status_right_3};
    LabelStyle cells[15];
    for (int i = 0; i < 15; ++i)
        cells[i] = LabelStyle{labels[i], QString(), screen, screen, 10};
    auto test = [&cells](const VControllerBase& slot, int number, const Look& look, const QColor& background,
                         const QColor& foreground) {
        // Only the value 1 lights a lamp. Later calls on the same cell win: with both PZB_Active
        // and LZBPanelStatus at 1, cell 6 shows LZB.
        if (Configured(slot) && Equals(slot, 1))
            Fill(cells[number - 1], look, background, foreground);
    };

    if (Configured(l.Sifa_Weg) && l.Sifa_Weg.CtrlValue > 0)
        Fill(cells[8], Looks::Sifa, White, Black);
    // The Sifa forced brake fires on the value 2, not 1.
    if (Configured(l.Sifa_zwang) && Equals(l.Sifa_zwang, 2))
        Fill(cells[13], Looks::SifaForcedBrake, Red, White);
    // The HS lamp lights when Hauptschalter is exactly 0.
    if (Configured(l.Hauptschalter) && Equals(l.Hauptschalter, 0))
        Fill(cells[7], Looks::VrMainSwitch, White, Black);
    test(l.PZB_Active, 6, Looks::VrPzb, LightBlue, White);
    test(l.PZB85, 1, Looks::Digit85, LightBlue, White);
    test(l.PZB85_inv, 1, Looks::Digit85, Black, LightBlue);
    test(l.PZB55, 2, Looks::Digit55, LightBlue, White);
    test(l.PZB55_inv, 2, Looks::Digit55, Black, LightBlue);
    test(l.PZB70, 2, Looks::Digit70, LightBlue, White);
    test(l.PZB70_inv, 2, Looks::Digit70, Black, LightBlue);
    test(l.PZB1000Hz, 4, Looks::Hz1000, Yellow, Black);
    test(l.PZB1000Hz_inv, 4, Looks::Hz1000, Black, Yellow);
    test(l.PZB500Hz, 4, Looks::Hz500, Red, Black);
    test(l.PZB500Hz_inv, 4, Looks::Hz500, Black, Red);
    test(l.PZBBefehl40, 7, Looks::Befehl40, White, Black);
    test(l.PZB_restriction, 10, Looks::Overspeed, Yellow, Black);
    test(l.PZB_zwang, 13, Looks::VrForcedBrake, Red, White);
    test(l.LZBPanelStatus, 6, Looks::VrLzb, LightBlue, White);
    test(l.LZB_ML_B, 3, Looks::LetterB, LightBlue, White);
    test(l.LZB_ML_S, 5, Looks::LetterS, Orange, Black);
    test(l.LZB_ML_S_inv, 5, Looks::LetterS, Black, Orange);
    test(l.LZB_ML_G, 7, Looks::LetterG, Orange, Black);
    test(l.LZB_ML_G_inv, 7, Looks::LetterG, Black, Orange);

    // The values of LZBDistance_100 and LZBBalken are passed even when unbound, together with
    // whether LZBDistance_100 is bound.
    if (Configured(l.LZBDistance))
        ShowDistance(BR442Rules::VrDistance(l.LZBDistance.CtrlValue, Configured(l.LZBDistance_100),
                                            l.LZBDistance_100.CtrlValue, l.LZBBalken.CtrlValue));
    // Unlike UpdateLzbStep, this marker is not tied to lzbActive.
    if (Configured(l.LZBSpeed))
        ui.widget_speedometer->setTargetMarker(SafeInt(l.LZBSpeed.CtrlValue));

    // Cell 9 after cell 8: where both are label_lm9, the Sifa lamp wins.
    for (int number : {1, 2, 3, 4, 5, 6, 8, 7, 9, 10, 11, 12, 13, 14, 15})
        SetLabel(cells[number - 1]);
}

void WidgetMFA_BR442::UpdateIndicatorsRWA()
{
    // Lamps default to no label and are written only once a step assigns one. The two status lines
    // live in members and are written on every pass.
    const LocoData& l = *locoData;
    // Lamps label_lm1 .. label_lm6; a lamp no step assigns keeps its look.
    QLabel* const lampLabels[6] = {ui.label_lm1, ui.label_lm2, ui.label_lm3,
                                   ui.label_lm4, ui.label_lm5, ui.label_lm6};
    LabelStyle lamps[6];
    auto lamp = [&](int number, const Look& look, const QColor& background, const QColor& foreground) {
        LabelStyle& cell = lamps[number - 1];
        cell.label = lampLabels[number - 1];
        Fill(cell, look, background, foreground);
    };
    // A lamp put out; an empty lamp keeps a font size all the same.
    auto dark = [&](int number, int size, const QColor& foreground) {
        LabelStyle& cell = lamps[number - 1];
        cell.label = lampLabels[number - 1];
        Fill(cell, QString(), Black, foreground, size);
    };

    // 1. Train category.
    if (Configured(l.Zugart))
        trainCategorySpeed = BR442Rules::TrainCategorySpeed(l.Zugart.CtrlValue, trainCategorySpeed, true);
    // 2. Sifa, at once.
    if (Configured(l.Sifa_Weg)) {
        // Step 2 writes label_sifa directly rather than through the table: 0 blanks it, a positive
        // value lights it, and a negative value leaves it unchanged.
        if (Equals(l.Sifa_Weg, 0))
            SetLabel(ui.label_sifa, "", White, Black, 10);
        else if (l.Sifa_Weg.CtrlValue > 0)
            SetLabel(ui.label_sifa, Looks::Sifa.text, White, Black, Looks::Sifa.size);
    }
    // 3. LZB "B".
    if (Configured(l.LZBOnOff)) {
        if (BR442Rules::RwaBLampLit(l.LZB_ML_B))
            lamp(1, Looks::RwaLetterB, Blue, White);
        else
            dark(1, Looks::RwaLetterB.size, White);
    }
    // 4. PZB active and train category lamps.
    if (Configured(l.PZB_Active)) {
        // The lamps are cleared first, so only the state just read stays lit: 1 lights 85, 2
        // lights 70, 3 lights 55, and any positive value also lights PZB. Steps 5 to 8 can
        // overwrite lamps 2 to 4.
        for (int number : {2, 3, 4, 6})
            dark(number, 10, White);
        const double v = l.PZB_Active.CtrlValue;
        if (v == 1)
            lamp(2, Looks::Digit85, Blue, White);
        else if (v == 2)
            lamp(3, Looks::Digit70, Blue, White);
        else if (v == 3)
            lamp(4, Looks::Digit55, Blue, White);
        if (v > 0)
            lamp(6, Looks::Pzb, Blue, White);
    }
    // 5.
    if (Configured(l.PZB85)) {
        if (Equals(l.PZB85, 1))
            lamp(2, Looks::Digit85, Black, White);
        else if (Equals(l.PZB85, 2))
            lamp(3, Looks::Digit70, Black, White);
        else if (Equals(l.PZB85, 3))
            lamp(4, Looks::Digit55, Black, White);
    }
    // 6.
    if (Configured(l.PZB1000Hz)) {
        // With the value 0 the supervision line is cleared. Step 9 may set it again in the same
        // pass.
        if (Equals(l.PZB1000Hz, 0))
            supervisionStyle = LabelStyle{ui.label_status_left_1, QString(), Black, Black, 10};
        else if (Equals(l.PZB1000Hz, 1))
            lamp(3, Looks::Hz1000, Yellow, Black);
        else if (Equals(l.PZB1000Hz, 2))
            lamp(4, Looks::Hz1000, Yellow, Black);
    }
    // 7.
    if (Configured(l.PZB70) && Equals(l.PZB70, 1))
        lamp(3, Looks::Hz1000, Black, Yellow);
    // 8.
    if (Configured(l.PZB500Hz)) {
        if (Equals(l.PZB500Hz, 1))
            lamp(3, Looks::Hz500, Red, Black);
        else if (Equals(l.PZB500Hz, 2))
            lamp(4, Looks::Hz500, Red, Black);
    }
    // 9. Supervision text, whatever the controllers.
    BR442Rules::Supervision supervision{supervisionSpeed, supervisionText};
    // Reads the three values even when unbound. The result is stored back on every pass, whatever
    // the change.
    switch (BR442Rules::StepSupervision(l.PZB500Hz.CtrlValue, l.PZB1000Hz.CtrlValue, l.PZB70.CtrlValue,
                                        supervision)) {
    case BR442Rules::SupervisionChange::Text:
        // The line takes its font size from the supervision look, so it matches the size that was
        // reserved.
        supervisionStyle = LabelStyle{ui.label_status_left_1, supervision.text, Yellow, Black,
                                      Looks::Supervision(supervision.text).size};
        break;
    case BR442Rules::SupervisionChange::Cleared:
        supervisionStyle = LabelStyle{ui.label_status_left_1, QString(), Black, Black, 10};
        break;
    case BR442Rules::SupervisionChange::None:
        break;
    }
    supervisionSpeed = supervision.speed;
    supervisionText = supervision.text;
    // 10. Command 40.
    if (Configured(l.PZBBefehl40) && !lzbActive && trainCategorySpeed != 0) {
        // Runs only without LZB and with a known train category; otherwise this step leaves lamp 5
        // alone.
        if (Equals(l.PZBBefehl40, 1))
            lamp(5, Looks::Befehl40, White, Black);
        else
            dark(5, Looks::Befehl40.size, Black);
    }
    // 11. Forced braking.
    if (Configured(l.PZB_zwang)) {
        // forcedBrakeStyle persists between passes, so with PZB_zwang unbound the last line is
        // written again.
        if (Equals(l.PZB_zwang, 1))
            forcedBrakeStyle = LabelStyle{ui.label_status_left_2, Looks::RwaForcedBrake().text, Red, White,
                                          Looks::RwaForcedBrake().size};
        else
            forcedBrakeStyle = LabelStyle{ui.label_status_left_2, QString(), Black, White, 10};
    }
    // 12., 13.
    if (Configured(l.LZB_ML_S) && Equals(l.LZB_ML_S, 1))
        lamp(2, Looks::LetterS, Red, White);
    // G is tested after S, so with both at 1 lamp 2 shows G.
    if (Configured(l.LZB_ML_G) && Equals(l.LZB_ML_G, 1))
        lamp(2, Looks::LetterG, Red, White);
    // 14. End of LZB.
    if (Configured(l.LZB_ML_ENDE) && lzbActive) {
        // Only while LZB is active: 1 shows yellow, 2 shows the inverted look, and any other value
        // puts the lamp out.
        if (Equals(l.LZB_ML_ENDE, 1))
            lamp(5, Looks::Ende, Yellow, Black);
        else if (Equals(l.LZB_ML_ENDE, 2))
            lamp(5, Looks::Ende, Black, Yellow);
        else
            dark(5, Looks::Ende.size, Black);
    }
    // 15., 16.
    UpdateLzbStep();
    // Lamps with no label assigned keep their look.
    for (const LabelStyle& style : lamps)
        SetLabel(style);
    SetLabel(supervisionStyle);
    SetLabel(forcedBrakeStyle);
}
