#include "ConfiguredValuesAnswer.h"

#include "ControllerList.h"
#include "PlainDecimal.h"

#include <QStringRef>

namespace {
// An id field as QStringRef::toInt reads it. Ids are nearly always plain digits, which are
// read here without the locale-aware conversion; anything else still goes through it.
int ReadId(const QStringRef& field)
{
    if (field.isEmpty() || field.size() > 9)
        return field.toInt();
    int id = 0;
    for (const QChar c : field) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return field.toInt();
        id = id * 10 + (c.unicode() - '0');
    }
    return id;
}

// Where the group starting at `start` ends: at the next "::" or the end of `text`. `colon`
// is set to the position of the group's only ':' and stays -1 when it has none or several.
// One pass over the characters, as this runs for every group of every poll tick.
int GroupEnd(const QString& text, int start, int& colon)
{
    const QChar* chars = text.constData();
    const int size = text.size();
    int colons = 0;
    for (int i = start; i < size; ++i) {
        if (chars[i] != QLatin1Char(':'))
            continue;
        if (i + 1 < size && chars[i + 1] == QLatin1Char(':'))
            return i;
        ++colons;
        colon = colons == 1 ? i : -1;
    }
    return size;
}
}

LocoData::IdValues ConfiguredValuesAnswer::Parse(const QString& text, const ControllerList& controllers)
{
    // Runs for every poll tick with a group per configured controller, so the groups and
    // fields are found in place rather than split into lists.
    LocoData::IdValues values;
    for (int start = 0; start < text.size();) {
        int colon = -1;
        const int end = GroupEnd(text, start, colon);
        if (colon >= 0) {
            const int id = ReadId(QStringRef(&text, start, colon - start));
            if (controllers.HasId(id))
                values.append({id, ReadPlainDecimal(QStringRef(&text, colon + 1, end - colon - 1))});
        }
        start = end + 2;
    }
    return values;
}
