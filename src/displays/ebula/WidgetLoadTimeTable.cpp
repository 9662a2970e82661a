#include "WidgetLoadTimeTable.h"

#include "AppSettings.h"
#include "CabFaces.h"
#include "FileStamp.h"
#include "PlanFiles.h"
#include "ScreenInfo.h"
#include "ui_WidgetLoadTimeTable.h"

#include <QDebug>
#include <QTextDocument>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLayout>
#include <QPalette>
#include <algorithm>
#include <utility>

namespace {
// The search narrows the list from this many characters on.
constexpr int minimumSearchLength = 3;

bool Matches(const TrainTimeTable& table, const QString& search)
{
    for (const QString* text : {&table.FilePath, &table.Description, &table.Scenario, &table.Name, &table.Nickname})
        if (text->contains(search, Qt::CaseInsensitive))
            return true;
    return false;
}

// A plan of which a row would show nothing: an empty file, random bytes, a header without names.
bool ShowsNothing(const TrainTimeTable& table)
{
    return table.ScheduleID.trimmed().isEmpty() && table.Scenario.trimmed().isEmpty()
           && table.TrainNumber.trimmed().isEmpty();
}

// What the reader made of a file that holds no plan at all (random bytes, an empty file): not
// even a route or a nickname.
bool HoldsNoPlan(const TrainTimeTable& table)
{
    return ShowsNothing(table) && table.Name.trimmed().isEmpty() && table.Nickname.trimmed().isEmpty();
}

// A file (not a folder) that exists but cannot be opened for reading.
bool CannotBeOpened(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    return !file.open(QIODevice::ReadOnly);
}
}

WidgetLoadTimeTable::WidgetLoadTimeTable(AppSettings* settings, const QString& folder, QWidget* parent,
                                         Qt::WindowFlags flags)
    : QWidget(parent, flags), settings(settings), folder(folder), ui(new Ui::WidgetLoadTimeTable)
{
    ui->setupUi(this);
    // Its grey as a palette: a style sheet's colour would outlast the night's colours the scene
    // gives the page.
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(124, 124, 124));
    setPalette(grey);
    CabFaces::Adopt(this);

    connect(ui->tableWidget_files, &QTableWidget::cellDoubleClicked, this, &WidgetLoadTimeTable::OnRowDoubleClicked);
    connect(ui->checkBox_show_tracks, &QCheckBox::clicked, this, &WidgetLoadTimeTable::OnCheckBoxShowTracksClicked);
    connect(ui->toolButton_clearsearch, &QToolButton::clicked, this, &WidgetLoadTimeTable::OnClearSearch);
    connect(ui->lineEdit_search, &QLineEdit::textChanged, this, &WidgetLoadTimeTable::OnSeachTextChanged);

    fileNames = ListPlanFiles(folder);
    LoadPlans(fileNames);

    const ScreenDpi dpi = ScreenInfo::PrimaryDpi();
    qDebug() << "Scene ScreenDPI: " << dpi.physical;
    qDebug() << "Scene RenderDPI: " << dpi.logical;
    QFont font(CabFaces::Family(QStringLiteral("Arial")));
    font.setWeight(3);
    const int pointSize = ScreenInfo::ScaledFontSize(10);
    qDebug() << "Scene Font small point size: " << pointSize;
    font.setPointSize(pointSize);
    ui->tableWidget_files->setFont(font);

    QPalette palette = ui->tableWidget_files->palette();
    palette.setBrush(QPalette::All, QPalette::Highlight, QBrush(QColor(0, 128, 128), Qt::SolidPattern));
    ui->tableWidget_files->setPalette(palette);
}

WidgetLoadTimeTable::~WidgetLoadTimeTable() = default;

QTableWidget* WidgetLoadTimeTable::tableWidget_files() const
{
    return ui->tableWidget_files;
}

QStringList WidgetLoadTimeTable::ListPlanFiles(const QString& folder) const
{
    return QDir(folder).entryList({QStringLiteral("*.tfp"), QStringLiteral("*.sfp")}, QDir::Files,
                                  QDir::Name | QDir::IgnoreCase);
}

bool WidgetLoadTimeTable::ReadTimeTableHeaderCached(const QString& path, TrainTimeTable& table,
                                                    QHash<QString, ReadHeader>& seen)
{
    // Size and time are taken before the read: a file changed while it is read then shows a new
    // size or time at the next rebuild and is read again.
    const FileStamp stamp = FileStamp::Of(path);
    if (!stamp.Exists())
        return ReadTimeTable(path, table, true);
    const qint64 size = stamp.size;
    const qint64 modified = stamp.modified;
    for (const QHash<QString, ReadHeader>* cache : {&seen, &headers}) {
        const auto known = cache->constFind(path);
        if (known != cache->constEnd() && known->size == size && known->modified == modified) {
            table = known->table;
            seen.insert(path, *known);
            return known->isTimeTable;
        }
    }
    QByteArray bytes;
    // A file that cannot be read now may be readable at the next rebuild: not kept.
    if (!ReadPlanFileBytes(path, bytes))
        return false;
    ReadHeader read;
    read.size = size;
    read.modified = modified;
    read.isTimeTable = ReadTimeTableBytes(bytes, path, read.table, true);
    table = read.table;
    seen.insert(path, read);
    return read.isTimeTable;
}

void WidgetLoadTimeTable::LoadPlans(const QStringList& names)
{
    plans.clear();
    // Headers of files no longer listed are dropped with the old cache.
    QHash<QString, ReadHeader> seen;
    const QString roadMapFolder = settings->GetWorkFolder() + "/roadsections";
    const QString search = ui->lineEdit_search->text();
    const bool narrow = search.size() >= minimumSearchLength;
    for (const QString& name : names) {
        const QString path = folder + "/" + name;
        TrainTimeTable table;
        if (ReadTimeTableHeaderCached(path, table, seen)) {
            // A readable plan that fills none of the columns (a route and a nickname only) is
            // listed by its file name; only what holds no plan at all counts as unreadable.
            if (HoldsNoPlan(table))
                table = UnreadablePlan(path, name);
            else if (ShowsNothing(table))
                table.ScheduleID = name;
            if (!narrow || Matches(table, search))
                plans.append(table);
            continue;
        }
        const QString roadMapPath = roadMapFolder + "/" + name;
        RoadMap map;
        if (ReadRoadMap(roadMapPath, map)) {
            TrainTimeTable converted = RoadMapToTimeTable(map);
            if (HoldsNoPlan(converted))
                converted = UnreadablePlan(roadMapPath, name);
            else if (ShowsNothing(converted))
                converted.ScheduleID = name;
            plans.append(converted);
            continue;
        }
        // A file that is there but cannot be opened (no read permission) is shown; one that is
        // gone, or no plan (a road map among the timetables), is skipped.
        if (CannotBeOpened(path)) {
            table = UnreadablePlan(path, name);
            if (!narrow || Matches(table, search))
                plans.append(table);
        } else if (CannotBeOpened(roadMapPath)) {
            plans.append(UnreadablePlan(roadMapPath, name));
        }
    }
    headers.swap(seen);
}

TrainTimeTable WidgetLoadTimeTable::UnreadablePlan(const QString& path, const QString& name)
{
    if (!reportedUnreadable.contains(path)) {
        reportedUnreadable.insert(path);
        qDebug().noquote() << "Plan file not readable: " + path;
        unsaid.append("(EbuLa) - Plan file not readable: " + path);
    }
    TrainTimeTable table;
    table.FilePath = path;
    table.ScheduleID = name;
    return table;
}

void WidgetLoadTimeTable::RefreshTable()
{
    // Said as the rows show: the constructor reads the folder before anyone listens.
    const QStringList lines = std::exchange(unsaid, {});
    for (const QString& line : lines)
        emit sigDebugString(line, 2);
    QTableWidget* table = ui->tableWidget_files;
    // No repaint per cell while the rows change: the table is shown once, whole, below.
    const bool updates = table->updatesEnabled();
    table->setUpdatesEnabled(false);
    table->clearContents();
    // A sorting table places each item as it is set: fill whole rows first, sort afterwards.
    const bool sorting = table->isSortingEnabled();
    table->setSortingEnabled(false);
    table->setRowCount(plans.size());
    for (int row = 0; row < plans.size(); ++row) {
        const TrainTimeTable& plan = plans[row];
        auto* name = new QTableWidgetItem(plan.ScheduleID);
        name->setToolTip(plan.FilePath);
        auto* scenario = new QTableWidgetItem(plan.Scenario);
        // A tool tip that looks like markup is shown as rich text: the plan's text is escaped.
        scenario->setToolTip(plan.Description.isEmpty()
                                 ? QString()
                                 : Qt::convertFromPlainText(plan.Description, Qt::WhiteSpacePre));
        table->setItem(row, 0, name);
        table->setItem(row, 1, scenario);
        table->setItem(row, 2, new QTableWidgetItem(plan.TrainNumber));
    }
    table->setSortingEnabled(sorting);
    table->setUpdatesEnabled(updates);
    table->setContentsMargins(50, 10, 50, 10);
    table->hide();
    table->resizeColumnsToContents();
    table->show();
    FitColumnsToWidth();
}

void WidgetLoadTimeTable::FitColumnsToWidth()
{
    QTableWidget* table = ui->tableWidget_files;
    if (layout())
        layout()->activate();
    const int available = table->viewport()->width();
    const int columns = table->columnCount();
    QVector<int> natural(columns);
    QVector<int> needed(columns);
    int naturalSum = 0;
    int neededSum = 0;
    for (int column = 0; column < columns; ++column) {
        natural[column] = table->columnWidth(column);
        needed[column] = NeededWidth(column);
        naturalSum += natural[column];
        neededSum += needed[column];
    }
    // Contents widths carry the cells' padding of the style sheet: when the columns are wider
    // than the table, they give up padding alike (never text), so that the last column, the
    // train number, is not pushed out of sight.
    if (naturalSum <= available || neededSum >= naturalSum)
        return;
    const int spare = qMax(0, available - neededSum);
    for (int column = 0; column < columns; ++column) {
        const double share = double(natural[column] - needed[column]) / (naturalSum - neededSum);
        table->setColumnWidth(column, needed[column] + int(spare * share));
    }
}

int WidgetLoadTimeTable::NeededWidth(int column) const
{
    const QTableWidget* table = ui->tableWidget_files;
    // Room around a text: the cell's margins, and in the header the sort arrow.
    constexpr int cellMargin = 16;
    constexpr int headerMargin = 32;
    int width = 0;
    if (const QTableWidgetItem* header = table->horizontalHeaderItem(column))
        width = QFontMetrics(header->font()).horizontalAdvance(header->text()) + headerMargin;
    const QFontMetrics cellMetrics(table->font());
    for (int row = 0; row < table->rowCount(); ++row)
        if (const QTableWidgetItem* item = table->item(row, column))
            width = qMax(width, cellMetrics.horizontalAdvance(item->text()) + cellMargin);
    return width;
}

void WidgetLoadTimeTable::SelectRow(int row)
{
    QTableWidget* table = ui->tableWidget_files;
    table->setCurrentCell(row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void WidgetLoadTimeTable::SelectNextRow()
{
    const int count = ui->tableWidget_files->rowCount();
    if (count == 0)
        return;
    const int current = ui->tableWidget_files->currentRow();
    SelectRow(current < 0 ? 0 : std::min(current + 1, count - 1));
}

void WidgetLoadTimeTable::SelectPreviousRow()
{
    const int count = ui->tableWidget_files->rowCount();
    if (count == 0)
        return;
    const int current = ui->tableWidget_files->currentRow();
    SelectRow(current < 0 ? 0 : std::max(current - 1, 0));
}

QString WidgetLoadTimeTable::CurrentFilePath()
{
    const QTableWidget* table = ui->tableWidget_files;
    const int row = table->currentRow();
    if (row >= 0 && row < table->rowCount() && table->item(row, 0))
        chosenPath = table->item(row, 0)->toolTip();
    return chosenPath;
}

bool WidgetLoadTimeTable::GetTimtTable(TrainTimeTable& table)
{
    const QString path = CurrentFilePath();
    QString reason = QStringLiteral("it holds no plan");
    // Read once: a file that is no timetable is tried as a road map from the same bytes.
    QByteArray bytes;
    if (ReadPlanFileBytes(path, bytes, &reason) && HoldsPlanHeader(bytes)) {
        if (ReadTimeTableBytes(bytes, path, table, false) && !table.Entries.isEmpty())
            return SayLoaded(path);
        RoadMap map;
        ReadRoadMapBytes(bytes, path, map);
        if (!map.Entries.isEmpty()) {
            table = RoadMapToTimeTable(map);
            return SayLoaded(path);
        }
    }
    // Nothing of the file stays in `table`: no part of it may show as a plan's header.
    table = TrainTimeTable();
    qDebug().noquote() << "Plan not loaded: " + path;
    emit sigDebugString("(EbuLa) - Plan not loaded: " + path + " (" + reason + ")", 2);
    return false;
}

bool WidgetLoadTimeTable::SayLoaded(const QString& path)
{
    qDebug().noquote() << "Plan loaded: " + path;
    emit sigDebugString("(EbuLa) - Plan loaded: " + path, 1);
    return true;
}

void WidgetLoadTimeTable::OnRowDoubleClicked()
{
    const QTableWidget* table = ui->tableWidget_files;
    const int row = table->currentRow();
    if (row >= 0 && row <= table->rowCount() - 1 && table->item(row, 0))
        chosenPath = table->item(row, 0)->toolTip();
}

void WidgetLoadTimeTable::OnCheckBoxShowTracksClicked()
{
    const QString workFolder = settings->GetWorkFolder();
    fileNames.clear();
    if (ui->checkBox_show_tracks->isChecked())
        fileNames += ListPlanFiles(workFolder + "/roadsections");
    fileNames += ListPlanFiles(workFolder + "/traintimetables");
    LoadPlans(fileNames);
    RefreshTable();
}

void WidgetLoadTimeTable::OnClearSearch()
{
    ui->lineEdit_search->clear();
    OnCheckBoxShowTracksClicked();
}

void WidgetLoadTimeTable::OnSeachTextChanged(QString text)
{
    if (text.size() >= minimumSearchLength)
        OnCheckBoxShowTracksClicked();
}
