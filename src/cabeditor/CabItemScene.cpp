/*
 * Presents the view's QGraphicsScene as an editable item whose rows show the scene rectangle's
 * size. Editing width or height replaces the rectangle, keeping its origin at 0,0 and the other
 * dimension, and refreshes the heading row.
 */
#include "CabItemScene.h"

#include "ModelCabWindowItem.h"

#include <QGraphicsScene>

namespace {
// Row indices in the order the constructor adds them.
enum SceneRow { RowName = 0, RowSize = 1, RowWidth = 2, RowHeight = 3 };
}

// The item's size is the scene rectangle truncated to whole pixels.
CabItemScene::CabItemScene(QGraphicsScene* scene, QObject* parent, QString name)
    : CabWindowItem(parent, TypeScene, std::move(name),
                    QSize(int(scene->sceneRect().width()), int(scene->sceneRect().height())))
    , scene(scene)
{
    classLabel = "Scene";
    const QRectF rect = scene->sceneRect();
    AddRow(ModelCabWindowItem::EditText, "Object Name", this->name);
    AddRow(ModelCabWindowItem::EditText, "Size", GroupText(rect.width(), rect.height()), true, true);
    AddRow(ModelCabWindowItem::EditText, "Size Width", rect.width());
    AddRow(ModelCabWindowItem::EditText, "Size Height", rect.height());
}

void CabItemScene::ApplyProperty(ModelCabWindowItem* row)
{
    if (!row)
        return;
    // Read before the edit, so the dimension not being edited is taken from the current rectangle.
    const QRectF rect = scene->sceneRect();
    switch (row->Index()) {
    case RowName:
        Rename(row->ValueText());
        break;
    case RowWidth: {
        const int width = row->Value().toInt();
        scene->setSceneRect(0, 0, width, rect.height());
        // The row gets back the integer actually used for the rectangle.
        row->SetValue(width);
        ShowSize();
        break;
    }
    case RowHeight: {
        const int height = row->Value().toInt();
        scene->setSceneRect(0, 0, rect.width(), height);
        row->SetValue(height);
        ShowSize();
        break;
    }
    default:
        break;
    }
}

void CabItemScene::ShowSize()
{
    const QRectF rect = scene->sceneRect();
    Row(RowSize)->SetValue(GroupText(rect.width(), rect.height()));
}
