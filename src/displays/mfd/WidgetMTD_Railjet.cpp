/*
 * Drives a Railjet-style cab display: it builds its pages from a form, reserves room for texts
 * that arrive later, and on each display update fills clocks, lamps, bars, status lines and energy
 * counters from the train data and every configured controller slot of the loco. UpdateDisplay
 * calls UpdateValues, which sends each slot to MainDataStep in menu state 1 and to ChainStep
 * otherwise, collecting the status line in a local LabelStyle that ChainStep reaches through
 * statusStyle and that is written once after the loop. Ten soft keys are captioned by
 * SetButtonCaptions and routed by HandleMenuButton, which moves menuState and the stacked page
 * together; menuState then picks which page's copy of a clock, lamp or counter each update writes.
 * Lamp writes go through UpdateLampLabel, which finds the current page's copy by name suffix and
 * skips unchanged content. One-shot timers set release flags that later Hauptschalter and
 * StromabnehmerStatus updates read to choose the second lamp's picture.
 */
#include "WidgetMTD_Railjet.h"

#include "AppSettings.h"
#include "CabFaces.h"
#include "CabForm.h"
#include "CabPalette.h"
#include "Clock.h"
#include "InstrumentMath.h"
#include "LabelLooks.h"
#include "LocoData.h"
#include "MtdLogging.h"
#include "NotFollowingVeil.h"
#include "ScreenInfo.h"
#include "TrainData.h"
#include "ValueBar.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>

#include <cmath>
#include <limits>

// Registers the compiled icon resources; the constructor calls it first so that the ":/icons/..."
// paths loaded by SystemPixmap, Picture and the load page already resolve.
static void InitRailjetMtdIcons() { Q_INIT_RESOURCE(railjet_mtd_icons); }

namespace {
// OnBlue and OnYellow are the "on" cells of SetStateLabel's styles 1 and 2, OffLightBlue the "off"
// cell of style 2, ModeColour the cell of a function prompt and of a train number with an active
// mode, FunctionOn the cell of a mode state label that is on.
const QColor OnBlue(2, 0, 208);
const QColor OnYellow(255, 255, 1);
const QColor OffLightBlue(191, 202, 255);
const QColor ModeColour(84, 255, 255);
const QColor FunctionOn(24, 0, 127);
// The heating key's caption while the heating choice is open: the style sheets' "gray".
const QColor HeatingKeyChosen(128, 128, 128);
// Shown in label_status3 only while system 1 is chosen, and measured from the start by
// ReserveLiveTexts; the escapes are UTF-8 bytes, so every use reads it with QString::fromUtf8.
const char* const MirrorNotice =
    "Im Bereich der DB AG ist die Bet\303\244tigung der Au\303\237enspiegel nur bei\nv <5 km/h freigegeben.";
// The letter of the air brake in the fifth lamp of the main page, at its own pixel size; the
// widest of the three letters stands for them.
const LabelLooks::Look BrakeLetter = LabelLooks::FixedPixels("G", 40);
// The forced-braking line, in pixels before the screen's DPI ratio.
const LabelLooks::Look ForcedBrake = LabelLooks::Pixels("PZB - Zwangsbremsung", 20);
// The side column's live texts, written by the value update and reserved from the start.
const char* const EbPrefix = "EB+";
// EB and Railjet prefixes are joined when both are on; the wash prefix replaces both
// (UpdateValues).
const char* const RailjetPrefix = "Railjet+";
const char* const WashPrefix = "Waschfahrt+";
// No separator is added: the prefixes end in "+", so EB and Railjet on with number 12345 give
// "EB+Railjet+Zug 12345", and no mode gives "Zug 12345".
QString TrainNumberText(const QString& mode, const QString& number) { return mode + QStringLiteral("Zug ") + number; }
// Rounds to whole units with no decimals: 12.6 becomes "13 kWh".
QString EnergyText(double kilowattHours) { return QString::number(kilowattHours, 'f', 0) + QStringLiteral(" kWh"); }
// The speed is shown only while the function is active; otherwise the fixed "aus" text.
QString AfbText(bool active, int speed)
{
    return active ? QString("AFB: %1 km/h").arg(speed) : QStringLiteral("AFB: aus");
}
// The first lamp: the subscriber count as the form writes it, then as the value update does.
const LabelLooks::Look SubscribersAtStart = LabelLooks::Text(QStringLiteral("Teilnehmer\n8"));
// Rich text with the count on a white cell; ChainStep switches label_LM1 to rich text before
// writing it, and ReserveLiveTexts measures it with 88 as the widest two-digit count.
QString SubscribersText(int count)
{
    return QString("<html><head / ><body><p align = \"center\"><span style=\" font-size:12pt;\">Teilnehmer</span>"
                   "</p><p align=\"center\"><span style=\" font-size:12pt; background-color:#ffffff;color:black;\">"
                   "&nbsp;&nbsp;&nbsp; %1 &nbsp;&nbsp;&nbsp;</span></p></body></html>")
        .arg(count);
}

// Matches by controller id, not by slot address: an unconfigured slot (id -1) never matches, not
// even itself, so ChainStep's branches that use this ignore unconfigured slots.
bool ByController(const VControllerBase* slot, const VControllerBase& named)
{
    return slot->CtrlID != -1 && slot->CtrlID == named.CtrlID;
}

// An unconfigured slot shows its standard value instead of a live one.
float ValueOrStandard(const VControllerBase* slot) { return slot->CtrlID == -1 ? slot->CtrlSTD : slot->CtrlValue; }

// Only the background role is changed; the text colour is left as the palette has it.
void SetWindowBrush(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::All, widget->backgroundRole(), colour);
    widget->setPalette(palette);
}

// A light background that stays so by night, with black text: the page's night palette,
// which the text would otherwise take, writes white.
void SetLightLook(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::All, widget->backgroundRole(), colour);
    palette.setBrush(QPalette::All, widget->foregroundRole(), QColor(Qt::black));
    // Called on every update for the train numbers: writing only a changed palette avoids a
    // repaint each tick.
    if (widget->palette() != palette)
        widget->setPalette(palette);
}
}

// Order matters here: the form is set up before any ui member is touched, fonts are scaled before
// ReserveLiveTexts measures with them, and the layouts are settled last, after every reserved
// minimum is in place.
WidgetMTD_Railjet::WidgetMTD_Railjet(AppSettings* settings, int formVariant, QWidget* parent, Qt::WindowFlags flags)
    : WidgetMTD(settings, formVariant, parent, flags)
{
    InitRailjetMtdIcons();
    // The first call only starts the clock and returns -1, which UpdateEnergy treats as "add
    // nothing"; each later call returns the milliseconds since the previous call and restarts the
    // count.
    energyElapsed = [this]() -> qint64 {
        if (!energyClock.isValid()) {
            energyClock.start();
            return -1;
        }
        return energyClock.restart();
    };

    // The form is built into the main page widget, so every ui member lives below that page.
    ui.setupUi(GetPageWidget(PageMain));
    CabFaces::Adopt(this);
    ShowEnergyColours();
    // The form's own minimum is below what its pages need; held at that, the frame could
    // squeeze them until their widgets overlap.
    ui.verticalLayout->setSizeConstraint(QLayout::SetMinimumSize);
    if (settings)
        restoreGeometry(settings->GetWindowGeometry(windowTitle()));
    // Taken before any night toggle, so it holds the form's own day colour; ToggleDayNight,
    // SetLabel and SetStateLabel's style 1 rely on it.
    dayBackground = ui.stackedWidget->palette().color(ui.stackedWidget->backgroundRole());
    ui.stackedWidget->setCurrentIndex(0);
    // The same pattern that the captions of menu state 0 give at the later SetButtonCaptions call:
    // keys 1, 5 and 9 inactive.
    SetButtonsActive(false, true, true, true, false, true, true, true, false, true);

    // The four effort bars share a 0–100 kN scale with a visible marker; ChainStep moves the
    // marker from Zugkraftvorwahl and the value from Beschleunigungsmesser.
    for (ValueBar* bar : {ui.valueBarFM1, ui.valueBarFM2, ui.valueBarFM3, ui.valueBarFM4}) {
        bar->setMarkerVisible(true);
        bar->setMarkerSide(1);
        bar->setMarkerShape(1);
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setTickSteps(5, 10);
        bar->setUnit("kN");
    }
    struct BarSetup
    {
        ValueBar* bar;
        int lo, hi, minor, major;
        const char* unit;
    };
    // Voltage 10–30 kV, primary current 0–700 A and train heating current 0–1000 A, each with
    // minor and major tick steps and no marker.
    for (const BarSetup& b : {BarSetup{ui.valueBar_spannung, 10, 30, 1, 5, "kV"},
                              BarSetup{ui.valueBar_primaerstrom, 0, 700, 50, 100, "A"},
                              BarSetup{ui.valueBar_zugheizungstrom, 0, 1000, 50, 250, "A"}}) {
        b.bar->setMarkerVisible(false);
        b.bar->setRange(b.lo, b.hi);
        b.bar->setValue(0);
        b.bar->setTickSteps(b.minor, b.major);
        b.bar->setUnit(b.unit);
    }

    // The country's picture keeps the size it is first drawn at, before any layout: drawn at
    // its label's present size it would make the label ask for that size plus its frame at
    // the next layout, and the column would grow with every country chosen.
    systemIconSize = ui.label_system_icon->size();
    for (QLabel* icon : {ui.label_system_icon, ui.label_system_icon_2, ui.label_system_icon_3})
        icon->setPixmap(SystemPixmap(systemIndex, systemIconSize));

    QFont windowFont = font();
    ScaleFont(windowFont);
    setFont(windowFont);
    QFont lampFont = ui.label_LM1->font();
    ScaleFont(lampFont);
    for (QLabel* lamp : {ui.label_LM1, ui.label_LM2, ui.label_LM3, ui.label_LM4, ui.label_LM5, ui.label_LM6,
                         ui.label_LM7, ui.label_LM1_2, ui.label_LM2_2, ui.label_LM3_2, ui.label_LM4_2,
                         ui.label_LM5_2, ui.label_LM6_2, ui.label_LM7_2})
        lamp->setFont(lampFont);

    // Measured after the fonts above are scaled, so the reserved room fits the fonts actually
    // drawn.
    ReserveLiveTexts();

    // The status cell's form colour, used as the neutral cell for the status lines, the train
    // numbers and the unchosen heating voltage.
    savedBackground = ui.label_status1->palette().color(ui.label_status1->backgroundRole());
    // The form's text of the function status line is kept aside and shown only as the prompt of
    // function key 1.
    functionPrompt = ui.label_status_funktion->text();
    ui.label_status_funktion->setText(QString());

    // The train number comes from the bridge: never rich text.
    for (QLabel* number : {ui.label_Zugnummer, ui.label_Zugnummer_2, ui.label_Zugnummer_3})
        number->setTextFormat(Qt::PlainText);

    // Every lamp label of the form, found once instead of on every write.
    QWidget* root = ui.stackedWidget->parentWidget();
    // Keys are object names such as "label_LM2" or "label_LM2_7"; UpdateLampLabel looks up the
    // current page's copy here.
    for (QLabel* label : root->findChildren<QLabel*>())
        if (label->objectName().startsWith(QLatin1String("label_LM")))
            lampsByName.insert(label->objectName(), label);

    // Written through UpdateLampLabel so that lampShown already records this text for the first
    // lamp.
    UpdateLampLabel(ui.label_LM1, SubscribersAtStart.text, QPixmap());
    SetButtonCaptions("", "W", "U/I-\nPrim", "Status", "", "Brems\nprobe", "SPUS\naus", "Ein-\ngabe", "",
                      "Funk-\ntionen");
    // With display startup enabled the screen starts black and the Batteriespannung slot brings it
    // up (ChainStep).
    SetPage(settings && settings->GetDisplaysStartup() ? PageBlack : PageMain);
    UpdateSystemPage();
    UpdateHeatingVoltage();
    // Every page measured as it will show, so that the window's minimum holds them all from
    // the start and no page makes the window grow at its first showing.
    CabForm::SettleLayouts(this);
}

WidgetMTD_Railjet::~WidgetMTD_Railjet() = default;

// Each label gets a minimum that fits the widest and tallest of the texts it will show; nothing
// here changes a label's text.
void WidgetMTD_Railjet::ReserveLiveTexts()
{
    // The form's placeholders are shorter or lower than what the clock, the value update and
    // the lamps write later. Measured with the fonts in use (scaled by the screen), the
    // labels keep room for those texts, so that the window's minimum already holds them and
    // neither a cut text nor a jumping page shows when they arrive.
    const QStringList dates = ClockTexts(QStringLiteral("ddd, dd.MM.yy"));
    const QStringList times = ClockTexts(QStringLiteral("hh:mm:ss"));
    for (QLabel* date : {ui.label_DateTime, ui.label_DateTime_2, ui.label_DateTime_3, ui.label_DateTime_4,
                         ui.label_DateTime_5, ui.label_DateTime_6, ui.label_DateTime_7})
        ReserveTexts(date, dates);
    for (QLabel* time : {ui.label_clock, ui.label_clock_2, ui.label_clock_3, ui.label_clock_4, ui.label_clock_5,
                         ui.label_clock_6, ui.label_clock_7})
        ReserveTexts(time, times);
    // Up to five digits of train number and of energy, behind the longest mode prefixes.
    for (QLabel* number : {ui.label_Zugnummer, ui.label_Zugnummer_2, ui.label_Zugnummer_3})
        ReserveTexts(number, {TrainNumberText(QString(EbPrefix) + RailjetPrefix, QStringLiteral("00000")),
                              TrainNumberText(WashPrefix, QStringLiteral("00000"))});
    // Five digits, as the widest energy count a label reserves for.
    for (QLabel* energy : {ui.label_powerVerbrauch, ui.label_powerVerbrauch_2, ui.label_powerVerbrauch_3,
                           ui.label_powerBack, ui.label_powerBack_2, ui.label_powerBack_3})
        ReserveTexts(energy, {EnergyText(88888)});
    // A three-digit speed while active and the "aus" text while inactive: the label holds
    // whichever is wider.
    for (QLabel* afb : {ui.label_afb_speed, ui.label_afb_speed_2, ui.label_afb_speed_3})
        ReserveTexts(afb, {AfbText(true, 888), AfbText(false, 0)});
    ReserveTexts(ui.label_status3, {QString::fromUtf8(MirrorNotice)});

    // The forced-braking line, as the value update styles it.
    LabelLooks{ForcedBrake}.Reserve({ui.label_status1, ui.label_status1_2});

    // The lamp rows: the subscriber count in the first lamp (up to two digits), the brake
    // letter in the fifth (on the main page at its own pixel size, elsewhere in the lamp's
    // font); every lamp of a row as tall as the tallest. A lamp that shows pictures (the
    // second, fourth and fifth) is at least as wide as that height: its pictures are drawn
    // into that square (LampPictureSize).
    LabelLooks first{SubscribersAtStart, LabelLooks::Rich(SubscribersText(88))};
    LabelLooks fifthMain{BrakeLetter};
    LabelLooks fifth{LabelLooks::Text(BrakeLetter.text)};
    for (LabelLooks* captions : {&first, &fifthMain, &fifth})
        captions->AsCaptions();
    struct LampRow
    {
        QLabel* lamps[7];
        const LabelLooks* fifth;
    };
    const LampRow rows[] = {
        {{ui.label_LM1, ui.label_LM2, ui.label_LM3, ui.label_LM4, ui.label_LM5, ui.label_LM6, ui.label_LM7},
         &fifthMain},
        {{ui.label_LM1_2, ui.label_LM2_2, ui.label_LM3_2, ui.label_LM4_2, ui.label_LM5_2, ui.label_LM6_2,
          ui.label_LM7_2},
         &fifth},
        {{ui.label_LM1_7, ui.label_LM2_7, ui.label_LM3_7, ui.label_LM4_7, ui.label_LM5_7, ui.label_LM6_7,
          ui.label_LM7_7},
         &fifth}};
    for (const LampRow& row : rows) {
        first.Reserve(row.lamps[0], Qt::Horizontal);
        row.fifth->Reserve(row.lamps[4], Qt::Horizontal);
        // The row height is the taller of the first lamp's subscriber texts and the fifth lamp's
        // brake letter; every lamp of the row then gets at least that height.
        const int height = qMax(first.Largest(row.lamps[0]).height(), row.fifth->Largest(row.lamps[4]).height());
        for (QLabel* lamp : row.lamps)
            lamp->setMinimumHeight(qMax(lamp->minimumHeight(), height));
        for (QLabel* lamp : {row.lamps[1], row.lamps[3], row.lamps[4]})
            lamp->setMinimumWidth(qMax(lamp->minimumWidth(), height));
    }

    // The bars keep their lowest scale number above their captions, and from the start the
    // width that a bar takes for its caption once it is first shown: a bar on a page not yet
    // shown would otherwise widen it at its first showing, and the window would grow.
    for (ValueBar* bar : {ui.valueBarFM1, ui.valueBarFM2, ui.valueBarFM3, ui.valueBarFM4, ui.valueBar_spannung,
                          ui.valueBar_primaerstrom, ui.valueBar_zugheizungstrom}) {
        // Height for the whole scale, width for the caption plus four margins.
        bar->setMinimumHeight(bar->minimumHeightForScale());
        bar->setMinimumWidth(qMax(bar->minimumWidth(), bar->captionLabel()->width() + 4 * bar->margin()));
    }
}

// These one-shot slots only set release flags; the next Hauptschalter or StromabnehmerStatus
// update in ChainStep reads them to change the second lamp's picture.
void WidgetMTD_Railjet::OnTimerHauptschalterFrei() { mainSwitchReleased = true; }
void WidgetMTD_Railjet::OnTimerStromabnehmerFrei() { pantographReleased = true; }
void WidgetMTD_Railjet::OnTimerTraktionFrei() { tractionReleased = true; }
// Ends the load page seven seconds after ChainStep showed it.
void WidgetMTD_Railjet::OnTimerSimulationStartup() { SetPage(PageMain); }

// Styles a status line: an empty text takes the page's day or night background so the cell blends
// in, and a non-empty text gets a foreground that CabPalette::ReadableText adjusts to the cell.
void WidgetMTD_Railjet::SetLabel(QLabel* label, const QString& text, QColor background, QColor foreground,
                                 int fontSize)
{
    if (!label)
        return;
    QPalette palette = label->palette();
    QFont font = label->font();
    font.setPixelSize(ScreenInfo::ScaledFontSize(fontSize));
    const QColor cell = text.isEmpty() ? (isDay ? dayBackground : nightBackground) : background;
    palette.setBrush(QPalette::All, label->backgroundRole(), cell);
    palette.setBrush(QPalette::All, label->foregroundRole(),
                     text.isEmpty() ? foreground : CabPalette::ReadableText(cell, foreground));
    // The status line is styled on every update: only a change is written (and repainted).
    if (label->font() != font)
        label->setFont(font);
    if (label->palette() != palette)
        label->setPalette(palette);
    if (label->text() != text)
        label->setText(text);
    // Without auto-fill the label would not paint its palette background.
    label->setAutoFillBackground(true);
}

// The tenth caption belongs to the key labelled 0; a key is made active only when its caption is
// non-empty.
void WidgetMTD_Railjet::SetButtonCaptions(QString c1, QString c2, QString c3, QString c4, QString c5, QString c6,
                                          QString c7, QString c8, QString c9, QString c0)
{
    const QString texts[10] = {c1, c2, c3, c4, c5, c6, c7, c8, c9, c0};
    QLabel* const labels[10] = {ui.label_button1, ui.label_button2, ui.label_button3, ui.label_button4,
                                ui.label_button5, ui.label_button6, ui.label_button7, ui.label_button8,
                                ui.label_button9, ui.label_button0};
    for (int i = 0; i < 10; ++i)
        labels[i]->setText(texts[i]);
    SetButtonsActive(!c1.isEmpty(), !c2.isEmpty(), !c3.isEmpty(), !c4.isEmpty(), !c5.isEmpty(), !c6.isEmpty(),
                     !c7.isEmpty(), !c8.isEmpty(), !c9.isEmpty(), !c0.isEmpty());
}

// The caller passes the main page's lamp; the current page index picks its copy: index 0 uses the
// name as is, index i adds "_" and i+1, so on index 6 label_LM2 becomes label_LM2_7. A page
// without that copy gets nothing written.
void WidgetMTD_Railjet::UpdateLampLabel(QLabel* label, QString text, QPixmap picture)
{
    if (!label)
        return;
    const int index = ui.stackedWidget->currentIndex();
    const QString suffix = index == 0 ? QString() : QString("_%1").arg(index + 1);
    QLabel* target = lampsByName.value(label->objectName() + suffix);
    if (!target)
        return;
    qCDebug(mtdDebug) << "DoUpdate Label Objectname: " << target->objectName();
    // Text entries are cached with key 0; a picture is identified by its cache key, so the same
    // pixmap object twice is skipped.
    const qint64 pictureKey = text.isEmpty() ? picture.cacheKey() : 0;
    auto shown = lampShown.find(target);
    if (shown != lampShown.end() && shown->text == text && shown->picture == pictureKey)
        return;
    if (text.isEmpty()) {
        // A null picture clears the lamp; otherwise it is scaled into the square that
        // LampPictureSize derives from the reserved room.
        const QPixmap scaled = picture.isNull() ? QPixmap()
                                                : picture.scaled(LampPictureSize(target), Qt::KeepAspectRatio,
                                                                 Qt::FastTransformation);
        target->setText(QString());
        target->setPixmap(scaled);
    } else {
        target->setPixmap(QPixmap());
        target->setText(text);
    }
    lampShown.insert(target, {text, pictureKey});
}

// Side is the minimum height less the vertical margins, then bounded by the minimum size less all
// margins, and never below 1×1. With minimum 40×30 and 5-pixel margins all round, (30,30) bounded
// by (20,30) gives 20×30.
QSize WidgetMTD_Railjet::LampPictureSize(const QLabel* lamp)
{
    // The room the row reserves (ReserveLiveTexts), not the lamp's present size: a picture as
    // large as its lamp makes the lamp ask for that much at the next layout, and after a page
    // and back the rows would have grown by a few pixels and pushed the keys down.
    const QMargins margins = lamp->contentsMargins() + QMargins(lamp->margin(), lamp->margin(), lamp->margin(),
                                                                lamp->margin());
    const int side = lamp->minimumHeight() - margins.top() - margins.bottom();
    return QSize(side, side).boundedTo(lamp->minimumSize().shrunkBy(margins)).expandedTo(QSize(1, 1));
}

// Style 1 is blue with white text when on and the day background with black when off; style 2 is
// yellow or light blue, both with black. Any other style keeps the label's own palette for both
// states, so only the text changes.
void WidgetMTD_Railjet::SetStateLabel(QLabel* label, QString text, bool on, int style)
{
    if (!label)
        return;
    QPalette onPalette = label->palette();
    QPalette offPalette = label->palette();
    if (style == 1) {
        onPalette.setBrush(QPalette::All, label->backgroundRole(), OnBlue);
        onPalette.setBrush(QPalette::All, label->foregroundRole(), QColor(Qt::white));
        offPalette.setBrush(QPalette::All, label->backgroundRole(),
                            QColor(dayBackground.red(), dayBackground.green(), dayBackground.blue()));
        offPalette.setBrush(QPalette::All, label->foregroundRole(), QColor(Qt::black));
    } else if (style == 2) {
        onPalette.setBrush(QPalette::All, QPalette::Window, OnYellow);
        onPalette.setBrush(QPalette::All, QPalette::WindowText, QColor(Qt::black));
        offPalette.setBrush(QPalette::All, QPalette::Window, OffLightBlue);
        offPalette.setBrush(QPalette::All, QPalette::WindowText, QColor(Qt::black));
    }
    label->setAutoFillBackground(true);
    const QPalette& wanted = on ? onPalette : offPalette;
    if (label->palette() != wanted)
        label->setPalette(wanted);
    label->setText(text);
}

// Indexes 0 to 3 select the four country pictures; any other index gives a null pixmap. An invalid
// or zero-height size returns the picture unscaled.
QPixmap WidgetMTD_Railjet::SystemPixmap(int index, QSize size) const
{
    static const char* const Names[4] = {":/icons/sys_obb_std", ":/icons/sys_db_std", ":/icons/sys_mav_std",
                                         ":/icons/sys_gysev"};
    if (index < 0 || index > 3)
        return QPixmap();
    const QPixmap picture(QString::fromLatin1(Names[index]));
    if (!size.isValid() || size.height() == 0 || picture.isNull())
        return picture;
    // The width works out to the given width up to truncation (50×20 gives 20 × 2.5 = 50); the
    // picture is then fitted into that box keeping its aspect ratio.
    const int width = int(std::trunc(size.height() * (double(size.width()) / size.height())));
    const QPixmap scaled = picture.scaled(width, size.height(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    qCDebug(mtdDebug) << "Pixmap NewSize: " << scaled.size();
    return scaled;
}

// The last index drawn is kept as a string in the "land" property; an absent property reads as 0,
// so a first request for index 0 returns here without drawing.
void WidgetMTD_Railjet::ApplySystemIcons(int index)
{
    const int shown = ui.label_system_icon->property("land").toInt();
    if (shown == index)
        return;
    ui.label_system_icon->setProperty("land", QString::number(index));
    // The property is recorded before this check, so without train data the same index is later
    // skipped as already shown.
    if (!trainData)
        return;
    // Draws the index held in train data; both callers store it there just before calling.
    for (QLabel* icon : {ui.label_system_icon, ui.label_system_icon_2, ui.label_system_icon_3})
        icon->setPixmap(SystemPixmap(trainData->intern.systemIndex, systemIconSize));
}

// The status line is cleared and given back its saved cell first; only system 1 then writes the
// notice. Focusing the country's key marks it as the current choice.
void WidgetMTD_Railjet::UpdateSystemPage()
{
    ui.label_status3->setText(QString());
    SetWindowBrush(ui.label_status3, savedBackground);
    switch (systemIndex) {
    case 0:
        ui.pushButton_sys_obb->setFocus(Qt::OtherFocusReason);
        ui.label_sys_land->setText(QString::fromUtf8("\303\226BB"));
        ui.label_status3->setStyleSheet(QString());
        break;
    case 1:
        ui.pushButton_sys_db->setFocus(Qt::OtherFocusReason);
        ui.label_sys_land->setText(QStringLiteral("DB"));
        ui.label_status3->setStyleSheet(QStringLiteral("background-color: yellow;"));
        ui.label_status3->setText(QString::fromUtf8(MirrorNotice));
        break;
    case 2:
        ui.pushButton_sys_mav->setFocus(Qt::OtherFocusReason);
        ui.label_sys_land->setText(QStringLiteral("MAV"));
        break;
    case 3:
        ui.pushButton_sys_cysev->setFocus(Qt::OtherFocusReason);
        ui.label_sys_land->setText(QStringLiteral("CYSEV"));
        break;
    default:
        break;
    }
}

// The chosen voltage is greyed and the other shows the saved cell; any value other than 1000
// counts as 1500.
void WidgetMTD_Railjet::UpdateHeatingVoltage()
{
    const bool low = heatingVoltage == 1000;
    SetLightLook(ui.label_zugheizung_1000, low ? QColor(Qt::gray) : savedBackground);
    SetLightLook(ui.label_zugheizung_1500, low ? savedBackground : QColor(Qt::gray));
    ui.label_zugheizung->setText(low ? QStringLiteral("1000V") : QStringLiteral("1500V"));
}

// Day to night always switches; night to day only when the stacked widget already carries the
// night background, which it does after a switch to night because both widgets get the same
// palette below.
void WidgetMTD_Railjet::ToggleDayNight()
{
    QWidget* page = GetPageWidget(PageMain);
    QPalette palette = page->palette();
    if (isDay) {
        palette.setBrush(QPalette::All, QPalette::Window, nightBackground);
        palette.setBrush(QPalette::All, QPalette::WindowText, QColor(Qt::white));
        isDay = false;
    } else if (ui.stackedWidget->palette().color(ui.stackedWidget->backgroundRole()) == nightBackground) {
        palette.setBrush(QPalette::All, QPalette::Window, dayBackground);
        palette.setBrush(QPalette::All, QPalette::WindowText, QColor(Qt::black));
        isDay = true;
    }
    page->setAutoFillBackground(true);
    page->setPalette(palette);
    ui.stackedWidget->setPalette(palette);
    // The heating key and the energy counters depend on isDay, so both are redrawn after the
    // switch.
    ShowHeatingKey();
    ShowEnergyColours();
}

QColor WidgetMTD_Railjet::ScreenText() const { return isDay ? QColor(Qt::black) : QColor(Qt::white); }

void WidgetMTD_Railjet::ShowHeatingKey()
{
    // Grey while the heating choice is open, with a text that reads on it in the mode shown;
    // else the screen's own colours, which follow "kont". (A style sheet taken off again left
    // the caption with the text colour of the mode it was set in.)
    QLabel* caption = ui.label_button1;
    // While the choice is open the caption fills a grey cell with a readable text; afterwards an
    // empty palette drops these colours again.
    caption->setAutoFillBackground(choosingHeating);
    caption->setPalette(choosingHeating ? CabPalette::ReadableLabel(HeatingKeyChosen, ScreenText()) : QPalette());
}

void WidgetMTD_Railjet::ShowEnergyColours()
{
    // By night the form's light blue and yellow, which the day grey would swallow (about 1.4:1).
    static const EnergyColours counters = {"color: rgb(0, 70, 140);", "color: rgb(0, 170, 255);",
                                           "color: rgb(90, 83, 2);", "color: rgb(179, 165, 4);"};
    // Each counter kind has a day and a night colour; the base class picks by isDay for the three
    // consumption and three recovery labels.
    WidgetMTD::ShowEnergyColours(counters, isDay,
                                 {ui.label_powerVerbrauch, ui.label_powerVerbrauch_2, ui.label_powerVerbrauch_3},
                                 {ui.label_powerBack, ui.label_powerBack_2, ui.label_powerBack_3});
}

// Each menu state has its own pair of clock labels; states without one (5 and any unknown state)
// write nothing. The system locale decides the day names.
void WidgetMTD_Railjet::UpdateClock(const QDateTime& dateTime)
{
    QLabel* timeLabel = nullptr;
    QLabel* dateLabel = nullptr;
    switch (menuState) {
    case 0: timeLabel = ui.label_clock; dateLabel = ui.label_DateTime; break;
    case 1: timeLabel = ui.label_clock_7; dateLabel = ui.label_DateTime_7; break;
    case 2: timeLabel = ui.label_clock_6; dateLabel = ui.label_DateTime_6; break;
    case 3: timeLabel = ui.label_clock_2; dateLabel = ui.label_DateTime_2; break;
    case 4: timeLabel = ui.label_clock_3; dateLabel = ui.label_DateTime_3; break;
    case 6: timeLabel = ui.label_clock_4; dateLabel = ui.label_DateTime_4; break;
    case 7: timeLabel = ui.label_clock_5; dateLabel = ui.label_DateTime_5; break;
    default: return;
    }
    const QLocale locale = QLocale::system();
    timeLabel->setText(locale.toString(dateTime, QStringLiteral("hh:mm:ss")));
    dateLabel->setText(locale.toString(dateTime, QStringLiteral("ddd, dd.MM.yy")));
}

void WidgetMTD_Railjet::resizeEvent(QResizeEvent* event)
{
    // Apart from the base class's handling this only logs the font and the primary screen's size
    // and ratio.
    WidgetMTD::resizeEvent(event);
    qCDebug(mtdDebug) << Q_FUNC_INFO << "Font Font point size:" << font().pointSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize size = screen->size();
        qCDebug(mtdDebug) << Q_FUNC_INFO << "Display size:" << size << " Ratio: "
                          << (size.height() ? double(size.width()) / size.height() : 0.0);
    }
}

// menuState and the stacked page are set together here; states without a caption set (5, 7 and
// others) keep the captions already shown, and state 7 gets its captions from HandleFunctionKey.
void WidgetMTD_Railjet::ShowMenu(int state, int page)
{
    menuState = state;
    ui.stackedWidget->setCurrentIndex(page);
    switch (state) {
    case 0:
        SetButtonCaptions("", "W", "U/I-\nPrim", "Status", "", "Brems\nprobe", "SPUS\naus", "Ein-\ngabe", "",
                          "Funk-\ntionen");
        break;
    case 1:
    case 2:
        SetButtonCaptions("", "", "", "", "", "", "", "", "", "G");
        break;
    case 3:
        SetButtonCaptions("", "", "Datum\nZeit", "", "Vor-\nheiz.", "Syst.-\nums.", "", "", "", "G");
        break;
    case 4:
        SetButtonCaptions("1", "2", "3", "4", "5", "6", "7", "8", "9", "0");
        break;
    case 6:
        SetButtonCaptions("ZS-\nSpng.", "", "", "", "", "", "", "", "", "");
        break;
    default:
        break;
    }
}

// Toggles between 1000 and 1500 and focuses the newly chosen label; any other stored value becomes
// 1000.
void WidgetMTD_Railjet::FlipHeatingVoltage()
{
    if (heatingVoltage == 1000) {
        heatingVoltage = 1500;
        ui.label_zugheizung_1500->setFocus(Qt::OtherFocusReason);
    } else {
        heatingVoltage = 1000;
        ui.label_zugheizung_1000->setFocus(Qt::OtherFocusReason);
    }
    UpdateHeatingVoltage();
}

// Dispatches on the key's text and the menu state. From state 0, keys 2, 3, 8 and 0 open states 1,
// 2, 3 and 7; from state 3, keys 3 and 6 open states 4 and 6; key 0 from states 1, 2, 3 and 7, or
// C from 4 and 6, returns to state 0.
void WidgetMTD_Railjet::HandleMenuButton(QAbstractButton* key)
{
    if (!key)
        return;
    const QString text = key->text();
    const int s = menuState;
    // Checked apart from the chain below, so in state 7 "kont" also reaches HandleFunctionKey,
    // which matches no mode for it but redraws the mode labels and clears any prompt.
    if (text == QLatin1String("kont"))
        ToggleDayNight();

    if ((text == QLatin1String("0") && (s == 3 || s == 7 || s == 1 || s == 2))
        || (text == QLatin1String("C") && (s == 4 || s == 6))) {
        ShowMenu(0, 0);
        // Leaving confirms nothing; the heating labels no longer hold the choice.
        choosingHeating = false;
        ShowHeatingKey();
    } else if (text == QLatin1String("2") && s == 0) {
        ShowMenu(1, 5);
    } else if (text == QLatin1String("3") && s == 0) {
        ShowMenu(2, 6);
    } else if (text == QLatin1String("8") && s == 0) {
        ShowMenu(3, 1);
    } else if (text == QLatin1String("0") && s == 0) {
        // State 7 is entered without ShowMenu; the empty key makes HandleFunctionKey draw the
        // captions and mode states without changing a mode.
        menuState = 7;
        ui.stackedWidget->setCurrentIndex(4);
        HandleFunctionKey(QString());
    } else if (text == QLatin1String("3") && s == 3) {
        ShowMenu(4, 2);
    } else if (text == QLatin1String("5") && s == 3) {
        // Pre-heating has no function.
    } else if (text == QLatin1String("6") && s == 3) {
        ShowMenu(6, 3);
        UpdateSystemPage();
    } else if ((text == QLatin1String("top") || text == QLatin1String("bottom")) && s == 6) {
        if (choosingHeating) {
            FlipHeatingVoltage();
        } else {
            // "top" steps back and "bottom" forward through the four systems, wrapping: from 0,
            // top gives 3; from 3, bottom gives 0.
            systemIndex = text == QLatin1String("top") ? (systemIndex + 3) % 4 : (systemIndex + 1) % 4;
            UpdateSystemPage();
        }
    } else if (text == QLatin1String("1") && s == 6) {
        // Key 1 opens the heating choice, moving the top and bottom keys from the system list to
        // the voltage; a second press closes it and shows the system page again.
        if (!choosingHeating) {
            choosingHeating = true;
            ShowHeatingKey();
            (heatingVoltage == 1000 ? ui.label_zugheizung_1000 : ui.label_zugheizung_1500)
                ->setFocus(Qt::OtherFocusReason);
            UpdateHeatingVoltage();
        } else {
            choosingHeating = false;
            ShowHeatingKey();
            UpdateSystemPage();
        }
    } else if (text == QLatin1String("E") && s == 6) {
        // Key E confirms: the choice goes into train data and, when the System_Land controller is
        // configured, to the bridge as that controller's value, then the menu returns to state 3.
        menuState = 3;
        choosingHeating = false;
        if (trainData) {
            trainData->intern.systemIndex = systemIndex;
            trainData->intern.extraValue1 = 0;
            trainData->intern.heatingVoltage = heatingVoltage;
            trainData->intern.extraValue2 = 2;
        }
        ui.stackedWidget->setCurrentIndex(1);
        ShowHeatingKey();
        ApplySystemIcons(systemIndex);
        if (locoData && locoData->System_Land.CtrlID != -1)
            emit sigWriteControllerValue(locoData->System_Land.CtrlID, float(systemIndex));
        ShowMenu(3, 1);
    } else if (s == 7) {
        HandleFunctionKey(text);
    }
}

// Each call rebuilds every mode label and the status line from the mode flags; the status text is
// empty unless this key asks for a prompt, so any press clears the previous prompt.
void WidgetMTD_Railjet::HandleFunctionKey(QString key)
{
    // label_oberstrom's current palette serves as the off look; the on look changes only its
    // window and text colours.
    QPalette offPalette = ui.label_oberstrom->palette();
    QPalette onPalette = offPalette;
    onPalette.setBrush(QPalette::All, QPalette::Window, FunctionOn);
    onPalette.setBrush(QPalette::All, QPalette::WindowText, QColor(Qt::white));
    QPalette statusPalette = ui.stackedWidget->palette();
    QString statusText;
    const QString shown = ui.label_status_funktion->text();

    if (key == QLatin1String("1")) {
        if (ebIncrease) {
            ebIncrease = false;
        } else {
            statusPalette.setBrush(QPalette::All, QPalette::Window, ModeColour);
            statusText = functionPrompt;
        }
    } else if (key == QLatin1String("E") && shown.startsWith(QLatin1String("E-Bremse"))) {
        ebIncrease = true;
    } else if (key == QLatin1String("2")) {
        pushMode = !pushMode;
    } else if (key == QLatin1String("3")) {
        railjetMode = !railjetMode;
    } else if (key == QLatin1String("4")) {
        if (washRun) {
            washRun = false;
        } else {
            // Opening the wash prompt also switches off the current limit.
            currentLimit = false;
            statusPalette.setBrush(QPalette::All, QPalette::Window, ModeColour);
            statusText = QStringLiteral("Waschprogramm bitte mit Taste \"E\" best\u00e4tigen.");
        }
    } else if (key == QLatin1String("E") && shown.startsWith(QLatin1String("Waschprogramm"))) {
        washRun = true;
    } else if (key == QLatin1String("5")) {
        loadRun = !loadRun;
    } else if (key == QLatin1String("6")) {
        // The current limit can only be toggled on system 1; elsewhere it is switched off and a
        // notice is shown.
        if (systemIndex == 1) {
            currentLimit = !currentLimit;
        } else {
            currentLimit = false;
            statusPalette.setBrush(QPalette::All, QPalette::Window, ModeColour);
            statusText = QStringLiteral("Diese Funktion wird derzeit nur im Netz der DB verwendet.");
        }
    }

    struct Mode
    {
        bool on;
        const char* name;
        QLabel* state;
    };
    const Mode modes[6] = {{ebIncrease, "EB", ui.label_ebremse_erhoehung},
                           {pushMode, "NBB", ui.label_uic_nachschiebebetrieb},
                           {railjetMode, "Railjet", ui.label_railjetbetrieb},
                           {washRun, "Wasch", ui.label_waschfahrt},
                           {loadRun, "Belade", ui.label_beladefahrt},
                           {currentLimit, "I-Begr.", ui.label_oberstrimbegrenzung}};
    QString captions[6];
    for (int i = 0; i < 6; ++i)
        captions[i] = QString::fromLatin1(modes[i].name) + (modes[i].on ? "\naus" : "\nein");
    SetButtonCaptions(captions[0], captions[1], captions[2], captions[3], captions[4], captions[5], "", "",
                      "Ober-\nstrom", "G");
    for (const Mode& mode : modes) {
        mode.state->setText(mode.on ? QStringLiteral("ein") : QStringLiteral("aus"));
        mode.state->setPalette(mode.on ? onPalette : offPalette);
    }
    // A prompt stands on the light mode colour, by night too.
    if (!statusText.isEmpty())
        statusPalette.setBrush(QPalette::All, QPalette::WindowText, QColor(Qt::black));
    ui.label_status_funktion->setPalette(statusPalette);
    ui.label_status_funktion->setText(statusText);
}

// The clock is updated even without loco data; the values and the poll interval only with it.
void WidgetMTD_Railjet::UpdateDisplay()
{
    if (!trainData)
        return;
    // Before the first train data the hour is -1: midnight is shown.
    const bool valid = QTime::isValid(trainData->hour, trainData->minute, trainData->second);
    // Today's date from Clock::Now with the train's time of day.
    UpdateClock(QDateTime(Clock::Now().date(),
                          valid ? QTime(trainData->hour, trainData->minute, trainData->second) : QTime(0, 0)));
    if (!locoData)
        return;
    UpdateValues();
    // 0 until the first job result: a 0 ms timer would run without pause.
    const AppSettings* settings = GetSettings();
    if (settings && settings->currentPollInterval > 0 && updateTimer->interval() != settings->currentPollInterval)
        updateTimer->setInterval(settings->currentPollInterval);
}

// Only slots with adjust 1 are scaled. A positive value becomes its share of CtrlMax times
// CtrolOverMax: 0.5 of a CtrlMax of 1 with 600 gives 300. A negative result is rescaled by CtrlMin
// and CtrlOverMin: -0.5 of -1 with 400 gives 200. Zero stays zero; a zero limit gives 0.
float WidgetMTD_Railjet::PercentScaled(const VControllerBase& slot)
{
    const float value = slot.CtrlValue;
    float r = value;
    if (slot.adjust != 1)
        return r;
    if (value > 0)
        r = slot.CtrlMax != 0 ? value * 100.0f / float(slot.CtrlMax) / 100.0f * float(slot.CtrolOverMax) : 0.0f;
    if (r < 0)
        r = slot.CtrlMin != 0 ? value * 100.0f / float(slot.CtrlMin) / 100.0f * float(slot.CtrlOverMin) : 0.0f;
    return r;
}

// With either over-limit set, the value is mapped from CtrlMin/CtrlMax onto the over-limits, else
// onto the limits themselves (leaving it as it is). 0.5 of a CtrlMax of 1 with 300 gives 150; a
// negative value keeps its sign, as -0.4 of -1 with -200 gives -80.
double WidgetMTD_Railjet::EffortScaled(const VControllerBase& slot)
{
    const double value = slot.CtrlValue;
    if (slot.adjust != 1)
        return value;
    const bool over = slot.CtrlOverMin != 0 || slot.CtrolOverMax != 0;
    const double lower = over ? slot.CtrlOverMin : slot.CtrlMin;
    const double upper = over ? slot.CtrolOverMax : slot.CtrlMax;
    if (value > 0)
        return slot.CtrlMax != 0 ? value * upper / slot.CtrlMax : 0.0;
    return slot.CtrlMin != 0 ? value * std::abs(lower) / std::abs(double(slot.CtrlMin)) : 0.0;
}

// One decimal, with a non-finite reading shown as 0.0: 24.36 gives "24.4 V = ".
QString WidgetMTD_Railjet::BatteryVoltageText(double volts)
{
    const double value = std::isfinite(volts) ? volts : 0.0;
    return QString::number(value, 'f', 1) + QStringLiteral(" V = ");
}

// Milliseconds divided by 3,600,000 are hours, so the step is power times hours: 1000 over 1800 ms
// gives 0.5. A negative time (the first call) or a non-finite result adds 0.
float WidgetMTD_Railjet::EnergyStep(float power, qint64 milliseconds)
{
    if (milliseconds < 0)
        return 0.0f;
    const float step = float(milliseconds) * power / 3600000.0f;
    return std::isfinite(step) ? step : 0.0f;
}

// Each name is loaded once and kept; a name that fails to load is kept as a null pixmap too.
QPixmap WidgetMTD_Railjet::Picture(const QString& name)
{
    auto found = pictures.find(name);
    if (found == pictures.end())
        found = pictures.insert(name, QPixmap(name));
    return *found;
}

// Writing only a changed value avoids a repaint of the bar on every tick.
void WidgetMTD_Railjet::SetBarValue(ValueBar* bar, int value)
{
    if (bar->value() != value)
        bar->setValue(value);
}

// Status style defaults to an empty line at size 10; only states 0 and 2 name a label for it,
// status1 or status1_2.
void WidgetMTD_Railjet::UpdateValues()
{
    LocoData& loco = *locoData;
    LabelStyle style;
    style.text.clear();
    style.fontSize = 10;
    if (menuState == 0 || menuState == 2) {
        style.label = menuState == 0 ? ui.label_status1 : ui.label_status1_2;
        style.background = savedBackground;
        style.foreground = Qt::black;
    }

    QString mode;
    QColor numberColour = savedBackground;
    if (ebIncrease)
        mode = QString::fromLatin1(EbPrefix);
    if (railjetMode)
        mode += QString::fromLatin1(RailjetPrefix);
    if (washRun)
        mode = QString::fromLatin1(WashPrefix);
    if (ebIncrease || railjetMode || washRun)
        numberColour = ModeColour;
    const QString number = TrainNumberText(mode, trainData->intern.trainNumber);
    for (QLabel* label : {ui.label_Zugnummer, ui.label_Zugnummer_2, ui.label_Zugnummer_3}) {
        // Both of its backgrounds are light, by night too.
        SetLightLook(label, numberColour);
        label->setText(number);
    }

    // Without a configured Batteriespannung the main page is forced, so the black and load pages
    // only last while that slot is configured.
    if (loco.Batteriespannung.CtrlID == -1)
        SetPage(PageMain);

    // Reset each tick, so a loco without these slots counts no energy.
    tickVoltage = 0;
    tickCurrent = 0;
    // Points at the local style only for the loop, so ChainStep's forced-braking branch can
    // rewrite the status line; it is cleared before the style goes out of scope.
    statusStyle = &style;
    // The list as it is now: another configuration may be loaded between two ticks.
    const QVector<VControllerBase*> listed = loco.configuredSlots;
    for (VControllerBase* slot : listed) {
        if (!slot)
            continue;
        const float value = slot->CtrlValue;
        // State 1 only fills the main data page: ChainStep is skipped, so tickCurrent stays 0 and
        // UpdateEnergy adds nothing in this state.
        if (menuState == 1) {
            MainDataStep(slot, value);
            ui.label_laufleistung->setText(
                QString("%1 km").arg(InstrumentMath::SafeRoundHalfUp(trainData->intern.runningDistance)));
            continue;
        }
        if (menuState == 2) {
            // Spannung is matched by address, so even an unconfigured slot feeds the bar;
            // Oberstrom needs a configured id.
            if (slot == &loco.Spannung)
                SetBarValue(ui.valueBar_spannung, InstrumentMath::SafeInt(value));
            else if (ByController(slot, loco.Oberstrom))
                SetBarValue(ui.valueBar_primaerstrom, InstrumentMath::SafeInt(PercentScaled(*slot)));
        }
        ChainStep(slot, value);
    }
    statusStyle = nullptr;

    // Written once after all slots, so a forced-braking text set during the loop replaces the
    // default empty line.
    SetLabel(style);
    UpdateEnergy(tickCurrent, tickVoltage);
}

// Handles one slot outside state 1; branches match either by address or, through ByController, by
// configured id. Flags set here (afbActive, brakeTypeLetter, mainSwitchOn, brakeCylinderPressure)
// are read by other branches, in this or a later tick depending on the slot order.
void WidgetMTD_Railjet::ChainStep(VControllerBase* slot, float value)
{
    LocoData& loco = *locoData;
    if (ByController(slot, loco.Batteriespannung)) {
        // The battery only drives the pages when display startup is enabled: 0 blanks the screen,
        // and 1 on the black page starts the load page with its picture for seven seconds.
        if (!GetSettings() || !GetSettings()->GetDisplaysStartup())
            return;
        if (value == 0) {
            SetPage(PageBlack);
        } else if (value == 1.0f && GetPage() == PageBlack) {
            SetPage(PageLoad);
            GetPageWidget(PageLoad)->setStyleSheet(QStringLiteral("image: url(:/icons/load_siemens_etcs);"));
            QTimer::singleShot(7000, this, SLOT(OnTimerSimulationStartup()));
        }
    } else if (ByController(slot, loco.Spannung)) {
        tickVoltage = value;
    } else if (ByController(slot, loco.Oberstrom)) {
        tickCurrent = PercentScaled(*slot);
    } else if (slot == &loco.Zugkraftvorwahl) {
        if (menuState != 0)
            return;
        // Each of the four bars gets a quarter of the scaled preselection: 200 puts every marker
        // at 50.
        const int marker = InstrumentMath::SafeInt(EffortScaled(*slot) * 0.25);
        // The marker is only stored by the bar: repaint when it moved.
        if (!markerShown || marker != shownMarker) {
            for (ValueBar* bar : {ui.valueBarFM1, ui.valueBarFM2, ui.valueBarFM3, ui.valueBarFM4}) {
                bar->setMarkerValue(marker);
                bar->update();
            }
            shownMarker = marker;
            markerShown = true;
        }
    } else if (slot == &loco.System_Land) {
        trainData->intern.systemIndex = InstrumentMath::SafeInt(value);
        ApplySystemIcons(InstrumentMath::SafeInt(value));
    } else if (ByController(slot, loco.PZB_zwang)) {
        // Only during UpdateValues, when statusStyle is set; the line always goes to
        // label_status1, even in state 2.
        if (value == 1.0f && statusStyle) {
            statusStyle->label = ui.label_status1;
            statusStyle->text = ForcedBrake.text;
            statusStyle->background = Qt::yellow;
            statusStyle->foreground = Qt::black;
            statusStyle->fontSize = ForcedBrake.size;
        }
    } else if (slot == &loco.Beschleunigungsmesser) {
        if (menuState != 0)
            return;
        const int perMotor = InstrumentMath::SafeInt(EffortScaled(*slot) * 0.25);
        for (ValueBar* bar : {ui.valueBarFM1, ui.valueBarFM2, ui.valueBarFM3, ui.valueBarFM4})
            SetBarValue(bar, perMotor);
    } else if (ByController(slot, loco.AFB_Active)) {
        afbActive = value != 0;
    } else if (ByController(slot, loco.Bremsart)) {
        // Any other value keeps the previous letter.
        if (value == 0)
            brakeTypeLetter = QStringLiteral("G");
        else if (value == 1)
            brakeTypeLetter = QStringLiteral("P");
        else if (value == 2)
            brakeTypeLetter = QStringLiteral("R");
    } else if (ByController(slot, loco.SpeedometerVsoll)) {
        // Uses afbActive as last set; if AFB_Active comes later in the slot list, that is the
        // previous tick's value.
        QLabel* label = menuState == 0 ? ui.label_afb_speed
                        : menuState == 3 ? ui.label_afb_speed_2
                        : menuState == 2 ? ui.label_afb_speed_3
                                         : nullptr;
        if (label)
            label->setText(AfbText(afbActive, InstrumentMath::SafeInt(value)));
    } else if (ByController(slot, loco.Hauptschalter)) {
        mainSwitchOn = value != 0;
        // Switching off withdraws the traction release; switching on shows the "unfrei" traction
        // picture and, with brake pressure at most 1, starts a one-second timer after which a
        // later tick clears the lamp.
        if (!mainSwitchOn)
            tractionReleased = false;
        if (mainSwitchOn) {
            if (tractionReleased) {
                UpdateLampLabel(ui.label_LM2, QString(), QPixmap());
            } else {
                if (brakeCylinderPressure <= 1.0f)
                    QTimer::singleShot(1000, this, SLOT(OnTimerTraktionFrei()));
                UpdateLampLabel(ui.label_LM2, QString(), Picture(":icons/traktion_unfrei"));
            }
        }
    } else if (ByController(slot, loco.StromabnehmerStatus)) {
        // Down drops the traction and Hauptschalter releases and shows the lowered picture,
        // starting a three-second release timer while unreleased; up drops the pantograph release
        // and shows the raised picture, starting a six-second Hauptschalter release timer while
        // unreleased.
        if (value == 0) {
            tractionReleased = false;
            mainSwitchReleased = false;
            if (pantographReleased) {
                UpdateLampLabel(ui.label_LM2, QString(), Picture(":icons/stromabnehmer_tief_frei"));
            } else {
                UpdateLampLabel(ui.label_LM2, QString(), Picture(":icons/stromabnehmer_tief_unfrei"));
                QTimer::singleShot(3000, this, SLOT(OnTimerStromabnehmerFrei()));
            }
        } else {
            pantographReleased = false;
            if (mainSwitchReleased) {
                if (!tractionReleased && !mainSwitchOn)
                    UpdateLampLabel(ui.label_LM2, QString(), Picture(":icons/stromabnehmer_hoch_frei"));
            } else {
                UpdateLampLabel(ui.label_LM2, QString(), Picture(":icons/stromabnehmer_hoch_unfrei"));
                QTimer::singleShot(6000, this, SLOT(OnTimerHauptschalterFrei()));
            }
        }
    } else if (slot == &loco.Teilnehmer) {
        // A positive standard value overrides the live count.
        const int n = slot->CtrlSTD > 0 ? InstrumentMath::SafeInt(slot->CtrlSTD) : InstrumentMath::SafeInt(value);
        const QString text = SubscribersText(n);
        if (ui.label_LM1->textFormat() != Qt::RichText)
            ui.label_LM1->setTextFormat(Qt::RichText);
        // Written straight to the main page's first lamp, not through UpdateLampLabel.
        ui.label_LM1->setText(text);
    } else if (ByController(slot, loco.Zugsammelschiene)) {
        // The heating-off picture shows while the value is 0; any other value empties the lamp.
        UpdateLampLabel(ui.label_LM4, QString(), value != 0 ? QPixmap() : Picture(":icons/zugheizung_aus_1000v"));
    } else if (ByController(slot, loco.Federspeicherbremse)) {
        // Only a positive value draws; a zero leaves the lamp as it is.
        if (value > 0)
            UpdateLampLabel(ui.label_LM5, QString(), Picture(":icons/federspeicherbremse_ein"));
    } else if (ByController(slot, loco.LocoBrakeCylinderBar)) {
        brakeCylinderPressure = value;
        // At most 1 shows the brake letter at its own pixel size, above 1 the letter's picture; a
        // NaN pressure matches neither branch. Pressure above 1 with the Hauptschalter on also
        // withdraws the traction release.
        if (value <= 1.0f) {
            const QFont font = BrakeLetter.Font(ui.label_LM5->font());
            if (ui.label_LM5->font() != font)
                ui.label_LM5->setFont(font);
            UpdateLampLabel(ui.label_LM5, brakeTypeLetter, QPixmap());
        } else if (value > 1.0f) {
            const QString picture = brakeTypeLetter == QLatin1String("G")   ? ":icons/druckluftbremse_g"
                                    : brakeTypeLetter == QLatin1String("P") ? ":icons/druckluftbremse_p"
                                                                            : ":icons/druckluftbremse_r";
            UpdateLampLabel(ui.label_LM5, QString(), Picture(picture));
            if (mainSwitchOn)
                tractionReleased = false;
        }
    }
}

// Fills the main data page for state 1; the Zugsammelschiene, Hauptschalter and Fuehrerstand
// labels fall back to standard values when unconfigured, while unconfigured battery and pantograph
// slots are skipped.
void WidgetMTD_Railjet::MainDataStep(VControllerBase* slot, float value)
{
    LocoData& loco = *locoData;
    if (slot == &loco.Batteriespannung) {
        if (slot->CtrlID == -1)
            return;
        const bool over = slot->CtrlOverMin != 0 || slot->CtrolOverMax != 0;
        const double upper = over ? slot->CtrolOverMax : slot->CtrlMax;
        // With adjust 1 the value is a fraction of the upper limit: 0.8 of 30 gives "24.0 V = ".
        ui.label_Batteriespannung->setText(BatteryVoltageText(slot->adjust == 1 ? double(value) * upper : value));
    } else if (slot == &loco.Zugsammelschiene) {
        const float v = ValueOrStandard(slot);
        SetStateLabel(ui.label_Zugsammelschiene, v != 0 ? "Ein" : "Aus", v != 0, 2);
    } else if (slot == &loco.Hauptschalter) {
        const float v = ValueOrStandard(slot);
        // Only exactly 1 counts as on.
        SetStateLabel(ui.label_hauptschalter, v == 1.0f ? "HS-Ein" : "HS-Aus", v == 1.0f, 1);
    } else if (slot == &loco.StromabnehmerStatus) {
        if (slot->CtrlID == -1)
            return;
        SetStateLabel(ui.label_stromabnehmerstatus, value == 0 ? "unten" : "oben", value != 0, 2);
    } else if (slot == &loco.Speedometer) {
        ui.label_Geschwindigkeit->setText(QString("%1 km/h").arg(InstrumentMath::SafeRoundHalfUp(value)));
    } else if (slot == &loco.Fuehrerstand) {
        const float v = ValueOrStandard(slot);
        // Values other than 0, 1 and 2 leave both cab labels as they were.
        if (v == 0) {
            SetStateLabel(ui.label_fuehrerstand1, "nein", false, 2);
            SetStateLabel(ui.label_fuehrerstand2, "nein", false, 2);
        } else if (v == 1.0f) {
            SetStateLabel(ui.label_fuehrerstand1, "ja", true, 2);
            SetStateLabel(ui.label_fuehrerstand2, "nein", false, 2);
        } else if (v == 2.0f) {
            SetStateLabel(ui.label_fuehrerstand1, "nein", false, 2);
            SetStateLabel(ui.label_fuehrerstand2, "ja", true, 2);
        }
    }
}

// A positive current adds to the drawn total, a negative one to the returned total; the step
// carries the sign of current times voltage, and the returned total is shown as its magnitude. A
// zero current adds nothing, though the elapsed time is still consumed.
void WidgetMTD_Railjet::UpdateEnergy(float current, float voltage)
{
    const qint64 dt = energyElapsed ? energyElapsed() : -1;
    // The first update only starts the clock. Values that are not the train's own (the bridge
    // silent, a loco without a configuration) stand still: they add up to nothing.
    const float step = dt < 0 || NotFollowingVeil::IsSet(this) ? 0.0f : EnergyStep(current * voltage, dt);
    // Only states 0, 2 and 3 have counter labels; in other states the totals keep counting unseen.
    QLabel* drawn = menuState == 0 ? ui.label_powerVerbrauch
                    : menuState == 2 ? ui.label_powerVerbrauch_3
                    : menuState == 3 ? ui.label_powerVerbrauch_2
                                     : nullptr;
    QLabel* back = menuState == 0 ? ui.label_powerBack
                   : menuState == 2 ? ui.label_powerBack_3
                   : menuState == 3 ? ui.label_powerBack_2
                                    : nullptr;
    if (current > 0) {
        const float sum = energyDrawn + step;
        // A non-finite sum keeps the previous total.
        if (std::isfinite(sum))
            energyDrawn = sum;
        if (drawn)
            drawn->setText(EnergyText(double(energyDrawn)));
    } else if (current < 0) {
        const float sum = energyReturned + step;
        if (std::isfinite(sum))
            energyReturned = sum;
        if (back)
            back->setText(EnergyText(std::abs(double(energyReturned))));
    }
}
