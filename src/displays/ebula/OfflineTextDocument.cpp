/*
 * Blocks resource loading: image requests get a transparent 1x1 image, every other type an empty
 * QVariant.
 */
#include "OfflineTextDocument.h"

#include <QImage>
#include <QVariant>

QVariant OfflineTextDocument::loadResource(int type, const QUrl& /*name*/)
{
    if (type == QTextDocument::ImageResource) {
        QImage placeholder(1, 1, QImage::Format_ARGB32);
        placeholder.fill(Qt::transparent);
        return placeholder;
    }
    return QVariant();
}
