#pragma once

#include <QString>
#include <QStringRef>

// The bridge's answer to a request for controller values: one "id:value::" group for each id
// asked for. Read in place, without splitting into lists: it comes with every poll tick.
namespace ValuesAnswer {

// Where the group starting at `start` ends: at the next "::" or the end of `text`. `colon`
// becomes the position of the group's only ':', or -1 when it has none or several.
int GroupEnd(const QString& text, int start, int& colon);

// The id a group's first field names; false when the field is no whole number.
bool ReadId(const QStringRef& field, int& id);

// Whether `answer` holds a group "id:value" for one of the ids that `request` asks for (ids
// joined by ':'). A request that asks for none is answered by any text.
bool AnswersRequest(const QString& answer, const QString& request);

}
