#include "WidgetEbulaHalte.h"

#include "CabFaces.h"
#include "ui_WidgetEbulaHalte.h"

WidgetEbulaHalte::WidgetEbulaHalte(const TrainTimeTable& table, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), table(table), ui(new Ui::WidgetHalte)
{
    ui->setupUi(this);
    CabFaces::Adopt(this);
}

WidgetEbulaHalte::~WidgetEbulaHalte() = default;

void WidgetEbulaHalte::ShowTimeTable()
{
    QTableWidget* list = ui->tableWidget;
    const int widths[] = {200, 200, 80, 80};
    for (int column = 0; column < 4; ++column)
        list->setColumnWidth(column, widths[column]);

    for (const TimeTableEntry& entry : table.Entries) {
        if (entry.Type != Start && entry.Type != Ende && entry.Type != Haltestelle)
            continue;
        const int row = list->rowCount();
        list->insertRow(row);
        list->setItem(row, 1, new QTableWidgetItem(entry.Station));
        list->setItem(row, 2, new QTableWidgetItem(entry.Arrival));
        list->setItem(row, 3, new QTableWidgetItem(entry.Departure));
    }
    const int rows = list->rowCount();
    if (rows == 0)
        return;
    // Qt refuses a span of a single cell; one stop needs none.
    if (rows > 1)
        list->setSpan(0, 0, rows, 1);
    list->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Liste der\nplanmäßigen Haltestellen")));
}
