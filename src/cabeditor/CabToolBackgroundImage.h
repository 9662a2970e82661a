#pragma once

#include "CabTools.h"

// The tool that imports the panel picture.
class CabToolBackgroundImage : public CabTools
{
    Q_OBJECT

public:
    explicit CabToolBackgroundImage(QObject* parent);
};
