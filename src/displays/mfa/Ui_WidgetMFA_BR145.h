#pragma once

#include "ClassicLampPanel.h"

#include <QGridLayout>
#include <QLabel>

class LZBDisplayBR145;
class Speedometer;
class ZugkraftDisplayAnalog;

// Form of the BR 145 MFA window, in the shape uic generates: the three instruments side by
// side in the grid, the lamp panel in rows 8 and 9 with its captions in row 10.
struct Ui_WidgetMFA_BR145
{
    QGridLayout* gridLayout;
    QLabel* label_46;
    QLabel* label_45;
    QLabel* label_44;
    QLabel* label_43;
    QLabel* label_42;
    QLabel* label_41;
    QLabel* label_40;
    QLabel* label_39;
    ZugkraftDisplayAnalog* widget_traktion;
    LZBDisplayBR145* widget_LZB;
    Speedometer* widget_speed;
    ClassicLampPanel::Widgets panel;

    void setupUi(QWidget* WidgetMFA_BR145);
    void retranslateUi(QWidget* WidgetMFA_BR145);
};

namespace Ui {
class WidgetMFA_BR145 : public Ui_WidgetMFA_BR145
{
};
}
