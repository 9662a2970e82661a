#include "VControllerBase.h"

#include <QStringList>

VControllerBase::VControllerBase(const QString& name, int id, int min, int max)
    : CtrlName(name)
    , CtrlID(id)
    , CtrlMin(min)
    , CtrlMax(max)
{
}

VControllerBase::VControllerBase(int kind)
    : kind(kind)
{
}

void VControllerBase::FromString(const QString& text)
{
    const QStringList parts = text.split(':', Qt::KeepEmptyParts);
    if (parts.size() < 8)
        return;
    CtrlID = parts[0].toInt();
    CtrlName = parts[1];
    CtrlValue = parts[2].toFloat();
    CtrlMin = parts[3].toInt();
    CtrlMax = parts[4].toInt();
    CtrlSTD = parts[5].toFloat();
    CtrlOverMin = parts[6].toInt();
    CtrolOverMax = parts[7].toInt();
    if (parts.size() > 8)
        adjust = parts[8].toInt();
}

QString VControllerBase::ToString() const
{
    // All fields in one arg() call: chained calls would treat a "%1" inside the name as a
    // further placeholder and write the following numbers into the name.
    return QString("%1:%2:%3:%4:%5:%6:%7:%8:%9")
        .arg(QString::number(CtrlID), CtrlName, QString::number(CtrlValue, 'g', 6), QString::number(CtrlMin),
             QString::number(CtrlMax), QString::number(CtrlSTD, 'g', 6), QString::number(CtrlOverMin),
             QString::number(CtrolOverMax), QString::number(adjust));
}

QString VControllerBase::GetWriteCommand() const { return QStringLiteral("not implemented"); }
