#pragma once

#include <QString>
#include <QVector>

// One entry of "locos.cfg": a configuration, its ".cfg" file and the simulator loco names
// that use it.
struct LocoAssignment
{
    QString configName;
    QString fileName;
    QVector<QString> locos;
};
