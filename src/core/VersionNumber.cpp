#include "VersionNumber.h"

#include <QStringList>

namespace {
bool IsWholeNumber(const QString& part)
{
    if (part.isEmpty())
        return false;
    for (const QChar c : part) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}
}

std::optional<VersionNumber> VersionNumber::Parse(const QString& text)
{
    VersionNumber version;
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    for (const QString& part : parts) {
        bool ok = false;
        const quint64 value = part.toULongLong(&ok, 10);
        // toULongLong alone would accept a sign or blanks; a part too long for 64 bits is
        // no version a server of ours would publish.
        if (!IsWholeNumber(part) || !ok)
            return std::nullopt;
        version.parts.append(value);
    }
    return version;
}

int VersionNumber::Compare(const VersionNumber& other) const
{
    const int count = qMax(parts.size(), other.parts.size());
    for (int i = 0; i < count; ++i) {
        const quint64 mine = parts.value(i, 0);
        const quint64 theirs = other.parts.value(i, 0);
        if (mine != theirs)
            return mine < theirs ? -1 : 1;
    }
    return 0;
}
