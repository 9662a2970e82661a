/*
 * Builds the ES44AC screen's widget tree into the members of Ui_WidgetES44AC and gives it its
 * texts. setupUi fills one outer grid with five rows: the pressure groups, the speed dial and the
 * status groups; a band of eleven empty cells; a stack of three content pages; a status strip; and
 * two rows of eight soft keys. The anonymous helpers make the titled groups, value labels, framed
 * labels and keys that these rows repeat. retranslateUi writes every caption and starting reading
 * and is called at the end of setupUi. It dereferences members that setupUi creates, among them
 * the track table's three header items, so it must never run before setupUi.
 */
#include "Ui_WidgetES44AC.h"

#include "CabForm.h"
#include "CabPalette.h"
#include "ClickedLabelUs.h"
#include "PowerBar.h"
#include "SpeedometerUsDigital.h"
#include "WidgetTrack.h"

#include <QHeaderView>

using CabForm::Font;
using CabForm::MakeLabel;

namespace {
// The family of every group title and value label made here, and of the window font itself.
const QString kArial = QStringLiteral("Arial");

// A titled group as the screen draws them: white, centred title in Arial, the content in a
// grid of spacing 1 and margins 2, 2, 2, 1 (or `margins`).
QGroupBox* MakeGroup(QWidget* parent, const char* objectName, int titlePointSize, QGridLayout** grid = nullptr,
                     const QMargins& margins = QMargins(2, 2, 2, 1), int spacing = 1)
{
    // The group's own font is its title's font; a label made by MakeValue sets its own point size,
    // so it does not take the title's size.
    auto* group = CabForm::Make<QGroupBox>(parent, objectName);
    group->setFont(Font(titlePointSize, kArial));
    // The white colour is set through a style sheet, which reaches the group's child labels as
    // well as its title.
    group->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255);"));
    group->setAlignment(Qt::AlignCenter);
    auto* layout = new QGridLayout(group);
    layout->setSpacing(spacing);
    layout->setContentsMargins(margins);
    // The layout is named after its group, e.g. "groupBox_er" gives "groupBox_er_layout".
    layout->setObjectName(QString::fromLatin1(objectName) + QStringLiteral("_layout"));
    // `grid` is optional; callers that put something other than one value label in the group, such
    // as the EOT rows or the effort bar, ask for the layout here.
    if (grid)
        *grid = layout;
    return group;
}

// A value label in its group.
QLabel* MakeValue(QGroupBox* group, const char* objectName, int pointSize)
{
    QLabel* label = MakeLabel(group, objectName);
    label->setFont(Font(pointSize, kArial));
    // The static_cast is unchecked, so the group must come from MakeGroup, whose layout is a
    // QGridLayout; the label fills its single cell 0,0.
    static_cast<QGridLayout*>(group->layout())->addWidget(label, 0, 0, 1, 1);
    return label;
}

// A plain label with a box frame, used for the three cells of the status strip.
QLabel* MakeFramed(QWidget* parent, const char* objectName)
{
    QLabel* label = MakeLabel(parent, objectName);
    label->setFrameShape(QFrame::Box);
    return label;
}

// A soft key with centred 10-point black text on `background`; when disabled its texts turn the
// same grey as the window's.
ClickedLabelUs* MakeKey(QWidget* parent, const QString& objectName, const QColor& background)
{
    auto* key = new ClickedLabelUs(parent);
    key->setObjectName(objectName);
    key->setFont(Font(10));
    key->setAlignment(Qt::AlignCenter);
    // Two-line captions keep air above and below inside the key, also at the window's minimum.
    key->setMargin(2);
    // Auto-fill paints the palette's Window colour behind the key; without it the window's black
    // would show through and the black caption would not read.
    key->setAutoFillBackground(true);
    key->setPalette(CabPalette::Make({{QPalette::All, QPalette::WindowText, Qt::black},
                                      {QPalette::All, QPalette::Text, Qt::black},
                                      {QPalette::All, QPalette::Window, background},
                                      {QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120)},
                                      {QPalette::Disabled, QPalette::Text, QColor(120, 120, 120)}}));
    return key;
}
}

void Ui_WidgetES44AC::setupUi(QWidget* WidgetES44AC)
{
    // A name the caller has already given is kept; only an unnamed widget is called
    // "WidgetES44AC".
    if (WidgetES44AC->objectName().isEmpty())
        WidgetES44AC->setObjectName(QString::fromUtf8("WidgetES44AC"));
    // 932 by 770 is only the starting size; the row and column stretches below share out whatever
    // size the window ends up with.
    WidgetES44AC->resize(932, 770);
    // One grey serves the disabled texts of the window and of the track table's header.
    const QColor grey(120, 120, 120);
    // Black backgrounds with white text for every text role the children read, and grey for
    // disabled text.
    WidgetES44AC->setPalette(CabPalette::Make({{QPalette::All, QPalette::Window, Qt::black},
                                               {QPalette::All, QPalette::Base, Qt::black},
                                               {QPalette::All, QPalette::WindowText, Qt::white},
                                               {QPalette::All, QPalette::Text, Qt::white},
                                               {QPalette::All, QPalette::ButtonText, Qt::white},
                                               {QPalette::All, QPalette::ToolTipText, Qt::white},
                                               {QPalette::Disabled, QPalette::WindowText, grey},
                                               {QPalette::Disabled, QPalette::Text, grey},
                                               {QPalette::Disabled, QPalette::ButtonText, grey}}));
    WidgetES44AC->setFont(Font(12, kArial));
    // Without auto-fill the black Window colour would not be painted behind the children.
    WidgetES44AC->setAutoFillBackground(true);

    // The outer grid has a single column and five rows; the rows' stretches are set near the end
    // of setupUi.
    gridLayout = new QGridLayout(WidgetES44AC);
    gridLayout->setObjectName(QString::fromUtf8("gridLayout"));
    gridLayout->setSpacing(4);
    gridLayout->setContentsMargins(2, 2, 2, 2);

    // Row 0: pressures, speed dial, status.
    horizontalLayout_top = new QHBoxLayout();
    horizontalLayout_top->setObjectName(QString::fromUtf8("horizontalLayout_top"));

    gridLayout_pressures = new QGridLayout();
    gridLayout_pressures->setObjectName(QString::fromUtf8("gridLayout_pressures"));
    groupBox_er = MakeGroup(WidgetES44AC, "groupBox_er", 12);
    label_brake_er = MakeValue(groupBox_er, "label_brake_er", 40);
    // ER and BP share the top row, each spanning two columns; BC, Main, Rear and Flow sit one per
    // column in the row below.
    gridLayout_pressures->addWidget(groupBox_er, 0, 0, 1, 2);
    groupBox_bp = MakeGroup(WidgetES44AC, "groupBox_bp", 11);
    // The BP title is set to normal weight explicitly, whatever weight Font gives the other
    // titles.
    QFont bpTitle = groupBox_bp->font();
    bpTitle.setBold(false);
    bpTitle.setWeight(QFont::Normal);
    groupBox_bp->setFont(bpTitle);
    label_brake_bp = MakeValue(groupBox_bp, "label_brake_bp", 40);
    gridLayout_pressures->addWidget(groupBox_bp, 0, 2, 1, 2);
    groupBox_bc = MakeGroup(WidgetES44AC, "groupBox_bc", 11);
    label_LocoBrakeCylinderPressurePSI = MakeValue(groupBox_bc, "label_LocoBrakeCylinderPressurePSI", 14);
    gridLayout_pressures->addWidget(groupBox_bc, 1, 0, 1, 1);
    groupBox_main = MakeGroup(WidgetES44AC, "groupBox_main", 11);
    label_MainReservoirPressure = MakeValue(groupBox_main, "label_MainReservoirPressure", 14);
    gridLayout_pressures->addWidget(groupBox_main, 1, 1, 1, 1);
    groupBox_rear = MakeGroup(WidgetES44AC, "groupBox_rear", 11);
    label_rear = MakeValue(groupBox_rear, "label_rear", 14);
    gridLayout_pressures->addWidget(groupBox_rear, 1, 2, 1, 1);
    groupBox_flow = MakeGroup(WidgetES44AC, "groupBox_flow", 11);
    label_flow = MakeValue(groupBox_flow, "label_flow", 14);
    gridLayout_pressures->addWidget(groupBox_flow, 1, 3, 1, 1);
    // Row stretches of 4 and 2 give the 40-point ER and BP readings two thirds of the pressure
    // block's height.
    gridLayout_pressures->setRowStretch(0, 4);
    gridLayout_pressures->setRowStretch(1, 2);
    horizontalLayout_top->addLayout(gridLayout_pressures);

    widget_speed = CabForm::Make<SpeedometerUsDigital>(WidgetES44AC, "widget_speed");
    widget_speed->setFont(Font(35));
    horizontalLayout_top->addWidget(widget_speed);

    gridLayout_status = new QGridLayout();
    gridLayout_status->setObjectName(QString::fromUtf8("gridLayout_status"));
    // The status grid leaves cell 0,0 empty, puts Distance and Road No in columns 1 and 2, a
    // spacer label across all three columns in row 1, and Reverser, Effort and Throttle in row 2.
    groupBox_distance = MakeGroup(WidgetES44AC, "groupBox_distance", 11);
    label_distance = MakeValue(groupBox_distance, "label_distance", 14);
    gridLayout_status->addWidget(groupBox_distance, 0, 1, 1, 1);
    groupBox_roadNo = MakeGroup(WidgetES44AC, "groupBox_roadNo", 11);
    label_roadNo = MakeValue(groupBox_roadNo, "label_roadNo", 14);
    gridLayout_status->addWidget(groupBox_roadNo, 0, 2, 1, 1);
    label_statusGap = MakeLabel(WidgetES44AC, "label_statusGap");
    gridLayout_status->addWidget(label_statusGap, 1, 0, 1, 3);
    groupBox_reverser = MakeGroup(WidgetES44AC, "groupBox_reverser", 11);
    label_reverser = MakeValue(groupBox_reverser, "label_reverser", 14);
    gridLayout_status->addWidget(groupBox_reverser, 2, 0, 1, 1);
    QGridLayout* effortGrid = nullptr;
    // The effort group asks for its layout and margins of 4 on every side, because its content is
    // a PowerBar and not a value label.
    groupBox_effort = MakeGroup(WidgetES44AC, "groupBox_effort", 11, &effortGrid, QMargins(4, 4, 4, 4));
    label_effort = CabForm::Make<PowerBar>(groupBox_effort, "label_effort");
    effortGrid->addWidget(label_effort, 0, 0, 1, 1);
    gridLayout_status->addWidget(groupBox_effort, 2, 1, 1, 1);
    groupBox_throttle = MakeGroup(WidgetES44AC, "groupBox_throttle", 11);
    label_throttle = MakeValue(groupBox_throttle, "label_throttle", 14);
    gridLayout_status->addWidget(groupBox_throttle, 2, 2, 1, 1);
    horizontalLayout_top->addLayout(gridLayout_status);
    // Equal stretches of 3 give the pressures, the speed dial and the status block a third of the
    // top row each.
    horizontalLayout_top->setStretch(0, 3);
    horizontalLayout_top->setStretch(1, 3);
    horizontalLayout_top->setStretch(2, 3);
    gridLayout->addLayout(horizontalLayout_top, 0, 0, 1, 1);

    // Row 1: a band of empty cells.
    horizontalLayout_gap = new QHBoxLayout();
    horizontalLayout_gap->setObjectName(QString::fromUtf8("horizontalLayout_gap"));
    // Eleven empty labels, named label_gap_0 to label_gap_10, fill label_gap and share the band's
    // width.
    for (int i = 0; i < 11; ++i) {
        label_gap[i] = MakeLabel(WidgetES44AC, QString("label_gap_%1").arg(i).toLatin1().constData());
        horizontalLayout_gap->addWidget(label_gap[i]);
    }
    gridLayout->addLayout(horizontalLayout_gap, 1, 0, 1, 1);

    // Row 2: the content pages; their order is what the soft keys switch by.
    stackedWidget_content = CabForm::Make<QStackedWidget>(WidgetES44AC, "stackedWidget_content");

    // Page 0. Row 0 holds only the top-left widget in column 0; the EOT group spans columns 0 and
    // 1 of row 1, the two brake groups sit below it, and column 3 holds Cab Signal above Fuel.
    pageMain = CabForm::Make<QWidget>(stackedWidget_content, "pageMain");
    gridLayout_main = new QGridLayout(pageMain);
    gridLayout_main->setObjectName(QString::fromUtf8("gridLayout_main"));
    widget_mainTopLeft = CabForm::Make<QWidget>(pageMain, "widget_mainTopLeft");
    gridLayout_main->addWidget(widget_mainTopLeft, 0, 0, 1, 1);
    QGridLayout* eotGrid = nullptr;
    groupBox_eot = MakeGroup(pageMain, "groupBox_eot", 12, &eotGrid);
    // Each EOT row puts a right-aligned 11-point caption in column 0 and its value label in column
    // 1 of the EOT grid; both member pointers are written through the references.
    const auto eotRow = [&](int row, QLabel*& caption, const char* captionName, QLabel*& value, const char* valueName) {
        caption = MakeLabel(groupBox_eot, captionName, 0, Qt::AlignRight | Qt::AlignVCenter);
        caption->setFont(Font(11, kArial));
        eotGrid->addWidget(caption, row, 0, 1, 1);
        value = MakeLabel(groupBox_eot, valueName);
        eotGrid->addWidget(value, row, 1, 1, 1);
    };
    eotRow(0, label_eotIdCode, "label_eotIdCode", label_eotIdCodeValue, "label_eotIdCodeValue");
    eotRow(1, label_eotMarker, "label_eotMarker", label_eotMarkerValue, "label_eotMarkerValue");
    eotRow(2, label_eotEm, "label_eotEm", label_eotEmValue, "label_eotEmValue");
    gridLayout_main->addWidget(groupBox_eot, 1, 0, 1, 2);
    groupBox_indBrk = MakeGroup(pageMain, "groupBox_indBrk", 11);
    label_lead = MakeValue(groupBox_indBrk, "label_lead", 10);
    gridLayout_main->addWidget(groupBox_indBrk, 2, 0, 1, 1);
    groupBox_autoBrk = MakeGroup(pageMain, "groupBox_autoBrk", 11);
    label_cutIn = MakeValue(groupBox_autoBrk, "label_cutIn", 10);
    gridLayout_main->addWidget(groupBox_autoBrk, 2, 1, 1, 1);
    widget_mainCentre = CabForm::Make<QWidget>(pageMain, "widget_mainCentre");
    // The centre widget spans rows 1 and 2 in column 2; column stretches of 1, 1, 4 and 2 give
    // that column half the page's width.
    gridLayout_main->addWidget(widget_mainCentre, 1, 2, 2, 1);
    groupBox_cabSignal = MakeGroup(pageMain, "groupBox_cabSignal", 12);
    gridLayout_main->addWidget(groupBox_cabSignal, 1, 3, 1, 1);
    groupBox_fuel = MakeGroup(pageMain, "groupBox_fuel", 12);
    gridLayout_main->addWidget(groupBox_fuel, 2, 3, 1, 1);
    // Row stretches of 2, 1 and 1 give row 0 half the page's height.
    gridLayout_main->setRowStretch(0, 2);
    gridLayout_main->setRowStretch(1, 1);
    gridLayout_main->setRowStretch(2, 1);
    gridLayout_main->setColumnStretch(0, 1);
    gridLayout_main->setColumnStretch(1, 1);
    gridLayout_main->setColumnStretch(2, 4);
    gridLayout_main->setColumnStretch(3, 2);
    stackedWidget_content->addWidget(pageMain);

    // Page 1. The track widget spans columns 0 to 5 of row 0, whose stretch of 3 gives it most of
    // the height; caption and value pairs fill rows 1 and 2, and the two brake groups stack in
    // column 6 across both rows.
    pageTrack = CabForm::Make<QWidget>(stackedWidget_content, "pageTrack");
    pageTrack->setFont(Font(11, kArial));
    gridLayout_track = new QGridLayout(pageTrack);
    gridLayout_track->setObjectName(QString::fromUtf8("gridLayout_track"));
    widget_track = CabForm::Make<WidgetTrack>(pageTrack, "widget_track");
    gridLayout_track->addWidget(widget_track, 0, 0, 1, 6);
    label_currentMp = MakeLabel(pageTrack, "label_currentMp");
    gridLayout_track->addWidget(label_currentMp, 1, 0, 1, 1);
    label_milepoint = MakeLabel(pageTrack, "label_milepoint");
    gridLayout_track->addWidget(label_milepoint, 1, 1, 1, 1);
    label_track = MakeLabel(pageTrack, "label_track");
    gridLayout_track->addWidget(label_track, 1, 2, 1, 1);
    label_trackname = MakeLabel(pageTrack, "label_trackname");
    gridLayout_track->addWidget(label_trackname, 1, 3, 1, 1);
    label_arrivalIn = MakeLabel(pageTrack, "label_arrivalIn");
    gridLayout_track->addWidget(label_arrivalIn, 2, 0, 1, 1);
    label_arrival = MakeLabel(pageTrack, "label_arrival");
    gridLayout_track->addWidget(label_arrival, 2, 1, 1, 1);
    label_destinationCaption = MakeLabel(pageTrack, "label_destinationCaption");
    gridLayout_track->addWidget(label_destinationCaption, 2, 2, 1, 1);
    label_destination = MakeLabel(pageTrack, "label_destination");
    gridLayout_track->addWidget(label_destination, 2, 3, 1, 1);
    label_grade = MakeLabel(pageTrack, "label_grade");
    gridLayout_track->addWidget(label_grade, 2, 4, 1, 1);
    label_slope = MakeLabel(pageTrack, "label_slope");
    gridLayout_track->addWidget(label_slope, 2, 5, 1, 1);
    verticalLayout_trackBrakes = new QVBoxLayout();
    verticalLayout_trackBrakes->setObjectName(QString::fromUtf8("verticalLayout_trackBrakes"));
    groupBox_trackIndBrk = MakeGroup(pageTrack, "groupBox_trackIndBrk", 11);
    label_trackIndBrk = MakeValue(groupBox_trackIndBrk, "label_trackIndBrk", 11);
    verticalLayout_trackBrakes->addWidget(groupBox_trackIndBrk);
    groupBox_trackAutoBrk = MakeGroup(pageTrack, "groupBox_trackAutoBrk", 11);
    label_trackAutoBrk = MakeValue(groupBox_trackAutoBrk, "label_trackAutoBrk", 11);
    verticalLayout_trackBrakes->addWidget(groupBox_trackAutoBrk);
    gridLayout_track->addLayout(verticalLayout_trackBrakes, 1, 6, 2, 1);
    gridLayout_track->setRowStretch(0, 3);
    stackedWidget_content->addWidget(pageTrack);

    // Page 2. The table has three columns, each with an empty header item that retranslateUi later
    // fills.
    pageTracks = CabForm::Make<QWidget>(stackedWidget_content, "pageTracks");
    gridLayout_tracks = new QGridLayout(pageTracks);
    gridLayout_tracks->setObjectName(QString::fromUtf8("gridLayout_tracks"));
    tableWidget_tracks = CabForm::Make<QTableWidget>(pageTracks, "tableWidget_tracks");
    tableWidget_tracks->setColumnCount(3);
    for (int column = 0; column < 3; ++column)
        tableWidget_tracks->setHorizontalHeaderItem(column, new QTableWidgetItem());
    // The table is read-only and selects one whole row at a time; row numbers are hidden and the
    // last column takes the remaining width.
    tableWidget_tracks->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableWidget_tracks->setSelectionMode(QAbstractItemView::SingleSelection);
    tableWidget_tracks->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableWidget_tracks->horizontalHeader()->setStretchLastSection(true);
    tableWidget_tracks->verticalHeader()->setVisible(false);
    // The header's text is set to black, against the window's white, and turns grey when disabled.
    tableWidget_tracks->horizontalHeader()->setPalette(
        CabPalette::Make({{QPalette::All, QPalette::WindowText, Qt::black},
                          {QPalette::All, QPalette::ButtonText, Qt::black},
                          {QPalette::Disabled, QPalette::WindowText, grey},
                          {QPalette::Disabled, QPalette::ButtonText, grey}}));
    gridLayout_tracks->addWidget(tableWidget_tracks, 0, 0, 1, 1);
    stackedWidget_content->addWidget(pageTracks);
    gridLayout->addWidget(stackedWidget_content, 2, 0, 1, 1);

    // Row 3: status strip.
    gridLayout_statusStrip = new QGridLayout();
    gridLayout_statusStrip->setObjectName(QString::fromUtf8("gridLayout_statusStrip"));
    // The Ready cell spans both rows of the strip; the upper and lower status cells share column
    // 1.
    label_ready = MakeFramed(WidgetES44AC, "label_ready");
    // The 8 here and the 1 given to the upper status cell weigh the two columns of the strip
    // against each other.
    label_ready->setSizePolicy(CabForm::Policy(QSizePolicy::Preferred, QSizePolicy::Preferred, 8, 0));
    gridLayout_statusStrip->addWidget(label_ready, 0, 0, 2, 1);
    label_statusUpper = MakeFramed(WidgetES44AC, "label_statusUpper");
    label_statusUpper->setSizePolicy(CabForm::Policy(QSizePolicy::Preferred, QSizePolicy::Preferred, 1, 0));
    gridLayout_statusStrip->addWidget(label_statusUpper, 0, 1, 1, 1);
    label_statusLower = MakeFramed(WidgetES44AC, "label_statusLower");
    gridLayout_statusStrip->addWidget(label_statusLower, 1, 1, 1, 1);
    gridLayout->addLayout(gridLayout_statusStrip, 3, 0, 1, 1);

    // Row 4: the soft keys; the screen sets their captions and colours.
    gridLayout_keys = new QGridLayout();
    gridLayout_keys->setObjectName(QString::fromUtf8("gridLayout_keys"));
    gridLayout_keys->setSpacing(2);
    gridLayout_keys->setContentsMargins(1, 1, 1, 1);
    // Eight columns, each with a yellow key named label_top_n above a blue key named
    // label_bottom_n.
    for (int n = 0; n < 8; ++n) {
        label_top[n] = MakeKey(WidgetES44AC, QString("label_top_%1").arg(n), QColor(211, 211, 105));
        gridLayout_keys->addWidget(label_top[n], 0, n, 1, 1);
        label_bottom[n] = MakeKey(WidgetES44AC, QString("label_bottom_%1").arg(n), QColor(2, 145, 255));
        gridLayout_keys->addWidget(label_bottom[n], 1, n, 1, 1);
    }
    gridLayout->addLayout(gridLayout_keys, 4, 0, 1, 1);

    // Stretches of 5, 1, 10, 1 and 1 sum to 18, so the content pages take ten eighteenths of the
    // height, the top row five, and the gap band, the status strip and the keys one each.
    gridLayout->setRowStretch(0, 5);
    gridLayout->setRowStretch(1, 1);
    gridLayout->setRowStretch(2, 10);
    gridLayout->setRowStretch(3, 1);
    gridLayout->setRowStretch(4, 1);

    // The texts go in last, once every member they touch exists.
    retranslateUi(WidgetES44AC);
    // The stack opens on page 0, the main page.
    stackedWidget_content->setCurrentIndex(0);
}

void Ui_WidgetES44AC::retranslateUi(QWidget* WidgetES44AC)
{
    // Every text goes through CabForm::Tr with the context "WidgetES44AC", so its translation is
    // looked up under that name.
    const auto tr = [](const char* text) { return CabForm::Tr("WidgetES44AC", text); };
    WidgetES44AC->setWindowTitle(tr("Form"));
    groupBox_er->setTitle(tr("ER"));
    label_brake_er->setText(tr("90"));
    groupBox_bp->setTitle(tr("BP"));
    label_brake_bp->setText(tr("90"));
    groupBox_bc->setTitle(tr("BC"));
    label_LocoBrakeCylinderPressurePSI->setText(tr("2"));
    groupBox_main->setTitle(tr("Main"));
    label_MainReservoirPressure->setText(tr("140"));
    groupBox_rear->setTitle(tr("Rear"));
    label_rear->setText(tr("88"));
    groupBox_flow->setTitle(tr("Flow"));
    label_flow->setText(tr("2"));
    groupBox_distance->setTitle(tr("Distance"));
    groupBox_roadNo->setTitle(tr("Road No"));
    label_roadNo->setText(tr("7777"));
    groupBox_reverser->setTitle(tr("Reverser"));
    groupBox_effort->setTitle(tr("Effort Klb"));
    groupBox_throttle->setTitle(tr("Throttle"));
    label_throttle->setText(tr("IDLE"));
    groupBox_eot->setTitle(tr("EOT"));
    label_eotIdCode->setText(tr("ID Code:"));
    label_eotMarker->setText(tr("Marker:"));
    label_eotEm->setText(tr("EM:"));
    groupBox_indBrk->setTitle(tr("Ind Brk"));
    label_lead->setText(tr("Lead"));
    groupBox_autoBrk->setTitle(tr("Auto Brk"));
    label_cutIn->setText(tr("Cut In"));
    groupBox_cabSignal->setTitle(tr("Cab Signal"));
    groupBox_fuel->setTitle(tr("Fuel"));
    label_currentMp->setText(tr("Current MP:"));
    label_milepoint->setText(tr("101"));
    label_track->setText(tr("Track:"));
    label_arrivalIn->setText(tr("Arrival in:"));
    label_arrival->setText(tr("01.45"));
    label_destinationCaption->setText(tr("Destination:"));
    label_grade->setText(tr("Grade:"));
    groupBox_trackIndBrk->setTitle(tr("Ind Brk"));
    label_trackIndBrk->setText(tr("TextLabel"));
    groupBox_trackAutoBrk->setTitle(tr("Auto Brk"));
    label_trackAutoBrk->setText(tr("TextLabel"));
    // These header items exist because setupUi created one per column;
    // QTableWidget::horizontalHeaderItem returns null for a column without one.
    tableWidget_tracks->horizontalHeaderItem(0)->setText(tr("Track ID"));
    tableWidget_tracks->horizontalHeaderItem(1)->setText(tr("Track Name"));
    tableWidget_tracks->horizontalHeaderItem(2)->setText(tr("Train Number"));
    label_ready->setText(tr("Ready"));
}
