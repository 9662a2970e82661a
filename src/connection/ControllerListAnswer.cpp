/*
 * Recognises a controller list by the whole-number id before its first "::".
 */
#include "ControllerListAnswer.h"

#include "ValuesAnswer.h"

bool ControllerListAnswer::IsControllerList(const QString& text)
{
    if (text.isEmpty())
        return true;
    const int end = text.indexOf(QLatin1String("::"));
    int id = 0;
    return end > 0 && ValuesAnswer::ReadId(QStringRef(&text, 0, end), id);
}
