#include "ModelCabWindowItem.h"

#include <QTableWidgetItem>

ModelCabWindowItem::ModelCabWindowItem(QObject* parent, int editorKind, QString name, QVariant value, int index,
                                       bool readOnly, bool heading)
    : QObject(parent)
    , value(std::move(value))
    , editorKind(editorKind)
    , index(index)
    , heading(heading)
    , readOnly(readOnly)
    , name(std::move(name))
{
}

QTableWidgetItem* ModelCabWindowItem::CreateValueCell()
{
    valueCell = new QTableWidgetItem(QString("%1").arg(ValueText()));
    return valueCell;
}

void ModelCabWindowItem::SetValue(QVariant newValue)
{
    value = std::move(newValue);
    // The table reports a changed text as an edit, which the canvas applies; an unchanged
    // text is not reported.
    if (valueCell)
        valueCell->setText(QString("%1").arg(ValueText()));
}
