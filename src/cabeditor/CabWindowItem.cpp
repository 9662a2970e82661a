/*
 * Base behaviour shared by cab items. The graphics item and its selection frame are separate scene
 * items, so MoveBy shifts both by the same delta. A left press shows and enables the frame and
 * records the press point. Rows are appended in order, each taking its list position as index.
 * Renaming also updates the remembered name cell.
 */
#include "CabWindowItem.h"

#include "ModelCabWindowItem.h"

#include <QBrush>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPen>
#include <QTableWidgetItem>

CabWindowItem::CabWindowItem(QObject* parent, int type, QString name, QSize size)
    : QObject(parent)
    , size(size)
    , name(std::move(name))
    , type(type)
{
}

// Once on a scene the scene deletes the graphics item and frame; the canvas deletes its
// items while its scene still exists. An item never put on a scene cleans up itself.
CabWindowItem::~CabWindowItem()
{
    if (selectionFrame && !selectionFrame->scene())
        delete selectionFrame;
    if (graphicsItem && !graphicsItem->scene())
        delete graphicsItem;
}

void CabWindowItem::MoveBy(QPointF delta)
{
    if (selectionFrame)
        selectionFrame->moveBy(delta.x(), delta.y());
    if (graphicsItem) {
        graphicsItem->moveBy(delta.x(), delta.y());
        // The hook gets the graphics item's position after the move, not the delta; the base
        // version does nothing.
        PositionChanged(graphicsItem->pos());
    }
}

void CabWindowItem::MousePress(QGraphicsSceneMouseEvent* event)
{
    // Other buttons leave the frame and the press point untouched.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if (selectionFrame) {
        selectionFrame->setVisible(true);
        selectionFrame->setEnabled(true);
    }
    pressPoint = event->scenePos();
    event->accept();
}

void CabWindowItem::MouseMove(QGraphicsSceneMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && selectionFrame && selectionFrame->isEnabled()) {
        selectionFrame->setPos(event->scenePos());
        event->accept();
    }
}

void CabWindowItem::MouseRelease(QGraphicsSceneMouseEvent*) {}

void CabWindowItem::ShowSelection(bool visible)
{
    if (selectionFrame)
        selectionFrame->setVisible(visible);
}

void CabWindowItem::PositionChanged(QPointF) {}

void CabWindowItem::Rename(QString newName)
{
    name = std::move(newName);
    if (nameCell)
        nameCell->setText(name);
}

QTableWidgetItem* CabWindowItem::CreateNameCell()
{
    nameCell = new QTableWidgetItem(name);
    return nameCell;
}

ModelCabWindowItem* CabWindowItem::AddRow(int editorKind, const QString& rowName, const QVariant& value,
                                          bool readOnly, bool heading)
{
    // The index is taken before the append, so the first row gets 0 and the next gets 1.
    auto* row = new ModelCabWindowItem(this, editorKind, rowName, value, rows.size(), readOnly, heading);
    rows << row;
    return row;
}

void CabWindowItem::MakeSelectionFrame()
{
    // A graphics item must already be set. The frame copies its bounding rect once and does not
    // follow later size changes.
    selectionFrame = new QGraphicsRectItem(graphicsItem->boundingRect());
    selectionFrame->setPen(QPen(QBrush(Qt::red), 2, Qt::DashDotLine));
    selectionFrame->setBrush(Qt::NoBrush);
    selectionFrame->setZValue(graphicsItem->zValue() + 1000);
}

QString CabWindowItem::GroupText(double a, double b)
{
    // For example, (12, 3.5) gives "12, 3.5", while 1234567 gives "1.23457e+06" with six
    // significant digits.
    return QString("%1, %2").arg(a, 0, 'g', 6).arg(b, 0, 'g', 6);
}

QString CabWindowItem::GroupText(double a, double b, double c, double d)
{
    return QString("%1, %2, %3, %4").arg(a, 0, 'g', 6).arg(b, 0, 'g', 6).arg(c, 0, 'g', 6).arg(d, 0, 'g', 6);
}
