/*
 * Declares the widget and layout pointers that one cab display form is built from, one public
 * member per object, grouped under the stacked page it sits on. The two public methods are the
 * only entry points. The seven page builders are private, so outside code reaches them only
 * through setupUi. The members carry no initializers, so none of them is usable until setupUi has
 * assigned it.
 */
#pragma once

#include <QtCore/QVariant>

// Forward declarations are enough because every member is a pointer. A file that dereferences
// these members must include the full Qt and project headers itself.
class AnalogClock;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QSpacerItem;
class QStackedWidget;
class QTableWidget;
class QVBoxLayout;
class QWidget;
class ValueBar;

// The screen of the BR 145/146 MTD, built the way uic builds a form: setupUi makes every
// object as a child of the root page, retranslateUi sets the texts. Seven pages on
// `stackedWidget` and a row of soft-key captions below it. The pointers are not owned.
class Ui_WidgetDisplay_BR145
{
public:
    QGridLayout* gridLayout;
    // The ten soft-key captions are declared in the order 1 to 9 and then 0, so label_button0
    // comes last.
    QLabel* label_button1;
    QLabel* label_button2;
    QLabel* label_button3;
    QLabel* label_button4;
    QLabel* label_button5;
    QLabel* label_button6;
    QLabel* label_button7;
    QLabel* label_button8;
    QLabel* label_button9;
    QLabel* label_button0;
    // Holds the seven page widgets declared below. Which page shows is chosen by the stack's
    // current index.
    QStackedWidget* stackedWidget;

    // Page 0: catenary values.
    QWidget* pageGrund;
    QGridLayout* gridLayout_2;
    QGridLayout* gridLayout_3;
    ValueBar* valueBarOberleitungspannung;
    ValueBar* valueBarOberleitungStrom;
    QVBoxLayout* verticalLayout_4;
    QLabel* label_DateTime;
    // This member is typed AnalogClock, not QLabel, despite its label_ prefix. The same holds for
    // label_clock_2 and label_clock_3.
    AnalogClock* label_clock;
    QLabel* label_Zugnummer;
    QLabel* label_23;
    QLabel* label_24;
    QLabel* label_powerVerbrauch;
    QLabel* label_powerBack;
    QLabel* label;
    QLabel* label_statusmelder1;
    QLabel* label_statusmelder2;
    QLabel* label_stoerungsmelder;

    // Page 1: traction motors.
    QWidget* page_zugkraftanzeige;
    QGridLayout* gridLayout_4;
    QGridLayout* gridLayout_5;
    ValueBar* valueBarFM1;
    ValueBar* valueBarFM2;
    ValueBar* valueBarFM3;
    ValueBar* valueBarFM4;
    QVBoxLayout* verticalLayout;
    QLabel* label_DateTime_2;
    AnalogClock* label_clock_2;
    QLabel* label_Zugnummer_2;
    QLabel* label_28;
    QLabel* label_29;
    QLabel* label_zugkraftsumme;
    QLabel* label_30;
    QLabel* label_powerVerbrauch_2;
    QLabel* label_powerBack_2;
    QLabel* label_statusmelder1_2;
    QLabel* label_statusmelder2_2;
    QLabel* label_stoerungsmelder_2;

    // Page 2: workshop data.
    QWidget* page_werkstattdaten;
    QGridLayout* gridLayout_7;
    QLabel* label_date;
    QLabel* label_title;
    QLabel* label_time;
    QLabel* label_43;
    QLabel* label_Geschwindigkeit;
    QLabel* label_Batteriespannung;
    QLabel* label_46;
    QLabel* label_44;
    QLabel* label_laufleistung;
    QLabel* label_63;
    QLabel* label_49;
    QLabel* label_hauptschalter_2;
    QLabel* label_fuehrerstand1;
    QLabel* label_52;
    QLabel* label_50;
    QLabel* label_stromabnehmerstatus;
    QLabel* label_fuehrerstand2;
    QLabel* label_64;
    QLabel* label_47;
    QLabel* label_Zugsammelschiene;
    QLabel* label_ASG1_Steuerung;
    QLabel* label_54;
    QLabel* label_62;
    QLabel* label_ASG2_Steuerung;
    QLabel* label_55;
    QLabel* label_61;
    QLabel* label_57;
    QLabel* label_60;
    QLabel* label_softwarestand;
    QLabel* label_58;

    // Page 3: train data in effect.
    QWidget* page_zugbesy;
    QGridLayout* gridLayout_6;
    QFrame* frame;
    QGridLayout* gridLayout_10;
    QLabel* label_8;
    QLabel* label_13;
    QLabel* label_10;
    QLabel* label_11;
    QLabel* label_9;
    // These four line edits are the only editable widgets declared. The page-4 members with the
    // matching suffixes bra, brh, zl and vmz are plain QLabels.
    QLineEdit* lineEdit_BRA;
    QLineEdit* lineEdit_BRH;
    QLineEdit* lineEdit_ZL;
    QLineEdit* lineEdit_VMZ;
    QLabel* label_12;
    QFrame* frame_2;
    QSpacerItem* verticalSpacer;
    QGridLayout* gridLayout_9;
    QLabel* label_5;
    QLabel* label_statusmelder1_3;
    QLabel* label_statusmelder2_3;
    QLabel* label_stoerungsmelder_3;
    QVBoxLayout* verticalLayout_5;
    QLabel* label_DateTime_3;
    AnalogClock* label_clock_3;
    QLabel* label_Zugnummer_3;
    QLabel* label_25;

    // Page 4: train-data entry.
    QWidget* page_ZDE;
    QGridLayout* gridLayout_8;
    QLabel* label_date_2;
    QLabel* label_title_2;
    QLabel* label_time_2;
    QFrame* frame_4;
    QHBoxLayout* horizontalLayout;
    QLabel* label_2;
    QLabel* label_statusZDE;
    QFrame* frame_3;
    QVBoxLayout* verticalLayout_2;
    QLabel* label_3;
    QLabel* label_4;
    QLabel* label_6;
    QLabel* label_menu_E;
    QFrame* frame_5;
    QGridLayout* gridLayout_11;
    QLabel* label_15;
    QLabel* label_16;
    QLabel* label_17;
    QLabel* label_18;
    QLabel* label_19;
    QFrame* frame_6;
    QHBoxLayout* horizontalLayout_2;
    QLabel* label_out_bra;
    QFrame* frame_7;
    QHBoxLayout* horizontalLayout_3;
    QLabel* label_out_brh;
    QLabel* label_20;
    QFrame* frame_8;
    QHBoxLayout* horizontalLayout_4;
    QLabel* label_out_zl;
    QLabel* label_21;
    QFrame* frame_9;
    QHBoxLayout* horizontalLayout_5;
    QLabel* label_out_vmz;
    QLabel* label_22;
    QFrame* frame_10;
    QGridLayout* gridLayout_12;
    QLabel* label_26;
    QFrame* frame_BRA;
    QHBoxLayout* horizontalLayout_6;
    // bra has only a _0 input label, while brh, zl and vmz each have a _0 and a _1 label.
    QLabel* label_in_bra_0;
    QFrame* frame_brh;
    QHBoxLayout* horizontalLayout_7;
    QLabel* label_in_brh_0;
    QLabel* label_in_brh_1;
    QLabel* label_35;
    QFrame* frame_zl;
    QHBoxLayout* horizontalLayout_8;
    QLabel* label_in_zl_0;
    QLabel* label_in_zl_1;
    QLabel* label_36;
    QFrame* frame_vmz;
    QHBoxLayout* horizontalLayout_9;
    QLabel* label_in_vmz_0;
    QLabel* label_in_vmz_1;
    QLabel* label_39;
    QLabel* label_42;
    QLabel* label_40;
    QLabel* label_41;

    // Page 5: help for BRA.
    QWidget* page_zde_info_bra;
    QGridLayout* gridLayout_13;
    QLabel* label_date_3;
    QLabel* label_title_3;
    QLabel* label_time_3;
    QFrame* frame_11;
    QGridLayout* gridLayout_14;
    QLabel* label_45;
    QLabel* label_38;
    QLabel* label_34;
    QLabel* label_37;
    QLabel* label_48;
    QLabel* label_51;
    QLabel* label_53;
    QLabel* label_56;
    QLabel* label_59;
    QLabel* label_65;
    QLabel* label_66;
    QLabel* label_67;
    QLabel* label_68;
    QLabel* label_69;
    QLabel* label_70;
    QLabel* label_71;

    // Page 6: help for BRH, the brake table.
    QWidget* page_zde_info_brh;
    QGridLayout* gridLayout_15;
    QLabel* label_date_4;
    QLabel* label_title_4;
    QLabel* label_time_4;
    QFrame* frame_12;
    QGridLayout* gridLayout_16;
    // The only table widget on the form.
    QTableWidget* tableWidget_brh;

    // Creates and assigns the members. It must run on the root widget before any pointer here is
    // read, because the members start with no value.
    void setupUi(QWidget* WidgetDisplay_BR145);
    void retranslateUi(QWidget* WidgetDisplay_BR145);

private:
    // One builder per stack page. Being private, they can be called only from members such as
    // setupUi.
    void setupPage0();
    void setupPage1();
    void setupPage2();
    void setupPage3();
    void setupPage4();
    void setupPage5();
    void setupPage6();
};

namespace Ui {
// An empty subclass in namespace Ui, so callers can name the form Ui::WidgetDisplay_BR145 in the
// uic style. It adds no members.
class WidgetDisplay_BR145 : public Ui_WidgetDisplay_BR145
{
};
}
