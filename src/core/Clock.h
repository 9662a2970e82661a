#pragma once

#include <QDateTime>

// The wall clock for times the program keeps (the start of a trip record, the end of the
// close's wait for the keyring). Tests fix it, so that what depends on the time can be
// checked exactly.
namespace Clock {
// The current local date and time, or the fixed time when one is set.
QDateTime Now();
// For tests: Now() returns `time` until ClearFixedTime().
void SetFixedTime(const QDateTime& time);
void ClearFixedTime();
}
