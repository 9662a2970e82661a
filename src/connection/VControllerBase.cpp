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
    // Joined rather than arg()-chained: a "%1" in a simulator's controller name stays text.
    return QStringList{QString::number(CtrlID),
                       CtrlName,
                       QString::number(CtrlValue, 'g', 6),
                       QString::number(CtrlMin),
                       QString::number(CtrlMax),
                       QString::number(CtrlSTD, 'g', 6),
                       QString::number(CtrlOverMin),
                       QString::number(CtrolOverMax),
                       QString::number(adjust)}
        .join(QLatin1Char(':'));
}

QString VControllerBase::GetWriteCommand() const { return QStringLiteral("not implemented"); }
