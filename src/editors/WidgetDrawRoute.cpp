/*
 * Draws route paths on a black graphics scene inside a view that zooms with the mouse wheel.
 * BuildPaths turns nodes and ways into coloured paths at the current zoom, shows the widget, draws
 * them under an offset and zoom caption, and centres the view on the drawing. Wheel events on the
 * view's viewport reach wheelEvent through the event filter and scale the view around the mouse.
 * Dragging with the left button changes only the offset numbers.
 */
#include "WidgetDrawRoute.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QPen>
#include <QVBoxLayout>
#include <QWheelEvent>

WidgetDrawRoute::WidgetDrawRoute()
    : QWidget(nullptr)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
    QFont font = this->font();
    font.setPointSize(20);
    setFont(font);

    // The scene rectangle is fixed at 1600 by 1200. The scene and the view are children of the
    // widget, so they are deleted with it.
    scene = new QGraphicsScene(0, 0, 1600, 1200, this);
    view = new QGraphicsView(scene, this);
    // Set before the first turn too, so that the view already follows the mouse then.
    view->setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    // The filter sits on the viewport because the viewport is what receives the wheel events.
    // Without it the view would scroll instead of zoom.
    view->viewport()->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view);
}

void WidgetDrawRoute::BuildPaths()
{
    paths = NormalizeRoutePaths(BuildRoutePaths(nodes, ways), zoom);
    show();
    Redraw();
    ShowDrawing();
}

void WidgetDrawRoute::Redraw()
{
    scene->setBackgroundBrush(Qt::black);
    for (const RoutePath& route : paths) {
        QPen pen(route.colour, 1, Qt::SolidLine);
        scene->addPath(route.path, pen, Qt::NoBrush);
    }
    const QFont font = QApplication::font();
    // The captions are placed in scene coordinates at (100,10) and (100,25), so they scale and
    // scroll with the drawing. They show the offset and zoom as they stood when Redraw ran.
    QGraphicsTextItem* offset = scene->addText(QString("Offset: %1,%2").arg(offsetX).arg(offsetY), font);
    offset->setDefaultTextColor(Qt::green);
    offset->setPos(100, 10);
    QGraphicsTextItem* zoomText = scene->addText(QString("Zoom: %1").arg(zoom), font);
    zoomText->setDefaultTextColor(Qt::green);
    zoomText->setPos(100, 25);
}

void WidgetDrawRoute::ShowDrawing()
{
    const QRectF drawn = scene->itemsBoundingRect();
    if (drawn.isEmpty())
        return;
    const QRectF visible = view->mapToScene(view->viewport()->rect()).boundingRect();
    // For a drawing larger than the visible area, the view centres on a top-left piece of visible
    // size, so the drawing's top-left corner shows. For example, a drawing of 3000 by 2000 from
    // (0,0) in an 800 by 600 view is centred at (400,300). A smaller drawing is centred whole.
    const QSizeF shown = drawn.size().boundedTo(visible.size());
    view->centerOn(QRectF(drawn.topLeft(), shown).center());
}

void WidgetDrawRoute::mousePressEvent(QMouseEvent* event)
{
    pressX = event->pos().x();
    pressY = event->pos().y();
}

void WidgetDrawRoute::mouseMoveEvent(QMouseEvent* event)
{
    // The offset is kept but not drawn with; the view's scroll bars pan.
    if (event->buttons() & Qt::LeftButton) {
        offsetX += event->pos().x() - pressX;
        offsetY += event->pos().y() - pressY;
        update();
    }
}

void WidgetDrawRoute::wheelEvent(QWheelEvent* event)
{
    view->setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    // Each wheel event multiplies the scale by 1.15 or divides it by 1.15. A vertical delta of 0,
    // as from a horizontal wheel, zooms out.
    const double factor = event->angleDelta().y() > 0 ? 1.15 : 1.0 / 1.15;
    view->scale(factor, factor);
}

bool WidgetDrawRoute::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view->viewport() && event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        // Returning true keeps the event from the view, so the view does not also scroll.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
