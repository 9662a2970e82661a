/*
 * Turns OpenStreetMap XML text into nodes and ways, then into coloured preview paths. ReadOsmText
 * fills the two vectors. BuildRoutePaths joins each way to its nodes by id, projecting them with
 * ProjectOsmNode and colouring them with OsmWayColour. NormalizeRoutePaths then moves the finished
 * paths to a zero origin and scales them. No state is kept between calls.
 */
#include "OsmData.h"

#include <QHash>
#include <QXmlStreamReader>
#include <cmath>

namespace {
// Called with the reader on a way's start element, it consumes every token up to the matching end
// element, so the caller's loop resumes after the way. If the XML breaks off first, the way read
// so far is still returned. State and usage are set independently, and a later tag overwrites an
// earlier one: values "abandoned" then "branch" give Abandoned with Branch.
OsmWay ReadWay(QXmlStreamReader& reader)
{
    OsmWay way;
    way.id = reader.attributes().value("id").toLongLong();
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == QLatin1String("way"))
            break;
        if (!reader.isStartElement())
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        if (reader.name() == QLatin1String("nd")) {
            const qint64 ref = attributes.value("ref").toLongLong();
            if (ref != 0)
                way.refs << ref;
        } else if (reader.name() == QLatin1String("tag") && attributes.hasAttribute("k")
                   && attributes.hasAttribute("v")) {
            // Only the value decides; the key is not looked at.
            const QStringRef value = attributes.value("v");
            if (value == QLatin1String("abandoned"))
                way.state = OsmWay::Abandoned;
            else if (value == QLatin1String("disused"))
                way.state = OsmWay::Disused;
            else if (value == QLatin1String("main"))
                way.usage = OsmWay::Main;
            else if (value == QLatin1String("branch"))
                way.usage = OsmWay::Branch;
            else if (value == QLatin1String("industrial"))
                way.usage = OsmWay::Industrial;
        }
    }
    return way;
}
}

// Appends to `nodes` and `ways` without clearing them, so earlier contents stay in front.
void ReadOsmText(const QString& text, QVector<OsmNode>& nodes, QVector<OsmWay>& ways)
{
    QXmlStreamReader reader(text);
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        if (reader.name() == QLatin1String("node")) {
            const QXmlStreamAttributes attributes = reader.attributes();
            OsmNode node;
            bool idOk = false;
            bool latOk = false;
            bool lonOk = false;
            node.id = attributes.value("id").toLongLong(&idOk);
            node.lat = attributes.value("lat").toDouble(&latOk);
            node.lon = attributes.value("lon").toDouble(&lonOk);
            node.version = attributes.value("version").toInt();
            if (idOk && latOk && lonOk)
                nodes << node;
        } else if (reader.name() == QLatin1String("way")) {
            ways << ReadWay(reader);
        }
    }
}

// Traced: lon 0 gives x = 180 * 800 / 360 = 400, and lat 0 gives a tangent of 1 and a log of 0, so
// y = 300. A northern latitude has a tangent above 1 and gets a smaller y. The fmod changes x only
// from lon 360 up, where x reaches 1200.
QPointF ProjectOsmNode(double lat, double lon)
{
    const double x = std::fmod((lon + 180) * 800 / 360, 1200);
    const double y = 300 - std::log(std::tan(lat * 3.14159265359 / 180 * 0.5 + 0.7853981633975)) * 800 / 6.28318530718;
    return {x, y};
}

QColor OsmWayColour(const OsmWay& way)
{
    QColor colour = Qt::white;
    switch (way.usage) {
    case OsmWay::Main: colour = Qt::green; break;
    case OsmWay::Branch: colour = Qt::red; break;
    case OsmWay::Industrial: colour = Qt::blue; break;
    // A usage number outside the enum keeps white.
    default: break;
    }
    if (way.state == OsmWay::Abandoned)
        colour = Qt::darkGray;
    else if (way.state == OsmWay::Disused)
        colour = Qt::gray;
    return colour;
}

QVector<RoutePath> BuildRoutePaths(const QVector<OsmNode>& nodes, const QVector<OsmWay>& ways)
{
    // The first node of each id, as a search from the front would find it.
    QHash<qint64, int> firstOfId;
    firstOfId.reserve(nodes.size());
    // Walking backwards lets the lower index overwrite the higher one: ids 5, 7, 5 at indexes 0,
    // 1, 2 leave 5 mapped to index 0.
    for (int i = nodes.size() - 1; i >= 0; --i)
        firstOfId.insert(nodes.at(i).id, i);

    QVector<RoutePath> paths;
    paths.reserve(ways.size());
    for (const OsmWay& way : ways) {
        RoutePath route;
        route.colour = Qt::white;
        bool first = true;
        for (qint64 ref : way.refs) {
            const auto found = firstOfId.constFind(ref);
            // The rest of the way is dropped, even refs that would be found.
            if (found == firstOfId.constEnd())
                break;
            const OsmNode& node = nodes.at(found.value());
            // A latitude beyond -90, such as -100, gives the log a negative tangent and so NaN.
            const QPointF point = ProjectOsmNode(node.lat, node.lon);
            // A path cannot hold such a point: the way ends before it, as before an unknown node.
            if (!std::isfinite(point.x()) || !std::isfinite(point.y()))
                break;
            // A way whose first ref is unknown keeps an empty path, which NormalizeRoutePaths
            // drops.
            if (first)
                route.path.moveTo(point);
            else
                route.path.lineTo(point);
            first = false;
        }
        route.colour = OsmWayColour(way);
        paths << route;
    }
    return paths;
}

QVector<RoutePath> NormalizeRoutePaths(const QVector<RoutePath>& paths, double zoom)
{
    // Only first points count toward the minimum, and a one-point path still counts here, though
    // the second loop drops it.
    double smallestX = 999999;
    double smallestY = 9999999;
    for (const RoutePath& route : paths) {
        if (route.path.elementCount() < 1)
            continue;
        const QPainterPath::Element start = route.path.elementAt(0);
        smallestX = std::min(smallestX, start.x);
        smallestY = std::min(smallestY, start.y);
    }
    QVector<RoutePath> normalized;
    for (const RoutePath& route : paths) {
        if (route.path.elementCount() < 2)
            continue;
        RoutePath moved;
        moved.colour = route.colour;
        for (int i = 0; i < route.path.elementCount(); ++i) {
            const QPainterPath::Element e = route.path.elementAt(i);
            // E.g. with smallest (100, 50) and zoom 2, the point (110, 60) becomes (20, 20).
            const QPointF point((e.x - smallestX) * zoom, (e.y - smallestY) * zoom);
            if (e.isMoveTo())
                moved.path.moveTo(point);
            else
                moved.path.lineTo(point);
        }
        normalized << moved;
    }
    return normalized;
}
