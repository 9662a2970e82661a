#pragma once

#include "EditorWithChanges.h"
#include "PlanCellMenu.h"
#include "RoadMap.h"
#include "ui_WindowRoadMapEditor.h"

#include <QMainWindow>
#include <QString>
#include <QVector>

class AppSettings;
class QCloseEvent;
#include <QNetworkReply>
class QTableWidgetItem;
class QTimer;
struct TrainData;

// Editor for road maps (".sfp" in the work folder's "roadsections"): the train's position on
// top, the header fields, and one table row per point. Rows come from the running train and
// from the cell menus; the file can be published once the user's login was confirmed.
// Closing only hides the window; the main window makes a new editor on every request.
class WindowRoadMapEditor : public QMainWindow, public EditorWithChanges
{
    Q_OBJECT
    friend class TestWindowRoadMapEditor;

public:
    enum Column { ColLat, ColLon, ColElevation, ColSlope, ColDistance, ColSpeed, ColStation, ColSymbol,
                  ColGradient, ColumnCount };

    using MenuEntry = PlanCellMenu::Entry;

    WindowRoadMapEditor(AppSettings* settings, TrainData* trainData, QWidget* parent = nullptr);
    ~WindowRoadMapEditor() override;

    void SetupTableHeader();
    void InsertEntryRow(int row, const RoadMapEntry& entry);
    void RowToEntry(int row, RoadMapEntry& entry);
    // False when the file cannot be read or holds no plan (`noPlan` then set); the form and the
    // table then stay as they were.
    bool LoadFile(const QString& path, bool* noPlan = nullptr);
    bool WriteFile(const QString& path);
    bool CheckForm();

    bool IsModified() const override { return modified; }
    QString CurrentFile() const { return currentFile; }

    // The cell menu for the cell at `row`, `column` (-1 for none): empty when no menu opens.
    QVector<MenuEntry> CellMenuEntries(int row, int column) const;
    void ApplyCellMenuChoice(int row, int column, const MenuEntry& choice);
    // The row-header menu: "insert Row" (0) and "delete Row" (1) for the table row `row`.
    QStringList VerticalHeaderMenuEntries() const;
    void ApplyVerticalHeaderChoice(int row, int entryIndex);

    // Reads an OpenStreetMap file, first reduced to its railways by osmfilter unless
    // `filtered`, and opens a preview of its lines.
    void ImportOsm(const QString& path, bool filtered);

public slots:
    void OnClickedNewUID();
    void OnClickedForm();
    // Filled by the OpenStreetMap import and the route browser; the entries stay disabled.
    void OnImportOSMungefiltert();
    void OnImportOSMgefiltert();
    void OnImportTSPackaged();
    void OnOpenFile();
    void OnSaveFile();
    void OnSaveAsFile();
    void OnTimerUpdateTrainData();
    void OnNewEntryTable();
    void OnContextMenuEvent(QPoint pos);
    void OnVerticalHeaderMenu(QPoint pos);
    void OnItemChanged(QTableWidgetItem* item);
    void OnExportRoadMap();
    // Left from an older upload path; connected to nothing.
    void OnFtpStateChanged(int state);
    void OnFtpCommandFinished(int id, bool error);
    void OnFtpCommandStarted(int id);
    void OnFtpDone(bool error);
    void OnNewFilePostReplyFinished(QNetworkReply* reply);
    void OnAllEntrysReverse();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Init();
    // Fields, columns and the window as large as their usual content needs.
    void FitToContent();
    void FillRow(int row, const RoadMapEntry& entry);
    QString CellText(int row, int column) const;
    void SetCell(int row, int column, const QString& text);
    // Every row as an entry; an entry without speed takes the last speed above it.
    QVector<RoadMapEntry> EntriesWithCarriedSpeeds();
    bool Save();
    bool SaveAs();

    Ui::MainWindow_RoadmapEditor ui;
    QTimer* positionTimer = nullptr;
    RoadMap roadMap;
    TrainData* trainData = nullptr;
    AppSettings* settings = nullptr;
    QString baseTitle;
    QString currentFile;
    QString folder;
    bool modified = false;
};
