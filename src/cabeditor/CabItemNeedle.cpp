#include "CabItemNeedle.h"

#include "ModelCabWindowItem.h"

#include <QColor>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QPen>

namespace {
// Indices of the rows in the order the constructor adds them; ApplyProperty and PositionChanged
// address rows through them.
enum NeedleRow {
    RowName = 0,
    RowLine = 1,
    RowX1 = 2,
    RowY1 = 3,
    RowX2 = 4,
    RowY2 = 5,
    RowLineWidth = 6,
    RowColor = 7,
    RowSize = 8,
    RowWidth = 9,
    RowHeight = 10,
    RowPos = 11,
    RowX = 12,
    RowY = 13,
};
}

CabItemNeedle::CabItemNeedle(QObject* parent, QString name, QSize size)
    : CabWindowItem(parent, TypeNeedle, std::move(name), size)
{
    classLabel = "Needle";
    // The coordinates are local to the item; with the item at 0,0 they are also scene coordinates.
    auto* lineItem = new QGraphicsLineItem(10, 20, 40, 80);
    lineItem->setPen(QPen(QBrush(QColor(0, 0, 255)), 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    lineItem->setPos(0, 0);
    lineItem->setZValue(1);
    graphicsItem = lineItem;

    const QLineF line = lineItem->line();
    const QPen pen = lineItem->pen();
    // A line item's bounding rectangle includes half the pen width on each side, so this line of
    // 30 by 60 reports a size of 33 by 63.
    const QRectF bounds = lineItem->boundingRect();
    const QPointF pos = lineItem->pos();
    AddRow(ModelCabWindowItem::EditText, "Object Name", this->name);
    AddRow(ModelCabWindowItem::EditText, "Line", GroupText(line.x1(), line.y1(), line.x2(), line.y2()), true, true);
    AddRow(ModelCabWindowItem::EditText, "Line X1", line.x1());
    AddRow(ModelCabWindowItem::EditText, "Line Y1", line.y1());
    AddRow(ModelCabWindowItem::EditText, "Line X2", line.x2());
    AddRow(ModelCabWindowItem::EditText, "Line Y2", line.y2());
    AddRow(ModelCabWindowItem::EditText, "Line width", pen.width());
    AddRow(ModelCabWindowItem::EditColor, "Color", pen.color());
    AddRow(ModelCabWindowItem::EditText, "Size", GroupText(bounds.width(), bounds.height()), true, true);
    AddRow(ModelCabWindowItem::EditText, "Size Width", bounds.width());
    AddRow(ModelCabWindowItem::EditText, "Size Height", bounds.height());
    AddRow(ModelCabWindowItem::EditText, "Pos", GroupText(pos.x(), pos.y()), true, true);
    AddRow(ModelCabWindowItem::EditText, "Pos X", pos.x());
    AddRow(ModelCabWindowItem::EditText, "Pos Y", pos.y());

    MakeSelectionFrame();
}

QGraphicsLineItem* CabItemNeedle::LineItem() const
{
    return static_cast<QGraphicsLineItem*>(graphicsItem);
}

void CabItemNeedle::ApplyProperty(ModelCabWindowItem* row)
{
    if (!row)
        return;
    switch (row->Index()) {
    case RowName:
        Rename(row->ValueText());
        break;
    case RowColor: {
        // An unknown colour name gives an invalid colour, which the pen takes as it is.
        QPen pen = LineItem()->pen();
        pen.setColor(QColor(row->ValueText()));
        LineItem()->setPen(pen);
        break;
    }
    case RowX:
    case RowY: {
        // Both coordinates are read from their rows, so editing X keeps the Y already stored. The
        // selection frame is moved to the same point so that it stays over the line.
        const QPointF pos(Row(RowX)->Value().toInt(), Row(RowY)->Value().toInt());
        LineItem()->setPos(pos);
        selectionFrame->setPos(pos);
        break;
    }
    default:
        // The line, width and size rows keep what was typed.
        break;
    }
}

void CabItemNeedle::PositionChanged(QPointF pos)
{
    // Only the rows change here; the line item itself is not moved.
    Row(RowPos)->SetValue(GroupText(pos.x(), pos.y()));
    Row(RowX)->SetValue(pos.x());
    Row(RowY)->SetValue(pos.y());
}
