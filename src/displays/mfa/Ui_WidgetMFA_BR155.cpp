/*
 * Builds the BR 155 MFA form: its own dark palette, the three instruments in a horizontal layout
 * with the LZB inside a boxed frame, one label below them, and the lamp panel built with a
 * callback that places two preselection digits in the panel's gap. retranslateUi writes to both
 * digits, so it can run only after Build has called the callback for both gap columns.
 */
#include "Ui_WidgetMFA_BR155.h"

#include "CabForm.h"
#include "CabPalette.h"
#include "LZBDisplayBR145.h"
#include "Speedometer.h"
#include "ZugkraftDisplayAnalog.h"

#include <QIcon>

using CabForm::MakeLabel;

void Ui_WidgetMFA_BR155::setupUi(QWidget* WidgetMFA_BR155)
{
    if (WidgetMFA_BR155->objectName().isEmpty())
        WidgetMFA_BR155->setObjectName(QString::fromUtf8("WidgetMFA_BR155"));
    WidgetMFA_BR155->resize(940, 570);
    WidgetMFA_BR155->setMinimumSize(QSize(940, 570));
    // Near-black window with white text instead of the classic MFA palette.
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
    // Makes the dial paint the window colour behind itself.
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
    // Widths share out 3:1:3; 70 spare pixels give about 30 to each dial and 10 to the LZB.
    horizontalLayout->setStretch(0, 3);
    horizontalLayout->setStretch(1, 1);
    horizontalLayout->setStretch(2, 3);
    gridLayout->addLayout(horizontalLayout, 0, 1, 2, 16);

    label_41 = MakeLabel(WidgetMFA_BR155, "label_41");
    gridLayout->addWidget(label_41, 2, 1, 1, 1);

    // The lamp panel in rows 4 and 5, captions in row 6; in the gap the preselection digits,
    // each over both rows, in a seven-segment face of their own.
    const QPalette digits = CabPalette::Make({{QPalette::All, QPalette::WindowText, QColor(255, 255, 127)}});
    // Acts only for panel row 0, since each digit covers both panel rows; gap column 0 fills
    // label_traktion0 and any other column label_traktion1.
    const auto makeDigit = [&](int panelRow, int gapColumn, int row, int column) {
        if (panelRow != 0)
            return;
        // A reference to the member, so the assignment below stores the new label in the form.
        QLabel*& digit = gapColumn == 0 ? label_traktion0 : label_traktion1;
        digit = MakeLabel(WidgetMFA_BR155, gapColumn == 0 ? "label_traktion0" : "label_traktion1");
        digit->setFont(CabForm::Font(41, "Quartz"));
        digit->setPalette(digits);
        gridLayout->addWidget(digit, row, column, 2, 1);
    };
    panel = ClassicLampPanel::Build(WidgetMFA_BR155, gridLayout, {4, 1, 2, 12, true}, {}, makeDigit);

    gridLayout->setRowStretch(1, 7);
    gridLayout->setRowStretch(4, 1);
    gridLayout->setRowStretch(5, 1);

    retranslateUi(WidgetMFA_BR155);
}

void Ui_WidgetMFA_BR155::retranslateUi(QWidget* WidgetMFA_BR155)
{
    const auto tr = [](const char* text) { return CabForm::Tr("WidgetMFA_BR155", text); };
    WidgetMFA_BR155->setWindowTitle(tr("MFA"));
    ClassicLampPanel::Retranslate(panel, "WidgetMFA_BR155");
    // Both digits start at 0.
    label_traktion0->setText(tr("0"));
    label_traktion1->setText(tr("0"));
}
