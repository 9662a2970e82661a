/*
 * Tool button labelled "Nadel" for adding a needle.
 */
#include "CabToolNeedle.h"

#include <QToolButton>

CabToolNeedle::CabToolNeedle(QObject* parent)
    : CabTools(parent)
{
    Button()->setToolTip("Needle");
    Button()->setText("Nadel");
}
