#include "CabTools.h"

#include <QToolButton>

CabTools::CabTools(QObject* parent)
    : QObject(parent)
    , button(new QToolButton())
{
    connect(button, &QToolButton::clicked, this, [this]() { emit clicked(this); });
}

// A button that never made it into a tool column is still ours.
CabTools::~CabTools()
{
    if (button && !button->parent())
        delete button;
}
