#pragma once

#include "LocoData.h"

#include <QString>

class ControllerList;

// The answer to a request for the configured controllers' values: "id:value::" groups.
namespace ConfiguredValuesAnswer {

// The (id, value) pairs of `text` whose id `controllers` holds; groups of another shape, ids
// that are no number and unknown ids are left out. Same reading as splitting at "::" (empty
// groups skipped) and then at ':' into exactly two fields.
LocoData::IdValues Parse(const QString& text, const ControllerList& controllers);

}
