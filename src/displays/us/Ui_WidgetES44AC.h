/*
 * Holds the widget pointers of the ES44AC screen's form and the two functions that build and
 * caption it, laid out as a uic-generated form class. WidgetES44AC keeps one as its ui member and
 * calls setupUi on itself first in its constructor. After that it only reads these pointers to put
 * values, captions and pages on screen.
 */
#pragma once

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

class ClickedLabelUs;
class PowerBar;
class SpeedometerUsDigital;
class WidgetTrack;

// Form of the ES44AC screen, in the shape uic generates: pressures, speed dial and status in
// row 0, the content pages (main, track display, track selection) in row 2, the status strip
// and two rows of eight soft keys at the bottom.
struct Ui_WidgetES44AC
{
    QGridLayout* gridLayout;
    QHBoxLayout* horizontalLayout_top;
    QGridLayout* gridLayout_pressures;
    QGroupBox* groupBox_er;
    QLabel* label_brake_er;
    QGroupBox* groupBox_bp;
    QLabel* label_brake_bp;
    QGroupBox* groupBox_bc;
    QLabel* label_LocoBrakeCylinderPressurePSI;
    QGroupBox* groupBox_main;
    QLabel* label_MainReservoirPressure;
    QGroupBox* groupBox_rear;
    QLabel* label_rear;
    QGroupBox* groupBox_flow;
    QLabel* label_flow;
    SpeedometerUsDigital* widget_speed;
    QGridLayout* gridLayout_status;
    QGroupBox* groupBox_distance;
    QLabel* label_distance;
    QGroupBox* groupBox_roadNo;
    QLabel* label_roadNo;
    QLabel* label_statusGap;
    QGroupBox* groupBox_reverser;
    QLabel* label_reverser;
    QGroupBox* groupBox_effort;
    // Typed as a PowerBar rather than a label: SetEffort hands it a percentage through setPercent.
    PowerBar* label_effort;
    QGroupBox* groupBox_throttle;
    QLabel* label_throttle;
    QHBoxLayout* horizontalLayout_gap;
    QLabel* label_gap[11];
    // WidgetES44AC selects index 0, 1 or 2 here and sets its pageMode to the same number, so the
    // two always agree.
    QStackedWidget* stackedWidget_content;
    QWidget* pageMain;
    QGridLayout* gridLayout_main;
    QWidget* widget_mainTopLeft;
    QWidget* widget_mainCentre;
    QGroupBox* groupBox_eot;
    QLabel* label_eotIdCode;
    QLabel* label_eotIdCodeValue;
    QLabel* label_eotMarker;
    QLabel* label_eotMarkerValue;
    QLabel* label_eotEm;
    QLabel* label_eotEmValue;
    QGroupBox* groupBox_indBrk;
    QLabel* label_lead;
    QGroupBox* groupBox_autoBrk;
    QLabel* label_cutIn;
    QGroupBox* groupBox_cabSignal;
    QGroupBox* groupBox_fuel;
    QWidget* pageTrack;
    QGridLayout* gridLayout_track;
    WidgetTrack* widget_track;
    QLabel* label_currentMp;
    QLabel* label_milepoint;
    QLabel* label_track;
    QLabel* label_trackname;
    QLabel* label_arrivalIn;
    QLabel* label_arrival;
    QLabel* label_destinationCaption;
    QLabel* label_destination;
    QLabel* label_grade;
    QLabel* label_slope;
    QVBoxLayout* verticalLayout_trackBrakes;
    QGroupBox* groupBox_trackIndBrk;
    QLabel* label_trackIndBrk;
    QGroupBox* groupBox_trackAutoBrk;
    QLabel* label_trackAutoBrk;
    QWidget* pageTracks;
    QGridLayout* gridLayout_tracks;
    // FillTrackTable fills this with three columns. The tooltip of column 0 holds the plan's file
    // path, which LoadSelectedPlan reads back.
    QTableWidget* tableWidget_tracks;
    QGridLayout* gridLayout_statusStrip;
    QLabel* label_ready;
    QLabel* label_statusUpper;
    QLabel* label_statusLower;
    QGridLayout* gridLayout_keys;
    // WidgetES44AC reaches the soft keys by the object names label_top_0 to label_top_7 and
    // label_bottom_0 to label_bottom_7, so setupUi must give them exactly those names.
    ClickedLabelUs* label_top[8];
    ClickedLabelUs* label_bottom[8];

    void setupUi(QWidget* WidgetES44AC);
    void retranslateUi(QWidget* WidgetES44AC);
};

namespace Ui {
class WidgetES44AC : public Ui_WidgetES44AC
{
};
}
