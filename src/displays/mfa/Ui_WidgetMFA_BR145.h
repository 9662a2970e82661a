#pragma once

#include <QGridLayout>
#include <QLabel>

class ControlLight;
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
    QLabel* label;
    ControlLight* label_hohe_abbremsung;
    ControlLight* label_zugsammelschiene;
    ControlLight* label_tueren;
    ControlLight* label_sifa;
    ControlLight* label_oben_2;
    ControlLight* label_oben_3;
    ControlLight* label_oben_4;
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
    ControlLight* label_unten_2;
    ControlLight* label_unten_3;
    ControlLight* label_unten_4;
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
    QLabel* label_4;
    QLabel* label_35;
    QLabel* label_36;
    QLabel* label_37;
    QLabel* label_38;

    void setupUi(QWidget* WidgetMFA_BR145);
    void retranslateUi(QWidget* WidgetMFA_BR145);
};

namespace Ui {
class WidgetMFA_BR145 : public Ui_WidgetMFA_BR145
{
};
}
