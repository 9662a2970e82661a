#pragma once

#include "EditorWithChanges.h"
#include "PlanCellMenu.h"
#include "TrainTimeTable.h"
#include "ui_WindowTrainScheduleEditor.h"

#include <QColor>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVector>

class AppSettings;
class QCloseEvent;
class QComboBox;
#include <QNetworkReply>
class QTableWidgetItem;
class QTimeEdit;
class QTimer;
struct TrainData;

// Editor for train timetables (".tfp" in the work folder's "traintimetables"): the train's
// position on top, the timetable's header, and one table row per point along the line with its
// times and type. Rows come from the running train or from a road map taken as template; the
// file can be published once the user's login was confirmed. Closing only hides the window;
// the main window makes a new editor on every request.
class WindowTrainScheduleEditor : public QMainWindow, public EditorWithChanges
{
    Q_OBJECT
    friend class TestWindowTrainScheduleEditor;

public:
    enum Column { ColLat, ColLon, ColElevation, ColSlope, ColDistance, ColSpeed, ColStation, ColSymbol,
                  ColArrival, ColDeparture, ColType, ColRemark, ColGradient, ColumnCount };

    using MenuEntry = PlanCellMenu::Entry;

    // One entry of a time field's menu and the time that choosing it gives (invalid: no change).
    struct TimeMenuEntry
    {
        QString text;
        QTime time;
    };

    WindowTrainScheduleEditor(AppSettings* settings, TrainData* trainData, QWidget* parent = nullptr);
    ~WindowTrainScheduleEditor() override;

    static QStringList TypeItems();

    void SetupTableHeader();
    void EntryToRow(int row, const TimeTableEntry& entry);
    void RowToEntry(int row, TimeTableEntry& entry);
    bool WriteFile(const QString& path);
    // False when the file cannot be read, holds no plan (`noPlan` then set) or is of another
    // file type than a timetable; the form and the table then stay as they were.
    bool LoadFile(const QString& path, bool* noPlan = nullptr);
    bool CheckForm();

    bool IsModified() const override { return modified; }
    QString CurrentFile() const { return currentFile; }

    // The cell menu for the cell at `row`, `column` (-1 for none): empty when no menu opens.
    QVector<MenuEntry> CellMenuEntries(int row, int column) const;
    void ApplyCellMenuChoice(int row, int column, const MenuEntry& choice);
    // The row-header menu: "insert Row" (0) and "delete Row" (1) for the table row `row`.
    QStringList VerticalHeaderMenuEntries() const;
    void ApplyVerticalHeaderChoice(int row, int entryIndex);
    // The menu of a time field, with the times as they are now.
    QVector<TimeMenuEntry> TimeMenuEntries() const;
    void ApplyTimeMenuChoice(QTimeEdit* field, const TimeMenuEntry& choice);

public slots:
    void OnClickedNewUID();
    void OnClickedForm();
    void OnOpenRoadmap();
    void OnOpenFile();
    void OnSaveFile();
    void OnSaveAsFile();
    void OnNewEntryTable();
    void OnContextMenuEvent(QPoint pos);
    void OnTimeEditContextMenuEvent(QPoint pos);
    void OnVerticalHeaderMenu(QPoint pos);
    void OnComboBoxTypeChanged(int index);
    void OnTableItemChanged(QTableWidgetItem* item);
    void OnTimer();
    void OnCellChanged(int row, int column);
    void OnExportToServer();
    void OnAllEntrysReverse();
    void OnNewFilePostReplyFinished(QNetworkReply* reply);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Init();
    // Fields, columns and the window as large as their usual content needs.
    void FitToContent();
    QString CellText(int row, int column) const;
    void SetCell(int row, int column, const QString& text, const QString& toolTip = QString());
    QTimeEdit* TimeField(int row, int column) const;
    QComboBox* TypeSelector(int row) const;
    QTimeEdit* NewTimeField(const QTime& time);
    // The row's texts, and its times and type kept for its widgets, in a row without widgets.
    void FillRow(int row, const TimeTableEntry& entry);
    // The row's time fields and type selector, where they are not made yet.
    void CreateRowWidgets(int row);
    void CreateWidgetsInView();
    // A time cell's "HH:mm:ss", empty without time field; the row's type index.
    QString TimeText(int row, int column) const;
    int RowType(int row) const;
    // Empties every cell (texts, time fields, type selectors); the rows stay.
    void ClearContents();
    void RenumberTypeSelectors();
    // Every row as an entry; an entry without speed takes the last speed above it.
    QVector<TimeTableEntry> EntriesWithCarriedSpeeds();
    bool Save();
    bool SaveAs();

    bool modified = false;
    TrainTimeTable timeTable;
    TrainData* trainData = nullptr;
    AppSettings* settings = nullptr;
    Ui::MainWindow_TrainScheduleEditor ui;
    QString baseTitle;
    QString currentFile;
    QString folder;
    QTimer* positionTimer = nullptr;
    const QColor nearColor{"green"};
    const QColor farColor{"white"};
    QStringList typeItems;
};
