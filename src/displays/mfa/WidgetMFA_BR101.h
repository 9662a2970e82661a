#pragma once

#include "Ui_WidgetMFA_BR101.h"
#include "WidgetMFA.h"

#include <memory>

class ClassicMfaWalk;

// The BR 101 driver's display: tractive-effort gauge, LZB bar and speedometer over two rows
// of cab lamps, all driven from the configured slots; the BR 101 needles and lamp colours
// for configurations made for that loco.
class WidgetMFA_BR101 : public WidgetMFA
{
    Q_OBJECT

public:
    WidgetMFA_BR101(AppSettings* settings, TrainData* trainData, QWidget* parent = nullptr,
                    Qt::WindowFlags flags = {});
    ~WidgetMFA_BR101() override;

    void UpdateDisplay() override;

private:
    void UpdateFromConfig();
    void ApplyStyle();
    void UpdateVrDistance();
    void UpdateLampsWithController();

    int lastDisplay = -1;
    int lastConfigTyp = -1;
    Ui::WidgetMFA_BR101 ui;
    std::unique_ptr<ClassicMfaWalk> walk;
};
