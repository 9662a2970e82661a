#include "ClickedLabelUs.h"

ClickedLabelUs::ClickedLabelUs(QWidget* parent, Qt::WindowFlags flags) : QLabel(parent, flags) {}

void ClickedLabelUs::mousePressEvent(QMouseEvent*)
{
    // The press is the key's action; it is not handed on to the label.
    emit clicked();
}
