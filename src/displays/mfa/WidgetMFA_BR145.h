#pragma once

#include "Ui_WidgetMFA_BR145.h"
#include "WidgetMFA.h"

#include <memory>

class ClassicMfaWalk;

// The BR 145 driver's display, also the general MFA display of the display numbers 1, 2
// and 4: LZB lamps, distance and target speed from the configuration's LZB readings, PZB and
// further LZB rules chosen by the configuration's family (ConfigTyp).
class WidgetMFA_BR145 : public WidgetMFA
{
    Q_OBJECT

public:
    WidgetMFA_BR145(AppSettings* settings, TrainData* trainData, QWidget* parent = nullptr,
                    Qt::WindowFlags flags = {});
    ~WidgetMFA_BR145() override;

    void UpdateDisplay() override;

private:
    void UpdateFromConfig();
    void ApplyStyle();
    void UpdatePzbLamps();
    void UpdateLzbByFamily();

    int lastDisplay = -1;
    int lastConfigTyp = -1;
    Ui::WidgetMFA_BR145 ui;
    std::unique_ptr<ClassicMfaWalk> walk;
};
