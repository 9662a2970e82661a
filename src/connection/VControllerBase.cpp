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

namespace {
bool IsInteger(const QString& text)
{
    bool ok = false;
    text.toInt(&ok);
    return ok;
}

bool IsFloat(const QString& text)
{
    bool ok = false;
    text.toFloat(&ok);
    return ok;
}

// Whether the seven fields from `first` on read as value, min, max, standard value, new min,
// new max and adjust.
bool NumbersFrom(const QStringList& parts, int first)
{
    return IsFloat(parts[first]) && IsInteger(parts[first + 1]) && IsInteger(parts[first + 2])
           && IsFloat(parts[first + 3]) && IsInteger(parts[first + 4]) && IsInteger(parts[first + 5])
           && (first + 6 >= parts.size() || IsInteger(parts[first + 6]));
}
}

bool VControllerBase::FromString(const QString& text)
{
    const QStringList parts = text.split(':', Qt::KeepEmptyParts);
    if (parts.size() < 8)
        return false;
    // The simulator's controller names may hold ":" ("Zugkraft:Soll"), which the text writes
    // unchanged. Exactly seven numbers follow the name, so with more than nine parts the name is
    // everything between the id and the last seven; only when those are no numbers (a line of
    // some other making) do the parts after the ninth go unread.
    int value = 2;
    if (parts.size() > 9 && NumbersFrom(parts, parts.size() - 7))
        value = parts.size() - 7;
    CtrlID = parts[0].toInt();
    CtrlName = parts.mid(1, value - 1).join(QLatin1Char(':'));
    CtrlValue = parts[value].toFloat();
    CtrlMin = parts[value + 1].toInt();
    CtrlMax = parts[value + 2].toInt();
    CtrlSTD = parts[value + 3].toFloat();
    CtrlOverMin = parts[value + 4].toInt();
    CtrolOverMax = parts[value + 5].toInt();
    if (parts.size() > value + 6)
        adjust = parts[value + 6].toInt();
    return IsInteger(parts[0]) && NumbersFrom(parts, value);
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
