/*
 * Edits a road map, meaning a header form plus a table with one row per point, stored in ".sfp"
 * files through ReadRoadMapBytes and WriteRoadMap. Rows come from a loaded file, from the train's
 * current position each time the new-entry button is pressed, or from the cell and row-header
 * menus. A 200 ms timer keeps the position line current. Any item change sets `modified`; LoadFile
 * and a successful WriteFile clear it, and closeEvent checks it before the close goes through.
 * Saving reads every row back through RowToEntry, carrying speeds down, and publishing hands
 * WriteFile to PlanPublishCopy::Make before FilePublisher sends the result.
 */
#include "WindowRoadMapEditor.h"

#include "AppSettings.h"
#include "FileDialogs.h"
#include "DlgRouteInfo.h"
#include "FileNames.h"
#include "FilePublisher.h"
#include "GeoHelpers.h"
#include "OsmData.h"
#include "OsmFilter.h"
#include "PlanCellGuard.h"
#include "PlanCellMenu.h"
#include "PlanFileOpen.h"
#include "PlanFormCheck.h"
#include "PlanFormSize.h"
#include "PlanFormText.h"
#include "PlanPublishCopy.h"
#include "PlanRowDistance.h"
#include "PlanTableFont.h"
#include "PlanFiles.h"
#include "ScreenInfo.h"
#include "TrainData.h"
#include "WidgetDrawRoute.h"

#include <QCloseEvent>
#include <QDate>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QTextStream>
#include <QTimer>
#include <QUuid>
#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {
// Taken from PlanFormText, so every date this editor writes has the same format as the shared form
// helpers.
const char* dateFormat = PlanFormText::DateFormat;

// Short wrappers over PlanFormText: Number formats the coordinate, elevation, slope and distance
// cells, and ReadFloat reads them back.
QString Number(double value) { return PlanFormText::Number(value); }
float ReadFloat(const QString& text) { return PlanFormText::ReadFloat(text); }
void SetDate(QDateEdit* edit, const QString& text) { PlanFormText::SetDate(edit, text); }
}

// `trainData` may be null. The timer, the new-entry button and the cell menus check it before
// reading the train's position, while `settings` is used without a check in Init.
WindowRoadMapEditor::WindowRoadMapEditor(AppSettings* settings, TrainData* trainData, QWidget* parent)
    : QMainWindow(parent)
    , trainData(trainData)
    , settings(settings)
{
    // setupUi must come first: Init connects and sizes the widgets it creates.
    ui.setupUi(this);
    // A top-level window even with a parent.
    setWindowFlags(windowFlags() | Qt::Window);
    Init();
}

WindowRoadMapEditor::~WindowRoadMapEditor()
{
    FilePublisher::Abandon(this);
}

// Wires the menus, buttons and table to their slots, guards the cells and header fields, and sets
// the defaults of a new road map. Near the end, PlanTableFont scales the table's font before
// FitToContent measures the sizes that font needs.
void WindowRoadMapEditor::Init()
{
    // Every open and save dialog of this editor starts in this folder; it is made below when
    // missing, and a failure to make it is only logged.
    folder = settings->GetWorkFolder() + "/roadsections";
    // The title from the designer. OnOpenFile and SaveAs append the file path to it, so it must be
    // taken before any file is shown.
    baseTitle = windowTitle();

    positionTimer = new QTimer(this);
    connect(positionTimer, &QTimer::timeout, this, &WindowRoadMapEditor::OnTimerUpdateTrainData);
    connect(ui.pushButton_newEntry, &QPushButton::clicked, this, &WindowRoadMapEditor::OnNewEntryTable);
    // Every 200 ms OnTimerUpdateTrainData refreshes the position line; closeEvent stops the timer
    // and starts it again when a close is refused.
    positionTimer->start(200);

    SetupTableHeader();
    connect(ui.tableWidget_roadmap, &QWidget::customContextMenuRequested, this,
            &WindowRoadMapEditor::OnContextMenuEvent);
    // The row header gets its own menu (insert or delete a row), separate from the cell menu of
    // the table body.
    ui.tableWidget_roadmap->verticalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui.tableWidget_roadmap->verticalHeader(), &QWidget::customContextMenuRequested, this,
            &WindowRoadMapEditor::OnVerticalHeaderMenu);
    // Every item change marks the road map as modified, whether it was typed or put in by the
    // menus or the new-entry button; LoadFile blocks the table's signals to avoid this.
    connect(ui.tableWidget_roadmap, &QTableWidget::itemChanged, this, &WindowRoadMapEditor::OnItemChanged);
    // Each numeric column is tied to a PlanNumbers kind; the text columns (station, symbol,
    // gradient) get no entry here.
    PlanCellGuard::GuardTable(ui.tableWidget_roadmap, {{ColLat, PlanNumbers::Latitude},
                                                       {ColLon, PlanNumbers::Longitude},
                                                       {ColElevation, PlanNumbers::Elevation},
                                                       {ColSlope, PlanNumbers::Slope},
                                                       {ColDistance, PlanNumbers::Distance},
                                                       {ColSpeed, PlanNumbers::Speed}});
    PlanCellGuard::GuardHeaderField(ui.lineEdit_roadSection);
    PlanCellGuard::GuardNumberField(ui.lineEdit_version, PlanNumbers::Version);
    PlanCellGuard::GuardHeaderField(ui.lineEdit_nickname);

    connect(ui.actionOpen, &QAction::triggered, this, &WindowRoadMapEditor::OnOpenFile);
    connect(ui.actionSave, &QAction::triggered, this, &WindowRoadMapEditor::OnSaveFile);
    connect(ui.actionSave_as, &QAction::triggered, this, &WindowRoadMapEditor::OnSaveAsFile);
    connect(ui.actionImport_OSM_ungefiltert, &QAction::triggered, this, &WindowRoadMapEditor::OnImportOSMungefiltert);
    connect(ui.actionImport_OSM_gefiltert, &QAction::triggered, this, &WindowRoadMapEditor::OnImportOSMgefiltert);
    connect(ui.actionImport_TS_ap_File, &QAction::triggered, this, &WindowRoadMapEditor::OnImportTSPackaged);
    connect(ui.actionExport, &QAction::triggered, this, &WindowRoadMapEditor::OnExportRoadMap);
    connect(ui.actionExit, &QAction::triggered, this, &QWidget::close);
    connect(ui.action_allEntrysReverse, &QAction::triggered, this, &WindowRoadMapEditor::OnAllEntrysReverse);
    connect(ui.pushButton_new_uid, &QPushButton::clicked, this, &WindowRoadMapEditor::OnClickedNewUID);

    // A new road map is dated today and valid for five years.
    const QDate today = QDate::currentDate();
    ui.dateEdit_untilDate->setDate(today.addYears(5));
    ui.dateEdit_lastUpdateDate->setDate(today);
    ui.dateEdit_createDate->setDate(today);

    // mkpath also makes missing parent folders; the folder is only made when it does not exist
    // yet.
    if (!QDir(folder).exists() && !QDir().mkpath(folder))
        qDebug() << "can not create folder: " + folder;

    ui.menuImport_OSM->setEnabled(false);
    ui.actionImport_TS_ap_File->setEnabled(false);

    // The nickname last kept in the settings; closeEvent stores a non-empty one back.
    ui.lineEdit_nickname->setText(settings->GetNickname());

    PlanTableFont::ScaleToScreen(ui.tableWidget_roadmap);
    FitToContent();

    // Without an open gate the export entry is disabled, and its status tip tells the user to
    // register and sign in first.
    if (!FilePublisher::GateOpen(*settings)) {
        ui.actionExport->setEnabled(false);
        ui.actionExport->setStatusTip(QString::fromUtf8(
            "Du musst dich erst registrieren und anmelden bevor du Daten veröffentlichen kannst."));
    }
}

void WindowRoadMapEditor::FitToContent()
{
    using namespace PlanFormSamples;
    // Each field and numeric column is sized for a sample text from PlanFormSamples; the nickname
    // field gets no sample.
    PlanFormSize::FitField(ui.lineEdit_roadSection, RouteName);
    PlanFormSize::FitField(ui.lineEdit_version, Version);
    PlanFormSize::FitField(ui.lineEdit_uid, Uid);
    PlanFormSize::FitField(ui.lineEdit_nickname);
    PlanFormSize::FitField(ui.lineEdit_latLon, PositionLine);
    PlanFormSize::FitColumns(ui.tableWidget_roadmap, {{ColLat, Latitude}, {ColLon, Longitude},
                                                      {ColElevation, Elevation}, {ColSlope, Slope},
                                                      {ColDistance, Distance}, {ColSpeed, Speed}});
    // As designed, or larger where the fonts need more.
    PlanFormSize::ShowRowsAtLeast(ui.tableWidget_roadmap, 4);
    PlanFormSize::OpenAt(this, QSize(800, 600));
}

// Nine columns in the order of the Column enum. The labels must stay in that order, since every
// cell access goes by the enum.
void WindowRoadMapEditor::SetupTableHeader()
{
    QTableWidget* table = ui.tableWidget_roadmap;
    table->setColumnCount(ColumnCount);
    table->setHorizontalHeaderLabels({"Lat", "Lon", "Elev (m)", "Slope", "Entf.", "Speed",
                                      "Betriebsstellen", "Symbole", "Steigung"});
    // Eight widths, one for each column before ColGradient (value 8); the gradient column keeps
    // the table's default width.
    const int widths[] = {70, 70, 70, 70, 60, 50, 200, 50};
    for (int column = 0; column < ColGradient; ++column)
        table->setColumnWidth(column, widths[column]);
    table->setContextMenuPolicy(Qt::CustomContextMenu);
}

// ---- Rows ----

void WindowRoadMapEditor::FillRow(int row, const RoadMapEntry& entry)
{
    // Writes one new item per column, replacing any items the row held. A speed of 0 leaves the
    // Speed cell empty, so EntriesWithCarriedSpeeds later fills it from the row above.
    QTableWidget* table = ui.tableWidget_roadmap;
    table->setItem(row, ColLat, new QTableWidgetItem(Number(entry.Lat)));
    table->setItem(row, ColLon, new QTableWidgetItem(Number(entry.Lon)));
    table->setItem(row, ColElevation, new QTableWidgetItem(Number(entry.Elevation)));
    table->setItem(row, ColSlope, new QTableWidgetItem(Number(entry.Slope)));
    table->setItem(row, ColDistance, new QTableWidgetItem(Number(entry.Distance)));
    table->setItem(row, ColSpeed, new QTableWidgetItem(entry.Speed == 0 ? QString() : QString::number(entry.Speed)));
    table->setItem(row, ColStation, new QTableWidgetItem(entry.Station));
    table->setItem(row, ColSymbol, new QTableWidgetItem(entry.Symbol));
    table->setItem(row, ColGradient, new QTableWidgetItem(entry.Gradient));
}

void WindowRoadMapEditor::InsertEntryRow(int row, const RoadMapEntry& entry)
{
    // `row` may equal rowCount, which appends; anything outside 0..rowCount is dropped without a
    // change. With 3 rows, 3 appends a fourth row and 4 does nothing.
    if (row < 0 || row > ui.tableWidget_roadmap->rowCount())
        return;
    ui.tableWidget_roadmap->insertRow(row);
    FillRow(row, entry);
}

QString WindowRoadMapEditor::CellText(int row, int column) const
{
    // A cell that was never filled has no item and reads as an empty string.
    const QTableWidgetItem* item = ui.tableWidget_roadmap->item(row, column);
    return item ? item->text() : QString();
}

void WindowRoadMapEditor::SetCell(int row, int column, const QString& text)
{
    // Always a new item, so the old item's text and any other data it held are dropped.
    ui.tableWidget_roadmap->setItem(row, column, new QTableWidgetItem(text));
}

void WindowRoadMapEditor::RowToEntry(int row, RoadMapEntry& entry)
{
    // Reads every column back from its cell text; `Index` records the row the entry came from.
    entry.Lat = ReadFloat(CellText(row, ColLat));
    entry.Lon = ReadFloat(CellText(row, ColLon));
    entry.Elevation = ReadFloat(CellText(row, ColElevation));
    entry.Slope = ReadFloat(CellText(row, ColSlope));
    // Only the distance turns a decimal comma into a point first, so "1,5" is read as 1.5.
    entry.Distance = ReadFloat(CellText(row, ColDistance).replace(',', '.'));
    // Anything that is no whole number, including an empty cell, gives 0, which
    // EntriesWithCarriedSpeeds treats as no speed.
    entry.Speed = CellText(row, ColSpeed).toInt(nullptr, 10);
    entry.Station = CellText(row, ColStation);
    entry.Symbol = CellText(row, ColSymbol);
    entry.Gradient = CellText(row, ColGradient);
    entry.Index = row;
}

QVector<RoadMapEntry> WindowRoadMapEditor::EntriesWithCarriedSpeeds()
{
    // Filled in place: a copy per row would only add work to every save.
    QVector<RoadMapEntry> entries(ui.tableWidget_roadmap->rowCount());
    // Speeds carry down: 80, empty, 0, 60, empty become 80, 80, 80, 60, 60. A first row without a
    // speed stays 0, since nothing lies above it.
    int lastSpeed = 0;
    for (int row = 0; row < entries.size(); ++row) {
        RoadMapEntry& entry = entries[row];
        RowToEntry(row, entry);
        if (entry.Speed == 0)
            entry.Speed = lastSpeed;
        else
            lastSpeed = entry.Speed;
    }
    return entries;
}

// ---- Files ----

bool WindowRoadMapEditor::LoadFile(const QString& path, bool* noPlan)
{
    // A failed PlanFileOpen::Read returns before anything is touched, so `roadMap`, the form and
    // the table stay as they were.
    QByteArray bytes;
    if (!PlanFileOpen::Read(path, bytes, noPlan))
        return false;
    RoadMap read;
    ReadRoadMapBytes(bytes, path, read);
    roadMap = read;

    QTableWidget* table = ui.tableWidget_roadmap;
    ui.lineEdit_roadSection->setText(roadMap.Name);
    ui.lineEdit_nickname->setText(roadMap.Nickname);
    ui.lineEdit_uid->setText(roadMap.UID);
    ui.lineEdit_version->setText(roadMap.Version);
    SetDate(ui.dateEdit_createDate, roadMap.CreateDate);
    SetDate(ui.dateEdit_lastUpdateDate, roadMap.LastUpdateDate);
    SetDate(ui.dateEdit_untilDate, roadMap.ExpiryDate);
    // Unit 1 selects the sm button; any other value shows km.
    if (roadMap.Unit == 1)
        ui.radioButton_sm->setChecked(true);
    else
        ui.radioButton_km->setChecked(true);

    {
        // The flag is cleared below anyway; one notice per cell would only cost time.
        const QSignalBlocker blocker(table);
        // Emptying first drops all old items, so the rows refilled below start without leftover
        // cells.
        table->setRowCount(0);
        table->setRowCount(roadMap.Entries.size());
        for (int row = 0; row < roadMap.Entries.size(); ++row)
            FillRow(row, roadMap.Entries.at(row));
    }
    modified = false;
    return true;
}

// Stops without writing when the form check fails, when no new version comes back, or when
// WriteRoadMap fails. Only after a successful write does the written map become `roadMap` and the
// flag clear.
bool WindowRoadMapEditor::WriteFile(const QString& path)
{
    if (!CheckForm())
        return false;
    // An empty result stops the save before anything is written.
    const QString version = PlanFormCheck::NextVersion(this, ui.lineEdit_version);
    if (version.isEmpty())
        return false;

    // A fresh RoadMap: nothing from the loaded file is carried over beyond what the form and table
    // show.
    RoadMap map;
    map.FileType = 1;
    map.Name = ui.lineEdit_roadSection->text();
    map.CreateDate = ui.dateEdit_createDate->date().toString(dateFormat);
    map.LastUpdateDate = ui.dateEdit_lastUpdateDate->date().toString(dateFormat);
    map.ExpiryDate = ui.dateEdit_untilDate->date().toString(dateFormat);
    map.Version = version;
    map.Nickname = ui.lineEdit_nickname->text();
    // An empty UID field gets a new UUID in the file only. The field itself stays empty, so each
    // later save without a UID writes another new one.
    map.UID = ui.lineEdit_uid->text().isEmpty() ? QUuid::createUuid().toString() : ui.lineEdit_uid->text();
    map.Unit = ui.radioButton_sm->isChecked() ? 1 : 0;
    map.Entries = EntriesWithCarriedSpeeds();

    if (!WriteRoadMap(path, map))
        return false;
    roadMap = map;
    modified = false;
    return true;
}

bool WindowRoadMapEditor::CheckForm()
{
    // OnClickedForm is handed over as a callback; it calls PlanFormCheck::Reset on the same two
    // fields that are checked.
    return PlanFormCheck::Check(this, ui.lineEdit_roadSection, ui.lineEdit_nickname, [this] { OnClickedForm(); });
}

void WindowRoadMapEditor::OnClickedForm()
{
    PlanFormCheck::Reset(ui.lineEdit_roadSection, ui.lineEdit_nickname);
}

void WindowRoadMapEditor::OnOpenFile()
{
    const QString path = FileDialogs::Active()->OpenFileName(this, "Load File", folder + "/",
                                                             tr("StreckenFahrplan (*.sfp)"));
    // An empty path opens nothing.
    if (path.isEmpty())
        return;
    bool noPlan = false;
    if (LoadFile(path, &noPlan)) {
        currentFile = path;
        setWindowTitle(baseTitle + " File: " + path);
    } else {
        // `noPlan` tells SayNotOpened whether the file was read but held no plan, so the message
        // can tell the two cases apart.
        PlanFileOpen::SayNotOpened(this, path, noPlan);
    }
}

bool WindowRoadMapEditor::SaveAs()
{
    // The route name is the user's text: it must not lead the dialog into another folder.
    const QString proposal = PlanFormText::FileProposal(ui.lineEdit_roadSection->text() + ".sfp");
    const QString path = FileDialogs::Active()->SaveFileName(this, "Save File", folder + "/" + proposal,
                                                             tr("StreckenFahrplan (*.sfp)"));
    if (path.isEmpty())
        return false;
    // A failed WriteFile may come from the form check, the version step or the write itself; this
    // message names the path in each case.
    if (!WriteFile(path)) {
        QMessageBox::critical(this, "Error", "Can not open file " + path);
        return false;
    }
    currentFile = path;
    setWindowTitle(baseTitle + " File: " + path);
    return true;
}

bool WindowRoadMapEditor::Save()
{
    // Without a current file a save first needs a path, so it goes through SaveAs.
    if (currentFile.isEmpty())
        return SaveAs();
    return WriteFile(currentFile);
}

void WindowRoadMapEditor::OnSaveFile()
{
    Save();
}

void WindowRoadMapEditor::OnSaveAsFile()
{
    SaveAs();
}

void WindowRoadMapEditor::OnTimerUpdateTrainData()
{
    // Without train data the position line keeps its last text.
    if (!trainData)
        return;
    ui.lineEdit_latLon->setText(QString("Lat:%1, Lon:%2, Slope:%3")
                                    .arg(PlanFormText::Fixed7(trainData->latitude),
                                         PlanFormText::Fixed7(trainData->longitude),
                                         PlanFormText::Fixed7(trainData->gradient)));
}

void WindowRoadMapEditor::OnItemChanged(QTableWidgetItem*)
{
    modified = true;
}

void WindowRoadMapEditor::closeEvent(QCloseEvent* event)
{
    // The timer stops first, so no position update runs while the question is open.
    positionTimer->stop();
    // An empty nickname never overwrites the stored one.
    if (!ui.lineEdit_nickname->text().isEmpty())
        settings->SetNickname(ui.lineEdit_nickname->text());
    if (modified) {
        const auto answer = QMessageBox::question(this, "RoadMapEditor",
                                                  QString::fromUtf8("Die Datei wurde geändert. Datei speichern?"),
                                                  QMessageBox::Yes | QMessageBox::No);
        // Rows that could not be saved stay on screen: a hidden editor is never shown again.
        if (answer == QMessageBox::Yes && !Save()) {
            event->ignore();
            positionTimer->start(200);
            return;
        }
    }
    // Reached on No, or on Yes after a successful save; on No the changes are not written.
    QMainWindow::closeEvent(event);
}

// ---- Rows from the train and the menus ----

void WindowRoadMapEditor::OnNewEntryTable()
{
    // Appends one row at the end from the train's current position. Without train data the row
    // holds 0 coordinates and empty cells.
    QTableWidget* table = ui.tableWidget_roadmap;
    const int rows = table->rowCount();
    // The distance is computed from the table as it stands, before the new row exists; the sm
    // button's state is passed along with it.
    const double distance = PlanRowDistance::Next(table, trainData, ui.radioButton_sm->isChecked());

    table->insertRow(rows);
    if (trainData) {
        SetCell(rows, ColLat, Number(trainData->latitude));
        SetCell(rows, ColLon, Number(trainData->longitude));
        SetCell(rows, ColElevation, QString());
        SetCell(rows, ColSlope, PlanFormText::Fixed7(trainData->gradient));
        // A distance of 0 leaves the cell empty; otherwise it shows one decimal, so 12.36 becomes
        // "12.4".
        SetCell(rows, ColDistance, distance == 0 ? QString() : QString::number(distance, 'f', 1));
    } else {
        SetCell(rows, ColLat, "0");
        SetCell(rows, ColLon, "0");
        SetCell(rows, ColElevation, QString());
        SetCell(rows, ColSlope, QString());
        SetCell(rows, ColDistance, QString());
    }
    // Speed and every column after it start empty; on save, an empty Speed takes the last speed
    // above it.
    for (int column = ColSpeed; column < ColumnCount; ++column)
        SetCell(rows, column, QString());
}

QVector<WindowRoadMapEditor::MenuEntry> WindowRoadMapEditor::CellMenuEntries(int row, int column) const
{
    QVector<MenuEntry> entries;
    const auto fill = [&entries](const QString& text) { entries.append(PlanCellMenu::Fill(text)); };
    // With more than one selected row the only choice is to delete them, wherever the click was.
    if (ui.tableWidget_roadmap->selectionModel()->selectedRows().size() > 1) {
        entries.append(PlanCellMenu::DeleteRowsEntry());
        return entries;
    }
    // A click outside any cell gives -1 and no menu.
    if (row < 0 || column < 0)
        return entries;
    switch (column) {
    case ColDistance:
        entries = PlanCellMenu::DistanceEntries();
        break;
    case ColStation:
        entries = PlanCellMenu::StationEntries();
        break;
    case ColSymbol:
        entries = PlanCellMenu::SymbolEntries();
        break;
    case ColGradient:
        entries = PlanCellMenu::GradientEntries();
        break;
    // Lat and Lon offer the train's current value as a single fill choice, and nothing without
    // train data; Elevation, Slope and Speed have no menu.
    case ColLat:
        if (trainData)
            fill(Number(trainData->latitude));
        break;
    case ColLon:
        if (trainData)
            fill(Number(trainData->longitude));
        break;
    default:
        break;
    }
    return entries;
}

void WindowRoadMapEditor::ApplyCellMenuChoice(int row, int column, const MenuEntry& choice)
{
    QTableWidget* table = ui.tableWidget_roadmap;
    // Deleting acts on the selection, not on `row` and `column`, so it runs before their check.
    if (choice.action == MenuEntry::DeleteSelectedRows) {
        PlanCellMenu::DeleteSelectedRows(table);
        return;
    }
    // Drops a choice for a cell that does not exist, such as the -1 of a click outside the table.
    if (row < 0 || row >= table->rowCount() || column < 0 || column >= ColumnCount)
        return;
    SetCell(row, column, choice.cellText);
}

void WindowRoadMapEditor::OnContextMenuEvent(QPoint pos)
{
    QTableWidget* table = ui.tableWidget_roadmap;
    const QModelIndex index = table->indexAt(pos);
    // Outside any cell both are -1, which still allows the delete menu when several rows are
    // selected.
    const int row = index.isValid() ? index.row() : -1;
    const int column = index.isValid() ? index.column() : -1;
    const QVector<MenuEntry> entries = CellMenuEntries(row, column);
    if (entries.isEmpty())
        return;
    // Only a non-negative result is used, as an index into `entries`.
    const int chosen = PlanCellMenu::Exec(this, entries, table->viewport()->mapToGlobal(pos));
    if (chosen >= 0)
        ApplyCellMenuChoice(row, column, entries.at(chosen));
}

QStringList WindowRoadMapEditor::VerticalHeaderMenuEntries() const
{
    return {tr("insert Row"), tr("delete Row")};
}

void WindowRoadMapEditor::ApplyVerticalHeaderChoice(int row, int entryIndex)
{
    QTableWidget* table = ui.tableWidget_roadmap;
    if (row < 0 || row >= table->rowCount())
        return;
    // Insert puts an empty row at `row` and pushes the clicked row down; indices other than 0 and
    // 1 do nothing.
    if (entryIndex == 0)
        InsertEntryRow(row, RoadMapEntry());
    else if (entryIndex == 1)
        table->removeRow(row);
}

void WindowRoadMapEditor::OnVerticalHeaderMenu(QPoint pos)
{
    QHeaderView* header = ui.tableWidget_roadmap->verticalHeader();
    // Gives -1 below the last row, and ApplyVerticalHeaderChoice then does nothing.
    const int row = header->logicalIndexAt(pos);
    QMenu menu(this);
    for (const QString& text : VerticalHeaderMenuEntries())
        menu.addAction(text);
    QAction* chosen = menu.exec(header->viewport()->mapToGlobal(pos));
    if (!chosen)
        return;
    // The menu's actions are in the order of VerticalHeaderMenuEntries, so the chosen action's
    // position is the entry index.
    ApplyVerticalHeaderChoice(row, menu.actions().indexOf(chosen));
}

void WindowRoadMapEditor::OnAllEntrysReverse()
{
    // Reading the rows first fills each missing speed from above, so an empty speed keeps the
    // value it had in the old order: 80, empty, 60 becomes 60, 80, 80.
    QVector<RoadMapEntry> entries = EntriesWithCarriedSpeeds();
    std::reverse(entries.begin(), entries.end());
    ui.tableWidget_roadmap->setRowCount(0);
    for (int row = 0; row < entries.size(); ++row)
        InsertEntryRow(row, entries.at(row));
}

void WindowRoadMapEditor::OnClickedNewUID()
{
    PlanFormCheck::NewUid(this, "Lokarion Streckenplan-Editor", ui.lineEdit_uid);
}

// ---- Imports (filled by the OpenStreetMap import and the route browser) ----

void WindowRoadMapEditor::OnImportOSMungefiltert()
{
    // The unfiltered file is picked starting in the current folder, the filtered one in the work
    // folder.
    const QString path = FileDialogs::Active()->OpenFileName(this, "Import von OSM-Daten", "./", tr("OSM File (*.osm)"));
    if (!path.isEmpty())
        ImportOsm(path, false);
}

void WindowRoadMapEditor::OnImportOSMgefiltert()
{
    const QString path = FileDialogs::Active()->OpenFileName(this, "Import von OSM-Daten", settings->GetWorkFolder(),
                                                             tr("OSM File (*.osm)"));
    if (!path.isEmpty())
        ImportOsm(path, true);
}

void WindowRoadMapEditor::OnImportTSPackaged()
{
    // Only checks that the simulator path exists; the dialog gets the settings and does the rest.
    if (!QFileInfo::exists(settings->GetPathTS2017())) {
        QMessageBox::critical(this, "Path to Train Simulator",
                              "Path to Train Simulator not found.\nPlease open Setting dialog and set path to train simulator.");
        return;
    }
    DlgRouteInfo dialog(settings, this);
    dialog.exec();
}

void WindowRoadMapEditor::ImportOsm(const QString& path, bool filtered)
{
    // For an unfiltered file, OsmFilter writes its result to OutputPath and that file is read
    // instead of `path`. A failed run is logged with its cause and reported as the output file not
    // opening.
    QString file = path;
    if (!filtered) {
        file = OsmFilter::OutputPath();
        QString cause;
        if (!OsmFilter::Run(path, file, cause)) {
            qDebug() << "OSM import:" << cause;
            QMessageBox::critical(this, "Lokarion Error", "Cannot open file " + file);
            return;
        }
    }
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QMessageBox::critical(this, "Lokarion Error", "Cannot open file " + file);
        return;
    }
    QTextStream stream(&input);
    stream.setCodec("UTF-8");
    QString text;
    // The lines are joined without their line breaks, so ReadOsmText gets the whole file as one
    // string.
    while (!stream.atEnd())
        text += stream.readLine();

    // No parent: the preview is a window of its own and outlives the editor.
    auto* preview = new WidgetDrawRoute();
    // The nodes and ways must be in place before BuildPaths, which turns them into paths and shows
    // the preview.
    ReadOsmText(text, preview->nodes, preview->ways);
    preview->BuildPaths();
}

void WindowRoadMapEditor::OnFtpStateChanged(int) {}
void WindowRoadMapEditor::OnFtpCommandFinished(int, bool) {}
void WindowRoadMapEditor::OnFtpCommandStarted(int) {}
void WindowRoadMapEditor::OnFtpDone(bool) {}

// ---- Publishing ----

void WindowRoadMapEditor::OnExportRoadMap()
{
    // PlanPublishCopy::Make gets WriteFile to write the copy and readBack to take the name and
    // version from the written bytes. The items are sent only when Make returns true, and the
    // reply goes to OnNewFilePostReplyFinished.
    PublishItems items;
    items.category = SharedFileCategory::RoadMap;
    const auto readBack = [](const QByteArray& bytes, const QString& path, PublishItems& items) {
        RoadMap copy;
        ReadRoadMapBytes(bytes, path, copy);
        items.trackName = copy.Name;
        items.version = copy.Version;
    };
    if (PlanPublishCopy::Make(this, *settings, currentFile, [this](const QString& path) { return WriteFile(path); },
                              readBack, items))
        FilePublisher::Send(*settings, items, this, &WindowRoadMapEditor::OnNewFilePostReplyFinished);
}

void WindowRoadMapEditor::OnNewFilePostReplyFinished(QNetworkReply* reply)
{
    // One text for a failed send and one for a file that reached the server;
    // FilePublisher::HandleAnswer chooses between them.
    FilePublisher::HandleAnswer(reply, this, Q_FUNC_INFO,
                                QStringLiteral("Strecke konnte nicht gesendet werden.\n"),
                                QString::fromUtf8("Strecke wurde zum Server gesendet und wird überprüft!"));
}
