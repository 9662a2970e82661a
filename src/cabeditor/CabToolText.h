#pragma once

#include "CabTools.h"

// The tool that adds a text.
class CabToolText : public CabTools
{
    Q_OBJECT

public:
    explicit CabToolText(QObject* parent);
};
