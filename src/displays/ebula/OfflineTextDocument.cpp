#include "OfflineTextDocument.h"

#include <QVariant>

QVariant OfflineTextDocument::loadResource(int /*type*/, const QUrl& /*name*/)
{
    return QVariant();
}
