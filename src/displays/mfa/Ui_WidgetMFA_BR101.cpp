/*
 * Builds the BR 101 MFA form on a given widget: the traction, LZB and speed instruments side by
 * side in a horizontal layout over the top grid rows, the shared classic lamp panel beneath, and
 * finally the texts. setupUi creates every widget and ends by calling retranslateUi, which indexes
 * the panel it built, so the two must run in that order.
 */
#include "Ui_WidgetMFA_BR101.h"

#include "CabForm.h"
#include "CabPalette.h"
#include "ControlLight.h"
#include "LZBDisplayBR145.h"
#include "Speedometer.h"
#include "ZugkraftDisplayAnalog.h"

#include <QIcon>

using namespace ClassicLampPanel;

void Ui_WidgetMFA_BR101::setupUi(QWidget* WidgetMFA_BR101)
{
    // Keeps a name the caller already gave the widget; only an unnamed widget gets the form's
    // name.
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
    // -1 keeps the style's margins on three sides; only the bottom gets 10 pixels of space above
    // the lamp panel.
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
    // Widths share out 5:2:5, so of 120 spare pixels each dial takes about 50 and the LZB 20.
    horizontalLayout->setStretch(0, 5);
    horizontalLayout->setStretch(1, 2);
    horizontalLayout->setStretch(2, 5);
    gridLayout->addLayout(horizontalLayout, 0, 0, 3, 16);

    // The lamp panel in rows 3 and 4, captions in row 5; fonts of the top row, then the bottom row.
    panel = ClassicLampPanel::Build(
        WidgetMFA_BR101, gridLayout, {3, 0, 2, 10, false},
        {{HoheAbbremsung, 9}, {Zugsammelschiene, 12}, {Tueren, 16}, {Sifa, 16}, {Pzb55, 16}, {Pzb70, 16},
         {Pzb85, 16}, {LightH, 16}, {LightE40, 11}, {LightEnde, 12}, {LightB, 16}, {LightUe, 16},
         {ElektronischeBremse, 9}, {Hauptschalter, 12}, {PrueftasteLampen, 9}, {Notbremse, 9}, {PzbBefehl40, 9},
         {Pzb500Hz, 9}, {Pzb1000Hz, 9}, {LightG, 16}, {LightEl, 13}, {LightV40, 11}, {LightS, 16},
         {LightPruefStoerung, 9}});

    // Row 2 takes 8 of 10 shares of spare height and each lamp row one: 100 spare pixels give
    // about 80 to the instruments and 10 per lamp row.
    gridLayout->setRowStretch(2, 8);
    gridLayout->setRowStretch(3, 1);
    gridLayout->setRowStretch(4, 1);

    retranslateUi(WidgetMFA_BR101);
}

void Ui_WidgetMFA_BR101::retranslateUi(QWidget* WidgetMFA_BR101)
{
    const auto tr = [](const char* text) { return CabForm::Tr("WidgetMFA_BR101", text); };
    WidgetMFA_BR101->setWindowTitle(tr("MFA"));
    ClassicLampPanel::Retranslate(panel, "WidgetMFA_BR101");
    // Both lamps are in the list given to Build; their wording is set after the panel's shared
    // pass, so it is the text written last.
    panel.lamps[HoheAbbremsung]->setText(tr("Hohe\n Abbrems."));
    panel.lamps[ElektronischeBremse]->setText(tr("elektr.\nBremse"));
}
