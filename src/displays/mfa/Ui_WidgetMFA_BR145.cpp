#include "Ui_WidgetMFA_BR145.h"

#include "CabForm.h"
#include "CabPalette.h"
#include "ControlLight.h"
#include "LZBDisplayBR145.h"
#include "Speedometer.h"
#include "ZugkraftDisplayAnalog.h"

#include <QIcon>

using CabForm::MakeLabel;
using CabForm::MakeLamp;

void Ui_WidgetMFA_BR145::setupUi(QWidget* WidgetMFA_BR145)
{
    if (WidgetMFA_BR145->objectName().isEmpty())
        WidgetMFA_BR145->setObjectName(QString::fromUtf8("WidgetMFA_BR145"));
    WidgetMFA_BR145->resize(940, 570);
    WidgetMFA_BR145->setMinimumSize(QSize(940, 570));
    WidgetMFA_BR145->setPalette(CabPalette::ClassicMfa());
    WidgetMFA_BR145->setWindowIcon(QIcon(QString::fromUtf8(":/icons/icon_mta")));

    gridLayout = new QGridLayout(WidgetMFA_BR145);
    gridLayout->setObjectName(QString::fromUtf8("gridLayout"));

    QLabel** leftColumn[] = {&label_46, &label_45, &label_44, &label_43, &label_42, &label_41, &label_40, &label_39};
    const char* leftNames[] = {"label_46", "label_45", "label_44", "label_43",
                               "label_42", "label_41", "label_40", "label_39"};
    for (int row = 0; row < 8; ++row) {
        *leftColumn[row] = MakeLabel(WidgetMFA_BR145, leftNames[row]);
        gridLayout->addWidget(*leftColumn[row], row, 0, 1, 1);
    }

    widget_traktion = CabForm::Make<ZugkraftDisplayAnalog>(WidgetMFA_BR145, "widget_traktion");
    widget_traktion->setFont(CabForm::Font(14));
    gridLayout->addWidget(widget_traktion, 1, 1, 7, 6);
    widget_LZB = CabForm::Make<LZBDisplayBR145>(WidgetMFA_BR145, "widget_LZB");
    widget_LZB->setFont(CabForm::Font(20));
    gridLayout->addWidget(widget_LZB, 1, 7, 7, 3);
    widget_speed = CabForm::Make<Speedometer>(WidgetMFA_BR145, "widget_speed");
    widget_speed->setFont(CabForm::Font(14));
    gridLayout->addWidget(widget_speed, 1, 10, 7, 6);

    // Row 8: top lamp row.
    label = MakeLabel(WidgetMFA_BR145, "label");
    gridLayout->addWidget(label, 8, 0, 1, 1);
    label_hohe_abbremsung = MakeLamp(WidgetMFA_BR145, "label_hohe_abbremsung", 7);
    gridLayout->addWidget(label_hohe_abbremsung, 8, 1, 1, 1);
    label_zugsammelschiene = MakeLamp(WidgetMFA_BR145, "label_zugsammelschiene");
    gridLayout->addWidget(label_zugsammelschiene, 8, 2, 1, 1);
    label_tueren = MakeLamp(WidgetMFA_BR145, "label_tueren", 13);
    gridLayout->addWidget(label_tueren, 8, 3, 1, 1);
    label_sifa = MakeLamp(WidgetMFA_BR145, "label_sifa", 13);
    gridLayout->addWidget(label_sifa, 8, 4, 1, 1);
    label_oben_2 = MakeLamp(WidgetMFA_BR145, "label_oben_2");
    gridLayout->addWidget(label_oben_2, 8, 5, 1, 1);
    label_oben_3 = MakeLamp(WidgetMFA_BR145, "label_oben_3");
    gridLayout->addWidget(label_oben_3, 8, 6, 1, 1);
    label_oben_4 = MakeLamp(WidgetMFA_BR145, "label_oben_4");
    gridLayout->addWidget(label_oben_4, 8, 7, 1, 1);
    label_pzb_55 = MakeLamp(WidgetMFA_BR145, "label_pzb_55", 13);
    gridLayout->addWidget(label_pzb_55, 8, 8, 1, 1);
    label_pzb_70 = MakeLamp(WidgetMFA_BR145, "label_pzb_70", 13);
    gridLayout->addWidget(label_pzb_70, 8, 9, 1, 1);
    label_pzb_85 = MakeLamp(WidgetMFA_BR145, "label_pzb_85", 13);
    gridLayout->addWidget(label_pzb_85, 8, 10, 1, 1);
    label_light_h = MakeLamp(WidgetMFA_BR145, "label_light_h", 13);
    gridLayout->addWidget(label_light_h, 8, 11, 1, 1);
    label_light_e40 = MakeLamp(WidgetMFA_BR145, "label_light_e40");
    gridLayout->addWidget(label_light_e40, 8, 12, 1, 1);
    label_light_ende = MakeLamp(WidgetMFA_BR145, "label_light_ende", 13);
    gridLayout->addWidget(label_light_ende, 8, 13, 1, 1);
    label_light_b = MakeLamp(WidgetMFA_BR145, "label_light_b", 13);
    gridLayout->addWidget(label_light_b, 8, 14, 1, 1);
    label_light_ue = MakeLamp(WidgetMFA_BR145, "label_light_ue", 13);
    gridLayout->addWidget(label_light_ue, 8, 15, 1, 1);
    label_20 = MakeLabel(WidgetMFA_BR145, "label_20");
    gridLayout->addWidget(label_20, 8, 16, 1, 1);

    // Row 9: bottom lamp row.
    label_3 = MakeLabel(WidgetMFA_BR145, "label_3");
    gridLayout->addWidget(label_3, 9, 0, 1, 1);
    label_elektronischeBremse = MakeLamp(WidgetMFA_BR145, "label_elektronischeBremse");
    gridLayout->addWidget(label_elektronischeBremse, 9, 1, 1, 1);
    label_hauptschalter = MakeLamp(WidgetMFA_BR145, "label_hauptschalter");
    gridLayout->addWidget(label_hauptschalter, 9, 2, 1, 1);
    label_prueftaste_lampen = MakeLamp(WidgetMFA_BR145, "label_prueftaste_lampen");
    gridLayout->addWidget(label_prueftaste_lampen, 9, 3, 1, 1);
    label_notbremse = MakeLamp(WidgetMFA_BR145, "label_notbremse");
    gridLayout->addWidget(label_notbremse, 9, 4, 1, 1);
    label_unten_2 = MakeLamp(WidgetMFA_BR145, "label_unten_2");
    gridLayout->addWidget(label_unten_2, 9, 5, 1, 1);
    label_unten_3 = MakeLamp(WidgetMFA_BR145, "label_unten_3");
    gridLayout->addWidget(label_unten_3, 9, 6, 1, 1);
    label_unten_4 = MakeLamp(WidgetMFA_BR145, "label_unten_4");
    gridLayout->addWidget(label_unten_4, 9, 7, 1, 1);
    label_pzb_befehl40 = MakeLamp(WidgetMFA_BR145, "label_pzb_befehl40");
    gridLayout->addWidget(label_pzb_befehl40, 9, 8, 1, 1);
    label_pzb_500hz = MakeLamp(WidgetMFA_BR145, "label_pzb_500hz");
    gridLayout->addWidget(label_pzb_500hz, 9, 9, 1, 1);
    label_pzb_1000hz = MakeLamp(WidgetMFA_BR145, "label_pzb_1000hz");
    gridLayout->addWidget(label_pzb_1000hz, 9, 10, 1, 1);
    label_light_g = MakeLamp(WidgetMFA_BR145, "label_light_g", 13);
    gridLayout->addWidget(label_light_g, 9, 11, 1, 1);
    label_light_el = MakeLamp(WidgetMFA_BR145, "label_light_el", 13);
    gridLayout->addWidget(label_light_el, 9, 12, 1, 1);
    label_light_v40 = MakeLamp(WidgetMFA_BR145, "label_light_v40");
    gridLayout->addWidget(label_light_v40, 9, 13, 1, 1);
    label_light_s = MakeLamp(WidgetMFA_BR145, "label_light_s", 13);
    gridLayout->addWidget(label_light_s, 9, 14, 1, 1);
    label_light_pruef_stoerung = MakeLamp(WidgetMFA_BR145, "label_light_pruef_stoerung");
    gridLayout->addWidget(label_light_pruef_stoerung, 9, 15, 1, 1);
    label_34 = MakeLabel(WidgetMFA_BR145, "label_34");
    gridLayout->addWidget(label_34, 9, 16, 1, 1);

    // Row 10: captions.
    label_2 = MakeLabel(WidgetMFA_BR145, "label_2");
    gridLayout->addWidget(label_2, 10, 0, 1, 1);
    label_35 = MakeLabel(WidgetMFA_BR145, "label_35");
    gridLayout->addWidget(label_35, 10, 11, 1, 1);
    label_36 = MakeLabel(WidgetMFA_BR145, "label_36");
    gridLayout->addWidget(label_36, 10, 13, 1, 1);
    label_37 = MakeLabel(WidgetMFA_BR145, "label_37");
    gridLayout->addWidget(label_37, 10, 14, 1, 1);
    label_38 = MakeLabel(WidgetMFA_BR145, "label_38");
    gridLayout->addWidget(label_38, 10, 15, 1, 1);
    label_4 = MakeLabel(WidgetMFA_BR145, "label_4");
    gridLayout->addWidget(label_4, 10, 16, 1, 1);

    retranslateUi(WidgetMFA_BR145);
}

void Ui_WidgetMFA_BR145::retranslateUi(QWidget* WidgetMFA_BR145)
{
    const auto tr = [](const char* text) { return CabForm::Tr("WidgetMFA_BR145", text); };
    WidgetMFA_BR145->setWindowTitle(tr("MFA"));
    label->setText(tr("+"));
    label_hohe_abbremsung->setText(tr("Hohe Ab-\nbremsung"));
    label_zugsammelschiene->setText(tr("ZS\naus"));
    label_tueren->setText(tr("T"));
    label_sifa->setText(tr("Sifa"));
    label_pzb_55->setText(tr("55"));
    label_pzb_70->setText(tr("70"));
    label_pzb_85->setText(tr("85"));
    label_light_h->setText(tr("H"));
    label_light_e40->setText(tr("E\n40"));
    label_light_ende->setText(tr("Ende"));
    label_light_b->setText(tr("B"));
    label_light_ue->setText(tr("\303\234"));
    label_20->setText(tr("+"));
    label_3->setText(tr("-"));
    label_elektronischeBremse->setText(tr("Elektr.\nBremse"));
    label_hauptschalter->setText(tr("HS\naus"));
    label_prueftaste_lampen->setText(tr("Pr\303\274ftaste\nLampen"));
    label_notbremse->setText(tr("Not-\nbremse"));
    label_pzb_befehl40->setText(tr("Befehl\n40"));
    label_pzb_500hz->setText(tr("500\nHz"));
    label_pzb_1000hz->setText(tr("1000\nHz"));
    label_light_g->setText(tr("G"));
    label_light_el->setText(tr("EL"));
    label_light_v40->setText(tr("V\n40"));
    label_light_s->setText(tr("S"));
    label_light_pruef_stoerung->setText(tr("Pr\303\274ft\nSt\303\266r"));
    label_34->setText(tr("-"));
    label_2->setText(tr("Instrumenten\nBeleuchtung"));
    label_4->setText(tr("LED-Anzeige\nLeuchtmelder"));
}
