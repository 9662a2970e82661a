#include "DlgOverviewControllerlist.h"

#include "AppSettings.h"
#include "AtomicFileWrite.h"
#include "FileDialogs.h"
#include "ui_DlgOverviewControllerlist.h"

#include <QDebug>
#include <QHeaderView>
#include <QTextCodec>
#include <QTextStream>

namespace {
enum Column { IdColumn, NameColumn, ValueColumn, MinColumn, MaxColumn, ColumnCount };

// What a text-mode file would write for "\n" on this platform.
#ifdef Q_OS_WIN
const char* const lineEnd = "\r\n";
#else
const char* const lineEnd = "\n";
#endif
}

DlgOverviewControllerlist::DlgOverviewControllerlist(AppSettings* settings, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , ui(std::make_unique<Ui::Dialog_overviewControllerlist>())
    , settings(settings)
{
    ui->setupUi(this);
    connect(ui->buttonBox, SIGNAL(rejected()), this, SLOT(reject()));
    ui->tableWidget->setColumnCount(ColumnCount);
    ui->tableWidget->setHorizontalHeaderLabels({"ID", "Name", "Value", "Min", "Max"});
    // Rows stay in the simulator's order until the user picks a column to sort by.
    ui->tableWidget->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    connect(ui->pushButton_saveList, SIGNAL(clicked()), this, SLOT(OnSaveList()));
}

DlgOverviewControllerlist::~DlgOverviewControllerlist() = default;

QString DlgOverviewControllerlist::ValueText(float value)
{
    return QString::number(double(value), 'g', 6);
}

void DlgOverviewControllerlist::OnUpdateControllerList(QVector<VControllerBase> controllers)
{
    QTableWidget* table = ui->tableWidget;
    const bool rebuild = controllers.size() != table->rowCount();
    // Qt moves a row as soon as a cell of the sort column changes; the cells of a row are
    // written one by one, so the table is sorted once, after all of them.
    const bool sorting = table->isSortingEnabled();
    const bool pauseSorting = sorting && (rebuild || table->horizontalHeader()->sortIndicatorSection() == ValueColumn);
    if (pauseSorting)
        table->setSortingEnabled(false);
    if (rebuild) {
        table->clearContents();
        table->setRowCount(0);
        nameItems.clear();
        valueItems.clear();
    }
    bool added = false;
    for (int i = 0; i < controllers.size(); ++i) {
        const VControllerBase& controller = controllers.at(i);
        if (i < nameItems.size()) {
            if (nameItems.at(i)->text() == controller.GetName())
                valueItems.at(i)->setText(ValueText(controller.CtrlValue));
            continue;
        }
        AddRow(i, controller);
        added = true;
    }
    if (pauseSorting)
        table->setSortingEnabled(true);
    // After sorting is back on: the header then needs room for its sort arrow.
    if (added)
        table->resizeColumnsToContents();
}

void DlgOverviewControllerlist::AddRow(int index, const VControllerBase& controller)
{
    QTableWidget* table = ui->tableWidget;
    table->setRowCount(index + 1);
    auto* name = new QTableWidgetItem(controller.GetName());
    auto* value = new QTableWidgetItem(ValueText(controller.CtrlValue));
    table->setItem(index, IdColumn, new QTableWidgetItem(QString("%1").arg(controller.CtrlID)));
    table->setItem(index, NameColumn, name);
    table->setItem(index, ValueColumn, value);
    table->setItem(index, MinColumn, new QTableWidgetItem(QString("%1").arg(controller.CtrlMin)));
    table->setItem(index, MaxColumn, new QTableWidgetItem(QString("%1").arg(controller.CtrlMax)));
    nameItems.append(name);
    valueItems.append(value);
}

void DlgOverviewControllerlist::OnSaveList()
{
    const QString fileName = FileDialogs::Active()->SaveFileName(
        this, "ControllerList speichern", settings->GetWorkFolder(),
        tr("Text Dateien (*.txt);;(Alle Dateien (*.*)"));
    if (fileName.isEmpty())
        return;
    // The file is replaced whole, so a failed write leaves the previous one as it was.
    const QTableWidget* table = ui->tableWidget;
    const bool written = WriteFileAtomically(fileName, [table](QTextStream& out) {
        out.setCodec(QTextCodec::codecForLocale());
        out << "ID : Name : Current Value : Min Value : Max Value" << lineEnd;
        for (int row = 0; row < table->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < ColumnCount; ++column) {
                const QTableWidgetItem* item = table->item(row, column);
                cells << (item ? item->text() : QString());
            }
            out << cells.join(" : ") << lineEnd;
        }
    });
    if (!written)
        qDebug().noquote() << "can not open FILE: " + fileName;
}
