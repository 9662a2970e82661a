/*
 * Tool button labelled "img" for importing the background picture.
 */
#include "CabToolBackgroundImage.h"

#include <QToolButton>

CabToolBackgroundImage::CabToolBackgroundImage(QObject* parent)
    : CabTools(parent)
{
    Button()->setToolTip("Background Image");
    Button()->setText("img");
}
