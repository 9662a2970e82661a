#pragma once

#include "CabWindowItem.h"

class QGraphicsScene;

// The canvas's drawing area as an item: its name and the scene rectangle's size.
class CabItemScene : public CabWindowItem
{
public:
    CabItemScene(QGraphicsScene* scene, QObject* parent, QString name);

    void ApplyProperty(ModelCabWindowItem* row) override;

private:
    void ShowSize();

    QGraphicsScene* scene; // not owned
};
