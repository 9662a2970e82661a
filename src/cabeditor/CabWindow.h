#pragma once

#include <QGraphicsView>
#include <QList>
#include <QPointF>

class CabWindowItem;
class ModelCabWindowItem;
class QCloseEvent;
class QGraphicsScene;
class QMouseEvent;
class QTableWidget;

// The cab editor's canvas: a scene of its own on which cab items are drawn, picked and
// dragged, and the two tables of the editor window it drives: the items table (name and
// class of each item) and the property table (the rows of the item shown, each with its
// editor). The canvas owns its items; it drags them itself, so neither the scene nor its
// graphics items see mouse events.
class CabWindow : public QGraphicsView
{
    Q_OBJECT

public:
    explicit CabWindow(QWidget* parent = nullptr);
    ~CabWindow() override;

    // Takes the editor window's tables (not owned) and adds the scene item.
    void SetTables(QTableWidget* itemsTable, QTableWidget* propertyTable);
    // The first call adds the background image, every later one replaces its picture.
    void SetBackgroundImage(QString file);
    void AddNeedle();
    void AddText();
    // Shows the item's frame alone and its rows in the property table.
    void ShowItemProperties(CabWindowItem* item);

    QList<CabWindowItem*> Items() const { return items; }

signals:
    // Declared for listeners; the canvas calls its own slots directly and emits only
    // sigCloseSubWindow.
    void sigItemChanged(CabWindowItem* item);
    void sigItemAdded(CabWindowItem* item);
    void sigMouseMoveEvent(QMouseEvent* event);
    void sigCloseSubWindow(CabWindow* window);

public slots:
    // Refreshes the item's row of the items table.
    void onItemChanged(CabWindowItem* item);
    // Puts the item on the scene and rebuilds the items table with its frame alone visible.
    void onItemAdded(CabWindowItem* item);
    void onCabItemsClicked(int row, int column);
    // Applies an edited value cell to the item of the items table's current row.
    void onPropertyItemChanged(int row, int column);
    // Opens the file or font dialog of an image-file or font row.
    void onPropertyItemsClicked(int row, int column);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The item of the items table's current row, when there is one.
    CabWindowItem* CurrentItem() const;
    // The property table is about to delete its cells: no row may write into them later.
    void ForgetValueCells();
    void FillPropertyRow(int tableRow, CabWindowItem* item, ModelCabWindowItem* row);
    void PickColor(CabWindowItem* item, ModelCabWindowItem* row, class QLineEdit* lineEdit);

    QList<CabWindowItem*> items;
    QTableWidget* propertyTable = nullptr;
    QTableWidget* itemsTable = nullptr;
    CabWindowItem* dragItem = nullptr;
    bool pressed = false;
    QPointF lastPoint;
    QGraphicsScene* cabScene = nullptr;
};
