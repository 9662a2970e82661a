#pragma once

#include "ClassicLampPanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

class LZBDisplayBR145;
class Speedometer;
class ZugkraftDisplayAnalog;

// Form of the BR 155 MFA window, in the shape uic generates: the instruments in a row over
// rows 0 and 1, the lamp panel with the two preselection digits in rows 4 and 5.
struct Ui_WidgetMFA_BR155
{
    QGridLayout* gridLayout;
    QHBoxLayout* horizontalLayout;
    ZugkraftDisplayAnalog* widget_traktion;
    LZBDisplayBR145* frame_LZB;
    Speedometer* widget_speed;
    QLabel* label_41;
    ClassicLampPanel::Widgets panel;
    QLabel* label_traktion0;
    QLabel* label_traktion1;

    void setupUi(QWidget* WidgetMFA_BR155);
    void retranslateUi(QWidget* WidgetMFA_BR155);
};

namespace Ui {
class WidgetMFA_BR155 : public Ui_WidgetMFA_BR155
{
};
}
