/*
 * Exercises the cab editor's canvas window with Qt Test. Each test slot builds a Canvas, which
 * hosts a CabWindow beside an items table and a property table. The slot then drives the window
 * through table clicks, typed cell text, mouse events on the viewport or direct slot calls, and
 * checks the scene, the items, their model rows and both tables. initTestCase writes two images of
 * known sizes into a temporary folder, which the background-image tests share. ScriptedDialogs and
 * ScriptedFileDialogs script the answers of colour, font and file dialogs and record what was
 * asked. RecordingItem logs each apply call.
 */
#include "CabItemBackgroundImage.h"
#include "CabItemNeedle.h"
#include "CabItemText.h"
#include "CabWindow.h"
#include "ModelCabWindowItem.h"
#include "ScriptedDialogs.h"
#include "ScriptedFileDialogs.h"
#include "TestMain.h"
#include "WidgetImage.h"

#include <QCheckBox>
#include <QGraphicsLineItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <memory>

namespace {
// The canvas with the two tables the editor window would hand it.
struct Canvas
{
    // Parent of the layout and so of all three widgets, which die with it when the Canvas goes out
    // of scope.
    QWidget host;
    // Closing the window deletes it, so closing() watches it through a QPointer instead of this
    // raw pointer.
    CabWindow* view;
    QTableWidget* items;
    QTableWidget* properties;

    Canvas()
    {
        // The layout is parented to host, so each addWidget below reparents the widget into host.
        auto* layout = new QHBoxLayout(&host);
        view = new CabWindow();
        items = new QTableWidget(0, 2);
        // One row at a time, selected whole, so a pick covers both the name and the type cell of
        // one item.
        items->setSelectionMode(QAbstractItemView::SingleSelection);
        items->setSelectionBehavior(QAbstractItemView::SelectRows);
        // Two columns: column 0 holds the row's name, column 1 its value, which is how PropertyRow
        // and PropertyText read it.
        properties = new QTableWidget(0, 2);
        layout->addWidget(view);
        layout->addWidget(properties);
        layout->addWidget(items);
        // Large enough that the scene's top left corner, and points such as (25, 50) or (300,
        // 300), fall inside the viewport once Show has scrolled there.
        view->setMinimumSize(600, 400);
        host.resize(1100, 500);
        // Called only after both tables exist; newCanvas shows that this alone fills the items
        // table with the Scene row and leaves the property table empty.
        view->SetTables(items, properties);
    }

    // On screen, scrolled to the scene's top left corner, so that the mouse reaches it there.
    bool Show()
    {
        host.show();
        // Mouse tests are pointless on a window that never appeared, so the caller fails through
        // QVERIFY when this returns false.
        if (!QTest::qWaitForWindowExposed(&host))
            return false;
        // Both scroll bars go to their minimum so that scene (0, 0) maps into the viewport; the
        // return value checks exactly that.
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->minimum());
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->minimum());
        return view->viewport()->rect().contains(At(QPointF(0, 0)));
    }

    // QList::value gives nullptr for an index past the end instead of asserting; index 0 is the
    // Scene entry, whose Type() is 1.
    CabWindowItem* Item(int index) const { return view->Items().value(index); }
    // Where a scene point lies on the viewport, where the mouse goes.
    QPoint At(QPointF scenePoint) const { return view->mapFromScene(scenePoint); }
    QWidget* Viewport() const { return view->viewport(); }

    void Press(QPointF scenePoint, Qt::MouseButton button = Qt::LeftButton)
    {
        // Presses at the viewport position of the scene point, so a test can speak in scene
        // coordinates throughout.
        QTest::mousePress(Viewport(), button, Qt::NoModifier, At(scenePoint));
    }
    void MoveTo(QPointF scenePoint)
    {
        // Built by hand so the event carries LeftButton as the held button: the view sees a move
        // during a left drag, and sendEvent delivers it at once.
        QMouseEvent move(QEvent::MouseMove, At(scenePoint), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Viewport(), &move);
    }
    // Always releases the left button; pressesThatDoNothing releases the right button itself.
    void Release(QPointF scenePoint) { QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, At(scenePoint)); }

    // Clicks a row of the items table as the user would: current row, then the click.
    void PickInTable(int row)
    {
        // Setting the current row first matters because the window's handlers act on the current
        // row: with none set, edits and clicks are dropped, as editsIgnoredAfterAnAddition shows.
        items->setCurrentCell(row, 0);
        // setCurrentCell does not emit cellClicked, so the signal is emitted by hand to reach the
        // window's handler.
        emit items->cellClicked(row, 0);
    }
    // Types into a value cell of the property table.
    void Type(int row, const QString& text) { properties->item(row, 1)->setText(text); }

    int PropertyRow(const QString& name) const
    {
        // Returns the first row whose name cell matches; rows without a name cell are skipped, and
        // -1 means not found.
        for (int r = 0; r < properties->rowCount(); ++r)
            if (properties->item(r, 0) && properties->item(r, 0)->text() == name)
                return r;
        return -1;
    }
    QString PropertyText(const QString& name) const
    {
        const int r = PropertyRow(name);
        return r >= 0 && properties->item(r, 1) ? properties->item(r, 1)->text() : QString("<none>");
    }
    QStringList PropertyNames() const
    {
        QStringList names;
        for (int r = 0; r < properties->rowCount(); ++r)
            names << (properties->item(r, 0) ? properties->item(r, 0)->text() : QString());
        return names;
    }
    QStringList ItemRows() const
    {
        QStringList rows;
        for (int r = 0; r < items->rowCount(); ++r)
            rows << items->item(r, 0)->text() + "|" + items->item(r, 1)->text();
        return rows;
    }
    // Which items show their frame, as "name" for each.
    QStringList VisibleFrames() const
    {
        QStringList names;
        for (const CabWindowItem* item : view->Items())
            if (item->SelectionFrame() && item->SelectionFrame()->isVisible())
                names << item->Name();
        return names;
    }
};

// Reads an item's model rows directly, so it still works when the property table shows some other
// item.
QString ValueText(const CabWindowItem* item, const QString& name)
{
    for (const ModelCabWindowItem* row : item->Rows())
        if (row->Name() == name)
            return row->ValueText();
    return "<none>";
}

// An item with one row of each editor kind that records what it is asked to apply.
class RecordingItem : public CabWindowItem
{
public:
    // editorStates builds this by hand and adds it through onItemAdded, so it becomes row 1 of the
    // items table.
    explicit RecordingItem(QObject* parent)
        : CabWindowItem(parent, 9, "Probe", QSize(100, 100))
    {
        // Row order matters: editorStates addresses the rows as 0 to 4, so the colour row is 3 and
        // the check box row is 4.
        AddRow(ModelCabWindowItem::EditText, "Plain", 1.5);
        AddRow(ModelCabWindowItem::EditImageFile, "File", "a.png");
        AddRow(ModelCabWindowItem::EditFont, "Font", QFont());
        AddRow(ModelCabWindowItem::EditColor, "Color", QColor(1, 2, 3));
        AddRow(ModelCabWindowItem::EditCheckBox, "Check", true);
    }
    // Logs "index=valueText" in call order and does nothing else, so row values are left as the
    // editor stored them.
    void ApplyProperty(ModelCabWindowItem* row) override { applied << QString("%1=%2").arg(row->Index()).arg(row->ValueText()); }
    QStringList applied;
};

bool Editable(const QTableWidgetItem* cell)
{
    // Masks the flags to a bool: true only when the cell accepts typing.
    return cell->flags() & Qt::ItemIsEditable;
}
}

// Qt Test runs the private slots in declaration order, initTestCase first; each slot builds its
// own Canvas, so the tests share only the image files.
class TestCabWindow : public QObject
{
    Q_OBJECT

private:
    // The folder and the images in it live as long as the test object and are removed with it.
    QTemporaryDir dir;
    QString panelPath;  // 60 x 30, grey
    QString secondPath; // 20 x 50, in a folder of its own

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // A plain 60 x 30 image whose size the tests can recognise after loading and scaling.
        panelPath = dir.filePath("panel.png");
        QImage panel(60, 30, QImage::Format_RGB32);
        panel.fill(QColor(90, 90, 90));
        QVERIFY(panel.save(panelPath));
        // The second image sits in a subfolder, so fileDialogOfTheFilenameRow can see the next
        // dialog start in the new image's folder.
        QVERIFY(QDir(dir.path()).mkdir("more"));
        secondPath = dir.filePath("more/second.bmp");
        QImage second(20, 50, QImage::Format_RGB32);
        second.fill(QColor(10, 200, 10));
        QVERIFY(second.save(secondPath));
    }

    void newCanvas()
    {
        // Without SetTables the window still has its default 1080 x 768 scene, deletes itself on
        // close and holds no items.
        CabWindow bare;
        QCOMPARE(bare.scene()->sceneRect(), QRectF(0, 0, 1080, 768));
        QVERIFY(bare.testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(bare.minimumSize(), QSize(200, 100));
        QVERIFY(bare.Items().isEmpty());

        Canvas canvas;
        // SetTables alone lists the Scene, but the property table stays empty until a row is
        // picked.
        QCOMPARE(canvas.ItemRows(), QStringList({"Scene|Scene"}));
        QCOMPARE(canvas.properties->rowCount(), 0);
        QCOMPARE(canvas.Item(0)->Type(), 1);
        QCOMPARE(canvas.Item(0)->parent(), canvas.view);

        canvas.PickInTable(0);
        // The scene shows four rows; "Size" is a composite of width and height, e.g. "1080, 768".
        QCOMPARE(canvas.PropertyNames(), QStringList({"Object Name", "Size", "Size Width", "Size Height"}));
        QCOMPARE(canvas.PropertyText("Size"), QString("1080, 768"));
        const int size = canvas.PropertyRow("Size");
        for (int column : {0, 1})
            QCOMPARE(canvas.properties->item(size, column)->background().color(), QColor(200, 200, 200));
        // The composite row is grey and read-only, while its parts, Width and Height, are
        // editable.
        QVERIFY(!Editable(canvas.properties->item(size, 1)));
        QVERIFY(Editable(canvas.properties->item(canvas.PropertyRow("Size Width"), 1)));
        QVERIFY(canvas.properties->item(0, 1)->background().style() == Qt::NoBrush);
        for (int r = 0; r < canvas.properties->rowCount(); ++r)
            QVERIFY(!Editable(canvas.properties->item(r, 0)));

        // A typed width applies to the scene.
        canvas.Type(canvas.PropertyRow("Size Width"), "1200");
        // The typed 1200 replaces only the width: the rect becomes 1200 x 768, and the composite
        // row follows.
        QCOMPARE(canvas.view->scene()->sceneRect(), QRectF(0, 0, 1200, 768));
        QCOMPARE(canvas.PropertyText("Size"), QString("1200, 768"));
    }

    void addingItems()
    {
        Canvas canvas;
        canvas.PickInTable(0);
        const QStringList sceneRows = canvas.PropertyNames();
        // Each addition shows only the newest item's frame, and names count per kind: Nadel1,
        // Nadel2, then Text1.
        canvas.view->AddNeedle();
        QCOMPARE(canvas.VisibleFrames(), QStringList({"Nadel1"}));
        canvas.view->AddNeedle();
        QCOMPARE(canvas.VisibleFrames(), QStringList({"Nadel2"}));
        canvas.view->AddText();
        QCOMPARE(canvas.VisibleFrames(), QStringList({"Text1"}));
        QCOMPARE(canvas.ItemRows(), QStringList({"Scene|Scene", "Nadel1|Needle", "Nadel2|Needle", "Text1|Text"}));
        // The property table still shows the scene.
        QCOMPARE(canvas.PropertyNames(), sceneRows);
        // In the items table the name column is editable and the type column is not, and each item
        // keeps a pointer to its own name cell.
        for (int r = 0; r < canvas.items->rowCount(); ++r) {
            QVERIFY(Editable(canvas.items->item(r, 0)));
            QVERIFY(!Editable(canvas.items->item(r, 1)));
            QCOMPARE(canvas.Item(r)->NameCell(), canvas.items->item(r, 0));
        }
        for (int i = 1; i < 4; ++i) {
            // Both the drawn item and its frame go into the window's scene, and the window is the
            // item's QObject parent.
            QCOMPARE(canvas.Item(i)->GraphicsItem()->scene(), canvas.view->scene());
            QCOMPARE(canvas.Item(i)->SelectionFrame()->scene(), canvas.view->scene());
            QCOMPARE(canvas.Item(i)->parent(), canvas.view);
        }
    }

    // After an addition the items table has no current row: edits go nowhere until an
    // item is picked again.
    void editsIgnoredAfterAnAddition()
    {
        Canvas canvas;
        canvas.PickInTable(0);
        canvas.view->AddText();
        // AddText leaves no current row, so the width typed next is not applied and the scene
        // keeps 1080.
        QCOMPARE(canvas.items->currentRow(), -1);
        canvas.Type(canvas.PropertyRow("Size Width"), "500");
        QCOMPARE(canvas.view->scene()->sceneRect(), QRectF(0, 0, 1080, 768));

        // After a fresh pick the same edit applies, giving a 500 x 768 scene.
        canvas.PickInTable(0);
        canvas.Type(canvas.PropertyRow("Size Width"), "500");
        QCOMPARE(canvas.view->scene()->sceneRect(), QRectF(0, 0, 500, 768));
    }

    void secondBackgroundImage()
    {
        Canvas canvas;
        // The first call adds a "Background" entry; its type cell is read-only.
        canvas.view->SetBackgroundImage(panelPath);
        QCOMPARE(canvas.ItemRows(), QStringList({"Scene|Scene", "Background|Background image"}));
        auto* image = static_cast<CabItemBackgroundImage*>(canvas.Item(1));
        QCOMPARE(image->PixmapItem()->pixmap().size(), QSize(60, 30));
        QVERIFY(!Editable(canvas.items->item(1, 1)));

        // A second call reuses the same item instead of adding one: the count stays 2, the pixmap
        // becomes 20 x 50 and the name becomes the file path.
        canvas.view->SetBackgroundImage(secondPath);
        QCOMPARE(canvas.ItemRows(), QStringList({"Scene|Scene", secondPath + "|Background image"}));
        QCOMPARE(canvas.view->Items().size(), 2);
        QCOMPARE(image->PixmapItem()->pixmap().size(), QSize(20, 50));
        QCOMPARE(image->Name(), secondPath);
        // After the reload the type cell is editable, and the item's name cell is still row 1's.
        QVERIFY(Editable(canvas.items->item(1, 1)));
        QCOMPARE(image->NameCell(), canvas.items->item(1, 0));
    }

    void editorsByKind()
    {
        Canvas canvas;
        canvas.view->AddText();
        canvas.PickInTable(1);
        auto* text = static_cast<CabItemText*>(canvas.Item(1));
        // A text item brings 14 rows; rows 5 and 6 are check boxes and row 7 is the colour editor,
        // so those three are left out of the loop below.
        QCOMPARE(canvas.properties->rowCount(), 14);
        QCOMPARE(canvas.VisibleFrames(), QStringList({"Text1"}));

        // Value cells for kinds 2, 3 and 4, with the value's text.
        for (int r : {0, 1, 2, 3, 4, 8, 9, 10, 11, 12, 13}) {
            QVERIFY2(canvas.properties->item(r, 1), qPrintable(QString::number(r)));
            QCOMPARE(canvas.properties->item(r, 1)->text(), text->Rows()[r]->ValueText());
            QVERIFY(!canvas.properties->cellWidget(r, 1));
        }
        // Grey headings, read-only cells.
        for (int r = 0; r < 14; ++r) {
            // Rows 2, 8 and 11 are grey headings; the value cells of rows 3, 8 and 11 are
            // read-only, but row 2's is editable.
            const bool heading = r == 2 || r == 8 || r == 11;
            QCOMPARE(canvas.properties->item(r, 0)->background().color() == QColor(200, 200, 200), heading);
            if (canvas.properties->item(r, 1)) {
                QCOMPARE(canvas.properties->item(r, 1)->background().color() == QColor(200, 200, 200), heading);
                QCOMPARE(Editable(canvas.properties->item(r, 1)), !(r == 3 || r == 8 || r == 11));
            }
        }

        // Check boxes store their state as 0 or 2 and apply it.
        auto* bold = qobject_cast<QCheckBox*>(canvas.properties->cellWidget(5, 1));
        QVERIFY(bold);
        QVERIFY(!bold->isChecked());
        // The state (2) is applied, and the applied font then sets the row to what it is.
        bold->setChecked(true);
        // Checking it makes the font bold and leaves the row holding true; unchecking brings back
        // normal weight and false.
        QCOMPARE(text->Rows()[5]->Value(), QVariant(true));
        QCOMPARE(text->TextItem()->font().weight(), int(QFont::Bold));
        bold->setChecked(false);
        QCOMPARE(text->Rows()[5]->Value(), QVariant(false));
        QCOMPARE(text->TextItem()->font().weight(), int(QFont::Normal));
        QVERIFY(qobject_cast<QCheckBox*>(canvas.properties->cellWidget(6, 1)));

        // The colour row: a line edit with the name and a button beside it.
        QWidget* colorEditor = canvas.properties->cellWidget(7, 1);
        QVERIFY(colorEditor);
        // The colour editor is a widget holding a line edit and a button with no text, placed to
        // the right of the edit.
        auto* line = colorEditor->findChild<QLineEdit*>();
        auto* button = colorEditor->findChild<QToolButton*>();
        QVERIFY(line && button);
        QCOMPARE(line->text(), text->Rows()[7]->ValueText());
        QVERIFY(button->text().isEmpty());
        QVERIFY(line->geometry().right() < button->geometry().left());
        line->setText("#00ff00");
        // editingFinished is what applies the colour: "#00ff00" becomes the text's default colour
        // (0, 255, 0).
        emit line->editingFinished();
        QCOMPARE(text->TextItem()->defaultTextColor(), QColor(0, 255, 0));

        // A bold font chosen elsewhere updates the row, not its check box, until rebuilt.
        canvas.Type(4, "22");
        QCOMPARE(text->TextItem()->font().pointSize(), 22);
        QCOMPARE(canvas.properties->item(8, 1)->text(), text->Rows()[8]->ValueText());

        // Showing another item replaces every editor: no check box is left over a value cell.
        canvas.view->AddNeedle();
        // Picking the needle rebuilds the table for its rows.
        canvas.PickInTable(2);
        // Deletions queued with deleteLater only run when posted events are processed, so flushing
        // them here lets findChildren count only the editors now alive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(canvas.properties->rowCount(), 14);
        QVERIFY(!canvas.properties->cellWidget(5, 1));
        QVERIFY(!canvas.properties->cellWidget(6, 1));
        // The needle has plain text cells where the text had check boxes: row 5 reads "80" and row
        // 7 is its blue colour editor.
        QCOMPARE(canvas.properties->item(5, 1)->text(), QString("80"));
        QVERIFY(canvas.properties->cellWidget(7, 1));
        QCOMPARE(canvas.properties->cellWidget(7, 1)->findChild<QLineEdit*>()->text(), QString("#0000ff"));
        QCOMPARE(canvas.properties->findChildren<QCheckBox*>().size(), 0);
    }

    void editorStates()
    {
        Canvas canvas;
        auto* probe = new RecordingItem(canvas.view);
        // onItemAdded is called directly, as the window's own additions would trigger it, so the
        // probe gets row 1 in the items table.
        canvas.view->onItemAdded(probe);
        canvas.PickInTable(1);
        for (int r : {0, 1, 2})
            QCOMPARE(canvas.properties->item(r, 1)->text(), probe->Rows()[r]->ValueText());
        // Row 4 was created with true, so its check box starts checked.
        auto* check = qobject_cast<QCheckBox*>(canvas.properties->cellWidget(4, 1));
        QVERIFY(check && check->isChecked());
        // Toggling off and on applies Qt check states 0 and 2, recorded as "4=0" and "4=2".
        check->setChecked(false);
        check->setChecked(true);
        auto* line = canvas.properties->cellWidget(3, 1)->findChild<QLineEdit*>();
        // QColor(1, 2, 3) is shown by its "#rrggbb" name.
        QCOMPARE(line->text(), QString("#010203"));
        // The line edit's text is applied as typed, here "teal".
        line->setText("teal");
        emit line->editingFinished();
        canvas.Type(0, "x");
        QCOMPARE(probe->applied, QStringList({"4=0", "4=2", "3=teal", "0=x"}));
        // Nothing turns the stored 2 back into a bool here, unlike the text item's bold row.
        QCOMPARE(probe->Rows()[4]->Value(), QVariant(2));
    }

    void pressOnItemsAndDrag()
    {
        Canvas canvas;
        QVERIFY(canvas.Show());
        canvas.view->AddNeedle();
        auto* needle = static_cast<CabItemNeedle*>(canvas.Item(1));
        // (25, 50) lies on the new needle's line and inside its frame.
        const QPointF onLine(25, 50);

        // The new needle's frame is visible and lies above it: the press finds the frame and
        // only hides the frames.
        canvas.Press(onLine);
        canvas.MoveTo(onLine + QPointF(15, 20));
        canvas.Release(onLine + QPointF(15, 20));
        QCOMPARE(canvas.VisibleFrames(), QStringList());
        QCOMPARE(needle->GraphicsItem()->pos(), QPointF(0, 0));
        QCOMPARE(canvas.properties->rowCount(), 0);

        // The frame is hidden now, so this press reaches the needle: it is selected in both tables
        // and the cursor becomes a closed hand.
        canvas.Press(onLine);
        QCOMPARE(canvas.VisibleFrames(), QStringList({"Nadel1"}));
        QCOMPARE(canvas.items->currentRow(), 1);
        QCOMPARE(canvas.PropertyText("Object Name"), QString("Nadel1"));
        QCOMPARE(canvas.Viewport()->cursor().shape(), Qt::ClosedHandCursor);
        // Two moves, and the position equals the whole offset from the press point, (15, 20), not
        // the sum of the steps; the frame and the Pos rows follow.
        canvas.MoveTo(onLine + QPointF(5, 8));
        canvas.MoveTo(onLine + QPointF(15, 20));
        QCOMPARE(needle->GraphicsItem()->pos(), QPointF(15, 20));
        QCOMPARE(needle->SelectionFrame()->pos(), QPointF(15, 20));
        QCOMPARE(canvas.PropertyText("Pos"), QString("15, 20"));
        QCOMPARE(canvas.PropertyText("Pos X"), QString("15"));
        QCOMPARE(canvas.PropertyText("Pos Y"), QString("20"));
        canvas.Release(onLine + QPointF(15, 20));
        // The release ends the drag and brings back the arrow cursor.
        QCOMPARE(canvas.Viewport()->cursor().shape(), Qt::ArrowCursor);

        // After the release moves drag nothing.
        canvas.MoveTo(onLine + QPointF(100, 100));
        // After the release a move changes nothing.
        QCOMPARE(needle->GraphicsItem()->pos(), QPointF(15, 20));

        // Typed positions move it too; the rows stay whole numbers.
        canvas.Type(canvas.PropertyRow("Pos X"), "40");
        QCOMPARE(needle->GraphicsItem()->pos(), QPointF(40, 20));
        QCOMPARE(needle->SelectionFrame()->pos(), QPointF(40, 20));
    }

    void dragOfTheBackgroundImage()
    {
        Canvas canvas;
        QVERIFY(canvas.Show());
        canvas.view->SetBackgroundImage(panelPath);
        auto* image = canvas.Item(1);
        // (300, 300) is well outside the 60 x 30 image.
        canvas.Press(QPointF(300, 300)); // empty canvas: hides nothing, picks nothing
        QCOMPARE(canvas.VisibleFrames(), QStringList({"Background"}));
        // As with the needle, the first press on the visible frame only hides it.
        canvas.Press(QPointF(30, 15)); // inside its own visible frame
        canvas.Release(QPointF(30, 15));
        QCOMPARE(canvas.VisibleFrames(), QStringList());
        canvas.Press(QPointF(30, 15));
        QCOMPARE(canvas.VisibleFrames(), QStringList({"Background"}));
        // Dragging from (30, 15) to (45, 35) moves the image by (15, 20); its Pos rows still read
        // 0 afterwards.
        canvas.MoveTo(QPointF(45, 35));
        canvas.Release(QPointF(45, 35));
        QCOMPARE(image->GraphicsItem()->pos(), QPointF(15, 20));
        QCOMPARE(canvas.PropertyText("Pos X"), QString("0"));
        QCOMPARE(canvas.PropertyText("Pos Y"), QString("0"));
    }

    void pressesThatDoNothing()
    {
        Canvas canvas;
        QVERIFY(canvas.Show());
        canvas.view->AddNeedle();
        canvas.view->AddText();
        canvas.PickInTable(1);
        auto* needle = canvas.Item(1);
        const QStringList shown = canvas.PropertyNames();

        // A right press on the needle.
        canvas.Press(QPointF(25, 50), Qt::RightButton);
        canvas.MoveTo(QPointF(60, 90));
        QTest::mouseRelease(canvas.Viewport(), Qt::RightButton, Qt::NoModifier, canvas.At(QPointF(60, 90)));
        QCOMPARE(canvas.VisibleFrames(), QStringList({"Nadel1"}));
        QCOMPARE(needle->GraphicsItem()->pos(), QPointF(0, 0));

        // A left press on empty canvas, then a move.
        canvas.Press(QPointF(500, 500));
        canvas.MoveTo(QPointF(520, 540));
        canvas.Release(QPointF(520, 540));
        QCOMPARE(canvas.VisibleFrames(), QStringList({"Nadel1"}));
        QCOMPARE(canvas.PropertyNames(), shown);
        for (const CabWindowItem* item : canvas.view->Items())
            if (item->GraphicsItem())
                QCOMPARE(item->GraphicsItem()->pos(), QPointF(0, 0));
    }

    // The needle's colour in a rendering of the canvas, before and after the colour pick.
    void colorPick()
    {
        // Created before the Canvas, so every colour dialog the window opens is answered by the
        // script.
        ScriptedDialogs dialogs;
        Canvas canvas;
        QVERIFY(canvas.Show());
        canvas.view->AddNeedle();
        canvas.PickInTable(1);
        auto* needle = static_cast<CabItemNeedle*>(canvas.Item(1));
        const QPoint probe = canvas.At(QPointF(25, 50));
        // The needle draws blue (0, 0, 255) at the probe point before any pick.
        COMPARE_PIXEL(canvas.Viewport()->grab().toImage(), probe, QColor(0, 0, 255));

        QWidget* editor = canvas.properties->cellWidget(7, 1);
        auto* line = editor->findChild<QLineEdit*>();
        auto* button = editor->findChild<QToolButton*>();

        // Cancelled: nothing changes.
        dialogs.AnswerColor(QColor());
        button->click();
        QCOMPARE(line->text(), QString("#0000ff"));
        QCOMPARE(needle->LineItem()->pen().color(), QColor(0, 0, 255));

        // While the dialog is open the line edit does not finish an edit.
        int finished = 0;
        connect(line, &QLineEdit::editingFinished, this, [&finished]() { ++finished; });
        // editingFinished is emitted while the dialog is open, and the counter stays 0, so the
        // line edit's signals are blocked for that time and released afterwards.
        dialogs.WhileOpen([line]() { emit line->editingFinished(); });
        dialogs.AnswerColor(QColor(255, 0, 0));
        button->click();
        QCOMPARE(finished, 0);
        QVERIFY(!line->signalsBlocked());
        // The dialog is recorded with its kind, its caption, the window as parent and the current
        // blue as the starting colour.
        QCOMPARE(dialogs.Last().kind, QString("color"));
        QCOMPARE(dialogs.Last().caption, QString("Select Color"));
        QCOMPARE(dialogs.Last().parent.data(), static_cast<QWidget*>(canvas.view));
        QCOMPARE(dialogs.Last().initialColor, QColor(0, 0, 255));
        QCOMPARE(line->text(), QString("#ff0000"));
        QCOMPARE(needle->Rows()[7]->ValueText(), QString("#ff0000"));
        // Choosing red changes the line edit, the row and the pen colour, while the pen width
        // stays 3; the rendering turns red at the probe point.
        QCOMPARE(needle->LineItem()->pen().width(), 3);
        COMPARE_PIXEL(canvas.Viewport()->grab().toImage(), probe, QColor(255, 0, 0));
    }

    void fileDialogOfTheFilenameRow()
    {
        // Every file dialog the window opens is recorded and answered by this script; without an
        // answer it counts as cancelled.
        ScriptedFileDialogs dialogs;
        Canvas canvas;
        canvas.view->SetBackgroundImage(panelPath);
        auto* image = static_cast<CabItemBackgroundImage*>(canvas.Item(1));
        canvas.PickInTable(1);
        const int file = canvas.PropertyRow("Filename");
        QCOMPARE(file, 1);

        // Cancelled: nothing changes.
        emit canvas.properties->cellClicked(file, 1);
        QCOMPARE(dialogs.Questions(),
                 QStringList{"open|Editor - Bild importieren|" + dir.path() + "|Image Files (*.png *.jpg *.bmp)"});
        QCOMPARE(dialogs.Parents().last(), static_cast<QWidget*>(canvas.view));
        QCOMPARE(image->PixmapItem()->pixmap().size(), QSize(60, 30));
        QCOMPARE(canvas.PropertyText("Filename"), panelPath);

        // A click on the row's name opens it as well; the chosen file shows at once.
        canvas.Type(canvas.PropertyRow("Size Width"), "120");
        QCOMPARE(image->PixmapItem()->pixmap().size(), QSize(120, 60));
        image->GraphicsItem()->setPos(9, 9);
        dialogs.Answer(secondPath);
        // A click on the name column opens the dialog too; the new file replaces the pixmap at its
        // own 20 x 50, puts the item back at (0, 0) and refreshes the rows.
        emit canvas.properties->cellClicked(file, 0);
        QCOMPARE(image->PixmapItem()->pixmap().size(), QSize(20, 50));
        QCOMPARE(image->GraphicsItem()->pos(), QPointF(0, 0));
        QCOMPARE(image->FileName(), secondPath);
        QCOMPARE(canvas.PropertyText("Filename"), secondPath);
        QCOMPARE(canvas.PropertyText("Size Width"), QString("20"));
        QCOMPARE(canvas.PropertyText("Size Height"), QString("50"));
        // The row's value cell is the cell now in the table, not one from before the reload.
        QCOMPARE(image->Rows()[1]->ValueCell(), canvas.properties->item(file, 1));

        // The next dialog starts in the new image's folder.
        emit canvas.properties->cellClicked(file, 1);
        // The second question starts in "more", the folder of the image just chosen.
        QCOMPARE(dialogs.Questions().last().section('|', 2, 2), dir.filePath("more"));

        // Other rows open nothing.
        emit canvas.properties->cellClicked(0, 1);
        emit canvas.properties->cellClicked(2, 0);
        QCOMPARE(dialogs.Questions().size(), 3);
    }

    void fontDialogOfTheFontRow()
    {
        ScriptedDialogs dialogs;
        Canvas canvas;
        canvas.view->AddText();
        canvas.PickInTable(1);
        auto* text = static_cast<CabItemText*>(canvas.Item(1));
        const QFont before = text->TextItem()->font();

        // Row 2 is the font row, and a click on its name cell opens a font dialog with the current
        // font, an empty caption and the window as parent; with no answer the font stays.
        emit canvas.properties->cellClicked(2, 0);
        QCOMPARE(dialogs.Last().kind, QString("font"));
        QCOMPARE(dialogs.Last().initialFont, before);
        QCOMPARE(dialogs.Last().caption, QString());
        QCOMPARE(dialogs.Last().parent.data(), static_cast<QWidget*>(canvas.view));
        QCOMPARE(text->TextItem()->font(), before);

        QFont chosen = before;
        chosen.setPointSize(26);
        chosen.setWeight(QFont::Bold);
        // A bold 26-point answer sets the font, the "Font Size" row, the "Font" row as
        // QFont::toString and the bold row's value.
        dialogs.AnswerFont(chosen);
        emit canvas.properties->cellClicked(2, 1);
        QCOMPARE(text->TextItem()->font(), chosen);
        QCOMPARE(canvas.PropertyText("Font Size"), QString("26"));
        QCOMPARE(canvas.PropertyText("Font"), chosen.toString());
        QCOMPARE(text->Rows()[5]->Value(), QVariant(true));
        // The check box shows the old state until the table is rebuilt.
        QVERIFY(!qobject_cast<QCheckBox*>(canvas.properties->cellWidget(5, 1))->isChecked());
        // Picking the item again rebuilds the editors, and only then does the check box show bold.
        canvas.PickInTable(1);
        QVERIFY(qobject_cast<QCheckBox*>(canvas.properties->cellWidget(5, 1))->isChecked());
        // The frame is resized to the text's new bounding rect.
        QCOMPARE(text->SelectionFrame()->rect(), text->TextItem()->boundingRect());
    }

    // The rows of an item shown earlier must not write into cells the table has deleted
    // since (run in the sanitizer build).
    void rowsForgetDeletedCells()
    {
        Canvas canvas;
        canvas.view->SetBackgroundImage(panelPath);
        canvas.view->AddText();
        canvas.PickInTable(1); // the image's rows
        canvas.PickInTable(2); // the text's rows replace them
        // The image's rows are updated in the model, giving width 20, but its Size Width cell was
        // deleted when the text's rows were shown, so the row holds no cell.
        canvas.view->SetBackgroundImage(secondPath);
        auto* image = canvas.Item(1);
        QCOMPARE(ValueText(image, "Size Width"), QString("20"));
        QVERIFY(!image->Rows()[2]->ValueCell());
        // The text's rows are untouched.
        QCOMPARE(canvas.PropertyText("Text"), QString("Text"));
        QCOMPARE(canvas.PropertyText("Object Name"), QString("Text1"));

        // A current row moved by keyboard: the file dialog's new cell takes the place of a
        // text row's cell, which that row must forget.
        ScriptedFileDialogs dialogs;
        // setCurrentCell alone emits no click, so the current item is the image while the table
        // still shows the text's rows.
        canvas.items->setCurrentCell(1, 0);
        dialogs.Answer(panelPath);
        // The file dialog runs for the current image and rebuilds its rows, giving width 60; the
        // new cell at (1, 1) must not be the one the text's row 1 still points to.
        emit canvas.properties->cellClicked(1, 1);
        QCOMPARE(ValueText(image, "Size Width"), QString("60"));
        CabWindowItem* text = canvas.Item(2);
        QVERIFY(text->Rows()[1]->ValueCell() != canvas.properties->item(1, 1));
        canvas.items->setCurrentCell(2, 0);
        // With the text current again, the typed value reaches its text item.
        canvas.Type(1, "Bremse");
        QCOMPARE(static_cast<CabItemText*>(text)->TextItem()->toPlainText(), QString("Bremse"));
    }

    void outOfRange()
    {
        Canvas canvas;
        canvas.view->AddNeedle();
        canvas.PickInTable(1);
        const QStringList rows = canvas.PropertyNames();
        ScriptedDialogs dialogs;
        ScriptedFileDialogs files;
        // The items table has only rows 0 and 1, so row 7, row -1, rows 99 and -5, a change in a
        // name column and a click with no current item all fall outside what the handlers act on.
        canvas.view->onCabItemsClicked(7, 0);
        canvas.view->onCabItemsClicked(-1, 0);
        canvas.view->onPropertyItemChanged(99, 1);
        canvas.view->onPropertyItemChanged(-1, 1);
        canvas.view->onPropertyItemChanged(0, 0);
        canvas.view->onPropertyItemsClicked(99, 0);
        canvas.view->onPropertyItemsClicked(-5, 1);
        canvas.items->setCurrentCell(-1, -1);
        canvas.view->onPropertyItemsClicked(1, 1);
        canvas.view->onPropertyItemChanged(0, 1);
        // None of those calls rebuilt the table, renamed an item or opened a dialog.
        QCOMPARE(canvas.PropertyNames(), rows);
        QCOMPARE(canvas.Item(1)->Name(), QString("Nadel1"));
        QVERIFY(dialogs.Calls().isEmpty());
        QVERIFY(files.Questions().isEmpty());
    }

    void sceneOfNoSize_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        // The cases are zero, negative, and not a number together with a very large value.
        QTest::newRow("zero") << "0" << "0";
        QTest::newRow("negative") << "-300" << "-1";
        QTest::newRow("text") << "abc" << "1e9";
    }

    void sceneOfNoSize()
    {
        QFETCH(QString, width);
        QFETCH(QString, height);
        Canvas canvas;
        QVERIFY(canvas.Show());
        canvas.view->AddNeedle();
        canvas.PickInTable(0);
        // Rows 2 and 3 of the Scene are Size Width and Size Height, from the order checked in
        // newCanvas.
        canvas.Type(2, width);
        canvas.Type(3, height);
        // Whatever the scene ends up with, the composite row matches its actual width and height.
        QCOMPARE(canvas.PropertyText("Size"),
                 QString("%1, %2").arg(canvas.view->scene()->width()).arg(canvas.view->scene()->height()));
        // Rendering and a drag must still run with such a scene; the test checks only the grab and
        // that nothing stops the run.
        QVERIFY(!canvas.host.grab().isNull());
        canvas.Press(QPointF(25, 50));
        canvas.MoveTo(QPointF(40, 60));
        canvas.Release(QPointF(40, 60));
    }

    void hundredsOfItems()
    {
        Canvas canvas;
        for (int i = 0; i < 300; ++i) {
            canvas.view->AddNeedle();
            canvas.view->AddText();
        }
        // 300 needles plus 300 texts plus the Scene make 601 rows; the rows alternate, so Nadel k
        // is row 2k - 1 and Text k is row 2k, putting 300 at rows 599 and 600.
        QCOMPARE(canvas.items->rowCount(), 601);
        QCOMPARE(canvas.items->item(599, 0)->text(), QString("Nadel300"));
        QCOMPARE(canvas.items->item(600, 0)->text(), QString("Text300"));
        QCOMPARE(canvas.VisibleFrames(), QStringList({"Text300"}));
        // 1200 scene items is two for each of the 600 items: the drawn item and its frame.
        QCOMPARE(canvas.view->scene()->items().size(), 1200);
    }

    void closing()
    {
        Canvas canvas;
        // The spy records the close signal and its argument.
        QSignalSpy closed(canvas.view, &CabWindow::sigCloseSubWindow);
        QPointer<CabWindow> view(canvas.view);
        canvas.view->AddNeedle();
        // close succeeds, and the signal is sent once with the window itself.
        QVERIFY(canvas.view->close());
        QCOMPARE(closed.size(), 1);
        QCOMPARE(closed[0][0].value<CabWindow*>(), view.data());
        // Because the window deletes itself on close, the delete is queued; flushing it destroys
        // the window, which the QPointer sees.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(view.isNull());
        // The tables outlive it and lead nowhere now.
        emit canvas.items->cellClicked(0, 0);
        emit canvas.properties->cellChanged(0, 1);
    }
};

LOKARION_TEST_MAIN(TestCabWindow)
#include "tst_CabWindow.moc"
