/*
 * Declares the form class for the ÖBB 8090 display: every widget, layout and spacer as a raw
 * pointer that setupUi fills and Qt's parent chain owns, plus CabMenuPages held by value.
 * retranslateUi writes through these pointers, so it needs a finished setupUi first; setupUi calls
 * it itself at its end.
 */
#pragma once

#include "CabMenuPages.h"

// Only pointers to these types are stored, so declarations suffice; CabMenuPages is included
// because it is a member by value.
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

// The screen of the ÖBB 8090 touch display, built in uic's manner: one pointer per object,
// setupUi on the display window itself, retranslateUi for the texts. The menu and entry
// pages behind the dials come from CabMenuPages; the display shows only the first page of
// each stack.
class Ui_Widget_OEBB8090
{
public:
    QGridLayout* gridLayout;
    // Holds the operating page, the black page and the load screen, at indices 0, 1 and 2.
    QStackedWidget* stackedWidget;
    QWidget* page_main;
    QGridLayout* gridLayout_16;
    LabelRailjet* label_2;
    // Its dial page is the first page of the stack; the rest come from menuPages.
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
    LZBDisplayRailjet* label_lzb_display;
    LabelRailjet* label_63;
    LabelRailjet* label_8;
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
    LabelRailjet* label_30;
    LabelRailjet* label_status_left_1;
    LabelRailjet* label_status_right_1;
    QVBoxLayout* verticalLayout;
    LabelRailjet* label_1;
    LabelRailjet* label_system;
    LabelRailjet* label_7;
    LabelRailjet* label_status_left_2;
    LabelRailjet* label_status_right_2;
    LabelRailjet* label_4;
    LabelRailjet* label_status_left_3;
    LabelRailjet* label_status_right_3;
    // Lays out the ten soft keys in one row beneath the status lines.
    QHBoxLayout* horizontalLayout_7;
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
    QWidget* page_loadscreen;
    QGridLayout* gridLayout_2;
    QLabel* label_pix;
    // Fills its pages into the two dial stacks during setupUi.
    CabMenuPages menuPages;

    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);
};

namespace Ui {
class Widget_OEBB8090 : public Ui_Widget_OEBB8090
{
};
}
