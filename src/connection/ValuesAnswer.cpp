#include "ValuesAnswer.h"

int ValuesAnswer::GroupEnd(const QString& text, int start, int& colon)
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

bool ValuesAnswer::ReadId(const QStringRef& field, int& id)
{
    // Ids are nearly always plain digits, read here without the locale-aware conversion; nine
    // digits always fit an int. Anything else goes the careful way, which refuses what is no
    // number or does not fit.
    if (!field.isEmpty() && field.size() <= 9) {
        int value = 0;
        int i = 0;
        for (; i < field.size(); ++i) {
            const QChar c = field.at(i);
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                break;
            value = value * 10 + (c.unicode() - '0');
        }
        if (i == field.size()) {
            id = value;
            return true;
        }
    }
    bool ok = false;
    id = field.toInt(&ok);
    return ok;
}

namespace {
// Whether the ids of `request`, joined by ':', include `id` (or, with `anyId`, any id at all);
// read in place, as this runs for every poll tick.
bool Asks(const QString& request, int id, bool anyId = false)
{
    for (int start = 0; start < request.size();) {
        int end = request.indexOf(QLatin1Char(':'), start);
        if (end < 0)
            end = request.size();
        int asked = 0;
        if (end > start && ValuesAnswer::ReadId(QStringRef(&request, start, end - start), asked)
            && (anyId || asked == id))
            return true;
        start = end + 1;
    }
    return false;
}
}

bool ValuesAnswer::AnswersRequest(const QString& answer, const QString& request)
{
    // The bridge answers the ids in the order asked: the first group nearly always decides.
    for (int start = 0; start < answer.size();) {
        int colon = -1;
        const int end = GroupEnd(answer, start, colon);
        int id = 0;
        if (colon >= 0 && ReadId(QStringRef(&answer, start, colon - start), id) && Asks(request, id))
            return true;
        start = end + 2;
    }
    return !Asks(request, 0, true);
}
