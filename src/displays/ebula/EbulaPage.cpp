/*
 * Turns the scene size into the EbuLa layout and holds the page's rules as stateless free
 * functions: clock arithmetic through QTime, a plan's passing times, nearest-row searches by
 * great-circle distance, and the clamps for automatic and manual paging.
 */
#include "EbulaPage.h"

#include "GeoHelpers.h"
#include "TimeTableEntryType.h"

#include <QTime>
#include <cmath>
#include <limits>

// For 800 x 600: y1 45, y2 75, q 200, t 266, table (1, 75, 798 x 445) ending at 519, rh about
// 37.1, w7 114, reserveX 450, b 80, barHeight 39.
EbulaGeometry EbulaGeometry::For(double width, double height)
{
    EbulaGeometry g;
    g.W = width;
    g.H = height;
    const int Wi = int(width);
    const int Hi = int(height);
    g.h1 = 0.075f * float(height);
    g.y1 = int(g.h1);
    g.y2 = int(0.05f * float(height)) + g.y1;
    g.q = Wi / 4;
    g.t = Wi / 3;
    // Two separate integer fifteenths of the height stay under the table, for the status line and
    // the menu bar.
    g.table = QRect(1, g.y2, int(width - 2), Hi - g.y2 - Hi / 15 - Hi / 15);
    g.w7 = int(width / 7.0);
    g.rh = g.table.height() / double(EbulaPage::RowsPerPage);
    g.status = QRect(0, g.TableBottom() + 2, int(width / 6 * 4), int(height / 15));
    g.reserveX = (g.status.width() / 6) * 5 + 10;
    g.b = width / 10.0;
    g.barHeight = int(height - g.TableBottom() - 2 - height / 15);
    g.buttonWidth = int(g.b - width / 50);
    return g;
}

namespace EbulaPage {

namespace {
QTime ReadTime(const QString& text)
{
    return text.isEmpty() ? QTime() : QTime::fromString(text, QStringLiteral("HH:mm:ss"));
}
}

int SecondsBetween(const QString& from, const QString& to)
{
    const QTime a = ReadTime(from);
    const QTime b = ReadTime(to);
    // secsTo does not wrap at midnight: from 23:59:00 to 00:01:00 gives -86280, not 120.
    return a.isValid() && b.isValid() ? a.secsTo(b) : 0;
}

QString AddSeconds(const QString& time, int seconds)
{
    const QTime t = ReadTime(time);
    return t.isValid() ? t.addSecs(seconds).toString(QStringLiteral("HH:mm:ss")) : QString();
}

QString ClockText(int hour, int minute, int second)
{
    return QStringLiteral("%1:%2:%3")
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(minute, 2, 10, QLatin1Char('0'))
        .arg(second, 2, 10, QLatin1Char('0'));
}

int ReserveMinutes(int seconds)
{
    return int(std::ceil(float(seconds) / 60.0f));
}

// Example: a start arriving 10:00:00 at km 0, then a row at km 2.0 with speed 120, gets 2 / 120 h
// = 60 s, so 10:01:00, which becomes the next row's base.
QVector<QString> PassingTimes(const QVector<TimeTableEntry>& rows, int vmax)
{
    QVector<QString> times(rows.size());
    QString lastTime;
    float lastDistance = 0;
    bool started = false;
    for (int i = 0; i < rows.size(); ++i) {
        const TimeTableEntry& row = rows[i];
        // The first start or stop only sets the base from its arrival and gets no time itself; an
        // empty arrival leaves rows without times until a stop.
        if (!started && IsStartOrStop(row.Type)) {
            lastTime = row.Arrival;
            lastDistance = row.Distance;
            started = true;
            continue;
        }
        // A later stop or the end rebases on its departure, so with a nonzero speed its own time
        // is that departure.
        if (IsStop(row.Type)) {
            lastTime = row.Departure;
            lastDistance = row.Distance;
        }
        if (lastTime.isEmpty())
            continue;
        int v = row.Speed;
        if (v > vmax && vmax > 10)
            v = vmax;
        if (v == 0)
            continue;
        float seconds = std::fabs(row.Distance - lastDistance) / float(v) * 60.0f * 60.0f;
        if (!std::isfinite(seconds))
            continue;
        // Times wrap at midnight anyway; reducing first keeps the integer in range.
        seconds = std::fmod(seconds, 86400.0f);
        // The cast drops fractions (1 km at 70 km/h adds 51 s, not 51.43); an unreadable base
        // gives an empty text, which blanks rows until the next stop.
        times[i] = AddSeconds(lastTime, int(seconds));
        lastTime = times[i];
        lastDistance = row.Distance;
    }
    return times;
}

int Nearest(const QVector<float>& lats, const QVector<float>& lons, float lat, float lon, float limitKm,
            float* distance)
{
    int best = -1;
    float bestDistance = limitKm;
    const int n = std::min(lats.size(), lons.size());
    for (int i = 0; i < n; ++i) {
        const float d = GreatCircleDistance(lats[i], lons[i], lat, lon);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    // Starting at the limit admits only strictly closer candidates; when none is, `distance`
    // receives limitKm itself.
    if (distance)
        *distance = bestDistance;
    return best;
}

int NearestRow(const QVector<TimeTableEntry>& rows, float lat, float lon, float limitKm)
{
    int best = -1;
    float bestDistance = limitKm;
    for (int i = 0; i < rows.size(); ++i) {
        const float d = GreatCircleDistance(rows[i].Lat, rows[i].Lon, lat, lon);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

int CurrentRow(const QVector<TimeTableEntry>& rows, float lat, float lon)
{
    int current = -1;
    // No early exit: a later row within 0.3 km overrides an earlier one.
    for (int i = 0; i < rows.size(); ++i)
        if (GreatCircleDistance(rows[i].Lat, rows[i].Lon, lat, lon) < 0.3f)
            current = i;
    return current;
}

int NextSpeedChange(const QVector<TimeTableEntry>& rows, int r)
{
    if (r < 0 || r >= rows.size())
        return -1;
    const int speed = rows[r].Speed;
    // Row r itself never matches and zero speeds are passed over: speeds 100, 0, 100, 80 from r =
    // 0 give 3.
    for (int k = r; k < rows.size(); ++k)
        if (rows[k].Speed != 0 && rows[k].Speed != speed)
            return k;
    return -1;
}

int NextStop(const QVector<TimeTableEntry>& rows, int r)
{
    if (r < 0)
        return -1;
    for (int k = r; k < rows.size(); ++k)
        if (IsStop(rows[k].Type))
            return k;
    return -1;
}

bool TurnPage(int nearestDrawn, int rowIndex, int rowCount)
{
    // With 30 rows and the train at drawn row 1, row index 26 turns the page, 27 does not.
    return nearestDrawn < 0 || ((nearestDrawn == 0 || nearestDrawn == 1) && rowIndex < rowCount - 3);
}

int PageStartRow(int startRow, int rowCount)
{
    const int m = std::min(RowsPerPage, rowCount);
    // With 20 rows, start 6 stays 6 (6 + 12 = 18 < 19) but start 7 gives 8; a plan of 12 rows or
    // fewer always starts at 0.
    return startRow + m >= rowCount - 1 ? rowCount - m : startRow;
}

int PageStep(int firstRow, int step, int rowCount)
{
    // With 20 rows a page step stops at 7; a plan of 13 rows or fewer always gives 0.
    return std::max(0, std::min(firstRow + step, rowCount - RowsPerPage - 1));
}

int RowStep(int firstRow, int step, int rowCount)
{
    return std::max(0, std::min(firstRow + step, rowCount - 1));
}

int SpeedBarX(int speed, int w7)
{
    const float x = float(speed) * (float(w7 - 10) / 250.0f);
    // A limit from another user's file may be near the end of int.
    if (!(x > float(std::numeric_limits<int>::min())))
        return std::numeric_limits<int>::min();
    // float(INT_MAX) rounds up to 2^31, so only the strict less-than keeps the cast in range.
    if (!(x < float(std::numeric_limits<int>::max())))
        return std::numeric_limits<int>::max();
    return int(x);
}

QString DistanceText(float distance)
{
    const QString text = QString::number(distance, 'f', 1);
    // The check is on the rounded text, so -99.94 is blank as well.
    return text == QLatin1String("-99.9") ? QString() : text;
}

bool IsStop(int type)
{
    return type == Ende || type == Haltestelle;
}

bool IsStartOrStop(int type)
{
    return type == Start || type == Haltestelle;
}

bool IsBoldRow(int type)
{
    return type == Start || type == Ende || type == Haltestelle;
}
}
