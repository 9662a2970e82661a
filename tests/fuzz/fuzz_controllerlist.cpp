// Feeds arbitrary text to the controller-list and value parsers and the controller text form.
#include "ControllerList.h"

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
    return 0;
}
