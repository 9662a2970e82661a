/*
 * Computes the distance for a new plan table row from the last two rows' distance cells and the
 * running train's position.
 */
#include "PlanRowDistance.h"

#include "GeoHelpers.h"
#include "PlanFormText.h"
#include "TrainData.h"

#include <QTableWidget>

namespace {
QString CellText(const QTableWidget* table, int row, int column)
{
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QString();
}
}

double PlanRowDistance::Next(const QTableWidget* table, const TrainData* train, bool miles)
{
    const int rows = table->rowCount();
    // A train at latitude 0 counts as no position, so the method returns 0.
    if (rows < 1 || !train || train->latitude == 0)
        return 0;
    const int last = rows - 1;
    double step = GreatCircleDistance(PlanFormText::ReadFloat(CellText(table, last, LatColumn)),
                                      PlanFormText::ReadFloat(CellText(table, last, LonColumn)), train->latitude,
                                      train->longitude);
    // The great-circle step is divided by 1.60934 for statute miles.
    if (miles)
        step /= 1.60934;
    const QString lastText = CellText(table, last, DistanceColumn);
    const double lastValue = PlanFormText::ReadFloat(lastText);
    // The step is computed before these checks but is used only when both of the last two distance
    // cells hold text and the last one reads as nonzero.
    if (lastValue == 0 || rows < 2 || lastText.isEmpty() || CellText(table, last - 1, DistanceColumn).isEmpty())
        return 0;
    const double before = PlanFormText::ReadFloat(CellText(table, last - 1, DistanceColumn));
    // For example, 10 then 12 with a step of 0.5 gives 12.5, and 12 then 10 gives 9.5.
    if (lastValue > before)
        return lastValue + step;
    if (lastValue < before)
        return lastValue - step;
    return 0;
}
