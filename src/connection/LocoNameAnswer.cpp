/*
 * Accepts empty text, or text without "::" that is not train data.
 */
#include "LocoNameAnswer.h"

#include "TrainDataAnswer.h"

bool LocoNameAnswer::IsLocoName(const QString& text)
{
    // Empty: no loco.
    return text.isEmpty() || (!text.contains(QLatin1String("::")) && !TrainDataAnswer::IsTrainData(text));
}
