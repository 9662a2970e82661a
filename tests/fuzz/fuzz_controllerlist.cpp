// Feeds arbitrary text to the controller-list and value parsers and the controller text form,
// and to the readings of a values answer (for the client, the text cut in two at its first line
// break: the answer and the ids asked for).
#include "ConfiguredValuesAnswer.h"
#include "ControllerList.h"
#include "ValuesAnswer.h"

#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    ControllerList list;
    list.ParseList(text, true);
    list.UpdateValues(text);
    list.GetLines();
    VControllerBase controller;
    controller.FromString(text);
    controller.ToString();
    const int cut = text.indexOf(QLatin1Char('\n'));
    ValuesAnswer::AnswersRequest(cut < 0 ? text : text.mid(cut + 1), cut < 0 ? text : text.left(cut));
    ConfiguredValuesAnswer::Parse(text, list);
    return 0;
}
