#pragma once

#include "CabTools.h"

// The tool that adds a needle.
class CabToolNeedle : public CabTools
{
    Q_OBJECT

public:
    explicit CabToolNeedle(QObject* parent);
};
