/*
 * Saves the application font, sets it scaled by the factor (10 pt at 1.5 gives 15 pt), and
 * restores it on destruction.
 */
#include "ScaledApplicationFont.h"

#include <QApplication>

ScaledApplicationFont::ScaledApplicationFont(double factor)
    : original(QApplication::font())
{
    QFont font = original;
    font.setPointSizeF(original.pointSizeF() * factor);
    QApplication::setFont(font);
}

ScaledApplicationFont::~ScaledApplicationFont() { QApplication::setFont(original); }
