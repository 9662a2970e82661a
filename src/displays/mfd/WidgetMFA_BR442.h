#pragma once

#include "LabelStyle.h"
#include "Ui_Widget_BR442.h"
#include "WidgetMTD.h"

#include <QString>

// The touch display of the BR 146.1/185/189/442 family in the cab display frame: speed dial
// with the simulator clock, LZB distance bar, effort dial, lamp row and status lines. Which
// lamp rules apply is chosen by the configuration type. It writes nothing back.
//
// No meta-object of its own: to Qt it is a WidgetMTD.
class WidgetMFA_BR442 : public WidgetMTD
{
public:
    WidgetMFA_BR442(AppSettings* settings, int formVariant, QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~WidgetMFA_BR442() override;

    void UpdateValues();
    void ToggleDayNight();
    void UpdateIndicatorsRWA();
    void UpdateIndicatorsVR();
    void UpdateIndicatorsDTG();

    const Ui::Widget_BR442& Form() const { return ui; }
    bool IsBrightScreen() const { return brightScreen; }

protected:
    void HandleMenuButton(QAbstractButton* key) override;
    void UpdateDisplay() override;

private:
    void ReserveIndicatorCells();
    void KeepInstrumentColours();
    QColor ScreenColour() const;
    void ShowDistance(int metres);
    // The LZB distance and target marker of the DTG and RWA lines.
    void UpdateLzbStep();

    Ui::Widget_BR442 ui;
    int lastDisplay = -1;
    bool lzbActive = false;
    int trainCategorySpeed = 0;
    bool mainSwitchOn = false;
    bool afbActive = false;
    int supervisionSpeed = 0;
    QString supervisionText;
    LabelStyle supervisionStyle;
    LabelStyle forcedBrakeStyle;
    bool brightScreen = false;
    // The distance last given to the LZB bar, which repaints on every call.
    int shownDistance = 0;
};
