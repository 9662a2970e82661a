/*
 * Lists the scheduled stops of the timetable copied in at construction. ShowTimeTable keeps the
 * Start, Ende and Haltestelle entries in their order, one row each, with station, arrival and
 * departure in columns 1 to 3. It then writes a two-line caption into column 0 across all rows and
 * passes sizing to ColumnsFit. ColumnsFit measures the texts in the table's font, sets column
 * widths and row heights, and reports whether the four columns fit the viewport.
 */
#include "WidgetEbulaHalte.h"

#include "CabFaces.h"
#include "ui_WidgetEbulaHalte.h"

#include <QFontMetrics>
#include <QStyle>
#include <algorithm>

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

    // Rows are appended after any that the table already holds.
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
    // With no stops there is no row 0 to take the caption.
    if (rows == 0)
        return;
    // Qt refuses a span of a single cell; one stop needs none.
    if (rows > 1)
        list->setSpan(0, 0, rows, 1);
    list->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Liste der\nplanmäßigen Haltestellen")));
    ColumnsFit();
}

bool WidgetEbulaHalte::ColumnsFit()
{
    QTableWidget* list = ui->tableWidget;
    const QFontMetrics metrics(list->font());
    // Room around a cell's text: the style's frame and a little air.
    const int padding = 2 * list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 8;
    const int designed[] = {200, 200, 80, 80};
    int needed[4] = {};
    for (int column = 0; column < 4; ++column) {
        int widest = 0;
        // Cells are measured line by line, so the two-line caption counts only by its longer line.
        for (int row = 0; row < list->rowCount(); ++row)
            if (const QTableWidgetItem* item = list->item(row, column))
                for (const QString& line : item->text().split(QLatin1Char('\n')))
                    widest = std::max(widest, metrics.horizontalAdvance(line));
        needed[column] = widest + padding;
    }
    // The designed widths where the page has the room, else as wide as the texts.
    const auto place = [&](bool asDesigned) {
        int total = 0;
        for (int column = 0; column < 4; ++column) {
            list->setColumnWidth(column, asDesigned ? std::max(designed[column], needed[column]) : needed[column]);
            total += list->columnWidth(column);
        }
        return total;
    };
    int total = place(true);
    // If the designed minimums overflow, for example 560 px of columns in a 500 px viewport, every
    // column drops to its measured width instead.
    if (total > list->viewport()->width())
        total = place(false);
    // A row holds a line; the stops' caption, two lines, spans them all.
    const int rows = list->rowCount();
    const int line = metrics.height() + padding / 2;
    const int captionHeight = 2 * metrics.height() + padding;
    // Each row is at least one line high, and is raised so that all rows together cover the
    // caption. With a font height of 15 and padding of 10, a line is 20 and the caption 40: three
    // rows stay at 20 each, while a single row becomes 40.
    for (int row = 0; row < rows; ++row)
        list->setRowHeight(row, std::max(line, rows > 0 ? (captionHeight + rows - 1) / rows : 0));
    return total <= list->viewport()->width();
}
