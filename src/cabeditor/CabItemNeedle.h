#pragma once

#include "CabWindowItem.h"

class QGraphicsLineItem;

// A needle: a straight line with its pen.
class CabItemNeedle : public CabWindowItem
{
public:
    CabItemNeedle(QObject* parent, QString name, QSize size);

    void ApplyProperty(ModelCabWindowItem* row) override;
    void PositionChanged(QPointF pos) override;

    QGraphicsLineItem* LineItem() const;
};
