#include "PlanVersion.h"

#include <algorithm>

std::optional<QString> PlanVersion::Next(const QString& fieldText)
{
    const QString text = fieldText.trimmed();
    bool whole = false;
    const qint64 value = text.toLongLong(&whole);
    if (whole)
        return value > Largest ? std::nullopt : std::optional<QString>(QString::number(value + 1));
    // Digits beyond even a 64-bit number are a version past the range all the same.
    const bool digitsOnly = !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    return digitsOnly ? std::nullopt : std::optional<QString>(QStringLiteral("1"));
}
