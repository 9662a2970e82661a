#include "TrainDataAnswer.h"

namespace {
// The seventeen fields have sixteen separators between them.
constexpr int separators = 16;
}

bool TrainDataAnswer::IsTrainData(const QString& text)
{
    if (text.isEmpty())
        return true;
    const int first = text.indexOf(QLatin1Char(':'));
    return text.count(QLatin1Char(':')) == separators && first >= 0 && first + 1 < text.size()
           && text.at(first + 1) != QLatin1Char(':');
}
