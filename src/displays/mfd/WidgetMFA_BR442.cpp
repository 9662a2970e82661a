#include "WidgetMFA_BR442.h"

#include "AppSettings.h"
#include "BR442Rules.h"
#include "CabFaces.h"
#include "ClickedLabelRailjet.h"
#include "InstrumentMath.h"
#include "LZBDisplayRailjet.h"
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

const QColor Blue(0, 54, 253);
const QColor LightBlue(25, 124, 229);
const QColor Orange(196, 117, 47);
const QColor White(Qt::white);
const QColor Black(Qt::black);
const QColor Yellow(Qt::yellow);
const QColor Red(Qt::red);

const char* const BrakePicture = ":icons/ebremse_railjet";

bool Configured(const VControllerBase& slot) { return slot.CtrlID != -1; }

bool Equals(const VControllerBase& slot, double value) { return double(slot.CtrlValue) == value; }

// The value when a controller is bound, else the configured standard value.
double Effective(const VControllerBase& slot) { return Configured(slot) ? slot.CtrlValue : slot.CtrlSTD; }

void Fill(LabelStyle& cell, const QString& text, const QColor& background, const QColor& foreground, int size)
{
    cell.text = text;
    cell.background = background;
    cell.foreground = foreground;
    cell.fontSize = size;
}

}

WidgetMFA_BR442::WidgetMFA_BR442(AppSettings* settings, int formVariant, QWidget* parent, Qt::WindowFlags flags)
    : WidgetMTD(settings, formVariant, parent, flags)
{
    ui.setupUi(GetPageWidget(PageMain));
    CabFaces::Adopt(this);
    ReserveIndicatorCells();
    SetPage(GetSettings() && GetSettings()->GetDisplaysStartup() ? PageBlack : PageMain);
    // The frame restored the geometry before the screen existed.
    if (settings)
        restoreGeometry(settings->GetWindowGeometry(windowTitle()));
    ui.widget_zugkraft->setRange(-300, 300);
    SetButtonColor(QColor(100, 100, 100));
}

WidgetMFA_BR442::~WidgetMFA_BR442() = default;

void WidgetMFA_BR442::ReserveIndicatorCells()
{
    // The lamp row, its cells and the status lines are as large as their largest look from the
    // start, at the screen's DPI ratio. Else a lamp that lights (two lines at 12 pt for "HS aus",
    // the brake picture) makes the grid take room from the dials, which are then resized and
    // repainted whole on every such change; and the window's minimum size would not hold the
    // texts the lamps can show.
    struct Look
    {
        const char* text;
        int size;
    };
    // Two pixels between a text and the frame rectangle on each side.
    const QSize padding(4, 4);
    const auto lookSize = [this, &padding](const Look& look) {
        LabelRailjet probe;
        probe.setFont(CabFaces::Whole(ui.label_lm1->font()));
        probe.setAlignment(Qt::AlignCenter);
        SetLabel(&probe, QString::fromUtf8(look.text), Black, White, look.size);
        return probe.minimumSizeHint() + padding;
    };
    const auto largest = [&lookSize](std::initializer_list<Look> looks) {
        QSize size;
        for (const Look& look : looks)
            size = size.expandedTo(lookSize(look));
        return size;
    };

    const QSize signal = largest({{"85", 20}, {"1000\nHz", 10}, {"500\nHz", 10}, {"Befehl\n40", 10}, {"Ende", 14}});
    const QSize pzb = largest({{"PZB", 18}, {"LZB", 15}});
    const QSize sifa = largest({{"SIFA", 15}, {"HS", 15}});
    const QSize switches = largest({{"HS\naus", 12}, {"ZS\naus", 12}});
    LabelRailjet picture;
    picture.setPixmap(QPixmap(BrakePicture));
    const QSize brake = picture.minimumSizeHint() + padding;
    const QVector<QPair<QWidget*, QSize>> lamps{
        {ui.label_lm1, signal},   {ui.label_lm2, signal}, {ui.label_lm3, signal},  {ui.label_lm4, signal},
        {ui.label_lm5, signal},   {ui.label_lm6, pzb},    {ui.label_lm7, signal},  {ui.label_lm8, switches},
        {ui.label_lm9, sifa},     {ui.label_lm10, switches}, {ui.label_lm13, brake}, {ui.label_sifa, sifa}};
    // On the lamps themselves: a column's minimum width in the grid would also cap the
    // column, and the lamp columns share every added width.
    int lampRow = 0;
    for (const auto& lamp : lamps) {
        lamp.first->setMinimumWidth(lamp.second.width());
        lampRow = std::max(lampRow, lamp.second.height());
    }
    ui.gridLayout_16->setRowMinimumHeight(6, lampRow);

    const QSize left = largest({{"V - Überwachung 888 km/h", 15},
                                {"Geschwindigkeitsüberschreitung", 10},
                                {"V-Überwachung 85km/h", 10},
                                {"PZB- Zwangsbremsung", 10}});
    const QSize right = largest({{"PZB - Zwangsbremsung", 15},
                                 {"PZB/LZB-Zwangsbremsung", 10},
                                 {"Sifa - Zwangsbremsung", 10}});
    for (LabelRailjet* line : {ui.label_status_left_1, ui.label_status_left_2, ui.label_status_left_3})
        line->setMinimumWidth(left.width());
    for (LabelRailjet* line : {ui.label_status_right_1, ui.label_status_right_2, ui.label_status_right_3})
        line->setMinimumWidth(right.width());
    for (int row : {7, 8, 9})
        ui.gridLayout_16->setRowMinimumHeight(row, std::max(left.height(), right.height()));

    // The nested layouts (the dial's clock among them) keep their old hints until they are
    // activated, which happens only once the window is shown; an opener reads the window's
    // minimum size hint before that.
    const QList<QLayout*> layouts = findChildren<QLayout*>();
    for (auto it = layouts.rbegin(); it != layouts.rend(); ++it)
        (*it)->activate();
    for (QWidget* widget = ui.page_main; widget; widget = widget->parentWidget())
        if (widget->layout())
            widget->layout()->invalidate();
}

void WidgetMFA_BR442::KeepInstrumentColours()
{
    // The contrast key rewrites the screen palette, which the LZB bar and the effort dial
    // inherit. They keep the colours they had: the bar paints its scale white whatever the
    // panel, so a white panel would hide the scale.
    const QList<QWidget*> instruments{ui.label_lzb_display, ui.widget_zugkraft};
    for (QWidget* instrument : instruments) {
        if (instrument->testAttribute(Qt::WA_SetPalette))
            continue;
        QPalette own = instrument->palette();
        own.resolve((1u << QPalette::NColorRoles) - 1);
        instrument->setPalette(own);
    }
}

void WidgetMFA_BR442::HandleMenuButton(QAbstractButton* key)
{
    if (key && key->text() == "kont")
        ToggleDayNight();
}

void WidgetMFA_BR442::UpdateDisplay()
{
    if (!trainData)
        return;
    QTime time(trainData->hour, trainData->minute, trainData->second, 0);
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
    LocoData& l = *locoData;
    Speedometer& dial = *ui.widget_speedometer;
    ZugkraftDisplay& effort = *ui.widget_zugkraft;

    // 1. Display number.
    if (l.Display != lastDisplay) {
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
        afbActive = l.AFB_Active.CtrlValue != 0;
        dial.setVsollMarkerVisible(afbActive);
    }

    // 5. Speed, unscaled.
    dial.setSpeed(l.Speedometer.CtrlValue);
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
    if (bValue == 0 && dtg442)
        bValue = zValue;
    bValue = InstrumentMath::Finite(bValue);
    if (effort.value() != bValue)
        effort.setValue(bValue);
    effort.setSetpoint(SafeInt(zValue));
    if (Configured(l.VThrottleControl))
        effort.setThrottlePercent(BR442Rules::ThrottlePercent(l.VThrottleControl.CtrlValue));

    // 7. Electric brake symbol.
    if (Configured(l.LocoBrakeCylinderBar)) {
        const bool braking = l.LocoBrakeCylinderBar.CtrlValue > 0;
        const bool showing = !ui.label_lm13->pixmap(Qt::ReturnByValue).isNull();
        if (braking && !showing)
            ui.label_lm13->setPixmap(QPixmap(BrakePicture));
        else if (!braking && showing)
            ui.label_lm13->setPixmap(QPixmap());
    }

    // 8. Main switch.
    mainSwitchOn = Effective(l.Hauptschalter) != 0;
    if (display != 9) {
        if (!mainSwitchOn)
            SetLabel(ui.label_lm10, "HS\naus", QColor(102, 102, 102), White, 12);
        else
            SetLabel(ui.label_lm10, "", Black, White, 15);
    }

    // 9. Train bus.
    if (Effective(l.Zugsammelschiene) == 0)
        SetLabel(ui.label_lm8, "ZS\naus", White, Black, 12);
    else
        SetLabel(ui.label_lm8, "", Black, White, 15);

    // 10. LZB panel.
    if (Configured(l.LZBPanelStatus)) {
        lzbActive = l.LZBPanelStatus.CtrlValue != 0;
        dial.setTargetMarkerVisible(lzbActive);
        if (ui.label_lzb_display->isActive() != lzbActive)
            ui.label_lzb_display->setActive(lzbActive);
    }

    // 11.-13. Digits.
    if (afbActive && Configured(l.SpeedometerVsoll))
        dial.setVsollDigits(SafeInt(l.SpeedometerVsoll.CtrlValue));
    if (lzbActive && Configured(l.LZBTargetSpeed)) {
        dial.setTargetDigits(SafeInt(l.LZBTargetSpeed.CtrlValue));
        dial.setTargetMarker(SafeInt(l.LZBSpeed.CtrlValue));
    }
    dial.setDigitBoxVisible(lzbActive || afbActive);

    // 14. Lamps and status lines by configuration type.
    switch (configTyp) {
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
    SetButtonColor(toBright ? QColor(100, 100, 100) : White);
    if (toBright)
        ui.widget_speedometer->setColors(White, Black);
    else
        ui.widget_speedometer->setColors(Black, White);
    brightScreen = toBright;
    ui.page_main->setPalette(palette);
}

QColor WidgetMFA_BR442::ScreenColour() const { return ui.page_main->palette().color(QPalette::Window); }

void WidgetMFA_BR442::ShowDistance(int metres)
{
    if (metres == shownDistance)
        return;
    shownDistance = metres;
    ui.label_lzb_display->setDistance(metres);
}

void WidgetMFA_BR442::UpdateLzbStep()
{
    const LocoData& l = *locoData;
    if (Configured(l.LZBDistance) && lzbActive)
        ShowDistance(SafeInt(l.LZBDistance.CtrlValue));
    if (Configured(l.LZBSpeed))
        ui.widget_speedometer->setTargetMarker(lzbActive ? SafeInt(l.LZBSpeed.CtrlValue) : 0);
}

void WidgetMFA_BR442::UpdateIndicatorsDTG()
{
    const LocoData& l = *locoData;
    const QColor screen = ScreenColour();
    const bool br442 = l.Display == 10;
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
    auto cell = [&cells](int number) -> LabelStyle& { return cells[number - 1]; };

    if (Configured(l.Sifa_Weg) && l.Sifa_Weg.CtrlValue > 0)
        Fill(cell(7), "SIFA", White, Black, 15);
    if (Configured(l.Zugart))
        trainCategorySpeed = BR442Rules::TrainCategorySpeed(l.Zugart.CtrlValue, trainCategorySpeed, false);
    if (Configured(l.PZB_Active) && l.PZB_Active.CtrlValue > 0)
        Fill(cell(6), "PZB", Blue, White, 18);
    if (Configured(l.PZB85)) {
        if (Equals(l.PZB85, 1))
            Fill(cell(3), "85", Blue, White, 20);
        else if (Equals(l.PZB85, 2))
            Fill(cell(4), "85", Blue, White, 20);
    }
    if (Configured(l.PZB70) && Equals(l.PZB70, 1)) {
        if (br442)
            Fill(cell(3), "85", White, Blue, 20);
        else
            Fill(cell(3), "70", Blue, White, 20);
    }
    if (Configured(l.PZB55) && Equals(l.PZB55, 1))
        Fill(cell(3), "55", Blue, White, 20);
    if (Configured(l.PZB1000Hz)) {
        if (Equals(l.PZB1000Hz, 1))
            Fill(cell(2), "1000\nHz", Yellow, Black, 10);
        else if (Equals(l.PZB1000Hz, 2))
            Fill(cell(3), "1000\nHz", Yellow, Black, 10);
    }
    if (Configured(l.PZBBefehl40) && Equals(l.PZBBefehl40, 1))
        Fill(cell(2), "Befehl\n40", White, Black, 10);
    if (Configured(l.PZB500Hz)) {
        if (Equals(l.PZB500Hz, 1))
            Fill(cell(2), "500\nHz", Red, Black, 10);
        else if (Equals(l.PZB500Hz, 2))
            Fill(cell(3), "500\nHz", Red, Black, 10);
    }
    if (Configured(l.PZB_restriction)) {
        const int limit = SafeInt(l.PZB_restriction.CtrlValue);
        if (limit > 0)
            Fill(cell(8), QString("V - Überwachung %1 km/h").arg(limit), Yellow, Black, 15);
    }
    if (Configured(l.PZB_zwang) && SafeInt(l.PZB_zwang.CtrlValue) > 0)
        Fill(cell(9), "PZB - Zwangsbremsung", Red, White, 15);
    if (Configured(l.LZB_ML_S) && Equals(l.LZB_ML_S, 1))
        Fill(cell(5), "S", Red, White, 20);
    if (Configured(l.LZB_ML_G) && Equals(l.LZB_ML_G, 1))
        Fill(cell(2), "G", Red, White, 20);

    UpdateLzbStep();
    for (const LabelStyle& style : cells)
        SetLabel(style);
}

void WidgetMFA_BR442::UpdateIndicatorsVR()
{
    const LocoData& l = *locoData;
    const QColor screen = ScreenColour();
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
    auto test = [&cells](const VControllerBase& slot, int number, const char* text, const QColor& background,
                         const QColor& foreground, int size) {
        if (Configured(slot) && Equals(slot, 1))
            Fill(cells[number - 1], QString::fromUtf8(text), background, foreground, size);
    };

    if (Configured(l.Sifa_Weg) && l.Sifa_Weg.CtrlValue > 0)
        Fill(cells[8], "SIFA", White, Black, 15);
    if (Configured(l.Sifa_zwang) && Equals(l.Sifa_zwang, 2))
        Fill(cells[13], "Sifa - Zwangsbremsung", Red, White, 10);
    if (Configured(l.Hauptschalter) && Equals(l.Hauptschalter, 0))
        Fill(cells[7], "HS", White, Black, 15);
    test(l.PZB_Active, 6, "PZB", LightBlue, White, 15);
    test(l.PZB85, 1, "85", LightBlue, White, 20);
    test(l.PZB85_inv, 1, "85", Black, LightBlue, 20);
    test(l.PZB55, 2, "55", LightBlue, White, 20);
    test(l.PZB55_inv, 2, "55", Black, LightBlue, 20);
    test(l.PZB70, 2, "70", LightBlue, White, 20);
    test(l.PZB70_inv, 2, "70", Black, LightBlue, 20);
    test(l.PZB1000Hz, 4, "1000\nHz", Yellow, Black, 10);
    test(l.PZB1000Hz_inv, 4, "1000\nHz", Black, Yellow, 10);
    test(l.PZB500Hz, 4, "500\nHz", Red, Black, 10);
    test(l.PZB500Hz_inv, 4, "500\nHz", Black, Red, 10);
    test(l.PZBBefehl40, 7, "Befehl\n40", White, Black, 10);
    test(l.PZB_restriction, 10, "Geschwindigkeitsüberschreitung", Yellow, Black, 10);
    test(l.PZB_zwang, 13, "PZB/LZB-Zwangsbremsung", Red, White, 10);
    test(l.LZBPanelStatus, 6, "LZB", LightBlue, White, 15);
    test(l.LZB_ML_B, 3, "B", LightBlue, White, 20);
    test(l.LZB_ML_S, 5, "S", Orange, Black, 20);
    test(l.LZB_ML_S_inv, 5, "S", Black, Orange, 20);
    test(l.LZB_ML_G, 7, "G", Orange, Black, 20);
    test(l.LZB_ML_G_inv, 7, "G", Black, Orange, 20);

    if (Configured(l.LZBDistance))
        ShowDistance(BR442Rules::VrDistance(l.LZBDistance.CtrlValue, Configured(l.LZBDistance_100),
                                            l.LZBDistance_100.CtrlValue, l.LZBBalken.CtrlValue));
    if (Configured(l.LZBSpeed))
        ui.widget_speedometer->setTargetMarker(SafeInt(l.LZBSpeed.CtrlValue));

    // Cell 9 after cell 8: where both are label_lm9, the Sifa lamp wins.
    for (int number : {1, 2, 3, 4, 5, 6, 8, 7, 9, 10, 11, 12, 13, 14, 15})
        SetLabel(cells[number - 1]);
}

void WidgetMFA_BR442::UpdateIndicatorsRWA()
{
    const LocoData& l = *locoData;
    // Lamps label_lm1 .. label_lm6; a lamp no step assigns keeps its look.
    QLabel* const lampLabels[6] = {ui.label_lm1, ui.label_lm2, ui.label_lm3,
                                   ui.label_lm4, ui.label_lm5, ui.label_lm6};
    LabelStyle lamps[6];
    auto lamp = [&](int number, const QString& text, const QColor& background, const QColor& foreground,
                    int size) {
        LabelStyle& cell = lamps[number - 1];
        cell.label = lampLabels[number - 1];
        Fill(cell, text, background, foreground, size);
    };

    // 1. Train category.
    if (Configured(l.Zugart))
        trainCategorySpeed = BR442Rules::TrainCategorySpeed(l.Zugart.CtrlValue, trainCategorySpeed, true);
    // 2. Sifa, at once.
    if (Configured(l.Sifa_Weg)) {
        if (Equals(l.Sifa_Weg, 0))
            SetLabel(ui.label_sifa, "", White, Black, 10);
        else if (l.Sifa_Weg.CtrlValue > 0)
            SetLabel(ui.label_sifa, "SIFA", White, Black, 15);
    }
    // 3. LZB "B".
    if (Configured(l.LZBOnOff)) {
        if (BR442Rules::RwaBLampLit(l.LZB_ML_B))
            lamp(1, "B", Blue, White, 18);
        else
            lamp(1, "", Black, White, 18);
    }
    // 4. PZB active and train category lamps.
    if (Configured(l.PZB_Active)) {
        for (int number : {2, 3, 4, 6})
            lamp(number, "", Black, White, 10);
        const double v = l.PZB_Active.CtrlValue;
        if (v == 1)
            lamp(2, "85", Blue, White, 20);
        else if (v == 2)
            lamp(3, "70", Blue, White, 20);
        else if (v == 3)
            lamp(4, "55", Blue, White, 20);
        if (v > 0)
            lamp(6, "PZB", Blue, White, 18);
    }
    // 5.
    if (Configured(l.PZB85)) {
        if (Equals(l.PZB85, 1))
            lamp(2, "85", Black, White, 20);
        else if (Equals(l.PZB85, 2))
            lamp(3, "70", Black, White, 20);
        else if (Equals(l.PZB85, 3))
            lamp(4, "55", Black, White, 20);
    }
    // 6.
    if (Configured(l.PZB1000Hz)) {
        if (Equals(l.PZB1000Hz, 0))
            supervisionStyle = LabelStyle{ui.label_status_left_1, QString(), Black, Black, 10};
        else if (Equals(l.PZB1000Hz, 1))
            lamp(3, "1000\nHz", Yellow, Black, 10);
        else if (Equals(l.PZB1000Hz, 2))
            lamp(4, "1000\nHz", Yellow, Black, 10);
    }
    // 7.
    if (Configured(l.PZB70) && Equals(l.PZB70, 1))
        lamp(3, "1000\nHz", Black, Yellow, 10);
    // 8.
    if (Configured(l.PZB500Hz)) {
        if (Equals(l.PZB500Hz, 1))
            lamp(3, "500\nHz", Red, Black, 10);
        else if (Equals(l.PZB500Hz, 2))
            lamp(4, "500\nHz", Red, Black, 10);
    }
    // 9. Supervision text, whatever the controllers.
    BR442Rules::Supervision supervision{supervisionSpeed, supervisionText};
    switch (BR442Rules::StepSupervision(l.PZB500Hz.CtrlValue, l.PZB1000Hz.CtrlValue, l.PZB70.CtrlValue,
                                        supervision)) {
    case BR442Rules::SupervisionChange::Text:
        supervisionStyle = LabelStyle{ui.label_status_left_1, supervision.text, Yellow, Black, 10};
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
        if (Equals(l.PZBBefehl40, 1))
            lamp(5, "Befehl\n40", White, Black, 10);
        else
            lamp(5, "", Black, Black, 10);
    }
    // 11. Forced braking.
    if (Configured(l.PZB_zwang)) {
        if (Equals(l.PZB_zwang, 1))
            forcedBrakeStyle = LabelStyle{ui.label_status_left_2,
                                          QCoreApplication::translate("WidgetMTD", "PZB- Zwangsbremsung"), Red,
                                          White, 10};
        else
            forcedBrakeStyle = LabelStyle{ui.label_status_left_2, QString(), Black, White, 10};
    }
    // 12., 13.
    if (Configured(l.LZB_ML_S) && Equals(l.LZB_ML_S, 1))
        lamp(2, "S", Red, White, 20);
    if (Configured(l.LZB_ML_G) && Equals(l.LZB_ML_G, 1))
        lamp(2, "G", Red, White, 20);
    // 14. End of LZB.
    if (Configured(l.LZB_ML_ENDE) && lzbActive) {
        if (Equals(l.LZB_ML_ENDE, 1))
            lamp(5, "Ende", Yellow, Black, 14);
        else if (Equals(l.LZB_ML_ENDE, 2))
            lamp(5, "Ende", Black, Yellow, 14);
        else
            lamp(5, "", Black, Black, 14);
    }
    // 15., 16.
    UpdateLzbStep();
    for (const LabelStyle& style : lamps)
        SetLabel(style);
    SetLabel(supervisionStyle);
    SetLabel(forcedBrakeStyle);
}
