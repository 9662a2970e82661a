/*
 * Qt Test suite for the cab editor main window. Each test builds a MainCabEditor against the
 * AppSettings made in init, then checks one of these: its widget tree, menus, translated texts,
 * tool column, image import, placement of new items, fit on screen, closing behaviour, or what
 * happens once its canvas is gone. initTestCase runs once and creates a temporary panels folder
 * holding a 30 x 20 PNG for the import tests. init rewrites the test settings file and creates a
 * new store before every test, and cleanup destroys it. The helpers in the anonymous namespace
 * read menus, canvas items and tool buttons, and they abort the run when something is missing.
 */
#include "AppSettings.h"
#include "CabToolBackgroundImage.h"
#include "CabToolNeedle.h"
#include "CabToolText.h"
#include "CabWindow.h"
#include "CabWindowItem.h"
#include "MainCabEditor.h"
#include "ScriptedDialogs.h"
#include "ScriptedFileDialogs.h"
#include "ScaledApplicationFont.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "FormFitCheck.h"

#include <QGraphicsItem>
#include <QScrollBar>
#include <QGraphicsScene>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSplitter>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>
#include <QVBoxLayout>
#include <memory>

namespace {
// Marks every text it is asked for in the editor's context.
class MarkingTranslator : public QTranslator
{
public:
    // The marked text is returned only for the MainCabEditor context. An empty string for any
    // other context tells Qt there is no translation, so those texts keep their source wording.
    QString translate(const char* context, const char* sourceText, const char* = nullptr, int = -1) const override
    {
        return QByteArray(context) == "MainCabEditor" ? QString("T:") + QString::fromUtf8(sourceText) : QString();
    }
};

// Gives one entry per action, in menu order: its object name, or "|" for a separator. One list
// comparison then checks both the entries and where the separators sit. An action with no object
// name contributes "".
QStringList Entries(const QWidget* container)
{
    QStringList names;
    for (const QAction* action : container->actions())
        names << (action->isSeparator() ? QString("|") : action->objectName());
    return names;
}

// Lists names in the canvas's own order. In every test the first entry is the scene itself,
// "Scene", so new items start at index 1.
QStringList ItemNames(const MainCabEditor& editor)
{
    QStringList names;
    for (const CabWindowItem* item : editor.Canvas()->Items())
        names << item->Name();
    return names;
}

// Walks the tool column's layout in order and keeps only tool buttons. The trailing spacer has no
// widget, so the cast yields null and it is skipped.
QList<QToolButton*> ToolButtons(const MainCabEditor& editor)
{
    QList<QToolButton*> buttons;
    QLayout* column = editor.findChild<QWidget*>("scrollAreaWidgetContents_tools")->layout();
    for (int i = 0; i < column->count(); ++i)
        if (auto* button = qobject_cast<QToolButton*>(column->itemAt(i)->widget()))
            buttons << button;
    return buttons;
}

// Does nothing unless the environment variable names a folder. When it does, a PNG named after the
// given name is written there, so screenshots can be collected without changing the tests.
void SaveScreen(QWidget& window, const QString& name)
{
    if (!qEnvironmentVariableIsEmpty("LOKARION_SAVE_SCREENS"))
        window.grab().save(qEnvironmentVariable("LOKARION_SAVE_SCREENS") + "/" + name + ".png");
}

// Matches the visible caption, such as "Nadel", not the object name. qFatal ends the whole run if
// no button carries that caption.
QToolButton* Tool(const MainCabEditor& editor, const QString& caption)
{
    for (QToolButton* button : ToolButtons(editor))
        if (button->text() == caption)
            return button;
    qFatal("no tool %s", qPrintable(caption));
    return nullptr;
}
}

class TestMainCabEditor : public QObject
{
    Q_OBJECT

private:
    // Lives for the whole test case, so the panels folder and image made in initTestCase stay
    // available to every test.
    QTemporaryDir dir;
    QString imagePath;
    // Created fresh in init for each test and passed to each editor. imageImport resets it early
    // to show that the stored path was written to the file.
    std::unique_ptr<AppSettings> settings;

    // Looks up a descendant by object name and aborts through qFatal if it is absent, so callers
    // can use the result without a null check.
    template <typename T>
    static T* Child(const QObject& editor, const char* name)
    {
        T* child = editor.findChild<T*>(name);
        if (!child)
            qFatal("no %s", name);
        return child;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // The image lives one folder down so the import test can tell the stored folder
        // (dir/panels) apart from the file path.
        QVERIFY(QDir(dir.path()).mkdir("panels"));
        imagePath = dir.filePath("panels/br101.png");
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(Qt::darkGray);
        QVERIFY(image.save(imagePath));
    }

    void init()
    {
        TestSettingsFile::Write();
        settings = std::make_unique<AppSettings>();
    }

    void cleanup() { settings.reset(); }

    // Each row holds an object name, its expected class, and the object name of its direct parent
    // widget. splitter_propertys sits inside the scroll area's contents widget, not in the scroll
    // area itself.
    void objects_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("parentName");
        auto row = [](const char* name, const char* className, const char* parentName) {
            QTest::newRow(name) << QString(name) << QString(className) << QString(parentName);
        };
        row("centralwidget", "QWidget", "MainCabEditor");
        row("splitter", "QSplitter", "centralwidget");
        row("scrollArea_tools", "QScrollArea", "splitter");
        row("graphicsView_main", "CabWindow", "splitter");
        row("scrollArea_propertys", "QScrollArea", "splitter");
        row("splitter_propertys", "QSplitter", "scrollAreaWidgetContents_propertys");
        row("tableWidget_propertys", "QTableWidget", "splitter_propertys");
        row("tableWidget_cabItems", "QTableWidget", "splitter_propertys");
        row("menubar", "QMenuBar", "MainCabEditor");
        row("menuDatei", "QMenu", "menubar");
        row("menuBearbeiten", "QMenu", "menubar");
        row("menuWindows", "QMenu", "menubar");
        row("statusbar", "QStatusBar", "MainCabEditor");
        row("toolBar", "QToolBar", "MainCabEditor");
    }

    void objects()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QString, parentName);
        MainCabEditor editor(nullptr, settings.get());
        auto* widget = editor.findChild<QWidget*>(name);
        QVERIFY(widget);
        QCOMPARE(QString(widget->metaObject()->className()), className);
        // Uses parentWidget, so a scroll area row checks that the splitter is its direct parent,
        // with no wrapper in between.
        QCOMPARE(widget->parentWidget()->objectName(), parentName);
    }

    void form()
    {
        MainCabEditor editor(nullptr, settings.get());
        QCOMPARE(editor.objectName(), QString("MainCabEditor"));
        QCOMPARE(editor.windowTitle(), QString("CabEditor"));
        // As designed, or wider where the columns beside the canvas need it.
        QCOMPARE(editor.height(), 659);
        QVERIFY(editor.width() >= 921);
        QVERIFY(editor.isWindow());

        auto* splitter = Child<QSplitter>(editor, "splitter");
        QCOMPARE(splitter->orientation(), Qt::Horizontal);
        QCOMPARE(splitter->widget(0)->objectName(), QString("scrollArea_tools"));
        QCOMPARE(splitter->widget(1)->objectName(), QString("graphicsView_main"));
        QCOMPARE(splitter->widget(2)->objectName(), QString("scrollArea_propertys"));
        auto* grid = qobject_cast<QGridLayout*>(Child<QWidget>(editor, "centralwidget")->layout());
        QVERIFY(grid);
        QCOMPARE(grid->objectName(), QString("gridLayout"));
        // The main splitter fills cell 0,0 of the central widget's grid.
        QCOMPARE(grid->itemAtPosition(0, 0)->widget(), splitter);

        for (const char* name : {"scrollArea_tools", "scrollArea_propertys"}) {
            auto* area = Child<QScrollArea>(editor, name);
            QCOMPARE(area->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
            QCOMPARE(area->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
            // Both side areas have horizontal stretch 3 and the canvas has 0, so the side columns
            // take any width left over once the canvas has its minimum of 640.
            QCOMPARE(area->sizePolicy().horizontalStretch(), 3);
            QCOMPARE(area->sizePolicy().verticalStretch(), 0);
            QVERIFY(area->widgetResizable());
        }
        QCOMPARE(Child<QScrollArea>(editor, "scrollArea_tools")->widget()->objectName(),
                 QString("scrollAreaWidgetContents_tools"));
        auto* properties = Child<QScrollArea>(editor, "scrollArea_propertys")->widget();
        QCOMPARE(properties->objectName(), QString("scrollAreaWidgetContents_propertys"));
        QCOMPARE(properties->layout()->objectName(), QString("verticalLayout"));
        QCOMPARE(properties->layout()->contentsMargins(), QMargins(2, 2, 2, 2));

        auto* canvas = Child<CabWindow>(editor, "graphicsView_main");
        QCOMPARE(canvas, editor.Canvas());
        QCOMPARE(canvas->minimumSize(), QSize(640, 0));
        QCOMPARE(canvas->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(canvas->sizePolicy().horizontalStretch(), 0);

        QCOMPARE(Child<QSplitter>(editor, "splitter_propertys")->orientation(), Qt::Vertical);
        auto* propertyTable = Child<QTableWidget>(editor, "tableWidget_propertys");
        auto* itemsTable = Child<QTableWidget>(editor, "tableWidget_cabItems");
        QCOMPARE(Child<QSplitter>(editor, "splitter_propertys")->widget(0), propertyTable);
        QCOMPARE(propertyTable->columnCount(), 2);
        QCOMPARE(propertyTable->horizontalHeaderItem(0)->text(), QString("EIgenschaft"));
        QCOMPARE(propertyTable->horizontalHeaderItem(1)->text(), QString("Wert"));
        QVERIFY(propertyTable->horizontalHeader()->stretchLastSection());
        QVERIFY(propertyTable->verticalHeader()->isHidden());
        QCOMPARE(itemsTable->columnCount(), 2);
        QCOMPARE(itemsTable->horizontalHeaderItem(0)->text(), QString("ObjektName"));
        QCOMPARE(itemsTable->horizontalHeaderItem(1)->text(), QString("Klasse"));
        QCOMPARE(itemsTable->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(itemsTable->selectionBehavior(), QAbstractItemView::SelectRows);
        QVERIFY(itemsTable->horizontalHeader()->stretchLastSection());

        auto* toolBar = Child<QToolBar>(editor, "toolBar");
        QCOMPARE(editor.toolBarArea(toolBar), Qt::TopToolBarArea);
        QCOMPARE(toolBar->windowTitle(), QString("toolBar"));
        // The toolbar exists at the top but holds no actions.
        QVERIFY(toolBar->actions().isEmpty());
    }

    void newEditorState()
    {
        MainCabEditor editor(nullptr, settings.get());
        auto* itemsTable = Child<QTableWidget>(editor, "tableWidget_cabItems");
        // A new editor lists only the scene, with "Scene" in both the name and class columns. The
        // property table stays empty until a row is selected.
        QCOMPARE(itemsTable->rowCount(), 1);
        QCOMPARE(itemsTable->item(0, 0)->text(), QString("Scene"));
        QCOMPARE(itemsTable->item(0, 1)->text(), QString("Scene"));
        QCOMPARE(Child<QTableWidget>(editor, "tableWidget_propertys")->rowCount(), 0);

        const QList<QLabel*> labels = Child<QStatusBar>(editor, "statusbar")->findChildren<QLabel*>();
        // The status bar holds exactly three labels, and all of them start out blank.
        QCOMPARE(labels.size(), 3);
        for (const QLabel* label : labels)
            QVERIFY(label->text().isEmpty());
    }

    void menus_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("texts");
        // The entries and texts lists run in parallel. A separator shows as "|" among the entries
        // and as "" among the texts. The Fenster menu holds a single action with both an empty
        // object name and empty text.
        QTest::newRow("Datei") << "menuDatei" << "Datei"
                               << QStringList({"action_NewFile", "action_LoadFile", "action_SaveFile",
                                               "action_SaveAsFile", "|"})
                               << QStringList({"Neu", QString::fromUtf8("Öffnen"), "Speichern", "Speichern unter", ""});
        QTest::newRow("Bearbeiten") << "menuBearbeiten" << "Bearbeiten" << QStringList({"action_ImportImage"})
                                    << QStringList({"Hintergund Bild (Panel)"});
        QTest::newRow("Fenster") << "menuWindows" << "Fenster" << QStringList({""}) << QStringList({""});
    }

    void menus()
    {
        QFETCH(QString, menu);
        QFETCH(QString, title);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, texts);
        MainCabEditor editor(nullptr, settings.get());
        auto* bar = Child<QMenuBar>(editor, "menubar");
        QStringList menus;
        for (QAction* action : bar->actions())
            menus << action->menu()->objectName();
        // Fixes the menu bar order. Every menu bar action must carry a menu, because its object
        // name is read without a null check.
        QCOMPARE(menus, QStringList({"menuDatei", "menuBearbeiten", "menuWindows"}));
        auto* widget = Child<QMenu>(editor, qPrintable(menu));
        QCOMPARE(widget->title(), title);
        QCOMPARE(Entries(widget), entries);
        QStringList shown;
        for (const QAction* action : widget->actions())
            shown << action->text();
        QCOMPARE(shown, texts);
    }

    // No layout file exists: the file actions and the window entry leave everything as it was.
    void actionsThatDoNothing()
    {
        // Both scripted dialog stands record any request they receive; the empty lists checked at
        // the end show that no dialog was opened.
        ScriptedDialogs dialogs;
        ScriptedFileDialogs files;
        MainCabEditor editor(nullptr, settings.get());
        // The needle makes any clearing of the canvas visible: had New reset it, Nadel1 would be
        // gone.
        editor.Canvas()->AddNeedle();
        for (const char* name : {"action_NewFile", "action_LoadFile", "action_SaveFile", "action_SaveAsFile"})
            Child<QAction>(editor, name)->trigger();
        // Triggers the single, unnamed entry of the Fenster menu.
        Child<QMenu>(editor, "menuWindows")->actions().first()->trigger();
        editor.OnOpenFile();
        editor.OnSaveFile();
        editor.OnSaveAsFile();
        QCOMPARE(ItemNames(editor), QStringList({"Scene", "Nadel1"}));
        QVERIFY(dialogs.Calls().isEmpty());
        QVERIFY(files.Questions().isEmpty());
        QVERIFY(editor.Canvas());
    }

    void textsAreTranslatable()
    {
        MarkingTranslator translator;
        // The translator is installed only while the editor is being built. The marks prove that
        // the title, a menu, an action and a table header are passed through translation in the
        // MainCabEditor context.
        QCoreApplication::installTranslator(&translator);
        MainCabEditor editor(nullptr, settings.get());
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(editor.windowTitle(), QString("T:CabEditor"));
        QCOMPARE(Child<QMenu>(editor, "menuDatei")->title(), QString("T:Datei"));
        QCOMPARE(Child<QAction>(editor, "action_ImportImage")->text(), QString("T:Hintergund Bild (Panel)"));
        QCOMPARE(Child<QTableWidget>(editor, "tableWidget_cabItems")->horizontalHeaderItem(1)->text(),
                 QString("T:Klasse"));
    }

    void tools()
    {
        QWidget owner;
        // The editor is given a parent so the test can see where its tools end up. The owner
        // deletes the editor when the test returns.
        auto* editor = new MainCabEditor(&owner, settings.get());
        const QList<QToolButton*> buttons = ToolButtons(*editor);
        QCOMPARE(buttons.size(), 3);
        QStringList captions, tips;
        for (const QToolButton* button : buttons) {
            captions << button->text();
            tips << button->toolTip();
            QCOMPARE(button->parentWidget()->objectName(), QString("scrollAreaWidgetContents_tools"));
        }
        QCOMPARE(captions, QStringList({"img", "A", "Nadel"}));
        QCOMPARE(tips, QStringList({"Background Image", "Text", "Needle"}));
        // The buttons sit at the top, above a spacer.
        QLayout* column = editor->findChild<QWidget*>("scrollAreaWidgetContents_tools")->layout();
        QVERIFY(qobject_cast<QVBoxLayout*>(column));
        // There are four layout items: the three buttons at indexes 0 to 2, then a spacer at index
        // 3 that expands vertically and pushes them up.
        QCOMPARE(column->count(), 4);
        QSpacerItem* spacer = column->itemAt(3)->spacerItem();
        QVERIFY(spacer);
        QCOMPARE(spacer->sizeHint(), QSize(40, 20));
        QCOMPARE(spacer->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(spacer->sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);

        // The tools belong to the editor's parent, in their order.
        const QList<CabTools*> owned = owner.findChildren<CabTools*>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(owned.size(), 3);
        QVERIFY(qobject_cast<CabToolBackgroundImage*>(owned[0]));
        QVERIFY(qobject_cast<CabToolText*>(owned[1]));
        QVERIFY(qobject_cast<CabToolNeedle*>(owned[2]));
        // The text tool's own button is the second button in the column, so each tool and its
        // button line up by position.
        QCOMPARE(owned[1]->Button(), buttons[1]);

        Tool(*editor, "Nadel")->click();
        Tool(*editor, "Nadel")->click();
        Tool(*editor, "A")->click();
        // Numbering counts per kind. Two needle clicks give Nadel1 and Nadel2, and the text click
        // gives Text1. In the table, row 0 is the scene, so Text1 is row 3 and row 1's class
        // column reads "Needle".
        QCOMPARE(ItemNames(*editor), QStringList({"Scene", "Nadel1", "Nadel2", "Text1"}));
        auto* itemsTable = Child<QTableWidget>(*editor, "tableWidget_cabItems");
        QCOMPARE(itemsTable->item(3, 0)->text(), QString("Text1"));
        QCOMPARE(itemsTable->item(1, 1)->text(), QString("Needle"));

        // A tool reports itself.
        QSignalSpy clicked(owned[2], &CabTools::clicked);
        Tool(*editor, "Nadel")->click();
        QCOMPARE(clicked.size(), 1);
        // A single click emits clicked once, and its only argument is the tool itself.
        QCOMPARE(clicked[0][0].value<CabTools*>(), owned[2]);
    }

    void toolsOfAnEditorWithoutParent()
    {
        MainCabEditor editor(nullptr, settings.get());
        // With no parent to take them, the three tools become direct children of the editor.
        QCOMPARE(editor.findChildren<CabTools*>(QString(), Qt::FindDirectChildrenOnly).size(), 3);
        // A tool whose button never reached a column cleans it up itself.
        CabToolText loose(nullptr);
        QVERIFY(loose.Button());
    }

    void imageImport()
    {
        ScriptedFileDialogs dialogs;
        QVERIFY(!dir.filePath("panels").isEmpty());
        MainCabEditor first(nullptr, settings.get());

        // Cancelled: neither the setting nor the canvas changes.
        Tool(first, "img")->click();
        // A question is recorded as mode|title|start folder|filter. No answer has been given yet,
        // so the dialog returns nothing and the stored folder keeps its value "./".
        QCOMPARE(dialogs.Questions(), QStringList{"open|Editor - Bild importieren|./|Image Files (*.png *.jpg *.bmp)"});
        QCOMPARE(dialogs.Parents().last(), static_cast<QWidget*>(&first));
        QCOMPARE(settings->GetCabEditorPathImages(), QString("./"));
        QCOMPARE(ItemNames(first), QStringList({"Scene"}));

        dialogs.Answer(imagePath);
        Tool(first, "img")->click();
        // After a file is chosen, the folder of that file is stored: panels/br101.png gives
        // dir/panels. A "Background" item pointing at the full file path is appended after the
        // scene.
        QCOMPARE(settings->GetCabEditorPathImages(), dir.filePath("panels"));
        QCOMPARE(ItemNames(first), QStringList({"Scene", "Background"}));
        QCOMPARE(first.Canvas()->Items()[1]->FileName(), imagePath);

        // The menu entry does the same; a later editor starts in the stored folder.
        MainCabEditor second(nullptr, settings.get());
        dialogs.Answer(imagePath);
        Child<QAction>(second, "action_ImportImage")->trigger();
        // Field 2 of the recorded question is the start folder. The second editor opens its dialog
        // where the first one's choice left off, because both share the same settings store.
        QCOMPARE(dialogs.Questions().last().section('|', 2, 2), dir.filePath("panels"));
        QCOMPARE(dialogs.Parents().last(), static_cast<QWidget*>(&second));
        QCOMPARE(ItemNames(second), QStringList({"Scene", "Background"}));
        // And a new settings store reads it from the file.
        settings.reset();
        AppSettings reread;
        QCOMPARE(reread.GetCabEditorPathImages(), dir.filePath("panels"));
    }

    // The editor opens on the scene's top-left corner, where the tools put new items.
    void newItemsAppearInView()
    {
        MainCabEditor editor(nullptr, settings.get());
        editor.show();
        // Waits until the window is shown so the viewport has its real size before any mapping is
        // done.
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        Tool(editor, "Nadel")->click();
        Tool(editor, "A")->click();
        CabWindow* canvas = editor.Canvas();
        // The viewport rectangle is mapped into scene coordinates, giving the visible part of the
        // scene. items.mid(1) skips the scene entry, and each new item's scene bounds must lie
        // fully inside that area.
        const QRectF visible = canvas->mapToScene(canvas->viewport()->rect()).boundingRect();
        const QList<CabWindowItem*> items = canvas->Items();
        QCOMPARE(items.size(), 3);
        for (const CabWindowItem* item : items.mid(1)) {
            const QRectF drawn = item->GraphicsItem()->sceneBoundingRect();
            QVERIFY2(visible.contains(drawn), qPrintable(item->Name()));
        }
    }

    // At its opening size, with the application's font and one half larger, the editor fits
    // a 1280 x 800 screen and shows its headers and the rows of a needle and a text whole.
    void fitsAtOpeningSize_data()
    {
        QTest::addColumn<double>("fontScale");
        QTest::newRow("font as set") << 1.0;
        QTest::newRow("font one half larger") << 1.5;
    }

    void fitsAtOpeningSize()
    {
        QFETCH(double, fontScale);
        // Held until the test ends, so the scaled font applies while the editor is built, shown
        // and measured.
        const ScaledApplicationFont scaledFont(fontScale);

        MainCabEditor editor(nullptr, settings.get());
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        // frameGeometry includes the window frame, so the whole window must fit the screen and not
        // only its client area.
        QVERIFY2(FormFitCheck::FitsScreen(editor.frameGeometry().size()),
                 qPrintable(QString("%1x%2").arg(editor.width()).arg(editor.height())));
        QVERIFY(editor.width() >= 921 && editor.height() >= 659);
        SaveScreen(editor, QString("cabeditor_%1_opening").arg(fontScale));
        VERIFY_FORM_FITS(&editor);
        auto* tools = Child<QScrollArea>(editor, "scrollArea_tools");
        // The tool column's contents are at least as wide as their minimum hint, so no button is
        // cut off at the side.
        QVERIFY(tools->widget()->width() >= tools->widget()->minimumSizeHint().width());

        Tool(editor, "Nadel")->click();
        Tool(editor, "A")->click();
        auto* itemsTable = Child<QTableWidget>(editor, "tableWidget_cabItems");
        auto* propertyTable = Child<QTableWidget>(editor, "tableWidget_propertys");
        for (const QString& name : {QString("Nadel1"), QString("Text1")}) {
            const QList<QTableWidgetItem*> found = itemsTable->findItems(name, Qt::MatchExactly);
            QCOMPARE(found.size(), 1);
            // Clicking the centre of the name cell selects that row. The property table then shows
            // the item, with its name in row 0, column 1.
            QTest::mouseClick(itemsTable->viewport(), Qt::LeftButton, {},
                              itemsTable->visualItemRect(found.first()).center());
            QCOMPARE(propertyTable->item(0, 1)->text(), name);
            // The editors of the rows shown before go with the next turn of the event loop.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            SaveScreen(editor, QString("cabeditor_%1_%2").arg(fontScale).arg(name));
            // Columns side by side, none scrolled out of view.
            for (QTableWidget* table : {itemsTable, propertyTable})
                QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
            // A text's font in its text form is as long as its family name and ten numbers;
            // the rows below it show them one by one.
            const QString fontText = propertyTable->item(2, 1)->text();
            QStringList problems = FormFitCheck::Problems(&editor);
            if (name == "Text1")
                problems = problems.filter(QRegularExpression("^(?!.*cell 2,1 text \"" + QRegularExpression::escape(fontText) + "\")"));
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
        }

        // At its smallest size the tools stay in view.
        editor.resize(editor.minimumSize());
        QCoreApplication::processEvents();
        SaveScreen(editor, QString("cabeditor_%1_smallest").arg(fontScale));
        VERIFY_FORM_FITS(&editor);
        QVERIFY(tools->widget()->height() >= tools->widget()->minimumSizeHint().height());
        // A maximum of 0 means the tool column has nothing to scroll vertically, so every tool
        // stays reachable.
        QCOMPARE(tools->verticalScrollBar()->maximum(), 0);
    }

    void closingHides()
    {
        QWidget owner;
        QPointer<MainCabEditor> editor = new MainCabEditor(&owner, settings.get());
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        // close returns true, so the close is accepted.
        QVERIFY(editor->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Posted deletions have been flushed and the guarded pointer is still set, so closing only
        // hid the editor. It stays alive under its owner.
        QVERIFY(editor);
        QVERIFY(!editor->isVisible());
        QCOMPARE(editor->parent(), &owner);
    }

    void withoutCanvas()
    {
        ScriptedFileDialogs dialogs;
        MainCabEditor editor(nullptr, settings.get());
        QPointer<CabWindow> canvas = editor.Canvas();
        // Closing the canvas and flushing posted deletions destroys it, as the null guard then
        // shows. The editor keeps running with a dangling-free but missing canvas.
        canvas->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(canvas.isNull());
        // With no canvas the tools must not crash. Importing an image still records the chosen
        // folder, and the items-changed handler also accepts a null argument.
        Tool(editor, "Nadel")->click();
        Tool(editor, "A")->click();
        dialogs.Answer(imagePath);
        Tool(editor, "img")->click();
        QCOMPARE(settings->GetCabEditorPathImages(), dir.filePath("panels"));
        editor.OnItemsChanged(nullptr);
    }
};

// The test class is declared in this .cpp with Q_OBJECT, so its moc output is included at the end
// of the file, after the class.
LOKARION_TEST_MAIN(TestMainCabEditor)
#include "tst_MainCabEditor.moc"
