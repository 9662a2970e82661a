#pragma once

#include "OsmData.h"

#include <QVector>
#include <QWidget>

class QGraphicsScene;
class QGraphicsView;

// The preview of the railway lines of one OpenStreetMap import, in a window of its own. The
// importer fills `nodes` and `ways`, then BuildPaths() draws them. Closing only hides it.
class WidgetDrawRoute : public QWidget
{
    Q_OBJECT
    friend class TestOsmImport;

public:
    WidgetDrawRoute();

    // Turns the ways into paths, shows the window and draws the scene.
    void BuildPaths();
    // Puts the paths and the offset and zoom texts into the scene.
    void Redraw();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // The wheel over the picture zooms: the view would otherwise take it to scroll.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Scrolls the view onto the drawing: whole when it fits, else from its top-left corner,
    // where the texts are.
    void ShowDrawing();

    QVector<RoutePath> paths;
    double zoom = 200.0;
    int offsetX = 0;
    int offsetY = 0;
    int pressX = 0;
    int pressY = 0;
    QGraphicsView* view = nullptr;
    QGraphicsScene* scene = nullptr;

public:
    // Filled by the importer before BuildPaths().
    QVector<OsmNode> nodes;
    QVector<OsmWay> ways;
};
