/*
 * The cab editor canvas is a QGraphicsView over its own 1080x768 scene. It owns the list of
 * CabWindowItems and drives the two tables given to SetTables: one lists the items, and the other
 * lists the property rows of the item shown. An added item's graphics item and frame go into the
 * scene and the items table is rebuilt. Clicking an item in the table or on the canvas fills the
 * property table. Edits there are stored in the row and then passed to the item's ApplyProperty. A
 * left press on an item starts a drag, moves shift it, and release ends it.
 */
#include "CabWindow.h"

#include "CabItemBackgroundImage.h"
#include "CabItemNeedle.h"
#include "CabItemScene.h"
#include "CabItemText.h"
#include "ModelCabWindowItem.h"
#include "FileDialogs.h"
#include "UserDialogs.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDebug>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTableWidget>
#include <QToolButton>

namespace {
const QString imageCaption = QStringLiteral("Editor - Bild importieren");
const QString imageFilter = QStringLiteral("Image Files (*.png *.jpg *.bmp)");
// Background of heading rows, in both the name and the value column.
const QColor headingColor(200, 200, 200);

// Used to number new items: with two needles already present the next one is named "Nadel3".
int CountOfType(const QList<CabWindowItem*>& items, int type)
{
    int count = 0;
    for (const CabWindowItem* item : items)
        if (item->Type() == type)
            ++count;
    return count;
}

void MakeReadOnly(QTableWidgetItem* cell)
{
    cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
}
}

CabWindow::CabWindow(QWidget* parent)
    : QGraphicsView(parent)
{
    cabScene = new QGraphicsScene(this);
    cabScene->setSceneRect(0, 0, 1080, 768);
    setScene(cabScene);
    // New items appear at the scene's top-left corner: the canvas opens there, and a canvas
    // wider than the scene keeps the scene at its left edge.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    centerOn(cabScene->sceneRect().topLeft());
    // Closing deletes the canvas, and its destructor deletes the items.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(200, 100);
}

// The items go while the scene that holds their graphics items still exists.
CabWindow::~CabWindow()
{
    // The list is emptied and the drag pointer cleared before deletion, so nothing reached while
    // the items are deleted finds them still listed.
    const QList<CabWindowItem*> owned = items;
    items.clear();
    dragItem = nullptr;
    qDeleteAll(owned);
}

void CabWindow::SetTables(QTableWidget* newItemsTable, QTableWidget* newPropertyTable)
{
    itemsTable = newItemsTable;
    propertyTable = newPropertyTable;
    // Cell edits and clicks in the property table and clicks in the items table are routed to this
    // canvas.
    connect(propertyTable, &QTableWidget::cellClicked, this, &CabWindow::onPropertyItemsClicked);
    connect(propertyTable, &QTableWidget::cellChanged, this, &CabWindow::onPropertyItemChanged);
    connect(itemsTable, &QTableWidget::cellClicked, this, &CabWindow::onCabItemsClicked);
    // The scene item is added first, so it is row 0 of the items table.
    onItemAdded(new CabItemScene(cabScene, this, "Scene"));
}

void CabWindow::onItemAdded(CabWindowItem* item)
{
    // An item without a graphics item or frame is only listed.
    if (item->GraphicsItem())
        cabScene->addItem(item->GraphicsItem());
    if (item->SelectionFrame())
        cabScene->addItem(item->SelectionFrame());
    items << item;

    if (itemsTable) {
        // Also leaves the table without a current row.
        itemsTable->clearContents();
        itemsTable->setRowCount(items.size());
    }
    // Every row is rewritten, and only the newly added item shows its selection frame.
    for (int i = 0; i < items.size(); ++i) {
        CabWindowItem* each = items[i];
        if (itemsTable) {
            itemsTable->setItem(i, 0, each->CreateNameCell());
            auto* classCell = new QTableWidgetItem(each->ClassLabel());
            MakeReadOnly(classCell);
            itemsTable->setItem(i, 1, classCell);
        }
        each->ShowSelection(each == item);
    }
}

void CabWindow::onItemChanged(CabWindowItem* item)
{
    const int index = items.indexOf(item);
    if (index < 0 || !itemsTable)
        return;
    itemsTable->setItem(index, 0, item->CreateNameCell());
    itemsTable->setItem(index, 1, new QTableWidgetItem(item->ClassLabel()));
}

// The canvas has at most one background picture: an existing one is renamed to the file path and
// reloads the file; only without one is a new item named "Background" made.
void CabWindow::SetBackgroundImage(QString file)
{
    for (CabWindowItem* item : qAsConst(items)) {
        if (item->Type() == CabWindowItem::TypeBackgroundImage) {
            item->Rename(file);
            static_cast<CabItemBackgroundImage*>(item)->LoadImage(file);
            onItemChanged(item);
            return;
        }
    }
    onItemAdded(new CabItemBackgroundImage(this, file, "Background", QSize(100, 100)));
}

void CabWindow::AddNeedle()
{
    const int n = 1 + CountOfType(items, CabWindowItem::TypeNeedle);
    onItemAdded(new CabItemNeedle(this, QString("Nadel%1").arg(n), QSize(100, 100)));
}

void CabWindow::AddText()
{
    const int n = 1 + CountOfType(items, CabWindowItem::TypeText);
    onItemAdded(new CabItemText(this, "Text", QString("Text%1").arg(n), QSize(100, 100)));
}

// Every item's rows are reached, since cells being cleared may belong to an item other than the
// one about to be shown.
void CabWindow::ForgetValueCells()
{
    for (CabWindowItem* item : qAsConst(items))
        for (ModelCabWindowItem* row : item->Rows())
            row->ForgetValueCell();
}

void CabWindow::ShowItemProperties(CabWindowItem* item)
{
    if (!item)
        return;
    for (CabWindowItem* each : qAsConst(items))
        each->ShowSelection(each == item);
    if (!propertyTable)
        return;

    // The table deletes its cells and editors now; the rows that held them must not write
    // into them later.
    ForgetValueCells();
    // The check boxes and colour editors are separate cell widgets and are removed here.
    for (int r = 0; r < propertyTable->rowCount(); ++r)
        propertyTable->removeCellWidget(r, 1);
    propertyTable->clearContents();
    // Filling the table would otherwise report each new cell to onPropertyItemChanged and apply
    // every row again.
    propertyTable->blockSignals(true);

    const QList<ModelCabWindowItem*> rows = item->Rows();
    propertyTable->setRowCount(rows.size());
    for (int r = 0; r < rows.size(); ++r)
        FillPropertyRow(r, item, rows[r]);

    propertyTable->blockSignals(false);
}

void CabWindow::FillPropertyRow(int tableRow, CabWindowItem* item, ModelCabWindowItem* row)
{
    auto* nameCell = new QTableWidgetItem(row->Name());
    MakeReadOnly(nameCell);
    propertyTable->setItem(tableRow, 0, nameCell);

    // Stays null for the rows shown as widgets, so the heading and read-only styling touch only
    // table cells.
    QTableWidgetItem* valueCell = nullptr;
    switch (row->GetEditorKind()) {
    case ModelCabWindowItem::EditCheckBox: {
        auto* checkBox = new QCheckBox(propertyTable);
        checkBox->setChecked(row->Value().toBool());
        propertyTable->setCellWidget(tableRow, 1, checkBox);
        // The connection's context is the row, so it ends when the row is deleted.
        connect(checkBox, &QCheckBox::stateChanged, row, [item, row](int state) {
            row->SetValue(state);
            item->ApplyProperty(row);
        });
        break;
    }
    case ModelCabWindowItem::EditColor: {
        // The editor has no parent; setCellWidget gives it to the table.
        auto* editor = new QWidget();
        auto* layout = new QHBoxLayout(editor);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(1);
        auto* lineEdit = new QLineEdit(row->ValueText());
        auto* button = new QToolButton();
        layout->addWidget(lineEdit);
        layout->addWidget(button);
        propertyTable->setCellWidget(tableRow, 1, editor);
        connect(lineEdit, &QLineEdit::editingFinished, row, [item, row, lineEdit]() {
            row->SetValue(lineEdit->text());
            item->ApplyProperty(row);
        });
        connect(button, &QToolButton::clicked, row, [this, item, row, lineEdit]() { PickColor(item, row, lineEdit); });
        break;
    }
    default:
        valueCell = row->CreateValueCell();
        propertyTable->setItem(tableRow, 1, valueCell);
        break;
    }

    if (row->IsHeading()) {
        nameCell->setBackground(headingColor);
        if (valueCell)
            valueCell->setBackground(headingColor);
    }
    if (row->IsReadOnly() && valueCell)
        MakeReadOnly(valueCell);
}

// Table rows are built in the order of items, so the current row's index is the item's index; out
// of range or no current row gives null.
CabWindowItem* CabWindow::CurrentItem() const
{
    if (!itemsTable)
        return nullptr;
    const int current = itemsTable->currentRow();
    if (current < 0 || current >= items.size())
        return nullptr;
    return items[current];
}

void CabWindow::onPropertyItemChanged(int row, int column)
{
    CabWindowItem* item = CurrentItem();
    // Only the value column is applied, and only for the item that is current in the items table.
    if (!item || column != 1)
        return;
    const QList<ModelCabWindowItem*> rows = item->Rows();
    if (row < 0 || row >= rows.size())
        return;
    const QTableWidgetItem* cell = propertyTable->item(row, 1);
    // Rows shown as widgets have no table cell here and are applied by their widgets instead.
    if (!cell)
        return;
    ModelCabWindowItem* property = rows[row];
    property->SetValue(cell->text());
    item->ApplyProperty(property);
}

void CabWindow::onPropertyItemsClicked(int row, int column)
{
    CabWindowItem* item = CurrentItem();
    if (!item)
        return;
    const QList<ModelCabWindowItem*> rows = item->Rows();
    if (row < 0 || row >= rows.size())
        return;
    ModelCabWindowItem* property = rows[row];
    // The dialogs run their own event loop; the canvas may be gone when they return.
    QPointer<CabWindow> self(this);

    switch (property->GetEditorKind()) {
    case ModelCabWindowItem::EditImageFile: {
        // The dialog opens in the folder of the file already chosen.
        const QString start = QFileInfo(property->ValueText()).path();
        const QString file = FileDialogs::Active()->OpenFileName(this, imageCaption, start, imageFilter);
        if (!self || file.isEmpty())
            return;
        // The new cell is reported as a change of the table row and so applied once.
        propertyTable->blockSignals(true);
        property->SetValue(file);
        propertyTable->blockSignals(false);
        // setItem is about to delete the old cell, so any row still pointing at it forgets it
        // first.
        if (QTableWidgetItem* replaced = propertyTable->item(row, 1)) {
            for (CabWindowItem* each : qAsConst(items))
                for (ModelCabWindowItem* other : each->Rows())
                    if (other->ValueCell() == replaced)
                        other->ForgetValueCell();
        }
        propertyTable->setItem(row, 1, property->CreateValueCell());
        break;
    }
    case ModelCabWindowItem::EditFont: {
        QFont initial;
        // Text that is no font description leaves a default font as the dialog's start.
        initial.fromString(property->ValueText());
        bool ok = false;
        const QFont chosen = UserDialogs::Current().GetFont(&ok, initial, this);
        // A cancelled dialog, or a canvas deleted meanwhile, leaves the row unchanged.
        if (!self || !ok)
            return;
        // The value cell's new text is reported and applied.
        property->SetValue(chosen);
        break;
    }
    default:
        break;
    }
}

void CabWindow::PickColor(CabWindowItem* item, ModelCabWindowItem* row, QLineEdit* lineEdit)
{
    QPointer<CabWindow> self(this);
    QPointer<QLineEdit> editor(lineEdit);
    // Losing the focus to the dialog would otherwise finish an edit.
    editor->blockSignals(true);
    // Cancelling gives an invalid colour, which leaves the row and the item unchanged.
    const QColor chosen = UserDialogs::Current().GetColor(QColor(row->ValueText()), this, "Select Color");
    if (self && chosen.isValid()) {
        // The line edit may have been deleted while the dialog ran, if the property table was
        // rebuilt.
        if (editor)
            editor->setText(chosen.name());
        row->SetValue(chosen.name());
        item->ApplyProperty(row);
    }
    if (editor)
        editor->blockSignals(false);
}

void CabWindow::onCabItemsClicked(int row, int column)
{
    // A click on a row with no matching item is ignored.
    if (row >= 0 && row < items.size())
        ShowItemProperties(items[row]);
}

void CabWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pressed = true;
    const QPointF p = mapToScene(event->pos());
    // Only the left button starts a drag; other buttons leave the drag state unchanged.
    if (event->button() != Qt::LeftButton)
        return;
    // The starting point for the move deltas in mouseMoveEvent.
    lastPoint = p;
    qDebug() << p;

    // Frames lie above every item, so a press inside a visible frame finds the frame.
    QGraphicsItem* found = cabScene->itemAt(p, QTransform());
    if (!found)
        return;
    qDebug() << found;
    // Only an item whose own graphics item was hit becomes the drag item, has its properties shown
    // and its row selected. Every other item's frame is hidden.
    for (int i = 0; i < items.size(); ++i) {
        CabWindowItem* item = items[i];
        if (item->GraphicsItem() != found) {
            item->ShowSelection(false);
            continue;
        }
        dragItem = item;
        viewport()->setCursor(Qt::ClosedHandCursor);
        ShowItemProperties(item);
        if (itemsTable)
            itemsTable->selectRow(i);
    }
}

void CabWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragItem || !pressed)
        return;
    const QPointF p = mapToScene(event->pos());
    // The move is the scene delta since the last event: a press at 100,50 followed by a move to
    // 110,55 moves the item by 10,5, and 110,55 becomes the next starting point.
    dragItem->MoveBy(p - lastPoint);
    lastPoint = p;
}

void CabWindow::mouseReleaseEvent(QMouseEvent* event)
{
    // Any button's release ends the drag and restores the arrow cursor.
    pressed = false;
    viewport()->setCursor(Qt::ArrowCursor);
    dragItem = nullptr;
}

void CabWindow::closeEvent(QCloseEvent* event)
{
    // The signal carries this canvas before the close is accepted; with WA_DeleteOnClose the
    // canvas is then deleted.
    emit sigCloseSubWindow(this);
    event->accept();
}
