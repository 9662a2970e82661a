#pragma once

class ClickedLabelRailjet;
class LabelRailjet;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;
class QWidget;

// The menu and train-data pages that the touch screens keep behind their dials: page 1 of
// the left stack and pages 1 to 9 of the right one. Built in uic's manner (one pointer per
// object); the texts are translated in the context of the form that holds them.
struct CabMenuPages
{
    // Standard: the BR 442 and ÖBB 8090, whose titles and entry fields have point sizes of
    // their own and whose BRH list holds its rows. RailjetMfa: titles and values bold at the
    // form's size, the hand over nearly every key, no spacer above the brake types, an empty
    // BRH list the display fills, and each page in its stack before it is filled.
    enum class Look { Standard, RailjetMfa };
    Look look = Look::Standard;

    // Left stack, page 1.
    QWidget* page_zugdateneingeben;
    QGridLayout* gridLayout_8;
    LabelRailjet* label_17;
    LabelRailjet* label_31;
    LabelRailjet* label_bremsart_2;
    LabelRailjet* label_32;
    LabelRailjet* label_bremsprozent_2;
    LabelRailjet* label_zugl;
    LabelRailjet* label_zuglaenge_2;
    LabelRailjet* label_34;
    LabelRailjet* label_vmax_2;
    LabelRailjet* label_43;
    LabelRailjet* label_zugmasse;
    LabelRailjet* label_50;

    // Right stack, page 1.
    QWidget* page_zugdaten;
    QGridLayout* gridLayout_5;
    LabelRailjet* label_zugdaten;
    LabelRailjet* label_bremsart;
    LabelRailjet* label_bremsart_3;
    LabelRailjet* label_bremsprozent;
    LabelRailjet* label_bremsprozent_3;
    LabelRailjet* label_zuglaenge;
    LabelRailjet* label_zuglaenge_3;
    LabelRailjet* label_3;
    LabelRailjet* label_vmax_3;
    QHBoxLayout* horizontalLayout;
    ClickedLabelRailjet* label_zugdaten_back;
    ClickedLabelRailjet* label_zugdaten_weiter;
    ClickedLabelRailjet* label_zugdaten_cancel;

    // Right stack, page 2.
    QWidget* page_hauptmenu;
    QGridLayout* gridLayout_6;
    LabelRailjet* label_11;
    ClickedLabelRailjet* label_25;
    ClickedLabelRailjet* label_26;
    ClickedLabelRailjet* label_Dateineingeben;
    ClickedLabelRailjet* label_21;
    ClickedLabelRailjet* label_18;
    ClickedLabelRailjet* label_zugnummer_eingeben;
    ClickedLabelRailjet* label_27;
    ClickedLabelRailjet* label_28;
    LabelRailjet* label_14;
    LabelRailjet* label_15;
    LabelRailjet* label_16;
    ClickedLabelRailjet* label_hauptmenu_cancel;

    // Right stack, page 3.
    QWidget* page_bremsart;
    QGridLayout* gridLayout_9;
    LabelRailjet* label_10 = nullptr; // standard look only
    LabelRailjet* label_33;
    ClickedLabelRailjet* label_bremsart_select;
    ClickedLabelRailjet* label_guterzug_g;
    ClickedLabelRailjet* label_guterzug_p;
    ClickedLabelRailjet* label_reisezug;
    ClickedLabelRailjet* label_46;
    LabelRailjet* label_;
    ClickedLabelRailjet* label_45;
    ClickedLabelRailjet* label_bremsart_back;
    ClickedLabelRailjet* label_bremsart_apply;
    ClickedLabelRailjet* label_bremsart_cancel;

    // Right stack, page 4.
    QWidget* page_zugnummer;
    QGridLayout* gridLayout_10;
    QHBoxLayout* horizontalLayout_2;
    LabelRailjet* label_20;
    QLineEdit* lineEdit_zugnummer;
    ClickedLabelRailjet* label_nr1;
    ClickedLabelRailjet* label_nr2;
    ClickedLabelRailjet* label_nr3;
    ClickedLabelRailjet* label_nr4;
    ClickedLabelRailjet* label_nr5;
    ClickedLabelRailjet* label_nr6;
    ClickedLabelRailjet* label_nr7;
    ClickedLabelRailjet* label_nr8;
    ClickedLabelRailjet* label_nr9;
    ClickedLabelRailjet* label_clear;
    ClickedLabelRailjet* label_nr0;
    ClickedLabelRailjet* label_60;
    QHBoxLayout* horizontalLayout_3;
    ClickedLabelRailjet* label_61;
    ClickedLabelRailjet* label_zugnummer_apply;
    ClickedLabelRailjet* label_zugnummer_cancel;

    // Right stack, page 5.
    QWidget* page_eingabe_BRH;
    QGridLayout* gridLayout_11;
    LabelRailjet* label_eingabe_title;
    QLineEdit* lineEdit_eingabe;
    ClickedLabelRailjet* label_eingabe_1;
    ClickedLabelRailjet* label_eingabe_2;
    ClickedLabelRailjet* label_eingabe_3;
    ClickedLabelRailjet* label_eingabe_4;
    ClickedLabelRailjet* label_eingabe_5;
    ClickedLabelRailjet* label_eingabe_6;
    ClickedLabelRailjet* label_eingabe_7;
    ClickedLabelRailjet* label_eingabe_8;
    ClickedLabelRailjet* label_eingabe_9;
    ClickedLabelRailjet* label_eingabe_clear;
    ClickedLabelRailjet* label_eingabe_0;
    ClickedLabelRailjet* label_eingabe_all_apply;
    QHBoxLayout* horizontalLayout_4;
    ClickedLabelRailjet* label_eingabe_back;
    ClickedLabelRailjet* label_eingabe_apply;
    ClickedLabelRailjet* label_eingabe_cancel;

    // Right stack, page 6.
    QWidget* page_pzblzb_uebersicht;
    QGridLayout* gridLayout_12;
    LabelRailjet* label_19;
    LabelRailjet* label_29;
    LabelRailjet* label_35;
    LabelRailjet* label_eingabe_bremsart;
    LabelRailjet* label_werte_bremsart;
    LabelRailjet* label_eingabe_bremsprozent;
    LabelRailjet* label_werte_bremsprozent;
    LabelRailjet* label_eingabe_zuglaenge;
    LabelRailjet* label_werte_zuglaenge;
    LabelRailjet* label_eingabe_vmax;
    LabelRailjet* label_werte_vmax;
    LabelRailjet* label_eingabe_zugmasse;
    LabelRailjet* label_werte_zugmasse;
    QHBoxLayout* horizontalLayout_5;
    ClickedLabelRailjet* label_eingabe_change;
    ClickedLabelRailjet* label_eingabe_apply_2;
    ClickedLabelRailjet* label_eingabe_;

    // Right stack, page 7.
    QWidget* page_zugdatenpzblzb;
    QGridLayout* gridLayout_13;
    LabelRailjet* label_tilte;
    LabelRailjet* label_msg1;
    LabelRailjet* label_msg2;
    LabelRailjet* label_msg3;
    LabelRailjet* label_msg4;
    LabelRailjet* label_msg5;
    QHBoxLayout* horizontalLayout_6;
    ClickedLabelRailjet* label_zugdaten_aendern;
    ClickedLabelRailjet* label_zugdaten_wiederholen;
    QLabel* label_52;

    // Right stack, page 8.
    QWidget* page_spezial;
    QGridLayout* gridLayout_14;
    LabelRailjet* label_12;
    ClickedLabelRailjet* label_38;
    ClickedLabelRailjet* label_48;
    ClickedLabelRailjet* label_5;
    ClickedLabelRailjet* label_42;
    ClickedLabelRailjet* label_36;
    ClickedLabelRailjet* label_6; // "label_funktionstest" in the Railjet MFA look
    ClickedLabelRailjet* label_41;
    ClickedLabelRailjet* label_40;
    LabelRailjet* label_49;
    LabelRailjet* label_37;
    LabelRailjet* label_44;
    ClickedLabelRailjet* label_spezial_cancel;

    // Right stack, page 9.
    QWidget* page_BRH;
    QGridLayout* gridLayout_15;
    LabelRailjet* label_BRH_Title;
    QListWidget* listWidget_BRH;
    ClickedLabelRailjet* label_BRH_top;
    QLabel* label_BRH_empty;
    ClickedLabelRailjet* label_BRH_bottom;
    LabelRailjet* label_BRH_message;
    ClickedLabelRailjet* label_BRH_allapply;
    ClickedLabelRailjet* label_BRH_back;
    ClickedLabelRailjet* label_BRH_apply;
    ClickedLabelRailjet* label_BRH_cancel;

    // Builds the left page 1 and appends right pages 1 to 9; the stacks must hold their page 0
    // already. In the standard look each page is added to its stack once its contents are built.
    void setupUi(QStackedWidget* left, QStackedWidget* right, Look pageLook = Look::Standard);
    void retranslateUi(const char* context);
};
