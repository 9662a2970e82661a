#include "LocoNameAnswer.h"

namespace {
// The train data's seventeen fields have sixteen separators between them.
constexpr int trainDataSeparators = 16;
}

bool LocoNameAnswer::IsLocoName(const QString& text, const QString& serverName, const QString& clientId)
{
    if (!text.isEmpty() && (text == serverName || text == clientId))
        return false;
    return !text.contains(QLatin1String("::")) && text.count(QLatin1Char(':')) < trainDataSeparators;
}
