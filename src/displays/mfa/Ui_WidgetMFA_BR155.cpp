#include "Ui_WidgetMFA_BR155.h"

#include "CabForm.h"
#include "CabPalette.h"
#include "ControlLight.h"
#include "LZBDisplayBR145.h"
#include "Speedometer.h"
#include "ZugkraftDisplayAnalog.h"

#include <QIcon>

using CabForm::MakeLabel;
using CabForm::MakeLamp;

void Ui_WidgetMFA_BR155::setupUi(QWidget* WidgetMFA_BR155)
{
    if (WidgetMFA_BR155->objectName().isEmpty())
        WidgetMFA_BR155->setObjectName(QString::fromUtf8("WidgetMFA_BR155"));
    WidgetMFA_BR155->resize(940, 570);
    WidgetMFA_BR155->setMinimumSize(QSize(940, 570));
    WidgetMFA_BR155->setPalette(CabPalette::Make({{QPalette::All, QPalette::Window, QColor(11, 11, 11)},
                                                  {QPalette::All, QPalette::WindowText, Qt::white}}));
    WidgetMFA_BR155->setWindowIcon(QIcon(QString::fromUtf8(":/icons/icon_mta")));

    gridLayout = new QGridLayout(WidgetMFA_BR155);
    gridLayout->setSpacing(5);
    gridLayout->setObjectName(QString::fromUtf8("gridLayout"));
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QString::fromUtf8("horizontalLayout"));
    widget_traktion = CabForm::Make<ZugkraftDisplayAnalog>(WidgetMFA_BR155, "widget_traktion");
    widget_traktion->setFont(CabForm::Font(14));
    widget_traktion->setAutoFillBackground(true);
    horizontalLayout->addWidget(widget_traktion);
    frame_LZB = CabForm::Make<LZBDisplayBR145>(WidgetMFA_BR155, "frame_LZB");
    frame_LZB->setFont(CabForm::Font(20));
    frame_LZB->setFrameShape(QFrame::Box);
    frame_LZB->setLineWidth(3);
    frame_LZB->setMidLineWidth(5);
    horizontalLayout->addWidget(frame_LZB);
    widget_speed = CabForm::Make<Speedometer>(WidgetMFA_BR155, "widget_speed");
    horizontalLayout->addWidget(widget_speed);
    horizontalLayout->setStretch(0, 3);
    horizontalLayout->setStretch(1, 1);
    horizontalLayout->setStretch(2, 3);
    gridLayout->addLayout(horizontalLayout, 0, 1, 2, 16);

    label_41 = MakeLabel(WidgetMFA_BR155, "label_41");
    gridLayout->addWidget(label_41, 2, 1, 1, 1);

    label = MakeLabel(WidgetMFA_BR155, "label");
    gridLayout->addWidget(label, 4, 1, 1, 1);
    label_3 = MakeLabel(WidgetMFA_BR155, "label_3");
    gridLayout->addWidget(label_3, 5, 1, 1, 1);
    label_hohe_abbremsung = MakeLamp(WidgetMFA_BR155, "label_hohe_abbremsung");
    gridLayout->addWidget(label_hohe_abbremsung, 4, 2, 1, 1);
    label_elektronischeBremse = MakeLamp(WidgetMFA_BR155, "label_elektronischeBremse");
    gridLayout->addWidget(label_elektronischeBremse, 5, 2, 1, 1);
    label_zugsammelschiene = MakeLamp(WidgetMFA_BR155, "label_zugsammelschiene");
    gridLayout->addWidget(label_zugsammelschiene, 4, 3, 1, 1);
    label_hauptschalter = MakeLamp(WidgetMFA_BR155, "label_hauptschalter");
    gridLayout->addWidget(label_hauptschalter, 5, 3, 1, 1);
    label_tueren = MakeLamp(WidgetMFA_BR155, "label_tueren");
    gridLayout->addWidget(label_tueren, 4, 4, 1, 1);
    label_prueftaste_lampen = MakeLamp(WidgetMFA_BR155, "label_prueftaste_lampen");
    gridLayout->addWidget(label_prueftaste_lampen, 5, 4, 1, 1);
    label_sifa = MakeLamp(WidgetMFA_BR155, "label_sifa");
    gridLayout->addWidget(label_sifa, 4, 5, 1, 1);
    label_notbremse = MakeLamp(WidgetMFA_BR155, "label_notbremse");
    gridLayout->addWidget(label_notbremse, 5, 5, 1, 1);

    // The preselection digits in a seven-segment face of their own.
    QPalette digits = CabPalette::Make({{QPalette::All, QPalette::WindowText, QColor(255, 255, 127)}});
    label_traktion0 = MakeLabel(WidgetMFA_BR155, "label_traktion0");
    label_traktion0->setFont(CabForm::Font(41, "Quartz"));
    label_traktion0->setPalette(digits);
    gridLayout->addWidget(label_traktion0, 4, 6, 2, 1);
    label_traktion1 = MakeLabel(WidgetMFA_BR155, "label_traktion1");
    label_traktion1->setFont(CabForm::Font(41, "Quartz"));
    label_traktion1->setPalette(digits);
    gridLayout->addWidget(label_traktion1, 4, 7, 2, 1);

    label_pzb_55 = MakeLamp(WidgetMFA_BR155, "label_pzb_55");
    gridLayout->addWidget(label_pzb_55, 4, 8, 1, 1);
    label_pzb_befehl40 = MakeLamp(WidgetMFA_BR155, "label_pzb_befehl40");
    gridLayout->addWidget(label_pzb_befehl40, 5, 8, 1, 1);
    label_pzb_70 = MakeLamp(WidgetMFA_BR155, "label_pzb_70");
    gridLayout->addWidget(label_pzb_70, 4, 9, 1, 1);
    label_pzb_500hz = MakeLamp(WidgetMFA_BR155, "label_pzb_500hz");
    gridLayout->addWidget(label_pzb_500hz, 5, 9, 1, 1);
    label_pzb_85 = MakeLamp(WidgetMFA_BR155, "label_pzb_85");
    gridLayout->addWidget(label_pzb_85, 4, 10, 1, 1);
    label_pzb_1000hz = MakeLamp(WidgetMFA_BR155, "label_pzb_1000hz");
    gridLayout->addWidget(label_pzb_1000hz, 5, 10, 1, 1);
    label_light_h = MakeLamp(WidgetMFA_BR155, "label_light_h");
    gridLayout->addWidget(label_light_h, 4, 11, 1, 1);
    label_light_g = MakeLamp(WidgetMFA_BR155, "label_light_g");
    gridLayout->addWidget(label_light_g, 5, 11, 1, 1);
    label_light_e40 = MakeLamp(WidgetMFA_BR155, "label_light_e40");
    gridLayout->addWidget(label_light_e40, 4, 12, 1, 1);
    label_light_el = MakeLamp(WidgetMFA_BR155, "label_light_el");
    gridLayout->addWidget(label_light_el, 5, 12, 1, 1);
    label_light_ende = MakeLamp(WidgetMFA_BR155, "label_light_ende");
    gridLayout->addWidget(label_light_ende, 4, 13, 1, 1);
    label_light_v40 = MakeLamp(WidgetMFA_BR155, "label_light_v40");
    gridLayout->addWidget(label_light_v40, 5, 13, 1, 1);
    label_light_b = MakeLamp(WidgetMFA_BR155, "label_light_b");
    gridLayout->addWidget(label_light_b, 4, 14, 1, 1);
    label_light_s = MakeLamp(WidgetMFA_BR155, "label_light_s");
    gridLayout->addWidget(label_light_s, 5, 14, 1, 1);
    label_light_ue = MakeLamp(WidgetMFA_BR155, "label_light_ue");
    gridLayout->addWidget(label_light_ue, 4, 15, 1, 1);
    label_light_pruef_stoerung = MakeLamp(WidgetMFA_BR155, "label_light_pruef_stoerung");
    gridLayout->addWidget(label_light_pruef_stoerung, 5, 15, 1, 1);
    label_20 = MakeLabel(WidgetMFA_BR155, "label_20");
    gridLayout->addWidget(label_20, 4, 16, 1, 1);
    label_34 = MakeLabel(WidgetMFA_BR155, "label_34");
    gridLayout->addWidget(label_34, 5, 16, 1, 1);

    label_2 = MakeLabel(WidgetMFA_BR155, "label_2");
    gridLayout->addWidget(label_2, 6, 1, 1, 1);
    label_35 = MakeLabel(WidgetMFA_BR155, "label_35");
    gridLayout->addWidget(label_35, 6, 12, 1, 1);
    label_36 = MakeLabel(WidgetMFA_BR155, "label_36");
    gridLayout->addWidget(label_36, 6, 13, 1, 1);
    label_37 = MakeLabel(WidgetMFA_BR155, "label_37");
    gridLayout->addWidget(label_37, 6, 14, 1, 1);
    label_38 = MakeLabel(WidgetMFA_BR155, "label_38");
    gridLayout->addWidget(label_38, 6, 15, 1, 1);
    label_4 = MakeLabel(WidgetMFA_BR155, "label_4");
    gridLayout->addWidget(label_4, 6, 16, 1, 1);

    gridLayout->setRowStretch(1, 7);
    gridLayout->setRowStretch(4, 1);
    gridLayout->setRowStretch(5, 1);

    retranslateUi(WidgetMFA_BR155);
}

void Ui_WidgetMFA_BR155::retranslateUi(QWidget* WidgetMFA_BR155)
{
    const auto tr = [](const char* text) { return CabForm::Tr("WidgetMFA_BR155", text); };
    WidgetMFA_BR155->setWindowTitle(tr("MFA"));
    label->setText(tr("+"));
    label_3->setText(tr("-"));
    label_hohe_abbremsung->setText(tr("Hohe Ab-\nbremsung"));
    label_elektronischeBremse->setText(tr("Elektr.\nBremse"));
    label_zugsammelschiene->setText(tr("ZS\naus"));
    label_hauptschalter->setText(tr("HS\naus"));
    label_tueren->setText(tr("T"));
    label_prueftaste_lampen->setText(tr("Pr\303\274ftaste\nLampen"));
    label_sifa->setText(tr("Sifa"));
    label_notbremse->setText(tr("Not-\nbremse"));
    label_traktion0->setText(tr("0"));
    label_traktion1->setText(tr("0"));
    label_pzb_55->setText(tr("55"));
    label_pzb_befehl40->setText(tr("Befehl\n40"));
    label_pzb_70->setText(tr("70"));
    label_pzb_500hz->setText(tr("500\nHz"));
    label_pzb_85->setText(tr("85"));
    label_pzb_1000hz->setText(tr("1000\nHz"));
    label_light_h->setText(tr("H"));
    label_light_g->setText(tr("G"));
    label_light_e40->setText(tr("E\n40"));
    label_light_el->setText(tr("EL"));
    label_light_ende->setText(tr("Ende"));
    label_light_v40->setText(tr("V\n40"));
    label_light_b->setText(tr("B"));
    label_light_s->setText(tr("S"));
    label_light_ue->setText(tr("\303\234"));
    label_light_pruef_stoerung->setText(tr("Pr\303\274ft\nSt\303\266r"));
    label_20->setText(tr("+"));
    label_34->setText(tr("-"));
    label_2->setText(tr("Instrumenten\nBeleuchtung"));
    label_4->setText(tr("LED-Anzeige\nLeuchtmelder"));
}
