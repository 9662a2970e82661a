#pragma once

#include <QString>

// The bridge's answer to a request for the controller list: "id::name::minimum::maximum::"
// for each controller, so it begins with a whole number and "::"; empty without a loco.
namespace ControllerListAnswer {

bool IsControllerList(const QString& text);

}
