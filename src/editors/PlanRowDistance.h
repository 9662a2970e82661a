#pragma once

class QTableWidget;
struct TrainData;

// The distance of a new row taken from the running train. The first two rows get theirs by
// hand or from a template; from then on a new row continues the count of the last two rows in
// their direction, rising or falling, by the great-circle step from the last row to the train.
class PlanRowDistance
{
public:
    // The columns that both plan editors' tables use for it.
    static constexpr int LatColumn = 0;
    static constexpr int LonColumn = 1;
    static constexpr int DistanceColumn = 4;

    // The new row's distance: 0 without train data, with the train at latitude 0, with fewer
    // than two rows, an empty or zero last distance (a decimal comma reads as 0 here) or equal
    // last two distances. `miles`: the step is counted in statute miles.
    static double Next(const QTableWidget* table, const TrainData* train, bool miles);
};
