#pragma once

#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVector>

// The loco that fake-kestrelink pretends the simulator is driving, read from a script
// file. The bridge's thread asks it for answers while timed statements change it from the
// main thread, so every member takes the lock.
//
// Script: one statement per line; blank lines and lines starting with "#" are skipped.
//   loco <name>                       the loco name (the rest of the line, blanks included)
//   controller <id> <min> <max> <name>   one controller, in list order
//   value <id> <number>               a controller's current value (unset ids answer 0)
//   train <17 fields joined by ":">   the train-data answer
//   at <seconds> <statement>          one of the above, that many seconds after the first
//                                     connection (fake-kestrelink runs the script on through
//                                     every later connection)
class ScriptedLoco
{
public:
    struct Timed
    {
        double seconds = 0;
        QString statement;
    };

    // Reads the script; the statements without "at" take effect at once. On a bad line
    // `error` names it and nothing of the script is kept.
    bool Load(const QString& path, QString* error);
    // Carries out one statement; false when it is not understood.
    bool Apply(const QString& statement);
    // Back to the state right after Load: the statements without "at" only, values written
    // back forgotten (a bridge started anew). In one step, so that no answer sees half of it.
    void Restart();
    QVector<Timed> TimedStatements() const { return timed; }

    QString LocoName() const;
    QString TrainData() const;
    // "id::name::min::max::" per controller.
    QString ControllerList() const;
    // "id:value::" per requested id (ids joined by ":").
    QString Values(const QString& ids) const;
    // A write-back "id:value" sets the value, so the next poll shows it.
    QString SetValue(const QString& request);

private:
    struct Controller
    {
        int id = 0;
        QString name;
        int min = 0;
        int max = 0;
    };
    bool ApplyLocked(const QString& keyword, const QString& rest);
    bool AddController(const QString& rest);
    bool SetValueLocked(const QString& rest);

    mutable QMutex lock;
    QString locoName = QStringLiteral("Scripted Loco");
    QString trainData = QStringLiteral("50.1:8.2:0.5:12:0:0:0:0:0:ICE 123::0:9:169:300:200:200");
    QVector<Controller> controllers;
    QMap<int, float> values;
    QVector<Timed> timed;
    QStringList initial;
};
