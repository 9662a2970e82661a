/*
 * Tool button labelled "A" for adding a text.
 */
#include "CabToolText.h"

#include <QToolButton>

CabToolText::CabToolText(QObject* parent)
    : CabTools(parent)
{
    Button()->setToolTip("Text");
    Button()->setText("A");
}
