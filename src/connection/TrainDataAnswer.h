#pragma once

#include <QString>

// The bridge's answer to a request for the train data: seventeen fields separated by ':', the
// position first. A controller list of two controllers has as many fields, but its second one
// is always empty ("id::name").
namespace TrainDataAnswer {

// Whether `text` has that shape, or is empty (no train data to give).
bool IsTrainData(const QString& text);

}
