// Feeds arbitrary text to the train-data reader, twice, so that the running-distance step
// between two positions from outside runs too.
#include "TrainDataText.h"

#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    TrainDataText reader;
    TrainData train;
    reader.Apply("50:8:0:1:2:3", train);
    reader.Apply(text, train);
    reader.Apply(text, train);
    TrainDataText::EnteredText(train.intern);
    return 0;
}
