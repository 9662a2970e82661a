#pragma once

#include "TimeTableEntry.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

// Layout of the EbuLa page, worked out from the scene size alone.
struct EbulaGeometry
{
    double W = 0;
    double H = 0;
    float h1 = 0;      // height of the first header strip, unrounded
    int y1 = 0;        // bottom of the first header strip
    int y2 = 0;        // bottom of the second header strip
    int q = 0;         // cell width of the first strip (four cells)
    int t = 0;         // cell width of the second strip (three cells)
    QRect table;       // area of the timetable rows
    int w7 = 0;        // column unit: speed, distance, 3 x text, arrival, departure
    double rh = 0;     // row height, a twelfth of the table
    QRect status;      // status line under the table
    int reserveX = 0;  // left of the reserve text
    double b = 0;      // menu slot width
    int barHeight = 0;
    int buttonWidth = 0;

    static EbulaGeometry For(double width, double height);
    int TableBottom() const { return table.top() + table.height() - 1; }
    // Top left of the menu button of slot i.
    QPointF ButtonPos(int slot) const { return QPointF(slot * b + b / 9, H - barHeight); }
};

// The rules of the EbuLa page and its tick, free of the scene so that they can be checked
// by table.
namespace EbulaPage {
constexpr int RowsPerPage = 12;

// Clock times "HH:mm:ss". The difference to - from in seconds, 0 when either is no time.
int SecondsBetween(const QString& from, const QString& to);
// The time plus seconds, wrapping at midnight; empty when `time` is no time.
QString AddSeconds(const QString& time, int seconds);
// "HH:mm:ss" of the train's clock fields (an hour of -1 gives a text that is no time).
QString ClockText(int hour, int minute, int second);
// Seconds to whole minutes, rounded up (-70 s gives -1, -24 s gives 0, 12 s gives 1).
int ReserveMinutes(int seconds);

// Passing time of every row after the first start or stop, from the previous time and the
// distance run at the row's speed (capped at `vmax` when that is above 10). Rows before the
// first start or stop, and rows whose speed gives no finite time, get none (empty).
QVector<QString> PassingTimes(const QVector<TimeTableEntry>& rows, int vmax);

// Index of the smallest distance below `limitKm` (first of equal ones), -1 when none;
// `distance` gets the distance found. The coordinates of the candidates are given as lists.
int Nearest(const QVector<float>& lats, const QVector<float>& lons, float lat, float lon, float limitKm,
            float* distance = nullptr);
// The same over the rows of a plan.
int NearestRow(const QVector<TimeTableEntry>& rows, float lat, float lon, float limitKm);
// The last row less than 0.3 km from the train, -1 when none.
int CurrentRow(const QVector<TimeTableEntry>& rows, float lat, float lon);
// First row from r on with a speed that is neither 0 nor row r's; -1 when none.
int NextSpeedChange(const QVector<TimeTableEntry>& rows, int r);
// First row from r on that is an end or a scheduled stop; -1 when none.
int NextStop(const QVector<TimeTableEntry>& rows, int r);
// Whether the tick draws the page again: no drawn row near, or the train at one of the two
// top rows while that row is not among the plan's last three.
bool TurnPage(int nearestDrawn, int rowIndex, int rowCount);

// The lowest row of a page: a page near the end of the plan is kept full.
int PageStartRow(int startRow, int rowCount);
// Manual paging: a page step is limited to S - 13 .. 0, a row step to S - 1 .. 0.
int PageStep(int firstRow, int step, int rowCount);
int RowStep(int firstRow, int step, int rowCount);

// x of a row's speed line in the speed column, clamped to int.
int SpeedBarX(int speed, int w7);
// The distance as shown: one decimal, nothing for the "no distance" value -99.9.
QString DistanceText(float distance);
bool IsStop(int type);          // end or scheduled stop
bool IsStartOrStop(int type);   // start or scheduled stop
bool IsBoldRow(int type);       // start, end or scheduled stop
}
