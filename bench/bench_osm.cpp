// Building the preview of a large OpenStreetMap extract (200,000 nodes, 20,000 ways of 10
// refs): WidgetDrawRoute::BuildPaths, beside reading the same text token by token with
// QXmlStreamReader, measured in the same run. Goal: building costs no more than reading.
// Also prints what a linear search over all nodes per ref would cost, from a sample.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_osm [iterations]

#include "OsmData.h"
#include "WidgetDrawRoute.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
struct Figures
{
    double medianUs;
    double p99Us;
    double meanUs;
};

// `prepare` runs before each measured call, outside the measurement.
Figures Measure(int iterations, const std::function<void()>& prepare, const std::function<void()>& once)
{
    for (int i = 0; i < iterations / 10 + 1; ++i) {
        prepare();
        once();  // warm-up
    }
    std::vector<double> samples;
    QElapsedTimer timer;
    double total = 0;
    for (int i = 0; i < iterations; ++i) {
        prepare();
        timer.start();
        once();
        const double us = timer.nsecsElapsed() / 1000.0;
        samples.push_back(us);
        total += us;
    }
    std::sort(samples.begin(), samples.end());
    return {samples[samples.size() / 2], samples[samples.size() * 99 / 100], total / iterations};
}

void Print(const char* name, const Figures& f)
{
    std::printf("  %-50s median %11.1f us   p99 %11.1f us   mean %11.1f us\n", name, f.medianUs, f.p99Us, f.meanUs);
}

QString Extract(int nodeCount, int wayCount, int refsPerWay)
{
    QString text = "<?xml version='1.0' encoding='UTF-8'?>\n<osm version=\"0.6\" generator=\"bench\">\n";
    for (int i = 0; i < nodeCount; ++i)
        text += QString("  <node id=\"%1\" version=\"3\" timestamp=\"2024-01-01T00:00:00Z\" lat=\"%2\" lon=\"%3\"/>\n")
                    .arg(Q_INT64_C(4000000000) + i)
                    .arg(47.0 + (i % 997) * 0.005, 0, 'f', 7)
                    .arg(6.0 + (i / 997) * 0.02, 0, 'f', 7);
    const char* usages[] = {"main", "branch", "industrial", "disused"};
    for (int w = 0; w < wayCount; ++w) {
        text += QString("  <way id=\"%1\" version=\"1\">\n").arg(100000 + w);
        for (int r = 0; r < refsPerWay; ++r)
            text += QString("    <nd ref=\"%1\"/>\n").arg(Q_INT64_C(4000000000) + (w * refsPerWay + r) % nodeCount);
        text += QString("    <tag k=\"railway\" v=\"rail\"/>\n    <tag k=\"usage\" v=\"%1\"/>\n  </way>\n").arg(usages[w % 4]);
    }
    return text + "</osm>\n";
}

// The search the preview once made: from the front of the node list for every ref.
int LinearSearchRefs(const QVector<OsmNode>& nodes, const QVector<OsmWay>& ways)
{
    int found = 0;
    for (const OsmWay& way : ways)
        for (qint64 ref : way.refs)
            for (const OsmNode& node : nodes)
                if (node.id == ref) {
                    ++found;
                    break;
                }
    return found;
}
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int iterations = argc > 1 ? std::max(5, QByteArray(argv[1]).toInt()) : 15;

    const QString text = Extract(200000, 20000, 10);
    QVector<OsmNode> nodes;
    QVector<OsmWay> ways;
    ReadOsmText(text, nodes, ways);
    std::printf("Extract: %d characters, %d nodes, %d ways\n", text.size(), nodes.size(), ways.size());

    int tokens = 0;
    const Figures reading = Measure(iterations, [] {}, [&] {
        QXmlStreamReader reader(text);
        tokens = 0;
        while (!reader.atEnd()) {
            reader.readNext();
            ++tokens;
        }
    });
    WidgetDrawRoute* preview = nullptr;
    const Figures building = Measure(
        iterations,
        [&] {
            delete preview;
            preview = new WidgetDrawRoute();
            preview->nodes = nodes;
            preview->ways = ways;
        },
        [&] { preview->BuildPaths(); });
    delete preview;

    std::printf("Reading the text token by token (%d tokens) beside BuildPaths:\n", tokens);
    Print("QXmlStreamReader, every token", reading);
    Print("WidgetDrawRoute::BuildPaths", building);
    std::printf("  ratio (median)                                     %11.2f x   (goal at most 1.0 x)\n\n",
                building.medianUs / reading.medianUs);

    // 20 ways of the extract by the linear search, scaled to all of them.
    const QVector<OsmWay> sample = ways.mid(ways.size() / 2, 20);
    QElapsedTimer timer;
    timer.start();
    const int found = LinearSearchRefs(nodes, sample);
    const double sampleUs = timer.nsecsElapsed() / 1000.0;
    std::printf("Linear search per ref, %d refs found in a sample of %d ways: %.1f us, about %.1f s for all %d ways\n",
                found, sample.size(), sampleUs, sampleUs * ways.size() / sample.size() / 1e6, ways.size());
    return 0;
}
