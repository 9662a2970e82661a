#pragma once

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

class ControlLight;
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
    QLabel* label;
    ControlLight* label_hohe_abbremsung;
    ControlLight* label_zugsammelschiene;
    ControlLight* label_tueren;
    ControlLight* label_sifa;
    QLabel* label_traktion0;
    QLabel* label_traktion1;
    ControlLight* label_pzb_55;
    ControlLight* label_pzb_70;
    ControlLight* label_pzb_85;
    ControlLight* label_light_h;
    ControlLight* label_light_e40;
    ControlLight* label_light_ende;
    ControlLight* label_light_b;
    ControlLight* label_light_ue;
    QLabel* label_20;
    QLabel* label_3;
    ControlLight* label_elektronischeBremse;
    ControlLight* label_hauptschalter;
    ControlLight* label_prueftaste_lampen;
    ControlLight* label_notbremse;
    ControlLight* label_pzb_befehl40;
    ControlLight* label_pzb_500hz;
    ControlLight* label_pzb_1000hz;
    ControlLight* label_light_g;
    ControlLight* label_light_el;
    ControlLight* label_light_v40;
    ControlLight* label_light_s;
    ControlLight* label_light_pruef_stoerung;
    QLabel* label_34;
    QLabel* label_2;
    QLabel* label_35;
    QLabel* label_36;
    QLabel* label_37;
    QLabel* label_38;
    QLabel* label_4;

    void setupUi(QWidget* WidgetMFA_BR155);
    void retranslateUi(QWidget* WidgetMFA_BR155);
};

namespace Ui {
class WidgetMFA_BR155 : public Ui_WidgetMFA_BR155
{
};
}
