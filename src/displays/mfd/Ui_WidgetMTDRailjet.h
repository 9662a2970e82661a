/*
 * Declares the Railjet MTD form class, whose public raw pointers are empty until setupUi fills
 * them, so no field may be read before that call, and retranslateUi writes into labels that
 * setupUi must already have made. The private helpers split the build into one routine per page
 * plus two shared builders: one for the side column that pages 0, 1 and 6 repeat, and one for the
 * row of seven lamps. The shared builders receive the addresses of member pointers rather than
 * values, so a single routine can fill whichever page's set of fields it is handed. The Ui
 * namespace subclass adds nothing.
 */
#pragma once

#include <QtCore/QVariant>

class QButtonGroup;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class QWidget;
class ValueBar;

// The screen of the Railjet MTD, built the way uic builds a form: setupUi makes every object
// as a child of the given page, retranslateUi sets the texts (context "WidgetMTDRailjet").
// Seven pages on `stackedWidget` (index = page number) above a row of ten key captions.
// Lamp rows carry the suffixes "", "_2", "_7" (page index + 1), side columns "", "_2", "_3".
class Ui_WidgetMTDRailjet
{
public:
    QVBoxLayout* verticalLayout;
    QStackedWidget* stackedWidget;
    QHBoxLayout* horizontalLayout;
    // The ten key captions are declared in on-screen order 1 to 9 and then 0.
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

    // Page 0: main page.
    QWidget* page_grund;
    ValueBar* valueBarFM1;
    ValueBar* valueBarFM2;
    ValueBar* valueBarFM3;
    ValueBar* valueBarFM4;
    QLabel* label_DateTime;
    QLabel* label_clock;
    QLabel* label_Zugnummer;
    QLabel* label_powerVerbrauch;
    QLabel* label_powerBack;
    QLabel* label_system_betrieb;
    QLabel* label_system_icon;
    QLabel* label_afb_speed;
    QLabel* label_status1;
    QLabel* label_status2;
    QLabel* label_LM1;
    QLabel* label_LM2;
    QLabel* label_LM3;
    QLabel* label_LM4;
    QLabel* label_LM5;
    QLabel* label_LM6;
    QLabel* label_LM7;

    // Page 1: input menu.
    QWidget* page_eingabe;
    QLabel* label_DateTime_2;
    QLabel* label_clock_2;
    QLabel* label_Zugnummer_2;
    QLabel* label_powerVerbrauch_2;
    QLabel* label_powerBack_2;
    QLabel* label_system_betrieb_2;
    QLabel* label_system_icon_2;
    QLabel* label_afb_speed_2;
    QLabel* label_LM1_2;
    QLabel* label_LM2_2;
    QLabel* label_LM3_2;
    QLabel* label_LM4_2;
    QLabel* label_LM5_2;
    QLabel* label_LM6_2;
    QLabel* label_LM7_2;

    // Page 2: date and time.
    QWidget* page_eingabe_datumzeit;
    QLabel* label_DateTime_3;
    QLabel* label_2;
    QLabel* label_clock_3;
    QLabel* label_3;
    QLabel* label_grundbild;
    QLabel* label_dayofweek;
    QLabel* label_time;
    QLabel* label_6;
    QLabel* label_7;
    QLabel* label_8;
    QLabel* label_9;
    QLabel* label_10;
    QLabel* label_4;

    // Page 3: system change.
    QWidget* page_systemumstellung;
    QLabel* label_DateTime_4;
    QLabel* label_5;
    QLabel* label_clock_4;
    QPushButton* pushButton_sys_obb;
    QPushButton* pushButton_sys_db;
    QPushButton* pushButton_sys_mav;
    QPushButton* pushButton_sys_cysev;
    QLabel* label_16;
    QLabel* label_17;
    QLabel* label_zugheizung_1000;
    QLabel* label_zugheizung_1500;
    QLabel* label_20;
    QLabel* label_sys_land;
    QLabel* label_21;
    QLabel* label_sys_stromabnehmer;
    QLabel* label_22;
    QLabel* label_zugsichrung;
    QLabel* label_23;
    QLabel* label_zugheizung;
    QLabel* label_grundbild_2;
    QLabel* label_auswahl_top;
    QLabel* label_auswahl_bottom;
    QLabel* label_34;
    QLabel* label_auswahl_apply;
    QLabel* label_status3;
    // The only button group on the form, declared beside the four system push buttons of page 3.
    QButtonGroup* buttonGroup;

    // Page 4: functions.
    QWidget* page_funktionen;
    QLabel* label_DateTime_5;
    QLabel* label_11;
    QLabel* label_clock_5;
    QLabel* label;
    QLabel* label_ebremse_erhoehung;
    QLabel* label_12;
    QLabel* label_uic_nachschiebebetrieb;
    QLabel* label_13;
    QLabel* label_railjetbetrieb;
    QLabel* label_14;
    QLabel* label_waschfahrt;
    QLabel* label_15;
    QLabel* label_beladefahrt;
    QLabel* label_18;
    QLabel* label_oberstrimbegrenzung;
    QLabel* label_oberstrom;
    QLabel* label_status_funktion;

    // Page 5: main data.
    QWidget* page_werkstatt;
    QLabel* label_DateTime_7;
    QLabel* label_title;
    QLabel* label_clock_7;
    QLabel* label_43;
    QLabel* label_Geschwindigkeit;
    QLabel* label_Batteriespannung;
    QLabel* label_46;
    QLabel* label_44;
    QLabel* label_laufleistung;
    QLabel* label_63;
    QLabel* label_49;
    QLabel* label_hauptschalter;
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
    QLabel* label_19;
    QLabel* label_57;
    QLabel* label_softwarestand;
    QLabel* label_58;

    // Page 6: voltage and primary current.
    QWidget* page_ui_primaerstrom;
    ValueBar* valueBar_spannung;
    ValueBar* valueBar_primaerstrom;
    ValueBar* valueBar_zugheizungstrom;
    QLabel* label_DateTime_6;
    QLabel* label_clock_6;
    QLabel* label_Zugnummer_3;
    QLabel* label_powerVerbrauch_3;
    QLabel* label_powerBack_3;
    QLabel* label_system_betrieb_3;
    QLabel* label_system_icon_3;
    QLabel* label_afb_speed_3;
    QLabel* label_status1_2;
    QLabel* label_status2_2;
    QLabel* label_LM1_7;
    QLabel* label_LM2_7;
    QLabel* label_LM3_7;
    QLabel* label_LM4_7;
    QLabel* label_LM5_7;
    QLabel* label_LM6_7;
    QLabel* label_LM7_7;

    // Must run once on the host widget before any other member is used.
    void setupUi(QWidget* WidgetMTDRailjet);
    // Sets only texts, so it relies on the labels made by setupUi.
    void retranslateUi(QWidget* WidgetMTDRailjet);

private:
    // Holds the addresses of one page's eight side-column pointers, so setupSideColumn can store
    // each new label straight into that page's own field. An example is &label_clock_2 for page 1.
    struct SideColumn
    {
        QLabel** dateTime;
        QLabel** clock;
        QLabel** zugnummer;
        QLabel** verbrauch;
        QLabel** back;
        QLabel** betrieb;
        QLabel** icon;
        QLabel** afb;
    };
    // The suffix is appended to each object name, as in the class comment's "", "_2", "_3". The
    // resulting names must stay unique per page because the form's objects are found by object
    // name.
    QVBoxLayout* setupSideColumn(QWidget* page, const SideColumn& column, const char* suffix, bool arialOnly);
    // The array parameter decays to QLabel***, so the size 7 is not checked; every caller must
    // pass exactly seven field addresses in LM1 to LM7 order.
    QHBoxLayout* setupLampRow(QWidget* page, QLabel** lamps[7], const char* suffix);
    // The page index is the page number, so the page builders must add their pages to
    // stackedWidget in order 0 to 6.
    void setupPage0();
    void setupPage1();
    void setupPage2();
    // This is the only page builder handed the host widget.
    void setupPage3(QWidget* root);
    void setupPage4();
    void setupPage5();
    void setupPage6();
};

namespace Ui {
// Lets callers write Ui::WidgetMTDRailjet, as with uic-generated forms.
class WidgetMTDRailjet : public Ui_WidgetMTDRailjet
{
};
}
