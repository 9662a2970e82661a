/*
 * Checks a typed port: length and digits first, then the range.
 */
#include "PortValidator.h"

PortValidator::PortValidator(QObject* parent)
    : QValidator(parent)
{
}

QValidator::State PortValidator::validate(QString& input, int&) const
{
    if (input.isEmpty())
        return Intermediate;
    if (input.size() > 5)
        return Invalid;
    for (const QChar c : qAsConst(input))
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return Invalid;
    const uint port = input.toUInt();
    // Five digits can exceed 65535, e.g. 70000: kept as Intermediate, never Acceptable.
    return port >= 1 && port <= 65535 ? Acceptable : Intermediate;
}
