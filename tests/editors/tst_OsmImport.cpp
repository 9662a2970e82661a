// The OpenStreetMap import: the reading and drawing rules, the real osmfilter on small
// extracts, and the call site against a stand-in program on PATH; the preview offscreen.
#include "AppSettings.h"
#include "DebugOutputCapture.h"
#include "FormFitCheck.h"
#include "ModalBoxAnswerer.h"
#include "OsmData.h"
#include "OsmFilter.h"
#include "ScriptedFileDialogs.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "TrainData.h"
#include "WidgetDrawRoute.h"
#include "WidgetImage.h"
#include "WindowRoadMapEditor.h"

#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <cmath>
#include <memory>

namespace {
struct Node
{
    qint64 id;
    double lat;
    double lon;
};

// An extract as osmfilter wants it: nodes, then ways, each by ascending id.
QByteArray Osm(const QVector<Node>& nodes, const QString& ways)
{
    QString text = "<?xml version='1.0' encoding='UTF-8'?>\n<osm version=\"0.6\" generator=\"test\">\n";
    for (const Node& n : nodes)
        text += QString("  <node id=\"%1\" version=\"2\" lat=\"%2\" lon=\"%3\"/>\n")
                    .arg(n.id).arg(n.lat, 0, 'f', 7).arg(n.lon, 0, 'f', 7);
    text += ways + "</osm>\n";
    return text.toUtf8();
}

QString Way(qint64 id, const QList<qint64>& refs, const QStringList& tags)
{
    QString text = QString("  <way id=\"%1\" version=\"1\">\n").arg(id);
    for (qint64 ref : refs)
        text += QString("    <nd ref=\"%1\"/>\n").arg(ref);
    for (const QString& tag : tags)
        text += QString("    <tag k=\"%1\" v=\"%2\"/>\n").arg(tag.section('=', 0, 0), tag.section('=', 1));
    return text + "  </way>\n";
}

QList<WidgetDrawRoute*> Previews()
{
    QList<WidgetDrawRoute*> found;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* preview = qobject_cast<WidgetDrawRoute*>(widget))
            found << preview;
    return found;
}

QPainterPath Line(const QVector<QPointF>& points)
{
    QPainterPath path;
    path.moveTo(points.first());
    for (int i = 1; i < points.size(); ++i)
        path.lineTo(points.at(i));
    return path;
}

QVector<QPointF> Points(const QPainterPath& path)
{
    QVector<QPointF> points;
    for (int i = 0; i < path.elementCount(); ++i)
        points << QPointF(path.elementAt(i).x, path.elementAt(i).y);
    return points;
}
}

class TestOsmImport : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> temp;
    QString folder;  // holds a blank
    std::unique_ptr<AppSettings> settings;
    TrainData train;
    QPointer<WindowRoadMapEditor> editor;
    QByteArray savedPath;

    // Static accessors that give the test methods reach to the preview's stored route paths, its
    // graphics view and its scene, so the checks can read drawn geometry and items directly.
    static QVector<RoutePath>& PathsOf(WidgetDrawRoute* preview) { return preview->paths; }
    static QGraphicsView* ViewOf(WidgetDrawRoute* preview) { return preview->view; }
    static QGraphicsScene* SceneOf(WidgetDrawRoute* preview) { return preview->scene; }

    // Writes `osm` to a file named with a blank, inside a folder also named with a blank, and
    // imports it. It returns the preview only when exactly one preview window exists afterwards. A
    // failed write or any other count gives null, which the callers' QVERIFY(preview) turns into a
    // failure.
    WidgetDrawRoute* ImportOne(const QByteArray& osm, bool filtered)
    {
        const QString path = folder + "/in put.osm";
        if (!TestFiles::Write(path, osm))
            return nullptr;
        editor->ImportOsm(path, filtered);
        const QList<WidgetDrawRoute*> previews = Previews();
        return previews.size() == 1 ? previews.first() : nullptr;
    }

    // A stand-in for osmfilter, first on PATH: it writes its arguments, one a line, and
    // whether the output already existed to "args.txt", writes `output` there when given,
    // and ends with `exit` (or is killed when it is "crash").
    void InstallStandIn(const QString& exit, const QByteArray& output = QByteArray())
    {
        // Writes a shell script named like osmfilter into its own bin folder. The script first
        // truncates args.txt, then logs each argument on a line. For the `-o=` argument it logs
        // 'old output present' if that file already exists, which lets a test prove the old output
        // was deleted before the run. The script only copies `output` to the `-o=` path when
        // `output` is given, always writes one line to stderr, and either exits with `exit` or
        // kills itself with SEGV. Last, the bin folder is put first on PATH, ahead of the saved
        // PATH.
        const QString bin = temp->path() + "/bin";
        QDir().mkpath(bin);
        QByteArray script = "#!/bin/sh\n: > '" + temp->path().toUtf8() + "/args.txt'\n"
                            "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + temp->path().toUtf8() + "/args.txt'\n"
                            "  case \"$a\" in -o=*) [ -e \"${a#-o=}\" ] && echo 'old output present' >> '"
                            + temp->path().toUtf8() + "/args.txt' ;; esac\ndone\n";
        if (!output.isEmpty()) {
            TestFiles::Write(temp->path() + "/standin-output.osm", output);
            script += "for a in \"$@\"; do case \"$a\" in -o=*) cp '" + temp->path().toUtf8()
                      + "/standin-output.osm' \"${a#-o=}\" ;; esac; done\n";
        }
        script += "echo 'stand-in complains' >&2\n";
        script += exit == "crash" ? "kill -SEGV $$\n" : "exit " + exit.toUtf8() + "\n";
        QVERIFY(TestFiles::Write(bin + "/" + OsmFilter::ProgramName(), script));
        // Owner read and execute only; without the execute bit the shell could not run the script
        // from PATH.
        QFile::setPermissions(bin + "/" + OsmFilter::ProgramName(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        qputenv("PATH", bin.toLocal8Bit() + ":" + savedPath);
    }
    QStringList StandInLog() const
    {
        // Empty lines are dropped so the trailing newline adds no entry. The tests expect the
        // single line "<missing>" where the script never ran.
        QStringList lines = QString::fromUtf8(TestFiles::Contents(temp->path() + "/args.txt")).split('\n');
        lines.removeAll(QString());
        return lines;
    }

private slots:
    void initTestCase()
    {
        // Kept so that cleanup, and runFailures' "missing" row, can restore or replace PATH after
        // InstallStandIn or a test has changed it.
        savedPath = qgetenv("PATH");
        QVERIFY2(!OsmFilter::FindProgram().isEmpty(), "osmfilter must be installed (osmctools)");
    }
    void init()
    {
        temp = std::make_unique<QTemporaryDir>();
        // A blank in the folder name checks that the import passes paths with spaces as one
        // argument.
        folder = temp->path() + "/with blank";
        QVERIFY(QDir().mkpath(folder));
        TestSettingsFile::Write();
        settings = std::make_unique<AppSettings>();
        editor = new WindowRoadMapEditor(settings.get(), &train);
    }
    // Deleting the previews is needed because they are top-level windows without a parent, so
    // deleting the editor does not remove them. Both the file and the folder form of OutputPath
    // are removed, because the "stuck" row of runFailures leaves a folder there.
    void cleanup()
    {
        qputenv("PATH", savedPath);
        qDeleteAll(Previews());
        delete editor;
        settings.reset();
        QFile::remove(OsmFilter::OutputPath());
        QDir(OsmFilter::OutputPath()).removeRecursively();
    }

    void callSite()
    {
        QCOMPARE(OsmFilter::ProgramName(), QString("osmfilter"));
        // The expected order is input path first, then the filter, then the output as a single
        // `-o=` argument with its blanks kept.
        QCOMPARE(OsmFilter::Arguments("/a b/c.osm", "/p q/railways.osm"),
                 QStringList({"/a b/c.osm", "--keep=railway", "-o=/p q/railways.osm"}));
        QCOMPARE(OsmFilter::OutputPath(), QCoreApplication::applicationDirPath() + "/railways.osm");
        QVERIFY(QFileInfo(OsmFilter::FindProgram()).isAbsolute());
    }

    void projection_data()
    {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::addColumn<QPointF>("point");
        // The expected x is (lon + 180) * 800 / 360, and the expected y is 300 minus
        // ln(tan(lat·π/360 + π/4)) · 800 / 2π. At lat 0 and lon 0 this gives (400, 300).
        QTest::newRow("origin") << 0.0 << 0.0 << QPointF(400, 300);
        QTest::newRow("date line east") << 0.0 << 180.0 << QPointF(800, 300);
        QTest::newRow("date line west") << 0.0 << -180.0 << QPointF(0, 300);
        // Here (720 + 180) * 800 / 360 = 2000, and the expected 800 is that value less 1200.
        QTest::newRow("wraps by 1200") << 0.0 << 720.0 << QPointF(800, 300);
        QTest::newRow("Cologne") << 50.94 << 6.96
                                 << QPointF((6.96 + 180) * 800 / 360,
                                            300 - std::log(std::tan(50.94 * 3.14159265359 / 360 + 0.7853981633975)) * 800 / 6.28318530718);
    }
    void projection()
    {
        QFETCH(double, lat);
        QFETCH(double, lon);
        QFETCH(QPointF, point);
        const QPointF projected = ProjectOsmNode(lat, lon);
        // A tolerance of 1e-9 instead of an exact comparison; on failure the message prints the
        // projected point.
        QVERIFY2(qAbs(projected.x() - point.x()) < 1e-9 && qAbs(projected.y() - point.y()) < 1e-9,
                 qPrintable(QString("%1,%2").arg(projected.x()).arg(projected.y())));
    }

    // The smallest x and y come from the first points only; paths below two points drop out.
    void normalization()
    {
        QVector<RoutePath> paths(4);
        paths[0] = {Line({{10, 5}, {2, 1}}), Qt::green};
        paths[1] = {Line({{12, 3}, {0, 0}, {20, 20}}), Qt::red};
        paths[2] = {Line({{5, 2}}), Qt::blue};  // single point: counts for the smallest x and y, not drawn
        paths[3] = {QPainterPath(), Qt::white};
        // Paths 0, 1 and 3 only. The first points are (10,5) and (12,3), and the empty path adds
        // none, so the smallest x is 10 and the smallest y is 3. With zoom 200, (2,1) becomes
        // ((2−10)·200, (1−3)·200) = (−1600, −400).
        QVector<RoutePath> normalized = NormalizeRoutePaths(paths.mid(0, 2) + paths.mid(3), 200);
        QCOMPARE(normalized.size(), 2);
        // The point (20,20) in path 1 is larger than every first point but does not affect the
        // smallest x or y.
        QCOMPARE(Points(normalized[0].path), QVector<QPointF>({{0, 400}, {-1600, -400}}));
        QCOMPARE(Points(normalized[1].path), QVector<QPointF>({{400, 0}, {-2000, -600}, {2000, 3400}}));
        QCOMPARE(normalized[1].colour, QColor(Qt::red));
        // The normalized path must still be built with a move followed by line segments, not just
        // hold the same coordinates.
        QVERIFY(normalized[0].path.elementAt(0).isMoveTo() && normalized[0].path.elementAt(1).isLineTo());

        // All four paths with zoom 1. The single point (5,2) now sets the smallest x to 5 and y to
        // 2, so (10,5) becomes (5,3). The single-point path and the empty path are still left out,
        // which keeps the count at 2.
        normalized = NormalizeRoutePaths(paths, 1);
        QCOMPARE(normalized.size(), 2);
        QCOMPARE(Points(normalized[0].path), QVector<QPointF>({{5, 3}, {-3, -1}}));
    }

    // The reading rules on the text itself.
    void reading()
    {
        // Node 2 has a non-numeric latitude, the 20-digit id does not fit in 64 bits, and the last
        // node has no id; all three must be dropped. The trailing "<broken" must not discard what
        // was read before it.
        const QString text = "<osm>"
                             "<node id=\"3000000000\" lat=\"50\" lon=\"7\"/>"
                             "<node id=\"1\" lat=\"50.5\" lon=\"7.5\" version=\"4\"><tag k=\"v\" v=\"abandoned\"/></node>"
                             "<node id=\"2\" lat=\"x\" lon=\"7\"/>"
                             "<node id=\"99999999999999999999\" lat=\"1\" lon=\"1\"/>"
                             "<node lat=\"1\" lon=\"1\"/>"
                             "<way id=\"9223372036854775807\"><nd ref=\"3000000000\"/><nd ref=\"0\"/><nd ref=\"abc\"/>"
                             "<nd ref=\"1\"/><tag k=\"usage\" v=\"branch\"/><tag k=\"x\"/></way>"
                             "<way id=\"8\"><nd ref=\"1\"/></way><broken";
        QVector<OsmNode> nodes;
        QVector<OsmWay> ways;
        ReadOsmText(text, nodes, ways);
        // The kept nodes are 3000000000 and 1. A missing version reads as 0.
        QCOMPARE(nodes.size(), 2);
        QCOMPARE(nodes[0].id, Q_INT64_C(3000000000));
        QCOMPARE(nodes[0].version, 0);
        QCOMPARE(nodes[1].version, 4);
        QCOMPARE(ways.size(), 2);
        QCOMPARE(ways[0].id, Q_INT64_C(9223372036854775807));
        // Refs of 0 and "abc" are dropped, while the other refs keep their order.
        QCOMPARE(ways[0].refs, QVector<qint64>({Q_INT64_C(3000000000), 1}));
        QCOMPARE(ways[0].usage, int(OsmWay::Branch));
        // The abandoned tag on node 1 does not reach the way, so the way stays InUse; the tag
        // without a value is ignored. Way 8, with one ref, is still read.
        QCOMPARE(ways[0].state, int(OsmWay::InUse));
    }

    // Ways through unknown or unusable nodes end before them.
    void buildingStopsAtUnknownNodes()
    {
        // Node id 2 appears twice, with lon 7.1 and then at (10,10). The expected first path uses
        // (50, 7.1), so the first listed node with an id is the one used.
        const QVector<OsmNode> nodes = {{1, 50, 7, 1}, {2, 50, 7.1, 1}, {3, qQNaN(), 7.2, 1}, {2, 10, 10, 1},
                                        {4, 90, 7.3, 1}, {5, 89.9, 7.3, 1}};
        QVector<OsmWay> ways(5);
        ways[0].refs = {1, 2, 9, 1};  // 9 unknown: drawn up to 2
        ways[1].refs = {2, 3, 1};     // latitude nan: one point only
        ways[2].refs = {7, 1, 2};     // none from the start
        ways[3].refs = {1, 4};        // latitude 90: just past the pole with these constants, no point
        ways[4].refs = {1, 5};        // latitude 89.9: far up, but a point
        const QVector<RoutePath> paths = BuildRoutePaths(nodes, ways);
        // Each way yields a path, even an empty one. Only paths 0 and 4 reach two points, which is
        // why normalization keeps 2.
        QCOMPARE(paths.size(), 5);
        QCOMPARE(Points(paths[0].path), QVector<QPointF>({ProjectOsmNode(50, 7), ProjectOsmNode(50, 7.1)}));
        QCOMPARE(paths[1].path.elementCount(), 1);
        QCOMPARE(paths[2].path.elementCount(), 0);
        QCOMPARE(paths[3].path.elementCount(), 1);
        QCOMPARE(paths[4].path.elementCount(), 2);
        QVERIFY(std::isfinite(paths[4].path.elementAt(1).y));
        QCOMPARE(NormalizeRoutePaths(paths, 200).size(), 2);
    }

    // Colours by the tags' values in their order, through the real osmfilter.
    void colours_data()
    {
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QColor>("colour");
        // Each row imports a single way through the real osmfilter. railway=rail without a usage
        // tag draws the same as usage=main.
        QTest::newRow("railway=rail only") << QStringList{"railway=rail"} << QColor("#00ff00");
        QTest::newRow("main") << QStringList{"railway=rail", "usage=main"} << QColor("#00ff00");
        QTest::newRow("branch") << QStringList{"railway=rail", "usage=branch"} << QColor("#ff0000");
        QTest::newRow("industrial") << QStringList{"railway=rail", "usage=industrial"} << QColor("#0000ff");
        // Once a disused or abandoned value appears, a later usage value does not bring the usage
        // colour back.
        QTest::newRow("main, then disused") << QStringList{"railway=rail", "usage=main", "railway=disused"} << QColor("#a0a0a4");
        QTest::newRow("disused, then main") << QStringList{"railway=disused", "usage=main"} << QColor("#a0a0a4");
        QTest::newRow("branch, abandoned") << QStringList{"usage=branch", "railway=abandoned"} << QColor("#808080");
        // The later "disused" value wins over "abandoned" even though its key is "note", because
        // only values are compared.
        QTest::newRow("abandoned, then disused") << QStringList{"railway=abandoned", "note=disused"} << QColor("#a0a0a4");
        QTest::newRow("key not compared") << QStringList{"railway=rail", "name=industrial"} << QColor("#0000ff");
    }
    void colours()
    {
        QFETCH(QStringList, tags);
        QFETCH(QColor, colour);
        // Not filtered, so the real osmfilter on PATH runs. Rows without railway=rail still keep
        // their railway=disused or railway=abandoned tag through --keep=railway.
        WidgetDrawRoute* preview = ImportOne(Osm({{1, 50, 7}, {2, 50.1, 7.2}}, Way(10, {1, 2}, tags)), false);
        QVERIFY(preview);
        QCOMPARE(PathsOf(preview).size(), 1);
        QCOMPARE(PathsOf(preview)[0].colour, colour);
    }

    // The preview of a real extract: ids above 32 bits, refs of 0 and not numbers, objects
    // without the railway tag filtered out, the texts and the window.
    void previewThroughOsmfilter()
    {
        const qint64 big = Q_INT64_C(5000000001);
        // Node `big` needs more than 32 bits, so way 20 checks ids and refs past 32 bits through
        // osmfilter.
        QString ways = Way(20, {1, big}, {"railway=rail", "usage=main"});
        ways += "  <way id=\"21\" version=\"1\">\n    <nd ref=\"0\"/>\n    <nd ref=\"2\"/>\n    <nd ref=\"x7\"/>\n"
                "    <nd ref=\"3\"/>\n    <tag k=\"railway\" v=\"rail\"/>\n    <tag k=\"usage\" v=\"branch\"/>\n  </way>\n";
        ways += Way(22, {1, 2}, {"highway=primary"});  // no railway: filtered out
        ways += Way(23, {4}, {"railway=rail"});        // a single point
        WidgetDrawRoute* preview = ImportOne(Osm({{1, 50.2, 6.9}, {2, 50, 7}, {3, 50, 7.5}, {4, 51, 6}, {big, 50.3, 7}}, ways), false);
        QVERIFY(preview);
        QVERIFY(preview->isVisible() && preview->isWindow() && !preview->parent());
        // The highway way is gone after filtering. Way 21's refs shrink to {2, 3}, because 0 and
        // "x7" are dropped.
        QCOMPARE(preview->ways.size(), 3);
        QCOMPARE(preview->ways[1].refs, QVector<qint64>({2, 3}));
        // Way 23 has one point, so it gives no path. Path 1 is way 21, the branch line in red.
        QCOMPARE(PathsOf(preview).size(), 2);
        QCOMPARE(PathsOf(preview)[1].colour, QColor(Qt::red));

        // Both smallest values from way 23's only point (lat 51, lon 6), which is not drawn.
        const QPointF origin = ProjectOsmNode(51, 6);
        // Node (51, 6) has the largest latitude, so the smallest projected y, and the smallest
        // longitude, so the smallest x. Each point is shifted by it and then scaled by the zoom of
        // 200.
        const QPointF from = (ProjectOsmNode(50, 7) - origin) * 200;
        const QPointF to = (ProjectOsmNode(50, 7.5) - origin) * 200;
        QCOMPARE(Points(PathsOf(preview)[1].path), QVector<QPointF>({from, to}));

        QStringList texts;
        // Only text items are checked: their content with position, colour and font.
        for (QGraphicsItem* item : SceneOf(preview)->items(Qt::AscendingOrder))
            if (auto* text = dynamic_cast<QGraphicsTextItem*>(item)) {
                texts << QString("%1 at %2,%3").arg(text->toPlainText()).arg(text->pos().x()).arg(text->pos().y());
                QCOMPARE(text->defaultTextColor(), QColor(Qt::green));
                QCOMPARE(text->font(), QApplication::font());
            }
        // The texts report the offset 0,0 and zoom 200, at fixed scene positions.
        QCOMPARE(texts, QStringList({"Offset: 0,0 at 100,10", "Zoom: 200 at 100,25"}));
        QCOMPARE(SceneOf(preview)->sceneRect(), QRectF(0, 0, 1600, 1200));
        QCOMPARE(SceneOf(preview)->backgroundBrush(), QBrush(Qt::black));
        QCOMPARE(preview->palette().color(QPalette::Window), QColor(Qt::black));
        QCOMPARE(preview->font().pointSize(), 20);
        // The lines use a 1-unit pen that is not cosmetic, so their width scales with the view,
        // and they have no fill.
        for (QGraphicsItem* item : SceneOf(preview)->items())
            if (auto* path = dynamic_cast<QGraphicsPathItem*>(item)) {
                QCOMPARE(path->pen().widthF(), 1.0);
                QVERIFY(!path->pen().isCosmetic());
                QCOMPARE(path->brush().style(), Qt::NoBrush);
            }

        // The red line where it was computed, on black.
        preview->resize(900, 700);
        QGraphicsView* view = ViewOf(preview);
        const QPointF middle = (from + to) / 2;
        view->centerOn(middle);
        const QImage image = view->viewport()->grab().toImage();
        const QPoint at = view->mapFromScene(middle);
        // The brightest pixel near the midpoint is used rather than the exact pixel, so
        // antialiasing does not fail the check. The pixel 8 units below the line must show the
        // black background.
        COMPARE_COLOR(WidgetImage::Brightest(image, at), QColor(Qt::red));
        COMPARE_COLOR(image.pixelColor(view->mapFromScene(middle + QPointF(0, 8))), QColor(Qt::black));
        preview->close();
        QVERIFY(!preview->isVisible());
        // Previews() counts hidden top-level widgets too, so 1 here shows the window was hidden,
        // not destroyed.
        QCOMPARE(Previews().size(), 1);  // closing hides
    }

    // `filtered`: the file is read as it is, without osmfilter.
    void filteredReadsTheFile()
    {
        // The script would exit with 1 if it ran. The log below shows it was never started.
        InstallStandIn("1");
        const QByteArray text = "<osm><node id=\"1\" lat=\"50\" lon=\"7\"/><node id=\"2\" lat=\"50\" lon=\"7.1\"/>"
                                "<way id=\"5\"><nd ref=\"1\"/><nd ref=\"2\"/><tag k=\"usage\" v=\"industrial\"/></way>"
                                "<way id=\"6\"><nd ref=\"2\"/><nd";  // cut short: what came before is drawn
        // The text is read with no osmfilter, so the way without a railway tag stays. The
        // unfinished way 6 is dropped, while the earlier industrial way is drawn in blue.
        WidgetDrawRoute* preview = ImportOne(text, true);
        QVERIFY(preview);
        QCOMPARE(PathsOf(preview).size(), 1);
        QCOMPARE(PathsOf(preview)[0].colour, QColor(Qt::blue));
        QCOMPARE(StandInLog(), QStringList({"<missing>"}));
    }

    void missingFile()
    {
        ModalBoxAnswerer answerer;
        editor->ImportOsm(folder + "/none.osm", true);
        // A missing input on the filtered route reports the input path itself in the box.
        QCOMPARE(answerer.Answered(), QStringList({"Lokarion Error|Cannot open file " + folder + "/none.osm"}));
        QCOMPARE(Previews().size(), 0);
    }

    // The run through the stand-in: three arguments, the blank path as one, the old output
    // gone before it starts.
    void standInArguments()
    {
        // The output the script writes has one two-node railway way.
        InstallStandIn("0", Osm({{1, 50, 7}, {2, 50, 7.1}}, Way(5, {1, 2}, {"railway=rail"})));
        // A stale output with one node and no way. If it were read instead of the new output,
        // there would be no path.
        QVERIFY(TestFiles::Write(OsmFilter::OutputPath(), "<osm><node id=\"1\" lat=\"1\" lon=\"1\"/></osm>"));
        // The input content does not matter here, because the script ignores it and copies its own
        // output.
        WidgetDrawRoute* preview = ImportOne("not even osm", false);
        // No 'old output present' line, so the stale file was deleted before the script started.
        QCOMPARE(StandInLog(), QStringList({folder + "/in put.osm", "--keep=railway", "-o=" + OsmFilter::OutputPath()}));
        QVERIFY(preview);
        QCOMPARE(PathsOf(preview).size(), 1);
    }

    // Every failure of the run: a box, a debug line with the cause, no preview, and no old
    // output read in place of the new one.
    void runFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("cause");
        QTest::newRow("exit code 1") << "1" << "ended with exit code 1; its error output: stand-in complains";
        QTest::newRow("crash") << "crash" << "crashed; its error output: stand-in complains";
        // Exit 0 but no output file. The row checks no cause text, only the box and the absence of
        // output.
        QTest::newRow("writes nothing") << "0" << "";
        QTest::newRow("missing") << "missing" << "osmfilter not found on PATH";
        // Here the output path becomes a non-empty folder that cannot be removed as a file, so the
        // import must stop before starting the program.
        QTest::newRow("old output cannot be deleted") << "stuck" << "cannot delete the old " + OsmFilter::OutputPath();
    }
    void runFailures()
    {
        QFETCH(QString, kind);
        QFETCH(QString, cause);
        // PATH points only at an empty folder, so no osmfilter can be found.
        if (kind == "missing") {
            QDir().mkpath(temp->path() + "/empty");
            qputenv("PATH", (temp->path() + "/empty").toLocal8Bit());
        } else {
            // The "stuck" row uses a script that would succeed, so any failure comes from the
            // undeletable old output.
            InstallStandIn(kind == "stuck" ? "0" : kind);
        }
        const QByteArray old = Osm({{1, 50, 7}, {2, 50, 7.1}}, Way(5, {1, 2}, {"railway=rail"}));
        if (kind == "stuck")
            QVERIFY(TestFiles::Write(OsmFilter::OutputPath() + "/keeps-it-a-folder", old));
        else
            QVERIFY(TestFiles::Write(OsmFilter::OutputPath(), old));

        ModalBoxAnswerer answerer;
        DebugOutputCapture capture;
        QVERIFY(TestFiles::Write(folder + "/in put.osm", "x"));
        editor->ImportOsm(folder + "/in put.osm", false);
        // Every failure, whatever its cause, names the output path in the same box.
        QCOMPARE(answerer.Answered(), QStringList({"Lokarion Error|Cannot open file " + OsmFilter::OutputPath()}));
        QCOMPARE(Previews().size(), 0);
        if (!cause.isEmpty())
            QVERIFY2(capture.Text().contains(cause), qPrintable(capture.Text()));
        // In these two rows the script never ran, so there is no args.txt.
        if (kind == "stuck" || kind == "missing")
            QCOMPARE(StandInLog(), QStringList({"<missing>"}));
        // The old output was deleted and nothing replaced it, so it cannot be read as if it were
        // new.
        if (kind != "stuck")
            QVERIFY(!QFileInfo::exists(OsmFilter::OutputPath()));
    }

    // osmfilter itself on input it cannot read.
    void osmfilterOnBadInput()
    {
        ModalBoxAnswerer answerer;
        // No script is installed, so the real osmfilter gets an input that does not exist. The box
        // still names the output path, because no output appears.
        editor->ImportOsm(folder + "/does not exist.osm", false);
        QCOMPARE(answerer.Answered(), QStringList({"Lokarion Error|Cannot open file " + OsmFilter::OutputPath()}));
        QCOMPARE(Previews().size(), 0);
    }

    // The wheel over the picture zooms by 1.15 a step, accumulating; the view does not take
    // it to scroll.
    void wheelZoom()
    {
        WidgetDrawRoute preview;
        preview.resize(400, 300);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QGraphicsView* view = ViewOf(&preview);
        QWidget* picture = view->viewport();
        // Sends a vertical wheel event straight to the viewport at (50, 50); a delta of 120 is one
        // step.
        const auto turn = [&](int delta) {
            QWheelEvent wheel(QPointF(50, 50), picture->mapToGlobal(QPoint(50, 50)), QPoint(), QPoint(0, delta),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(picture, &wheel);
        };
        turn(120);
        QCOMPARE(view->transformationAnchor(), QGraphicsView::AnchorUnderMouse);
        // One step up scales by exactly 1.15 and anchors the zoom under the mouse.
        QCOMPARE(view->transform().m11(), 1.15);
        turn(120);
        QVERIFY(qFuzzyCompare(view->transform().m22(), 1.15 * 1.15));
        turn(-120);
        turn(-120);
        turn(-120);
        // Net steps are 2 up and 3 down, so the scale is 1.15² · 1.15⁻³ = 1/1.15.
        QVERIFY(qFuzzyCompare(view->transform().m11(), 1 / 1.15));
    }

    // An import opens on its drawing: its lines and both texts in view, the window whole
    // within a 1280 x 800 screen.
    void opensOnTheDrawing_data()
    {
        QTest::addColumn<double>("lonSpan");
        QTest::addColumn<double>("latSpan");
        // A few hundred metres: the whole drawing fits the view.
        QTest::newRow("drawing smaller than the view") << 0.02 << 0.01;
        // A region: the view shows the drawing's top-left corner, where the texts are.
        QTest::newRow("drawing larger than the view") << 3.0 << 2.0;
    }

    void opensOnTheDrawing()
    {
        QFETCH(double, lonSpan);
        QFETCH(double, latSpan);
        QString ways = Way(10, {1, 2}, {"railway=rail", "usage=main"});
        ways += Way(11, {2, 3}, {"railway=rail", "usage=branch"});
        WidgetDrawRoute* preview = ImportOne(
            Osm({{1, 50 + latSpan, 7}, {2, 50 + latSpan / 2, 7 + lonSpan / 2}, {3, 50, 7 + lonSpan}}, ways), true);
        QVERIFY(preview);
        QVERIFY(QTest::qWaitForWindowExposed(preview));
        // With LOKARION_SAVE_SCREENS set, the window is saved under that folder, with blanks in
        // the row name turned into underscores.
        if (!qEnvironmentVariableIsEmpty("LOKARION_SAVE_SCREENS"))
            preview->grab().save(QString("%1/osmpreview_%2.png")
                                     .arg(qEnvironmentVariable("LOKARION_SAVE_SCREENS"))
                                     .arg(QTest::currentDataTag()).replace(' ', '_'));

        QGraphicsView* view = ViewOf(preview);
        // The part of the scene visible in the viewport, in scene coordinates.
        const QRectF visible = view->mapToScene(view->viewport()->rect()).boundingRect();
        QRectF lines;
        int texts = 0;
        for (QGraphicsItem* item : SceneOf(preview)->items()) {
            if (auto* line = dynamic_cast<QGraphicsPathItem*>(item)) {
                // The bounding boxes of all drawn lines are joined, to compare them with the
                // visible area.
                lines |= line->path().boundingRect();
            } else if (dynamic_cast<QGraphicsTextItem*>(item)) {
                ++texts;
                QVERIFY(visible.contains(item->sceneBoundingRect()));
            }
        }
        QCOMPARE(texts, 2);
        QVERIFY(lines.intersects(visible));
        // The small drawing must fit whole in the view. The large one only needs its top-left
        // corner shown, next to the texts.
        if (lonSpan < 1)
            QVERIFY(visible.contains(lines));
        else
            QVERIFY(visible.contains(lines.topLeft()));

        QVERIFY(FormFitCheck::FitsScreen(preview->frameGeometry().size()));
        VERIFY_FORM_FITS(preview);
    }

    void pressAndMoveKeepTheOffset()
    {
        WidgetDrawRoute preview;
        // A left press at (10, 10), then two identical moves to (15, 7) with the button held, then
        // a move at (90, 90) with no button.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&preview, &press);
        QMouseEvent move(QEvent::MouseMove, QPointF(15, 7), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&preview, &move);
        QApplication::sendEvent(&preview, &move);
        QMouseEvent hover(QEvent::MouseMove, QPointF(90, 90), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&preview, &hover);
        // Each held move adds its distance from the press, (5, −3), and the press point is not
        // moved forward. Two moves give (10, −6), and the move without a button adds nothing.
        QCOMPARE(QPoint(preview.offsetX, preview.offsetY), QPoint(10, -6));
    }

    // The menu slots ask through the file dialogs; cancelling does nothing.
    void menuSlots()
    {
        ScriptedFileDialogs dialogs;
        // An empty answer is a cancel. The first slot asks once, imports nothing and opens no
        // preview.
        dialogs.Answer(QString());
        editor->OnImportOSMungefiltert();
        // The way has no tags. It still gives the single preview counted below, with no osmfilter
        // run.
        QVERIFY(TestFiles::Write(folder + "/ready.osm", Osm({{1, 50, 7}, {2, 50, 7.1}}, Way(5, {1, 2}, {}))));
        dialogs.Answer(folder + "/ready.osm");
        editor->OnImportOSMgefiltert();
        // The first question starts in "./" and the second in the work folder from the settings.
        QCOMPARE(dialogs.Questions(), QStringList({"open|Import von OSM-Daten|./|OSM File (*.osm)",
                                                   "open|Import von OSM-Daten|" + settings->GetWorkFolder() + "|OSM File (*.osm)"}));
        QCOMPARE(Previews().size(), 1);
        // After an import, the OSM import menu and the TS file action are disabled.
        QVERIFY(!editor->findChild<QMenu*>("menuImport_OSM")->isEnabled());
        QVERIFY(!editor->findChild<QAction*>("actionImport_TS_ap_File")->isEnabled());
    }
};

LOKARION_TEST_MAIN(TestOsmImport)
#include "tst_OsmImport.moc"
