/*
 * Builds the BR 145 MFA form on a given widget: a column of eight labels at the left, the
 * traction, LZB and speed instruments next to each other directly in the grid, and the classic
 * lamp panel below, then the texts through retranslateUi.
 */
#include "Ui_WidgetMFA_BR145.h"

#include "CabForm.h"
#include "CabPalette.h"
#include "LZBDisplayBR145.h"
#include "Speedometer.h"
#include "ZugkraftDisplayAnalog.h"

#include <QIcon>

using CabForm::MakeLabel;
using namespace ClassicLampPanel;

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

    // Pointers to the members let one loop create and place them; leftNames must list the same
    // labels in the same order, from label_46 in row 0 down to label_39 in row 7.
    QLabel** leftColumn[] = {&label_46, &label_45, &label_44, &label_43, &label_42, &label_41, &label_40, &label_39};
    const char* leftNames[] = {"label_46", "label_45", "label_44", "label_43",
                               "label_42", "label_41", "label_40", "label_39"};
    for (int row = 0; row < 8; ++row) {
        *leftColumn[row] = MakeLabel(WidgetMFA_BR145, leftNames[row]);
        gridLayout->addWidget(*leftColumn[row], row, 0, 1, 1);
    }

    widget_traktion = CabForm::Make<ZugkraftDisplayAnalog>(WidgetMFA_BR145, "widget_traktion");
    widget_traktion->setFont(CabForm::Font(14));
    // All three instruments take rows 1 to 7; columns 1–6, 7–9 and 10–15 give each dial six
    // columns and the LZB three.
    gridLayout->addWidget(widget_traktion, 1, 1, 7, 6);
    widget_LZB = CabForm::Make<LZBDisplayBR145>(WidgetMFA_BR145, "widget_LZB");
    widget_LZB->setFont(CabForm::Font(20));
    gridLayout->addWidget(widget_LZB, 1, 7, 7, 3);
    widget_speed = CabForm::Make<Speedometer>(WidgetMFA_BR145, "widget_speed");
    widget_speed->setFont(CabForm::Font(14));
    gridLayout->addWidget(widget_speed, 1, 10, 7, 6);

    // The lamp panel in rows 8 and 9, captions in row 10.
    panel = ClassicLampPanel::Build(WidgetMFA_BR145, gridLayout, {8, 0, 3, 11, false},
                                    {{HoheAbbremsung, 7}, {Tueren, 13}, {Sifa, 13}, {Pzb55, 13}, {Pzb70, 13},
                                     {Pzb85, 13}, {LightH, 13}, {LightEnde, 13}, {LightB, 13}, {LightUe, 13},
                                     {LightG, 13}, {LightEl, 13}, {LightS, 13}});

    // Last step, since it hands the built panel to Retranslate.
    retranslateUi(WidgetMFA_BR145);
}

void Ui_WidgetMFA_BR145::retranslateUi(QWidget* WidgetMFA_BR145)
{
    const auto tr = [](const char* text) { return CabForm::Tr("WidgetMFA_BR145", text); };
    WidgetMFA_BR145->setWindowTitle(tr("MFA"));
    ClassicLampPanel::Retranslate(panel, "WidgetMFA_BR145");
}
