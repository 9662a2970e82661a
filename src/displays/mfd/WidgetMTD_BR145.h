#pragma once

#include "Ui_WidgetDisplay_BR145.h"
#include "WidgetMTD.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QVector>

struct BrakeTableRow;
class VControllerBase;

// The multi-function train display of the BR 145/146: the screen form WidgetDisplay_BR145
// on the frame's main page, with catenary, traction, workshop and train-data pages, two
// energy counters, a status line and a day and a night look ("kont").
class WidgetMTD_BR145 : public WidgetMTD
{
    Q_OBJECT
    friend class TestWidgetMTD_BR145;
    friend class TestWidgetMTD_BR145_Menus;

public:
    WidgetMTD_BR145(AppSettings* settings, int formVariant, QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~WidgetMTD_BR145() override;

    using WidgetMTD::SetLabel;

    // The soft-key caption sets of the menus, the entry's digits and its help pages.
    enum class CaptionSet { Base, Traction, Workshop, TrainData, Digits, Help };

    // Captions of the keys "1" to "9" and "0" on the screen above them.
    void SetButtonCaptions(QString c1, QString c2, QString c3, QString c4, QString c5, QString c6, QString c7,
                           QString c8, QString c9, QString c0);
    // Style 1: blue on / the screen's own colours off (day or night, also after a later
    // "kont"); style 2: yellow on / light blue off. Nothing happens while the label already
    // shows `text`, so each text keeps the colours it came with.
    void SetIndicator(QLabel* label, QString text, bool on, int style);
    // Day and night palettes of the screen; the off indications in style 1 go with it.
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

    // Train-data entry: the values in effect in the entry's units, two places zero-padded
    // (the cells take the first two characters): brake percentage / 10 truncated, train
    // length (m) / 10 rounded up, maximum speed (km/h) / 10 rounded down.
    static QString BrakePercentageText(int percent);
    static QString TrainLengthText(int metres);
    static QString MaxSpeedText(int kmh);
    // A cell read as a decimal number; 0 when it is none.
    static int CellNumber(const QString& cell);
    // Two cells (tens, units) taken back into full units: (tens x 10 + units) x 10.
    static int CellsValue(const QString& tens, const QString& units);
    // The BRH of an entry to check: the two cells joined and read, times 10 (0 when the
    // joined text is no number).
    static int EnteredBrh(const QString& tens, const QString& units);
    // The train category (1, 2 or 3) an entered BRH gives, or 0 with `reason` when the entry
    // is refused. With a brake table the BRH must be one of its setting values.
    static int TrainCategory(int brh, const QVector<BrakeTableRow>& brakeTable, QString* reason);

public slots:
    // The driver did not press the vigilance key in time.
    void OnTimerZDE_Accept();

protected:
    void HandleMenuButton(QAbstractButton* key) override;
    void UpdateDisplay() override;

private:
    // `label`'s palette with the background and text colours of the screen in its mode.
    QPalette ScreenLook(const QLabel* label) const;
    // The colour of the screen's texts in its mode.
    QColor ScreenText() const;
    // The energy counters' text colours for the mode.
    void ShowEnergyColours();
    // Gives the labels room for the texts that arrive after opening.
    void ReserveLiveTexts();
    void FunctionStep(VControllerBase* slot);
    void ShowMainSwitch(float value, bool withStatus);
    void ShowCab(float value);
    void UpdateEnergy();
    void SetBarValue(ValueBar* bar, int value);

    void ShowCaptions(CaptionSet set);
    void GoToState(int state);
    void EnterTrainDataEntry();
    void ReturnToTrainDataEntry();
    void HandleEntryKey(const QString& key);
    void MoveCursor(int cell);
    void ConfirmEntry();
    // The entry's confirmation state, held on the "E" box, and the box's look for it.
    void SetConfirmation(const QString& type);
    void ShowConfirmation();
    void ShowEntryOutputs();
    void FillBrakeTable();
    void VigilanceStep(const VControllerBase* slot);
    QLabel* EntryCell(int index) const;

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
    // The highlighted entry cell (0 BRA to 6 second VMZ digit), -1 before the first entry.
    int entryCursor = -1;
    // How long an accepted entry waits for the vigilance key.
    int vigilanceWaitMs = 10000;
};
