// Feeds arbitrary bytes as a ".cfg" loco configuration to its reader, then reads everything
// the displays read from the record and writes it back out.
#include "LocoData.h"

#include <QBuffer>
#include <QByteArray>
#include <QTextStream>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly | QIODevice::Text);
    QTextStream in(&buffer);
    LocoData loco;
    loco.ReadText(in);

    for (int column = 0; column < 4; ++column)
        loco.LookupBrakeTable(50, column);
    loco.GetControllerIdList();
    loco.GetLzbTargetDistance();
    loco.GetLzbTargetSpeed();
    loco.IsLzbPanelOn();
    loco.IsLzbLampB();
    loco.IsLzbLampEnde();
    loco.GetLzbLampG();
    loco.GetLzbLampS();

    QString written;
    QTextStream out(&written);
    loco.WriteText(out);
    out.flush();
    QTextStream again(&written);
    LocoData reread;
    reread.ReadText(again);
    // Every controller name comes back whole, ":" included; only line breaks are flattened.
    for (int i = 0; i < LocoData::SlotCount; ++i) {
        const QString& name = loco.Slot(i)->CtrlName;
        if (!name.contains('\n') && !name.contains('\r') && reread.Slot(i)->CtrlName != name)
            __builtin_trap();
    }
    return 0;
}
