#pragma once

#include "Ui_WidgetMFA_BR155.h"
#include "WidgetMFA.h"

#include <memory>

class ClassicMfaWalk;

// The BR 155 driver's display: LZB lamps, distance and digits from the configuration's LZB
// readings on every update, PZB lamps from the walk, and the tractive-effort preselection as
// two large digits beside the gauge.
class WidgetMFA_BR155 : public WidgetMFA
{
    Q_OBJECT

public:
    WidgetMFA_BR155(AppSettings* settings, TrainData* trainData, QWidget* parent = nullptr,
                    Qt::WindowFlags flags = {});
    ~WidgetMFA_BR155() override;

    void UpdateDisplay() override;

    // The two characters of the preselection digits for a raw value: the value truncated,
    // at least two places padded with "0", only the first two shown.
    static QString PreselectionText(float raw);

private:
    void UpdateFromConfig();
    void ApplyStyle();

    int lastDisplay = -1;
    int lastConfigTyp = -1;
    Ui::WidgetMFA_BR155 ui;
    std::unique_ptr<ClassicMfaWalk> walk;
};
