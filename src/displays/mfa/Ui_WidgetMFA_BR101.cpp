#include "Ui_WidgetMFA_BR101.h"

#include "CabForm.h"
#include "CabPalette.h"
#include "ControlLight.h"
#include "LZBDisplayBR145.h"
#include "Speedometer.h"
#include "ZugkraftDisplayAnalog.h"

#include <QIcon>

using CabForm::MakeLabel;
using CabForm::MakeLamp;

void Ui_WidgetMFA_BR101::setupUi(QWidget* WidgetMFA_BR101)
{
    if (WidgetMFA_BR101->objectName().isEmpty())
        WidgetMFA_BR101->setObjectName(QString::fromUtf8("WidgetMFA_BR101"));
    WidgetMFA_BR101->resize(940, 570);
    WidgetMFA_BR101->setMinimumSize(QSize(940, 570));
    WidgetMFA_BR101->setPalette(CabPalette::ClassicMfa());
    WidgetMFA_BR101->setWindowIcon(QIcon(QString::fromUtf8(":/icons/icon_mta")));

    gridLayout = new QGridLayout(WidgetMFA_BR101);
    gridLayout->setObjectName(QString::fromUtf8("gridLayout"));
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setSpacing(2);
    horizontalLayout->setObjectName(QString::fromUtf8("horizontalLayout"));
    horizontalLayout->setContentsMargins(-1, -1, -1, 10);
    widget_traktion = CabForm::Make<ZugkraftDisplayAnalog>(WidgetMFA_BR101, "widget_traktion");
    widget_traktion->setFont(CabForm::Font(14));
    horizontalLayout->addWidget(widget_traktion);
    widget_LZB = CabForm::Make<LZBDisplayBR145>(WidgetMFA_BR101, "widget_LZB");
    widget_LZB->setFont(CabForm::Font(20));
    horizontalLayout->addWidget(widget_LZB);
    widget_speed = CabForm::Make<Speedometer>(WidgetMFA_BR101, "widget_speed");
    widget_speed->setFont(CabForm::Font(14));
    horizontalLayout->addWidget(widget_speed);
    horizontalLayout->setStretch(0, 5);
    horizontalLayout->setStretch(1, 2);
    horizontalLayout->setStretch(2, 5);
    gridLayout->addLayout(horizontalLayout, 0, 0, 3, 16);

    label = MakeLabel(WidgetMFA_BR101, "label");
    gridLayout->addWidget(label, 3, 0, 1, 1);
    label_hohe_abbremsung = MakeLamp(WidgetMFA_BR101, "label_hohe_abbremsung", 9);
    gridLayout->addWidget(label_hohe_abbremsung, 3, 1, 1, 1);
    label_zugsammelschiene = MakeLamp(WidgetMFA_BR101, "label_zugsammelschiene", 12);
    gridLayout->addWidget(label_zugsammelschiene, 3, 2, 1, 1);
    label_tueren = MakeLamp(WidgetMFA_BR101, "label_tueren", 16);
    gridLayout->addWidget(label_tueren, 3, 3, 1, 1);
    label_sifa = MakeLamp(WidgetMFA_BR101, "label_sifa", 16);
    gridLayout->addWidget(label_sifa, 3, 4, 1, 1);
    label_oben_2 = MakeLamp(WidgetMFA_BR101, "label_oben_2");
    gridLayout->addWidget(label_oben_2, 3, 5, 1, 1);
    label_oben_3 = MakeLamp(WidgetMFA_BR101, "label_oben_3");
    gridLayout->addWidget(label_oben_3, 3, 6, 1, 1);
    label_pzb_55 = MakeLamp(WidgetMFA_BR101, "label_pzb_55", 16);
    gridLayout->addWidget(label_pzb_55, 3, 7, 1, 1);
    label_pzb_70 = MakeLamp(WidgetMFA_BR101, "label_pzb_70", 16);
    gridLayout->addWidget(label_pzb_70, 3, 8, 1, 1);
    label_pzb_85 = MakeLamp(WidgetMFA_BR101, "label_pzb_85", 16);
    gridLayout->addWidget(label_pzb_85, 3, 9, 1, 1);
    label_light_h = MakeLamp(WidgetMFA_BR101, "label_light_h", 16);
    gridLayout->addWidget(label_light_h, 3, 10, 1, 1);
    label_light_e40 = MakeLamp(WidgetMFA_BR101, "label_light_e40", 11);
    gridLayout->addWidget(label_light_e40, 3, 11, 1, 1);
    label_light_ende = MakeLamp(WidgetMFA_BR101, "label_light_ende", 12);
    gridLayout->addWidget(label_light_ende, 3, 12, 1, 1);
    label_light_b = MakeLamp(WidgetMFA_BR101, "label_light_b", 16);
    gridLayout->addWidget(label_light_b, 3, 13, 1, 1);
    label_light_ue = MakeLamp(WidgetMFA_BR101, "label_light_ue", 16);
    gridLayout->addWidget(label_light_ue, 3, 14, 1, 1);
    label_20 = MakeLabel(WidgetMFA_BR101, "label_20");
    gridLayout->addWidget(label_20, 3, 15, 1, 1);

    label_3 = MakeLabel(WidgetMFA_BR101, "label_3");
    gridLayout->addWidget(label_3, 4, 0, 1, 1);
    label_elektronischeBremse = MakeLamp(WidgetMFA_BR101, "label_elektronischeBremse", 9);
    gridLayout->addWidget(label_elektronischeBremse, 4, 1, 1, 1);
    label_hauptschalter = MakeLamp(WidgetMFA_BR101, "label_hauptschalter", 12);
    gridLayout->addWidget(label_hauptschalter, 4, 2, 1, 1);
    label_prueftaste_lampen = MakeLamp(WidgetMFA_BR101, "label_prueftaste_lampen", 9);
    gridLayout->addWidget(label_prueftaste_lampen, 4, 3, 1, 1);
    label_notbremse = MakeLamp(WidgetMFA_BR101, "label_notbremse", 9);
    gridLayout->addWidget(label_notbremse, 4, 4, 1, 1);
    label_unten_2 = MakeLamp(WidgetMFA_BR101, "label_unten_2");
    gridLayout->addWidget(label_unten_2, 4, 5, 1, 1);
    label_unten_3 = MakeLamp(WidgetMFA_BR101, "label_unten_3");
    gridLayout->addWidget(label_unten_3, 4, 6, 1, 1);
    label_pzb_befehl40 = MakeLamp(WidgetMFA_BR101, "label_pzb_befehl40", 9);
    gridLayout->addWidget(label_pzb_befehl40, 4, 7, 1, 1);
    label_pzb_500hz = MakeLamp(WidgetMFA_BR101, "label_pzb_500hz", 9);
    gridLayout->addWidget(label_pzb_500hz, 4, 8, 1, 1);
    label_pzb_1000hz = MakeLamp(WidgetMFA_BR101, "label_pzb_1000hz", 9);
    gridLayout->addWidget(label_pzb_1000hz, 4, 9, 1, 1);
    label_light_g = MakeLamp(WidgetMFA_BR101, "label_light_g", 16);
    gridLayout->addWidget(label_light_g, 4, 10, 1, 1);
    label_light_el = MakeLamp(WidgetMFA_BR101, "label_light_el", 13);
    gridLayout->addWidget(label_light_el, 4, 11, 1, 1);
    label_light_v40 = MakeLamp(WidgetMFA_BR101, "label_light_v40", 11);
    gridLayout->addWidget(label_light_v40, 4, 12, 1, 1);
    label_light_s = MakeLamp(WidgetMFA_BR101, "label_light_s", 16);
    gridLayout->addWidget(label_light_s, 4, 13, 1, 1);
    label_light_pruef_stoerung = MakeLamp(WidgetMFA_BR101, "label_light_pruef_stoerung", 9);
    gridLayout->addWidget(label_light_pruef_stoerung, 4, 14, 1, 1);
    label_34 = MakeLabel(WidgetMFA_BR101, "label_34");
    gridLayout->addWidget(label_34, 4, 15, 1, 1);

    label_2 = MakeLabel(WidgetMFA_BR101, "label_2");
    gridLayout->addWidget(label_2, 5, 0, 1, 1);
    label_35 = MakeLabel(WidgetMFA_BR101, "label_35");
    gridLayout->addWidget(label_35, 5, 10, 1, 1);
    label_36 = MakeLabel(WidgetMFA_BR101, "label_36");
    gridLayout->addWidget(label_36, 5, 12, 1, 1);
    label_37 = MakeLabel(WidgetMFA_BR101, "label_37");
    gridLayout->addWidget(label_37, 5, 13, 1, 1);
    label_38 = MakeLabel(WidgetMFA_BR101, "label_38");
    gridLayout->addWidget(label_38, 5, 14, 1, 1);
    label_4 = MakeLabel(WidgetMFA_BR101, "label_4");
    gridLayout->addWidget(label_4, 5, 15, 1, 1);

    gridLayout->setRowStretch(2, 8);
    gridLayout->setRowStretch(3, 1);
    gridLayout->setRowStretch(4, 1);

    retranslateUi(WidgetMFA_BR101);
}

void Ui_WidgetMFA_BR101::retranslateUi(QWidget* WidgetMFA_BR101)
{
    const auto tr = [](const char* text) { return CabForm::Tr("WidgetMFA_BR101", text); };
    WidgetMFA_BR101->setWindowTitle(tr("MFA"));
    label->setText(tr("+"));
    label_hohe_abbremsung->setText(tr("Hohe\n Abbrems."));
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
    label_elektronischeBremse->setText(tr("elektr.\nBremse"));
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
