/*
 * Drives the ES44AC cab screen: on each tick the window hands it values through the Set
 * operations, each turning one value into a label text, and then calls Update. Soft-key captions
 * switch between three content pages, and pageMode always equals the stacked widget's index. The
 * selection page reads the plan files of the work folder and lists those near the train; loading
 * one makes it the plan. While the track page shows, each Update finds the reached timetable entry
 * from the train's position and shows its milepoint and the next stop.
 */
#include "WidgetES44AC.h"

#include "AppSettings.h"
#include "ClickedLabelUs.h"
#include "GeoHelpers.h"
#include "InstrumentMath.h"
#include "PlanFiles.h"
#include "PowerBar.h"
#include "SpeedometerUsDigital.h"
#include "TrainData.h"
#include "WidgetTrack.h"

#include <QDebug>
#include <QDir>
#include <QHeaderView>
#include <QMessageBox>
#include <QPointer>

using InstrumentMath::SafeRoundHalfUp;

namespace {
// Captions of the eight top and eight bottom keys for each page. OnMenuClicked dispatches on these
// exact strings, line breaks included, and an empty caption leaves a key blank and black.
const QStringList kMainTop = {"Current\nThrottle", "", "", "Track", "", "", "", ""};
const QStringList kMainBottom = {"Distance\nStart", "", "", "", "", "", "", ""};
const QStringList kTrackTop = {"Select\nTrack", "", "", "", "", "", "", ""};
const QStringList kTrackBottom = {"Display\nTrack", "", "", "", "", "", "", ""};
const QStringList kSelectionTop = {"Load\nTrack", "", "", "", "", "", "", ""};
const QStringList kSelectionBottom = {"Back\n", "", "", "", "", "", "", ""};

// Captions a row of keys found by prefix plus index, so "label_top_" and 3 give label_top_3. Keys
// that are not found are skipped, and at most eight captions are used.
void SetKeys(QWidget* screen, const char* prefix, const QStringList& captions, const QColor& colour)
{
    for (int n = 0; n < 8 && n < captions.size(); ++n) {
        auto* key = screen->findChild<ClickedLabelUs*>(QString("%1%2").arg(QLatin1String(prefix)).arg(n));
        if (!key)
            continue;
        key->setText(captions.at(n));
        QPalette look = key->palette();
        look.setColor(QPalette::All, QPalette::Window, captions.at(n).isEmpty() ? QColor("black") : colour);
        key->setPalette(look);
    }
}

// An entry type that FollowTimeTable treats as a stop, whose station it shows as the destination.
bool IsStop(int type) { return type == Ende || type == Haltestelle; }
}

WidgetES44AC::WidgetES44AC(QWidget* parent, AppSettings* settings, TrainData* trainData)
    : WidgetMainUsBase(parent)
    , settings(settings)
    , trainData(trainData)
{
    ui.setupUi(this);
    // QString::arg fills %1 with the key index, giving the same names that SetKeys builds from its
    // prefixes.
    for (const char* prefix : {"label_top_%1", "label_bottom_%1"}) {
        for (int n = 0; n < 8; ++n) {
            if (auto* key = findChild<ClickedLabelUs*>(QString(prefix).arg(n)))
                connect(key, SIGNAL(clicked()), this, SLOT(OnMenuClicked()));
        }
    }
    SetMenuLabels(kMainTop, kMainBottom);
}

// Maps a throttle fraction to the notch of the last threshold it exceeds: 0.55 passes 0.5 but not
// 0.6 and gives "4". Exactly 0.2 gives "1", and 0, negatives and NaN give "IDLE".
QString WidgetES44AC::NotchText(double value)
{
    // Compared as the double the slot's float widens to: the float 0.35 lies just below 0.35.
    if (!(value > 0))
        return QStringLiteral("IDLE");
    QString text = QStringLiteral("1");
    if (value > 0.2)
        text = QStringLiteral("2");
    if (value > 0.35)
        text = QStringLiteral("3");
    if (value > 0.5)
        text = QStringLiteral("4");
    if (value > 0.6)
        text = QStringLiteral("5");
    if (value > 0.7)
        text = QStringLiteral("6");
    if (value > 0.8)
        text = QStringLiteral("7");
    if (value > 0.9)
        text = QStringLiteral("8");
    return text;
}

// Anything other than 1 or -1, such as 0 or 2, shows as centre.
QString WidgetES44AC::ReverserText(int position)
{
    if (position == 1)
        return QStringLiteral("FWD");
    if (position == -1)
        return QStringLiteral("REV");
    return QStringLiteral("CNTR");
}

QString WidgetES44AC::PressureText(double pressure) { return QString::number(SafeRoundHalfUp(pressure)); }

// Multiplies by 1000 and prints two decimals, so -0.005 gives "-5.00%".
QString WidgetES44AC::GradeText(double grade)
{
    // QString::number is independent of the locale: "12.30%" everywhere.
    return QString::number(grade * 1000, 'f', 2) + QLatin1Char('%');
}

void WidgetES44AC::SetSpeed(double speed) { ui.widget_speed->setValue(double(SafeRoundHalfUp(speed))); }

// The maximum is not used: the notch depends on the value alone.
void WidgetES44AC::SetThrottle(double value, double) { ui.label_throttle->setText(NotchText(value)); }

void WidgetES44AC::SetReverser(int position) { ui.label_reverser->setText(ReverserText(position)); }

void WidgetES44AC::SetEqualizingReservoir(double pressure) { ui.label_brake_er->setText(PressureText(pressure)); }

void WidgetES44AC::SetBrakePipe(double pressure) { ui.label_brake_bp->setText(PressureText(pressure)); }

void WidgetES44AC::SetMainReservoir(double pressure)
{
    ui.label_MainReservoirPressure->setText(PressureText(pressure));
}

void WidgetES44AC::SetBrakeCylinder(double pressure)
{
    ui.label_LocoBrakeCylinderPressurePSI->setText(PressureText(pressure));
}

void WidgetES44AC::SetEffort(double value) { ui.label_effort->setPercent(value); }

void WidgetES44AC::SetGrade(double grade) { ui.label_slope->setText(GradeText(grade)); }

void WidgetES44AC::SetMenuLabels(const QStringList& top, const QStringList& bottom)
{
    SetKeys(this, "label_top_", top, QColor("#d3d369"));
    SetKeys(this, "label_bottom_", bottom, QColor("#0291ff"));
}

void WidgetES44AC::ShowMainMenu()
{
    pageMode = 0;
    SetMenuLabels(kMainTop, kMainBottom);
    ui.stackedWidget_content->setCurrentIndex(0);
}

void WidgetES44AC::ShowTrackMenu()
{
    pageMode = 1;
    SetMenuLabels(kTrackTop, kTrackBottom);
    ui.stackedWidget_content->setCurrentIndex(1);
}

// Acts on the sender's text property, so it works only for the keys connected in the constructor.
// "Current\nThrottle", "Distance\nStart" and "Display\nTrack" match no branch and do nothing.
// Loading acts only on the selection page.
void WidgetES44AC::OnMenuClicked()
{
    if (!sender())
        return;
    const QString caption = sender()->property("text").toString();
    if (caption == QLatin1String("Track"))
        ShowTrackMenu();
    else if (caption == QLatin1String("Select\nTrack"))
        ShowTrackSelection();
    else if (caption == QLatin1String("Back\n"))
        ShowMainMenu();
    else if (pageMode == 2 && caption == QLatin1String("Load\nTrack"))
        LoadSelectedPlan();
}

// Runs only while the track page shows, so the timetable is followed only there. The grade line is
// then redrawn from the train data on each tick.
void WidgetES44AC::Update()
{
    if (pageMode != 1)
        return;
    FollowTimeTable();
    if (trainData)
        ui.widget_track->SetGrade(double(trainData->gradient));
}

// Scans the plan in order. Every entry within tolerance of the position becomes the current one
// and shows its milepoint, and the scan stops at the first stop at or after a reached entry,
// showing that stop's station. If no entry is reached, currentEntry stays -1 and the labels keep
// their old texts.
void WidgetES44AC::FollowTimeTable()
{
    const QVector<TimeTableEntry>& entries = plan.Entries;
    const int count = entries.size();
    // A plan of fewer than two entries is not followed.
    if (count < 2 || !trainData)
        return;
    ui.label_trackname->setText(plan.ScheduleID);
    currentEntry = -1;
    // The setting is divided by 1000, so the default 50 gives 0.05 in the units
    // GreatCircleDistance returns.
    const double tolerance = (settings ? settings->GetEbulaTolerance() : 50) / 1000.0;
    const float latitude = trainData->latitude;
    const float longitude = trainData->longitude;
    for (int i = 0; i < count; ++i) {
        const TimeTableEntry& entry = entries[i];
        // NaN never compares as reached.
        if (tolerance >= double(GreatCircleDistance(entry.Lat, entry.Lon, latitude, longitude))) {
            currentEntry = i;
            ui.label_milepoint->setText(QString::number(double(entry.Distance), 'f', 1));
        }
        if (currentEntry != -1 && IsStop(entry.Type)) {
            ui.label_destination->setText(entry.Station);
            break;
        }
    }
}

QFileInfoList WidgetES44AC::ListPlanFiles(const QString& folder)
{
    // Plain files only (no folders, pipes or devices), in the file system's order.
    return QDir(folder).entryInfoList({"*.tfp", "*.sfp"}, QDir::Files, QDir::Unsorted);
}

// Shows the selection page first, then builds the list. Timetables are read from traintimetables,
// and road sections from roadsections are converted to timetables named after their map. Without
// settings the list stays empty.
void WidgetES44AC::ShowTrackSelection()
{
    SetMenuLabels(kSelectionTop, kSelectionBottom);
    ui.stackedWidget_content->setCurrentIndex(2);

    const QString work = settings ? settings->GetWorkFolder() : QString();
    QList<TrainTimeTable> plans;
    if (settings) {
        for (const QFileInfo& file : ListPlanFiles(work + "/traintimetables")) {
            TrainTimeTable table;
            if (ReadTimeTable(file.absoluteFilePath(), table, false))
                plans.append(std::move(table));
        }
        for (const QFileInfo& file : ListPlanFiles(work + "/roadsections")) {
            RoadMap map;
            if (!ReadRoadMap(file.absoluteFilePath(), map))
                continue;
            TrainTimeTable table = RoadMapToTimeTable(map);
            table.ScheduleID = map.Name;
            table.TrainNumber = QStringLiteral("nur Strecke");
            plans.append(std::move(table));
        }
    }
    pageMode = 2;
    FillTrackTable(plans, trainData);
}

// Rebuilds the table from scratch. With the filter on, a plan is listed only if one of its entries
// lies within 1.0 of the train.
void WidgetES44AC::FillTrackTable(const QList<TrainTimeTable>& plans, TrainData* data)
{
    QTableWidget* table = ui.tableWidget_tracks;
    table->clearContents();
    table->setRowCount(0);
    // A latitude or longitude of exactly 0 counts as no position, and then every plan is listed.
    const bool filter = data && data->latitude != 0 && data->longitude != 0;
    for (const TrainTimeTable& candidate : plans) {
        if (filter) {
            bool near = false;
            for (const TimeTableEntry& entry : candidate.Entries) {
                if (GreatCircleDistance(entry.Lat, entry.Lon, data->latitude, data->longitude) < 1.0f) {
                    near = true;
                    break;
                }
            }
            if (!near)
                continue;
        }
        const int row = table->rowCount();
        table->insertRow(row);
        auto* id = new QTableWidgetItem(candidate.ScheduleID);
        id->setToolTip(candidate.FilePath);
        table->setItem(row, 0, id);
        auto* name = new QTableWidgetItem(candidate.Scenario);
        name->setToolTip(candidate.Description);
        table->setItem(row, 1, name);
        table->setItem(row, 2, new QTableWidgetItem(candidate.TrainNumber));
    }
    table->setContentsMargins(50, 10, 50, 10);
    // Hidden while sizing, so that the columns are measured without repainting.
    table->hide();
    table->resizeColumnsToContents();
    table->show();
}

// Loads the plan of the selected row from the path in its column-0 tooltip. It tries the path as a
// timetable if ".tfp" occurs after the first character, then as a road section for ".sfp". A plan
// with no entries counts as a failure; success switches to the track page, where Update follows
// the plan.
void WidgetES44AC::LoadSelectedPlan()
{
    QTableWidget* table = ui.tableWidget_tracks;
    const int row = table->currentRow();
    if (row < 0 || row >= table->rowCount())
        return;
    const QTableWidgetItem* cell = table->item(row, 0);
    // A row without a column-0 item gives an empty path, which matches neither extension and ends
    // in the warning.
    const QString path = cell ? cell->toolTip() : QString();

    // Read into a record of its own: a failed load keeps the plan being followed.
    if (path.indexOf(QLatin1String(".tfp"), 1) > 0) {
        TrainTimeTable loaded;
        if (ReadTimeTable(path, loaded, false) && !loaded.Entries.isEmpty()) {
            qDebug() << Q_FUNC_INFO << "Plan loaded: " << path;
            plan = std::move(loaded);
            ShowTrackMenu();
            return;
        }
    }
    if (path.indexOf(QLatin1String(".sfp"), 1) > 0) {
        RoadMap map;
        if (ReadRoadMap(path, map) && !map.Entries.isEmpty()) {
            qDebug() << Q_FUNC_INFO << "Plan loaded: " << path;
            plan = RoadMapToTimeTable(map);
            plan.ScheduleID = map.Name;
            ShowTrackMenu();
            return;
        }
    }
    qDebug() << Q_FUNC_INFO << "Plan not loaded: " << path;
    // The box runs an event loop of its own: the window may close and take the box with it.
    QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::Warning, QStringLiteral("Lokarion"), QStringLiteral("Error\nPlan not loaded"),
                        QMessageBox::Ok, this);
    box->exec();
    // If the box is already gone, data() is null and the delete does nothing.
    delete box.data();
}
