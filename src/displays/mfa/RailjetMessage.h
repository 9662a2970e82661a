#pragma once

#include <QDateTime>
#include <QString>

class QListWidgetItem;

// One entry of the Railjet display's message list. Several entries may share an id; `time`
// is today's date with the simulator's time of day when the entry came. The list widget
// owns `item`.
struct RailjetMessage
{
    QString text;
    int id = 0;
    QDateTime time;
    QListWidgetItem* item = nullptr;
};
