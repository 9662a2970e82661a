/*
 * Declares the screen's widget tree in the usual Qt generated-form style, with one public pointer
 * per object, so the display class can reach each label, dial, stacked page and layout by name.
 * setupUi builds every object under a host widget and must run before any pointer is read, since
 * the pointers have no initial value. retranslateUi sets the texts. The menu pages are a value
 * member and are built together with this object.
 */
#pragma once

#include "CabMenuPages.h"

// Only pointers are declared here, so forward declarations are enough and files that include this
// header need not pull in each widget's header.
class ClickedLabelRailjet;
class LabelRailjet;
class LZBDisplayRailjet;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QSpacerItem;
class QStackedWidget;
class QVBoxLayout;
class QWidget;
class Speedometer;
class ZugkraftDisplay;

// The screen of the BR 442 touch display, built in uic's manner: one pointer per object,
// setupUi into a host widget (the frame's content page), retranslateUi for the texts.
// The menu pages behind the dials come from CabMenuPages.
class Ui_Widget_BR442
{
public:
    QGridLayout* gridLayout;
    QStackedWidget* stackedWidget;
    QWidget* page_main;
    QGridLayout* gridLayout_16;
    LabelRailjet* label_2;
    LZBDisplayRailjet* label_lzb_display;
    LabelRailjet* label_63;
    LabelRailjet* label_8;
    LabelRailjet* label_30;
    LabelRailjet* label_7;
    LabelRailjet* label_4;
    QStackedWidget* stackedWidget_left;
    QWidget* page_speedometer;
    QGridLayout* gridLayout_7;
    Speedometer* widget_speedometer;
    QGridLayout* gridLayout_3;
    QSpacerItem* horizontalSpacer;
    QLabel* label_clock;
    QSpacerItem* verticalSpacer;
    QStackedWidget* stackedWidget_right;
    QWidget* page_zugkraft;
    QGridLayout* gridLayout_4;
    ZugkraftDisplay* widget_zugkraft;
    // The lamp row: the display's rule sets give these cells different looks depending on the
    // configuration type and display number, so no cell has a fixed meaning.
    LabelRailjet* label_lm1;
    LabelRailjet* label_lm2;
    LabelRailjet* label_lm3;
    LabelRailjet* label_lm4;
    LabelRailjet* label_lm5;
    LabelRailjet* label_lm6;
    LabelRailjet* label_lm7;
    LabelRailjet* label_lm8;
    LabelRailjet* label_lm9;
    LabelRailjet* label_lm10;
    LabelRailjet* label_lm11;
    LabelRailjet* label_lm12;
    LabelRailjet* label_lm13;
    LabelRailjet* label_sifa;
    // Status lines: the display class reserves a common height for all six and a shared width for
    // each column of three.
    LabelRailjet* label_status_left_1;
    LabelRailjet* label_status_left_2;
    LabelRailjet* label_status_left_3;
    LabelRailjet* label_status_right_1;
    LabelRailjet* label_status_right_2;
    LabelRailjet* label_status_right_3;
    QVBoxLayout* verticalLayout;
    LabelRailjet* label_tuer;
    LabelRailjet* label_system;
    QHBoxLayout* horizontalLayout_7;
    // Clickable menu keys, numbered 1 to 9 and then 0.
    ClickedLabelRailjet* label_menu1;
    ClickedLabelRailjet* label_menu2;
    ClickedLabelRailjet* label_menu3;
    ClickedLabelRailjet* label_menu4;
    ClickedLabelRailjet* label_menu5;
    ClickedLabelRailjet* label_menu6;
    ClickedLabelRailjet* label_menu7;
    ClickedLabelRailjet* label_menu8;
    ClickedLabelRailjet* label_menu9;
    ClickedLabelRailjet* label_menu0;
    QWidget* page_black;
    QGridLayout* gridLayout_17;
    QLabel* label;
    QWidget* page_loadscreen;
    QGridLayout* gridLayout_2;
    QLabel* label_pix;
    // A value member, not a pointer, so it exists as soon as the Ui object does.
    CabMenuPages menuPages;

    // The display passes its main content page as host; each later use of the pointers relies on
    // this having run.
    void setupUi(QWidget* host);
    void retranslateUi(QWidget* host);
};

namespace Ui {
// Adds nothing, so the screen can be named Ui::Widget_BR442 in the usual Qt way.
class Widget_BR442 : public Ui_Widget_BR442
{
};
}
