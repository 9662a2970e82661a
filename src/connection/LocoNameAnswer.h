#pragma once

#include <QString>

// The bridge's answer to a request for the loco name. A name is plain text ("DB BR 101:Expert"),
// so a text shaped as the answer to another request is no name: the controller list and
// values come in "::"-ended groups, the train data in seventeen ':'-separated fields.
namespace LocoNameAnswer {

bool IsLocoName(const QString& text);

}
