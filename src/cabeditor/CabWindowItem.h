#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QVariant>

class ModelCabWindowItem;
class QGraphicsItem;
class QGraphicsRectItem;
class QGraphicsSceneMouseEvent;
class QTableWidgetItem;

// Something the cab canvas holds: one graphics item that draws it, a selection frame around
// it and the ordered property rows that the canvas shows. Editing a row changes the item;
// moving the item updates its rows. The canvas owns its items; once their graphics item and
// frame are on the canvas's scene, the scene owns those.
class CabWindowItem : public QObject
{
public:
    enum ItemType { TypeScene = 1, TypeBackgroundImage = 2, TypeText = 3, TypeNeedle = 4 };

    CabWindowItem(QObject* parent, int type, QString name, QSize size);
    ~CabWindowItem() override;

    // Applies a row whose value has just changed.
    virtual void ApplyProperty(ModelCabWindowItem* row) = 0;
    // Moves the item and its frame.
    virtual void MoveBy(QPointF delta);
    virtual void MousePress(QGraphicsSceneMouseEvent* event);
    virtual void MouseMove(QGraphicsSceneMouseEvent* event);
    virtual void MouseRelease(QGraphicsSceneMouseEvent* event);
    virtual void ShowSelection(bool visible);
    // The graphics item has moved to `pos`.
    virtual void PositionChanged(QPointF pos);

    // Sets the name, also in the items-table cell that shows it.
    void Rename(QString newName);
    // A new items-table cell with the name, remembered as the name cell; the table owns it.
    QTableWidgetItem* CreateNameCell();

    QList<ModelCabWindowItem*> Rows() const { return rows; }
    int Type() const { return type; }
    int Id() const { return id; }
    QSize Size() const { return size; }
    QString Name() const { return name; }
    QString ClassLabel() const { return classLabel; }
    QString FileName() const { return fileName; }
    QPointF PressPoint() const { return pressPoint; }
    QTableWidgetItem* NameCell() const { return nameCell; }
    QGraphicsItem* GraphicsItem() const { return graphicsItem; }
    QGraphicsRectItem* SelectionFrame() const { return selectionFrame; }

protected:
    // Appends a row; its index is its place in the list.
    ModelCabWindowItem* AddRow(int editorKind, const QString& rowName, const QVariant& value, bool readOnly = false,
                               bool heading = false);
    ModelCabWindowItem* Row(int index) const { return rows.value(index); }
    // The frame around the graphics item as it is now: red, dash-dot, above every item.
    void MakeSelectionFrame();
    // "a, b" and "a, b, c, d" with up to six significant digits, whole numbers without a point.
    static QString GroupText(double a, double b);
    static QString GroupText(double a, double b, double c, double d);

    int id = 0;
    QSize size;
    QString name;
    int type;
    QString classLabel;
    QString fileName;
    QPointF pressPoint;
    QTableWidgetItem* nameCell = nullptr;
    QGraphicsItem* graphicsItem = nullptr;
    QGraphicsRectItem* selectionFrame = nullptr;
    QList<ModelCabWindowItem*> rows;
};
