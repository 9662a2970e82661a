#pragma once

#include <QStringList>

// The marks the road-map and timetable editors offer for a row's free-text "Symbol" and
// "Steigung" (gradient class) cells, in their menus' order. The EbuLa reserves its symbol and
// gradient columns for the widest of them.
namespace PlanMarks {
QStringList Symbols();
QStringList Gradients();
}
