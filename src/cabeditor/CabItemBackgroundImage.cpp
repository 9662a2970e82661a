/*
 * Builds the panel picture as a pixmap item at 0,0 with z value 0, beneath needles and texts,
 * which use 1, and adds six property rows in the order ImageRow numbers them. The unscaled image
 * stays in loadedPixmap. ApplyProperty turns name, file and size edits into a rename, a reload or
 * a rescale of that original. Show and LoadImage put the resulting size back into the two size
 * rows.
 */
#include "CabItemBackgroundImage.h"

#include "ModelCabWindowItem.h"

#include <QGraphicsPixmapItem>
#include <QImage>

namespace {
// These indices match the order of the AddRow calls in the constructor; ApplyProperty dispatches
// on them, so a new row needs both places changed.
enum ImageRow { RowName = 0, RowFile = 1, RowWidth = 2, RowHeight = 3, RowX = 4, RowY = 5 };
}

CabItemBackgroundImage::CabItemBackgroundImage(QObject* parent, QString file, QString name, QSize size)
    : CabWindowItem(parent, TypeBackgroundImage, std::move(name), size)
{
    classLabel = "Background image";
    fileName = file;
    // An unreadable file gives a null image and so a null pixmap; the item then draws nothing and
    // the size rows start at 0.
    loadedPixmap = QPixmap::fromImage(QImage(file));
    auto* pixmapItem = new QGraphicsPixmapItem(loadedPixmap);
    pixmapItem->setPos(0, 0);
    pixmapItem->setZValue(0);
    graphicsItem = pixmapItem;

    // At scale 1 the bounding rectangle is the pixmap's own size, so the size rows start at the
    // image's pixel size.
    const QRectF bounds = pixmapItem->boundingRect();
    AddRow(ModelCabWindowItem::EditText, "Object Name", this->name);
    AddRow(ModelCabWindowItem::EditImageFile, "Filename", file);
    AddRow(ModelCabWindowItem::EditText, "Size Width", bounds.width());
    AddRow(ModelCabWindowItem::EditText, "Size Height", bounds.height());
    AddRow(ModelCabWindowItem::EditText, "Pos X", pixmapItem->pos().x());
    AddRow(ModelCabWindowItem::EditText, "Pos Y", pixmapItem->pos().y());

    MakeSelectionFrame();
}

QGraphicsPixmapItem* CabItemBackgroundImage::PixmapItem() const
{
    return static_cast<QGraphicsPixmapItem*>(graphicsItem);
}

void CabItemBackgroundImage::ApplyProperty(ModelCabWindowItem* row)
{
    if (!row)
        return;
    switch (row->Index()) {
    case RowName:
        Rename(row->ValueText());
        break;
    case RowFile:
        LoadImage(row->ValueText());
        break;
    // Scaling keeps the aspect ratio: a 400x300 original with width 200 becomes 200x150, and Show
    // writes both numbers into the size rows. A null original stays empty instead of being scaled.
    case RowWidth:
        // Zero or a negative width gives an empty image.
        Show(loadedPixmap.isNull() ? QPixmap() : loadedPixmap.scaledToWidth(row->Value().toInt(), Qt::FastTransformation));
        break;
    case RowHeight:
        Show(loadedPixmap.isNull() ? QPixmap() : loadedPixmap.scaledToHeight(row->Value().toInt(), Qt::FastTransformation));
        break;
    default:
        // The position rows are kept as typed.
        break;
    }
}

void CabItemBackgroundImage::Show(const QPixmap& shown)
{
    PixmapItem()->setPixmap(shown);
    Row(RowWidth)->SetValue(shown.width());
    Row(RowHeight)->SetValue(shown.height());
    PixmapItem()->setPos(0, 0);
}

void CabItemBackgroundImage::LoadImage(QString file)
{
    // The new file replaces the kept original, so later size edits scale the new image and not the
    // old one.
    loadedPixmap = QPixmap::fromImage(QImage(file));
    PixmapItem()->setPixmap(loadedPixmap);
    Row(RowFile)->SetValue(file);
    Row(RowWidth)->SetValue(loadedPixmap.width());
    Row(RowHeight)->SetValue(loadedPixmap.height());
    PixmapItem()->setPos(0, 0);
    // fileName follows the file row, including when the file could not be read.
    fileName = file;
}
