#pragma once

#include "CabWindowItem.h"

#include <QPixmap>

class QGraphicsPixmapItem;

// The panel picture behind everything else. It keeps the image as read from its file and
// scales a copy of that for display, so that scaling never compounds.
class CabItemBackgroundImage : public CabWindowItem
{
public:
    CabItemBackgroundImage(QObject* parent, QString fileName, QString name, QSize size);

    void ApplyProperty(ModelCabWindowItem* row) override;
    // Shows `file` unscaled at 0,0; an unreadable file gives an empty image.
    void LoadImage(QString file);

    QPixmap LoadedPixmap() const { return loadedPixmap; }
    QGraphicsPixmapItem* PixmapItem() const;

private:
    // Shows `shown` at 0,0 and puts its size into the size rows.
    void Show(const QPixmap& shown);

    QPixmap loadedPixmap;
};
