// One UpdateDisplay of a shown Railjet MTD (800 x 500, offscreen) with a configuration of all
// 68 function slots, values changing every tick, with the repaints it causes processed at once:
// median GUI-thread CPU time, on the main page and on the voltage page. Floor in the same run:
// the same texts, palettes, pictures and bar values written straight into the same widgets,
// then the repaint. Goal: the tick within 2x the floor.

#include "AppSettings.h"
#include "CoreResources.h"
#include "LocoData.h"
#include "TickBench.h"
#include "TrainData.h"
#include "ValueBar.h"
#include "WidgetMTD_Railjet.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QTemporaryDir>
#include <cstdio>

namespace {
// Writes a full configuration into the given folder through TickBench and loads it into loco; the
// callback sets the display number, the DMI flag and the maxima of the voltage, current and
// accelerometer values on the written record.
void LoadFullConfiguration(LocoData& loco, const QString& folder)
{
    TickBench::LoadFullConfiguration(loco, folder + "/full.cfg", [](LocoData& written) {
        written.Display = 5;
        written.IsDMI = true;
        written.Spannung.CtrlMax = 30;
        written.Oberstrom.CtrlMax = 700;
        written.Beschleunigungsmesser.CtrlMax = 400;
    });
}

// Chooses one of two states by the parity of state, so every consecutive tick changes each value:
// state 0 gives voltage 15, current 300 and 12:31:16, state 1 gives 14, 250 and 12:30:15.
void SetState(LocoData& loco, TrainData& train, int state)
{
    const bool odd = state % 2;
    loco.Spannung.CtrlValue = odd ? 14 : 15;
    loco.Oberstrom.CtrlValue = odd ? 250 : 300;
    loco.Beschleunigungsmesser.CtrlValue = odd ? 120 : 200;
    loco.Zugkraftvorwahl.CtrlValue = odd ? 100 : 200;
    loco.Zugsammelschiene.CtrlValue = odd ? 0 : 1;
    loco.LocoBrakeCylinderBar.CtrlValue = odd ? 3 : 0.5f;
    loco.SpeedometerVsoll.CtrlValue = odd ? 100 : 120;
    loco.Teilnehmer.CtrlValue = odd ? 1 : 2;
    train.intern.trainNumber = odd ? "RJ 42" : "RJ 43";
    // The hour stays fixed while minute and second alternate, so the clock text still changes on
    // every tick.
    train.hour = 12;
    train.minute = odd ? 30 : 31;
    train.second = odd ? 15 : 16;
}

// Clicks the first button whose text equals caption and that belongs to a button group; same-text
// buttons outside a group are skipped, and nothing happens if none matches.
void Press(QWidget& window, const char* caption)
{
    for (QAbstractButton* key : window.findChildren<QAbstractButton*>())
        if (key->text() == QLatin1String(caption) && key->group()) {
            key->click();
            return;
        }
}

// What one changing tick writes, written straight into the widgets.
void Floor(QWidget& window, int run, bool voltagePage)
{
    // Same parity rule as SetState, so the floor at run n writes the texts and values the tick
    // shows for state n.
    const bool odd = run % 2;
    auto label = [&](const char* name) { return window.findChild<QLabel*>(name); };
    // Static, so each picture is loaded from the resource once and only its scaling to the label
    // size is paid inside the measured runs.
    static const QPixmap brake = QPixmap(":/icons/druckluftbremse_r");
    static const QPixmap bus = QPixmap(":/icons/zugheizung_aus_1000v");
    const QLocale locale = QLocale::system();
    // Today's date with the time SetState sets, formatted with the system locale for the clock and
    // date labels.
    const QDateTime time(QDate::currentDate(), QTime(12, odd ? 30 : 31, odd ? 15 : 16));
    label(voltagePage ? "label_clock_6" : "label_clock")->setText(locale.toString(time, "hh:mm:ss"));
    label(voltagePage ? "label_DateTime_6" : "label_DateTime")->setText(locale.toString(time, "ddd, dd.MM.yy"));
    for (const char* name : {"label_Zugnummer", "label_Zugnummer_2", "label_Zugnummer_3"})
        label(name)->setText(odd ? "Railjet+Zug RJ 42" : "Railjet+Zug RJ 43");
    // The voltage page has its own copies of the lamp labels, named with the suffix _7.
    const char* suffix = voltagePage ? "_7" : "";
    QLabel* lamp4 = label(qPrintable(QString("label_LM4") + suffix));
    lamp4->setPixmap(odd ? bus.scaled(lamp4->size(), Qt::KeepAspectRatio) : QPixmap());
    QLabel* lamp5 = label(qPrintable(QString("label_LM5") + suffix));
    // Lamp 5 alternates between the brake picture with empty text and the letter R with no
    // picture, so both its text and its pixmap change every run.
    if (odd) {
        lamp5->setText(QString());
        lamp5->setPixmap(brake.scaled(lamp5->size(), Qt::KeepAspectRatio));
    } else {
        lamp5->setPixmap(QPixmap());
        lamp5->setText("R");
    }
    // The participant number is wrapped in rich text, so the floor also pays for parsing that HTML
    // on every run.
    label("label_LM1")->setText(
        QString("<html><head / ><body><p align = \"center\"><span style=\" font-size:12pt;\">Teilnehmer</span>"
                "</p><p align=\"center\"><span style=\" font-size:12pt; background-color:#ffffff;color:black;\">"
                "&nbsp;&nbsp;&nbsp; %1 &nbsp;&nbsp;&nbsp;</span></p></body></html>")
            .arg(odd ? 1 : 2));
    label(voltagePage ? "label_afb_speed_3" : "label_afb_speed")->setText("AFB: aus");
    label(voltagePage ? "label_powerVerbrauch_3" : "label_powerVerbrauch")->setText(odd ? "1 kWh" : "2 kWh");
    if (voltagePage) {
        window.findChild<ValueBar*>("valueBar_spannung")->setValue(odd ? 14 : 15);
        window.findChild<ValueBar*>("valueBar_primaerstrom")->setValue(odd ? 250 : 300);
    } else {
        for (const char* name : {"valueBarFM1", "valueBarFM2", "valueBarFM3", "valueBarFM4"}) {
            auto* bar = window.findChild<ValueBar*>(name);
            bar->setMarkerValue(odd ? 25 : 50);
            bar->setValue(odd ? 30 : 50);
        }
    }
}
}

int main(int argc, char** argv)
{
    // Falls back to offscreen only when no platform is already chosen, so the bench runs without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Data and configuration paths point into a temporary folder, so the files this run writes
    // stay apart from the user's own.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    InitCoreResources();

    AppSettings settings;
    TrainData train;
    LocoData loco;
    LoadFullConfiguration(loco, home.path());
    settings.SetUpdateInterval(1000000);

    WidgetMTD_Railjet window(&settings, 0);
    window.resize(800, 500);
    window.show();
    window.SetTrainData(&train);
    window.SetLocoData(&loco);
    // One update before measuring, with its events handled, so the first measured tick changes a
    // window that is already filled and painted.
    SetState(loco, train, 0);
    window.OnUpdateSecondTimer();
    QCoreApplication::processEvents();

    TickBench bench(50, 1001);
    // Paints of the window are counted, so each result also reports paints per run.
    bench.WatchPaints(window);
    auto tick = [&](int run) {
        SetState(loco, train, run);
        window.OnUpdateSecondTimer();
    };

    const TickBench::Result mainFloor = bench.Measure([&](int run) { Floor(window, run, false); });
    const TickBench::Result mainTick = bench.Measure(tick);
    // The button captioned 3 switches to the voltage page; handling events afterwards keeps the
    // repaint of that switch out of the next measurement.
    Press(window, "3");
    QCoreApplication::processEvents();
    const TickBench::Result voltageFloor = bench.Measure([&](int run) { Floor(window, run, true); });
    const TickBench::Result voltageTick = bench.Measure(tick);

    std::printf("%-34s %10s %9s %14s\n", "case", "median us", "ratio", "paints/tick");
    // The floor's ratio is 1 by definition; each tick's ratio divides its median by the floor
    // measured on the same page.
    std::printf("%-34s %10.1f %9.2f %14.1f\n", "main page: floor", mainFloor.median, 1.0, mainFloor.paintsPerRun);
    std::printf("%-34s %10.1f %9.2f %14.1f   goal <= 2\n", "main page: UpdateDisplay", mainTick.median,
                mainTick.median / mainFloor.median, mainTick.paintsPerRun);
    std::printf("%-34s %10.1f %9.2f %14.1f\n", "voltage page: floor", voltageFloor.median, 1.0,
                voltageFloor.paintsPerRun);
    std::printf("%-34s %10.1f %9.2f %14.1f   goal <= 2\n", "voltage page: UpdateDisplay", voltageTick.median,
                voltageTick.median / voltageFloor.median, voltageTick.paintsPerRun);
    return 0;
}
