#pragma once

#include "TrainTimeTable.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

class AppSettings;
class QTableWidget;

namespace Ui {
class WidgetLoadTimeTable;
}

// The EbuLa page on which the driver chooses the plan to follow: the timetables of a folder,
// on request also the road maps of the work folder, narrowed by a search text. The scene owns
// the page, sets the table's fonts, moves the selection with its soft keys and takes the plan
// of the current row through GetTimtTable.
class WidgetLoadTimeTable : public QWidget
{
    Q_OBJECT

public:
    WidgetLoadTimeTable(AppSettings* settings, const QString& folder, QWidget* parent = nullptr,
                        Qt::WindowFlags flags = {});
    ~WidgetLoadTimeTable() override;

    // Fills the table from the plan list, and sends the log lines of plan files found unreadable
    // since the last time.
    void RefreshTable();
    void SelectNextRow();
    void SelectPreviousRow();
    // Reads the whole plan of the current row into `table` (a road map converted). False, with
    // a log line and `table` emptied, when it cannot be read, has no entries or holds no plan
    // header (random bytes).
    bool GetTimtTable(TrainTimeTable& table);

    // Plan files of `folder`: "*.tfp" and "*.sfp", any case of the suffix, sorted by name
    // ignoring case.
    QStringList ListPlanFiles(const QString& folder) const;
    // Builds the plan list from `fileNames`: timetable headers from the page's folder, narrowed by
    // a search text of 3 characters or more; names that are no timetable there are read as road
    // maps from the work folder's "roadsections" and never narrowed.
    void LoadPlans(const QStringList& fileNames);
    // The path of the current row's plan once a row is current; the path chosen before otherwise.
    QString CurrentFilePath();

    // The scene sets the table's fonts itself.
    QTableWidget* tableWidget_files() const;

signals:
    // Log lines for the main window's pane: plans loaded or not, files that are no plan.
    void sigDebugString(QString text, int level);

public slots:
    void OnRowDoubleClicked();
    void OnCheckBoxShowTracksClicked();
    void OnClearSearch();
    void OnSeachTextChanged(QString text);

private:
    // A header read of one file, kept while the file's size and modification time stay the same.
    struct ReadHeader
    {
        qint64 size = -1;
        qint64 modified = 0;
        bool isTimeTable = false;
        TrainTimeTable table;
    };

    void SelectRow(int row);
    // Says that the plan at `path` was loaded; true.
    bool SayLoaded(const QString& path);
    // Narrows the columns to the table's width where their padding allows.
    void FitColumnsToWidth();
    // The width at which a column shows its header and every cell's text whole.
    int NeededWidth(int column) const;
    // ReadTimeTable(path, table, true), answered from `headers` when the file has not changed;
    // every path asked for goes into `seen`.
    bool ReadTimeTableHeaderCached(const QString& path, TrainTimeTable& table, QHash<QString, ReadHeader>& seen);
    // The row of a plan file that could not be read, or read as nothing a row could show: its
    // file name in the first column, so that the driver sees which file it is. Logged once.
    TrainTimeTable UnreadablePlan(const QString& path, const QString& name);

    AppSettings* settings;
    QString folder;
    QList<TrainTimeTable> plans;
    QString chosenPath;
    QStringList fileNames;
    // The headers read by the last LoadPlans, by path: a search keystroke rebuilds the list, and
    // reading every file again each time would make typing lag.
    QHash<QString, ReadHeader> headers;
    // Unreadable plan files already logged: a search keystroke rebuilds the list.
    QSet<QString> reportedUnreadable;
    // Their log lines, sent by the next RefreshTable.
    QStringList unsaid;
    std::unique_ptr<Ui::WidgetLoadTimeTable> ui;
};
