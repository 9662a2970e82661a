#pragma once

#include "Ui_WidgetMTDRailjet.h"
#include "WidgetMTD.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QPixmap>

#include <functional>

class VControllerBase;

// The multi-function display of the Railjet cab: traction and voltage bars, a lamp row that
// shows the release state of pantograph, main switch and traction, status and train-number
// lines, energy counters, a simulated start-up, the main-data page, and menus that choose the
// country system and train-heating voltage and write the system back to the simulator.
class WidgetMTD_Railjet : public WidgetMTD
{
    Q_OBJECT
    friend class TestWidgetMTD_Railjet;
    friend class BenchRailjetMtd;

public:
    WidgetMTD_Railjet(AppSettings* settings, int formVariant, QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~WidgetMTD_Railjet() override;

    using WidgetMTD::SetLabel;
    // Font size in pixels before DPI scaling; an empty text takes the day or night background.
    // A text takes `foreground` where it reads on its cell (CabPalette::ReadableText).
    void SetLabel(QLabel* label, const QString& text, QColor background, QColor foreground, int fontSize) override;

    void SetButtonCaptions(QString c1, QString c2, QString c3, QString c4, QString c5, QString c6, QString c7,
                           QString c8, QString c9, QString c0);
    // Writes the lamp of the page shown that corresponds to `label` (a lamp of the main page).
    void UpdateLampLabel(QLabel* label, QString text, QPixmap picture);
    void SetStateLabel(QLabel* label, QString text, bool on, int style);
    QPixmap SystemPixmap(int index, QSize size) const;
    // The size a lamp's picture is drawn at: the square its row reserves.
    static QSize LampPictureSize(const QLabel* lamp);
    void ApplySystemIcons(int index);
    void UpdateSystemPage();
    void UpdateHeatingVoltage();
    void ToggleDayNight();
    void UpdateClock(const QDateTime& dateTime);
    void HandleFunctionKey(QString key);
    void UpdateValues();

    // The two scalings of the slot values; a divisor of 0 gives 0.
    static float PercentScaled(const VControllerBase& slot);
    static double EffortScaled(const VControllerBase& slot);
    // "110.0 V = " for whole values, one decimal otherwise; 0 when not finite.
    static QString BatteryVoltageText(double volts);
    // kWh added by `power` over `milliseconds`; 0 when not finite or dt negative.
    static float EnergyStep(float power, qint64 milliseconds);

    // Milliseconds since the previous call, -1 on the first: the energy counters' clock.
    // Replaceable so that the counters can be checked with chosen intervals.
    std::function<qint64()> energyElapsed;

signals:
    void sigWriteControllerValue(int ctrlId, float value);

public slots:
    void OnTimerHauptschalterFrei();
    void OnTimerStromabnehmerFrei();
    void OnTimerTraktionFrei();
    void OnTimerSimulationStartup();

protected:
    void HandleMenuButton(QAbstractButton* key) override;
    void UpdateDisplay() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Gives the labels room for the texts that arrive after opening.
    void ReserveLiveTexts();
    // The energy counters' text colours for the mode.
    void ShowEnergyColours();
    void ShowMenu(int state, int page);
    void ChainStep(VControllerBase* slot, float value);
    void MainDataStep(VControllerBase* slot, float value);
    void UpdateEnergy(float current, float voltage);
    void FlipHeatingVoltage();
    // The heating key's caption, chosen or not, in the mode shown.
    void ShowHeatingKey();
    // The colour of the screen's texts in its mode.
    QColor ScreenText() const;
    QPixmap Picture(const QString& name);
    void SetBarValue(ValueBar* bar, int value);

    Ui::WidgetMTDRailjet ui;
    QColor savedBackground;
    int menuState = 0;
    bool isDay = true;
    bool afbActive = false;
    bool mainSwitchOn = false;
    bool mainSwitchReleased = false;
    bool pantographReleased = false;
    bool tractionReleased = false;
    float brakeCylinderPressure = 0;
    float energyDrawn = 0;
    float energyReturned = 0;
    QString brakeTypeLetter = QStringLiteral("R");
    int heatingVoltage = 1000;
    int systemIndex = 0;
    QString functionPrompt;
    bool ebIncrease = false;
    bool pushMode = false;
    bool railjetMode = true;
    bool washRun = false;
    bool loadRun = false;
    bool currentLimit = false;
    QElapsedTimer energyClock;
    // The heating-voltage labels hold the choice (set with key "1", given back with "1").
    bool choosingHeating = false;

    // Lamp labels of the form by object name, looked up once.
    QHash<QString, QLabel*> lampsByName;
    // What each lamp was last given, so that an unchanged lamp is not written again.
    struct LampShown
    {
        QString text;
        qint64 picture = 0;
    };
    QHash<QLabel*, LampShown> lampShown;
    QHash<QString, QPixmap> pictures;
    // The size the country's picture is drawn at beside the train number, fixed when the
    // window is made (see the constructor).
    QSize systemIconSize;
    // Working values of one update.
    LabelStyle* statusStyle = nullptr;
    float tickVoltage = 0;
    float tickCurrent = 0;
    int shownMarker = 0;
    bool markerShown = false;
};
