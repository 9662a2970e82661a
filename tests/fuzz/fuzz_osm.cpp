// Feeds arbitrary text to the OpenStreetMap reader, then builds, normalises and draws the
// paths of what it read, as the preview does.
#include "OsmData.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Parses the text into nodes and ways, then checks three rules the preview relies on: no way keeps
// a ref of 0, building gives one path per way, and normalising leaves no path of fewer than two
// points; each surviving path is then drawn onto a small image.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    QVector<OsmNode> nodes;
    QVector<OsmWay> ways;
    ReadOsmText(text, nodes, ways);
    // Any ref of 0 in the input must already be gone from every way's list.
    for (const OsmWay& way : ways)
        for (qint64 ref : way.refs)
            if (ref == 0) {
                std::fprintf(stderr, "ref 0 kept\n");
                std::abort();
            }
    const QVector<RoutePath> built = BuildRoutePaths(nodes, ways);
    // The count must match exactly, even for ways that build to little or nothing.
    if (built.size() != ways.size()) {
        std::fprintf(stderr, "%d paths for %d ways\n", built.size(), ways.size());
        std::abort();
    }
    const QVector<RoutePath> paths = NormalizeRoutePaths(built, 200);
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    for (const RoutePath& route : paths) {
        // A QPainterPath counts each move and line as one element, so under two means a single
        // point.
        if (route.path.elementCount() < 2) {
            std::fprintf(stderr, "path of one point kept\n");
            std::abort();
        }
        painter.setPen(QPen(route.colour, 1));
        painter.drawPath(route.path);
    }
    return 0;
}
