#pragma once

#include "ClassicLampPanel.h"

#include <QGridLayout>
#include <QHBoxLayout>

class LZBDisplayBR145;
class Speedometer;
class ZugkraftDisplayAnalog;

// Form of the BR 101 MFA window, in the shape uic generates: the instruments in a row over
// the grid's first three rows, the lamp panel in rows 3 and 4, captions in row 5.
struct Ui_WidgetMFA_BR101
{
    QGridLayout* gridLayout;
    QHBoxLayout* horizontalLayout;
    ZugkraftDisplayAnalog* widget_traktion;
    LZBDisplayBR145* widget_LZB;
    Speedometer* widget_speed;
    ClassicLampPanel::Widgets panel;

    void setupUi(QWidget* WidgetMFA_BR101);
    void retranslateUi(QWidget* WidgetMFA_BR101);
};

namespace Ui {
class WidgetMFA_BR101 : public Ui_WidgetMFA_BR101
{
};
}
