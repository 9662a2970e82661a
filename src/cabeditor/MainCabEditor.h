#pragma once

#include "CabWindow.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

class AppSettings;
class QGraphicsItem;
class QLabel;
class QMouseEvent;
namespace Ui {
class MainCabEditor;
}

// The cab editor's window: a tool column, the canvas and the property and items tables. It
// composes a layout on screen only; there is no layout file, so the file actions do nothing.
// Closing the window hides it; it lives on as a child of its parent.
class MainCabEditor : public QMainWindow
{
    Q_OBJECT

public:
    // `parent` is the main window, which owns the editor and its tools; without one the
    // editor owns its tools itself. `settings` is not owned.
    MainCabEditor(QWidget* parent, AppSettings* settings);
    ~MainCabEditor() override;

    CabWindow* Canvas() const { return canvas; }

public slots:
    void OnOpenFile();
    void OnNewFile();
    void OnSaveFile();
    void OnSaveAsFile();
    // Asks for a panel picture and makes it the canvas's background image.
    void OnToolBackgroundImage();
    void OnToolText();
    void OnToolNeedle();
    void OnSubWindowMouseMoveEvent(QMouseEvent* event);
    void OnSubWindowClose(CabWindow* window);
    void OnItemsChanged(QGraphicsItem* item);

private:
    // Widens the tool column and the tables beside the canvas to what they show, and the
    // window with them where its designed size is too narrow.
    void FitColumnsToContent();

    std::unique_ptr<Ui::MainCabEditor> ui;
    QLabel* sizeLabel = nullptr;
    QLabel* positionLabel = nullptr;
    QLabel* thirdLabel = nullptr;
    AppSettings* settings;
    // The form's canvas, which deletes itself should it ever be closed.
    QPointer<CabWindow> canvas;
};
