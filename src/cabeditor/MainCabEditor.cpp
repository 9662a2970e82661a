#include "MainCabEditor.h"

#include "AppSettings.h"
#include "CabToolBackgroundImage.h"
#include "CabToolNeedle.h"
#include "CabToolText.h"
#include "CabWindow.h"
#include "CabWindowItem.h"
#include "FileDialogs.h"
#include "UserDialogs.h"
#include "ui_MainCabEditor.h"

#include <QDebug>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Item data keys that OnItemsChanged reports; nothing sets them yet.
const int dataKeyName = 0;
const int dataKeyId = 1;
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
