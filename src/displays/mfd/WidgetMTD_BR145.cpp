/*
 * The BR 145 MTD screen on the frame's main page. Each timer tick, UpdateDisplay sets the clock of
 * the current menu state. With loco data, UpdateValues passes each configured controller slot to
 * VigilanceStep and FunctionStep, which set the bars, indicators and status message, and then
 * UpdateEnergy adds up current times voltage over the elapsed time. Key presses go through
 * HandleMenuButton to a menu state machine: GoToState picks the inner stack page, the caption row
 * and the live keys. State 4 is the train-data entry, whose seven cells a cursor walks. An entry
 * takes two "E" presses and then a vigilance press before a timer runs out, with the stage held as
 * a property of the "E" label.
 */
#include "WidgetMTD_BR145.h"

#include "AnalogClock.h"
#include "AppSettings.h"
#include "CabFaces.h"
#include "CabForm.h"
#include "CabPalette.h"
#include "Clock.h"
#include "InstrumentMath.h"
#include "LocoData.h"
#include "MtdLogging.h"
#include "NotFollowingVeil.h"
#include "TrainData.h"
#include "ValueBar.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QLocale>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>

#include <cmath>

namespace {
// Indicator colours. Style 1 on is this blue with white text. Style 2 is yellow when on and light
// blue when off, both with black text (SetIndicator).
const QColor IndicatorBlue(2, 0, 208);
const QColor IndicatorYellow(255, 255, 1);
const QColor IndicatorLightBlue(191, 202, 255);
// UpdateValues multiplies trainData->speed by this, so the speed arrives in miles per hour: 50
// becomes 80.467, shown as "80 km/h".
constexpr double KmPerMile = 1.60934;
// Background of the "E" label between the first and the second "E" of an entry (ShowConfirmation).
const QColor AwaitingConfirmation(Qt::yellow);

// Set on the labels that show an off indication in style 1: "kont" recolours them.
const char* const FollowsScreenProperty = "followsScreen";


// The confirmation state of the entry, held as the property "type" of the "E" label.
const char* const ConfirmationProperty = "type";
// Stages of the "E" label's property: Accept after the first "E", AwaitVigilance after the second
// until the vigilance press or the timer. An empty value means nothing is pending.
const QString Accept = QStringLiteral("accept");
const QString AwaitVigilance = QStringLiteral("PZB_WACH");

// Brake type takes one cell; brake percentage, train length and top speed take two each. The
// cursor wraps over indices 0 to 6.
constexpr int EntryCellCount = 7;

// Status and entry texts. ReserveLiveTexts also reserves room for them, so their labels already
// fit them.
const char* const MainSwitchStatus = "Hauptschalter einschalten";
const char* const PantographStatus = "SA heben";
const char* const EntryRefused = "Zugdaten nicht \u00fcbernommen. ";
const char* const BrhToCheck = "BRH-Wert \u00fcberpr\u00fcfen";
const char* const EntryAccepted = "Zugdaten \u00fcbernommen. Wachsamkeitstaste bet\u00e4tigen";

// Captions of the keys "1" to "9" and "0", one row per CaptionSet.
const char* const CaptionTable[][10] = {
    {"An-\ntriebe", "W", "", "Zug-\nbesy", "", "", "Z/Br", "", "EV0", ""},
    {"An-\ntriebe", "W", "", "Zug-\nbesy", "", "", "Z/Br", "", "EV0", "G"},
    {"Pro-\nzess", "WD", "", "", "ZSG", "", "", "", "Pr\u00fc-\nfen", "G"},
    {"ZDE", "Zug-/\nTf.-Nr.", "Lok-\nDE", "", "", "", "DSK\nK", "Pr\u00fc-\nfen", "", "G"},
    {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"},
    {"zur\u00fcck", "", "", "", "", "", "", "", "", "G"},
};

// Live keys ("1" to "9", "0") of the menu states 0 to 6.
const bool ActiveKeys[][10] = {
    {false, true, false, false, false, false, true, false, false, false},
    {false, true, false, false, false, false, true, false, false, true},
    {false, false, false, false, false, false, false, false, false, true},
    {true, true, false, false, false, false, false, false, false, true},
    {true, true, true, true, true, true, true, true, true, true},
    {true, false, false, false, false, false, false, false, false, true},
    {true, false, false, false, false, false, false, false, false, true},
};

// Pads to two digits with a leading zero: 5 gives "05". A three-digit value keeps all three
// characters, and ShowInCells then shows only the first two.
QString TwoPlaces(int value) { return QString("%1").arg(value, 2, 10, QLatin1Char('0')); }

// The first and second character of a value's text, for its two cells.
void ShowInCells(QLabel* tens, QLabel* units, const QString& text)
{
    // A one-character text leaves the units cell empty, because mid past the end returns an empty
    // string.
    tens->setText(text.mid(0, 1));
    units->setText(text.mid(1, 1));
}

// Sets the Window and WindowText brushes only; the entry cursor uses it to mark and unmark a cell.
void SetLook(QLabel* cell, const QColor& background, const QColor& text)
{
    QPalette palette = cell->palette();
    palette.setBrush(QPalette::All, QPalette::Window, background);
    palette.setBrush(QPalette::All, QPalette::WindowText, text);
    cell->setPalette(palette);
}

// A slot without a controller id (-1) shows its configured standard value, CtrlSTD; any other slot
// shows its live value.
float EffectiveValue(const VControllerBase& slot) { return slot.CtrlID == -1 ? slot.CtrlSTD : slot.CtrlValue; }

// The range to show: the over range when either end is set, else the controller's.
void DisplayRange(const VControllerBase& slot, int& lo, int& hi)
{
    // Example: CtrlMin 0, CtrlMax 100 and both over ends 0 give 0 to 100. With CtrolOverMax 600
    // the range is 0 to 600: the unset CtrlOverMin 0 is still taken.
    const bool over = slot.CtrlOverMin != 0 || slot.CtrolOverMax != 0;
    lo = over ? slot.CtrlOverMin : slot.CtrlMin;
    hi = over ? slot.CtrolOverMax : slot.CtrlMax;
}

// The effort reading of a slot, scaled to the range to show when `adjust` is 1. A divisor
// of 0 leaves the value unscaled.
double EffortValue(const VControllerBase& slot, int lo, int hi)
{
    // Example with adjust 1: CtrlMax 100, hi 300 and value 50 give 150. CtrlMin -100, lo -200 and
    // value -50 give -100, because the ratio of absolute values keeps the sign.
    double x = slot.CtrlValue;
    if (slot.adjust != 1)
        return x;
    if (x > 0)
        return slot.CtrlMax != 0 ? x * hi / slot.CtrlMax : x;
    return slot.CtrlMin != 0 ? x * std::abs(double(lo)) / std::abs(double(slot.CtrlMin)) : x;
}
}

WidgetMTD_BR145::WidgetMTD_BR145(AppSettings* settings, int formVariant, QWidget* parent, Qt::WindowFlags flags)
    : WidgetMTD(settings, formVariant, parent, flags)
{
    // The display's own form is built inside the frame's main page, so the frame keys stay around
    // it.
    ui.setupUi(GetPageWidget(PageMain));
    CabFaces::Adopt(this);
    if (settings)
        restoreGeometry(settings->GetWindowGeometry(windowTitle()));
    // The night background comes from WidgetMTD as (30, 30, 30).
    dayBackground = QColor(191, 191, 191);

    // The train number comes from a peer through the bridge: never rich text.
    ui.label_Zugnummer->setTextFormat(Qt::PlainText);
    ui.label_Zugnummer_2->setTextFormat(Qt::PlainText);

    // The live keys match row 0 of ActiveKeys; menuState is set to 0 further down to agree with
    // this page.
    ui.stackedWidget->setCurrentIndex(0);
    SetButtonsActive(false, true, false, false, false, false, true, false, false, false);
    ui.label_clock->setDateTime(Clock::Now());

    // Starting ranges and values. FunctionStep replaces the overhead line ranges once the
    // configured slots arrive.
    ui.valueBarOberleitungStrom->setRange(0, 600);
    ui.valueBarOberleitungStrom->setValue(200);
    ui.valueBarOberleitungStrom->setTickSteps(50, 100);
    ui.valueBarOberleitungStrom->setUnit("A");
    ui.valueBarOberleitungspannung->setRange(10, 20);
    ui.valueBarOberleitungspannung->setValue(15);
    ui.valueBarOberleitungspannung->setTickSteps(1, 5);
    ui.valueBarOberleitungspannung->setUnit("kV");
    // The four traction motor bars. FunctionStep widens them to 0–90 for ConfigTyp 2, Display 9,
    // and Zugkraftvorwahl moves their marker.
    for (ValueBar* bar : {ui.valueBarFM1, ui.valueBarFM2, ui.valueBarFM3, ui.valueBarFM4}) {
        bar->setRange(0, 80);
        bar->setValue(0);
        bar->setTickSteps(5, 10);
        bar->setUnit("kN");
        bar->setMarkerVisible(true);
    }

    // Reserved before CabForm::SettleLayouts at the end, so the settled minimums already hold the
    // reserved texts.
    ReserveLiveTexts();
    ShowEnergyColours();

    // Starting indications. SetIndicator ignores a later call with the same text, so these stand
    // until a slot changes the text.
    SetIndicator(ui.label_fuehrerstand1, "ja", true, 2);
    SetIndicator(ui.label_fuehrerstand2, "nein", false, 2);
    SetIndicator(ui.label_Zugsammelschiene, "Ein", true, 2);
    SetIndicator(ui.label_ASG1_Steuerung, "Bereit", true, 2);
    SetIndicator(ui.label_ASG2_Steuerung, "Bereit", true, 2);

    // The start-up setting chooses the black page first; this screen shows itself at once.
    if (settings && settings->GetDisplaysStartup())
        SetPage(PageBlack);
    SetPage(PageMain);
    menuState = 0;
    SetButtonColor(DayKeyColour());
    // Every page measured anew with the faces the display brings: a page not shown yet
    // would otherwise hold the size it measured in the desktop's font while it was built.
    CabForm::SettleLayouts(this);
}

WidgetMTD_BR145::~WidgetMTD_BR145() = default;

void WidgetMTD_BR145::ReserveLiveTexts()
{
    // The form's placeholders are shorter than what the clock, the value update and the
    // train-data entry write later. The labels keep room for those texts, so that the
    // window's minimum already holds them and no text is cut or moves the page when it comes.
    const QStringList dates = ClockTexts(QStringLiteral("ddd, dd.MM.yy"));
    for (QLabel* date : {ui.label_DateTime, ui.label_DateTime_2, ui.label_DateTime_3, ui.label_date, ui.label_date_2})
        ReserveTexts(date, dates);
    const QStringList times = ClockTexts(QStringLiteral("hh:mm:ss"));
    for (QLabel* time : {ui.label_time, ui.label_time_2})
        ReserveTexts(time, times);
    // Up to five digits of train number and energy, three of speed and force.
    for (QLabel* number : {ui.label_Zugnummer, ui.label_Zugnummer_2})
        ReserveTexts(number, {QStringLiteral("Zug 00000")});
    for (QLabel* energy : {ui.label_powerVerbrauch, ui.label_powerVerbrauch_2, ui.label_powerBack, ui.label_powerBack_2})
        ReserveTexts(energy, {QStringLiteral("00000 kWh")});
    ReserveTexts(ui.label_zugkraftsumme, {QStringLiteral("-000 kN")});
    ReserveTexts(ui.label_Geschwindigkeit, {QStringLiteral("000 km/h")});
    ReserveTexts(ui.label_laufleistung, {QStringLiteral("0000000 km")});
    // "888.8 V=" is a three-digit text in the format the battery value is later shown in.
    ReserveTexts(ui.label_Batteriespannung, {BatteryVoltageText(888.8f)});
    for (QLabel* status : {ui.label_statusmelder2, ui.label_statusmelder2_2})
        ReserveTexts(status, {QString::fromUtf8(MainSwitchStatus), QString::fromUtf8(PantographStatus)});
    ReserveTexts(ui.label_statusZDE, {QString::fromUtf8(EntryRefused) + QString::fromUtf8(BrhToCheck),
                                      QString::fromUtf8(EntryAccepted)});
    // The bars keep their lowest scale number above their captions.
    for (ValueBar* bar : {ui.valueBarOberleitungspannung, ui.valueBarOberleitungStrom, ui.valueBarFM1, ui.valueBarFM2,
                          ui.valueBarFM3, ui.valueBarFM4})
        bar->setMinimumHeight(bar->minimumHeightForScale());
}

// The captions are labels beside the keys. The keys keep their own texts, which HandleMenuButton
// matches ("1" to "9", "0").
void WidgetMTD_BR145::SetButtonCaptions(QString c1, QString c2, QString c3, QString c4, QString c5, QString c6,
                                        QString c7, QString c8, QString c9, QString c0)
{
    ui.label_button1->setText(c1);
    ui.label_button2->setText(c2);
    ui.label_button3->setText(c3);
    ui.label_button4->setText(c4);
    ui.label_button5->setText(c5);
    ui.label_button6->setText(c6);
    ui.label_button7->setText(c7);
    ui.label_button8->setText(c8);
    ui.label_button9->setText(c9);
    ui.label_button0->setText(c0);
}

// Nothing happens when the text is unchanged: a change of `on` alone, with the same text, does not
// recolour the label. A style other than 1 or 2 changes only the text. Example:
// SetIndicator(label, QString(), false, 1) on an already empty label returns at once.
void WidgetMTD_BR145::SetIndicator(QLabel* label, QString text, bool on, int style)
{
    if (!label || label->text() == text)
        return;
    QPalette onPalette = label->palette();
    QPalette offPalette = label->palette();
    // Style 1 colours the label's own roles; its off look is the screen's, so it changes with day
    // and night.
    if (style == 1) {
        onPalette.setBrush(QPalette::All, label->backgroundRole(), IndicatorBlue);
        onPalette.setBrush(QPalette::All, label->foregroundRole(), QColor(Qt::white));
        offPalette = ScreenLook(label);
    } else if (style == 2) {
        onPalette.setBrush(QPalette::All, QPalette::Window, IndicatorYellow);
        onPalette.setBrush(QPalette::All, QPalette::WindowText, QColor(Qt::black));
        offPalette.setBrush(QPalette::All, QPalette::Window, IndicatorLightBlue);
        offPalette.setBrush(QPalette::All, QPalette::WindowText, QColor(Qt::black));
    }
    // An off indication in style 1 looks like the screen around it, and the screen changes
    // with "kont": the status line's messages come without colours of their own, and black
    // on the night screen, or the day grey left on it, would be unreadable.
    label->setProperty(FollowsScreenProperty, style == 1 && !on);
    // Needed for the Window brush to be painted at all.
    label->setAutoFillBackground(true);
    label->setPalette(on ? onPalette : offPalette);
    label->setText(text);
}

// Flips dayMode, then recolours everything that reads it. The label loop, ShowConfirmation and
// ShowEnergyColours must come after the flip, because ScreenLook, ScreenText and the sheet choice
// depend on dayMode.
void WidgetMTD_BR145::ToggleDayNight()
{
    QWidget* page = GetPageWidget(PageMain);
    QPalette palette = page->palette();
    if (dayMode) {
        palette.setBrush(QPalette::All, QPalette::Window, nightBackground);
        palette.setBrush(QPalette::All, QPalette::WindowText, QColor(Qt::white));
        SetButtonColor(Qt::white);
        dayMode = false;
    } else {
        palette.setBrush(QPalette::All, QPalette::Window, dayBackground);
        palette.setBrush(QPalette::All, QPalette::WindowText, QColor(Qt::black));
        SetButtonColor(DayKeyColour());
        dayMode = true;
    }
    page->setPalette(palette);
    // Searches the whole window, frame labels included; only labels marked by SetIndicator's
    // style-1 off case are recoloured.
    for (QLabel* label : findChildren<QLabel*>())
        if (label->property(FollowsScreenProperty).toBool())
            label->setPalette(ScreenLook(label));
    ShowConfirmation();
    ShowEnergyColours();
}

// The four sheets are listed in EnergyColours order: consumed by day, consumed by night,
// regenerated by day, regenerated by night.
void WidgetMTD_BR145::ShowEnergyColours()
{
    // By night the form's light blue and yellow, which the day grey would swallow (about 1.4:1).
    static const EnergyColours counters = {"color: rgb(0, 70, 140);", "color: rgb(0, 170, 255);",
                                           "color: rgb(80, 80, 0);", "color: rgb(208, 208, 0);"};
    WidgetMTD::ShowEnergyColours(counters, dayMode, {ui.label_powerVerbrauch, ui.label_powerVerbrauch_2},
                                 {ui.label_powerBack, ui.label_powerBack_2});
}

// Uses the label's own background and foreground roles, so a label with non-default roles also
// takes the screen's look.
QPalette WidgetMTD_BR145::ScreenLook(const QLabel* label) const
{
    QPalette palette = label->palette();
    palette.setBrush(QPalette::All, label->backgroundRole(), dayMode ? dayBackground : nightBackground);
    palette.setBrush(QPalette::All, label->foregroundRole(), ScreenText());
    return palette;
}

QColor WidgetMTD_BR145::ScreenText() const { return dayMode ? QColor(Qt::black) : QColor(Qt::white); }

// Menu states 5 and 6 (the help pages) have no clock and return before anything is set. An invalid
// time gives empty texts. Only the first page's analog clock skips a repaint for an unchanged
// time; the other clocks and every label are set each tick.
void WidgetMTD_BR145::UpdateClock(const QDateTime& dateTime)
{
    const QLocale locale = QLocale::system();
    const QString date = dateTime.isValid() ? locale.toString(dateTime, QStringLiteral("ddd, dd.MM.yy")) : QString();
    const QString time = dateTime.isValid() ? locale.toString(dateTime, QStringLiteral("hh:mm:ss")) : QString();
    AnalogClock* clock = nullptr;
    QLabel* dateLabel = nullptr;
    QLabel* timeLabel = nullptr;
    switch (menuState) {
    case 0: clock = ui.label_clock; dateLabel = ui.label_DateTime; break;
    case 1: clock = ui.label_clock_2; dateLabel = ui.label_DateTime_2; break;
    case 2: dateLabel = ui.label_date; timeLabel = ui.label_time; break;
    case 3: clock = ui.label_clock_3; dateLabel = ui.label_DateTime_3; break;
    case 4: dateLabel = ui.label_date_2; timeLabel = ui.label_time_2; break;
    default: return;
    }
    // The clock repaints on its own every second; a time it already shows needs no repaint.
    if (clock && (clock != ui.label_clock || !clockShown || shownClock != dateTime)) {
        clock->setDateTime(dateTime);
        if (clock == ui.label_clock) {
            shownClock = dateTime;
            clockShown = true;
        }
    }
    // Every case that reaches here has set dateLabel.
    dateLabel->setText(date);
    if (timeLabel)
        timeLabel->setText(time);
}

// Runs on each update timer tick inside WidgetMTD's BusyScope. Without train data nothing changes;
// without loco data only the clock runs.
void WidgetMTD_BR145::UpdateDisplay()
{
    if (!trainData)
        return;
    QDateTime dateTime;
    // Before the first train data the hour is -1: no time, rather than the midnight Qt
    // would make of it.
    if (QTime::isValid(trainData->hour, trainData->minute, trainData->second))
        dateTime = QDateTime(Clock::Now().date(), QTime(trainData->hour, trainData->minute, trainData->second));
    UpdateClock(dateTime);
    if (locoData)
        UpdateValues();
}

// Needs trainData and locoData, which UpdateDisplay checks. The order matters: the tick values and
// the status message are cleared, the slot loop rebuilds them, and only then does UpdateEnergy
// read the current and voltage. A slot missing from this tick therefore counts as zero.
void WidgetMTD_BR145::UpdateValues()
{
    // Both train number labels are set only when the text changes.
    const QString number = QStringLiteral("Zug ") + trainData->intern.trainNumber;
    if (ui.label_Zugnummer->text() != number) {
        ui.label_Zugnummer->setText(number);
        ui.label_Zugnummer_2->setText(number);
    }
    if (!fixedValuesShown)
        ShowFixedValues();
    if (locoData->PZB_wach.secondId != -1 && locoData->PZB_wach.CtrlValue != -1)
        qCDebug(mtdDebug) << "wachsam";

    tickCurrent = 0;
    tickVoltage = 0;
    statusMessage.clear();
    // The list as it is now: another configuration may have been loaded since the last tick.
    const QVector<VControllerBase*> listed = locoData->configuredSlots;
    for (VControllerBase* slot : listed)
        if (slot) {
            VigilanceStep(slot);
            FunctionStep(slot);
        }

    UpdateEnergy();

    if (!statusMessage.isEmpty()) {
        ui.label_statusmelder2->setText(statusMessage);
        ui.label_statusmelder2_2->setText(statusMessage);
    } else {
        // With no message, both status lines become empty in the style-1 off look, which follows
        // the screen's day or night colours.
        SetIndicator(ui.label_statusmelder2, QString(), false, 1);
        SetIndicator(ui.label_statusmelder2_2, QString(), false, 1);
    }

    const int kmh = InstrumentMath::SafeRoundHalfUp(double(trainData->speed) * KmPerMile);
    ui.label_Geschwindigkeit->setText(QString("%1 km/h").arg(kmh));
    // Rounded half up: 12.5 km is shown as "13 km".
    const int km = InstrumentMath::SafeRoundHalfUp(trainData->intern.runningDistance);
    ui.label_laufleistung->setText(QString("%1 km").arg(km));
}

// Runs once; the flag is set first. Slots without a controller id show their standard values here.
// Slots with an id are shown by FunctionStep on every tick.
void WidgetMTD_BR145::ShowFixedValues()
{
    fixedValuesShown = true;
    if (locoData->Batteriespannung.CtrlID == -1)
        ui.label_Batteriespannung->setText(BatteryVoltageText(locoData->Batteriespannung.CtrlSTD));
    if (locoData->Fuehrerstand.CtrlID == -1)
        ShowCab(locoData->Fuehrerstand.CtrlSTD);
    if (locoData->Hauptschalter.CtrlID == -1)
        ShowMainSwitch(locoData->Hauptschalter.CtrlSTD, false);
}

void WidgetMTD_BR145::ShowMainSwitch(float value, bool withStatus)
{
    // Only exactly 1 means on; any other value shows the main switch off. The status text comes
    // only with withStatus, which FunctionStep passes and ShowFixedValues does not.
    if (value == 1) {
        // The voltage bar's caption doubles as the style-1 main switch indicator.
        SetIndicator(ui.valueBarOberleitungspannung->captionLabel(), "HS-Ein", true, 1);
        SetIndicator(ui.label_hauptschalter_2, "Ein", true, 2);
    } else {
        SetIndicator(ui.valueBarOberleitungspannung->captionLabel(), "HS-Aus", false, 1);
        SetIndicator(ui.label_hauptschalter_2, "Aus", false, 2);
        if (withStatus)
            statusMessage = QString::fromUtf8(MainSwitchStatus);
    }
}

void WidgetMTD_BR145::ShowCab(float value)
{
    // 0 means no cab is occupied, 1 cab one, 2 cab two. Any other value leaves both indicators as
    // they are.
    if (value == 0) {
        SetIndicator(ui.label_fuehrerstand1, "nein", false, 2);
        SetIndicator(ui.label_fuehrerstand2, "nein", false, 2);
    } else if (value == 1) {
        SetIndicator(ui.label_fuehrerstand1, "ja", true, 2);
        SetIndicator(ui.label_fuehrerstand2, "nein", false, 2);
    } else if (value == 2) {
        SetIndicator(ui.label_fuehrerstand1, "nein", false, 2);
        SetIndicator(ui.label_fuehrerstand2, "ja", true, 2);
    }
}

void WidgetMTD_BR145::SetBarValue(ValueBar* bar, int value)
{
    // A value the bar already shows needs no repaint.
    if (bar->value() != value)
        bar->setValue(value);
}

// The slot is matched by its address against the members of LocoData, and only the first match
// acts. A slot that matches none is ignored. lo and hi are the shown range (DisplayRange).
void WidgetMTD_BR145::FunctionStep(VControllerBase* slot)
{
    LocoData& loco = *locoData;
    const float effective = EffectiveValue(*slot);
    int lo = 0;
    int hi = 0;
    DisplayRange(*slot, lo, hi);

    if (slot == &loco.Hauptschalter) {
        ShowMainSwitch(effective, true);
    } else if (slot == &loco.Spannung) {
        ValueBar* bar = ui.valueBarOberleitungspannung;
        if (bar->minimum() != lo || bar->maximum() != hi)
            bar->setRange(lo, hi);
        // A configured standard voltage always wins over the live one.
        const int volts = InstrumentMath::SafeInt(slot->CtrlSTD > 0 ? slot->CtrlSTD : slot->CtrlValue);
        SetBarValue(bar, volts);
        // Saved for UpdateEnergy as this tick's voltage; with CtrlSTD 15 it is 15 whatever the
        // live value.
        tickVoltage = volts;
    } else if (slot == &loco.Oberstrom) {
        ValueBar* bar = ui.valueBarOberleitungStrom;
        if (bar->minimum() != lo || bar->maximum() != hi) {
            bar->setRange(lo, hi);
            // Computed in 64 bits so that hi - lo cannot overflow. A range of 0 to 600 gives tick
            // steps of 60 and 120.
            const qint64 span = qint64(hi) - qint64(lo);
            bar->setTickSteps(InstrumentMath::ClampToInt(span / 10), InstrumentMath::ClampToInt(span / 5));
        }
        float current = slot->CtrlValue;
        if (slot->adjust == 1 && slot->CtrlMax != 0)
            current = slot->CtrlValue * 100.0f / float(slot->CtrlMax) / 100.0f * float(slot->CtrolOverMax);
        SetBarValue(bar, InstrumentMath::SafeInt(current));
        // The sign of the current later decides whether UpdateEnergy adds to the consumed or to
        // the regenerated counter.
        tickCurrent = current;
    } else if (slot == &loco.StromabnehmerStatus) {
        if (slot->CtrlValue == 0) {
            // Both this and ShowMainSwitch write statusMessage. When both apply, the slot that
            // comes later in configuredSlots supplies the text.
            statusMessage = QString::fromUtf8(PantographStatus);
            SetIndicator(ui.label_stromabnehmerstatus, "unten", false, 2);
        } else {
            SetIndicator(ui.label_stromabnehmerstatus, "oben", true, 2);
        }
    } else if (slot == &loco.Zugkraftvorwahl) {
        double x = EffortValue(*slot, lo, hi);
        if (loco.ConfigTyp == 2 && loco.Display == 9 && x < 0)
            x = slot->CtrlValue * 0.5;
        // A quarter of the effort for each of the four motors: 200 gives a marker at 50.
        const int marker = InstrumentMath::SafeInt(x * 0.25);
        // The marker is stored only; the bars repaint for a marker they do not show yet.
        if (!markerShown || marker != shownMarker) {
            for (ValueBar* bar : {ui.valueBarFM1, ui.valueBarFM2, ui.valueBarFM3, ui.valueBarFM4}) {
                bar->setMarkerValue(marker);
                bar->update();
            }
            shownMarker = marker;
            markerShown = true;
        }
    } else if (slot == &loco.Beschleunigungsmesser) {
        double x = EffortValue(*slot, lo, hi);
        if (loco.ConfigTyp == 2 && loco.Display == 9) {
            if (ui.valueBarFM1->maximum() != 90)
                for (ValueBar* bar : {ui.valueBarFM1, ui.valueBarFM2, ui.valueBarFM3, ui.valueBarFM4})
                    bar->setRange(0, 90);
            if (x < 0)
                x = slot->CtrlValue * 0.5;
        }
        // The total goes on the label and a quarter of it on each bar: 240 shows "240 kN" and 60
        // on each bar.
        ui.label_zugkraftsumme->setText(QString("%1 kN").arg(InstrumentMath::SafeInt(x)));
        const int perMotor = InstrumentMath::SafeInt(x * 0.25);
        for (ValueBar* bar : {ui.valueBarFM1, ui.valueBarFM2, ui.valueBarFM3, ui.valueBarFM4})
            SetBarValue(bar, perMotor);
    } else if (slot == &loco.Fuehrerstand) {
        ShowCab(effective);
    } else if (slot == &loco.Zugsammelschiene) {
        if (effective == 0)
            SetIndicator(ui.label_Zugsammelschiene, "Aus", false, 2);
        else
            SetIndicator(ui.label_Zugsammelschiene, "Ein", true, 2);
    } else if (slot == &loco.Batteriespannung) {
        ui.label_Batteriespannung->setText(BatteryVoltageText(effective));
    }
}

float WidgetMTD_BR145::EnergyStep(float current, float voltage, qint64 milliseconds)
{
    // Example: 300 A at 15 kV is 4500 kW; over 500 ms that adds 0.625 kWh. A negative current
    // gives a negative step, and any step that is not finite adds 0.
    const float power = current * voltage;   // kW from A and kV
    const float step = float(milliseconds) * power / 3600000.0f;
    return std::isfinite(step) ? step : 0.0f;
}

QString WidgetMTD_BR145::BatteryVoltageText(float volts)
{
    // One decimal, which for a whole value is the ".0" the screen always showed.
    const double value = std::isfinite(volts) ? double(volts) : 0.0;
    // 24 gives "24.0 V="; NaN or infinity gives "0.0 V=".
    return QString::number(value, 'f', 1) + QStringLiteral(" V=");
}

void WidgetMTD_BR145::UpdateEnergy()
{
    qint64 elapsed = 0;
    // The first call only starts the timer, so its step is 0. Each later call measures the time
    // since the one before.
    if (energyTimer.isValid())
        elapsed = energyTimer.restart();
    else
        energyTimer.start();

    // Values that are not the train's own (the bridge silent, a loco without a configuration)
    // stand still: they add up to nothing.
    const float step = NotFollowingVeil::IsSet(this) ? 0.0f : EnergyStep(tickCurrent, tickVoltage, elapsed);
    // At zero current neither counter nor label changes. A sum that is not finite keeps the
    // previous total.
    if (tickCurrent > 0) {
        const float sum = energyConsumed + step;
        if (std::isfinite(sum))
            energyConsumed = sum;
        const QString text = QString::number(double(energyConsumed), 'f', 0) + QStringLiteral(" kWh");
        ui.label_powerVerbrauch->setText(text);
        ui.label_powerVerbrauch_2->setText(text);
    } else if (tickCurrent < 0) {
        const float sum = energyRegenerated + step;
        if (std::isfinite(sum))
            energyRegenerated = sum;
        // The regenerated total builds up from negative steps, so its absolute value is shown.
        const QString text = QString::number(std::abs(double(energyRegenerated)), 'f', 0) + QStringLiteral(" kWh");
        ui.label_powerBack->setText(text);
        ui.label_powerBack_2->setText(text);
    }
}

// "kont" works in every state. In state 4, "0" and "7" fail their rows and reach HandleEntryKey,
// so they are typed into the cursor cell. Keys with no matching row in other states do nothing.
void WidgetMTD_BR145::HandleMenuButton(QAbstractButton* key)
{
    if (!key)
        return;
    // Keys are known by their caption only; the first row that matches acts.
    const QString t = key->text();
    if (t == QLatin1String("kont"))
        ToggleDayNight();
    else if (t == QLatin1String("7") && (menuState == 0 || menuState == 2))
        GoToState(1);
    else if (t == QLatin1String("0") && menuState != 0 && menuState != 4)
        GoToState(0);
    else if (t == QLatin1String("2") && menuState == 0)
        GoToState(2);
    else if (t == QLatin1String("4") && menuState == 0)
        GoToState(3);
    else if (t == QLatin1String("1") && menuState == 3)
        EnterTrainDataEntry();
    else if (t == QLatin1String("1") && (menuState == 5 || menuState == 6))
        ReturnToTrainDataEntry();
    else if (menuState == 4)
        HandleEntryKey(t);
}

void WidgetMTD_BR145::ShowCaptions(CaptionSet set)
{
    // The CaptionSet value is the row number in CaptionTable.
    const char* const* c = CaptionTable[int(set)];
    auto text = [c](int i) { return QString::fromUtf8(c[i]); };
    SetButtonCaptions(text(0), text(1), text(2), text(3), text(4), text(5), text(6), text(7), text(8), text(9));
}

// The state is at once the inner stack index, the caption set and the ActiveKeys row; states 5 and
// 6 share the help captions. Callers pass only 0 to 6.
void WidgetMTD_BR145::GoToState(int state)
{
    static const CaptionSet captions[] = {CaptionSet::Base, CaptionSet::Traction, CaptionSet::Workshop,
                                          CaptionSet::TrainData, CaptionSet::Digits, CaptionSet::Help,
                                          CaptionSet::Help};
    menuState = state;
    ui.stackedWidget->setCurrentIndex(state);
    ShowCaptions(captions[state]);
    const bool* a = ActiveKeys[state];
    SetButtonsActive(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9]);
}

QLabel* WidgetMTD_BR145::EntryCell(int index) const
{
    QLabel* const cells[EntryCellCount] = {ui.label_in_bra_0, ui.label_in_brh_0, ui.label_in_brh_1, ui.label_in_zl_0,
                                           ui.label_in_zl_1,  ui.label_in_vmz_0, ui.label_in_vmz_1};
    // The index is not checked; callers keep it within 0 to 6.
    return cells[index];
}

void WidgetMTD_BR145::MoveCursor(int cell)
{
    // Unmarks the old cell in white with black text and marks the new one in blue with white text.
    if (entryCursor >= 0)
        SetLook(EntryCell(entryCursor), Qt::white, Qt::black);
    entryCursor = cell;
    SetLook(EntryCell(entryCursor), Qt::blue, Qt::white);
}

// Opens the entry with the cursor on the brake type and the cells filled from the train's current
// data. The brake table is filled again on each entry.
void WidgetMTD_BR145::EnterTrainDataEntry()
{
    GoToState(4);
    MoveCursor(0);
    ui.label_in_bra_0->setFocus(Qt::OtherFocusReason);
    if (trainData) {
        const TrainDataIntern& data = trainData->intern;
        ShowEntryOutputs();
        ui.label_in_bra_0->setText(QString("%1").arg(data.brakeType));
        // Cells hold tens: a brake percentage of 130 shows "1" and "3"; a train length of 345 m
        // rounds up to "3" and "5"; a top speed of 125 shows "1" and "2".
        ShowInCells(ui.label_in_brh_0, ui.label_in_brh_1, BrakePercentageText(data.brakePercentage));
        ShowInCells(ui.label_in_zl_0, ui.label_in_zl_1, TrainLengthText(data.trainLength));
        ShowInCells(ui.label_in_vmz_0, ui.label_in_vmz_1, MaxSpeedText(data.maxSpeed));
    }
    FillBrakeTable();
}

void WidgetMTD_BR145::ReturnToTrainDataEntry() { GoToState(4); }

void WidgetMTD_BR145::ShowEntryOutputs()
{
    const TrainDataIntern& data = trainData->intern;
    ui.label_out_bra->setText(QString("%1").arg(data.brakeType));
    ui.label_out_brh->setText(BrakePercentageText(data.brakePercentage));
    ui.label_out_zl->setText(TrainLengthText(data.trainLength));
    ui.label_out_vmz->setText(MaxSpeedText(data.maxSpeed));
}

void WidgetMTD_BR145::FillBrakeTable()
{
    if (!locoData)
        return;
    const QVector<BrakeTableRow> table = locoData->GetBrakeTable();
    // An empty table keeps the rows the widget has.
    if (table.isEmpty())
        return;
    QTableWidget* widget = ui.tableWidget_brh;
    widget->clearContents();
    widget->setRowCount(table.size());
    for (int i = 0; i < table.size(); ++i) {
        const BrakeTableRow& row = table.at(i);
        // A row with both bounds 0 stands for the loco running alone and gets no brake hundredths
        // column.
        if (row.bhFrom == 0 && row.bhTo == 0) {
            widget->setItem(i, 0, new QTableWidgetItem(QStringLiteral("allein fahrende Lok")));
        } else {
            widget->setItem(i, 0, new QTableWidgetItem(QString("%1 - %2").arg(row.bhFrom).arg(row.bhTo)));
            widget->setItem(i, 1, new QTableWidgetItem(QString("%1").arg(row.brakeHundredths)));
        }
    }
}

// "C" goes back to state 3. "i" opens help page 5 on the brake type cell and help page 6 on either
// brake percentage cell. A digit replaces the cursor cell's text without moving the cursor. "top"
// and "bottom" wrap, from cell 0 to 6 and from 6 to 0.
void WidgetMTD_BR145::HandleEntryKey(const QString& key)
{
    if (key == QLatin1String("C")) {
        GoToState(3);
    } else if (key == QLatin1String("i")) {
        if (entryCursor == 0 || entryCursor == 1 || entryCursor == 2) {
            GoToState(entryCursor == 0 ? 5 : 6);
        }
    } else if (key.size() == 1 && key.at(0) >= QLatin1Char('0') && key.at(0) <= QLatin1Char('9')) {
        if (entryCursor >= 0)
            EntryCell(entryCursor)->setText(key);
    } else if (key == QLatin1String("top")) {
        MoveCursor(entryCursor <= 0 ? EntryCellCount - 1 : entryCursor - 1);
    } else if (key == QLatin1String("bottom")) {
        MoveCursor(entryCursor < 0 || entryCursor == EntryCellCount - 1 ? 0 : entryCursor + 1);
    } else if (key == QLatin1String("E")) {
        ConfirmEntry();
    }
}

void WidgetMTD_BR145::SetConfirmation(const QString& type)
{
    ui.label_menu_E->setProperty(ConfirmationProperty, type);
    ShowConfirmation();
}

void WidgetMTD_BR145::ShowConfirmation()
{
    // Yellow while the entry waits for its second "E", with a text that reads on the yellow in
    // either mode; else the screen's own colours in the mode shown, as the page opens with.
    QLabel* box = ui.label_menu_E;
    // ReadableLabel keeps the screen's text colour only where it reads on the yellow.
    if (box->property(ConfirmationProperty).toString() == Accept) {
        box->setPalette(CabPalette::ReadableLabel(AwaitingConfirmation, ScreenText()));
    } else {
        box->setPalette(QPalette());
    }
}

// The first "E" only sets Accept. The second checks the entered brake percentage and either
// refuses or writes the category and waits for vigilance. An "E" during that wait finds no Accept,
// so the entry starts again at the first step.
void WidgetMTD_BR145::ConfirmEntry()
{
    if (ui.label_menu_E->property(ConfirmationProperty).toString() != Accept) {
        ui.label_statusZDE->setText(QStringLiteral("Zugdaten best\u00e4tigen"));
        SetConfirmation(Accept);
        return;
    }
    const int brh = EnteredBrh(ui.label_in_brh_0->text(), ui.label_in_brh_1->text());
    QString reason;
    // Without loco data the table is empty, so any value up to 250 is accepted.
    const int category = TrainCategory(brh, locoData ? locoData->GetBrakeTable() : QVector<BrakeTableRow>(), &reason);
    if (category == 0) {
        ui.label_statusZDE->setText(QString::fromUtf8(EntryRefused) + reason);
        SetConfirmation(QString());
        return;
    }
    if (locoData && locoData->Zugart.CtrlID != -1)
        emit sigWriteControllerValue(locoData->Zugart.CtrlID, float(category));
    ui.label_statusZDE->setText(QString::fromUtf8(EntryAccepted));
    SetConfirmation(AwaitVigilance);
    // The window is the receiver, so a wait that outlives the window fires nowhere.
    QTimer::singleShot(vigilanceWaitMs, this, SLOT(OnTimerZDE_Accept()));
}

void WidgetMTD_BR145::OnTimerZDE_Accept()
{
    // After a vigilance press or a refusal the property no longer says AwaitVigilance, and the
    // timer does nothing.
    if (ui.label_menu_E->property(ConfirmationProperty).toString() != AwaitVigilance)
        return;
    ui.label_statusZDE->setText(QStringLiteral("Zugdaten nicht \u00fcbernommen."));
    SetConfirmation(QString());
}

void WidgetMTD_BR145::VigilanceStep(const VControllerBase* slot)
{
    // Acts only for the PZB_wach slot at exactly 1 while the entry waits. The cells then become
    // the train's data, for example "1" and "3" as a brake percentage of 130.
    if (slot != &locoData->PZB_wach || slot->CtrlValue != 1.0f
        || ui.label_menu_E->property(ConfirmationProperty).toString() != AwaitVigilance)
        return;
    qCDebug(mtdDebug) << "wachsam";
    ui.label_statusZDE->setText(QStringLiteral("Zugdaten bet\u00e4tigt"));
    SetConfirmation(QString());

    TrainDataIntern& data = trainData->intern;
    data.brakeType = CellNumber(ui.label_in_bra_0->text());
    data.brakePercentage = CellsValue(ui.label_in_brh_0->text(), ui.label_in_brh_1->text());
    data.trainLength = CellsValue(ui.label_in_zl_0->text(), ui.label_in_zl_1->text());
    data.maxSpeed = CellsValue(ui.label_in_vmz_0->text(), ui.label_in_vmz_1->text());
    ui.lineEdit_BRA->setText(QString("%1").arg(data.brakeType));
    ui.lineEdit_BRH->setText(QString("%1").arg(data.brakePercentage));
    ui.lineEdit_ZL->setText(QString("%1").arg(data.trainLength));
    ui.lineEdit_VMZ->setText(QString("%1").arg(data.maxSpeed));
    ShowEntryOutputs();
}

QString WidgetMTD_BR145::BrakePercentageText(int percent) { return TwoPlaces(percent / 10); }

// 345 m gives 34 plus 1 for the rest, so "35"; an exact 340 gives "34".
QString WidgetMTD_BR145::TrainLengthText(int metres)
{
    // Integer steps: a division of doubles would need a cast back that could overflow.
    return TwoPlaces(metres / 10 + (metres % 10 > 0 ? 1 : 0));
}

// Drops the units: 125 gives "12", stored back as 120 (CellsValue).
QString WidgetMTD_BR145::MaxSpeedText(int kmh) { return TwoPlaces(kmh / 10 - (kmh % 10 < 0 ? 1 : 0)); }

int WidgetMTD_BR145::CellNumber(const QString& cell)
{
    bool ok = false;
    const int value = cell.toInt(&ok, 10);
    // Empty or non-numeric text counts as 0.
    return ok ? value : 0;
}

// The two-digit cells hold one character each (ShowInCells, the digit keys).
int WidgetMTD_BR145::CellsValue(const QString& tens, const QString& units)
{
    // Example: "1" and "3" give (10 + 3) * 10 = 130.
    return (CellNumber(tens) * 10 + CellNumber(units)) * 10;
}

// Example: "1" and "3" join to "13", which gives 130.
int WidgetMTD_BR145::EnteredBrh(const QString& tens, const QString& units) { return CellNumber(tens + units) * 10; }

// The value must appear as brakeHundredths in some row, and an empty table accepts any value.
// Above 250 is always refused. Among known values: 130 gives category 1, 100 gives 2, and 60 gives
// 3.
int WidgetMTD_BR145::TrainCategory(int brh, const QVector<BrakeTableRow>& brakeTable, QString* reason)
{
    const QString checkBrh = QString::fromUtf8(BrhToCheck);
    bool known = brakeTable.isEmpty();
    for (const BrakeTableRow& row : brakeTable)
        known |= row.brakeHundredths == brh;
    if (brh > 250 || !known) {
        if (reason)
            *reason = checkBrh;
        return 0;
    }
    if (brh <= 60)
        return 3;
    return brh >= 120 ? 1 : 2;
}
