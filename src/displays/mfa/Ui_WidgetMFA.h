#pragma once

#include "CabMenuPages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QWidget>

class ClickedLabelRailjet;
class LZBDisplayRailjet;
class LabelRailjet;
class Speedometer;
class ZugkraftDisplay;

// Form "WidgetMFA" of the Railjet MFA screen, in the shape uic generates: the outer stack
// (main page, black page, load screen), on the main page the left stack (speedometer or the
// train-data summary), the right stack (effort dial and nine menu and entry pages), the lamp
// row, the message list and the key column. The display reaches everything by these names;
// the menu and entry pages are the shared ones in their Railjet MFA look.
struct Ui_WidgetMFA : CabMenuPages
{
    QGridLayout* gridLayout;
    QStackedWidget* stackedWidget_main;
    QWidget* page_main;
    QGridLayout* gridLayout_16;
    LabelRailjet* label_2;
    LZBDisplayRailjet* label_lzb_display;
    LabelRailjet* label_8;
    LabelRailjet* label_7;
    LabelRailjet* label_4;
    QStackedWidget* stackedWidget_left;
    QWidget* page_speedometer;
    QGridLayout* gridLayout_7;
    Speedometer* widget_speedometer;
    QGridLayout* gridLayout_3;
    QSpacerItem* verticalSpacer;
    QSpacerItem* horizontalSpacer;
    LabelRailjet* label_etcs;
    QStackedWidget* stackedWidget_right;
    QWidget* page_zugkraft;
    QGridLayout* gridLayout_4;
    ZugkraftDisplay* widget_zugkraft;
    // The special menu's function-test key (label_6 of the shared pages) under its MFA name.
    ClickedLabelRailjet* label_funktionstest;
    LabelRailjet* label_lm1;
    LabelRailjet* label_lm2;
    LabelRailjet* label_lm3;
    LabelRailjet* label_lm4;
    LabelRailjet* label_lm5;
    LabelRailjet* label_lm6;
    LabelRailjet* label_lm7;
    QGridLayout* gridLayout_2;
    LabelRailjet* label_zugkraft;
    LabelRailjet* label_lm8;
    LabelRailjet* label_sifa;
    LabelRailjet* label_bremse;
    LabelRailjet* label_22;
    LabelRailjet* label_23;
    LabelRailjet* label_lm13;
    LabelRailjet* label_lm_tuer;
    LabelRailjet* label_39;
    QListWidget* listWidget_message;
    ClickedLabelRailjet* label_scrollTop;
    ClickedLabelRailjet* label_scrollBottom;
    LabelRailjet* label_zugnummer;
    LabelRailjet* label_30;
    LabelRailjet* label_clock;
    ClickedLabelRailjet* label_menu1;
    ClickedLabelRailjet* label_menu2;
    ClickedLabelRailjet* label_menu3;
    ClickedLabelRailjet* label_menu4;
    ClickedLabelRailjet* label_nacht;
    ClickedLabelRailjet* label_hell;
    ClickedLabelRailjet* label_dunkel;
    ClickedLabelRailjet* label_lauter;
    ClickedLabelRailjet* label_leiser;
    QWidget* page_black;
    QGridLayout* gridLayout_18;
    QLabel* label_9;
    QWidget* page_loadscreen;
    QGridLayout* gridLayout_17;
    QLabel* label_pix;

    void setupUi(QWidget* WidgetMFA);
    void retranslateUi(QWidget* WidgetMFA);
};

namespace Ui {
class WidgetMFA : public Ui_WidgetMFA
{
};
}
