#pragma once

#include "WidgetDisplay_BR145.h"
#include "WidgetMTD.h"

#include <QDateTime>
#include <QElapsedTimer>

class VControllerBase;

// The multi-function train display of the BR 145/146: the screen form WidgetDisplay_BR145
// on the frame's main page, with catenary, traction, workshop and train-data pages, two
// energy counters, a status line and a day and a night look ("kont").
class WidgetMTD_BR145 : public WidgetMTD
{
    Q_OBJECT
    friend class TestWidgetMTD_BR145;

public:
    WidgetMTD_BR145(AppSettings* settings, int formVariant, QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~WidgetMTD_BR145() override;

    using WidgetMTD::SetLabel;

    // Captions of the keys "1" to "9" and "0" on the screen above them.
    void SetButtonCaptions(QString c1, QString c2, QString c3, QString c4, QString c5, QString c6, QString c7,
                           QString c8, QString c9, QString c0);
    // Style 1: blue on / screen background off; style 2: yellow on / light blue off. Nothing
    // happens while the label already shows `text`, so each text keeps the colours it came with.
    void SetIndicator(QLabel* label, QString text, bool on, int style);
    void ToggleDayNight();
    // Clock and date of the page the menu state shows; an invalid date-time (no simulator
    // time yet) empties the texts and leaves the clock without hands.
    void UpdateClock(const QDateTime& dateTime);
    void UpdateValues();
    void ShowFixedValues();

    // kWh that `current` A at `voltage` kV deliver in `milliseconds`; 0 when not finite.
    static float EnergyStep(float current, float voltage, qint64 milliseconds);
    // The battery-voltage reading, "110.0 V=" or "24.5 V=".
    static QString BatteryVoltageText(float volts);

protected:
    void HandleMenuButton(QAbstractButton* key) override;
    void UpdateDisplay() override;

private:
    void FunctionStep(VControllerBase* slot);
    void ShowMainSwitch(float value, bool withStatus);
    void ShowCab(float value);
    void UpdateEnergy();
    void SetBarValue(ValueBar* bar, int value);

    Ui::WidgetDisplay_BR145 ui;
    int menuState = 0;
    bool fixedValuesShown = false;
    float energyConsumed = 0;
    float energyRegenerated = 0;
    bool dayMode = true;
    QElapsedTimer energyTimer;

    // Working values of one tick.
    float tickCurrent = 0;      // A
    float tickVoltage = 0;      // kV
    QString statusMessage;
    // What the base page's clock was last given (the constructor's own time does not count).
    QDateTime shownClock;
    bool clockShown = false;
    // The traction-preselection marker last given to the motor bars.
    int shownMarker = 0;
    bool markerShown = false;
};
