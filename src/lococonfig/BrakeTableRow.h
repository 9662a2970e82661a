#pragma once

#include <QVector>

// One row of a loco configuration's brake table: a range of the train's brake hundredths,
// the loco's own brake hundredths and one entry per brake column ("BRA 1" first).
// -1 marks an empty cell; `value` is only filled in rows handed out by a column filter.
struct BrakeTableRow
{
    int bhFrom = -1;
    int bhTo = -1;
    int brakeHundredths = -1;
    int value = -1;
    QVector<int> columns;
};
