#include "MainCabEditor.h"

#include "AppSettings.h"
#include "CabItemBackgroundImage.h"
#include "CabItemNeedle.h"
#include "CabItemText.h"
#include "CabToolBackgroundImage.h"
#include "CabToolNeedle.h"
#include "CabToolText.h"
#include "CabWindow.h"
#include "CabWindowItem.h"
#include "FileDialogs.h"
#include "ModelCabWindowItem.h"
#include "UserDialogs.h"
#include "ui_MainCabEditor.h"

#include <QDebug>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtMath>

namespace {
// Item data keys that OnItemsChanged reports; nothing sets them yet.
const int dataKeyName = 0;
const int dataKeyId = 1;

// A cell's text with the margins the table keeps around it and the grid line beside it; a
// text a fraction of a pixel too wide would be cut short.
int CellWidth(const QTableWidget* table, const QString& text)
{
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    const int grid = table->showGrid() ? 1 : 0;
    return qCeil(QFontMetricsF(table->font()).horizontalAdvance(text)) + 2 * margin + grid;
}

// The column's header or its widest text, whichever is wider.
int ColumnWidth(const QTableWidget* table, int column, const QStringList& texts)
{
    int width = table->horizontalHeader()->sectionSizeHint(column);
    for (const QString& text : texts)
        width = qMax(width, CellWidth(table, text));
    return width;
}

// What a table needs beside its columns: its frame, a vertical scroll bar and the row
// numbers, with room for two digits.
int TableChrome(const QTableWidget* table)
{
    int width = 2 * table->frameWidth() + table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table);
    if (!table->verticalHeader()->isHidden())
        width += table->verticalHeader()->sizeHint().width() + table->fontMetrics().horizontalAdvance(QLatin1Char('9'));
    return width;
}
}

MainCabEditor::MainCabEditor(QWidget* parent, AppSettings* settings)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::MainCabEditor>())
    , settings(settings)
{
    ui->setupUi(this);
    canvas = ui->graphicsView_main;

    connect(ui->action_NewFile, &QAction::triggered, this, &MainCabEditor::OnNewFile);
    connect(ui->action_ImportImage, &QAction::triggered, this, &MainCabEditor::OnToolBackgroundImage);

    sizeLabel = new QLabel();
    positionLabel = new QLabel();
    thirdLabel = new QLabel();
    for (QLabel* label : {sizeLabel, positionLabel, thirdLabel})
        ui->statusbar->addWidget(label, 0);

    connect(canvas, &CabWindow::sigCloseSubWindow, this, &MainCabEditor::OnSubWindowClose);

    auto* windowEntry = new QAction(canvas->windowTitle(), ui->menuWindows);
    ui->menuWindows->addAction(windowEntry);

    canvas->SetTables(ui->tableWidget_cabItems, ui->tableWidget_propertys);

    // The tools belong to the main window and live as long as it does; an editor without
    // parent keeps them itself.
    QObject* toolOwner = parent ? static_cast<QObject*>(parent) : this;
    auto* toolColumn = new QVBoxLayout(ui->scrollAreaWidgetContents_tools);
    auto* imageTool = new CabToolBackgroundImage(toolOwner);
    auto* textTool = new CabToolText(toolOwner);
    auto* needleTool = new CabToolNeedle(toolOwner);
    connect(imageTool, &CabTools::clicked, this, &MainCabEditor::OnToolBackgroundImage);
    connect(textTool, &CabTools::clicked, this, &MainCabEditor::OnToolText);
    connect(needleTool, &CabTools::clicked, this, &MainCabEditor::OnToolNeedle);
    for (CabTools* tool : {static_cast<CabTools*>(imageTool), static_cast<CabTools*>(textTool),
                           static_cast<CabTools*>(needleTool)})
        toolColumn->addWidget(tool->Button());
    toolColumn->addItem(new QSpacerItem(40, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));

    FitColumnsToContent();
}

void MainCabEditor::FitColumnsToContent()
{
    // The rows the tables show for new items, read from samples that never reach the canvas.
    const CabItemBackgroundImage image(nullptr, QString(), "Background", QSize(100, 100));
    const CabItemText text(nullptr, "Text", "Text99", QSize(100, 100));
    const CabItemNeedle needle(nullptr, "Nadel99", QSize(100, 100));
    QStringList names{"Scene"}, classes{"Scene"}, rowNames, values;
    for (const CabWindowItem* item : {static_cast<const CabWindowItem*>(&image),
                                      static_cast<const CabWindowItem*>(&text),
                                      static_cast<const CabWindowItem*>(&needle)}) {
        names << item->Name();
        classes << item->ClassLabel();
        for (const ModelCabWindowItem* row : item->Rows()) {
            rowNames << row->Name();
            // A file name is as long as its path, and a font's text form is as long as its
            // family name plus ten numbers, whose meaning the rows below it show one by one:
            // the column is not sized by either.
            const int kind = row->GetEditorKind();
            if (kind != ModelCabWindowItem::EditImageFile && kind != ModelCabWindowItem::EditFont)
                values << row->ValueText();
        }
    }

    QTableWidget* properties = ui->tableWidget_propertys;
    QTableWidget* items = ui->tableWidget_cabItems;
    const int nameColumn = ColumnWidth(properties, 0, rowNames);
    const int itemColumn = ColumnWidth(items, 0, names);
    properties->setColumnWidth(0, nameColumn);
    items->setColumnWidth(0, itemColumn);
    const int tables = qMax(TableChrome(properties) + nameColumn + ColumnWidth(properties, 1, values),
                            TableChrome(items) + itemColumn + ColumnWidth(items, 1, classes));
    const QMargins margins = ui->verticalLayout->contentsMargins();
    ui->scrollArea_propertys->setMinimumWidth(tables + margins.left() + margins.right()
                                              + 2 * ui->scrollArea_propertys->frameWidth());
    // The tools stay in view however small the window gets.
    const QSize tools = ui->scrollAreaWidgetContents_tools->minimumSizeHint();
    const int frame = 2 * ui->scrollArea_tools->frameWidth();
    ui->scrollArea_tools->setMinimumSize(tools.width() + frame, tools.height() + frame);
    resize(size().expandedTo(minimumSizeHint()));
}

MainCabEditor::~MainCabEditor() = default;

// No layout file exists yet: the file actions have nothing to do.
void MainCabEditor::OnOpenFile() {}
void MainCabEditor::OnNewFile() {}
void MainCabEditor::OnSaveFile() {}
void MainCabEditor::OnSaveAsFile() {}

void MainCabEditor::OnToolBackgroundImage()
{
    // The dialog runs its own event loop; the editor may be gone when it returns.
    QPointer<MainCabEditor> self(this);
    const QString file = FileDialogs::Active()->OpenFileName(this, "Editor - Bild importieren",
                                                             settings->GetCabEditorPathImages(),
                                                             "Image Files (*.png *.jpg *.bmp)");
    if (!self || file.isEmpty())
        return;
    settings->SetCabEditorPathImages(QFileInfo(file).path());
    if (canvas)
        canvas->SetBackgroundImage(file);
}

void MainCabEditor::OnToolText()
{
    if (canvas)
        canvas->AddText();
}

void MainCabEditor::OnToolNeedle()
{
    if (canvas)
        canvas->AddNeedle();
}

void MainCabEditor::OnSubWindowMouseMoveEvent(QMouseEvent* event)
{
    if (event)
        positionLabel->setText(QString("Pos %1,%2").arg(event->x()).arg(event->y()));
}

void MainCabEditor::OnSubWindowClose(CabWindow*) {}

void MainCabEditor::OnItemsChanged(QGraphicsItem* item)
{
    if (canvas)
        sizeLabel->setText(QString("Size %1x%2").arg(canvas->width()).arg(canvas->height()));
    if (!item || !canvas)
        return;
    qDebug() << item->data(dataKeyName) << item->data(dataKeyId);
    for (const CabWindowItem* each : canvas->Items())
        if (QVariant(each->Id()) == item->data(dataKeyId))
            qDebug() << each->FileName();
}
