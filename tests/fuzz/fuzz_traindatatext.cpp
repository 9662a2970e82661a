// Feeds arbitrary text to the reader of the simulator's train-data text, twice, so that the
// second reading adds a running-distance step from the first position.
#include "TrainDataText.h"

#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    TrainDataText reader;
    TrainData train;
    // A known position first, so that every text that is read adds a step.
    reader.Apply(QStringLiteral("50.1:8.2:0:12:0:0"), train);
    reader.Apply(text, train);
    reader.Apply(text, train);
    TrainDataText::EnteredText(train.intern);
    return 0;
}
