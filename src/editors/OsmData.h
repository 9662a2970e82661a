#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <QVector>

// OpenStreetMap data as the route preview reads it, and the pure steps from the file's text
// to the lines it draws.

struct OsmNode
{
    qint64 id = 0;
    double lat = 0;
    double lon = 0;
    int version = 0;
};

struct OsmWay
{
    enum State { InUse = 0, Disused = 3, Abandoned = 4 };
    enum Usage { Main = 0, Branch = 1, Industrial = 2 };

    qint64 id = 0;
    QVector<qint64> refs;
    int state = InUse;
    int usage = Main;
};

struct RoutePath
{
    QPainterPath path;
    QColor colour;
};

// Reads the nodes and ways of OpenStreetMap XML, token by token, up to its end or its first
// XML error; what was read before an error is kept. A node without a numeric "id", "lat" or
// "lon" is left out; a missing "version" reads 0. Refs of 0 or not numbers are left out.
void ReadOsmText(const QString& text, QVector<OsmNode>& nodes, QVector<OsmWay>& ways);

// The Mercator projection of a node into preview units.
QPointF ProjectOsmNode(double lat, double lon);

// The colour of a way: by usage, then a disused or abandoned way grey whatever its usage.
QColor OsmWayColour(const OsmWay& way);

// One path per way, in order: its refs up to the first one that names no node, projected.
// Each ref finds the first node of that id.
QVector<RoutePath> BuildRoutePaths(const QVector<OsmNode>& nodes, const QVector<OsmWay>& ways);

// Moves the paths so that the smallest x and the smallest y among their first points become
// 0, scales them by `zoom`, and drops the paths with fewer than two points.
QVector<RoutePath> NormalizeRoutePaths(const QVector<RoutePath>& paths, double zoom);
