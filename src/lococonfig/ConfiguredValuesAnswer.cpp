#include "ConfiguredValuesAnswer.h"

#include "ControllerList.h"
#include "PlainDecimal.h"
#include "ValuesAnswer.h"

#include <QStringRef>

LocoData::IdValues ConfiguredValuesAnswer::Parse(const QString& text, const ControllerList& controllers)
{
    // Runs for every poll tick with a group per configured controller, so the groups and
    // fields are found in place rather than split into lists.
    LocoData::IdValues values;
    for (int start = 0; start < text.size();) {
        int colon = -1;
        const int end = ValuesAnswer::GroupEnd(text, start, colon);
        int id = 0;
        // An id that is no number names no controller: "Loco:Name" is no value of controller 0.
        if (colon >= 0 && ValuesAnswer::ReadId(QStringRef(&text, start, colon - start), id) && controllers.HasId(id))
            values.append({id, ReadPlainDecimal(QStringRef(&text, colon + 1, end - colon - 1))});
        start = end + 2;
    }
    return values;
}
