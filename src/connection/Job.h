#pragma once

#include <QMetaType>
#include <QString>

// One request to the worker thread and, on its way back, its result. The text is the
// argument going in and the result coming out. Copied by value, also across threads.
//
// Types: 0 connect, 1 disconnect, 2 no operation, 3 controller list, 4 values of all
// controllers, 5 loco name, 7 values of the listed controller ids, 10 train data,
// 12 set one value, 13 loco changed?, 14 entered train data; 6, 8, 9 and 11 have no action.
class Job
{
public:
    Job() = default;
    Job(int type, const QString& text)
        : type(type)
        , text(text)
    {
    }

    int type = -1;
    QString text = QStringLiteral("no Job");
};

Q_DECLARE_METATYPE(Job)
