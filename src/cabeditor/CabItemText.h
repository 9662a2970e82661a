#pragma once

#include "CabWindowItem.h"

#include <QFont>

class QGraphicsTextItem;

// A text on the panel with its font, colour and position.
class CabItemText : public CabWindowItem
{
public:
    CabItemText(QObject* parent, QString text, QString name, QSize size);

    void ApplyProperty(ModelCabWindowItem* row) override;
    void PositionChanged(QPointF pos) override;
    // Makes `newFont` the text's font and brings the font, size and position rows up to date;
    // the frame follows the text's new size.
    void ApplyFont(QFont newFont);

    QFont Font() const { return font; }
    QGraphicsTextItem* TextItem() const;

private:
    QFont font;
};
