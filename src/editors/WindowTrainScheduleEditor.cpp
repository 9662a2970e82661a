/*
 * Edits a train timetable, meaning a header form with train data plus a table with one row per
 * point, each row with arrival and departure times and a stop type, stored in ".tfp" files. A
 * row's times and type live in its items under TimeRole and TypeRole; QTimeEdit and QComboBox
 * widgets are made only for rows that come into view. TimeText and RowType read the widget when it
 * exists and the item otherwise. Type selectors remember their row in a property, so each insert
 * or removal of rows must be followed by RenumberTypeSelectors. A one-second timer shows the
 * train's position and colours rows near it, and a road map can be loaded as the start of a
 * timetable.
 */
#include "WindowTrainScheduleEditor.h"

#include "AppSettings.h"
#include "Clock.h"
#include "FileDialogs.h"
#include "FilePublisher.h"
#include "GeoHelpers.h"
#include "PlanCellGuard.h"
#include "PlanFileOpen.h"
#include "PlanFiles.h"
#include "PlanFormCheck.h"
#include "PlanFormSize.h"
#include "PlanFormText.h"
#include "PlanPublishCopy.h"
#include "PlanRowDistance.h"
#include "PlanTableFont.h"
#include "TrainData.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QTimer>
#include <QUuid>
#include <algorithm>

namespace {
// The format of every time field and of the times read back for saving.
const char* timeFormat = "HH:mm:ss";
// Where a row keeps its time and type while its widgets are not made: in the items of those
// cells, which move with their row. A time cell without TimeRole (a QTime) has no time field.
constexpr int TimeRole = Qt::UserRole + 1;
constexpr int TypeRole = Qt::UserRole + 2;
// The window's size as designed; larger where its fonts need more.
const QSize designedSize(926, 630);
// More rows than any screen shows at once.
constexpr int maxRowsInView = 200;

// QTime::fromString(text, "HH:mm:ss"), without its general parser (which asks the system's
// time zone on every call, the larger part of loading a long timetable) for the usual text.
QTime ReadTime(const QString& text)
{
    // Each digit position gives its value, or -1 when it holds no digit.
    const auto digit = [&text](int at) { return text.at(at).isDigit() ? text.at(at).digitValue() : -1; };
    // The fast path takes only exactly eight characters with colons at 2 and 5. "09:05:30" gives
    // parts 0,9,0,5,3,0 and QTime(9, 5, 30), while "25:00:00" forms an invalid time and falls
    // through, as does the seven-character "9:05:30".
    if (text.size() == 8 && text.at(2) == ':' && text.at(5) == ':') {
        const int parts[] = {digit(0), digit(1), digit(3), digit(4), digit(6), digit(7)};
        if (std::none_of(std::begin(parts), std::end(parts), [](int part) { return part < 0; })) {
            const QTime time(parts[0] * 10 + parts[1], parts[2] * 10 + parts[3], parts[4] * 10 + parts[5]);
            if (time.isValid())
                return time;
        }
    }
    // Every other text gets the general parser, which yields an invalid QTime for text that is no
    // time.
    return QTime::fromString(text, timeFormat);
}

QTime WithoutSeconds(const QTime& time)
{
    // Drops seconds and milliseconds, so 14:23:47.512 becomes 14:23:00.
    return QTime(time.hour(), time.minute(), 0);
}

QTime ToTheSecond(const QTime& time)
{
    // Drops only the milliseconds a current time carries, so 14:23:47.512 becomes 14:23:47.
    return QTime(time.hour(), time.minute(), time.second());
}
}

// `trainData` may be null; the timer, the new-entry button and the menus check it before reading
// the train.
WindowTrainScheduleEditor::WindowTrainScheduleEditor(AppSettings* settings, TrainData* trainData, QWidget* parent)
    : QMainWindow(parent)
    , trainData(trainData)
    , settings(settings)
{
    // Every file dialog of this editor starts here except the road map import, which starts in the
    // roadsections folder.
    folder = settings->GetWorkFolder() + "/traintimetables";
    ui.setupUi(this);
    // A top-level window even with a parent.
    setWindowFlags(windowFlags() | Qt::Window);
    // The designer's title; file paths are appended to it on open and save.
    baseTitle = windowTitle();
    Init();

    // mkdir makes only the last level of the path; a failure is only logged.
    if (!QDir(folder).exists() && !QDir().mkdir(folder))
        qDebug() << "can not create folder: " + QDir::currentPath();

    positionTimer = new QTimer(this);
    connect(positionTimer, &QTimer::timeout, this, &WindowTrainScheduleEditor::OnTimer);
    // Once a second OnTimer updates the position line and the row colours. closeEvent stops the
    // timer and restarts it when a close is refused.
    positionTimer->start(1000);

    ui.lineEdit_nickname->setText(settings->GetNickname());
    // The fonts are scaled before FitToContent measures the sizes they need.
    PlanTableFont::ScaleToScreen(ui.tableWidget_roadmap);
    FitToContent();
}

void WindowTrainScheduleEditor::FitToContent()
{
    using namespace PlanFormSamples;
    // Header fields get sample texts from PlanFormSamples; the five fields in the loop below are
    // fitted with no sample.
    PlanFormSize::FitField(ui.lineEdit_roadSection, RouteName);
    PlanFormSize::FitField(ui.lineEdit_latLon, PositionLine);
    PlanFormSize::FitField(ui.lineEdit_version, Version);
    PlanFormSize::FitField(ui.lineEdit_uid, Uid);
    PlanFormSize::FitField(ui.lineEdit_trainweight, FourDigits);
    PlanFormSize::FitField(ui.lineEdit_trainlength, FourDigits);
    for (QLineEdit* field : {ui.lineEdit_trainscheduleID, ui.lineEdit_trainNumber, ui.lineEdit_scenario,
                             ui.lineEdit_nickname, ui.lineEdit_vmax})
        PlanFormSize::FitField(field);

    QTableWidget* table = ui.tableWidget_roadmap;
    PlanFormSize::FitColumns(table, {{ColLat, Latitude}, {ColLon, Longitude}, {ColElevation, Elevation},
                                     {ColSlope, Slope}, {ColDistance, Distance}, {ColSpeed, Speed}});
    // The time and type columns are sized to an unparented probe set up like the real widgets: the
    // same display format, the same type entries.
    for (int column : {ColArrival, ColDeparture}) {
        auto* probe = new QTimeEdit;
        probe->setDisplayFormat(timeFormat);
        PlanFormSize::FitColumnToWidget(table, column, probe);
    }
    auto* probe = new QComboBox;
    // typeItems is already filled here, since the constructor runs Init before FitToContent.
    probe->addItems(typeItems);
    PlanFormSize::FitColumnToWidget(table, ColType, probe);

    PlanFormSize::ShowRowsAtLeast(ui.tableWidget_roadmap, 4);
    PlanFormSize::OpenAt(this, designedSize);
}

WindowTrainScheduleEditor::~WindowTrainScheduleEditor()
{
    // The table goes after this class's part of the window: it must not call back into it.
    QTableWidget* table = ui.tableWidget_roadmap;
    table->viewport()->removeEventFilter(this);
    disconnect(table->verticalScrollBar(), nullptr, this, nullptr);
    disconnect(table->model(), nullptr, this, nullptr);
    FilePublisher::Abandon(this);
}

void WindowTrainScheduleEditor::Init()
{
    // Wires the actions, table signals and field guards and sets the dates of a new timetable. It
    // runs from the constructor before the timer starts and the nickname is set.
    connect(ui.pushButton_newEntry, &QPushButton::clicked, this, &WindowTrainScheduleEditor::OnNewEntryTable);
    connect(ui.actionOpenRoadMap, &QAction::triggered, this, &WindowTrainScheduleEditor::OnOpenRoadmap);
    connect(ui.actionOpen, &QAction::triggered, this, &WindowTrainScheduleEditor::OnOpenFile);
    connect(ui.actionSave, &QAction::triggered, this, &WindowTrainScheduleEditor::OnSaveFile);
    connect(ui.actionSave_as, &QAction::triggered, this, &WindowTrainScheduleEditor::OnSaveAsFile);
    connect(ui.action_exporttoserver, &QAction::triggered, this, &WindowTrainScheduleEditor::OnExportToServer);
    connect(ui.action_AllEntrysReverse, &QAction::triggered, this, &WindowTrainScheduleEditor::OnAllEntrysReverse);
    connect(ui.actionExit, &QAction::triggered, this, &QWidget::close);

    SetupTableHeader();
    QTableWidget* table = ui.tableWidget_roadmap;
    connect(table, &QWidget::customContextMenuRequested, this, &WindowTrainScheduleEditor::OnContextMenuEvent);
    connect(table, &QTableWidget::itemChanged, this, &WindowTrainScheduleEditor::OnTableItemChanged);
    table->verticalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table->verticalHeader(), &QWidget::customContextMenuRequested, this,
            &WindowTrainScheduleEditor::OnVerticalHeaderMenu);
    // Every cell change marks the timetable modified. LoadFile and OnComboBoxTypeChanged block the
    // table's signals so their own changes do not.
    connect(table, &QTableWidget::cellChanged, this, &WindowTrainScheduleEditor::OnCellChanged);
    // A row's time fields and type selector are made when the row comes into view (or is
    // filled on its own): thousands of them at once take seconds to show.
    typeItems = TypeItems();
    // Viewport resizes reach eventFilter, which makes the widgets of rows that come into view.
    table->viewport()->installEventFilter(this);
    // Scrolling and removed rows call CreateWidgetsInView at once, since rows below move up into
    // the view.
    connect(table->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &WindowTrainScheduleEditor::CreateWidgetsInView);
    connect(table->model(), &QAbstractItemModel::rowsRemoved, this, &WindowTrainScheduleEditor::CreateWidgetsInView);
    // Rows put in above the view push rows into it; queued, so that the new rows are filled first.
    connect(table->model(), &QAbstractItemModel::rowsInserted, this, &WindowTrainScheduleEditor::CreateWidgetsInView,
            Qt::QueuedConnection);
    connect(ui.pushButton_new_uid, &QPushButton::clicked, this, &WindowTrainScheduleEditor::OnClickedNewUID);

    // A ";" or a line break would break the file's entry or header lines; the description may
    // hold line breaks, the file keeps them as "<br>".
    PlanCellGuard::GuardTable(table, {{ColLat, PlanNumbers::Latitude},
                                      {ColLon, PlanNumbers::Longitude},
                                      {ColElevation, PlanNumbers::Elevation},
                                      {ColSlope, PlanNumbers::Slope},
                                      {ColDistance, PlanNumbers::Distance},
                                      {ColSpeed, PlanNumbers::Speed}});
    for (QLineEdit* field : {ui.lineEdit_roadSection, ui.lineEdit_trainscheduleID, ui.lineEdit_trainNumber,
                             ui.lineEdit_scenario, ui.lineEdit_nickname, ui.lineEdit_uid})
        PlanCellGuard::GuardHeaderField(field);
    PlanCellGuard::GuardNumberField(ui.lineEdit_trainweight, PlanNumbers::TrainWeight);
    PlanCellGuard::GuardNumberField(ui.lineEdit_trainlength, PlanNumbers::TrainLength);
    PlanCellGuard::GuardNumberField(ui.lineEdit_vmax, PlanNumbers::Vmax);
    PlanCellGuard::GuardNumberField(ui.lineEdit_version, PlanNumbers::Version);

    // A new timetable is made today and valid for five years, as a new road map is.
    const QDate today = Clock::Now().date();
    ui.dateEdit_createDate->setDate(today);
    ui.dateEdit_lastUpdateDate->setDate(today);
    ui.dateEdit_untilDate->setDate(today.addYears(5));

    // Without an open gate the server export is disabled, with a tip to register and sign in
    // first.
    if (!FilePublisher::GateOpen(*settings)) {
        ui.action_exporttoserver->setEnabled(false);
        ui.action_exporttoserver->setStatusTip(QString::fromUtf8(
            "Du musst dich erst registrieren und anmelden bevor du Daten veröffentlichen kannst."));
    }
}

void WindowTrainScheduleEditor::SetupTableHeader()
{
    QTableWidget* table = ui.tableWidget_roadmap;
    // Thirteen labels in the order of the Column enum, which every cell access uses; moving a
    // label here without the enum would put data under the wrong heading.
    table->setColumnCount(ColumnCount);
    table->setHorizontalHeaderLabels({"Lat", "Lon", "Elev (m)", "Slope", "Entf.", "Speed", "Betriebsstellen",
                                      "Symbol", "Ankunft", "Abfahrt", "Type", "Bemerkung", "Steigung"});
    // One width is read for each column before ColGradient; ColGradient and any column after it
    // keep the default width.
    const int widths[] = {70, 70, 70, 70, 60, 50, 200, 50, 100, 100, 100, 100};
    for (int column = 0; column < ColGradient; ++column)
        table->setColumnWidth(column, widths[column]);
    table->setContextMenuPolicy(Qt::CustomContextMenu);
}

QStringList WindowTrainScheduleEditor::TypeItems()
{
    // Split at each comma with empty parts kept, which gives six entries, the first one empty,
    // each with its spaces as written. A selector's index is a position in this list and becomes
    // the entry's Type.
    return tr(",Start,Ende,Haltestelle,Zug anhalten, Durchfahrt").split(',', Qt::KeepEmptyParts);
}

// ---- Rows ----

QString WindowTrainScheduleEditor::CellText(int row, int column) const
{
    const QTableWidgetItem* item = ui.tableWidget_roadmap->item(row, column);
    // A cell without an item reads as empty.
    return item ? item->text() : QString();
}

void WindowTrainScheduleEditor::SetCell(int row, int column, const QString& text, const QString& toolTip)
{
    // An empty `toolTip` leaves the new item without one.
    auto* item = new QTableWidgetItem(text);
    if (!toolTip.isEmpty())
        item->setToolTip(toolTip);
    // A new text keeps the row's time or type that the old item held for a widget not made yet.
    if (const QTableWidgetItem* old = ui.tableWidget_roadmap->item(row, column)) {
        for (int role : {TimeRole, TypeRole})
            item->setData(role, old->data(role));
    }
    ui.tableWidget_roadmap->setItem(row, column, item);
}

QTimeEdit* WindowTrainScheduleEditor::TimeField(int row, int column) const
{
    // Null when the cell has no widget yet or its widget is no QTimeEdit.
    return qobject_cast<QTimeEdit*>(ui.tableWidget_roadmap->cellWidget(row, column));
}

QComboBox* WindowTrainScheduleEditor::TypeSelector(int row) const
{
    return qobject_cast<QComboBox*>(ui.tableWidget_roadmap->cellWidget(row, ColType));
}

QTimeEdit* WindowTrainScheduleEditor::NewTimeField(const QTime& time)
{
    // Each field opens the time menu on right-click, and OnTimeEditContextMenuEvent finds the
    // field through sender().
    auto* field = new QTimeEdit;
    field->setDisplayFormat(timeFormat);
    field->setTime(time);
    field->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(field, &QWidget::customContextMenuRequested, this, &WindowTrainScheduleEditor::OnTimeEditContextMenuEvent);
    return field;
}

void WindowTrainScheduleEditor::EntryToRow(int row, const TimeTableEntry& entry)
{
    QTableWidget* table = ui.tableWidget_roadmap;
    // Rows outside the table are dropped.
    if (row < 0 || row >= table->rowCount())
        return;
    // The row's old widgets would show its old times and type.
    for (int column : {ColArrival, ColDeparture, ColType})
        table->removeCellWidget(row, column);
    FillRow(row, entry);
    // Made at once, whether the row is in view or not, so a row filled on its own gets its widgets
    // without waiting for a scroll.
    CreateRowWidgets(row);
}

void WindowTrainScheduleEditor::FillRow(int row, const TimeTableEntry& entry)
{
    // Writes fresh items for every column; a speed of 0 is written as "0". Times and type go into
    // the items' roles with empty texts, and their widgets are left to CreateRowWidgets.
    QTableWidget* table = ui.tableWidget_roadmap;
    const auto put = [table, row](int column, const QString& text, int role = -1, const QVariant& value = {}) {
        auto* item = new QTableWidgetItem(text);
        if (role >= 0)
            item->setData(role, value);
        table->setItem(row, column, item);
    };
    put(ColLat, PlanFormText::Number(entry.Lat));
    put(ColLon, PlanFormText::Number(entry.Lon));
    put(ColElevation, PlanFormText::Number(entry.Elevation));
    put(ColSlope, PlanFormText::Number(entry.Slope));
    put(ColDistance, PlanFormText::Number(entry.Distance));
    put(ColSpeed, QString::number(entry.Speed));
    put(ColStation, entry.Station);
    put(ColSymbol, entry.Symbol);
    // An empty time stores no TimeRole, so that cell gets no time field; a non-empty one always
    // stores a valid QTime.
    const std::pair<int, const QString*> times[] = {{ColArrival, &entry.Arrival}, {ColDeparture, &entry.Departure}};
    for (const auto& time : times) {
        if (time.second->isEmpty()) {
            put(time.first, QString());
        } else {
            // A text that is no time leaves the field at its start, 00:00:00.
            const QTime read = ReadTime(*time.second);
            put(time.first, QString(), TimeRole, read.isValid() ? read : QTime(0, 0));
        }
    }
    // The text under the selector only shows through the "Type" cell menu. A number that is
    // no entry of the selector leaves it without a choice, as the selector itself would.
    const int type = entry.Type >= 0 && entry.Type < typeItems.size() ? entry.Type : -1;
    // With six entries, a stored Type of 6 or -3 becomes -1.
    put(ColType, QString(), TypeRole, type);
    put(ColRemark, entry.Remark);
    put(ColGradient, entry.Gradient);
}

void WindowTrainScheduleEditor::CreateRowWidgets(int row)
{
    // A second call for a row keeps its existing widgets and makes only the missing ones from the
    // items' roles.
    QTableWidget* table = ui.tableWidget_roadmap;
    for (int column : {ColArrival, ColDeparture}) {
        const QTableWidgetItem* item = table->item(row, column);
        // A time field appears only where the item holds a time; a cell whose TimeRole was cleared
        // stays empty.
        if (!TimeField(row, column) && item && item->data(TimeRole).isValid())
            table->setCellWidget(row, column, NewTimeField(item->data(TimeRole).toTime()));
    }
    if (TypeSelector(row))
        return;
    const QTableWidgetItem* typeItem = table->item(row, ColType);
    auto* selector = new QComboBox;
    selector->addItems(typeItems);
    // The row is kept as a property for OnComboBoxTypeChanged, so RenumberTypeSelectors must
    // update it whenever rows move.
    selector->setProperty("row", row);
    selector->setProperty("col", int(ColType));
    // TypeRole -1 leaves the selector with no choice; a row without an item starts at the first,
    // empty entry.
    selector->setCurrentIndex(typeItem ? typeItem->data(TypeRole).toInt() : 0);
    // Connected only now: making the selector must not change the row's times.
    connect(selector, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &WindowTrainScheduleEditor::OnComboBoxTypeChanged);
    table->setCellWidget(row, ColType, selector);
}

void WindowTrainScheduleEditor::CreateWidgetsInView()
{
    QTableWidget* table = ui.tableWidget_roadmap;
    const int rows = table->rowCount();
    const int height = table->viewport()->height();
    // Nothing to do for an empty table or for a viewport without height, such as one not shown
    // yet.
    if (rows == 0 || height <= 0)
        return;
    // rowAt gives -1 where no row lies. The range then starts at row 0, or ends at the table's
    // last row when the rows end inside the view. With rows 100 to 130 visible out of 5000,
    // widgets are made for those 31 rows.
    const int first = std::max(0, table->rowAt(0));
    int last = table->rowAt(height - 1);
    if (last < 0)
        last = rows - 1;
    // A view that has not been laid out yet may claim every row.
    last = std::min(last, first + maxRowsInView);
    for (int row = first; row <= last; ++row)
        CreateRowWidgets(row);
}

bool WindowTrainScheduleEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui.tableWidget_roadmap->viewport() && event->type() == QEvent::Resize)
        CreateWidgetsInView();
    // The event is passed on unchanged; the filter only watches.
    return QMainWindow::eventFilter(watched, event);
}

QString WindowTrainScheduleEditor::TimeText(int row, int column) const
{
    // A field's time wins over the item's, since edits in the field change only the field and
    // never TimeRole.
    if (const QTimeEdit* field = TimeField(row, column))
        return field->time().toString(timeFormat);
    const QTableWidgetItem* item = ui.tableWidget_roadmap->item(row, column);
    const QVariant time = item ? item->data(TimeRole) : QVariant();
    // Without a TimeRole the text is empty, and the row is saved with an empty time.
    return time.isValid() ? time.toTime().toString(timeFormat) : QString();
}

int WindowTrainScheduleEditor::RowType(int row) const
{
    // The selector's index wins because the user changes only the selector; without a selector the
    // item's TypeRole is used, and 0 when there is no item.
    if (const QComboBox* selector = TypeSelector(row))
        return selector->currentIndex();
    const QTableWidgetItem* item = ui.tableWidget_roadmap->item(row, ColType);
    return item ? item->data(TypeRole).toInt() : 0;
}

void WindowTrainScheduleEditor::RowToEntry(int row, TimeTableEntry& entry)
{
    entry.Lat = PlanFormText::ReadFloat(CellText(row, ColLat));
    entry.Lon = PlanFormText::ReadFloat(CellText(row, ColLon));
    entry.Elevation = PlanFormText::ReadFloat(CellText(row, ColElevation));
    entry.Slope = PlanFormText::ReadFloat(CellText(row, ColSlope));
    // Only the distance turns a decimal comma into a point first, so "1,5" is read as 1.5.
    entry.Distance = PlanFormText::ReadFloat(CellText(row, ColDistance).replace(',', '.'));
    entry.Speed = CellText(row, ColSpeed).toInt(nullptr, 10);
    entry.Station = CellText(row, ColStation);
    entry.Symbol = CellText(row, ColSymbol);
    entry.Arrival = TimeText(row, ColArrival);
    entry.Departure = TimeText(row, ColDeparture);
    entry.Type = RowType(row);
    entry.Remark = CellText(row, ColRemark);
    entry.Gradient = CellText(row, ColGradient);
    entry.Index = row;
}

// Keeps the row count and empties every cell.
void WindowTrainScheduleEditor::ClearContents()
{
    // The reset of the model also releases the time fields and type selectors.
    ui.tableWidget_roadmap->clearContents();
}

void WindowTrainScheduleEditor::RenumberTypeSelectors()
{
    // After rows are inserted or removed, each selector's "row" still names its old row; this loop
    // sets it to the row it now sits in. When row 2 is deleted, the selector in row 5 moves to row
    // 4, and without this a change there would alter the times of row 5.
    QTableWidget* table = ui.tableWidget_roadmap;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (QWidget* selector = table->cellWidget(row, ColType)) {
            selector->setProperty("row", row);
            selector->setProperty("col", int(ColType));
        }
    }
}

QVector<TimeTableEntry> WindowTrainScheduleEditor::EntriesWithCarriedSpeeds()
{
    // Speeds carry down: 100, 0, 0, 80 becomes 100, 100, 100, 80, and a leading 0 stays 0. The "0"
    // that FillRow writes counts as no speed.
    QVector<TimeTableEntry> entries;
    const int rows = ui.tableWidget_roadmap->rowCount();
    entries.reserve(rows);
    int lastSpeed = 0;
    for (int row = 0; row < rows; ++row) {
        TimeTableEntry entry;
        RowToEntry(row, entry);
        if (entry.Speed == 0)
            entry.Speed = lastSpeed;
        else
            lastSpeed = entry.Speed;
        entries.append(entry);
    }
    return entries;
}

// ---- Files ----

bool WindowTrainScheduleEditor::LoadFile(const QString& path, bool* noPlan)
{
    // Both the read and the parse happen before anything is taken over, so a file that fails
    // either one leaves `timeTable`, the form and the rows as they were.
    QByteArray bytes;
    if (!PlanFileOpen::Read(path, bytes, noPlan))
        return false;
    TrainTimeTable read;
    if (!ReadTimeTableBytes(bytes, path, read, false))
        return false;
    timeTable = read;

    QTableWidget* table = ui.tableWidget_roadmap;
    ui.lineEdit_roadSection->setText(timeTable.Name);
    ui.lineEdit_trainscheduleID->setText(timeTable.ScheduleID);
    ui.lineEdit_trainNumber->setText(timeTable.TrainNumber);
    ui.textEdit_description->setPlainText(timeTable.Description);
    ui.lineEdit_scenario->setText(timeTable.Scenario);
    ui.lineEdit_trainweight->setText(QString::number(timeTable.TrainWeight));
    ui.lineEdit_trainlength->setText(QString::number(timeTable.TrainLength));
    ui.lineEdit_vmax->setText(QString::number(timeTable.Vmax));
    ui.lineEdit_nickname->setText(timeTable.Nickname);
    ui.lineEdit_uid->setText(timeTable.UID);
    ui.lineEdit_version->setText(timeTable.Version);
    PlanFormText::SetDate(ui.dateEdit_createDate, timeTable.CreateDate);
    PlanFormText::SetDate(ui.dateEdit_lastUpdateDate, timeTable.LastUpdateDate);
    PlanFormText::SetDate(ui.dateEdit_untilDate, timeTable.ExpiryDate);
    if (timeTable.Unit == 1)
        ui.radioButton_sm->setChecked(true);
    else
        ui.radioButton_km->setChecked(true);

    {
        // The flag is cleared below anyway; a notice per cell and a repaint per row would only
        // cost time. The old rows go at once instead of one by one below the new ones.
        const QSignalBlocker blocker(table);
        table->setUpdatesEnabled(false);
        table->setRowCount(0);
        table->setRowCount(timeTable.Entries.size());
        for (int row = 0; row < timeTable.Entries.size(); ++row)
            FillRow(row, timeTable.Entries.at(row));
        table->setUpdatesEnabled(true);
    }
    // The rows were filled with roles only; widgets are made now for the rows in view, and for the
    // rest on scrolling.
    CreateWidgetsInView();
    modified = false;
    return true;
}

bool WindowTrainScheduleEditor::WriteFile(const QString& path)
{
    // A failed check, an empty version or a failed write stops the save. The last-update field is
    // set to today before writing and keeps that date even when the write fails.
    if (!CheckForm())
        return false;
    if (!PlanFormCheck::CheckNumbers(this, {ui.lineEdit_trainweight, ui.lineEdit_trainlength, ui.lineEdit_vmax}))
        return false;
    const QString version = PlanFormCheck::NextVersion(this, ui.lineEdit_version);
    if (version.isEmpty())
        return false;

    // Starts from the loaded timetable, so anything it holds that the form does not show is
    // written back unchanged.
    TrainTimeTable record = timeTable;
    record.FileType = 2;
    record.Name = ui.lineEdit_roadSection->text();
    record.ScheduleID = ui.lineEdit_trainscheduleID->text();
    record.Description = ui.textEdit_description->toPlainText();
    record.TrainNumber = ui.lineEdit_trainNumber->text();
    record.TrainWeight = ui.lineEdit_trainweight->text().toInt();
    record.TrainLength = ui.lineEdit_trainlength->text().toInt();
    record.CreateDate = ui.dateEdit_createDate->date().toString(PlanFormText::DateFormat);
    ui.dateEdit_lastUpdateDate->setDate(Clock::Now().date());
    record.LastUpdateDate = ui.dateEdit_lastUpdateDate->date().toString(PlanFormText::DateFormat);
    record.ExpiryDate = ui.dateEdit_untilDate->date().toString(PlanFormText::DateFormat);
    record.Scenario = ui.lineEdit_scenario->text();
    record.Version = version;
    record.Nickname = ui.lineEdit_nickname->text();
    record.Vmax = ui.lineEdit_vmax->text().toInt();
    record.UID = ui.lineEdit_uid->text();
    record.Unit = ui.radioButton_sm->isChecked() ? 1 : 0;
    // A new UID goes only into the file; the field stays empty, so the next save without one makes
    // another.
    if (record.UID.isEmpty())
        record.UID = QUuid::createUuid().toString();
    record.Entries = EntriesWithCarriedSpeeds();

    if (!WriteTimeTable(path, record))
        return false;
    timeTable = record;
    modified = false;
    return true;
}

bool WindowTrainScheduleEditor::CheckForm()
{
    return PlanFormCheck::Check(this, ui.lineEdit_roadSection, ui.lineEdit_nickname, [this] { OnClickedForm(); });
}

void WindowTrainScheduleEditor::OnClickedForm()
{
    PlanFormCheck::Reset(ui.lineEdit_roadSection, ui.lineEdit_nickname);
}

void WindowTrainScheduleEditor::OnOpenFile()
{
    const QString path =
        FileDialogs::Active()->OpenFileName(this, "Load File", folder + "/", tr("Fahrplan (*.tfp)"));
    if (path.isEmpty())
        return;
    bool noPlan = false;
    if (LoadFile(path, &noPlan)) {
        currentFile = path;
        setWindowTitle(baseTitle + " File: " + path);
    } else {
        PlanFileOpen::SayNotOpened(this, path, noPlan);
    }
}

bool WindowTrainScheduleEditor::SaveAs()
{
    // The proposal joins train number and schedule id: number 1234 and id A give "1234_A.tfp"
    // before FileProposal handles it.
    const QString proposal = PlanFormText::FileProposal(ui.lineEdit_trainNumber->text() + "_"
                                                        + ui.lineEdit_trainscheduleID->text() + ".tfp");
    const QString path = FileDialogs::Active()->SaveFileName(this, "Save File", folder + "/" + proposal,
                                                             tr("Fahrplan (*.tfp)"));
    if (path.isEmpty())
        return false;
    if (!WriteFile(path)) {
        QMessageBox::critical(this, "Error", "Can not save file " + path);
        return false;
    }
    currentFile = path;
    setWindowTitle(baseTitle + " File: " + path);
    return true;
}

bool WindowTrainScheduleEditor::Save()
{
    // Without a current file a save first needs a path, so it goes through SaveAs.
    if (currentFile.isEmpty())
        return SaveAs();
    return WriteFile(currentFile);
}

void WindowTrainScheduleEditor::OnSaveFile()
{
    Save();
}

void WindowTrainScheduleEditor::OnSaveAsFile()
{
    SaveAs();
}

void WindowTrainScheduleEditor::OnClickedNewUID()
{
    PlanFormCheck::NewUid(this, "Lokarion", ui.lineEdit_uid);
}

void WindowTrainScheduleEditor::OnCellChanged(int, int)
{
    // Set for every cell change that is not made under a QSignalBlocker.
    modified = true;
}

void WindowTrainScheduleEditor::OnTableItemChanged(QTableWidgetItem*) {}

void WindowTrainScheduleEditor::closeEvent(QCloseEvent* event)
{
    // The nickname is stored even when empty.
    settings->SetNickname(ui.lineEdit_nickname->text());
    positionTimer->stop();
    if (modified) {
        const auto answer = QMessageBox::question(this, "Lokarion", tr("Die Datei wurde geaendert. Datei speichern?"),
                                                  QMessageBox::Yes | QMessageBox::No);
        // A timetable that could not be saved stays on screen: a hidden editor is never shown again.
        if (answer == QMessageBox::Yes && !Save()) {
            event->ignore();
            positionTimer->start(1000);
            return;
        }
    }
    QMainWindow::closeEvent(event);
}

// ---- Rows from the train, types, times and menus ----

void WindowTrainScheduleEditor::OnNewEntryTable()
{
    QTableWidget* table = ui.tableWidget_roadmap;
    TimeTableEntry entry;
    // Without train data the entry keeps its defaults. With it, the distance is computed from the
    // table as it stands, before the new row exists.
    if (trainData) {
        entry.Distance = float(PlanRowDistance::Next(table, trainData, ui.radioButton_sm->isChecked()));
        entry.Lat = trainData->latitude;
        entry.Lon = trainData->longitude;
        entry.Elevation = 0;
        entry.Slope = trainData->gradient;
    }
    const int row = table->rowCount();
    table->insertRow(row);
    // EntryToRow makes the row's widgets at once, so the new row can be edited without scrolling.
    EntryToRow(row, entry);
    RenumberTypeSelectors();
}

void WindowTrainScheduleEditor::OnComboBoxTypeChanged(int index)
{
    auto* selector = qobject_cast<QComboBox*>(sender());
    QTableWidget* table = ui.tableWidget_roadmap;
    if (!selector)
        return;
    // The row comes from the selector's property, which RenumberTypeSelectors keeps current; a row
    // outside the table is dropped.
    const int row = selector->property("row").toInt();
    if (row < 0 || row >= table->rowCount())
        return;

    // For each type, each time is kept, made if missing, or removed. Start and Durchfahrt get only
    // a departure, Ende only an arrival, Haltestelle both and Leer neither; any other type changes
    // nothing.
    enum Change { Keep, Ensure, Remove };
    Change arrival = Keep;
    Change departure = Keep;
    switch (index) {
    case Leer: arrival = Remove; departure = Remove; break;
    case Start: arrival = Remove; departure = Ensure; break;
    case Ende: arrival = Ensure; departure = Remove; break;
    case Haltestelle: arrival = Ensure; departure = Ensure; break;
    case Durchfahrt: arrival = Remove; departure = Ensure; break;
    default: break;
    }
    const QTime now = Clock::Now().time();
    // The row's times are kept in its items too, for the time its widgets are gone and made
    // again; that is no change of the cells' texts.
    const QSignalBlocker blocker(table);
    const auto ensure = [&](int column, const QTime& time) {
        // An existing field keeps its time, so changing the type never overwrites a time already
        // set.
        if (TimeField(row, column))
            return;
        if (QTableWidgetItem* item = table->item(row, column))
            item->setData(TimeRole, time);
        table->setCellWidget(row, column, NewTimeField(time));
    };
    const auto remove = [&](int column) {
        // Clearing TimeRole keeps a removed time from coming back when the row's widgets are made
        // again; TimeText then gives an empty text.
        if (QTableWidgetItem* item = table->item(row, column))
            item->setData(TimeRole, QVariant());
        table->removeCellWidget(row, column);
    };
    // The arrival at a stop is the minute the train came in; its departure is now, to the second.
    if (arrival == Ensure)
        ensure(ColArrival, WithoutSeconds(now));
    if (departure == Ensure)
        ensure(ColDeparture, index == Haltestelle ? ToTheSecond(now) : WithoutSeconds(now));
    if (arrival == Remove)
        remove(ColArrival);
    if (departure == Remove)
        remove(ColDeparture);
}

QVector<WindowTrainScheduleEditor::TimeMenuEntry> WindowTrainScheduleEditor::TimeMenuEntries() const
{
    // Both fixed entries use the whole minute; at 23:59 the second one wraps to 00:00, as
    // QTime::addSecs does past midnight.
    const QTime now = WithoutSeconds(Clock::Now().time());
    const QTime later = now.addSecs(60);
    QVector<TimeMenuEntry> entries{{tr("aktuelle Zeit") + " " + now.toString("HH:mm:00"), now},
                                   {tr("aktuelle Zeit + 1 min") + " " + later.toString("HH:mm:00"), later}};
    // An hour of -1 means the train gives no clock; then only the two fixed entries are offered.
    if (trainData && trainData->hour != -1) {
        // A clock that forms no time gives an invalid one, which changes nothing.
        const QTime sim = QTime::fromString(
            QString("%1:%2:%3").arg(trainData->hour).arg(trainData->minute).arg(trainData->second), "h:m:s");
        entries.append({tr("Train Sim Zeit"), sim});
        // addSecs is applied only to a valid time; otherwise this entry also carries an invalid
        // QTime.
        entries.append({tr("Train Sim Zeit + 1 min"), sim.isValid() ? sim.addSecs(60) : QTime()});
    }
    return entries;
}

void WindowTrainScheduleEditor::ApplyTimeMenuChoice(QTimeEdit* field, const TimeMenuEntry& choice)
{
    // A missing field or an invalid time changes nothing.
    if (field && choice.time.isValid())
        field->setTime(choice.time);
}

void WindowTrainScheduleEditor::OnTimeEditContextMenuEvent(QPoint pos)
{
    QPointer<QTimeEdit> field = qobject_cast<QTimeEdit*>(sender());
    if (!field)
        return;
    const QVector<TimeMenuEntry> entries = TimeMenuEntries();
    QMenu menu(this);
    for (const TimeMenuEntry& entry : entries)
        menu.addAction(entry.text);
    QAction* chosen = menu.exec(field->mapToGlobal(pos));
    // The menu waited: its row may be gone meanwhile.
    if (chosen && field)
        ApplyTimeMenuChoice(field, entries.at(menu.actions().indexOf(chosen)));
}

QVector<WindowTrainScheduleEditor::MenuEntry> WindowTrainScheduleEditor::CellMenuEntries(int row, int column) const
{
    // Several selected rows give only the delete choice, wherever the click was.
    if (ui.tableWidget_roadmap->selectionModel()->selectedRows().size() > 1)
        return {PlanCellMenu::DeleteRowsEntry()};
    if (row < 0 || column < 0)
        return {};
    switch (column) {
    case ColDistance:
        return PlanCellMenu::DistanceEntries();
    case ColStation:
        return PlanCellMenu::StationEntries();
    case ColSymbol:
        return PlanCellMenu::SymbolEntries();
    case ColGradient:
        return PlanCellMenu::GradientEntries();
    case ColLat:
        if (trainData)
            return {PlanCellMenu::Fill(PlanFormText::Number(trainData->latitude))};
        break;
    case ColLon:
        if (trainData)
            return {PlanCellMenu::Fill(PlanFormText::Number(trainData->longitude))};
        break;
    // Lat, Lon and Slope offer the train's current value, and no menu without train data.
    case ColSlope:
        if (trainData)
            return {PlanCellMenu::Fill(PlanFormText::Number(trainData->gradient))};
        break;
    case ColType:
        // Only the text under the selector changes, not the row's type.
        return {{tr("Leer"), QString(), QString(), MenuEntry::FillCell, "0 - empty"},
                {tr("Route Start"), "Start", QString(), MenuEntry::FillCell, "1 - Start"},
                {tr("Route Ende"), "Ende", QString(), MenuEntry::FillCell, QString()},
                {tr("Haltestelle"), "Haltestelle", QString(), MenuEntry::FillCell, QString()}};
    default:
        break;
    }
    return {};
}

void WindowTrainScheduleEditor::ApplyCellMenuChoice(int row, int column, const MenuEntry& choice)
{
    QTableWidget* table = ui.tableWidget_roadmap;
    if (choice.action == MenuEntry::DeleteSelectedRows) {
        PlanCellMenu::DeleteSelectedRows(table);
        // Rows below the deleted ones move up, so their selectors must learn their new rows.
        RenumberTypeSelectors();
        return;
    }
    if (row < 0 || row >= table->rowCount() || column < 0 || column >= ColumnCount)
        return;
    // SetCell keeps the cell's TimeRole and TypeRole, so filling a type or time cell does not lose
    // the row's stored values.
    SetCell(row, column, choice.cellText, choice.cellToolTip);
}

void WindowTrainScheduleEditor::OnContextMenuEvent(QPoint pos)
{
    QTableWidget* table = ui.tableWidget_roadmap;
    const QModelIndex index = table->indexAt(pos);
    const int row = index.isValid() ? index.row() : -1;
    const int column = index.isValid() ? index.column() : -1;
    const QVector<MenuEntry> entries = CellMenuEntries(row, column);
    if (entries.isEmpty())
        return;
    const int chosen = PlanCellMenu::Exec(this, entries, table->viewport()->mapToGlobal(pos));
    if (chosen >= 0)
        ApplyCellMenuChoice(row, column, entries.at(chosen));
}

QStringList WindowTrainScheduleEditor::VerticalHeaderMenuEntries() const
{
    return {tr("insert Row"), tr("delete Row")};
}

void WindowTrainScheduleEditor::ApplyVerticalHeaderChoice(int row, int entryIndex)
{
    QTableWidget* table = ui.tableWidget_roadmap;
    if (row < 0 || row >= table->rowCount())
        return;
    if (entryIndex == 0) {
        // Inserting pushes the clicked row down; EntryToRow fills the new row with an empty entry
        // and makes its widgets.
        table->insertRow(row);
        EntryToRow(row, TimeTableEntry());
    } else if (entryIndex == 1) {
        table->removeRow(row);
    } else {
        return;
    }
    // Both insert and delete move the rows below, so every selector is renumbered.
    RenumberTypeSelectors();
}

void WindowTrainScheduleEditor::OnVerticalHeaderMenu(QPoint pos)
{
    QHeaderView* header = ui.tableWidget_roadmap->verticalHeader();
    const int row = header->logicalIndexAt(pos);
    QMenu menu(this);
    for (const QString& text : VerticalHeaderMenuEntries())
        menu.addAction(text);
    QAction* chosen = menu.exec(header->viewport()->mapToGlobal(pos));
    if (chosen)
        ApplyVerticalHeaderChoice(row, menu.actions().indexOf(chosen));
}

void WindowTrainScheduleEditor::OnAllEntrysReverse()
{
    // Reading first carries speeds down, so each row keeps the speed it had. The row count stays,
    // and ClearContents drops every widget, so FillRow refills each row with roles only and
    // CreateWidgetsInView makes selectors that carry their new rows.
    QVector<TimeTableEntry> entries = EntriesWithCarriedSpeeds();
    std::reverse(entries.begin(), entries.end());
    ClearContents();
    for (int row = 0; row < entries.size(); ++row)
        FillRow(row, entries.at(row));
    CreateWidgetsInView();
}

void WindowTrainScheduleEditor::OnTimer()
{
    if (!trainData)
        return;
    ui.lineEdit_latLon->setText(QString("Lat:%1, Lon:%2, Slope:%3")
                                    .arg(PlanFormText::Fixed7(trainData->latitude),
                                         PlanFormText::Fixed7(trainData->longitude),
                                         PlanFormText::Fixed7(trainData->gradient)));
    // With either coordinate exactly 0, the colours are left as they were last set.
    if (trainData->latitude == 0 || trainData->longitude == 0)
        return;
    QTableWidget* table = ui.tableWidget_roadmap;
    const QBrush nearBrush(nearColor);
    const QBrush farBrush(farColor);
    for (int row = 0; row < table->rowCount(); ++row) {
        QTableWidgetItem* lat = table->item(row, ColLat);
        QTableWidgetItem* lon = table->item(row, ColLon);
        if (!lat || !lon)
            continue;
        // The distance from each row's point to the train as GreatCircleDistance computes it: rows
        // closer than 0.2 get nearColor, the rest farColor, and rows lacking a Lat or Lon item are
        // skipped.
        const float distance = GreatCircleDistance(PlanFormText::ReadFloat(lat->text()),
                                                   PlanFormText::ReadFloat(lon->text()), trainData->latitude,
                                                   trainData->longitude);
        // An unchanged colour is no change of the cell.
        const QBrush& brush = distance < 0.2f ? nearBrush : farBrush;
        lat->setBackground(brush);
        lon->setBackground(brush);
    }
}

void WindowTrainScheduleEditor::OnOpenRoadmap()
{
    // Starts a timetable from a road map: the rows are replaced and the route name and dates set,
    // while the other header fields keep what they held.
    const QString path = FileDialogs::Active()->OpenFileName(
        this, "Import Streckenplan", settings->GetWorkFolder() + "/roadsections/", tr("StreckenFahrplan (*.sfp)"));
    if (path.isEmpty())
        return;
    QByteArray bytes;
    bool noPlan = false;
    if (!PlanFileOpen::Read(path, bytes, &noPlan)) {
        PlanFileOpen::SayNotOpened(this, path, noPlan);
        return;
    }
    RoadMap map;
    ReadRoadMapBytes(bytes, path, map);
    QTableWidget* table = ui.tableWidget_roadmap;
    // Empties every cell and drops the widgets of the old rows.
    ClearContents();
    ui.lineEdit_roadSection->setText(map.Name);
    const QDate today = Clock::Now().date();
    ui.dateEdit_createDate->setDate(today);
    ui.dateEdit_lastUpdateDate->setDate(today);
    // The timetable is dated today and expires with the road map.
    PlanFormText::SetDate(ui.dateEdit_untilDate, map.ExpiryDate);
    // The emptied old rows go at once rather than one by one below the new ones.
    table->setRowCount(0);
    table->setRowCount(map.Entries.size());
    for (int row = 0; row < map.Entries.size(); ++row)
        FillRow(row, RoadMapEntryToTimeTableEntry(map.Entries.at(row)));
    CreateWidgetsInView();
}

// ---- Publishing ----

void WindowTrainScheduleEditor::OnExportToServer()
{
    // Make gets WriteFile to write the copy and readBack to take the name and version from the
    // written bytes. The items are sent only when Make returns true, and the reply goes to
    // OnNewFilePostReplyFinished.
    PublishItems items;
    items.category = SharedFileCategory::TimeTable;
    const auto readBack = [](const QByteArray& bytes, const QString& path, PublishItems& items) {
        TrainTimeTable copy;
        ReadTimeTableBytes(bytes, path, copy, true);
        items.trackName = copy.Name;
        items.version = copy.Version;
    };
    if (PlanPublishCopy::Make(this, *settings, currentFile, [this](const QString& path) { return WriteFile(path); },
                              readBack, items))
        FilePublisher::Send(*settings, items, this, &WindowTrainScheduleEditor::OnNewFilePostReplyFinished);
}

void WindowTrainScheduleEditor::OnNewFilePostReplyFinished(QNetworkReply* reply)
{
    FilePublisher::HandleAnswer(reply, this, Q_FUNC_INFO, tr("Fahrplan konnte nicht gesendet werden.\n"),
                                tr("Fahrplan wurde zum Server gesendet und wird überprüft!"));
}
