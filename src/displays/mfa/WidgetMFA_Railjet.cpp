/*
 * Drives the Railjet driver display. A timer calls UpdateDisplay, which sets the simulator clock
 * and walks the configuration's slots in UpdateValues. Each slot goes to the speedometer, the
 * effort dial or a lamp rule, and PZB and LZB slots are passed on to UpdatePZBLZB. Every lamp and
 * field change goes through SetLabel, which touches font, palette and text only when they differ.
 * Key presses arrive by object name in a few slots that switch pages of the stacked widgets and
 * run the train-number entry, the train-data entry with its brake-table check, and a blocking
 * function test. The entry keeps its place in the title's "typ" property. Train data and
 * controller values are written back from the train-number apply, the brake-type choice, the data
 * confirmation and the function test.
 */
#include "WidgetMFA_Railjet.h"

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
#include "LabelStyle.h"
#include "LocoData.h"
#include "ScreenInfo.h"
#include "Speedometer.h"
#include "ZugkraftDisplay.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFontMetrics>
#include <QListWidget>
#include <QPixmap>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <array>
#include <cmath>

using InstrumentMath::SafeInt;
using InstrumentMath::SafeRoundHalfUp;

namespace {
// Colours shared by several lamp and field rules; one-off shades are written where they are used.
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kYellow(255, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 54, 253);

// The range a slot is shown in: its over range when either end is set, else its own.
void DisplayRange(const VControllerBase& slot, float& min, float& max)
{
    // Either over-range end being non-zero switches both ends: a slot with CtrlOverMin 0 and
    // CtrolOverMax 400 shows 0..400, not CtrlMin..CtrlMax.
    const bool over = slot.CtrlOverMin != 0 || slot.CtrolOverMax != 0;
    min = float(over ? slot.CtrlOverMin : slot.CtrlMin);
    max = float(over ? slot.CtrolOverMax : slot.CtrlMax);
}

// The effort readings' scaling; a divisor of 0 leaves the value as it is.
float ScaledEffort(const VControllerBase& slot)
{
    float v = slot.CtrlValue;
    // Only slots with adjust 1 are rescaled; any other adjust value shows the raw reading.
    if (slot.adjust != 1)
        return v;
    // Each sign is mapped by its own pair of ends: with CtrlMax 100 and CtrolOverMax 400 a reading
    // of 50 becomes 200; with CtrlMin -100 and CtrlOverMin -300 a reading of -50 becomes -150.
    if (v >= 0 && slot.CtrlMax != 0)
        v = float(slot.CtrolOverMax) * v / float(slot.CtrlMax);
    else if (v < 0 && slot.CtrlMin != 0)
        v = float(slot.CtrlOverMin) * v / float(slot.CtrlMin);
    return v;
}

// Every text and picture the lamps and the effort field take, in one place (the lamps' in the
// looks shared with the ÖBB 8090): the lamp rules write them and the reservation keeps room for
// them.
using Look = LabelLooks::Look;
namespace Looks {
using namespace RailjetLampLooks;
// The door lamp's single caption; its size is also used when the lamp is put out.
const Look Door = LabelLooks::Points("T", 20);
// The effort in kN, shown without its sign; its field keeps room for four digits.
Look Effort(qint64 kilonewtons) { return LabelLooks::Points(QString("%1 kN").arg(kilonewtons), 20); }
}

// The message the train-data entry leaves, id 1.
const char* const EntryLimitedMessage = "Zugdaten begrenzt. Wachsamkeitstaste erwartet";
}

// The fonts are scaled before ReserveKeysAndLamps runs, because the reservation measures each cell
// with its current font. The startup page is chosen last, so it overrides the main stack's initial
// page.
WidgetMFA_Railjet::WidgetMFA_Railjet(AppSettings* settings, TrainData* trainData, QWidget* parent,
                                     Qt::WindowFlags flags)
    : WidgetMFA(settings, trainData, parent, flags)
{
    ReadScreenDpi();
    ui.setupUi(this);
    CabFaces::Adopt(this);

    if (settings)
        RestoreGeometry();

    // Each timeout goes through the base class's OnUpdateSecondTimer. The interval set here is
    // only the first one, since UpdateDisplay later takes over the settings' poll interval.
    connect(&updateTimer, &QTimer::timeout, this, &WidgetMFA::OnUpdateSecondTimer);
    // A 0 ms timer would run the walk without pause.
    const int interval = settings ? settings->GetUpdateInterval() : 500;
    updateTimer.start(interval > 0 ? interval : 500);

    ConnectKeys();

    // Read from a lamp cell before any lamp rule has recoloured it; SetLabel paints fields with
    // empty text in this colour.
    backgroundColor = ui.label_lm2->palette().color(backgroundRole());

    ui.stackedWidget_right->setCurrentIndex(0);
    ui.stackedWidget_left->setCurrentIndex(0);

    ui.widget_zugkraft->setValue(0.0);
    ui.widget_zugkraft->setScaleSteps(40, 50);
    ui.widget_speedometer->setDigitBoxVisible(true);
    ui.widget_speedometer->setVsollMarkerVisible(true);
    // The LZB bar starts active; UpdatePZBLZB switches it to follow lzbActive on the first PZB or
    // LZB slot it handles.
    ui.label_lzb_display->setActive(true);
    ui.widget_speedometer->setDigitBoxColors(kBlack, QColor(143, 152, 47));
    ui.label_lzb_display->setMode(5);

    ui.listWidget_message->setStyleSheet("QListWidget {background-color:black;color:white}");
    ui.listWidget_BRH->setStyleSheet(
        "QListWidget {background-color:#0055ff;} QListWidget::item:selected {background-color:white;color:black}");

    ReadScreenDpi();
    qDebug() << "Scene ScreenDPI: " << dpiPhysical;
    qDebug() << "Scene RenderDPI: " << dpiLogical;
    const double dpiRatio = DpiRatio();

    bool ledLoaded = false;
    const QFont led = InstrumentMath::LedFont(16, &ledLoaded);
    // When the LED face cannot be loaded, the window font stands in. ledFont keeps the copy taken
    // here, before the window font is scaled below, so that copy is unscaled.
    if (ledLoaded) {
        ledFont = led;
        ledFont.setPointSize(16);
        ledFont.setPointSize(ScreenInfo::ScaledFontSize(16, dpiRatio));
    } else {
        ledFont = font();
    }

    QFont windowFont = font();
    qDebug() << "Font size before pixel:" << windowFont.pixelSize();
    qDebug() << "Font size before point:" << windowFont.pointSize();
    // Only the point size is rescaled; the debug lines show both units before and after, since a
    // font may be specified in either.
    windowFont.setPointSize(ScreenInfo::ScaledFontSize(windowFont.pointSize(), dpiRatio));
    qDebug() << "Font size after pixel:" << windowFont.pixelSize();
    qDebug() << "Font size after point:" << windowFont.pointSize();
    setFont(windowFont);
    // The lists get the scaled font explicitly, so ReserveMessages measures with the same font the
    // items are drawn in.
    ui.listWidget_message->setFont(windowFont);
    ui.listWidget_BRH->setFont(windowFont);
    ReserveKeysAndLamps();

    // With the startup display enabled, the window opens on the dark page with startupState 1, so
    // the first battery-on reading in UpdateValues starts the boot page.
    if (settings && settings->GetDisplaysStartup()) {
        ui.stackedWidget_main->setCurrentIndex(1);
        startupState = 1;
    }
}

WidgetMFA_Railjet::~WidgetMFA_Railjet() = default;

void WidgetMFA_Railjet::ReadScreenDpi()
{
    const ScreenDpi dpi = ScreenInfo::PrimaryDpi();
    dpiPhysical = dpi.physical;
    dpiLogical = dpi.logical;
}

// Physical over logical dpi, falling back to 1 before any valid reading. For example, 144 over 96
// gives 1.5, which SetLabel and the font setup use to scale point sizes.
double WidgetMFA_Railjet::DpiRatio() const { return dpiLogical > 0 ? dpiPhysical / dpiLogical : 1.0; }

// Called once from the constructor after the fonts are scaled; the key sizes set here are
// minimums, so the layout can still grow the keys.
void WidgetMFA_Railjet::ReserveKeysAndLamps()
{
    // The key column grows with the screen scale, as the captions' fonts do.
    for (ClickedLabelRailjet* key : {ui.label_menu1, ui.label_menu2, ui.label_menu3, ui.label_menu4, ui.label_nacht,
                                     ui.label_hell, ui.label_dunkel, ui.label_lauter, ui.label_leiser})
        CabForm::SetScaledMinimumSize(key, QSize(60, 40));

    // The lamps take their captions and fonts only when they light; each cell is made as
    // large as the largest look the lamp rules give it, measured with the cell's own font,
    // so that a lamp that lights neither shows a cut caption nor pushes the dials aside.
    const struct
    {
        QLabel* field;
        LabelLooks looks;
    } cells[] = {{ui.label_lm1, {Looks::LetterB}},
                 {ui.label_lm2, {Looks::Digit85, Looks::LetterS, Looks::LetterG}},
                 {ui.label_lm3, {Looks::Digit70, Looks::Hz1000, Looks::Hz500}},
                 {ui.label_lm4, {Looks::Digit55, Looks::Hz1000, Looks::Hz500}},
                 {ui.label_lm5, {Looks::Befehl40, Looks::Ende}},
                 {ui.label_lm6, {Looks::Pzb}},
                 {ui.label_lm8, {Looks::TrainBusOff}},
                 {ui.label_lm13, {Looks::MainSwitchOff}},
                 {ui.label_sifa, {Looks::Sifa}},
                 {ui.label_lm_tuer, {Looks::Door}},
                 {ui.label_bremse, {Looks::Brake}},
                 {ui.label_zugkraft, {Looks::Effort(8888)}}};
    for (const auto& cell : cells)
        LabelLooks(cell.looks).AsCaptions().Reserve(cell.field);

    // The message list shows its longest message whole.
    ReserveMessages();
}

void WidgetMFA_Railjet::ReserveMessages()
{
    // The list stays the width the form gives it; a message longer than a line is wrapped at
    // its spaces into lines below, so a message reads whole and the window keeps its size.
    // The list is never narrower than the longest word of its longest message, and never
    // lower than that message takes at that width, the time in front of it.
    QListWidget* list = ui.listWidget_message;
    // Word wrap with Adjust mode relays the items whenever the list is resized, so wrapped items
    // take the height reserved below.
    list->setWordWrap(true);
    list->setResizeMode(QListView::Adjust);
    // Built in the same form AddMessage gives each item (time, then a space), using the one
    // message this file adds.
    const QString longest = QStringLiteral("00:00 ") + QString::fromUtf8(EntryLimitedMessage);
    const QFontMetrics metrics(CabFaces::Whole(list->font()));
    int widestWord = 0;
    // The widest single word sets the minimum width, since word wrap can break only at spaces;
    // SkipEmptyParts ignores doubled spaces.
    for (const QString& word : longest.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        widestWord = qMax(widestWord, metrics.horizontalAdvance(word));
    // The item delegate keeps a margin on each side of the text.
    const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    const int frame = 2 * list->frameWidth();
    const int width = widestWord + margin + frame;
    // Measured at the widest word's width with TextWordWrap, the rectangle's height is the height
    // of the text wrapped as tightly as the list can ever wrap it.
    const QRect wrapped = metrics.boundingRect(QRect(0, 0, widestWord, QWIDGETSIZE_MAX), Qt::TextWordWrap, longest);
    const int height = wrapped.height() + frame;
    // expandedTo keeps any larger minimum the form already set, in each direction separately.
    list->setMinimumSize(list->minimumSize().expandedTo(QSize(width, height)));
}

// The DPI is read again on every resize so that later SetLabel calls scale fonts for the current
// screen figures.
void WidgetMFA_Railjet::resizeEvent(QResizeEvent* event)
{
    ReadScreenDpi();
    WidgetMFA::resizeEvent(event);
}

QDateTime WidgetMFA_Railjet::SimulatorTime() const
{
    // Midnight stands in when there is no simulator time; only the date comes from the local
    // clock.
    QTime time(0, 0);
    // A negative hour marks no simulator time yet. An out-of-range field, such as minute 75, makes
    // the QTime invalid and also leaves midnight.
    if (trainData && trainData->hour >= 0) {
        const QTime simulator(trainData->hour, trainData->minute, trainData->second);
        if (simulator.isValid())
            time = simulator;
    }
    return QDateTime(Clock::Now().date(), time);
}

// Also guarded when called directly, not from the timer: the needle processes events.
void WidgetMFA_Railjet::UpdateDisplay()
{
    // A missing train record skips even the clock, while a missing loco record below still lets
    // the clock tick.
    if (IsClosing() || !trainData)
        return;
    // Held until the method returns, including the early returns below.
    BusyScope busy(*this);
    ui.label_clock->setText(SimulatorTime().toString("hh:mm:ss"));
    if (!locoData)
        return;
    UpdateValues();
    // Rechecked because the speedometer processes events while its needle steps, and the window
    // may close inside that call.
    if (IsClosing())
        return;
    if (settings) {
        const int poll = settings->currentPollInterval;
        // A poll interval is taken over only above 100 ms and only when it differs, so an
        // unchanged value leaves the running timer alone. For example, 250 replaces 500, while 50
        // is ignored.
        if (poll != updateTimer.interval() && poll > 100)
            updateTimer.setInterval(poll);
    }
}

// Fired 12 s after the battery came on during startup; state 3 lets a later battery-off reading
// show the dark page again.
void WidgetMFA_Railjet::OnTimerSimulationStartup()
{
    ui.stackedWidget_main->setCurrentIndex(0);
    startupState = 3;
}

void WidgetMFA_Railjet::SetLabel(QLabel* label, const QString& text, const QColor& background,
                                 const QColor& foreground, int fontSize)
{
    // A null label is ignored, so rules may pass optional form fields.
    if (!label)
        return;
    QPalette look = label->palette();
    // The font comes from a one-off look with this text and size, scaled by the current DPI ratio;
    // a size of 0 or below is raised to 1.
    const QFont font = LabelLooks::Points(text, fontSize > 0 ? fontSize : 1).Font(label->font(), DpiRatio());
    // Font, palette and text are each compared first, so a rule that fires every tick with the
    // same look causes no relayout or repaint. The qualified base-class setters bypass any
    // same-named setter in the label's own class.
    if (label->font() != font)
        label->QWidget::setFont(font);

    // Empty text always paints the window background, so a dark lamp blends in whatever background
    // the caller passed.
    const QBrush back(text.isEmpty() ? backgroundColor : background, Qt::SolidPattern);
    const QBrush fore(foreground, Qt::SolidPattern);
    // All three colour groups get the same brushes, so the lamp looks the same when the window is
    // inactive or the label is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        look.setBrush(group, label->backgroundRole(), back);
        look.setBrush(group, label->foregroundRole(), fore);
    }
    if (label->palette() != look)
        label->setPalette(look);
    if (label->text() != text)
        label->QLabel::setText(text);
}

// Takes text and size from a look; a picture in the look is not used by this overload.
void WidgetMFA_Railjet::SetLabel(QLabel* label, const LabelLooks::Look& look, const QColor& background,
                                 const QColor& foreground)
{
    SetLabel(label, look.text, background, foreground, look.size);
}

// --- Messages ---------------------------------------------------------------------------

void WidgetMFA_Railjet::AddMessage(const QString& text, int id)
{
    // Each message keeps its simulator arrival time, which OnUdpateMessageDeleteItem uses to
    // expire it after 60 simulator seconds.
    RailjetMessage message;
    message.text = text;
    message.id = id;
    message.time = SimulatorTime();
    // The list widget takes the item; the message record keeps only the pointer, and
    // OnUdpateMessageDeleteItem deletes both together.
    message.item = new QListWidgetItem(message.time.toString("hh:mm") + " " + text);
    ui.listWidget_message->addItem(message.item);
    messages.append(message);
}

void WidgetMFA_Railjet::OnUdpateMessageDeleteItem(int msgId)
{
    // Removes every message with this id and every message older than 60 simulator seconds. For
    // example, at 12:01:30 a message from 12:00:20 goes whatever its id.
    const QDateTime cutoff = SimulatorTime().addSecs(-60);
    QVector<RailjetMessage> kept;
    kept.reserve(messages.size());
    for (const RailjetMessage& message : qAsConst(messages)) {
        // Deleting a QListWidgetItem also takes it out of its list widget.
        if (message.id == msgId || message.time < cutoff)
            delete message.item;
        else
            kept.append(message);
    }
    // Rebuilt rather than erased in place, so the loop never walks a vector it is changing.
    messages = kept;
}

void WidgetMFA_Railjet::OnClickedScrollButton()
{
    // The key's object name decides both the list and the direction; a direct call without a
    // sender matches no key and does nothing.
    const QString key = sender() ? sender()->objectName() : QString();
    QListWidget* list = key.startsWith("label_BRH") ? ui.listWidget_BRH : ui.listWidget_message;
    const int row = list->currentRow();
    const int count = list->count();
    if (key == "label_scrollTop" || key == "label_BRH_top") {
        // Moves one row and stops at the ends. With no current row (-1), up does nothing and down
        // selects row 0 if the list has any rows.
        if (row - 1 >= 0)
            list->setCurrentRow(row - 1);
    } else if (key == "label_scrollBottom" || key == "label_BRH_bottom") {
        if (row + 1 <= count - 1)
            list->setCurrentRow(row + 1);
    }
}

// --- Brightness -------------------------------------------------------------------------

void WidgetMFA_Railjet::ApplyBrightness()
{
    // The fractional level is truncated, so 76.5 gives 76.
    const int level = int(brightness);
    ui.widget_speedometer->setBrightness(level);
    ui.widget_zugkraft->setBrightness(level);
    // Every child key and label of the two Railjet classes follows the level; they are found again
    // on each call.
    for (ClickedLabelRailjet* key : findChildren<ClickedLabelRailjet*>())
        key->setBrightness(level);
    for (LabelRailjet* label : findChildren<LabelRailjet*>())
        label->setBrightness(level);
}

void WidgetMFA_Railjet::OnClickedDunkel()
{
    // Each press steps down by 25.5, a tenth of 255. For example, 255 becomes 229.5, shown as 90 %
    // on the hell key.
    const double level = double(brightness) - 25.5;
    if (level <= 50) {
        brightness = 50.0f;
        return;
    }
    brightness = float(level);
    ApplyBrightness();
    // The level appears as a percentage on the opposite key until the timer below puts that key's
    // icon back 5 s later.
    ui.label_hell->setText(QString("%1 %").arg(int(double(brightness) * 100 / 255)));
    QTimer::singleShot(5000, this, &WidgetMFA_Railjet::OnRestoreButtonHellPixmap);
}

void WidgetMFA_Railjet::OnClickedHell()
{
    // Steps up by 25.5 and stops at 255. For example, 229.5 becomes 255, shown as 100 % on the
    // dunkel key.
    const double level = double(brightness) + 25.5;
    if (level > 255) {
        brightness = 255.0f;
        return;
    }
    brightness = float(level);
    ApplyBrightness();
    ui.label_dunkel->setText(QString("%1 %").arg(int(double(brightness) * 100 / 255)));
    QTimer::singleShot(5000, this, &WidgetMFA_Railjet::OnRestoreButtonDunkelPixmap);
}

void WidgetMFA_Railjet::OnClickedNacht()
{
    // Toggles between full and 76.5 (30 %); any level below 128 counts as dimmed and goes to full.
    brightness = brightness < 128 ? 255.0f : 76.5f;
    ApplyBrightness();
}

void WidgetMFA_Railjet::OnRestoreButtonHellPixmap() { ui.label_hell->setPixmap(QPixmap(":/icons/button_hell")); }

void WidgetMFA_Railjet::OnRestoreButtonDunkelPixmap()
{
    ui.label_dunkel->setPixmap(QPixmap(":/icons/button_dunkel"));
}

// --- Instruments and lamps --------------------------------------------------------------

void WidgetMFA_Railjet::UpdateValues()
{
    Speedometer* speed = ui.widget_speedometer;
    ZugkraftDisplay* effort = ui.widget_zugkraft;
    // A copy: the configuration may be reloaded while the needle steps. The entries point
    // into the configuration record itself, which lives as long as the main window.
    const QVector<VControllerBase*> entries = locoData->configuredSlots;
    for (VControllerBase* entry : entries) {
        LocoData* loco = locoData;
        // A missing loco record or entry stops the whole walk rather than skipping one slot.
        if (!loco || !entry)
            return;
        const float value = entry->CtrlValue;
        float min = 0;
        float max = 0;
        DisplayRange(*entry, min, max);
        // The PZB and LZB lamps follow their slots only in configuration type 1; the LZB speed
        // marker is passed on in every type.
        const bool rwaRailjet = loco->ConfigTyp == 1;

        if (entry == &loco->Batteriespannung) {
            // The battery slot drives the startup pages only when the startup display is enabled.
            if (!settings || !settings->GetDisplaysStartup())
                continue;
            // startupState runs 1 (dark), then 2 (booting, 12 s), then 3 (operating). Battery off
            // returns to 1 only from 0 or 3, so an off reading while booting is ignored until the
            // timer ends.
            if (value == 0 && (startupState == 0 || startupState == 3)) {
                ui.stackedWidget_main->setCurrentIndex(1);
                startupState = 1;
            } else if (value == 1 && startupState == 1) {
                ui.stackedWidget_main->setCurrentIndex(2);
                startupState = 2;
                QTimer::singleShot(12000, this, &WidgetMFA_Railjet::OnTimerSimulationStartup);
            }
        } else if (entry == &loco->Zugart) {
            // Train kind 1, 2 or 3 gives PZB mode 85, 70 or 55; anything else gives 0, which keeps
            // the Befehl 40 lamp rule from running.
            const int kind = SafeInt(value);
            pzbMode = kind == 1 ? 85 : kind == 2 ? 70 : kind == 3 ? 55 : 0;
        } else if (entry == &loco->Tuer_LM) {
            // Exact values only: 0 lights the door lamp blue, 0.5 puts it out and 1 lights it
            // yellow; any other reading keeps the current look.
            if (value == 0)
                SetLabel(ui.label_lm_tuer, Looks::Door, QColor(41, 41, 152), kWhite);
            else if (value == 0.5f)
                SetLabel(ui.label_lm_tuer, QString(), kBlack, kWhite, Looks::Door.size);
            else if (value == 1)
                SetLabel(ui.label_lm_tuer, Looks::Door, kYellow, kBlack);
        } else if (entry == &loco->PZB_wach) {
            // A value of 1 clears message id 1, the train-data entry message, at once. The lamp
            // update then finds no rule for this slot and only re-syncs the LZB bar with
            // lzbActive.
            if (rwaRailjet && value == 1) {
                OnUdpateMessageDeleteItem(1);
                UpdatePZBLZB(entry);
            }
        } else if (entry == &loco->PZB_State || entry == &loco->PZB85 || entry == &loco->PZB70
                   || entry == &loco->PZB55 || entry == &loco->PZB1000Hz || entry == &loco->PZB500Hz
                   || entry == &loco->PZBBefehl40 || entry == &loco->PZB_Active || entry == &loco->LZBOnOff
                   || entry == &loco->LZBPanelStatus || entry == &loco->LZB_ML_B || entry == &loco->LZB_ML_S
                   || entry == &loco->LZB_ML_G || entry == &loco->LZB_ML_UE || entry == &loco->LZB_ML_ENDE
                   || entry == &loco->LZBDistance || entry == &loco->LZBTargetSpeed) {
            if (rwaRailjet)
                UpdatePZBLZB(entry);
        } else if (entry == &loco->AFB_Active) {
            afbActive = value != 0;
            // The AFB marker's visibility follows the AFB slot; while AFB is off, SpeedometerVsoll
            // forces the marker to 0.
            if (speed->isVsollMarkerVisible() != afbActive)
                speed->setVsollMarkerVisible(afbActive);
        } else if (entry == &loco->SpeedometerVsoll) {
            const int marker = afbActive ? SafeRoundHalfUp(value) : 0;
            if (speed->vsollMarker() != marker)
                speed->setVsollMarker(marker);
        } else if (entry == &loco->LZBSpeed) {
            UpdatePZBLZB(entry);
        } else if (entry == &loco->Zugkraftvorwahl || entry == &loco->Beschleunigungsmesser) {
            // Both effort slots set the dial's range from their own display range, so if their
            // ranges differ, the last of them in the walk wins.
            if (effort->brakeMaximum() != min || effort->tractionMaximum() != max)
                effort->setRange(SafeInt(min), SafeInt(max));
            const float v = ScaledEffort(*entry);
            // Not a number (or beyond float): only the range changes.
            if (!std::isfinite(v))
                continue;
            const int rounded = SafeRoundHalfUp(v);
            // The preselection only moves the setpoint; the dial value and the text field follow
            // the accelerometer slot alone.
            if (entry == &loco->Zugkraftvorwahl) {
                if (effort->setpoint() != rounded)
                    effort->setSetpoint(rounded);
                continue;
            }
            if (effort->value() != double(v))
                effort->setValue(v);
            // Zero and positive values show blue; negative values show yellow with the sign
            // dropped. Widening to qint64 before abs keeps the most negative int from overflowing.
            if (v >= 0)
                SetLabel(ui.label_zugkraft, Looks::Effort(rounded), kBlack, QColor(0, 132, 255));
            else
                SetLabel(ui.label_zugkraft, Looks::Effort(std::abs(qint64(rounded))), kBlack, kYellow);
        } else if (entry == &loco->VThrottleControl) {
            // An unconfigured throttle (CtrlID -1) leaves the throttle percentage as it is.
            if (entry->CtrlID == -1)
                continue;
            double v = value;
            // With adjust set, the reading is scaled to the top of the display range: value 5,
            // CtrlMax 10 and max 100 give 50.
            if (entry->adjust != 0 && entry->CtrlMax != 0)
                v = double(max) * v / entry->CtrlMax;
            const VControllerBase& brake = loco->VBrakeControl;
            // At zero or below, a configured brake takes over as a negative percentage, scaled
            // with the throttle's own CtrlMax and max. A brake reading of 3 gives -30 with the
            // numbers above.
            if (v <= 0 && brake.CtrlID != -1) {
                v = brake.CtrlValue;
                if (brake.adjust != 0)
                    v = entry->CtrlMax != 0 ? -(double(max) * v / entry->CtrlMax) : -v;
            }
            const int percent = SafeRoundHalfUp(v);
            if (effort->throttlePercent() != percent)
                effort->setThrottlePercent(percent);
        } else if (entry == &loco->Speedometer) {
            // The dial's top speed follows the slot's display range, truncated to int.
            const int maximum = SafeInt(max);
            if (speed->maxSpeed() != maximum)
                speed->setMaxSpeed(maximum);
            // The needle moves in whole km/h, rounded half up: 79.5 shows 80, while 80.2 and 80.4
            // both stay at 80 and do not move it.
            const int shown = SafeRoundHalfUp(value);
            if (speed->speed() != float(shown)) {
                speed->setSpeed(float(shown));
                // The needle steps while processing events; the window may have been closed.
                if (IsClosing())
                    return;
            }
        } else if (entry == &loco->Sifa_Weg) {
            // Exactly 0 puts the Sifa lamp out at size 10 and any positive value lights it;
            // negative readings keep the current look.
            if (value == 0)
                SetLabel(ui.label_sifa, QString(), kWhite, kBlack, 10);
            else if (value > 0)
                SetLabel(ui.label_sifa, Looks::Sifa, kWhite, kBlack);
        } else if (entry == &loco->LocoBrakeCylinderBar) {
            // The lamp's state is whether it holds a picture, so the image is loaded only when the
            // lamp turns on.
            const bool lit = !ui.label_bremse->pixmap(Qt::ReturnByValue).isNull();
            if (value > 0 && !lit)
                ui.label_bremse->setPixmap(QPixmap(Looks::Brake.picture));
            else if (!(value > 0) && lit)
                ui.label_bremse->setPixmap(QPixmap());
        } else if (entry == &loco->Zugsammelschiene) {
            // This lamp lights in grey on 0 and goes dark on any positive reading; negative
            // readings keep the current look.
            if (value == 0)
                SetLabel(ui.label_lm8, Looks::TrainBusOff, QColor(180, 180, 180), kBlack);
            else if (value > 0)
                SetLabel(ui.label_lm8, QString(), kBlack, kWhite, Looks::TrainBusOff.size);
        } else if (entry == &loco->Hauptschalter) {
            // Lit on exactly 0; any other reading, negative included, puts it out.
            if (value == 0)
                SetLabel(ui.label_lm13, Looks::MainSwitchOff, QColor(102, 102, 102), kWhite);
            else
                SetLabel(ui.label_lm13, QString(), kBlack, kWhite, Looks::MainSwitchOff.size);
        }
    }
}

// Collects the looks this one slot sets into fill and applies them at the end. A rule that first
// darkens lamps and then lights one of them therefore sends each lamp through SetLabel at most
// once.
void WidgetMFA_Railjet::UpdatePZBLZB(VControllerBase* entry)
{
    LocoData* loco = locoData;
    Speedometer* speed = ui.widget_speedometer;
    const float value = entry->CtrlValue;
    LabelRailjet* const lamps[] = {ui.label_lm1, ui.label_lm2, ui.label_lm3,
                                   ui.label_lm4, ui.label_lm5, ui.label_lm6};
    // What this entry fills, by lamp (index 0 = label_lm1); unfilled lamps keep their look.
    std::array<LabelStyle, 6> fill{};
    // Lamps are numbered 1 to 6 as in the form's label names, hence the minus one.
    auto set = [&](int lamp, const Look& look, const QColor& background, const QColor& foreground) {
        fill[lamp - 1] = LabelStyle{lamps[lamp - 1], look.text, background, foreground, look.size};
    };
    // A lamp put out; an empty lamp keeps a font size all the same.
    auto dark = [&](int lamp, int size, const QColor& foreground) {
        fill[lamp - 1] = LabelStyle{lamps[lamp - 1], QString(), kBlack, foreground, size};
    };

    if (entry == &loco->LZBPanelStatus) {
        lzbActive = value != 0;
        // The target marker and the digit box switch together with the LZB panel; the bar follows
        // at the end of the method.
        if (speed->isTargetMarkerVisible() != lzbActive) {
            speed->setTargetMarkerVisible(lzbActive);
            speed->setDigitBoxVisible(lzbActive);
        }
    } else if (entry == &loco->LZB_ML_B) {
        const VControllerBase& slot = loco->LZB_ML_B;
        // An unconfigured slot (CtrlID -1) shows its standard value instead of its reading.
        const int x = SafeInt(slot.CtrlID == -1 ? slot.CtrlSTD : slot.CtrlValue);
        if (x != 0)
            set(1, Looks::LetterB, kBlue, kWhite);
        else
            dark(1, Looks::LetterB.size, kWhite);
    } else if (entry == &loco->PZB_Active) {
        // Lamps 2, 3, 4 and 6 go dark first and one digit lamp is lit over that. Value 2 leaves 2,
        // 4 and 6 dark and shows 70 on blue in lamp 3; lamp 6 comes back only through PZB_State.
        for (int lamp : {2, 3, 4, 6})
            dark(lamp, 10, kWhite);
        if (value == 1)
            set(2, Looks::Digit85, kBlue, kWhite);
        else if (value == 2)
            set(3, Looks::Digit70, kBlue, kWhite);
        else if (value == 3)
            set(4, Looks::Digit55, kBlue, kWhite);
    } else if (entry == &loco->PZB_State) {
        // Only lights the lamp; within this method, only PZB_Active puts lamp 6 out.
        if (value > 0)
            set(6, Looks::Pzb, kBlue, kWhite);
    } else if (entry == &loco->PZB85) {
        // PZB85 shows the train kind's digit on black rather than blue, in lamp 2, 3 or 4
        // depending on the value.
        if (value == 1)
            set(2, Looks::Digit85, kBlack, kWhite);
        else if (value == 2)
            set(3, Looks::Digit70, kBlack, kWhite);
        else if (value == 3)
            set(4, Looks::Digit55, kBlack, kWhite);
    } else if (entry == &loco->PZB70) {
        if (value == 1)
            set(3, Looks::Hz1000, kBlack, kYellow);
    } else if (entry == &loco->PZB1000Hz) {
        // Value 1 uses lamp 3 and value 2 uses lamp 4; other values leave both as they are. The
        // 500 Hz rule below uses the same lamps in red.
        if (value == 1)
            set(3, Looks::Hz1000, kYellow, kBlack);
        else if (value == 2)
            set(4, Looks::Hz1000, kYellow, kBlack);
    } else if (entry == &loco->PZB500Hz) {
        if (value == 1)
            set(3, Looks::Hz500, kRed, kBlack);
        else if (value == 2)
            set(4, Looks::Hz500, kRed, kBlack);
    } else if (entry == &loco->PZBBefehl40) {
        // Befehl 40 is shown only without LZB and with a train kind chosen; otherwise lamp 5 is
        // left to the LZB end rule.
        if (!lzbActive && pzbMode != 0) {
            if (value == 1)
                set(5, Looks::Befehl40, kWhite, kBlack);
            else
                dark(5, Looks::Befehl40.size, kBlack);
        }
    } else if (entry == &loco->LZB_ML_S) {
        // S and G share lamp 2 with the 85 digit, so whichever slot comes last in the walk decides
        // its look.
        if (value == 1)
            set(2, Looks::LetterS, kRed, kWhite);
    } else if (entry == &loco->LZB_ML_G) {
        if (value == 1)
            set(2, Looks::LetterG, kRed, kWhite);
    } else if (entry == &loco->LZB_ML_ENDE) {
        // Value 1 lights Ende on yellow, 2 shows yellow text on black, and anything else puts it
        // out; without LZB, lamp 5 is left alone.
        if (lzbActive) {
            if (value == 1)
                set(5, Looks::Ende, kYellow, kBlack);
            else if (value == 2)
                set(5, Looks::Ende, kBlack, kYellow);
            else
                dark(5, Looks::Ende.size, kBlack);
        }
    } else if (entry == &loco->LZBDistance) {
        if (lzbActive) {
            const int metres = SafeInt(value);
            // The bar repaints on every call; an unchanged distance must not cost one.
            if (metres != shownLzbDistance) {
                shownLzbDistance = metres;
                ui.label_lzb_display->setDistance(metres);
            }
        }
    } else if (entry == &loco->LZBSpeed) {
        // Without LZB, the target marker is pinned to 0.
        const int marker = lzbActive ? SafeRoundHalfUp(value) : 0;
        if (speed->targetMarker() != marker)
            speed->setTargetMarker(marker);
    } else if (entry == &loco->LZBTargetSpeed) {
        // The target digits are set whatever lzbActive is.
        const int digits = SafeRoundHalfUp(value);
        if (speed->targetDigits() != digits)
            speed->setTargetDigits(digits);
    }

    // Runs for every slot this method gets, keeping the bar and the digit box in step with
    // lzbActive.
    if (ui.label_lzb_display->isActive() != lzbActive) {
        ui.label_lzb_display->setActive(lzbActive);
        speed->setDigitBoxVisible(lzbActive);
    }
    // Lamps this slot did not fill have a null label and keep their look.
    for (const LabelStyle& style : fill)
        if (style.label)
            SetLabel(style.label, style.text, style.background, style.foreground, style.fontSize);
}

// --- Menus, train number and function test ---------------------------------------------

namespace {
// The keypad of the train-data entry asks for these fields one after the other; the field
// being typed is kept in the "typ" property of the keypad's title.
const char* const kTypProperty = "typ";

// One step of the entry: the name stored in the title's typ property, the keypad title, the page
// label that holds the typed text, and the train-data field that presets it.
struct EntryField
{
    const char* typ;
    const char* title;
    LabelRailjet* Ui_WidgetMFA::*entry;
    int TrainDataIntern::*value;
};

// Listed in keypad order: Apply moves to the next entry and Back to the previous one. The brake
// percentage must stay first, because ChooseBrakeType asks for index 0.
const std::array<EntryField, 4> kEntryFields{{
    {"brems%", QT_TRANSLATE_NOOP("WidgetMFA_Railjet", "Brems-%"), &Ui_WidgetMFA::label_bremsprozent_2,
     &TrainDataIntern::brakePercentage},
    {"zuglaenge", QT_TRANSLATE_NOOP("WidgetMFA_Railjet", "Zuglänge"), &Ui_WidgetMFA::label_zuglaenge_2,
     &TrainDataIntern::trainLength},
    {"vmax", QT_TRANSLATE_NOOP("WidgetMFA_Railjet", "V-Max (km/h)"), &Ui_WidgetMFA::label_vmax_2,
     &TrainDataIntern::maxSpeed},
    {"zugmasse", QT_TRANSLATE_NOOP("WidgetMFA_Railjet", "Zugmasse (t)"), &Ui_WidgetMFA::label_zugmasse,
     &TrainDataIntern::trainMass},
}};

// Maps a typ name to its index, or -1 for none, in which case Apply, Back and Cancel do nothing
// field-specific.
int EntryFieldIndex(const QString& typ)
{
    for (int i = 0; i < int(kEntryFields.size()); ++i)
        if (typ == QLatin1String(kEntryFields[i].typ))
            return i;
    return -1;
}

// Texts that are no number, or too large for an int, count as 0.
int NumberOf(const QString& text)
{
    return text.toInt(nullptr, 10);
}

// Brake percentages offered by the rows of the brake-table page, by row.
int BrakeTableRowSetting(int row)
{
    // Fourteen rows; any other row, including -1 for no current row, gives 0.
    static const int settings[] = {50, 70, 70, 80, 100, 120, 120, 130, 140, 150, 180, 200, 220, 150};
    return row >= 0 && row < int(sizeof settings / sizeof settings[0]) ? settings[row] : 0;
}

// The function test: fixed simulator controls, each step followed by a 2 s wait or not.
struct FunctionTestStep
{
    int ctrlId;
    float value;
    bool waitAfter;
};

// Writes 11 values; seven steps wait 2 s each, 14 s in all before the needle sweep.
const FunctionTestStep kFunctionTest[] = {
    {84, 1, true},   {84, 0, false},  {103, 1, true},  {103, 0, false}, {142, 1, true},
    {142, 0, false}, {101, 0, true},  {101, 1, true},  {101, 2, true},  {101, 3, true},
    {101, 1, false},
};
}

void WidgetMFA_Railjet::ConnectKeys()
{
    // String-based connections are looked up by name at run time; a slot name that does not exist
    // only makes connect fail with a warning.
    const auto wire = [this](const QList<ClickedLabelRailjet*>& keys, const char* slot) {
        for (ClickedLabelRailjet* key : keys)
            connect(key, SIGNAL(clicked()), this, slot);
    };
    Ui_WidgetMFA& f = ui;
    wire({f.label_menu1, f.label_menu2, f.label_menu3, f.label_menu4}, SLOT(OnClickedRightButton()));
    // Keys are grouped by handler, and each handler tells its keys apart by object name, so
    // renaming a key in the form breaks its handling without a compile error.
    wire({f.label_hauptmenu_cancel, f.label_zugdaten_cancel, f.label_Dateineingeben, f.label_zugnummer_eingeben,
          f.label_spezial_cancel, f.label_funktionstest, f.label_BRH_cancel, f.label_BRH_back, f.label_bremsart_cancel,
          f.label_nr0, f.label_nr1, f.label_nr2, f.label_nr3, f.label_nr4, f.label_nr5, f.label_nr6, f.label_nr7,
          f.label_nr8, f.label_nr9, f.label_clear, f.label_zugnummer_apply, f.label_zugnummer_cancel},
         SLOT(OnClickedPushButtonCancel()));
    wire({f.label_guterzug_g, f.label_guterzug_p, f.label_reisezug, f.label_bremsart_apply},
         SLOT(OnClickedBremsart()));
    wire({f.label_eingabe_0, f.label_eingabe_1, f.label_eingabe_2, f.label_eingabe_3, f.label_eingabe_4,
          f.label_eingabe_5, f.label_eingabe_6, f.label_eingabe_7, f.label_eingabe_8, f.label_eingabe_9,
          f.label_eingabe_clear, f.label_eingabe_apply, f.label_eingabe_apply_2, f.label_BRH_apply,
          f.label_BRH_allapply, f.label_eingabe_cancel, f.label_eingabe_back, f.label_zugdaten_aendern,
          f.label_zugdaten_wiederholen},
         SLOT(OnClickedEingabe()));
    wire({f.label_hell}, SLOT(OnClickedHell()));
    wire({f.label_dunkel}, SLOT(OnClickedDunkel()));
    wire({f.label_nacht}, SLOT(OnClickedNacht()));
    wire({f.label_scrollBottom, f.label_scrollTop, f.label_BRH_bottom, f.label_BRH_top},
         SLOT(OnClickedScrollButton()));
}

void WidgetMFA_Railjet::SetMenuKeys(bool first, bool second, bool third, bool fourth)
{
    ui.label_menu1->setInverted(first);
    ui.label_menu2->setInverted(second);
    ui.label_menu3->setInverted(third);
    ui.label_menu4->setInverted(fourth);
}

// Index 0 on both stacks is the operating view.
void WidgetMFA_Railjet::ShowPages(int right, int left)
{
    ui.stackedWidget_right->setCurrentIndex(right);
    ui.stackedWidget_left->setCurrentIndex(left);
}

void WidgetMFA_Railjet::OnClickedRightButton()
{
    const QString key = sender() ? sender()->objectName() : QString();
    // Menu 1 opens the main menu page, and menu 3 a view of the stored train data in the LED font.
    // Menu 4 opens page 8 and inverts only its own key, leaving the others as they are.
    if (key == QLatin1String("label_menu1")) {
        ui.stackedWidget_right->setCurrentIndex(2);
        SetMenuKeys(true, false, false, false);
    } else if (key == QLatin1String("label_menu3")) {
        ui.stackedWidget_right->setCurrentIndex(1);
        SetMenuKeys(false, false, true, false);
        // A default-constructed record stands in when there is no train data, so the page then
        // shows the record's default values.
        const TrainDataIntern intern = trainData ? trainData->intern : TrainDataIntern();
        const std::pair<LabelRailjet*, int> values[] = {{ui.label_bremsart_3, intern.brakeType},
                                                        {ui.label_bremsprozent_3, intern.brakePercentage},
                                                        {ui.label_zuglaenge_3, intern.trainLength},
                                                        {ui.label_vmax_3, intern.maxSpeed}};
        for (const auto& value : values)
            value.first->setFont(ledFont);
        for (const auto& value : values)
            value.first->setText(QString("%1").arg(value.second));
    } else if (key == QLatin1String("label_menu4")) {
        ui.stackedWidget_right->setCurrentIndex(8);
        ui.label_menu4->setInverted(true);
    }
}

void WidgetMFA_Railjet::OnClickedPushButtonCancel()
{
    // Only presses from a ClickedLabelRailjet are handled; a call with any other sender, or none,
    // is ignored.
    auto* key = qobject_cast<ClickedLabelRailjet*>(sender());
    if (!key)
        return;
    const QString name = key->objectName();
    if (name == QLatin1String("label_hauptmenu_cancel")) {
        ShowPages(0, 0);
        ui.label_menu1->setInverted(false);
    } else if (name == QLatin1String("label_zugdaten_cancel")) {
        ShowPages(0, 0);
        ui.label_menu3->setInverted(false);
    } else if (name == QLatin1String("label_spezial_cancel")) {
        ShowPages(0, 0);
        ui.label_menu4->setInverted(false);
    } else if (name == QLatin1String("label_zugnummer_eingeben")) {
        ShowPages(4, 0);
        ui.lineEdit_zugnummer->selectAll();
    } else if (name.startsWith(QLatin1String("label_nr"))) {
        // Appended to the whole number: the selection made on entering does not replace it.
        ui.lineEdit_zugnummer->setText(ui.lineEdit_zugnummer->text() + key->text());
    } else if (name == QLatin1String("label_clear")) {
        QString number = ui.lineEdit_zugnummer->text();
        // Drops the last character; on an empty number, chop does nothing.
        number.chop(1);
        ui.lineEdit_zugnummer->setText(number);
    } else if (name == QLatin1String("label_zugnummer_cancel") || name == QLatin1String("label_zugnummer_apply")) {
        ui.stackedWidget_right->setCurrentIndex(2);
        SetMenuKeys(true, false, false, false);
        // Cancel and Apply both return to the main menu; only Apply stores and sends the number,
        // which the train-number label shows on a second line.
        if (name == QLatin1String("label_zugnummer_apply") && trainData) {
            trainData->intern.trainNumber = ui.lineEdit_zugnummer->text();
            ui.label_zugnummer->setText("Zug\n" + trainData->intern.trainNumber);
            emit sigWriteTrainDataIntern(trainData->intern);
        }
    } else if (name == QLatin1String("label_funktionstest")) {
        RunFunctionTest();
    } else if (name == QLatin1String("label_Dateineingeben")) {
        StartDataEntry();
    } else if (name == QLatin1String("label_bremsart_cancel")) {
        // Leaving the brake-type choice returns to the operating view; the brake-table keys go
        // back to page 3 or page 7, with the left stack on page 1.
        ShowPages(0, 0);
    } else if (name == QLatin1String("label_BRH_cancel")) {
        ShowPages(3, 1);
    } else if (name == QLatin1String("label_BRH_back")) {
        ShowPages(7, 1);
    }
}

// Runs inside the key's handler for about 19 s, processing events between the steps; a
// close meanwhile ends it at the next step, with nothing more written.
void WidgetMFA_Railjet::RunFunctionTest()
{
    // The key stays live while the test processes events; a second run inside the first
    // would leave the needle where the inner sweep stopped the outer one.
    if (IsClosing() || functionTestRunning)
        return;
    // The guard clears the flag on every return, including the early ones after a close.
    functionTestRunning = true;
    const auto endOfTest = qScopeGuard([this] { functionTestRunning = false; });
    BusyScope busy(*this);
    ShowPages(0, 0);
    ui.label_menu4->setInverted(false);
    // Stopped so that tick updates do not move the needle during the sweep. It restarts with its
    // last interval only if the test runs to the end, so a close leaves it stopped.
    updateTimer.stop();

    for (const FunctionTestStep& step : kFunctionTest) {
        emit sigWriteControllerValue(step.ctrlId, step.value);
        if (step.waitAfter)
            Delay(2000);
        if (IsClosing())
            return;
    }

    Speedometer* speed = ui.widget_speedometer;
    // Each sweep step waits at least 10 ms and lets events run so the needle is seen to move; 481
    // steps take about 5 s.
    const auto sweepTo = [&](int kmh) {
        Pause(10);
        speed->setSpeed(float(kmh));
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return !IsClosing();
    };
    for (int kmh = 0; kmh < 240; ++kmh)
        if (!sweepTo(kmh))
            return;
    for (int kmh = 240; kmh >= 0; --kmh)
        if (!sweepTo(kmh))
            return;

    updateTimer.start();
}

// --- Train-data entry -------------------------------------------------------------------

void WidgetMFA_Railjet::StartDataEntry()
{
    // All menu keys lose their inversion, and the brake-type page opens with the left stack on
    // page 1.
    SetMenuKeys(false, false, false, false);
    ui.stackedWidget_right->setCurrentIndex(3);
    if (trainData) {
        const TrainDataIntern& intern = trainData->intern;
        // Only a known brake type (9, 2 or 4) presets the key text and the four entry fields; any
        // other type leaves the page as last shown.
        ClickedLabelRailjet* preset = intern.brakeType == 9   ? ui.label_reisezug
                                      : intern.brakeType == 2 ? ui.label_guterzug_g
                                      : intern.brakeType == 4 ? ui.label_guterzug_p
                                                              : nullptr;
        if (preset) {
            ui.label_bremsart_select->setText(preset->text());
            ui.label_bremsart_2->setText(preset->text());
            for (const EntryField& field : kEntryFields)
                (ui.*field.entry)->setText(QString("%1").arg(intern.*field.value));
        }
    }
    ui.stackedWidget_left->setCurrentIndex(1);
}

void WidgetMFA_Railjet::OnClickedBremsart()
{
    // Compared by pointer; each of the three brake-type keys selects its fixed brake-type number.
    const QObject* key = sender();
    if (key == ui.label_guterzug_g)
        ChooseBrakeType(ui.label_guterzug_g, 2);
    else if (key == ui.label_guterzug_p)
        ChooseBrakeType(ui.label_guterzug_p, 4);
    else if (key == ui.label_reisezug)
        ChooseBrakeType(ui.label_reisezug, 9);
}

// The brake type is written at once, before the entry is confirmed.
void WidgetMFA_Railjet::ChooseBrakeType(ClickedLabelRailjet* key, int type)
{
    // Both the choice page and the entry page show the key's text; the keypad then opens on the
    // first field, preset with the stored percentage.
    ui.label_bremsart_select->setText(key->text());
    ui.label_bremsart_2->setText(key->text());
    if (trainData)
        trainData->intern.brakeType = type;
    const int percentage = trainData ? trainData->intern.brakePercentage : TrainDataIntern().brakePercentage;
    AskForField(kEntryFields[0].typ, QStringLiteral("Brems-%"), QString("%1").arg(percentage));
}

void WidgetMFA_Railjet::AskForField(const QString& type, const QString& title, const QString& text)
{
    // Page 5 is the keypad. The preset is selected so the first digit replaces it, and the typ
    // property tells OnClickedEingabe which field is being typed.
    ui.stackedWidget_right->setCurrentIndex(5);
    ui.label_eingabe_title->setText(title);
    ui.label_eingabe_title->setProperty(kTypProperty, type);
    ui.lineEdit_eingabe->setText(text);
    ui.lineEdit_eingabe->selectAll();
}

void WidgetMFA_Railjet::OnClickedEingabe()
{
    auto* key = qobject_cast<ClickedLabelRailjet*>(sender());
    if (!key)
        return;
    const QString name = key->objectName();
    // The typ set by AskForField or TakeBrakeTableRow decides which field Apply, Back and Cancel
    // act on.
    const int field = EntryFieldIndex(ui.label_eingabe_title->property(kTypProperty).toString());
    const QString digitPrefix = QStringLiteral("label_eingabe_");
    // Digit keys are named label_eingabe_ plus a single digit; the length check keeps longer
    // names, such as label_eingabe_apply, out.
    if (name.size() == digitPrefix.size() + 1 && name.startsWith(digitPrefix) && name.back().isDigit()) {
        // The first digit after entering a field replaces the selected preset.
        QString text = ui.lineEdit_eingabe->text();
        if (ui.lineEdit_eingabe->hasSelectedText())
            text.remove(ui.lineEdit_eingabe->selectedText(), Qt::CaseSensitive);
        ui.lineEdit_eingabe->setText(text + key->text());
    } else if (name == QLatin1String("label_eingabe_clear")) {
        QString text = ui.lineEdit_eingabe->text();
        text.chop(1);
        ui.lineEdit_eingabe->setText(text);
    } else if (name == QLatin1String("label_eingabe_apply")) {
        // Without a known field, Apply does nothing; otherwise the typed text is kept on this
        // field's page label, from which the overview later reads it.
        if (field < 0)
            return;
        (ui.*kEntryFields[field].entry)->setText(ui.lineEdit_eingabe->text());
        if (field + 1 < int(kEntryFields.size())) {
            const EntryField& next = kEntryFields[field + 1];
            const TrainDataIntern intern = trainData ? trainData->intern : TrainDataIntern();
            // Each next field is preset from the stored train data, not from what was typed
            // earlier.
            AskForField(next.typ, tr(next.title), QString("%1").arg(intern.*next.value));
        } else {
            // The overview follows the last field, the mass.
            ShowOverview();
        }
    } else if (name == QLatin1String("label_eingabe_back")) {
        // From the first field, Back returns to the brake-type page; from later fields, it reopens
        // the previous field with its typed text.
        if (field == 0) {
            ui.stackedWidget_right->setCurrentIndex(3);
        } else if (field > 0) {
            const EntryField& earlier = kEntryFields[field - 1];
            AskForField(earlier.typ, tr(earlier.title), (ui.*earlier.entry)->text());
        }
    } else if (name == QLatin1String("label_eingabe_cancel")) {
        // Cancel goes to the main menu page only while a field is known.
        if (field >= 0)
            ui.stackedWidget_right->setCurrentIndex(2);
    } else if (name == QLatin1String("label_eingabe_apply_2")) {
        // A press from the program reaches the handler even while the key is disabled.
        if (key->isEnabled())
            ConfirmTrainData();
    } else if (name == QLatin1String("label_zugdaten_wiederholen")) {
        ui.stackedWidget_right->setCurrentIndex(3);
    } else if (name == QLatin1String("label_zugdaten_aendern")) {
        ui.stackedWidget_right->setCurrentIndex(9);
        // A brake-table list with fewer than two rows gets the timeout message.
        if (ui.listWidget_BRH->count() < 2)
            ui.label_BRH_message->setText("Keine BRH-Daten\nTimeout");
    } else if (name == QLatin1String("label_BRH_apply")) {
        TakeBrakeTableRow(false);
    } else if (name == QLatin1String("label_BRH_allapply")) {
        TakeBrakeTableRow(true);
    }
}

// Five texts in the order of the overview labels; the brake type contributes only its first
// character.
QStringList WidgetMFA_Railjet::OverviewTexts() const
{
    return {ui.label_bremsart_2->text().left(1), ui.label_bremsprozent_2->text(), ui.label_zuglaenge_2->text(),
            ui.label_vmax_2->text(), ui.label_zugmasse->text()};
}

void WidgetMFA_Railjet::ShowOverview()
{
    // The typed values appear at once. The confirmed values stay blank and the confirm key stays
    // disabled until OnTimerPZBApply fires pzbApplyWaitMs later.
    ui.stackedWidget_right->setCurrentIndex(6);
    LabelRailjet* const values[] = {ui.label_werte_bremsart, ui.label_werte_bremsprozent, ui.label_werte_zuglaenge,
                                    ui.label_werte_vmax, ui.label_werte_zugmasse};
    for (LabelRailjet* value : values) {
        value->setFont(ledFont);
        value->setText(QString());
    }
    LabelRailjet* const inputs[] = {ui.label_eingabe_bremsart, ui.label_eingabe_bremsprozent,
                                    ui.label_eingabe_zuglaenge, ui.label_eingabe_vmax, ui.label_eingabe_zugmasse};
    const QStringList texts = OverviewTexts();
    for (int i = 0; i < texts.size(); ++i)
        inputs[i]->setText(texts[i]);
    ui.label_eingabe_apply_2->setEnabled(false);
    QTimer::singleShot(pzbApplyWaitMs, this, &WidgetMFA_Railjet::OnTimerPZBApply);
}

// Copies the same texts into the value labels and enables confirming; ConfirmTrainData reads only
// these value labels.
void WidgetMFA_Railjet::OnTimerPZBApply()
{
    LabelRailjet* const values[] = {ui.label_werte_bremsart, ui.label_werte_bremsprozent, ui.label_werte_zuglaenge,
                                    ui.label_werte_vmax, ui.label_werte_zugmasse};
    const QStringList texts = OverviewTexts();
    for (int i = 0; i < texts.size(); ++i)
        values[i]->setText(texts[i]);
    ui.label_eingabe_apply_2->setEnabled(true);
}

// Checks the shown values against the configuration's brake table; only accepted values
// reach the train data and the simulator.
void WidgetMFA_Railjet::ConfirmTrainData()
{
    // The brake type is read back as a number from its one-character overview text.
    const int type = NumberOf(ui.label_werte_bremsart->text());
    // Without a loco record the table is empty, so after the early return below locoData is
    // non-null for the rest of this method.
    brhRows = locoData ? locoData->FilterBrakeTable(type) : QVector<BrakeTableRow>();
    ui.listWidget_BRH->clear();
    if (brhRows.isEmpty()) {
        ui.stackedWidget_right->setCurrentIndex(7);
        ui.label_msg3->setText("Keine verbindung zur Lok\nTimeout");
        return;
    }
    // The first and last rows give the accepted range, so the table must come sorted by
    // brakeHundredths. For example, rows running from 50 to 200 accept any percentage from 50 to
    // 200 inclusive.
    const int lowest = brhRows.first().brakeHundredths;
    const int highest = brhRows.last().brakeHundredths;
    for (const BrakeTableRow& row : qAsConst(brhRows))
        ui.listWidget_BRH->addItem(QString("%1 - %2 -> %3").arg(row.bhFrom).arg(row.bhTo).arg(row.brakeHundredths));

    const int percentage = NumberOf(ui.label_werte_bremsprozent->text());
    if (percentage < lowest || percentage > highest) {
        ui.stackedWidget_right->setCurrentIndex(7);
        ui.label_msg3->setText("Eingabe nicht akzeptiert\nTimeout");
        return;
    }
    // The table gives the speed limit for this percentage and type; a Vmax above it is refused,
    // and one equal to it is accepted.
    const int limit = locoData->LookupBrakeTable(percentage, type);
    const int maxSpeed = NumberOf(ui.label_werte_vmax->text());
    if (maxSpeed > limit) {
        ui.stackedWidget_right->setCurrentIndex(7);
        ui.label_msg3->setText("Eingabe nicht akzeptiert\nTimeout\nVmax zu gross");
        return;
    }

    // The message stays until PZB_wach reads 1 in UpdateValues, or until a cleanup removes it
    // after 60 simulator seconds.
    AddMessage(QString::fromUtf8(EntryLimitedMessage), 1);
    ShowPages(0, 0);
    QTimer::singleShot(messageCleanupWaitMs, this, SLOT(OnUdpateMessageDeleteItem()));

    if (trainData) {
        TrainDataIntern& intern = trainData->intern;
        intern.brakeType = type;
        intern.brakePercentage = percentage;
        intern.trainLength = NumberOf(ui.label_werte_zuglaenge->text());
        intern.maxSpeed = maxSpeed;
        intern.trainMass = NumberOf(ui.label_werte_zugmasse->text());
    }
    // Controller 102 gets 1 at 65 % or below and 0 above: 65 writes 1, 66 writes 0.
    emit sigWriteControllerValue(102, percentage <= 65 ? 1.0f : 0.0f);
    // Brake types 2, 4 and 9 map to categories 3, 2 and 1; any other type writes no category.
    const float category = type == 2 ? 3.0f : type == 4 ? 2.0f : type == 9 ? 1.0f : 0.0f;
    // Without a controller for the train category there is nothing to write it to.
    if (category != 0.0f && locoData->Zugart.CtrlID != -1)
        emit sigWriteControllerValue(locoData->Zugart.CtrlID, category);
}

void WidgetMFA_Railjet::TakeBrakeTableRow(bool all)
{
    // The selected row's fixed percentage; with no row selected, it is 0.
    const QString percentage = QString("%1").arg(BrakeTableRowSetting(ui.listWidget_BRH->currentRow()));
    ui.label_bremsprozent_2->setText(percentage);
    ui.lineEdit_eingabe->setText(percentage);
    if (all) {
        // Taking all sets the typ to the last field and shows the overview page, whose labels are
        // not refilled here.
        ui.label_eingabe_title->setProperty(kTypProperty, QStringLiteral("zugmasse"));
        ui.stackedWidget_right->setCurrentIndex(6);
    } else {
        // Taking one row sets the typ to the brake percentage, so the simulated Apply stores the
        // value and moves on to the train length.
        ui.label_eingabe_title->setProperty(kTypProperty, QStringLiteral("brems%"));
        ui.stackedWidget_right->setCurrentIndex(5);
        // As if the driver pressed it: the value goes in as brake percentage.
        ui.label_eingabe_apply->mousePressEvent(nullptr);
    }
}
